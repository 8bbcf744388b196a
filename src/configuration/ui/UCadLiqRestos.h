#pragma once

#include "app/ui/RegistryWindow.h"

namespace configuration::ui {

// `TFrmCadLiqRestos` (unit `UCadLiqRestos`): the settlements of processed
// remainders of earlier years, per entity, commitment and payment order, in
// TCEQV_LIQRESTOS through the window's own CdsCadLiqRestos. The payment-order
// files take from it the settlement number, date and value of an order that
// pays such a remainder.
class TFrmCadLiqRestos : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmCadLiqRestos(QWidget* parent = nullptr);

    static app::DeclaracaoRegistro declaracao();
};

} // namespace configuration::ui
