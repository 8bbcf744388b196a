/*
 * Tests how the path of the previous year's database is derived from the open one, and what
 * happens when that database is opened. The plain tests check caminhoExercicioAnterior against a
 * table of Caso rows, and check the text of the missing-base message. The ExercicioAnteriorDb
 * fixture builds a TDM over its own TestInstallation and points the global app::DM at it for the
 * length of each test. The database tests expect abrirExercicioAnterior to return a connection
 * that can read but not write, or to throw BaseAnteriorAusente carrying the message.
 */
#include "app/ExercicioAnterior.h"

#include "app/BaseDados.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct Caso
{
    const char* nome;
    const char* atual;
    const char* exercicio;
    // Empty optional when no previous path should be derived.
    std::optional<QString> anterior;
};

TEST(ExercicioAnterior, PathOfThePreviousExercise)
{
    // The year must appear in the folder and file name as the given exercise, as in
    // ARQ2016/KLAV2016 for 2016; both become 2015. A server prefix and backslashes are kept. A
    // path without the year, a path with another year, or an empty exercise gives nullopt.
    const Caso casos[] = {
        {"installation", "/k/KLAV_8/DADOS/ARQ2016/KLAV2016.FDB", "2016",
         QStringLiteral("/k/KLAV_8/DADOS/ARQ2015/KLAV2015.FDB")},
        {"server path", "srv:C:\\KLAV_8\\DADOS\\ARQ2016\\KLAV2016.FDB", "2016",
         QStringLiteral("srv:C:\\KLAV_8\\DADOS\\ARQ2015\\KLAV2015.FDB")},
        {"another exercise", "/d/ARQ2017/KLAV2017.FDB", "2017", QStringLiteral("/d/ARQ2016/KLAV2016.FDB")},
        {"no year in the path", "/d/contabil/KLAV.FDB", "2016", std::nullopt},
        {"another year in the path", "/d/ARQ2015/KLAV2015.FDB", "2016", std::nullopt},
        {"no exercise", "/d/ARQ2016/KLAV2016.FDB", "", std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(app::caminhoExercicioAnterior(QString::fromUtf8(c.atual), QString::fromUtf8(c.exercicio)),
                  c.anterior)
            << c.nome;
}

TEST(ExercicioAnterior, MessageNamesTheYearAndThePath)
{
    // The message names the year before the one given (2016 gives 2015), then the full path after
    // "\rErro: ".
    EXPECT_EQ(app::mensagemBaseAnteriorAusente(QStringLiteral("2016"), QStringLiteral("/d/ARQ2015/KLAV2015.FDB")),
              QStringLiteral("Base de 2015 não encontrada. \rErro: /d/ARQ2015/KLAV2015.FDB"));
}

class ExercicioAnteriorDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        // The global pointer refers to this test's TDM; TearDown sets it back to null.
        app::DM = m_dm.get();
    }
    void TearDown() override
    {
        m_dm.reset();
        app::DM = nullptr;
    }

    testsupport::TestInstallation m_installation;
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<app::TDM> m_dm;
};

TEST_F(ExercicioAnteriorDb, OpensLastYearsDatabaseForReadingOnly)
{
    m_installation.createPreviousDatabase();
    {
        // The scope closes this writing connection before abrirExercicioAnterior opens the same
        // file.
        platform::db::Connection escrita(m_installation.previousDatabasePath(), testsupport::TestDatabase::password());
        escrita.execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('ANTERIOR', '2015')"));
    }
    const auto anterior = app::abrirExercicioAnterior(m_dm->Conexao, QStringLiteral("2016"));
    ASSERT_NE(anterior, nullptr);
    EXPECT_EQ(anterior->database(), m_installation.previousDatabasePath());
    auto q = anterior->query(QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("2015"));
    q.close();
    // The DELETE must throw, which shows that the returned connection refuses writes.
    EXPECT_THROW(anterior->execute(QStringLiteral("DELETE FROM CADCLI")), platform::db::DatabaseError);
}

TEST_F(ExercicioAnteriorDb, MissingDatabaseIsRefusedWithItsPath)
{
    try {
        // No previous database is created, so this call must throw; FAIL catches a normal return.
        app::abrirExercicioAnterior(m_dm->Conexao, QStringLiteral("2016"));
        FAIL() << "opened a database that does not exist";
    } catch (const app::BaseAnteriorAusente& e) {
        EXPECT_EQ(e.mensagem, QStringLiteral("Base de 2015 não encontrada. \rErro: ") +
                                  m_installation.previousDatabasePath());
    }
}

TEST_F(ExercicioAnteriorDb, PathWithoutTheYearIsRefusedNotTakenForLastYear)
{
    m_installation.createPreviousDatabase();
    try {
        // The 2015 base exists, but with exercise 2017 the open path holds 2016, not the exercise.
        // So no previous path is derived, and the error names 2016 and the open database's own
        // path.
        app::abrirExercicioAnterior(m_dm->Conexao, QStringLiteral("2017"));
        FAIL() << "the open database was taken for last year's";
    } catch (const app::BaseAnteriorAusente& e) {
        EXPECT_EQ(e.mensagem, QStringLiteral("Base de 2016 não encontrada. \rErro: ") + m_installation.databasePath());
    }
}

} // namespace
