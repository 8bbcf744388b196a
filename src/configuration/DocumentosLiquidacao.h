#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform

// The document numbers of the settlements as the court's settlement records
// carry them, corrected month by month, and the per-entity counters from which
// the pre-generation corrections number the documents without a number of
// their own (receipts, payrolls, tickets).
namespace configuration {

// The kind of document that lists the annulled fiscal notes instead of settlements.
QString nfAnulada();

// The kinds of the document list: the distinct TIPO_CONTROLE of TCE_CONTROLE,
// then "NF ANULADA".
QStringList tiposDocumento(platform::DataProvider& provider);

// Points `ds` at the documents of the entity's month of the year and opens
// it, editable, the commitment number (NEMPG) first:
// - "NF ANULADA": the notes (NOTA) of the entity's "NOTA FISCAL" settlements
//   of the month with an amount below zero, their NUMERODOC_TCE and
//   SERIEDOC_TCE written back to NOTA;
// - any other kind: the settlements (VIEWLIQ) of the entity's budget sheets in
//   the month whose document is "CONTRATO", "DIÁRIA", "RECIBO" or "OUTROS" and
//   whose amount is above zero, by date and commitment number, their
//   NUMERODOC and SERIEDOC written back through the view.
// The commitment number comes from the same query (one join, not a read per
// row); every value is bound.
void abrirDocumentos(platform::ClientDataSet& ds, platform::DataProvider& provider, const QString& tipo, int empresa,
                     int ano, int mes);

// Whether the kind lists annulled notes.
bool listaNotasAnuladas(const QString& tipo);

// Points `ds` at the entity's counters (every column of TCE_CONTROLE) by
// entity, year and kind, editable, and opens it.
void abrirContadores(platform::ClientDataSet& ds, platform::DataProvider& provider, int empresa);

} // namespace configuration
