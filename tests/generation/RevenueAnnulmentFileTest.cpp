#include "RevenueFixture.h"

using namespace gentest;

namespace {

class RevenueAnnulmentFile : public RevenueTest
{
protected:
    static constexpr int kIptu = 101;
    static constexpr int kRemuneracao = 102;
    static constexpr int kSus = 103;
    static constexpr int kDeducao = 104;

    void SetUp() override
    {
        RevenueTest::SetUp();
        revenueSheet(kIptu, "1112020000", "1000.00");
        revenueSheet(kRemuneracao, "1325010000");
        revenueSheet(kSus, "1721330100");
        revenueSheet(kDeducao, "9517210100");
    }

    QByteArray are() const { return file(QStringLiteral("ARE0616.TXT")); }

    // A budget revenue sheet of the prefecture (entity 1) with the court code
    // of the fund's IPTU sheet.
    void prefectureSheet(int ficha)
    {
        insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA MUNICIPAL")}, {"COD_UNID", 1}});
        insert("RECTAB", {{"CODRE", QStringLiteral("P%1").arg(ficha)}, {"NOMRE", QStringLiteral("IPTU")},
                          {"TIPO", QStringLiteral("A")}});
        insert("RECDIS", {{"FICHA", ficha},
                          {"EMPRESA", 1},
                          {"CODRE", QStringLiteral("P%1").arg(ficha)},
                          {"COD_QV", QStringLiteral("1112020000")},
                          {"EXTRA", QStringLiteral("N")}});
    }

    // Bank, agency, account, check digit and class of the bank account and of the cash.
    static Field bank() { return F(QStringLiteral("001") + "1234" + "000000012345" + "6" + "01", 22); }
    static Field cash() { return F(QStringLiteral("999") + "9999" + "999999999999" + "9" + "03", 22); }
    static QByteArray r10(const char* rubrica, const char* valor, const QString& nome, int seq)
    {
        return line(289, {F("10", 2), F("0301", 4), F(QString::fromLatin1(rubrica), 9), V(valor, 13), T(nome, 255),
                          Seq(seq)});
    }
    static QByteArray r11(const char* rubrica, const Field& conta, const char* valor, int seq)
    {
        return line(289, {F("11", 2), F("0301", 4), F(QString::fromLatin1(rubrica), 9), conta, V(valor, 13), B(233),
                          Seq(seq)});
    }
    static QByteArray r12(const char* rubrica, const Field& conta, const char* fonte, const char* valor, int seq)
    {
        return line(289, {F("12", 2), F("0301", 4), F(QString::fromLatin1(rubrica), 9), conta,
                          F(QString::fromLatin1(fonte), 6), V(valor, 13), B(227), Seq(seq)});
    }
};

} // namespace

// The month's annulments: IPTU's from two sources of the bank account, with a
// discount and an entry without source; a rubric the court's table lacks; the
// SUS transfer's from the cash; left out: a deduction's annulment, an entry
// into an account not registered, collections and May's annulment.
TEST_F(RevenueAnnulmentFile, AnnulmentsByRubricAccountAndSource)
{
    entry(1, kIptu, QDate(2016, 6, 8), "-15.00", kBanco);
    entry(2, kIptu, QDate(2016, 6, 9), "-5.00", kBancoFonte2);
    entry(3, kIptu, QDate(2016, 6, 10), "-3.00", kBanco, {{"HISTO", QStringLiteral("Receita Desc. IPTU")}});
    entry(4, kIptu, QDate(2016, 6, 13), "-2.00", 0);
    entry(5, kRemuneracao, QDate(2016, 6, 14), "-1.00", kBanco);
    entry(6, kSus, QDate(2016, 6, 11), "-40.00", kCaixa);
    entry(7, kSus, QDate(2016, 6, 12), "-7.00", 0, {{"CONTA", QStringLiteral("XYZ")}});
    entry(8, kDeducao, QDate(2016, 6, 12), "-100.00", kBanco);
    entry(9, kIptu, QDate(2016, 6, 2), "500.00", kBanco);
    entry(10, kIptu, QDate(2016, 5, 30), "-9.00", kBanco);
    keepCrossCheck();

    run("ARE");

    const QByteArray expected =
        r10("111202000", "25,00", QStringLiteral("IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU"), 1) +
        r11("111202000", bank(), "15,00", 2) + r12("111202000", bank(), "101100", "15,00", 3) +
        r11("111202000", bank(), "5,00", 4) + r12("111202000", bank(), "102100", "5,00", 5) +
        r10("132501000", "1,00", QString(), 6) + r11("132501000", bank(), "1,00", 7) +
        r12("132501000", bank(), "101100", "1,00", 8) +
        r10("172133010", "40,00", QStringLiteral("TRANSFERÊNCIAS DO SUS"), 9) + r11("172133010", cash(), "40,00", 10) +
        r12("172133010", cash(), "101100", "40,00", 11) + trailer(289, "000012");
    EXPECT_TRUE(sameBytes(are(), expected));
    EXPECT_EQ(logRows(), QStringList{error("ARE0616.TXT", 6, QStringLiteral("Especificação"),
                                           QStringLiteral("A especificação da receita é de preenchimento obrigatório"),
                                           QString())});
    EXPECT_EQ(crossCheck(), (QStringList{
                                QStringLiteral("001 1234 000000012345 6 1 101100 SAI ARE=16,00"),
                                QStringLiteral("001 1234 000000012345 6 1 102100 SAI ARE=5,00"),
                                QStringLiteral("999 9999 999999999999 9 3 101100 SAI ARE=40,00"),
                            }));
}

TEST_F(RevenueAnnulmentFile, AMonthWithoutAnnulmentsHoldsTheTrailerOnly)
{
    entry(1, kIptu, QDate(2016, 6, 2), "500.00", kBanco);
    entry(2, kDeducao, QDate(2016, 6, 12), "-100.00", kBanco);
    run("ARE");
    EXPECT_TRUE(sameBytes(are(), trailer(289, "000001")));
    EXPECT_TRUE(logRows().isEmpty());
}

// The statements ARE runs do not grow with its rubrics and annulments.
TEST_F(RevenueAnnulmentFile, TheStatementsDoNotGrowWithItsRows)
{
    const auto add = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            revenueSheet(500 + i, QStringLiteral("11120%1").arg(i, 2, 10, QChar(u'0')).toLatin1().constData());
            entry(1000 + i, 500 + i, QDate(2016, 6, 3), "-5.00", kBanco);
            entry(2000 + i, 500 + i, QDate(2016, 6, 4), "-6.00", kCaixa);
        }
    };
    const auto statements = [&] {
        const std::uint64_t before = executions();
        run("ARE");
        return executions() - before;
    };
    add(1, 1);
    const std::uint64_t few = statements();
    add(2, 12);
    EXPECT_EQ(statements(), few);
    EXPECT_EQ(are().count('\n'), 13 * 5 + 1);
}

// Only the fund's annulments dated within June count: its first and last day
// do, 31 May and 1 July do not, nor the prefecture's annulment of the same
// court code in June.
TEST_F(RevenueAnnulmentFile, OnlyTheEntitysAnnulmentsWithinTheMonth)
{
    prefectureSheet(601);
    entry(1, kIptu, QDate(2016, 6, 1), "-1.00", kBanco);
    entry(2, kIptu, QDate(2016, 6, 30), "-4.00", kBanco);
    entry(3, kIptu, QDate(2016, 5, 31), "-8.00", kBanco);
    entry(4, kIptu, QDate(2016, 7, 1), "-16.00", kBanco);
    entry(5, 601, QDate(2016, 6, 15), "-32.00", kBanco);
    keepCrossCheck();

    run("ARE");

    const QByteArray expected =
        r10("111202000", "5,00", QStringLiteral("IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU"), 1) +
        r11("111202000", bank(), "5,00", 2) + r12("111202000", bank(), "101100", "5,00", 3) + trailer(289, "000004");
    EXPECT_TRUE(sameBytes(are(), expected));
    EXPECT_EQ(crossCheck(), QStringList{QStringLiteral("001 1234 000000012345 6 1 101100 SAI ARE=5,00")});
}

// The file reads the entity's own budget sheets and their annulments of the
// month: the rows the database reads do not grow with another entity's
// annulments, the entity's deductions, its collections or other months.
TEST_F(RevenueAnnulmentFile, ReadsNoRowOfOtherEntitiesOrMonths)
{
    prefectureSheet(601);
    entry(1, kIptu, QDate(2016, 6, 8), "-15.00", kBanco);
    entry(2, kSus, QDate(2016, 6, 11), "-40.00", kCaixa);
    const auto reads = [&] {
        const platform::db::Connection& c = m_dm->Conexao.connection();
        const platform::db::Connection::RecordReads before = c.recordReads();
        run("ARE");
        const platform::db::Connection::RecordReads after = c.recordReads();
        return (after.sequential - before.sequential) + (after.indexed - before.indexed);
    };
    run("ARE"); // its statements prepared (preparing reads the database's own tables)
    const QByteArray file = are();
    const std::uint64_t few = reads();
    for (int i = 0; i < 20; ++i) {
        entry(100 + i, 601, QDate(2016, 6, 10), "-3.00", kBanco);
        entry(200 + i, kDeducao, QDate(2016, 6, 10), "-3.00", kBanco);
        entry(300 + i, kIptu, QDate(2016, 6, 10), "3.00", kBanco);
        entry(400 + i, kIptu, QDate(2016, 5, 10), "-3.00", kBanco);
        entry(500 + i, kIptu, QDate(2016, 7, 10), "-3.00", kBanco);
    }
    EXPECT_EQ(reads(), few);
    EXPECT_TRUE(sameBytes(are(), file));
}
