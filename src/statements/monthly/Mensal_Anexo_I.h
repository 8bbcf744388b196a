#pragma once

#include "statements/BalancoFinanceiro.h"
#include "statements/StatementFrame.h"

namespace platform {
class DataProvider;
}
namespace platform::report {
class DataSource;
class Report;
} // namespace platform::report

// The monthly financial balance sheet ("ANEXO I - Balancete Financeiro"): the
// revenue section (budget revenue by rubric, extra-budget receipts, the cash
// brought from the previous exercise) and the expense section (budget expense
// by function, extra-budget payments, the cash carried to the next month),
// each row accumulated before the month, moved in it and accumulated to its end.
namespace statements {

struct BalanceteMensal
{
    TabelaBalanco receita; // `CdsImp`
    TabelaBalanco despesa; // `CdsImpDes`
};

// Steps 2 to 7 of the run: both sections' rows for the hub's month, entity
// and link.
BalanceteMensal montaBalanceteMensal(platform::DataProvider& provider, const ContextoImpressao& contexto);

// The report: a one-row driver whose detail holds the two sections, each with
// its own page header, footer and page count.
void layoutMensalAnexoI(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes, platform::report::DataSource& receita,
                        platform::report::DataSource& despesa);

// `TFrmMen_Anexo_I`.
void Mensal_Anexo_I(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
