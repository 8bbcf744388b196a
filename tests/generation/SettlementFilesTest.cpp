/*
 * Checks byte for byte the monthly settlement (LQD) and settlement annulment (ALQ) files the
 * engine writes, along with the log rows and journal keys each run leaves. Each test seeds
 * commitments, settlements, notes, creditors and journal lines through the CommitmentTest fixture,
 * then calls run with a file kind. It rebuilds the expected file from fixed-width fields through
 * record, which checks each field's width and the line's width, then encodes the line as
 * Windows-1252 with CRLF. Each settlement's identifier is built once and shared by its records 10,
 * 11 and 12. A record's leading bytes, prefixed with a type code, are therefore what keys() is
 * expected to hold.
 */
#include "CommitmentFixture.h"

using namespace gentest;

namespace {

// Menu path passed as the last argument of each expected error row for the settlement file.
const QString kLiquidacao = QStringLiteral("Contas > Despesa > Liquidação");
// Filler for the 21-character field that follows the 25-character key in every identifier.
const QString kZeros21(21, u'0');
// The key of the remainder of 2015 (CFPRO_ANT 10.301.0011.2006, CATEC_ANT
// 3.3.90.30.00, without CODUNI_QV: the window's unit).
const QString kOldKey = QStringLiteral("0011030110301200633903000");
// 44 characters, the width of record 12's access-key field; the expected file carries it exactly
// as given.
const QString kNfeKey = QStringLiteral("35160611222333000181550010000001231000001234");

// Adds to the commitment fixture the rows these files need: a 2015 remainder, invoice notes tied
// to a settlement, and expected warning rows.
class SettlementFiles : public CommitmentTest
{
protected:
    // A remainder of 2015 on the sheet of remainders (EXTRA 'S'), settled in June.
    void remainder(int codif)
    {
        // codif picks the creditor whose fields fill the remainder's record 12: 4, with an invalid
        // CNPJ, in the first test, and kCompany in the second.
        insert("DESPES", {{"PKEMP", 1500},
                          {"FICHA", kRemainders},
                          {"NEMPG", 901},
                          {"DATAE", QDate(2015, 11, 10)},
                          {"TPEM", QStringLiteral("OR")},
                          {"VADEM", QStringLiteral("400.00")},
                          {"CODIF", codif},
                          {"REFORCO", QStringLiteral("N")},
                          {"CFPRO_ANT", QStringLiteral("10.301.0011.2006")},
                          {"CATEC_ANT", QStringLiteral("3.3.90.30.00")},
                          {"CODLO_ANT", QStringLiteral("010301")},
                          {"FRG", QStringLiteral("1")},
                          {"FRC", QStringLiteral("00")},
                          {"VINGRUPO", QStringLiteral("000")}});
        // Settlement 1500.1 appears as number 15001 in the identifiers, and receipt 777 becomes
        // its document number in record 12.
        settlement(1500, 1, QDate(2016, 6, 16), "400.00", "RECIBO", {{"NUMERODOC", 777}});
    }
    // Writes the NOTA row of settlement pkemp.numsub; the extra columns in more follow the five
    // base ones.
    void note(int pkemp, int numsub, const char* nota, const char* serie, const char* valor, Row more = {})
    {
        Row row = {{"PKEMP", pkemp},
                   {"NUMSUB", numsub},
                   {"NOTA", QString::fromLatin1(nota)},
                   {"SERIE", QString::fromLatin1(serie)},
                   {"VALOR", QString::fromLatin1(valor)}};
        for (auto& entry : more)
            row.push_back(entry);
        insert("NOTA", row);
    }
    static QString warning(const char* file, int line, const QString& field, const QString& description,
                           const QString& path)
    {
        // Builds the same row error would, then overwrites its first four characters with
        // ADVERTENCIA, so a warning differs from an error only in that leading marker.
        return error(file, line, field, description, path).replace(0, 4, QStringLiteral("ADVERTENCIA"));
    }
};

// The creditor fields of a record 12 after the document's value.
std::vector<Field> company()
{
    // Widths sum to 105: 14 + 1 + 15 + 15 + 8 + 2 + 50.
    return {F("11222333000181", 14), F("2", 1),  F("000000123456789", 15), F("000000000004567", 15),
            F("13560000", 8),         T("SP", 2), T("FARMÁCIA CENTRAL LTDA", 50)};
}
// Same layout as company, with the given tax number, kind and name; the number is the 14-digit
// zero-padded form, so 111.444.777-00 is expected as 00011144477700 with kind 1.
std::vector<Field> creditorFields(const char* taxNumber, const char* kind, const QString& name)
{
    return {F(taxNumber, 14),   F(kind, 1), F("000000123456789", 15), F("000000000004567", 15),
            F("13560000", 8),   T("SP", 2), T(name, 50)};
}

QByteArray record(int width, std::vector<Field> fields)
{
    QString text;
    for (const Field& f : fields) {
        // EXPECT_EQ is non-fatal, so a wrong width is reported but the bytes are still built and
        // compared.
        EXPECT_EQ(f.text.size(), f.width) << "field \"" << f.text.toStdString() << "\"";
        text += f.text;
    }
    EXPECT_EQ(text.size(), width) << text.toStdString();
    // The CRLF makes each line width + 2 bytes long, 359 for 357, which the key offsets below rely
    // on.
    return platform::toWin1252(text) + "\r\n";
}
std::vector<Field> operator+(std::vector<Field> a, const std::vector<Field>& b)
{
    // a is taken by value, so each chained + appends to its own copy and leaves the lambdas'
    // arguments unchanged.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(SettlementFiles, SettlementsOfEachKindWithTheirSourcesAndDocuments)
{
    // Commitment 1001 has NEMPG 15; its settlements 1 and 2 appear as numbers 10011 and 10012, the
    // commitment and sub-number written side by side.
    commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
    settlement(1001, 1, QDate(2016, 6, 10), "300.00", "NOTA FISCAL");
    // With the access key present, record 12 reads number 000123 from NF 000123, but its series is
    // 10011, the settlement's number, not A1.
    note(1001, 1, "NF 000123", "A1", "300.00", {{"NFE_CHAVE_ACESSO", kNfeKey}});
    settlement(1001, 2, QDate(2016, 6, 15), "200.00", "RECIBO", {{"NUMERODOC", 555}});
    // A commitment whose key and sub-number make seven characters.
    creditor(3, 2, QStringLiteral("111.444.777-00"), QStringLiteral("CPF INVÁLIDO"));
    // 123456 and sub-number 1 make 1234561, which the six-character number field keeps as 234561.
    commitment(123456, 17, QDate(2016, 6, 4), "80.00", {{"CODIF", 3}});
    settlement(123456, 1, QDate(2016, 6, 12), "80.00", "DIÁRIA", {{"NUMERODOC", 9}});
    creditor(4, 1, QStringLiteral("11.222.333/0001-00"), QStringLiteral("CNPJ INVÁLIDO"));
    // Creditor 4's CNPJ is invalid; record 12 still carries it zero-padded, and the log names that
    // record.
    remainder(4);
    // The journal: the settlements 1001.1 and 1001.2, and a settlement 1001.10 of another month's file.
    journalLine(1, 1001, "3.R.004", QStringLiteral("1001.1"), QDate(2016, 6, 10));
    journalLine(2, 1001, "3.R.004", QStringLiteral("1001.10"), QDate(2016, 6, 10));
    journalLine(3, 1001, "3.R.009", QStringLiteral("LIQ 1001.2"), QDate(2016, 6, 15));
    journalLine(4, 1001, "2.R.001", QStringLiteral("1001"), QDate(2016, 6, 2));
    keepJournalKeys();

    run("LQD");

    // Identifier of 74 characters: 25 + 21 + 6 + 8 + 6 + 8, with dates as ddMMyyyy.
    const auto id = [](const QString& key, const char* nempg, const char* committed, const char* number,
                       const char* settled) {
        return std::vector<Field>{F(key, 25), F(kZeros21, 21), N(QString::fromLatin1(nempg), 6),
                                  F(committed, 8),  N(QString::fromLatin1(number), 6), F(settled, 8)};
    };
    const auto s1 = id(kKey, "15", "02062016", "10011", "10062016");
    const auto s2 = id(kKey, "15", "02062016", "10012", "15062016");
    const auto s3 = id(kKey, "17", "04062016", "234561", "12062016");
    // The remainder keeps kOldKey, its 2015 NEMPG 901 and commitment date; its records carry kind
    // 2 and source 100000 instead of 1 and 114008.
    const auto s4 = id(kOldKey, "901", "10112015", "15001", "16062016");
    const auto r10 = [](std::vector<Field> ident, const char* kind, const char* value, int seq) {
        // 357 = 2 + 74 + 1 + 13 + 50 + 11 + 200 + 6 for the sequence.
        return record(357, std::vector<Field>{F("10", 2)} + ident +
                               std::vector<Field>{F(kind, 1), V(value, 13), T("MARIA DA SILVA", 50),
                                                  F("11144477735", 11), T("LIQUIDAÇÃO DO SERVIÇO", 200), Seq(seq)});
    };
    const auto r11 = [](std::vector<Field> ident, const char* source, const char* value, int seq) {
        // After the identifier come the six-character source, the value and 256 blanks, totalling
        // 357.
        return record(357, std::vector<Field>{F("11", 2)} + ident +
                               std::vector<Field>{F(source, 6), V(value, 13), B(256), Seq(seq)});
    };
    const auto r12 = [](std::vector<Field> ident, const char* kind, const char* number, const QString& series,
                        const char* date, const QString& access, const char* value, std::vector<Field> credor,
                        int seq) {
        // The value is written twice, then the creditor and 72 blanks: 2 + 74 + 98 + 105 + 72 + 6
        // = 357.
        return record(357, std::vector<Field>{F("12", 2)} + ident +
                               std::vector<Field>{F(kind, 2), N(QString::fromLatin1(number), 10), T(series, 8),
                                                  F(date, 8), N(access, 44), V(value, 13), V(value, 13)} +
                               credor + std::vector<Field>{B(72), Seq(seq)});
    };
    // Sequences run from 1 to 12 across all records, and the trailer carries 000013, one past the
    // last.
    const QByteArray expected =
        r10(s1, "1", "300,00", 1) + r11(s1, "114008", "300,00", 2) +
        r12(s1, "01", "000123", QStringLiteral("10011"), "10062016", kNfeKey, "300,00", company(), 3) +
        r10(s2, "1", "200,00", 4) + r11(s2, "114008", "200,00", 5) +
        r12(s2, "04", "555", QStringLiteral("U"), "15062016", QString(), "200,00", company(), 6) +
        r10(s3, "1", "80,00", 7) + r11(s3, "114008", "80,00", 8) +
        r12(s3, "04", "9", QStringLiteral("U"), "12062016", QString(), "80,00",
            creditorFields("00011144477700", "1", QStringLiteral("CPF INVÁLIDO")), 9) +
        r10(s4, "2", "400,00", 10) + r11(s4, "100000", "400,00", 11) +
        r12(s4, "04", "777", QStringLiteral("U"), "16062016", QString(), "400,00",
            creditorFields("11222333000100", "2", QStringLiteral("CNPJ INVÁLIDO")), 12) +
        trailer(357, "000013");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LQD0616.TXT")), expected));
    // Both errors point at a record 12 by its sequence, 9 and 12, and quote the NEMPG and
    // settlement date.
    EXPECT_EQ(logRows(),
              (QStringList{
                  error("LQD0616.TXT", 9, QStringLiteral("CPF do Credor"),
                        QStringLiteral("O CNPJ/CPF do credor precisa ser válido. Empenho: \"17\" com Data de "
                                       "liquidação: \"12/06/2016\"."),
                        kLiquidacao),
                  error("LQD0616.TXT", 12, QStringLiteral("CNPJ do Credor"),
                        QStringLiteral("O CNPJ do credor precisa ser válido. Empenho: \"901\" com Data de liquidação: "
                                       "\"16/06/2016\"."),
                        kLiquidacao)}));

    // The settlement events whose key names the settlement as a whole pair.
    const QString k1 = QStringLiteral("06") + QString::fromLatin1(expected.left(76));
    // Offset 3 * 359 is the start of the fourth record, s2's record 10; 76 bytes cover its type
    // and identifier.
    const QString k2 = QStringLiteral("06") + QString::fromLatin1(expected.mid(3 * 359, 76));
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("1=") + k1, QStringLiteral("3=") + k2}));
}

TEST_F(SettlementFiles, SettlementAnnulmentsOfTheThreeKinds)
{
    commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
    settlement(1001, 1, QDate(2016, 6, 10), "300.00", "NOTA FISCAL");
    // Two annulments of the invoice, each with its own note: with and without the court's number.
    settlement(1001, 2, QDate(2016, 6, 20), "-50.00", "NOTA FISCAL", {{"NUMSUBA", 1}});
    // NUMERODOC_TCE and SERIEDOC_TCE become record 12's number 9123 and series B; 1001.3's note
    // without them gives number 777 and series 10011, not C.
    note(1001, 2, "NF 000123", "A1", "-50.00",
         {{"NUMERODOC_TCE", QStringLiteral("9123")}, {"SERIEDOC_TCE", QStringLiteral("B")}});
    settlement(1001, 3, QDate(2016, 6, 21), "-20.00", "NOTA FISCAL", {{"NUMSUBA", 1}});
    note(1001, 3, "NF 777", "C", "-20.00");
    // An annulment entered by hand, naming no settlement.
    settlement(1001, 4, QDate(2016, 6, 22), "-10.00", "RECIBO");
    // A receipt annulled with its own document number.
    commitment(1004, 16, QDate(2016, 6, 1), "500.00", {{"CODIF", kPerson}});
    settlement(1004, 1, QDate(2016, 6, 11), "200.00", "RECIBO", {{"NUMERODOC", 555}, {"SERIEDOC", QStringLiteral("R")}});
    // Record 12 takes this annulment's 888, not the settlement's 555, and series U instead of R.
    settlement(1004, 2, QDate(2016, 6, 23), "-30.00", "RECIBO", {{"NUMSUBA", 1}, {"NUMERODOC", 888}});
    // An advance settled twice, and its devolution naming the second settlement.
    commitment(1007, 18, QDate(2016, 6, 1), "100.00", {{"CODIF", kPerson}, {"TPEM", QStringLiteral("AD")}});
    settlement(1007, 1, QDate(2016, 6, 5), "60.00", "RECIBO", {{"NUMERODOC", 11}});
    settlement(1007, 2, QDate(2016, 6, 8), "40.00", "RECIBO", {{"NUMERODOC", 12}});
    // Its settlement's NUMSUBA 2 names the advance's 1007.2 through PKEMPA: the identifier takes
    // NEMPG 18, the advance's date, number 10072 and date 08062016.
    commitment(1008, 19, QDate(2016, 6, 25), "-15.00",
               {{"CODIF", kPerson}, {"TPEM", QStringLiteral("DA")}, {"PKEMPA", 1007}});
    settlement(1008, 1, QDate(2016, 6, 25), "-15.00", "RECIBO", {{"NUMSUBA", 2}, {"NUMERODOC", 13}});
    // A remainder of 2015 on a sheet of remainders (EXTRA 'S'), part of its settlement annulled.
    remainder(kCompany);
    // This annulment keeps kOldKey, NEMPG 901 and kind 2, but its record 11 shows source 114008.
    settlement(1500, 2, QDate(2016, 6, 24), "-40.00", "RECIBO", {{"NUMSUBA", 1}});
    journalLine(1, 1001, "3.R.005", QStringLiteral("1001.1"), QDate(2016, 6, 20));
    journalLine(2, 1007, "3.R.005", QStringLiteral("1007.2"), QDate(2016, 6, 25));
    journalLine(3, 1001, "3.R.005", QStringLiteral("1001.10"), QDate(2016, 6, 20));
    keepJournalKeys();

    run("ALQ");

    // Adds the annulment number and annulled date: 74 + 14 = 88 characters, 90 with the type; an
    // empty settlement date becomes eight blanks.
    const auto id = [](const QString& key, const char* nempg, const char* committed, const char* number,
                       const char* settled, const char* annulment, const char* annulled) {
        return std::vector<Field>{F(key, 25),
                                  F(kZeros21, 21),
                                  N(QString::fromLatin1(nempg), 6),
                                  F(committed, 8),
                                  N(QString::fromLatin1(number), 6),
                                  F(QString::fromLatin1(settled).leftJustified(8), 8),
                                  N(QString::fromLatin1(annulment), 6),
                                  F(annulled, 8)};
    };
    const auto r10 = [](std::vector<Field> ident, const char* kind, const char* settled, const char* annulled,
                        int seq) {
        // 242 = 2 + 88 + 1 + 13 + 13 + 119 + 6.
        return record(242, std::vector<Field>{F("10", 2)} + ident +
                               std::vector<Field>{F(kind, 1), V(settled, 13), V(annulled, 13), B(119), Seq(seq)});
    };
    const auto r11 = [](std::vector<Field> ident, const char* settled, const char* annulled, int seq) {
        return record(242, std::vector<Field>{F("11", 2)} + ident +
                               std::vector<Field>{F("114008", 6), V(settled, 13), V(annulled, 13), B(114), Seq(seq)});
    };
    const auto r12 = [](std::vector<Field> ident, const char* kind, const char* number, const QString& series,
                        const char* date, const char* value, std::vector<Field> credor, int seq) {
        // Here record 12 has a single value, and the creditor runs right up to the sequence: 2 +
        // 88 + 41 + 105 + 6 = 242.
        return record(242, std::vector<Field>{F("12", 2)} + ident +
                               std::vector<Field>{F(kind, 2), N(QString::fromLatin1(number), 10), T(series, 8),
                                                  F(date, 8), V(value, 13)} +
                               credor + std::vector<Field>{Seq(seq)});
    };
    const auto person = creditorFields("00011144477735", "1", QStringLiteral("ANA PEREIRA"));
    // The annulment number joins the annulling row's commitment with its NUMSUBA: 1001 + 1 = 10011
    // here, and 1008 + 2 = 10082 for the devolution.
    const auto a1 = id(kKey, "15", "02062016", "10011", "10062016", "10011", "20062016");
    const auto a2 = id(kKey, "15", "02062016", "10011", "10062016", "10011", "21062016");
    const auto a3 = id(kKey, "15", "02062016", "", "", "", "22062016");
    const auto a4 = id(kKey, "16", "01062016", "10041", "11062016", "10041", "23062016");
    const auto a5 = id(kKey, "18", "01062016", "10072", "08062016", "10082", "25062016");
    const auto a6 = id(kOldKey, "901", "10112015", "15001", "16062016", "15001", "24062016");
    // Seventeen records in all, since a3 contributes only record 10.
    const QByteArray expected =
        r10(a1, "1", "300,00", "50,00", 1) + r11(a1, "300,00", "50,00", 2) +
        r12(a1, "01", "9123", QStringLiteral("B"), "10062016", "50,00", company(), 3) +
        r10(a2, "1", "300,00", "20,00", 4) + r11(a2, "300,00", "20,00", 5) +
        r12(a2, "01", "777", QStringLiteral("10011"), "10062016", "20,00", company(), 6) +
        r10(a3, "1", "0,00", "10,00", 7) +
        r10(a4, "1", "200,00", "30,00", 8) + r11(a4, "200,00", "30,00", 9) +
        r12(a4, "04", "888", QStringLiteral("U"), "11062016", "30,00", person, 10) +
        r10(a5, "1", "40,00", "15,00", 11) + r11(a5, "40,00", "15,00", 12) +
        r12(a5, "04", "13", QStringLiteral("U"), "08062016", "15,00", person, 13) +
        r10(a6, "2", "400,00", "40,00", 14) + r11(a6, "400,00", "40,00", 15) +
        r12(a6, "04", "777", QStringLiteral("U"), "16062016", "40,00", company(), 16) + trailer(242, "000017");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("ALQ0616.TXT")), expected));
    // Only the annulment entered by hand is logged, as a warning tied to record 7.
    EXPECT_EQ(logRows(),
              (QStringList{warning(
                  "ALQ0616.TXT", 7, QStringLiteral("Numero da Anulação da Liquidação"),
                  QStringLiteral("O Numero da Anulação da Liquidação do Empenho: \"15\" com Data de liquidação: \"\" "
                                 "esta vazio pois o lançamento foi feito manualmente."),
                  QStringLiteral("O DUDOD não aceitará lançamentos de anulação feitos manualmente. Providencie a "
                                 "anulação da Liquidação pelo botão de \"Anular\" da tela de liquidação."))}));

    // The two annulments of 1001.1 note its entry; the devolution notes the advance's 1007.2.
    const QString k1 = QStringLiteral("07") + QString::fromLatin1(expected.left(90));
    const QString k2 = QStringLiteral("07") + QString::fromLatin1(expected.mid(3 * 244, 90));
    // Records are 244 bytes here, so offsets 3 and 10 reach the record 10 of a2 and of a5.
    const QString k5 = QStringLiteral("07") + QString::fromLatin1(expected.mid(10 * 244, 90));
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("1=") + k1, QStringLiteral("1=") + k2, QStringLiteral("2=") + k5}));
}

TEST_F(SettlementFiles, AnInvoiceWithoutNoteAndTheOtherWritersWithTheChartOptionOff)
{
    commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
    settlement(1001, 1, QDate(2016, 6, 10), "300.00", "NOTA FISCAL");
    settlement(1001, 2, QDate(2016, 6, 20), "-50.00", "NOTA FISCAL", {{"NUMSUBA", 1}});
    // Negative commitment naming 1001 through PKEMPA, for the ANL run.
    commitment(1101, 15, QDate(2016, 6, 21), "-10.00", {{"PKEMPA", 1001}});
    journalLine(1, 1001, "3.R.004", QStringLiteral("1001.1"), QDate(2016, 6, 10));
    journalLine(2, 1001, "3.R.005", QStringLiteral("1001.1"), QDate(2016, 6, 20));
    journalLine(3, 1101, "2.R.002", QStringLiteral("1101"), QDate(2016, 6, 21));
    keepJournalKeys();
    m_engine->context().options.gerarPlanoConta = false;

    run("LQD");
    run("ALQ");
    // Only LQD0616.TXT is read back; the ALQ and ANL runs are checked just for leaving no log
    // rows.
    run("ANL");

    // An invoice without its note: number 0, and the settlement as its series; its value the settled one.
    const QList<QByteArray> lines = file(QStringLiteral("LQD0616.TXT")).split('\n');
    // Three records and the trailer, each ending in CRLF; splitting on newline leaves a fifth,
    // empty piece.
    ASSERT_EQ(lines.size(), 5);
    // Bytes 76 to 95 of record 12 follow its type and identifier: kind 01, ten zeros, and series
    // 10011 padded to eight.
    EXPECT_EQ(lines[2].mid(76, 20), "01" + QByteArray(10, '0') + "10011   ");
    // 148 = 76 + 2 + 10 + 8 + 8 + 44, where both 13-character values sit, zero-padded with a
    // decimal comma.
    EXPECT_EQ(lines[2].mid(148, 26), "0000000300,000000000300,00");
    EXPECT_TRUE(logRows().isEmpty()) << logRows().rows.join(u'\n').toStdString();
    EXPECT_TRUE(keys().isEmpty());
}
