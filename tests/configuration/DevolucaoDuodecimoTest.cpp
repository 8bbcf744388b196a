#include "configuration/DevolucaoDuodecimo.h"

#include "app/BaseDados.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class Devolucoes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = std::make_unique<platform::db::Connection>(m_installation.databasePath(),
                                                          testsupport::TestDatabase::password());
        m_db->execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER, TRAVA) VALUES ('TESTE', '2016', '2016-03-31')"));
        m_db->execute(QStringLiteral(
            "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
            "DTLAN, FICHADESPESA, VALOR) VALUES (1, 1, 2, '111', '222', '2016-03-15', 40, -1000)"));
        m_db->execute(QStringLiteral(
            "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, CONTAORIGEM, CONTADESTINO, "
            "DTLAN, VALOR, IDEXTRAANULADO_QV) VALUES (2, 1, 2, '111', '222', '2016-04-15', -50, 9)"));
        m_db->execute(QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, VALOR) VALUES (3, 500)"));
        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
        configuration::abrirDevolucoes(m_ds, m_dm->provider());
    }
    void TearDown() override
    {
        m_ds.close();
        m_dm.reset();
        app::DM = nullptr;
    }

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
    EXPECT_EQ(vinculos(), QStringList({"1|55|66", "2|9|", "3||"}));
    EXPECT_EQ(estado(), kComoAntes);
    // With the triggers back on, the locked devolution is refused again.
    EXPECT_THROW(m_db->execute(QStringLiteral("UPDATE TRANSFENTIDADE SET HISTO = 'X' WHERE TRANSFENTIDADE = 1")),
                 platform::Error);
}

TEST_F(Devolucoes, RefusedSaveAndInjectedFailureKeepEverythingAsBefore)
{
    m_db->executeImmediate(QStringLiteral("CREATE EXCEPTION E_TESTE 'recusado'"));
    m_db->executeImmediate(QStringLiteral("CREATE TRIGGER T_TESTE FOR TRANSFENTIDADE BEFORE UPDATE POSITION 5 AS "
                                          "BEGIN IF (NEW.IDEXTRAANULADO_QV = 77) THEN EXCEPTION E_TESTE; END"));
    configuration::vincularPagamento(m_ds, 1, 77);
    auto g = configuration::gravarDevolucoes(m_ds, m_dm->Conexao);
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(vinculos(), QStringList({"1||", "2|9|", "3||"}));
    EXPECT_EQ(estado(), kComoAntes);
    EXPECT_EQ(m_ds.changeCount(), 1);

    g = configuration::gravarDevolucoes(m_ds, m_dm->Conexao, [] { throw platform::Error(QStringLiteral("falha")); });
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(g.erro, QStringLiteral("falha"));
    EXPECT_EQ(estado(), kComoAntes);
}

TEST_F(Devolucoes, AnInactiveTriggerStaysInactive)
{
    m_db->executeImmediate(QStringLiteral("ALTER TRIGGER TB_RECEIT_BLOQUEIO_ENTIDADE INACTIVE"));
    configuration::vincularPagamento(m_ds, 1, 55);
    EXPECT_TRUE(configuration::gravarDevolucoes(m_ds, m_dm->Conexao).ok);
    EXPECT_EQ(estado(), QStringList({"31.03.2016 TB_RECEIT_BLOQUEIO_ENTIDADE 1", "31.03.2016 TU_TRANSFENTIDADE 0"}));
}

TEST_F(Devolucoes, DeleteClearsOnlyADevolutionWithBothLinks)
{
    ASSERT_TRUE(m_ds.locate(QStringLiteral("TRANSFENTIDADE"), {2}));
    EXPECT_FALSE(configuration::limparVinculos(m_ds));
    EXPECT_EQ(m_ds.changeCount(), 0);
    configuration::vincularReceita(m_ds, 2, 4);
    EXPECT_TRUE(configuration::limparVinculos(m_ds));
    EXPECT_TRUE(configuration::gravarDevolucoes(m_ds, m_dm->Conexao).ok);
    EXPECT_EQ(vinculos(), QStringList({"1||", "2||", "3||"}));
}

} // namespace
