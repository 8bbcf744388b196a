#pragma once

#include "platform/text/Currency.h"
#include "statements/Condicoes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform

namespace platform::report {
class MemoryTable;
}

// What the two financial balance sheets share: the row table of a side
// (receipts or payments), the movement row, and the cash balances of the
// accounts by chart mask.
namespace statements {

// One row of a side, in the columns' order. "->" in a group column marks a
// group without a heading; an amount left empty prints nothing.
struct LinhaBalanco
{
    QString GRUPO;  // outer group: "->" or the title of a balance block
    QString GRUPO2; // "ORÇAMENTÁRIA", "EXTRA-ORÇAMENTÁRIA" or empty
    QString GRUPO3; // revenue category, "DEPÓSITOS", a chart title or empty
    QString CODIGO;
    QString NOME;
    std::optional<platform::Currency> ANTERIOR;
    std::optional<platform::Currency> MES;
    std::optional<platform::Currency> TOTAL;
};

// A side of the balance sheet: rows print in the order they were added.
class TabelaBalanco
{
public:
    // GRUPO, GRUPO2, GRUPO3, CODIGO, NOME, ANTERIOR, MES, TOTAL.
    static const QStringList& colunas();

    // `Incluir_Linha`: a movement row, MES = TOTAL − ANTERIOR.
    void Incluir_Linha(const QString& grupo, const QString& grupo2, const QString& grupo3, const QString& codigo,
                       const QString& nome, platform::Currency anterior, platform::Currency atual);
    void inclui(LinhaBalanco linha) { m_linhas.push_back(std::move(linha)); }

    const std::vector<LinhaBalanco>& linhas() const { return m_linhas; }
    bool isEmpty() const { return m_linhas.empty(); }
    // The sum of TOTAL over the side (empty amounts count as zero).
    platform::Currency somaTotal() const;
    // The rows as a report's data source, amounts as currency values.
    std::unique_ptr<platform::report::MemoryTable> fonte() const;

private:
    std::vector<LinhaBalanco> m_linhas;
};

// How a date column compares with a date.
enum class Comparacao
{
    Igual,        // "="
    Menor,        // "<"
    MenorOuIgual, // "<="
};
QString operadorSql(Comparacao comparacao);

// The cash and bank balances of the accounts whose chart code (`DESCON.BALCO`)
// matches each mask: credits less debits of the cash book `ORDCAI` dated as
// asked, an empty credit or debit counting as zero. Every mask in one grouped
// query.
struct PedidoSaldos
{
    // LIKE masks ("3111%"), each balanced on its own (masks may overlap).
    QStringList mascaras;
    Comparacao comparacao = Comparacao::MenorOuIgual;
    QDate data;
    // Further conditions, beginning " AND ", on the account as `DESCON` and the
    // movement as `ORDCAI` (the link and entity of the statement).
    Condicao filtro;
    // An optional column of `DESCON` or `ORDCAI` that splits each mask's balance
    // (such as "DESCON.VINCODIGO"); empty for one balance per mask.
    QString agrupamento;
};

struct SaldoMascara
{
    int mascara = 0; // index into PedidoSaldos::mascaras
    QVariant chave;  // the grouping column's value (null without grouping)
    platform::Currency saldo;
};

// The query itself, for a caller that opens it on its own dataset.
Consulta consultaSaldos(const PedidoSaldos& pedido);
// Balances of the masks (and keys) that have movement, in mask then key order.
std::vector<SaldoMascara> saldosCaixa(platform::DataProvider& provider, const PedidoSaldos& pedido);
// One balance per mask, in the masks' order; zero where an account has no movement.
std::vector<platform::Currency> saldosPorMascara(platform::DataProvider& provider, const PedidoSaldos& pedido);
// Each mask's balance up to each of several limits (a comparison and a date,
// in place of the request's own), in one pass over the cash book up to the
// latest date: result[k][i] is mask i's balance under limite k.
struct LimiteSaldo
{
    Comparacao comparacao = Comparacao::MenorOuIgual;
    QDate data;
};
std::vector<std::vector<platform::Currency>> saldosPorMascaraEmLimites(platform::DataProvider& provider,
                                                                       const PedidoSaldos& pedido,
                                                                       const std::vector<LimiteSaldo>& limites);

// The one dataset a builder runs its statements on, and the current row's
// amounts and texts.
class ConsultaBalanco
{
public:
    explicit ConsultaBalanco(platform::DataProvider& provider);
    ~ConsultaBalanco();
    ConsultaBalanco(const ConsultaBalanco&) = delete;
    ConsultaBalanco& operator=(const ConsultaBalanco&) = delete;

    void abre(const Consulta& consulta);
    bool eof() const;
    void next();
    platform::ClientDataSet& dados() { return *m_q; }
    // An amount; empty counts as zero.
    platform::Currency valor(const char* campo) const;
    // ANTERIOR and ATUAL both empty: a row without any amount.
    bool semValores() const;
    QString texto(const char* campo) const;

private:
    std::unique_ptr<platform::ClientDataSet> m_q;
};

// What an extra-budget sheet prints under. Its own description is the first
// of these that is not blank: `proprio` (the unit's or the rubric's name), the
// name of its extra-budget account (`EXTRA.DESCRICAO`) and the title of its
// ledger account (`CONPLA.TITCO`). `juncoesDescricaoExtra` joins those to the
// sheet alias `ficha` (of `DESDIS` or `RECDIS`) without losing a sheet that has
// none; `colunaDescricaoExtra` is the column, named DESCRICAO.
QString juncoesDescricaoExtra(const QString& ficha);
QString colunaDescricaoExtra(const QString& proprio);
// The printed name: the description, else "FICHA " and the sheet's number, so
// that a sheet without any description can still be found and corrected.
QString nomeFichaExtra(const QString& descricao, const QString& ficha);

// Reads a currency column; empty (null) stays empty.
std::optional<platform::Currency> valorOpcional(const platform::ClientDataSet& dataSet, const QString& campo);

} // namespace statements
