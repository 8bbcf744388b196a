/*
 * Exercises VerificaConfiguracao, the configuration checks made before files are generated,
 * against a database the fixture fills with a configuration they accept. Some tests press Confirm
 * through BtnConfirmaClick with a recording host and read its messages, control changes and log.
 * Others call one group directly (firstGroup, secondGroup, sourceChecks, bankAccountChecks) after
 * prepareChecks has set the run state and a new log. Each test breaks one part of the data and
 * checks the status, item, description and menu path logged, plus the ErrosGeral or ErroIgnorado
 * counts.
 */
#include "generation/VerificaConfiguracao.h"

#include "ChecksFixture.h"
#include "app/TrataErros.h"
#include "platform/files/FileLookup.h"

#include <QFileInfo>

namespace {

using checkstest::ChecksTest;
using checkstest::LogRow;
using checkstest::logRows;
using checkstest::summary;
using platform::MessageType;

// Suffix of each message that cancels the run; tests append it to compare the whole text shown.
const QString kCancelado = QStringLiteral("\r\rProcesso Cancelado!");

// A municipality whose configuration the checks accept: the standard sources
// 1, 00 and 000 with their descriptions, June's diary closed, the months up
// to May sent, and one bank account per entity with its court fields.
class Configuracao : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        insertClient();
        generation::instalarVerificacoes(*m_engine);
        // Court source rows: the placeholders fill ANO, FONGRUPO, FONCODIGO, VINGRUPO, NATUREZAREC
        // and DESCRICAO. The first three rows describe group 1, code 00 and detail 000; the fourth
        // has no description and pairs group 1 and code 00 with revenue nature 11120200.
        const QString padrao = QStringLiteral(
            "INSERT INTO FONTEREC_PADRAO (ANO, UF, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, NATUREZAREC, "
            "DESCRICAO) VALUES (?, 'QV', '', ?, ?, ?, '', ?, ?)");
        exec(padrao, {QStringLiteral("2016"), QStringLiteral("1"), QString(), QString(), QString(),
                      QStringLiteral("Recursos do Tesouro - Exercício Corrente")});
        exec(padrao, {QStringLiteral("2016"), QString(), QStringLiteral("00"), QString(), QString(),
                      QStringLiteral("Recursos Ordinários")});
        exec(padrao, {QStringLiteral("2016"), QString(), QString(), QStringLiteral("000"), QString(),
                      QStringLiteral("Recursos que não se enquadram nos Detalhamentos anteriores")});
        exec(padrao, {QStringLiteral("2016"), QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("XXX"),
                      QStringLiteral("11120200"), QString()});
        // Another exercise's rows are not the court's table of this one.
        exec(padrao, {QStringLiteral("2015"), QStringLiteral("9"), QString(), QString(), QString(),
                      QStringLiteral("Grupo de 2015")});
        exec(QStringLiteral("INSERT INTO FONGRUPO VALUES ('1', 'Recursos do Tesouro - Exercício Corrente')"));
        // Compared in capitals, the letters a to z only.
        exec(QStringLiteral("INSERT INTO FONCODIGO VALUES ('00', 'RECURSOS ORDINáRIOS')"));
        // The local description is shorter than the court's and is still accepted: in the
        // description test only the changed 00 row is logged.
        exec(QStringLiteral("INSERT INTO VINGRUPO VALUES ('000', 'Recursos que não se enquadram nos Detalh')"));
        exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2016-06-30'"));
        // Sent months are registered for entity 1 only; the previous-month test relies on entity 2
        // having none.
        for (int mes = 1; mes <= 5; ++mes)
            exec(QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('QV', 1, 2016, ?, "
                                "'2016-07-01')"),
                 {mes});
        // Accounts B1, B2 and B3 for entities 1 to 3, each of class 1 with the default source
        // 1.00.000.
        for (int e = 1; e <= 3; ++e)
            account(QStringLiteral("B%1").arg(e), e, QStringLiteral("1"));
        // Budget revenue sheet 101 with its court code and source 1.00.000, the pair the fourth
        // court row accepts.
        exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO, COD_QV, EXTRA) "
                            "VALUES (101, 1, '1112020000', '1', '00', '000', '1112020000', 'N')"));

        // The host selects entity 0001 and June and ticks the files available for the Balancete
        // type.
        m_host.tipoEnt = {QStringLiteral("0001 - ENTIDADE 1"), 0};
        m_host.mes = {QStringLiteral("06 - JUNHO"), 0};
        m_host.tickAvailable(gentest::GenerationType::Balancete);
    }

    // Adds a bank account whose CONTAC is 11111 followed by the account, which is how messages
    // name it, as in 1/11111C9. fonte must have three dot-separated parts, because f[2] is read
    // for the detail.
    void account(const QString& conta, int empresa, const QVariant& classe, const QString& fonte = "1.00.000")
    {
        const QStringList f = fonte.split(u'.');
        exec(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BANCO, AGENCIA, AGENCIA_XML, "
                            "CONTA_XML, DV_CONTA_XML, CONTAC, FONGRUPO, FONCODIGO, VINGRUPO) "
                            "VALUES (?, ?, 'CONTA', ?, '001', '1234', '1234', '5678', '9', ?, ?, ?, ?)"),
             {conta, empresa, classe, QStringLiteral("11111") + conta, f[0], f[1], f[2]});
    }

    // Switches the host to the planning type and clears the entity and month choices.
    void planning()
    {
        m_host.tipo = {QStringLiteral("SUBANEXO I - PPA - LDO - LOA"), 0};
        m_host.tipoEnt = {};
        m_host.mes = {};
    }

    // The run state as the run sets it before the third group of checks.
    void prepareChecks(bool monthly)
    {
        if (!monthly)
            planning();
        generation::RunContext& c = m_engine->context();
        // A planning run gets the year 2016 and no month.
        c.setMonth(QStringLiteral("2016"), monthly ? QStringLiteral("06") : QString());
        c.setEntity(1);
        // With S the bank checks require the court bank fields; the test that sets N sees only the
        // class required.
        c.ContaTce = QStringLiteral("S");
        // The count and the log start empty, so each group's effects are read alone; calling this
        // twice in a test discards what the first call left.
        m_engine->state().ErrosGeral = 0;
        m_engine->criarLog();
    }

    std::vector<LogRow> sourceChecks(bool monthly)
    {
        prepareChecks(monthly);
        generation::VerificaConfiguracao().sourceChecks(*m_engine);
        return logRows(*m_engine);
    }

    std::vector<LogRow> bankChecks(bool monthly)
    {
        prepareChecks(monthly);
        generation::VerificaConfiguracao().bankAccountChecks(*m_engine);
        return logRows(*m_engine);
    }

    // Resolves a name in the program directory through platform::lookupFile, used to find the
    // saved error log.
    QString programFile(const char* name) const { return platform::lookupFile(m_program, QString::fromLatin1(name)); }
};

TEST_F(Configuracao, AConfigurationTheChecksAcceptLetsTheRunGoOn)
{
    // One file without records ticked: the run still makes every check.
    for (gentest::FileChoice& c : m_host.choices)
        c.checked = false;
    m_host.setTicked(QStringLiteral("PAR"), true);
    m_engine->BtnConfirmaClick(m_host);
    // On failure, the logged rows are printed to show which check refused.
    EXPECT_EQ(m_host.messages(), QStringList(QStringLiteral("Arquivos Gerados com Sucesso!")))
        << summary(logRows(*m_engine)).join(u'\n').toStdString();
}

TEST_F(Configuracao, ABrokenConfigurationStopsTheRunNamingWhereToCorrectIt)
{
    // Class 7 and source group 9 are each rejected, giving the two logged rows below.
    account(QStringLiteral("X1"), 1, QStringLiteral("7"));
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (10, 1, '9', '00', "
                        "'000')"));
    m_engine->BtnConfirmaClick(m_host);

    ASSERT_EQ(m_host.recorder.count(), 1u);
    EXPECT_EQ(m_host.recorder.last().type, MessageType::Error);
    EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("ERRO"));
    EXPECT_EQ(m_host.recorder.last().text, QStringLiteral("Existem Configurações Inválidas!"));
    // One error message, the log page shown, no rows on the host, and the log saved to
    // LOG_ERROS.XML.
    EXPECT_EQ(m_host.logPageShown, 1);
    EXPECT_TRUE(m_host.rows.empty());
    EXPECT_TRUE(QFileInfo::exists(programFile("LOG_ERROS.XML")));

    const auto rows = logRows(*m_engine);
    ASSERT_EQ(rows.size(), 2u) << summary(rows).join(u'\n').toStdString();
    EXPECT_EQ(rows[0].status, QStringLiteral("ERRO"));
    EXPECT_EQ(rows[0].tipoArquivo, QStringLiteral("FonteDeRecurso"));
    EXPECT_EQ(rows[0].arquivo, QStringLiteral(" Fonte de Recurso: 9.00.000"));
    EXPECT_EQ(rows[0].descricao, QStringLiteral("Entidade/Ficha de DESPESA no Contas - Ficha: 1/10"));
    EXPECT_EQ(rows[0].resolver,
              QStringLiteral("Acesse Contas > Despesa > Fichas da Despesa > Manutencao de Ficha > Indique em Fonte de "
                             "Recurso no campo GRUPO, um código válido, conf. Subanexo V do DUDOD-QV"));
    // A configuration row carries record number 0.
    EXPECT_EQ(rows[0].registro, 0);
    EXPECT_EQ(rows[1].status, QStringLiteral("ERRO"));
    EXPECT_EQ(rows[1].tipoArquivo, QStringLiteral("CTB"));
    EXPECT_EQ(rows[1].arquivo, QStringLiteral("Conta Corrente"));
    EXPECT_EQ(rows[1].descricao,
              QStringLiteral("Classificação da Conta Corrente para o DUDOD-QV não definida na conta: X1 / Ent: 1"));
    EXPECT_EQ(rows[1].resolver, QStringLiteral("Complete a informação em Contas > Conta Corrente > Manutenção"));
    // The classification raises the count itself besides its logged error.
    EXPECT_EQ(m_engine->state().ErrosGeral, 3);
}

TEST_F(Configuracao, AnEntityWithoutOrganCodeCancelsEveryRunBeforeTheLog)
{
    // Entity 3 loses its organ code.
    exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 3"));
    const QString message = QStringLiteral("Existe entidade sem código configurado em Configurações. \rPor favor, "
                                           "configure o código de órgão para cada entidade antes de gerar o arquivo.") +
                            kCancelado;
    m_engine->BtnConfirmaClick(m_host);
    planning();
    // The same message cancels a planning run, and in neither run is the log opened.
    m_engine->BtnConfirmaClick(m_host);
    EXPECT_EQ(m_host.messages(), (QStringList{message, message}));
    EXPECT_EQ(m_host.recorder.last().type, MessageType::Custom);
    EXPECT_FALSE(m_engine->CdsLog().isActive());
}

TEST_F(Configuracao, OnlyBudgetRevenueSheetsNeedTheCourtCode)
{
    // An extra-budget sheet (EXTRA S) passes even without a code.
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, COD_QV) VALUES (900, 1, 'S', NULL)"));
    EXPECT_TRUE(generation::VerificaConfiguracao().firstGroup(*m_engine));
    // A budget sheet with an empty code fails the first group and shows the cancelling message.
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, COD_QV) VALUES (901, 1, 'N', '')"));
    EXPECT_FALSE(generation::VerificaConfiguracao().firstGroup(*m_engine));
    EXPECT_EQ(
        m_host.messages(),
        QStringList(QStringLiteral("Existe Conta de Receita sem referência para as Contas de Receita do TCE \rnas "
                                   "Fichas de Receitas.\rPor favor, acesse o formulário CONFIG. RECEITAS e "
                                   "configure o código de cada \rConta de Receita que ainda esteja em branco.") +
                    kCancelado));
}

TEST_F(Configuracao, AMonthWithoutClosedDiarySendsTheUserBackToTheMonthList)
{
    // The month combo shows the marker of a month whose diary is not closed.
    m_host.mes = {QStringLiteral("< SEM FINALIZAÇÃO DO DIARIO >"), 0};
    m_host.confirmEnabled = false;
    m_engine->BtnConfirmaClick(m_host);
    EXPECT_EQ(m_host.messages(),
              QStringList(QStringLiteral("Necessário Executar a Rotina de Lançamento Mensal no Módulo \"DIÁRIO\".") +
                          kCancelado));
    // Only the month combo is enabled and focused, and Confirm is enabled again, so another month
    // can be picked.
    EXPECT_EQ(m_host.enabled, std::vector<gentest::RunControl>{gentest::RunControl::ComboMes});
    EXPECT_EQ(m_host.focused, std::vector<gentest::RunControl>{gentest::RunControl::ComboMes});
    EXPECT_TRUE(m_host.confirmEnabled);
    EXPECT_FALSE(m_engine->CdsLog().isActive());
}

TEST_F(Configuracao, ThePreviousMonthMustBeRegisteredAsSent)
{
    const QString message = QStringLiteral("Não existe registro de controle do envio do mês anterior.\rAcesse no DUDOD "
                                           "> Cadastros > Controle de Envios e registre o mês anterior enviado.") +
                            kCancelado;
    generation::VerificaConfiguracao checks;
    // Entity 1 has months 1 to 5 sent, so June passes.
    EXPECT_TRUE(checks.secondGroup(*m_engine));
    m_host.tipoEnt = {QStringLiteral("0002 - ENTIDADE 2"), 1};
    // Entity 2 has no sends registered.
    EXPECT_FALSE(checks.secondGroup(*m_engine));
    // January looks for no earlier month.
    m_host.mes = {QStringLiteral("01 - JANEIRO"), 5};
    // January passes even for entity 2, so the messages hold just the one from the failed call.
    EXPECT_TRUE(checks.secondGroup(*m_engine));
    EXPECT_EQ(m_host.messages(), QStringList(message));
}

TEST_F(Configuracao, SourceDescriptionsDifferentFromTheCourtsAreErrorsOnlyInAMonthlyRun)
{
    // Only code 00's description changes, so only 1.00.000 is reported.
    exec(QStringLiteral("UPDATE FONCODIGO SET FONCODIGODESC = 'Ordinários' WHERE FONCODIGO = '00'"));
    const QString item = QStringLiteral("Descrição da Fonte de Recurso diferente que do TCE");
    const QString description = QStringLiteral("Atualize a Descrição da Especificação -  Fonte de Recurso: 1.00.000");
    const QString path = QStringLiteral("Acesse Contas > Cad.Auxiliares > Fonte de Recurso");

    // A monthly run of entity 1 logs an error.
    auto rows = sourceChecks(true);
    ASSERT_EQ(rows.size(), 1u) << summary(rows).join(u'\n').toStdString();
    EXPECT_EQ(rows[0].status, QStringLiteral("ERRO"));
    EXPECT_EQ(rows[0].arquivo, item);
    EXPECT_EQ(rows[0].descricao, description);
    EXPECT_EQ(rows[0].resolver, path);

    // A planning run sees the three entities' accounts: the same problem, a warning, logged once.
    rows = sourceChecks(false);
    ASSERT_EQ(rows.size(), 1u) << summary(rows).join(u'\n').toStdString();
    EXPECT_EQ(rows[0].status, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(rows[0].descricao, description);
    // ErroIgnorado ends at 2 after the planning run.
    EXPECT_EQ(m_engine->state().ErroIgnorado, 2);
}

TEST_F(Configuracao, UnknownSourcesNameTheSheetAndTheMenuOfItsKind)
{
    // C9 of entity 1 uses detail 999, which the court table lacks.
    account(QStringLiteral("C9"), 1, QStringLiteral("1"), QStringLiteral("1.00.999"));
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (7, 1, '1', '77', "
                        "'000')"));
    // Sheet 8 has an unknown source but FICHA_EXTRA set, and nothing is logged for it.
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, FICHA_EXTRA) "
                        "VALUES (8, 1, '9', '99', '999', 1)"));
    exec(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (7, 1, '1', '77', "
                        "'000')"));
    // Entity 2's sheets 70 carry the valid source 1.00.000.
    exec(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (70, 2, '1', '00', "
                        "'000')"));
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (70, 2, '1', '00', "
                        "'000')"));

    const auto rows = sourceChecks(true);
    const QStringList expected = {
        QStringLiteral("ERRO| Fonte de Recurso: 1.00.999|Entidade/Conta Corrente - Conta: 1/11111C9"),
        QStringLiteral("ERRO| Fonte de Recurso: 1.77.000|Entidade/Ficha de DESPESA no Contas - Ficha: 1/7"),
        QStringLiteral("ERRO| Fonte de Recurso: 1.77.000|Entidade/Ficha de DESPESA no Orçamento - Ficha: 1/7"),
    };
    // Rows come as account, expenditure sheet in Contas, then expenditure sheet in the budget,
    // each naming the menu of its own kind.
    EXPECT_EQ(summary(rows), expected);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].resolver,
              QStringLiteral("Acesse Contas > Conta Corrente > Manutencao > Indique em Código de Aplicação no campo "
                             "GRUPO, um DETALHAMENTO válido, conf. Subanexo V do DUDOD-QV"));
    EXPECT_EQ(rows[1].resolver, QStringLiteral("Acesse Contas > Despesa > Fichas da Despesa > Manutencao de Ficha > "
                                               "Indique em Fonte de Recurso no campo CÓDIGO, uma ESPECIFICACÃO válida, "
                                               "conf. Subanexo V do DUDOD-QV"));
    EXPECT_EQ(rows[2].resolver,
              QStringLiteral("Acesse Orcamento > Despesa > Orcamento da Despesa > Indique em Fonte de "
                             "Recurso no campo CÓDIGO, uma ESPECIFICACÃO válida, conf. Subanexo V do "
                             "DUDOD-QV"));
}

TEST_F(Configuracao, APlanningRunOnlyWarnsAboutAccountsWithoutSource)
{
    // An account of entity 2: the planning run reports it as a warning.
    account(QStringLiteral("C9"), 2, QStringLiteral("1"), QStringLiteral("1.00.999"));
    // A sheet without an entity is reported as entity 0 and stays an error even in a planning run.
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (7, NULL, '1', "
                        "'00', '999')"));
    const auto rows = sourceChecks(false);
    EXPECT_EQ(summary(rows),
              (QStringList{QStringLiteral("ADVERTENCIA| Fonte de Recurso: 1.00.999|Entidade/Conta Corrente - Conta: "
                                          "2/11111C9"),
                           QStringLiteral("ERRO| Fonte de Recurso: 1.00.999|Entidade/Ficha de DESPESA no Contas - "
                                          "Ficha: 0/7")}));
}

TEST_F(Configuracao, RevenueSourcesMustFitTheirNature)
{
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO, COD_QV, EXTRA) "
                        "VALUES (102, 1, '1112020000', '1', '14', '000', '1.1.1.2.02.00.00', 'N')"));
    // A nature the court's table does not list: one warning per sheet.
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO, COD_QV, EXTRA) "
                        "VALUES (103, 1, '1999000000', '1', '00', '000', '1999000000', 'N')"));
    exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO, COD_QV, EXTRA) "
                        "VALUES (104, 2, '1999000000', '1', '00', '000', '1999000000', 'N')"));
    const auto rows = sourceChecks(true);
    ASSERT_EQ(rows.size(), 2u) << summary(rows).join(u'\n').toStdString();
    const QString fonte = QStringLiteral("Fonte de Recurso: \"1.14.000\" ");
    EXPECT_EQ(rows[0].status, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(rows[0].tipoArquivo, QStringLiteral("FonteDeRecurso"));
    EXPECT_EQ(rows[0].arquivo, fonte);
    EXPECT_EQ(
        rows[0].descricao,
        QStringLiteral("Entidade/Ficha de Receita: 1 / 102 Fonte de Recurso não é compatível com a Natureza de "
                       "Receita. De acordo com o SUBANEXO VI (NATUREZA DA RECEITA X FONTE/DESTINAÇÃO DE RECURSOS) "
                       "do layout vigente, a Fonte de Recurso: \"1.14.000\"  não é compatível para ser utilizada "
                       "nesta conta \"1.1.1.2.02.00.00\" "));
    EXPECT_EQ(rows[0].resolver, QStringLiteral("(Neste Sistema) Acesse Configurações > Fonte de Recurso "));
    EXPECT_EQ(rows[1].descricao.left(45), QStringLiteral("Entidade/Ficha de Receita: 1 / 103 Fonte de R"));
    EXPECT_EQ(m_engine->state().ErrosGeral, 0);
}

TEST_F(Configuracao, BudgetSourcesMustBeThoseOfTheSheetsAvailable)
{
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (5, 2, '1', '00', "
                        "'000')"));
    exec(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (5, 2, '1', '00', "
                        "'000')"));
    exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (6, 2, '1', '00', "
                        "'000')"));
    // DESORC sheet 6 has a null detail, so it diverges from its DESDIS row; sheet 5 agrees in
    // both.
    exec(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (6, 2, '1', '00', "
                        "NULL)"));
    exec(QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (101, 1, '1', '00', "
                        "'000')"));
    // Revenue sheet 105 of entity 3 exists in RECORC only and is reported though the run is entity
    // 1's, while 101 matches the fixture's RECDIS row.
    exec(QStringLiteral("INSERT INTO RECORC (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (105, 3, '1', '00', "
                        "'000')"));
    prepareChecks(true);
    generation::VerificaConfiguracao().sourceChecks(*m_engine);
    std::vector<LogRow> divergences;
    // Only the divergence rows are kept.
    for (const LogRow& r : logRows(*m_engine))
        if (r.arquivo == u"ORCAMENTO X DISPONIVEL")
            divergences.push_back(r);
    EXPECT_EQ(summary(divergences),
              (QStringList{QStringLiteral("ERRO|ORCAMENTO X DISPONIVEL|Divergência da Fonte de Recurso na Ficha de "
                                          "DESPESA : 6 Ent: 2"),
                           QStringLiteral("ERRO|ORCAMENTO X DISPONIVEL|Divergência da Fonte de Recurso na Ficha de "
                                          "RECEITA : 105 Ent: 3")}));
    ASSERT_EQ(divergences.size(), 2u);
    EXPECT_EQ(divergences[0].resolver,
              QStringLiteral("Efetue a manutenção da Fonte de Recurso na ficha, nos Módulos: Orçamento e Contas"));
    // Each divergence counts twice: once by itself, once as a logged error.
    EXPECT_EQ(m_engine->state().ErrosGeral, 4);
}

TEST_F(Configuracao, CourtBankFieldsOfTheEntityInAMonthlyRunOfTheOthersInAPlanningRun)
{
    // B1 and B2 lose both court fields; B3 loses its agency.
    exec(QStringLiteral("UPDATE DESCON SET AGENCIA_XML = NULL, CONTA_XML = '' WHERE CONTA IN ('B1', 'B2')"));
    exec(QStringLiteral("UPDATE DESCON SET AGENCIA_XML = NULL WHERE CONTA = 'B3'"));
    // K1 has class 3 and no agency, and neither run reports it.
    account(QStringLiteral("K1"), 1, QStringLiteral("3"));
    exec(QStringLiteral("UPDATE DESCON SET AGENCIA_XML = NULL WHERE CONTA = 'K1'"));
    // Closed before the month ends: passed over; closed after it: checked.
    account(QStringLiteral("F1"), 1, QStringLiteral("2"));
    account(QStringLiteral("F2"), 1, QStringLiteral("2"));
    // The run ends on 2016-06-30, so F1, closed the day before, is skipped, and F2, closed on the
    // last day, is checked.
    exec(QStringLiteral("UPDATE DESCON SET AGENCIA_XML = '', DATA_ENCERRA = '2016-06-29' WHERE CONTA = 'F1'"));
    exec(QStringLiteral("UPDATE DESCON SET AGENCIA_XML = '', DATA_ENCERRA = '2016-06-30' WHERE CONTA = 'F2'"));

    auto rows = bankChecks(true);
    EXPECT_EQ(
        summary(rows),
        (QStringList{QStringLiteral("ERRO|Conta Corrente|Agência_XML é Obrigatória em Conta Reduzida: B1 / Ent: 1"),
                     QStringLiteral("ERRO|Conta Corrente|Número da Conta_XML é Obrigatória em Conta Reduzida: B1 "
                                    "/ Ent: 1"),
                     QStringLiteral("ERRO|Conta Corrente|Agência_XML é Obrigatória em Conta Reduzida: F2 / Ent: "
                                    "1")}));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].tipoArquivo, QStringLiteral("CTB"));
    EXPECT_EQ(rows[0].resolver, QStringLiteral("Complete a informação em Contas > Conta Corrente > Manutenção"));
    // Three logged errors leave the count at 6.
    EXPECT_EQ(m_engine->state().ErrosGeral, 6);

    // The planning run reports B2 and B3 but not B1, which the monthly run logged as an error.
    rows = bankChecks(false);
    EXPECT_EQ(summary(rows),
              (QStringList{QStringLiteral("ADVERTENCIA|Conta Corrente|Agência_XML é Obrigatória em Conta Reduzida: B2 "
                                          "/ Ent: 2"),
                           QStringLiteral("ADVERTENCIA|Conta Corrente|Número da Conta_XML é Obrigatória em Conta "
                                          "Reduzida: B2 / Ent: 2"),
                           QStringLiteral("ADVERTENCIA|Conta Corrente|Agência_XML é Obrigatória em Conta Reduzida: B3 "
                                          "/ Ent: 3")}));
    // These warnings stop a planning run: each raises the count itself.
    EXPECT_EQ(m_engine->state().ErrosGeral, 3);
}

TEST_F(Configuracao, WithoutTheCourtFieldsOptionOnlyTheClassIsRequired)
{
    // No account has court bank fields.
    exec(QStringLiteral("UPDATE DESCON SET AGENCIA_XML = NULL, CONTA_XML = NULL"));
    account(QStringLiteral("N1"), 1, QVariant());
    account(QStringLiteral("N2"), 1, QStringLiteral(" "));
    // N3 belongs to entity 2 and is not reported in this run of entity 1.
    account(QStringLiteral("N3"), 2, QStringLiteral("9"));
    prepareChecks(true);
    // Set after prepareChecks, which sets S.
    m_engine->context().ContaTce = QStringLiteral("N");
    generation::VerificaConfiguracao().bankAccountChecks(*m_engine);
    EXPECT_EQ(summary(logRows(*m_engine)),
              (QStringList{QStringLiteral("ERRO|Conta Corrente|Classificação da Conta Corrente para o DUDOD-QV não "
                                          "definida na conta: N1 / Ent: 1"),
                           QStringLiteral("ERRO|Conta Corrente|Classificação da Conta Corrente para o DUDOD-QV não "
                                          "definida na conta: N2 / Ent: 1")}));

    // A planning run does not look at the classes.
    prepareChecks(false);
    m_engine->context().ContaTce = QStringLiteral("N");
    generation::VerificaConfiguracao().bankAccountChecks(*m_engine);
    // The planning run with N logs nothing, though N1 and N2 still lack a class.
    EXPECT_TRUE(logRows(*m_engine).empty());
}

} // namespace
