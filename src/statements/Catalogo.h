#pragma once

#include "statements/ContextoImpressao.h"

#include <QString>
#include <vector>

// The statements the hub lists: per tab, every item in its order, with what
// the hub says about the items this program does not print (those printed by
// other modules of the accounting product).
namespace statements {

struct ItemCatalogo
{
    // The item's text as the list shows it.
    QString texto;
    // What `LabMensagem` says when the item is chosen (empty for most).
    QString mensagem;
    // The box "Imprimir" shows instead of printing; empty for printable items.
    // Items with a refusal are greyed in the list.
    QString recusa;
    // "Digitação" opens the item's data-entry window.
    bool digitacao = false;

    bool desabilitado() const { return !recusa.isEmpty(); }
};

// The items of a tab, in the list's order.
const std::vector<ItemCatalogo>& itensAba(Aba aba);

// The tab captions and the banners above their lists.
QString tituloAba(Aba aba);
QString bannerAba(Aba aba);

} // namespace statements
