#pragma once

#include <QString>
#include <functional>

namespace platform {
class ClientDataSet;
}
namespace platform::db {
class Connection;
}

// The standard correlation of the chart of accounts (CONPLA_TCE) with the
// court's account codes: the file "QV_PLANO_CONTAS_PADRAO_2016.XML" (BalCo,
// Codigo_TCE, Tipo, TitCo), read from the reference folder or a folder the
// user chooses, and written from the current correlation.
namespace configuration {

extern const QString kArquivoPlanoPadrao;

// The standard file of a folder, found ignoring case (where a new one goes
// when there is none).
QString arquivoPlanoPadrao(const QString& pasta);

// Reads a standard file, ordered by BalCo; a missing or unreadable file throws
// platform::FileError (nothing is changed).
void lerPlanoPadrao(platform::ClientDataSet& padrao, const QString& arquivo);

// Writes the standard file from the accounts (BALCO, CODIGO_TCE, TIPO, TITCO)
// in their current order, pending edits as they stand; returns the rows.
int exportarPlanoPadrao(platform::ClientDataSet& contas, const QString& arquivo);

// Applies the standard file on `conexao`, inside the transaction the caller
// holds: with `limpar`, every account first loses its court code and month;
// then each row with a court code sets CODIGO_TCE (its digits) and
// ENVIADO_TCE "01" of the account of that BALCO and TIPO. `progresso` is told
// each row done. Returns the rows with a court code. A database failure
// throws.
int importarPlanoPadrao(platform::db::Connection& conexao, platform::ClientDataSet& padrao, bool limpar,
                        const std::function<void(int feitas)>& progresso = {});

// The month of "Completar Mês": the typed text's digits, zero-padded and cut
// to two characters; and whether it is a month "01" to "12".
QString mesDigitado(const QString& texto);
bool mesValido(const QString& mes);

// Gives every account with a court code and no month the month, pending in
// `contas`; returns how many changed.
int completarMes(platform::ClientDataSet& contas, const QString& mes);

} // namespace configuration
