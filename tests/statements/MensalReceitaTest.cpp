// The monthly revenue statements (annex III and the local revenues) over the
// revenue procedure, and the education fund's statement.
#include "StatementTestSupport.h"

#include "platform/report/PdfExport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "statements/StatementRegistry.h"
#include "statements/monthly/Mensal_Saude_Ensino.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Turns whole reais into a Currency through cents, so reais(1000) is 100000 cents; every amount in
// this fixture is given in whole reais.
Currency reais(qint64 v)
{
    return Currency::fromCents(v * 100);
}

// Fixture with two entities, a rubric tree from level 1 down to the analytic codes, four revenue
// sheets and five collections; each test prints from these rows.
class MensalReceita : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'T')");
        for (const auto& [codigo, nome] : {std::pair{"1000.00.00.00", "RECEITAS CORRENTES"},
                                           std::pair{"1100.00.00.00", "RECEITA TRIBUTÁRIA"},
                                           std::pair{"1110.00.00.00", "IMPOSTOS"},
                                           std::pair{"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO"},
                                           std::pair{"1112.02.00.00", "IPTU"},
                                           std::pair{"1113.00.00.00", "IMPOSTOS SOBRE A PRODUÇÃO"},
                                           std::pair{"1113.05.00.00", "ISSQN"},
                                           std::pair{"1113.05.01.00", "ISSQN PRÓPRIO"},
                                           std::pair{"1200.00.00.00", "RECEITAS DE CONTRIBUIÇÕES"},
                                           std::pair{"1220.00.00.00", "CONTRIBUIÇÕES ECONÔMICAS"},
                                           std::pair{"1220.01.00.00", "CONTRIBUIÇÃO DE ILUMINAÇÃO"},
                                           std::pair{"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES"},
                                           std::pair{"1721.01.02.01", "COTA MENSAL DO FPM"}})
            sql(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES (?, ?, 'A')"),
                {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
        // Sheet 103 is budgeted at zero and never collected, so all six amounts of its line are
        // zero: it is the line the annex test expects to stay hidden. Sheet 102 belongs to entity
        // 2 and is the only one in link "100".
        ficha(101, 1, "1112.02.00.00", 1000, "000");
        ficha(102, 2, "1721.01.02.01", 5000, "100");
        ficha(103, 1, "1113.05.01.00", 0, "000");
        ficha(104, 1, "1220.01.00.00", 200, "000");
        // Collections fall in January (100), March (30, 700, 50) and December (9). For March,
        // January's 100 goes to the previous column and December's 9 to none.
        receita(1, 101, {2016, 1, 10}, 100);
        receita(2, 101, {2016, 3, 15}, 30);
        receita(3, 102, {2016, 3, 5}, 700);
        receita(4, 104, {2016, 3, 20}, 50);
        receita(5, 101, {2016, 12, 20}, 9);
    }

    // Each sheet gets both its distribution row (entity, rubric, link, not extra-budget) and its
    // budget row, with TOTOR holding the budgeted amount.
    void ficha(int ficha, int empresa, const char* codigo, qint64 orcado, const char* vingrupo)
    {
        sql(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO) VALUES (?, ?, ?, 'N', ?)"),
            {ficha, empresa, QString::fromLatin1(codigo), QString::fromLatin1(vingrupo)});
        sql(QStringLiteral("INSERT INTO RECORC (FICHA, TOTOR) VALUES (?, ?)"), {ficha, QVariant::fromValue(reais(orcado))});
    }
    // The same date fills both the collection date and the entry date, so these tests cannot tell
    // which of the two the statement filters by.
    void receita(int nlanc, int ficha, const QDate& data, qint64 valor)
    {
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)"),
            {nlanc, ficha, data, data, QVariant::fromValue(reais(valor))});
    }

    // Prints a Balancetes item for a month of 2016 and expects exactly one document. `mes` counts
    // from 1, while mesIndex and itensMes count from 0.
    platform::report::Document print(int item, int mes, OpcaoEntidade opcao = OpcaoEntidade::Consolidado,
                                     const QString& empresa = {}, const QString& vinculo = {})
    {
        EntradaImpressao e;
        e.aba = Aba::Balancetes;
        e.item = item;
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        e.empresa = empresa;
        e.vinGrupo = vinculo;
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        // The No is queued before preparaImpressao, so any question that is put through the
        // fixture's prompter gets that answer.
        m_prompter.queue(ModalResult::No);
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        statementstest::RecordingHost host;
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        EXPECT_EQ(host.documents.size(), 1u);
        // An empty Document is returned when nothing was shown, so the caller's checks fail on
        // empty texts instead of reading an empty vector.
        return host.documents.empty() ? platform::report::Document() : std::move(host.documents.front());
    }
};

// Item numbers of the Balancetes tab, passed to print.
constexpr int AnexoIII = 2;
constexpr int RendasLocais = 8;

// Collects the i-th text of each element, one per column. QStringList::value gives an empty string
// when a column has fewer lines, so a short column shows up as a blank in the comparison.
QStringList linha(const platform::report::Document& d, const QStringList& campos, qsizetype i)
{
    QStringList v;
    for (const QString& c : campos)
        v << statementstest::texts(d, c).value(i);
    return v;
}

// The six amount columns in printed order, matching the PDF header: budgeted, previous, month,
// accumulated, over the budget and under it.
const QStringList Seis{"ORCADA_ATUAL", "ANTERIOR", "MES", "ATUAL", "DIF_MAIS", "DIF_MENOS"};

TEST_F(MensalReceita, AnnexIIIByTheRubricsLevels)
{
    // Consolidated March. IPTU's line is 1000 budgeted, 100 from January, 30 in March, 130
    // accumulated, 0 over and 1000 - 130 = 870 under.
    const auto d = print(AnexoIII, 3);
    // The rubric with all six amounts zero prints no line.
    EXPECT_EQ(statementstest::texts(d, "N7"), (QStringList{"1112.02.00.00", "1220.01.00.00", "1721.01.02.01"}));
    // Sheet numbers print zero-padded to five digits and follow rubric order, not sheet order, so
    // 104 comes before 102.
    EXPECT_EQ(statementstest::texts(d, "FICHA"), (QStringList{"00101", "00104", "00102"}));
    EXPECT_EQ(linha(d, Seis, 0), (QStringList{"1.000,00", "100,00", "30,00", "130,00", "0,00", "870,00"}));
    // Level 1 heads everything with its sums ahead; level 5 of the zero
    // rubric still heads its (hidden) line.
    EXPECT_EQ(statementstest::texts(d, "CodigoN1"), QStringList{"1000.00.00.00"});
    EXPECT_EQ(statementstest::texts(d, "NomeN1"), QStringList{"RECEITAS CORRENTES"});
    // Level 1 sums the budgets 1000 + 200 + 5000 = 6200; sheet 103 adds zero.
    EXPECT_EQ(statementstest::texts(d, "TotalORCADA_ATUAL_N1"), QStringList{"6.200,00"});
    // There is one level-2 group per branch: 1100 holds IPTU's 30, 1200 the contribution's 50 and
    // 1700 the quota's 700.
    EXPECT_EQ(statementstest::texts(d, "TotalMES_N2"), (QStringList{"30,00", "50,00", "700,00"}));
    EXPECT_TRUE(statementstest::texts(d, "CodigoN5").contains(QStringLiteral("1113.05.00.00")));
    QStringList totais;
    for (const QString& c : Seis)
        totais << statementstest::texts(d, QStringLiteral("Total") + c).value(0);
    // Grand totals: month 30 + 700 + 50 = 780, accumulated 100 + 780 = 880, under 6200 - 880 =
    // 5320.
    EXPECT_EQ(totais, (QStringList{"6.200,00", "100,00", "780,00", "880,00", "0,00", "5.320,00"}));
    EXPECT_EQ(statementstest::texts(d, "RotuloTotal"), QStringList{"TOTAL GERAL"});
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"),
              QStringList{"TCE QV - ANEXO III - COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"});
}

TEST_F(MensalReceita, AnnexIIIInThePdf)
{
    // Writes the PDF into the fixture's folder, then reads its pages back as text lines to check
    // the title, the header row, the first line and the total.
    const QString path = m_dir.filePath(QStringLiteral("anexo-iii.pdf"));
    platform::report::writePdf(print(AnexoIII, 3), path, {});
    const QString all = reporttest::pdfLines(reporttest::pdfPages(path)).join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("TCE QV - ANEXO III - COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA")));
    EXPECT_TRUE(all.contains(QStringLiteral("Código Ficha Especificação Orçada Anterior No Mês Acumulada Para Mais "
                                            "Para Menos")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("1112.02.00.00 00101")));
    EXPECT_TRUE(all.contains(QStringLiteral("1.000,00 100,00 30,00 130,00 0,00 870,00")));
    EXPECT_TRUE(all.contains(QStringLiteral("TOTAL GERAL 6.200,00 100,00 780,00 880,00 0,00 5.320,00")));
}

TEST_F(MensalReceita, AnnexIIIOfAnEntityOfALinkAndOfDecember)
{
    // Entity "1" leaves out entity 2's quota, while link "100" keeps only sheet 102.
    EXPECT_EQ(statementstest::texts(print(AnexoIII, 3, OpcaoEntidade::Entidade, "1"), "N7"),
              (QStringList{"1112.02.00.00", "1220.01.00.00"}));
    EXPECT_EQ(statementstest::texts(print(AnexoIII, 3, OpcaoEntidade::Consolidado, {}, "100"), "N7"),
              QStringList{"1721.01.02.01"});
    // December ends on the 31st: the collection of the 20th is the month's.
    const auto dezembro = print(AnexoIII, 12, OpcaoEntidade::Entidade, "1");
    // Entity 1 in December: previous is 100 + 30 = 130, month 9, accumulated 139, under 1000 - 139
    // = 861.
    EXPECT_EQ(linha(dezembro, Seis, 0), (QStringList{"1.000,00", "130,00", "9,00", "139,00", "0,00", "861,00"}));
}

TEST_F(MensalReceita, LocalRevenuesUnderLevelsThreeAndFour)
{
    // Local revenues keep IPTU and the contribution, leave out the transfer rubric 1721.01.02.01
    // and print no sheet numbers.
    const auto d = print(RendasLocais, 3);
    EXPECT_EQ(statementstest::texts(d, "N7"), (QStringList{"1112.02.00.00", "1220.01.00.00"}));
    EXPECT_TRUE(statementstest::texts(d, "FICHA").isEmpty());
    EXPECT_EQ(statementstest::texts(d, "CodigoN3"), (QStringList{"1110.00.00.00", "1220.00.00.00"}));
    // Level 4 "1220.00.00.00" repeats level 3 and heads nothing.
    EXPECT_EQ(statementstest::texts(d, "CodigoN4"), (QStringList{"1112.00.00.00", "1113.00.00.00"}));
    // No month total is printed per level 3; only the grand month total is, 30 + 50 = 80.
    EXPECT_TRUE(statementstest::texts(d, "TotalMES_N3").isEmpty());
    EXPECT_EQ(statementstest::texts(d, "TotalMES"), QStringList{"80,00"});
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"), QStringList{"TCE QV - QUADRO DE RENDAS LOCAIS"});
}

} // namespace

// Lays out the Fundeb statement straight from in-memory tables and a hand-made March context, with
// no database rows.
TEST(MensalFundeb, TitleByYearAndPercentOfTheFundsLines)
{
    // The title depends on the exercise year: 2016 gives the FUNDEB law, 2006 the FUNDEF one.
    EXPECT_EQ(tituloAplicacao(Aplicacao::Fundeb, 2016),
              QStringLiteral("TCE QV - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEB - Lei 11.494/07"));
    EXPECT_EQ(tituloAplicacao(Aplicacao::Fundeb, 2006),
              QStringLiteral("TCE QV - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEF - Lei 9424/96"));
    platform::report::MemoryTable linhas({"GRUPO", "NGRUPO", "DADOS", "CODIGO", "NOME", "ATUAL"});
    linhas.appendRow({1, "RECEITAS", "RECEITA", "1724", "TRANSFERÊNCIAS DO FUNDEB", QVariant::fromValue(reais(1000))});
    // The line named "5 - PERCENTUAL APLICADO" prints its ATUAL as a percent (60 becomes
    // "60,00%"). The other "5 -" line keeps the currency form "7,00".
    linhas.appendRow({2, "APLICAÇÃO", "DESPESA", "", "   5 - PERCENTUAL APLICADO", QVariant::fromValue(reais(60))});
    linhas.appendRow({2, "APLICAÇÃO", "DESPESA", "", "  5 - OUTRO", QVariant::fromValue(reais(7))});
    platform::report::MemoryTable cabecalho({"NOME_ENTIDADE"});
    cabecalho.appendRow({"PREFEITURA"});
    QStringList colunasAssinatura;
    // Nine signature columns: name, office and CPF for each of left, centre and right, without the
    // COD_EMPRESA and FAZ_ columns that signatureColumns has.
    for (const char* lado : {"ESQUERDA", "CENTRO", "DIREITA"})
        for (const char* campo : {"NOME_", "CARGO_", "CPF_"})
            colunasAssinatura << QString::fromLatin1(campo) + QString::fromLatin1(lado);
    platform::report::MemoryTable assinatura(colunasAssinatura);
    ContextoImpressao contexto = statementstest::contextoMes(3);
    platform::report::Report report;
    report.setMainSource(&linhas);
    layoutAplicacao(report, Aplicacao::Fundeb, contexto, FontesMoldura{&cabecalho, &assinatura});
    const auto d = platform::report::layoutReport(report, {});
    EXPECT_EQ(statementstest::texts(d, "ATUAL"), (QStringList{"1.000,00", "60,00%", "7,00"}));
    EXPECT_EQ(statementstest::texts(d, "NGRUPO"), (QStringList{"RECEITAS", "APLICAÇÃO"}));
    // The ATUAL header follows the group: "VALOR R$" for the revenues, "Liquidada" for the
    // application.
    EXPECT_EQ(statementstest::texts(d, "TituloATUAL"), (QStringList{"VALOR R$", "Liquidada"}));
}
