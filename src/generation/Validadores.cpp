#include "generation/Validadores.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "generation/GeraDudod2016.h"
#include "generation/TabelaReferencia.h"
#include "platform/db/Connection.h"
#include "platform/files/FileLookup.h"

#include <QSet>
#include <QStringList>

namespace generation {

namespace {

// The court's resource-source detail codes.
const char* const kDetalhamentos = "002,003,004,005,006,007,008,009,010,011,012,013,014,015,016,017,019,020,021,023,"
                                   "024,025,027,028,029,031,032,036,037,049,050,051,052,053,056,057,061,071,072,073,"
                                   "074,501,502,503,504,505,000";

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString tabelaTribunal(const QString& nome)
{
    return platform::lookupFile(app::CaminhoDB(QStringLiteral("TD")), nome);
}

} // namespace

bool Valida_Campos_Arquivos(GeraDudod2016& run, const QString& Valor, const QString& Tipo)
{
    app::TDM& dm = run.dm();
    if (Tipo == u"F") {
        return TabelaReferencia::contemCodigo(dm.CdsPesqFontesRecursos,
                                              tabelaTribunal(QStringLiteral("QV_Fontes_Recursos_2012.xml")), Valor) ||
               TabelaReferencia::contemCodigo(dm.CdsPesqFontesRecursos,
                                              tabelaTribunal(QStringLiteral("QV_fonte_recursos_indireta_fundos.xml")),
                                              Valor);
    }
    if (Tipo == u"FC")
        return TabelaReferencia::contemCodigo(dm.CdsPesqFuncao, tabelaTribunal(QStringLiteral("QV_Funcao.xml")), Valor);
    if (Tipo == u"SF")
        return TabelaReferencia::contemCodigo(dm.CdsPesqSubFuncao, tabelaTribunal(QStringLiteral("QV_SubFuncao.xml")),
                                              Valor);
    return Tipo == u"D";
}

QString BuscaOrgao(GeraDudod2016& run, const QString& Entidade, const QString& CodAudesp, const QString& TipoOrgaoFDB)
{
    const RunState& s = run.state();
    platform::ClientDataSet& orgaos = run.dm().CdsEnt;
    orgaos.close();
    orgaos.loadFromFile(platform::lookupFile(app::CaminhoDB(QStringLiteral("D")), QStringLiteral("TIPO_ORGAO.xml")));

    // The organ of the municipality with that code, compared as text.
    QString tipoTribunal;
    const platform::Field& codOrgao = orgaos.fieldByName(QStringLiteral("CodOrgao"));
    const platform::Field& codMunicipio = orgaos.fieldByName(QStringLiteral("CodMunicipio"));
    const platform::Field& codTipoOrgao = orgaos.fieldByName(QStringLiteral("CodTipoOrgao"));
    for (orgaos.first(); !orgaos.eof(); orgaos.next()) {
        if (codOrgao.asString() == CodAudesp && codMunicipio.asString() == s.CodMunic) {
            tipoTribunal = codTipoOrgao.asString();
            break;
        }
    }

    if (!run.CdsLog().isActive())
        return TipoOrgaoFDB;

    const QString correcao = QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ");
    if (app::Empty(CodAudesp)) {
        run.Log(s.Arq, QStringLiteral("Código do Órgão"),
                QStringLiteral("O código do órgão da Entidade ") + quoted(Entidade) +
                    QStringLiteral(" não pode ser vazio"),
                correcao, s.Seq);
    }
    if (app::Empty(TipoOrgaoFDB)) {
        run.Log(s.Arq, QStringLiteral("Tipo da Unidade Orçamentária"),
                QStringLiteral("O Tipo da Unidade Orçamentária da entidade ") + quoted(Entidade) +
                    QStringLiteral(" não pode ser vazio"),
                correcao, s.Seq);
    } else if (TipoOrgaoFDB != tipoTribunal) {
        run.Log(s.Arq, QStringLiteral("Tipo da Unidade Orçamentária"),
                QStringLiteral("O Tipo da Unidade Orçamentária da Entidade ") + quoted(Entidade) +
                    QStringLiteral(" esta diferente dos relacionados pelo TCE (Informado: ") + quoted(TipoOrgaoFDB) +
                    QStringLiteral(" - o Certo: ") + quoted(tipoTribunal) + QStringLiteral(")."),
                QStringLiteral("DUDOD > Configurações > Entidade > Campo Código do Orgão"), s.Seq);
    }
    return TipoOrgaoFDB;
}

QString BuscaOrgao(GeraDudod2016& run, const QString& Entidade, const QString& CodAudesp, const QString&,
                   const QString& TipoOrgaoFDB)
{
    return BuscaOrgao(run, Entidade, CodAudesp, TipoOrgaoFDB);
}

void VerificaFonteRecurso(GeraDudod2016& run, const QString& CodFonte, const QString& Conta)
{
    const RunState& s = run.state();
    const QString item = QStringLiteral("Códigos da Fonte de Recurso");
    const QString correcao = QStringLiteral("Contas > Conta Corrente > Manutenção > Fonte de Recurso ");
    if (app::Empty(CodFonte)) {
        run.Log(s.Arq, item,
                QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: ") + quoted(Conta) + u' ',
                correcao, s.Seq);
    } else if (app::AllTrim(CodFonte).size() <= 5) {
        run.Log(s.Arq, item, QStringLiteral("O código da Fonte de Recurso é inválido. Conta: ") + quoted(Conta) + u' ',
                correcao, s.Seq);
    }
}

bool ValidarDetalhamentoFR(const QString& Codigo)
{
    static const QSet<QString> validos = [] {
        QSet<QString> set;
        for (const QString& code : QString::fromLatin1(kDetalhamentos).split(u','))
            set.insert(code);
        return set;
    }();
    return validos.contains(app::StrZero(Codigo, 3));
}

void VerificaDotacao(GeraDudod2016& run, const QString& NumEmpenho)
{
    RunState& s = run.state();
    bool numero = false;
    const int empenho = NumEmpenho.trimmed().toInt(&numero);
    bool entidadeOk = false;
    const int entidade = s.CodENTIDADE.trimmed().toInt(&entidadeOk);

    QString categoriaAntiga;
    if (numero && entidadeOk) {
        platform::db::Query q = run.dm().Conexao.connection().query(
            QStringLiteral("SELECT DP.NEMPG, DP.PKEMP, DP.FICHA, DP.DATAE, DP.CATEC_ANT, DP.CATEC_ANT2 "
                           "FROM DESPES DP "
                           "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                           "INNER JOIN TABEMPRESA T ON T.EMPRESA = DD.EMPRESA "
                           "WHERE DP.NEMPG = ? AND T.EMPRESA = ? AND EXTRACT(YEAR FROM DP.DATAE) <= 2014 "
                           "AND DD.BALCO LIKE '3211%' AND DP.VADEM > 0"));
        q.execute({empenho, entidade});
        if (q.next())
            categoriaAntiga = q.value(QStringLiteral("CATEC_ANT2")).toString();
        q.close();
    }
    if (!app::Empty(categoriaAntiga))
        return;

    // The warning names the commitment as the calling writer's record shows it.
    QString nroEmpenho = NumEmpenho;
    const platform::ClientDataSet& aux = run.dm().CdsAux;
    if (aux.isActive() && !aux.isEmpty()) {
        if (const platform::Field* field = aux.findField(QStringLiteral("NROEMPENHO")))
            nroEmpenho = field->asString();
    }
    s.Advertencia = true;
    run.Log(s.Arq, QStringLiteral("Dotação de 2012"),
            QStringLiteral("Alguns Empenhos de 2012 podem ocorrer inconsistências devido a sua validade para este "
                           "periodo e será necessário parametriza-lo conforme foi declarado em 2012. Marque a opção "
                           "nesta tela ") +
                quoted(QStringLiteral("Preservar dotação antiga")) +
                QStringLiteral(" e altere o parametro. Empenho: ") + quoted(nroEmpenho),
            QStringLiteral("Este Sistema > Configurações > Categoria Economica "), s.Seq);
}

} // namespace generation
