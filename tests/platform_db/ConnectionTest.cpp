/*
 * Tests Connection, its query objects and the Transaction guard, each test on a fresh
 * TestDatabase. The tests cover reading columns by name or position, blank handling in CHAR and
 * VARCHAR, field metadata, the QVariant type for each column kind, and named and positional
 * placeholders. They also cover autocommit outside transactions, read committed visibility, and
 * the prepare, execution and record-read counters. The rest check what a DatabaseError carries,
 * how databases are created, and queries that outlive their connection. db.connect() opens a
 * second session when a test needs another connection's view.
 */
#include "platform/db/Connection.h"

#include "db/TestDatabase.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <gtest/gtest.h>

using platform::db::Connection;
using platform::db::DatabaseError;
using platform::db::Transaction;
using testsupport::TestDatabase;

namespace {

// EXPECT_TRUE rather than ASSERT_TRUE because ASSERT only works in functions returning void; on an
// empty result the failure is recorded and column 0 is still read.
int count(Connection& c, const QString& sql, const QVariantList& values = {})
{
    auto q = c.query(sql);
    q.execute(values);
    EXPECT_TRUE(q.next()) << sql.toStdString();
    return q.value(0).toInt();
}

} // namespace

TEST(Connection, FreshDatabaseReadsTheClientRowBack)
{
    TestDatabase db;
    db.insert("CADCLI", {{"CLNT1", QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO AÇAÍ")},
                         {"MEXER", "2016"},
                         {"EST", "QV"},
                         {"EMPRESA", 1},
                         {"TCEQV_ZIPAR", "1"}});

    auto q = db.connection().query(QStringLiteral("SELECT CLNT1, MEXER, EST, EMPRESA, TCEQV_ZIPAR, TRAVA FROM CADCLI"));
    q.execute();
    ASSERT_TRUE(q.next());
    // Lookup by name ignores case, so clnt1 and Mexer both match the upper-case columns.
    EXPECT_EQ(q.value(QStringLiteral("clnt1")).toString(), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO AÇAÍ"));
    EXPECT_EQ(q.value(QStringLiteral("Mexer")).toString(), QStringLiteral("2016"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("QV"));
    // An INTEGER column arrives as QMetaType::Int, not as a wider or text type.
    EXPECT_EQ(q.value(3).typeId(), QMetaType::Int);
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("1"));
    // TRAVA was not inserted, so it reads as a null QVariant, and isNull agrees.
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_TRUE(q.isNull(5));
    EXPECT_FALSE(q.next());
}

TEST(Connection, FixedLengthTextLosesOnlyItsTrailingBlanks)
{
    TestDatabase db;
    const struct
    {
        const char* column; // CHAR columns pad, VARCHAR columns keep what was stored
        const char* stored;
        const char* read;
    } cases[] = {
        {"MEXER", "2016", "2016"}, {"MEXER", "16", "16"},       {"MEXER", " 16", " 16"},     {"EST", "Q", "Q"},
        {"EST", "", ""},           {"CLNT1", "ABC  ", "ABC  "}, {"CLNT1", "  ABC", "  ABC"}, {"CONTATCE", " ", ""},
    };
    // MEXER is CHAR(4), per the next test, so 16 is stored padded to four and reads back as 16
    // while a leading blank stays. CLNT1 keeps its trailing blanks as stored, and a single blank
    // in CONTATCE reads back empty.
    for (const auto& c : cases) {
        // The table is emptied each round, so the SELECT sees only the row just inserted.
        db.connection().execute(QStringLiteral("DELETE FROM CADCLI"));
        db.insert("CADCLI", {{QString::fromLatin1(c.column), QString::fromLatin1(c.stored)}});
        auto q = db.connection().query(QStringLiteral("SELECT %1 FROM CADCLI").arg(QString::fromLatin1(c.column)));
        q.execute();
        ASSERT_TRUE(q.next()) << c.column << " [" << c.stored << "]";
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.read)) << c.column << " [" << c.stored << "]";
    }
}

TEST(Connection, FieldsDescribeTheColumns)
{
    TestDatabase db;
    auto q = db.connection().query(QStringLiteral("SELECT MEXER, EMPRESA, BLOQMSG, TRAVA FROM CADCLI"));
    ASSERT_EQ(q.fieldCount(), 4);
    EXPECT_EQ(q.field(0).name, QStringLiteral("MEXER"));
    EXPECT_EQ(q.field(0).relation, QStringLiteral("CADCLI"));
    EXPECT_EQ(q.field(0).type, platform::db::FieldType::Char);
    // size is the declared length in characters: 4 for MEXER and 255 for the VARCHAR below.
    EXPECT_EQ(q.field(0).size, 4);
    EXPECT_TRUE(q.field(0).nullable);
    EXPECT_EQ(q.field(1).type, platform::db::FieldType::Integer);
    EXPECT_EQ(q.field(2).type, platform::db::FieldType::VarChar);
    EXPECT_EQ(q.field(2).size, 255);
    EXPECT_EQ(q.field(3).type, platform::db::FieldType::Date);
    // indexOf also ignores case and gives -1 for a name the query lacks.
    EXPECT_EQ(q.indexOf(QStringLiteral("trava")), 3);
    EXPECT_EQ(q.indexOf(QStringLiteral("NADA")), -1);

    auto key = db.connection().query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA"));
    EXPECT_FALSE(key.field(0).nullable);
}

TEST(Connection, ValuesKeepTheirTypes)
{
    TestDatabase db;
    Connection& c = db.connection();
    // The DDL goes through executeImmediate, which the counter test shows runs without preparing.
    c.executeImmediate(
        QStringLiteral("CREATE TABLE AMOSTRA (ID INTEGER NOT NULL PRIMARY KEY, D DOUBLE PRECISION, DT DATE, HR TIME, "
                       "TS TIMESTAMP, TX BLOB SUB_TYPE TEXT, BN BLOB SUB_TYPE 0, GRANDE BIGINT, OK BOOLEAN)"));
    QByteArray bytes;
    // Every byte value from 0 to 255, so the binary blob must come back untouched by any text
    // conversion.
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    // 26 characters repeated 3000 times give a 78,000-character text with accented letters for the
    // text blob.
    const QString longText = QStringLiteral("Atenção: histórico longo; ").repeated(3000);
    // The time part carries milliseconds, so the round trip must keep sub-second precision.
    const QDateTime ts(QDate(2016, 10, 16), QTime(0, 30, 15, 250), Qt::UTC);
    c.execute(
        QStringLiteral("INSERT INTO AMOSTRA VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {1, 0.1, QDate(2016, 2, 29), QTime(23, 59, 58, 123), ts, longText, bytes, Q_INT64_C(9007199254740993), true});
    // This row sets only ID, so every selected column of the second row must read as null.
    c.execute(QStringLiteral("INSERT INTO AMOSTRA (ID) VALUES (?)"), {2});

    auto q = c.query(QStringLiteral("SELECT D, DT, HR, TS, TX, BN, GRANDE, OK FROM AMOSTRA ORDER BY ID"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).typeId(), QMetaType::Double);
    // Exact comparison of 0.1: DOUBLE PRECISION must come back as the same double, not through
    // text or a decimal.
    EXPECT_EQ(q.value(0).toDouble(), 0.1);
    EXPECT_EQ(q.value(1).toDate(), QDate(2016, 2, 29));
    EXPECT_EQ(q.value(2).toTime(), QTime(23, 59, 58, 123));
    EXPECT_EQ(q.value(3).toDateTime(), ts);
    EXPECT_EQ(q.value(4).typeId(), QMetaType::QString);
    EXPECT_EQ(q.value(4).toString(), longText);
    EXPECT_EQ(q.value(5).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(q.value(5).toByteArray(), bytes);
    EXPECT_EQ(q.value(6).toLongLong(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(q.value(7).toBool(), true);
    ASSERT_TRUE(q.next());
    for (int i = 0; i < q.fieldCount(); ++i)
        EXPECT_TRUE(q.value(i).isNull()) << q.field(i).name.toStdString();
}

TEST(Connection, NamedAndPositionalPlaceholders)
{
    TestDatabase db;
    Connection& c = db.connection();
    auto insert =
        c.query(QStringLiteral("INSERT INTO CONFIG_KLAV (MODULO, PARAMETRO, VALOR) VALUES (:MODULO, :param, :VALOR)"));
    ASSERT_EQ(insert.parameterCount(), 3);
    // Names match the placeholders without regard to case and with or without the leading colon.
    insert.bind(QStringLiteral("modulo"), QStringLiteral("CONTAS")).bind(QStringLiteral(":PARAM"), QStringLiteral("A"));
    // The quote and colon in the value are stored verbatim, since the value is bound and never
    // spliced into the SQL.
    insert.bind(QStringLiteral("Valor"), QStringLiteral("it's ':NOT' a name"));
    insert.execute();

    // The same name twice takes one value; a colon inside a literal is no placeholder.
    auto q = c.query(QStringLiteral(
        "SELECT VALOR, ':X' FROM CONFIG_KLAV WHERE MODULO = :M AND (PARAMETRO = :P OR PARAMETRO = :P) AND 1 = ?"));
    // Each occurrence counts: :M, :P, :P and ? make 4, so positions run 0 to 3 and bind(3, 1) sets
    // the ?. The quoted ':X' is not counted.
    ASSERT_EQ(q.parameterCount(), 4);
    q.bind(QStringLiteral("M"), QStringLiteral("CONTAS")).bind(QStringLiteral("P"), QStringLiteral("A")).bind(3, 1);
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("it's ':NOT' a name"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral(":X"));

    // Binding a name the statement lacks throws.
    EXPECT_THROW(q.bind(QStringLiteral("NADA"), 1), DatabaseError);
    auto unbound = c.query(QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE 1 = :UM"));
    // Executing with a named parameter left unbound throws instead of running.
    EXPECT_THROW(unbound.execute(), DatabaseError);
}

TEST(Connection, StatementsOutsideATransactionCommitByThemselves)
{
    TestDatabase db;
    auto other = db.connect();
    db.connection().execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"), {10515});
    EXPECT_FALSE(db.connection().inTransaction());
    // The other connection sees only committed rows, so its count of 1 shows the insert committed
    // by itself.
    EXPECT_EQ(count(*other, QStringLiteral("SELECT COUNT(*) FROM VERSAO WHERE NROSCRIPT = 10515")), 1);
}

TEST(Connection, ReadCommittedSeesWhatOthersCommitInsideATransaction)
{
    TestDatabase db;
    auto other = db.connect();
    Transaction t(db.connection());
    EXPECT_EQ(count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 0);
    other->execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
    // The row the other session commits mid-transaction is visible to the next statement here:
    // read committed, not a snapshot.
    EXPECT_EQ(count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
    t.commit();
}

TEST(Connection, TransactionGuardRollsBackUnlessCommitted)
{
    TestDatabase db;
    Connection& c = db.connection();
    {
        Transaction t(c);
        EXPECT_TRUE(t.ownsTransaction());
        c.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
        EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
    }
    // Leaving the scope without commit rolled back and ended the transaction.
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 0);

    try {
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (2)"));
        c.execute(QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE (X) VALUES (1)"));
        t.commit();
    } catch (const DatabaseError&) {
    }
    // The failing insert throws past commit, and the guard rolls back during unwinding, so row 2
    // is gone too.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 0);

    {
        Transaction t(c);
        c.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (3)"));
        t.commit();
    }
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 1);
}

TEST(Connection, GuardInsideAnOpenTransactionLeavesItToItsOwner)
{
    TestDatabase db;
    Connection& c = db.connection();
    c.startTransaction();
    {
        Transaction inner(c);
        // The transaction was opened directly, so the guard does not own it and its destructor
        // leaves it open.
        EXPECT_FALSE(inner.ownsTransaction());
        c.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
    }
    EXPECT_TRUE(c.inTransaction());
    // A second start while one is open throws.
    EXPECT_THROW(c.startTransaction(), DatabaseError);
    c.rollback();
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM VERSAO")), 0);
    // After the rollback no transaction is open, so commit throws.
    EXPECT_THROW(c.commit(), DatabaseError);
}

TEST(Connection, CursorOfAnEndedTransactionRefusesToGoOn)
{
    TestDatabase db;
    Connection& c = db.connection();
    c.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (1)"));
    c.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (2)"));
    c.startTransaction();
    auto q = c.query(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    q.execute();
    ASSERT_TRUE(q.next());
    c.commit();
    // The commit ended the transaction the cursor belonged to, so the next fetch throws instead of
    // reading.
    EXPECT_THROW(q.next(), DatabaseError);
}

TEST(Connection, StatementRunManyTimesIsPreparedOnce)
{
    TestDatabase db;
    Connection& c = db.connection();
    const QString sql = QStringLiteral("INSERT INTO CONFIG_KLAV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)");
    const auto before = c.prepareCount();
    for (int i = 0; i < 1000; ++i)
        c.execute(sql, {QStringLiteral("CONTAS"), QStringLiteral("P%1").arg(i), QString::number(i)});
    // 1000 runs of the same SQL text prepare the statement once.
    EXPECT_EQ(c.prepareCount() - before, 1u);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM CONFIG_KLAV")), 1000);

    // A lookup run inside a loop over the same statement gets one of its own.
    const QString lookup = QStringLiteral("SELECT VALOR FROM CONFIG_KLAV WHERE PARAMETRO = ?");
    auto outer = c.query(lookup);
    outer.execute({QStringLiteral("P1")});
    ASSERT_TRUE(outer.next());
    // Same text while outer is still open: inner gets its own statement, and the values 1 and 2
    // show the two cursors stayed apart.
    auto inner = c.query(lookup);
    inner.execute({QStringLiteral("P2")});
    ASSERT_TRUE(inner.next());
    EXPECT_EQ(outer.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(inner.value(0).toString(), QStringLiteral("2"));
}

TEST(Connection, ExecutionCounterCountsEveryRunOfAStatement)
{
    TestDatabase db;
    Connection& c = db.connection();
    const auto before = c.executionCount();
    const auto prepared = c.prepareCount();
    const QString sql = QStringLiteral("INSERT INTO CONFIG_KLAV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)");
    for (int i = 0; i < 25; ++i)
        c.execute(sql, {QStringLiteral("CONTAS"), QStringLiteral("P%1").arg(i), QString::number(i)});
    EXPECT_EQ(c.executionCount() - before, 25u);

    // A query counts once when it runs, however many rows it gives.
    auto q = c.query(QStringLiteral("SELECT VALOR FROM CONFIG_KLAV ORDER BY PARAMETRO"));
    q.execute();
    int rows = 0;
    while (q.next())
        ++rows;
    EXPECT_EQ(rows, 25);
    // 26 is the 25 inserts plus one run of the query; fetching its 25 rows adds nothing.
    EXPECT_EQ(c.executionCount() - before, 26u);
    // 2 prepares: the INSERT once for all 25 runs, and the SELECT.
    EXPECT_EQ(c.prepareCount() - prepared, 2u);

    // Script statements run without preparing count too.
    c.executeImmediate(QStringLiteral("DELETE FROM CONFIG_KLAV"));
    EXPECT_EQ(c.executionCount() - before, 27u);
    EXPECT_EQ(c.prepareCount() - prepared, 2u);

    // A statement the engine refuses was still sent to it.
    EXPECT_THROW(c.execute(sql, {QStringLiteral("CONTAS"), QVariant(), QStringLiteral("x")}), DatabaseError);
    // The statement the engine refused still counts, giving 28.
    EXPECT_EQ(c.executionCount() - before, 28u);
}

TEST(Connection, RecordReadsTellAScanFromAnIndexLookup)
{
    TestDatabase db;
    Connection& c = db.connection();
    for (int i = 0; i < 40; ++i)
        c.execute(QStringLiteral("INSERT INTO CONFIG_KLAV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)"),
                  {QStringLiteral("CONTAS"), QStringLiteral("P%1").arg(i), QString::number(i)});
    auto scan = c.query(QStringLiteral("SELECT COUNT(*) FROM CONFIG_KLAV WHERE VALOR = ?"));
    auto lookup = c.query(QStringLiteral("SELECT VALOR FROM CONFIG_KLAV WHERE MODULO = ? AND PARAMETRO = ?"));

    Connection::RecordReads before = c.recordReads();
    scan.execute({QStringLiteral("7")});
    ASSERT_TRUE(scan.next());
    scan.close();
    Connection::RecordReads after = c.recordReads();
    // The filter on VALOR reads all 40 rows sequentially. The lookup on MODULO and PARAMETRO below
    // reads exactly one row through an index.
    EXPECT_EQ(after.sequential - before.sequential, 40u);
    EXPECT_EQ(after.indexed - before.indexed, 0u);

    before = after;
    lookup.execute({QStringLiteral("CONTAS"), QStringLiteral("P7")});
    ASSERT_TRUE(lookup.next());
    lookup.close();
    after = c.recordReads();
    EXPECT_EQ(after.sequential - before.sequential, 0u);
    EXPECT_EQ(after.indexed - before.indexed, 1u);
}

TEST(Connection, DuplicateKeyCarriesTheFirebirdCode)
{
    TestDatabase db;
    const QString sql = QStringLiteral("INSERT INTO CONFIG_KLAV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)");
    db.connection().execute(sql, {QStringLiteral("CONTAS"), QStringLiteral("CTA_PAG_DESCO"), QStringLiteral("S")});
    try {
        db.connection().execute(sql,
                                {QStringLiteral("CONTAS"), QStringLiteral("CTA_PAG_DESCO"), QStringLiteral("segredo")});
        FAIL() << "the duplicate row was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), 335544665); // isc_unique_key_violation
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.message().contains(QStringLiteral("PK_CONFIG_KLAV"))) << e.what();
        EXPECT_EQ(e.sql(), sql);
        // The error keeps the SQL text but not the bound values, so the duplicate row's value
        // never appears.
        EXPECT_FALSE(e.sql().contains(QStringLiteral("segredo")));
    }
}

TEST(Connection, MissingTableCarriesTheFirebirdCode)
{
    TestDatabase db;
    try {
        // The error arises when the query is built, before any execute.
        db.connection().query(QStringLiteral("SELECT * FROM NAO_EXISTE"));
        FAIL() << "a missing table was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.code(), 335544569);    // isc_dsql_error
        // code() is the top-level code, while hasCode also finds the more specific one carried in
        // the same error.
        EXPECT_TRUE(e.hasCode(335544580)); // isc_dsql_relation_err: table unknown
        EXPECT_TRUE(e.message().toUpper().contains(QStringLiteral("TABLE UNKNOWN"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE"))) << e.what();
        EXPECT_EQ(e.sql(), QStringLiteral("SELECT * FROM NAO_EXISTE"));
    }
}

TEST(Connection, FailureToConnectNamesTheDatabaseAndHidesThePassword)
{
    QTemporaryDir folder;
    // The ARQ2016 subfolder is never created, so the path cannot exist.
    const QString path = folder.filePath(QStringLiteral("ARQ2016/KLAV2016.FDB"));
    try {
        Connection c(path, QStringLiteral("senha-secreta"));
        FAIL() << "connected to a file that does not exist";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
        EXPECT_FALSE(e.message().contains(QStringLiteral("senha-secreta")));
        EXPECT_NE(e.code(), 0);
    }
}

TEST(Connection, CreatingOverAnExistingFileFails)
{
    TestDatabase db;
    EXPECT_THROW(Connection::createDatabase(db.path(), TestDatabase::password()), DatabaseError);
    // The failed create leaves the existing database usable and its table intact.
    EXPECT_EQ(count(db.connection(), QStringLiteral("SELECT COUNT(*) FROM CADCLI")), 0);
}

TEST(Connection, CreatedDatabaseIsOwnedByTheProductUserWithItsCharacterSet)
{
    QTemporaryDir folder;
    // The apostrophe and blank in the name mean creation must cope with a quote and a space in the
    // path.
    const QString path = folder.filePath(QStringLiteral("it's new.fdb"));
    Connection::createDatabase(path, QStringLiteral("vrol"));
    Connection c(path, QStringLiteral("vrol"));
    auto q = c.query(
        QStringLiteral("SELECT TRIM(R.RDB$OWNER_NAME), TRIM(D.RDB$CHARACTER_SET_NAME), MON$PAGE_SIZE, MON$SQL_DIALECT "
                       "FROM RDB$RELATIONS R CROSS JOIN RDB$DATABASE D CROSS JOIN MON$DATABASE "
                       "WHERE R.RDB$RELATION_NAME = 'RDB$DATABASE'"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("WIN1252"));
    // createDatabase sets a page size of 8192 and SQL dialect 3, alongside the character set.
    EXPECT_EQ(q.value(2).toInt(), 8192);
    EXPECT_EQ(q.value(3).toInt(), 3);
    auto owner = c.query(QStringLiteral("SELECT TRIM(MON$OWNER) FROM MON$DATABASE"));
    owner.execute();
    ASSERT_TRUE(owner.next());
    // MON$OWNER must name the product user the database was created under.
    EXPECT_EQ(owner.value(0).toString(), QStringLiteral("JGTRGPA1"));
}

TEST(Connection, QueriesOutlivingTheirConnectionThrow)
{
    auto db = std::make_unique<TestDatabase>();
    auto q = db->connection().query(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    db.reset();
    // Destroying the TestDatabase ends its connection, so the query still held must throw on
    // execute rather than run.
    EXPECT_THROW(q.execute(), DatabaseError);
}
