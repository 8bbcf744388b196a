/*
 * Runs a table of dataset misuses, each on a fresh open table with a required integer CODIGO and
 * an optional integer VALOR. Each case checks the DataSetError raised: its kind, the dataset name,
 * the field name when one applies, and a message beginning with the dataset name. A last test
 * checks that asking a ReconcileError for an absent field throws FieldNotFound naming that field.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

// The case's name as a test name: letters and digits, the rest as "_".
std::string caseName(const char* name)
{
    std::string out(name);
    // For example "required field left empty" becomes "required_field_left_empty", since gtest
    // accepts only letters, digits and underscores in parameterized test names.
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return out;
}

// The application-wide handler words its message from the kind and the names
// the error carries, never from the dataset's own message.
struct KindCase
{
    const char* name;
    std::function<void(ClientDataSet&)> action;
    DataSetErrorKind kind;
    const char* fieldName;
};

// Lets gtest print a failing case by its name instead of a raw byte dump of the struct.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataSetErrorKinds : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(DataSetErrorKinds, NameWhatWentWrong)
{
    const KindCase& c = GetParam();
    ClientDataSet ds(QStringLiteral("CdsX"));
    ds.fieldDefs().add(QStringLiteral("CODIGO"), FieldType::Integer, 0, true);
    ds.fieldDefs().add(QStringLiteral("VALOR"), FieldType::Integer);
    ds.createDataSet();
    try {
        c.action(ds);
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.kind(), c.kind);
        EXPECT_EQ(e.dataSetName(), QStringLiteral("CdsX"));
        // An empty expected name means the error must carry no field name.
        EXPECT_EQ(e.fieldName(), QString::fromUtf8(c.fieldName));
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("CdsX: "))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dataset, DataSetErrorKinds,
    ::testing::Values(
        KindCase{"unknown field", [](ClientDataSet& ds) { ds.fieldByName(QStringLiteral("SALDO")); },
                 DataSetErrorKind::FieldNotFound, "SALDO"},
        KindCase{"required field left empty",
                 [](ClientDataSet& ds) {
                     ds.append();
                     ds.fieldByName(QStringLiteral("VALOR")).setAsInteger(5);
                     ds.post();
                 },
                 DataSetErrorKind::RequiredFieldMissing, "CODIGO"},
        KindCase{"write outside edit mode",
                 [](ClientDataSet& ds) {
                     // appendRecord posts its row and leaves the dataset out of edit mode, so the
                     // field write that follows is refused.
                     ds.appendRecord({1, 2});
                     ds.fieldByName(QStringLiteral("VALOR")).setAsInteger(5);
                 },
                 DataSetErrorKind::NotEditing, ""},
        KindCase{"post outside edit mode", [](ClientDataSet& ds) { ds.post(); }, DataSetErrorKind::NotEditing, ""},
        KindCase{"closed dataset",
                 [](ClientDataSet& ds) {
                     // Closing first makes append meet a closed table rather than an empty one.
                     ds.close();
                     ds.append();
                 },
                 DataSetErrorKind::ClosedDataSet, ""},
        KindCase{"delete on no rows", [](ClientDataSet& ds) { ds.deleteRecord(); }, DataSetErrorKind::EmptyDataSet, ""},
        KindCase{"unknown index", [](ClientDataSet& ds) { ds.setIndexName(QStringLiteral("IDX")); },
                 DataSetErrorKind::Other, ""}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return caseName(info.param.name); });

TEST(DataSetErrorKind, ARefusedChangeWithoutTheFieldNamesIt)
{
    // Default-constructed, it has no SALDO value to give back.
    ReconcileError refused;
    try {
        refused.value(QStringLiteral("SALDO"));
        FAIL() << "no error";
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.kind(), DataSetErrorKind::FieldNotFound);
        EXPECT_EQ(e.fieldName(), QStringLiteral("SALDO"));
    }
}

} // namespace
