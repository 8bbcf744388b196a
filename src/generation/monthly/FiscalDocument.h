#pragma once

#include <QString>
#include <optional>

// The fiscal documents that back a settlement, as the settlement and
// settlement-annulment records write them.
namespace generation {

// The court's kind of fiscal document (TipoDocFiscal) of a settlement's
// document text (VIEWLIQ.DOC): "1" invoice, "2" ticket, "4" contract, daily
// allowance, receipt or other, "5" payroll; empty for any other text.
QString TipoDocFiscal(const QString& DOC);

// The number and series written for a document.
struct DocumentNumber
{
    QString numero;
    QString serie;

    bool operator==(const DocumentNumber&) const = default;
};

// The note of a settlement (NOTA), when it has one.
struct FiscalNote
{
    QString NOTA;
    QString SERIE;
    QString NUMERODOC_TCE;
    QString SERIEDOC_TCE;
};

// A settlement's document: for an invoice the last 10 digits of the note's
// number ("0" without a note) and, as its series, the settlement's own
// reference `pkemp` (commitment key and sub-number joined); for any other
// kind the settlement's document number and the note's series ("U" without a
// note).
DocumentNumber settlementDocument(const QString& kind, const std::optional<FiscalNote>& note, const QString& pkemp,
                                  const QString& NUMERODOC);

// An annulled settlement's document. For an invoice as above, then the note's
// court number and series (NUMERODOC_TCE, SERIEDOC_TCE), where typed, replace
// them. For any other kind the settled document's number and series, replaced
// by the annulment's own when it has either; a blank number then becomes "0"
// and a blank series "U".
DocumentNumber annulmentDocument(const QString& kind, const std::optional<FiscalNote>& note, const QString& pkemp,
                                 const QString& settledNumber, const QString& settledSeries,
                                 const QString& annulmentNumber, const QString& annulmentSeries);

} // namespace generation
