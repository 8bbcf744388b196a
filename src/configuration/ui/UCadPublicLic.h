#pragma once

#include "app/ui/RegistryWindow.h"

namespace configuration::ui {

// `TFrmCadPublicLic` (unit `UCadPublicLic`): where and when the notice, the
// edict or the ratification of each procurement process was published
// (PUBLICLIC, through the window's own CdsPublicLic). The tender-opening,
// price-registry and waiver files take a process's publication date from it.
class TFrmCadPublicLic : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmCadPublicLic(QWidget* parent = nullptr);

    static app::DeclaracaoRegistro declaracao();
};

} // namespace configuration::ui
