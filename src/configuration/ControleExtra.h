#pragma once

#include <QDate>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform

// Replacement numbers of extra-budget payment orders that the court refused
// (DUDOD_QV_CONTROLE_EXTRA): per payment line, found by entity, order, date
// and amount. The amount is a floating column: it is kept as read (never
// through text) and compared at the cent, as the extra-budget and payment
// files look it up.
namespace configuration {

// Points `linhas` at the payment lines (RATEIO_PAGAMENTO) of the entity's
// order, by entity, order, date and line, each with the NUMEROPARA of its
// replacement row (null when none): EMPRESA, ORDPG, DTLAN, VALOR, NUMEROPARA.
void abrirLinhasPagamento(platform::ClientDataSet& linhas, platform::DataProvider& provider, int empresa, int ordpg);

// Opens the data module's replacement dataset on the row of that line (none
// when it has no replacement yet).
void abrirSubstituto(platform::ClientDataSet& substituto, int empresa, int ordpg, const QDate& data, double valor);

} // namespace configuration
