#pragma once

#include <QString>

namespace platform {
class ClientDataSet;
}

namespace app {

// The sort of a grid title click (unit Funcoes): the first click on a column
// orders the dataset ascending by its field, the next click on the same column
// descending, and so on back and forth; then the first row becomes current.
// The orders are the index pair "idx" + field + "Asc" / "idx" + field + "Dec",
// which replaces every other index definition of the dataset. A closed
// dataset is left alone.
void ORDENA_GRID(platform::ClientDataSet& ds, const QString& fieldName);

} // namespace app
