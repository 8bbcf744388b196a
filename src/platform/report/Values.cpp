/*
 * Classifies QVariant values by numeric kind and turns them into exact decimals, doubles, display
 * text and group keys. Every conversion tries the kinds in the same order: currency, decimal,
 * integer, floating. A null integer or floating value counts as non-numeric, so it gets no
 * decimal, a zero double and an empty text.
 */
#include "platform/report/Values.h"

#include "platform/text/BrFormat.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace platform::report {

bool isCurrency(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Currency>();
}

bool isDecimal(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Decimal>();
}

bool isInteger(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return !value.isNull();
    default:
        return false;
    }
}

bool isFloat(const QVariant& value)
{
    const int id = value.metaType().id();
    return (id == QMetaType::Double || id == QMetaType::Float) && !value.isNull();
}

bool isNumber(const QVariant& value)
{
    return isCurrency(value) || isDecimal(value) || isInteger(value) || isFloat(value);
}

std::optional<Decimal> toDecimal(const QVariant& value)
{
    if (isCurrency(value)) {
        return value.value<Currency>().toDecimal();
    }
    if (isDecimal(value)) {
        return value.value<Decimal>();
    }
    if (isInteger(value)) {
        // Integers are read from their text rather than through a double, which cannot hold every
        // 64-bit integer.
        return Decimal::parse(value.toString());
    }
    if (isFloat(value)) {
        // Through the 15 significant digits, so 0.1 reads as 0,1 and not as its binary neighbour.
        return Decimal::parse(br::floatToStr(value.toDouble()));
    }
    return std::nullopt;
}

double toDouble(const QVariant& value)
{
    if (isCurrency(value)) {
        return value.value<Currency>().toDouble();
    }
    if (isDecimal(value)) {
        const auto d = value.value<Decimal>();
        // The decimal's text at its own number of fraction digits, read back with the decimal
        // comma by strToFloat.
        return br::strToFloat(d.toString(static_cast<int>(d.fractionDigits().size())));
    }
    if (isInteger(value) || isFloat(value)) {
        return value.toDouble();
    }
    return 0.0;
}

bool isZero(const QVariant& value)
{
    // A money amount is zero when its units are (its decimal form says the
    // same, at a price paid on every printed amount).
    if (isCurrency(value))
        return value.value<Currency>().units() == 0;
    const auto d = toDecimal(value);
    return d && d->isZero();
}

QString defaultText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        return {};
    }
    if (isCurrency(value)) {
        return value.value<Currency>().toString();
    }
    if (isDecimal(value)) {
        const auto d = value.value<Decimal>();
        return d.toString(static_cast<int>(d.fractionDigits().size()));
    }
    if (isFloat(value)) {
        return br::floatToStr(value.toDouble());
    }
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return br::dateToStr(value.toDate());
    case QMetaType::QDateTime:
        return br::dateTimeToStr(value.toDateTime());
    case QMetaType::QTime:
        return br::timeToStr(value.toTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        // Blobs (images) have no text.
        return {};
    default:
        // Integers, strings and other types fall back to QVariant's own text conversion.
        return value.toString();
    }
}

QString groupKey(const QVariant& value)
{
    if (isNumber(value)) {
        const auto d = toDecimal(value);
        // A number that toDecimal cannot read gives an empty key.
        QString text = d ? d->toString(static_cast<int>(d->fractionDigits().size())) : QString();
        // Trailing fraction zeros and a bare comma are dropped, so 1,50 and 1,5 both give "1,5"
        // and 2,00 gives "2". Testing for the comma first keeps the zeros of 100.
        if (text.contains(u',')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u','))
                text.chop(1);
        }
        // A negative zero shares the key of plain zero.
        return text == u"-0" ? QStringLiteral("0") : text;
    }
    return defaultText(value);
}

} // namespace platform::report
