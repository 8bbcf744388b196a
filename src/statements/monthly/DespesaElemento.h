#pragma once

#include "platform/text/Currency.h"
#include "statements/StatementFrame.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform {
class DataProvider;
}
namespace platform::report {
class MemoryTable;
class Report;
} // namespace platform::report

// "OUTROS - Despesa por Elemento": the year's expenditure up to the end of the
// month by economic classification (category, group, modality, element and
// breakdown), committed, settled, paid and still to pay, settled or not.
namespace statements {

// One classification (`CdsDespElem` with its still-to-pay sums).
struct LinhaDespesaElemento
{
    QString CODCATEGORIA;
    QString CODGRUPO;
    QString CODMODALIDADE;
    QString CODELEMENTO;
    QString CODDESDOBRO;
    QString CODCATEC; // the full code
    QString CATEC;    // its name
    QString CATEGORIA;
    QString GRUPO;
    QString MODALIDADE;
    QString ELEMENTO;
    platform::Currency VEMP;
    platform::Currency VLIQ;
    platform::Currency VAPG;
    platform::Currency LIQAPAGAR;
    platform::Currency NLIQAPAGAR;
};

struct DespesaElemento
{
    // In the order of the five code parts.
    std::vector<LinhaDespesaElemento> linhas;
    // With the group keys the report breaks on: KGRUPO ("3.1"),
    // KMODALIDADE ("3.1.90").
    std::unique_ptr<platform::report::MemoryTable> fonte() const;
};

// The still-to-pay and the situation of the commitments at the month's end,
// merged by classification; the hub's link group (and code, only with a group)
// and entity bound.
DespesaElemento montaDespesaElemento(platform::DataProvider& provider, const ContextoImpressao& contexto);

// The link subtitles: "GRUPO : " + group + " - " + its name and, with a code,
// "CODIGO : " + code + " - " + its name; none without a group.
QStringList subtitulosVinculo(const ContextoImpressao& contexto);

void layoutDespesaElemento(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes);

// `TFRM_Mensal_DespElem`.
void Mensal_DespElem(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
