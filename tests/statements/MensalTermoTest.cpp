// The cash verification term: the cash accounts' balance up to the month's
// end, in figures and words, and the declaration's placeholders.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "statements/StatementRegistry.h"
#include "statements/monthly/Mensal_Termo.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/MemoryTable.h"

#include <QFile>

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Checks how extensoTermo spells a balance, one case at a time.
TEST(Termo, AmountInFiguresAndWords)
{
    // Each case pairs an optional balance with its expected text. No balance, zero and a negative
    // balance all leave the part in brackets empty, and the minus sign goes before "R$".
    const struct
    {
        std::optional<Currency> saldo;
        const char* texto;
    } casos[] = {
        {std::nullopt, "R$0,00 ()"},
        {Currency::fromCents(0), "R$0,00 ()"},
        {Currency::fromCents(150), "R$1,50 (um real e cinquenta centavos)"},
        {Currency::fromCents(100000000), "R$1.000.000,00 (um milhão de reais)"},
        {Currency::fromCents(-500), "-R$5,00 ()"},
    };
    // SCOPED_TRACE tags any failure with the case's expected text, so the failing case can be told
    // apart.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(extensoTermo(c.saldo).toStdString(), std::string(c.texto));
    }
}

TEST(Termo, PlaceholdersOfTheDeclaration)
{
    ContextoImpressao contexto = statementstest::contextoMes(1);
    contexto.exercicio = QStringLiteral("2016");
    // "<nome>" becomes "Caixa", "<mes>" the month's text (hence the double blank before JANEIRO)
    // and "<ano>" the exercise. "<Mes>" and unknown tags vanish, and an unclosed "<" drops the
    // rest of the text.
    const struct
    {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"designado <nome>, do período de <mes> de <ano>.", "designado Caixa, do período de  JANEIRO de 2016."},
        {"o mês <Mes> e <outro>fim", "o mês  e fim"},
        {"sem fechar <nome", "sem fechar "},
        {"nada a trocar", "nada a trocar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(preencheDeclaracao(QString::fromUtf8(c.texto), contexto), QString::fromUtf8(c.esperado));
    }
}

// Fixture with two entities, a cash account for each and a bank account for entity 1. Its five
// movements are spread so that the month, the entity and the account class each change the
// balance.
class TermoCaixa : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'T')");
        // The cash accounts carry BALCO 311101000 and the bank 311201000, so only the first two
        // match the "3111" prefix.
        sql("INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BALCO) VALUES ('1003', 1, 'CAIXA', '3', '311101000')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BALCO) VALUES ('2003', 2, 'CAIXA', '3', '311101000')");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BALCO) VALUES ('1001', 1, 'BANCO', '1', '311201000')");
        // Credits add and debits subtract. By the end of March entity 1 holds 1500 - 200 = 1300
        // and entity 2 holds 10, together 1310. April's 999 counts only from April on, and the
        // bank's 7000 never counts.
        movimento(1, "1003", {2016, 1, 10}, "1500.00", {});
        movimento(2, "1003", {2016, 3, 10}, {}, "200.00");
        movimento(3, "1003", {2016, 4, 1}, "999.00", {});
        movimento(4, "2003", {2016, 2, 1}, "10.00", {});
        movimento(5, "1001", {2016, 2, 1}, "7000.00", {});
    }

    void movimento(int n, const char* conta, const QDate& data, const QVariant& credito, const QVariant& debito)
    {
        sql(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?, ?)"),
            {n, QString::fromLatin1(conta), data, credito, debito});
    }

    // Prints item 9 with the print-date box ticked and keeps the prompter's messages in m_caixas.
    // Any message means no document; otherwise exactly one document is expected.
    platform::report::Document print(int mes, OpcaoEntidade opcao = OpcaoEntidade::Consolidado,
                                     const QString& empresa = {})
    {
        EntradaImpressao e;
        e.aba = Aba::Balancetes;
        e.item = 9;
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        e.empresa = empresa;
        e.checkData = true;
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        m_prompter.queue(ModalResult::No);
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        statementstest::RecordingHost host;
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        m_caixas = host.m_prompter.requests();
        EXPECT_EQ(host.documents.size(), m_caixas.empty() ? 1u : 0u);
        return host.documents.empty() ? platform::report::Document() : std::move(host.documents.front());
    }

    // TERMO.LAY in the data folder replaces the built-in layout when present.
    QString termoLay() const { return m_dataFolder + QStringLiteral("TERMO.LAY"); }
    void gravaTermoLay(const QByteArray& conteudo)
    {
        QFile f(termoLay());
        // An ASSERT in a void helper returns only from the helper, so the test goes on and prints
        // with whatever layout is already there.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    std::vector<platform::MessageRequest> m_caixas;
};

TEST_F(TermoCaixa, TheCashAccountsBalanceUpToTheMonthsEnd)
{
    // Cash accounts only ("3111"), up to the last day of March, every entity.
    auto d = print(3);
    // Consolidated March gives 1310, spelled in words after the figure.
    EXPECT_EQ(statementstest::texts(d, "EXTENSO").join(u' ').toStdString(),
              std::string("R$1.310,00 (um mil, trezentos e dez reais)"));
    // The memo's lines joined again, blanks as laid out.
    const QString declaracao = statementstest::texts(d, "ppMemo1").join(u' ').simplified();
    EXPECT_TRUE(declaracao.contains(QStringLiteral("designado Caixa, do período contábil de MARÇO de 2016")))
        << declaracao.toStdString();
    EXPECT_TRUE(declaracao.contains(QStringLiteral("Tribunal de Contas do Estado de QV")));
    // No print date on the term, even with the box ticked.
    EXPECT_TRUE(statementstest::texts(d, "PpDataRodape").isEmpty());
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"), QStringList{"TCE QV - TERMO DE CONFERÊNCIA DE CAIXA"});

    // Entity 2 alone has only its cash account's 10.
    d = print(3, OpcaoEntidade::Entidade, QStringLiteral("2"));
    EXPECT_EQ(statementstest::texts(d, "EXTENSO").join(u' '), QStringLiteral("R$10,00 (dez reais)"));
    // December reaches the 31st.
    d = print(12, OpcaoEntidade::Entidade, QStringLiteral("1"));
    // Entity 1 in December: 1500 - 200 + 999 = 2299.
    EXPECT_TRUE(statementstest::texts(d, "EXTENSO").join(u' ').startsWith(QStringLiteral("R$2.299,00")));
}

// The built-in layout as a file, as the demo writes it, with the declaration
// and the title changed by the user.
TEST_F(TermoCaixa, TermoLayInTheDataFolderReplacesTheLayoutForThePrint)
{
    // The built-in layout is laid for June with empty tables and saved as JSON. Three replacements
    // then change the title and the declaration's phrase, and add an extra "<Ano>" tag after
    // "<ano>".
    platform::report::Report embutido;
    ContextoImpressao contexto = statementstest::contextoMes(6);
    platform::report::MemoryTable semDados({});
    layoutTermo(embutido, contexto, FontesMoldura{&semDados, &semDados}, QStringLiteral("QV"));
    QByteArray json = platform::report::layoutToJson(embutido);
    json.replace("TCE QV - TERMO DE CONFERÊNCIA DE CAIXA", "TERMO DE CONFERÊNCIA DO CAIXA DA TESOURARIA");
    json.replace("o abaixo assinado", "a comissão abaixo assinada");
    json.replace("<ano>", "<ano> <Ano>");
    gravaTermoLay(json);

    auto d = print(3);
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"), QStringList{"TERMO DE CONFERÊNCIA DO CAIXA DA TESOURARIA"});
    const QString declaracao = statementstest::texts(d, "ppMemo1").join(u' ').simplified();
    // The placeholders are still filled: the file keeps the memo's name.
    EXPECT_TRUE(declaracao.contains(QStringLiteral("a comissão abaixo assinada")));
    // The extra "<Ano>" is unknown and becomes empty, which leaves "2016 , tendo".
    EXPECT_TRUE(declaracao.contains(QStringLiteral("designado Caixa, do período contábil de MARÇO de 2016 , tendo encontrado")))
        << declaracao.toStdString();
    EXPECT_FALSE(declaracao.contains(u'<'));
    EXPECT_EQ(statementstest::texts(d, "EXTENSO").join(u' ').toStdString(),
              std::string("R$1.310,00 (um mil, trezentos e dez reais)"));
    // The period is the month printed, not the one the file was made for.
    EXPECT_EQ(statementstest::texts(d, "Periodo").join(u' ').simplified(), QStringLiteral("MÊS/ANO: MARÇO DE 2016"));

    // Removed, the built-in layout prints again.
    ASSERT_TRUE(QFile::remove(termoLay()));
    // With the file gone, the same print goes back to the built-in title.
    d = print(3);
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"), QStringList{"TCE QV - TERMO DE CONFERÊNCIA DE CAIXA"});
}

TEST_F(TermoCaixa, ABrokenTermoLayPrintsNothingAndSaysWhy)
{
    // "paper" holds one number instead of two, so loading the file fails.
    gravaTermoLay("{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [216]}}");
    const auto d = print(3);
    EXPECT_TRUE(d.pages.empty());
    // Exactly one error message is expected, naming the file's path and the faulty key.
    ASSERT_EQ(m_caixas.size(), 1u);
    EXPECT_EQ(m_caixas[0].type, platform::MessageType::Error);
    EXPECT_EQ(m_caixas[0].text.toStdString(),
              (QStringLiteral("O layout \"") + termoLay() +
               QStringLiteral("\" é inválido: \"page.paper\" deve ser uma lista de 2 números"))
                  .toStdString());
}

} // namespace
