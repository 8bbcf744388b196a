/*
 * Opens the datasets that the document-number screen reads and edits: the list of kinds, one
 * kind's documents for an entity's month, and the entity's counters. The chosen kind decides,
 * through listaNotasAnuladas, which of two queries abrirDocumentos runs and which table its edits
 * go back to. Both queries bind entity, month and year the same way.
 */
#include "configuration/DocumentosLiquidacao.h"

#include "platform/data/ClientDataSet.h"

namespace configuration {

QString nfAnulada()
{
    return QStringLiteral("NF ANULADA");
}

QStringList tiposDocumento(platform::DataProvider& provider)
{
    platform::ClientDataSet ds(QStringLiteral("CdsAux"));
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral("SELECT DISTINCT TIPO_CONTROLE FROM TCE_CONTROLE ORDER BY TIPO_CONTROLE"));
    ds.open();
    QStringList tipos;
    for (ds.first(); !ds.eof(); ds.next())
        tipos.append(ds.field(0).asString().trimmed());
    tipos.append(nfAnulada());
    return tipos;
}

bool listaNotasAnuladas(const QString& tipo)
{
    return tipo == nfAnulada();
}

void abrirDocumentos(platform::ClientDataSet& ds, platform::DataProvider& provider, const QString& tipo, int empresa,
                     int ano, int mes)
{
    ds.close();
    ds.setProvider(&provider);
    // The kind is compared exactly, so any other text, even with extra spaces or in lower case,
    // opens the settlement query.
    if (listaNotasAnuladas(tipo)) {
        // The amount is compared as a number of two decimals, as it is kept.
        ds.setCommandText(QStringLiteral(
            "SELECT D.NEMPG, N.PKEMP, N.NUMSUB, N.NOTA, N.SERIE, N.DTLAN, N.NUMERODOC_TCE, N.SERIEDOC_TCE "
            "FROM NOTA N "
            "JOIN VIEWLIQ L ON L.PKEMP = N.PKEMP AND L.NUMSUB = N.NUMSUB "
            "JOIN DESPES D ON D.PKEMP = L.PKEMP "
            "JOIN DESDIS F ON F.FICHA = D.FICHA "
            "WHERE F.EMPRESA = :EMPRESA AND EXTRACT(MONTH FROM L.DATAE) = :MES AND EXTRACT(YEAR FROM L.DATAE) = :ANO "
            "AND CAST(L.VADEM AS NUMERIC(15,2)) < 0 AND L.DOC = 'NOTA FISCAL' "
            "ORDER BY L.DATAE, D.NEMPG, N.NUMSUB, N.NOTA"));
        // Edits go back keyed by PKEMP, NUMSUB and NOTA, so each note of a settlement is its own
        // row.
        ds.setUpdateTable(QStringLiteral("NOTA"),
                          {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("NOTA")});
    } else {
        // Built with fromUtf8 because the text contains the non-ASCII "DIÁRIA".
        ds.setCommandText(QString::fromUtf8(
            "SELECT D.NEMPG, L.PKEMP, L.NUMSUB, L.DATAE, L.VADEM, L.DOC, L.NUMERODOC, L.SERIEDOC, L.PRODU "
            "FROM VIEWLIQ L "
            "JOIN DESPES D ON D.PKEMP = L.PKEMP "
            "JOIN DESDIS F ON F.FICHA = D.FICHA "
            "WHERE F.EMPRESA = :EMPRESA AND F.EXTRA = 'N' "
            "AND L.DOC IN ('CONTRATO', 'DIÁRIA', 'RECIBO', 'OUTROS') "
            "AND EXTRACT(MONTH FROM L.DATAE) = :MES AND EXTRACT(YEAR FROM L.DATAE) = :ANO "
            "AND CAST(L.VADEM AS NUMERIC(15,2)) > 0 "
            "ORDER BY L.DATAE, D.NEMPG, L.NUMSUB"));
        ds.setUpdateTable(QStringLiteral("VIEWLIQ"), {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB")});
    }
    // Both queries declare the same three parameters, so one binding after the branch serves
    // either.
    ds.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    ds.paramByName(QStringLiteral("MES")).setAsInteger(mes);
    ds.paramByName(QStringLiteral("ANO")).setAsInteger(ano);
    ds.open();
}

void abrirContadores(platform::ClientDataSet& ds, platform::DataProvider& provider, int empresa)
{
    ds.close();
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral("SELECT UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO FROM TCE_CONTROLE "
                                     "WHERE EMPRESA = :EMPRESA ORDER BY EMPRESA, ANO, TIPO_CONTROLE"));
    // Counters are keyed by state, entity, year and kind, so each entity has one counter per year
    // and kind.
    ds.setUpdateTable(QStringLiteral("TCE_CONTROLE"), {QStringLiteral("UF"), QStringLiteral("EMPRESA"),
                                                       QStringLiteral("ANO"), QStringLiteral("TIPO_CONTROLE")});
    ds.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    ds.open();
}

} // namespace configuration
