/*
 * Checks Field conversions on a ClientDataSet holding one field of each kind. The fixture leaves a
 * single freshly appended row being edited. Values are set and read back as Brazilian text, parsed
 * from such text, converted between kinds, cut to width and looked up by name in any case. Bad
 * input raises ConversionError or DataSetError. The last tests check that FieldDefs rejects
 * duplicate names ignoring case, while DataSetBuilder renames them with numeric suffixes. Lookup
 * must keep working for many fields and after a copy.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class DataSetField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs& d = ds.fieldDefs();
        d.add(QStringLiteral("TEXTO"), FieldType::String, 5);
        d.add(QStringLiteral("CHAVE"), FieldType::FixedChar, 6);
        d.add(QStringLiteral("CURTO"), FieldType::SmallInt);
        d.add(QStringLiteral("INTEIRO"), FieldType::Integer);
        d.add(QStringLiteral("GRANDE"), FieldType::LargeInt);
        d.add(QStringLiteral("REAL"), FieldType::Float);
        d.add(QStringLiteral("VALOR"), FieldType::Currency);
        FieldDef bcd;
        bcd.name = QStringLiteral("NUMERICO");
        bcd.type = FieldType::Bcd;
        bcd.size = 2;
        bcd.precision = 14;
        d.add(bcd);
        d.add(QStringLiteral("DATA"), FieldType::Date);
        d.add(QStringLiteral("HORA"), FieldType::Time);
        d.add(QStringLiteral("MOMENTO"), FieldType::DateTime);
        d.add(QStringLiteral("FLAG"), FieldType::Boolean);
        d.add(QStringLiteral("MEMO"), FieldType::Memo);
        d.add(QStringLiteral("BINARIO"), FieldType::Blob);
        ds.createDataSet();
        // append leaves a new empty row being inserted, so every test can write fields without
        // calling edit.
        ds.append();
    }

    Field& f(const char* name) { return ds.fieldByName(QString::fromUtf8(name)); }

    ClientDataSet ds{QStringLiteral("CdsAux")};
};

} // namespace

TEST_F(DataSetField, TextFormsFollowTheBrazilianSettings)
{
    // Float drops a zero fraction ("3"), and Currency shows only its significant decimals. A
    // DateTime at midnight omits the time, and a null of any kind reads as empty text.
    const struct
    {
        const char* field;
        QVariant value;
        const char* text;
    } cases[] = {
        {"TEXTO", QStringLiteral("abc"), "abc"},
        {"CHAVE", QStringLiteral("01  "), "01  "},
        {"CURTO", -7, "-7"},
        {"INTEIRO", 2016, "2016"},
        {"GRANDE", QVariant(qlonglong(12345678901LL)), "12345678901"},
        {"REAL", 12.5, "12,5"},
        {"REAL", 3.0, "3"},
        {"REAL", -0.25, "-0,25"},
        {"VALOR", QVariant::fromValue(Currency::fromUnits(12345000)), "1234,5"},
        {"VALOR", QVariant::fromValue(Currency::fromUnits(-1)), "-0,0001"},
        {"NUMERICO", QVariant::fromValue(Currency::fromInt(10)), "10"},
        {"DATA", QDate(2016, 3, 5), "05/03/2016"},
        {"HORA", QTime(14, 30, 5), "14:30:05"},
        {"MOMENTO", QDateTime(QDate(2016, 3, 5), QTime(0, 0)), "05/03/2016"},
        {"MOMENTO", QDateTime(QDate(2016, 3, 5), QTime(14, 30, 5)), "05/03/2016 14:30:05"},
        {"FLAG", true, "True"},
        {"FLAG", false, "False"},
        {"MEMO", QStringLiteral("linha 1\r\nlinha 2"), "linha 1\r\nlinha 2"},
        {"DATA", QVariant(), ""},
        {"VALOR", QVariant(), ""},
    };
    // All cases share one row, so each overwrites its field before reading it back.
    for (const auto& c : cases) {
        f(c.field).setValue(c.value);
        EXPECT_EQ(f(c.field).asString(), QString::fromUtf8(c.text)) << c.field << " " << c.text;
    }
}

TEST_F(DataSetField, SetAsStringReadsTheBrazilianForms)
{
    f("REAL").setAsString(QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(f("REAL").asFloat(), 1234.5);
    f("VALOR").setAsString(QStringLiteral("0,1"));
    EXPECT_EQ(f("VALOR").asCurrency(), Currency::fromUnits(1000));
    // Unpadded day and month and a two-digit year are accepted, with 16 read as 2016.
    f("DATA").setAsString(QStringLiteral("5/3/16"));
    EXPECT_EQ(f("DATA").asDate(), QDate(2016, 3, 5));
    f("MOMENTO").setAsString(QStringLiteral("31/12/2015 23:59"));
    // Date-times parsed from text are expected back in UTC.
    EXPECT_EQ(f("MOMENTO").asDateTime(), QDateTime(QDate(2015, 12, 31), QTime(23, 59), Qt::UTC));
    f("HORA").setAsString(QStringLiteral("8:05"));
    EXPECT_EQ(f("HORA").asTime(), QTime(8, 5));
    // Boolean text is matched ignoring case, and "t" is accepted while "S" is refused below.
    f("FLAG").setAsString(QStringLiteral("t"));
    EXPECT_TRUE(f("FLAG").asBoolean());
    f("FLAG").setAsString(QStringLiteral("FALSE"));
    EXPECT_FALSE(f("FLAG").asBoolean());
    // Surrounding blanks are trimmed before parsing, and empty text stores null.
    f("INTEIRO").setAsString(QStringLiteral(" 42 "));
    EXPECT_EQ(f("INTEIRO").asInteger(), 42);
    f("INTEIRO").setAsString(QString());
    EXPECT_TRUE(f("INTEIRO").isNull());

    // The message names the dataset, the field and the rejected text.
    try {
        f("INTEIRO").setAsString(QStringLiteral("12a"));
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CdsAux: Campo 'INTEIRO': '12a' não é um valor inteiro válido"));
    }
    // A dot thousands separator is refused, as are 31 February and 40000, which lies outside the
    // SmallInt range of -32768 to 32767.
    EXPECT_THROW(f("REAL").setAsString(QStringLiteral("1.234,5")), ConversionError);
    EXPECT_THROW(f("DATA").setAsString(QStringLiteral("31/02/2016")), ConversionError);
    EXPECT_THROW(f("FLAG").setAsString(QStringLiteral("S")), ConversionError);
    EXPECT_THROW(f("CURTO").setAsInteger(40000), ConversionError);
}

TEST_F(DataSetField, ReadingAsOtherKinds)
{
    f("TEXTO").setAsString(QStringLiteral("12"));
    EXPECT_EQ(f("TEXTO").asInteger(), 12);
    // Float to integer rounds half to even: 2.5 gives 2 but 3.5 gives 4. The same 3.5 as Currency
    // is 35000 ten-thousandths.
    f("REAL").setAsFloat(2.5);
    EXPECT_EQ(f("REAL").asInteger(), 2) << "halves round to even";
    f("REAL").setAsFloat(3.5);
    EXPECT_EQ(f("REAL").asInteger(), 4);
    EXPECT_EQ(f("REAL").asCurrency(), Currency::fromUnits(35000));
    f("VALOR").setAsFloat(0.1 + 0.2);
    EXPECT_EQ(f("VALOR").asString(), QStringLiteral("0,3"));
    f("INTEIRO").setAsFloat(7.5);
    EXPECT_EQ(f("INTEIRO").asInteger(), 8);
    f("MOMENTO").setAsDate(QDate(2016, 1, 31));
    EXPECT_EQ(f("MOMENTO").asDate(), QDate(2016, 1, 31));
    // A Date field drops the time of a DateTime written into it and reads back midnight.
    f("DATA").setAsDateTime(QDateTime(QDate(2016, 2, 29), QTime(10, 0)));
    EXPECT_EQ(f("DATA").asString(), QStringLiteral("29/02/2016"));
    EXPECT_EQ(f("DATA").asDateTime().time(), QTime(0, 0));
    f("TEXTO").setAsInteger(7);
    EXPECT_EQ(f("TEXTO").asString(), QStringLiteral("7"));
    // Boolean to date and non-numeric text to integer both throw ConversionError.
    EXPECT_THROW(f("FLAG").asDate(), ConversionError);
    f("TEXTO").setAsString(QStringLiteral("x"));
    EXPECT_THROW(f("TEXTO").asInteger(), ConversionError);

    // Nulls read as nothing.
    EXPECT_EQ(f("GRANDE").asLargeInt(), 0);
    EXPECT_EQ(f("NUMERICO").asCurrency(), Currency());
    // DATA still holds the date set earlier in this test, so it is cleared before the null read is
    // checked.
    EXPECT_FALSE(f("DATA").isNull());
    f("DATA").clear();
    EXPECT_FALSE(f("DATA").asDate().isValid());
    // FLAG is never written in this test's row, so it is null and reads as false.
    EXPECT_TRUE(f("FLAG").isNull());
    EXPECT_FALSE(f("FLAG").asBoolean());
    // Reading the now-null Date as a Float still throws ConversionError.
    EXPECT_THROW(f("DATA").asFloat(), ConversionError);
}

TEST_F(DataSetField, TextIsCutToTheFieldSizeAndEmptyTextIsNull)
{
    // String text longer than the width 5 is cut to five characters, while FixedChar text shorter
    // than its width 6 is not padded.
    f("TEXTO").setAsString(QStringLiteral("abcdefgh"));
    EXPECT_EQ(f("TEXTO").asString(), QStringLiteral("abcde"));
    f("CHAVE").setAsString(QStringLiteral("01"));
    EXPECT_EQ(f("CHAVE").asString(), QStringLiteral("01")) << "fixed text is kept as given";
    f("TEXTO").setAsString(QString());
    EXPECT_TRUE(f("TEXTO").isNull());
    f("BINARIO").setAsBytes(QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(f("BINARIO").asBytes(), QByteArray("\x00\x01\xFF", 3));
}

TEST_F(DataSetField, UnknownFieldNamesTheFieldAndTheDataset)
{
    // Lookup in any case returns the same Field object. findField returns nullptr for an unknown
    // name, where fieldByName throws.
    EXPECT_EQ(&f("texto"), &f("TEXTO"));
    EXPECT_EQ(ds.findField(QStringLiteral("X")), nullptr);
    try {
        ds.fieldByName(QStringLiteral("X"));
        ADD_FAILURE();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CdsAux: Campo 'X' não encontrado"));
    }
}

TEST(DataSetFieldDefs, NamesAreUniqueIgnoringCase)
{
    FieldDefs defs;
    defs.add(QStringLiteral("Codigo"), FieldType::Integer);
    EXPECT_THROW(defs.add(QStringLiteral("CODIGO"), FieldType::String), DataSetError);
    // Case folding keeps accents, so "código" does not match "Codigo".
    EXPECT_EQ(defs.indexOf(QStringLiteral("código")), -1);
    EXPECT_EQ(defs.indexOf(QStringLiteral("CODIGO")), 0);

    // Unlike FieldDefs, the builder keeps a duplicate but renames each later clash with _1, then
    // _2, keeping the case it was given.
    DataSetBuilder builder;
    builder.addField(QStringLiteral("NOME"), FieldType::String, 10);
    builder.addField(QStringLiteral("nome"), FieldType::String, 10);
    builder.addField(QStringLiteral("NOME"), FieldType::Integer);
    EXPECT_EQ(builder.fieldDefs().names(), (QStringList{"NOME", "nome_1", "NOME_2"}));
}

// A table of a hundred columns (the entity's, read for every report header)
// finds each of its fields by any case of its name, accented ones included,
// after its index has grown many times; names it lacks stay absent.
TEST(DataSetFieldDefs, ManyFieldsAreFoundIgnoringCase)
{
    FieldDefs defs;
    for (int i = 0; i < 150; ++i)
        defs.add(QStringLiteral("Campo_%1").arg(i), FieldType::Integer);
    defs.add(QStringLiteral("Ação"), FieldType::String);
    for (int i = 0; i < 150; ++i) {
        EXPECT_EQ(defs.indexOf(QStringLiteral("CAMPO_%1").arg(i)), i);
        EXPECT_EQ(defs.indexOf(QStringLiteral("campo_%1").arg(i)), i);
    }
    EXPECT_EQ(defs.indexOf(QStringLiteral("AÇÃO")), 150);
    EXPECT_EQ(defs.indexOf(QStringLiteral("ação")), 150);
    // Campo_150 was never added, since the loop stops at 149 and index 150 holds "Ação".
    EXPECT_EQ(defs.indexOf(QStringLiteral("Acao")), -1);
    EXPECT_EQ(defs.indexOf(QStringLiteral("Campo_150")), -1);
    EXPECT_THROW(defs.add(QStringLiteral("CAMPO_99"), FieldType::String), DataSetError);

    // The copy keeps its own lookup, so clearing the original leaves the copy's names resolvable.
    FieldDefs copia = defs;
    defs.clear();
    EXPECT_EQ(defs.indexOf(QStringLiteral("Campo_1")), -1);
    EXPECT_EQ(copia.indexOf(QStringLiteral("CAMPO_1")), 1);
}
