/*
 * Tests the settlement-documents window over DESLIQ and the counters dialog it opens. SetUp builds
 * sheets for entities 3 and 2, commitments in DESPES, settlements of several kinds, dates and
 * signs, two NOTA rows, and TCE_CONTROLE counters for entities 3 and 1. buscar() picks entity,
 * kind and month and then searches; listed() renders the window's dataset, and set() edits its
 * current row in place. The tests check where the kinds combo gets its entries, which settlements
 * each kind lists, and that both the document save and the counter save write all of their rows or
 * none.
 */
#include "RegistryFixture.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UControleDocumento.h"
#include "configuration/ui/UControleTce.h"

#include <QComboBox>
#include <QPushButton>

using configuration::ui::TFrmControleDocumento;
using configuration::ui::TFrmControleTce;

namespace {

class ControleDocumento : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Budget sheets of the fund (3) and of the chamber (2), and an
        // extra-budget sheet of the fund.
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (30, 3, 'N')"));
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (31, 3, 'S')"));
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N')"));
        // DESPES ties each commitment PKEMP to a sheet and to the number NEMPG that the grid shows
        // first: 300 and 302 are on budget sheet 30, 301 on extra-budget sheet 31, and 200 on
        // entity 2's sheet.
        for (const auto& [pkemp, ficha, nempg] :
             {std::tuple{300, 30, 11}, std::tuple{301, 31, 12}, std::tuple{302, 30, 13}, std::tuple{200, 20, 14}})
            execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (?, ?, ?)"), {pkemp, ficha, nempg});
        // Settlements are keyed by commitment PKEMP and sequence NUMSUB, which the tests use with
        // locate().
        const QString liq = QStringLiteral(
            "INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC, NUMERODOC) VALUES (?, ?, ?, ?, ?, ?)");
        // Listed for any kind but "NF ANULADA": June's receipts, contracts,
        // allowances and others above zero of the fund's budget sheets.
        execute(liq, {302, 1, QDate(2016, 6, 20), 80.0, QString::fromUtf8("DIÁRIA"), 7});
        execute(liq, {300, 1, QDate(2016, 6, 10), 150.0, QStringLiteral("RECIBO"), QVariant()});
        execute(liq, {300, 2, QDate(2016, 6, 12), 99.0, QStringLiteral("CONTRATO"), 3});
        // Not listed: another kind, below zero, another month, an
        // extra-budget sheet, another entity.
        execute(liq, {300, 3, QDate(2016, 6, 13), 50.0, QStringLiteral("NOTA FISCAL"), 100});
        execute(liq, {300, 4, QDate(2016, 6, 14), -20.0, QStringLiteral("RECIBO"), QVariant()});
        execute(liq, {300, 5, QDate(2016, 5, 14), 20.0, QStringLiteral("RECIBO"), QVariant()});
        execute(liq, {301, 1, QDate(2016, 6, 15), 20.0, QStringLiteral("RECIBO"), QVariant()});
        execute(liq, {200, 1, QDate(2016, 6, 15), 20.0, QStringLiteral("OUTROS"), QVariant()});
        // An annulled fiscal note (below zero) and the note of a positive
        // settlement.
        execute(liq, {302, 2, QDate(2016, 6, 22), -40.0, QStringLiteral("NOTA FISCAL"), QVariant()});
        const QString nota =
            QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?, ?)");
        // Note 4455 belongs to the negative NOTA FISCAL settlement 302/2 and is the only one "NF
        // ANULADA" lists. Note 4456 belongs to the positive settlement 300/3.
        execute(nota, {302, 2, QStringLiteral("4455"), QStringLiteral("A"), QDate(2016, 6, 22), -40.0});
        execute(nota, {300, 3, QStringLiteral("4456"), QStringLiteral("A"), QDate(2016, 6, 13), 50.0});
        // Entity 3 has RECIBO and FOLHA counters and entity 1 has a RECIBO one. The kinds combo
        // later shows FOLHA and RECIBO once each, then "NF ANULADA".
        const QString contador = QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, "
                                                "MES_INICIO) VALUES (?, ?, ?, ?, ?, ?)");
        execute(contador,
                {QStringLiteral("QV"), 3, 2016, QStringLiteral("RECIBO"), QStringLiteral("12"), QStringLiteral("01")});
        execute(contador,
                {QStringLiteral("QV"), 3, 2016, QStringLiteral("FOLHA"), QStringLiteral("4"), QStringLiteral("03")});
        execute(contador,
                {QStringLiteral("QV"), 1, 2016, QStringLiteral("RECIBO"), QStringLiteral("90"), QStringLiteral("01")});
    }

    TFrmControleDocumento* documentos()
    {
        return openItem<TFrmControleDocumento>(QStringLiteral("Controle de Documentos"));
    }

    // Month items start at index 0 for "01-Janeiro", so month 6 selects index 5.
    static void buscar(TFrmControleDocumento* w, int empresa, const QString& tipo, int mes)
    {
        configuration::ui::escolherEntidade(w->ComboTipoEnt(), empresa);
        w->ComboTipoDoc()->setCurrentIndex(w->ComboTipoDoc()->findText(tipo));
        w->ComboMes()->setCurrentIndex(mes - 1);
        w->btnBuscarClick();
    }

    // The rows of the grid's dataset, as "field=value" of the fields asked.
    static QStringList listed(platform::ClientDataSet& ds, const QStringList& fields)
    {
        QStringList out;
        if (!ds.isActive())
            return out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& f : fields)
                cells.append(ds.fieldByName(f).isNull() ? QStringLiteral("null") : ds.fieldByName(f).asString());
            out.append(cells.join(u'|'));
        }
        return out;
    }

    // The edit reaches only the dataset until the window's BtnConfirmaClick.
    static void set(platform::ClientDataSet& ds, const QString& field, const QVariant& value)
    {
        ds.edit();
        ds.fieldByName(field).setValue(value);
        ds.post();
    }
};

} // namespace

TEST_F(ControleDocumento, TheKindsAreTheCountersThenAnnulledNotesAndTheMonthsAreNamed)
{
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Controle de Documentos da Liquidação"));
    QStringList kinds;
    for (int i = 0; i < w->ComboTipoDoc()->count(); ++i)
        kinds << w->ComboTipoDoc()->itemText(i);
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("FOLHA"), QStringLiteral("RECIBO"), QStringLiteral("NF ANULADA")}));
    ASSERT_EQ(w->ComboMes()->count(), 12);
    EXPECT_EQ(w->ComboMes()->itemText(0), QStringLiteral("01-Janeiro"));
    EXPECT_EQ(w->ComboMes()->itemText(2), QString::fromUtf8("03-Março"));
    // One entry per entity: the prefecture, the chamber and the fund.
    EXPECT_EQ(w->ComboTipoEnt()->count(), 3);
}

// Both kinds list the same three positive June settlements of sheet 30, ordered by commitment and
// then settlement. The NOTA FISCAL row and the negative, May, extra-budget and entity-2 rows are
// absent.
TEST_F(ControleDocumento, ReceiptAndPayrollListTheSameSettlementsOfTheMonthWithTheirCommitment)
{
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    const QStringList fields{QStringLiteral("NEMPG"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"),
                             QStringLiteral("DOC")};
    const QStringList expected{QStringLiteral("11|300|1|RECIBO"), QStringLiteral("11|300|2|CONTRATO"),
                               QString::fromUtf8("13|302|1|DIÁRIA")};
    for (const char* kind : {"RECIBO", "FOLHA"}) {
        SCOPED_TRACE(kind);
        buscar(w, 3, QString::fromLatin1(kind), 6);
        EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
        EXPECT_EQ(listed(w->CdsDocumentos(), fields), expected);
        EXPECT_EQ(w->CdsDocumentos().field(0).fieldName(), QStringLiteral("NEMPG"));
    }
}

// Only the note of the negative NOTA FISCAL settlement is listed. The save writes its TCE number
// and series to NOTA and leaves note 4456 null.
TEST_F(ControleDocumento, AnnulledNotesListOnlyTheNotesOfNegativeFiscalNoteSettlements)
{
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    buscar(w, 3, QStringLiteral("NF ANULADA"), 6);
    EXPECT_EQ(listed(w->CdsDocumentos(), {QStringLiteral("NEMPG"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"),
                                          QStringLiteral("NOTA")}),
              QStringList{QStringLiteral("13|302|2|4455")});

    set(w->CdsDocumentos(), QStringLiteral("NUMERODOC_TCE"), QStringLiteral("9001"));
    set(w->CdsDocumentos(), QStringLiteral("SERIEDOC_TCE"), QStringLiteral("U"));
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Registro NF Gravado com Sucesso!!!")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NOTA, NUMERODOC_TCE, SERIEDOC_TCE FROM NOTA ORDER BY NOTA")),
              (QStringList{QStringLiteral("4455|9001|U"), QStringLiteral("4456|null|null")}));
}

// 123456789012 exceeds 32 bits, so the number must travel as a 64-bit value to come back intact
// from DESLIQ.
TEST_F(ControleDocumento, SavedNumbersReachTheSettlementsThroughTheView)
{
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    buscar(w, 3, QStringLiteral("RECIBO"), 6);
    platform::ClientDataSet& ds = w->CdsDocumentos();
    ASSERT_TRUE(ds.locate(QStringLiteral("PKEMP;NUMSUB"), {300, 1}));
    set(ds, QStringLiteral("NUMERODOC"), 123456789012LL);
    set(ds, QStringLiteral("SERIEDOC"), QStringLiteral("B1"));
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMERODOC, SERIEDOC, DOC FROM DESLIQ WHERE PKEMP = 300 AND NUMSUB = 1")),
              QStringList{QStringLiteral("123456789012|B1|RECIBO")});
    // The set is read again.
    EXPECT_EQ(ds.recordCount(), 3);
}

// Row 300/1 gets 5, which the check allows, and row 300/2 gets 5000, which it refuses. Neither
// reaches DESLIQ: 300/2 keeps its seeded 3. Both edits stay pending in the dataset.
TEST_F(ControleDocumento, OneRefusedRowOfTwoWritesNeither)
{
    execute(QStringLiteral("ALTER TABLE DESLIQ ADD CONSTRAINT DOC_PEQUENO CHECK (NUMERODOC < 1000)"));
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    buscar(w, 3, QStringLiteral("RECIBO"), 6);
    platform::ClientDataSet& ds = w->CdsDocumentos();
    ASSERT_TRUE(ds.locate(QStringLiteral("PKEMP;NUMSUB"), {300, 1}));
    set(ds, QStringLiteral("NUMERODOC"), 5);
    ASSERT_TRUE(ds.locate(QStringLiteral("PKEMP;NUMSUB"), {300, 2}));
    set(ds, QStringLiteral("NUMERODOC"), 5000);
    w->BtnConfirmaClick();
    ASSERT_FALSE(m_boxes->requests().empty());
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(m_boxes->last().caption, QStringLiteral("Erro"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PKEMP, NUMSUB, NUMERODOC FROM DESLIQ WHERE PKEMP = 300 AND NUMSUB IN (1, 2) "
                                  "ORDER BY NUMSUB")),
              (QStringList{QStringLiteral("300|1|null"), QStringLiteral("300|2|3")}));
    // The edits stay in the grid for correction.
    EXPECT_EQ(ds.changeCount(), 2);
}

// Checks come in order: first the entity, then the period, with focus moved to the month combo and
// nothing read. February has no settlements, so a full search only reports that.
TEST_F(ControleDocumento, EmptyResultsAndMissingChoicesSaySoAndReadNothing)
{
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    w->btnBuscarClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Escolher Entidade!")});
    m_boxes->clear();
    configuration::ui::escolherEntidade(w->ComboTipoEnt(), 3);
    w->btnBuscarClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Escolher um período !")});
    EXPECT_EQ(w->focusWidget(), w->ComboMes());
    EXPECT_FALSE(w->CdsDocumentos().isActive());
    m_boxes->clear();
    buscar(w, 3, QStringLiteral("RECIBO"), 2);
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Nada a listar!")});
}

TEST_F(ControleDocumento, CountersOpenFromTheDocumentsAndSaveAllOrNone)
{
    // CONTROLE is compared as text, so '2' < '3' passes, while '30' sorts after '3' and is
    // refused.
    execute(QStringLiteral("ALTER TABLE TCE_CONTROLE ADD CONSTRAINT CONTROLE_PEQUENO CHECK (CONTROLE < '3')"));
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    bool opened = false;
    // The runner hands the callback the dialog that SpeedButton1Click opens, and the dialog result
    // is what the callback returns. The callback checks that the dialog is the counters one, edits
    // it and saves inside.
    app::ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* c = qobject_cast<TFrmControleTce*>(&dialog);
        EXPECT_NE(c, nullptr);
        if (c == nullptr)
            return int(QDialog::Rejected);
        opened = true;
        dialog.show();
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Controle TCE"));
        configuration::ui::escolherEntidade(c->ComboTipoEnt(), 3);
        platform::ClientDataSet& ds = c->CdsControle();
        EXPECT_EQ(listed(ds, {QStringLiteral("TIPO_CONTROLE"), QStringLiteral("CONTROLE")}),
                  (QStringList{QStringLiteral("FOLHA|4"), QStringLiteral("RECIBO|12")}));
        ds.first();
        set(ds, QStringLiteral("CONTROLE"), QStringLiteral("2"));
        ds.next();
        // The check added below refuses this one.
        set(ds, QStringLiteral("CONTROLE"), QStringLiteral("30"));
        c->BtnConfirmaClick();
        EXPECT_EQ(m_boxes->last().text, QStringLiteral("Erro ao Gravar o Registro!"));
        return int(QDialog::Rejected);
    });
    w->SpeedButton1Click();
    EXPECT_TRUE(opened);
    // The valid edit of FOLHA to '2' was not kept either, because the refused RECIBO row made the
    // whole save fail.
    EXPECT_EQ(rows(QStringLiteral("SELECT TIPO_CONTROLE, CONTROLE FROM TCE_CONTROLE WHERE EMPRESA = 3 ORDER BY 1")),
              (QStringList{QStringLiteral("FOLHA|4"), QStringLiteral("RECIBO|12")}));
}

// The first row is FOLHA. Saving writes its '8' and leaves entity 3's RECIBO and entity 1's
// counter untouched; the success message is recorded once the dialog returns.
TEST_F(ControleDocumento, CountersSaveTheEditsOfTheEntity)
{
    TFrmControleDocumento* w = documentos();
    ASSERT_NE(w, nullptr);
    app::ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* c = qobject_cast<TFrmControleTce*>(&dialog);
        if (c == nullptr)
            return int(QDialog::Rejected);
        dialog.show();
        configuration::ui::escolherEntidade(c->ComboTipoEnt(), 3);
        platform::ClientDataSet& ds = c->CdsControle();
        ds.first();
        set(ds, QStringLiteral("CONTROLE"), QStringLiteral("8"));
        c->BtnConfirmaClick();
        return int(QDialog::Rejected);
    });
    w->SpeedButton1Click();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    EXPECT_EQ(rows(QStringLiteral("SELECT EMPRESA, TIPO_CONTROLE, CONTROLE FROM TCE_CONTROLE ORDER BY 1, 2")),
              (QStringList{QStringLiteral("1|RECIBO|90"), QStringLiteral("3|FOLHA|8"), QStringLiteral("3|RECIBO|12")}));
}
