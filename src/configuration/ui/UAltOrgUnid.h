#pragma once

#include "app/ui/RegistryWindow.h"

namespace configuration::ui {

// `TFrmAltOrgUnid` (unit `UAltOrgUnid`): the changes of an entity's organ or
// unit codes during the exercise, with the period the old codes were valid
// (TCEQV_ALT_ORGAO through the data module's CdsAltOrg), which the
// organ-change file reports.
class TFrmAltOrgUnid : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmAltOrgUnid(QWidget* parent = nullptr);

    static app::DeclaracaoRegistro declaracao();
};

} // namespace configuration::ui
