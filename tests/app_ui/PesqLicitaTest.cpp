/*
 * Tests the procurement search dialog and the app::licitacao helpers it relies on. The
 * ProcurementSearch fixture fills CADLIC with five integrated processes and CADLICITACAO with
 * seven modality records, two of them without a process and one without a key. Against these known
 * rows the tests check the listing, each search criterion, completion of the typed process number,
 * rejection of non-numeric input, situation colours and the dialog's result. A TFrmPesqLicita is
 * found in app::FrmPesqLicita while it exists, and Query1 is its result set.
 */
#include "ShellInstallation.h"
#include "app/PesquisaLicitacao.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/PesqLicita.h"
#include "app/ui/UKLAVDBGridConsulta.h"
#include "platform/BgrColor.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using app::TFrmPesqLicita;

namespace {

// Modality records (with or without a key) and their integrated processes.
class ProcurementSearch : public shelltest::ShellInstallation
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the installation exists before any rows are inserted.
        ShellInstallation::SetUp();
        // NUMLIC, COMP, PROCESSO
        processo(1, "0", "ADM-1");
        processo(2, "1", "ADM-2");
        processo(3, "3", "ADM-3");
        processo(4, "4", "ADM-4");
        processo(5, "7", "ADM-5");
        // NUMLIC (10 and 11 have no integrated process), NLICITACAO, EMPRESA, PROCLIC, MODLIC, LICITACAO, OBS
        modalidade(1, 101, 1, "000012/16", "PP01", "1/2016", "MATERIAL DE LIMPEZA");
        modalidade(2, 102, 1, "000003/16", "DI01", "3/2016", "CAIXA D'AGUA");
        modalidade(3, 103, 2, "000007/15", "CON4", "7/2015", "OBRA DA ESCOLA");
        modalidade(4, 104, 1, "000001/16", "IN01", "1/2016", "SHOW");
        modalidade(5, 105, 1, "000020/16", "TOM3", "2/2016", "PAPEL");
        modalidade(10, 110, 1, "000005/16", "CS01", "1/2016", "CONCURSO DE PROJETOS");
        modalidade(11, QVariant(), 1, "000006/16", "DI01", "9/2016", "SEM CHAVE");
    }

    // PROCLIC is numlic padded with zeros to six digits plus "/16": numlic 3 gives "000003/16".
    void processo(int numlic, const char* comp, const char* adm)
    {
        execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, COMP, PROCESSO, PROCLIC) VALUES (?, 1, ?, ?, ?)"),
                {numlic, QString::fromLatin1(comp), QString::fromLatin1(adm),
                 QStringLiteral("%1/16").arg(numlic, 6, 10, QLatin1Char('0'))});
    }

    // chave goes to NLICITACAO. A null QVariant leaves the record without a key.
    void modalidade(int numlic, const QVariant& chave, int empresa, const char* proclic, const char* modlic,
                    const char* numero, const char* obs)
    {
        execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, PROCLIC, MODLIC, LICITACAO, "
                               "OBS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {numlic, chave, empresa, QString::fromLatin1(proclic), QString::fromLatin1(modlic),
                 QString::fromLatin1(numero), QString::fromUtf8(obs)});
    }

    // Leaves the data set on its first row, not on the row it was on before.
    static QStringList processos(platform::ClientDataSet& rows)
    {
        QStringList values;
        for (rows.first(); !rows.eof(); rows.next())
            values.append(rows.fieldByName(QStringLiteral("PROCLIC")).asString());
        rows.first();
        return values;
    }
};

// Key presses only, each carrying one character as text.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

TEST(ProcurementNumber, TheNumberTakesSixDigitsAndTheYearTwo)
{
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    // The number part is right-aligned into six digits with leading zeros, and the year part into
    // two. A blank year takes the last two digits of the exercise "2016": "12    /  " becomes
    // "000012/16" and "12    /5 " becomes "000012/05". An all-blank value comes back unchanged.
    for (const Case& c : {Case{"12    /  ", "000012/16"}, Case{"12    /5 ", "000012/05"},
                          Case{"000012/15", "000012/15"}, Case{"1234  / 7", "001234/07"}, Case{"      /  ", "      /  "}})
        EXPECT_EQ(app::licitacao::normalizaProcesso(QString::fromLatin1(c.typed), QStringLiteral("2016")),
                  QString::fromLatin1(c.expected))
            << c.typed;
    // A blank number with a year throws ConversionError. The size() call only puts the result to
    // use.
    EXPECT_THROW(app::licitacao::normalizaProcesso(QStringLiteral("      /16"), QStringLiteral("2016")).size(),
                 platform::ConversionError);
}

TEST(ProcurementNumber, ModalitiesAndSituationsListTheirItems)
{
    const QStringList modalidades = app::licitacao::itensModalidade();
    // Fourteen modality items, the last of them empty, as is the last situation item.
    ASSERT_EQ(modalidades.size(), 14);
    EXPECT_EQ(modalidades.first(), QStringLiteral("DISPENSA"));
    EXPECT_EQ(modalidades.at(12), QStringLiteral("PREGÃO ELETRÔNICO"));
    EXPECT_EQ(modalidades.last(), QString());
    EXPECT_EQ(app::licitacao::codigoModalidade(QStringLiteral("LEILÃO")), QStringLiteral("LEIL"));
    EXPECT_EQ(app::licitacao::codigoModalidade(QString()), QString());
    EXPECT_EQ(app::licitacao::itensSituacao(),
              (QStringList{QStringLiteral("ABERTA"), QStringLiteral("CLASSIFICADA"), QStringLiteral("ENCERRADA"),
                           QStringLiteral("ANULADA"), QStringLiteral("DESERTA"), QStringLiteral("FRACASSADA"),
                           QStringLiteral("REVOGADA"), QString()}));
}

TEST_F(ProcurementSearch, OpensOnEveryKeyedRecordByYearAndNumber)
{
    TFrmPesqLicita dialog;
    // Constructing the dialog makes it the one app::FrmPesqLicita points to.
    EXPECT_EQ(app::FrmPesqLicita, &dialog);
    EXPECT_EQ(dialog.PnTitulo()->text(), QStringLiteral(" Pesquisa de Licitações (Integrada / Avulsa)"));
    EXPECT_FALSE(dialog.BtnNovo()->isVisibleTo(&dialog));
    dialog.show();
    platform::ClientDataSet& rows = dialog.Query1();
    // Six rows: the keyed records only, so 000006/16 is left out, ordered by year and then number.
    // 000005/16 is listed even though it has no integrated process.
    EXPECT_EQ(processos(rows), (QStringList{QStringLiteral("000007/15"), QStringLiteral("000001/16"),
                                            QStringLiteral("000003/16"), QStringLiteral("000005/16"),
                                            QStringLiteral("000012/16"), QStringLiteral("000020/16")}));
    // The status pane follows the current row of Query1.
    EXPECT_EQ(dialog.stsPane(0)->text(), QStringLiteral(" Registro 1 de 6"));
    rows.next();
    EXPECT_EQ(dialog.stsPane(0)->text(), QStringLiteral(" Registro 2 de 6"));
    rows.first();
    // The first row is numlic 3, whose modality code is CON4.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("MODALIDADE")).asString().trimmed(),
              QStringLiteral("MAT / SERV - CONCORRENCIA"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("SITUACAO")).asString().trimmed(), QStringLiteral("ENCERRADA"));
    const QAbstractItemModel* model = dialog.DBGrid1()->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Proc. Licitatório"), QStringLiteral("UG"),
                                   QStringLiteral("Modalidade"), QStringLiteral("Nº"), QStringLiteral("Objeto"),
                                   QStringLiteral("Proc. Adm. Integrado"), QStringLiteral("Proc. Lic. Integrado"),
                                   QStringLiteral("Situação")}));
    dialog.close();
    app::FrmPesqLicita = nullptr;
}

TEST_F(ProcurementSearch, EachCriterionNarrowsTheList)
{
    TFrmPesqLicita dialog;
    dialog.show();
    struct Case
    {
        const char* name;
        std::function<void()> set;
        QStringList expected;
    };
    // Each case sets one criterion. For example, modality number "1/2016" is the LICITACAO of
    // numlics 1, 4 and 10, listed by year and number. A two-digit year matches nothing.
    const std::vector<Case> cases = {
        {"number 12 of the exercise", [&] { dialog.edtlicitacao()->setText(QStringLiteral("12")); },
         {QStringLiteral("000012/16")}},
        {"four-digit year", [&] { dialog.edAno()->setText(QStringLiteral("2015")); }, {QStringLiteral("000007/15")}},
        {"two-digit year finds nothing", [&] { dialog.edAno()->setText(QStringLiteral("15")); }, {}},
        {"modality", [&] { dialog.cboModalidade()->setCurrentText(QStringLiteral("DISPENSA")); },
         {QStringLiteral("000003/16")}},
        {"modality number", [&] { dialog.edModalidade()->setText(QStringLiteral("1/2016")); },
         {QStringLiteral("000001/16"), QStringLiteral("000005/16"), QStringLiteral("000012/16")}},
        {"object with an apostrophe", [&] { dialog.edDesc()->setText(QStringLiteral("D'AGUA")); },
         {QStringLiteral("000003/16")}},
        {"entity", [&] { dialog.editempresa()->setText(QStringLiteral("2")); }, {QStringLiteral("000007/15")}},
        {"administrative process", [&] { dialog.edProcAdm()->setText(QStringLiteral("ADM-4")); },
         {QStringLiteral("000001/16")}},
        {"open: started or open", [&] { dialog.cboSituacao()->setCurrentText(QStringLiteral("ABERTA")); },
         {QStringLiteral("000003/16"), QStringLiteral("000012/16")}},
        {"closed: also without a process", [&] { dialog.cboSituacao()->setCurrentText(QStringLiteral("ENCERRADA")); },
         {QStringLiteral("000007/15"), QStringLiteral("000005/16")}},
        {"revoked", [&] { dialog.cboSituacao()->setCurrentText(QStringLiteral("REVOGADA")); },
         {QStringLiteral("000020/16")}},
    };
    // All criteria are cleared before each case, with combos at -1 for no selection, so only one
    // criterion applies at a time.
    for (const Case& c : cases) {
        dialog.edtlicitacao()->clear();
        for (QLineEdit* e : {dialog.edAno(), dialog.edModalidade(), dialog.edDesc(), dialog.editempresa(),
                             dialog.edProcAdm()})
            e->clear();
        dialog.cboModalidade()->setCurrentIndex(-1);
        dialog.cboSituacao()->setCurrentIndex(-1);
        c.set();
        dialog.BtnPesquisaClick();
        EXPECT_EQ(processos(dialog.Query1()), c.expected) << c.name;
    }
    // After clear(), the process-number edit still reports "/", not an empty string.
    EXPECT_EQ(dialog.edtlicitacao()->text(), QStringLiteral("/"));
    dialog.close();
}

TEST_F(ProcurementSearch, TheProcessNumberIsCompletedWhenTheEditIsLeft)
{
    TFrmPesqLicita dialog;
    dialog.show();
    dialog.edtlicitacao()->setFocus();
    // "12" typed from position 0 fills the number part, and leaving the edit completes it with
    // zeros and the exercise's year.
    dialog.edtlicitacao()->setCursorPosition(0);
    type(dialog.edtlicitacao(), QStringLiteral("12"));
    dialog.edtlicitacaoExit();
    EXPECT_EQ(dialog.edtlicitacao()->text(), QStringLiteral("000012/16"));
    dialog.edtlicitacao()->clear();
    dialog.edtlicitacao()->setCursorPosition(0);
    type(dialog.edtlicitacao(), QStringLiteral("12"));
    // Position 7 is the first year character, after six number characters and the "/".
    dialog.edtlicitacao()->setCursorPosition(7);
    type(dialog.edtlicitacao(), QStringLiteral("5"));
    dialog.edtlicitacaoExit();
    EXPECT_EQ(dialog.edtlicitacao()->text(), QStringLiteral("000012/05"));
    dialog.close();
}

TEST_F(ProcurementSearch, ANumberWithoutDigitsOrAWordForTheEntityRunsNoSearch)
{
    TFrmPesqLicita dialog;
    dialog.show();
    ASSERT_EQ(dialog.Query1().recordCount(), 6);
    QStringList handled;
    // Records ConversionError messages from the application-wide handler, and any other exception
    // as "other".
    app::setApplicationExceptionHandler([&](QObject*, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const platform::ConversionError& error) {
            handled << error.message();
        } catch (...) {
            handled << QStringLiteral("other");
        }
    });
    // Entity text that is not a number fails to convert, so no query runs and Query1 stays
    // inactive.
    dialog.editempresa()->setText(QStringLiteral("1 OR 1=1"));
    dialog.BtnPesquisa()->click();
    EXPECT_FALSE(dialog.Query1().isActive());
    dialog.editempresa()->clear();
    // A process number with no digits fails the same way, and its message shows an empty value.
    dialog.edtlicitacao()->setText(QStringLiteral("      /16"));
    dialog.BtnPesquisa()->click();
    // Removes the handler before the assertions.
    app::setApplicationExceptionHandler({});
    EXPECT_EQ(handled, (QStringList{QStringLiteral("'1 OR 1=1' não é um valor numérico válido"),
                                    QStringLiteral("'' não é um valor numérico válido")}));
    EXPECT_FALSE(dialog.Query1().isActive());
    dialog.close();
}

TEST_F(ProcurementSearch, TheTextTellsTheSituation)
{
    // corSituacao maps situation text, trailing blanks allowed, to a BGR integer.
    EXPECT_EQ(app::licitacao::corSituacao(QStringLiteral("INICIADA    ")), 0u);
    EXPECT_EQ(app::licitacao::corSituacao(QStringLiteral("CLASSIFICADA")), 0u);
    EXPECT_EQ(app::licitacao::corSituacao(QStringLiteral("ENCERRADA")), 8388608u);
    EXPECT_EQ(app::licitacao::corSituacao(QStringLiteral("ANULADA")), 255u);
    TFrmPesqLicita dialog;
    dialog.show();
    const QAbstractItemModel* model = dialog.DBGrid1()->model();
    // The rows: 000007/15 closed, 000001/16 annulled, 000003/16 open.
    EXPECT_EQ(dialog.DBGrid1()->onCellTextColor()(model->index(0, 0)), platform::bgrColor(8388608));
    EXPECT_EQ(dialog.DBGrid1()->onCellTextColor()(model->index(1, 4)), platform::bgrColor(255));
    EXPECT_EQ(dialog.DBGrid1()->onCellTextColor()(model->index(2, 0)), QColor(Qt::black));
    dialog.close();
}

TEST_F(ProcurementSearch, ConfirmingGivesTheCurrentRowAndCancellingNothing)
{
    {
        TFrmPesqLicita dialog;
        dialog.show();
        // The third row is 000003/16, with NLICITACAO 102.
        const QModelIndex third = dialog.DBGrid1()->model()->index(2, 0);
        dialog.DBGrid1()->setCurrentIndex(third);
        Q_EMIT dialog.DBGrid1()->doubleClicked(third);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_TRUE(dialog.temRegistro());
        EXPECT_EQ(dialog.Query1().fieldByName(QStringLiteral("PROCLIC")).asString(), QStringLiteral("000003/16"));
        EXPECT_EQ(dialog.Query1().fieldByName(QStringLiteral("NLICITACAO")).asInteger(), 102);
        EXPECT_EQ(dialog.Query1().fieldByName(QStringLiteral("LICITACAO")).asString(), QStringLiteral("3/2016"));
    }
    // Once the dialog from the block above is destroyed, the global pointer is null again.
    EXPECT_EQ(app::FrmPesqLicita, nullptr);
    TFrmPesqLicita dialog;
    dialog.show();
    // Cancel rejects the dialog.
    dialog.BtnCancel()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
