#pragma once

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform

// The bank and cash accounts of this exercise beside last year's, so that
// each account's court class (DESCON.CLASSPI) is set as it was.
namespace configuration {

// This year's accounts with an opening balance (SALDOINICIAL not 0), of every
// entity, by entity, balance and source: EMPRESA, CONTA, FONGRUPO, FONCODIGO,
// VINGRUPO, SALDOINICIAL, CLASSPI. An edited class is written back to DESCON
// by CONTA.
void abrirContasAbertura(platform::ClientDataSet& ds, platform::DataProvider& provider);

// Last year's accounts that ended the year with a balance (SALDO not 0), in
// the same order and columns, SALDO in place of SALDOINICIAL; read only.
void abrirContasEncerramento(platform::ClientDataSet& ds, platform::DataProvider& anterior);

} // namespace configuration
