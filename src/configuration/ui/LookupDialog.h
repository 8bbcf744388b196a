#pragma once

#include "app/ui/LookupGrid.h"

#include <QString>
#include <vector>

class QDialog;
class QPushButton;
class QTableView;

namespace configuration::ui {

// The shape of the registries' pickers: caption "TCE - QV", the title, the
// grid of the rows (whole rows chosen, the chosen one painted in the selection
// colour with black text) and "Confirmar"/"Cancelar"; a double click confirms.
// `ordena`: a click on a title sorts by its column.
struct LookupParts
{
    app::lookup::Grid grid;
    QPushButton* confirmar = nullptr;
    QPushButton* cancelar = nullptr;
};
LookupParts montarPesquisa(QDialog& dialogo, const QString& titulo, platform::ClientDataSet& ds,
                           std::vector<platform::ui::DataSetColumn> colunas, bool ordena);

} // namespace configuration::ui
