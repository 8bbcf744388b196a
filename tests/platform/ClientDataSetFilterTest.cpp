/*
 * Checks the filter expressions of a ClientDataSet built in memory from fieldDefs and
 * createDataSet, with four rows that cover each field type and two null OBS values. The first test
 * lists, for each expression, the CODIGO values visible in order and the record count. The other
 * tests cover how errors are reported and how filter text, the filtered flag, opening, posting and
 * sums interact. visibleCodes walks the filtered view from first to eof.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Four entities, with a null OBS on the first and the last.
void fill(ClientDataSet& ds)
{
    FieldDefs& d = ds.fieldDefs();
    d.add(QStringLiteral("CODIGO"), FieldType::Integer);
    d.add(QStringLiteral("NOME"), FieldType::String, 30);
    d.add(QStringLiteral("VALOR"), FieldType::Currency);
    d.add(QStringLiteral("DATA"), FieldType::Date);
    d.add(QStringLiteral("ATIVO"), FieldType::Boolean);
    d.add(QStringLiteral("IE"), FieldType::Integer);
    d.add(QStringLiteral("BALCO"), FieldType::String, 21);
    d.add(QStringLiteral("OBS"), FieldType::String, 10);
    ds.createDataSet();
    // Currency values are given as comma strings or integers. They convert on append, and the test
    // depends on these exact values.
    ds.appendRecord({1, QStringLiteral("Prefeitura"), QStringLiteral("100,50"), QDate(2016, 1, 1), true, 0,
                     QStringLiteral("111110100"), QVariant()});
    ds.appendRecord({2, QStringLiteral("Câmara"), 0, QDate(2016, 1, 15), false, 3, QStringLiteral("111110200"),
                     QStringLiteral("x")});
    ds.appendRecord({3, QStringLiteral("FUNDO O'Brien"), -20, QDate(2015, 12, 31), true, 1, QStringLiteral("211100000"),
                     QStringLiteral("y")});
    ds.appendRecord({4, QStringLiteral("prefeitura nova"), QStringLiteral("1234,5678"), QDate(2016, 2, 1), false, 35,
                     QStringLiteral("311100000"), QVariant()});
}

// Leaves the cursor at eof, because it walks the whole visible set.
std::vector<int> visibleCodes(ClientDataSet& ds)
{
    std::vector<int> codes;
    for (ds.first(); !ds.eof(); ds.next())
        codes.push_back(ds.fieldByName(QStringLiteral("CODIGO")).asInteger());
    return codes;
}

// caseInsensitive is passed to FilterOptions, and it defaults to a case-sensitive comparison.
struct FilterCase
{
    const char* filter;
    std::vector<int> expected;
    bool caseInsensitive = false;
};

} // namespace

TEST(ClientDataSetFilter, EachOperatorSelectsTheExpectedRows)
{
    // The cases show that literals may be on either side, a quoted '0' compares with an integer
    // field, and unquoted numbers use a dot while quoted ones use a comma. Quoted dates are
    // dd/mm/yyyy, and '' or NULL matches null. "<> 'x'" keeps null rows, AND binds tighter than OR
    // (so only 1 matches 1 OR (2 AND IE=35)), and field names may be bracketed or double-quoted.
    // The case option affects =, LIKE and IN.
    const FilterCase cases[] = {
        {"CODIGO = 2", {2}},
        {"codigo <> 2", {1, 3, 4}},
        {"CODIGO != 1", {2, 3, 4}},
        {"CODIGO < 3", {1, 2}},
        {"CODIGO > 3", {4}},
        {"CODIGO <= 3", {1, 2, 3}},
        {"CODIGO >= 3", {3, 4}},
        {"2 = CODIGO", {2}},
        {"3 < CODIGO", {4}},
        {"ie <> '0' and ie <> '1' and ie <> '2'", {2, 4}},
        {"VALOR > 100", {1, 4}},
        {"VALOR = '100,50'", {1}},
        {"VALOR < 0", {3}},
        {"VALOR = 1234.5678", {4}},
        {"DATA <= '31/12/2015'", {3}},
        {"DATA >= '01/01/2016' and DATA <= '31/01/2016'", {1, 2}},
        {"NOME = 'Câmara'", {2}},
        {"NOME = 'FUNDO O''Brien'", {3}},
        {"BALCO like '1111%'", {1, 2}},
        {"BALCO LIKE '%00000'", {3, 4}},
        {"NOME like '%feit%'", {1, 4}},
        {"BALCO like '11111_100'", {1}},
        {"NOME not like 'P%'", {2, 3, 4}},
        {"CODIGO in (1, 3)", {1, 3}},
        {"BALCO IN ('111110200', '311100000')", {2, 4}},
        {"CODIGO not in (1,3)", {2, 4}},
        {"OBS is null", {1, 4}},
        {"OBS IS NOT NULL", {2, 3}},
        {"OBS = ''", {1, 4}},
        {"OBS = NULL", {1, 4}},
        {"OBS <> 'x'", {1, 3, 4}},
        {"( (CODIGO = 1 ) OR (CODIGO = 2 ) )", {1, 2}},
        {"NOT (CODIGO = 1 OR CODIGO = 2) AND ATIVO = 'True'", {3}},
        {"CODIGO = 1 OR CODIGO = 2 AND IE = 35", {1}},
        {"ATIVO = 'False'", {2, 4}},
        {"[NOME] = 'Câmara'", {2}},
        {"\"NOME\" = 'Câmara'", {2}},
        {"BALCO = 111110100", {1}},
        {"nome = 'prefeitura'", {}},
        {"nome = 'prefeitura'", {1}, true},
        {"NOME like 'PREF%'", {}},
        {"NOME like 'PREF%'", {1, 4}, true},
        {"NOME in ('CÂMARA')", {2}, true},
        {"", {1, 2, 3, 4}},
    };
    // Each case builds a fresh dataset, so no filter or cursor state carries over.
    for (const FilterCase& c : cases) {
        const QString text = QString::fromUtf8(c.filter);
        ClientDataSet ds(QStringLiteral("CdsAux"));
        fill(ds);
        ds.setFilterOptions(FilterOptions{c.caseInsensitive});
        ds.setFilter(text);
        ds.setFiltered(true);
        EXPECT_EQ(visibleCodes(ds), c.expected) << c.filter << (c.caseInsensitive ? " (ignoring case)" : "");
        EXPECT_EQ(ds.recordCount(), static_cast<int>(c.expected.size())) << c.filter;
    }
}

TEST(ClientDataSetFilter, MalformedFiltersNameTheTextAndKeepThePreviousFilter)
{
    const char* bad[] = {
        "CODIGO = ", "CODIGO = 'abc", "XYZ = 1",        "(CODIGO = 1", "CODIGO 1",   "IE = 'abc'", "CODIGO = 1 AND",
        "DATA = 5",  "CODIGO = 1)",   "CODIGO IN 1, 2", "CODIGO IS 1", "NOME # 'a'", "CODIGO ! 1", "[NOME = 'a'",
    };
    // While filtering is on, setFilter parses at once. A bad expression throws a message naming
    // the dataset and the text, and the previous filter and its rows stay in force.
    for (const char* f : bad) {
        ClientDataSet ds(QStringLiteral("CdsAux"));
        fill(ds);
        ds.setFilter(QStringLiteral("CODIGO > 2"));
        ds.setFiltered(true);
        try {
            ds.setFilter(QString::fromUtf8(f));
            ADD_FAILURE() << "accepted: " << f;
        } catch (const DataSetError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("CdsAux: Expressão de filtro inválida"))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f))) << e.what();
        }
        EXPECT_EQ(ds.filter(), QStringLiteral("CODIGO > 2")) << f;
        EXPECT_EQ(visibleCodes(ds), (std::vector<int>{3, 4})) << f;
    }
}

TEST(ClientDataSetFilter, BadFilterIsReportedWhenSwitchedOn)
{
    ClientDataSet ds(QStringLiteral("CdsGerarLnc"));
    fill(ds);
    // While filtering is off, setFilter accepts an unknown field. The error comes when filtering
    // is switched on, and that leaves filtering off with every row visible.
    ds.setFilter(QStringLiteral("Receit = '12'"));
    EXPECT_THROW(ds.setFiltered(true), DataSetError);
    EXPECT_FALSE(ds.isFiltered());
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST(ClientDataSetFilter, FilterOffSetTextOnStandsOnFirstMatch)
{
    ClientDataSet ds(QStringLiteral("CdsGerarLnc"));
    fill(ds);
    // The cursor starts on the last record. Turning the filter on moves it to the first match, and
    // recNo counts within the filtered view, so it is 1.
    ds.last();
    ds.setFiltered(false);
    ds.setFilter(QStringLiteral(" BALCO = '111110200' "));
    ds.setFiltered(true);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    EXPECT_EQ(ds.recNo(), 1);
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST(ClientDataSetFilter, FilterSetWhileClosedAppliesWhenOpened)
{
    ClientDataSet ds(QStringLiteral("CdsAux"));
    // A filter given before any fields exist is parsed once fill creates the dataset, and applies
    // from then on.
    ds.setFilter(QStringLiteral("CODIGO >= 3"));
    ds.setFiltered(true);
    fill(ds);
    EXPECT_EQ(visibleCodes(ds), (std::vector<int>{3, 4}));
}

TEST(ClientDataSetFilter, PostedRowsFollowTheFilter)
{
    ClientDataSet ds(QStringLiteral("CdsAux"));
    fill(ds);
    ds.setFilter(QStringLiteral("ATIVO = 'True'"));
    ds.setFiltered(true);
    ASSERT_EQ(visibleCodes(ds), (std::vector<int>{1, 3}));
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("ATIVO")).setAsBoolean(false);
    // A post re-evaluates the filter. The edited record no longer matches and drops out, and the
    // appended record matches and shows up.
    ds.post();
    EXPECT_EQ(visibleCodes(ds), (std::vector<int>{3}));
    ds.appendRecord({5, QStringLiteral("Nova"), 1, QDate(2016, 3, 1), true, 0, QStringLiteral("1"), QVariant()});
    EXPECT_EQ(visibleCodes(ds), (std::vector<int>{3, 5}));
}

TEST(ClientDataSetFilter, SumsCoverTheRowsThatPassTheFilter)
{
    ClientDataSet ds(QStringLiteral("CdsMov"));
    fill(ds);
    ds.setFilterOptions(FilterOptions{true});
    ds.setFilter(QStringLiteral("balco like '1111%'"));
    ds.setFiltered(true);
    // Sums cover only the visible rows: 100,50 + 0. A new filter text is applied at once while
    // filtering is on, and CODIGO = 99 matches nothing, so the sum is Currency(). Unfiltered,
    // 100,50 + 0 - 20 + 1234,5678 = 1315,0678, and IE adds up to 0 + 3 + 1 + 35 = 39.
    EXPECT_EQ(ds.sumCurrency(QStringLiteral("VALOR")), *Currency::parse(QStringLiteral("100,5")));
    ds.setFilter(QStringLiteral("CODIGO = 99"));
    EXPECT_EQ(ds.sumCurrency(QStringLiteral("VALOR")), Currency());
    ds.setFiltered(false);
    EXPECT_EQ(ds.sumCurrency(QStringLiteral("VALOR")), *Currency::parse(QStringLiteral("1315,0678")));
    EXPECT_DOUBLE_EQ(ds.sumFloat(QStringLiteral("IE")), 39.0);
}
