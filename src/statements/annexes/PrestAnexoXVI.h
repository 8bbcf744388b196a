#pragma once

#include "platform/text/Currency.h"
#include "statements/StatementFrame.h"
#include "statements/annexes/ContratosComum.h"

#include <QHash>
#include <QPair>

namespace platform {
class ClientDataSet;
}
namespace platform::report {
class MemoryTable;
}

// Annex XVI of the monthly accountability: each contract with its
// commitments, payment orders, invoices and the ISS and IR withheld.
namespace statements {

// The rows: commitment x payment order x invoice of each contract, with the
// entity (of the payment order), the contract range and the term condition.
Consulta consultaAnexoXVI(const Condicao& entidade, const FaixaContratos& faixa);

// The withholdings of the commitments with a contract: ISS per commitment
// and installment paid by an order, IR per commitment.
struct RetencoesXVI
{
    QHash<QPair<int, int>, platform::Currency> iss; // (PKEMP, NUMSUB)
    QHash<int, platform::Currency> ir;              // PKEMP
};
Consulta consultaRetencaoISS();
Consulta consultaRetencaoIR();
// The two queries' rows (PKEMP, NUMSUB, VALOR and PKEMP, VALOR) as maps.
RetencoesXVI leRetencoes(platform::ClientDataSet& iss, platform::ClientDataSet& ir);

// The printed rows: each commitment, order and invoice shows (and counts
// in its group's totals) once per contract, on the first row where it
// appears; the other rows leave it blank. SOMBRA is "V" (money green) on a
// commitment's first row, "B" (white) elsewhere; ISS and IR are the
// withholdings' amounts (zero when none), which print as amounts and reach a
// spreadsheet as numbers.
QStringList colunasAnexoXVI();
void montaLinhasAnexoXVI(platform::ClientDataSet& consulta, const RetencoesXVI& retencoes,
                         platform::report::MemoryTable& linhas);

// The layout: grouped by contract, its header block, the column headings,
// the rows and "TOTAL:  " under the three values.
void layoutAnexoXVI(platform::report::Report& report, const ContextoImpressao& contexto, bool vigencia,
                    const FontesMoldura& fontes);

// `TFrmPrest_Anexo_XVI`'s print routine: asks for the ranges first
// ("TFSelecaoContrato") and prints nothing when the user closes the dialog.
void Prest_Anexo_XVI(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
