#pragma once

#include "app/RBPrint.h"
#include "statements/ContextoImpressao.h"

#include <QString>
#include <QVariantMap>
#include <functional>

namespace platform {
class Prompter;
}

// Which routine prints each item of the hub, and the dispatch of "Imprimir".
//
// A statement is a runner: it takes the print context and a host, builds its
// rows (a data builder, no widgets), lays its report out on the shared frame
// and hands the pages to the host. Each statement registers itself in
// RegisterStatements.cpp with one line.
namespace statements {

// What a statement may use while it prints: the boxes, the preview, and the
// selection dialogs that some statements open first.
class StatementHost
{
public:
    virtual ~StatementHost() = default;
    virtual platform::Prompter& prompter() = 0;
    // Shows the laid-out pages (the modal preview in the program) and returns
    // when the user closes them.
    virtual app::ShowReport showReport() = 0;
    // A selection dialog that a statement opens before it prints (the contract
    // and procurement ranges): `dialogo` names it, `escolha` carries what the
    // statement offers and receives what the user chose. True when the user
    // confirmed; without a window (tests, tools) nothing is chosen.
    virtual bool selecao(const QString& dialogo, QVariantMap& escolha)
    {
        (void)dialogo;
        (void)escolha;
        return false;
    }
};

using StatementRunner = std::function<void(const ContextoImpressao& contexto, StatementHost& host)>;

// Wires the item of the tab to its runner (a later registration replaces an
// earlier one).
void registerStatement(Aba aba, int item, StatementRunner runner);
// The item's runner; an empty function when the item prints nothing yet.
StatementRunner statementRunner(Aba aba, int item);
bool hasStatement(Aba aba, int item);

// How the dispatch of "Imprimir" ended.
enum class Despacho
{
    NenhumItem,   // no item ticked
    Recusado,     // a refused item: its box was shown
    Indisponivel, // an item this version does not print: nothing happened
    Impresso,     // the statement ran
};

// Step 8 of "Imprimir": the ticked item of the context's tab runs, or shows its
// refusal (information box titled "Atenção"). The statement reads one database
// from its first statement to its last (app::MainConnection::Hold on DM's
// connection, when there is a DM).
Despacho despacha(const ContextoImpressao& contexto, StatementHost& host);

// The statements of this program (RegisterStatements.cpp); runs once, before
// the first look-up.
void registerStatements();

} // namespace statements
