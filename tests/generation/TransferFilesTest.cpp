/*
 * Checks the TRB and TFR transfer files against the fund's accounts and resource-source details
 * set up in the fixture. Each test inserts transfers by detail number and runs one or both
 * writers. It then compares the file byte by byte with expected lines built from typed fields, and
 * checks the log, the journal-key table or the cross-check rows. origin builds the 32-column
 * origin part shared by records 10 and 11, and trb10, trb11 and the TFR lambdas wrap it to each
 * layout's width.
 */
#include "TreasuryFixture.h"

using namespace gentest;

namespace {

// The accounts of the fund: a current account (class 1) with two sources, an
// investment account (class 2), two cash accounts (class 3), a linked account
// of class 4 with its court number, and the chamber's account (entity 2).
class TransferFiles : public TreasuryTest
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
        account("2001", "1", QStringLiteral("237"), QStringLiteral("3333"), QStringLiteral("7777"),
                QStringLiteral("1"), {{"EMPRESA", 2}});
        detail(11, "1001", "110000");
        detail(12, "1001", "114008");
        detail(21, "1002", "110000");
        detail(31, "1003", "110000");
        detail(41, "1004", "110000");
        detail(51, "1005", "110000");
        // Detail 61 sits on the other entity's account with source 100000, so a transfer into it
        // shows which source a record is grouped under.
        detail(61, "2001", "100000");
    }

    // The origin fields shared by records 10 and 11 of TRB.
    static std::vector<Field> origin(const char* banco, const char* agencia, const char* conta, const char* dv,
                                     const char* tipo, const char* fonte)
    {
        // 2 + 2 + 3 + 4 + 12 + 1 + 2 + 6 = 32 columns; the account is zero-padded, so "12345"
        // becomes 000000012345.
        return {F("03", 2),        F("01", 2),     F(banco, 3), F(agencia, 4), Nz(QString::fromLatin1(conta), 12),
                F(dv, 1),          F(tipo, 2),     F(fonte, 6)};
    }
    static QByteArray lineOf(int width, const std::vector<Field>& fields)
    {
        QString text;
        for (const Field& f : fields) {
            // Each field's width and the line's total are checked, so an error in an expected line
            // fails on its own instead of as a byte mismatch; the text is then encoded as
            // Windows-1252 with CRLF.
            EXPECT_EQ(f.text.size(), f.width) << "field \"" << f.text.toStdString() << "\"";
            text += f.text;
        }
        EXPECT_EQ(text.size(), width) << text.toStdString();
        return platform::toWin1252(text) + "\r\n";
    }
    static QByteArray trb10(const std::vector<Field>& o, const char* valor, int seq)
    {
        std::vector<Field> f{F("10", 2)};
        f.insert(f.end(), o.begin(), o.end());
        // 2 + 32 + 13 + 24 + 6 = 77; the 24 blanks stand where record 11 puts the destination
        // account.
        f.insert(f.end(), {Vz(valor, 13), B(24), Sq(seq)});
        return lineOf(77, f);
    }
    static QByteArray trb11(const std::vector<Field>& o, const char* banco, const char* agencia, const char* conta,
                            const char* dv, const char* tipo, const char* valor, int seq)
    {
        std::vector<Field> f{F("11", 2)};
        f.insert(f.end(), o.begin(), o.end());
        // The destination part is "01", bank, agency, account, digit and type, 2 + 3 + 4 + 12 + 1
        // + 2 = 24 columns, so record 11 is also 2 + 32 + 24 + 13 + 6 = 77.
        f.insert(f.end(), {F("01", 2), F(banco, 3), F(agencia, 4), Nz(QString::fromLatin1(conta), 12), F(dv, 1),
                           F(tipo, 2), Vz(valor, 13), Sq(seq)});
        return lineOf(77, f);
    }
};

TEST_F(TransferFiles, TrbSumsPerOriginAndDestinationUnderTheDestinationSource)
{
    const QDate june(2016, 6, 5);
    transfer(1, 11, 21, june, "100.00");
    transfer(2, 11, 21, june.addDays(5), "50.00");   // the same pair again: summed
    transfer(3, 11, 51, june.addDays(7), "30.00");   // a second destination, of class 4
    transfer(4, 12, 61, june.addDays(10), "20.00");  // another source: the destination's, other entity
    transfer(5, 31, 41, june.addDays(11), "10.00");  // cash to cash: no transfer between accounts
    transfer(6, 11, 12, june.addDays(12), "5.00");   // inside one account: TFR's
    transfer(7, 11, 21, QDate(2016, 5, 31), "7.00"); // another month
    transfer(8, 61, 11, june, "9.00");               // from another entity's account

    run("TRB");

    const auto o1 = origin("001", "1234", "12345", "6", "01", "110000");
    const auto o2 = origin("001", "1234", "12345", "6", "01", "100000");
    // Transfers 1 to 3 share origin 1001 and destination source 110000, so record 10 carries 100 +
    // 50 + 30 = 180,00. One record 11 follows per destination: 1002 with 150,00 summed, and 1005
    // at 30,00. Class 4 account 1005 appears as bank 888, agency 8888, digit 8, with its BALCO_TCE
    // number as account, and the type is the class padded to 02 or 04. Transfer 4 leaves detail 12
    // (114008) yet is grouped under 100000, its destination's source. The trailer's 000006 is one
    // past the five data lines.
    const QByteArray expected = trb10(o1, "180,00", 1) + trb11(o1, "104", "0871", "98765", "X", "02", "150,00", 2) +
                                trb11(o1, "888", "8888", "4455", "8", "04", "30,00", 3) + trb10(o2, "20,00", 4) +
                                trb11(o2, "237", "3333", "7777", "1", "01", "20,00", 5) + trailer(77, "000006");
    EXPECT_TRUE(sameBytes(file(monthlyName("TRB")), expected));
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
    // The chart option is off here, so no journal keys may be noted.
    EXPECT_TRUE(keys().isEmpty());
}

TEST_F(TransferFiles, TrbKeysTheTransferEntriesOfBothAccountsWithTheChartOption)
{
    transfer(1, 11, 21, QDate(2016, 6, 5), "100.00");
    transfer(2, 11, 51, QDate(2016, 6, 6), "30.00");
    journalLine(1, "1001", "3.R.058", QDate(2016, 6, 5));
    journalLine(2, "1002", "3.R.058", QDate(2016, 6, 5));
    journalLine(3, "1001", "1.R.001", QDate(2016, 6, 5)); // another event of the account
    journalLine(4, "1005", "3.R.058", QDate(2016, 7, 6)); // another month
    journalLine(5, "1005", "3.r.058", QDate(2016, 6, 6));
    keepJournalKeys();

    run("TRB");

    const auto o = origin("001", "1234", "12345", "6", "01", "110000");
    const QByteArray to1002 = trb11(o, "104", "0871", "98765", "X", "02", "100,00", 2);
    const QByteArray to1005 = trb11(o, "888", "8888", "4455", "8", "04", "30,00", 3);
    // A key is "15" plus the first 58 columns of record 11: the type, the origin and the
    // destination account up to its type (2 + 32 + 24). The value and the sequence are left out,
    // so the sequences 2 and 3 passed above do not matter and the key is 60 long.
    const QString key1 = QStringLiteral("15") + QString::fromLatin1(to1002.left(58));
    const QString key2 = QStringLiteral("15") + QString::fromLatin1(to1005.left(58));
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("1=") + key1, QStringLiteral("2=") + key1, QStringLiteral("1=") + key2,
                                  QStringLiteral("5=") + key2}));
    EXPECT_EQ(key1.size(), 60);
}

TEST_F(TransferFiles, TrbAccountProblemsAreLoggedAndTheRecordKeepsItsOwnAccount)
{
    // A class 4 account whose court number does not fit twelve digits, and a
    // destination without class.
    account("1006", "4", {}, {}, {}, {}, {{"BALCO_TCE", QStringLiteral("11111222223333344444")}});
    account("1007", nullptr, QStringLiteral("001"), QStringLiteral("4321"), QStringLiteral("555"),
            QStringLiteral("2"));
    detail(71, "1006", "110000");
    detail(81, "1007", "110000");
    transfer(1, 71, 21, QDate(2016, 6, 5), "10.00");
    transfer(2, 11, 81, QDate(2016, 6, 6), "20.00");

    run("TRB");

    // The court number is cut to the field's first twelve digits.
    const std::vector<Field> o1{F("03", 2), F("01", 2), F("888", 3),    F("8888", 4),
                                F("111112222233", 12), F("8", 1), F("04", 2), F("110000", 6)};
    const auto o2 = origin("001", "1234", "12345", "6", "01", "110000");
    // Both transfers still write their records. The class 4 origin uses the cut number, and
    // destination 1007, having no class, gets type "00"; five lines including the trailer end at
    // 000005.
    const QByteArray expected = trb10(o1, "10,00", 1) + trb11(o1, "104", "0871", "98765", "X", "02", "10,00", 2) +
                                trb10(o2, "20,00", 3) + trb11(o2, "001", "4321", "555", "2", "00", "20,00", 4) +
                                trailer(77, "000005");
    EXPECT_TRUE(sameBytes(file(monthlyName("TRB")), expected));
    const QString campo = QStringLiteral("Conta Corrente Origem");
    EXPECT_EQ(logRows(),
              (QStringList{
                  error("TRB0616.TXT", 1, QStringLiteral("Tipo de Conta Corrente"),
                        QStringLiteral("O Tipo da Conta Corrente \"5552\" da Empresa \"3\" não foi informado"),
                        QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Classificação das Contas "
                                       "Correntes")),
                  error("TRB0616.TXT", 1, campo,
                        QStringLiteral("O valor \"11111222223333344444\" não cabe nas 12 posições do campo ") + campo +
                            QStringLiteral(" no layout do TCE; foi gravado \"111112222233\"."),
                        QStringLiteral("Corrija o valor no cadastro de origem do campo ") + campo +
                            QStringLiteral(" para que tenha no máximo 12 posições."))}));
}

TEST_F(TransferFiles, TfrReportsTheChangeOfSourceUnderTheOriginAccount)
{
    transfer(1, 11, 12, QDate(2016, 6, 3), "40.00");  // inside one account
    transfer(2, 12, 21, QDate(2016, 6, 4), "25.00");  // two accounts, two sources
    transfer(3, 12, 61, QDate(2016, 6, 5), "15.00");  // to a second source, another entity's account
    transfer(4, 11, 12, QDate(2016, 6, 6), "10.00");  // the first again: summed
    transfer(5, 11, 21, QDate(2016, 6, 7), "99.00");  // one source: not selected
    transfer(6, 11, 12, QDate(2016, 5, 31), "7.00");  // another month

    run("TFR");

    // Record 10 is 2 + 32 + 13 + 6 blanks + 6 = 59; record 11 puts the destination source where
    // those blanks are, 2 + 32 + 6 + 13 + 6 = 59.
    const auto tfr10 = [](const std::vector<Field>& o, const char* valor, int seq) {
        std::vector<Field> f{F("10", 2)};
        f.insert(f.end(), o.begin(), o.end());
        f.insert(f.end(), {Vz(valor, 13), B(6), Sq(seq)});
        return lineOf(59, f);
    };
    const auto tfr11 = [](const std::vector<Field>& o, const char* destino, const char* valor, int seq) {
        std::vector<Field> f{F("11", 2)};
        f.insert(f.end(), o.begin(), o.end());
        f.insert(f.end(), {F(destino, 6), Vz(valor, 13), Sq(seq)});
        return lineOf(59, f);
    };
    const auto o1 = origin("001", "1234", "12345", "6", "01", "110000");
    const auto o2 = origin("001", "1234", "12345", "6", "01", "114008");
    // TFR groups by origin account under the origin's source. o1 (1001, 110000) gets 40 + 10 =
    // 50,00, all to 114008. o2 (1001, 114008) gets 25 + 15 = 40,00, split into 110000 and 100000.
    // Transfer 5 keeps 110000 at both ends, so it is left out though it crosses accounts.
    const QByteArray expected = tfr10(o1, "50,00", 1) + tfr11(o1, "114008", "50,00", 2) + tfr10(o2, "40,00", 3) +
                                tfr11(o2, "110000", "25,00", 4) + tfr11(o2, "100000", "15,00", 5) +
                                trailer(59, "000006");
    EXPECT_TRUE(sameBytes(file(monthlyName("TFR")), expected));
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
}

TEST_F(TransferFiles, WithoutTransfersOnlyTheTrailers)
{
    // The only transfer is in May, outside the month, so each file holds just its trailer, 000001,
    // at its own width.
    transfer(1, 11, 21, QDate(2016, 5, 31), "7.00");
    run("TRB");
    run("TFR");
    EXPECT_TRUE(sameBytes(file(monthlyName("TRB")), trailer(77, "000001")));
    EXPECT_TRUE(sameBytes(file(monthlyName("TFR")), trailer(59, "000001")));
}

TEST_F(TransferFiles, TheCrossCheckGetsEachTransferInTheBankAccountFilesForm)
{
    keepCrossCheck();
    transfer(1, 11, 21, QDate(2016, 6, 5), "100.00");
    transfer(2, 11, 21, QDate(2016, 6, 6), "100.00");  // equal to the first
    transfer(3, 11, 51, QDate(2016, 6, 7), "30.00");   // class 4: 888888888888, not its court number
    transfer(4, 11, 12, QDate(2016, 6, 8), "5.00");    // a change of source

    run("TRB");
    run("TFR");

    // Rows are per account, source and direction, SAI at the origin and ENT at the destination.
    // 1001 under 110000 sums TRB 100 + 100 + 30 = 230,00, both equal transfers counted, plus the
    // 5,00 TFR, which also shows as ENT under 114008. The type column is unpadded here, and class
    // 4 uses 888888888888 instead of the court number.
    EXPECT_EQ(crossCheckRows(),
              (QStringList{QStringLiteral("001 1234 000000012345 6 1 SAI 110000 TFR=5,00 TRB=230,00 ERRO"),
                           QStringLiteral("104 0871 000000098765 X 2 ENT 110000 TRB=200,00 ERRO"),
                           QStringLiteral("888 8888 888888888888 8 4 ENT 110000 TRB=30,00 ERRO"),
                           QStringLiteral("001 1234 000000012345 6 1 ENT 114008 TFR=5,00 ERRO")}));
}

} // namespace
