/*
 * Holds the checks the writers call for the court's returns: codes against the court's reference
 * tables, the organ and its budget-unit type against the organ table, resource-source and detail
 * codes, organ codes used twice, and the old category of commitments dated up to 2014. Problems go
 * to the check context or issue sink as errors or warnings, each with the menu path where the user
 * corrects it. Database checks run named queries through ctx.lookup with bound parameters.
 */
#include "generation/Validadores.h"

#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "generation/RunContext.h"
#include "generation/TabelaReferencia.h"
#include "generation/framework/CheckContext.h"
#include "generation/framework/MenuPaths.h"
#include "platform/data/ClientDataSet.h"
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

// Inside a TabelasDaExecucao scope each table name is resolved once and reused.
QString tabelaTribunal(const QString& nome)
{
    return TabelaReferencia::caminho(nome);
}

} // namespace

// Tipo picks the table: "F" passes when the code is in either source table, and the second file is
// read only when the first lacks it; "FC" and "SF" use one table each; "D" passes without a
// lookup; any other Tipo fails.
bool Valida_Campos_Arquivos(const QString& Valor, const QString& Tipo)
{
    // The codes of each table are kept by TabelaReferencia; the dataset only reads a file.
    platform::ClientDataSet reader(QStringLiteral("CdsReferencia"));
    if (Tipo == u"F") {
        return TabelaReferencia::contemCodigo(reader, tabelaTribunal(QStringLiteral("QV_Fontes_Recursos_2012.xml")),
                                              Valor) ||
               TabelaReferencia::contemCodigo(
                   reader, tabelaTribunal(QStringLiteral("QV_fonte_recursos_indireta_fundos.xml")), Valor);
    }
    if (Tipo == u"FC")
        return TabelaReferencia::contemCodigo(reader, tabelaTribunal(QStringLiteral("QV_Funcao.xml")), Valor);
    if (Tipo == u"SF")
        return TabelaReferencia::contemCodigo(reader, tabelaTribunal(QStringLiteral("QV_SubFuncao.xml")), Valor);
    return Tipo == u"D";
}

// Reads TIPO_ORGAO.xml in full on each call and takes the court's type from the first row whose
// organ and municipality codes match. It returns the type it was given, whatever it logged.
QString BuscaOrgao(CheckContext& ctx, const QString& Entidade, const QString& CodAudesp, const QString& TipoOrgaoFDB)
{
    platform::ClientDataSet orgaos(QStringLiteral("CdsEnt"));
    orgaos.loadFromFile(platform::lookupFile(app::CaminhoDB(QStringLiteral("D")), QStringLiteral("TIPO_ORGAO.xml")));

    // The organ of the municipality with that code. A monthly run passes the
    // code as the window shows it, two digits ("03"), where the table may keep
    // the number (3): codes that are both numbers are compared as numbers.
    const auto sameCode = [](const QString& a, const QString& b) {
        // "03" and "3" differ as text but both parse to 3, so they match; "03" against "A3" does
        // not.
        if (a == b)
            return true;
        bool okA = false;
        bool okB = false;
        const qlonglong na = a.trimmed().toLongLong(&okA);
        const qlonglong nb = b.trimmed().toLongLong(&okB);
        return okA && okB && na == nb;
    };
    QString tipoTribunal;
    const platform::Field& codOrgao = orgaos.fieldByName(QStringLiteral("CodOrgao"));
    const platform::Field& codMunicipio = orgaos.fieldByName(QStringLiteral("CodMunicipio"));
    const platform::Field& codTipoOrgao = orgaos.fieldByName(QStringLiteral("CodTipoOrgao"));
    for (orgaos.first(); !orgaos.eof(); orgaos.next()) {
        // With no matching row tipoTribunal stays empty, so any non-empty type given is reported
        // as different, with an empty correct value.
        if (sameCode(codOrgao.asString(), CodAudesp) && sameCode(codMunicipio.asString(), ctx.run().CodMunic)) {
            tipoTribunal = codTipoOrgao.asString();
            break;
        }
    }

    const QString correcao = menu::EntidadeOrgao;
    // The organ check and the type check are independent, so one call can log two errors.
    if (app::Empty(CodAudesp)) {
        ctx.error(QStringLiteral("Código do Órgão"),
                  QStringLiteral("O código do órgão da Entidade ") + quoted(Entidade) +
                      QStringLiteral(" não pode ser vazio"),
                  correcao);
    }
    if (app::Empty(TipoOrgaoFDB)) {
        ctx.error(QStringLiteral("Tipo da Unidade Orçamentária"),
                  QStringLiteral("O Tipo da Unidade Orçamentária da entidade ") + quoted(Entidade) +
                      QStringLiteral(" não pode ser vazio"),
                  correcao);
    } else if (TipoOrgaoFDB != tipoTribunal) {
        ctx.error(QStringLiteral("Tipo da Unidade Orçamentária"),
                  QStringLiteral("O Tipo da Unidade Orçamentária da Entidade ") + quoted(Entidade) +
                      QStringLiteral(" esta diferente dos relacionados pelo TCE (Informado: ") + quoted(TipoOrgaoFDB) +
                      QStringLiteral(" - o Certo: ") + quoted(tipoTribunal) + QStringLiteral(")."),
                  menu::EntidadeCodigoOrgao);
    }
    return TipoOrgaoFDB;
}

// Drops its fourth argument and forwards the rest.
QString BuscaOrgao(CheckContext& ctx, const QString& Entidade, const QString& CodAudesp, const QString&,
                   const QString& TipoOrgaoFDB)
{
    return BuscaOrgao(ctx, Entidade, CodAudesp, TipoOrgaoFDB);
}

// An empty code gets its own message; otherwise a code that trims to five characters or fewer is
// invalid, e.g. "12345" fails and "123456" passes.
void VerificaFonteRecurso(IssueSink& issues, const QString& CodFonte, const QString& Conta)
{
    const QString item = QStringLiteral("Códigos da Fonte de Recurso");
    const QString correcao = menu::ContaCorrenteFonte;
    if (app::Empty(CodFonte)) {
        issues.error(item,
                     QStringLiteral("O código da Fonte de Recurso não pode ser vazio. Conta: ") + quoted(Conta) + u' ',
                     correcao);
    } else if (app::AllTrim(CodFonte).size() <= 5) {
        issues.error(item, QStringLiteral("O código da Fonte de Recurso é inválido. Conta: ") + quoted(Conta) + u' ',
                     correcao);
    }
}

bool ValidarDetalhamentoFR(const QString& Codigo)
{
    // Built once, on the first call, from the comma-separated list; the code is compared after
    // app::StrZero with width 3.
    static const QSet<QString> validos = [] {
        QSet<QString> set;
        for (const QString& code : QString::fromLatin1(kDetalhamentos).split(u','))
            set.insert(code);
        return set;
    }();
    return validos.contains(app::StrZero(Codigo, 3));
}

namespace {

// Groups the organs by CODAUDESP and keeps only the codes held by more than one row.
const WriterQuery kOrgaoDuplicado{"VerificaOrgaoDuplicado",
                                  "SELECT COUNT(*) AS QUANTAS, CODAUDESP FROM TABEMPRESA GROUP BY CODAUDESP "
                                  "HAVING COUNT(*) > 1"};

} // namespace

// True as soon as the query returns any row.
bool VerificaOrgaoDuplicado(CheckContext& ctx)
{
    return !ctx.lookup(kOrgaoDuplicado).isEmpty();
}

// Commitment NEMPG of entity EMPRESA, dated 2014 or earlier, charged to a budget account starting
// 3211, with VADEM above zero.
const WriterQuery kVerificaDotacao{
    "VerificaDotacao", "SELECT DP.NEMPG, DP.PKEMP, DP.FICHA, DP.DATAE, DP.CATEC_ANT, DP.CATEC_ANT2 "
                       "FROM DESPES DP "
                       "INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA "
                       "INNER JOIN TABEMPRESA T ON T.EMPRESA = DD.EMPRESA "
                       "WHERE DP.NEMPG = :NEMPG AND T.EMPRESA = :EMPRESA AND EXTRACT(YEAR FROM DP.DATAE) <= 2014 "
                       "AND DD.BALCO LIKE '3211%' AND DP.VADEM > 0"};

// Only a matching commitment with a non-empty CATEC_ANT2 avoids the warning. A non-numeric number
// or entity 0 skips the lookup, so it always warns, e.g. NumEmpenho "12A". The message names
// NroEmpenho, or NumEmpenho when that is empty.
void VerificaDotacao(CheckContext& ctx, const QString& NumEmpenho, const QString& NroEmpenho)
{
    bool numero = false;
    const int empenho = NumEmpenho.trimmed().toInt(&numero);
    QString categoriaAntiga;
    if (numero && ctx.run().entity != 0) {
        platform::ClientDataSet& rows = ctx.lookup(
            kVerificaDotacao, {{QStringLiteral("NEMPG"), empenho}, {QStringLiteral("EMPRESA"), ctx.run().entity}});
        if (!rows.isEmpty())
            categoriaAntiga = rows.fieldByName(QStringLiteral("CATEC_ANT2")).asString();
    }
    if (!app::Empty(categoriaAntiga))
        return;
    ctx.warning(
        QStringLiteral("Dotação de 2012"),
        QStringLiteral("Alguns Empenhos de 2012 podem ocorrer inconsistências devido a sua validade para este "
                       "periodo e será necessário parametriza-lo conforme foi declarado em 2012. Marque a opção "
                       "nesta tela ") +
            quoted(QStringLiteral("Preservar dotação antiga")) + QStringLiteral(" e altere o parametro. Empenho: ") +
            quoted(NroEmpenho.isEmpty() ? NumEmpenho : NroEmpenho),
        menu::CategoriaEconomica);
}

} // namespace generation
