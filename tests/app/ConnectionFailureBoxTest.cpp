// The box the program shows at start when the connection to the database
// cannot be made: what went wrong in Portuguese first, the engine's English
// lines only as the technical detail.
#include "app/BaseDados.h"
#include "app/StartupChecks.h"
#include "db/SilentServer.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using platform::db::Connection;
using platform::db::DatabaseError;

namespace {

const QString kDetalhe = QStringLiteral("Detalhe técnico: ");

class ConnectionFailureBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_installation = std::make_unique<testsupport::TestInstallation>();
        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
    }

    void TearDown() override
    {
        m_dm.reset();
        m_installation.reset();
    }

    // KLAV.INI of a database on a server (or of this machine, without one),
    // as the installation writes it.
    void writeIni(const QString& server, const QString& folder = QStringLiteral("/dados/"))
    {
        QFile file(m_installation->program() + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(platform::toWin1252(QStringLiteral("[KLAV]\r\nAno=2016\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                                      "Caminho_Base_Dados=%2\r\nDiretorio_Servidor=%2\r\n"
                                                      "TERMINAL_SERVICES=N\r\nTIMEOUT_CONEXAO=5\r\n")
                                           .arg(server, folder)));
    }

    // The engine's codes for the installation's database, as a connection
    // of its own meets them.
    QList<qint64> engineCodes() const
    {
        try {
            Connection c(m_installation->databasePath(), testsupport::TestDatabase::password());
        } catch (const DatabaseError& e) {
            return e.codes();
        }
        return {};
    }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<app::TDM> m_dm;
};

// Where the first English word of the engine stands, against the start of
// the detail: every English line must come after it.
void expectEnglishOnlyInTheDetail(const QString& text, const QString& english)
{
    const qsizetype detail = text.indexOf(kDetalhe);
    ASSERT_GE(detail, 0) << text.toStdString();
    const qsizetype first = text.indexOf(english);
    ASSERT_GE(first, 0) << text.toStdString();
    EXPECT_GT(first, detail) << text.toStdString();
    EXPECT_EQ(text.indexOf(kDetalhe, detail + 1), -1) << text.toStdString();
}

// Garbage over the first pages of the year's database. Whether the engine
// then reads a page as encrypted depends on the garbage, so each way the
// engine answers is made on purpose, and checked to be the one it gives.
TEST_F(ConnectionFailureBox, ADatabaseFileWithGarbageOverItsFirstPagesIsToldAsDamaged)
{
    qint64 pageSize = 0;
    {
        Connection c(m_installation->databasePath(), testsupport::TestDatabase::password());
        auto q = c.query(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE"));
        q.execute();
        ASSERT_TRUE(q.next());
        pageSize = q.value(0).toLongLong();
    }
    ASSERT_GT(pageSize, 0);
    struct Case
    {
        const char* name;
        qint64 from;
        char garbage;
        qint64 code;
        const char* english;
    };
    const Case cases[] = {
        // Bytes with their high bit set, after the header page: read as a page
        // that an encryption plugin wrote.
        {"encrypted-looking pages", pageSize, '\xff', 335545043, "Missing crypt plugin"},
        {"pages of no known type", pageSize, 'x', 335544335, "database file appears corrupt"},
        {"header page", 0, '\xff', 335544323, "is not a valid database"},
    };
    const QString path = m_installation->databasePath();
    QFile fresh(path);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    const QByteArray original = fresh.readAll();
    fresh.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dm->Conexao.close();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray damaged = original;
        damaged.replace(c.from, 4 * pageSize, QByteArray(4 * pageSize, c.garbage));
        ASSERT_EQ(file.write(damaged), damaged.size());
        file.close();
        ASSERT_EQ(engineCodes().value(0), c.code);

        const std::optional<QString> box = app::ConectarBase(*m_dm);
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->startsWith(app::MensagemSemConexao() +
                                    QStringLiteral("\r\rO arquivo do banco de dados está danificado, ou foi "
                                                   "substituído ou apagado enquanto o programa o usava. Feche o "
                                                   "programa e verifique o banco de dados antes de continuar.\r\r") +
                                    kDetalhe))
            << box->toStdString();
        expectEnglishOnlyInTheDetail(*box, QString::fromUtf8(c.english));
    }
}

// Nothing listens on the port, or the server's name is known to no one: two
// sentences, each on its line, and the engine's lines as the detail.
TEST_F(ConnectionFailureBox, AClosedPortOrAnUnknownHostSeparatesTheSentencesAndKeepsTheEngineInTheDetail)
{
    int closedPort = 0;
    {
        testsupport::SilentServer taken;
        closedPort = taken.port();
    }
    ASSERT_NE(closedPort, 0);
    const QString closed = QStringLiteral("127.0.0.1/%1").arg(closedPort);
    const QString unknown = QStringLiteral("servidor-do-banco.invalid");
    for (const QString& server : {closed, unknown}) {
        SCOPED_TRACE(server.toStdString());
        writeIni(server);
        const std::optional<QString> box = app::ConectarBase(*m_dm);
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(box->startsWith(app::MensagemSemConexao() +
                                    QStringLiteral("\r\rFALHA DE CONEXÃO. TENTE NOVAMENTE!!\rNão foi possível "
                                                   "conectar ao banco de dados \"%1:/dados/ARQ2016/KLAV2016.FDB\".\r\r")
                                        .arg(server) +
                                    kDetalhe + QStringLiteral("Unable to complete network request to host")))
            << box->toStdString();
        expectEnglishOnlyInTheDetail(*box, QStringLiteral("Unable to complete"));
    }
}

// KLAV.INI names a database folder that is not there: the folder, named, and
// the engine's words of a failed open as the detail, not a fault of the disk.
TEST_F(ConnectionFailureBox, ADatabaseFolderThatDoesNotExistIsNamed)
{
    const QString missing = m_installation->root() + QStringLiteral("NAO_HA/");
    writeIni(QString(), missing);
    const std::optional<QString> box = app::ConectarBase(*m_dm);
    ASSERT_TRUE(box.has_value());
    EXPECT_TRUE(box->startsWith(app::MensagemSemConexao() +
                                QStringLiteral("\r\rA pasta do banco de dados \"%1ARQ2016\" não existe.\r").arg(missing)))
        << box->toStdString();
    EXPECT_FALSE(box->contains(QStringLiteral("disco"))) << box->toStdString();
    expectEnglishOnlyInTheDetail(*box, QStringLiteral("I/O error"));
}

} // namespace
