#pragma once

#include "app/ui/RegistryWindow.h"

namespace configuration::ui {

// `TFrmCadDecretoPregao` (unit `UCadDecretoPregao`): the municipal decrees
// that regulate the auction and price-registry procedures, per entity, in
// CADDECRETOPREGAO through the data module's CdsCadDecretoPregao. The decree
// file of the monthly return reports those issued in its month.
class TFrmCadDecretoPregao : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmCadDecretoPregao(QWidget* parent = nullptr);

    static app::DeclaracaoRegistro declaracao();
};

} // namespace configuration::ui
