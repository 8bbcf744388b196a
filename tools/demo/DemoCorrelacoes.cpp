#include "demo/DemoCorrelacoes.h"

#include "platform/db/Connection.h"

namespace demo {

namespace {

// "BOM JARDIM DA MATA" of the court's list: organ 1 the executive, 2 the
// legislative, 3 of type 3 and 4 a secretariat; the demo's entities hold
// organs 1 to 3 with those types.
constexpr int kMunicipioDoTribunal = 8209;

} // namespace

void fillCorrelacoes(platform::db::Connection& c)
{
    c.execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = ?"), {kMunicipioDoTribunal});
}

} // namespace demo
