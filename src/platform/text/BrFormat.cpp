#include "platform/text/BrFormat.h"

#include "platform/Errors.h"
#include "platform/text/Decimal.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

namespace platform::br {

namespace {

ConversionError notANumber(const QString& text)
{
    return ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
}

ConversionError notADate(const QString& text)
{
    return ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

} // namespace

QString floatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[64];
    // %.15G gives at most 15 significant digits, drops trailing zeros and switches to an exponent
    // for very large or small values: 0.1 gives "0.1" and 1e20 gives "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    QString text = QString::fromLatin1(buffer);
    // %G keeps an exponent form like 1E+20; the system writes 1E20.
    const qsizetype e = text.indexOf(u'E');
    QString mantissa = e >= 0 ? text.left(e) : text;
    QString exponent = e >= 0 ? text.mid(e + 1) : QString();
    mantissa.replace(u'.', DecimalSeparator);
    if (exponent.isEmpty())
        return mantissa;
    const bool negative = exponent.startsWith(u'-');
    if (exponent.startsWith(u'+') || negative)
        exponent.remove(0, 1);
    // The exponent loses its plus sign and leading zeros but keeps a minus, so "1.5E-07" becomes
    // "1,5E-7".
    while (exponent.size() > 1 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    return mantissa + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
}

std::optional<double> tryStrToFloat(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    QString normal;
    if (t[i] == u'+' || t[i] == u'-')
        normal += t[i++];
    bool digits = false;
    // Only ASCII digits count, so any other Unicode digit ends the number and the text is
    // rejected.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        normal += t[i++];
        digits = true;
    }
    // Only the comma is a decimal separator. A point, as in "1.234", stops the scan and fails the
    // final check, so thousands separators are not read.
    if (i < t.size() && t[i] == DecimalSeparator) {
        normal += u'.';
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            normal += t[i++];
            digits = true;
        }
    }
    // At least one digit is needed before or after the comma, so a lone "," or "-" fails.
    if (!digits)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
        normal += u'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            normal += t[i++];
        bool expDigits = false;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            normal += t[i++];
            expDigits = true;
        }
        // An exponent mark must be followed by digits, so "1E" fails.
        if (!expDigits)
            return std::nullopt;
    }
    // Anything left after the number, such as a unit, rejects the whole text.
    if (i != t.size())
        return std::nullopt;
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

double strToFloat(const QString& text)
{
    if (auto v = tryStrToFloat(text))
        return *v;
    throw notANumber(text);
}

QString formatNumber(double value, int decimals, bool thousands)
{
    // Round on the shortest exact decimal form of the double, the value the
    // user typed or read, so that 2,675 gives 2,68 and not 2,67.
    const auto d = Decimal::parse(floatToStr(value));
    // NaN and infinity have no decimal form, so they keep floatToStr's text.
    if (!d)
        return floatToStr(value);
    return d->rounded(decimals).toString(decimals, thousands);
}

void appendZeroPadded(QString& out, int value, int width)
{
    if (value < 0) {
        out += QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
        return;
    }
    char16_t digits[12];
    int n = 0;
    // Digits are collected least significant first and written reversed after the padding; 12
    // slots hold the digits of any int. A value longer than width is not cut, so 123 at width 2
    // gives "123".
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int k = n; k < width; ++k)
        out += u'0';
    while (n > 0)
        out += QChar(digits[--n]);
}

QString dateToStr(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // Years are padded to four digits, so year 5 gives "0005".
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.year(), 4, 10, QChar(u'0'));
}

QString timeToStr(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour(), 2, 10, QChar(u'0'))
        .arg(time.minute(), 2, 10, QChar(u'0'))
        .arg(time.second(), 2, 10, QChar(u'0'));
}

QString dateTimeToStr(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QTime t = dateTime.time();
    // Only hours, minutes and seconds are checked, so milliseconds alone do not add a time.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return dateToStr(dateTime.date());
    return dateToStr(dateTime.date()) + u' ' + timeToStr(t);
}

std::optional<QDate> tryStrToDate(const QString& text)
{
    const QString t = text.trimmed();
    const QStringList parts = t.split(DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int numbers[3] = {0, 0, QDate::currentDate().year()};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        // Each part, trimmed, must be one to four ASCII digits, so signs and inner blanks are
        // refused.
        if (p.isEmpty() || p.size() > 4)
            return std::nullopt;
        for (QChar c : p)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        numbers[i] = p.toInt();
        // A year of one or two digits is placed in the century window around the current year,
        // between 49 years back and 50 ahead. With a current year of 2030, "85" gives 2085, which
        // is more than 50 ahead, so it becomes 1985, while "40" stays 2040.
        if (i == 2 && p.size() <= 2) {
            const int current = QDate::currentDate().year();
            int year = (current / 100) * 100 + numbers[2];
            if (year > current + 50)
                year -= 100;
            else if (year < current - 49)
                year += 100;
            numbers[2] = year;
        }
    }
    const QDate date(numbers[2], numbers[1], numbers[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate strToDate(const QString& text)
{
    if (auto d = tryStrToDate(text))
        return *d;
    throw notADate(text);
}

QString longDate(const QDate& date)
{
    static const char* const days[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                       "sexta-feira", "sábado", "domingo"};
    static const char* const months[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                         "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    if (!date.isValid())
        return QString();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, the order of the days table.
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(QString::fromUtf8(days[date.dayOfWeek() - 1]))
        .arg(date.day())
        .arg(QString::fromUtf8(months[date.month() - 1]))
        .arg(date.year());
}

} // namespace platform::br
