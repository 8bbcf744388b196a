/*
 * Converts, formats and orders field values held in QVariants. normalize is the path for storing:
 * a canonical value passes through unchanged, and any other is dispatched on its QVariant type to
 * integerTo, floatTo, currencyTo, dateTimeTo or fromText, which build the target kind's form or
 * throw ConversionError. The to* readers and compare expect values already canonical for the given
 * type and read them in place through ref. Only kinds that need a real conversion fall back to
 * normalize, so the parsing and range rules stay in the helpers.
 */
#include "platform/data/FieldValue.h"

#include "platform/Errors.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Win1252.h"

#include <cmath>
#include <limits>

namespace platform::fieldvalue {

namespace {

int currencyTypeId()
{
    // The Currency type id is not a compile-time constant, so it is looked up once and kept in a
    // function-local static.
    static const int id = QMetaType::fromType<Currency>().id();
    return id;
}

QVariant currencyVariant(Currency c)
{
    return QVariant::fromValue(c);
}

// Canonical values are read in place, without copying, since sorting and
// filtering touch them once per row.
template <typename T> const T& ref(const QVariant& v)
{
    // There is no type check here: the caller must know that v holds a T, which is why ref is only
    // applied after isCanonical or a matching normalize.
    return *static_cast<const T*>(v.constData());
}

[[noreturn]] void conversionFailure(const QString& text, const char* what)
{
    // The message quotes the text as the caller gave it, before trimming.
    throw ConversionError(QStringLiteral("'%1' não é %2").arg(text, QString::fromUtf8(what)));
}

[[noreturn]] void incompatible(FieldType from, FieldType to)
{
    throw ConversionError(
        QStringLiteral("Valor do tipo %1 não pode ser convertido para %2").arg(fieldTypeName(from), fieldTypeName(to)));
}

QVariant integerTo(qint64 n, FieldType type)
{
    switch (type) {
    // SmallInt is kept as int after a range check, matching isCanonical. Example: 40000 throws
    // here, while the same number is accepted for Integer.
    case FieldType::SmallInt:
        if (n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
            throw ConversionError(QStringLiteral("%1 está fora do intervalo de um inteiro curto").arg(n));
        return QVariant(static_cast<int>(n));
    case FieldType::Integer:
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw ConversionError(QStringLiteral("%1 está fora do intervalo de um inteiro").arg(n));
        return QVariant(static_cast<int>(n));
    case FieldType::LargeInt:
        // Every integer source arrives as qint64, so LargeInt needs no range check.
        return QVariant(static_cast<qlonglong>(n));
    case FieldType::Float:
        return QVariant(static_cast<double>(n));
    case FieldType::Currency:
    case FieldType::Bcd:
        return currencyVariant(Currency::fromInt(n));
    case FieldType::Boolean:
        return QVariant(n != 0);
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // QString::number writes plain digits with no grouping, so 1234 becomes "1234", which
        // fromText reads back.
        return QVariant(QString::number(n));
    default:
        // Any source integer kind is reported as LargeInt, since the original kind is gone by this
        // point.
        incompatible(FieldType::LargeInt, type);
    }
}

QVariant floatTo(double d, FieldType type)
{
    // Infinities and NaN are refused for every target, text included.
    if (!std::isfinite(d))
        throw ConversionError(QStringLiteral("Número inválido"));
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        // Rounds first and then range-checks. Example: 32767.6 rounds to 32768, which SmallInt
        // refuses.
        return integerTo(roundToInteger(d), type);
    case FieldType::Float:
        return QVariant(d);
    case FieldType::Currency:
    case FieldType::Bcd:
        return currencyVariant(Currency::fromDouble(d));
    case FieldType::Boolean:
        return QVariant(d != 0.0);
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return QVariant(br::floatToStr(d));
    default:
        incompatible(FieldType::Float, type);
    }
}

QVariant currencyTo(Currency c, FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        // Goes through double and half-to-even rounding, so an amount of 2,5 becomes 2 and 3,5
        // becomes 4.
        return integerTo(roundToInteger(c.toDouble()), type);
    case FieldType::Float:
        return QVariant(c.toDouble());
    case FieldType::Currency:
    case FieldType::Bcd:
        return currencyVariant(c);
    case FieldType::Boolean:
        return QVariant(!c.isZero());
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return QVariant(c.toString());
    default:
        incompatible(FieldType::Currency, type);
    }
}

QDateTime naive(const QDate& d, const QTime& t)
{
    // A missing time becomes midnight. The UTC spec marks the value as a wall-clock date and time,
    // so isCanonical accepts it.
    return QDateTime(d, t.isValid() ? t : QTime(0, 0), Qt::UTC);
}

QVariant dateTimeTo(const QDateTime& dt, FieldType from, FieldType type)
{
    // An invalid date-time becomes null rather than an error.
    if (!dt.isValid())
        return QVariant();
    switch (type) {
    case FieldType::Date:
        return QVariant(dt.date());
    case FieldType::Time:
        return QVariant(dt.time());
    case FieldType::DateTime:
        // Rebuilt from its date and time, so a value with another time spec keeps its wall-clock
        // parts and gains the canonical UTC spec.
        return QVariant(naive(dt.date(), dt.time()));
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // `from` picks the text form, so a Date source is written without a time and a Time source
        // without a date.
        if (from == FieldType::Date)
            return QVariant(br::dateToStr(dt.date()));
        if (from == FieldType::Time)
            return QVariant(br::timeToStr(dt.time()));
        return QVariant(br::dateTimeToStr(dt));
    default:
        incompatible(from, type);
    }
}

std::optional<QTime> parseTime(const QString& text)
{
    // Takes two or three parts split at the time separator. Example: "8:5" gives 08:05:00, and
    // "14:30:15,5" gives 14:30:15.500.
    const QStringList parts = text.trimmed().split(br::TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    int msec = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString p = parts[i].trimmed();
        if (i == 2) {
            qsizetype dot = p.indexOf(u'.');
            if (dot < 0)
                dot = p.indexOf(u',');
            if (dot >= 0) {
                bool ok = false;
                // The fraction is padded and cut to three digits, so ",5" reads as 500 ms, ",05"
                // as 50 ms and ",1234" as 123 ms.
                const QString ms = (p.mid(dot + 1) + QStringLiteral("00")).left(3);
                msec = ms.toInt(&ok);
                if (!ok)
                    return std::nullopt;
                p = p.left(dot);
            }
        }
        bool ok = false;
        values[i] = p.toInt(&ok);
        // Each part must be one or two digits. Out-of-range values such as 25:00 pass here and are
        // refused by the QTime validity check below.
        if (!ok || p.isEmpty() || p.size() > 2)
            return std::nullopt;
    }
    const QTime t(values[0], values[1], values[2], msec);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

} // namespace

qint64 roundToInteger(double value)
{
    // nearbyint follows the current floating-point rounding mode; under the default
    // round-to-nearest, halves go to the even neighbour.
    return static_cast<qint64>(std::nearbyint(value));
}

bool isCanonical(const QVariant& value, FieldType type)
{
    // Null counts as canonical for every kind, so normalize hands it back unchanged.
    if (!value.isValid())
        return true;
    const int id = value.metaType().id();
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return id == QMetaType::QString && !ref<QString>(value).isEmpty();
    case FieldType::SmallInt:
        return id == QMetaType::Int && ref<int>(value) >= std::numeric_limits<qint16>::min() &&
               ref<int>(value) <= std::numeric_limits<qint16>::max();
    case FieldType::Integer:
        return id == QMetaType::Int;
    case FieldType::LargeInt:
        return id == QMetaType::LongLong;
    case FieldType::Float:
        return id == QMetaType::Double;
    case FieldType::Currency:
    case FieldType::Bcd:
        return id == currencyTypeId();
    case FieldType::Date:
        return id == QMetaType::QDate && ref<QDate>(value).isValid();
    case FieldType::Time:
        return id == QMetaType::QTime && ref<QTime>(value).isValid();
    case FieldType::DateTime:
        return id == QMetaType::QDateTime && ref<QDateTime>(value).isValid() &&
               ref<QDateTime>(value).timeSpec() == Qt::UTC;
    case FieldType::Boolean:
        return id == QMetaType::Bool;
    case FieldType::Blob:
        return id == QMetaType::QByteArray && !ref<QByteArray>(value).isEmpty();
    }
    return false;
}

QVariant normalize(const QVariant& value, FieldType type)
{
    if (isCanonical(value, type))
        return value;
    // Only variants that hold a value which QVariant::isNull reports as null reach this point,
    // since invalid ones returned above; they become null.
    if (value.isNull())
        return QVariant();
    const int id = value.metaType().id();
    // Currency is tested before the switch because its id cannot be a case label.
    if (id == currencyTypeId())
        return currencyTo(ref<Currency>(value), type);
    switch (id) {
    case QMetaType::QString:
        return fromText(ref<QString>(value), type);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // All these types fit in qint64 through toLongLong. ULongLong is handled apart because
        // values above the qint64 maximum would not survive that conversion.
        return integerTo(value.toLongLong(), type);
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            throw ConversionError(QStringLiteral("%1 está fora do intervalo de um inteiro").arg(u));
        return integerTo(static_cast<qint64>(u), type);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return floatTo(value.toDouble(), type);
    case QMetaType::Bool:
        if (type == FieldType::Boolean)
            return value;
        if (type == FieldType::String || type == FieldType::FixedChar || type == FieldType::Memo)
            return QVariant(value.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        if (isIntegerType(type) || type == FieldType::Float || isExactType(type))
            return integerTo(value.toBool() ? 1 : 0, type);
        incompatible(FieldType::Boolean, type);
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        // A date is taken as midnight of that day. A Time target therefore gets 00:00, a DateTime
        // target gets midnight, and a text target gets the date alone.
        return d.isValid() ? dateTimeTo(naive(d, QTime(0, 0)), FieldType::Date, type) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        if (!t.isValid())
            return QVariant();
        // A time converts only to Time or text; Date and DateTime targets are refused.
        if (type == FieldType::Time)
            return QVariant(t);
        if (isTextType(type))
            return QVariant(br::timeToStr(t));
        incompatible(FieldType::Time, type);
    }
    case QMetaType::QDateTime:
        return dateTimeTo(value.toDateTime(), FieldType::DateTime, type);
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // Empty bytes become null, matching the rule that a Blob is never empty.
        if (bytes.isEmpty())
            return QVariant();
        if (type == FieldType::Blob)
            return QVariant(bytes);
        // Text columns read without a character set arrive as bytes in the
        // system's ANSI code page.
        return fromText(fromWin1252(bytes), type);
    }
    default:
        // Any other type that QVariant can turn into a QString is parsed as text for the target
        // kind.
        if (value.canConvert<QString>())
            return fromText(value.toString(), type);
        throw ConversionError(QStringLiteral("Valor do tipo %1 não pode ser guardado em campo do tipo %2")
                                  .arg(QString::fromUtf8(value.metaType().name()), fieldTypeName(type)));
    }
}

QVariant fromText(const QString& text, FieldType type)
{
    // Tested before trimming, so an empty text is null for every kind.
    if (text.isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        // Text kinds keep surrounding blanks; only the other kinds trim.
        return QVariant(text);
    case FieldType::Blob:
        // Text stored in a Blob is encoded in Windows-1252, the same code page that toText and the
        // QByteArray branch of normalize decode with.
        return QVariant(toWin1252(text));
    default:
        break;
    }
    const QString t = text.trimmed();
    // A text of blanks only is null for non-text kinds.
    if (t.isEmpty())
        return QVariant();
    switch (type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        // QString::toLongLong takes no grouping or decimal comma, so "1.234" and "12,5" both fail
        // for integer kinds.
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            conversionFailure(text, "um valor inteiro válido");
        return integerTo(n, type);
    }
    case FieldType::Float: {
        const auto d = br::tryStrToFloat(t);
        if (!d)
            conversionFailure(text, "um número válido");
        return QVariant(*d);
    }
    case FieldType::Currency:
    case FieldType::Bcd: {
        const auto c = Currency::parse(t);
        if (!c)
            conversionFailure(text, "um valor válido");
        return currencyVariant(*c);
    }
    case FieldType::Date: {
        const auto d = br::tryStrToDate(t);
        if (!d)
            conversionFailure(text, "uma data válida");
        return QVariant(*d);
    }
    case FieldType::Time: {
        const auto tm = parseTime(t);
        if (!tm)
            conversionFailure(text, "uma hora válida");
        return QVariant(*tm);
    }
    case FieldType::DateTime: {
        const qsizetype blank = t.indexOf(u' ');
        // The first blank splits date from time. With no blank the value is midnight, and a time
        // that does not parse fails the whole text.
        const auto d = br::tryStrToDate(blank < 0 ? t : t.left(blank));
        if (!d)
            conversionFailure(text, "uma data e hora válida");
        QTime tm(0, 0);
        if (blank >= 0) {
            const auto parsed = parseTime(t.mid(blank + 1));
            if (!parsed)
                conversionFailure(text, "uma data e hora válida");
            tm = *parsed;
        }
        return QVariant(naive(*d, tm));
    }
    case FieldType::Boolean: {
        const QString lower = t.toLower();
        // Any beginning of the word counts, so "t", "TR" and "true" give true and "f" gives false.
        // A longer text such as "yes" matches neither word.
        if (QStringLiteral("true").startsWith(lower))
            return QVariant(true);
        if (QStringLiteral("false").startsWith(lower))
            return QVariant(false);
        conversionFailure(text, "um valor lógico válido");
    }
    default:
        break;
    }
    return QVariant(text);
}

QString toText(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return QString();
    // A non-canonical value is normalized for this kind and formatted again. Since normalize
    // returns canonical or null, the call recurses at most once.
    if (!isCanonical(value, type))
        return toText(normalize(value, type), type);
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return ref<QString>(value);
    case FieldType::SmallInt:
    case FieldType::Integer:
        return QString::number(ref<int>(value));
    case FieldType::LargeInt:
        return QString::number(ref<qlonglong>(value));
    case FieldType::Float:
        return br::floatToStr(ref<double>(value));
    case FieldType::Currency:
    case FieldType::Bcd:
        return ref<Currency>(value).toString();
    case FieldType::Date:
        return br::dateToStr(ref<QDate>(value));
    case FieldType::Time:
        return br::timeToStr(ref<QTime>(value));
    case FieldType::DateTime:
        return br::dateTimeToStr(ref<QDateTime>(value));
    case FieldType::Boolean:
        return ref<bool>(value) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return fromWin1252(ref<QByteArray>(value));
    }
    return QString();
}

// Dates, times and bytes are not numbers, whether or not a value is present.
static void checkNumeric(FieldType type, FieldType to)
{
    if (type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime || type == FieldType::Blob)
        incompatible(type, to);
}

qint64 toLargeInt(const QVariant& value, FieldType type)
{
    // The kind is checked before the null test, so even a null date field throws when read as a
    // number.
    checkNumeric(type, FieldType::LargeInt);
    if (!value.isValid())
        return 0;
    if (type == FieldType::SmallInt || type == FieldType::Integer)
        return ref<int>(value);
    if (type == FieldType::LargeInt)
        return ref<qlonglong>(value);
    // Other kinds go through normalize: a Float field holding 2.5 gives 2, a Boolean true gives 1,
    // and a String "12,5" throws.
    const QVariant v = normalize(value, FieldType::LargeInt);
    return v.isValid() ? ref<qlonglong>(v) : 0;
}

double toFloat(const QVariant& value, FieldType type)
{
    checkNumeric(type, FieldType::Float);
    if (!value.isValid())
        return 0.0;
    switch (type) {
    case FieldType::Float:
        return ref<double>(value);
    case FieldType::SmallInt:
    case FieldType::Integer:
        return ref<int>(value);
    case FieldType::LargeInt:
        return static_cast<double>(ref<qlonglong>(value));
    case FieldType::Currency:
    case FieldType::Bcd:
        return ref<Currency>(value).toDouble();
    default:
        break;
    }
    // Boolean and text fields reach here; text is read with the Brazilian float parser.
    const QVariant v = normalize(value, FieldType::Float);
    return v.isValid() ? ref<double>(v) : 0.0;
}

Currency toCurrency(const QVariant& value, FieldType type)
{
    checkNumeric(type, FieldType::Currency);
    if (!value.isValid())
        return Currency();
    if (isExactType(type))
        return ref<Currency>(value);
    // Float, integer, Boolean and text fields go through normalize to Currency; a Float is
    // converted by Currency::fromDouble.
    const QVariant v = normalize(value, FieldType::Currency);
    return v.isValid() ? ref<Currency>(v) : Currency();
}

QDate toDate(const QVariant& value, FieldType type)
{
    if (type == FieldType::Time || isNumericType(type) || type == FieldType::Boolean || type == FieldType::Blob)
        incompatible(type, FieldType::Date);
    if (!value.isValid())
        return QDate();
    // Only Date, DateTime and text fields reach here. A DateTime gives its date part, and a text
    // is parsed as a date.
    const QVariant v = normalize(value, FieldType::Date);
    return v.isValid() ? ref<QDate>(v) : QDate();
}

QTime toTime(const QVariant& value, FieldType type)
{
    if (type == FieldType::Date || isNumericType(type) || type == FieldType::Boolean || type == FieldType::Blob)
        incompatible(type, FieldType::Time);
    if (!value.isValid())
        return QTime();
    // A DateTime field gives its time part, and a text is parsed in the h:n[:s] form.
    const QVariant v = normalize(value, FieldType::Time);
    return v.isValid() ? ref<QTime>(v) : QTime();
}

QDateTime toDateTime(const QVariant& value, FieldType type)
{
    if (isNumericType(type) || type == FieldType::Boolean || type == FieldType::Blob)
        incompatible(type, FieldType::DateTime);
    if (!value.isValid())
        return QDateTime();
    // normalize refuses to turn a time into a date-time, so a Time field is placed on the fixed
    // date written in the code instead.
    if (type == FieldType::Time)
        return naive(QDate(1899, 12, 30), ref<QTime>(value));
    const QVariant v = normalize(value, FieldType::DateTime);
    return v.isValid() ? ref<QDateTime>(v) : QDateTime();
}

bool toBoolean(const QVariant& value, FieldType type)
{
    if (type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime || type == FieldType::Blob)
        incompatible(type, FieldType::Boolean);
    if (!value.isValid())
        return false;
    const QVariant v = normalize(value, FieldType::Boolean);
    // Numbers give true when not zero, and text follows the prefix rule of fromText.
    return v.isValid() && ref<bool>(v);
}

QByteArray toBytes(const QVariant& value, FieldType type)
{
    if (!value.isValid())
        return QByteArray();
    if (type == FieldType::Blob)
        return ref<QByteArray>(value);
    // No kind is refused here: every non-Blob value is turned into its text form and encoded in
    // Windows-1252.
    return toWin1252(toText(value, type));
}

int compare(const QVariant& a, const QVariant& b, FieldType type, Qt::CaseSensitivity cs)
{
    const bool an = !a.isValid();
    const bool bn = !b.isValid();
    // Two nulls are equal, and a null sorts before any value.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo: {
        // QString::compare can return any magnitude, so the result is reduced to -1, 0 or 1 like
        // the other kinds. Case sensitivity applies only to text.
        const int c = QString::compare(ref<QString>(a), ref<QString>(b), cs);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
        return sign(ref<int>(a), ref<int>(b));
    case FieldType::LargeInt:
        return sign(ref<qlonglong>(a), ref<qlonglong>(b));
    case FieldType::Float:
        return sign(ref<double>(a), ref<double>(b));
    case FieldType::Currency:
    case FieldType::Bcd:
        // Exact amounts are compared by their integer units, so no rounding through double is
        // involved.
        return sign(ref<Currency>(a).units(), ref<Currency>(b).units());
    case FieldType::Date:
        return sign(ref<QDate>(a), ref<QDate>(b));
    case FieldType::Time:
        return sign(ref<QTime>(a), ref<QTime>(b));
    case FieldType::DateTime:
        return sign(ref<QDateTime>(a), ref<QDateTime>(b));
    case FieldType::Boolean:
        return sign(ref<bool>(a), ref<bool>(b));
    case FieldType::Blob: {
        const int c = ref<QByteArray>(a).compare(ref<QByteArray>(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
    // Reached only for a type outside the enumerators.
    return 0;
}

} // namespace platform::fieldvalue
