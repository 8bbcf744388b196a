/*
 * Maps a settlement's document text to the court's kind of fiscal document and picks the number
 * and series written for a settlement and for its annulment. An invoice (kind "1") draws them from
 * the settlement's note; every other kind uses the document fields.
 */
#include "generation/monthly/FiscalDocument.h"

#include "app/Funcoes.h"

namespace generation {

namespace {

QString invoiceNumber(const std::optional<FiscalNote>& note)
{
    // Keeps at most the last 10 digits of the note number; "NF-000123" gives "000123".
    return note ? app::Right(app::OnlyDigit(note->NOTA), 10) : QStringLiteral("0");
}

} // namespace

QString TipoDocFiscal(const QString& DOC)
{
    const QString doc = DOC.trimmed();
    // Exact, case-sensitive match on the trimmed text, so "Recibo" yields an empty kind.
    if (doc == u"FOLHA DE PAGAMEN")
        return QStringLiteral("5");
    if (doc == u"CONTRATO" || doc == u"DIÁRIA" || doc == u"RECIBO" || doc == u"OUTROS")
        return QStringLiteral("4");
    if (doc == u"NOTA FISCAL")
        return QStringLiteral("1");
    if (doc == u"BILHETE PASSAGEM")
        return QStringLiteral("2");
    return QString();
}

DocumentNumber settlementDocument(const QString& kind, const std::optional<FiscalNote>& note, const QString& pkemp,
                                  const QString& NUMERODOC)
{
    if (kind == u"1")
        return {invoiceNumber(note), pkemp};
    // Outside invoices pkemp is not used.
    return {NUMERODOC, note ? note->SERIE : QStringLiteral("U")};
}

DocumentNumber annulmentDocument(const QString& kind, const std::optional<FiscalNote>& note, const QString& pkemp,
                                 const QString& settledNumber, const QString& settledSeries,
                                 const QString& annulmentNumber, const QString& annulmentSeries)
{
    if (kind == u"1") {
        DocumentNumber d{invoiceNumber(note), pkemp};
        // Each court field replaces its part on its own, so a typed NUMERODOC_TCE with a blank
        // SERIEDOC_TCE keeps pkemp as the series.
        if (note && !app::Empty(note->NUMERODOC_TCE))
            d.numero = note->NUMERODOC_TCE;
        if (note && !app::Empty(note->SERIEDOC_TCE))
            d.serie = note->SERIEDOC_TCE;
        return d;
    }
    DocumentNumber d{settledNumber, settledSeries};
    // Either annulment field replaces both settled ones; annulment number "15" with a blank series
    // gives "15" and then series "U", not the settled series.
    if (!app::Empty(annulmentNumber) || !app::Empty(annulmentSeries))
        d = {annulmentNumber, annulmentSeries};
    // These defaults apply only to non-invoice documents.
    if (app::Empty(d.numero))
        d.numero = QStringLiteral("0");
    if (app::Empty(d.serie))
        d.serie = QStringLiteral("U");
    return d;
}

} // namespace generation
