#pragma once

#include <QString>

namespace platform::db {

// What a result column is, in the terms a dataset needs to hold it.
enum class FieldType
{
    Char,      // fixed-length text: read back without its trailing blanks
    VarChar,   // variable-length text
    SmallInt,  // 16-bit integer, read as int
    Integer,   // 32-bit integer, read as int
    BigInt,    // 64-bit integer, read as qlonglong
    Numeric,   // NUMERIC/DECIMAL with decimals, read exactly as platform::Currency
    Float,     // read as double
    Double,    // read as double
    Date,      // read as QDate
    Time,      // read as QTime
    Timestamp, // read as QDateTime (wall-clock value, no time zone)
    TextBlob,  // BLOB SUB_TYPE TEXT, read as QString
    Blob,      // any other BLOB, read as QByteArray
    Boolean,   // read as bool
    Other,
};

// One column of a result, as the engine describes it.
struct Field
{
    QString name;     // the column's name or alias in the statement
    QString relation; // the table it comes from, empty for an expression
    FieldType type = FieldType::Other;
    int sqlType = 0; // the engine's type code (SQL_TEXT, SQL_INT64, ...) without the null flag
    int subType = 0; // character set of a text, sub-type of a BLOB
    int size = 0;    // characters of a text, bytes of anything else
    int scale = 0;   // decimals of a NUMERIC/DECIMAL, 0 otherwise
    bool nullable = true;
};

} // namespace platform::db
