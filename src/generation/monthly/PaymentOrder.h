#pragma once

#include "generation/framework/RecordLayout.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/BudgetKey.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

// What the payment-order file and the payment-order annulment file share: the
// kind of an order, its order type, the 60 characters that begin each of
// their records, the earlier-year allocation of an unpaid commitment's order,
// how a payment split becomes a bank document, and the type of a withholding.
namespace generation {

struct RunContext;

// ---- kinds of order

// The kind of a payment split by the allocation sheet of its commitment, by
// the one rule of the budget-execution files: a sheet of unpaid commitments
// of earlier years (BALCO beginning "3211") is "RE" whatever its EXTRA; any
// other sheet is "OR" with EXTRA 'N' and "EX" with EXTRA 'S'. Empty for a
// sheet that is none of these (the files leave it out).
QString orderKind(const QString& EXTRA, const QString& BALCO);

// Whether an allocation sheet holds unpaid commitments of earlier years.
bool isRemaindersSheet(const QString& BALCO);

// The order type TIPOOP, first match wins: "2" with EXTRA 'N'; "3" for a
// sheet of remainders with EXTRA 'S'; "9" for any other sheet with EXTRA 'S';
// "8" otherwise. An "OR" order is always "2" and an "EX" order always "9".
QString tipoOp(const QString& EXTRA, const QString& BALCO);

// ---- the key

// The 60 characters behind the record type: the budget-classification key,
// the 21 zeros, the commitment number (0 for an extra-budget order) and the
// order number.
inline constexpr std::array<LayoutField, 12> kPaymentOrderKeyFields = {
    layout::digits("Código do Programa", 4),      layout::digits("Código do Órgão", 2),
    layout::digits("Código da Unidade", 2),       layout::digits("Código Função", 2),
    layout::digits("Código Sub Função", 3),       layout::digits("Natureza da Ação", 1),
    layout::digits("Número do Projeto/Atividade", 3), layout::digits("Elemento Despesa", 6),
    layout::digits("Sub Elemento", 2),            layout::zeros(21),
    layout::digits("Número do Empenho", 6),       layout::digits("Número da Ordem de Pagamento", 6),
};

// The allocation of an earlier year that the order of an unpaid commitment
// reports (ParamDotacao): programme, function, subfunction, nature and number
// at their places in CFPRO_ANT; the unit from CODUNI_QV or the window's;
// element and sub-element the first six and the next two characters of
// CATEC_ANT without its points. With the option "Preservar Dotação Antiga"
// (`preserve`), a commitment dated in `cutOffYear` or earlier takes them from
// CATEC_ANT2 instead, when it keeps one.
struct EarlierOrderAllocation
{
    EarlierYearAllocation allocation;
    std::optional<QString> CATEC_ANT2;
    QDate DATAE; // the commitment's date
};
BudgetKey earlierOrderKey(const EarlierOrderAllocation& commitment, const QString& organ, const QString& unit,
                          bool preserve, int cutOffYear);

// The key of an extra-budget order: the window's organ and unit, zeros elsewhere.
BudgetKey extraBudgetKey(const QString& organ, const QString& unit);

// ---- bank documents

// Whether a payment split is a withholding (its cheque number "DESCONTO").
bool isWithholding(const QString& CHEQN);

// The court's document type of a payment split: "05" on a cash account
// (class "3"); else by the split's kind of document TIPODOCFINAN: "2" cheque
// "01", "5" "03", "6" "02", anything else "99".
QString tipoDocumento(const QString& CLASSPI, const QString& TIPODOCFINAN);

// The document text of a payment split, first match wins: on a cash account
// "A;" and fifteen nines; a cheque number empty, absent, "0" or beginning
// with a letter: "B;" and the split's ID; any other: "C;" and the cheque
// number.
QString nrDocumento(const QString& CLASSPI, const QString& CHEQN, const QString& ID);

// A document text split at ";" and blanks: its kind ("A", "B", "C") and
// number (the digits of the second item, zero-padded to 15 when shorter).
struct PaymentDocument
{
    QString TipoNumDoc;
    QString NumDoc;
    QString item; // the second item as it is (a cheque's number)
};
PaymentDocument splitDocument(const QString& NRDOCUMENTO);

// The fifteen nines of a cash document.
QString cashDocumentNumber();

// Whether a cheque number holds no digit at all (the payment-order file warns
// about it when the marker file is present).
bool chequeWithoutDigits(const QString& CHEQN);

// ---- the account columns of a movement

// The bank columns of an account as the records gather them: bank, agency
// and account of the accounts table (the court-format agency and account when
// the municipality keeps them, ContaTce "S"), or the placeholders of the cash
// (class "3": 999...), "4" (888...) and "5" (777...) accounts.
struct AccountColumns
{
    QString BANCO;
    QString AGENCIA;
    QString CONTACORRENTE;
    QString TipoConta;
};
struct AccountRow
{
    QString CLASSPI;
    std::optional<QString> BANCO; // absent: null in the database
    std::optional<QString> AGENCIA;
    std::optional<QString> AGENCIA_XML;
    std::optional<QString> CONTA;
    std::optional<QString> CONTA_XML;
    std::optional<QString> DV_CONTA_XML;
};
AccountColumns accountColumns(const RunContext& run, const AccountRow& account);

// ---- withholdings

// The court's withholding type, first match wins: the extra-budget type 1
// with subtype 1 "01", 2 "04", 3 "02", 4 "03"; the revenue codes "11130501"
// "03", "11120431" and "11120434" "02"; anything else "99".
QString tipoRetencao(const QVariant& CODTIPO, const QVariant& CODSUBTIPO, const QString& COD_QV);

// The description of a withholding: "DESCONTO EXTRA" for type "99", blanks otherwise.
QString descricaoRetencao(const QString& tipo);

} // namespace generation
