/*
 * Opens a throwaway dataset on the given provider with CODIGO bound, then reads one value.
 */
#include "app/ValorPorCodigo.h"

#include "platform/data/ClientDataSet.h"

namespace app {

std::optional<QString> valorPorCodigo(platform::DataProvider& provider, const QString& sql, const QVariant& codigo)
{
    platform::ClientDataSet ds(QStringLiteral("CdsAux2"));
    ds.setProvider(&provider);
    ds.setCommandText(sql);
    ds.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    ds.open();
    if (ds.isEmpty())
        return std::nullopt;
    // Only the first column of the first row is read.
    return ds.field(0).asString();
}

} // namespace app
