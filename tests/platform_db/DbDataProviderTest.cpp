/*
 * Tests a provider that fills a ClientDataSet from a database connection and writes the dataset's
 * changes back. Each test builds a TestDatabase, binds a DbDataProvider to its connection and
 * points a dataset at it with setProvider and setCommandText before open. It then edits through
 * the dataset and checks the tables with direct queries. applyUpdates returns the number of
 * refused changes: with 0 it stops at the first refusal, and with -1 it goes on past refusals. The
 * connection's prepareCount is read around opens and applies to show that statements are reused
 * rather than prepared again.
 */
#include "platform/db/DbDataProvider.h"

#include "db/TestDatabase.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

using platform::ChangeKind;
using platform::ClientDataSet;
using platform::Currency;
using platform::FieldType;
using platform::ReconcileAction;
using platform::ReconcileError;
using platform::db::Connection;
using platform::db::DatabaseError;
using platform::db::DbDataProvider;
using testsupport::TestDatabase;

namespace {

// Parents and children with a foreign key, for refusals the database itself
// makes: a duplicate key and the delete of a parent that still has children.
void createFamilyTables(Connection& c)
{
    // PAI declares no foreign key, so only FILHO.PAI ties the tables together; that reference is
    // what makes the database refuse deleting a parent row while a child row still points at it.
    c.executeImmediate(QStringLiteral("CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), OBS "
                                      "VARCHAR(40))"));
    c.executeImmediate(QStringLiteral("CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER NOT NULL "
                                      "REFERENCES PAI (ID), OBS VARCHAR(40))"));
}

// Runs sql and returns each row as its cells joined by '|', so a test compares a whole table as
// one list such as {"2|BIANCA|B"}. A null cell is written as the word null so it differs from an
// empty string. A query with no rows gives an empty list.
QStringList rows(Connection& c, const QString& sql)
{
    QStringList out;
    auto q = c.query(sql);
    q.execute();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells.append(q.isNull(i) ? QStringLiteral("null") : q.value(i).toString());
        out.append(cells.join(u'|'));
    }
    return out;
}

// Every test gets a fresh database with parents 1 ANA and 2 BIA, plus child 10 under parent 1, and
// a dataset already open on PAI in ID order. Members are built in declaration order, so db must
// stay before provider, which takes db's connection, and provider must exist before pai is bound
// to it.
struct DbDataProviderChanges : ::testing::Test
{
    TestDatabase db;
    DbDataProvider provider{db.connection()};
    ClientDataSet pai{QStringLiteral("CdsPai")};

    void SetUp() override
    {
        // The tables must exist before the inserts and before open runs the SELECT; the child
        // under parent 1 is what the foreign key refusal tests rely on.
        createFamilyTables(db.connection());
        db.insert("PAI", {{"ID", 1}, {"NOME", "ANA"}, {"OBS", "A"}});
        db.insert("PAI", {{"ID", 2}, {"NOME", "BIA"}, {"OBS", "B"}});
        db.insert("FILHO", {{"ID", 10}, {"PAI", 1}, {"OBS", "FILHO DE ANA"}});
        pai.setProvider(&provider);
        pai.setCommandText(QStringLiteral("SELECT ID, NOME, OBS FROM PAI ORDER BY ID"));
        pai.open();
    }
};

} // namespace

// Opens one column of each SQL type and checks the field kind, size, required flag and exact
// value. A second row shows which values come back as null.
TEST(DbDataProvider, OpensAColumnOfEachTypeWithItsKindAndExactValue)
{
    TestDatabase db;
    db.connection().executeImmediate(QStringLiteral(
        "CREATE TABLE TIPOS (ID INTEGER NOT NULL PRIMARY KEY, FIXO CHAR(6), TEXTO VARCHAR(30), PEQUENO SMALLINT, "
        "GRANDE BIGINT, VALOR NUMERIC(15,2), FRACAO NUMERIC(4,3), TAXA DOUBLE PRECISION, DIA DATE, HORA TIME, "
        "MOMENTO TIMESTAMP, ATIVO BOOLEAN, NOTA BLOB SUB_TYPE TEXT, IMAGEM BLOB SUB_TYPE 0)"));
    db.insert("TIPOS", {{"ID", 1},
                        {"FIXO", "ab"},
                        {"TEXTO", QStringLiteral("São João")},
                        {"PEQUENO", -7},
                        {"GRANDE", qlonglong(9007199254740993LL)},
                        {"VALOR", QVariant::fromValue(Currency::fromUnits(12345678901234500LL))},
                        {"FRACAO", QVariant::fromValue(Currency::fromUnits(-12340))},
                        {"TAXA", 0.1},
                        {"DIA", QDate(2016, 2, 29)},
                        {"HORA", QTime(23, 59, 58, 100)},
                        {"MOMENTO", QDateTime(QDate(2016, 10, 16), QTime(0, 30), Qt::UTC)},
                        {"ATIVO", true},
                        {"NOTA", QStringLiteral("Observação longa")},
                        {"IMAGEM", QByteArray("\x00\x01\xff", 3)}});
    // Empty texts and BLOBs are what the datasets call null.
    db.insert("TIPOS", {{"ID", 2}, {"FIXO", ""}, {"TEXTO", ""}, {"NOTA", ""}});

    DbDataProvider provider(db.connection());
    ClientDataSet cds(QStringLiteral("CdsTipos"));
    cds.setProvider(&provider);
    cds.setCommandText(QStringLiteral("SELECT * FROM TIPOS ORDER BY ID"));
    cds.open();
    ASSERT_EQ(cds.recordCount(), 2);

    // size holds the declared length for the character columns and the scale for the NUMERIC ones,
    // and is 0 for the rest; only ID is NOT NULL, so only ID is required.
    const struct
    {
        const char* field;
        FieldType type;
        int size;
        bool required;
        QVariant first;
    } cases[] = {
        {"ID", FieldType::Integer, 0, true, 1},
        {"FIXO", FieldType::FixedChar, 6, false, QStringLiteral("ab")},
        {"TEXTO", FieldType::String, 30, false, QStringLiteral("São João")},
        {"PEQUENO", FieldType::SmallInt, 0, false, -7},
        {"GRANDE", FieldType::LargeInt, 0, false, qlonglong(9007199254740993LL)},
        {"VALOR", FieldType::Bcd, 2, false, QVariant::fromValue(Currency::fromUnits(12345678901234500LL))},
        {"FRACAO", FieldType::Bcd, 3, false, QVariant::fromValue(Currency::fromUnits(-12340))},
        {"TAXA", FieldType::Float, 0, false, 0.1},
        {"DIA", FieldType::Date, 0, false, QDate(2016, 2, 29)},
        {"HORA", FieldType::Time, 0, false, QTime(23, 59, 58, 100)},
        {"MOMENTO", FieldType::DateTime, 0, false, QDateTime(QDate(2016, 10, 16), QTime(0, 30), Qt::UTC)},
        {"ATIVO", FieldType::Boolean, 0, false, true},
        {"NOTA", FieldType::Memo, 0, false, QStringLiteral("Observação longa")},
        {"IMAGEM", FieldType::Blob, 0, false, QByteArray("\x00\x01\xff", 3)},
    };
    cds.first();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const platform::Field& f = cds.fieldByName(QString::fromLatin1(c.field));
        EXPECT_EQ(f.dataType(), c.type);
        EXPECT_EQ(f.size(), c.size);
        EXPECT_EQ(f.isRequired(), c.required);
        EXPECT_EQ(f.value(), c.first);
    }
    // The field definition for VALOR reports precision 18, not the 15 declared for the column.
    EXPECT_EQ(cds.fieldDefs().at(cds.fieldDefs().indexOf(QStringLiteral("VALOR"))).precision, 18);
    // asString prints a comma as the decimal separator and as many decimals as the scale, here 2.
    EXPECT_EQ(cds.fieldByName(QStringLiteral("VALOR")).asString(), QStringLiteral("1234567890123,45"));

    // The second row mixes FIXO, TEXTO and NOTA, which were given empty strings, with PEQUENO,
    // VALOR, DIA, ATIVO and IMAGEM, which the insert left out; every one of them must read as
    // null.
    cds.next();
    for (const char* field : {"FIXO", "TEXTO", "PEQUENO", "VALOR", "DIA", "ATIVO", "NOTA", "IMAGEM"}) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(cds.fieldByName(QString::fromLatin1(field)).isNull());
    }
}

// Binds one parameter whose name appears twice in different letter cases, and reopens the same
// command 29 more times.
TEST(DbDataProvider, ParametersAreBoundByNameAndTheQueryIsPreparedOnce)
{
    TestDatabase db;
    for (int e = 1; e <= 30; ++e)
        db.insert("TABEMPRESA", {{"EMPRESA", e}, {"NOME", QStringLiteral("ENTIDADE %1").arg(e)}, {"CODAUDESP", e % 3}});
    DbDataProvider provider(db.connection());
    ClientDataSet cds(QStringLiteral("CdsAux"));
    cds.setProvider(&provider);
    // One name used twice takes its value in both places.
    cds.setCommandText(
        QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA AND CODAUDESP = MOD(:empresa, 3)"));

    // The first open prepares the query, and prepareCount is read only after it, so the loop
    // measures reuse alone.
    cds.paramByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    cds.open();
    cds.close();
    const auto prepares = db.connection().prepareCount();
    for (int e = 2; e <= 30; ++e) {
        // Parameter names match regardless of case. For e = 4 the rows kept have EMPRESA 4 and
        // CODAUDESP = MOD(4, 3) = 1; row 4 was seeded with 4 % 3 = 1, so exactly one row comes
        // back.
        cds.paramByName(QStringLiteral("Empresa")).setAsInteger(e);
        cds.open();
        ASSERT_EQ(cds.recordCount(), 1) << e;
        EXPECT_EQ(cds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("ENTIDADE %1").arg(e));
        cds.close();
    }
    EXPECT_EQ(db.connection().prepareCount(), prepares);
}

// open accepts only statements that return rows and throws DatabaseError without running a DELETE.
// provider.execute runs it and returns the number of rows affected.
TEST(DbDataProvider, AStatementWithoutRowsIsNotRunByOpen)
{
    TestDatabase db;
    db.insert("TABEMPRESA", {{"EMPRESA", 1}});
    DbDataProvider provider(db.connection());
    ClientDataSet cds(QStringLiteral("CdsAux"));
    cds.setProvider(&provider);
    cds.setCommandText(QStringLiteral("DELETE FROM TABEMPRESA"));
    EXPECT_THROW(cds.open(), DatabaseError);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT EMPRESA FROM TABEMPRESA")), QStringList{"1"});

    EXPECT_EQ(provider.execute(QStringLiteral("DELETE FROM TABEMPRESA"), cds.params()), 1);
    EXPECT_TRUE(rows(db.connection(), QStringLiteral("SELECT EMPRESA FROM TABEMPRESA")).isEmpty());
}

TEST_F(DbDataProviderChanges, InsertUpdateAndDeleteReachTheTableOfTheQueryByItsPrimaryKey)
{
    // Values follow the column order ID, NOME, OBS; QVariant() is a null OBS, which the final
    // check reads as null.
    pai.appendRecord({3, QStringLiteral("CAIO"), QVariant()});
    ASSERT_TRUE(pai.locate(QStringLiteral("ID"), {2}));
    pai.edit();
    pai.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BIANCA"));
    pai.post();
    // A key changed by the edit: the row is found by the key it had.
    ASSERT_TRUE(pai.locate(QStringLiteral("ID"), {3}));
    pai.edit();
    pai.fieldByName(QStringLiteral("ID")).setAsInteger(4);
    pai.post();
    // The child is removed straight through the connection before applying, so the later delete of
    // parent 1 is not refused by the foreign key.
    db.connection().execute(QStringLiteral("DELETE FROM FILHO"));
    ASSERT_TRUE(pai.locate(QStringLiteral("ID"), {1}));
    pai.deleteRecord();

    // With no refusals, the return is 0 and the change log is empty. In the table, 1 is gone, 2 is
    // renamed and the appended 3 ends up as 4.
    EXPECT_EQ(pai.applyUpdates(0), 0);
    EXPECT_EQ(pai.changeCount(), 0);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT ID, NOME, OBS FROM PAI ORDER BY ID")),
              (QStringList{"2|BIANCA|B", "4|CAIO|null"}));
}

TEST_F(DbDataProviderChanges, RefusedRowsReachTheReconcileHandlerWhichCancelsADeleteAndCorrectsTheRest)
{
    std::vector<ReconcileError> seen;
    // Records every error it is handed and answers Cancel for a delete and Correct for anything
    // else.
    pai.setOnReconcileError([&seen](ClientDataSet&, ReconcileError& e) {
        seen.push_back(e);
        return e.kind == ChangeKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
    });
    pai.appendRecord({2, QStringLiteral("DUPLICADA"), QVariant()}); // key 2 exists
    ASSERT_TRUE(pai.locate(QStringLiteral("NOME"), {QStringLiteral("BIA")}));
    pai.edit();
    pai.fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("NOVA"));
    pai.post();
    ASSERT_TRUE(pai.locate(QStringLiteral("ID"), {1})); // still has a child
    pai.deleteRecord();

    // With -1 the apply continues past refusals: of the three changes, the duplicate insert and
    // the delete are refused, so 2 is returned, while the update of BIA goes through.
    EXPECT_EQ(pai.applyUpdates(-1), 2);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ChangeKind::Insert);
    EXPECT_TRUE(seen[0].message.contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << seen[0].message.toStdString();
    ASSERT_TRUE(seen[0].storedValues.has_value());
    // storedValues holds the row already in the table under the clashing key 2, so index 1, NOME,
    // is BIA and not the DUPLICADA being inserted.
    EXPECT_EQ((*seen[0].storedValues)[1], QVariant(QStringLiteral("BIA")));
    EXPECT_EQ(seen[1].kind, ChangeKind::Delete);
    EXPECT_TRUE(seen[1].message.contains(QStringLiteral("FOREIGN KEY"))) << seen[1].message.toStdString();

    // The update went through; the parent with a child is still there, in the
    // table and back in the dataset; the refused insert waits for correction.
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT ID, NOME, OBS FROM PAI ORDER BY ID")),
              (QStringList{"1|ANA|A", "2|BIA|NOVA"}));
    // Cancel restored the refused delete, so record 1 is back in the dataset.
    EXPECT_TRUE(pai.locate(QStringLiteral("ID"), {1}));
    // The only change still pending is the insert answered with Correct, and it keeps its Inserted
    // status.
    EXPECT_EQ(pai.changeCount(), 1);
    ASSERT_TRUE(pai.locate(QStringLiteral("NOME"), {QStringLiteral("DUPLICADA")}));
    EXPECT_EQ(pai.updateStatus(), platform::UpdateStatus::Inserted);
}

// With 0, the first refusal undoes everything applied so far. The insert of 3 alone would succeed,
// but the duplicate 1 is refused, so the tables match the earlier dump, all three changes remain
// and no transaction is left open.
TEST_F(DbDataProviderChanges, MaxErrorsZeroLeavesNothingBehindAtTheFirstRefusal)
{
    const QString before = testsupport::dumpTables(db.connection());
    pai.appendRecord({3, QStringLiteral("CAIO"), QVariant()});
    pai.appendRecord({1, QStringLiteral("DUPLICADA"), QVariant()});
    ASSERT_TRUE(pai.locate(QStringLiteral("ID"), {2}));
    pai.edit();
    pai.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("BIANCA"));
    pai.post();

    EXPECT_EQ(pai.applyUpdates(0), 1);
    EXPECT_EQ(testsupport::dumpTables(db.connection()), before);
    EXPECT_EQ(pai.changeCount(), 3);
    EXPECT_FALSE(db.connection().inTransaction());
}

TEST_F(DbDataProviderChanges, TheCallersTransactionIsJoinedAndLeftToTheCaller)
{
    {
        // The transaction opened here is joined: after applyUpdates it is still open and the new
        // row is visible inside it.
        platform::db::Transaction transaction(db.connection());
        pai.appendRecord({3, QStringLiteral("CAIO"), QVariant()});
        EXPECT_EQ(pai.applyUpdates(0), 0);
        EXPECT_TRUE(db.connection().inTransaction());
        EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT COUNT(*) FROM PAI")), QStringList{"3"});
    } // rolled back
    // Back to two rows: the provider did not commit the joined transaction itself.
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT COUNT(*) FROM PAI")), QStringList{"2"});
}

TEST_F(DbDataProviderChanges, JoinedAndComputedColumnsAreNeverWritten)
{
    // OBS of the child carries the name of a column of the parent.
    ClientDataSet joined(QStringLiteral("CdsJunta"));
    joined.setProvider(&provider);
    joined.setCommandText(QStringLiteral("SELECT P.ID, P.NOME, F.OBS, P.ID * 10 AS DEZ FROM PAI P "
                                         "LEFT JOIN FILHO F ON F.PAI = P.ID ORDER BY P.ID"));
    joined.open();
    ASSERT_TRUE(joined.locate(QStringLiteral("ID"), {1}));
    joined.edit();
    joined.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("ANITA"));
    // F.OBS comes from FILHO through the join and DEZ is an expression. Only NOME is written to
    // PAI, whose own OBS stays A even though the edited column is also named OBS.
    joined.fieldByName(QStringLiteral("OBS")).setAsString(QStringLiteral("NÃO GRAVAR"));
    joined.fieldByName(QStringLiteral("DEZ")).setAsInteger(99);
    joined.post();
    // Record 2 has no child and changes only DEZ. Applying still reports no refusal, and neither
    // table changes for it.
    ASSERT_TRUE(joined.locate(QStringLiteral("ID"), {2}));
    joined.edit();
    joined.fieldByName(QStringLiteral("DEZ")).setAsInteger(77);
    joined.post();

    EXPECT_EQ(joined.applyUpdates(0), 0);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT ID, NOME, OBS FROM PAI ORDER BY ID")),
              (QStringList{"1|ANITA|A", "2|BIA|B"}));
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT OBS FROM FILHO")), QStringList{"FILHO DE ANA"});
}

TEST(DbDataProvider, ATableWithoutKeyFindsItsRowByEveryValueRead)
{
    TestDatabase db;
    // COD_MUNIC is left null, so one of the values read, and used to find the row, is null; the
    // update succeeding shows that a null is matched too.
    db.insert("CADCLI", {{"CLNT1", "PREFEITURA"}, {"MEXER", "2016"}, {"TCEQV_ZIPAR", "0"}});
    DbDataProvider provider(db.connection());
    ClientDataSet conf(QStringLiteral("CdsCliConfMunic"));
    conf.setProvider(&provider);
    conf.setCommandText(QStringLiteral("SELECT COD_MUNIC, TCEQV_ZIPAR FROM CADCLI"));

    conf.open();
    // open leaves the dataset on its single row, so edit needs no move first.
    conf.edit();
    conf.fieldByName(QStringLiteral("TCEQV_ZIPAR")).setAsString(QStringLiteral("1"));
    conf.fieldByName(QStringLiteral("COD_MUNIC")).setAsInteger(2910800);
    conf.post();
    EXPECT_EQ(conf.applyUpdates(0), 0);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT CLNT1, COD_MUNIC, TCEQV_ZIPAR FROM CADCLI")),
              QStringList{"PREFEITURA|2910800|1"});

    // Changed by someone else since it was read: the row is no longer found.
    conf.edit();
    conf.fieldByName(QStringLiteral("TCEQV_ZIPAR")).setAsString(QStringLiteral("0"));
    conf.post();
    // A change made outside the dataset's provider, through db.connect(), so the TCEQV_ZIPAR the
    // dataset read no longer matches the row.
    db.connect()->execute(QStringLiteral("UPDATE CADCLI SET TCEQV_ZIPAR = '2'"));
    QString message;
    conf.setOnReconcileError([&message](ClientDataSet&, ReconcileError& e) {
        message = e.message;
        return ReconcileAction::Skip;
    });
    // Skip leaves the change refused: the count is 1 and the table keeps the '2' written outside.
    EXPECT_EQ(conf.applyUpdates(-1), 1);
    EXPECT_EQ(message, QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT TCEQV_ZIPAR FROM CADCLI")), QStringList{"2"});
}

TEST(DbDataProvider, AnUpdateTableAndKeyOfTheDatasetComeFirst)
{
    TestDatabase db;
    db.insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"CODAUDESP", 1}});
    DbDataProvider provider(db.connection());
    ClientDataSet cds(QStringLiteral("CdsEntidade"));
    cds.setProvider(&provider);
    // The first table of this FROM clause is RDB$DATABASE. setUpdateTable points writes at
    // TABEMPRESA with key EMPRESA instead, and the lowercase name still reaches the table.
    cds.setCommandText(QStringLiteral("SELECT T.EMPRESA, T.NOME FROM RDB$DATABASE, TABEMPRESA T"));
    cds.setUpdateTable(QStringLiteral("tabempresa"), {QStringLiteral("EMPRESA")});
    cds.open();
    cds.edit();
    cds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CÂMARA"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT NOME FROM TABEMPRESA")), QStringList{"CÂMARA"});
}

TEST(DbDataProvider, RepeatedAppliesPrepareNothingNew)
{
    TestDatabase db;
    for (int e = 1; e <= 20; ++e)
        db.insert("TABEMPRESA", {{"EMPRESA", e}, {"NOME", QStringLiteral("ENTIDADE %1").arg(e)}});
    DbDataProvider provider(db.connection());
    ClientDataSet cds(QStringLiteral("CdsEntidade"));
    cds.setProvider(&provider);
    cds.setCommandText(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    cds.open();
    // Edits every record so NOME becomes prefix plus EMPRESA, for example A20 and later B20.
    auto renameAll = [&cds](const QString& prefix) {
        for (cds.first(); !cds.eof(); cds.next()) {
            cds.edit();
            cds.fieldByName(QStringLiteral("NOME"))
                .setAsString(prefix + cds.fieldByName(QStringLiteral("EMPRESA")).asString());
            cds.post();
        }
    };
    renameAll(QStringLiteral("A"));
    // Read after the edits so that only what applyUpdates prepares is counted.
    const auto beforeFirst = db.connection().prepareCount();
    ASSERT_EQ(cds.applyUpdates(0), 0);
    // The table's columns, its key and one UPDATE for twenty rows.
    EXPECT_LE(db.connection().prepareCount() - beforeFirst, 3u);

    renameAll(QStringLiteral("B"));
    const auto beforeSecond = db.connection().prepareCount();
    ASSERT_EQ(cds.applyUpdates(0), 0);
    // The second apply of twenty updates prepares nothing, so the statements from the first apply
    // were kept and reused.
    EXPECT_EQ(db.connection().prepareCount(), beforeSecond);
    EXPECT_EQ(rows(db.connection(), QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 20")),
              QStringList{"B20"});
}

// Table names are upper-cased unless quoted, and FROM inside comments, text literals, EXTRACT and
// SUBSTRING is ignored. A derived table, a procedure call or no FROM at all gives an empty name.
TEST(DbDataProvider, TheTableToWriteIsTheFirstOfTheFromClause)
{
    const struct
    {
        const char* sql;
        const char* table;
    } cases[] = {
        {"SELECT * FROM TABEMPRESA", "TABEMPRESA"},
        {"select a.* from tabempresa a where a.empresa = :e", "TABEMPRESA"},
        {"SELECT EXTRACT(YEAR FROM DTLAN) AS ANO, SUBSTRING(CODRE FROM 1 FOR 2) FROM RECDIS R JOIN RECTAB T ON 1 = 1",
         "RECDIS"},
        {"SELECT 'FROM X' AS T FROM \"Minha Tabela\"", "Minha Tabela"},
        {"/* FROM X */ SELECT * FROM -- FROM Y\n CADCLI", "CADCLI"},
        {"SELECT * FROM (SELECT * FROM CADCLI)", ""},
        {"SELECT * FROM RECEITA_NIVEL(:INICIO, :FIM)", ""},
        {"SELECT CURRENT_DATE FROM RDB$DATABASE", "RDB$DATABASE"},
        {"SELECT 1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::db::firstTableOfSelect(QString::fromUtf8(c.sql)), QString::fromUtf8(c.table)) << c.sql;
}

// A table that does not exist makes applyUpdates throw a platform::Error naming it instead of
// returning a count, and the change stays in the dataset.
TEST(DbDataProvider, NoTableToWriteIsAClearError)
{
    TestDatabase db;
    DbDataProvider provider(db.connection());
    ClientDataSet cds(QStringLiteral("CdsAux"));
    cds.setProvider(&provider);
    cds.setCommandText(QStringLiteral("SELECT 1 AS UM FROM RDB$DATABASE"));
    cds.setUpdateTable(QStringLiteral("NAO_EXISTE"), {});
    cds.open();
    cds.edit();
    cds.fieldByName(QStringLiteral("UM")).setAsInteger(2);
    cds.post();
    try {
        cds.applyUpdates(0);
        FAIL() << "a table that does not exist was accepted";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE"))) << e.message().toStdString();
    }
    EXPECT_EQ(cds.changeCount(), 1);
}

// missingFirebirdLibrary returns an empty string when no library is missing, both for a local file
// and for a server:path name.
TEST(DbDataProvider, TheEmbeddedEngineOfThisMachineIsFound)
{
    TestDatabase db;
    EXPECT_EQ(platform::db::missingFirebirdLibrary(db.path()), QString());
    // A server's database needs only the client library.
    EXPECT_EQ(platform::db::missingFirebirdLibrary(QStringLiteral("servidor:/dados/KLAV2016.FDB")), QString());
}
