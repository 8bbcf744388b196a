/*
 * Exercises the payment checks of VerificaConfiguracao over June 2016 against the fixture's
 * database. Each test adds orders (ORDPAG), payment splits (RATEIO_PAGAMENTO) and paid
 * installments (DESSUB), runs paymentChecks, and inspects the diary texts and warnings the host
 * recorded. SetUp first stores one order whose 300,00 split matches its installment, so a test
 * starts from data the check accepts. The host's scripted diary answer decides the result:
 * VouEfetuar and JaEfetuei make the check fail, JaEfetuei also adds a warning, and Fechado lets it
 * pass.
 */
#include "ChecksFixture.h"
#include "generation/VerificaConfiguracao.h"

#include <QDate>

namespace {

using checkstest::ChecksTest;
using gentest::DiarioTceAnswer;
using platform::MessageType;

// Shared tail of both expected diary texts, so each must end with this exact menu path.
const QString kInstrucao = QStringLiteral(
    "Utilize no Contas o Menu \"Conta Corrente > 6-Ordem de pagamento > 6-Efetuar Rateio dos cheques p/ empenhos\".");

const QString kSemRateio =
    QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r") + kInstrucao;

const QString kRateioDiferente =
    QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\r") + kInstrucao +
    QStringLiteral("\r\rEntidade: 2\rEmpenho: 77\rNº. Parcela: 1\rNº. Ordem Pagto.: 3\r\rObs.: Caso não dê certo, "
                   "utilize tambem no Contas o Menu \"Relatorios > 1.Boletim Caixa > 1.Analisar Inconsistências\" "
                   "para verificar possiveis diferenças nos pagamentos.");

class Pagamentos : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        insertClient();
        m_engine->context().setEntity(1);
        // A payment of June split over its commitment and paid in full.
        order(50, 1, QDate(2016, 6, 10));
        split(1, 50, 1, 10, 1, 1, 300.0, QDate(2016, 6, 10));
        installment(10, 1, 300.0, QDate(2016, 6, 10));
    }

    void order(int ordpg, int empresa, const QDate& dtpag, const char* comp = "S")
    {
        exec(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG) VALUES (?, ?, ?, ?)"),
             {ordpg, empresa, QString::fromLatin1(comp), dtpag});
    }
    // NEMPG is derived as pkemp + 67, so pkemp 10 gives 77; tests change it by UPDATE when they
    // need another link. A non-null item marks a split the check ignores.
    void split(int id, int ordpg, int empresa, int pkemp, int numsub, int ordpgseq, double valor, const QDate& dtlan,
               const QVariant& item = QVariant())
    {
        exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, ORDPGSEQ, PKEMP, NUMSUB, NEMPG, DTLAN, "
                            "VALOR, ITEM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, empresa, ordpg, ordpgseq, pkemp, numsub, pkemp + 67, dtlan, valor, item});
    }
    // VALOR and VAPAG both receive vapag, so each installment is paid in full; only dtpag decides
    // whether its payment falls in the month.
    void installment(int pkemp, int numsub, double vapag, const QDate& dtpag)
    {
        exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, ?, ?, ?, ?)"),
             {pkemp, numsub, vapag, vapag, dtpag});
    }

    // Every date in these tests is judged against this window of June 1 to 30.
    bool check()
    {
        return generation::VerificaConfiguracao().paymentChecks(*m_engine, QDate(2016, 6, 1), QDate(2016, 6, 30));
    }
};

TEST_F(Pagamentos, SplitPaymentsAgreeingWithTheirInstallmentsAskNothing)
{
    // Other months, other entities, orders not carried out and extra-budget
    // splits do not count.
    order(51, 1, QDate(2016, 5, 31));
    order(52, 2, QDate(2016, 6, 15));
    order(53, 1, QDate(2016, 6, 15), "N");
    // Order 60 has no ORDPAG row and this split carries an item, so neither side is checked.
    split(2, 60, 1, 11, 1, 1, 99.0, QDate(2016, 6, 20), QStringLiteral("99999"));
    split(3, 61, 1, 12, 1, 1, 10.0, QDate(2016, 7, 1));
    // Two splits of the same installment and order add up.
    split(4, 62, 1, 13, 1, 2, 60.0, QDate(2016, 6, 5));
    split(5, 62, 1, 13, 1, 2, 40.0, QDate(2016, 6, 5));
    installment(13, 1, 100.0, QDate(2016, 6, 5));
    EXPECT_TRUE(check());
    EXPECT_TRUE(m_host.diarioTexts.isEmpty());
    EXPECT_EQ(m_host.recorder.count(), 0u);
}

TEST_F(Pagamentos, AnOrderWithoutSplitEndsTheRunUnlessTheDialogIsClosed)
{
    order(55, 1, QDate(2016, 6, 20));
    order(54, 1, QDate(2016, 6, 21));

    m_host.diarioAnswer = DiarioTceAnswer::VouEfetuar;
    EXPECT_FALSE(check());
    EXPECT_EQ(m_host.diarioTexts, QStringList(kSemRateio));
    EXPECT_EQ(m_host.recorder.count(), 0u);

    m_host.diarioAnswer = DiarioTceAnswer::JaEfetuei;
    EXPECT_FALSE(check());
    // JaEfetuei still fails the check but adds exactly one warning, and it names only order 54,
    // though 55 also lacks a split.
    ASSERT_EQ(m_host.recorder.count(), 1u);
    EXPECT_EQ(m_host.recorder.last().type, MessageType::Warning);
    EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m_host.recorder.last().text,
              QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a ORDEM DE "
                             "PAGAMENTO N.54!"));

    m_host.diarioAnswer = DiarioTceAnswer::Fechado;
    // The diary is still shown (three texts in all), yet closing it passes the check without a new
    // warning.
    EXPECT_TRUE(check());
    EXPECT_EQ(m_host.diarioTexts.size(), 3);
    EXPECT_EQ(m_host.recorder.count(), 1u);
}

TEST_F(Pagamentos, ASplitThatDiffersFromTheInstallmentPaidIsNamed)
{
    // Entity 2's commitment 10 (number 77): split 250,00, paid 200,00 in June.
    split(6, 70, 2, 10 + 0, 1, 3, 250.0, QDate(2016, 6, 12));
    // Relinks the split to installment 20 while keeping NEMPG 77, the number the expected text
    // shows; 250,00 split against 200,00 paid differs.
    exec(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET PKEMP = 20, NEMPG = 77 WHERE ID = 6"));
    installment(20, 1, 200.0, QDate(2016, 6, 12));

    m_host.diarioAnswer = DiarioTceAnswer::JaEfetuei;
    EXPECT_FALSE(check());
    EXPECT_EQ(m_host.diarioTexts, QStringList(kRateioDiferente));
    EXPECT_EQ(m_host.recorder.last().text, QStringLiteral("Se o Rateio já foi efetuado, então verifique um possível "
                                                          "problema com o Pagamento do Empenho citado."));
    EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("Atenção"));

    m_host.diarioAnswer = DiarioTceAnswer::VouEfetuar;
    EXPECT_FALSE(check());
    m_host.diarioAnswer = DiarioTceAnswer::Fechado;
    EXPECT_TRUE(check());
    EXPECT_EQ(m_host.recorder.count(), 1u);
}

TEST_F(Pagamentos, ASplitWithoutAnyInstallmentPaidInTheMonthDiffers)
{
    split(7, 71, 2, 20, 1, 3, 250.0, QDate(2016, 6, 12));
    exec(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET NEMPG = 77 WHERE ID = 7"));
    // The amount matches, but the payment date of July 2 falls outside the window, so June shows
    // nothing paid against the 250,00 split.
    installment(20, 1, 250.0, QDate(2016, 7, 2));
    m_host.diarioAnswer = DiarioTceAnswer::VouEfetuar;
    EXPECT_FALSE(check());
    EXPECT_EQ(m_host.diarioTexts, QStringList(kRateioDiferente));
}

TEST_F(Pagamentos, AMonthlyRunStoppedAtTheDialogLeavesConfirmEnabledAndWritesNothing)
{
    generation::instalarVerificacoes(*m_engine);
    exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2016-06-30'"));
    exec(QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('QV', 1, 2016, 5, "
                        "'2016-06-01')"));
    order(55, 1, QDate(2016, 6, 20));
    m_host.tipoEnt = {QStringLiteral("0001 - ENTIDADE 1"), 0};
    m_host.mes = {QStringLiteral("06 - JUNHO"), 0};
    m_host.tickAvailable(gentest::GenerationType::Balancete);
    m_host.diarioAnswer = DiarioTceAnswer::VouEfetuar;
    // The full run reaches the payment check, as the diary text shows; stopping there leaves
    // Confirm enabled, no file rows and no messages.
    m_engine->BtnConfirmaClick(m_host);
    EXPECT_EQ(m_host.diarioTexts, QStringList(kSemRateio));
    EXPECT_TRUE(m_host.confirmEnabled);
    EXPECT_TRUE(m_host.rows.empty());
    EXPECT_TRUE(m_host.messages().isEmpty());
}

} // namespace
