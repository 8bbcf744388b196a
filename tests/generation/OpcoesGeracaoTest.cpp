/*
 * Tests lerOpcoesGeracao and gravarOpcoesGeracao, which read and write the generation options kept
 * in seven TCEQV_ columns of the client row in CADCLI. Each test opens a fresh TestDatabase and
 * seeds one row with insertClient(), or none. It then compares the options read with ones built by
 * options(), or the texts that stored() reads back. The cases fix which texts count as on, which
 * description numbers are taken, that saving writes "1" or "0" and leaves no transaction open, and
 * that saving without a row throws.
 */
#include "generation/OpcoesGeracao.h"

#include "db/TestDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using generation::OpcoesGeracao;
using testsupport::TestDatabase;

namespace {

// This order is the order of the values insertClient() takes and the texts stored() returns, and
// it matches the arguments of options().
const QStringList kColumns = {QStringLiteral("TCEQV_EXTRA"),      QStringLiteral("TCEQV_ZIPAR"),
                              QStringLiteral("TCEQV_PLANOCONTA"), QStringLiteral("TCEQV_DOTACAO"),
                              QStringLiteral("TCEQV_REGAOC"),     QStringLiteral("TCEQV_LICITACAO"),
                              QStringLiteral("TCEQV_FORNCONTRATO")};

void insertClient(TestDatabase& db, const QVariantList& values)
{
    // MEXER is set to 2016 on every seeded row; values must hold at least seven entries, one per
    // column.
    QList<TestDatabase::Column> columns{{QStringLiteral("MEXER"), QStringLiteral("2016")}};
    for (int i = 0; i < kColumns.size(); ++i)
        columns.append({kColumns.at(i), values.at(i)});
    db.insert(QStringLiteral("CADCLI"), columns);
}

QStringList stored(TestDatabase& db)
{
    auto q = db.connection().query(QStringLiteral("SELECT ") + kColumns.join(QStringLiteral(", ")) +
                                   QStringLiteral(" FROM CADCLI"));
    q.execute();
    QStringList values;
    // Only the first row is read; with no row the list stays empty, which the failing-save test
    // relies on.
    if (q.next())
        for (int i = 0; i < kColumns.size(); ++i)
            values.append(q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    return values;
}

OpcoesGeracao options(int extra, bool zipar, bool planoConta, bool dotacao, bool regAoc, bool licitacao,
                      bool fornContrato)
{
    OpcoesGeracao o;
    o.descricaoExtra = extra;
    o.zipar = zipar;
    o.planoConta = planoConta;
    o.dotacao = dotacao;
    o.regAoc = regAoc;
    o.licitacao = licitacao;
    o.fornContrato = fornContrato;
    return o;
}

TEST(OpcoesGeracao, AYesNoOptionIsOnOnlyWhenItsColumnHoldsOne)
{
    struct Case
    {
        const char* name;
        QVariantList columns;
        OpcoesGeracao expected;
    };
    const QVariant null;
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    // Only the text "1" turns a yes-no option on, while "S", "T", "" and NULL all read as off. The
    // description column reads "1" as 1 and "2" as 2, while "", NULL and "7" all give 0.
    const Case cases[] = {
        {"all on", {QStringLiteral("2"), one, one, one, one, one, one}, options(2, true, true, true, true, true, true)},
        {"all off", {QStringLiteral("1"), zero, zero, zero, zero, zero, zero},
         options(1, false, false, false, false, false, false)},
        {"empty and other texts", {QStringLiteral(""), QStringLiteral("S"), QStringLiteral(""), null, one,
                                   QStringLiteral("T"), one},
         options(0, false, false, false, true, false, true)},
        {"no description", {null, one, zero, zero, zero, zero, zero}, options(0, true, false, false, false, false, false)},
        {"description out of the list", {QStringLiteral("7"), zero, zero, zero, zero, zero, zero},
         options(0, false, false, false, false, false, false)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestDatabase db;
        insertClient(db, k.columns);
        EXPECT_EQ(generation::lerOpcoesGeracao(db.connection()), k.expected);
    }
}

TEST(OpcoesGeracao, WithoutAClientRowEveryOptionIsOff)
{
    TestDatabase db;
    EXPECT_EQ(generation::lerOpcoesGeracao(db.connection()), OpcoesGeracao());
}

TEST(OpcoesGeracao, SavesEveryOptionAsOneOrZero)
{
    TestDatabase db;
    insertClient(db, {QStringLiteral(""), QStringLiteral("S"), QVariant(), QStringLiteral("1"), QStringLiteral("0"),
                      QStringLiteral("1"), QStringLiteral("x")});
    // Each yes-no option is written as "1" or "0" and the description as its number, whatever the
    // row held before, so "x", "S" and NULL are replaced.
    generation::gravarOpcoesGeracao(db.connection(), options(2, true, false, true, false, true, false));
    EXPECT_EQ(stored(db), QStringList({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"),
                                       QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                                       QStringLiteral("0")}));
    EXPECT_FALSE(db.connection().inTransaction());
}

TEST(OpcoesGeracao, SavingWhatWasReadLeavesTheRowAsItWas)
{
    TestDatabase db;
    insertClient(db, {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
    const QString before = testsupport::dumpTables(db.connection());
    // The row already holds only texts that read back to themselves, so saving them again leaves
    // the dump of every table unchanged.
    generation::gravarOpcoesGeracao(db.connection(), generation::lerOpcoesGeracao(db.connection()));
    EXPECT_EQ(testsupport::dumpTables(db.connection()), before);
}

TEST(OpcoesGeracao, ASaveWithoutAClientRowFails)
{
    TestDatabase db;
    // With no CADCLI row the save throws DatabaseError instead of creating one; the next lines
    // check that no transaction stays open and that stored() still finds no row.
    EXPECT_THROW(generation::gravarOpcoesGeracao(db.connection(), OpcoesGeracao()), platform::db::DatabaseError);
    EXPECT_FALSE(db.connection().inTransaction());
    EXPECT_EQ(stored(db), QStringList());
}

} // namespace
