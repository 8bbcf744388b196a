/*
 * Lists commitments that still need a procurement link and writes a chosen modality record into
 * the current one. The caller first opens the dataset with abrirEmpenhosInexigibilidade, then
 * calls vincularLicitacao on each row the user links, and the change stays pending in the dataset
 * until it is saved. The FUNDLEGAL value written begins with "INEXIGIBILIDADE", so a linked row
 * still meets the query's filter when the list is reopened.
 */
#include "configuration/LicitacaoEmpenho.h"

#include "app/Funcoes.h"
#include "platform/data/ClientDataSet.h"

namespace configuration {

QString fundamentoInexigibilidade()
{
    return QStringLiteral("INEXIGIBILIDADE (ART. 25)");
}

void abrirEmpenhosInexigibilidade(platform::ClientDataSet& ds, platform::DataProvider& provider, int empresa,
                                  int mes)
{
    // Closing first lets the new command text and parameters take effect on the open below.
    ds.close();
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral(
        "SELECT A.NEMPG, A.DATAE, A.TPEM, A.PROCLIC, A.VADEM, A.LICIT, A.NUMLIC, A.NUMLICMOD, A.FUNDLEGAL, A.PKEMP "
        "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
        "WHERE B.EXTRA = 'N' AND COALESCE(A.REFORCO, 'N') = 'N' "
        "AND CAST(COALESCE(A.VADEM, 0) AS NUMERIC(14,2)) > 0 "
        "AND (A.FUNDLEGAL STARTING WITH 'INEXIGIBILIDADE' OR A.LICIT STARTING WITH 'INEXIGIBILIDADE') "
        "AND B.EMPRESA = :EMPRESA AND EXTRACT(MONTH FROM A.DATAE) = :MES "
        "ORDER BY A.NEMPG, A.DATAE, A.TPEM, A.PROCLIC, A.PKEMP"));
    ds.setUpdateTable(QStringLiteral("DESPES"), {QStringLiteral("PKEMP")});
    ds.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    ds.paramByName(QStringLiteral("MES")).setAsInteger(mes);
    ds.open();
}

QString numeroModalidade(const QString& LICITACAO, const QString& PROCLIC)
{
    // Only the part before the first "/" is used: "12/2016" with "000034/16" gives "0012/16". A
    // PROCLIC shorter than eight characters gives a shorter suffix, or none.
    const qsizetype barra = LICITACAO.indexOf(u'/');
    const QString numero = barra < 0 ? LICITACAO : LICITACAO.left(barra);
    return app::StrZero(app::Peganumero(numero), 4) + u'/' + PROCLIC.mid(7, 2);
}

void vincularLicitacao(platform::ClientDataSet& ds, const LicitacaoEscolhida& escolhida)
{
    // Only a browsing row is put in edit; a row already in Insert or Edit keeps its pending
    // change, and these fields are added to it.
    if (ds.state() == platform::DataSetState::Browse)
        ds.edit();
    ds.fieldByName(QStringLiteral("NUMLIC")).setValue(escolhida.NLICITACAO);
    ds.fieldByName(QStringLiteral("PROCLIC")).setAsString(escolhida.PROCLIC);
    ds.fieldByName(QStringLiteral("NUMLICMOD")).setAsString(numeroModalidade(escolhida.LICITACAO, escolhida.PROCLIC));
    ds.fieldByName(QStringLiteral("LICIT")).setAsString(escolhida.MODALIDADE.trimmed());
    // Overwrites any earlier legal basis, so the text is the same for every linked commitment.
    ds.fieldByName(QStringLiteral("FUNDLEGAL")).setAsString(fundamentoInexigibilidade());
}

} // namespace configuration
