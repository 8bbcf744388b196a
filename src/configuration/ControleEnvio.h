#pragma once

#include "app/RBPrint.h"

#include <QString>
#include <memory>
#include <optional>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform
namespace platform::report {
class DataSource;
class Report;
} // namespace platform::report

// The sending control (TCE_ENVIO): the months registered as sent to the court,
// per state, entity and year. A monthly run refuses a month whose previous
// month has no row here.
namespace configuration {

// The client's state (CADCLI.EST in capitals) and exercise year (MEXER);
// std::nullopt without a client row.
struct ClienteEnvio
{
    QString uf;
    int ano = 0;
};
std::optional<ClienteEnvio> clienteEnvio(platform::DataProvider& provider);

// Points `lista` at the rows of the entity in the state, ordered by state,
// entity, year and month (UF, EMPRESA, ANO, MES, DTENVIO), and opens it.
void abrirEnvios(platform::ClientDataSet& lista, platform::DataProvider& provider, const QString& uf, int empresa);

// `CONTROLE DE ENVIO AO TCE` (A4): every row of `envios` (EMPRESA, NOME, ANO,
// MES, DTENVIO, ordered by entity, name, year and month) in one group per
// entity headed "Entidade: " with its number and name and the column heads
// "Período" and "Data de Envio"; one line per month ("MM /YYYY" and the date
// of sending). The page header takes CLNT1, ENDERE and CGC from `cliente` and
// the LOGO from `logo`; the footer names the software supplier.
std::unique_ptr<platform::report::Report> relatorioControleEnvio(platform::report::DataSource& envios,
                                                                 platform::report::DataSource& cliente,
                                                                 platform::report::DataSource& logo);

// "Imprim&ir": every row of the state, with the entities' names, printed
// through RBPrint and `show`.
void imprimirControleEnvio(const QString& uf, const app::ShowReport& show);

} // namespace configuration
