/*
 * Fills and reads the entity and month lists of the windows. While a list is rebuilt, a
 * QSignalBlocker keeps the combo's signals quiet, so change handlers react to the user's choice
 * and not to the filling.
 */
#include "configuration/ui/ComboEntidade.h"

#include "app/BaseDados.h"
#include "configuration/Entidades.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace configuration::ui {

void preencherEntidades(QComboBox* combo, bool iniciarNaPosicaoSalva)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const Entidade& e : entidades(app::DM->provider()))
        combo->addItem(itemEntidade(e), e.empresa);
    // A saved position outside 0 to count-1 gives -1, which leaves nothing chosen. This happens,
    // for example, when the saved entity index now exceeds the number of rows.
    const int posicao = iniciarNaPosicaoSalva ? posicaoEntidadeSalva() : -1;
    combo->setCurrentIndex(posicao >= 0 && posicao < combo->count() ? posicao : -1);
}

std::optional<int> entidadeEscolhida(const QComboBox* combo)
{
    const int i = combo->currentIndex();
    if (i < 0)
        return std::nullopt;
    // Items added by preencherEntidades carry the number as data. An item without data has its
    // number read back from its text by entidadeDoItem.
    const QVariant numero = combo->itemData(i);
    if (numero.isValid())
        return numero.toInt();
    return entidadeDoItem(combo->itemText(i));
}

void escolherEntidade(QComboBox* combo, int empresa)
{
    // findData returns -1 when no item has that number, and setting -1 clears the current choice.
    combo->setCurrentIndex(combo->findData(empresa));
}

void preencherMeses(QComboBox* combo, const QStringList& meses, bool iniciarNaPosicaoSalva)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(meses);
    const int posicao = iniciarNaPosicaoSalva ? posicaoMesSalva() : -1;
    combo->setCurrentIndex(posicao >= 0 && posicao < combo->count() ? posicao : -1);
}

std::optional<int> mesEscolhido(const QComboBox* combo)
{
    // The month comes from the item's text through mesDoItem, not from the item's position in the
    // list.
    return combo->currentIndex() < 0 ? std::nullopt : mesDoItem(combo->currentText());
}

} // namespace configuration::ui
