/*
 * Writes the monthly procurement-opening file: one record 10 per process of the month, each
 * followed by a record 11 and a record 12 for every winning quotation of that process. The
 * suppliers per process and the first publications are read into hashes first. The price rows are
 * then opened once, ordered by NUMLIC so that each process's rows are contiguous, and wrapped in
 * RowGroups; write() asks it for each process's row count and then reads that many rows. With the
 * procurement option off, only the record-10 type is begun and no record is written.
 */
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The opening of each procurement process homologated in the month (ABL +
// MesAno): the process (10), then its price research, one record 11 and one
// record 12 per item quotation.
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

// The 22 fields after the fixed "10" take, in order, the 22 values listed in write(); adding or
// moving a field here means changing that value list the same way.
constexpr auto kRegistro10 = recordLayout(
    1034, "10 – Detalhamento dos Convites / Editais de Licitação",
    {fixed("10"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
     digits("nroProcessoLicitatorio", 12), digits("codModalidadeLicitacao", 1), digits("nroModalidade", 10),
     digits("naturezaProcedimento", 1), date("dtAbertura"), date("dtEditalConvite"), date("dtPublicacaoEditalDO"),
     date("dtRecebimentoDoc"), digits("tipoLicitacao", 1), digits("naturezaObjeto", 1), text("Objeto", 500),
     digits("regimeExecucaoObras", 1), digits("nroConvidado", 3), text("clausulaProrrogacao", 250),
     digits("unidadeMedidaPrazoExecucao", 1), digits("prazoExecucao", 4), text("formaPagamento", 100),
     text("criterioAceitabilidade", 100), digits("descontoTabela", 1)});

// Eleven values are supplied per record, one per named field; the fixed text and the 699 blanks
// are written as they stand, with no value given for them.
constexpr auto kRegistro11 = recordLayout(
    1034, "11 - Detalhamento da Pesquisa de Preços ou Orçamentos em Planilha",
    {fixed("11"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
     digits("nroProcessoLicitatorio", 12), digits("nroLote", 4), digits("nroItem", 4), date("dtCotacao"),
     text("dscItem", 250), amount("vlItem", 13), amount("quantidade", 13), digits("unidade", 2),
     fixed("0000000000,00"), blanks(699)});

// Written right after each record 11, from the same row; its description is
// the record 11's.
constexpr auto kRegistro12 =
    recordLayout(1034, "11 - Detalhamento da Pesquisa de Preços ou Orçamentos em Planilha",
                 {fixed("12"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
                  digits("nroProcessoLicitatorio", 12), digits("nroLote", 4), digits("nroItem", 4),
                  text("dscItem", 250), amount("vlItem", 13), blanks(735)});

// One row per process (DISTINCT), only those with F.SUBEM = '1' in the month, ordered by the first
// three columns; NUMLIC, PROCLIC and LICIT drive the key, the modality and the hash lookups in
// write().
constexpr WriterQuery kProcessos{
    "processos",
    "SELECT DISTINCT " QV_LIC_ORDEM_PROCESSO ", C.PROCLIC, D.LICIT, D.NUMPRO, D.REGISTROPRECO, D.DATAE, "
    "D.DTREAL, D.ESPECIETCE, D.DISCR, D.PRAZOEXTP, D.PRAZOEX, D.DISCR9 " QV_LIC_FINAIS
    "WHERE F.SUBEM = '1' AND " QV_LIC_DO_MES "ORDER BY 1, 2, 3"};

// The suppliers that proposed in each process of the month.
constexpr WriterQuery kConvidados{"convidados",
                                  "SELECT X.NUMLIC, COUNT(DISTINCT X.CODIF) AS CONVIDADOS FROM CADPRO_PROPOSTA X "
                                  "WHERE X.NUMLIC IN (" QV_LIC_PROCESSOS_DO_MES ") GROUP BY X.NUMLIC"};

// The quotations of the items won, for every process of the month, process
// by process; ITEM is the item column of FazAgrupamentoItens.
#define QV_ABL_PRECOS(ITEM)                                                                                            \
    "SELECT F.NUMLIC, P.LOTELIC, " ITEM " AS NROITEM, O.DTORC, E.DISC1, L.VAMED1, U.TCEZN_COD, SUM(I.QTD) AS QTD "     \
    QV_LIC_FINAIS                                                                                                      \
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC "                                                                            \
    "JOIN ICADORC I ON I.NUMORC = O.NUMORC AND I.ITEM = L.ITEMORC "                                                    \
    "JOIN VCADORC V ON V.NUMORC = O.NUMORC AND V.ITEM = I.ITEM "                                                       \
    "LEFT JOIN CADEST E ON E.CADPRO = L.CADPRO "                                                                       \
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "                                                                   \
    "WHERE V.GANHOU = V.CODIF AND F.SUBEM = '1' AND " QV_LIC_DO_MES                                                    \
    "GROUP BY F.NUMLIC, P.LOTELIC, " ITEM ", O.DTORC, E.DISC1, L.VAMED1, U.TCEZN_COD "                                 \
    "ORDER BY F.NUMLIC, P.LOTELIC, " ITEM ", O.DTORC, E.DISC1, L.VAMED1, U.TCEZN_COD"
// Both spellings share the name "precos" and differ only in the item column; write() opens this
// one when FazAgrupamentoItens reports grouped items, and kPrecos otherwise. SUM(QTD) with the
// long GROUP BY gives one row per process, lot, item, quotation date, description, value and unit,
// so one item yields several rows when its quotations differ in date.
constexpr WriterQuery kPrecosAgrupados{"precos", QV_ABL_PRECOS("L.ITEM_AG")};
constexpr WriterQuery kPrecos{"precos", QV_ABL_PRECOS("F.ITEMP")};
#undef QV_ABL_PRECOS

// The court's modality code of the process's modality text.
QString codModalidade(const QString& licit)
{
    // Trims before comparing, so surrounding spaces do not defeat the exact matches; the three
    // bidding kinds need the whole text, while LEIL, DISPENSA and INEX are recognized by prefix.
    // For example " OBRA TOMADA " gives "2", and any text that no test matches, such as a pregão
    // spelled another way, falls to "0".
    const QString t = licit.trimmed();
    if (t == u"MAT / SERV - CONVITE" || t == u"OBRA CONVITE")
        return QStringLiteral("1");
    if (t == u"MAT / SERV - TOMADA" || t == u"OBRA TOMADA")
        return QStringLiteral("2");
    if (t == u"MAT / SERV - CONCORRENCIA" || t == u"OBRA CONCORRENCIA")
        return QStringLiteral("3");
    if (t.startsWith(u"LEIL"))
        return QStringLiteral("7");
    if (t.startsWith(u"DISPENSA") || t.startsWith(u"INEX"))
        return QStringLiteral("0");
    if (t == u"PREGÃO PRESENCIAL")
        return QStringLiteral("5");
    if (t == u"PREGÃO ELETRÔNICO")
        return QStringLiteral("6");
    return QStringLiteral("0");
}

// Tests by prefix where codModalidade compares whole texts, so a convite text with trailing words
// counts as an invitation here while codModalidade gives it "0".
bool isInvitation(const QString& licit)
{
    const QString t = licit.trimmed();
    return t.startsWith(u"MAT / SERV - CONVITE") || t.startsWith(u"OBRA CONVITE");
}

class AblWriter final : public Writer
{
public:
    // The width comes from record 10; records 11 and 12 declare the same 1034.
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        // Decides which spelling of the price query is opened below.
        const bool agrupados = lic::FazAgrupamentoItens(ctx);
        const SqlParams params = lic::monthParams(run);
        // Keyed by NUMLIC; a process with no publication gets a default Publication from value(),
        // whose invalid DtPub raises the error below.
        const QHash<QString, lic::Publication> publicacoes = lic::firstPublications(ctx);
        QHash<QString, int> convidados;
        // Counts the proposing suppliers per NUMLIC; a process absent from the hash gets 0 through
        // value().
        for (platform::ClientDataSet& c = ctx.open(kConvidados, params); !c.eof(); c.next())
            convidados.insert(c.fieldByName(QStringLiteral("NUMLIC")).asString(),
                              c.fieldByName(QStringLiteral("CONVIDADOS")).asInteger());
        platform::ClientDataSet& precos = ctx.open(agrupados ? kPrecosAgrupados : kPrecos, params);
        // Groups the price rows by NUMLIC; the loop below moves precos itself, one row per
        // quotation.
        lic::RowGroups precosPorProcesso(precos, QStringLiteral("NUMLIC"));

        platform::ClientDataSet& rows = ctx.open(kRegistro10, kProcessos, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        const auto pcol = [&precos](const char* name) -> const platform::Field& {
            return precos.fieldByName(QString::fromLatin1(name));
        };
        lic::ProcessKeys keys;
        while (!rows.eof()) {
            const QString numlic = col("NUMLIC").asString();
            const QString licit = col("LICIT").asString();
            // The exercise and process number written in all three records come from the trimmed
            // PROCLIC and NUMLIC through ProcessKeys.
            const lic::ProcessKey key = keys.of(ctx, col("PROCLIC").asString().trimmed(), numlic);
            const lic::Publication publicacao = publicacoes.value(numlic);
            // An invalid DtPub, which is what a missing publication gives, raises an error naming
            // the process and the screen where it is filled in.
            if (!publicacao.DtPub.isValid())
                ctx.error(QStringLiteral("dtPublicacaoEditalDO"),
                          QStringLiteral("Licitação: ") + key.nroProcessoLicitatorio +
                              QStringLiteral(" - Data de publicação do edital no Diário Oficial em branco"),
                          QStringLiteral("Incluir dado da Licitacao: ") + key.nroProcessoLicitatorio +
                              QStringLiteral(" em Configurações > Publicações Lic. "));
            const QString especie = col("ESPECIETCE").asString().trimmed();
            // DATAE fills both the opening and the notice dates; tipoLicitacao,
            // regimeExecucaoObras, clausulaProrrogacao and criterioAceitabilidade go empty;
            // naturezaProcedimento is "2" only when REGISTROPRECO is "N"; naturezaObjeto becomes
            // "2" when ESPECIETCE is blank; the invited count is written only for invitations, 0
            // otherwise; PRAZOEXTP "M" gives unit "2" and anything else "1"; descontoTabela is
            // always "2".
            ctx.write(kRegistro10,
                      {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio, codModalidade(licit),
                       col("NUMPRO"),
                       col("REGISTROPRECO").asString().trimmed() == u"N" ? QStringLiteral("2") : QStringLiteral("1"),
                       col("DATAE"), col("DATAE"), publicacao.DtPub, col("DTREAL"), QString(),
                       especie.isEmpty() ? QStringLiteral("2") : especie, col("DISCR").asString().trimmed(),
                       QString(), isInvitation(licit) ? convidados.value(numlic) : 0, QString(),
                       col("PRAZOEXTP").asString().trimmed() == u"M" ? QStringLiteral("2") : QStringLiteral("1"),
                       col("PRAZOEX"), col("DISCR9").asString().trimmed(), QString(), QStringLiteral("2")});

            // Only the record-11 type is begun; record 12 is written under it inside the loop.
            ctx.beginRecordType(kRegistro11);
            // n is this process's number of price rows, 0 when it has none; the loop reads n rows,
            // moving precos forward once per row.
            const int n = precosPorProcesso.seek(numlic);
            ctx.setProgressTotal(n);
            for (int i = 0; i < n; ++i, precos.next()) {
                // The lot goes through lic::nroLote; the same lot and item go into both records of
                // the row.
                const QString lote = lic::nroLote(pcol("LOTELIC").asString());
                const QString item = pcol("NROITEM").asString();
                const QString dsc = pcol("DISC1").asString().trimmed();
                ctx.write(kRegistro11, {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio, lote,
                                        item, pcol("DTORC"), dsc, pcol("VAMED1"), pcol("QTD"),
                                        pcol("TCEZN_COD").asString().trimmed()});
                // Record 12 repeats the row's key, lot, item, description and VAMED1, without the
                // date, quantity or unit.
                ctx.write(kRegistro12, {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio, lote,
                                        item, dsc, pcol("VAMED1")});
                ctx.step();
            }
            // The record-10 type is begun again before the next process's record 10.
            ctx.beginRecordType(kRegistro10);
            rows.next();
        }
    }
};

} // namespace

// Factory for the ABL writer; each call returns a new instance.
std::unique_ptr<Writer> ANEXO_II_ABL()
{
    return std::make_unique<AblWriter>();
}

} // namespace generation::writers
