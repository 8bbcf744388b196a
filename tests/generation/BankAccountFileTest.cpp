#include "TreasuryFixture.h"

using namespace gentest;

namespace {

// The fund's accounts: a current account (class 1) with two sources, an
// investment account (class 2), two cash accounts (class 3), a linked account
// of class 4 and a current account closed in May.
class BankAccountFile : public TreasuryTest
{
protected:
    void SetUp() override
    {
        TreasuryTest::SetUp();
        account("1001", "1", QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("12345"),
                QStringLiteral("6"));
        account("1002", "2", QStringLiteral("104"), QStringLiteral("0871"), QStringLiteral("98765"),
                QStringLiteral("X"));
        account("1003", "3");
        account("1004", "3");
        account("1005", "4", {}, {}, {}, {}, {{"BALCO_TCE", QStringLiteral("4455")}});
        account("1008", "1", QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("55555"),
                QStringLiteral("0"), {{"DATA_ENCERRA", QDate(2016, 5, 20)}});
        detail(11, "1001", "110000");
        detail(12, "1001", "114008");
        detail(21, "1002", "110000");
        detail(31, "1003", "110000");
        detail(41, "1004", "110000");
        detail(51, "1005", "110000");
        detail(81, "1008", "100000");
    }

    static QByteArray lineOf(int width, const std::vector<Field>& fields)
    {
        QString text;
        for (const Field& f : fields) {
            EXPECT_EQ(f.text.size(), f.width) << "field \"" << f.text.toStdString() << "\"";
            text += f.text;
        }
        EXPECT_EQ(text.size(), width) << text.toStdString();
        return platform::toWin1252(text) + "\r\n";
    }
    // The account fields of records 10 and 11: organ, unit, bank, agency,
    // account, check digit, type.
    static std::vector<Field> acc(const char* banco, const char* agencia, const char* conta, const char* dv,
                                  const char* tipo)
    {
        return {F("03", 2), F("01", 2), F(banco, 3), F(agencia, 4), Nz(QString::fromLatin1(conta), 12), F(dv, 1),
                F(tipo, 2)};
    }
    static QByteArray r10(std::vector<Field> a, const char* inicial, const char* entradas, const char* saidas,
                          const char* final, int seq)
    {
        std::vector<Field> f{F("10", 2)};
        f.insert(f.end(), a.begin(), a.end());
        f.insert(f.end(),
                 {Vz(inicial, 13), Vz(entradas, 13), Vz(saidas, 13), Vz(final, 13), B(10), Sq(seq)});
        return lineOf(96, f);
    }
    static QByteArray r11(std::vector<Field> a, const char* fonte, const char* inicial, const char* entradas,
                          const char* saidas, const char* final, int seq)
    {
        std::vector<Field> f{F("11", 2)};
        f.insert(f.end(), a.begin(), a.end());
        f.insert(f.end(), {F(fonte, 6), Vz(inicial, 13), Vz(entradas, 13), Vz(saidas, 13), Vz(final, 17), Sq(seq)});
        return lineOf(96, f);
    }
    // Cash, bank and linked of the previous exercise, then of the next month.
    static QByteArray r90(std::array<const char*, 6> v, int seq)
    {
        return lineOf(96, {F("90", 2), F("03", 2), F("01", 2), Vz(v[0], 13), Vz(v[1], 13), Vz(v[2], 13), Vz(v[3], 13),
                           Vz(v[4], 13), Vz(v[5], 13), B(6), Sq(seq)});
    }
    static QByteArray r91(const char* fonte, std::array<const char*, 6> v, int seq)
    {
        return lineOf(96, {F("91", 2), F("03", 2), F("01", 2), F(fonte, 6), Vz(v[0], 13), Vz(v[1], 13),
                           Vz(v[2], 13), Vz(v[3], 13), Vz(v[4], 13), Vz(v[5], 13), Sq(seq)});
    }

    static std::vector<Field> caixa() { return acc("999", "9999", "999999999999", "9", "03"); }
    static std::vector<Field> corrente() { return acc("001", "1234", "12345", "6", "01"); }
    static std::vector<Field> vinculada4() { return acc("888", "8888", "888888888888", "8", "04"); }
    static std::vector<Field> aplicacao() { return acc("104", "0871", "98765", "X", "02"); }
};

TEST_F(BankAccountFile, AccountsAndSourcesWithTheirBalancesThenTheSummaries)
{
    movement(1, 11, QDate(2016, 1, 1), "1000.00", "0");  // year start
    movement(2, 31, QDate(2016, 1, 1), "200.00", "0");   // year start, cash
    movement(3, 81, QDate(2016, 1, 1), "300.00", "0");   // year start of the account closed in May
    movement(4, 11, QDate(2016, 3, 15), "0", "100.00");  // opening balance
    movement(5, 11, QDate(2016, 6, 10), "500.00", "0");  // entry
    movement(6, 12, QDate(2016, 6, 12), "80.00", "0");   // entry in a source met only in the month
    movement(7, 11, QDate(2016, 6, 14), "50.00", "0", {{"NOME", QStringLiteral("Receita Desc. IPTU")}});
    movement(8, 11, QDate(2016, 6, 15), "20.00", "0", {{"CHEQN", QStringLiteral("DESCON")}});
    movement(9, 41, QDate(2016, 6, 20), "0", "300.00");  // the second cash account
    movement(10, 21, QDate(2016, 6, 5), "-10.00", "0");  // a negative credit is an exit
    movement(11, 51, QDate(2016, 6, 25), "70.00", "0");  // class 4
    movement(12, 11, QDate(2016, 7, 1), "999.00", "0");  // next month
    // Between the two cash accounts, with one source: entries and exits unchanged.
    transferWithMovements(1, 31, 41, QDate(2016, 6, 18), "60.00");

    run("CTB");

    const QByteArray expected =
        r10(caixa(), "200,00", "0,00", "300,00", "-100,00", 1) +
        r11(caixa(), "110000", "200,00", "0,00", "300,00", "-100,00", 2) +
        r10(corrente(), "900,00", "580,00", "0,00", "1480,00", 3) +
        r11(corrente(), "110000", "900,00", "500,00", "0,00", "1400,00", 4) +
        r11(corrente(), "114008", "0,00", "80,00", "0,00", "80,00", 5) +
        r10(vinculada4(), "0,00", "70,00", "0,00", "70,00", 6) +
        r11(vinculada4(), "110000", "0,00", "70,00", "0,00", "70,00", 7) +
        r10(aplicacao(), "0,00", "0,00", "10,00", "-10,00", 8) +
        r11(aplicacao(), "110000", "0,00", "0,00", "10,00", "-10,00", 9) +
        r90({"200,00", "1300,00", "0,00", "-100,00", "1480,00", "60,00"}, 10) +
        r91("110000", {"200,00", "1000,00", "0,00", "-100,00", "1400,00", "60,00"}, 11) +
        r91("100000", {"0,00", "300,00", "0,00", "0,00", "0,00", "0,00"}, 12) +
        r91("114008", {"0,00", "0,00", "0,00", "0,00", "80,00", "0,00"}, 13) + trailer(96, "000014");
    EXPECT_TRUE(sameBytes(file(monthlyName("CTB")), expected));
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
    // Record 11's final balance is read back by position: its sign at 74.
    EXPECT_EQ(file(monthlyName("CTB")).split('\n').at(1).mid(73, 17), QByteArray("-0000000000100,00"));
}

TEST_F(BankAccountFile, EdgesOfTheMonth)
{
    // Without any movement: the trailer alone.
    run("CTB");
    EXPECT_TRUE(sameBytes(file(monthlyName("CTB")), trailer(96, "000001")));

    // January: 1 January is the opening balance, 2 January an entry.
    movement(1, 11, QDate(2016, 1, 1), "100.00", "0");
    movement(2, 11, QDate(2016, 1, 2), "40.00", "0");
    monthly(1);
    run("CTB");
    EXPECT_TRUE(sameBytes(
        file(monthlyName("CTB")),
        r10(corrente(), "100,00", "40,00", "0,00", "140,00", 1) +
            r11(corrente(), "110000", "100,00", "40,00", "0,00", "140,00", 2) +
            r90({"0,00", "100,00", "0,00", "0,00", "140,00", "0,00"}, 3) +
            r91("110000", {"0,00", "100,00", "0,00", "0,00", "140,00", "0,00"}, 4) + trailer(96, "000005")));

    // July: the discount lines of June are in the opening balance.
    movement(3, 11, QDate(2016, 6, 14), "50.00", "0", {{"NOME", QStringLiteral("Receita Desc. IPTU")}});
    movement(4, 11, QDate(2016, 6, 15), "20.00", "0", {{"CHEQN", QStringLiteral("DESCON")}});
    monthly(7);
    run("CTB");
    EXPECT_TRUE(sameBytes(
        file(monthlyName("CTB")),
        r10(corrente(), "210,00", "0,00", "0,00", "210,00", 1) +
            r11(corrente(), "110000", "210,00", "0,00", "0,00", "210,00", 2) +
            r90({"0,00", "100,00", "0,00", "0,00", "210,00", "0,00"}, 3) +
            r91("110000", {"0,00", "100,00", "0,00", "0,00", "210,00", "0,00"}, 4) + trailer(96, "000005")));
}

TEST_F(BankAccountFile, AnAccountClosedInTheMonthWithoutTheCourtsClassIsLogged)
{
    account("1009", "7", QStringLiteral("001"), QStringLiteral("1234"), QStringLiteral("777"), QStringLiteral("1"),
            {{"DATA_ENCERRA", QDate(2016, 6, 10)}});
    detail(91, "1009", "110000");
    movement(1, 91, QDate(2016, 6, 3), "15.00", "0");

    run("CTB");

    const std::vector<Field> a = acc("001", "1234", "777", "1", "07");
    EXPECT_TRUE(sameBytes(file(monthlyName("CTB")),
                          r10(a, "0,00", "15,00", "0,00", "15,00", 1) +
                              r11(a, "110000", "0,00", "15,00", "0,00", "15,00", 2) +
                              r90({"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, 3) +
                              r91("110000", {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, 4) +
                              trailer(96, "000005")));
    EXPECT_EQ(logRows(), (QStringList{error(
                             "CTB0616.TXT", 1, QStringLiteral("Tipo de Conta Corrente"),
                             QStringLiteral("Classificação da Conta Corrente para o DUDOD-QV não definida na conta: "
                                            "1009 / Ent: 3"),
                             QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Classificação das Contas "
                                            "Correntes"))}));
}

TEST_F(BankAccountFile, TheThreeTreasuryFilesAgreeInTheCrossCheck)
{
    keepCrossCheck();
    const QDate june(2016, 6, 3);
    transferWithMovements(1, 11, 12, june, "40.00");               // one account, two sources
    transferWithMovements(2, 11, 21, june.addDays(1), "100.00");   // two accounts, one source
    transferWithMovements(3, 12, 21, june.addDays(2), "25.00");    // two accounts, two sources
    transferWithMovements(4, 31, 41, june.addDays(3), "10.00");    // cash to cash
    transferWithMovements(5, 11, 51, june.addDays(4), "30.00");    // to class 4

    run("TRB");
    run("TFR");
    run("CTB");

    EXPECT_EQ(crossCheckRows(true), QStringList());
    EXPECT_FALSE(crossCheckRows().isEmpty());

    // One deposit that only the bank-account file knows of.
    movement(50, 21, june.addDays(9), "5.00", "0");
    keepCrossCheck();
    run("TRB");
    run("TFR");
    run("CTB");

    EXPECT_EQ(crossCheckRows(true),
              QStringList{QStringLiteral("104 0871 000000098765 X 2 ENT 110000 CTB=130,00 TRB=125,00 ERRO")});
}

// The file starts from the entity's accounts: the rows the database reads do
// not grow with another entity's cash book, in the month or before it, nor
// with the entity's own movements after the month.
TEST_F(BankAccountFile, ReadsNoRowOfAnotherEntitysCashBook)
{
    account("2001", "1", QStringLiteral("001"), QStringLiteral("4321"), QStringLiteral("777"), QStringLiteral("1"),
            {{"EMPRESA", 1}});
    detail(201, "2001", "110000");
    movement(1, 11, QDate(2016, 1, 1), "1000.00", "0");
    movement(2, 11, QDate(2016, 3, 15), "0", "100.00");
    movement(3, 11, QDate(2016, 6, 10), "500.00", "0");
    movement(4, 31, QDate(2016, 6, 20), "0", "30.00");
    movement(5, 201, QDate(2016, 6, 10), "7.00", "0");
    const auto reads = [&] {
        const platform::db::Connection& c = m_dm->Conexao.connection();
        const platform::db::Connection::RecordReads before = c.recordReads();
        run("CTB");
        const platform::db::Connection::RecordReads after = c.recordReads();
        return (after.sequential - before.sequential) + (after.indexed - before.indexed);
    };
    run("CTB"); // its statements prepared (preparing reads the database's own tables)
    const QByteArray written = file(monthlyName("CTB"));
    const std::uint64_t few = reads();
    for (int i = 0; i < 20; ++i) {
        movement(100 + i, 201, QDate(2016, 6, 1 + i), "3.00", "0");
        movement(200 + i, 201, QDate(2016, 6, 30), "0", "2.00");
        movement(300 + i, 201, QDate(2016, 5, 10), "3.00", "0");
        movement(400 + i, 201, QDate(2016, 1, 1), "3.00", "0");
        movement(500 + i, 11, QDate(2016, 7, 1), "3.00", "0");
    }
    EXPECT_EQ(reads(), few);
    EXPECT_TRUE(sameBytes(file(monthlyName("CTB")), written));
}

} // namespace
