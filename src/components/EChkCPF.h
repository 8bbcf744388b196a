#pragma once

#include "components/TaxNumberCheck.h"

namespace components {

// Validator of the eleven-digit CPF of a person by its two check digits. The
// court-file writers call IsValid; windows set CPF and read Valid, or let the
// component watch an edit (see TaxNumberCheck).
class TEvCheckCPF : public TaxNumberCheck
{
    Q_OBJECT
    Q_PROPERTY(QString CPF READ CPF WRITE setCPF)
    Q_PROPERTY(bool Valid READ Valid WRITE setValid)

public:
    explicit TEvCheckCPF(QObject* parent = nullptr);

    // Needs no instance: TEvCheckCPF::IsValid(s) and CPF.IsValid(s) both work.
    static bool IsValid(const QString& S);

    QString CPF() const { return m_CPF; }
    // A text different from the stored one is stored and checked; the same text
    // changes nothing, Valid included.
    void setCPF(const QString& value);

    // Whether the stored number was valid when last checked.
    bool Valid() const { return m_valid; }
    // Whatever is written, checks the stored number again.
    void setValid(bool value);

private:
    bool check(const QString& text) const override;

    QString m_CPF;
    bool m_valid = false;
};

} // namespace components
