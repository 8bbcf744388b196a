/*
 * Moves values between QVariant and the engine's XSQLVAR buffers. encode chooses the engine type
 * from the QVariant's own type, fills a buffer and a null indicator owned by the caller, and
 * points the XSQLVAR at them, so both must live until the statement has executed. decode reads a
 * fetched column by its described type. BLOB contents go through callbacks, so this code never
 * opens a BLOB itself, and fieldType maps a described column to FieldType.
 */
#include "platform/db/SqlValues.h"

#include "platform/text/Currency.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/Win1252.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <limits>

namespace platform::db::sqlvalues {

namespace {

constexpr short kCharsetOctets = 1;
constexpr short kCharsetWin1252 = 53;
// The engine counts dates from the Modified Julian Day epoch and times in 1/10000 s.
const QDate kDateBase(1858, 11, 17);

// Besides a null QVariant, an invalid date, time or timestamp also travels as SQL NULL.
bool isNullValue(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QDate:
        return !v.toDate().isValid();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

// Copies the object's bytes in host byte order, which is the order the client library expects in
// sqldata.
template <typename T> QByteArray rawBytes(T value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

// memcpy reads from sqldata whatever its alignment.
template <typename T> T readRaw(const char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Loops without overflow checks. Here it is called only with scale differences.
std::int64_t powerOfTen(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

FieldType fieldType(const XSQLVAR& v)
{
    // The low bit of sqltype is the null flag, so it is masked off.
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        return FieldType::Char;
    case SQL_VARYING:
        return FieldType::VarChar;
    case SQL_SHORT:
        // A negative scale marks NUMERIC/DECIMAL. NUMERIC(9,2) is described as SQL_LONG with scale
        // -2.
        return v.sqlscale < 0 ? FieldType::Numeric : FieldType::SmallInt;
    case SQL_LONG:
        return v.sqlscale < 0 ? FieldType::Numeric : FieldType::Integer;
    case SQL_INT64:
        return v.sqlscale < 0 ? FieldType::Numeric : FieldType::BigInt;
    case SQL_FLOAT:
        return FieldType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Double;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::Timestamp;
    case SQL_BLOB:
        return v.sqlsubtype == isc_blob_text ? FieldType::TextBlob : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        return FieldType::Other;
    }
}

void encode(XSQLVAR& v, const Described& p, const QVariant& value, QByteArray& buffer, short& nullIndicator,
            const std::function<ISC_QUAD(const QByteArray&)>& writeBlob)
{
    v.sqlind = &nullIndicator;
    v.sqlscale = 0;
    v.sqlsubtype = 0;
    // On NULL the buffer is length + 2 zero bytes, enough for a VARYING length prefix, and the
    // type keeps its null flag.
    if (isNullValue(value)) {
        // Keep the described type; the engine only looks at the indicator.
        buffer = QByteArray(p.length + 2, '\0');
        v.sqltype = static_cast<ISC_SHORT>(p.sqlType | 1);
        v.sqllen = p.length;
        v.sqlscale = p.scale;
        v.sqlsubtype = p.subType;
        v.sqldata = buffer.data();
        nullIndicator = -1;
        return;
    }
    nullIndicator = 0;
    auto setText = [&](const QByteArray& bytes, short charset) {
        // sqllen is a short, so text over 32767 bytes cannot be described and is refused.
        if (bytes.size() > std::numeric_limits<short>::max())
            throw DatabaseError(QStringLiteral("texto longo demais (%1 bytes).").arg(bytes.size()));
        buffer = bytes;
        // Text always goes as SQL_TEXT, with its character set in sqlsubtype, and the engine
        // converts it to the column.
        v.sqltype = SQL_TEXT | 1;
        v.sqllen = static_cast<ISC_SHORT>(bytes.size());
        v.sqlsubtype = charset;
    };
    // The value's own type decides what travels; the engine converts to the
    // column. Amounts travel as scaled integers so that no digit is lost.
    const int type = value.typeId();
    // Currency goes as its units with scale -4: 123456 units stand for 12.3456.
    if (type == qMetaTypeId<platform::Currency>()) {
        buffer = rawBytes<ISC_INT64>(value.value<platform::Currency>().units());
        v.sqltype = SQL_INT64 | 1;
        v.sqllen = sizeof(ISC_INT64);
        v.sqlscale = -4;
    } else if (p.sqlType == SQL_BLOB && (type == QMetaType::QByteArray || type == QMetaType::QString)) {
        const QByteArray bytes = type == QMetaType::QString ? toWin1252(value.toString()) : value.toByteArray();
        buffer = rawBytes(writeBlob(bytes));
        v.sqltype = SQL_BLOB | 1;
        v.sqllen = sizeof(ISC_QUAD);
        v.sqlsubtype = p.subType;
    } else {
        switch (type) {
        case QMetaType::QString:
            setText(toWin1252(value.toString()), kCharsetWin1252);
            break;
        case QMetaType::QByteArray:
            setText(value.toByteArray(), kCharsetOctets);
            break;
        case QMetaType::Bool:
            // A native BOOLEAN is used only for a BOOLEAN parameter. Otherwise the value goes as 1
            // or 0 in an INT64.
            if (p.sqlType == SQL_BOOLEAN) {
                buffer = rawBytes<FB_BOOLEAN>(value.toBool() ? FB_TRUE : FB_FALSE);
                v.sqltype = SQL_BOOLEAN | 1;
                v.sqllen = sizeof(FB_BOOLEAN);
            } else {
                buffer = rawBytes<ISC_INT64>(value.toBool() ? 1 : 0);
                v.sqltype = SQL_INT64 | 1;
                v.sqllen = sizeof(ISC_INT64);
            }
            break;
        // Every signed and small integer type widens to INT64.
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            buffer = rawBytes<ISC_INT64>(value.toLongLong());
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = sizeof(ISC_INT64);
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = value.toULongLong();
            // Unsigned values above the INT64 maximum, such as 2^63, cannot travel and throw.
            if (u > static_cast<qulonglong>(std::numeric_limits<ISC_INT64>::max()))
                throw DatabaseError(QStringLiteral("número grande demais."));
            buffer = rawBytes<ISC_INT64>(static_cast<ISC_INT64>(u));
            v.sqltype = SQL_INT64 | 1;
            v.sqllen = sizeof(ISC_INT64);
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            // A float is widened to double.
            buffer = rawBytes<double>(value.toDouble());
            v.sqltype = SQL_DOUBLE | 1;
            v.sqllen = sizeof(double);
            break;
        case QMetaType::QDate:
            // The value is days since the base date, so 1858-11-27 travels as 10.
            buffer = rawBytes<ISC_DATE>(static_cast<ISC_DATE>(kDateBase.daysTo(value.toDate())));
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = sizeof(ISC_DATE);
            break;
        case QMetaType::QTime:
            // Milliseconds times ten give the engine's tenths of a millisecond: 00:00:01.5 is 1500
            // ms and travels as 15000.
            buffer = rawBytes<ISC_TIME>(static_cast<ISC_TIME>(value.toTime().msecsSinceStartOfDay()) * 10);
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = sizeof(ISC_TIME);
            break;
        case QMetaType::QDateTime: {
            // The wall-clock value as the caller sees it, whatever its time zone.
            const QDateTime dt = value.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = static_cast<ISC_DATE>(kDateBase.daysTo(dt.date()));
            ts.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10;
            buffer = rawBytes(ts);
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
            break;
        }
        default:
            throw DatabaseError(QStringLiteral("tipo de valor sem tradução para o banco de dados: %1.")
                                    .arg(QString::fromLatin1(value.typeName())));
        }
    }
    // An empty string or byte array leaves an empty buffer, so one zero byte is added to give
    // sqldata a valid pointer. sqllen stays 0.
    if (buffer.isEmpty())
        buffer = QByteArray(1, '\0');
    v.sqldata = buffer.data();
}

QVariant decode(const XSQLVAR& v, const std::function<QByteArray(const ISC_QUAD&)>& readBlob)
{
    // sqlind must point at the column's indicator. A negative value means NULL.
    if (*v.sqlind < 0)
        return QVariant();
    const char* data = v.sqldata;
    // With scale ≤ 4 the raw integer is multiplied up: NUMERIC(9,2) raw 12345 (123.45) times 100
    // gives 1234500 units, and an overflow throws. With scale 6, raw -1234565 has divisor 100,
    // which gives 12345 with remainder 65. Since 130 ≥ 100 this rounds to 12346, so the result is
    // -12346 units (-1.2346).
    auto scaled = [&](std::int64_t raw) -> QVariant {
        // NUMERIC and DECIMAL become Currency exactly (four decimals); more
        // decimals than that round half away from zero, as Currency does.
        const int scale = -v.sqlscale;
        std::int64_t units = 0;
        if (scale <= 4) {
            if (__builtin_mul_overflow(raw, powerOfTen(4 - scale), &units))
                throw DatabaseError(QStringLiteral("valor grande demais para uma quantia."));
        } else {
            const std::int64_t divisor = powerOfTen(scale - 4);
            const std::int64_t a = raw < 0 ? -raw : raw;
            units = (a / divisor) + ((a % divisor) * 2 >= divisor ? 1 : 0);
            units = raw < 0 ? -units : units;
        }
        return QVariant::fromValue(platform::Currency::fromUnits(units));
    };
    switch (v.sqltype & ~1) {
    case SQL_TEXT: {
        QByteArray bytes(data, v.sqllen);
        // The character set is in the low byte of sqlsubtype. OCTETS comes back as raw bytes with
        // its padding kept.
        if ((v.sqlsubtype & 0xFF) == kCharsetOctets)
            return bytes;
        // Fixed-length text comes padded with blanks to the column's width.
        qsizetype end = bytes.size();
        // Every trailing blank is dropped, including blanks that were stored as part of the value.
        while (end > 0 && bytes.at(end - 1) == ' ')
            --end;
        bytes.truncate(end);
        return fromWin1252(bytes);
    }
    case SQL_VARYING: {
        // A VARYING buffer begins with a 2-byte length, followed by the bytes.
        const auto length = readRaw<short>(data);
        const QByteArray bytes(data + 2, length);
        if ((v.sqlsubtype & 0xFF) == kCharsetOctets)
            return bytes;
        return fromWin1252(bytes);
    }
    case SQL_SHORT: {
        const auto raw = readRaw<ISC_SHORT>(data);
        return v.sqlscale < 0 ? scaled(raw) : QVariant(int(raw));
    }
    case SQL_LONG: {
        const auto raw = readRaw<ISC_LONG>(data);
        return v.sqlscale < 0 ? scaled(raw) : QVariant(int(raw));
    }
    case SQL_INT64: {
        const auto raw = readRaw<ISC_INT64>(data);
        return v.sqlscale < 0 ? scaled(raw) : QVariant(qlonglong(raw));
    }
    case SQL_FLOAT:
        return double(readRaw<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readRaw<double>(data);
    case SQL_TYPE_DATE:
        return kDateBase.addDays(readRaw<ISC_DATE>(data));
    case SQL_TYPE_TIME:
        // Dividing by ten returns milliseconds, so fractions below a millisecond are dropped.
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(readRaw<ISC_TIME>(data) / 10));
    case SQL_TIMESTAMP: {
        // No time zone is stored: the value is kept as UTC so that no wall-clock
        // time falls into a daylight-saving gap.
        const auto ts = readRaw<ISC_TIMESTAMP>(data);
        return QDateTime(kDateBase.addDays(ts.timestamp_date),
                         QTime::fromMSecsSinceStartOfDay(static_cast<int>(ts.timestamp_time / 10)), Qt::UTC);
    }
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(readRaw<ISC_QUAD>(data));
        // Only the text sub-type is decoded as Windows-1252. Any other sub-type comes back as
        // bytes.
        if (v.sqlsubtype == isc_blob_text)
            return fromWin1252(bytes);
        return bytes;
    }
    case SQL_BOOLEAN:
        // Any value other than FB_FALSE reads as true.
        return readRaw<FB_BOOLEAN>(data) != FB_FALSE;
    default:
        // This throws without SQL text. Statement::value adds the column name and the statement.
        throw DatabaseError(QStringLiteral("tipo de coluna sem tradução (código %1).").arg(v.sqltype & ~1));
    }
}

} // namespace platform::db::sqlvalues
