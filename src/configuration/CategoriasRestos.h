#pragma once

#include <QString>
#include <optional>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform
namespace platform::db {
class Connection;
}

// The old classification of remainders: commitments of earlier exercises,
// still unpaid, reported with the economic category, unit, sources and value
// they had when they were made (DESPES.CATEC_ANT2, CODUNI_QV, FRG, FRC,
// FONRO, VAORIGINAL).
namespace configuration {

// The old category with its sub-element zeroed: "33903901" gives "33903900",
// one ending in "00" is kept; an empty one is built from the current dotted
// category ("3.3.90.39.01" gives "33903900").
QString categoriaSemSubElemento(const QString& CATEC_ANT2, const QString& CATEC_ANT);

// Points `ds` at the remainders to correlate and opens it: the commitments
// (DESPES) made up to the year before `exercicio`, of 3211 sheets, with a
// positive value, of the entity (of every entity without one), ordered by
// number, key and sheet; the six correlated columns are written back to
// DESPES by PKEMP. EMPRESA and NOME_ENTIDADE (its name's first 30
// characters) find the commitment in last year's database.
void abrirRestos(platform::ClientDataSet& ds, platform::DataProvider& provider, std::optional<int> empresa,
                 int exercicio);

// "Zerar Sub Elementos" over every row: pending changes, saved by "Gravar".
// The number of rows changed.
int zerarSubElementos(platform::ClientDataSet& ds);

// "Valor Original": each row takes its value from last year's database, read
// with one query and matched in memory by entity number, the first 30
// characters of the entity's name and commitment number: a remainder of last
// year takes the VADEM of the commitment of its type (TPEM = TPEM_RESTO); an
// older one the VAORIGINAL (0 when empty) of the remainder with the same type
// and year. A row not found keeps its value. Pending changes; the number of
// rows changed.
int valoresOriginais(platform::ClientDataSet& ds, platform::db::Connection& anterior, int exercicio);

} // namespace configuration
