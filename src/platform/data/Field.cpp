/*
 * Field reads and writes one column of its dataset's current record, addressed by m_index. A
 * negative index means the field was not found, and then every access throws FieldNotFound.
 * Getters convert the stored canonical value with the fieldvalue functions. Every setter and clear
 * goes through store, which normalizes to the field type, cuts text to the field's size and writes
 * the result back. Conversion failures are rethrown with the dataset and field names in front.
 */
#include "platform/data/Field.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"
#include "platform/data/FieldValue.h"

#include <limits>

namespace platform {

namespace {

// Conversion errors get the dataset and the field in front of them, so that
// the user's message says where the bad value was.
template <typename Fn> auto withContext(const Field& field, Fn&& fn) -> decltype(fn())
{
    // Any exception other than ConversionError passes through unchanged.
    try {
        return fn();
    } catch (const ConversionError& e) {
        const QString& ds = field.dataSet().name();
        // Gives e.g. "CdsAux: Campo 'TOTAL': " followed by the original message; with no dataset
        // name only the field part is added.
        throw ConversionError((ds.isEmpty() ? QString() : ds + QStringLiteral(": ")) +
                              QStringLiteral("Campo '%1': ").arg(field.fieldName()) + e.message());
    }
}

} // namespace

const QVariant& Field::current() const
{
    if (m_index < 0)
        throw DataSetError((m_dataSet->name().isEmpty() ? QString() : m_dataSet->name() + QStringLiteral(": ")) +
                               QStringLiteral("Campo '%1' não encontrado").arg(m_def.name),
                           DataSetErrorKind::FieldNotFound, m_dataSet->name(), m_def.name);
    return m_dataSet->currentValue(m_index);
}

void Field::store(const QVariant& value)
{
    // Called only for its check, so an unknown field throws before anything is converted or
    // written.
    current();
    QVariant v = withContext(*this, [&] { return fieldvalue::normalize(value, m_def.type); });
    // A text longer than the field keeps its first characters.
    if (m_def.size > 0 && (m_def.type == FieldType::String || m_def.type == FieldType::FixedChar) && v.isValid()) {
        const QString s = v.toString();
        if (s.size() > m_def.size)
            v = QVariant(s.left(m_def.size));
    }
    m_dataSet->setCurrentValue(m_index, v);
}

bool Field::isNull() const
{
    // Null is an invalid QVariant in the current record.
    return !current().isValid();
}

QVariant Field::value() const
{
    return current();
}

QString Field::asString() const
{
    return fieldvalue::toText(current(), m_def.type);
}

int Field::asInteger() const
{
    // Reads as 64-bit first, so 3000000000 is converted and then refused here rather than wrapped.
    const qint64 n = asLargeInt();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        withContext(*this, [n]() -> int {
            throw ConversionError(QStringLiteral("%1 está fora do intervalo de um inteiro").arg(n));
        });
    return static_cast<int>(n);
}

qint64 Field::asLargeInt() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toLargeInt(v, m_def.type); });
}

double Field::asFloat() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toFloat(v, m_def.type); });
}

Currency Field::asCurrency() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toCurrency(v, m_def.type); });
}

QDate Field::asDate() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toDate(v, m_def.type); });
}

QTime Field::asTime() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toTime(v, m_def.type); });
}

QDateTime Field::asDateTime() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toDateTime(v, m_def.type); });
}

bool Field::asBoolean() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toBoolean(v, m_def.type); });
}

QByteArray Field::asBytes() const
{
    const QVariant& v = current();
    return withContext(*this, [&] { return fieldvalue::toBytes(v, m_def.type); });
}

void Field::setValue(const QVariant& value)
{
    store(value);
}

void Field::setAsString(const QString& value)
{
    store(QVariant(value));
}

void Field::setAsInteger(int value)
{
    store(QVariant(value));
}

void Field::setAsLargeInt(qint64 value)
{
    // The qlonglong cast makes the QVariant hold a 64-bit integer.
    store(QVariant(static_cast<qlonglong>(value)));
}

void Field::setAsFloat(double value)
{
    store(QVariant(value));
}

void Field::setAsCurrency(Currency value)
{
    store(QVariant::fromValue(value));
}

void Field::setAsDate(const QDate& value)
{
    store(QVariant(value));
}

void Field::setAsTime(const QTime& value)
{
    store(QVariant(value));
}

void Field::setAsDateTime(const QDateTime& value)
{
    store(QVariant(value));
}

void Field::setAsBoolean(bool value)
{
    store(QVariant(value));
}

void Field::setAsBytes(const QByteArray& value)
{
    store(QVariant(value));
}

void Field::clear()
{
    // Passes an invalid QVariant through store like any other value.
    store(QVariant());
}

} // namespace platform
