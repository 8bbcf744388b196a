/*
 * Tests the devolution rules on a TestInstallation database whose CADCLI lock date is 31.03.2016.
 * It covers opening the TRANSFENTIDADE rows, the refusal messages for payment and revenue links,
 * and gravarDevolucoes. That save writes the links while TB_RECEIT_BLOQUEIO_ENTIDADE and
 * TU_TRANSFENTIDADE are off, then must leave those triggers and the lock date as they were.
 * Triggers a save turns off are marked in QV_GATILHO_DESLIGADO. A save killed with them off is
 * repaired by ReligarGatilhosProtecao at the next start or by the next save, which a child process
 * of this same test program reproduces.
 */
#include "configuration/DevolucaoDuodecimo.h"

#include "app/BaseDados.h"
#include "app/StartupChecks.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/files/ProgramInfo.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class Devolucoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = std::make_unique<platform::db::Connection>(m_installation.databasePath(),
                                                          testsupport::TestDatabase::password());
        // Devolution 1, dated 15.03, falls on or before this lock date and has no links;
        // devolution 2, dated 15.04, already has payment link 9; row 3 has no entities, and only
        // rows 1 and 2 end up in the opened dataset.
        m_db->execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER, TRAVA) VALUES ('TESTE', '2016', '2016-03-31')"));
        m_db->execute(QStringLiteral(
            "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
            "DTLAN, FICHADESPESA, VALOR) VALUES (1, 1, 2, '111', '222', '2016-03-15', 40, -1000)"));
        m_db->execute(QStringLiteral(
            "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
            "DTLAN, VALOR, IDEXTRAANULADO_QV) VALUES (2, 1, 2, '111', '222', '2016-04-15', -50, 9)"));
        m_db->execute(QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, VALOR) VALUES (3, 500)"));
        // The module is built after the inserts with its library check stubbed to an empty string;
        // app::DM points at it because the code under test reaches the module through that global.
        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
        configuration::abrirDevolucoes(m_ds, m_dm->provider());
    }
    void TearDown() override
    {
        // The dataset is closed before the module it was opened through is destroyed, and app::DM
        // is cleared so no later test sees a dangling pointer.
        m_ds.close();
        m_dm.reset();
        app::DM = nullptr;
    }

    // One line per trigger, sorted by name: the lock date as dd.MM.yyyy, the trigger name and its
    // inactive flag, 0 for active and 1 for inactive.
    QStringList estado()
    {
        QStringList out;
        auto q = m_db->query(QStringLiteral(
            "SELECT (SELECT TRAVA FROM CADCLI), TRIM(RDB$TRIGGER_NAME), RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
            "WHERE RDB$TRIGGER_NAME IN ('TB_RECEIT_BLOQUEIO_ENTIDADE', 'TU_TRANSFENTIDADE') ORDER BY 2"));
        q.execute();
        while (q.next())
            out.append(q.value(0).toDate().toString(QStringLiteral("dd.MM.yyyy")) + u' ' + q.value(1).toString() +
                       u' ' + q.value(2).toString());
        return out;
    }
    // "id|payment link|revenue link" per transfer; a null link shows as empty.
    QStringList vinculos()
    {
        QStringList out;
        auto q = m_db->query(QStringLiteral(
            "SELECT TRANSFENTIDADE, IDEXTRAANULADO_QV, IDEXTRAANULADO_QV2 FROM TRANSFENTIDADE ORDER BY 1"));
        q.execute();
        while (q.next())
            out.append(QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(),
                                                    q.value(2).toString()));
        return out;
    }
    // Names still in the marks table, i.e. triggers a save turned off and nothing has turned back
    // on.
    QStringList marcados()
    {
        QStringList out;
        auto q = m_db->query(QStringLiteral("SELECT TRIM(GATILHO) FROM QV_GATILHO_DESLIGADO ORDER BY 1"));
        q.execute();
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }
    // Runs the save in a child process (this test program again, on its
    // DevolucoesMorte test) that links payment 55 to devolution 1 and kills
    // itself at `etapa`; the embedded engine holds the file for one process,
    // so this one lets go of it meanwhile.
    void gravarEMorrerEm(const char* etapa)
    {
        // The dataset, the module's connection and this connection are all closed before the child
        // starts, and reopened only after it has died.
        m_ds.close();
        m_dm->Conexao.close();
        m_db.reset();
        QProcess filho;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child splits this on '|' into the program directory, the stage and the database
        // path.
        env.insert(QStringLiteral("QV_DEVOLUCAO_MORTE"), m_installation.program() + u'|' + QLatin1String(etapa) + u'|' +
                                                            m_installation.databasePath());
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=DevolucoesMorte.*")});
        // Waits up to two minutes; a crash exit is expected because the child kills itself with
        // SIGKILL.
        ASSERT_TRUE(filho.waitForFinished(120000));
        EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit) << etapa;
        m_db = std::make_unique<platform::db::Connection>(m_installation.databasePath(),
                                                          testsupport::TestDatabase::password());
        configuration::abrirDevolucoes(m_ds, m_dm->provider());
    }
    // Lock date unchanged and both triggers active.
    const QStringList kComoAntes = {"31.03.2016 TB_RECEIT_BLOQUEIO_ENTIDADE 0", "31.03.2016 TU_TRANSFENTIDADE 0"};

    testsupport::TestInstallation m_installation;
    std::unique_ptr<platform::db::Connection> m_db;
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<app::TDM> m_dm;
    platform::ClientDataSet m_ds{QStringLiteral("CdsDevolucao")};
};

TEST_F(Devolucoes, AmountAndAccountChecksOnAbsoluteValues)
{
    ASSERT_EQ(m_ds.recordCount(), 2);
    const configuration::Devolucao d = configuration::devolucaoAtual(m_ds);
    const QString guia = QStringLiteral("\rRelacionamento não permitido devido à inconsistência no Arquivo AEX do "
                                        "DUDOD: \r\"Movimentação Financeira para esta Anulação não encontrada na "
                                        "Movimentação Financeira da Extra-orçamentária original.\"\r\r"
                                        "Mais informações: http://guia");
    // Amounts compare by absolute value: devolution 1 holds -1000, so 800 is refused as smaller
    // and 1200 passes when the account equals its origin account 111. Revenue is checked against
    // the destination account 222, and 999.99 is still below 1000. Each refusal ends with the same
    // guidance text carrying the link it was given.
    EXPECT_EQ(configuration::recusaPagamento(d, 800, "111", "http://guia"),
              QStringLiteral("Valor Transferido: 800,00 é menor que Valor Devolvido: 1.000,00") + guia);
    EXPECT_EQ(configuration::recusaPagamento(d, 1200, "111", "http://guia"), std::nullopt);
    EXPECT_EQ(configuration::recusaPagamento(d, 1200, "333", "http://guia"),
              QStringLiteral("Conta Bancária da Transferência: 333 é diferente que da Devolução: 111") + guia);
    EXPECT_EQ(configuration::recusaReceita(d, 1000, "333", "http://guia"),
              QStringLiteral("Conta Bancária da Arrecadação: 333 é diferente que do Estorno: 222") + guia);
    EXPECT_EQ(configuration::recusaReceita(d, 999.99, "222", "http://guia"),
              QStringLiteral("Valor Arrecadado: 999,99 é menor que Valor Estornado: 1.000,00") + guia);
}

TEST_F(Devolucoes, SaveOfALockedDevolutionRestoresTheLockAndTheTriggers)
{
    configuration::vincularPagamento(m_ds, 1, 55);
    configuration::vincularReceita(m_ds, 1, 66);
    const auto g = configuration::gravarDevolucoes(m_ds, m_dm->Conexao);
    EXPECT_TRUE(g.ok) << g.erro.toStdString();
    EXPECT_TRUE(g.falhaRestauracao.isEmpty());
    // Payments go to IDEXTRAANULADO_QV and revenues to IDEXTRAANULADO_QV2; row 2 keeps its 9.
    EXPECT_EQ(vinculos(), QStringList({"1|55|66", "2|9|", "3||"}));
    EXPECT_EQ(estado(), kComoAntes);
    // With the triggers back on, the locked devolution is refused again.
    EXPECT_THROW(m_db->execute(QStringLiteral("UPDATE TRANSFENTIDADE SET HISTO = 'X' WHERE TRANSFENTIDADE = 1")),
                 platform::Error);
}

// An accounting database that never had the marks' table gets it at the first
// save, so the triggers still go off for the save and come back on after it.
TEST_F(Devolucoes, ADatabaseWithoutTheMarksTableGetsItAndTheSaveGoesOn)
{
    m_db->executeImmediate(QStringLiteral("DROP TABLE QV_GATILHO_DESLIGADO"));
    configuration::vincularPagamento(m_ds, 1, 55);
    const auto g = configuration::gravarDevolucoes(m_ds, m_dm->Conexao);
    EXPECT_TRUE(g.ok) << g.erro.toStdString();
    EXPECT_TRUE(g.falhaRestauracao.isEmpty());
    EXPECT_EQ(vinculos(), QStringList({"1|55|", "2|9|", "3||"}));
    EXPECT_EQ(estado(), kComoAntes);
    // The recreated marks table is empty again once both triggers are back on.
    EXPECT_TRUE(marcados().isEmpty());
}

TEST_F(Devolucoes, RefusedSaveAndInjectedFailureKeepEverythingAsBefore)
{
    m_db->executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado'"));
    // This extra trigger rejects any update that sets payment link 77, so the save fails inside
    // the database.
    m_db->executeImmediate(QStringLiteral("CREATE TRIGGER T_TESTE FOR TRANSFENTIDADE BEFORE UPDATE POSITION 5 AS "
                                          "BEGIN IF (NEW.IDEXTRAANULADO_QV = 77) THEN EXCEPTION E_TESTE; END"));
    configuration::vincularPagamento(m_ds, 1, 77);
    auto g = configuration::gravarDevolucoes(m_ds, m_dm->Conexao);
    EXPECT_FALSE(g.ok);
    // Nothing is written, the triggers are back on, and the one pending change stays in the
    // dataset.
    EXPECT_EQ(vinculos(), QStringList({"1||", "2|9|", "3||"}));
    EXPECT_EQ(estado(), kComoAntes);
    EXPECT_EQ(m_ds.changeCount(), 1);

    // The third argument is a step run during the save, the one the child test uses for the
    // "aplicar" stage; an exception it throws becomes g.erro and the triggers are still restored.
    g = configuration::gravarDevolucoes(m_ds, m_dm->Conexao, [] { throw platform::Error(QStringLiteral("falha")); });
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(g.erro, QStringLiteral("falha"));
    EXPECT_EQ(estado(), kComoAntes);
}

TEST_F(Devolucoes, AnInactiveTriggerStaysInactive)
{
    // The save turns back on only what it turned off, so a trigger already inactive stays
    // inactive.
    m_db->executeImmediate(QStringLiteral("ALTER TRIGGER TB_RECEIT_BLOQUEIO_ENTIDADE INACTIVE"));
    configuration::vincularPagamento(m_ds, 1, 55);
    EXPECT_TRUE(configuration::gravarDevolucoes(m_ds, m_dm->Conexao).ok);
    EXPECT_EQ(estado(), QStringList({"31.03.2016 TB_RECEIT_BLOQUEIO_ENTIDADE 1", "31.03.2016 TU_TRANSFENTIDADE 0"}));
}

TEST_F(Devolucoes, TriggersLeftOffByAKilledSaveAreOnAfterTheNextStartOrSave)
{
    // "aplicar" dies before the changes are applied, leaving devolution 1 unlinked; "religar" dies
    // after the commit, with link 55 stored.
    const struct
    {
        const char* etapa;
        bool partida; // the next start, else the next save
        const char* vinculo;
    } casos[] = {
        {"aplicar", true, "1||"},
        {"aplicar", false, "1||"},
        {"religar", true, "1|55|"},
        {"religar", false, "1|55|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.etapa) + (c.partida ? " / partida" : " / gravação"));
        ASSERT_NO_FATAL_FAILURE(gravarEMorrerEm(c.etapa));
        // Killed with both off: the date is as it was, both are marked.
        EXPECT_EQ(estado(), QStringList({"31.03.2016 TB_RECEIT_BLOQUEIO_ENTIDADE 1",
                                         "31.03.2016 TU_TRANSFENTIDADE 1"}));
        EXPECT_EQ(marcados(), QStringList({"TB_RECEIT_BLOQUEIO_ENTIDADE", "TU_TRANSFENTIDADE"}));
        EXPECT_EQ(vinculos().value(0), QLatin1String(c.vinculo));
        if (c.partida) {
            // nullopt means the startup repair reported no error.
            EXPECT_EQ(app::ReligarGatilhosProtecao(*m_dm), std::nullopt);
        } else {
            const auto g = configuration::gravarDevolucoes(m_ds, m_dm->Conexao);
            EXPECT_TRUE(g.ok) << g.erro.toStdString();
            EXPECT_TRUE(g.falhaRestauracao.isEmpty()) << g.falhaRestauracao.toStdString();
        }
        EXPECT_EQ(estado(), kComoAntes);
        EXPECT_TRUE(marcados().isEmpty());
        EXPECT_THROW(m_db->execute(QStringLiteral("UPDATE TRANSFENTIDADE SET HISTO = 'X' WHERE TRANSFENTIDADE = 1")),
                     platform::Error);
    }
}

// The child process of the test above: links payment 55 to devolution 1 in
// the installation QV_DEVOLUCAO_MORTE names and saves, killing itself with
// the triggers off, before the save is applied ("aplicar") or after its
// commit ("religar"). Skipped when run on its own.
TEST(DevolucoesMorte, GravaEMorre)
{
    // Anything but three '|'-separated fields means this test was run on its own rather than as
    // the child, so it is skipped.
    const QStringList pedido = qEnvironmentVariable("QV_DEVOLUCAO_MORTE").split(u'|');
    if (pedido.size() != 3)
        GTEST_SKIP() << "processo filho do teste de gatilhos";
    // The engine of the test that started this process lets go of the file
    // a moment after its last connection closes.
    std::unique_ptr<platform::db::Connection> aberto;
    // Up to 100 tries 100 ms apart, about ten seconds in all.
    for (int vez = 0; vez < 100 && !aberto; ++vez) {
        try {
            aberto = std::make_unique<platform::db::Connection>(pedido[2], testsupport::TestDatabase::password());
        } catch (const platform::db::DatabaseError&) {
            QThread::msleep(100);
        }
    }
    ASSERT_TRUE(aberto) << "o banco de dados não pôde ser aberto";
    // The program directory is pointed at the installation and APPDATA removed before the module
    // is built.
    platform::setProgramDir(pedido[0]);
    qunsetenv("APPDATA");
    platform::RecordingPrompter prompter;
    app::TDM dm(prompter, [] {});
    dm.setMissingLibraryCheck([](const QString&) { return QString(); });
    app::DM = &dm;
    platform::ClientDataSet ds(QStringLiteral("CdsDevolucao"));
    configuration::abrirDevolucoes(ds, dm.provider());
    configuration::vincularPagamento(ds, 1, 55);
    // SIGKILL cannot be caught or handled, so no cleanup in gravarDevolucoes runs and the triggers
    // stay off and marked.
    const std::function<void()> morre = [] { std::raise(SIGKILL); };
    // "aplicar" passes the kill as the third argument, any other stage as the fourth, which the
    // "religar" case shows runs after the commit.
    if (pedido[1] == u"aplicar")
        configuration::gravarDevolucoes(ds, dm.Conexao, morre);
    else
        configuration::gravarDevolucoes(ds, dm.Conexao, {}, morre);
    // Reached only if the save returned without calling morre.
    ADD_FAILURE() << "o processo não foi morto";
}

TEST_F(Devolucoes, DeleteClearsOnlyADevolutionWithBothLinks)
{
    // Devolution 2 has only payment link 9, so limparVinculos refuses it and records no change;
    // once a revenue link is added it clears both, and the save writes the two nulls.
    ASSERT_TRUE(m_ds.locate(QStringLiteral("TRANSFENTIDADE"), {2}));
    EXPECT_FALSE(configuration::limparVinculos(m_ds));
    EXPECT_EQ(m_ds.changeCount(), 0);
    configuration::vincularReceita(m_ds, 2, 4);
    EXPECT_TRUE(configuration::limparVinculos(m_ds));
    EXPECT_TRUE(configuration::gravarDevolucoes(m_ds, m_dm->Conexao).ok);
    EXPECT_EQ(vinculos(), QStringList({"1||", "2||", "3||"}));
}

} // namespace
