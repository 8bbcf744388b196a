/*
 * Checks record order and searching in an in-memory ClientDataSet of five rows. SEQUENCIA records
 * the order in which rows were appended, so each test reads back a SEQUENCIA list. The order comes
 * from setIndexFieldNames or from named indexes given by addIndex and chosen with setIndexName.
 * locate, findKey, bookmarks, moveBy and the bof/eof flags are then checked under that order.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Work rows as the revenue writer keeps them: organ, unit, rubric, amount and
// a sequence that shows the order in which they were added.
void fill(ClientDataSet& ds)
{
    FieldDefs& d = ds.fieldDefs();
    d.add(QStringLiteral("SEQUENCIA"), FieldType::Integer);
    d.add(QStringLiteral("CODORGAO"), FieldType::FixedChar, 2);
    d.add(QStringLiteral("CODUNID"), FieldType::FixedChar, 2);
    d.add(QStringLiteral("RUBRICA"), FieldType::FixedChar, 9);
    d.add(QStringLiteral("NOME"), FieldType::String, 40);
    d.add(QStringLiteral("VALOR"), FieldType::Float);
    d.add(QStringLiteral("DATA"), FieldType::Date);
    ds.createDataSet();
    // Strings are passed as plain char literals. The data has deliberate ties: rows 1 and 4 share
    // organ, unit, rubric and VALOR 10, and rows 2 and 3 share a rubric.
    ds.appendRecord({1, "02", "01", "112200000", "beta", 10.0, QDate(2016, 3, 1)});
    ds.appendRecord({2, "01", "02", "111200000", "Alfa", 9.0, QDate(2016, 1, 20)});
    ds.appendRecord({3, "01", "01", "111200000", "alfa", 100.0, QDate(2015, 12, 31)});
    ds.appendRecord({4, "02", "01", "112200000", "Ânfora", 10.0, QDate(2016, 2, 1)});
    ds.appendRecord({5, "01", "01", "191100000", "Beta", -1.5, QDate(2016, 1, 2)});
}

// Walks from first to eof, so the cursor ends at eof.
std::vector<int> order(ClientDataSet& ds)
{
    std::vector<int> seq;
    for (ds.first(); !ds.eof(); ds.next())
        seq.push_back(ds.fieldByName(QStringLiteral("SEQUENCIA")).asInteger());
    return seq;
}

int current(ClientDataSet& ds)
{
    return ds.fieldByName(QStringLiteral("SEQUENCIA")).asInteger();
}

} // namespace

TEST(ClientDataSetOrder, IndexFieldNamesSortByTypeAndKeepEqualRowsInTheirOrder)
{
    // Sorting is stable. VALOR gives -1.5, 9, 10, 10, 100, with rows 1 and 4 keeping their order.
    // NOME compares code points: "Alfa", "Beta", "alfa", "beta", then "Ânfora". Field lists ignore
    // case and spaces around names, and an empty list restores append order.
    const struct
    {
        const char* fields;
        std::vector<int> expected;
    } cases[] = {
        {"VALOR", {5, 2, 1, 4, 3}},            // numbers numerically, 10 and 10 keep their order
        {"DATA", {3, 5, 2, 4, 1}},             // dates chronologically
        {"NOME", {2, 5, 3, 1, 4}},             // Unicode order: capitals, small letters, then accented
        {"CODORGAO;CODUNID", {3, 5, 2, 1, 4}}, // two fields, ties in natural order
        {"codorgao; rubrica ;codunid", {3, 2, 5, 1, 4}},
        {"", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        ClientDataSet ds(QStringLiteral("CdsTemp1"));
        fill(ds);
        ds.setIndexFieldNames(QString::fromUtf8(c.fields));
        EXPECT_EQ(order(ds), c.expected) << c.fields;
    }
}

TEST(ClientDataSetOrder, NamedIndexesWithDescendingFields)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    // The third argument lists the fields sorted descending. Within organ 01 VALOR runs 100, 9,
    // -1.5 (rows 3, 2, 5), and organ 02 keeps rows 1 and 4 tied. Choosing a named index clears
    // indexFieldNames.
    ds.addIndex(QStringLiteral("ORGAO_VALOR"), QStringLiteral("CODORGAO;VALOR"), QStringLiteral("VALOR"));
    ds.setIndexName(QStringLiteral("ORGAO_VALOR"));
    // organ 01 first, within it the largest amount first; organ 02 ties keep their order.
    EXPECT_EQ(order(ds), (std::vector<int>{3, 2, 5, 1, 4}));
    EXPECT_TRUE(ds.indexFieldNames().isEmpty());

    // The first IndexOptions flag reverses every field: organ 02 first (4, 1), then organ 01 (5,
    // 3, 2). Index names are matched without regard to case.
    ds.addIndex(QStringLiteral("TUDO_DESC"), QStringLiteral("CODORGAO;SEQUENCIA"), QString(),
                IndexOptions{true, false});
    ds.setIndexName(QStringLiteral("tudo_desc"));
    EXPECT_EQ(order(ds), (std::vector<int>{4, 1, 5, 3, 2}));

    // The second flag ignores case. "Alfa" and "alfa" tie and keep append order (2, 3), as do
    // "beta" and "Beta" (1, 5), and "Ânfora" still sorts last. An unknown index name throws and
    // leaves the current index chosen.
    ds.addIndex(QStringLiteral("NOME_CI"), QStringLiteral("NOME"), QString(), IndexOptions{false, true});
    ds.setIndexName(QStringLiteral("NOME_CI"));
    EXPECT_EQ(order(ds), (std::vector<int>{2, 3, 1, 5, 4}));

    EXPECT_THROW(ds.setIndexName(QStringLiteral("NAO_EXISTE")), DataSetError);
    EXPECT_EQ(ds.indexName(), QStringLiteral("NOME_CI"));
}

// The grid title click: the pair "idx" + field + "Asc"/"Dec", switching
// between them on the second click.
TEST(ClientDataSetOrder, AscendingAndDescendingPairOfTheGridTitleSort)
{
    ClientDataSet ds(QStringLiteral("CdsLog"));
    fill(ds);
    auto definePair = [&](const QString& f) {
        ds.clearIndexDefs();
        ds.setIndexName(QString());
        ds.addIndex(QStringLiteral("idx") + f + QStringLiteral("Asc"), f);
        ds.addIndex(QStringLiteral("idx") + f + QStringLiteral("Dec"), f, f);
        ds.setIndexName(QStringLiteral("idx") + f + QStringLiteral("Asc"));
    };
    definePair(QStringLiteral("DATA"));
    EXPECT_EQ(order(ds), (std::vector<int>{3, 5, 2, 4, 1}));
    EXPECT_FALSE(ds.indexDefs().find(ds.indexName())->isDescending());

    ds.setIndexName(QStringLiteral("idxDATADec"));
    EXPECT_EQ(order(ds), (std::vector<int>{1, 4, 2, 5, 3}));
    EXPECT_TRUE(ds.indexDefs().find(ds.indexName())->isDescending());
    EXPECT_EQ(ds.indexDefs().find(ds.indexName())->fields, QStringLiteral("DATA"));

    ds.setIndexName(QStringLiteral("idxDATAAsc"));
    EXPECT_EQ(order(ds), (std::vector<int>{3, 5, 2, 4, 1}));

    definePair(QStringLiteral("VALOR"));
    EXPECT_EQ(ds.indexDefs().count(), 2);
    EXPECT_EQ(order(ds), (std::vector<int>{5, 2, 1, 4, 3}));
    ds.setIndexName(QStringLiteral("idxVALORDec"));
    // Descending VALOR keeps the tied 10s in append order (1 before 4), so stability holds in both
    // directions.
    EXPECT_EQ(order(ds), (std::vector<int>{3, 1, 4, 2, 5}));
}

TEST(ClientDataSetOrder, ChangingTheOrderKeepsTheCurrentRecord)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    ds.setRecNo(4);
    ASSERT_EQ(current(ds), 4);
    // Re-sorting keeps the same record current. recNo reports its place in the new order, which is
    // 4 in 5, 2, 1, 4, 3.
    ds.setIndexFieldNames(QStringLiteral("VALOR"));
    EXPECT_EQ(current(ds), 4);
    EXPECT_EQ(ds.recNo(), 4);
}

TEST(ClientDataSetOrder, PostedRecordsTakeTheirPlaceInTheOrder)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    ds.setIndexFieldNames(QStringLiteral("VALOR"));
    // The appended 9.5 lands between 9 and 10 and stays current. After the edit, VALOR 0 moves row
    // 3 between -1.5 and 9, to recNo 2.
    ds.appendRecord({6, "03", "01", "1", "x", 9.5, QDate(2016, 1, 1)});
    EXPECT_EQ(current(ds), 6);
    EXPECT_EQ(order(ds), (std::vector<int>{5, 2, 6, 1, 4, 3}));
    ASSERT_TRUE(ds.locate(QStringLiteral("SEQUENCIA"), {3}));
    ds.edit();
    ds.fieldByName(QStringLiteral("VALOR")).setAsFloat(0.0);
    ds.post();
    EXPECT_EQ(current(ds), 3);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(order(ds), (std::vector<int>{5, 3, 2, 6, 1, 4}));
}

TEST(ClientDataSetOrder, LocateOnSeveralFields)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    const QString key = QStringLiteral("CODORGAO;CODUNID;RUBRICA");
    // A semicolon list matches several fields at once, and the first match in the current order
    // wins (row 1 before row 4). Values are converted to the field type (integer 10 against a
    // Float field, "5" against an integer). The number of values must equal the number of fields,
    // and an unknown field throws.
    EXPECT_TRUE(ds.locate(key, {"01", "01", "111200000"}));
    EXPECT_EQ(current(ds), 3);
    EXPECT_TRUE(ds.locate(key, {"02", "01", "112200000"}));
    EXPECT_EQ(current(ds), 1) << "the first match in the current order";
    EXPECT_FALSE(ds.locate(key, {"02", "02", "112200000"}));
    EXPECT_EQ(current(ds), 1) << "a failed locate leaves the cursor";
    EXPECT_TRUE(ds.locate(QStringLiteral("VALOR;DATA"), {10, QDate(2016, 2, 1)}));
    EXPECT_EQ(current(ds), 4);
    EXPECT_TRUE(ds.locate(QStringLiteral("SEQUENCIA"), {QStringLiteral("5")}));
    EXPECT_EQ(current(ds), 5);
    EXPECT_THROW(ds.locate(key, {"01"}), DataSetError);
    EXPECT_THROW(ds.locate(QStringLiteral("NADA"), {1}), DataSetError);
}

TEST(ClientDataSetOrder, LocateIgnoringCaseAndByBeginning)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    // LocateOptions' first flag ignores case and the second matches a leading part. Case-sensitive
    // "al" finds "alfa" (row 3), not "Alfa". With both flags set, the search is for organ 01 with
    // a name starting BE, which is row 5.
    EXPECT_FALSE(ds.locate(QStringLiteral("NOME"), {QStringLiteral("BETA")}));
    EXPECT_TRUE(ds.locate(QStringLiteral("NOME"), {QStringLiteral("BETA")}, LocateOptions{true, false}));
    EXPECT_EQ(current(ds), 1);
    EXPECT_FALSE(ds.locate(QStringLiteral("NOME"), {QStringLiteral("Al")}, LocateOptions{false, false}));
    EXPECT_TRUE(ds.locate(QStringLiteral("NOME"), {QStringLiteral("al")}, LocateOptions{false, true}));
    EXPECT_EQ(current(ds), 3);
    EXPECT_TRUE(ds.locate(QStringLiteral("CODORGAO;NOME"), {"01", "BE"}, LocateOptions{true, true}));
    EXPECT_EQ(current(ds), 5);
}

TEST(ClientDataSetOrder, LocateOnTheCurrentIndexFindsTheFirstInItsOrder)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    // Under index I, where VALOR is descending within the organ, the order is 3, 2, 5, 1, 4. So
    // organ 02 first finds row 1, and organ 01 with VALOR 10 has no match.
    ds.addIndex(QStringLiteral("I"), QStringLiteral("CODORGAO;VALOR"), QStringLiteral("VALOR"));
    ds.setIndexName(QStringLiteral("I"));
    EXPECT_TRUE(ds.locate(QStringLiteral("CODORGAO"), {QStringLiteral("02")}));
    EXPECT_EQ(current(ds), 1);
    EXPECT_TRUE(ds.locate(QStringLiteral("CODORGAO;VALOR"), {"01", 9}));
    EXPECT_EQ(current(ds), 2);
    EXPECT_FALSE(ds.locate(QStringLiteral("CODORGAO;VALOR"), {"01", 10}));
    EXPECT_FALSE(ds.locate(QStringLiteral("CODORGAO"), {QStringLiteral("03")}));
}

TEST(ClientDataSetOrder, FindKeyOnTheCurrentIndexFields)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    // findKey searches the current index fields and throws when none are set. Fewer values match a
    // leading subset of the fields, so "02" finds row 1. More values than fields throws, and a
    // miss leaves the cursor where it was.
    EXPECT_THROW(ds.findKey({"01"}), DataSetError);
    ds.setIndexFieldNames(QStringLiteral("CODORGAO;CODUNID;SEQUENCIA"));
    EXPECT_TRUE(ds.findKey({"01", "01", 5}));
    EXPECT_EQ(current(ds), 5);
    EXPECT_TRUE(ds.findKey({"02"}));
    EXPECT_EQ(current(ds), 1);
    EXPECT_TRUE(ds.findKey({"01", "02"}));
    EXPECT_EQ(current(ds), 2);
    EXPECT_FALSE(ds.findKey({"01", "03"}));
    EXPECT_EQ(current(ds), 2);
    EXPECT_THROW(ds.findKey({"01", "01", 1, 2}), DataSetError);
}

TEST(ClientDataSetOrder, CursorMovesAndBounds)
{
    ClientDataSet ds(QStringLiteral("CdsTemp1"));
    fill(ds);
    // After fill, the last appended record is current and bof is false. last() sets eof, next()
    // there stays on row 5, and prior() clears eof.
    EXPECT_EQ(current(ds), 5) << "a posted record is current";
    EXPECT_FALSE(ds.bof());
    ds.first();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recordCount(), 5);
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 5);
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(current(ds), 5);
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(current(ds), 4);
    // From recNo 4, moveBy(-10) can go back only three records, and it returns that distance, -3.
    // The bookmark then finds row 3 again after the dataset is re-sorted.
    EXPECT_EQ(ds.moveBy(-10), -3);
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(current(ds), 1);
    EXPECT_EQ(ds.moveBy(2), 2);
    EXPECT_EQ(ds.recNo(), 3);
    const Bookmark b = ds.bookmark();
    ds.setIndexFieldNames(QStringLiteral("VALOR"));
    ds.first();
    EXPECT_TRUE(ds.gotoBookmark(b));
    EXPECT_EQ(current(ds), 3);

    // An empty dataset is both at bof and at eof, reports recNo 0 and gives null field values,
    // where a read might be expected to throw.
    ClientDataSet empty(QStringLiteral("CdsVazio"));
    empty.fieldDefs().add(QStringLiteral("A"), FieldType::Integer);
    empty.createDataSet();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recNo(), 0);
    EXPECT_TRUE(empty.fieldByName(QStringLiteral("A")).isNull());
}
