#pragma once

#include <QString>

namespace platform {
class ClientDataSet;
class DataProvider;
class Prompter;
namespace db {
class Connection;
}
} // namespace platform

// The fill of annex XXXII ("Demonstrativo Analítico da Utilização dos
// recursos") from the settled expenditure, for its entry window's
// "Preencher Valores Automaticamente".
namespace statements {

// For every entity asked for (one, or all when `entidade` is empty) and the
// month `mes` of the client row's year, the row ENTIDADE;MES;ANO of
// `DM.CdsXXXII` is edited, or inserted, with what was settled in the month on
// the entity's sheets, by economic category of the commitment:
// VL_PROV 3.1.90.01 and 3.1.90.03, VL_OUTR 3.1.90.05, VL_DADM the other
// categories of groups 3 and 4, VL_DAPL 9.9.99.99; zeros when nothing was
// settled. The four sums of every entity come from one grouped query; the
// rows are saved in one transaction, all or none (`gravaPreenchimento`).
// True when the rows were saved.
bool MontaDadosAnexoXXXII(const QString& entidade, const QString& mes, platform::Prompter& prompter);

// The same on a connection and provider of the caller's, writing through
// `annex` (a data set over every row of TCEZN_ANX_XXXII with its update table
// set).
bool preencheAnexoXXXII(const QString& entidade, const QString& mes, platform::db::Connection& conexao,
                        platform::DataProvider& provider, platform::ClientDataSet& annex,
                        platform::Prompter& prompter);

} // namespace statements
