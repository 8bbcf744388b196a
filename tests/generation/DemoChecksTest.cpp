/*
 * Runs the configuration checks on the demo database, and checks the court's reference XML tables
 * kept in the repository's data folder. Each demo test fills the demo for 2016 and runs the first
 * group once. Then, for each entity and month, it makes the run's corrections with FazAjustes,
 * points the host and run context at that entity and month, and expects the second group, source,
 * bank-account and payment checks to leave no log rows and no general errors. Each ends with a
 * planning run that must log nothing and raise no host messages.
 */
#include "ChecksFixture.h"
#include "configuration/UClasseFonteRecPadrao.h"
#include "demo/DemoData.h"
#include "generation/FazAjustes.h"
#include "generation/VerificaConfiguracao.h"

#include <QDate>
#include <QDir>

namespace {

using checkstest::ChecksTest;
using checkstest::logRows;
using checkstest::summary;

// Every entity of the demo, in every month its diary closed, passes the
// checks of a monthly run once the run's corrections are made; so does the
// planning run.
TEST_F(ChecksTest, TheDemoPassesTheChecksOfEveryRun)
{
    demo::fillDatabase(*m_db, {2016, 1});
    generation::VerificaConfiguracao checks;
    // "S" makes the account checks read the court columns of DESCON, as PreparaSQL_ContaCorrente
    // does for that option.
    m_engine->context().ContaTce = QStringLiteral("S");
    // The first group does not depend on entity or month, so it runs once before the loops; a
    // failure there stops the test.
    ASSERT_TRUE(checks.firstGroup(*m_engine));
    for (int entidade = 1; entidade <= 3; ++entidade) {
        for (int mes = 1; mes <= 6; ++mes) {
            const QDate inicio(2016, mes, 1);
            const QDate fim = inicio.addMonths(1).addDays(-1);
            // The month's corrections must be in the database before its checks run, because the
            // checks expect a corrected month to be clean.
            generation::FazAjustes(*m_db, {QString::number(entidade), QStringLiteral("2016"),
                                           QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0')), inicio, fim});
            // The host's selections must match the context set just below, since the checks read
            // both.
            m_host.tipoEnt = {QStringLiteral("%1 - ENTIDADE").arg(entidade, 4, 10, QChar(u'0')), entidade - 1};
            m_host.mes = {QStringLiteral("%1 - MÊS").arg(mes, 2, 10, QChar(u'0')), 6 - mes};
            generation::RunContext& c = m_engine->context();
            c.setMonth(QStringLiteral("2016"), QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0')));
            c.setEntity(entidade);
            const generation::RunState& s = m_engine->state();
            // A new log per month, so each expected empty summary covers only that month's checks.
            m_engine->criarLog();
            EXPECT_TRUE(checks.secondGroup(*m_engine)) << entidade << "/" << mes;
            checks.sourceChecks(*m_engine);
            checks.bankAccountChecks(*m_engine);
            EXPECT_TRUE(checks.paymentChecks(*m_engine, inicio, fim)) << entidade << "/" << mes;
            // Comparing the joined summary with "" prints every unexpected row when the month is
            // not clean.
            EXPECT_EQ(summary(logRows(*m_engine)).join(u'\n').toStdString(), "") << entidade << "/" << mes;
            EXPECT_EQ(s.ErrosGeral, 0) << entidade << "/" << mes;
        }
    }
    // The planning run selects the PPA-LDO-LOA annex and runs only the source and bank-account
    // checks, for entity 1.
    m_host.tipo = {QStringLiteral("SUBANEXO I - PPA - LDO - LOA"), 0};
    m_engine->criarLog();
    m_engine->context().setEntity(1);
    checks.sourceChecks(*m_engine);
    checks.bankAccountChecks(*m_engine);
    EXPECT_EQ(summary(logRows(*m_engine)).join(u'\n').toStdString(), "");
    EXPECT_EQ(m_host.messages(), QStringList());
}

// "Padrão" in "Fonte de Recurso" loads the court's standard table again (the
// program also does it at every start): the demo's sheets and accounts carry
// only the court's details, so June's checks stay clean for every entity and
// for the planning run.
TEST_F(ChecksTest, TheDemoStaysCleanAfterTheStandardTableIsLoadedAgain)
{
    demo::fillDatabase(*m_db, {2016, 1});
    // Reloads the standard source table for 2016 after the demo is filled, before any check runs,
    // so the loop tests the data as it stands after that reload.
    configuration::TClasseFonteRecPadrao::FontePadraoQV(*m_db, QStringLiteral("2016"));
    generation::VerificaConfiguracao checks;
    m_engine->context().ContaTce = QStringLiteral("S");
    ASSERT_TRUE(checks.firstGroup(*m_engine));
    const QDate inicio(2016, 6, 1);
    const QDate fim(2016, 6, 30);
    for (int entidade = 1; entidade <= 3; ++entidade) {
        generation::FazAjustes(*m_db, {QString::number(entidade), QStringLiteral("2016"), QStringLiteral("06"),
                                       inicio, fim});
        m_host.tipoEnt = {QStringLiteral("%1 - ENTIDADE").arg(entidade, 4, 10, QChar(u'0')), entidade - 1};
        m_host.mes = {QStringLiteral("06 - MÊS"), 0};
        generation::RunContext& c = m_engine->context();
        c.setMonth(QStringLiteral("2016"), QStringLiteral("06"));
        c.setEntity(entidade);
        m_engine->criarLog();
        EXPECT_TRUE(checks.secondGroup(*m_engine)) << entidade;
        checks.sourceChecks(*m_engine);
        checks.bankAccountChecks(*m_engine);
        EXPECT_TRUE(checks.paymentChecks(*m_engine, inicio, fim)) << entidade;
        EXPECT_EQ(summary(logRows(*m_engine)).join(u'\n').toStdString(), "") << entidade;
        EXPECT_EQ(m_engine->state().ErrosGeral, 0) << entidade;
    }
    m_host.tipo = {QStringLiteral("SUBANEXO I - PPA - LDO - LOA"), 0};
    m_engine->criarLog();
    m_engine->context().setEntity(1);
    checks.sourceChecks(*m_engine);
    checks.bankAccountChecks(*m_engine);
    EXPECT_EQ(summary(logRows(*m_engine)).join(u'\n').toStdString(), "");
    EXPECT_EQ(m_host.messages(), QStringList());
}

// The court's reference tables of the repository, which the demo installs,
// have the columns the system reads.
TEST(ReferenceTablesOfTheRepository, HoldTheColumnsTheSystemReads)
{
    // The data folder is found through the QV_SOURCE_DIR environment variable.
    const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
    const struct
    {
        const char* arquivo;
        QStringList colunas;
    } tabelas[] = {
        {"QV_Fontes_Recursos_2012.xml", {QStringLiteral("Codigo")}},
        {"QV_fonte_recursos_indireta_fundos.xml", {QStringLiteral("Codigo")}},
        {"QV_Funcao.xml", {QStringLiteral("Codigo")}},
        {"QV_SubFuncao.xml", {QStringLiteral("Codigo")}},
        {"QV_Receitas_2016.xml", {QStringLiteral("codigo"), QStringLiteral("ESPECIFICACAO"), QStringLiteral("Tipo")}},
        {"QV_Receitas_2017.xml", {QStringLiteral("codigo"), QStringLiteral("ESPECIFICACAO"), QStringLiteral("Tipo")}},
        {"QV_municipio_orgaos.xml",
         {QStringLiteral("codMunicipio"), QStringLiteral("Municipio"), QStringLiteral("CodOrgao"),
          QStringLiteral("Tipo"), QStringLiteral("CodTipoOrgao")}},
    };
    for (const auto& t : tabelas) {
        platform::ClientDataSet cds(QStringLiteral("Tabela"));
        // Each table must load, hold at least one record, and have every column listed with it;
        // findField returns null for a missing column.
        ASSERT_NO_THROW(cds.loadFromFile(data.filePath(QString::fromLatin1(t.arquivo)))) << t.arquivo;
        EXPECT_GT(cds.recordCount(), 0) << t.arquivo;
        for (const QString& coluna : t.colunas)
            EXPECT_NE(cds.findField(coluna), nullptr) << t.arquivo << " " << coluna.toStdString();
    }
}

} // namespace
