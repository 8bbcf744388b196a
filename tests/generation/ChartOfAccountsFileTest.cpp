#include "CommitmentFixture.h"

using namespace gentest;

namespace {

const QString kZeros30(30, u'0');

// The chart of the tests: the fund (entity 3, organ 03, court type 10) and
// accounts sent to the court in January, February, March and April.
class ChartOfAccountsFile : public MonthlyTest
{
protected:
    void SetUp() override
    {
        MonthlyTest::SetUp();
        insert("TABEMPRESA", {{"EMPRESA", kFundo},
                              {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")},
                              {"CODAUDESP", QStringLiteral("03")},
                              {"TIPO_TCE", 10}});
        m_engine->context().options.gerarPlanoConta = true;
    }

    // One account: code, prefixes N1 to N7, title, nature, kind, court code,
    // month sent and superior indicator.
    void account(const char* balco, std::initializer_list<const char*> prefixes, const QString& titulo,
                 const QVariant& dc, const char* tipo, const QVariant& codigoTce, const char* enviado,
                 const QVariant& identificador = QVariant())
    {
        Row row = {{"BALCO", QString::fromLatin1(balco)},
                   {"TITCO", titulo},
                   {"D_C", dc},
                   {"TIPO", QString::fromLatin1(tipo)},
                   {"CODIGO_TCE", codigoTce},
                   {"ENVIADO_TCE", QString::fromLatin1(enviado)},
                   {"IDENTIFICADOR_SUP_FINAN", identificador}};
        static const char* const columns[] = {"N1", "N2", "N3", "N4", "N5", "N6", "N7"};
        int n = 0;
        for (const char* prefix : prefixes)
            row.emplace_back(columns[n++], QString::fromLatin1(prefix));
        insert("CONPLA_TCE", row);
    }

    void chart()
    {
        const auto none = QVariant();
        account("1", {"1"}, QStringLiteral("ATIVO"), QStringLiteral("D"), "S", QStringLiteral("100000000"), "01");
        // A synthetic account without nature: the next analytic account's ("1111101", D).
        account("11", {"1", "11"}, QStringLiteral("ATIVO CIRCULANTE"), none, "S", QStringLiteral("110000000"), "01",
                QStringLiteral("F"));
        // The same code and indicator again: written once, the first by title.
        account("11", {"1", "11"}, QStringLiteral("ATIVO CIRCULANTE REPETIDO"), QStringLiteral("C"), "S",
                QStringLiteral("110000000"), "01", QStringLiteral("F"));
        // Level 7: the code equals none of N1 to N6; its superior is N6.
        account("1111101", {"1", "11", "111", "1111", "11111", "111110", "1111101"},
                QStringLiteral("APLICAÇÃO\r\nFINANCEIRA"), QStringLiteral("D"), "A", QStringLiteral("111110100"),
                "02", QStringLiteral("F"));
        account("2", {"2"}, QStringLiteral("PASSIVO"), QStringLiteral(" "), "S", QStringLiteral("200000000"), "03",
                QStringLiteral("P"));
        // Analytic but not correlated: not listed, yet it gives "2" its nature.
        account("2111101", {"2", "21", "211", "2111", "21111", "211110", "2111101"}, QStringLiteral("FORNECEDORES"),
                QStringLiteral("C"), "A", none, "01");
        account("2111102", {"2", "21", "211", "2111", "21111", "211110", "2111102"}, QStringLiteral("PESSOAL"),
                QStringLiteral("C"), "A", QString(), "01");
        // No nature and no analytic account after it: left out without a message.
        account("9", {"9"}, QStringLiteral("CONTROLE"), none, "S", QStringLiteral("900000000"), "01");
        // Sent in April: after March.
        account("3", {"3"}, QStringLiteral("VPD"), QStringLiteral("D"), "S", QStringLiteral("300000000"), "04");
    }

    static QByteArray r10(const char* envio, int seq)
    {
        return line(185, {F("10", 2), F("10", 2), F(envio, 1), B(174), Seq(seq)});
    }
    static QByteArray r11(const char* nivel, const char* digitos, int seq)
    {
        return line(185, {F("11", 2), F("10", 2), F(nivel, 2), F(digitos, 2), B(171), Seq(seq)});
    }
    static QByteArray r12(const char* conta, const char* indicador, const char* superior, const char* nivel,
                          const QString& descricao, const char* natureza, const char* tipo, const char* pcasp,
                          const char* indicadorPcasp, int seq)
    {
        const auto padded = [](const char* code) { return F(QString::fromLatin1(code).leftJustified(30, u'0'), 30); };
        return line(185, {F("12", 2), F("10", 2), padded(conta), F(indicador, 1), padded(superior), F(nivel, 2),
                          T(descricao, 100), F(natureza, 1), F(tipo, 1), F(pcasp, 9), F(indicadorPcasp, 1),
                          Seq(seq)});
    }
};

} // namespace

TEST_F(ChartOfAccountsFile, MarchListsTheAccountsSentUpToMarchWithTheirLevels)
{
    monthly(3);
    chart();

    run("PCT");

    const QByteArray expected =
        r10("2", 1) + r11("01", "01", 2) + r11("02", "01", 3) + r11("07", "02", 4) +
        r12("1", "0", "", "01", QStringLiteral("ATIVO"), "D", "S", "100000000", "0", 5) +
        r12("11", "1", "1", "02", QStringLiteral("ATIVO CIRCULANTE"), "D", "S", "110000000", "1", 6) +
        r12("1111101", "1", "111110", "07", QStringLiteral("APLICACAOFINANCEIRA"), "D", "A", "111110100", "1", 7) +
        r12("2", "2", "", "01", QStringLiteral("PASSIVO"), "C", "S", "200000000", "2", 8) + trailer(185, "000009");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("PCT0316.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
}

TEST_F(ChartOfAccountsFile, JanuaryListsTheAccountsSentInJanuaryOnly)
{
    monthly(1);
    chart();

    run("PCT");

    const QByteArray expected =
        r10("0", 1) + r11("01", "01", 2) + r11("02", "01", 3) +
        r12("1", "0", "", "01", QStringLiteral("ATIVO"), "D", "S", "100000000", "0", 4) +
        r12("11", "1", "1", "02", QStringLiteral("ATIVO CIRCULANTE"), "D", "S", "110000000", "1", 5) +
        trailer(185, "000006");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("PCT0116.TXT")), expected));
}

TEST_F(ChartOfAccountsFile, WithoutTheChartOptionTheFileIsItsTrailer)
{
    chart();
    m_engine->context().options.gerarPlanoConta = false;

    run("PCT");

    EXPECT_TRUE(sameBytes(file(QStringLiteral("PCT0616.TXT")), trailer(185, "000001")));
}

TEST_F(ChartOfAccountsFile, AnOrganTypeOtherThanTheCourtsIsLoggedAndTheFileWritten)
{
    exec(QStringLiteral("UPDATE TABEMPRESA SET TIPO_TCE = 2"));
    account("1", {"1"}, QStringLiteral("ATIVO"), QStringLiteral("D"), "S", QStringLiteral("100000000"), "01");

    run("PCT");

    const QByteArray bytes = file(QStringLiteral("PCT0616.TXT"));
    EXPECT_TRUE(bytes.startsWith("10022"));
    EXPECT_TRUE(wellFormed(QStringLiteral("PCT0616.TXT"), 185, true));
    EXPECT_EQ(logRows().rows.size(), 1) << ::testing::PrintToString(logRows());
}

// A synthetic account and an analytic one whose codes complete with zeros to
// the same 30 digits: the file declares the analytic account, the one the
// journal posts to, and the log names both and where to correct them.
TEST_F(ChartOfAccountsFile, TwoAccountsOfOneCodeWriteTheAnalyticOneAndAreLogged)
{
    monthly(1);
    account("6212", {"6", "62", "621", "6212"}, QStringLiteral("GRUPO 6212"), QStringLiteral("C"), "S",
            QStringLiteral("621200000"), "01");
    account("621200000", {"6", "62", "621", "6212", "621200000"}, QStringLiteral("RECEITA REALIZADA"),
            QStringLiteral("C"), "A", QStringLiteral("621200000"), "01");

    run("PCT");

    const QByteArray expected =
        r10("0", 1) + r11("04", "01", 2) + r11("05", "01", 3) +
        r12("621200000", "0", "6212", "05", QStringLiteral("RECEITA REALIZADA"), "C", "A", "621200000", "0", 4) +
        trailer(185, "000005");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("PCT0116.TXT")), expected));
    EXPECT_EQ(logRows(),
              (QStringList{QStringLiteral("ERRO|PCT0116.TXT|CodConta|4|As contas 6212 (nível 4, sintética) e "
                                          "621200000 (nível 5, analítica) completadas com zeros têm o mesmo código ") +
                           QStringLiteral("6212").leftJustified(30, u'0') +
                           QStringLiteral(" no arquivo PCT. Foi gravada a conta 621200000, a que recebe os "
                                          "lançamentos; a conta 6212 ficou fora do arquivo. Altere o código de uma "
                                          "delas no plano de contas.|Corrigir o código de uma das contas em DUDOD > "
                                          "Cadastros > PCASP")}));
}

// The court code of an account is written without its points, zero-padded on
// the left to nine digits: the points go before the code is fitted.
TEST_F(ChartOfAccountsFile, ACourtCodeWithPointsLosesThemBeforeItIsFitted)
{
    monthly(1);
    const struct
    {
        const char* balco;
        const char* codigoTce;
        const char* pcasp;
    } cases[] = {
        {"1", "111990100", "111990100"},
        {"2", "1.1.1.9.9.01", "001119901"},
        {"3", "1.1.1.9.9.01.00", "111990100"},
    };
    QByteArray expected = r10("0", 1) + r11("01", "01", 2);
    int seq = 3;
    for (const auto& c : cases) {
        account(c.balco, {c.balco}, QStringLiteral("CONTA"), QStringLiteral("D"), "S",
                QString::fromLatin1(c.codigoTce), "01");
        expected += r12(c.balco, "0", "", "01", QStringLiteral("CONTA"), "D", "S", c.pcasp, "0", seq++);
    }
    expected += trailer(185, "000006");

    run("PCT");

    EXPECT_TRUE(sameBytes(file(QStringLiteral("PCT0116.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
}
