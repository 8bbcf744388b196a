#pragma once

#include "app/ui/CampoPesquisa.h"

namespace configuration::ui {

// The supplier (TFrmLocCodif on DESFOR) and the procurement process
// (TFrmLocCadLic on CADLIC) as code fields of the registries.
app::Pesquisa pesquisaFornecedor();
app::Pesquisa pesquisaLicitacao();

} // namespace configuration::ui
