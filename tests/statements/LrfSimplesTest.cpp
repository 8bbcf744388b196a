// The fiscal-responsibility sheets of "LRF - Simples": the bimester and the
// previous one, revenue by level-6 rubric, expense by function, subfunction
// and element with its group and summary sums.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "statements/StatementRegistry.h"
#include "statements/lrf/LrfSimples.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Each case gives a bimester of 2016, its two months and the period before: for the first, the
// single day 1 January 2015; for the rest, the two months just before, with February ending on the
// 29th in 2016.
TEST(LrfPeriodos, BimesterAndThePreviousOne)
{
    const struct
    {
        int bimestre;
        QDate inicio, fim, anteriorInicio, anteriorFim;
    } casos[] = {
        {1, {2016, 1, 1}, {2016, 2, 29}, {2015, 1, 1}, {2015, 1, 1}},
        {2, {2016, 3, 1}, {2016, 4, 30}, {2016, 1, 1}, {2016, 2, 29}},
        {4, {2016, 7, 1}, {2016, 8, 31}, {2016, 5, 1}, {2016, 6, 30}},
        {6, {2016, 11, 1}, {2016, 12, 31}, {2016, 9, 1}, {2016, 10, 31}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bimestre);
        const Periodo atual = periodoBimestreTag(c.bimestre, 2016);
        const Periodo anterior = periodoBimestreAnterior(c.bimestre, 2016);
        EXPECT_EQ(atual.inicio, c.inicio);
        EXPECT_EQ(atual.fim, c.fim);
        EXPECT_EQ(anterior.inicio, c.anteriorInicio);
        EXPECT_EQ(anterior.fim, c.anteriorFim);
    }
}

// Whole reais to cents: reais(1000) is 100000 cents, printed 1.000,00.
Currency reais(qint64 v)
{
    return Currency::fromCents(v * 100);
}

// Entities 1 and 2 with revenue fichas, receipts and expense movement in early 2016; print runs
// one LRF Simples item, and tabela reads its fields back row by row.
class Lrf : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'T')");
        for (const auto& [codigo, nome] :
             {std::pair{"1112.02.00.00", "IMPOSTO PREDIAL E TERRITORIAL URBANO"},
              std::pair{"1721.01.02.00", "COTA-PARTE DO FPM"}, std::pair{"1721.01.02.01", "COTA MENSAL"}})
            sql(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES (?, ?, 'A')"),
                {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
        // Ficha 102 of entity 2 on 1721.01.02.01 and ficha 103 of entity 1 on 1721.01.02.00 share
        // the row 1721.01.02.00, so the consolidated budget there is 5.000 + 2.000 = 7.000.
        receitaFicha(101, 1, "1112.02.00.00", 1000);
        receitaFicha(102, 2, "1721.01.02.01", 5000);
        receitaFicha(103, 1, "1721.01.02.00", 2000);
        // Ficha 101 has 100 and 50 in the first bimester and 30 in March; ficha 102 has 500 in
        // February and 700 in April; ficha 103 has only 77 on 1 January 2015, the first bimester's
        // previous period.
        receita(1, 101, {2016, 1, 10}, 100);
        receita(2, 101, {2016, 2, 20}, 50);
        receita(3, 101, {2016, 3, 15}, 30);
        receita(4, 102, {2016, 2, 10}, 500);
        receita(5, 102, {2016, 4, 5}, 700);
        receita(6, 103, {2015, 1, 1}, 77);

        ficha(20, 1, "04", "122", "30");
        ficha(21, 1, "04", "122", "39");
        ficha(22, 2, "10", "301", "11");
        // Alterations of ficha 21: 1.000 in January is the supplement, −200 in February the
        // annulment, and 999 in March falls outside the first bimester.
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 21, '2016-01-10', 1000)");
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (2, 21, '2016-02-15', -200)");
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (3, 21, '2016-03-15', 999)");
        // Ficha 20's 500 and its −100 land in separate columns (500,00 committed, −100,00
        // cancelled), and ficha 22's 300 is entity 2's; commitment 1 has 400 liquidated and 250
        // paid.
        sql("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) VALUES (1, 20, 1, '2016-01-05', 'OR', 500)");
        sql("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) VALUES (2, 20, 2, '2016-01-06', 'OR', -100)");
        sql("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) VALUES (3, 22, 3, '2016-02-10', 'OR', 300)");
        sql("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2016-01-20', 400)");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (1, 1, 400, 250, '2016-01-25')");
    }

    void receitaFicha(int ficha, int empresa, const char* codigo, qint64 orcado)
    {
        sql(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (?, ?, ?, 'N')"),
            {ficha, empresa, QString::fromLatin1(codigo)});
        sql(QStringLiteral("INSERT INTO RECORC (FICHA, TOTOR) VALUES (?, ?)"), {ficha, QVariant::fromValue(reais(orcado))});
    }
    void receita(int nlanc, int ficha, const QDate& data, qint64 valor)
    {
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)"),
            {nlanc, ficha, data, data, QVariant::fromValue(reais(valor))});
    }
    void ficha(int ficha, int empresa, const char* funcao, const char* subfuncao, const char* elemento)
    {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, CATEGORIA, GRUPO, MODALIDADE, "
                           "ELEMENTO) VALUES (?, ?, ?, ?, '3', '3', '90', ?)"),
            {ficha, empresa, QString::fromLatin1(funcao), QString::fromLatin1(subfuncao),
             QString::fromLatin1(elemento)});
    }

    // Item 0 is revenue and 1 expense; mesIndex is the bimester less one and mesTexto the matching
    // entry of itensBimestre().
    platform::report::Document print(int item, int bimestre, OpcaoEntidade opcao, const QString& empresa)
    {
        EntradaImpressao e;
        e.aba = Aba::LrfSimples;
        e.item = item;
        e.mesIndex = bimestre - 1;
        e.mesTexto = itensBimestre().at(bimestre - 1);
        e.opcao = opcao;
        e.empresa = empresa;
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        // A No reply is queued for a question preparation may raise.
        m_prompter.queue(ModalResult::No);
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        statementstest::RecordingHost host;
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        EXPECT_EQ(host.documents.size(), 1u);
        // With no document an empty one is returned, so the test goes on after the failed EXPECT
        // above.
        return host.documents.empty() ? platform::report::Document() : std::move(host.documents.front());
    }

    // Zips the named fields' texts by position into rows joined with '|'; the first field decides
    // the row count, a shorter field gives empty text, and campos must not be empty since front()
    // is read.
    static QString tabela(const platform::report::Document& d, const QStringList& campos)
    {
        QList<QStringList> colunas;
        for (const QString& c : campos)
            colunas << statementstest::texts(d, c);
        QStringList linhas;
        for (qsizetype i = 0; i < colunas.front().size(); ++i) {
            QStringList v;
            for (const QStringList& c : colunas)
                v << c.value(i);
            linhas << v.join(u'|');
        }
        return linhas.join(u'\n');
    }
};

// Item indexes passed to print.
constexpr int Receita = 0;
constexpr int Despesa = 1;

TEST_F(Lrf, RevenueByRubricWithThePreviousBimesterOfTheSameEntity)
{
    const QStringList campos{"N6", "ORCADA_ATUAL", "MES_ANTERIOR", "MES_ATUAL"};
    const struct
    {
        const char* nome;
        int bimestre;
        OpcaoEntidade opcao;
        QString empresa;
        QString linhas;
        QStringList totais;
    } casos[] = {
        // The first bimester's previous column is 1 January of the year before.
        {"1º consolidado", 1, OpcaoEntidade::Consolidado, {},
         "1112.02.00.00|1.000,00|0,00|150,00\n1721.01.02.00|7.000,00|77,00|500,00",
         {"8.000,00", "77,00", "650,00"}},
        {"1º entidade 1", 1, OpcaoEntidade::Entidade, "1",
         "1112.02.00.00|1.000,00|0,00|150,00\n1721.01.02.00|2.000,00|77,00|0,00", {"3.000,00", "77,00", "150,00"}},
        // The chamber's collection of January and February is not the
        // prefecture's previous bimester.
        {"2º entidade 1", 2, OpcaoEntidade::Entidade, "1",
         "1112.02.00.00|1.000,00|150,00|30,00\n1721.01.02.00|2.000,00|0,00|0,00", {"3.000,00", "150,00", "30,00"}},
        {"2º entidade 2", 2, OpcaoEntidade::Entidade, "2", "1721.01.02.00|5.000,00|500,00|700,00",
         {"5.000,00", "500,00", "700,00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto d = print(Receita, c.bimestre, c.opcao, c.empresa);
        EXPECT_EQ(tabela(d, campos).toStdString(), QString(c.linhas).toStdString());
        EXPECT_EQ(statementstest::texts(d, "TotalORCADA_ATUAL") + statementstest::texts(d, "TotalMES_ANTERIOR") +
                      statementstest::texts(d, "TotalMES_ATUAL"),
                  c.totais);
    }
    // The first consolidated page's titles and the name of its first rubric.
    const auto d = print(Receita, 1, OpcaoEntidade::Consolidado, {});
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"), QStringList{"RECEITA - LRF Simples - Dados para Digitação"});
    EXPECT_EQ(statementstest::texts(d, "Periodo"), QStringList{"Bimestre/ANO: 1º BIMESTRE DE 2016"});
    EXPECT_EQ(statementstest::texts(d, "peri"), QStringList{"1º Bimestre"});
    EXPECT_EQ(statementstest::texts(d, "NOME6").first(), QStringLiteral("IMPOSTO PREDIAL E TERRITORIAL URBANO"));
}

TEST_F(Lrf, ExpenseByFunctionSubfunctionAndElement)
{
    const QStringList campos{"CATEC", "SUPLEMENTACAO", "ANULACAO", "EMPENHADO", "LIQUIADO", "CANCELAMENTO"};
    auto d = print(Despesa, 1, OpcaoEntidade::Consolidado, {});
    // An element with commitments and cancellations apart; one only altered.
    EXPECT_EQ(tabela(d, campos).toStdString(), "3.3.90.30|0,00|0,00|500,00|400,00|-100,00\n"
                                               "3.3.90.39|1.000,00|-200,00|0,00|0,00|0,00\n"
                                               "3.3.90.11|0,00|0,00|300,00|0,00|0,00");
    // Functions 04 and 10 commit 500 and 300; subfunction 122 gets ficha 21's 1.000 supplement and
    // 301 none.
    EXPECT_EQ(statementstest::texts(d, "GrupoFUNCAO"), (QStringList{"04", "10"}));
    EXPECT_EQ(statementstest::texts(d, "GrupoSUBFUNCAO"), (QStringList{"122", "301"}));
    EXPECT_EQ(statementstest::texts(d, "TotalEMPENHADO_FUNCAO"), (QStringList{"500,00", "300,00"}));
    EXPECT_EQ(statementstest::texts(d, "TotalSUPLEMENTACAO_SUBFUNCAO"), (QStringList{"1.000,00", "0,00"}));
    QStringList geral;
    // Summary totals: 1.000 supplement, −200 annulment, 500 + 300 = 800 committed, 400 liquidated,
    // −100 cancelled.
    for (const QString& c : campos.mid(1))
        geral << statementstest::texts(d, QStringLiteral("Total") + c);
    EXPECT_EQ(geral, (QStringList{"1.000,00", "-200,00", "800,00", "400,00", "-100,00"}));
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"), QStringList{"DESPESA - LRF Simples - Dados para Digitação"});

    // Entity 2 keeps only ficha 22's element.
    d = print(Despesa, 1, OpcaoEntidade::Entidade, "2");
    EXPECT_EQ(tabela(d, campos).toStdString(), "3.3.90.11|0,00|0,00|300,00|0,00|0,00");

    // No movement in the bimester: a blank sheet with zero sums.
    d = print(Despesa, 4, OpcaoEntidade::Consolidado, {});
    EXPECT_TRUE(statementstest::texts(d, "CATEC").isEmpty());
    EXPECT_EQ(statementstest::texts(d, "TotalEMPENHADO"), QStringList{"0,00"});
}

} // namespace
