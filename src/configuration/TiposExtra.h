#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class DataProvider;
}
namespace platform::db {
class Connection;
}

// The court's classification of the extra-budget sheets (TIPO_EXTRA: type 1
// to 5, subtype, breakdown of the subtype) and its rules: the reserved
// subtypes with their default descriptions, which pairs number their
// breakdowns and which must keep it zero.
namespace configuration {

// "01 - Depósitos e Consignações" ... "05 - Diversos".
const QStringList& tiposLancamentoExtra();

// The default description of a reserved subtype ("INSS", "RPPS", "IRRF",
// "ISSQN" of type 1; "Câmara Municipal", "FUNDEB", "FMS" of type 4); "" for
// the others.
QString descricaoPadraoSubtipo(int tipo, int subtipo);

// Whether the pair numbers its breakdowns (type 1 with subtypes 1 to 4,
// type 4 with subtypes 1 and 3); every other pair keeps breakdown 0.
bool numeraDesdobramento(int tipo, int subtipo);

// What a save refuses about the breakdown of the pair, in the order of the
// checks; std::nullopt when it is accepted.
std::optional<QString> recusaDesdobramento(int tipo, int subtipo, int desdobramento);

// The registry's numbers read when a row is proposed: the next key, the next
// subtype of a type and the next breakdown of a pair (std::nullopt when the
// type, or the pair, has no row yet).
int proximoCodigoTipoExtra(platform::DataProvider& provider);
std::optional<int> proximoSubtipo(platform::DataProvider& provider, int tipo);
std::optional<int> proximoDesdobramento(platform::DataProvider& provider, int tipo, int subtipo);
// Whether a row has the type, subtype and breakdown.
bool tipoExtraExiste(platform::DataProvider& provider, int tipo, int subtipo, int desdobramento);

// Attaches the registry row `codigo` to the sheet `ficha` of the entity.
void vincularTipoExtra(platform::db::Connection& conexao, int empresa, int ficha, int codigo);

} // namespace configuration
