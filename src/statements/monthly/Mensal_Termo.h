#pragma once

#include "platform/text/Currency.h"
#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

#include <optional>

namespace platform::report {
class Report;
}

// The cash verification term: the cash counted at the end of the month, in
// figures and in words, declared equal to the books.
namespace statements {

// The cash accounts' balance up to the month's last day, of the link and
// entity chosen; empty when no cash movement exists up to then.
Consulta consultaTermo(const ContextoImpressao& contexto);

// "R$1.000.000,00 (um milhão de reais)": the balance in figures and, in
// parentheses, in words ("real", "reais", "centavo", "centavos").
QString extensoTermo(const std::optional<platform::Currency>& saldo);

// The declaration's placeholders between "<" and ">": "<nome>" the account
// ("Caixa"), "<mes>" the hub's month item from its fifth character, "<ano>"
// the year; any other name goes with its brackets, and so does the rest of a
// text whose "<" never closes. Names are matched exactly (case counts).
QString preencheDeclaracao(const QString& texto, const ContextoImpressao& contexto);

// The declaration as laid out, with the state's name.
QString declaracaoTermo(const QString& estado);

void layoutTermo(platform::report::Report& report, const ContextoImpressao& contexto, const FontesMoldura& fontes,
                 const QString& estado);

// `TFrmMen_Termo`.
void Mensal_Termo(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
