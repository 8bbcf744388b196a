/*
 * Builds a fund with extra-budget data on top of the commitment fixture, then gives the engine a
 * newly built resource-source cross-check. SetUp writes the type rows, then the extra-budget
 * sheets that name them, then the revenue and expense sheets that link to those sheets, then the
 * accounts and their details. All rows go through the base class's insert. After that, a test adds
 * its own movements with receipt, split and expense. crossCheck reads the engine's result dataset
 * back as sorted text, and record with operator+ build fixed-width expected lines byte for byte.
 */
#pragma once

// What the tests of the extra-budget files share: the fund's court types of
// extra-budget entries, its extra-budget sheets and the revenue and expense
// sheets that post to them, two bank accounts and a cash account with their
// sources, the cross-check of the run, and the fields of the expected lines
// typed from the court's layouts.

#include "CommitmentFixture.h"

#include "generation/FonteRecursoComparativo.h"

namespace gentest {

// Each test starts from the base fixture's rows plus those of SetUp; the constants name keys in
// those tables, so tests and expectations point at the same rows.
class ExtraBudgetTest : public CommitmentTest
{
protected:
    // Extra-budget sheets: INSS (type 1/2/5), deposits (type 2/1/0), one
    // without a registered type, one of remainders.
    static constexpr int kInss = 10;
    static constexpr int kDepositos = 11;
    // This sheet points at type code 99, and SetUp writes no TIPO_EXTRA row with that code.
    static constexpr int kSemTipo = 13;
    // Shares type 1 with kInss, but its BALCO 321100 starts with 3211 instead of 2188 like the
    // other sheets.
    static constexpr int kRestos = 12;
    // Revenue sheets (RECDIS) and expense sheets (DESDIS) posting to them.
    static constexpr int kReceitaInss = 501;
    static constexpr int kReceitaSemTipo = 502;
    static constexpr int kReceitaRestos = 503;
    static constexpr int kReceitaDepositos = 504;
    static constexpr int kDespesaInss = 601;
    static constexpr int kDespesaDepositos = 602;
    static constexpr int kDespesaRestos = 603;
    // Account details: bank account 123456 with sources 101008 and 100000,
    // the cash account with the source 399000 (neither group nor
    // especificação of the court's table), and a bank account 654321.
    static constexpr int kConta114 = 1;
    static constexpr int kConta100 = 2;
    static constexpr int kCaixa = 3;
    static constexpr int kOutraConta = 4;

    // Same text as both descriptions of type code 1, so tests can compare a generated description
    // against it.
    inline static const QString kDescInss = QStringLiteral("CONTRIBUIÇÃO AO INSS");

    void SetUp() override
    {
        // Runs first so that m_engine exists before the end of this method uses it.
        CommitmentTest::SetUp();
        // Codes 1 and 2 are the COD_TIPOEXTRA values the sheets below use; kInss and kRestos both
        // use code 1.
        type(1, 1, 2, 5, kDescInss);
        type(2, 2, 1, 0, QStringLiteral("DEPÓSITOS DIVERSOS"));
        extraSheet(kInss, "218810", "INSS DOS SERVIDORES", 1);
        extraSheet(kDepositos, "218820", "CAUÇÕES", 2);
        extraSheet(kSemTipo, "218830", "CONSIGNAÇÃO SEM TIPO", 99);
        extraSheet(kRestos, "321100", "RESTOS A PAGAR", 1);
        // Each revenue sheet is marked extra-budget with EXTRA = S and tied to its extra-budget
        // sheet through FICHA_EXTRA.
        for (auto [ficha, extra] : {std::pair{kReceitaInss, kInss}, std::pair{kReceitaSemTipo, kSemTipo},
                                    std::pair{kReceitaRestos, kRestos}, std::pair{kReceitaDepositos, kDepositos}})
            insert("RECDIS", {{"FICHA", ficha}, {"EMPRESA", kFundo}, {"EXTRA", QStringLiteral("S")},
                              {"FICHA_EXTRA", extra}});
        // All three expense sheets carry BALCO 218810, whichever sheet they link to.
        for (auto [ficha, extra] : {std::pair{kDespesaInss, kInss}, std::pair{kDespesaDepositos, kDepositos},
                                    std::pair{kDespesaRestos, kRestos}})
            insert("DESDIS", {{"FICHA", ficha}, {"EMPRESA", kFundo}, {"EXTRA", QStringLiteral("S")},
                              {"FICHA_EXTRA", extra}, {"BALCO", QStringLiteral("218810")}});
        account("123456", "1", "001", "1234");
        account("654321", "1", "001", "1234");
        // The cash account has class 3 and nulls for bank and agency, which uses the null branch
        // of account.
        account("77", "3", nullptr, nullptr);
        detail(kConta114, "123456", "1", "01", "008");
        detail(kConta100, "123456", "1", "00", "000");
        detail(kCaixa, "77", "3", "99", "000");
        detail(kOutraConta, "654321", "1", "00", "000");

        // The cross-check is built and prepared against the engine, then its unique_ptr is moved
        // into it, so the fixture keeps no pointer to it afterwards.
        auto comparativo = std::make_unique<generation::FonteRecursoComparativo>(*m_engine);
        comparativo->CriarARQ_FR_Comparativo(*m_engine);
        m_engine->setCrossCheckSetup(std::move(comparativo));
    }

    // Writes one TIPO_EXTRA row; the same text fills both the subtype and the detail description.
    void type(int codigo, int tipo, int sub, int det, const QString& descricao)
    {
        insert("TIPO_EXTRA", {{"CODIGO", codigo},
                              {"CODTIPO", tipo},
                              {"CODSUBTIPO", sub},
                              {"CODDESDSUBTIPO", det},
                              {"DESCR_SUBTIPO", descricao},
                              {"DESCR_DESDOBRA", descricao}});
    }
    // Adds an extra-budget sheet of kFundo; tipo is stored as COD_TIPOEXTRA, whether or not a
    // TIPO_EXTRA row has that code.
    void extraSheet(int extra, const char* balco, const char* descricao, int tipo)
    {
        insert("EXTRA", {{"EXTRA", extra},
                         {"EMPRESA", kFundo},
                         {"BALCO", QString::fromLatin1(balco)},
                         {"DESCRICAO", QString::fromUtf8(descricao)},
                         {"COD_TIPOEXTRA", tipo}});
    }
    // A null bank or agency pointer stores a null column, not an empty string.
    void account(const char* conta, const char* classe, const char* banco, const char* agencia)
    {
        insert("DESCON", {{"CONTA", QString::fromLatin1(conta)},
                          {"EMPRESA", kFundo},
                          {"CLASSPI", QString::fromLatin1(classe)},
                          {"BANCO", banco ? QVariant(QString::fromLatin1(banco)) : QVariant()},
                          {"AGENCIA", agencia ? QVariant(QString::fromLatin1(agencia)) : QVariant()}});
    }
    // Ties a CONTAD key to an account and the parts of its source; g, c and v are stored unchanged
    // as FONGRUPO, FONCODIGO and VINGRUPO.
    void detail(int contad, const char* conta, const char* g, const char* c, const char* v)
    {
        insert("DESCON_DETALHE", {{"CONTAD", contad},
                                  {"CONTA", QString::fromLatin1(conta)},
                                  {"FONGRUPO", QString::fromLatin1(g)},
                                  {"FONCODIGO", QString::fromLatin1(c)},
                                  {"VINGRUPO", QString::fromLatin1(v)}});
    }
    // Inserts a RECEIT row with both dates set to date; each entry of more either overrides the
    // default column of the same name or is added, so passing HISTO changes the history instead of
    // adding a second one.
    void receipt(int nlanc, int ficha, const QDate& date, const char* valor, Row more = {})
    {
        Row row = {{"NLANC", nlanc},
                   {"FICHA", ficha},
                   {"DTREC", date},
                   {"DTLAN", date},
                   {"VAREC", QString::fromLatin1(valor)},
                   {"HISTO", QStringLiteral("RECEITA EXTRA")}};
        for (auto& [column, value] : more) {
            bool replaced = false;
            // Names are compared as byte strings, not as pointers, and there is no break, so every
            // equal name gets the value.
            for (auto& [c, v] : row)
                if (QByteArray(c) == QByteArray(column)) {
                    v = value;
                    replaced = true;
                }
            if (!replaced)
                row.emplace_back(column, value);
        }
        insert("RECEIT", row);
    }
    // Inserts a RATEIO_PAGAMENTO row of kFundo; contad is a QVariant so a test can pass a null
    // account, and entries of more are appended as given with no replacement.
    void split(int id, int ordpg, int pkemp, const QDate& date, const char* valor, const QVariant& contad,
               Row more = {})
    {
        Row row = {{"ID", id},       {"EMPRESA", kFundo},  {"ORDPG", ordpg},
                   {"PKEMP", pkemp}, {"DTLAN", date},      {"VALOR", QString::fromLatin1(valor)},
                   {"CONTAD", contad}};
        for (auto& entry : more)
            row.push_back(entry);
        insert("RATEIO_PAGAMENTO", row);
    }
    // Inserts a DESPES row of type EX whose NEMPG equals pkemp, at a fixed date and with a zero
    // amount; only the sheet and PRODU vary.
    void expense(int pkemp, int ficha, const QString& produ)
    {
        insert("DESPES", {{"PKEMP", pkemp}, {"FICHA", ficha}, {"NEMPG", pkemp}, {"DATAE", QDate(2016, 6, 1)},
                          {"TPEM", QStringLiteral("EX")}, {"VADEM", QStringLiteral("0")}, {"PRODU", produ}});
    }

    // The cross-check rows as "bank agency account dv class direction source column=amount".
    QStringList crossCheck(const char* column)
    {
        // Walks the whole dataset from first to eof, so its cursor is left at the end.
        platform::ClientDataSet& cds = m_engine->CdsFR();
        QStringList rows;
        for (cds.first(); !cds.eof(); cds.next()) {
            const platform::Currency v = cds.fieldByName(QString::fromLatin1(column)).asCurrency();
            // Rows with zero in the chosen column are skipped, so each column lists only the rows
            // it moves.
            if (v.isZero())
                continue;
            QStringList cells;
            for (const char* f : {"BANCO", "AGENCIA", "CONTA", "DIGVERIF", "TIPOCONTA", "TIPO", "FONTERECURSO"})
                cells << cds.fieldByName(QString::fromLatin1(f)).asString();
            rows << cells.join(u' ') + u'=' + v.format(2);
        }
        // Sorting makes the result independent of the dataset's row order.
        rows.sort();
        return rows;
    }

    // Menu path with the sheet number in quotes and a trailing space; for 12 it matches the kPathA
    // text of the rules test.
    static QString pathA(int ficha)
    {
        return QStringLiteral("DUDOD > Configurações > Tipo Ficha Extra > Procure por FICHA: \"%1\" ").arg(ficha);
    }
};

// Joins the fields into one line and uses non-fatal expectations to check each field's declared
// width and the total width, so the line is still returned when a check fails. Example: fields of
// widths 3 and 5 with width 8 give 8 characters, and after toWin1252 and CR LF, 10 bytes.
inline QByteArray record(int width, const std::vector<Field>& fields)
{
    QString text;
    for (const Field& f : fields) {
        EXPECT_EQ(f.text.size(), f.width) << "field \"" << f.text.toStdString() << "\"";
        text += f.text;
    }
    EXPECT_EQ(text.size(), width) << text.toStdString();
    return platform::toWin1252(text) + "\r\n";
}
// Takes the left list by value and appends the right one, so a layout's field lists can be built
// from shared pieces without changing them.
inline std::vector<Field> operator+(std::vector<Field> a, const std::vector<Field>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace gentest
