/*
 * Tests the contracts file CON0616.TXT, written by a run of "CON" for June 2016. Contracts,
 * commitments and amendments are inserted, and the test compares the exact bytes of the file and
 * the log rows. ContractsFile adds helpers over CommitmentTest. contract builds a CONTRATOS row
 * from defaults that a caller may override or extend column by column. amendment numbers its rows
 * from m_amendments. key and record assemble each expected 939-character record from Field widths,
 * checking every width on the way, so a wrong field shows by itself instead of as a shifted
 * record.
 */
#include "CommitmentFixture.h"

#include <QMap>

using namespace gentest;

namespace {

// Menu path that starts the resolver of most contract log rows. Some expected rows spell their own
// path differently and are written out in full.
const QString kContratos = QStringLiteral("Contas > Cadastros Auxiliares > Contratos");

// The fund's contracts (entity 3, organ 03 and unit 01 on the window), its
// company and person as contracted parties, its health sheet for the
// commitments made under them.
class ContractsFile : public CommitmentTest
{
protected:
    // Defaults derive from the signing date: published a day later, in force from signing until a
    // year less a day. For 2016-06-02 that ends on 2017-06-01, which record 10 shows as
    // "01062017".
    void contract(const char* codigo, int ano, const QDate& assinatura, const char* valor, Row more = {})
    {
        Row row = {{"CODIGO", QString::fromLatin1(codigo)},
                   {"ANO", ano},
                   {"EMPRESA", kFundo},
                   {"DTASSI", assinatura},
                   {"DTPUBL", assinatura.addDays(1)},
                   {"VIGENI", assinatura},
                   {"VIGENF", assinatura.addYears(1).addDays(-1)},
                   {"VALCON", QString::fromLatin1(valor)},
                   {"CODIF", kCompany}};
        // Each extra column replaces the default of the same name, or is appended when no default
        // has it. Names are compared by content through QByteArray, not by pointer.
        for (auto& [column, value] : more) {
            bool replaced = false;
            for (auto& [c, v] : row)
                if (QByteArray(c) == QByteArray(column)) {
                    v = value;
                    replaced = true;
                }
            if (!replaced)
                row.emplace_back(column, value);
        }
        insert("CONTRATOS", row);
    }
    void amendment(const char* contrato, const char* termo, const QDate& date, const char* valor, const char* tipo,
                   const QVariant& encerramento = QVariant())
    {
        // The pre-increment gives every amendment of a test its own CODIGO, starting at 1,
        // whatever contract it belongs to.
        insert("CONTRATOSADITAMENTO", {{"CODIGO", ++m_amendments},
                                       {"CONTRATO", QString::fromLatin1(contrato)},
                                       {"TERMO", QString::fromLatin1(termo)},
                                       {"DTLAN", date},
                                       {"VALOR", QString::fromLatin1(valor)},
                                       {"TIPOHIST", QString::fromUtf8(tipo)},
                                       {"DATAENCERRAMENTO", encerramento}});
    }

    // The contract's key: organ, unit, number, year and the digit 1.
    static std::vector<Field> key(const char* numero, const char* ano)
    {
        // The number and year go through N with widths 20 and 4. For "12" the number field is
        // eighteen zeros and then 12, which is also how the term test rebuilds the key from the
        // file.
        return {F("03", 2), F("01", 2), N(QString::fromLatin1(numero), 20), N(QString::fromLatin1(ano), 4), F("1", 1)};
    }
    // Order inside a record: the two-character type, the key, the record's own fields, then the
    // sequence field. The key vector is taken by value, so appending to it leaves the caller's key
    // untouched.
    static QByteArray record(const char* type, std::vector<Field> key, std::vector<Field> fields, int seq)
    {
        QString text = QString::fromLatin1(type);
        key.insert(key.end(), fields.begin(), fields.end());
        key.push_back(Seq(seq));
        for (const Field& f : key) {
            // Each field must already have its declared width. Otherwise the total below would
            // fail too, without saying which field was wrong.
            EXPECT_EQ(f.text.size(), f.width) << "field \"" << f.text.toStdString() << "\"";
            text += f.text;
        }
        // 939 is the record width of this file; the same number is passed to trailer and
        // wellFormed.
        EXPECT_EQ(text.size(), 939) << text.toStdString();
        // The file is compared as Windows-1252 bytes with CRLF endings, so accented text such as
        // "ÚNICO NA REGIÃO" must be encoded the same way here.
        return platform::toWin1252(text) + "\r\n";
    }

    int m_amendments = 0;
};

} // namespace

// Builds one month with every record kind. 0001/16 gets works, an extension and two increases and
// a decrease; 0012 exists in two years; 0012/16 is rescinded; 0020/16 is a waiver; 0021/16 is
// missing most procurement data. Two contracts must be left out.
TEST_F(ContractsFile, TheMonthsContractsWithTheirWorksExtensionsChangesOfValueAndRescission)
{
    insert("CADOBRA", {{"SEQUENCIAL", 5}, {"ANO", 2015}, {"EMPRESA", kFundo}});
    // Signed and amended in June, by inexigibility: works, an extension to an
    // earlier end, two increases and a decrease.
    contract("0001/16", 2016, QDate(2016, 6, 2), "1000.00",
             {{"MODALIDADE_LIC", QStringLiteral("11")},
              {"FUNDAMENTACAOLEGAL", QStringLiteral("01")},
              {"JUSTIFICATIVA", QStringLiteral("FORNECEDOR EXCLUSIVO")},
              {"RAZAOESCOLHA", QStringLiteral("ÚNICO NA REGIÃO")},
              {"PROCLIC", QStringLiteral("000007/16")},
              {"NPROLI", QStringLiteral("00077/2016")},
              {"NUM_INSTRCONTRATO", QStringLiteral("3")},
              {"TIPOCO", QStringLiteral("03")},
              {"OBJETO", QStringLiteral("MEDICAMENTOS")},
              {"TIPOCOOBRA", QStringLiteral("99")},
              {"NUMOBRA", 5}});
    // The commitment ties the contract to the fund's health sheet, linked through its CONTRATO
    // column.
    commitment(1001, 15, QDate(2016, 6, 3), "500.00", {{"CONTRATO", QStringLiteral("0001/16")}});
    amendment("0001/16", "T0001", QDate(2016, 6, 10), "100.00", "ACRÉSCIMO");
    amendment("0001/16", "T0002", QDate(2016, 6, 12), "50.00", "ACRÉSCIMO");
    amendment("0001/16", "T0003", QDate(2016, 6, 14), "-30.00", "SUPRESSÃO");
    // The extension with an end date becomes record 21, holding term "0004" and the amendment's
    // date "15062016", not a record 22, because its value is zero.
    amendment("0001/16", "T0004", QDate(2016, 6, 15), "0", "PRORROGAÇÃO DE PRAZO", QDate(2017, 5, 22));
    // Number 0012 in two years: the amendments of each stay with it. The
    // contract of 2015, by auction, amended in June; its legal basis,
    // justification and reason are not written.
    contract("0012/15", 2015, QDate(2015, 11, 20), "2000.00",
             {{"MODALIDADE_LIC", QStringLiteral("13")},
              {"FUNDAMENTACAOLEGAL", QStringLiteral("02")},
              {"JUSTIFICATIVA", QStringLiteral("NÃO SE APLICA")},
              {"RAZAOESCOLHA", QStringLiteral("MENOR PREÇO")},
              {"PROCLIC", QStringLiteral("000012/15")},
              {"NPROLI", QStringLiteral("00012/2015")},
              {"TIPOCO", QStringLiteral("02")},
              {"OBJETO", QStringLiteral("LIMPEZA")}});
    commitment(1002, 16, QDate(2016, 6, 4), "100.00", {{"CONTRATO", QStringLiteral("0012/15")}});
    // The amendment belongs to 0012/15 only. In the expected file its record 22 follows that
    // contract's record 10, and 0012/16 gets only its own rescission.
    amendment("0012/15", "T0001", QDate(2016, 6, 20), "200.00", "ACRÉSCIMO");
    // The contract of 2016, modality "1" (not 10 nor 11), rescinded in June.
    contract("0012/16", 2016, QDate(2016, 6, 21), "2000.00",
             {{"MODALIDADE_LIC", QStringLiteral("1")}, {"OBJETO", QStringLiteral("VIGILÂNCIA")}});
    commitment(1003, 17, QDate(2016, 6, 22), "100.00", {{"CONTRATO", QStringLiteral("0012/16")}});
    // A rescission of -400 yields two records: a record 22 with decrease 400 and value 1600 (2000
    // - 400), and a record 23 carrying the same numbers and the rescission date twice.
    amendment("0012/16", "T0001", QDate(2016, 6, 28), "-400.00", "RESCISÃO CONTRATUAL");
    // Waiver of basis "2" (read "02"): no justification nor reason needed.
    contract("0020/16", 2016, QDate(2016, 6, 25), "300.00",
             {{"MODALIDADE_LIC", QStringLiteral("10")},
              {"FUNDAMENTACAOLEGAL", QStringLiteral("2")},
              {"PROCLIC", QStringLiteral("000020/16")},
              {"OBJETO", QStringLiteral("CAPACITAÇÃO")}});
    // Inexigibility without basis, justification, reason and procedure, with a
    // year of two digits, contracted with a person.
    contract("0021/16", 16, QDate(2016, 6, 5), "10.00",
             {{"MODALIDADE_LIC", QStringLiteral("11")}, {"CODIF", kPerson}, {"OBJETO", QStringLiteral("PALESTRA")}});
    // Not in the file: signed in May without amendments in June, and another entity's.
    contract("0030/16", 2016, QDate(2016, 5, 10), "10.00", {{"MODALIDADE_LIC", QStringLiteral("13")}});
    // Both the signing and the amendment are in May, so nothing makes 0030/16 part of June's file.
    amendment("0030/16", "T0001", QDate(2016, 5, 11), "5.00", "ACRÉSCIMO");
    // Entity 1 is not the fund, so this contract is left out although it was signed in June.
    contract("0031/16", 2016, QDate(2016, 6, 10), "10.00", {{"EMPRESA", 1}});

    // Runs the contracts file for the fixture's month and entity; the file and log are read
    // afterwards.
    run("CON");

    // Record 10 splits the party around the dates and object: its document comes first, and its
    // name and kind follow the value. The procurement fields close the record.
    const auto r10 = [](std::vector<Field> key, std::vector<Field> party, const char* signed_, const char* published,
                        const char* start, const char* end, const char* kind, const QString& object,
                        const char* value, std::vector<Field> procurement, int seq) {
        std::vector<Field> fields = {party[0],     F(signed_, 8), F(published, 8), F(start, 8), F(end, 8),
                                     F(kind, 1),   T(object, 255), V(value, 13),  party[1],    party[2]};
        fields.insert(fields.end(), procurement.begin(), procurement.end());
        return record("10", key, fields, seq);
    };
    // Company and person differ in the kind field, "2" and "1", as well as in their document and
    // name.
    const std::vector<Field> company = {F("11222333000181", 14), T(QStringLiteral("FARMÁCIA CENTRAL LTDA"), 50),
                                        F("2", 1)};
    const std::vector<Field> person = {F("00011144477735", 14), T(QStringLiteral("ANA PEREIRA"), 50), F("1", 1)};
    // Procurement fields as the file writes them. For 0001/16, PROCLIC "000007/16" gives "000007"
    // and year "2016", NPROLI "00077/2016" gives "000772016", and NUM_INSTRCONTRATO "3" gives
    // "003".
    const auto procurement = [](const char* modality, const char* basis, const QString& justification,
                                const QString& reason, const char* proc, const char* procYear, const char* process,
                                const char* instrument, const char* subject) {
        return std::vector<Field>{F(modality, 2),       F(basis, 2),    T(justification, 250), T(reason, 245),
                                  N(QString::fromLatin1(proc), 8), F(procYear, 4), N(QString::fromLatin1(process), 20),
                                  F(instrument, 3),     F(subject, 2)};
    };
    const auto r22 = [](std::vector<Field> key, const char* term, const char* date, const char* increase,
                        const char* decrease, const char* value, int seq) {
        return record("22", key, {F(term, 4), F(date, 8), V(increase, 13), V(decrease, 13), V(value, 13), B(851)},
                      seq);
    };
    const auto k0021 = key("21", "16");
    const auto k001215 = key("12", "2015");
    const auto k0001 = key("1", "2016");
    const auto k001216 = key("12", "2016");
    const auto k0020 = key("20", "2016");
    // Records follow in this order: 0021/16, whose year was typed as 16, comes first, then
    // 0012/15, then the 2016 contracts by number. Each contract's records come right after its
    // record 10 and carry the running sequence 1 to 13. Values use a decimal comma ("1000.00"
    // becomes "1000,00"). Modality "1" is written "01" and basis "2" is written "02".
    const QByteArray expected =
        r10(k0021, person, "05062016", "06062016", "05062016", "04062017", "1", QStringLiteral("PALESTRA"), "10,00",
            procurement("11", "00", QString(), QString(), "", "0000", "", "000", "00"), 1) +
        r10(k001215, company, "20112015", "21112015", "20112015", "19112016", "2", QStringLiteral("LIMPEZA"),
            "2000,00", procurement("13", "00", QString(), QString(), "000012", "2015", "000122015", "000", "02"), 2) +
        r22(k001215, "0001", "20062016", "200,00", "0,00", "2200,00", 3) +
        r10(k0001, company, "02062016", "03062016", "02062016", "01062017", "1", QStringLiteral("MEDICAMENTOS"),
            "1000,00",
            procurement("11", "01", QStringLiteral("FORNECEDOR EXCLUSIVO"), QStringLiteral("ÚNICO NA REGIÃO"),
                        "000007", "2016", "000772016", "003", "03"),
            4) +
        record("11", k0001, {F("99", 2), F("0005", 4), F("2015", 4), T(QStringLiteral("MEDICAMENTOS"), 200), B(692)},
               5) +
        record("21", k0001, {F("0004", 4), F("15062016", 8), F("0010", 4), B(886)}, 6) +
        r22(k0001, "0001", "10062016", "100,00", "0,00", "1100,00", 7) +
        r22(k0001, "0002", "12062016", "50,00", "0,00", "1150,00", 8) +
        r22(k0001, "0003", "14062016", "0,00", "30,00", "970,00", 9) +
        r10(k001216, company, "21062016", "22062016", "21062016", "20062017", "1", QStringLiteral("VIGILÂNCIA"),
            "2000,00", procurement("01", "00", QString(), QString(), "", "0000", "", "000", "00"), 10) +
        r22(k001216, "0001", "28062016", "0,00", "400,00", "1600,00", 11) +
        record("23", k001216, {F("0001", 4), F("28062016", 8), F("28062016", 8), V("400,00", 13), V("1600,00", 13),
                               B(856)},
               12) +
        r10(k0020, company, "25062016", "26062016", "25062016", "24062017", "1", QStringLiteral("CAPACITAÇÃO"),
            "300,00", procurement("10", "02", QString(), QString(), "000020", "2016", "", "000", "00"), 13) +
        trailer(939, "000014");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("CON0616.TXT")), expected));

    // Contract 0021/16 is named by the number part only, and all five of its rows point to record
    // 1.
    const QString n = QStringLiteral(" Contrato: \"0021\" ");
    EXPECT_EQ(logRows(),
              (QStringList{
                  error("CON0616.TXT", 1, QStringLiteral("Fundamento Legal"),
                        QStringLiteral("O Fundamento Legal é Obrigatório.") + n,
                        kContratos + QStringLiteral(" > Campo Fundam. Legal ")),
                  error("CON0616.TXT", 1, QStringLiteral("Justificativa para Contratação"),
                        QStringLiteral("A Justificativa para Contratação é Obrigatório.") + n,
                        kContratos + QStringLiteral(" > Campo Justificativa para Contratação ")),
                  error("CON0616.TXT", 1, QStringLiteral("Razão da Escolha do Fornecedor"),
                        QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório.") + n,
                        kContratos + QStringLiteral(" > Campo Razão da Escolha do Fornecedor ")),
                  error("CON0616.TXT", 1, QStringLiteral("Numero/Ano da Licitação do Contrato"),
                        QStringLiteral("Numero/Ano da Licitação do Contrato é Obrigatório quando a modalidade da "
                                       "licitação for 10,11 ou 99.") +
                            n,
                        QStringLiteral("Contas > Cadastro Auxiliares > Contratos > Campo Nº Proc. Licit.")),
                  error("CON0616.TXT", 1, QStringLiteral("Ano do Contrato"),
                        QStringLiteral("O Ano do Contrato está Incorreto.") + n,
                        QStringLiteral("Contas > Cadastro Auxiliares > Contratos > Campo Ano.")),
              }));
}

// A contract without MODALIDADE_LIC, and works 6 whose contract lacks TIPOCOOBRA, each log one
// row: the modality on record 1 and the subject on record 2. The file still has to be well formed.
TEST_F(ContractsFile, AContractWithoutModalityAndAWorksWithoutSubjectAreLogged)
{
    insert("CADOBRA", {{"SEQUENCIAL", 6}, {"ANO", 2016}, {"EMPRESA", kFundo}});
    contract("0040/16", 2016, QDate(2016, 6, 2), "10.00", {{"NUMOBRA", 6}});
    commitment(1001, 15, QDate(2016, 6, 3), "5.00", {{"CONTRATO", QStringLiteral("0040/16")}});

    run("CON");

    EXPECT_TRUE(wellFormed(QStringLiteral("CON0616.TXT"), 939, true));
    EXPECT_EQ(logRows(),
              (QStringList{error("CON0616.TXT", 1, QStringLiteral("Modalidade da Licitação"),
                                 QStringLiteral("A Modalidade da Licitação é Obrigatório"),
                                 kContratos + QStringLiteral(" > Campo Modalidade da Licitação ")),
                           error("CON0616.TXT", 2, QStringLiteral("Sub Assunto do Contrato"),
                                 QStringLiteral("O código do Sub Assunto do contrato não pode ficar em branco. "
                                                "Contrato: \"0040\" "),
                                 kContratos + QStringLiteral(" > campo Tipo Contrato Obra"))}));
}

// Counts the statements a run executes through the fixture's executions(). The first run is set
// apart, and the second run of the same data gives the count of one run. Adding fifteen contracts,
// each with a rescission and an extension, must not change that count.
TEST_F(ContractsFile, TheStatementsDoNotGrowWithTheContracts)
{
    const auto contracts = [this](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            // Codes such as "0010/16": asprintf pads the number to four digits, as the contract
            // numbers of the other tests are typed.
            const QByteArray code = QString::asprintf("%04d/16", i).toLatin1();
            contract(code.constData(), 2016, QDate(2016, 6, 2), "10.00", {{"MODALIDADE_LIC", QStringLiteral("13")}});
            amendment(code.constData(), "T0001", QDate(2016, 6, 10), "-1.00", "RESCISÃO");
            amendment(code.constData(), "T0002", QDate(2016, 6, 11), "0", "PRORROGAÇÃO", QDate(2017, 7, 1));
        }
    };
    contracts(1, 2);
    run("CON");
    const auto first = executions();
    run("CON");
    const auto once = executions() - first;

    contracts(10, 15);
    const auto before = executions();
    run("CON");
    EXPECT_EQ(executions() - before, once);
    EXPECT_TRUE(wellFormed(QStringLiteral("CON0616.TXT"), 939, true));
}

// The number of a term in records 21, 22 (both sections) and 23 is the number
// part of the term as typed, zero-padded to four digits; a number part longer
// than that is cut and logged.
TEST_F(ContractsFile, TheTermNumberIsTheNumberPartOfTheTermInEveryRecord)
{
    // Term number parts from varied spellings: the letters before the digits and any "/year" are
    // dropped, "12" is padded to "0012", and "T12345/16" has five digits, so it is cut to "1234"
    // and logged.
    const struct
    {
        const char* contrato;
        const char* termo;
        const char* numero;
    } cases[] = {
        {"0051/16", "T001/16", "0001"}, {"0052/16", "T002/2016", "0002"}, {"0053/16", "001", "0001"},
        {"0054/16", "12", "0012"},      {"0055/16", "A-7/2016", "0007"},  {"0056/16", "0301/16", "0301"},
        {"0057/16", "T12345/16", "1234"},
    };
    // Each commitment gets its own key from 2001 onwards, so the seven contracts never share one.
    int pkemp = 2000;
    for (const auto& c : cases) {
        contract(c.contrato, 2016, QDate(2016, 6, 2), "1000.00", {{"MODALIDADE_LIC", QStringLiteral("13")}});
        ++pkemp;
        commitment(pkemp, pkemp, QDate(2016, 6, 3), "10.00", {{"CONTRATO", QString::fromLatin1(c.contrato)}});
        // An extension, an increase and a rescission (also a decrease): four records.
        amendment(c.contrato, c.termo, QDate(2016, 6, 10), "0", "PRORROGAÇÃO DE PRAZO", QDate(2017, 6, 30));
        amendment(c.contrato, c.termo, QDate(2016, 6, 12), "100.00", "ACRÉSCIMO");
        amendment(c.contrato, c.termo, QDate(2016, 6, 14), "-50.00", "RESCISÃO");
    }

    run("CON");

    QMap<QByteArray, QByteArrayList> termos; // contract number: the term of each record 21 to 23
    // In each record 21 to 23, the number field starts at offset 6 (type 2 + organ 2 + unit 2) and
    // is 20 wide. The term starts at offset 31 (6 + 20 + year 4 + digit 1) and is 4 wide.
    for (const QByteArray& line : file(QStringLiteral("CON0616.TXT")).split('\n'))
        if (line.startsWith("21") || line.startsWith("22") || line.startsWith("23"))
            termos[line.mid(6, 20)].append(line.left(2) + ':' + line.mid(31, 4));
    for (const auto& c : cases) {
        const QByteArray numero(c.numero);
        // Rebuilds the number field from the contract: "0057/16" gives "0057" and is then
        // zero-filled on the left to twenty characters.
        const QByteArray key = QByteArray(c.contrato).left(4).rightJustified(20, '0');
        EXPECT_EQ(termos.value(key),
                  (QByteArrayList{"21:" + numero, "22:" + numero, "22:" + numero, "23:" + numero}))
            << c.termo;
    }
    // The log keeps one row of each problem: one for the terms' field, one for the rescission's.
    const LogRows log = logRows();
    ASSERT_EQ(log.rows.size(), 2) << ::testing::PrintToString(log);
    for (const QString& row : log.rows) {
        EXPECT_TRUE(row.startsWith(QStringLiteral("ERRO|CON0616.TXT|Número do Termo"))) << row.toStdString();
        EXPECT_TRUE(row.contains(QStringLiteral("\"12345\""))) << row.toStdString();
        EXPECT_TRUE(row.endsWith(u'|' + kContratos)) << row.toStdString();
    }
}
