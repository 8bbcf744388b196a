#pragma once

#include "app/ui/RegistryWindow.h"

namespace configuration::ui {

// `TfrmcadVingrupo` (unit `UCadVinGrupo`, "Cadastro de Grupos de Vínculos"):
// the detail groups of VINGRUPO through the data module's cdsVinGru. A group
// typed as "1" is kept as "001"; a group with links cannot be deleted.
// "&Confirmar" while browsing closes it with the OK result, so that the link
// registry that opened it takes the current group.
class TfrmcadVingrupo : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TfrmcadVingrupo(QWidget* parent = nullptr);

    static app::DeclaracaoRegistro declaracao();
};

} // namespace configuration::ui
