/*
 * Builds report elements for a table whose columns sit side by side from a left edge, in the units
 * Folga uses. TabelaColunas holds the columns, and titulos, detalhe and totais each add one kind
 * of row to a band at a given y and height. Each method places a column by adding up the widths of
 * those before it and insets its text by Folga on both sides. Fonts come from fontes, all Arial at
 * fixed sizes, so headings, details and totals look alike across statements.
 */
#include "statements/LayoutHelpers.h"

namespace statements {

using platform::report::FontSpec;
using platform::report::HAlign;
using platform::report::VAlign;

namespace fontes {

namespace {
// bold defaults to false, so only the bold styles pass it.
FontSpec arial(double size, bool bold = false)
{
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.pointSize = size;
    f.bold = bold;
    return f;
}
} // namespace

FontSpec titulo()
{
    return arial(9, true);
}
FontSpec entidade()
{
    return arial(11, true);
}
FontSpec periodo()
{
    return arial(8, true);
}
FontSpec tituloColuna()
{
    return arial(7, true);
}
FontSpec detalhe()
{
    return arial(7);
}
FontSpec total()
{
    return arial(7, true);
}
FontSpec rodape()
{
    return arial(6);
}
FontSpec assinatura()
{
    return arial(7);
}

} // namespace fontes

namespace {
constexpr double Folga = 0.8; // mm between a column's edge and its text
} // namespace

TabelaColunas::TabelaColunas(std::vector<Coluna> colunas, double esquerda)
    : m_colunas(std::move(colunas)), m_esquerda(esquerda)
{
}

// The sum of every column's width, used for the full-width rules.
double TabelaColunas::largura() const
{
    double w = 0.0;
    for (const Coluna& c : m_colunas)
        w += c.largura;
    return w;
}

// Sums the widths of the earlier columns: left 10 with widths 20 and 30 gives 10 for index 0, 30
// for index 1, and 60 for index 2 or any index beyond.
double TabelaColunas::esquerdaDe(size_t indice) const
{
    double x = m_esquerda;
    for (size_t i = 0; i < indice && i < m_colunas.size(); ++i)
        x += m_colunas[i].largura;
    return x;
}

void TabelaColunas::titulos(platform::report::ElementContainer& band, double y, double altura) const
{
    // A rule 0.1 high spans the whole table above the headings.
    auto& top = band.addLine(QRectF(m_esquerda, y, largura(), 0.1));
    top.name = QStringLiteral("LinhaTitulosAcima");
    for (size_t i = 0; i < m_colunas.size(); ++i) {
        const Coluna& c = m_colunas[i];
        // A column 20 wide gets a label 18.4 wide, starting 0.8 in from its edge.
        auto& t = band.addLabel(QRectF(esquerdaDe(i) + Folga, y, c.largura - 2 * Folga, altura), c.titulo);
        // A column without a field is named by its index, so it still gets a name.
        t.name = QStringLiteral("Titulo") + (c.campo.isEmpty() ? QString::number(i) : c.campo);
        t.font = fontes::tituloColuna();
        t.align = c.alinhamento;
        t.valign = VAlign::Center;
        t.wordWrap = true;
    }
    // LinePosition::Bottom on a rect of the heading height puts this rule under the headings.
    auto& bottom = band.addLine(QRectF(m_esquerda, y, largura(), altura), platform::report::LinePosition::Bottom);
    bottom.name = QStringLiteral("LinhaTitulosAbaixo");
}

void TabelaColunas::detalhe(platform::report::ElementContainer& band, double y, double altura) const
{
    for (size_t i = 0; i < m_colunas.size(); ++i) {
        const Coluna& c = m_colunas[i];
        // Columns without a field stay blank in detail rows.
        if (c.campo.isEmpty())
            continue;
        const QRectF r(esquerdaDe(i) + Folga, y, c.largura - 2 * Folga, altura);
        auto& t = c.quebra ? band.addFieldMemo(r, c.campo) : band.addField(r, c.campo, c.formato);
        // Set after creation so that the memo branch, which takes no format, still gets one.
        t.displayFormat = c.formato;
        t.name = c.campo;
        t.font = fontes::detalhe();
        t.align = c.alinhamento;
    }
}

void TabelaColunas::totais(platform::report::ElementContainer& band, double y, double altura, const QString& rotulo,
                           const QString& grupo) const
{
    // Starts at size(): with no summed column, the label spans the whole width and no sums are
    // added.
    size_t primeira = m_colunas.size();
    for (size_t i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas[i].soma) {
            primeira = i;
            break;
        }
    }
    auto& line = band.addLine(QRectF(m_esquerda, y, largura(), 0.1));
    // The group suffix keeps each group's element names apart.
    line.name = QStringLiteral("LinhaTotal") + (grupo.isEmpty() ? QString() : u'_' + grupo);
    // The label covers every column before the first sum and is right-aligned against it. With
    // left 10, widths 20, 30 and 25 and only the third summed, it is 50 wide and its text 48.4;
    // when the first column is summed, it is 0 and no label is added.
    const double larguraRotulo = esquerdaDe(primeira) - m_esquerda;
    if (larguraRotulo > 0.0) {
        auto& r = band.addLabel(QRectF(m_esquerda + Folga, y, larguraRotulo - 2 * Folga, altura), rotulo);
        r.name = QStringLiteral("RotuloTotal") + (grupo.isEmpty() ? QString() : u'_' + grupo);
        r.font = fontes::total();
        r.align = HAlign::Right;
    }
    for (size_t i = primeira; i < m_colunas.size(); ++i) {
        const Coluna& c = m_colunas[i];
        if (!c.soma)
            continue;
        auto& t =
            band.addSum(QRectF(esquerdaDe(i) + Folga, y, c.largura - 2 * Folga, altura), c.campo, c.formato, grupo);
        // Every total is added as a money sum, for the given group when one is passed.
        t.aggregate.type = platform::report::SumType::Money;
        t.name = QStringLiteral("Total") + c.campo + (grupo.isEmpty() ? QString() : u'_' + grupo);
        t.font = fontes::total();
        t.align = c.alinhamento;
    }
}

} // namespace statements
