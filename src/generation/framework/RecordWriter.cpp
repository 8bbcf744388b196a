/*
 * Turns a record layout and the writer's values into one fixed-width court-file line and hands it
 * to the open file. formatLine walks the fields in order. Fixed, blank and zero fields fill
 * themselves, while each value field takes the next value, goes through its kind's formatter
 * (built on the format functions and Ret) and then through fitted, which cuts an overlong result
 * and logs it. A required field with an empty value is logged on the IssueSink and the line is
 * still built. The instance methods only forward: the line number comes from the RunState's Seq,
 * the line goes to FileFramework, and the trailer width comes from FileWidth.
 */
#include "generation/framework/RecordWriter.h"

#include "generation/RunState.h"
#include "generation/framework/FieldFormat.h"
#include "generation/framework/FileFramework.h"
#include "generation/framework/IssueSink.h"
#include "generation/framework/Ret.h"

#include <stdexcept>

namespace generation {

namespace {

// The layout's texts are string_views with no terminating null, so the length is passed
// explicitly.
QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The message carries the record's description and the field's label, so a wrong writer call names
// the record and field it broke; being noreturn lets the formatters end on it without a return.
[[noreturn]] void writerFault(std::string_view description, const LayoutField& field, const char* what)
{
    throw std::logic_error(std::string(what) + " (" + std::string(description) + ", " + std::string(field.label) + ")");
}

// An integer becomes its decimal text and an empty value a field of blanks; format::text returns
// exactly `width` characters, so fitted never logs a text field.
QString formatText(const FieldValue& value, const LayoutField& field, std::string_view description)
{
    const auto& v = value.value();
    if (const QString* text = std::get_if<QString>(&v))
        return format::text(*text, field.width);
    if (const qint64* n = std::get_if<qint64>(&v))
        return format::text(QString::number(*n), field.width);
    if (std::holds_alternative<std::monostate>(v))
        return format::text(QString(), field.width);
    writerFault(description, field, "a text field takes a text or an integer");
}

// A text field straight into the line, as format::text would give it (the
// value cut to the field and blank-padded), without a copy of the value: the
// long texts of a line (a history of a thousand positions) are mostly
// padding. False for a value that needs format::text (one with a carriage
// return, whose CR LF pairs go) or is not a text.
bool appendText(QString& line, const FieldValue& value, int width)
{
    const auto& v = value.value();
    const qsizetype start = line.size();
    if (const QString* text = std::get_if<QString>(&v)) {
        if (text->contains(u'\r'))
            return false;
        line += QStringView(*text).left(width);
    } else if (!std::holds_alternative<std::monostate>(v)) {
        return false;
    }
    // Pads a short value, or a monostate one, with blanks to exactly `width`.
    line.resize(start + width, u' ');
    return true;
}

QString formatDigits(const FieldValue& value, const LayoutField& field, std::string_view description, bool taxNumber)
{
    const auto& v = value.value();
    QString text;
    if (const QString* t = std::get_if<QString>(&v))
        text = *t;
    else if (const qint64* n = std::get_if<qint64>(&v))
        text = QString::number(*n);
    else if (!std::holds_alternative<std::monostate>(v))
        writerFault(description, field, "a digits field takes a text or an integer");
    // An empty value formats the empty text, which the padding turns into `width` zeros; digits
    // and tax numbers are never cut here, so an overlong one reaches fitted.
    return taxNumber ? format::taxNumber(text, field.width) : format::digits(text, field.width);
}

QString formatAmount(const FieldValue& value, const LayoutField& field, std::string_view description)
{
    const auto& v = value.value();
    platform::Currency amount;
    if (const platform::Currency* c = std::get_if<platform::Currency>(&v)) {
        amount = *c;
    } else if (const qint64* n = std::get_if<qint64>(&v)) {
        amount = platform::Currency::fromInt(*n);
    } else if (const QString* text = std::get_if<QString>(&v)) {
        // A text amount as the dataset shows it: read exactly, as Ret reads it.
        if (field.kind == FieldKind::Amount)
            return Ret(QStringLiteral("V"), *text, field.width);
        // The absolute and negated kinds need the amount itself, so the text must convert exactly
        // to a Currency before its sign is changed.
        const auto parsed = platform::Decimal::parse(*text);
        const auto exact = parsed ? platform::Currency::fromDecimal(*parsed) : std::nullopt;
        if (!exact)
            return Ret(QStringLiteral("V"), *text, field.width); // throws the conversion error
        amount = *exact;
    } else if (!std::holds_alternative<std::monostate>(v)) {
        writerFault(description, field, "an amount field takes an amount");
    }
    // An empty value keeps the default Currency. Example: NegatedAmount of 5 in a width of 8 gives
    // cents -500 and "-0005,00", the sign taking the first padding zero.
    if (field.kind == FieldKind::AbsAmount && amount < platform::Currency())
        amount = -amount;
    else if (field.kind == FieldKind::NegatedAmount)
        amount = -amount;
    return format::amount(amount, field.width);
}

QString formatDate(const FieldValue& value, const LayoutField& field, std::string_view description)
{
    const auto& v = value.value();
    const bool zeros = field.kind == FieldKind::DateOrZeros;
    // Both date kinds handle an empty value here; a text goes through Ret's DSBarra, which keeps
    // only the date of a date-time text.
    if (value.isEmpty())
        return zeros ? QString(8, u'0') : QString(8, u' ');
    if (const QDate* d = std::get_if<QDate>(&v))
        return format::date(*d);
    if (const QString* text = std::get_if<QString>(&v))
        return Ret(QStringLiteral("DSBarra"), *text, 8);
    writerFault(description, field, "a date field takes a date");
}

QString formatValue(const FieldValue& value, const LayoutField& field, std::string_view description)
{
    switch (field.kind) {
    case FieldKind::Text:
        return formatText(value, field, description);
    case FieldKind::Digits:
        return formatDigits(value, field, description, false);
    case FieldKind::TaxNumber:
        return formatDigits(value, field, description, true);
    case FieldKind::Amount:
    case FieldKind::AbsAmount:
    case FieldKind::NegatedAmount:
        return formatAmount(value, field, description);
    case FieldKind::Date:
    case FieldKind::DateOrZeros:
        return formatDate(value, field, description);
    case FieldKind::Fixed:
    case FieldKind::Blank:
    case FieldKind::Zeros:
        break;
    }
    // formatLine fills fixed, blank and zero fields itself and never sends them here, so getting
    // here means the writer called this wrongly.
    writerFault(description, field, "a layout field of the layout itself takes no value");
}

// A value too long for its field is cut to the field's first characters, so
// every later field stays in place; the user corrects it at its source, named
// by the field's menu path when the layout gives one.
QString fitted(const QString& formatted, int width, std::string_view fieldLabel, const MenuPath& where,
               IssueSink& issues)
{
    // Example: the digits "1234567" in a width of 5 are written as "12345" and logged; the hint is
    // the field's menu path, or, without one, an instruction naming the field and its width.
    if (formatted.size() <= width)
        return formatted;
    const QString label = utf8(fieldLabel);
    const QString written = formatted.left(width);
    const QString w = QString::number(width);
    issues.error(label,
                 QStringLiteral("O valor \"") + formatted + QStringLiteral("\" não cabe nas ") + w +
                     QStringLiteral(" posições do campo ") + label +
                     QStringLiteral(" no layout do TCE; foi gravado \"") + written + QStringLiteral("\"."),
                 where.text.empty() ? QStringLiteral("Corrija o valor no cadastro de origem do campo ") + label +
                                          QStringLiteral(" para que tenha no máximo ") + w +
                                          QStringLiteral(" posições.")
                                    : where.toString());
    return written;
}

} // namespace

RecordWriter::RecordWriter(FileFramework& file, RunState& state, IssueSink& issues)
    : m_file(file), m_state(state), m_issues(issues)
{
}

int RecordWriter::sequence() const
{
    // Read from the shared RunState each time; the writer keeps no count of its own.
    return m_state.Seq;
}

void RecordWriter::writeLine(const QString& line)
{
    m_file.GravaLinha(line);
}

void RecordWriter::close(FileWidth width)
{
    m_file.Fechar_Arquivo(width.trailerBlanks());
}

QString RecordWriter::formatLine(std::string_view description, std::span<const LayoutField> fields, int width,
                                 std::span<const FieldValue> values, int sequence, IssueSink& issues)
{
    QString line;
    line.reserve(width);
    // Only value fields advance this index, so the values line up with the value fields in layout
    // order.
    std::size_t next = 0;
    for (const LayoutField& field : fields) {
        switch (field.kind) {
        case FieldKind::Fixed:
            line += utf8(field.fixed);
            continue;
        case FieldKind::Blank:
            line.resize(line.size() + field.width, u' ');
            continue;
        case FieldKind::Zeros:
            line.resize(line.size() + field.width, u'0');
            continue;
        default:
            break;
        }
        if (next >= values.size())
            writerFault(description, field, "fewer values than the layout's fields");
        const FieldValue& value = values[next++];
        // The field's label is made text only for a problem to log: every
        // line of every file passes here.
        if (!field.required.empty() && value.isEmpty())
            issues.error(utf8(field.label), utf8(field.required), field.where.toString());
        // On a false return appendText has not touched the line, and the value falls back to
        // formatValue.
        if (field.kind == FieldKind::Text && appendText(line, value, field.width))
            continue;
        line += fitted(formatValue(value, field, description), field.width, field.label, field.where, issues);
    }
    // Leftover values mean the writer passed more values than the layout has value fields; no
    // single field is at fault, so the message has no label.
    if (next != values.size())
        throw std::logic_error("more values than the layout's fields (" + std::string(description) + ")");
    // Zero-padded to six digits; a sequence past 999999 is cut to its first six digits and logged
    // under "Sequencial" with the generic hint, since the empty MenuPath names no place.
    line += fitted(format::digits(QString::number(sequence), kSequenceWidth), kSequenceWidth, "Sequencial",
                   MenuPath{}, issues);
    return line;
}

} // namespace generation
