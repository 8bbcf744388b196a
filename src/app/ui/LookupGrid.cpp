/*
 * Builds the read-only table used by the lookup dialogs, binding a DataSetTableModel to a caller's
 * dataset. The model shows one row per record, and the user selects one whole row at a time.
 * column fills one DataSetColumn. makeGrid returns both the view and the model, so the caller can
 * lay out the view and reach the model.
 */
#include "app/ui/LookupGrid.h"

#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHeaderView>
#include <QTableView>

namespace app::lookup {

platform::ui::DataSetColumn column(const QString& fieldName, const QString& title, int width)
{
    platform::ui::DataSetColumn c;
    c.fieldName = fieldName;
    c.title = title;
    c.width = width;
    return c;
}

Grid makeGrid(QWidget* parent, platform::ClientDataSet& dataSet, std::vector<platform::ui::DataSetColumn> columns,
              bool shaded)
{
    Grid grid;
    grid.view = new QTableView(parent);
    // The model is a child of the view and is freed with it; the dataset stays the caller's and
    // must outlive both.
    grid.model = new platform::ui::DataSetTableModel(grid.view);
    grid.model->setColumns(std::move(columns));
    grid.model->setReadOnly(true);
    if (shaded)
        grid.model->setRowColors(platform::bgrColor(platform::bgr::OddRow), platform::bgrColor(platform::bgr::EvenRow));
    grid.model->setDataSet(&dataSet);
    grid.view->setModel(grid.model);
    grid.model->linkView(grid.view);
    grid.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.view->setSelectionMode(QAbstractItemView::SingleSelection);
    grid.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.view->verticalHeader()->hide();
    // Each row is the font height plus 6 pixels, e.g. 22 pixels for a 16-pixel font.
    grid.view->verticalHeader()->setDefaultSectionSize(grid.view->fontMetrics().height() + 6);
    grid.view->horizontalHeader()->setStretchLastSection(true);
    platform::ui::setSelectionColor(*grid.view, platform::bgrColor(platform::bgr::SelectedRow));
    return grid;
}

} // namespace app::lookup
