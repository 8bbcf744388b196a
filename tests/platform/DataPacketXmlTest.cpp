/*
 * Exercises ClientDataSet's XML data-packet reading and writing, using a sample file from the
 * source tree and byte strings built here. Loading must recover the field definitions, typed
 * values, nulls and each row's update status, whatever encoding the bytes come in. Saving then
 * reloading must keep every field kind, the definitions and the pending change log together with
 * its originals. A dataset given a file name loads it on open and writes it on close. Unreadable
 * or malformed input throws a FileError that names the path and leaves the dataset inactive.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QString sourceDir()
{
    // When the QV_SOURCE_DIR variable is unset this returns an empty string, and the sample path
    // then starts at the filesystem root.
    return qEnvironmentVariable("QV_SOURCE_DIR");
}

QString ansiFile()
{
    return sourceDir() + QStringLiteral("/tests/platform/data/QV_Receitas_ansi.xml");
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Checks the three rows of the accounting product's file, whatever its encoding.
void expectAnsiFileRows(ClientDataSet& ds)
{
    // fieldByName ignores case, which is why "tipo" finds the field the file declares as "Tipo".
    auto f = [&](const char* name) -> Field& { return ds.fieldByName(QString::fromUtf8(name)); };
    // This ASSERT returns only from the helper, so the calling test carries on after a wrong
    // count.
    ASSERT_EQ(ds.recordCount(), 3);
    ds.first();
    EXPECT_EQ(f("CODIGO").asString(), QStringLiteral("1.1.1.2.00.00"));
    EXPECT_EQ(f("ESPECIFICACAO").asString(), QStringLiteral("Impostos sobre o Patrimônio e a Renda"));
    EXPECT_EQ(f("tipo").asString(), QStringLiteral("Sintética"));
    EXPECT_EQ(f("CODTIPO").asString(), QStringLiteral("01"));
    EXPECT_EQ(f("NIVEL").asInteger(), 4);
    EXPECT_EQ(f("SEQUENCIA").asInteger(), 1);
    EXPECT_EQ(f("CHAVE").asLargeInt(), 12345678901LL);
    EXPECT_EQ(f("ALIQUOTA").asString(), QStringLiteral("2,5"));
    EXPECT_EQ(f("SALDO").asCurrency(), Currency::fromUnits(12345678));
    EXPECT_EQ(f("VALOR").asString(), QStringLiteral("99,9"));
    EXPECT_EQ(f("DATA").asDate(), QDate(2016, 1, 31));
    EXPECT_EQ(f("HORA").asTime(), QTime(8, 30, 15));
    // ALTERADO keeps its 500 ms in the stored value, but its text form shows whole seconds only.
    EXPECT_EQ(f("ALTERADO").asDateTime().time(), QTime(17, 45, 30, 500));
    EXPECT_EQ(f("ALTERADO").asString(), QStringLiteral("31/01/2016 17:45:30"));
    EXPECT_TRUE(f("ATIVO").asBoolean());
    EXPECT_EQ(f("OBS").asString(), QStringLiteral("Primeira linha\r\nSegunda \"linha\" & fim"));
    // The bytes include a zero, so the length 3 is passed explicitly instead of stopping at the
    // first zero byte.
    EXPECT_EQ(f("LOGO").asBytes(), QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Unmodified);

    ds.next();
    EXPECT_EQ(f("CODIGO").asString(), QStringLiteral("1.1.2.0.00.00"));
    // The second row leaves NIVEL and SALDO null, while ATIVO holds an explicit false rather than
    // null.
    EXPECT_TRUE(f("NIVEL").isNull());
    EXPECT_TRUE(f("SALDO").isNull());
    EXPECT_FALSE(f("ATIVO").asBoolean());
    EXPECT_FALSE(f("ATIVO").isNull());

    ds.next();
    EXPECT_EQ(f("ESPECIFICACAO").asString(), QStringLiteral("Dedução da Receita"));
    EXPECT_EQ(f("SALDO").asString(), QStringLiteral("-0,01"));
    EXPECT_EQ(f("DATA").asString(), QStringLiteral("31/12/2016"));
    // The third row is a pending insert in the change log, and it is the one change counted for
    // the whole dataset.
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Inserted);
    EXPECT_EQ(ds.changeCount(), 1);
}

} // namespace

TEST(DataPacketXml, ReadsAnAnsiFileWithoutDeclaredEncoding)
{
    ClientDataSet ds(QStringLiteral("CdsREC"));
    ds.loadFromFile(ansiFile());
    ASSERT_TRUE(ds.isActive());

    const FieldDefs& d = ds.fieldDefs();
    ASSERT_EQ(d.count(), 16);
    // Expected name, type and size by position. Size is 0 for kinds without a width. For VALOR
    // (Bcd) the size is 2, and its precision of 15 is checked separately below.
    const struct
    {
        const char* name;
        FieldType type;
        int size;
    } expected[] = {
        {"codigo", FieldType::String, 13},    {"ESPECIFICACAO", FieldType::String, 250},
        {"Tipo", FieldType::String, 20},      {"CODTIPO", FieldType::FixedChar, 2},
        {"NIVEL", FieldType::SmallInt, 0},    {"SEQUENCIA", FieldType::Integer, 0},
        {"CHAVE", FieldType::LargeInt, 0},    {"ALIQUOTA", FieldType::Float, 0},
        {"SALDO", FieldType::Currency, 0},    {"VALOR", FieldType::Bcd, 2},
        {"DATA", FieldType::Date, 0},         {"HORA", FieldType::Time, 0},
        {"ALTERADO", FieldType::DateTime, 0}, {"ATIVO", FieldType::Boolean, 0},
        {"OBS", FieldType::Memo, 0},          {"LOGO", FieldType::Blob, 0},
    };
    for (int i = 0; i < d.count(); ++i) {
        EXPECT_EQ(d.at(i).name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(d.at(i).type, expected[i].type) << expected[i].name;
        EXPECT_EQ(d.at(i).size, expected[i].size) << expected[i].name;
    }
    // Index 5 is SEQUENCIA, whose required flag comes from the file.
    EXPECT_TRUE(d.at(5).required);
    EXPECT_EQ(d.at(9).precision, 15);
    expectAnsiFileRows(ds);

    // With an index on codigo, findKey searches by that key and moves to the match, the second
    // row, whose description is "Taxas".
    ds.setIndexFieldNames(QStringLiteral("codigo"));
    EXPECT_TRUE(ds.findKey({QStringLiteral("1.1.2.0.00.00")}));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("ESPECIFICACAO")).asString(), QStringLiteral("Taxas"));
}

TEST(DataPacketXml, ReadsTheOtherEncodingsTheProductsFilesComeIn)
{
    const QByteArray ansi = readAll(ansiFile());
    // Everything from the DATAPACKET tag on, so each variant can put its own declaration or
    // byte-order mark in front.
    const QByteArray body = ansi.mid(ansi.indexOf("<DATAPACKET"));
    const QString text = QString::fromLatin1(body); // the file is Windows-1252; its accents are Latin-1 too
    // In the first variant the loader must not rely on the UTF-8 declaration, because the accented
    // bytes there are single-byte Windows-1252 characters. All four forms must yield the same
    // three rows.
    const QByteArray variants[] = {
        // declared UTF-8 but written in ANSI, as some files of the accounting product are
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n") + body,
        // declared and really UTF-8
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + text.toUtf8(),
        // UTF-8 with a byte-order mark and no declaration
        QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
        // declared Windows-1252
        QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + body,
    };
    int n = 0;
    for (const QByteArray& bytes : variants) {
        // Tags any failure with the variant's index, since expectAnsiFileRows cannot tell the
        // variants apart.
        SCOPED_TRACE(n++);
        ClientDataSet ds(QStringLiteral("CdsREC"));
        ds.loadFromByteArray(bytes);
        expectAnsiFileRows(ds);
    }
}

TEST(DataPacketXml, ReadsTheFixedCharAttributeAndMissingOptionalAttributes)
{
    // A string field with fixedchar="true" becomes FixedChar and keeps its trailing blank.
    // "string.uni" with no WIDTH maps to plain String. The row's undeclared DESCONHECIDO attribute
    // is ignored rather than rejected.
    const QByteArray bytes = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                             "<FIELD attrname=\"K\" fieldtype=\"string\" fixedchar=\"true\" WIDTH=\"3\"/>"
                             "<FIELD attrname=\"N\" fieldtype=\"string.uni\"/>"
                             "</FIELDS></METADATA><ROWDATA><ROW K=\"AB \" N=\"x\" DESCONHECIDO=\"1\"/>"
                             "</ROWDATA></DATAPACKET>";
    ClientDataSet ds;
    ds.loadFromByteArray(bytes);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("K")).dataType(), FieldType::FixedChar);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("K")).asString(), QStringLiteral("AB "));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("N")).dataType(), FieldType::String);
    EXPECT_EQ(ds.fieldByName(QStringLiteral("N")).asString(), QStringLiteral("x"));
}

TEST(DataPacketXml, RoundTripKeepsEveryKindOfValueAndThePendingChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));

    ClientDataSet ds(QStringLiteral("CdsLog"));
    FieldDefs& d = ds.fieldDefs();
    // The fourth argument of add marks STATUS as required.
    d.add(QStringLiteral("STATUS"), FieldType::FixedChar, 11, true);
    d.add(QStringLiteral("DESCRICAO"), FieldType::String, 5000);
    d.add(QStringLiteral("CURTO"), FieldType::SmallInt);
    d.add(QStringLiteral("REGISTRO"), FieldType::Integer);
    d.add(QStringLiteral("GRANDE"), FieldType::LargeInt);
    d.add(QStringLiteral("REAL"), FieldType::Float);
    d.add(QStringLiteral("VALOR"), FieldType::Currency);
    // Bcd needs a precision as well as a size, and the add shorthand takes no precision, so a
    // FieldDef is filled in and added whole.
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
    // One value per field, in definition order, each chosen for an edge case. The text holds
    // XML-special, quote, tab and line-break characters. SmallInt and Integer sit at their limits,
    // and the LargeInt cannot be held exactly by a double. Also covered: a double with no exact
    // binary form, a leap day, milliseconds, and bytes that include a zero and markup characters.
    const QVariantList full = {
        QStringLiteral("ERRO"),
        QStringLiteral("Descrição <com> \"aspas\", 'apóstrofo' & quebra\r\nde linha\ttab"),
        -32768,
        2147483647,
        QVariant(qlonglong(-9007199254740993LL)),
        0.1,
        QVariant::fromValue(Currency::fromUnits(-12345678901234LL)),
        QVariant::fromValue(Currency::fromUnits(9999900)),
        QDate(2016, 2, 29),
        QTime(23, 59, 59, 7),
        QDateTime(QDate(2016, 10, 16), QTime(0, 0)),
        true,
        QStringLiteral("memo — com travessão e €"),
        QByteArray("\x00<&\"\xFF", 5),
    };
    ds.appendRecord(full);
    // Shorter value lists leave the remaining fields null, which is why the second row's DESCRICAO
    // reads null after reloading.
    ds.appendRecord({QStringLiteral("ADVERTENCIA")});
    ds.appendRecord({QStringLiteral("ERRO"), QStringLiteral("será alterado"), 1});
    ds.appendRecord({QStringLiteral("ERRO"), QStringLiteral("será excluído")});
    // Folds the four appends into the base data so they no longer count as changes; only what
    // follows is pending.
    ds.mergeChangeLog();
    // Pending: one modification (a value made null), one delete, one insert.
    ASSERT_TRUE(ds.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("será alterado")}));
    ds.edit();
    ds.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("alterado"));
    // clear makes CURTO null, so the modification stores a null over the original 1.
    ds.fieldByName(QStringLiteral("CURTO")).clear();
    ds.post();
    ASSERT_TRUE(ds.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("será excluído")}));
    ds.deleteRecord();
    // Appended after the merge, this row is the pending insert.
    ds.appendRecord({QStringLiteral("NOVO")});
    ds.saveToFile(path);

    const QByteArray bytes = readAll(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    EXPECT_TRUE(bytes.contains("<DATAPACKET Version=\"2.0\">"));
    // FixedChar is written as the "fixed" type, while the reader above also accepted string with
    // fixedchar="true".
    EXPECT_TRUE(bytes.contains("fieldtype=\"fixed\""));

    ClientDataSet back(QStringLiteral("CdsLOG1"));
    back.loadFromFile(path);
    ASSERT_EQ(back.fieldDefs().count(), ds.fieldDefs().count());
    for (int i = 0; i < ds.fieldDefs().count(); ++i) {
        const FieldDef& a = ds.fieldDefs().at(i);
        const FieldDef& b = back.fieldDefs().at(i);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.type, a.type) << a.name.toStdString();
        EXPECT_EQ(b.size, a.size) << a.name.toStdString();
        EXPECT_EQ(b.required, a.required) << a.name.toStdString();
    }
    // Index 7 is NUMERICO, whose precision of 14 must come back separately from its size.
    EXPECT_EQ(back.fieldDefs().at(7).precision, 14);
    // Four rows were appended, one is deleted and one is inserted, so four remain visible. The
    // three pending changes are the modification, the delete and the insert.
    EXPECT_EQ(back.recordCount(), 4);
    EXPECT_EQ(back.changeCount(), 3);
    back.first();
    for (int i = 0; i < back.fieldCount(); ++i) {
        // The DateTime reads back as UTC, so its expected value is rebuilt with Qt::UTC instead of
        // taken from the local-time value written.
        const QVariant expected = ds.fieldDefs().at(i).type == FieldType::DateTime
                                      ? QVariant(QDateTime(QDate(2016, 10, 16), QTime(0, 0), Qt::UTC))
                                      : full[i];
        // Currency and Bcd are compared as Currency amounts. For NUMERICO the source is Currency
        // 9999900 units, that is 999,99, written into a Bcd field.
        if (ds.fieldDefs().at(i).type == FieldType::Currency || ds.fieldDefs().at(i).type == FieldType::Bcd)
            EXPECT_EQ(back.field(i).asCurrency(), expected.value<Currency>()) << i;
        else
            EXPECT_EQ(back.field(i).value(), expected) << back.field(i).fieldName().toStdString();
    }
    // Rows follow append order with the deleted one skipped: ADVERTENCIA, then the modified row,
    // then the insert.
    back.next();
    EXPECT_TRUE(back.fieldByName(QStringLiteral("DESCRICAO")).isNull());
    back.next();
    EXPECT_EQ(back.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("alterado"));
    EXPECT_TRUE(back.fieldByName(QStringLiteral("CURTO")).isNull());
    EXPECT_EQ(back.updateStatus(), UpdateStatus::Modified);
    back.next();
    EXPECT_EQ(back.fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("NOVO"));
    EXPECT_EQ(back.updateStatus(), UpdateStatus::Inserted);

    // The originals came back too: cancelling gives the table as merged.
    back.cancelUpdates();
    // Undoing the three changes drops the insert and restores both the deleted row and the
    // modified row's original values.
    EXPECT_EQ(back.recordCount(), 4);
    ASSERT_TRUE(back.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("será alterado")}));
    EXPECT_EQ(back.fieldByName(QStringLiteral("CURTO")).asInteger(), 1);
    EXPECT_TRUE(back.locate(QStringLiteral("DESCRICAO"), {QStringLiteral("será excluído")}));
}

TEST(DataPacketXml, ADatasetBoundToAFileLoadsItOnOpenAndWritesItOnClose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CHAVE_LNC.XML"));
    {
        ClientDataSet keys(QStringLiteral("CdsChaveLnc"));
        keys.fieldDefs().add(QStringLiteral("ChaveArquivo"), FieldType::FixedChar, 152);
        keys.fieldDefs().add(QStringLiteral("Sequencia"), FieldType::Integer);
        // With a file name bound, appending writes nothing yet; the file appears once close runs.
        keys.setFileName(path);
        keys.createDataSet();
        // "10" followed by 150 zeros, 152 characters in all, which fills the FixedChar width
        // exactly.
        keys.appendRecord({QStringLiteral("10") + QString(150, u'0'), 7});
        EXPECT_FALSE(QFile::exists(path));
        keys.close();
    }
    ASSERT_TRUE(QFile::exists(path));
    ClientDataSet again(QStringLiteral("CdsChaveLnc"));
    again.setFileName(path);
    // again declares no fields, so open reads the definitions as well as the rows from the bound
    // file.
    again.open();
    EXPECT_EQ(again.recordCount(), 1);
    EXPECT_EQ(again.fieldByName(QStringLiteral("Sequencia")).asInteger(), 7);
    EXPECT_EQ(again.fieldByName(QStringLiteral("ChaveArquivo")).asString().size(), 152);
}

TEST(DataPacketXml, UnreadableOrMalformedFilesNameTheFile)
{
    QTemporaryDir dir;
    // Each file must be rejected with the same message. The cases are truncated XML, well-formed
    // XML of another kind, an empty file, an unsupported field type, a non-integer value for an i4
    // field, and a FIELD element inside ROWDATA.
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"truncado.xml", "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"},
        {"outro.xml", "<?xml version=\"1.0\"?><html><body/></html>"},
        {"vazio.xml", ""},
        {"tipo.xml",
         "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"nested\"/></FIELDS></METADATA></DATAPACKET>"},
        {"valor.xml", "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                      "<ROWDATA><ROW A=\"doze\"/></ROWDATA></DATAPACKET>"},
        // A field declared after a row would leave that row shorter than the field list.
        {"campo_depois.xml",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>"
         "</FIELDS></METADATA><ROWDATA><ROW A=\"1\"/><FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"5\"/>"
         "</ROWDATA></DATAPACKET>"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        ClientDataSet ds(QStringLiteral("CdsEnt"));
        // A load that does not throw is recorded with ADD_FAILURE. Any exception other than
        // FileError escapes and fails the test.
        try {
            ds.loadFromFile(path);
            ADD_FAILURE() << c.name;
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("não é um conjunto de dados XML válido"))) << e.what();
        }
        EXPECT_FALSE(ds.isActive()) << c.name;
    }
    ClientDataSet ds(QStringLiteral("CdsEnt"));
    // A file that does not exist raises FileError naming its path, both through loadFromFile and
    // through open on a bound dataset.
    const QString missing = dir.filePath(QStringLiteral("TIPO_ORGAO.XML"));
    try {
        ds.loadFromFile(missing);
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.what();
    }
    ds.setFileName(missing);
    EXPECT_THROW(ds.open(), FileError);
}
