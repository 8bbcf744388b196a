#pragma once

#include <QString>
#include <vector>

class QTableView;
class QWidget;

namespace platform {
class ClientDataSet;
}
namespace platform::ui {
class DataSetTableModel;
struct DataSetColumn;
} // namespace platform::ui

// The grid of the lookup dialogs: read-only rows of one dataset, chosen a row
// at a time, the chosen row in the system's selection colour with black text.
namespace app::lookup {

// A column of the field with its title and width in pixels.
platform::ui::DataSetColumn column(const QString& fieldName, const QString& title, int width);

struct Grid
{
    QTableView* view = nullptr;
    platform::ui::DataSetTableModel* model = nullptr;
};

// `shaded`: the rows take the odd and even colours of the system's grids.
// Empty columns show every field of the dataset.
Grid makeGrid(QWidget* parent, platform::ClientDataSet& dataSet, std::vector<platform::ui::DataSetColumn> columns,
              bool shaded);

} // namespace app::lookup
