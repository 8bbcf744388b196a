/*
 * Writes the HML file for the month, with one record 10 and one record 30 per query row. When the
 * procurement option is off, no query runs and only record type 10 is begun. Otherwise write()
 * opens the winners query, using the item column that FazAgrupamentoItens selects, and turns each
 * row into a record 10 followed by its record 30. ProcessKeys turns the row's PROCLIC and NUMLIC
 * into the exercise and process number that both records carry. The current record type is
 * switched to 30 before the second write and back to 10 after it, so every row starts under record
 * type 10.
 */
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The winners of each item of the procurement processes homologated in the
// month (HML + MesAno): one record 10 per item, lot and supplier, each followed
// by the homologation of that supplier (record 30).
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

// The fields after the fixed "10" take the twelve values of the first ctx.write in write(), in
// order. The layout puts quantidade before unidade and vlHomologacao, so the values are passed as
// QUAN1, TCEZN_COD and VATOF.
constexpr auto kRegistro10 =
    recordLayout(329, "10 – Detalhamento do Vencedor da Licitação",
                 {fixed("10"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
                  digits("nroProcessoLicitatorio", 12), digits("tipoDocumento", 1), digits("nroDocumento", 14),
                  digits("nroLote", 4), digits("nroItem", 4), text("dscItem", 250), amount("quantidade", 13),
                  digits("unidade", 2), amount("vlHomologacao", 13)});

// Record 30 has the same width and the same leading key fields as record 10, up to nroDocumento.
// It then holds only the homologation date, followed by 278 blank positions, so it takes seven
// values.
constexpr auto kRegistro30 =
    recordLayout(329, "30 – Detalhamento da data de homologação",
                 {fixed("30"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
                  digits("nroProcessoLicitatorio", 12), digits("tipoDocumento", 1), digits("nroDocumento", 14),
                  date("dtHomologacao"), blanks(8), blanks(270)});

// The items won (SUBEM "1"), with the process's homologation date, which the
// record 30 of the same lot, item and supplier carries; ITEM is the item
// column of FazAgrupamentoItens.
#define QV_HML_VENCEDORES(ITEM)                                                                                        \
    "SELECT " QV_LIC_ORDEM_PROCESSO ", C.PROCLIC, P.LOTELIC, " ITEM " AS NROITEM, R.CODTIP, R.INSMF, R.CODIF, "        \
    "E.DISC1, U.TCEZN_COD, F.VATOF, D.DTHOM, SUM(L.QUAN1) AS QUAN1 " QV_LIC_FINAIS                                     \
    "JOIN DESFOR R ON R.CODIF = F.CODIF "                                                                              \
    "LEFT JOIN CADEST E ON E.CADPRO = L.CADPRO "                                                                       \
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "                                                                   \
    "WHERE F.SUBEM = '1' AND " QV_LIC_DO_MES                                                                           \
    "GROUP BY SUBSTRING(C.PROCLIC FROM 8 FOR 2), SUBSTRING(C.PROCLIC FROM 1 FOR 6), D.NUMLIC, C.PROCLIC, P.LOTELIC, "  \
    ITEM ", R.CODTIP, R.INSMF, R.CODIF, E.DISC1, U.TCEZN_COD, F.VATOF, D.DTHOM "                                       \
    "ORDER BY 1, 2, 3, P.LOTELIC, " ITEM ", R.CODTIP, R.INSMF, R.CODIF, E.DISC1, F.VATOF"
// Both queries use the name "vencedores" and differ only in the item column. write() chooses this
// one when items are grouped, and then the item number comes from the line's L.ITEM_AG.
constexpr WriterQuery kVencedoresAgrupados{"vencedores", QV_HML_VENCEDORES("L.ITEM_AG")};
// This query is used when items are not grouped, and the item number is the final item's F.ITEMP.
constexpr WriterQuery kVencedores{"vencedores", QV_HML_VENCEDORES("F.ITEMP")};
#undef QV_HML_VENCEDORES

class HmlWriter final : public Writer
{
public:
    // The file's width is taken from record 10, which is 329 characters wide like record 30.
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // Without the procurement option, record type 10 is begun but no query is opened and no
        // record is written.
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        // This is decided once per run and selects which of the two winner queries is opened.
        const bool agrupados = lic::FazAgrupamentoItens(ctx);
        platform::ClientDataSet& rows =
            ctx.open(kRegistro10, agrupados ? kVencedoresAgrupados : kVencedores, lic::monthParams(run));
        // The lambda looks a field up by name on each call, so it reads the row the dataset is
        // positioned on at that moment.
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // The same ProcessKeys instance is kept across all rows, and keys.of also receives the
        // context.
        lic::ProcessKeys keys;
        while (!rows.eof()) {
            const lic::ProcessKey key =
                keys.of(ctx, col("PROCLIC").asString().trimmed(), col("NUMLIC").asString());
            // A null CODTIP is passed on as an empty QVariant rather than an empty string. This
            // lets tipoDocumento and nroDocumento tell a missing supplier type apart from one that
            // is present.
            const QVariant codtip = col("CODTIP").isNull() ? QVariant() : QVariant(col("CODTIP").asString());
            const QString tipo = lic::tipoDocumento(codtip);
            // The type and number are computed once per row and used in both records, so a record
            // 30 always names the same supplier as the record 10 before it.
            const QString documento = lic::nroDocumento(codtip, col("INSMF").asString(), col("CODIF").asString());
            ctx.write(kRegistro10, {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio, tipo,
                                    documento, lic::nroLote(col("LOTELIC").asString()), col("NROITEM").asString(),
                                    col("DISC1").asString().trimmed(), col("QUAN1"),
                                    col("TCEZN_COD").asString().trimmed(), col("VATOF")});
            // Record 30 is begun before each write of record 30, and record type 10 is begun again
            // right after it.
            ctx.beginRecordType(kRegistro30);
            ctx.write(kRegistro30, {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio, tipo,
                                    documento, col("DTHOM")});
            ctx.beginRecordType(kRegistro10);
            // This moves to the next row. The loop stops when the dataset reports eof.
            ctx.next(rows);
        }
    }
};

} // namespace

// Returns a new HML writer. The caller owns it through the unique_ptr.
std::unique_ptr<Writer> ANEXO_II_HML()
{
    return std::make_unique<HmlWriter>();
}

} // namespace generation::writers
