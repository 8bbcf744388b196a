#pragma once

#include "statements/LayoutHelpers.h"
#include "statements/StatementFrame.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// The monthly accountability annexes that print one query each: those read
// from the accounting tables and those of the figures the users type. They
// differ only in what a member declares here (title, query, entity column,
// no-data rule, shading, and a column table, a block of labelled lines or the
// pension grid), so one runner and three layouts print them all.
namespace statements {

// How a member lays its rows out.
enum class FormaAnexo
{
    Tabela, // a column table, with totals of its summed columns
    Ficha,  // per row a block of labelled lines
    Grade,  // the pension contributions' grid (annexes VII and VIII)
};

// Shade of the first detail row.
enum class PrimeiraLinha
{
    Branca,
    Verde,
    Nenhuma, // no row shading
};

// One line of a block: its caption ("\n" for a note below it), the field
// shown beside it, and for the aliquots a second field.
struct LinhaFicha
{
    QString rotulo;
    QString campo;
    QString formato = {};
    QString campo2 = {};
};

struct MembroAnexo
{
    // The annex's item on the hub's annex list and its name ("XXIV").
    int item = -1;
    QString numero;
    QString titulo;
    QStringList outrosTitulos;
    // The query: its text, where each "{E}" takes the entity condition on
    // `colunaEntidade` (" and B.EMPRESA"); the month (:MESATU), the month's
    // first and last days (:DATAINI, :DATAFIM) and the entity are bound, the
    // year is the client row's.
    QString sql;
    QString colunaEntidade;
    FormaAnexo forma = FormaAnexo::Tabela;
    PrimeiraLinha primeiraLinha = PrimeiraLinha::Branca;
    // Tabela: the columns; totals under `rotuloTotal` (none when empty);
    // with `grupo`, per group of that field with `rotuloGrupo`.
    std::vector<Coluna> colunas;
    QString rotuloTotal = QStringLiteral("Total:");
    QString grupo;
    QString rotuloGrupo;
    // Ficha: the captions above the blocks' columns and the lines; blocks
    // grouped under `grupo` when given (with `rotuloGrupo` and the field).
    QStringList titulosFicha;
    std::vector<LinhaFicha> linhas;
    double larguraRotulo = 90.0;
    double larguraValor = 0.0; // 0: the rest of the page's width
    // Grade: the eight column captions.
    QStringList titulosGrade;
    // The box "Sem Registros" instead of printing when there is nothing to
    // show; empty: the blank report. With `somas` nothing to show means every
    // value of the one row of sums is null.
    QString semRegistros;
    bool somas = false;
    bool configuracaoPropria = false;
    // The member's data builder, when its lines are composed from the rows.
    std::function<std::unique_ptr<platform::report::DataSource>(platform::ClientDataSet&)> construtor;
};

// The box text of the members that print nothing without typed rows.
QString textoDigitacao();

// The members: the annexes from the accounting tables and those of typed figures.
const std::vector<MembroAnexo>& anexosContabeis();
const std::vector<MembroAnexo>& anexosDigitados();
// A member by its number ("XIX"); throws when there is none.
const MembroAnexo& membroAnexo(const QString& numero);

// The member's query with the entity condition.
Consulta consultaAnexo(const MembroAnexo& membro, const ContextoImpressao& contexto, const Condicao& entidade);
// The member's layout on the frame.
void layoutAnexo(const MembroAnexo& membro, platform::report::Report& report, const ContextoImpressao& contexto,
                 const FontesMoldura& fontes);
// The member's print routine (`TFrmPrest_Anexo_` + its number).
void imprimeAnexo(const MembroAnexo& membro, const ContextoImpressao& contexto, StatementHost& host);

// Every member on its hub item.
void registraAnexosPrestacao();

// SQL of a date column as text "dd/mm/yyyy" (empty for a null date), for the
// lines that join a date to other text.
QString dataTextoSql(const QString& coluna);

} // namespace statements
