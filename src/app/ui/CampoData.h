#pragma once

#include <QString>

class QWidget;

namespace components {
class TEvDBDateEdit;
}
namespace platform::ui {
class DataSource;
}

namespace app {

// The date field of the registries and the data-entry windows: the
// data-aware date edit with its calendar button ("C" opens it too), bound to
// a date field of the source's dataset. Typed dates are completed on leaving
// it ("05/03" is 5 March of this year); an empty edit reads "" while
// unfocused. `typedDate()` is the date its text holds.
components::TEvDBDateEdit* criarCampoData(QWidget* parent, platform::ui::DataSource* fonte, const QString& campo);

} // namespace app
