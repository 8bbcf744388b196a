#include "RevenueFixture.h"

using namespace gentest;

namespace {

const QString kConfigReceitas =
    QStringLiteral("Configurações - Config. Receitas - Procure o Código de Receita e Altere para um válido.");

class RevenueFile : public RevenueTest
{
protected:
    static constexpr int kIptu = 101;
    static constexpr int kIss = 102;
    static constexpr int kSus = 103;
    static constexpr int kDeducao = 104;

    // June of the fund: IPTU with its forecast, collected in January and in
    // June into two sources of the bank account, with a discount entry and an
    // annulment; ISSQN forecast only; the SUS transfer without forecast into
    // the cash, also in February; a deduction of 100,00 with its forecast.
    void month()
    {
        revenueSheet(kIptu, "1112020000", "1000.00");
        revenueSheet(kIss, "1113050100", "800.00");
        revenueSheet(kSus, "1721330100");
        revenueSheet(kDeducao, "9517210100", "-500.00");
        entry(1, kIptu, QDate(2016, 1, 10), "50.00", kBanco);
        entry(2, kIptu, QDate(2016, 6, 5), "200.00", kBanco);
        entry(3, kIptu, QDate(2016, 6, 6), "30.00", kBancoFonte2);
        entry(4, kIptu, QDate(2016, 6, 7), "20.00", kBanco, {{"HISTO", QStringLiteral("Receita Desc. IPTU À VISTA")}});
        entry(5, kIptu, QDate(2016, 6, 8), "-15.00", kBanco);
        entry(6, kSus, QDate(2016, 2, 10), "100.00", kCaixa);
        entry(7, kSus, QDate(2016, 6, 10), "500.00", kCaixa);
        entry(8, kDeducao, QDate(2016, 6, 10), "-100.00", kBanco, {{"FICHADEDUZ", kIptu}});
        entry(9, kIss, QDate(2016, 7, 1), "80.00", kBanco);
    }

    QByteArray rec() const { return file(QStringLiteral("REC0616.TXT")); }

    static QByteArray r10(const char* rubrica, const QString& nome, const char* previsto, const char* mes,
                          const char* acumulado, int seq)
    {
        return line(160, {F("10", 2), F("03", 2), F("01", 2), F(QString::fromLatin1(rubrica), 9), T(nome, 100),
                          V(previsto, 13), V(mes, 13), V(acumulado, 13), Seq(seq)});
    }
    // Bank, agency, account, check digit and class of the bank account and of the cash.
    static Field bank() { return F(QStringLiteral("001") + "1234" + "000000012345" + "6" + "01", 22); }
    static Field cash() { return F(QStringLiteral("999") + "9999" + "999999999999" + "9" + "03", 22); }
    static QByteArray r11(const char* rubrica, const Field& conta, const char* valor, int seq)
    {
        return line(160, {F("11", 2), F("0301", 4), F(QString::fromLatin1(rubrica), 9), conta, V(valor, 13), B(104),
                          Seq(seq)});
    }
    static QByteArray r12(const char* rubrica, const Field& conta, const char* fonte, const char* valor, int seq)
    {
        return line(160, {F("12", 2), F("0301", 4), F(QString::fromLatin1(rubrica), 9), conta,
                          F(QString::fromLatin1(fonte), 6), V(valor, 13), B(98), Seq(seq)});
    }
};

} // namespace

TEST_F(RevenueFile, RubricsOfTheMonthWithTheirAccountsAndSources)
{
    month();
    journalEntry(11, "RECEIT", 2, QDate(2016, 6, 5));
    journalEntry(12, "RECEIT", 3, QDate(2016, 6, 6));
    journalEntry(13, "RECEIT", 7, QDate(2016, 6, 10));
    journalEntry(14, "RECEIT", 6, QDate(2016, 6, 10)); // February's entry, not of the month
    keepJournalKeys();
    keepCrossCheck();

    run("REC");

    // Forecast only: no line. Bank account 001/1234, account 12345 and check
    // digit 6, class 01; the cash 999/9999/999999999999/9, class 03.
    const QByteArray expected =
        r10("111202000", QStringLiteral("IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU"), "1000,00", "250,00", "300,00",
            1) +
        r11("111202000", bank(), "230,00", 2) + r12("111202000", bank(), "101100", "200,00", 3) +
        r12("111202000", bank(), "102100", "30,00", 4) +
        r10("172133010", QStringLiteral("TRANSFERÊNCIAS DO SUS"), "0,00", "500,00", "600,00", 5) +
        r11("172133010", cash(), "500,00", 6) + r12("172133010", cash(), "101100", "500,00", 7) +
        r10("951721010", QStringLiteral("DEDUÇÃO PARA O FUNDEB"), "500,00", "100,00", "100,00", 8) +
        r11("951721010", bank(), "100,00", 9) + r12("951721010", bank(), "101100", "100,00", 10) +
        trailer(160, "000011");
    EXPECT_TRUE(sameBytes(rec(), expected));
    EXPECT_TRUE(logRows().isEmpty()) << logRows().rows.join(u'\n').toStdString();

    // Each rubric's entries of the month, with the first 15 characters of its record 10.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("11=01100301111202000"), QStringLiteral("12=01100301111202000"),
                                   QStringLiteral("13=01100301172133010")}));
    EXPECT_EQ(crossCheck(), (QStringList{
                                QStringLiteral("001 1234 000000012345 6 1 101100 ENT REC=200,00"),
                                QStringLiteral("001 1234 000000012345 6 1 102100 ENT REC=30,00"),
                                QStringLiteral("999 9999 999999999999 9 3 101100 ENT REC=500,00"),
                                QStringLiteral("001 1234 000000012345 6 1 101100 SAI REC=100,00"),
                            }));
}

TEST_F(RevenueFile, WithTheChartOptionOffNoKeyIsNoted)
{
    month();
    journalEntry(11, "RECEIT", 2, QDate(2016, 6, 5));
    keepJournalKeys();
    m_engine->context().options.gerarPlanoConta = false;
    run("REC");
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(rec().count('\n'), 11);
}

// An account without source, entries of a deduction rubric without their
// deduction sheet, a synthetic rubric with and without amount, and court codes
// of ten digits ending in 0 (nothing logged) and in 5 (cut and logged).
TEST_F(RevenueFile, ChecksOfSourcesDeductionsAndRubrics)
{
    revenueSheet(201, "1112020000", "100.00");
    revenueSheet(202, "1112020005");
    revenueSheet(203, "9517210100");
    revenueSheet(204, "1720000000", "0.00");
    revenueSheet(205, "1720000000");
    revenueSheet(206, "1799000000");
    entry(1, 201, QDate(2016, 6, 1), "10.00", 0);
    entry(2, 202, QDate(2016, 6, 2), "5.00", kBanco);
    entry(3, 203, QDate(2016, 6, 3), "-1.00", kBanco);
    entry(4, 203, QDate(2016, 6, 4), "-2.00", kBanco);
    entry(5, 206, QDate(2016, 6, 5), "3.00", kBanco);
    m_engine->context().options.gerarPlanoConta = false;

    // The synthetic rubric with an amount: its second sheet collects.
    entry(6, 205, QDate(2016, 6, 6), "7.00", kBanco);

    run("REC");

    const QList<QByteArray> lines = rec().split('\n');
    ASSERT_EQ(lines.size(), 15) << rec().toStdString();
    // The two codes of IPTU are one rubric: 15,00 in the month, 10,00 of it
    // into the account without source (zeros) and 5,00 into source 101100.
    EXPECT_EQ(lines[0].mid(0, 15), "100301111202000");
    EXPECT_EQ(lines[0].mid(115, 39), "0000000100,000000000015,000000000015,00");
    EXPECT_EQ(lines[1].mid(0, 50), "110301111202000" "0011234000000012345601" "0000000015,00");
    EXPECT_EQ(lines[2].mid(37, 19), "0000000000000010,00");
    EXPECT_EQ(lines[3].mid(37, 19), "1011000000000005,00");

    const QString dedSheet = QStringLiteral("CONTAS > Receitas > Lançamentos > Campo \"Retenção Referente a Ficha de "
                                            "Receita\"");
    EXPECT_EQ(logRows(),
              (QStringList{
                  warning("REC0616.TXT", 1, QStringLiteral("Codigo de Dedução"),
                          QStringLiteral("O Nº Lançto de Receita: \"3\" esta sem informar a Ficha de Dedução."), dedSheet),
                  warning("REC0616.TXT", 1, QStringLiteral("Codigo de Dedução"),
                          QStringLiteral("O Nº Lançto de Receita: \"4\" esta sem informar a Ficha de Dedução."), dedSheet),
                  error("REC0616.TXT", 1, QStringLiteral("Rubrica da Receita"),
                        QStringLiteral("O Código da Receita \"1112020005\" tem mais de 9 dígitos e foi enviado como "
                                       "\"111202000\", que o TCE não distingue de outro código"),
                        kConfigReceitas),
                  error("REC0616.TXT", 1, QStringLiteral("Rubrica não Encontrada"),
                        QStringLiteral("O Código da Receita \"179900000\" não foi encontrada na tabela de Receitas do "
                                       "TCE"),
                        kConfigReceitas),
                  error("REC0616.TXT", 1, QStringLiteral("Rubrica não pode aceitar Valor"),
                        QStringLiteral("O Código da Receita \"172000000\" não  pode aceitar valores por ser uma conta "
                                       "\"Sintética\""),
                        QStringLiteral("Configurações - Config. Receitas - Procure o Código de Receita e Altere para "
                                       "uma Conta Analitica.")),
                  error("REC0616.TXT", 1, QStringLiteral("Código do Grupo da Fonte Recursos"),
                        QStringLiteral("Os códigos das Fontes de Recursos da Conta \"12345-6\" precisam ser todos "
                                       "informados."),
                        QStringLiteral("Contas > Conta Corrente > Manutenção")),
              }));
}

// The statements REC runs do not grow with its rubrics, entries and accounts.
TEST_F(RevenueFile, TheStatementsDoNotGrowWithItsRows)
{
    const auto add = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            revenueSheet(500 + i, QStringLiteral("11120%1").arg(i, 2, 10, QChar(u'0')).toLatin1().constData(), "10.00");
            entry(1000 + i, 500 + i, QDate(2016, 6, 3), "5.00", kBanco);
            entry(2000 + i, 500 + i, QDate(2016, 6, 4), "6.00", kCaixa);
        }
    };
    const auto statements = [&] {
        const std::uint64_t before = executions();
        run("REC");
        return executions() - before;
    };
    add(1, 1);
    const std::uint64_t few = statements();
    add(2, 12);
    EXPECT_EQ(statements(), few);
    EXPECT_EQ(rec().count('\n'), 13 * 5 + 1);
}
