#pragma once

#include "platform/ui/DataSetTableModel.h"

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

namespace platform {
class ClientDataSet;
}

namespace app {

// The three ways the registries paint their grids.
enum class Paleta
{
    // Only the selected row, in 10280695 with black text (the procurement
    // registries and several pickers).
    SoSelecionada,
    // Odd rows 15134703, even rows 15726583, the selected row 10280695.
    Zebrada,
    // The lists of the responsible persons and the sending control: 12966618
    // and 16251385, the selected row 7124735.
    Lista,
};

// A column of a registry grid.
struct ColunaGrade
{
    QString campo;
    QString titulo; // empty: the field name
    int largura = 0;
    bool somenteLeitura = false;
    QString formato; // display format ("#,##0.00", "dd/mm/yyyy")
    // A colour for the whole column (the cells a user types into, say).
    QColor cor;
    // A list to pick the value from; the user may also type a value of his own.
    QStringList opcoes;
    // A click on the title sorts by the column (not for values looked up).
    bool ordenavel = true;
};

// A column of the field, with its title and width in pixels.
ColunaGrade coluna(const QString& campo, const QString& titulo = QString(), int largura = 0);

// The grid of the registry windows (`DBGrid1`, `Grade`): the rows of one
// dataset in one of the palettes, a click on a title that sorts by its column
// (ORDENA_GRID: again, the other way round), optional pick-list columns and a
// hook that colours single cells. Editable when the window lets it edit.
class GradeRegistro : public QTableView
{
    Q_OBJECT

public:
    // The colour of one cell, or std::nullopt to keep the palette's.
    using CorCelula = std::function<std::optional<QColor>(int linha, const QString& campo)>;

    explicit GradeRegistro(QWidget* parent = nullptr);
    ~GradeRegistro() override;

    // Empty columns show every field of the dataset.
    void configurar(platform::ClientDataSet* ds, std::vector<ColunaGrade> colunas, Paleta paleta, bool editavel);
    // Lets go of the dataset (before it goes away).
    void soltar();

    void setCorCelula(CorCelula hook) { m_corCelula = std::move(hook); }
    const CorCelula& corCelula() const { return m_corCelula; }

    platform::ui::DataSetTableModel* modelo() const { return m_model; }
    const std::vector<ColunaGrade>& colunas() const { return m_colunas; }
    // What a title click does.
    void ordenarPor(int coluna);

Q_SIGNALS:
    void duploClique();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    platform::ui::DataSetTableModel* m_model;
    std::vector<ColunaGrade> m_colunas;
    CorCelula m_corCelula;
};

// The colours of a palette: odd row, even row, selected row (invalid: none).
struct CoresPaleta
{
    QColor impar;
    QColor par;
    QColor selecionada;
};
CoresPaleta cores(Paleta paleta);

} // namespace app
