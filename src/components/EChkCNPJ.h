#pragma once

#include "components/TaxNumberCheck.h"

namespace components {

// Validator of the fourteen-digit CNPJ of an organisation by its two check digits. The
// court-file writers call IsValid; windows set CNPJ and read Valid, or let the
// component watch an edit (see TaxNumberCheck).
class TEvCheckCNPJ : public TaxNumberCheck
{
    Q_OBJECT
    Q_PROPERTY(QString CNPJ READ CNPJ WRITE setCNPJ)
    Q_PROPERTY(bool Valid READ Valid WRITE setValid)

public:
    explicit TEvCheckCNPJ(QObject* parent = nullptr);

    // Needs no instance: TEvCheckCNPJ::IsValid(s) and CNPJ.IsValid(s) both work.
    static bool IsValid(const QString& S);

    QString CNPJ() const { return m_CNPJ; }
    // A text different from the stored one is stored and checked; the same text
    // changes nothing, Valid included.
    void setCNPJ(const QString& value);

    // Whether the stored number was valid when last checked.
    bool Valid() const { return m_valid; }
    // Whatever is written, checks the stored number again.
    void setValid(bool value);

private:
    bool check(const QString& text) const override;

    QString m_CNPJ;
    bool m_valid = false;
};

} // namespace components
