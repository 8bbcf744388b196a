#pragma once

#include "platform/data/FieldDef.h"
#include "platform/text/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace platform {

class ClientDataSet;

// One field of a dataset, read and written on the dataset's current record
// (or on the record being edited). A Field reference stays valid for the life
// of its dataset: reopening it with the same field name gives the same object;
// a field that the new structure lacks reports itself as not found.
class Field
{
public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& fieldName() const { return m_def.name; }
    FieldType dataType() const { return m_def.type; }
    int size() const { return m_def.size; }
    bool isRequired() const { return m_def.required; }
    // Position in the dataset, or -1 when the dataset no longer has this field.
    int index() const { return m_index; }
    ClientDataSet& dataSet() const { return *m_dataSet; }

    bool isNull() const;
    // The stored value in the canonical form of its kind (FieldValue.h);
    // an invalid QVariant when null.
    QVariant value() const;
    // Text form in the Brazilian settings ("" when null).
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    Currency asCurrency() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;

    // Setters need the dataset in edit or insert state. Texts longer than the
    // field's size are cut to it; an empty text makes the field null.
    void setValue(const QVariant& value);
    void setAsString(const QString& value);
    void setAsInteger(int value);
    void setAsLargeInt(qint64 value);
    void setAsFloat(double value);
    void setAsCurrency(Currency value);
    void setAsDate(const QDate& value);
    void setAsTime(const QTime& value);
    void setAsDateTime(const QDateTime& value);
    void setAsBoolean(bool value);
    void setAsBytes(const QByteArray& value);
    void clear();

private:
    friend class ClientDataSet;
    Field(ClientDataSet* dataSet, int index, const FieldDef& def) : m_dataSet(dataSet), m_index(index), m_def(def) {}

    const QVariant& current() const;
    void store(const QVariant& value);

    ClientDataSet* m_dataSet;
    int m_index;
    FieldDef m_def;
};

} // namespace platform
