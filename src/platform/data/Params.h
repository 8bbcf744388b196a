#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform {

class Currency;

// A named parameter of a dataset's command text (":NAME" in the SQL). Its
// value is bound by the data provider, never pasted into the text.
class Param
{
public:
    explicit Param(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    const QVariant& value() const { return m_value; }
    bool isNull() const { return !m_value.isValid(); }

    void setValue(const QVariant& value) { m_value = value; }
    void setAsString(const QString& value) { m_value = value; }
    void setAsInteger(qint64 value) { m_value = QVariant(static_cast<qlonglong>(value)); }
    void setAsFloat(double value) { m_value = value; }
    void setAsCurrency(const Currency& value);
    void setAsDate(const QDate& value) { m_value = value; }
    void setAsDateTime(const QDateTime& value) { m_value = value; }
    void clear() { m_value = QVariant(); }

private:
    QString m_name;
    QVariant m_value;
};

// The parameters of a command text, in the order of their first appearance.
// Names are compared ignoring case.
class ParamList
{
public:
    explicit ParamList(QString ownerName = QString()) : m_ownerName(std::move(ownerName)) {}

    int count() const { return static_cast<int>(m_params.size()); }
    bool isEmpty() const { return m_params.empty(); }
    const Param& at(int index) const { return m_params.at(static_cast<std::size_t>(index)); }
    Param& at(int index) { return m_params.at(static_cast<std::size_t>(index)); }
    Param* findParam(const QString& name);
    const Param* findParam(const QString& name) const;
    // Throws DataSetError naming the parameter and the dataset when absent.
    Param& paramByName(const QString& name);
    const Param& paramByName(const QString& name) const;
    // Adds a parameter, or returns the one of that name.
    Param& add(const QString& name);
    void clear() { m_params.clear(); }

    // Rebuilds the list from the ":NAME" markers of `sql`, keeping the values
    // of parameters whose names remain.
    void updateFromSql(const QString& sql);
    // The ":NAME" markers of `sql` outside quoted texts and comments, each
    // name once, in order of first appearance.
    static QStringList namesInSql(const QString& sql);

    void setOwnerName(const QString& name) { m_ownerName = name; }

private:
    QString m_ownerName;
    std::vector<Param> m_params;
};

} // namespace platform
