// The contract search, the range dialogs and the contract annexes through the hub.
#include "HubFixture.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/PesqLicita.h"
#include "platform/Errors.h"
#include "statements/ui/USelecaoContratos.h"
#include "statements/ui/uPesqContratos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

using hubtest::HubTest;
using platform::ModalResult;
using statements::TfrmPesqContratos;

namespace {

// The fixture holds supplier 11 and three contracts. 0112/15 has an amendment closing on 31 August
// 2016, and 0012/16 gets a full object and 1234,50 committed.
class ContratosUi : public HubTest
{
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, FANTASIA, INSMF) VALUES (11, 'CONSTRUTORA ALFA', "
                               "'ALFA', '12345678000199')"));
        contrato("0012/16", 2016, 10, "REFORMA DA ESCOLA MUNICIPAL", "2016-06-30", "P");
        contrato("0112/15", 2015, 11, "AQUISICAO DE MERENDA ESCOLAR", "2015-12-31", "R");
        contrato("0005/16", 2016, 11, "reforma do posto de saude", "2017-03-31", QString());
        execute(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, DATAENCERRAMENTO) "
                               "VALUES (1, '0112/15', '00003/16', '2016-06-10', '2016-08-31')"));
        execute(QStringLiteral("UPDATE CONTRATOS SET OBJETO_COMPLETO = 'REFORMA DA ESCOLA MUNICIPAL JOSÉ DE ALENCAR, "
                               "COM TROCA DO TELHADO', EMPENHADO = 1234.5 WHERE CODIGO = '0012/16'"));
    }

    // Every contract belongs to entity 1, is signed on 5 June 2016, runs from 1 January 2016 and
    // has a value of 1000. An empty tipo is stored as NULL.
    void contrato(const char* codigo, int ano, int codif, const char* objeto, const char* fim, const QString& tipo)
    {
        execute(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, OBJETO, DTASSI, VIGENI, VIGENF, "
                               "VALCON, TIPO_CONTRATO) VALUES (?, ?, 1, ?, ?, '2016-06-05', '2016-01-01', ?, 1000, ?)"),
                {QString::fromLatin1(codigo), ano, codif, QString::fromUtf8(objeto),
                 QDate::fromString(QString::fromLatin1(fim), Qt::ISODate), tipo.isEmpty() ? QVariant() : tipo});
    }

    // Codes are listed in the data set's order, and the cursor is left on the first row.
    static QStringList codigos(platform::ClientDataSet& ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("CODIGO")).asString();
        ds.first();
        return out;
    }

    // Every line edit is cleared and the term box unticked, so each case below starts with no
    // criterion.
    static void limpa(TfrmPesqContratos& w)
    {
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            e->clear();
        w.checkvigencia()->setChecked(false);
    }
};

} // namespace

TEST_F(ContratosUi, TheContractSearchNarrowsByEachCriterion)
{
    TfrmPesqContratos w;
    EXPECT_EQ(statements::frmPesqContratos, &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Localizar Contratos"));
    EXPECT_EQ(w.PnTitulo()->text(), QStringLiteral("   PESQUISA DE CONTRATOS"));
    w.show();
    // Before any search the data set is closed and the status reads 0 of 0.
    EXPECT_FALSE(w.cdsContratos().isActive());
    EXPECT_EQ(w.stsPane(0)->text(), QStringLiteral(" Registro 0 de 0"));
    struct Caso
    {
        const char* nome;
        std::function<void()> define;
        QStringList esperado;
    };
    // With no criterion the order is year descending, then number descending. Words split at ';'
    // must all occur in any case, and only 0005/16 has both. The name "constr" matches CONSTRUTORA
    // ALFA, supplier 11.
    const std::vector<Caso> casos = {
        {"nothing: every contract, newest year and number first", [] {},
         {QStringLiteral("0012/16"), QStringLiteral("0005/16"), QStringLiteral("0112/15")}},
        {"code 12", [&] { w.edtCodigo()->setText(QStringLiteral("12")); }, {QStringLiteral("0012/16")}},
        {"two words", [&] { w.edtObjeto()->setText(QStringLiteral("reforma;SAUDE")); }, {QStringLiteral("0005/16")}},
        {"supplier", [&] { w.Defor()->setText(QStringLiteral("10")); }, {QStringLiteral("0012/16")}},
        {"supplier name", [&] { w.ednome()->setText(QStringLiteral("constr")); },
         {QStringLiteral("0005/16"), QStringLiteral("0112/15")}},
        {"amendment term", [&] { w.edtermo()->setText(QStringLiteral("3    /16")); }, {QStringLiteral("0112/15")}},
        {"final-term range only",
         [&] {
             // 0112/15 ends in 2015, but its amendment closes on 31 August 2016, inside the range,
             // so the amendment's date is the one tested. 0012/16 (ends 30 June) and 0005/16 (ends
             // 2017) fall outside.
             w.edFimDe()->setText(QStringLiteral("01/07/2016"));
             w.edFimAte()->setText(QStringLiteral("31/12/2016"));
         },
         {QStringLiteral("0112/15")}},
        {"active on a date", [&] { w.edAtivo()->setText(QStringLiteral("01/07/2016")); },
         {QStringLiteral("0005/16"), QStringLiteral("0112/15")}},
        {"box ticked: no term condition",
         [&] {
             // On 1 July 0012/16 has ended on 30 June, while the other two are still running.
             // Ticking the box drops the term condition and brings back all three.
             w.edAtivo()->setText(QStringLiteral("01/07/2016"));
             w.checkvigencia()->setChecked(true);
         },
         {QStringLiteral("0012/16"), QStringLiteral("0005/16"), QStringLiteral("0112/15")}},
    };
    for (const Caso& c : casos) {
        limpa(w);
        c.define();
        w.btnProcurar()->click();
        EXPECT_EQ(codigos(w.cdsContratos()).join(u' ').toStdString(), c.esperado.join(u' ').toStdString()) << c.nome;
    }
    limpa(w);
    w.edtCodigo()->setText(QStringLiteral("12"));
    w.btnProcurar()->click();
    // The search rewrites the typed "12" in the code edit as 0012 within its mask.
    EXPECT_EQ(w.edtCodigo()->displayText(), QStringLiteral("0012/__"));
}

TEST_F(ContratosUi, AnEmptiedActiveDateNoLongerApplies)
{
    TfrmPesqContratos w;
    w.show();
    w.edAtivo()->setText(QStringLiteral("01/07/2016"));
    w.btnProcurar()->click();
    EXPECT_EQ(codigos(w.cdsContratos()), (QStringList{QStringLiteral("0005/16"), QStringLiteral("0112/15")}));
    // Once cleared, the active date no longer narrows the list, so June's end range gives only
    // 0012/16, which ends on 30 June.
    w.edAtivo()->clear();
    w.edFimDe()->setText(QStringLiteral("01/06/2016"));
    w.edFimAte()->setText(QStringLiteral("30/06/2016"));
    w.btnProcurar()->click();
    EXPECT_EQ(codigos(w.cdsContratos()), QStringList{QStringLiteral("0012/16")});
}

TEST_F(ContratosUi, ASupplierThatIsNotANumberRunsNoSearchAndAnImpossibleDateIsCompleted)
{
    TfrmPesqContratos w;
    w.show();
    QStringList handled;
    // The handler collects each ConversionError's message. Other exceptions are not caught by it.
    app::setApplicationExceptionHandler([&](QObject*, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const platform::ConversionError& error) {
            handled << error.message();
        }
    });
    // A supplier that is not a number raises exactly one ConversionError, no search runs, and the
    // data set stays closed.
    w.Defor()->setText(QStringLiteral("10 OR 1=1"));
    w.btnProcurar()->click();
    EXPECT_EQ(handled.size(), 1);
    EXPECT_FALSE(w.cdsContratos().isActive());
    // The date edit completes an impossible date as leaving it does: the last
    // day of the month.
    w.Defor()->clear();
    // 2016 is a leap year, so 31/02 becomes 29/02. The search then runs with no further error.
    w.edtDtAss()->setText(QStringLiteral("31/02/2016"));
    EXPECT_EQ(w.criterios().dtAssinatura, QStringLiteral("29/02/2016"));
    w.btnProcurar()->click();
    app::setApplicationExceptionHandler({});
    EXPECT_EQ(handled.size(), 1);
    EXPECT_TRUE(w.cdsContratos().isActive());
}

TEST_F(ContratosUi, TheFiveDateCriteriaAreDateEditsWithTheirCalendar)
{
    TfrmPesqContratos w;
    // Each date edit starts with empty text, although DateText reads 00/00/0000.
    for (components::TEvDateEdit* e : {w.edtDtAss(), w.edtDtPub(), w.edAtivo(), w.edFimDe(), w.edFimAte()}) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_TRUE(e->ShowButton());
        EXPECT_TRUE(e->DateEmpty());
        EXPECT_EQ(e->DateText(), QStringLiteral("00/00/0000"));
        EXPECT_TRUE(e->text().isEmpty());
    }
    w.edAtivo()->setDateValue(QDate(2016, 7, 1));
    // A date set by value reaches the criteria as dd/MM/yyyy. An edit left empty gives an empty
    // string.
    EXPECT_EQ(w.criterios().ativo, QStringLiteral("01/07/2016"));
    EXPECT_EQ(w.criterios().fimDe, QString());
}

TEST_F(ContratosUi, TheRowShowsItsAmountsTypeAndWholeObject)
{
    TfrmPesqContratos w;
    w.show();
    w.btnProcurar()->click();
    ASSERT_EQ(w.cdsContratos().recordCount(), 3);
    EXPECT_EQ(w.stsPane(0)->text(), QStringLiteral(" Registro 1 de 3"));
    // The first row, 0012/16 of type P, shows page TSEMP, its EMPENHADO of 1234.5 as 1.234,50, and
    // the full object in the memo.
    EXPECT_EQ(w.PCTIPO_CONTRATO()->currentWidget(), w.pagina(QStringLiteral("TSEMP")));
    EXPECT_EQ(w.valorMostrado(QStringLiteral("EMPENHADO")), QStringLiteral("1.234,50"));
    EXPECT_EQ(w.DBMemo1()->toPlainText(),
              QStringLiteral("REFORMA DA ESCOLA MUNICIPAL JOSÉ DE ALENCAR, COM TROCA DO TELHADO"));
    EXPECT_TRUE(w.BtnOk()->isDefault());
    w.cdsContratos().next();
    // 0005/16 has no type, so it shows TSMSG, and it has no full object.
    EXPECT_EQ(w.PCTIPO_CONTRATO()->currentWidget(), w.pagina(QStringLiteral("TSMSG")));
    EXPECT_EQ(w.DBMemo1()->toPlainText(), QString());
    w.cdsContratos().next();
    // 0112/15, of type R, shows TSREC.
    EXPECT_EQ(w.PCTIPO_CONTRATO()->currentWidget(), w.pagina(QStringLiteral("TSREC")));
    EXPECT_EQ(w.stsPane(0)->text(), QStringLiteral(" Registro 3 de 3"));
    // A title click sorts ascending by its column.
    w.tituloClick(0);
    EXPECT_EQ(codigos(w.cdsContratos()),
              (QStringList{QStringLiteral("0005/16"), QStringLiteral("0012/16"), QStringLiteral("0112/15")}));
    w.checkvigencia()->setChecked(true);
    EXPECT_TRUE(w.PnVig()->isHidden());
}

TEST_F(ContratosUi, TheRangeDialogsLookUpContractsAndProcesses)
{
    // There is a single process, 000007/16, for the bidding lookup to return.
    execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, PROCLIC, MODLIC) "
                           "VALUES (1, 1, 1, '000007/16', 'PP01')"));
    statements::TFSelecaoContrato contrato;
    EXPECT_EQ(statements::FSelecaoContrato, &contrato);
    EXPECT_EQ(contrato.windowTitle(), QStringLiteral("Definições de Contratos para os Relatórios"));
    EXPECT_TRUE(contrato.RdNormativa()->isChecked());
    // The contract search opens, a search and a double click choose the second row.
    onNextModal([](QWidget* modal) {
        auto* w = qobject_cast<TfrmPesqContratos*>(modal);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->FORM_ORIGEM, QStringLiteral("SELECAOCONTRATO"));
        w->btnProcurar()->click();
        // In the search's default order the second row is 0005/16.
        w->cdsContratos().next();
        w->BtnOk()->click();
    });
    contrato.btnContratosAte()->click();
    EXPECT_EQ(contrato.EdContratoAte()->text(), QStringLiteral("0005/16"));
    // Closing the search sets its global back to null.
    EXPECT_EQ(statements::frmPesqContratos, nullptr);
    onNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    contrato.btnContratosDe()->click();
    // Once cancelled, the edit keeps only its mask's slash, and escolha() reports that as an empty
    // ContratoDe.
    EXPECT_EQ(contrato.EdContratoDe()->text(), QStringLiteral("/"));
    contrato.RdVigencia()->setChecked(true);
    const QVariantMap e = contrato.escolha();
    EXPECT_EQ(e.value(QStringLiteral("ContratoDe")).toString(), QString());
    EXPECT_EQ(e.value(QStringLiteral("ContratoAte")).toString(), QStringLiteral("0005/16"));
    EXPECT_TRUE(e.value(QStringLiteral("Vigencia")).toBool());

    statements::TFSelecaoLicitacao licitacao;
    EXPECT_EQ(licitacao.windowTitle(), QStringLiteral("Definições de Licitações para os Relatórios"));
    onNextModal([](QWidget* modal) {
        auto* w = qobject_cast<app::TFrmPesqLicita*>(modal);
        ASSERT_NE(w, nullptr);
        w->BtnOk()->click();
    });
    licitacao.btnLicitacaoDe()->click();
    EXPECT_EQ(licitacao.EdLicitacaoDe()->text(), QStringLiteral("000007/16"));
    EXPECT_EQ(app::FrmPesqLicita, nullptr);
}

TEST_F(ContratosUi, TheHubPrintsAnnexSixteenOnlyWhenItsDialogIsConfirmed)
{
    // Commitment 10 of 900,00 is tied to contract 0012/16, with an invoice and payment order 70
    // linked to its sub-commitment 1.
    execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (100, 1, '33903900', 'N')"));
    execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CONTRATO) "
                           "VALUES (10, 100, 33, '2016-06-06', 900, 10, '0012/16')"));
    execute(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (10, 1, '55', '2016-06-07', 900)"));
    execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, DATAE, VALOR) VALUES (70, 1, 4, '2016-06-08', 900)"));
    execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (70, 10, 1)"));
    statements::TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    hub->CheckAnexosClick(statements::Aba::Anexos, 14);
    hub->EdtMes()->setCurrentIndex(5);

    // The queued No answers the message box the print raises.
    m_boxes->queue(ModalResult::No);
    onNextModal([](QWidget* modal) {
        auto* d = qobject_cast<statements::TFSelecaoContrato*>(modal);
        ASSERT_NE(d, nullptr);
        // Leaving the dialog by RzBitBtn3 prints nothing.
        d->RzBitBtn3()->click();
    });
    hub->BtnImprimir()->click();
    EXPECT_TRUE(m_printed.empty());

    m_boxes->queue(ModalResult::No);
    onNextModal([](QWidget* modal) {
        auto* d = qobject_cast<statements::TFSelecaoContrato*>(modal);
        ASSERT_NE(d, nullptr);
        // Once confirmed, the annex prints contract 0012/16 with its 900,00.
        d->BtnConfirma()->click();
    });
    hub->BtnImprimir()->click();
    ASSERT_EQ(m_printed.size(), 1u);
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("CODIGO")), QStringList{QStringLiteral("0012/16")});
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("TotalVALORD")), QStringList{QStringLiteral("900,00")});
    EXPECT_EQ(statements::FSelecaoContrato, nullptr);

    // Annex XVIII has no dialog.
    hub->CheckAnexosClick(statements::Aba::Anexos, 16);
    m_boxes->queue(ModalResult::No);
    hub->BtnImprimir()->click();
    ASSERT_EQ(m_printed.size(), 2u);
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("CODCONTRATO")),
              (QStringList{QStringLiteral("0005/16"), QStringLiteral("0012/16"), QStringLiteral("0112/15"),
                           QStringLiteral("0112/15")}));
}
