/*
 * Opens the two datasets that replacement numbers are read through. One is a fresh query of an
 * order's payment lines, each paired with its replacement number. The other re-runs an already
 * prepared replacement dataset on one line's key.
 */
#include "configuration/ControleExtra.h"

#include "platform/data/ClientDataSet.h"

namespace configuration {

void abrirLinhasPagamento(platform::ClientDataSet& linhas, platform::DataProvider& provider, int empresa, int ordpg)
{
    linhas.close();
    linhas.setProvider(&provider);
    // A replacement row matches on entity, order and date, with amounts less than half a cent
    // apart, so 10.00 stored as 9.9999999 still matches. FIRST 1 keeps a single number when
    // several rows match.
    linhas.setCommandText(
        QStringLiteral("SELECT R.EMPRESA, R.ORDPG, R.DTLAN, R.VALOR, "
                       "(SELECT FIRST 1 C.NUMEROPARA FROM DUDOD_QV_CONTROLE_EXTRA C WHERE C.EMPRESA = R.EMPRESA "
                       "AND C.ORDPG = R.ORDPG AND C.DTLAN = R.DTLAN AND ABS(C.VALOR - R.VALOR) < 0.005) AS NUMEROPARA "
                       "FROM RATEIO_PAGAMENTO R WHERE R.EMPRESA = :EMPRESA AND R.ORDPG = :ORDPG "
                       "ORDER BY R.EMPRESA, R.ORDPG, R.DTLAN, R.NUMSUB"));
    linhas.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    linhas.paramByName(QStringLiteral("ORDPG")).setAsInteger(ordpg);
    linhas.open();
}

void abrirSubstituto(platform::ClientDataSet& substituto, int empresa, int ordpg, const QDate& data, double valor)
{
    // Only the parameters are set here, so the provider and command must already be in place.
    // Closing first makes the new values apply when it reopens.
    substituto.close();
    substituto.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    substituto.paramByName(QStringLiteral("ORDPG")).setAsInteger(ordpg);
    substituto.paramByName(QStringLiteral("DTLAN")).setAsDate(data);
    substituto.paramByName(QStringLiteral("VALOR")).setAsFloat(valor);
    substituto.open();
}

} // namespace configuration
