/*
 * Tests splitScript, which cuts a script into numbered statements with their starting lines, and
 * ScriptRunner, which runs a text or a file through a connection. Splitting is checked on its own
 * first, then runs are checked by reading the tables the scripts fill. A failure must report the
 * script path, statement number and line.
 */
#include "platform/db/ScriptRunner.h"

#include "db/TestDatabase.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::db::DatabaseError;
using platform::db::ScriptRunner;
using platform::db::splitScript;
using testsupport::TestDatabase;

TEST(ScriptRunner, SplitsAtTerminatorsOutsideTextsAndComments)
{
    // A semicolon inside quotes, a doubled quote or a comment does not end a statement. SET TERM
    // switches the terminator to ^ so procedure bodies keep their inner semicolons, and then
    // switches it back.
    const QString script = QStringLiteral("-- a comment; not a statement\n"
                                          "CREATE TABLE A (X VARCHAR(20));\n"
                                          "/* a block; comment */ INSERT INTO A VALUES ('a;b');\n"
                                          "INSERT INTO \"A\" VALUES ('it''s; fine') ;\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE PROCEDURE P AS\n"
                                          "BEGIN\n"
                                          "  INSERT INTO A VALUES ('x;y');\n"
                                          "END^\n"
                                          "SET TERM ; ^\n"
                                          "EXECUTE PROCEDURE P;\n"
                                          "-- trailing comment\n");
    const auto statements = splitScript(script, QStringLiteral("t.sql"));
    // Seven statements are numbered, but the two SET TERM lines are not returned, leaving 5.
    ASSERT_EQ(statements.size(), 5u);
    EXPECT_EQ(statements[0].text, QStringLiteral("CREATE TABLE A (X VARCHAR(20))"));
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[1].text, QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    EXPECT_EQ(statements[1].line, 3);
    EXPECT_EQ(statements[2].text, QStringLiteral("INSERT INTO \"A\" VALUES ('it''s; fine')"));
    EXPECT_TRUE(statements[3].text.startsWith(QStringLiteral("CREATE PROCEDURE P AS")));
    EXPECT_TRUE(statements[3].text.endsWith(QStringLiteral("END")));
    EXPECT_EQ(statements[3].line, 6);
    EXPECT_EQ(statements[3].number, 5); // SET TERM was statement 4
    EXPECT_EQ(statements[4].text, QStringLiteral("EXECUTE PROCEDURE P"));
    EXPECT_EQ(statements[4].number, 7);
}

TEST(ScriptRunner, RefusesUnclosedTextsAndMissingTerminators)
{
    // Each script breaks a different rule: an unclosed text, an unclosed block comment, a last
    // statement without its terminator, and a procedure ended by ; while the terminator is ^, so
    // no ^ ever closes it.
    const char* broken[] = {
        "INSERT INTO A VALUES ('open;\n",
        "/* never closed; \n",
        "CREATE TABLE A (X INTEGER);\nCREATE TABLE B (X INTEGER)\n",
        "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END;\n",
    };
    for (const char* script : broken)
        EXPECT_THROW(splitScript(QString::fromLatin1(script), QStringLiteral("x.sql")), DatabaseError) << script;
}

TEST(ScriptRunner, RunsProceduresTriggersAndTextsHoldingTheTerminator)
{
    TestDatabase db;
    ScriptRunner runner(db.connection());
    runner.runText(QStringLiteral("SET SQL DIALECT 3;\n"
                                  "CREATE TABLE NOTAS (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(40));\n"
                                  "CREATE GENERATOR GEN_NOTAS;\n"
                                  "SET TERM ^ ;\n"
                                  "CREATE TRIGGER NOTAS_BI FOR NOTAS ACTIVE BEFORE INSERT POSITION 0 AS\n"
                                  "BEGIN\n"
                                  "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_NOTAS, 1);\n"
                                  "END^\n"
                                  "CREATE PROCEDURE ANOTA (T VARCHAR(40)) AS\n"
                                  "BEGIN\n"
                                  "  INSERT INTO NOTAS (TEXTO) VALUES (:T);\n"
                                  "END^\n"
                                  "SET TERM ; ^\n"
                                  "COMMIT WORK;\n"
                                  "INSERT INTO NOTAS (TEXTO) VALUES ('um; dois');\n"
                                  "EXECUTE PROCEDURE ANOTA('três; quatro');\n"),
                   QStringLiteral("notas.sql"));
    EXPECT_EQ(runner.statementsRun(), 6);
    auto q = db.connection().query(QStringLiteral("SELECT ID, TEXTO FROM NOTAS ORDER BY ID"));
    q.execute();
    ASSERT_TRUE(q.next());
    // IDs 1 and 2 come from the trigger and generator in the order the inserts ran, and both texts
    // reach the table with their semicolons intact.
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("um; dois"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("três; quatro"));
}

TEST(ScriptRunner, FailureNamesTheScriptAndTheStatement)
{
    TestDatabase db;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("030_quebrado.sql"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("CREATE TABLE T1 (X INTEGER);\n"
               "CREATE TABLE T2 (X INTEGER);\n"
               "\n"
               "INSERT INTO TABELA_INEXISTENTE VALUES (1);\n");
    file.close();
    try {
        ScriptRunner(db.connection()).runFile(path);
        FAIL() << "the broken script ran";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("instrução 3"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("linha 4"))) << e.what();
        EXPECT_TRUE(e.hasCode(335544580)) << e.what(); // table unknown
    }
    // The statements before the failing one stay: each was committed.
    auto q = db.connection().query(QStringLiteral("SELECT COUNT(*) FROM T2"));
    q.execute();
    ASSERT_TRUE(q.next());
    // The count succeeding shows T2 still exists, and 0 shows it is empty.
    EXPECT_EQ(q.value(0).toInt(), 0);
}
