// The interactive financial balance sheet's builders and run on a fixture of
// June: reserve commitments, parcels, annulments and payments of earlier
// months, the chart's cash headings.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/db/Connection.h"
#include "statements/BalancoFinanceiro.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/XlsxExport.h"
#include "statements/monthly/Financeiro.h"

using namespace statements;
using platform::Currency;

namespace {

// Joins the lines with newlines into one std::string, so a failing EXPECT_EQ below shows both
// blocks in full and the differing row can be found by eye.
std::string j(const QStringList& l)
{
    return l.join(u'\n').toStdString();
}

// Two decimals, or "-" when absent, so a missing balance reads apart from a zero one: BANCOS CONTA
// VINCULADA has no registered opening and shows "-" where CAIXA shows 100,00.
QString valor(const std::optional<Currency>& v)
{
    return v ? v->format(2, true) : QStringLiteral("-");
}

// Flattens each balance row, in table order, into eight '|'-separated fields: the three group
// levels, code, name, then ANTERIOR, MES and TOTAL; the expected strings in the tests follow this
// order.
QStringList linhas(const TabelaBalanco& t)
{
    QStringList out;
    for (const LinhaBalanco& l : t.linhas())
        out << QStringList{l.GRUPO, l.GRUPO2, l.GRUPO3, l.CODIGO, l.NOME, valor(l.ANTERIOR), valor(l.MES),
                           valor(l.TOTAL)}
                   .join(u'|');
    return out;
}

// Fixture for June 2016: SetUp fills the tables, the small helpers insert one row each, and monta
// builds the sheet for a month of 2016.
class FinanceiroTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        // Entity 1234 gets no revenue, expense or cash rows, since every ficha and cash account
        // below belongs to entity 1, so a run for it alone totals zero.
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1234, 'CONSÓRCIO INTERMUNICIPAL', 'F')");
        // CAIXA and BANCOS CONTA VINCULADA are the headings the cash accounts C1 and C2 (BALCO
        // 311101 and 312101) fall under in the expected rows; the two bank headings with no
        // account leave no row.
        for (const char* t : {"('311100', 'Caixa')", "('311200', 'Bancos Conta Movimento')",
                              "('311300', 'Bancos Conta Especial')", "('312100', 'Bancos Conta Vinculada')",
                              "('211100', 'CONSIGNAÇÕES')"})
            sql(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES ") + QString::fromUtf8(t));
        // Revenue headings by code: ficha 101's 1112.02.00.00 is reported on the row coded 11,
        // ficha 102's 7210.00.00.00 on 72, and ficha 201's extra-budget receipts on the INSS row
        // 201 under CONSIGNAÇÕES.
        sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1100.00.00.00', 'RECEITA TRIBUTÁRIA')");
        sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('7200.00.00.00', 'RECEITAS INTRA-ORÇAMENTÁRIAS DE CONTRIBUIÇÕES')");
        sql("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.01.00.00', 'INSS')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (101, 1, '1112.02.00.00', 'N')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (102, 1, '7210.00.00.00', 'N')");
        // Ficha 103's code has no heading here and no receipts; the entity 1234 run's single
        // prompt names it.
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (103, 1, '1600.01.00.00', 'N')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO) VALUES (201, 1, '2188.01.00.00', 'S', '211101')");
        // Revenue worked: ficha 101 has 100 in January and 30 in June, giving 100,00|30,00|130,00;
        // ficha 201 has 40 in May and 60 in June, giving 40,00|60,00|100,00.
        receita(1, 101, {2016, 1, 10}, 100);
        receita(2, 101, {2016, 6, 15}, 30);
        receita(3, 102, {2016, 6, 15}, 70);
        receita(4, 201, {2016, 5, 15}, 40);
        receita(5, 201, {2016, 6, 10}, 60);

        sql("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'ADMINISTRAÇÃO')");
        sql("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('10', 'SAÚDE')");
        sql("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES ('10', '02', '01', 'SECRETARIA DE FINANÇAS')");
        // Fichas 1 and 2 sum under functions 04 and 10; ficha 9, extra-budget with BALCO 211101,
        // feeds the CONSIGNAÇÕES expense row, whose 70 paid in April and 30 in June give
        // 70,00|30,00|100,00.
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, EXTRA, ORGAO, UNIDADE) VALUES (1, 1, '04', 'N', '02', '01')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, EXTRA, ORGAO, UNIDADE) VALUES (2, 1, '10', 'N', '02', '01')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, BALCO) VALUES (9, 1, 'S', '02', '01', '211101')");
        // May: a commitment paid in June by a parcel, another with an
        // annulment of May and one of June.
        empenho(1, 1, {2016, 5, 10}, 1000, "OR", {}, 1);
        // This June parcel of commitment 1 is the 1.000,00 of EMPENHOS PAGOS, while the commitment
        // itself is ADMINISTRAÇÃO's ANTERIOR.
        parcela(1, 1, {2016, 6, 5}, 1000);
        // SAÚDE's ANTERIOR is 400 − 100 = 300; commitment 5 annuls commitment 4 in June, so its
        // −50 is June movement and also the ANULAÇÃO EMP DE MESES ANTERIORES row.
        empenho(4, 2, {2016, 5, 2}, 400, "OR");
        empenho(6, 2, {2016, 5, 20}, -100, "OR", 4);
        empenho(5, 2, {2016, 6, 10}, -50, "OR", 4);
        // June: one paid whole, one with a parcel of two paid, a reserve with
        // its annulment.
        empenho(2, 1, {2016, 6, 1}, 600, "OR", {}, 0);
        // Paid whole through VAPAG and DTPAG on DESPES itself, with no parcel row; this 600 is the
        // −600 in the payable's June movement.
        sql("UPDATE DESPES SET VAPAG = 600, DTPAG = '2016-06-15' WHERE PKEMP = 2");
        // Of commitment 3's two parcels only the first, 100, is paid; that is the −100 in the
        // payable's June movement, and the 200 parcel stays unpaid.
        empenho(3, 2, {2016, 6, 1}, 300, "OR", {}, 2);
        parcela(3, 1, {2016, 6, 20}, 100);
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR) VALUES (3, 2, 200)");
        // Reserve type RD and its annulment: with the reserve in, ADMINISTRAÇÃO's June is 600 +
        // 200 − 80 = 720; without it both drop and it is 600.
        empenho(7, 1, {2016, 6, 3}, 200, "RD");
        empenho(8, 1, {2016, 6, 25}, -80, "OR", 7);
        // The extra-budget sheet's payments of April and June.
        empenho(9, 9, {2016, 4, 1}, 70, "OR");
        parcela(9, 1, {2016, 4, 2}, 70);
        empenho(10, 9, {2016, 6, 2}, 30, "OR");
        parcela(10, 1, {2016, 6, 3}, 30);

        // Only C1 gets a registered opening of 100, which is why VINCULADA's opening TOTAL prints
        // "-".
        sql("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO) VALUES ('C1', 1, 'CAIXA', '311101')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO) VALUES ('C2', 1, 'VINCULADA', '312101')");
        sql("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, SALDOINICIAL) "
            "VALUES (1, 'C1', '1', '00', '100', 100)");
        sql("UPDATE DESCON SET SALDOINICIAL = 100 WHERE CONTA = 'C1'");
        // Credits add and debits subtract: June closes CAIXA at 100 + 50 = 150 and VINCULADA at
        // 500 − 200 = 300, the next month's balances in the expense table.
        caixa(1, "C1", {2016, 1, 1}, 100, 0);
        caixa(2, "C1", {2016, 6, 10}, 50, 0);
        caixa(3, "C2", {2016, 5, 3}, 500, 0);
        caixa(4, "C2", {2016, 6, 20}, 0, 200);
    }

    void receita(int nlanc, int ficha, const QDate& data, qint64 v)
    {
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)"),
            {nlanc, ficha, data, data, QVariant::fromValue(Currency::fromInt(v))});
    }
    // NEMPG repeats the key; an annulment points through PKEMPA at the commitment it reduces, left
    // null when absent, and SUBEM takes the parcel count.
    void empenho(int pkemp, int ficha, const QDate& data, qint64 v, const char* tipo, std::optional<int> anulado = {},
                 int parcelas = 1)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, PKEMPA, SUBEM) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {pkemp, ficha, pkemp, data, QString::fromLatin1(tipo), QVariant::fromValue(Currency::fromInt(v)),
             anulado ? QVariant(*anulado) : QVariant(), parcelas});
    }
    // Each parcel is paid in full on its date: VAPAG equals VALOR.
    void parcela(int pkemp, int numero, const QDate& data, qint64 v)
    {
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, ?, ?, ?, ?)"),
            {pkemp, numero, QVariant::fromValue(Currency::fromInt(v)), QVariant::fromValue(Currency::fromInt(v)), data});
    }
    void caixa(int ordcai, const char* conta, const QDate& data, qint64 credito, qint64 debito)
    {
        sql(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?, ?)"),
            {ordcai, QString::fromLatin1(conta), data, QVariant::fromValue(Currency::fromInt(credito)),
             QVariant::fromValue(Currency::fromInt(debito))});
    }

    // Builds the sheet for a month of 2016 through montaFinanceiro; reserve commitments count
    // unless reserva is false, and empresa stays unset unless given.
    BalanceteFinanceiro monta(int mes, bool reserva = true, std::optional<int> empresa = {})
    {
        PedidoFinanceiro p;
        p.mes = mes;
        p.ano = 2016;
        p.reservaEntra = reserva;
        p.empresa = empresa;
        return montaFinanceiro(app::DM->provider(), p);
    }
};

TEST_F(FinanceiroTest, JuneWithTheReserveCommitments)
{
    const BalanceteFinanceiro b = monta(6);
    // Each TOTAL is ANTERIOR plus MES, except the opening balance rows, whose TOTAL is the
    // registered opening.
    EXPECT_EQ(j(linhas(b.receita)),
              j({"->|ORÇAMENTÁRIA|RECEITAS CORRENTES|11|RECEITA TRIBUTÁRIA|100,00|30,00|130,00",
                 "->|ORÇAMENTÁRIA|RECEITAS INTRA-ORÇAMENTÁRIAS|72|RECEITAS INTRA-ORÇAMENTÁRIAS DE CONTRIBUIÇÕES|0,00|"
                 "70,00|70,00",
                 // V(5) = 1.000 + 400 − 100; V(6) = 600 + 300 + 200 − 80 − 600 − 100.
                 "->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|1.300,00|320,00|1.620,00",
                 "->|EXTRA-ORÇAMENTÁRIA|||ANULAÇÃO EMP DE MESES ANTERIORES|0,00|-50,00|-50,00",
                 "->|EXTRA-ORÇAMENTÁRIA|CONSIGNAÇÕES|201|INSS|40,00|60,00|100,00",
                 // Before June; the registered opening balance in TOTAL. The
                 // empty headings leave no row.
                 "SALDO ANTERIOR||||CAIXA|100,00|100,00|100,00",
                 "SALDO ANTERIOR||||BANCOS CONTA VINCULADA|-|500,00|-"}));
    EXPECT_EQ(j(linhas(b.despesa)),
              j({// The commitments of 1 June are June's movement.
                 "->|ORÇAMENTÁRIA||04|ADMINISTRAÇÃO|1.000,00|720,00|1.720,00",
                 "->|ORÇAMENTÁRIA||10|SAÚDE|300,00|250,00|550,00",
                 // June's parcel of the commitment of May.
                 "->|EXTRA-ORÇAMENTÁRIA||| EMPENHOS PAGOS|0,00|1.000,00|1.000,00",
                 "->|EXTRA-ORÇAMENTÁRIA|CONSIGNAÇÕES|9|SECRETARIA DE FINANÇAS|70,00|30,00|100,00",
                 "SALDOS PARA O MÊS SEGUINTE||||CAIXA|100,00|150,00|150,00",
                 "SALDOS PARA O MÊS SEGUINTE||||BANCOS CONTA VINCULADA|500,00|300,00|300,00"}));
}

TEST_F(FinanceiroTest, WithoutTheReserveOrdinaryCommitmentsStay)
{
    // Leaving out the reserve drops its 200 and the −80 annulment, so the payable's June movement
    // falls from 320 to 200 and ADMINISTRAÇÃO's from 720 to 600.
    const BalanceteFinanceiro b = monta(6, false);
    const QStringList receita = linhas(b.receita);
    EXPECT_EQ(receita.value(2).toStdString(),
              "->|EXTRA-ORÇAMENTÁRIA|||DESPESA ORCAM. DO EXERCICIO A PAGAR|1.300,00|200,00|1.500,00");
    EXPECT_EQ(linhas(b.despesa).value(0).toStdString(), "->|ORÇAMENTÁRIA||04|ADMINISTRAÇÃO|1.000,00|600,00|1.600,00");
    // Revenue and cash do not change.
    EXPECT_EQ(j(receita.mid(0, 2)), j(linhas(monta(6).receita).mid(0, 2)));
}

TEST_F(FinanceiroTest, JanuaryOpeningBlockIsTheFirstDay)
{
    // In January the opening block shows CAIXA at 100 in all three columns, and VINCULADA, whose
    // only movement is in May, has no opening row.
    const BalanceteFinanceiro b = monta(1);
    QStringList saldos;
    for (const QString& l : linhas(b.receita))
        if (l.startsWith(QStringLiteral("SALDO ANTERIOR")))
            saldos << l;
    EXPECT_EQ(j(saldos), j({"SALDO ANTERIOR||||CAIXA|100,00|100,00|100,00"}));
}

TEST_F(FinanceiroTest, EntityOfFourDigitsAndTheRefusals)
{
    // Records each prompt instead of showing it; Servicos returns no group members and no
    // signatures.
    platform::RecordingPrompter prompter;
    class Servicos : public ServicosContexto
    {
    public:
        app::ListaEntidades membrosGrupo(const QString&) override { return {}; }
        Assinaturas assinaturas(const QString&) override { return {}; }
    } servicos;
    EntradaFinanceiro e;
    // mesIndex counts from 0, so 5 is June, as the title shows.
    e.mesIndex = 5;
    e.exercicio = QStringLiteral("2016");
    e.opcao = OpcaoEntidade::Entidade;
    e.empresa = QStringLiteral("1234");
    e.nomeEmpresa = QStringLiteral("CONSÓRCIO INTERMUNICIPAL");
    const auto r = executaFinanceiro(app::DM->provider(), e, servicos, prompter);
    ASSERT_TRUE(r.has_value());
    // The four-digit code comes back whole as the header entity.
    EXPECT_EQ(r->cabecalho, 1234);
    EXPECT_EQ(r->tit.toStdString(), "CONSÓRCIO INTERMUNICIPAL");
    EXPECT_EQ(r->Tit2.toStdString(), "BALANCETE FINANCEIRO DE  JUNHO DE 2016");
    // Nothing of entity 1 counts.
    EXPECT_EQ(r->balancete.receita.linhas().front().TOTAL->format(2), QStringLiteral("0,00"));
    // Exactly one prompt, naming ficha 103's code that has no heading.
    ASSERT_EQ(prompter.requests().size(), 1u);
    EXPECT_TRUE(prompter.requests()[0].text.contains(QStringLiteral("\r1600.00.00.00")));

    // A fresh recorder keeps the refusals apart from the prompt of the run above.
    platform::RecordingPrompter recusas;
    EntradaFinanceiro semMes = e;
    semMes.mesIndex = -1;
    // Each missing input is refused with no result and a warning, in the order asserted at the
    // end.
    EXPECT_FALSE(executaFinanceiro(app::DM->provider(), semMes, servicos, recusas));
    EntradaFinanceiro semEntidade = e;
    semEntidade.empresa.clear();
    EXPECT_FALSE(executaFinanceiro(app::DM->provider(), semEntidade, servicos, recusas));
    EntradaFinanceiro semGrupo = e;
    semGrupo.opcao = OpcaoEntidade::Grupo;
    EXPECT_FALSE(executaFinanceiro(app::DM->provider(), semGrupo, servicos, recusas));
    // With a group given but no members from Servicos, the run still returns a result titled
    // CONSOLIDADO after warning that the group is empty.
    semGrupo.grupo = QStringLiteral("7");
    const auto consolidado = executaFinanceiro(app::DM->provider(), semGrupo, servicos, recusas);
    ASSERT_TRUE(consolidado.has_value());
    EXPECT_EQ(consolidado->tit.toStdString(), "CONSOLIDADO");
    QStringList textos;
    // Prompts starting with "Foram encontradas" are left out so only the refusal warnings are
    // compared.
    for (const auto& r : recusas.requests())
        if (!r.text.startsWith(QStringLiteral("Foram encontradas")))
            textos << r.caption + u':' + r.text;
    EXPECT_EQ(j(textos), j({"Atenção:Especifique o mês de referencia!", "Atenção:Selecione uma Entidade!",
                            "Atenção:Selecione um Grupo de Entidades!",
                            "Atenção:Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"}));
}

TEST_F(FinanceiroTest, DecemberRunsNoMoreStatementsThanJanuary)
{
    // Counts the statements the connection executes for January and for December; December must
    // not issue more, so the query count does not grow with the month.
    auto& conexao = app::DM->Conexao.connection();
    const auto antes = conexao.executionCount();
    monta(1);
    const auto janeiro = conexao.executionCount() - antes;
    const auto depois = conexao.executionCount();
    monta(12);
    EXPECT_LE(conexao.executionCount() - depois, janeiro);
}

// Receipts beside payments on the June fixture: the golden page dump and the
// spreadsheet read back.
TEST_F(FinanceiroTest, JuneSideBySideGoldenAndSpreadsheet)
{
    ImpressaoFinanceiro impressao;
    impressao.pedido.mes = 6;
    impressao.balancete = monta(6);
    impressao.tit = QStringLiteral("CONSOLIDADO");
    impressao.Tit2 = QStringLiteral("BALANCETE FINANCEIRO DE  JUNHO DE 2016");
    // contextoMes(6) supplies June's print context, and the signature date is set on top.
    ContextoImpressao hub = statementstest::contextoMes(6);
    hub.vsDataAssinatura = QStringLiteral("30 de Junho de 2016");
    platform::report::MemoryTable header({"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"});
    header.appendRow({QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"), QStringLiteral("PRAÇA DA MATRIZ, 100"),
                      QStringLiteral("12.345.678/0001-90")});
    // Signature columns: COD_EMPRESA, then FAZ_, NOME_, CARGO_ and CPF_ for each of ESQUERDA,
    // CENTRO and DIREITA, thirteen in all, matching the thirteen values of the row below.
    QStringList cols{QStringLiteral("COD_EMPRESA")};
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"})
        for (const char* f : {"FAZ_", "NOME_", "CARGO_", "CPF_"})
            cols << QString::fromLatin1(f) + QString::fromLatin1(side);
    platform::report::MemoryTable signatures(cols);
    signatures.appendRow({"0", true, "JOÃO DA SILVA", "PREFEITO", "111.222.333-44", true, "MARIA SOUZA", "CONTADORA",
                          "", true, "PEDRO ALVES", "TESOUREIRO", "555.666.777-88"});
    const auto receita = impressao.balancete.receita.fonte();
    const auto despesa = impressao.balancete.despesa.fonte();
    platform::report::Report report;
    layoutFinanceiro(report, impressao, hub, FontesFinanceiro{&header, &signatures, nullptr}, *receita, *despesa);
    platform::report::LayoutOptions options;
    // A fixed print time keeps the dump the same from run to run.
    options.printedAt = QDateTime(QDate(2016, 7, 2), QTime(9, 30));
    const auto d = platform::report::layoutReport(report, options);
    statementstest::expectGolden(QStringLiteral("financeiro_junho"), dumpDocument(d));
    // Receipts worked: the row TOTALs 130 + 70 + 1.620 − 50 + 100 = 1.870 plus CAIXA's opening
    // TOTAL 100 make 1.970, with VINCULADA's "-" adding nothing; payments are 1.720 + 550 + 1.000
    // + 100 = 3.370 plus 150 + 300 = 3.820.
    EXPECT_EQ(j(statementstest::texts(d, "RotuloTotalLadoRec")), j({"TOTAL DA RECEITA"}));
    EXPECT_EQ(j(statementstest::texts(d, "TotalTOTALRec")), j({"1.970,00"}));
    EXPECT_EQ(j(statementstest::texts(d, "TotalTOTALDes")), j({"3.820,00"}));
    EXPECT_EQ(j(statementstest::texts(d, "CabecaGRUPORec")), j({"=> SALDO ANTERIOR"}));
    EXPECT_EQ(j(statementstest::texts(d, "RotuloTotalDes")), j({"Total ->", "Total SALDOS PARA O MÊS SEGUINTE"}));
    EXPECT_EQ(j(statementstest::texts(d, "Pagina")), j({"Pag. 1 de 1"}));
    // No text is laid out under the name ANTERIORRec.
    EXPECT_TRUE(statementstest::texts(d, "ANTERIORRec").isEmpty());

    const QString path = m_dir.filePath(QStringLiteral("financeiro.xlsx"));
    // The spreadsheet is read back to find both totals as plain numbers, without the page's
    // thousands separator or decimals.
    platform::report::writeXlsx(d, path, {});
    const auto cells = statementstest::readSheet(path);
    bool receitaTotal = false;
    bool despesaTotal = false;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        receitaTotal = receitaTotal || it.value() == u"1970";
        despesaTotal = despesaTotal || it.value() == u"3820";
    }
    EXPECT_TRUE(receitaTotal);
    EXPECT_TRUE(despesaTotal);
}

} // namespace
