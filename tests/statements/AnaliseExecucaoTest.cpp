// The next-year budget analysis: the account cut, the month's and December's
// simulated closing entries, the trial balance of June and December on a
// small journal (amounts worked out by hand from the fixture), its pages and
// its PDF, and the journal left as it was.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/db/Connection.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PdfExport.h"
#include "statements/monthly/AnaliseExecucao.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Checks the next-year budget analysis. It covers the account cut corteConta and the rounding
// Arredonda, the closing entries that SimulacaoEncerramento simulates for a month (CALCULO) and
// for December (REVERSO), and the trial balance that montaAnaliseExecucao builds from a small
// journal with those entries added. Helpers render entries and rows as '|'-joined text, so each
// case compares whole lists. The fixture tests lay pages out against golden dumps, run
// Orcamento_Anexo_I to show the journal is left unchanged with no transaction open, go from the
// print hub to a PDF, and drop a table to show that a failure yields no document.
Currency c(const char* texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

// An absent amount renders as empty text, so the unused side of an entry shows as nothing between
// two bars.
QString v(const std::optional<Currency>& x)
{
    return x ? x->format(2, true) : QString();
}

// A simulated entry as "lot|IE|account|D amount|C amount|history|TIPO", a
// header as "lot|IE|title".
QStringList lancamentos(const std::vector<LancamentoSimulado>& l)
{
    QStringList out;
    for (const LancamentoSimulado& x : l) {
        // A header entry has a title and no account, so it renders as three fields.
        if (x.cabecalho())
            out << QStringLiteral("%1|%2|%3").arg(x.IMP).arg(x.IE).arg(x.TITCO);
        else
            out << QStringList{QString::number(x.IMP), QString::number(x.IE), x.BALCO, v(x.DEBIT), v(x.CREDI), x.HISTO,
                               x.TIPO}
                       .join(u'|');
    }
    return out;
}

// A row as "code|DEVANT|CREANT|DEVMOV|CREMOV|DEVSAL|CRESAL", zeros empty.
QStringList linhas(const std::vector<LinhaAnalise>& l)
{
    // Zero amounts render as empty text, so a row with no amounts reads as its code followed by
    // six bars.
    const auto z = [](Currency x) { return x.isZero() ? QString() : x.format(2, true); };
    QStringList out;
    for (const LinhaAnalise& x : l)
        out << QStringList{x.BALCO, z(x.DEVANT), z(x.CREANT), z(x.DEVMOV), z(x.CREMOV), z(x.DEVSAL), z(x.CRESAL)}
                   .join(u'|');
    return out;
}

TEST(AnaliseExecucaoCorte, CodesOfHeadingsBecomeTheirLevel)
{
    const struct
    {
        const char* balco;
        const char* impresso;
        bool prefixo;
        const char* conta;
    } casos[] = {
        {"311100", "3111", true, "3111"}, {"310000", "31", true, "31"},       {"300000", "3", false, "300000"},
        {"311101", "311101", false, "311101"}, {"311110", "311110", false, "311110"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.balco);
        // A code with trailing zeros becomes its shorter level and a prefix: 311100 gives 3111 and
        // 310000 gives 31. A one-digit system code such as 300000 stays whole and is no prefix,
        // and codes that end in a non-zero digit stay as they are.
        const CorteConta corte = corteConta(QString::fromLatin1(k.balco));
        EXPECT_EQ(corte.impresso, QString::fromLatin1(k.impresso));
        EXPECT_EQ(corte.prefixo, k.prefixo);
        EXPECT_EQ(corte.conta, QString::fromLatin1(k.conta));
    }
    // Halves round away from zero on both signs: 10.005 gives 10.01 and −10.005 gives −10.01.
    // 10.0049 gives 10.00, because only the third decimal decides.
    EXPECT_EQ(Arredonda(2, c("10.005")), c("10.01"));
    EXPECT_EQ(Arredonda(2, c("-10.005")), c("-10.01"));
    EXPECT_EQ(Arredonda(2, c("10.0049")), c("10.00"));
}

// The month's entries: each condition of lot 700 alone, the result equal to
// the opening balance (no line), a zero result and both opening balances.
TEST(AnaliseExecucaoCalculo, EachConditionOfTheResult)
{
    // Every case expects both lot headers, even when lot 700 has no lines.
    const QString l700 = QStringLiteral("700|35|SISTEMA PATRIMONIAL");
    const QString l701 = QStringLiteral("701|35|SISTEMA ECONOMICO");
    // In the lot 701 templates, a loss debits 451101 and credits 491101, and a gain debits 491101
    // and credits 461101; %1 takes the amount.
    const QStringList perda{"701|35|491101||%1|492|", "701|35|451101|%1||491|"};
    const QStringList ganho{"701|35|491101|%1||469|", "701|35|461101||%1|470|"};
    const auto economico = [&](const QStringList& modelo, const char* valor) {
        QStringList out{l701};
        for (const QString& m : modelo)
            out << m.arg(QString::fromLatin1(valor));
        return out;
    };
    // o351 and o361 are the opening balances of 351101 and 361101, and r491 is the result on
    // 491101, where a negative value is a surplus. With o351 = 100 and r491 = −120, 100 clears the
    // deficit (465/467) and the other 20 goes to 361101 (466/482). A zero result takes the loss
    // template with 0,00.
    const struct
    {
        const char* caso;
        const char* o351;
        const char* o361;
        const char* r491;
        QStringList lote700;
        QStringList lote701;
    } casos[] = {
        {"surplus over an accumulated surplus", "0", "500", "-120", {"700|35|391101|120,00||466|", "700|35|361101||120,00|468|"},
         economico(ganho, "120,00")},
        {"surplus smaller than the accumulated deficit", "500", "0", "-120",
         {"700|35|391101|120,00||496|", "700|35|351101||120,00|467|"}, economico(ganho, "120,00")},
        {"surplus larger than the accumulated deficit", "100", "0", "-120",
         {"700|35|391101|100,00||465|", "700|35|391101|20,00||466|", "700|35|351101||100,00|467|",
          "700|35|361101||20,00|482|"},
         economico(ganho, "120,00")},
        {"surplus equal to the accumulated deficit", "120", "0", "-120", {}, economico(ganho, "120,00")},
        {"deficit smaller than the accumulated surplus", "0", "500", "120",
         {"700|35|391101||120,00|484|", "700|35|361101|120,00||494|"}, economico(perda, "120,00")},
        {"deficit larger than the accumulated surplus", "0", "100", "120",
         {"700|35|391101||100,00|493|", "700|35|361101|100,00||495|", "700|35|391101||20,00|484|",
          "700|35|351101|20,00||482|"},
         economico(perda, "120,00")},
        {"deficit over an accumulated deficit", "300", "0", "120",
         {"700|35|391101||120,00|484|", "700|35|351101|120,00||482|"}, economico(perda, "120,00")},
        {"deficit without opening balances", "0", "0", "120",
         {"700|35|391101||120,00|484|", "700|35|351101|120,00||482|"}, economico(perda, "120,00")},
        {"surplus without opening balances", "0", "0", "-120",
         {"700|35|391101|120,00||466|", "700|35|361101||120,00|468|"}, economico(ganho, "120,00")},
        {"no result", "0", "500", "0", {}, economico(perda, "0,00")},
        // Opening balances on both accounts: two conditions hold and the
        // result is posted twice, as the rules are written.
        {"both opening balances", "300", "500", "-120",
         {"700|35|391101|120,00||466|", "700|35|361101||120,00|468|", "700|35|391101|120,00||496|",
          "700|35|351101||120,00|467|"},
         economico(ganho, "120,00")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        SimulacaoEncerramento s(QDate(2016, 6, 30));
        s.CALCULO({c(k.o351), c(k.o361), c(k.r491)});
        QStringList esperado{l700};
        esperado << k.lote700 << k.lote701;
        EXPECT_LINES_EQ(lancamentos(s.lancamentos()), esperado);
        // SEQ runs 1, 2, 3 and so on over headers and lines alike, and every entry carries the
        // simulation date.
        int seq = 1;
        for (const LancamentoSimulado& l : s.lancamentos()) {
            EXPECT_EQ(l.SEQ, seq++);
            EXPECT_EQ(l.DATAE, QDate(2016, 6, 30));
        }
    }
}

// A ledger sum of one account: its previous debit and credit, and its number of journal lines, one
// by default.
SomaConta soma(const char* conta, const char* debito, const char* credito, int linhas = 1)
{
    SomaConta s;
    s.BALCO = QString::fromLatin1(conta);
    s.debitoAnterior = c(debito);
    s.creditoAnterior = c(credito);
    s.linhas = linhas;
    return s;
}

TEST(AnaliseExecucaoReverso, DeficitEqualityAndSurplus)
{
    // despesa is credited to 163101 and receita debited to 153101, and the result is receita −
    // despesa. 700 − 900 = −200 is a deficit posted to 142101, 900,50 − 700 = 200,50 is a surplus
    // posted to 132101, and equality takes the deficit side with 0,00.
    const struct
    {
        const char* caso;
        const char* despesa;
        const char* receita;
        QStringList resultado;
        const char* fecho;
    } casos[] = {
        {"deficit", "900", "700", {"800|36|142101||200,00||", "800|36|153101|200,00||477|"}, "  Deficit Verif:200,00"},
        {"equality", "700", "700", {"800|36|142101||0,00||", "800|36|153101|0,00||477|"}, "  Deficit Verif:0,00"},
        {"surplus", "700", "900,5", {"800|36|132101|200,50|||", "800|36|153101||200,50|476|"},
         "  Superav Verif:200,50"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        SimulacaoEncerramento s(QDate(2016, 12, 31));
        s.REVERSO({soma("163101", "0", k.despesa), soma("153101", k.receita, "0")}, {});
        QStringList esperado{"800|36|SISTEMA ORCAMENTARIO"};
        esperado << k.resultado;
        EXPECT_LINES_EQ(lancamentos(s.lancamentos()), esperado);
        // The first posted line's text lists both amounts without thousands separators, followed
        // by the verified result.
        EXPECT_EQ(s.lancamentos().at(1).DISCRI,
                  QStringLiteral("Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a "
                                 "saber: Receita Arrec:") +
                      Currency(c(k.receita)).format(2) + QStringLiteral(" Despesa Realizd:") +
                      Currency(c(k.despesa)).format(2) + QString::fromLatin1(k.fecho));
    }
}

TEST(AnaliseExecucaoReverso, BudgetAccountsTheThreeSplitsAndTheFinancialSystem)
{
    // Balances expected: 161101 has 1000 − 200 = 800 credit, 151101 has 1000 − 300 = 700 debit,
    // 152110's 10 against 20 is a credit balance and gets no line, and the surplus is 300 − 200 =
    // 100.
    const std::vector<SomaConta> razao{
        soma("151101", "1000", "300"), soma("152101", "50", "0"), soma("161101", "200", "1000"),
        soma("162101", "0", "70"),     soma("162110", "0", "30"), soma("152110", "10", "20"),
        soma("153101", "300", "0"),    soma("163101", "0", "200"), soma("325101", "0", "1000"),
        soma("242101", "0", "40"),
    };
    // As the expected lines show, each split's amount is its first value less its second: 600.004
    // prints 600,00, 500.0049 prints 500,00 and 0 − (−300.006) prints 300,01. 100 − 100.004 and 10
    // − 10 round to zero and give no line.
    std::vector<ParteEmpenhos> partes(5);
    partes[0] = {1, QStringLiteral("F"), 1, c("600.004"), c("0")};
    partes[1] = {2, QStringLiteral("F"), 1, c("500.0049"), c("0")};
    partes[2] = {2, QStringLiteral("S"), 1, c("100"), c("100.004")}; // rounds to zero: no line
    partes[3] = {3, QStringLiteral("S"), 3, c("0"), c("-300.006")};   // payments only
    partes[4] = {1, QStringLiteral("S"), 1, c("10"), c("10")};
    SimulacaoEncerramento s(QDate(2016, 12, 31));
    s.REVERSO(razao, partes);
    EXPECT_LINES_EQ(lancamentos(s.lancamentos()),
                  (QStringList{"800|36|SISTEMA ORCAMENTARIO",
                               // "1611%"/"1621%" with a credit balance, in code order.
                               "800|36|161101|800,00||471|", "800|36|162101|70,00||471|",
                               "800|36|162110|30,00||471|",
                               // "1511%"/"1521%" with a debit balance; 152110 has none.
                               "800|36|151101||700,00|471|", "800|36|152101||50,00|471|",
                               "800|36|163101|200,00||472|", "800|36|153101||200,00|473|",
                               "800|36|132101|100,00|||", "800|36|153101||100,00|476|",
                               "801|36|SISTEMA PATRIMONIAL", "801|36|325101|1.000,00|||",
                               "801|36|321102||600,00||F", "801|36|321104||500,00||F",
                               "801|36|321105||300,01||S",
                               "803|36|SISTEMA FINANCEIRO", "803|36|242101|40,00|||", "803|36|241101||40,00||"}));
    // The second split keeps the exact difference.
    EXPECT_EQ(*s.lancamentos().at(13).CREDI, c("500.0049"));
    // at(12) is the 321102 line, at(14) the 321105 line, and at(16) and at(17) the financial pair.
    EXPECT_EQ(s.lancamentos().at(12).DISCRI, QStringLiteral("Parte transf. da conta 325101"));
    EXPECT_EQ(s.lancamentos().at(14).DISCRI, QStringLiteral("Empenhada no exercício"));
    EXPECT_EQ(s.lancamentos().at(16).DISCRI, QStringLiteral("Saldo desta conta transferido para conta 241101"));
    EXPECT_EQ(s.lancamentos().at(17).DISCRI, QStringLiteral("Saldo Transferido da conta 242101"));

    // Without 325101's balance nor 242101's, December stops after lot 800;
    // without lines on "1511%"/"1521%" the realised expense is not moved.
    SimulacaoEncerramento so(QDate(2016, 12, 31));
    so.REVERSO({soma("163101", "0", "200"), soma("242101", "40", "40")}, partes);
    // With only 163101 present, the revenue is zero and the deficit is 200; 242101's equal debit
    // and credit leave no balance to move.
    EXPECT_LINES_EQ(lancamentos(so.lancamentos()),
                  (QStringList{"800|36|SISTEMA ORCAMENTARIO", "800|36|142101||200,00||", "800|36|153101|200,00||477|"}));
}

// The journal of the fixture: entity 1 opens the year on 1 January, collects
// in March and June (one collection on 1 June), spends in April and June,
// leaves a commitment unpaid, moves its financial system in July; entity 2
// has one line; the journal's own closing lines (types 34, 35, 36) are left
// out.
class AnaliseExecucaoTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'F')");
        // Headings go to CONPLA as well as CONPLA_KLAV; every row goes into CONPLA_KLAV for entity
        // 1 only, with its nature D or C.
        const struct
        {
            const char* balco;
            const char* titulo;
            const char* natureza;
            bool cabecalho;
        } plano[] = {
            {"100000", "SISTEMA ORÇAMENTÁRIO", "D", true},  {"130000", "RESULTADO SUPERAVITÁRIO", "D", true},
            {"140000", "RESULTADO DEFICITÁRIO", "C", true}, {"150000", "RECEITA", "D", true},
            {"151101", "RECEITA PREVISTA", "D", false},     {"153101", "RECEITA ARRECADADA", "D", false},
            {"160000", "DESPESA", "C", true},               {"161101", "CRÉDITO DISPONÍVEL", "C", false},
            {"163101", "DESPESA REALIZADA", "C", false},    {"200000", "SISTEMA FINANCEIRO", "D", true},
            {"220000", "REALIZÁVEL", "D", true},            {"222101", "DEVEDORES DIVERSOS", "D", false},
            {"240000", "OBRIGAÇÕES", "C", true},            {"242101", "CREDORES A PAGAR", "C", false},
            {"300000", "SISTEMA PATRIMONIAL", "D", true},   {"310000", "ATIVO FINANCEIRO", "D", true},
            {"311200", "BANCOS CONTA MOVIMENTO", "D", true}, {"311201", "BANCO DO BRASIL", "D", false},
            {"320000", "PASSIVO FINANCEIRO", "C", true},    {"325101", "DESPESA EMPENHADA A PAGAR", "C", false},
            {"360000", "PATRIMÔNIO LÍQUIDO", "C", true},    {"361101", "SUPERÁVIT ACUMULADO", "C", false},
            {"390000", "RESULTADO PATRIMONIAL", "C", true}, {"391101", "RESULTADO DO EXERCÍCIO", "C", false},
            {"400000", "SISTEMA DE RESULTADO", "C", true},  {"460000", "RESULTADO AUMENTATIVO", "C", true},
            {"490000", "APURAÇÃO DO RESULTADO", "C", true}, {"491101", "RESULTADO ECONÔMICO", "C", false},
        };
        for (const auto& p : plano) {
            if (p.cabecalho)
                sql(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)"),
                    {QString::fromLatin1(p.balco), QString::fromUtf8(p.titulo)});
            sql(QStringLiteral("INSERT INTO CONPLA_KLAV (BALCO, EMPRESA, TITCO, D_C) VALUES (?, 1, ?, ?)"),
                {QString::fromLatin1(p.balco), QString::fromUtf8(p.titulo), QString::fromLatin1(p.natureza)});
        }
        // The 1 January opening: 1.000.000,00 of forecast revenue against credit available, and
        // 50.000,00 in the bank against accumulated surplus.
        linha(1, {2016, 1, 1}, "151101", "1000000", nullptr);
        linha(1, {2016, 1, 1}, "161101", nullptr, "1000000");
        linha(1, {2016, 1, 1}, "311201", "50000", nullptr);
        linha(1, {2016, 1, 1}, "361101", nullptr, "50000");
        // The March collection of 300.000,00, also credited to 491101.
        linha(1, {2016, 3, 10}, "153101", "300000", nullptr);
        linha(1, {2016, 3, 10}, "151101", nullptr, "300000");
        linha(1, {2016, 3, 10}, "311201", "300000", nullptr);
        linha(1, {2016, 3, 10}, "491101", nullptr, "300000");
        // The April expense of 200.000,00: 180.000,00 is paid from the bank and 20.000,00 is left
        // payable on 325101.
        linha(1, {2016, 4, 20}, "161101", "200000", nullptr);
        linha(1, {2016, 4, 20}, "163101", nullptr, "200000");
        linha(1, {2016, 4, 20}, "491101", "200000", nullptr);
        linha(1, {2016, 4, 20}, "311201", nullptr, "180000");
        linha(1, {2016, 4, 20}, "325101", nullptr, "20000");
        // A collection of 10.000,50 on 1 June, which falls in June's movement and not its previous
        // balance.
        linha(1, {2016, 6, 1}, "153101", "10000.50", nullptr);
        linha(1, {2016, 6, 1}, "151101", nullptr, "10000.50");
        linha(1, {2016, 6, 1}, "311201", "10000.50", nullptr);
        linha(1, {2016, 6, 1}, "491101", nullptr, "10000.50");
        // An expense of 5.000,25 on 30 June, the last day of the June period.
        linha(1, {2016, 6, 30}, "161101", "5000.25", nullptr);
        linha(1, {2016, 6, 30}, "163101", nullptr, "5000.25");
        linha(1, {2016, 6, 30}, "491101", "5000.25", nullptr);
        linha(1, {2016, 6, 30}, "311201", nullptr, "5000.25");
        // A type-35 line, which the analysis leaves out.
        linha(1, {2016, 6, 15}, "391101", "999", nullptr, 35);
        // Entity 2's only line.
        linha(2, {2016, 6, 10}, "311201", "777", nullptr);
        // The financial system moves only in July: 400,00 on 222101 against 242101.
        linha(1, {2016, 7, 5}, "222101", "400", nullptr);
        linha(1, {2016, 7, 5}, "242101", nullptr, "400");
        // Closing lines of types 36 and 34, which are also left out.
        linha(1, {2016, 11, 30}, "151101", nullptr, "123", 36);
        linha(1, {2016, 12, 31}, "163101", "1", nullptr, 34);
        // A lot's header row: no account.
        sql("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, DATAE, TITCO, IE, IMP, SEQ) "
            "VALUES (9999, 1, '2016-03-10', 'LOTE DE RECEITA', 1, 5, 1)");

        // The year's commitments on budget sheets of the three splits.
        sql("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, EMPRESA) VALUES ('100', '000', 'ORDINÁRIO', 1)");
        // Two F sheets on elements 39 and 11 and two S sheets on elements 13 and 11, all under
        // linkage 100/000.
        ficha(1, "3", "3", "90", "39", "F");
        ficha(2, "3", "1", "90", "11", "F");
        ficha(3, "3", "1", "90", "13", "S");
        ficha(4, "3", "1", "90", "11", "S");
        // The unpaid parts are 1000 − 400 = 600 and 2000 − 1500 = 500 on F, and 300 + 0 on S.
        empenho(1, 1, "1000", "400");
        empenho(2, 2, "2000", "1500");
        empenho(3, 3, "300", nullptr);
        empenho(4, 4, "700", "700");
    }

    // Inserts one journal row with history '1', and a null pointer leaves that side NULL. The
    // counter is function-static, so SEQUENCIA keeps rising across the tests of one run and
    // follows insertion order.
    void linha(int empresa, const QDate& data, const char* conta, const char* debito, const char* credito, int ie = 1)
    {
        static int seq = 0;
        sql(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, DATAE, BALCO, DEBIT, CREDI, IE, HISTO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, '1')"),
            {++seq, empresa, data, QString::fromLatin1(conta),
             debito ? QVariant::fromValue(c(debito)) : QVariant(), credito ? QVariant::fromValue(c(credito)) : QVariant(),
             ie});
    }
    // A budget sheet of entity 1 whose split is stored in TIPOORC.
    void ficha(int ficha, const char* categoria, const char* grupo, const char* modalidade, const char* elemento,
               const char* tipo)
    {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA, "
                           "VINGRUPO, VINCODIGO, TIPOORC) VALUES (?, 1, ?, ?, ?, ?, 'N', '100', '000', ?)"),
            {ficha, QString::fromLatin1(categoria), QString::fromLatin1(grupo), QString::fromLatin1(modalidade),
             QString::fromLatin1(elemento), QString::fromLatin1(tipo)});
    }
    // A commitment dated 1 March; when pago is given, one sub-commitment of that amount is fully
    // paid on 2 May.
    void empenho(int pkemp, int ficha, const char* valor, const char* pago)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) VALUES (?, ?, ?, ?, 'OR', ?)"),
            {pkemp, ficha, pkemp, QDate(2016, 3, 1), QVariant::fromValue(c(valor))});
        if (pago)
            sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
                {pkemp, QVariant::fromValue(c(pago)), QVariant::fromValue(c(pago)), QDate(2016, 5, 2)});
    }

    // Entity 1 by default; an empty string gives the consolidated context.
    static ContextoImpressao contexto(int mes, const QString& empresa = QStringLiteral("1"))
    {
        return statementstest::contextoEntidade(mes, empresa);
    }

    AnaliseExecucao monta(const ContextoImpressao& k) { return montaAnaliseExecucao(app::DM->provider(), k); }

    // Lays the analysis out in the shared frame. fonte stays in scope through the layout, because
    // the report gets only its raw pointer.
    static platform::report::Document pagina(const AnaliseExecucao& a, const ContextoImpressao& k)
    {
        const auto fonte = a.fonte();
        return statementstest::layoutWithFrame([&](platform::report::Report& r, const FontesMoldura& f) {
            r.setMainSource(fonte.get());
            layoutAnaliseExecucao(r, k, f);
        });
    }
};

TEST_F(AnaliseExecucaoTest, JuneSimulatesTheResultsOnly)
{
    const AnaliseExecucao a = monta(contexto(6));
    // 491101 to June: debits 205.000,25, credits 310.000,50; 361101 opened
    // with 50.000,00 on 1 January.
    EXPECT_LINES_EQ(lancamentos(a.simulados),
                  (QStringList{"700|35|SISTEMA PATRIMONIAL", "700|35|391101|105.000,25||466|",
                               "700|35|361101||105.000,25|468|", "701|35|SISTEMA ECONOMICO",
                               "701|35|491101|105.000,25||469|", "701|35|461101||105.000,25|470|"}));
    // 161101 had 1.000.000,00 − 200.000,00 = 800.000,00 before June. 311201 had 50.000,00 +
    // 300.000,00 − 180.000,00 = 170.000,00 and ends at 175.000,25. 491101's previous 100.000,00
    // credit is cleared by the simulated debit. Only heading 46 shows the simulated credit on
    // 461101.
    EXPECT_LINES_EQ(linhas(a.linhas),
                  (QStringList{
                      // System 1: credit-nature accounts first, then debit.
                      "16||1.000.000,00|5.000,25|5.000,25||1.000.000,00",
                      "161101||800.000,00|5.000,25|||794.999,75",
                      "163101||200.000,00||5.000,25||205.000,25",
                      "1||||||",
                      "15|1.000.000,00||10.000,50|10.000,50|1.000.000,00|",
                      "151101|700.000,00|||10.000,50|689.999,50|",
                      // The collection of 1 June is June's movement only.
                      "153101|300.000,00||10.000,50||310.000,50|",
                      // System 2 moves only in July: its heading stays.
                      "2||||||",
                      "32||20.000,00||||20.000,00",
                      "325101||20.000,00||||20.000,00",
                      "36||50.000,00||105.000,25||155.000,25",
                      "361101||50.000,00||105.000,25||155.000,25",
                      // The journal's own type-35 line is left out.
                      "39|||105.000,25|||-105.000,25",
                      "391101|||105.000,25|||-105.000,25",
                      "3||||||",
                      "31|170.000,00||10.000,50|5.000,25|175.000,25|",
                      "3112|170.000,00||10.000,50|5.000,25|175.000,25|",
                      "311201|170.000,00||10.000,50|5.000,25|175.000,25|",
                      "4||||||",
                      "46||||105.000,25||105.000,25",
                      "49||100.000,00|110.000,50|10.000,50||",
                      "491101||100.000,00|110.000,50|10.000,50||",
                  }));
    // The first row is heading 16, named after chart row 160000.
    EXPECT_EQ(a.linhas.front().NOME_CONTA, QStringLiteral("DESPESA"));
}

TEST_F(AnaliseExecucaoTest, JanuaryCountsTheOpeningEntriesAsPreviousBalance)
{
    const AnaliseExecucao a = monta(contexto(1));
    const QStringList l = linhas(a.linhas);
    // 151101's 1.000.000,00 opening sits in DEVANT, with no movement.
    EXPECT_TRUE(l.contains("151101|1.000.000,00||||1.000.000,00|")) << statementstest::joinedLines(l);
    EXPECT_TRUE(l.contains("311201|50.000,00||||50.000,00|")) << statementstest::joinedLines(l);
}

TEST_F(AnaliseExecucaoTest, TheEntityIsBound)
{
    const QStringList consolidado = linhas(monta(contexto(6, QString())).linhas);
    // Consolidated, June's bank debit takes in entity 2's line: 10.000,50 + 777,00 = 10.777,50.
    EXPECT_TRUE(consolidado.contains("311201|170.000,00||10.777,50|5.000,25|175.777,25|")) << statementstest::joinedLines(consolidado);
    const QStringList so2 = linhas(monta(contexto(6, QStringLiteral("2"))).linhas);
    // Entity 2 has no chart rows of its own: the account keeps entity 1's
    // title and nature through the journal's other rows.
    EXPECT_TRUE(so2.contains("311201|||777,00||777,00|")) << statementstest::joinedLines(so2);
}

TEST_F(AnaliseExecucaoTest, DecemberClosesEverySystemAndWritesNothing)
{
    // A snapshot of the journal, nine columns per row in sequence order, taken before and after
    // the print.
    const auto diario = [this] {
        QStringList out;
        platform::db::Query q = m_db->query(QStringLiteral(
            "SELECT SEQUENCIA, EMPRESA, DATAE, BALCO, DEBIT, CREDI, IE, HISTO, TITCO FROM CONDIA ORDER BY SEQUENCIA"));
        q.execute();
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < 9; ++i)
                campos << q.value(i).toString();
            out << campos.join(u'|');
        }
        q.close();
        return out;
    };
    const QStringList antes = diario();

    statementstest::RecordingHost host;
    // Running the print itself must leave the journal as it was.
    Orcamento_Anexo_I(contexto(12), host);
    ASSERT_EQ(host.documents.size(), 1u);
    EXPECT_LINES_EQ(diario(), antes);
    // 27 journal rows plus the lot header row.
    EXPECT_EQ(antes.size(), 28);
    // After the print, no transaction is left open and the connection is not left read-only.
    EXPECT_FALSE(app::DM->Conexao.connection().inTransaction());
    EXPECT_FALSE(app::DM->Conexao.connection().readOnly());

    const AnaliseExecucao a = monta(contexto(12));
    // The lot 801 splits come from the commitments: 600,00 and 500,00 on F, and 300,00 + 0 on S.
    // Lot 803 moves 242101's 400,00 to 241101.
    EXPECT_LINES_EQ(lancamentos(a.simulados),
                  (QStringList{"700|35|SISTEMA PATRIMONIAL", "700|35|391101|105.000,25||466|",
                               "700|35|361101||105.000,25|468|", "701|35|SISTEMA ECONOMICO",
                               "701|35|491101|105.000,25||469|", "701|35|461101||105.000,25|470|",
                               "800|36|SISTEMA ORCAMENTARIO", "800|36|161101|794.999,75||471|",
                               "800|36|151101||689.999,50|471|", "800|36|163101|205.000,25||472|",
                               "800|36|153101||205.000,25|473|", "800|36|132101|105.000,25|||",
                               "800|36|153101||105.000,25|476|", "801|36|SISTEMA PATRIMONIAL",
                               "801|36|325101|20.000,00|||", "801|36|321102||600,00||F", "801|36|321104||500,00||F",
                               "801|36|321105||300,00||S", "803|36|SISTEMA FINANCEIRO", "803|36|242101|400,00|||",
                               "803|36|241101||400,00||"}));
    // 153101 collected 300.000,00 + 10.000,50 = 310.000,50 against 205.000,25 spent, a surplus of
    // 105.000,25.
    EXPECT_EQ(a.simulados.at(11).DISCRI,
              QStringLiteral("Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a saber: "
                             "Receita Arrec:310000,50 Despesa Realizd:205000,25  Superav Verif:105000,25"));
    // With the closing simulated, system 1's detail accounts end at zero and heading 13 carries
    // the surplus.
    EXPECT_LINES_EQ(linhas(a.linhas),
                  (QStringList{
                      "16||1.000.000,00|1.000.000,00|||",
                      "161101||794.999,75|794.999,75|||",
                      "163101||205.000,25|205.000,25|||",
                      "1||||||",
                      "13|||105.000,25||105.000,25|",
                      "15|1.000.000,00|||1.000.000,00||",
                      "151101|689.999,50|||689.999,50||",
                      "153101|310.000,50|||310.000,50||",
                      "24||400,00|400,00|400,00||400,00",
                      "242101||400,00|400,00|||",
                      "2||||||",
                      "22|400,00||||400,00|",
                      "222101|400,00||||400,00|",
                      "32||20.000,00|20.000,00|1.400,00||1.400,00",
                      "325101||20.000,00|20.000,00|||",
                      "36||50.000,00||105.000,25||155.000,25",
                      "361101||50.000,00||105.000,25||155.000,25",
                      "39|||105.000,25|||-105.000,25",
                      "391101|||105.000,25|||-105.000,25",
                      "3||||||",
                      "31|175.000,25||||175.000,25|",
                      "3112|175.000,25||||175.000,25|",
                      "311201|175.000,25||||175.000,25|",
                      "4||||||",
                      "46||||105.000,25||105.000,25",
                      "49||105.000,25|105.000,25|||",
                      "491101||105.000,25|105.000,25|||",
                  }));
}

TEST_F(AnaliseExecucaoTest, PagesOfJuneAndDecember)
{
    ContextoImpressao junho = contexto(6);
    junho.CheckData = true;
    const auto d = pagina(monta(junho), junho);
    statementstest::expectGolden(QStringLiteral("analise_execucao_junho"), dumpDocument(d));
    // Each system's total adds its two-character rows; a system without
    // amounts prints its heading and a blank total.
    EXPECT_LINES_EQ(statementstest::texts(d, "RotuloTotal_ORDEM"),
                  (QStringList{"TOTAL DO SISTEMA", "TOTAL DO SISTEMA", "TOTAL DO SISTEMA", "TOTAL DO SISTEMA"}));
    // A total prints only for systems with a value in that column: previous debits exist in
    // systems 1 and 3 only.
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalDEVANT_ORDEM"), (QStringList{"1.000.000,00", "170.000,00"}));
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalCREANT_ORDEM"),
                  (QStringList{"1.000.000,00", "70.000,00", "100.000,00"}));
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalDEVMOV_ORDEM"),
                  (QStringList{"15.000,75", "115.000,75", "110.000,50"}));
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalCREMOV_ORDEM"),
                  (QStringList{"15.000,75", "110.000,50", "115.000,75"}));
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalDEVSAL_ORDEM"), (QStringList{"1.000.000,00", "175.000,25"}));
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalCRESAL_ORDEM"),
                  (QStringList{"1.000.000,00", "70.000,00", "105.000,25"}));
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"),
              QStringList{"TCE QV - ORÇAMENTO - Análise da Execução para o Exercício seguinte"});
    EXPECT_EQ(statementstest::texts(d, "Periodo"), QStringList{"MÊS/ANO:  JUNHO DE 2016"});

    const ContextoImpressao dezembro = contexto(12);
    const auto e = pagina(monta(dezembro), dezembro);
    statementstest::expectGolden(QStringLiteral("analise_execucao_dezembro"), dumpDocument(e));
    // December's movement includes the simulated closing; system 1's total debit is 1.000.000,00 +
    // 105.000,25.
    EXPECT_LINES_EQ(statementstest::texts(e, "TotalDEVMOV_ORDEM"),
                  (QStringList{"1.105.000,25", "400,00", "125.000,25", "105.000,25"}));
    EXPECT_LINES_EQ(statementstest::texts(e, "TotalCRESAL_ORDEM"),
                  (QStringList{"400,00", "51.400,00", "105.000,25"}));
}

TEST_F(AnaliseExecucaoTest, DecemberFromTheHubToPdf)
{
    // Item 13 of the Balancetes tab for December (month index 11) of entity 1 in 2016.
    EntradaImpressao e;
    e.aba = Aba::Balancetes;
    e.item = 13;
    e.mesIndex = 11;
    e.mesTexto = itensMes().at(11);
    e.opcao = OpcaoEntidade::Entidade;
    e.empresa = QStringLiteral("1");
    e.exercicio = QStringLiteral("2016");
    ServicosDM servicos;
    // A No answer is queued on the prompter before the preparation runs.
    m_prompter.queue(ModalResult::No);
    const PreparacaoImpressao p = preparaImpressao(e, servicos);
    ASSERT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
    statementstest::RecordingHost host;
    ASSERT_EQ(despacha(p.contexto, host), Despacho::Impresso);
    ASSERT_EQ(host.documents.size(), 1u);
    const QString path = m_dir.filePath(QStringLiteral("analise.pdf"));
    // The document the host received is written to PDF and read back line by line.
    platform::report::writePdf(host.documents.front(), path, {});
    const QStringList linhasPdf = reporttest::pdfLines(reporttest::pdfPages(path));
    const QString texto = linhasPdf.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("TCE QV - ORÇAMENTO - Análise da Execução para o Exercício seguinte")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DEZEMBRO DE 2016"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldos Anteriores")));
    EXPECT_TRUE(texto.contains(QStringLiteral("13 RESULTADO SUPERAVITÁRIO 105.000,25 105.000,25"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL DO SISTEMA 1.000.000,00 1.000.000,00 1.105.000,25 1.000.000,00 105.000,25")))
        << texto.toStdString();
}

// Any failure ends the print with its message: nothing half-simulated prints.
TEST_F(AnaliseExecucaoTest, AFailureStopsThePrint)
{
    // The statement cache is cleared before the table is dropped, so no prepared statement on
    // CONPLA_KLAV is reused afterwards.
    m_db->clearStatementCache();
    sql("DROP TABLE CONPLA_KLAV");
    statementstest::RecordingHost host;
    // Without the chart table, building the analysis fails and the error reaches the caller.
    EXPECT_THROW(Orcamento_Anexo_I(contexto(6), host), platform::Error);
    EXPECT_TRUE(host.documents.empty());
    // Even on failure, the connection is left with no transaction open.
    EXPECT_FALSE(app::DM->Conexao.connection().inTransaction());
}

} // namespace
