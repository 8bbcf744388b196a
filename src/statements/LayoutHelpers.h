#pragma once

#include "platform/report/ElementContainer.h"
#include "platform/report/FontSpec.h"

#include <QString>
#include <vector>

// Shared pieces of the statements' layouts: one font set and the column table
// that turns a list of columns into captions, detail fields and totals, so a
// statement declares its columns instead of placing each text by hand.
namespace statements {

namespace fontes {
platform::report::FontSpec titulo();       // the statement's title lines
platform::report::FontSpec entidade();     // the entity's name in the header
platform::report::FontSpec periodo();      // period and group lines
platform::report::FontSpec tituloColuna(); // column captions
platform::report::FontSpec detalhe();      // detail rows
platform::report::FontSpec total();        // totals rows
platform::report::FontSpec rodape();       // page footer
platform::report::FontSpec assinatura();   // signature blocks
} // namespace fontes

// The display format of amounts and of commitment numbers.
inline constexpr const char* FormatoValor = "#,0.00;-#,0.00";
inline constexpr const char* FormatoEmpenho = "#000000";
inline constexpr const char* FormatoData = "dd/mm/yyyy";

struct Coluna
{
    // The caption; "\n" breaks it into lines.
    QString titulo;
    // The field of the main source; empty leaves the column blank.
    QString campo;
    double largura = 20.0; // mm
    platform::report::HAlign alinhamento = platform::report::HAlign::Left;
    QString formato = {};
    // Summed in the totals rows.
    bool soma = false;
    // Word-wrapped: a long text stretches its row.
    bool quebra = false;
};

// Columns side by side from a left edge. Element names: "Titulo" + field for a
// caption, the field for a detail text, "Total" + field (+ "_" + group) for a sum.
class TabelaColunas
{
public:
    explicit TabelaColunas(std::vector<Coluna> colunas, double esquerda = 0.0);

    const std::vector<Coluna>& colunas() const { return m_colunas; }
    double largura() const;
    double esquerdaDe(size_t indice) const;

    // Captions between two lines, from y, `altura` high.
    void titulos(platform::report::ElementContainer& band, double y, double altura) const;
    // One row of fields.
    void detalhe(platform::report::ElementContainer& band, double y, double altura) const;
    // A totals row: `rotulo` right-aligned over the columns before the first
    // summed one, and each summed column's total (over the group's rows when
    // `grupo` is given, else the band's scope); a line above.
    void totais(platform::report::ElementContainer& band, double y, double altura, const QString& rotulo,
                const QString& grupo = {}) const;

private:
    std::vector<Coluna> m_colunas;
    double m_esquerda;
};

} // namespace statements
