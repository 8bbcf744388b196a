#include "platform/report/DisplayFormat.h"

#include "platform/report/Values.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Currency.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QTime>

#include <cstdint>
#include <limits>
#include <optional>

namespace platform::report {

namespace {

// Splits a number format at the ";" that are outside quotes.
QStringList sections(const QString& format)
{
    QStringList out;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            current += c;
        } else if (c == u';') {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasDigits = false;
};

NumberPattern parsePattern(const QString& section)
{
    NumberPattern p;
    bool inDigits = false;
    bool afterDigits = false;
    bool afterPoint = false;
    QString pendingLiteral;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                pendingLiteral += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#';
        const bool structural = placeholder || c == u',' || c == u'.';
        if (structural && !afterDigits) {
            if (!inDigits) {
                p.prefix = pendingLiteral;
                pendingLiteral.clear();
                inDigits = true;
            }
            if (c == u'.') {
                if (afterPoint)
                    continue;
                afterPoint = true;
            } else if (c == u',') {
                if (!afterPoint)
                    p.thousands = true;
            } else {
                p.hasDigits = true;
                if (afterPoint) {
                    ++p.maxDecimals;
                    if (c == u'0')
                        p.minDecimals = p.maxDecimals;
                } else if (c == u'0' || p.minInteger > 0) {
                    ++p.minInteger;
                }
            }
            continue;
        }
        if (inDigits)
            afterDigits = true;
        pendingLiteral += c;
    }
    if (inDigits)
        p.suffix = pendingLiteral;
    else
        p.prefix = pendingLiteral;
    return p;
}

// An amount's digits as the pattern shows them: a lone zero dropped where the
// pattern asks no integer digit, zeros to its minimum, points between
// thousands; the decimals filled to the pattern's most and cut back to its
// least where they end in zeros; the pattern's text around them.
QString patterned(const NumberPattern& p, QString integer, QString frac)
{
    if (integer == u"0" && p.minInteger == 0)
        integer.clear();
    if (integer.size() < p.minInteger)
        integer.prepend(QString(p.minInteger - integer.size(), u'0'));
    if (p.thousands) {
        for (qsizetype k = integer.size() - 3; k > 0; k -= 3)
            integer.insert(k, u'.');
    }
    if (frac.size() < p.maxDecimals)
        frac.append(QString(p.maxDecimals - frac.size(), u'0'));
    while (frac.size() > p.minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    QString out = p.prefix + integer;
    if (!frac.isEmpty())
        out += u',' + frac;
    return out + p.suffix;
}

// The absolute value of `d` in the pattern, without sign.
QString applyPattern(const NumberPattern& p, const Decimal& d)
{
    const Decimal r = d.rounded(p.maxDecimals);
    return patterned(p, r.integerDigits(), r.fractionDigits().left(p.maxDecimals));
}

Decimal magnitude(const Decimal& d)
{
    if (!d.isNegative())
        return d;
    return *Decimal::parse(d.toString(static_cast<int>(d.fractionDigits().size())).mid(1));
}

// A number format's sections, parsed once per distinct format: a report
// formats every amount of every page with the same few formats.
struct NumberFormat
{
    NumberPattern positive;
    std::optional<NumberPattern> negative; // its own section, when not empty
    std::optional<NumberPattern> zero;
};

const NumberFormat& numberFormat(const QString& format)
{
    thread_local QHash<QString, NumberFormat> cache;
    auto it = cache.constFind(format);
    if (it == cache.constEnd()) {
        const QStringList parts = sections(format);
        NumberFormat f;
        f.positive = parsePattern(parts.value(0));
        if (parts.size() >= 2 && !parts[1].isEmpty())
            f.negative = parsePattern(parts[1]);
        if (parts.size() >= 3 && !parts[2].isEmpty())
            f.zero = parsePattern(parts[2]);
        it = cache.insert(format, f);
    }
    return *it;
}

std::optional<QString> formatNumber(const Decimal& value, const QString& format)
{
    const NumberFormat& f = numberFormat(format);
    const NumberPattern& positive = f.positive;
    if (!positive.hasDigits)
        return std::nullopt;
    // The zero and negative sections are chosen on the value as it will print.
    const Decimal printed = value.rounded(positive.maxDecimals);
    if (printed.isZero()) {
        if (f.zero)
            return applyPattern(*f.zero, magnitude(value));
        return applyPattern(positive, magnitude(value));
    }
    if (value.isNegative()) {
        if (f.negative)
            return applyPattern(*f.negative, magnitude(value));
        return u'-' + applyPattern(positive, magnitude(value));
    }
    return applyPattern(positive, value);
}

// Money in ten-thousandths, as formatNumber prints its decimal form: the
// magnitude rounded half away from zero to the pattern's places, in whole
// numbers instead of strings of digits. Patterns of more than four places
// are left to formatNumber.
constexpr std::uint64_t Potencias[] = {1, 10, 100, 1000, 10000};

std::uint64_t roundedUnits(std::uint64_t magnitude, int decimals)
{
    const int cut = 4 - decimals;
    if (cut <= 0)
        return magnitude;
    return (magnitude + 5 * Potencias[cut - 1]) / Potencias[cut];
}

QString applyPatternUnits(const NumberPattern& p, std::uint64_t magnitude)
{
    const std::uint64_t r = roundedUnits(magnitude, p.maxDecimals);
    const std::uint64_t scale = Potencias[p.maxDecimals];
    return patterned(p, QString::number(r / scale),
                     p.maxDecimals > 0 ? QString::number(r % scale).rightJustified(p.maxDecimals, u'0') : QString());
}

std::optional<QString> formatCurrency(std::int64_t units, const QString& format)
{
    const NumberFormat& f = numberFormat(format);
    const auto fits = [](const NumberPattern& p) { return p.maxDecimals <= 4; };
    if (!f.positive.hasDigits || !fits(f.positive) || (f.negative && !fits(*f.negative)) ||
        (f.zero && !fits(*f.zero)) || units == std::numeric_limits<std::int64_t>::min())
        return formatNumber(Currency::fromUnits(units).toDecimal(), format);
    const auto magnitude = static_cast<std::uint64_t>(units < 0 ? -units : units);
    if (roundedUnits(magnitude, f.positive.maxDecimals) == 0)
        return applyPatternUnits(f.zero ? *f.zero : f.positive, magnitude);
    if (units < 0) {
        if (f.negative)
            return applyPatternUnits(*f.negative, magnitude);
        return u'-' + applyPatternUnits(f.positive, magnitude);
    }
    return applyPatternUnits(f.positive, magnitude);
}

QString formatDateTime(const QDate& date, const QTime& time, const QString& format)
{
    QString out;
    // A date is formatted for every row of a statement: one buffer, the
    // digits written into it.
    out.reserve(format.size() + 4);
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < format.size() && format[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < format.size()) {
        const QChar c = format[i].toLower();
        qsizetype n = 0;
        if (c == u'd') {
            n = run(u'd');
            platform::br::appendZeroPadded(out, date.day(), n >= 2 ? 2 : 0);
        } else if (c == u'm') {
            n = run(u'm');
            platform::br::appendZeroPadded(out, date.month(), n >= 2 ? 2 : 0);
        } else if (c == u'y') {
            n = run(u'y');
            if (n >= 3)
                platform::br::appendZeroPadded(out, date.year(), 4);
            else
                platform::br::appendZeroPadded(out, date.year() % 100, 2);
        } else if (c == u'h') {
            n = run(u'h');
            platform::br::appendZeroPadded(out, time.hour(), n >= 2 ? 2 : 0);
        } else if (c == u'n') {
            n = run(u'n');
            platform::br::appendZeroPadded(out, time.minute(), n >= 2 ? 2 : 0);
        } else if (c == u's') {
            n = run(u's');
            platform::br::appendZeroPadded(out, time.second(), n >= 2 ? 2 : 0);
        } else {
            n = 1;
            out += format[i];
        }
        i += n;
    }
    return out;
}

} // namespace

QString formatValue(const QVariant& value, const QString& displayFormat)
{
    if (displayFormat.isEmpty() || value.isNull() || !value.isValid())
        return defaultText(value);
    if (isCurrency(value)) {
        const auto text = formatCurrency(value.value<Currency>().units(), displayFormat);
        return text ? *text : defaultText(value);
    }
    if (const auto d = toDecimal(value)) {
        const auto text = formatNumber(*d, displayFormat);
        return text ? *text : defaultText(value);
    }
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return formatDateTime(value.toDate(), QTime(0, 0), displayFormat);
    case QMetaType::QTime:
        return formatDateTime(QDate(), value.toTime(), displayFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return formatDateTime(dt.date(), dt.time(), displayFormat);
    }
    default:
        return defaultText(value);
    }
}

QString spreadsheetNumberFormat(const QString& displayFormat)
{
    if (displayFormat.isEmpty() || !numberFormat(displayFormat).positive.hasDigits)
        return QStringLiteral("General");
    // The layouts already write "," for thousands and "." for decimals, as the
    // spreadsheet's format codes do; the spreadsheet shows them in its own locale.
    return displayFormat;
}

} // namespace platform::report
