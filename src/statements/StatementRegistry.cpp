/*
 * Maps each tab-and-item pair to the function that prints it and dispatches the ticked item. The
 * table is a function-local static that registerStatements() fills exactly once, on the first
 * look-up through statementRunner. despacha checks the index against the tab's catalogue, shows a
 * disabled item's refusal, and runs the runner while holding the main connection.
 */
#include "statements/StatementRegistry.h"

#include "app/BaseDados.h"
#include "platform/Messages.h"
#include "statements/Catalogo.h"

#include <QHash>
#include <mutex>
#include <optional>

namespace statements {

namespace {

QHash<int, StatementRunner>& runners()
{
    static QHash<int, StatementRunner> table;
    return table;
}

int key(Aba aba, int item)
{
    // Tab 2, item 5 becomes 2005, so keys stay distinct only while item stays within 0..999.
    return static_cast<int>(aba) * 1000 + item;
}

void ensureRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { registerStatements(); });
}

} // namespace

void registerStatement(Aba aba, int item, StatementRunner runner)
{
    runners().insert(key(aba, item), std::move(runner));
}

StatementRunner statementRunner(Aba aba, int item)
{
    ensureRegistered();
    // value() on a key that was never registered yields an empty function, which hasStatement and
    // despacha read as nothing to print.
    return runners().value(key(aba, item));
}

bool hasStatement(Aba aba, int item)
{
    return static_cast<bool>(statementRunner(aba, item));
}

Despacho despacha(const ContextoImpressao& contexto, StatementHost& host)
{
    const auto& itens = itensAba(contexto.aba);
    if (contexto.item < 0 || contexto.item >= static_cast<int>(itens.size()))
        return Despacho::NenhumItem;
    const ItemCatalogo& item = itens[static_cast<size_t>(contexto.item)];
    if (item.desabilitado()) {
        platform::tell(host.prompter(), platform::MessageType::Information, QStringLiteral("Atenção"), item.recusa);
        return Despacho::Recusado;
    }
    const StatementRunner runner = statementRunner(contexto.aba, contexto.item);
    if (!runner)
        return Despacho::Indisponivel;
    // The print reads one database from its first statement to its last.
    std::optional<app::MainConnection::Hold> sameDatabase;
    if (app::DM != nullptr)
        sameDatabase.emplace(app::DM->Conexao);
    runner(contexto, host);
    return Despacho::Impresso;
}

} // namespace statements
