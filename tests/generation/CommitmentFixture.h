/*
 * Tests derive from CommitmentTest, whose SetUp seeds the rows described below on top of
 * MonthlyTest's. Each test then adds its own rows through commitment, settlement and journalLine,
 * which all write through insert. When a test needs journal keys, it calls keepJournalKeys before
 * running a writer and reads the result with keys(). Expected log rows are built with error(), and
 * expected output fields with N, V and Seq. executions() lets a test count the statements a run
 * issues by comparing the value before and after.
 */
#pragma once

// What the tests of the commitment and settlement files share: the health
// fund (entity 3) with the sheet of its health services and a sheet of
// remainders of 2015, two authorisers of the sheet's unit (the first by key
// answers for it), a company and a person as creditors, the month's journal
// when a test keeps the chart-of-accounts option on, and the fields of the
// expected lines typed from the court's layouts.

#include "MonthlyFixture.h"

namespace gentest {

// A number field: the digits, zero-padded to the width.
inline Field N(const QString& digits, int width)
{
    // rightJustified pads on the left and, with its default of no truncation, leaves longer text
    // whole. For example, N("42", 5) builds its field from "00042".
    return F(digits.rightJustified(width, u'0'), width);
}
// An amount field: "1250,50" zero-padded to the width.
inline Field V(const char* amount, int width)
{
    // The amount keeps its decimal comma; V("1250,50", 10) builds its field from "0001250,50".
    return F(QString::fromLatin1(amount).rightJustified(width, u'0'), width);
}
inline Field Seq(int seq)
{
    // The six-digit line sequence; for example, Seq(7) builds "000007".
    return N(QString::number(seq), 6);
}

class CommitmentTest : public MonthlyTest
{
protected:
    // FICHA codes for the two DESDIS sheets: 301 has EXTRA "N" and 309 has EXTRA "S". kCompany and
    // kPerson are the CODIF codes of the two DESFOR creditors.
    static constexpr int kSheet = 301;
    static constexpr int kRemainders = 309;
    static constexpr int kCompany = 1;
    static constexpr int kPerson = 2;

    // The key of the health sheet with the window's organ 03 and unit 01.
    inline static const QString kKey = QStringLiteral("0010030110301200533903901");

    // MonthlyTest::SetUp runs first so that insert has its database. The fund's TABEMPRESA row
    // goes in before the sheets and authorisers that refer to kFundo.
    void SetUp() override
    {
        MonthlyTest::SetUp();
        insert("TABEMPRESA",
               {{"EMPRESA", kFundo}, {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")}, {"COD_UNID", 1}});
        sheet(kSheet, "N", "333903900");
        sheet(kRemainders, "S", "321110000");
        insert("TABAUTORIZADOR", {{"CODIGO", 5},
                                  {"PODER", QStringLiteral("01")},
                                  {"ORGAO", QStringLiteral("03")},
                                  {"UNIDADE", QStringLiteral("01")},
                                  {"CPF", QStringLiteral("111.444.777-35")},
                                  {"NOME", QStringLiteral("MARIA DA SILVA")}});
        // The second authoriser shares the first one's power, organ and unit and differs only by
        // key and CPF. Tests that pick an authoriser therefore see two candidates.
        insert("TABAUTORIZADOR", {{"CODIGO", 9},
                                  {"PODER", QStringLiteral("01")},
                                  {"ORGAO", QStringLiteral("03")},
                                  {"UNIDADE", QStringLiteral("01")},
                                  {"CPF", QStringLiteral("012.345.678-90")},
                                  {"NOME", QStringLiteral("JOSÉ SUBSTITUTO")}});
        // The company gets CODTIP 1 and the person CODTIP 2. Per CommitmentRules.CreditorKind,
        // tipoCredor maps these to "2" and "1". Both tax numbers are among those
        // checkCreditorTaxNumber accepts as Valid.
        creditor(kCompany, 1, QStringLiteral("11.222.333/0001-81"), QStringLiteral("FARMÁCIA CENTRAL LTDA"));
        creditor(kPerson, 2, QStringLiteral("111.444.777-35"), QStringLiteral("ANA PEREIRA"));
    }

    // Both sheets share every budget classification column and the power/organ/unit 01/03/01. Only
    // EXTRA and BALCO vary.
    void sheet(int ficha, const char* extra, const char* balco)
    {
        insert("DESDIS", {{"FICHA", ficha},
                          {"EMPRESA", kFundo},
                          {"PROGRAMA", QStringLiteral("0010")},
                          {"FUNCAO", QStringLiteral("10")},
                          {"SUBFUNCAO", QStringLiteral("301")},
                          {"PROJATIV", QStringLiteral("2005")},
                          {"CATEGORIA", QStringLiteral("3")},
                          {"GRUPO", QStringLiteral("3")},
                          {"MODALIDADE", QStringLiteral("90")},
                          {"ELEMENTO", QStringLiteral("39")},
                          {"DESDOBRO", QStringLiteral("01")},
                          {"FONGRUPO", QStringLiteral("1")},
                          {"FONCODIGO", QStringLiteral("14")},
                          {"VINGRUPO", QStringLiteral("008")},
                          {"EXTRA", QString::fromLatin1(extra)},
                          {"BALCO", QString::fromLatin1(balco)},
                          {"PODER", QStringLiteral("01")},
                          {"ORGAO", QStringLiteral("03")},
                          {"UNIDADE", QStringLiteral("01")}});
    }

    // UF and CEP are QVariants with defaults, so a test can pass another value, or a null
    // QVariant, to store NULL.
    void creditor(int codif, int codtip, const QVariant& insmf, const QString& nome,
                  const QVariant& uf = QStringLiteral("SP"), const QVariant& cep = QStringLiteral("13560-000"))
    {
        insert("DESFOR", {{"CODIF", codif},
                          {"NOME", nome},
                          {"CODTIP", codtip},
                          {"INSMF", insmf},
                          {"INEST", QStringLiteral("123.456.789")},
                          {"NIM", QStringLiteral("4567")},
                          {"CEP", cep},
                          {"UF", uf}});
    }

    // A commitment (or a reinforcement, an annulment) of the health sheet.
    void commitment(int pkemp, int nempg, const QDate& date, const char* vadem, Row more = {})
    {
        // Defaults: an ordinary ("OR") commitment of the health sheet to the company, with REFORCO
        // "N".
        Row row = {{"PKEMP", pkemp},     {"FICHA", kSheet},  {"NEMPG", nempg},
                   {"DATAE", date},      {"TPEM", QStringLiteral("OR")},
                   {"VADEM", QString::fromLatin1(vadem)}, {"CODIF", kCompany},
                   {"REFORCO", QStringLiteral("N")}};
        // Each entry of more replaces every default with the same column name, compared as byte
        // strings; entries with new names are appended. For example, {{"CODIF", kPerson}} switches
        // the creditor, while an unknown column adds a new cell. If more repeats a column, its
        // later value wins.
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
        insert("DESPES", row);
    }

    void settlement(int pkemp, int numsub, const QDate& date, const char* vadem, const char* doc, Row more = {})
    {
        Row row = {{"PKEMP", pkemp},
                   {"NUMSUB", numsub},
                   {"DATAE", date},
                   {"VADEM", QString::fromLatin1(vadem)},
                   {"PRODU", QStringLiteral("LIQUIDAÇÃO DO SERVIÇO")},
                   {"DOC", doc ? QVariant(QString::fromUtf8(doc)) : QVariant()}};
        // Unlike commitment, extra columns are appended without replacing anything. Passing DOC
        // again would put the column twice in the row.
        for (auto& entry : more)
            row.push_back(entry);
        insert("DESLIQ", row);
    }

    void journalLine(int sequencia, int pkemp, const char* evento, const QString& chave, const QDate& date)
    {
        insert("CONDIA_TCE", {{"SEQUENCIA", sequencia},
                              {"UG", kFundo},
                              {"DATAE", date},
                              {"EVENTO", QString::fromLatin1(evento)},
                              {"CHAVE", chave},
                              {"PKEMP", pkemp}});
    }

    // The chart-of-accounts option on: the month's journal open and the key
    // table empty, as the run prepares them before its writers.
    void keepJournalKeys()
    {
        // The steps follow the order the run uses: enable the option, create the key table, then
        // reopen the journal. The journal is closed first so that its command, filter options and
        // parameters can be changed.
        m_engine->context().options.gerarPlanoConta = true;
        m_engine->criarChaveLnc();
        platform::ClientDataSet& journal = m_dm->CdsGerarLnc;
        journal.close();
        platform::FilterOptions options;
        options.caseInsensitive = true;
        journal.setFilterOptions(options);
        // Rows are limited to the fund's unit and to the context's month of 2016. Any other year
        // never matches.
        journal.setCommandText(QStringLiteral(
            "SELECT RECEIT, DESALD, PKEMP, EVENTO, CHAVE, ORDPGSEQ, BANCO, SEQUENCIA, EXTRA, CONTA FROM CONDIA_TCE "
            "WHERE UG = :UG AND EXTRACT(MONTH FROM DATAE) = :MES AND EXTRACT(YEAR FROM DATAE) = 2016"));
        journal.paramByName(QStringLiteral("UG")).setValue(kFundo);
        // Mes is text; toInt returns 0 for a non-numeric month, which matches no rows.
        journal.paramByName(QStringLiteral("MES")).setValue(m_engine->context().Mes.toInt());
        journal.open();
    }

    // The key table as "Sequencia=ChaveArquivo" rows, in the order noted.
    QStringList keys()
    {
        platform::ClientDataSet& t = m_engine->CdsChaveLnc();
        QStringList rows;
        // A key table that was never opened, for example when keepJournalKeys was not called,
        // gives an empty list instead of reading an inactive dataset.
        if (!t.isActive())
            return rows;
        for (t.first(); !t.eof(); t.next())
            rows << t.fieldByName(QStringLiteral("Sequencia")).asString() + u'=' +
                        t.fieldByName(QStringLiteral("ChaveArquivo")).asString().trimmed();
        return rows;
    }

    static QString error(const char* file, int line, const QString& field, const QString& description,
                         const QString& path)
    {
        // The order is status, file, field, then line. For example, error("EMP", 3, "CodConta",
        // "d", "p") gives "ERRO|EMP|CodConta|3|d|p".
        return QStringLiteral("ERRO|") + QString::fromLatin1(file) + u'|' + field + u'|' + QString::number(line) +
               u'|' + description + u'|' + path;
    }

    // A running total on the connection, so one value is meaningful only as a difference between
    // two readings.
    std::uint64_t executions() const { return m_dm->Conexao.connection().executionCount(); }
};

} // namespace gentest
