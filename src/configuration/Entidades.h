#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {
class DataProvider;
}

// The entity lists, names and month lists that the registry windows share.
namespace configuration {

struct Entidade
{
    int empresa = 0;
    QString nome;
};

// Every TABEMPRESA row, ordered by entity number.
std::vector<Entidade> entidades(platform::DataProvider& provider);

// The item of an entity list: the number in four digits, " - " and the name.
QString itemEntidade(const Entidade& entidade);
// The entity number of an item (its first four characters); std::nullopt when
// the item holds no number (no entity chosen).
std::optional<int> entidadeDoItem(const QString& item);

// The name of the entity, read with the number bound; std::nullopt when the
// database has no such entity.
std::optional<QString> nomeEntidade(platform::DataProvider& provider, int empresa);

// Where the entity and month lists start: the positions the generation window
// saved in "TCEQVPARAM.INI" at its last confirmed run (-1 when none).
int posicaoEntidadeSalva();
int posicaoMesSalva();

// The month lists of the windows: "01-Janeiro" ... "12-Dezembro" and
// "01 - JANEIRO" ... "12 - DEZEMBRO".
const QStringList& mesesHifen();
const QStringList& mesesMaiusculos();
// The month number at the start of a month item; std::nullopt when none.
std::optional<int> mesDoItem(const QString& item);

} // namespace configuration
