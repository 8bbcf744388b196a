/*
 * Keeps a static map from item index to window factory, and registering an item again replaces its
 * factory. abreDigitacao owns the window that criaDigitacao makes, runs it with runDialog and
 * deletes it on return.
 */
#include "statements/ui/Digitacao.h"

#include "app/ui/DialogRunner.h"

#include <QDialog>
#include <map>
#include <memory>

namespace statements {

namespace {

std::map<int, JanelaDigitacao>& janelas()
{
    static std::map<int, JanelaDigitacao> registradas;
    return registradas;
}

} // namespace

void registraDigitacao(int item, JanelaDigitacao janela)
{
    janelas()[item] = std::move(janela);
}

QDialog* criaDigitacao(QWidget* hub, int item)
{
    const auto it = janelas().find(item);
    return it == janelas().end() || !it->second ? nullptr : it->second(hub);
}

bool abreDigitacao(QWidget* hub, int item)
{
    std::unique_ptr<QDialog> janela(criaDigitacao(hub, item));
    if (!janela)
        return false;
    app::runDialog(*janela);
    return true;
}

} // namespace statements
