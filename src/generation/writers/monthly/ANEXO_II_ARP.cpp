/*
 * With the procurement option off, no query runs and the file has no rows. Otherwise the items
 * query is read once and grouped by quotation number, and then the adhesions are walked. Each
 * quotation gets its record 10, followed by the record 11 rows of its item group. The item dataset
 * is a second cursor that moves alongside: for each adhesion row, `seek` places it on that
 * quotation's items, and the inner loop advances it through them. The record type is switched to
 * 11 before the items and back to 10 before the next adhesion.
 */
#include "app/Funcoes.h"
#include "generation/framework/FieldFormat.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The adhesions to the price registries homologated in the month (ARP +
// MesAno): one record 10 per quotation of a price-registry process whose
// latest registry document is marked, each followed by the price research of
// its items (record 11).
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

// Both records are 678 characters wide, so the file width taken from record 10 fits record 11 as
// well; `fixed("1")` after `dataValidade` takes no value from the row.
constexpr auto kRegistro10 = recordLayout(
    678, "10 – Detalhamento da Adesão a Registro de Preços",
    {fixed("10"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("nroProcessoAdesao", 4),
     date("dataAberturaProc"), text("nomeOrgaoGerenciador", 100), digits("exercicioLicitacao", 4),
     digits("nroProcessoLicitatorio", 12), digits("codModalidadeLicitacao", 1), digits("nroModalidade", 10),
     date("dataAtaRegPreco"), date("dataValidade"), fixed("1"), date("dtPublicacaoAvisoIntenc"),
     text("objetoAdesao", 250), digits("nroCpfResponsavel", 11), text("nomeResponsavel", 50), text("logradouro", 50),
     text("setor", 20), text("cidade", 20), text("uf", 2), text("CEP", 8), digits("telefone", 10),
     text("email", 80), digits("descontoTabela", 1)});

// The 360 blanks pad the item fields out to the same 678-character width as record 10.
constexpr auto kRegistro11 = recordLayout(
    678, "11 - Detalhamento da Pesquisa de Preço do objeto da adesão",
    {fixed("11"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("nroProcessoAdesao", 4),
     date("dataAberturaProc"), digits("nroLote", 4), digits("nroItem", 4), date("dtCotacao"), text("dscItem", 250),
     amount("vlCotPrecosUnitario", 13), amount("quantidade", 13), digits("unidade", 2), blanks(360)});

// Only processes marked as price registries count, and only through their registry document
// flagged as the latest; the final sort on the quotation number keeps one process's quotations in
// order.
constexpr WriterQuery kAdesoes{
    "adesoes",
    "SELECT " QV_LIC_ORDEM_PROCESSO ", O.NUMORC, C.PROCLIC, D.DATAE, D.LICIT, D.NUMPRO, G.DTPRAZO, D.DISCR, D.DISCR7 "
    "FROM CADORC O JOIN CADLICITACAO C ON C.NUMLIC = O.NUMLIC "
    "JOIN CADLIC D ON D.NUMLIC = O.NUMLIC "
    "JOIN REGPRECODOC G ON G.NUMLIC = O.NUMLIC "
    "WHERE D.REGISTROPRECO = 'S' AND G.ULTIMA = 'S' AND " QV_LIC_DO_MES
    "ORDER BY 1, 2, 3, O.NUMORC"};

// The items won of every quotation of the month's processes, quotation by
// quotation, from the last bidding session; ITEM is the item column of
// FazAgrupamentoItens.
#define QV_ARP_ITENS(ITEM)                                                                                             \
    "SELECT O.NUMORC, P.LOTELIC, " ITEM " AS NROITEM, O.DTORC, E.DISC1, V.VLRGANHOU, U.TCEZN_COD, "                    \
    "SUM(I.QTD) AS QTD " QV_LIC_FINAIS                                                                                 \
    "JOIN PROLICS S ON S.NUMLIC = F.NUMLIC AND S.SESSAO = F.ULT_SESSAO AND S.CODIF = F.CODIF "                         \
    "JOIN DESFOR R ON R.CODIF = F.CODIF "                                                                              \
    "JOIN CADORC O ON O.NUMLIC = F.NUMLIC "                                                                            \
    "JOIN ICADORC I ON I.NUMORC = O.NUMORC AND I.ITEM = L.ITEMORC "                                                    \
    "JOIN VCADORC V ON V.NUMORC = O.NUMORC AND V.ITEM = I.ITEM "                                                       \
    "LEFT JOIN CADEST E ON E.CADPRO = L.CADPRO "                                                                       \
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "                                                                   \
    "WHERE F.SUBEM = '1' AND " QV_LIC_DO_MES                                                                           \
    "AND F.ULT_SESSAO = (SELECT MAX(X.SESSAO) FROM CADLIC_SESSAO X WHERE X.NUMLIC = F.NUMLIC) "                        \
    "AND V.GANHOU = V.CODIF "                                                                                          \
    "GROUP BY O.NUMORC, P.LOTELIC, " ITEM ", O.DTORC, E.DISC1, V.VLRGANHOU, U.TCEZN_COD "                              \
    "ORDER BY O.NUMORC, P.LOTELIC, " ITEM ", O.DTORC, E.DISC1, V.VLRGANHOU, U.TCEZN_COD"
// The two item queries differ only in the column that numbers the item: the grouped item number
// when grouping is on, the process item otherwise; both sort by quotation number first, which the
// grouping by `NUMORC` relies on.
constexpr WriterQuery kItensAgrupados{"itens", QV_ARP_ITENS("L.ITEM_AG")};
constexpr WriterQuery kItens{"itens", QV_ARP_ITENS("F.ITEMP")};
#undef QV_ARP_ITENS

// Stateless between runs: everything it needs is read inside `write`.
class ArpWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // The record type is still begun so that the file's record 10 section exists, with no rows
        // in it.
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        // This choice decides which of the two item queries is opened below.
        const bool agrupados = lic::FazAgrupamentoItens(ctx);
        const SqlParams params = lic::monthParams(run);
        const lic::EntityAddress e = lic::enderecoEntidade(ctx);
        // Keyed by process number; a process without a publication gets the default `Publication`
        // from `value`, so its notice date is whatever that default holds.
        const QHash<QString, lic::Publication> publicacoes = lic::firstPublications(ctx);
        // The items are opened and grouped before the adhesions, so every quotation's group can be
        // looked up while the adhesions are walked.
        platform::ClientDataSet& itens = ctx.open(agrupados ? kItensAgrupados : kItens, params);
        lic::RowGroups itensPorCotacao(itens, QStringLiteral("NUMORC"));

        platform::ClientDataSet& rows = ctx.open(kRegistro10, kAdesoes, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        const auto icol = [&itens](const char* name) -> const platform::Field& {
            return itens.fieldByName(QString::fromLatin1(name));
        };
        lic::ProcessKeys keys;
        while (!rows.eof()) {
            const QString numlic = col("NUMLIC").asString();
            const QString numorc = col("NUMORC").asString();
            const lic::ProcessKey key = keys.of(ctx, col("PROCLIC").asString().trimmed(), numlic);
            // The adhesion's process number: the number part of the quotation's
            // number as typed ("0301/16" is 0301).
            const QString adesao = format::numberPart(numorc, 4);
            // A null opening date becomes an invalid `QDate`. That date fills both the
            // process-opening and registry-date fields of record 10 and the opening field of each
            // record 11.
            const QDate abertura = col("DATAE").isNull() ? QDate() : col("DATAE").asDate();
            // The modality is "2" when the trimmed type starts with "PREGÃO", else "1". The
            // managing organ's name and the city both take the entity's name, and the responsible
            // person's CPF and name are left blank. The table discount is "1" when `DISCR7`
            // contains "Desconto" (case as written), else "2".
            ctx.write(kRegistro10,
                      {run.organ, run.unit, adesao, abertura, e.Nome, key.exercicioLicitacao,
                       key.nroProcessoLicitatorio,
                       col("LICIT").asString().trimmed().startsWith(u"PREGÃO") ? QStringLiteral("2")
                                                                               : QStringLiteral("1"),
                       col("NUMPRO"), abertura, col("DTPRAZO"), publicacoes.value(numlic).DtPub,
                       col("DISCR").asString().trimmed(), QString(), QString(), e.Endereco, e.Bairro, e.Nome, e.uf,
                       app::OnlyDigit(e.cep), app::OnlyDigit(e.fone), e.contato,
                       col("DISCR7").asString().contains(u"Desconto") ? QStringLiteral("1") : QStringLiteral("2")});

            ctx.beginRecordType(kRegistro11);
            // `n` is the size of this quotation's group. The loop reads the item dataset's current
            // row and advances it `n` times, so the group's rows must come one after another; with
            // zero, no record 11 is written.
            const int n = itensPorCotacao.seek(numorc);
            for (int i = 0; i < n; ++i, itens.next())
                ctx.write(kRegistro11, {run.organ, run.unit, adesao, abertura, lic::nroLote(icol("LOTELIC").asString()),
                                        icol("NROITEM").asString(), icol("DTORC"), icol("DISC1").asString().trimmed(),
                                        icol("VLRGANHOU"), icol("QTD"), icol("TCEZN_COD").asString().trimmed()});
            // Switching back to record 10 before advancing keeps the next adhesion in its own
            // record type.
            ctx.beginRecordType(kRegistro10);
            ctx.next(rows);
        }
    }

};

} // namespace

// Each call builds a fresh writer.
std::unique_ptr<Writer> ANEXO_II_ARP()
{
    return std::make_unique<ArpWriter>();
}

} // namespace generation::writers
