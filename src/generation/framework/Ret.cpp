#include "generation/framework/Ret.h"

#include "generation/framework/FieldFormat.h"
#include "platform/Errors.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Decimal.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <cstdint>

namespace generation {

namespace {

// Blanks that a field's trim removes: the space and every control character.
bool isBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

qsizetype trimmedLength(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return end - begin;
}

bool isBlankText(const QString& text)
{
    return trimmedLength(text) == 0;
}

// Leading zeros until the text, blanks around it aside, is `width` long; numeric
// fields are never cut, so a longer text stays as it is.
QString padWithZeros(QString text, int width)
{
    const qsizetype missing = width - trimmedLength(text);
    if (missing > 0)
        text.prepend(QString(missing, u'0'));
    return text;
}

QString withoutCrLfPairs(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    return text;
}

QString formatText(const QString& valor, int width)
{
    // Leading blanks of the value stay; padding counts only the value's own characters.
    QString text = withoutCrLfPairs(valor).left(width);
    text += QString(std::max<qsizetype>(0, width - trimmedLength(text)), u' ');
    return text.left(width);
}

QString formatDigits(QString valor, int width)
{
    valor.remove(u'.');
    valor.remove(u',');
    return padWithZeros(valor, width);
}

QString formatTaxNumber(QString valor, int width)
{
    valor.remove(u'.');
    valor.remove(u'-');
    valor.remove(u'/');
    valor.remove(u',');
    return padWithZeros(valor, width);
}

// The amount rounded half away from zero to cents on its exact decimal digits, so
// that "12,345" gives 12,35 and no binary drift creeps into the file.
QString amountText(const QString& valor)
{
    const double value = platform::br::strToFloat(valor);
    if (const auto exact = platform::Decimal::parse(valor))
        return exact->toString(2);
    return platform::br::formatNumber(value, 2, false);
}

// The two-decimal text of an amount ("-12,35") padded to the field.
QString padAmount(QString text, int width)
{
    if (!text.startsWith(u'-'))
        return padWithZeros(text, width);
    // The sign takes the place of the first padding zero. When the digits already
    // fill the field there is no zero to give up, and the field grows by the sign
    // rather than lose a digit: numeric fields are never cut, and an amount must
    // never come out with the wrong sign or value.
    text.remove(0, 1);
    return u'-' + padWithZeros(text, width - 1);
}

QString formatAmount(const QString& valor, int width)
{
    if (valor.isEmpty())
        return QString(std::max(0, width - 4), u'0') + QStringLiteral("0,00");
    return padAmount(amountText(valor), width);
}

// Dataset fields of date-time type come as "dd/mm/yyyy hh:nn:ss": their date counts.
QDate readDate(const QString& valor)
{
    const QString text = valor.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return platform::br::strToDate(text);
    const QString time = text.mid(blank + 1).trimmed();
    if (!QTime::fromString(time, QStringLiteral("H:m:s")).isValid() &&
        !QTime::fromString(time, QStringLiteral("H:m")).isValid())
        throw platform::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(valor));
    return platform::br::strToDate(text.left(blank));
}

QString formatDate(const QString& valor)
{
    if (isBlankText(valor))
        return QString();
    return platform::br::dateToStr(readDate(valor));
}

QString dayMonthYear(const QDate& date)
{
    if (!date.isValid())
        return QString(8, u' ');
    // Every date field of every line passes here: written digit by digit.
    QString text;
    text.reserve(8);
    platform::br::appendZeroPadded(text, date.day(), 2);
    platform::br::appendZeroPadded(text, date.month(), 2);
    platform::br::appendZeroPadded(text, date.year(), 4);
    return text;
}

QString formatDateWithoutSeparators(const QString& valor)
{
    if (isBlankText(valor))
        return QString(8, u' ');
    return dayMonthYear(readDate(valor));
}

} // namespace

namespace format {

QString text(const QString& value, int width)
{
    return formatText(value, std::max(0, width));
}

QString digits(const QString& value, int width)
{
    return formatDigits(value, std::max(0, width));
}

QString amount(platform::Currency value, int width)
{
    // Every amount field of every line passes here: the text that
    // padAmount(value.toDecimal().toString(2)) gives, written from the whole
    // cents (rounded half away from zero, as toString(2) rounds) without a
    // detour through decimal texts. A sign only when the cents are not zero.
    width = std::max(0, width);
    const std::int64_t cents = value.cents();
    const bool negative = cents < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    // At least "0,00": the integer digits, the comma, two decimals.
    char16_t body[24];
    int at = sizeof body / sizeof body[0];
    for (int place = 0; magnitude != 0 || place < 3; ++place) {
        if (place == 2)
            body[--at] = u',';
        body[--at] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    const int length = static_cast<int>(sizeof body / sizeof body[0]) - at;
    // The sign takes the place of the first padding zero (padAmount).
    const int zeros = std::max(0, (negative ? width - 1 : width) - length);
    QString text;
    text.reserve(zeros + length + (negative ? 1 : 0));
    if (negative)
        text += u'-';
    text.resize(text.size() + zeros, u'0');
    text.append(reinterpret_cast<const QChar*>(body + at), length);
    return text;
}

QString date(const QDate& value)
{
    return dayMonthYear(value);
}

QString taxNumber(const QString& value, int width)
{
    return formatTaxNumber(value, std::max(0, width));
}

QString numberPart(const QString& typed, int width)
{
    qsizetype begin = 0;
    while (begin < typed.size() && !(typed[begin] >= u'0' && typed[begin] <= u'9'))
        ++begin;
    qsizetype end = begin;
    while (end < typed.size() && typed[end] >= u'0' && typed[end] <= u'9')
        ++end;
    while (end - begin > std::max(0, width) && typed[begin] == u'0')
        ++begin;
    return typed.mid(begin, end - begin);
}

} // namespace format

QString Ret(const QString& Tipo, const QString& Valor, int Tamanho)
{
    const int width = std::max(0, Tamanho);
    if (Tipo == u"S")
        return formatText(Valor, width);
    if (Tipo == u"N")
        return formatDigits(Valor, width);
    if (Tipo == u"V")
        return formatAmount(Valor, width);
    if (Tipo == u"D")
        return formatDate(Valor);
    if (Tipo == u"DSBarra")
        return formatDateWithoutSeparators(Valor);
    if (Tipo == u"CPFSemPontos")
        return formatTaxNumber(Valor, width);
    // Every field starts from the value without its CR LF pairs, cut to the width;
    // a code no layout knows gets just that.
    return withoutCrLfPairs(Valor).left(width);
}

} // namespace generation
