#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace generation {

// One row of the court's standard resource sources (FONTEREC_PADRAO). Codes
// are kept without trailing blanks, as the database compares them; a null
// code stays null.
struct LinhaFontePadrao
{
    std::optional<QString> fongrupo;
    std::optional<QString> foncodigo;
    std::optional<QString> vingrupo;
    QString descricao;
    QString naturezarec;
};

// The standard table of the state "QV" and the exercise 2016, read once per
// check: the description of each group, especificação and detail (the
// first row that fills that level alone), and the rows of each revenue nature.
class FontePadrao
{
public:
    enum class Nivel
    {
        Grupo,
        Especificacao,
        Detalhamento,
    };

    explicit FontePadrao(const std::vector<LinhaFontePadrao>& linhas);
    // Reads the rows of 'QV' and '2016' in the table's own order.
    static FontePadrao ler(platform::db::Connection& db);

    // The standard description of the level's code, when the table lists it.
    std::optional<QString> descricao(Nivel nivel, const QString& codigo) const;
    // The rows of a revenue nature (the nature's digits), in table order.
    const std::vector<LinhaFontePadrao>& natureza(const QString& natureza) const;

private:
    QHash<QString, QString> m_niveis[3];
    QHash<QString, std::vector<LinhaFontePadrao>> m_naturezas;
};

// Whether a revenue sheet's source (group, especificação, detail) fits the
// rows of its revenue nature. No rows: it does not fit. Group and
// especificação must appear together in one of the rows, literally or through
// the wildcards "X" (any group) and "XX" (any especificação), a row that
// leaves them empty accepting any; the detail is then tested on the rows whose
// group and especificação equal the sheet's own: none, or one with the detail
// "XXX", an empty detail, the sheet's detail, or "5XX" for a detail beginning
// with "5".
bool fonteCompativelComNatureza(const std::vector<LinhaFontePadrao>& linhasDaNatureza, const QString& grupo,
                                const QString& especificacao, const QString& detalhamento);

} // namespace generation
