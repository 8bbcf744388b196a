#pragma once

#include <QString>

namespace generation {

// Who supplies the program, as the identification record of the software
// supplier (file ISI of the planning and of the monthly returns) tells the
// court. The values are the installation's, the same in every run; until the
// program sets others the defaults below stand, whatever the machine.
struct SupplierIdentity
{
    QString cnpj = QStringLiteral("11222333000181"); // digits only
    QString nome;                                    // empty: the supplier named by the print service
    QString endereco = QStringLiteral("AVENIDA CENTRAL, 1000");
    QString bairro = QStringLiteral("CENTRO");
    QString cidade = QStringLiteral("CAPITAL");
    QString uf = QStringLiteral("QV");
    QString cep = QStringLiteral("70000000");        // digits only
    QString telefone = QStringLiteral("6130000000"); // area code and number, digits only
    QString email = QStringLiteral("suporte@dudod.com.br");
    QString cpfResponsavel = QStringLiteral("11144477735"); // digits only
    QString nomeResponsavel = QStringLiteral("RESPONSÁVEL TÉCNICO DO SISTEMA");
    QString emailResponsavel = QStringLiteral("responsavel@dudod.com.br");
    QString nomeSistema = QStringLiteral("KLAV 8.0 - MÓDULO TCE/QV (DUDOD)");
};

// The identity in force, its empty name completed with the supplier of the
// print service (app::supplierName), so that the court files and the exported
// statements name the same supplier.
SupplierIdentity supplierIdentity();
// Replaces the identity; a default-constructed one brings the defaults back.
void setSupplierIdentity(const SupplierIdentity& identity);

} // namespace generation
