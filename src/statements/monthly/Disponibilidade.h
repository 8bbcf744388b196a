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
class DataSource;
class MemoryTable;
class Report;
} // namespace platform::report

// "OUTROS - Disponibilidade por Codigo de Aplicação": per resource-link code
// (application code), what was committed, settled and paid on budget sheets up
// to the end of the month against the cash of the bank accounts of that code,
// with the accounts listed under each code.
namespace statements {

// One link code (`CdsRelatorio`).
struct LinhaDisponibilidade
{
    QString VINGRUPO;
    QString VINGRUPONOME;
    QString VINCODIGO;
    QString VINCODIGONOME;
    platform::Currency EMP;
    platform::Currency VALIQ;
    platform::Currency VAPAG;
    platform::Currency SALDO;

    // What was committed and not paid, and settled and not paid.
    platform::Currency APAGAR() const { return EMP - VAPAG; }
    platform::Currency APAGARLIQ() const { return VALIQ - VAPAG; }
};

// One bank account of a link code (`CdsDisp`), under its kind of account.
struct ContaDisponivel
{
    QString VINGRUPO;
    QString VINCODIGO;
    QString COD; // "3111" ... "3121"
    QString TIT; // "TESOURARIA" ...
    QString BANCO;
    QString CONTA;
    QString RECUR;
    platform::Currency SALDO;
};

// The kinds of account by chart prefix, in their order.
struct TipoConta
{
    const char* cod;
    const char* tit;
};
const std::vector<TipoConta>& tiposConta();

struct Disponibilidade
{
    std::vector<LinhaDisponibilidade> codigos;
    std::vector<ContaDisponivel> contas;

    // The sources of the report: both carry CHAVE, the group and code joined,
    // which links an account to its code.
    std::unique_ptr<platform::report::MemoryTable> fonteCodigos() const;
    std::unique_ptr<platform::report::MemoryTable> fonteContas() const;
};

// The link codes (every code of the link table, with the hub's group and
// code when typed), each with its sums up to the month's end; a code that
// neither committed nor holds cash is left out. The accounts with their
// balances, by code, kind and account.
Disponibilidade montaDisponibilidade(platform::DataProvider& provider, const ContextoImpressao& contexto);

void layoutDisponibilidade(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes, platform::report::DataSource& contas);

// `TFRMDISPONIVEL`.
void Mensal_Disponivel_vinculo(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
