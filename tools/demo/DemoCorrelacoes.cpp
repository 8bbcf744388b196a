#include "demo/DemoCorrelacoes.h"

#include "configuration/PlanoContasPadrao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// "BOM JARDIM DA MATA" of the court's list: organ 1 the executive, 2 the
// legislative, 3 of type 3 and 4 a secretariat; the demo's entities hold
// organs 1 to 3 with those types, and a larger municipality's entity 4 is
// that secretariat (its entities 5 to 10 join the organ table, TipoOrgao.h).
constexpr int kMunicipioDoTribunal = 8209;

} // namespace

void fillCorrelacoes(platform::db::Connection& c)
{
    c.execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = ?"), {kMunicipioDoTribunal});
}

void writePlanoContasPadrao(platform::db::Connection& c, const QString& referenceFolder)
{
    platform::ClientDataSet contas(QStringLiteral("CdsCon"));
    platform::FieldDefs& defs = contas.fieldDefs();
    defs.add(QStringLiteral("BALCO"), platform::FieldType::String, 20);
    defs.add(QStringLiteral("CODIGO_TCE"), platform::FieldType::String, 20);
    defs.add(QStringLiteral("TIPO"), platform::FieldType::String, 1);
    defs.add(QStringLiteral("TITCO"), platform::FieldType::String, 200);
    contas.createDataSet();
    auto q = c.query(QStringLiteral("SELECT BALCO, CODIGO_TCE, TIPO, TITCO FROM CONPLA_TCE ORDER BY BALCO"));
    q.execute();
    while (q.next())
        contas.appendRecord({q.value(0), q.value(1), q.value(2), q.value(3)});
    q.close();
    configuration::exportarPlanoPadrao(contas, configuration::arquivoPlanoPadrao(referenceFolder));
}

} // namespace demo
