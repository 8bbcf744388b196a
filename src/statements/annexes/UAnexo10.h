#pragma once

#include "platform/text/Currency.h"
#include "statements/Condicoes.h"
#include "statements/StatementFrame.h"

#include <QMap>
#include <QString>

#include <array>
#include <vector>

namespace platform::report {
class DataSource;
class MemoryTable;
class Report;
} // namespace platform::report

// Annex XII: the municipality's budgeted and collected revenue compared, per
// code of the revenue table and rolled up through its levels, for the
// bimester of the chosen month and for the exercise up to its end.
namespace statements {

// The ancestor of a revenue code ("1112.02.01.00") at a level from 1 to 7:
// 6 "1112.02.01.00", 5 "1112.02.00.00", 4 "1112.00.00.00", 3 "1110.00.00.00",
// 2 "1100.00.00.00", 1 "1000.00.00.00"; 7 is the code itself.
QString ancestralReceita(const QString& codigo, int nivel);

// The bimester of a month (1 to 12).
int bimestreDoMes(int mes);

// The row that gathers every deduction.
inline constexpr const char* LinhaDeducoes = "90000.00.00.00";

// `CdsTemp`: one row per code, ordered by code.
struct LinhaComparativo
{
    QString codigo;
    QString nome;
    platform::Currency orc1, arr1, difMais1, difMenos1, orc2, arr2, difMais2, difMenos2;
};

// The working table and its rules (steps 5 to 11): codes are matched trimmed;
// an amount for a code without a row is dropped.
class ComparativoReceita
{
public:
    enum Coluna
    {
        Orc1,
        Arr1,
        Orc2,
        Arr2
    };

    // A row of the revenue table; codes beginning with "900" land on the
    // deductions' row, which takes the name of the first one met.
    void esqueleto(const QString& codigo, const QString& nome);
    // The deduction rows of a deducted revenue: its codes N1 to N6 ("9" and
    // the ancestor's code) with their names.
    void esqueletoDeducao(const std::array<QString, 6>& codigos, const std::array<QString, 6>& nomes);
    // Adds to the code's row and to its ancestors of the levels below `nivel`,
    // each once.
    void soma(Coluna coluna, const QString& codigo, int nivel, const platform::Currency& valor);
    // Adds a deduction to the deductions' row and N1, then down the chain
    // N2 to N6 while each differs from the one above.
    void somaDeducao(Coluna coluna, const std::array<QString, 6>& codigos, const platform::Currency& valor);

    // Differences, the rows with all four amounts zero left out; in code order.
    std::vector<LinhaComparativo> linhas() const;
    // Soma1 to Soma4: the four amounts of the level-1 rows and the deductions'
    // row (codes with "00" in their second and third characters).
    std::array<platform::Currency, 4> somas() const;

private:
    void adiciona(Coluna coluna, const QString& codigo, const platform::Currency& valor);
    void cria(const QString& codigo, const QString& nome);

    QMap<QString, LinhaComparativo> m_linhas;
};

// The summary's eight amounts: the bimester's forecast, collection and
// differences (the one that does not apply is zero), then the exercise's.
std::array<platform::Currency, 8> totaisGerais(const std::array<platform::Currency, 4>& somas);

// The queries, with the dates bound.
Consulta consultaRecTab();
Consulta consultaRecTabDed();
Consulta consultaRecDisDed();
Consulta consultaRecDis();
Consulta consultaPreRec();
Consulta consultaReceit(const Periodo& periodo);
Consulta consultaReceitDed(const Periodo& periodo);

QStringList colunasComparativo();
void preencheComparativo(platform::report::MemoryTable& tabela, const std::vector<LinhaComparativo>& linhas);
// The summary's one row: ORC1 to DIFMENOS2, as amounts.
QStringList colunasTotalGeral();
void preencheTotalGeral(platform::report::MemoryTable& tabela, const std::array<platform::Currency, 8>& totais);

// `relatorio10`: A4 landscape over the rows, with the header's logo, the
// bimester line and the summary's totals from `totalGeral` (the row of
// `preencheTotalGeral`, which must outlive the report).
void layoutAnexo10(platform::report::Report& report, const ContextoImpressao& contexto, int bimestre,
                   platform::report::DataSource& totalGeral, const FontesMoldura& fontes,
                   platform::report::DataSource* logo);

// The hub's last annex: consolidated only ("Emissão desse Anexo somente
// CONSOLIDADO !" for an entity); printed with its own settings, the preview
// at the page's width.
void Anexo10(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
