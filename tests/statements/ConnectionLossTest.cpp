// A print whose connection is lost, or made anew because the installation's
// settings changed, while it runs.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "app/uAppException.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "statements/PageDump.h"
#include "statements/StatementRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        return despacha(prepared(), host);
    }

    // 2015's database beside 2016's, fresh from db/, where KLAV.INI with
    // Ano=2015 points.
    QString createPreviousYear()
    {
        const QString folder = m_databases + QStringLiteral("ARQ2015/");
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("KLAV2015.FDB");
        testsupport::TestDatabase fresh;
        EXPECT_TRUE(QFile::copy(fresh.path(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // The user switches the installation's exercise year.
    void switchYear(const char* from, const char* to)
    {
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray ini = file.readAll();
        file.close();
        ASSERT_TRUE(ini.contains(QByteArray("Ano=") + from));
        ini.replace(QByteArray("Ano=") + from, QByteArray("Ano=") + to);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
    }

    // Annex III of March, consolidated, prepared as the hub prepares it;
    // `dispatch` then prints it.
    ContextoImpressao prepared()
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
        return p.contexto;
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

// The user switches the installation to 2015 once the print has begun (the
// annexes window holds the connection from its preparation on): the print
// reads the rest from 2016 all the same, and its pages are those of a print
// left alone. Once it is over, the next connection opens 2015.
TEST_F(ConnectionLoss, AYearChangedInKlavIniMidPrintLeavesThePrintOnItsDatabase)
{
    const QString previous = createPreviousYear();
    statementstest::RecordingHost alone;
    ASSERT_EQ(print(alone), Despacho::Impresso);
    ASSERT_EQ(alone.documents.size(), 1u);

    statementstest::RecordingHost host;
    const auto connects = m_dm->Conexao.connectCount();
    {
        // As the annexes window begins a print: the hold, then the connection.
        const app::MainConnection::Hold window(m_dm->Conexao);
        m_dm->Conexao.open();
        const ContextoImpressao contexto = prepared();
        switchYear("2016", "2015");
        EXPECT_EQ(despacha(contexto, host), Despacho::Impresso);
    }

    ASSERT_EQ(host.documents.size(), 1u);
    EXPECT_EQ(dumpDocument(host.documents.front()), dumpDocument(alone.documents.front()));
    EXPECT_EQ(m_dm->Conexao.connectCount(), connects);

    m_dm->Conexao.open();
    EXPECT_EQ(QFileInfo(m_dm->Conexao.database()).canonicalFilePath(), QFileInfo(previous).canonicalFilePath());
}

// The connection is lost once the print has begun (the annexes window holds
// the connection from its preparation on) and KLAV.INI now names 2015: the
// print does not go on in 2015's database. It ends in the program's message
// naming both databases, with no page; when the program is idle again the
// next connection opens 2015.
TEST_F(ConnectionLoss, ALostConnectionThatWouldOpenAnotherYearStopsThePrintWithTheMessage)
{
    const QString previous = createPreviousYear();
    statementstest::RecordingHost host;
    std::optional<app::TranslatedMessage> box;
    {
        // As the annexes window begins a print: the hold, then the connection.
        const app::MainConnection::Hold window(m_dm->Conexao);
        m_dm->Conexao.open();
        const ContextoImpressao contexto = prepared();
        switchYear("2016", "2015");
        m_dm->Conexao.close();
        box = printFailure([&] { return despacha(contexto, host); });
    }

    ASSERT_TRUE(box.has_value()) << "printed from another year's database";
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
        << box->text.toStdString();
    EXPECT_TRUE(box->text.contains(databasePath())) << box->text.toStdString();
    EXPECT_TRUE(box->text.contains(previous)) << box->text.toStdString();
    EXPECT_FALSE(box->reconnect);
    EXPECT_TRUE(box->crashReport.isEmpty()) << box->crashReport.toStdString();
    EXPECT_TRUE(host.documents.empty());
    EXPECT_FALSE(m_dm->Conexao.inTransaction());

    m_dm->Conexao.open();
    EXPECT_EQ(QFileInfo(m_dm->Conexao.database()).canonicalFilePath(), QFileInfo(previous).canonicalFilePath());
}

} // namespace
