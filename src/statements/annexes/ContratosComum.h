#pragma once

#include "statements/Condicoes.h"
#include "statements/StatementRegistry.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace app {
class TDM;
}
namespace platform::report {
class ElementContainer;
struct FieldRef;
struct TextElement;
} // namespace platform::report

// What the contract annexes (XVI, XVII, XVIII) share: the ranges of their
// dialogs, SQL pieces of their texts and the labelled lines of their blocks.
namespace statements {

// The ranges of the contract annexes' dialogs, as values. A range applies
// only when both ends are given.
struct FaixaContratos
{
    QString contratoDe;
    QString contratoAte;
    QString licitacaoDe;
    QString licitacaoAte;
    // "Com Vigência Ultrapassando o Exercício Financeiro".
    bool vigencia = false;

    static FaixaContratos de(const QVariantMap& escolha);
    bool temContratos() const { return !contratoDe.isEmpty() && !contratoAte.isEmpty(); }
    bool temLicitacoes() const { return !licitacaoDe.isEmpty() && !licitacaoAte.isEmpty(); }
};

// What the annexes with a range dialog do first: the dialog named (nothing
// prints when it is closed), then the entity condition on `coluna` (nothing
// prints when it is refused).
struct InicioContratos
{
    FaixaContratos faixa;
    Condicao entidade;
};
std::optional<InicioContratos> iniciaContratos(const ContextoImpressao& contexto, StatementHost& host,
                                               const char* dialogo, const QString& coluna);

// The data module (an error when there is none) with its header filled by
// `Retorna_Entidade` with `CodEMP`, for the annexes that run their own queries.
app::TDM& moduloComCabecalho(const ContextoImpressao& contexto);

// Conditions joined by " AND ": the entity's, a range between two bound
// values, fixed ones; `junta` gives them after the word that opens them.
class CondicoesContratos
{
public:
    void adiciona(const Condicao& condicao);
    void faixa(const QString& coluna, const QString& nome, const QString& de, const QString& ate);
    Condicao junta(const QString& abertura) const;
    bool isEmpty() const { return m_partes.isEmpty(); }

private:
    QStringList m_partes;
    Condicao m_valores;
};

namespace sqlcontratos {
// A date column as "dd/mm/yyyy" text (empty when null).
QString data(const QString& coluna);
// A supplier (DESFOR alias) as "name - trade name - CPF or CNPJ".
QString concorrente(const QString& alias);
// "start até end" of two date columns.
QString prazo(const QString& inicio, const QString& fim);
// "vehicle - date" of a publication.
QString publicacao(const QString& veiculo, const QString& dataColuna);
} // namespace sqlcontratos

// One labelled line of a block: the caption in bold from x, the value
// (a word-wrapped field that stretches its band) after it. Returns the value.
platform::report::TextElement& linhaRotulada(platform::report::ElementContainer& band, double x, double y,
                                             double largura, const QString& rotulo, double larguraRotulo,
                                             const platform::report::FieldRef& campo, const QString& formato = {});

} // namespace statements
