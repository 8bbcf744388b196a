/*
 * Opens DESCON accounts with a non-zero balance: this year's opening balances through one provider
 * and last year's closing balances through another, with matching columns and order so they can be
 * read side by side. Only the opening set gets an update table, keyed by CONTA, so only it can
 * write CLASSPI back.
 */
#include "configuration/ComparacaoContas.h"

#include "platform/data/ClientDataSet.h"

namespace configuration {

void abrirContasAbertura(platform::ClientDataSet& ds, platform::DataProvider& provider)
{
    ds.close();
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral(
        "SELECT EMPRESA, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, SALDOINICIAL, CLASSPI FROM DESCON "
        "WHERE COALESCE(SALDOINICIAL, 0) <> 0 ORDER BY EMPRESA, SALDOINICIAL, FONGRUPO, FONCODIGO, VINGRUPO"));
    ds.setUpdateTable(QStringLiteral("DESCON"), {QStringLiteral("CONTA")});
    ds.open();
}

void abrirContasEncerramento(platform::ClientDataSet& ds, platform::DataProvider& anterior)
{
    ds.close();
    ds.setProvider(&anterior);
    ds.setCommandText(QStringLiteral(
        "SELECT EMPRESA, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, SALDO, CLASSPI FROM DESCON "
        "WHERE COALESCE(SALDO, 0) <> 0 ORDER BY EMPRESA, SALDO, FONGRUPO, FONCODIGO, VINGRUPO"));
    ds.open();
}

} // namespace configuration
