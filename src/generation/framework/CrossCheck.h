#pragma once

#include "platform/text/Currency.h"

#include <QString>

namespace generation {

// The bank account by resource source cross-check as the writers feed it
// (FonteRecursoComparativo in a monthly run).
class CrossCheck
{
public:
    virtual ~CrossCheck() = default;

    // Adds `Valor` to the column of the file `Registro` ("REC", "OPS") of the
    // row of the account (normalised by VerificaTipoContaCorrente), resource
    // source `FR` and direction `TIPO` ("ENT" or "SAI").
    virtual void GravarARQ_FR_Comparativo(const QString& Banco, const QString& Agencia, const QString& Conta,
                                          const QString& DV, const QString& TC, const QString& FR, const QString& TIPO,
                                          const QString& Registro, platform::Currency Valor) = 0;
};

} // namespace generation
