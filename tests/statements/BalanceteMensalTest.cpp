// The monthly financial balance sheet: both sections' rows on a fixture of two
// entities, its pages (each section counted on its own) and its PDF.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/db/Connection.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PdfExport.h"
#include "statements/BalancoFinanceiro.h"
#include "statements/monthly/MensalComum.h"
#include "statements/monthly/Mensal_Anexo_I.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Lists compared as text, one item a line, so that a failure reads.
std::string j(const QStringList& l)
{
    // Joining into one std::string lets EXPECT_EQ print both lists whole, one row per line, when
    // they differ, instead of printing two QStringList objects.
    return l.join(u'\n').toStdString();
}
#define EXPECT_LINHAS(a, b) EXPECT_EQ(j(a), j(b))

Currency reais(qint64 v)
{
    // Fixture amounts are whole reais, so reais(30) is 3000 cents.
    return Currency::fromCents(v * 100);
}

QString valor(const std::optional<Currency>& v)
{
    // The expected rows show the format: two decimals, "." between thousands and "," before the
    // decimals, so reais(1100) prints "1.100,00". An absent amount prints "-", as every cash row's
    // ANTERIOR does.
    return v ? v->format(2, true) : QStringLiteral("-");
}

// A side's rows as "GRUPO|GRUPO2|GRUPO3|CODIGO|NOME|ANTERIOR|MES|TOTAL" ("-" for
// an empty amount).
QStringList linhas(const TabelaBalanco& t)
{
    QStringList out;
    // Rows keep the order the table holds them in, so each comparison below also checks row order.
    for (const LinhaBalanco& l : t.linhas())
        out << QStringList{l.GRUPO, l.GRUPO2, l.GRUPO3, l.CODIGO, l.NOME, valor(l.ANTERIOR), valor(l.MES),
                           valor(l.TOTAL)}
                   .join(u'|');
    return out;
}

class BalanceteMensalTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        // The fixture has two entities, both in group 1, and receipts, commitments, payments and
        // cash entries spread over 2016 around June, the month most tests print.
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'FUNDO MUNICIPAL DE SAÚDE', 'F')");
        sql("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'TODAS')");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2)");
        // RECTAB holds the heading codes the rows print under. The expected rows show sheet 101's
        // 1112.02.00.00 under 1100.00.00.00, 102's 1721.01.02.01 under 1700, 103's 2111 under 2100
        // and 104's 9172 under 9000.
        for (const auto& [codigo, nome] : {std::pair{"1000.00.00.00", "RECEITAS CORRENTES"},
                                           std::pair{"1100.00.00.00", "RECEITA TRIBUTÁRIA"},
                                           std::pair{"1600.00.00.00", "RECEITA DE SERVIÇOS"},
                                           std::pair{"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES"},
                                           std::pair{"2000.00.00.00", "RECEITAS DE CAPITAL"},
                                           std::pair{"2100.00.00.00", "OPERAÇÕES DE CRÉDITO"},
                                           std::pair{"9000.00.00.00", "DEDUÇÕES DA RECEITA"},
                                           std::pair{"9999.01.00.00", "CONSIGNAÇÕES INSS"},
                                           std::pair{"9999.02.00.00", "CAUÇÕES"}})
            sql(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES (?, ?, 'A')"),
                {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
        // The arguments are sheet, entity, revenue code, EXTRA flag and link, and only 101 carries
        // link "100". Sheet 105 under 1600 receives nothing and gets no row. Sheets 201 and 202
        // are extra-budget and print as deposit rows under their sheet number, and 202, with no
        // receipt, has no row.
        fichaReceita(101, 1, "1112.02.00.00", "N", "100");
        fichaReceita(102, 2, "1721.01.02.01", "N", "");
        fichaReceita(103, 1, "2111.01.00.00", "N", "");
        fichaReceita(104, 1, "9172.01.00.00", "N", "");
        fichaReceita(105, 1, "1600.01.00.00", "N", "");
        fichaReceita(201, 1, "9999.01.00.00", "S", "");
        fichaReceita(202, 1, "9999.02.00.00", "S", "");
        // Sheet 101 has 100 in January and 30 in June, which gives its 100|30|130 row in June.
        // Receipt 5 is negative and shows as the -20,00 deduction.
        receita(1, 101, {2016, 1, 10}, 100);
        receita(2, 101, {2016, 6, 15}, 30);
        receita(3, 102, {2016, 6, 10}, 700);
        receita(4, 103, {2016, 3, 5}, 500);
        receita(5, 104, {2016, 6, 20}, -20);
        receita(6, 201, {2016, 5, 15}, 40);
        receita(7, 201, {2016, 6, 10}, 60);

        // Functions 04, 10 and 12 each get a budget sheet. Function 99 has none until
        // TheMonthEndsOnItsLastDay adds one.
        sql("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO')");
        sql("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE')");
        sql("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'EDUCAÇÃO')");
        sql("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('99', 'RESERVA DE CONTINGÊNCIA')");
        sql("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES ('10', '02', '01', 'SECRETARIA DE FINANÇAS')");
        // Sheet 901 has no function and is extra-budget. Its row is named SECRETARIA DE FINANÇAS,
        // the unit matching the fixed organ and unit that fichaDespesa writes.
        fichaDespesa(1, 1, "04", "N", "100");
        fichaDespesa(2, 2, "10", "N", "");
        fichaDespesa(3, 1, "12", "N", "");
        fichaDespesa(901, 1, "", "S", "");
        // Budget rows count commitments: ADMINISTRAÇÃO in June is 1.000 before the month and 300
        // on 1 June. Sheet 901 pays each of its commitments in full on the next day.
        empenho(1, 1, {2016, 1, 1}, 1000, "100");
        empenho(2, 1, {2016, 6, 1}, 300, "100");
        empenho(3, 2, {2016, 3, 10}, 500, "");
        empenho(8, 901, {2016, 5, 2}, 25, "");
        empenho(9, 901, {2016, 6, 5}, 80, "");
        // Commitment 1 is paid in two parcels, 400 in February and 600 in June. Commitment 2 stays
        // unpaid, which is where the to-pay row's 300 at June's end comes from.
        pagamento(1, 1, {2016, 2, 10}, 400);
        pagamento(1, 2, {2016, 6, 15}, 600);
        pagamento(3, 1, {2016, 6, 20}, 500);
        pagamento(8, 1, {2016, 5, 3}, 25);
        pagamento(9, 1, {2016, 6, 6}, 80);

        // C1 and C2 belong to entity 1 and C3 to entity 2, and only C1 carries link "100". Their 1
        // January amounts of 50, 1.000 and 200 land in CAIXA, BANCO CONTA MOVIMENTO and BANCO
        // CONTA VINCULADA.
        conta("C1", 1, "311100", "100");
        conta("C2", 1, "311200", "");
        conta("C3", 2, "312100", "");
        // A credit raises a cash balance and a debit lowers it. The 1 January entries alone make
        // up the previous-year block (50, 1.000, 200), even in June.
        caixa(1, "C1", {2016, 1, 1}, 50, 0);
        caixa(2, "C2", {2016, 1, 1}, 1000, 0);
        caixa(3, "C3", {2016, 1, 1}, 200, 0);
        caixa(4, "C1", {2016, 3, 1}, 0, 10);
        caixa(5, "C2", {2016, 6, 5}, 130, 0);
        caixa(6, "C2", {2016, 6, 15}, 0, 600);
        caixa(7, "C3", {2016, 6, 20}, 0, 25);
    }

    void fichaReceita(int ficha, int empresa, const char* codigo, const char* extra, const char* vingrupo)
    {
        sql(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO) VALUES (?, ?, ?, ?, ?)"),
            {ficha, empresa, QString::fromLatin1(codigo), QString::fromLatin1(extra), QString::fromLatin1(vingrupo)});
    }
    void receita(int nlanc, int ficha, const QDate& data, qint64 v)
    {
        // Both dates are set alike, so the rows do not depend on which of the two the statement
        // reads.
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)"),
            {nlanc, ficha, data, data, QVariant::fromValue(reais(v))});
    }
    void fichaDespesa(int ficha, int empresa, const char* funcao, const char* extra, const char* vingrupo)
    {
        // An empty function code is stored as NULL rather than as an empty string. Every sheet
        // goes into organ 02, unit 01, the one TABUNIDADE row.
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, EXTRA, VINGRUPO, ORGAO, UNIDADE) "
                           "VALUES (?, ?, ?, ?, ?, '02', '01')"),
            {ficha, empresa, *funcao ? QVariant(QString::fromLatin1(funcao)) : QVariant(), QString::fromLatin1(extra),
             QString::fromLatin1(vingrupo)});
    }
    void empenho(int pkemp, int ficha, const QDate& data, qint64 v, const char* vingrupo)
    {
        // NEMPG repeats the key and every commitment has type 'OR'. The link is stored on the
        // commitment as well as on its sheet, and under a link only commitments marked with it
        // count.
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, VINGRUPO) "
                           "VALUES (?, ?, ?, ?, 'OR', ?, ?)"),
            {pkemp, ficha, pkemp, data, QVariant::fromValue(reais(v)), QString::fromLatin1(vingrupo)});
    }
    void pagamento(int pkemp, int parcela, const QDate& data, qint64 v)
    {
        // VALOR and VAPAG get the same amount, so each parcel is paid in full on its date.
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, ?, ?, ?, ?)"),
            {pkemp, parcela, QVariant::fromValue(reais(v)), QVariant::fromValue(reais(v)), data});
    }
    void conta(const char* conta, int empresa, const char* balco, const char* vingrupo)
    {
        // Each account's name is its own code.
        sql(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, VINGRUPO) VALUES (?, ?, ?, ?, ?)"),
            {QString::fromLatin1(conta), empresa, QString::fromLatin1(conta), QString::fromLatin1(balco),
             QString::fromLatin1(vingrupo)});
    }
    void caixa(int ordcai, const char* conta, const QDate& data, qint64 credito, qint64 debito)
    {
        sql(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?, ?)"),
            {ordcai, QString::fromLatin1(conta), data, QVariant::fromValue(reais(credito)),
             QVariant::fromValue(reais(debito))});
    }

    static ContextoImpressao contexto(int mes, const QString& empresa = {}, const QString& vinculo = {})
    {
        // Starts from the shared month context and switches to a single entity only when a number
        // is given. EdVingrupo is always overwritten, so an empty vinculo means no link.
        ContextoImpressao c = statementstest::contextoMes(mes);
        if (!empresa.isEmpty()) {
            c.RgEntidade = OpcaoEntidade::Entidade;
            c.EdtEmpresa = empresa;
            c.CodEMP = empresa;
        }
        c.EdVingrupo = vinculo;
        return c;
    }

    // Builds from the live database provider, so rows a test inserts after SetUp count too.
    BalanceteMensal monta(const ContextoImpressao& c) { return montaBalanceteMensal(app::DM->provider(), c); }
};

// Receipts close with the previous-year cash balances and expenses with the balances carried into
// the next month.
const QString Ant = QStringLiteral("SALDOS DO EXERCÍCIO ANTERIOR");
const QString Seg = QStringLiteral("SALDOS PARA O MÊS SEGUINTE");

QStringList blocoCaixa(const QString& titulo, const QStringList& saldos, const QString& total)
{
    // The six cash rows, in the fixed order every block prints them, even when a balance is zero.
    const QStringList nomes{"CAIXA", "BANCO CONTA MOVIMENTO", "BANCO CONTA ESPECIAL", "APLICAÇÕES FINANCEIRAS",
                            "OUTRAS DISPONIBILIDADES", "BANCO CONTA VINCULADA"};
    QStringList out;
    // Each row reads title, three empty fields, name, "-" for ANTERIOR and the balance under MES.
    // Only the sixth row carries the block total under TOTAL, so a section total counts the block
    // once.
    for (int i = 0; i < 6; ++i)
        out << titulo + QStringLiteral("||||") + nomes[i] + QStringLiteral("|-|") + saldos[i] + u'|' +
                   (i == 5 ? total : QStringLiteral("-"));
    return out;
}

TEST_F(BalanceteMensalTest, JuneConsolidatedBothSections)
{
    // With no entity or link, the statement covers both entities.
    const BalanceteMensal b = monta(contexto(6));
    QStringList receita{
        "->|ORÇAMENTÁRIA|RECEITAS CORRENTES|1100.00.00.00|RECEITA TRIBUTÁRIA|100,00|30,00|130,00",
        "->|ORÇAMENTÁRIA|RECEITAS CORRENTES|1700.00.00.00|TRANSFERÊNCIAS CORRENTES|0,00|700,00|700,00",
        "->|ORÇAMENTÁRIA|RECEITAS DE CAPITAL|2100.00.00.00|OPERAÇÕES DE CRÉDITO|500,00|0,00|500,00",
        "->|ORÇAMENTÁRIA|DEDUÇÕES|9000.00.00.00|DEDUÇÕES DA RECEITA|0,00|-20,00|-20,00",
        // Committed 1.500 and paid 400 before June; 1.800 and 1.500 to its end.
        "->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|1.100,00|-800,00|300,00",
        "->|EXTRA-ORÇAMENTÁRIA|DEPÓSITOS|201|CONSIGNAÇÕES INSS|40,00|60,00|100,00"};
    receita += blocoCaixa(Ant, {"50,00", "1.000,00", "0,00", "0,00", "0,00", "200,00"}, "1.250,00");
    EXPECT_LINHAS(linhas(b.receita), receita);
    // The movement rows give 130 + 700 + 500 - 20 + 300 + 100 = 1.710, and the previous-year block
    // adds 1.250, for 2.960.
    EXPECT_EQ(b.receita.somaTotal(), reais(2960));

    QStringList despesa{
        // The commitment of 1 June is June's movement.
        "->|ORÇAMENTÁRIA||04|ADMINISTRAÇÃO|1.000,00|300,00|1.300,00",
        "->|ORÇAMENTÁRIA||10|SAÚDE|500,00|0,00|500,00",
        // A function without commitment prints zeros when no link is chosen.
        "->|ORÇAMENTÁRIA||12|EDUCAÇÃO|0,00|0,00|0,00",
        "->|EXTRA-ORÇAMENTÁRIA||901|SECRETARIA DE FINANÇAS|25,00|80,00|105,00"};
    // June's next-month balances: CAIXA 50 - 10 = 40, movement account 1.000 + 130 - 600 = 530,
    // and linked account 200 - 25 = 175.
    despesa += blocoCaixa(Seg, {"40,00", "530,00", "0,00", "0,00", "0,00", "175,00"}, "745,00");
    EXPECT_LINHAS(linhas(b.despesa), despesa);
}

// Extra-budget payment sheets without unit and deposit sheets without rubric
// print under their own description (their extra-budget account's, else their
// ledger account's title) and count in the sections' totals.
TEST_F(BalanceteMensalTest, ExtraBudgetSheetsWithoutUnitOrRubricStillCount)
{
    // Extra account 7 has a description that differs from its ledger account's title, so the rows
    // show which name wins.
    sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370101', 'REPASSE FINANCEIRO CONCEDIDO')");
    sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('21880101', 'DEPÓSITOS DE TERCEIROS')");
    sql("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (7, 1, '218801', 'RETENÇÕES DE RPPS')");
    // Neither sheet has an organ or unit. Sheet 903 also points at extra account 7, and it prints
    // RETENÇÕES DE RPPS rather than its ledger title.
    sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (902, 1, 'S', '32370101')");
    sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FICHA_EXTRA) VALUES (903, 1, 'S', '21880101', 7)");
    empenho(10, 902, {2016, 6, 20}, 185, "");
    pagamento(10, 1, {2016, 6, 20}, 185);
    empenho(11, 903, {2016, 6, 21}, 12, "");
    pagamento(11, 1, {2016, 6, 21}, 12);
    // Sheet 203 has only a ledger account and 204 only extra account 7. They print under DEPÓSITOS
    // DE TERCEIROS and RETENÇÕES DE RPPS.
    sql("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (203, 1, 'S', '21880101')");
    sql("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (204, 1, 'S', 7)");
    receita(8, 203, {2016, 5, 12}, 5);
    receita(9, 203, {2016, 6, 12}, 60);
    receita(10, 204, {2016, 6, 13}, 30);
    const BalanceteMensal b = monta(contexto(6));
    // Index 5 is the first row after the four budget rows and the to-pay row. The new deposit rows
    // follow 201 in sheet order.
    EXPECT_LINHAS(linhas(b.receita).mid(5, 3),
                  (QStringList{"->|EXTRA-ORÇAMENTÁRIA|DEPÓSITOS|201|CONSIGNAÇÕES INSS|40,00|60,00|100,00",
                               "->|EXTRA-ORÇAMENTÁRIA|DEPÓSITOS|203|DEPÓSITOS DE TERCEIROS|5,00|60,00|65,00",
                               "->|EXTRA-ORÇAMENTÁRIA|DEPÓSITOS|204|RETENÇÕES DE RPPS|0,00|30,00|30,00"}));
    EXPECT_LINHAS(linhas(b.despesa).mid(3, 3),
                  (QStringList{"->|EXTRA-ORÇAMENTÁRIA||901|SECRETARIA DE FINANÇAS|25,00|80,00|105,00",
                               "->|EXTRA-ORÇAMENTÁRIA||902|REPASSE FINANCEIRO CONCEDIDO|0,00|185,00|185,00",
                               "->|EXTRA-ORÇAMENTÁRIA||903|RETENÇÕES DE RPPS|0,00|12,00|12,00"}));
    // Commitments on extra-budget sheets leave the to-pay row at 300, so only the two new deposit
    // totals are added.
    EXPECT_EQ(b.receita.somaTotal(), reais(2960 + 65 + 30));
    // 2.650 is June's expense section: 1.300 + 500 + 0 + 105 + 745.
    EXPECT_EQ(b.despesa.somaTotal(), reais(2650 + 185 + 12));
}

TEST_F(BalanceteMensalTest, JanuaryCountsTheFirstDayBeforeTheMonth)
{
    const BalanceteMensal b = monta(contexto(1));
    // ADMINISTRAÇÃO's commitment of 1 January counts under ANTERIOR in January, while in June a
    // commitment of 1 June is movement. SAÚDE's March commitment does not appear yet.
    EXPECT_LINHAS(linhas(b.despesa).mid(0, 3),
              (QStringList{"->|ORÇAMENTÁRIA||04|ADMINISTRAÇÃO|1.000,00|0,00|1.000,00",
                           "->|ORÇAMENTÁRIA||10|SAÚDE|0,00|0,00|0,00",
                           "->|ORÇAMENTÁRIA||12|EDUCAÇÃO|0,00|0,00|0,00"}));
    // Nothing paid in January: the commitment of 1 January is still to pay.
    EXPECT_TRUE(linhas(b.receita).contains(
        "->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|0,00|1.000,00|1.000,00"));
    // The cash rows come right after the three functions: sheet 901 commits nothing before May, so
    // it has no row. No cash entry falls later in January, so the balances are the 1 January ones.
    EXPECT_LINHAS(linhas(b.despesa).mid(3),
              blocoCaixa(Seg, {"50,00", "1.000,00", "0,00", "0,00", "0,00", "200,00"}, "1.250,00"));
}

TEST_F(BalanceteMensalTest, DecemberEndsOnTheThirtyFirst)
{
    // A credit dated the year's last day must reach December's CAIXA: 50 - 10 + 5 = 45.
    caixa(8, "C1", {2016, 12, 31}, 5, 0);
    const ContextoImpressao c = contexto(12);
    EXPECT_EQ(periodoMensal(c).fim, QDate(2016, 12, 31));
    const BalanceteMensal b = monta(c);
    // Index 4 is the first cash row, after the three function rows and sheet 901's row.
    EXPECT_EQ(linhas(b.despesa).value(4).toStdString(), (Seg + QStringLiteral("||||CAIXA|-|45,00|-")).toStdString());
}

TEST_F(BalanceteMensalTest, LinkLeavesOutFunctionsItDidNotCommit)
{
    // Link 100 keeps only sheets and commitments marked 100, which means sheet 1 with commitments
    // 1 and 2.
    const BalanceteMensal b = monta(contexto(6, {}, QStringLiteral("100")));
    const QStringList despesa = linhas(b.despesa);
    // Unlike the consolidated print, SAÚDE and EDUCAÇÃO get no zero row under a link.
    EXPECT_LINHAS(despesa.mid(0, 1), QStringList{"->|ORÇAMENTÁRIA||04|ADMINISTRAÇÃO|1.000,00|300,00|1.300,00"});
    // The extra-budget sheet committed nothing under the link.
    EXPECT_LINHAS(despesa.mid(1),
              blocoCaixa(Seg, {"40,00", "0,00", "0,00", "0,00", "0,00", "0,00"}, "40,00"));
    // Under the link, the to-pay row counts commitments 1 and 2 only. Before June, 1.000 committed
    // and 400 paid give 600. To June's end, 1.300 and 1.000 give 300, so MES is -300.
    EXPECT_LINHAS(linhas(b.receita).mid(0, 2),
              (QStringList{"->|ORÇAMENTÁRIA|RECEITAS CORRENTES|1100.00.00.00|RECEITA TRIBUTÁRIA|100,00|30,00|130,00",
                           "->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|600,00|-300,00|300,00"}));
}

TEST_F(BalanceteMensalTest, OneEntityAndTheGroupAsConsolidated)
{
    // Entity 2 alone has sheet 102's transfer and commitment 3, 500 in March paid in full on 20
    // June, which leaves nothing to pay.
    const BalanceteMensal so2 = monta(contexto(6, QStringLiteral("2")));
    EXPECT_LINHAS(linhas(so2.receita).mid(0, 2),
              (QStringList{"->|ORÇAMENTÁRIA|RECEITAS CORRENTES|1700.00.00.00|TRANSFERÊNCIAS CORRENTES|0,00|700,00|700,00",
                           "->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|500,00|-500,00|0,00"}));
    // Functions whose sheets belong to entity 1 still print, with zeros. In the cash block only C3
    // belongs to entity 2.
    QStringList despesa2{"->|ORÇAMENTÁRIA||04|ADMINISTRAÇÃO|0,00|0,00|0,00",
                         "->|ORÇAMENTÁRIA||10|SAÚDE|500,00|0,00|500,00",
                         "->|ORÇAMENTÁRIA||12|EDUCAÇÃO|0,00|0,00|0,00"};
    despesa2 += blocoCaixa(Seg, {"0,00", "0,00", "0,00", "0,00", "0,00", "175,00"}, "175,00");
    EXPECT_LINHAS(linhas(so2.despesa), despesa2);

    ContextoImpressao grupo = contexto(6);
    grupo.RgEntidade = OpcaoEntidade::Grupo;
    grupo.EdtGrupo = QStringLiteral("1");
    // Group 1 holds both entities, so the group print must match the consolidated one row for row.
    grupo.CodEMPRESAS.values = QVariantList{1, 2};
    EXPECT_LINHAS(linhas(monta(grupo).receita), linhas(monta(contexto(6)).receita));
    EXPECT_LINHAS(linhas(monta(grupo).despesa), linhas(monta(contexto(6)).despesa));
}

TEST_F(BalanceteMensalTest, NothingCommittedStillHasTheToPayRow)
{
    // Payments are deleted before the commitments they refer to through PKEMP.
    sql("DELETE FROM DESSUB");
    sql("DELETE FROM DESPES");
    const BalanceteMensal b = monta(contexto(6));
    EXPECT_TRUE(linhas(b.receita).contains("->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|0,00|0,00|0,00"));
}

TEST_F(BalanceteMensalTest, DecemberRunsNoMoreStatementsThanJanuary)
{
    auto& conexao = app::DM->Conexao.connection();
    // Compares the statements run for January with those run for December, so their number must
    // not grow with the month.
    const auto antes = conexao.executionCount();
    monta(contexto(1));
    const auto janeiro = conexao.executionCount() - antes;
    const auto depois = conexao.executionCount();
    monta(contexto(12));
    EXPECT_LE(conexao.executionCount() - depois, janeiro);
}

// What is dated on the month's last day counts in it, what is dated on the
// next month's first day does not; a function whose only commitment comes
// later still prints, with zeros.
TEST_F(BalanceteMensalTest, TheMonthEndsOnItsLastDay)
{
    // Function 99 gets a sheet whose only commitment, number 23, is dated 1 July.
    fichaDespesa(4, 1, "99", "N", "");
    // Each pair straddles the month's end: the 30 June amount counts in June, and its 1 July twin
    // does not.
    empenho(20, 3, {2016, 6, 30}, 7, "");
    empenho(21, 3, {2016, 7, 1}, 9, "");
    empenho(23, 4, {2016, 7, 1}, 50, "");
    // Parcel 2 of commitment 2 is paid on 30 June and counts. Commitment 20, 7 on 30 June, is paid
    // only on 1 July and is still to pay at June's end.
    pagamento(2, 2, {2016, 6, 30}, 100);
    pagamento(20, 1, {2016, 7, 1}, 7);
    receita(20, 201, {2016, 6, 30}, 5);
    receita(21, 201, {2016, 7, 1}, 11);
    // Sheet 901's row grows by 4, the part of commitment 22 paid in June, not by the 13 committed.
    // The extra-budget expense row counts payments, and the budget rows count commitments, as
    // EDUCAÇÃO's 7 shows.
    empenho(22, 901, {2016, 6, 30}, 13, "");
    pagamento(22, 1, {2016, 6, 30}, 4);
    pagamento(22, 2, {2016, 7, 1}, 9);
    const BalanceteMensal b = monta(contexto(6));
    // The to-pay MES is 207 at June's end less the 1.100 before June, which gives -893.
    EXPECT_LINHAS(linhas(b.receita).mid(4, 2),
                  (QStringList{// Committed 1.807 and paid 1.600 to the end of June.
                               "->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|1.100,00|-893,00|207,00",
                               "->|EXTRA-ORÇAMENTÁRIA|DEPÓSITOS|201|CONSIGNAÇÕES INSS|40,00|65,00|105,00"}));
    EXPECT_LINHAS(linhas(b.despesa).mid(0, 5),
                  (QStringList{"->|ORÇAMENTÁRIA||04|ADMINISTRAÇÃO|1.000,00|300,00|1.300,00",
                               "->|ORÇAMENTÁRIA||10|SAÚDE|500,00|0,00|500,00",
                               "->|ORÇAMENTÁRIA||12|EDUCAÇÃO|0,00|7,00|7,00",
                               "->|ORÇAMENTÁRIA||99|RESERVA DE CONTINGÊNCIA|0,00|0,00|0,00",
                               "->|EXTRA-ORÇAMENTÁRIA||901|SECRETARIA DE FINANÇAS|25,00|84,00|109,00"}));
}

// A month reads the rows dated up to its end, not the year's: the rows the
// database reads for January do not grow with later months' commitments,
// payments and receipts.
TEST_F(BalanceteMensalTest, JanuaryReadsNoRowOfLaterMonths)
{
    auto& conexao = app::DM->Conexao.connection();
    // Counts sequential plus indexed record reads over one January build.
    const auto lidas = [&] {
        const auto antes = conexao.recordReads();
        monta(contexto(1));
        const auto depois = conexao.recordReads();
        return (depois.sequential - antes.sequential) + (depois.indexed - antes.indexed);
    };
    // Keeps the January rows built before the later rows exist, for comparison at the end.
    const BalanceteMensal janeiro = monta(contexto(1));
    const auto poucas = lidas();
    // Each of the twenty rounds adds, all in August, a commitment on sheets 1, 2 and 3 in turn,
    // its payment, a budget receipt on 101 and a deposit on 201.
    for (int i = 0; i < 20; ++i) {
        empenho(100 + i, 1 + i % 3, {2016, 8, 10}, 10, "100");
        pagamento(100 + i, 1, {2016, 8, 12}, 10);
        receita(100 + i, 101, {2016, 8, 10}, 10);
        receita(200 + i, 201, {2016, 8, 10}, 10);
    }
    // Equal counts mean the August rows are never read for January.
    EXPECT_EQ(lidas(), poucas);
    const BalanceteMensal depois = monta(contexto(1));
    EXPECT_LINHAS(linhas(depois.receita), linhas(janeiro.receita));
    EXPECT_LINHAS(linhas(depois.despesa), linhas(janeiro.despesa));
}

// The laid-out sections over the June rows: the golden page dump.
class BalanceteMensalLayout : public BalanceteMensalTest
{
protected:
    platform::report::Document layout(const BalanceteMensal& b, const ContextoImpressao& c)
    {
        // Header and signature tables that layoutMensalAnexoI reads by field name.
        platform::report::MemoryTable header({"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"});
        header.appendRow({QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"), QString(), QString()});
        QStringList cols{QStringLiteral("COD_EMPRESA")};
        // The outer loop is the side and the inner one the field, so the columns run FAZ_ESQUERDA,
        // NOME_ESQUERDA, CARGO_ESQUERDA, CPF_ESQUERDA, then the centre's and the right's. The
        // row's 13 values follow that order, with COD_EMPRESA first.
        for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"})
            for (const char* f : {"FAZ_", "NOME_", "CARGO_", "CPF_"})
                cols << QString::fromLatin1(f) + QString::fromLatin1(side);
        platform::report::MemoryTable signatures(cols);
        signatures.appendRow({"0", true, "JOÃO DA SILVA", "PREFEITO", "111.222.333-44", true, "MARIA SOUZA",
                              "CONTADORA", "", true, "PEDRO ALVES", "TESOUREIRO", "555.666.777-88"});
        const auto receita = b.receita.fonte();
        const auto despesa = b.despesa.fonte();
        platform::report::Report report;
        layoutMensalAnexoI(report, c, FontesMoldura{&header, &signatures}, *receita, *despesa);
        platform::report::LayoutOptions options;
        // A fixed print time keeps the golden dump the same from run to run.
        options.printedAt = QDateTime(QDate(2016, 7, 2), QTime(9, 30));
        return platform::report::layoutReport(report, options);
    }
};

TEST_F(BalanceteMensalLayout, JuneSectionsGolden)
{
    ContextoImpressao c = contexto(6);
    c.CheckData = true;
    const auto d = layout(monta(c), c);
    statementstest::expectGolden(QStringLiteral("balancete_financeiro_junho"), dumpDocument(d));
    // Each section prints its caption once, on its single page.
    EXPECT_LINHAS(statementstest::texts(d, "PpTitulo2"), (QStringList{"R E C E I T A", "D E S P E S A"}));
    // Each section's outer group closes the movement rows and the cash block;
    // the section's summary is its whole TOTAL.
    EXPECT_LINHAS(statementstest::texts(d, "RotuloTotal_GRUPO"),
              (QStringList{"Total ->", "Total " + Ant, "Total ->", "Total " + Seg}));
    // Each section's summary equals its somaTotal: 2.960 for receipts and 2.650 for expenses.
    EXPECT_LINHAS(statementstest::texts(d, "TotalSecao"), (QStringList{"2.960,00", "2.650,00"}));
    // Headings only for a value that is neither empty nor "->".
    EXPECT_LINHAS(statementstest::texts(d, "CabecaGRUPO"), (QStringList{Ant, Seg}));
    // RECEITAS CORRENTES heads its two rows once. The to-pay row and every expense row have an
    // empty GRUPO3 and print no heading.
    EXPECT_LINHAS(statementstest::texts(d, "CabecaGRUPO3"),
              (QStringList{"RECEITAS CORRENTES", "RECEITAS DE CAPITAL", "DEDUÇÕES", "DEPÓSITOS"}));
    // The signatures close the expense section only.
    EXPECT_LINHAS(statementstest::texts(d, "NOME_ESQUERDA"), QStringList{"JOÃO DA SILVA"});
}

TEST_F(BalanceteMensalLayout, EachSectionCountsItsPages)
{
    // Enough functions to carry the expense section over a second page.
    for (int f = 20; f < 90; ++f) {
        // Adds seventy functions, 20 to 89, each with an entity-1 sheet and no commitment, so each
        // prints a zero row in the consolidated expense section.
        sql(QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES (?, ?)"),
            {QString::number(f), QStringLiteral("FUNÇÃO %1").arg(f)});
        fichaDespesa(1000 + f, 1, QString::number(f).toLatin1().constData(), "N", "");
    }
    const ContextoImpressao c = contexto(6);
    const auto d = layout(monta(c), c);
    // One page for receipts and two for expenses.
    ASSERT_EQ(d.pages.size(), 3u);
    // Page numbers restart with each section, so the receipt page is "1 de 1" and the expense
    // pages run 1 to 2.
    EXPECT_LINHAS(statementstest::texts(d, "ppPagina"), (QStringList{"Página 1 de 1", "Página 1 de 2", "Página 2 de 2"}));
    // The caption repeats on the expense section's second page.
    EXPECT_LINHAS(statementstest::texts(d, "PpTitulo2"), (QStringList{"R E C E I T A", "D E S P E S A", "D E S P E S A"}));
}

// The whole print from the hub's item, exported to PDF and read back.
TEST_F(BalanceteMensalTest, PrintedFromTheHubToPdf)
{
    // The hub entry is the Balancetes tab, first item, month index 5 (zero-based, so June) and
    // year 2016.
    EntradaImpressao e;
    e.aba = Aba::Balancetes;
    e.item = 0;
    e.mesIndex = 5;
    e.mesTexto = itensMes().at(5);
    e.exercicio = QStringLiteral("2016");
    ServicosDM servicos;
    // Answers the prompt raised during preparation with No.
    m_prompter.queue(ModalResult::No);
    const PreparacaoImpressao p = preparaImpressao(e, servicos);
    ASSERT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
    statementstest::RecordingHost host;
    ASSERT_EQ(despacha(p.contexto, host), Despacho::Impresso);
    ASSERT_EQ(host.documents.size(), 1u);
    const QString path = m_dir.filePath(QStringLiteral("anexo-i.pdf"));
    // Writes to the fixture's temporary directory and reads back one text per page.
    platform::report::writePdf(host.documents.front(), path, {});
    const QStringList pages = reporttest::pdfPages(path);
    // Each section fits one page, so both pages show "Página 1 de 1".
    ASSERT_EQ(pages.size(), 2);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("TCE QV - ANEXO I - BALANCETE FINANCEIRO")));
        EXPECT_TRUE(page.contains(QStringLiteral("JUNHO DE 2016"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Página 1 de 1")));
    }
    // The text reader closes up the caption's spaced letters.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("RECEITA")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("DESPESA ORCAM. DO EXERCICIO A PAGAR")));
    // 2.960,00 is June's receipt section total.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2.960,00")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("DESPESA")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Total SALDOS PARA O MÊS SEGUINTE")));
}

} // namespace
