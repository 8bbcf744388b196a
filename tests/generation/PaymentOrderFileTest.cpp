/*
 * Checks the payment-order file OPS0616.TXT that a run of "OPS" writes, together with the log
 * rows, journal keys and cross-check rows the same run leaves behind. The first test compares the
 * whole file byte for byte against records assembled by the r10 to r14 builders, which sit on the
 * fixture's record helper. The parameterized OpsEdge cases check less: each seeds its own rows,
 * then compares the sequence of record types, a few fields at layout positions, and the log.
 * OpsEdge makes the fixture's seeding helpers public so the case lambdas can call them. The last
 * two tests check that journal keys depend on their option and that the number of statements a run
 * executes does not grow with the number of orders.
 */
#include "PaymentOrderFixture.h"

#include "generation/FonteRecursoComparativo.h"
#include "platform/files/ProgramInfo.h"

#include <functional>

using namespace gentest;

namespace {

// Creditor name that record 10 expects for commitments seeded without a CODIF override, as orders
// 501 and 502 show.
const QString kCompanyName = QStringLiteral("FARMÁCIA CENTRAL LTDA");
// Treasurer name that every expected record 10 carries; the treasurer case nulls NOME_TESOU in
// TABEMPRESA and the field comes out blank.
const QString kTreasurer = QStringLiteral("PEDRO TESOUREIRO");

class PaymentOrderFile : public PaymentOrderTest
{
protected:
    // The account fields of records 12 and 13 for the bank account and the cash account.
    static std::vector<Field> bank(const char* document)
    {
        // After the 60-byte key these fields fill positions 61 to 99, and the last 15 hold the
        // payment document; cheque 55 appears as 000000000000055 at position 85.
        return {F("01", 2), F("001", 3), F("1234", 4), F("000000012345", 12), F("6", 1), F("01", 2),
                N(QString::fromLatin1(document), 15)};
    }
    static std::vector<Field> cash()
    {
        // The edge cases expect 019999999999999999999903 at position 61, followed by 15 nines at
        // 85 where a bank account would hold the document.
        return {F("01", 2), F("999", 3), F("9999", 4), F("999999999999", 12), F("9", 1), F("03", 2),
                F(QString(15, u'9'), 15)};
    }
    // Record 10 carries type and inscription date from 61, emission date at 70, value at 78,
    // creditor name, creditor kind, the 14-digit tax number at 142, 200 characters of history, the
    // treasurer's CPF and name (name at 367), and the external number at 417.
    static QByteArray r10(const std::vector<Field>& key, const char* tipo, const char* inscricao, const char* emissao,
                          const char* valor, const QString& credor, const char* kind, const char* taxNumber,
                          const QString& text, const char* numExt, int seq)
    {
        return record(428, key + std::vector<Field>{F(tipo, 1), F(inscricao, 8), F(emissao, 8), V(valor, 13),
                                                     T(credor, 50), F(kind, 1), F(taxNumber, 14), T(text, 200),
                                                     F("11144477735", 11), T(kTreasurer, 50),
                                                     N(QString::fromLatin1(numExt), 6), Seq(seq)});
    }
    static QByteArray r11(const std::vector<Field>& key, const char* number, const char* date, const char* valor,
                          const char* linked, int seq)
    {
        // Record 11 holds the settlement number at 61, its date at 67, its value at 75, and at 88
        // the amount this order pays against it.
        return record(428, key + std::vector<Field>{N(QString::fromLatin1(number), 6), F(date, 8), V(valor, 13),
                                                     V(linked, 13), B(322), Seq(seq)});
    }
    static QByteArray r12(const std::vector<Field>& key, const std::vector<Field>& account, const char* tipo,
                          const char* documento, const char* date, const char* valor, int seq)
    {
        // Record 12 holds the type at 100, the whole document's value at 102, the date at 115 and
        // this order's own share at 123. For example, cheque 778 shows 350,00 at 102 in both order
        // 501 and order 502, but 250,00 and 100,00 at 123.
        return record(428, key + account +
                               std::vector<Field>{F(tipo, 2), V(documento, 13), F(date, 8), V(valor, 13), B(287),
                                                  Seq(seq)});
    }
    static QByteArray r13(const std::vector<Field>& key, const std::vector<Field>& account, const char* fonte,
                          const char* valor, int seq)
    {
        // Record 13 repeats the account, then holds the six-digit source at 100 and the value at
        // 106.
        return record(428, key + account + std::vector<Field>{F(fonte, 6), V(valor, 13), B(304), Seq(seq)});
    }
    static QByteArray r14(const std::vector<Field>& key, const char* tipo, const char* numExt, const QString& descr,
                          const char* valor, int seq)
    {
        // Record 14 holds the withholding type at 61, the external number at 63, a 50-character
        // description at 69 and the value at 119.
        return record(428, key + std::vector<Field>{F(tipo, 2), N(QString::fromLatin1(numExt), 6), T(descr, 50),
                                                     V(valor, 13), B(291), Seq(seq)});
    }

    // The cross-check kept, as in a run with the whole return ticked.
    generation::FonteRecursoComparativo* keepCrossCheck()
    {
        auto comparativo = std::make_unique<generation::FonteRecursoComparativo>(*m_engine);
        // The pointer is read before the move, because comparativo holds nothing afterwards; the
        // engine becomes the owner.
        generation::FonteRecursoComparativo* kept = comparativo.get();
        m_engine->setCrossCheckSetup(std::move(comparativo));
        // The table is created before run(), because crossCheckRows reads what the run leaves in
        // CdsFR.
        kept->CriarARQ_FR_Comparativo(*m_engine);
        return kept;
    }
    // Flattens each CdsFR row into NAME=value pairs joined by spaces; it leaves the cursor at eof,
    // so a second call restarts from first().
    QStringList crossCheckRows()
    {
        platform::ClientDataSet& cds = m_engine->CdsFR();
        QStringList rows;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList values;
            for (int i = 0; i < cds.fieldCount(); ++i) {
                const platform::Field& f = cds.field(i);
                // Null columns are dropped, so expected strings list only the columns that
                // received a value, as the ERRO=ERRO row shows.
                if (f.isNull())
                    continue;
                values.append(f.fieldName() + u'=' + f.asString());
            }
            rows.append(values.join(u' '));
        }
        return rows;
    }
};

} // namespace

// The month's orders of the three kinds as the court's layout writes them.
TEST_F(PaymentOrderFile, OrdersWithTheirSettlementsMovementsSourcesAndWithholdings)
{
    // Order 501 pays commitment 15's settlement with cheque 778, withholding 50,00 (IRRF, "02").
    commitment(1001, 15, QDate(2016, 6, 2), "1000.00");
    // Settlement 1 of commitment 1001 is expected in record 11 as number 10011, the commitment
    // followed by the settlement.
    settlement(1001, 1, QDate(2016, 6, 10), "300.00", "NOTA FISCAL");
    installment(1001, 1, "300.00", 1);
    // The CR LF inside this history disappears in record 10, which expects PAGAMENTO DA NF
    // 123SERVIÇO PRESTADO.
    order(501, QDate(2016, 6, 20), QStringLiteral("PAGAMENTO DA NF 123\r\nSERVIÇO PRESTADO"));
    // This cheque split (250,00) and the DESCONTO split (50,00) together cover the 300,00 settled;
    // only the cheque part becomes a record 12.
    split({1, 501, 1001, 1, 15, QDate(2016, 6, 20), "250.00", QStringLiteral("778"), "2"});
    split({2, 501, 1001, 1, 15, QDate(2016, 6, 20), "50.00", QStringLiteral("DESCONTO"), "1"});
    // Expected as record 14 of order 501, with type 02 and value 50,00.
    withholding(501, 1001, 1, 801, "50.00", 1, 3);
    // Order 502: the same cheque pays commitment 16.
    commitment(1002, 16, QDate(2016, 6, 3), "100.00");
    settlement(1002, 1, QDate(2016, 6, 15), "100.00", "RECIBO");
    installment(1002, 1, "100.00", 1);
    // A null history is expected as a single "." in record 10.
    order(502, QDate(2016, 6, 21), QVariant());
    split({3, 502, 1002, 1, 16, QDate(2016, 6, 21), "100.00", QStringLiteral("778"), "2"});
    // Order 503: an extra-budget payment in cash, reported under its registered number 777.
    commitment(2001, 40, QDate(2016, 6, 1), "80.00", {{"FICHA", kExtraSheet}, {"CODIF", kPerson}});
    order(503, QDate(2016, 6, 22), QStringLiteral("REPASSE DE CONSIGNAÇÃO"));
    // A cash split, so records 12 and 13 of order 503 use cash(), type 05 and source 100000.
    split({4, 503, 2001, 1, 40, QDate(2016, 6, 22), "80.00", QVariant(), "1", true});
    // NUMEROPARA 777 becomes record 10's external number; the extra-budget edge case without such
    // a row expects the order number 503 instead.
    insert("DUDOD_QV_CONTROLE_EXTRA",
           {{"EMPRESA", kFundo}, {"ORDPG", 503}, {"DTLAN", QDate(2016, 6, 22)}, {"VALOR", 80.0}, {"NUMEROPARA", 777}});
    // The journal: the entries of order 501.
    journalOrder(1, 501, QDate(2016, 6, 20));
    // Entry 2 points at order 5010, which has no record in the file, and the check below expects a
    // key for entry 1 only.
    journalOrder(2, 5010, QDate(2016, 6, 20));
    // Without this the run notes no journal key, as JournalKeysOnlyWithTheOption shows.
    keepJournalKeys();
    keepCrossCheck();

    run("OPS");

    // Order 503 is keyed with kExtraKey and commitment 0, and its records come first in the
    // expected file although it has the highest order number.
    const auto k503 = [](const char* type) { return orderKey(type, kExtraKey, 0, 503); };
    const auto k501 = [](const char* type) { return orderKey(type, kKey, 15, 501); };
    const auto k502 = [](const char* type) { return orderKey(type, kKey, 16, 502); };
    // Sequence numbers run from 1 to 12 across the whole file rather than per order; the twelve
    // records plus the trailer make the 13 counted in the trailer.
    const QByteArray expected =
        r10(k503("10"), "9", "00000000", "22062016", "80,00", QStringLiteral("ANA PEREIRA"), "1", "00011144477735",
            QStringLiteral("REPASSE DE CONSIGNAÇÃO"), "777", 1) +
        r12(k503("12"), cash(), "05", "80,00", "22062016", "80,00", 2) +
        r13(k503("13"), cash(), "100000", "80,00", 3) +
        r10(k501("10"), "2", "02062016", "20062016", "300,00", kCompanyName, "2", "11222333000181",
            QStringLiteral("PAGAMENTO DA NF 123SERVIÇO PRESTADO"), "0", 4) +
        r11(k501("11"), "10011", "10062016", "300,00", "300,00", 5) +
        r12(k501("12"), bank("778"), "01", "350,00", "20062016", "250,00", 6) +
        r13(k501("13"), bank("778"), "114008", "250,00", 7) +
        r14(k501("14"), "02", "0", QString(), "50,00", 8) +
        r10(k502("10"), "2", "03062016", "21062016", "100,00", kCompanyName, "2", "11222333000181",
            QStringLiteral("."), "0", 9) +
        r11(k502("11"), "10021", "15062016", "100,00", "100,00", 10) +
        r12(k502("12"), bank("778"), "01", "350,00", "21062016", "100,00", 11) +
        r13(k502("13"), bank("778"), "114008", "100,00", 12) + trailer(428, "000013");
    // Byte-exact comparison, so padding, accents and separators all count.
    EXPECT_TRUE(sameBytes(file(QStringLiteral("OPS0616.TXT")), expected));
    // Valid data must leave the log empty; on failure the rows are printed.
    EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
    // Each line is 430 bytes including its newline, so mid(3 * 430, 60) is the 60-byte key of the
    // fourth record, order 501's record 10, noted for journal entry 1.
    EXPECT_EQ(keys(), QStringList{QStringLiteral("1=10") + QString::fromLatin1(expected.mid(3 * 430, 60))});
    // The bank movements of orders 501 and 502 leave the bank account; the
    // extra-budget cash payment feeds nothing.
    EXPECT_EQ(crossCheckRows(), QStringList{QStringLiteral("BANCO=001 AGENCIA=1234 CONTA=000000012345 DIGVERIF=6 "
                                                           "TIPOCONTA=1 TIPO=SAI FONTERECURSO=114008 OPS=350 ERRO=ERRO")})
        << crossCheckRows().join(u'\n').toStdString();
}

namespace {

// One edge case of OPS: the rows it adds to the fixture, the record types of
// the file in order (trailer left out), fields of its lines (line, first
// position and text, positions as the court's layout counts them) and the log.
struct FieldAt
{
    // The 1-based line among the records, counted after the trailer is removed.
    int line;
    // The 1-based column where the text starts.
    int position;
    // UTF-8 text, compared after the line is decoded from Windows-1252.
    const char* text;
};
// Declared ahead because OpsCase::seed takes an OpsEdge, while OpsEdge's parameter type is
// OpsCase.
class OpsEdge;
struct OpsCase
{
    // Also becomes the test name through the generator in INSTANTIATE_TEST_SUITE_P, so it must be
    // unique and a valid identifier.
    const char* name;
    // Runs on the test's own fixture before the option is set and before the run.
    std::function<void(OpsEdge&)> seed;
    // Record types of every line in order, without the trailer.
    std::vector<const char*> records;
    std::vector<FieldAt> fields;
    // Compared whole; when left empty the case expects no log row at all.
    QStringList log = {};
    // Written empty before the run and removed right after it.
    bool marker = false;  // the marker file "teste.crc" in the program's folder
    bool dotacao = false; // the option "Preservar Dotação Antiga"
};

// The using declarations make the fixture's protected seeding helpers public so the lambdas in
// kOpsCases, which live outside the class, can call them.
class OpsEdge : public PaymentOrderTest, public ::testing::WithParamInterface<OpsCase>
{
public:
    using PaymentOrderTest::commitment;
    using PaymentOrderTest::creditor;
    using PaymentOrderTest::exec;
    using PaymentOrderTest::insert;
    using PaymentOrderTest::installment;
    using PaymentOrderTest::order;
    using PaymentOrderTest::paidCommitment;
    using PaymentOrderTest::settlement;
    using PaymentOrderTest::split;
    using PaymentOrderTest::withholding;
};

// Builds an ERRO log row of kind, file, field, line, description and menu path joined by "|", the
// same shape as the ADVERTENCIA rows spelled out in full.
QString errorRow(int line, const char* field, const QString& description, const char* path)
{
    return QStringLiteral("ERRO|OPS0616.TXT|") + QString::fromUtf8(field) + u'|' + QString::number(line) + u'|' +
           description + u'|' + QString::fromUtf8(path);
}

// Each entry becomes a separate test with a new fixture, so rows seeded by one case never reach
// another.
const OpsCase kOpsCases[] = {
    {"ExtraBudgetOrderWithItsOwnNumber",
     [](OpsEdge& f) {
         // FICHA 302 makes the order extra-budget: record 10 expects type 9 with a zero date at
         // 61, and the order number 503 both in the key at 49 and as external number at 417.
         f.commitment(2001, 40, QDate(2016, 6, 1), "80.00", {{"FICHA", 302}, {"CODIF", 2}});
         f.order(503, QDate(2016, 6, 22), QStringLiteral("REPASSE"));
         // No settlement is seeded, so no record 11 appears between records 10 and 12.
         f.split({4, 503, 2001, 1, 40, QDate(2016, 6, 22), "80.00", QStringLiteral("55"), "2"});
     },
     {"10", "12", "13"},
     {{1, 49, "000000000503"}, {1, 61, "900000000"}, {1, 417, "000503"}, {2, 85, "000000000000055"}}},
    {"OrderPaidOnTwoDatesRepeatsNothing",
     [](OpsEdge& f) {
         // Splits on two dates give two groups of records, each record 10 with its own date and
         // amount: 10062016 with 100,00, then 15062016 with 50,00.
         f.paidCommitment(601, QDate(2016, 6, 10));
         f.split({10, 601, 1001, 1, 15, QDate(2016, 6, 10), "100.00", QStringLiteral("11"), "2"});
         f.split({11, 601, 1001, 1, 15, QDate(2016, 6, 15), "50.00", QStringLiteral("12"), "2"});
         f.withholding(601, 1001, 1, 801, "7.00", 1, 1);
     },
     {"10", "11", "12", "13", "14", "10", "11", "12", "13"},
     {{1, 70, "100620160000000100,00"},
      {2, 88, "0000000100,00"},
      {5, 61, "01"},
      {5, 119, "0000000007,00"},
      {6, 70, "150620160000000050,00"},
      {7, 88, "0000000050,00"},
      {8, 123, "0000000050,00"}}},
    {"OrderPaidOnlyThroughWithholdings",
     [](OpsEdge& f) {
         f.paidCommitment(602, QDate(2016, 6, 12));
         // The only split is a DESCONTO without a payment type, so record 12 uses split number 20
         // as its document with zeros at 102 and 123, and record 13 has zero at 106; record 10
         // still shows 40,00.
         f.split({20, 602, 1001, 1, 15, QDate(2016, 6, 12), "40.00", QStringLiteral("DESCONTO")});
         // Expected as record 14 with type 99 and the description DESCONTO EXTRA.
         f.withholding(602, 1001, 1, 802, "40.00", 5, 1);
     },
     {"10", "11", "12", "13", "14"},
     {{1, 78, "0000000040,00"},
      {3, 85, "000000000000020"},
      {3, 102, "0000000000,00"},
      {3, 123, "0000000000,00"},
      {4, 106, "0000000000,00"},
      {5, 61, "99000000DESCONTO EXTRA"},
      {5, 119, "0000000040,00"}}},
    {"CashAccountReportsTheMonthsCashTotal",
     [](OpsEdge& f) {
         f.paidCommitment(603, QDate(2016, 6, 12));
         // Order 603 is paid in cash; record 12 expects the cash account at 61, then 15 nines and
         // type 05 at 85.
         f.split({30, 603, 1001, 1, 15, QDate(2016, 6, 12), "30.00", QVariant(), "1", true});
         // Another order of the month paid in cash, and a withholding on cash, which does not count.
         f.commitment(1002, 16, QDate(2016, 6, 3), "100.00");
         f.order(604, QDate(2016, 6, 13), QStringLiteral("OUTRO"));
         // Both cash records 12 report 75,50 at 102, which is 30,00 plus 45,50, while 123 keeps
         // each order's own 30,00 and 45,50.
         f.split({31, 604, 1002, 1, 16, QDate(2016, 6, 13), "45.50", QVariant(), "1", true});
         // This 9,00 cash DESCONTO is left out of the 75,50; commitment 1002 has no settlement, so
         // order 604 gets no record 11.
         f.split({32, 604, 1002, 1, 16, QDate(2016, 6, 13), "9.00", QStringLiteral("DESCONTO"), "1", true});
     },
     {"10", "11", "12", "13", "10", "12", "13"},
     {{3, 61, "019999999999999999999903"},
      {3, 85, "99999999999999905"},
      {3, 102, "0000000075,50"},
      {3, 123, "0000000030,00"},
      {6, 102, "0000000075,50"},
      {6, 123, "0000000045,50"}}},
    {"ChequeWithALetterOrZeroAndTheMarkerWarnings",
     [](OpsEdge& f) {
         // Cheques A12, 0 and ABC are each replaced by their split number with type 01 (41, 42, 43
         // at position 85); the single warning is for ABC.
         f.paidCommitment(605, QDate(2016, 6, 14));
         f.split({41, 605, 1001, 1, 15, QDate(2016, 6, 14), "10.00", QStringLiteral("A12"), "2"});
         f.split({42, 605, 1001, 1, 15, QDate(2016, 6, 14), "20.00", QStringLiteral("0"), "2"});
         f.split({43, 605, 1001, 1, 15, QDate(2016, 6, 14), "5.00", QStringLiteral("ABC"), "2"});
     },
     {"10", "11", "12", "13", "12", "13", "12", "13"},
     {{3, 85, "00000000000004101"}, {5, 85, "00000000000004201"}, {7, 85, "00000000000004301"}},
     {QStringLiteral("ADVERTENCIA|OPS0616.TXT|Numero de Documento do Pagamento|1|A Ordem de Pagamento \"605\" esta "
                     "com o Numero do Documento inválido (\"ABC\") para Tipo de Documento \"CHEQUE\". (Só pode "
                     "conter numeros). O arquivo poderá ser validado, porem se der erros de ordem de pagamento, "
                     "reveja estes pagamentos.|Contas > Ordem de Pagamento > Campo Numero do Documento")},
     true},
    {"SettlementNumberOfSevenCharactersKeepsItsLastSix",
     [](OpsEdge& f) {
         // Commitment 123456 with settlement 1 makes 1234561, seven characters, and record 11
         // keeps the last six, 234561, followed by 12062016.
         f.commitment(123456, 17, QDate(2016, 6, 4), "80.00");
         f.settlement(123456, 1, QDate(2016, 6, 12), "80.00", "RECIBO");
         f.installment(123456, 1, "80.00", 1);
         f.order(606, QDate(2016, 6, 20), QStringLiteral("DIÁRIA"));
         f.split({50, 606, 123456, 1, 17, QDate(2016, 6, 20), "80.00", QStringLiteral("90"), "2"});
     },
     {"10", "11", "12", "13"},
     {{2, 61, "23456112062016"}}},
    {"RemainderWithARegisteredSettlement",
     [](OpsEdge& f) {
         // A 2015 commitment inserted directly; the key at position 3 is expected to come from its
         // CFPRO_ANT and CATEC_ANT.
         f.insert("DESPES", {{"PKEMP", 1500},
                             {"FICHA", 309},
                             {"NEMPG", 901},
                             {"DATAE", QDate(2015, 11, 10)},
                             {"TPEM", QStringLiteral("OR")},
                             {"VADEM", QStringLiteral("400.00")},
                             {"CODIF", 1},
                             {"CFPRO_ANT", QStringLiteral("10.301.0011.2006")},
                             {"CATEC_ANT", QStringLiteral("3.3.90.30.00")}});
         // The settlement row is dated 01122015, yet record 11 expects the number and date
         // registered below.
         f.settlement(1500, 1, QDate(2015, 12, 1), "400.00", "RECIBO");
         f.installment(1500, 1, "400.00", 1);
         f.order(701, QDate(2016, 6, 9), QStringLiteral("RESTOS"));
         f.split({60, 701, 1500, 1, 901, QDate(2016, 6, 9), "400.00", QStringLiteral("91"), "2"});
         // Number 55 and date 20122015 replace the settlement's own values in record 11; record 10
         // expects type 3 and the commitment date 10112015 at 61.
         f.insert("TCEQV_LIQRESTOS", {{"EMPRESA", 3},
                                      {"NUMEMP", 901},
                                      {"NUMOP", 701},
                                      {"NUMLIQ", 55},
                                      {"DATALIQ", QDate(2015, 12, 20)},
                                      {"VALORLIQ", QStringLiteral("400.00")}});
     },
     {"10", "11", "12", "13"},
     {{1, 3, "0011030110301200633903000"},
      {1, 61, "310112015"},
      {2, 61, "000055201220150000000400,000000000400,00"}}},
    {"CreditorsOfElevenAndFourteenDigits",
     [](OpsEdge& f) {
         // An 11-digit CPF with a wrong check digit is padded to 00011144477700 and logged under
         // "CPF do Credor".
         f.creditor(3, 2, QStringLiteral("111.444.777-00"), QStringLiteral("CPF INVÁLIDO"));
         // The invalid CNPJ is written as 11222333000100 and logged under "CNPJ do Credor".
         f.creditor(4, 1, QStringLiteral("11.222.333/0001-00"), QStringLiteral("CNPJ INVÁLIDO"));
         // A creditor with no number is written as 14 zeros and logged under "CNPJ/CPF do Credor".
         f.creditor(5, 1, QVariant(), QStringLiteral("SEM DOCUMENTO"));
         f.commitment(1001, 15, QDate(2016, 6, 2), "10.00", {{"CODIF", 3}});
         f.commitment(1002, 16, QDate(2016, 6, 2), "10.00", {{"CODIF", 4}});
         f.commitment(1003, 17, QDate(2016, 6, 2), "10.00", {{"CODIF", 5}});
         for (int i = 0; i < 3; ++i) {
             f.order(801 + i, QDate(2016, 6, 5), QStringLiteral("X"));
             f.split({70 + i, 801 + i, 1001 + i, 1, 15 + i, QDate(2016, 6, 5), "10.00", QStringLiteral("7"), "2"});
         }
     },
     {"10", "12", "13", "10", "12", "13", "10", "12", "13"},
     {{1, 142, "00011144477700"}, {4, 142, "11222333000100"}, {7, 142, "00000000000000"}},
     {errorRow(1, "CPF do Credor", QStringLiteral("O CNPJ/CPF do credor precisa ser válido. Nº da Ordem Pagto: \"801\"."),
               "Contas > Ordem de Pagamento"),
      errorRow(4, "CNPJ do Credor", QStringLiteral("O CNPJ do credor precisa ser válido. Nº da Ordem Pagto: \"802\"."),
               "Contas > Ordem de Pagamento"),
      errorRow(7, "CNPJ/CPF do Credor",
               QStringLiteral("O CNPJ/CPF do credor precisa ser informado. Nº da Ordem Pagto: \"803\"."),
               "Contas > Ordem de Pagamento")}},
    {"ChecksOfTheTreasurerAndTheKeyInTheirOrder",
     [](OpsEdge& f) {
         f.exec(QStringLiteral("UPDATE TABEMPRESA SET NOME_TESOU = NULL, CPF_TESOU = NULL"));
         f.insert("DESDIS", {{"FICHA", 303},
                             {"EMPRESA", 3},
                             {"PROGRAMA", QStringLiteral("0010")},
                             {"FUNCAO", QStringLiteral("99")},
                             {"SUBFUNCAO", QStringLiteral("999")},
                             {"PROJATIV", QStringLiteral("2005")},
                             {"CATEGORIA", QStringLiteral("3")},
                             {"GRUPO", QStringLiteral("3")},
                             {"MODALIDADE", QStringLiteral("90")},
                             {"ELEMENTO", QStringLiteral("39")},
                             {"DESDOBRO", QStringLiteral("01")},
                             {"EXTRA", QStringLiteral("N")},
                             {"BALCO", QStringLiteral("333903900")}});
         f.commitment(1001, 15, QDate(2016, 6, 2), "10.00", {{"FICHA", 303}});
         f.order(801, QDate(2016, 6, 5), QStringLiteral("X"));
         f.split({70, 801, 1001, 1, 15, QDate(2016, 6, 5), "10.00", QStringLiteral("7"), "2"});
         // An extra-budget order: function "00" and subfunction "000" are not checked.
         f.commitment(2001, 40, QDate(2016, 6, 1), "80.00", {{"FICHA", 302}});
         f.order(802, QDate(2016, 6, 5), QStringLiteral("Y"));
         f.split({71, 802, 2001, 1, 40, QDate(2016, 6, 5), "80.00", QStringLiteral("8"), "2"});
     },
     {"10", "12", "13", "10", "12", "13"},
     {{1, 367, "                                                  000802"}, {4, 11, "99999"}},
     {errorRow(1, "CPF do Responsavel (Tesoureiro)", QStringLiteral("O CPF do Tesoureiro não foi informado."),
               "Contas > Cadastros Auxiliares > Entidades Contábeis > Aba Cargos da Entidade > Campo Tesoureiro"),
      errorRow(1, "Nome do Responsavel (Tesoureiro)", QStringLiteral("O Nome do Tesoureiro não foi informado."),
               "Contas > Cadastros Auxiliares > Entidades Contábeis > Aba Cargos da Entidade > Campo Tesoureiro"),
      errorRow(4, "Código Função", QStringLiteral("O código 99 de Função não existe na tabela oficial do TCE"), ""),
      errorRow(4, "Código Sub Função", QStringLiteral("O código 999 de Sub Função não existe na tabela oficial do TCE"),
               "")}},
    {"CommitmentsOf2012UnderTheOption",
     [](OpsEdge& f) {
         // Two remainders of 2012: one keeps its category of 2012, the other
         // none; the second is paid by two orders and checked once.
         for (int i = 0; i < 2; ++i)
             f.insert("DESPES", {{"PKEMP", 1200 + i},
                                 {"FICHA", 309},
                                 {"NEMPG", 120 + i},
                                 {"DATAE", QDate(2012, 3, 10)},
                                 {"TPEM", QStringLiteral("OR")},
                                 {"VADEM", QStringLiteral("100.00")},
                                 {"CODIF", 1},
                                 {"CFPRO_ANT", QStringLiteral("10.301.0011.2006")},
                                 {"CATEC_ANT", QStringLiteral("3.3.90.30.00")},
                                 {"CATEC_ANT2", i == 0 ? QVariant(QStringLiteral("3.3.90.36.07")) : QVariant()}});
         for (int i = 0; i < 3; ++i) {
             f.order(710 + i, QDate(2016, 6, 9), QStringLiteral("RESTOS"));
             f.split({80 + i, 710 + i, i == 0 ? 1200 : 1201, 1, i == 0 ? 120 : 121, QDate(2016, 6, 9), "10.00",
                      QStringLiteral("5"), "2"});
         }
     },
     {"10", "12", "13", "10", "12", "13", "10", "12", "13"},
     {{1, 3, "0011030110301200633903607"}, {4, 3, "0011030110301200633903000"}, {7, 3, "0011030110301200633903000"}},
     {QStringLiteral("ADVERTENCIA|OPS0616.TXT|Dotação de 2012|4|Alguns Empenhos de 2012 podem ocorrer inconsistências "
                     "devido a sua validade para este periodo e será necessário parametriza-lo conforme foi declarado "
                     "em 2012. Marque a opção nesta tela \"Preservar dotação antiga\" e altere o parametro. Empenho: "
                     "\"121\"|Este Sistema > Configurações > Categoria Economica ")},
     false,
     true},
};

// The lambda returns the case name as the test name.
INSTANTIATE_TEST_SUITE_P(PaymentOrderFile, OpsEdge, ::testing::ValuesIn(kOpsCases),
                         [](const ::testing::TestParamInfo<OpsCase>& info) { return std::string(info.param.name); });

TEST_P(OpsEdge, Case)
{
    const OpsCase& c = GetParam();
    c.seed(*this);
    // Set after seeding and before the run; false unless the case asks for it.
    m_engine->context().options.dotacao = c.dotacao;
    const QString marker = platform::programDir() + QStringLiteral("teste.crc");
    if (c.marker) {
        // The QFile closes at the end of this block and leaves an empty marker file.
        QFile f(marker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    run("OPS");
    // Removed straight after the run, so the cases that follow run without the marker.
    if (c.marker)
        QFile::remove(marker);

    // Splitting on newlines leaves an empty last element after the final newline, which the next
    // line drops.
    QList<QByteArray> lines = file(QStringLiteral("OPS0616.TXT")).split('\n');
    lines.removeLast();
    ASSERT_FALSE(lines.isEmpty());
    // The trailer must start with 99 followed by 420 spaces; it is then removed so that case line
    // numbers count records only.
    EXPECT_TRUE(lines.last().startsWith("99" + QByteArray(420, ' ')));
    lines.removeLast();
    QStringList types;
    for (const QByteArray& l : lines) {
        // Each record line must be exactly 429 bytes.
        EXPECT_EQ(l.size(), 429) << l.toStdString();
        types.append(QString::fromLatin1(l.left(2)));
    }
    QStringList expectedTypes;
    for (const char* t : c.records)
        expectedTypes.append(QString::fromLatin1(t));
    EXPECT_EQ(types.join(u' '), expectedTypes.join(u' '));
    for (const FieldAt& f : c.fields) {
        // Stops the case before lines[f.line - 1] could index past the end.
        ASSERT_LE(f.line, lines.size()) << f.line;
        const QString text = QString::fromUtf8(f.text);
        // Positions are 1-based, hence the minus one; decoding from Windows-1252 makes an accented
        // letter such as Ç count as one character, as it does in the expected QString.
        EXPECT_EQ(platform::fromWin1252(lines[f.line - 1]).mid(f.position - 1, text.size()), text)
            << "line " << f.line << " position " << f.position;
    }
    // Checked in full, so one unexpected warning or error fails the case.
    EXPECT_EQ(logRows(), c.log);
}

// Without the chart-of-accounts option no journal key is noted; with it, each
// record 10 notes its key for the entries of its order.
TEST_F(PaymentOrderFile, JournalKeysOnlyWithTheOption)
{
    paidCommitment(601, QDate(2016, 6, 10));
    split({10, 601, 1001, 1, 15, QDate(2016, 6, 10), "100.00", QStringLiteral("11"), "2"});
    journalOrder(1, 601, QDate(2016, 6, 10));
    // The first run happens before keepJournalKeys, so it must note nothing.
    run("OPS");
    EXPECT_TRUE(keys().isEmpty());
    keepJournalKeys();
    run("OPS");
    // Order 601 has a single record 10, so exactly one key is noted.
    EXPECT_EQ(keys().size(), 1);
}

// The statements the writer runs do not grow with the month's orders.
TEST_F(PaymentOrderFile, StatementsDoNotGrowWithTheOrders)
{
    paidCommitment(601, QDate(2016, 6, 10));
    split({10, 601, 1001, 1, 15, QDate(2016, 6, 10), "100.00", QStringLiteral("11"), "2"});
    // The first run is excluded; the baseline is a repeated run with a single order.
    run("OPS");
    const std::uint64_t before = executions();
    run("OPS");
    const std::uint64_t one = executions() - before;
    // Twenty more orders, each with a split and a withholding of its own.
    for (int i = 0; i < 20; ++i) {
        order(900 + i, QDate(2016, 6, 11), QStringLiteral("MAIS"));
        split({100 + i, 900 + i, 1001, 1, 15, QDate(2016, 6, 11), "1.00", QString::number(500 + i), "2"});
        withholding(900 + i, 1001, 1, 900 + i, "0.10", 1, 1);
    }
    const std::uint64_t start = executions();
    run("OPS");
    // Equality means the number of statements does not depend on how many orders, splits or
    // withholdings the month holds.
    EXPECT_EQ(executions() - start, one);
}

} // namespace
