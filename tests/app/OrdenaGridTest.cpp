/*
 * Tests ORDENA_GRID, which sorts a ClientDataSet by a clicked column through a pair of index
 * definitions named idx<field>Asc and idx<field>Dec. Each click replaces whatever index
 * definitions the dataset had with that pair and clears IndexFieldNames. It picks descending only
 * when the dataset is already in ascending order by the same field, and then moves to the first
 * row. The helpers build a three-row dataset and read its names in index order without moving the
 * cursor. A closed dataset is left untouched, and a sort reaches listeners as a single
 * LayoutChanged event.
 */
#include "app/OrdenaGrid.h"

#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

using app::ORDENA_GRID;
using platform::ClientDataSet;
using platform::FieldType;

namespace {

// Codes 2, 3, 1 go with the names Bruno, Ana, Carla. Ascending by code reads Carla, Bruno, Ana,
// the same as descending by name, so the tests check the index name alongside the order.
void fill(ClientDataSet& ds)
{
    ds.fieldDefs().add(QStringLiteral("CODIGO"), FieldType::Integer);
    ds.fieldDefs().add(QStringLiteral("NOME"), FieldType::String, 30);
    ds.createDataSet();
    ds.appendRecord({2, "Bruno"});
    ds.appendRecord({3, "Ana"});
    ds.appendRecord({1, "Carla"});
}

QStringList names(ClientDataSet& ds)
{
    QStringList out;
    // The record number is saved and restored so that reading every row leaves the cursor where
    // the sort put it for the next assertion or click.
    const int keep = ds.recNo();
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.fieldByName(QStringLiteral("NOME")).asString();
    ds.setRecNo(keep);
    return out;
}

QStringList indexNames(const ClientDataSet& ds)
{
    QStringList out;
    for (const auto& def : ds.indexDefs())
        out << def.name;
    return out;
}

const QStringList ascending{"Ana", "Bruno", "Carla"};
const QStringList descending{"Carla", "Bruno", "Ana"};
const QStringList byCode{"Carla", "Bruno", "Ana"};

} // namespace

TEST(OrdenaGrid, ClosedDatasetIsLeftAlone)
{
    ClientDataSet ds(QStringLiteral("CdsPesq"));
    ds.fieldDefs().add(QStringLiteral("NOME"), FieldType::String, 30);
    ds.addIndex(QStringLiteral("PK"), QStringLiteral("NOME"));
    // The dataset has index definitions but was never opened, so the PK definition survives and no
    // index becomes current.
    ORDENA_GRID(ds, QStringLiteral("NOME"));
    EXPECT_EQ(indexNames(ds), QStringList{"PK"});
    EXPECT_TRUE(ds.indexName().isEmpty());
}

// With no index definitions, an IndexFieldNames equal to the clicked field, compared without
// regard to case, counts as already ascending and turns the order. An empty value or another field
// gives ascending.
TEST(OrdenaGrid, WithoutIndexDefinitionsTheIndexFieldNamesDecide)
{
    const struct
    {
        const char* name;
        QString indexFieldNames;
        QString expectedIndex;
        QStringList expectedOrder;
    } cases[] = {
        {"natural order", QString(), "idxNOMEAsc", ascending},
        {"sorted by another field", "CODIGO", "idxNOMEAsc", ascending},
        {"already sorted by the field", "NOME", "idxNOMEDec", descending},
        {"field named in another case", "nome", "idxNOMEDec", descending},
    };
    for (const auto& c : cases) {
        ClientDataSet ds(QStringLiteral("CdsPesq"));
        fill(ds);
        ds.setIndexFieldNames(c.indexFieldNames);
        ORDENA_GRID(ds, QStringLiteral("NOME"));
        EXPECT_EQ(indexNames(ds), (QStringList{"idxNOMEAsc", "idxNOMEDec"})) << c.name;
        EXPECT_EQ(ds.indexName(), c.expectedIndex) << c.name;
        // The sort moves entirely to the named index and leaves IndexFieldNames empty.
        EXPECT_TRUE(ds.indexFieldNames().isEmpty()) << c.name;
        EXPECT_EQ(names(ds), c.expectedOrder) << c.name;
    }
}

TEST(OrdenaGrid, RepeatedClicksToggleAndAnotherColumnStartsAscending)
{
    ClientDataSet ds(QStringLiteral("CdsPesq"));
    fill(ds);
    // Clicks on the same column flip between the pair. A click on CODIGO drops the NOME pair, so
    // the count stays at two, and starts ascending: codes 1, 2, 3 read Carla, Bruno, Ana.
    const struct
    {
        const char* field;
        QString expectedIndex;
        QStringList expectedOrder;
    } clicks[] = {
        {"NOME", "idxNOMEAsc", ascending},
        {"NOME", "idxNOMEDec", descending},
        {"NOME", "idxNOMEAsc", ascending},
        {"CODIGO", "idxCODIGOAsc", byCode},
        {"CODIGO", "idxCODIGODec", {"Ana", "Bruno", "Carla"}},
    };
    int step = 0;
    for (const auto& c : clicks) {
        ++step;
        ORDENA_GRID(ds, QString::fromLatin1(c.field));
        EXPECT_EQ(ds.indexName(), c.expectedIndex) << "click " << step;
        EXPECT_EQ(ds.indexDefs().count(), 2) << "click " << step;
        EXPECT_EQ(names(ds), c.expectedOrder) << "click " << step;
    }
}

TEST(OrdenaGrid, ForeignIndexDefinitionsAreReplaced)
{
    const struct
    {
        const char* name;
        QString fields;
        QString descFields;
        QString expectedIndex;
    } cases[] = {
        // Current index on another field: the pair replaces it, ascending.
        {"index on another field", "CODIGO", QString(), "idxNOMEAsc"},
        // An ascending index on the clicked field: the click turns the order.
        {"ascending index on the field", "NOME", QString(), "idxNOMEDec"},
        {"descending index on the field", "NOME", "NOME", "idxNOMEAsc"},
    };
    for (const auto& c : cases) {
        ClientDataSet ds(QStringLiteral("CdsPesq"));
        fill(ds);
        // PK is made current and OUTRO is never used. Both are dropped in favour of the NOME pair,
        // and only the current one decides the direction.
        ds.addIndex(QStringLiteral("PK"), c.fields, c.descFields);
        ds.addIndex(QStringLiteral("OUTRO"), QStringLiteral("CODIGO"));
        ds.setIndexName(QStringLiteral("PK"));
        ORDENA_GRID(ds, QStringLiteral("NOME"));
        EXPECT_EQ(indexNames(ds), (QStringList{"idxNOMEAsc", "idxNOMEDec"})) << c.name;
        EXPECT_EQ(ds.indexName(), c.expectedIndex) << c.name;
    }
}

TEST(OrdenaGrid, DefinitionsWithoutCurrentIndexGiveAscending)
{
    ClientDataSet ds(QStringLiteral("CdsPesq"));
    fill(ds);
    // A lone descending definition that is not current does not count as the order in force, so
    // the click sorts ascending.
    ds.addIndex(QStringLiteral("idxNOMEDec"), QStringLiteral("NOME"), QStringLiteral("NOME"));
    ORDENA_GRID(ds, QStringLiteral("NOME"));
    EXPECT_EQ(ds.indexName(), QStringLiteral("idxNOMEAsc"));
    EXPECT_EQ(names(ds), ascending);
}

TEST(OrdenaGrid, GoesToTheFirstRow)
{
    ClientDataSet ds(QStringLiteral("CdsPesq"));
    fill(ds);
    // Starting on the second row shows that the sort goes to the first record rather than keeping
    // the position. That record is Ana when ascending, then Carla after the second click turns the
    // order.
    ds.setRecNo(2);
    ORDENA_GRID(ds, QStringLiteral("NOME"));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Ana"));
    ORDENA_GRID(ds, QStringLiteral("NOME"));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Carla"));
}

TEST(OrdenaGrid, GridsHearOneChange)
{
    ClientDataSet ds(QStringLiteral("CdsPesq"));
    fill(ds);
    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    int layouts = 0;
    int others = 0;
    ds.addListener(
        [&](platform::DataSetEvent e) { (e == platform::DataSetEvent::LayoutChanged ? layouts : others)++; });
    ORDENA_GRID(ds, QStringLiteral("NOME"));
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(others, 0);
    EXPECT_FALSE(ds.controlsDisabled());
}
