// Annexes II and III, the trial balances of the court's chart: the kind asked
// first, the accounts each kind and system lists, their balances on the
// nature's side from the journal up to the month, and the totals.
#include "statements/annexes/BalanceteVerificacao.h"

#include "../app/ReportInstallation.h"
#include "StatementTestSupport.h"
#include "app/BaseDados.h"
#include "statements/StatementRegistry.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

Currency reais(qint64 value)
{
    // Fixture amounts are whole reais, stored in cents.
    return Currency::fromCents(value * 100);
}

// The rows' and totals' texts, one line per row: "name | eight amounts".
QStringList linhas(const platform::report::Document& d)
{
    // Each column's texts are taken in print order and paired by index with the account names. A
    // column with fewer texts gives an empty value through value(i).
    const QStringList nomes = statementstest::texts(d, QStringLiteral("NOME_CONTA"));
    QList<QStringList> colunas;
    // The expected rows bear out DEVMOV = DEVANT + DEBITOMES and CREMOV = CREANT + CREDITOMES. For
    // a debit-nature account, DEVSAL = DEVMOV - CREMOV, as with March's BANCOS: 1.800 + 0 and 0 +
    // 100 give 1.700.
    for (const char* campo : {"DEVANT", "CREANT", "DEBITOMES", "DEVMOV", "CREDITOMES", "CREMOV", "DEVSAL", "CRESAL"})
        colunas << statementstest::texts(d, QString::fromLatin1(campo));
    QStringList out;
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        QStringList valores;
        for (const QStringList& c : colunas)
            valores << c.value(i);
        out << nomes[i] + QStringLiteral(" | ") + valores.join(u' ');
    }
    QStringList totais;
    // The totals row always ends the list, so a report without accounts still gives a single
    // "Totais" line.
    for (const char* campo : {"DEVANT", "CREANT", "DEBITOMES", "DEVMOV", "CREDITOMES", "CREMOV", "DEVSAL", "CRESAL"})
        totais << statementstest::texts(d, QStringLiteral("Total") + QString::fromLatin1(campo)).value(0);
    out << QStringLiteral("Totais | ") + totais.join(u' ');
    return out;
}

class Balancete : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        // Two entities form group 1, which the entity, group and consolidated cases below tell
        // apart.
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'PODERES')");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2)");
        // Financial system: a level-5 account with a debit and a credit child;
        // a level-5 code whose fifth digit is 0 beside its sibling "21111".
        conta("111110000", "CAIXA E EQUIVALENTES DE CAIXA", "D", "S", "111110000", "F", {});
        // CONTA ZERADA is set up to net to zero, and RETIFICADORA is credit-nature under a debit
        // parent, so the synthetic row nets them.
        conta("111110100", "BANCOS CONTA MOVIMENTO", "D", "A", "111110000", "F", {});
        conta("111110200", "RETIFICADORA DE BANCOS", "C", "A", "111110000", "F", {});
        conta("111110300", "CONTA ZERADA", "D", "A", "111110000", "F", {});
        conta("211100000", "OBRIGAÇÕES A PAGAR", "C", "S", "211100000", "F", {});
        conta("211100100", "FORNECEDORES", "C", "A", "211100000", "F", {});
        conta("211110000", "PESSOAL A PAGAR", "C", "S", "211110000", "F", {});
        conta("211110100", "SALÁRIOS", "C", "A", "211110000", "F", {});
        // Budget system.
        conta("522110000", "DOTAÇÃO INICIAL", "D", "S", "522110000", {}, "O");
        conta("522110100", "CRÉDITO INICIAL", "D", "A", "522110000", {}, "O");
        conta("622110000", "CRÉDITO DISPONÍVEL", "C", "S", "622110000", {}, "O");
        conta("622110100", "CRÉDITO A EMPENHAR", "C", "A", "622110000", {}, "O");

        // Each entry gives date, entity (UG), account, debit, credit and the IE type. The 2015
        // line, the types 0, 1 and 2 and the single type-30 line decide what counts as previous
        // balance. The null-UG line and entity 2's lines test the entity filters.
        lanca(QDate(2015, 12, 31), 1, "111110100", 1000, 0, 5);
        lanca(QDate(2016, 1, 1), 1, "111110100", 500, 0, 0);
        lanca(QDate(2016, 1, 1), QVariant(), "111110200", 0, 200, 0);
        lanca(QDate(2016, 1, 15), 1, "111110100", 300, 0, 5);
        lanca(QDate(2016, 1, 15), 2, "211100100", 0, 400, 5);
        lanca(QDate(2016, 1, 20), 1, "211110100", 0, 150, 1);
        // A debit and a credit of 50 on CONTA ZERADA net to zero, so the account drops out of the
        // rows.
        lanca(QDate(2016, 2, 10), 1, "111110300", 50, 0, 5);
        lanca(QDate(2016, 2, 11), 1, "111110300", 0, 50, 5);
        lanca(QDate(2016, 3, 10), 1, "111110100", 0, 100, 5);
        lanca(QDate(2016, 3, 10), 2, "211110100", 50, 0, 2);
        // Neither the type-30 999 in March nor April's 777 reaches March's rows: BANCOS stays at
        // 1.800 before the month and 100 credited within it.
        lanca(QDate(2016, 3, 12), 1, "111110100", 999, 0, 30);
        lanca(QDate(2016, 4, 5), 1, "111110100", 777, 0, 5);
        // The budget system has entity 2 in January, entity 1 in March and nothing in February.
        lanca(QDate(2016, 1, 10), 2, "522110100", 300, 0, 5);
        lanca(QDate(2016, 1, 10), 2, "622110100", 0, 300, 5);
        lanca(QDate(2016, 3, 10), 1, "522110100", 1000, 0, 5);
        lanca(QDate(2016, 3, 10), 1, "622110100", 0, 1000, 5);
    }

    void conta(const char* balco, const char* titco, const char* dc, const char* tipo, const char* n5,
               const QVariant& finan, const QVariant& grupo)
    {
        // The finan and grupo arguments split the systems: financial accounts set
        // IDENTIFICADOR_SUP_FINAN to F, and budget accounts set GRUPO to O. N5 names each analytic
        // account's level-5 parent.
        sql(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N5, IDENTIFICADOR_SUP_FINAN, GRUPO) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(balco), QString::fromUtf8(titco), QString::fromLatin1(dc), QString::fromLatin1(tipo),
             QString::fromLatin1(n5), finan, grupo});
    }

    void lanca(const QDate& data, const QVariant& ug, const char* balco, qint64 debito, qint64 credito, int ie)
    {
        // SEQUENCIA counts up from 1 in each test. A null ug stores an entry without an entity.
        sql(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, DEBIT, CREDI, IE) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {++m_sequencia, ug, data, QString::fromLatin1(balco), QVariant::fromValue(reais(debito)),
             QVariant::fromValue(reais(credito)), ie});
    }

    platform::report::Document print(int item, ModalResult tipo, OpcaoEntidade opcao, const QString& empresa, int mes)
    {
        EntradaImpressao e;
        e.aba = Aba::Anexos;
        e.item = item;
        // mes is 1-based, and the hub's month index is 0-based.
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        // The number goes to empresa or to grupo according to the option, and consolidated leaves
        // both empty.
        e.empresa = opcao == OpcaoEntidade::Entidade ? empresa : QString();
        e.grupo = opcao == OpcaoEntidade::Grupo ? empresa : QString();
        e.nomeGrupo = QStringLiteral("PODERES");
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        m_prompter.queue(ModalResult::No); // no signatures defined: print without them
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        statementstest::RecordingHost host;
        // The host's prompter answers the kind question during despacha, while m_prompter answers
        // the prompt raised during preparation.
        host.m_prompter.queue(tipo);
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        // Keeps the host's first prompt, or an empty request when none was asked, for
        // KindIsAskedWithItsOwnButtons to inspect.
        m_pergunta = host.m_prompter.count() ? host.m_prompter.requests().front() : platform::MessageRequest();
        EXPECT_EQ(host.documents.size(), 1u);
        // Returning an empty Document makes the caller's comparison fail instead of reading an
        // element that is not there.
        if (host.documents.empty())
            return {};
        return std::move(host.documents.front());
    }

    // Supplies unique SEQUENCIA values to lanca.
    int m_sequencia = 0;
    platform::MessageRequest m_pergunta;
};

constexpr int AnexoII = 1;
constexpr int AnexoIII = 2;
// The kind question's first button, Analitica, answers Yes, and Sintética answers No, which is the
// default.
constexpr ModalResult Analitica = ModalResult::Yes;
constexpr ModalResult Sintetica = ModalResult::No;

TEST_F(Balancete, KindIsAskedWithItsOwnButtons)
{
    const auto d = print(AnexoII, Sintetica, OpcaoEntidade::Consolidado, {}, 3);
    EXPECT_EQ(m_pergunta.caption, QStringLiteral("Escolha um Tipo"));
    EXPECT_EQ(m_pergunta.text, QStringLiteral("Escolha que tipo de Relatorio deseja Emitir Abaixo."));
    EXPECT_EQ(m_pergunta.buttonCaptions, (QStringList{"&Analitica", "&Sintética"}));
    // Sintética is the default, matching the synthetic label printed by this run.
    EXPECT_EQ(m_pergunta.defaultButton, platform::MessageButton::No);
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("PpLabAnalSint")), QStringList{"Contas Sintéticas"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("PpLabSistema")), QStringList{"do Sistema Financeiro"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("PpTitulo1")),
              QStringList{"TCE QV - SUBANEXO II - BALANCETE DE VERIFICAÇÃO DO SISTEMA FINANCEIRO"});
}

TEST_F(Balancete, RowsAndTotalsByKindSystemMonthAndEntity)
{
    // Each case prints one annex with a fixed kind answer and compares every row plus the totals.
    // March's SALÁRIOS, for instance, is 150 credited in January less the type-2 debit of 50 on 10
    // March, a previous credit of 100.
    const struct
    {
        const char* nome;
        int item;
        ModalResult tipo;
        OpcaoEntidade opcao;
        QString empresa;
        // Entity 1 drops the null-UG RETIFICADORA, entity 2's FORNECEDORES and entity 2's 50
        // debit, so SALÁRIOS keeps 150. The group takes entities 1 and 2 but still leaves out the
        // null-UG line.
        int mes;
        // Synthetic March CAIXA nets its children on the debit side: 1.800 - 200 + 0 = 1.600
        // before the month, and 1.500 after the 100 credit.
        QStringList esperado;
    } casos[] = {
        // March: the year's lines before the month and the month's type 2 line
        // are the previous balance; the type 30 line and April's are left out;
        // the account that nets to zero is removed.
        {"II analítico março consolidado",
         AnexoII,
         Analitica,
         OpcaoEntidade::Consolidado,
         {},
         3,
         {"111110100 - BANCOS CONTA MOVIMENTO | 1.800,00 0,00 0,00 1.800,00 100,00 100,00 1.700,00 0,00",
          "111110200 - RETIFICADORA DE BANCOS | 0,00 200,00 0,00 0,00 0,00 200,00 0,00 200,00",
          "211100100 - FORNECEDORES | 0,00 400,00 0,00 0,00 0,00 400,00 0,00 400,00",
          "211110100 - SALÁRIOS | 0,00 100,00 0,00 0,00 0,00 100,00 0,00 100,00",
          "Totais | 1.800,00 700,00 0,00 1.800,00 100,00 800,00 1.700,00 700,00"}},
        // January: 2015's line and the opening lines (type 0, 1) are the
        // previous balance; the month's other lines its movement.
        {"II analítico janeiro consolidado",
         AnexoII,
         Analitica,
         OpcaoEntidade::Consolidado,
         {},
         1,
         {"111110100 - BANCOS CONTA MOVIMENTO | 1.500,00 0,00 300,00 1.800,00 0,00 0,00 1.800,00 0,00",
          "111110200 - RETIFICADORA DE BANCOS | 0,00 200,00 0,00 0,00 0,00 200,00 0,00 200,00",
          "211100100 - FORNECEDORES | 0,00 0,00 0,00 0,00 400,00 400,00 0,00 400,00",
          "211110100 - SALÁRIOS | 0,00 150,00 0,00 0,00 0,00 150,00 0,00 150,00",
          "Totais | 1.500,00 350,00 300,00 1.800,00 400,00 750,00 1.800,00 750,00"}},
        // Entity 1: lines without entity (read as 0) and of entity 2 out.
        {"II analítico março entidade 1",
         AnexoII,
         Analitica,
         OpcaoEntidade::Entidade,
         "1",
         3,
         {"111110100 - BANCOS CONTA MOVIMENTO | 1.800,00 0,00 0,00 1.800,00 100,00 100,00 1.700,00 0,00",
          "211110100 - SALÁRIOS | 0,00 150,00 0,00 0,00 0,00 150,00 0,00 150,00",
          "Totais | 1.800,00 150,00 0,00 1.800,00 100,00 250,00 1.700,00 150,00"}},
        {"II analítico março grupo",
         AnexoII,
         Analitica,
         OpcaoEntidade::Grupo,
         "1",
         3,
         {"111110100 - BANCOS CONTA MOVIMENTO | 1.800,00 0,00 0,00 1.800,00 100,00 100,00 1.700,00 0,00",
          "211100100 - FORNECEDORES | 0,00 400,00 0,00 0,00 0,00 400,00 0,00 400,00",
          "211110100 - SALÁRIOS | 0,00 100,00 0,00 0,00 0,00 100,00 0,00 100,00",
          "Totais | 1.800,00 500,00 0,00 1.800,00 100,00 600,00 1.700,00 500,00"}},
        // Synthetic: one row per level-5 account on its own nature; "2111"
        // does not take its sibling "21111".
        {"II sintético março consolidado",
         AnexoII,
         Sintetica,
         OpcaoEntidade::Consolidado,
         {},
         3,
         {"111110000 - CAIXA E EQUIVALENTES DE CAIXA | 1.600,00 0,00 0,00 1.600,00 100,00 100,00 1.500,00 0,00",
          "211100000 - OBRIGAÇÕES A PAGAR | 0,00 400,00 0,00 0,00 0,00 400,00 0,00 400,00",
          "211110000 - PESSOAL A PAGAR | 0,00 100,00 0,00 0,00 0,00 100,00 0,00 100,00",
          "Totais | 1.600,00 500,00 0,00 1.600,00 100,00 600,00 1.500,00 500,00"}},
        {"II sintético janeiro entidade 1",
         AnexoII,
         Sintetica,
         OpcaoEntidade::Entidade,
         "1",
         1,
         {"111110000 - CAIXA E EQUIVALENTES DE CAIXA | 1.500,00 0,00 300,00 1.800,00 0,00 0,00 1.800,00 0,00",
          "211110000 - PESSOAL A PAGAR | 0,00 150,00 0,00 0,00 0,00 150,00 0,00 150,00",
          "Totais | 1.500,00 150,00 300,00 1.800,00 0,00 150,00 1.800,00 150,00"}},
        // Annex III: only accounts posted in the month itself.
        {"III analítico março consolidado",
         AnexoIII,
         Analitica,
         OpcaoEntidade::Consolidado,
         {},
         3,
         {"522110100 - CRÉDITO INICIAL | 300,00 0,00 1.000,00 1.300,00 0,00 0,00 1.300,00 0,00",
          "622110100 - CRÉDITO A EMPENHAR | 0,00 300,00 0,00 0,00 1.000,00 1.300,00 0,00 1.300,00",
          "Totais | 300,00 300,00 1.000,00 1.300,00 1.000,00 1.300,00 1.300,00 1.300,00"}},
        {"III analítico março entidade 1",
         AnexoIII,
         Analitica,
         OpcaoEntidade::Entidade,
         "1",
         3,
         {"522110100 - CRÉDITO INICIAL | 0,00 0,00 1.000,00 1.000,00 0,00 0,00 1.000,00 0,00",
          "622110100 - CRÉDITO A EMPENHAR | 0,00 0,00 0,00 0,00 1.000,00 1.000,00 0,00 1.000,00",
          "Totais | 0,00 0,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00 1.000,00"}},
        {"III sintético janeiro grupo",
         AnexoIII,
         Sintetica,
         OpcaoEntidade::Grupo,
         "1",
         1,
         {"522110000 - DOTAÇÃO INICIAL | 0,00 0,00 300,00 300,00 0,00 0,00 300,00 0,00",
          "622110000 - CRÉDITO DISPONÍVEL | 0,00 0,00 0,00 0,00 300,00 300,00 0,00 300,00",
          "Totais | 0,00 0,00 300,00 300,00 300,00 300,00 300,00 300,00"}},
        // A month without entries in the budget system: the blank report.
        {"III fevereiro vazio",
         AnexoIII,
         Analitica,
         OpcaoEntidade::Consolidado,
         {},
         2,
         {"Totais | 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00"}},
    };
    // SCOPED_TRACE labels any failure with the case's name.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto d = print(c.item, c.tipo, c.opcao, c.empresa, c.mes);
        EXPECT_EQ(linhas(d).join(u'\n').toStdString(), c.esperado.join(u'\n').toStdString());
    }
}

TEST_F(Balancete, FirstRowWhiteInIIGreenInIII)
{
    // Collects the fill colour of every PpQuadro rectangle in print order, one per printed row.
    const auto shading = [](const platform::report::Document& d) {
        QStringList out;
        for (const auto& page : d.pages)
            for (const auto& band : page.bands)
                for (const auto& item : band.items)
                    if (const auto* r = std::get_if<platform::report::RectItem>(&item); r && r->element == u"PpQuadro")
                        out << r->brush.name();
        return out;
    };
    // Annex II's four analytic March rows alternate starting from white, and Annex III's two rows
    // start green.
    EXPECT_EQ(shading(print(AnexoII, Analitica, OpcaoEntidade::Consolidado, {}, 3)),
              (QStringList{"#ffffff", "#c0dcc0", "#ffffff", "#c0dcc0"}));
    EXPECT_EQ(shading(print(AnexoIII, Analitica, OpcaoEntidade::Consolidado, {}, 3)),
              (QStringList{"#c0dcc0", "#ffffff"}));
}

TEST_F(Balancete, EntityOptionWithoutNumberPrintsNothing)
{
    // An Entidade context with no company number, passed straight to Prest_Anexo_II rather than
    // through the hub.
    ContextoImpressao contexto = statementstest::contextoMes(3, OpcaoEntidade::Entidade);
    statementstest::RecordingHost host;
    host.m_prompter.queue(Analitica);
    Prest_Anexo_II(contexto, host);
    EXPECT_TRUE(host.documents.empty());
    // The prompter's last message is the complaint about the missing entity, and no document is
    // produced.
    EXPECT_EQ(host.m_prompter.last().text, QStringLiteral("Empresa deve ser informada!"));
}

} // namespace

TEST(BalanceteCalculo, SyntheticPrefixAndSingleCharacterRowKept)
{
    // All four results agree with cutting a code to nine characters and dropping trailing zeros:
    // 1111101001 becomes 111110100, then 1111101.
    EXPECT_EQ(prefixoSintetico(QStringLiteral("111110000")), QStringLiteral("11111"));
    EXPECT_EQ(prefixoSintetico(QStringLiteral("211100000")), QStringLiteral("2111"));
    EXPECT_EQ(prefixoSintetico(QStringLiteral("400000000")), QStringLiteral("4"));
    EXPECT_EQ(prefixoSintetico(QStringLiteral("1111101001")), QStringLiteral("1111101"));

    // A one-character code stays even with nothing in it; a longer one goes.
    const std::vector<ContaBalancete> contas = {{"4", "4", "4 - RECEITAS", "C", "S"},
                                                {"4", "411110000", "411110000 - IMPOSTOS", "C", "A"}};
    // With an empty sums map, neither account has any amount.
    const auto linhasCalc = calculaBalancete(TipoBalancete::Analitico, contas, {});
    ASSERT_EQ(linhasCalc.size(), 1u);
    EXPECT_EQ(linhasCalc[0].balco, QStringLiteral("4"));

    // A balance against the nature shows as a negative amount on its side.
    QHash<QString, SomasConta> somas;
    // A credit-nature account whose first two sums are 70 and 20 is expected to show creAnt of 20
    // - 70 = -50, with devAnt left at zero.
    somas.insert(QStringLiteral("411110000"), SomasConta{reais(70), reais(20), Currency(), Currency()});
    const auto contra = calculaBalancete(TipoBalancete::Analitico, {contas[1]}, somas);
    ASSERT_EQ(contra.size(), 1u);
    EXPECT_EQ(contra[0].creAnt, reais(-50));
    EXPECT_TRUE(contra[0].devAnt.isZero());
}
