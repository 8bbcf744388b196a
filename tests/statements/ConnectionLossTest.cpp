// A print whose connection is lost, or made anew because the installation's
// settings changed, while it runs.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "app/uAppException.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "statements/StatementRegistry.h"

#include <QFile>

using namespace statements;
using platform::ModalResult;
using platform::db::Connection;
using platform::db::ExecutedStatement;

namespace {

class ConnectionLoss : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES ('1112.02.00.00', 'IPTU', 'A')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO) VALUES (101, 1, '1112.02.00.00', 'N', '000')");
        sql("INSERT INTO RECORC (FICHA, TOTOR) VALUES (101, 1000)");
        sql("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC) VALUES (1, 101, '2016-03-10', '2016-03-10', 30)");
    }

    // Annex III of March, consolidated, as the hub prints it.
    Despacho print(statementstest::RecordingHost& host)
    {
        EntradaImpressao e;
        e.aba = Aba::Balancetes;
        e.item = 2;
        e.mesIndex = 2;
        e.mesTexto = itensMes().at(2);
        e.opcao = OpcaoEntidade::Consolidado;
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        m_prompter.queue(ModalResult::No);
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        return despacha(p.contexto, host);
    }

    // The installation's settings change: KLAV.INI is written again.
    void changeSettings()
    {
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("TIMEOUT_CONEXAO=15\r\n");
    }
};

// What the print ends in: the box of the application's handler, or nothing
// when it printed.
std::optional<app::TranslatedMessage> printFailure(const std::function<Despacho()>& print)
{
    try {
        print();
    } catch (...) {
        return app::translateException(std::current_exception());
    }
    return std::nullopt;
}

// The connection is closed while the print reads, after its first
// statements, as the application's handler does when it connects again: the
// print ends in a database error that the handler words in Portuguese, no
// page reaches the preview, and the data module's connection, still held by
// whoever took it before, connects again at its next use and prints.
TEST_F(ConnectionLoss, AConnectionClosedMidPrintEndsInTheProgramsMessageWithoutADocument)
{
    Connection& held = m_dm->Conexao.connection();
    int statements = 0;
    held.setExecutionObserver([&](const ExecutedStatement&) {
        if (++statements == 2)
            m_dm->Conexao.close();
    });
    statementstest::RecordingHost host;
    const std::optional<app::TranslatedMessage> box = printFailure([&] { return print(host); });
    ASSERT_TRUE(box.has_value()) << "printed without its connection";
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa")))
        << box->text.toStdString();
    EXPECT_TRUE(box->crashReport.isEmpty()) << box->crashReport.toStdString();
    EXPECT_TRUE(host.documents.empty());
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
    held.setExecutionObserver({});

    statementstest::RecordingHost again;
    EXPECT_EQ(print(again), Despacho::Impresso);
    EXPECT_EQ(again.documents.size(), 1u);
    EXPECT_EQ(&m_dm->Conexao.connection(), &held);
}

// The database file is overwritten under the engine while the print reads:
// the engine's next page read finds no database, and the print ends in the
// handler's Portuguese words for a damaged database, with no page.
TEST_F(ConnectionLoss, ADatabaseDestroyedMidPrintEndsInTheProgramsMessageWithoutADocument)
{
    Connection& held = m_dm->Conexao.connection();
    int statements = 0;
    held.setExecutionObserver([&](const ExecutedStatement&) {
        if (++statements != 2)
            return;
        QFile file(databasePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(file.size(), 'x'));
    });
    statementstest::RecordingHost host;
    const std::optional<app::TranslatedMessage> box = printFailure([&] { return print(host); });
    ASSERT_TRUE(box.has_value()) << "printed from a destroyed database";
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("O arquivo do banco de dados está danificado")))
        << box->text.toStdString();
    EXPECT_TRUE(box->crashReport.isEmpty()) << box->crashReport.toStdString();
    EXPECT_TRUE(host.documents.empty());
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
    held.setExecutionObserver({});
}

// The installation's settings change between two prints of a piece of work
// that keeps the connection it took (a measure of the prints' statements):
// the next print connects again, in the same connection object, which
// keeps telling the work of every statement.
TEST_F(ConnectionLoss, ChangedSettingsConnectAgainUnderTheWorkThatHoldsTheConnection)
{
    Connection& held = m_dm->Conexao.connection();
    int statements = 0;
    held.setExecutionObserver([&](const ExecutedStatement&) { ++statements; });
    statementstest::RecordingHost first;
    EXPECT_EQ(print(first), Despacho::Impresso);
    const int perPrint = statements;
    ASSERT_GT(perPrint, 0);

    changeSettings();
    statementstest::RecordingHost second;
    EXPECT_EQ(print(second), Despacho::Impresso);
    EXPECT_EQ(second.documents.size(), 1u);
    EXPECT_EQ(m_dm->Conexao.connectCount(), 2u);
    EXPECT_EQ(statements, 2 * perPrint);
    EXPECT_EQ(&m_dm->Conexao.connection(), &held);
    EXPECT_TRUE(m_dm->Conexao.connected());
    held.setExecutionObserver({});
}

} // namespace
