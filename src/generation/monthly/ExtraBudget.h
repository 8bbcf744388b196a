#pragma once

#include "generation/ContaBancaria.h"
#include "generation/monthly/BudgetKey.h"

#include <QString>
#include <vector>

// What the files of extra-budget entries (EXT) and of their annulments (AEX)
// share: the court's classification of an entry (type, subtype and detail of
// the subtype, from the sheet's TIPO_EXTRA row) with the texts of each file,
// and the checks of a movement's resource source.
namespace generation {

class IssueSink;
struct MenuPath;

// Whose texts the classification logs: EXT's receipts and payments differ in
// two words, AEX in items and path.
enum class ExtraBudgetWording
{
    ExtReceipts,
    ExtPayments,
    Aex,
};

// The accepted type (2 digits), subtype (3) and detail of the subtype (3) of
// an entry; a rejected value is empty and written blank.
struct ExtraBudgetClass
{
    QString tipoLancamento;
    QString subTipo;
    QString desdobraSubTipo;

    bool operator==(const ExtraBudgetClass&) const = default;
};

// The classification of an entry and what was wrong with it, in the order
// the log records it.
struct ExtraBudgetClassification
{
    ExtraBudgetClass accepted;
    std::vector<KeyIssue> issues;
};

// Classifies an entry of the extra-budget sheet `ficha` from TIPO_EXTRA's
// CODTIPO, CODSUBTIPO and CODDESDSUBTIPO as read (empty when the sheet has no
// type). The type must be 01 to 05, the subtype other than 000, and the
// detail is judged by the accepted type and subtype: 01 with 001 to 004 and
// 04 with 001 need one other than 000, 04 with 003 needs 001 or 002, every
// other entry (a rejected type or subtype included) needs 000.
ExtraBudgetClassification classifyExtraBudget(const QString& tipo, const QString& subTipo, const QString& desdobra,
                                              const QString& ficha, ExtraBudgetWording wording);

// The classification's findings on the record about to be written.
void reportExtraBudgetIssues(IssueSink& issues, const std::vector<KeyIssue>& found);

// Checks a movement's resource source (group, especificação and detail
// joined): the group must be 1 or 2 and the especificação one of the court's
// table of sources.
void checkExtraBudgetSource(IssueSink& issues, const QString& fonteRecurso);

// The account of a movement normalised afresh (VerificaTipoContaCorrente on
// zeros): an account without class is written as zeros, and logged, never as
// the account of the movement before it.
ContaCorrente contaDoMovimento(IssueSink& issues, const QString& TipoConta, const QString& CodEmpresa,
                               const QString& Banco, const QString& Agencia, const QString& Conta);

// The correction path of the sheet's registry of types ("... Procure por
// FICHA: "12" ").
QString extraBudgetSheetPath(const MenuPath& path, const QString& ficha);

} // namespace generation
