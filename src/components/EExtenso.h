#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace components {

// A money amount in Portuguese words, as printed statements write it:
// 1234.56 is "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos".
// Amounts are said to the cent; 0, negative amounts and amounts of a trillion or
// more give "".
class TEvExtenso : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(QStringList Currency READ Currency WRITE setCurrency)
    Q_PROPERTY(QString Text READ Text)

public:
    explicit TEvExtenso(QObject* parent = nullptr);

    double Value() const { return m_value; }
    // A value different from the current one is stored and said again.
    void setValue(double value);

    // Unit singular, unit plural, fraction singular, fraction plural.
    QStringList Currency() const { return m_currency; }
    // Takes the first four lines (fewer when the list is shorter; the other words
    // stay) and says the value again.
    void setCurrency(const QStringList& lines);

    QString Text() const { return m_text; }

private:
    void recompute();

    double m_value = 0;
    QStringList m_currency;
    QString m_text;
};

} // namespace components
