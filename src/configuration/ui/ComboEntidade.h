#pragma once

#include <QStringList>
#include <optional>

class QComboBox;

namespace configuration::ui {

// Fills an entity list with every TABEMPRESA row, by number, as "NNNN - NOME"
// with the number as the item's data. `iniciarNaPosicaoSalva`: the list starts
// at the entity of the generation window's last confirmed run (COMBOTIPOENT of
// its settings file); otherwise nothing is chosen.
void preencherEntidades(QComboBox* combo, bool iniciarNaPosicaoSalva = false);
// The chosen entity's number; std::nullopt when none is chosen.
std::optional<int> entidadeEscolhida(const QComboBox* combo);
// Chooses the entity of that number (nothing when the list lacks it).
void escolherEntidade(QComboBox* combo, int empresa);

// Fills a month list ("01-Janeiro"..., or "01 - JANEIRO"...). With
// `iniciarNaPosicaoSalva` it starts at the month of the generation window's
// last confirmed run (COMBOMES); otherwise nothing is chosen.
void preencherMeses(QComboBox* combo, const QStringList& meses, bool iniciarNaPosicaoSalva = false);
// The chosen month, 1 to 12; std::nullopt when none is chosen.
std::optional<int> mesEscolhido(const QComboBox* combo);

} // namespace configuration::ui
