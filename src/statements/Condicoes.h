#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

namespace platform {
class ClientDataSet;
class Prompter;
} // namespace platform

// Pieces of the statements' SQL that depend on the user's choices. Every value
// travels as a bound parameter (":NAME" markers of a dataset's command text);
// the SQL text holds only the program's own words.
namespace statements {

struct ContextoImpressao;

// A piece of SQL and the values of its markers.
struct Condicao
{
    QString sql;
    QList<QPair<QString, QVariant>> valores;

    bool isEmpty() const { return sql.isEmpty(); }
    Condicao& operator+=(const Condicao& other);
};

// A statement's query: its text grows by pieces; `abre` sets the command text,
// binds every value and opens the dataset.
struct Consulta
{
    QString sql;
    QList<QPair<QString, QVariant>> valores;

    Consulta& operator<<(const QString& text);
    Consulta& operator<<(const Condicao& condicao);
    void abre(platform::ClientDataSet& dataSet) const;
};

// The accountability annexes' entity condition (`coluna` is the statement's
// joining word and column, e.g. " and B.EMPRESA"):
//  - "Entidade": coluna + " = :EMPRESA" with the typed number; with nothing
//    typed the box "Empresa deve ser informada!" and std::nullopt: print nothing;
//  - "Grupo": coluna + " IN (:GRUPO1,...) " with the members; for a group without
//    members the box "Nenhuma Empresa foi Encontrada Nesse Grupo!" and no condition;
//  - "Consolidado": no condition.
std::optional<Condicao> condicaoEntidadeAnexo(const ContextoImpressao& contexto, const QString& coluna,
                                              platform::Prompter& prompter);

// The other families' entity condition: coluna + " = :CODEMP" when `CodEMP`
// is not "0" (so the group option prints every entity there).
Condicao condicaoCodEmp(const ContextoImpressao& contexto, const QString& coluna);

// Month of the date column equal to the reference month and its year equal to
// the client row's exercise year, as a range on the column itself (the caller
// writes the word before it).
Condicao condicaoMesAno(const ContextoImpressao& contexto, const QString& colunaData);
// The range of the date column over month `mes` (an SQL expression, 1 to 12,
// usually a parameter) of the client row's exercise, or from 1 January of it
// to the end of that month: "col >= <first day> and col < <first day of the
// next month> ", the bounds computed from CADCLI.MEXER.
QString mesDoExercicioSql(const QString& colunaData, const QString& mes, bool desdeJaneiro);
// The same two bounds as a query of one row, INICIO and FIM (FIM excluded),
// for a statement that reads a wider range and tells the month's rows apart.
QString limitesMesDoExercicioSql(const QString& mes, bool desdeJaneiro);

// The hub's first and last day of the month as the values of :DATAINI and
// :DATAFIM, for a condition or a procedure's arguments written by the caller.
Condicao datasHub(const ContextoImpressao& contexto);

// The period of a month given by `Tag` (1 to 12) of the exercise year: from the
// first day of the month to its last (31/12 for December).
struct Periodo
{
    QDate inicio;
    QDate fim;
};
Periodo periodoTag(int mes, int ano);
// A bimester (1 to 6): from the first day of its first month to the last day of
// its second.
Periodo periodoBimestreTag(int bimestre, int ano);
// The period as the values of :DATAINI and :DATAFIM.
Condicao datas(const Periodo& periodo);

} // namespace statements
