#pragma once

#include "generation/RunHooks.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace platform::db {
class Connection;
}

// The corrections that bring the accounting database into the shape the
// court's returns need, run before every generation (planning and monthly)
// once the entity and the period are known. They show nothing and log
// nothing; the writers then read the corrected rows.
namespace generation {

// What one call corrects.
struct CorrectionScope
{
    QString entidade;  // CodENTIDADE, the entity number; empty when the run has none
    QString exercicio; // Exerc, the exercise year ("2016")
    QString mes;       // Mes, two digits; empty in a planning run (no document numbering)
    QDate inicio;      // the period edits (EdDatIni, EdDatFim)
    QDate fim;
};

// What each correction changed.
struct CorrectionResults
{
    // Bank accounts that got the court's agency, account and check digit.
    int contasPreenchidas = 0;
    // Detail rows 2/00/000 merged into the account's 1/00/000 row, and those
    // turned into 1/00/000 for want of one.
    int detalhesUnidos = 0;
    int detalhesConvertidos = 0;
    // Rows of the other tables moved from a merged detail row to its target.
    int referenciasMovidas = 0;
    // The entity's diary lock was lifted for the merge (and put back).
    bool travaLiberada = false;
    // Units of measure that got their court code.
    int unidadesCodificadas = 0;
    // Budget-alteration rows that got their court type.
    int alteracoesTipificadas = 0;
    // The chart row 431919700 was added.
    bool contaIncluida = false;
    // Document counters created for the year (monthly runs).
    int contadoresCriados = 0;
    // Settlements numbered: of the month from the counters, of the earlier
    // months from their own keys, and advance devolutions from their advance.
    int liquidacoesNumeradas = 0;
    int liquidacoesAnterioresNumeradas = 0;
    int devolucoesNumeradas = 0;
};

// `FazAjustes`: runs every correction, in order, on `connection`. Each
// correction is one transaction (or joins the one already open): a failure
// leaves the database as that correction found it, keeps what the earlier
// ones did, and propagates (platform::db::DatabaseError) to end the run.
// Every correction looks for its own work first, so a second call changes
// nothing that the first one settled.
CorrectionResults FazAjustes(platform::db::Connection& connection, const CorrectionScope& scope);

// The first correction alone: the bank accounts of classes 0 to 2 (of one
// entity, or of all) without the court's account number get the court's
// agency, account number and check digit from the account as the bank writes
// it. Returns how many accounts it filled.
int preencherContasTce(platform::db::Connection& connection, std::optional<int> empresa = std::nullopt);

// The court's unit-of-measure code for a unit: the first line of the court's
// table whose description, or else whose abbreviation, equals the unit's (in
// lower case); nothing when no line matches.
std::optional<QString> codigoUnidadeTce(const QString& descricao, const QString& sigla);

// The court's type of a budget alteration (`TIPO_QV`) from the sums over its
// rows of the altered amount and of the sheets' initial allocation, its kind
// of resource `IE` and the sheet's kind of credit; empty when no rule holds.
QString tipoAlteracaoTce(platform::Currency somaValor, platform::Currency somaDotacao, std::optional<int> ie,
                         const QString& credito);

// The run's hook: the corrections on the data module's connection, for the
// run's entity, year and month and the window's period edits.
class AjustesBaseDados : public DatabaseCorrections
{
public:
    void FazAjustes(GeraDudod2016& run) override;
};

} // namespace generation
