/*
 * Exercises the revenue-sheet configuration window against a revenue list written as an XML data
 * packet into the folder that app::CaminhoDB gives for "TD". Each test seeds RECTAB and RECDIS
 * rows with ficha(), opens the window through the fixture's openItem, and then checks
 * RECDIS.COD_QV through codigos() and the window's dataset. Opening the window fills blank codes
 * in the database at once. Deletions and lookup choices stay in the dataset until BtnConfirmaClick
 * saves them. Keys reach the grid as synthetic events sent by tecla().
 */
#include "RegistryFixture.h"
#include "app/TrataErros.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UConfigReceita.h"
#include "configuration/ui/UPesqReceitasTCE.h"
#include "platform/data/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using configuration::ui::TFrmConfigReceita;
using configuration::ui::TFrmPesqReceitasTCE;

namespace {

// The court's list: the IPTU alínea (analytic), the ISS alínea (synthetic)
// with its subalínea 01 (analytic), the FPM subalínea, an apostrophe in a
// description and the two rubrics refused by name.
class ConfigReceita : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // The list is written before any test opens the window, so the window finds it when it
        // loads; mkpath succeeds also when the folder already exists.
        const QString folder = app::CaminhoDB(QStringLiteral("TD"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile lista(folder + QStringLiteral("QV_Receitas_2016.xml"));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
        QString linhas;
        // Each row holds code, description and type. The codes carry no dots, which is the form
        // the expected COD_QV values take. The dotted DEDUÇÕES row is the one the lookup later
        // refuses with the synthetic-account message.
        const char* rubricas[][3] = {
            {"1112020000", "IPTU", "Analítica"},
            {"1113050000", "ISS", "Sintética"},
            {"1113050100", "ISSQN", "Analítica"},
            {"1721010200", "FPM", "Analítica"},
            {"1919000000", "MULTAS D'ÁGUA", "Analítica"},
            {"90000.00.00", "DEDUÇÕES", "Analítica"},
        };
        // Only apostrophes are escaped. The attributes are double-quoted, and no other description
        // holds a character XML needs escaped.
        for (const auto& r : rubricas)
            linhas += QStringLiteral("<ROW CODIGO=\"%1\" ESPECIFICACAO=\"%2\" TIPO=\"%3\"/>")
                          .arg(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]).replace(u'\'', QStringLiteral("&apos;")),
                               QString::fromUtf8(r[2]));
        // The metadata declares three string fields of widths 15, 100 and 20, matching the three
        // attributes of each ROW. The whole packet is encoded as UTF-8 so the accented
        // descriptions and types survive.
        lista.write((QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                                    "<FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"15\"/>"
                                    "<FIELD attrname=\"ESPECIFICACAO\" fieldtype=\"string\" WIDTH=\"100\"/>"
                                    "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/>"
                                    "</METADATA><ROWDATA>") +
                     linhas + QStringLiteral("</ROWDATA></DATAPACKET>"))
                        .toUtf8());
    }

    // The rubric goes into RECTAB by upsert on CODRE, so two sheets sharing a code (sheets 1 and 5
    // in the first test) leave one RECTAB row. The sheet is always inserted for EMPRESA 1. A
    // default codQv is a null QVariant, stored as NULL and read back as "null"; extra defaults to
    // "N".
    void ficha(int numero, const char* codre, const QVariant& codQv = {}, const char* extra = "N")
    {
        execute(QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?) MATCHING (CODRE)"),
                {QString::fromLatin1(codre), QStringLiteral("RUBRICA ") + QString::fromLatin1(codre)});
        execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_QV, EXTRA) VALUES (?, 1, ?, ?, ?)"),
                {numero, QString::fromLatin1(codre), codQv, QString::fromLatin1(extra)});
    }

    // Each entry reads "sheet|code", as in "1|1112020000", with "null" for a blank COD_QV.
    QStringList codigos() { return rows(QStringLiteral("SELECT FICHA, COD_QV FROM RECDIS ORDER BY FICHA")); }

    TFrmConfigReceita* janela() { return openItem<TFrmConfigReceita>(QStringLiteral("Config.Receitas")); }

    // The event is delivered synchronously and with no release, so the grid's handler has run
    // before the next assertion.
    static void tecla(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

} // namespace

// Sheet 1's dotted code matches the analytic 1112020000. Sheet 2's own rubric is synthetic and
// stays blank. Sheet 3 (1113.05.01.07) gets the subalínea 1113050100. Sheet 4's code is not
// listed. Sheet 5 is extra-budget ("S") and stays blank although its code is the same as sheet
// 1's.
TEST_F(ConfigReceita, TheFirstUseFillsEachSheetWithTheAnalyticRubricOfItsOwnCode)
{
    ficha(1, "1112.02.00.00");
    ficha(2, "1113.05.00.00"); // synthetic
    ficha(3, "1113.05.01.07"); // the subalínea, analytic
    ficha(4, "1325.01.00.00"); // not in the list
    ficha(5, "1112.02.00.00", {}, "S");
    TFrmConfigReceita* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(m_boxes->count(), 0u);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1|1112020000"), QStringLiteral("2|null"),
                                      QStringLiteral("3|1113050100"), QStringLiteral("4|null"),
                                      QStringLiteral("5|null")}));
    // Four records for five sheets: the extra-budget sheet 5 is not in the grid.
    EXPECT_EQ(w->CdsRec().recordCount(), 4);
}

// Unlike the first test, sheet 1 here already carries a code. The same code 1112.02.00.00 that
// received 1112020000 there stays null here (sheet 4). Sheets 2 and 3 fall back to that alínea:
// sheet 3 first tries its detail 1112020900, which is not listed.
TEST_F(ConfigReceita, MissingRubricsAreCompletedFromTheAlineaButNeverAtTheAlineaLevel)
{
    ficha(1, "1721.01.02.00", QStringLiteral("1721010200"));
    ficha(2, "1112.02.05.00"); // subalínea not in the list: its alínea
    ficha(3, "1112.02.09.03"); // detail: the detail "00", then the alínea
    ficha(4, "1112.02.00.00"); // alínea level: stays empty
    TFrmConfigReceita* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1|1721010200"), QStringLiteral("2|1112020000"),
                                      QStringLiteral("3|1112020000"), QStringLiteral("4|null")}));
}

TEST_F(ConfigReceita, DeleteAndTheLookupChangeTheSheetOnlyWhenConfirmed)
{
    ficha(1, "1721.01.02.00", QStringLiteral("1721010200"));
    ficha(2, "1919.00.00.00", QStringLiteral("1919000000"));
    TFrmConfigReceita* w = janela();
    ASSERT_NE(w, nullptr);
    w->CdsRec().first();
    tecla(w->DbgFichas(), Qt::Key_Delete);
    // Delete blanks the field only in the dataset; RECDIS keeps the old code until confirmation.
    EXPECT_EQ(w->CdsRec().fieldByName(QStringLiteral("COD_QV")).asString(), QString());
    EXPECT_EQ(codigos().first(), QStringLiteral("1|1721010200"));
    // Delete on a blank code does nothing.
    tecla(w->DbgFichas(), Qt::Key_Delete);
    // The second Delete, on a blank code, adds no change, so the count stays at the one from the
    // first.
    EXPECT_EQ(w->CdsRec().changeCount(), 1);

    // The lookup starts on the sheet's digits; a synthetic rubric and one
    // refused by name stay in it.
    tecla(w->DbgFichas(), Qt::Key_F3);
    TFrmPesqReceitasTCE* p = w->pesquisa();
    ASSERT_NE(p, nullptr);
    // The lookup opens filtered by the sheet's code digits, without dots, and that filter matches
    // exactly the FPM row.
    EXPECT_EQ(p->EdPesquisa()->text(), QStringLiteral("1721010200"));
    EXPECT_EQ(p->CdsReceitas().recordCount(), 1);
    p->EdPesquisa()->setText(QStringLiteral("ISS"));
    // The search matches descriptions as well as codes: "ISS" finds both ISS and ISSQN.
    EXPECT_EQ(p->CdsReceitas().recordCount(), 2);
    p->CdsReceitas().first();
    // The first match is the synthetic ISS row, so this transfer is refused and the lookup stays
    // open.
    p->transferir();
    p->EdPesquisa()->setText(QStringLiteral("dedu"));
    // "dedu" finds DEDUÇÕES regardless of case; its transfer brings the second message, naming the
    // dotted code.
    p->transferir();
    EXPECT_EQ(boxTexts(), (QStringList{QString::fromUtf8("Somente Selecione Contas Analíticas. Processo Cancelado!"),
                                       QString::fromUtf8("A Conta de Receita 90000.00.00 é uma conta sintética e "
                                                         "não pode ser utilizada.")}));
    EXPECT_EQ(m_boxes->requests().back().caption, QString::fromUtf8("ATENÇÃO"));
    // An apostrophe is searched as typed.
    p->EdPesquisa()->setText(QStringLiteral("d'água"));
    ASSERT_EQ(p->CdsReceitas().recordCount(), 1);

    // The rubric goes to the sheet the lookup was opened for, whatever row
    // is current now.
    w->CdsRec().last();
    p->transferir();
    // Lets queued events run, so the closed lookup is gone when pesquisa() is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->pesquisa(), nullptr);
    w->CdsRec().first();
    EXPECT_EQ(w->CdsRec().fieldByName(QStringLiteral("COD_QV")).asString(), QStringLiteral("1919000000"));
    EXPECT_EQ(codigos().first(), QStringLiteral("1|1721010200"));

    // Saving writes sheet 1's new code. Sheet 2 already held 1919000000, so both rows end equal.
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("1|1919000000"), QStringLiteral("2|1919000000")}));
}
