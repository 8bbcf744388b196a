#pragma once

#include "app/ui/UFormBasePesq.h"

namespace app {

// The base of the procurement search: a search window with nothing added.
class TFormBasePesqCompras : public TFormBasePesq
{
    Q_OBJECT

public:
    explicit TFormBasePesqCompras(QWidget* parent = nullptr);
};

} // namespace app
