/*
 * Each lookup opens a short-lived dataset on the provider with its parameter bound, reads a single
 * row and releases the dataset when it goes out of scope.
 */
#include "configuration/Registros.h"

#include "platform/data/ClientDataSet.h"

namespace configuration {

int proximaPublicacao(platform::DataProvider& provider, qint64 numlic)
{
    platform::ClientDataSet ds(QStringLiteral("CdsAux2"));
    ds.setProvider(&provider);
    ds.setCommandText(
        QStringLiteral("SELECT COALESCE(MAX(CODPUBL), 0) AS CODPUBL FROM PUBLICLIC WHERE NUMLIC = :NUMLIC"));
    ds.paramByName(QStringLiteral("NUMLIC")).setAsInteger(numlic);
    ds.open();
    // MAX always returns one row, and COALESCE turns a process with no publications into 0, so the
    // first publication gets 1.
    return ds.fieldByName(QStringLiteral("CODPUBL")).asInteger() + 1;
}

std::optional<OrgaoUnidade> orgaoUnidadeDaEntidade(platform::DataProvider& provider, int empresa)
{
    platform::ClientDataSet ds(QStringLiteral("CdsAux2"));
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral("SELECT CODAUDESP, COD_UNID FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    ds.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    ds.open();
    // An unknown entity gives no row. A known entity with unset columns gives null QVariants
    // instead.
    if (ds.isEmpty())
        return std::nullopt;
    return OrgaoUnidade{ds.fieldByName(QStringLiteral("CODAUDESP")).value(),
                        ds.fieldByName(QStringLiteral("COD_UNID")).value()};
}

} // namespace configuration
