/*
 * Writes the JGL price map for the month. Each row of the map query becomes a record 10. A record
 * 30 closes each procurement process, and is written when NUMLIC changes and once more after the
 * last row. The close lambda captures the process key and judgement date by reference, so it
 * writes the values left by the last row of the process that is ending. Each process is closed
 * only once when all of its rows are next to each other in the query's order. If they are not
 * adjacent, a process gets one record 30 for each separate run of its rows.
 */
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The price map of each procurement process homologated in the month (JGL +
// MesAno): one record 10 per item and supplier with a unit value, each
// process closed by its judgement date (record 30).
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

// After the fixed "10", the fields take the twelve values of the record 10 write in order. The
// unit value comes before the quantity here, which is why VAUNF is passed before QUAN1.
constexpr auto kRegistro10 =
    recordLayout(329, "10 – Detalhamento do Mapa de Preços",
                 {fixed("10"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
                  digits("nroProcessoLicitatorio", 12), digits("tipoDocumento", 1), digits("nroDocumento", 14),
                  digits("nroLote", 4), digits("nroItem", 4), text("dscProdutoServico", 250),
                  amount("vlUnitario", 13), amount("quantidade", 13), digits("unidade", 2)});

// Record 30 carries only the organ, the unit, the process key and the judgement date. The two
// fixed "2" fields and 291 blank positions need no values, so close() passes five.
constexpr auto kRegistro30 =
    recordLayout(329, "30 – Detalhamento da data do julgamento",
                 {fixed("30"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
                  digits("nroProcessoLicitatorio", 12), date("dtJulgamento"), fixed("2"), fixed("2"), blanks(291)});

// Every final item with a unit value, whatever its SUBEM; ITEM is the item
// column of FazAgrupamentoItens.
#define QV_JGL_MAPA(ITEM)                                                                                              \
    "SELECT " QV_LIC_ORDEM_PROCESSO ", C.PROCLIC, P.LOTELIC, " ITEM " AS NROITEM, R.CODTIP, R.INSMF, R.CODIF, "        \
    "E.DISC1, F.VAUNF, U.TCEZN_COD, D.DTREAL, SUM(L.QUAN1) AS QUAN1 " QV_LIC_FINAIS                                    \
    "JOIN DESFOR R ON R.CODIF = F.CODIF "                                                                              \
    "LEFT JOIN CADEST E ON E.CADPRO = L.CADPRO "                                                                       \
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = E.UNID1 "                                                                   \
    "WHERE F.VAUNF > 0 AND " QV_LIC_DO_MES                                                                             \
    "GROUP BY SUBSTRING(C.PROCLIC FROM 8 FOR 2), SUBSTRING(C.PROCLIC FROM 1 FOR 6), D.NUMLIC, C.PROCLIC, P.LOTELIC, "  \
    ITEM ", R.CODTIP, R.INSMF, R.CODIF, E.DISC1, F.VAUNF, U.TCEZN_COD, D.DTREAL "                                      \
    "ORDER BY 1, 2, 3, P.LOTELIC, " ITEM ", R.CODTIP, R.INSMF, R.CODIF, E.DISC1, F.VAUNF"
// This query is used when items are grouped, and then the item number is the line's L.ITEM_AG. The
// other query differs only in that column.
constexpr WriterQuery kMapaAgrupado{"mapa", QV_JGL_MAPA("L.ITEM_AG")};
// This query is used when items are not grouped, and then the item number is F.ITEMP.
constexpr WriterQuery kMapa{"mapa", QV_JGL_MAPA("F.ITEMP")};
#undef QV_JGL_MAPA

class JglWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    // Without the procurement option, record type 10 is begun but nothing is queried or written.
    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        const bool agrupados = lic::FazAgrupamentoItens(ctx);
        platform::ClientDataSet& rows =
            ctx.open(kRegistro10, agrupados ? kMapaAgrupado : kMapa, lic::monthParams(run));
        // The lambda looks fields up by name on the current row each time it is called.
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        lic::ProcessKeys keys;
        // The process being written: its number, key and judgement date.
        QString numlic;
        // These three hold the process whose records 10 are being written. They are overwritten on
        // every row, so at each close they hold the values of the process's last row.
        lic::ProcessKey key;
        QDate julgamento;
        // close() must run before the new row overwrites key and julgamento. Otherwise the record
        // 30 would carry the next process's key and date.
        const auto close = [&] {
            ctx.beginRecordType(kRegistro30);
            ctx.write(kRegistro30, {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio,
                                    julgamento});
            ctx.beginRecordType(kRegistro10);
        };
        while (!rows.eof()) {
            const QString row = col("NUMLIC").asString();
            // An empty numlic means no process has been started yet, so the first row closes
            // nothing. For example, NUMLIC values A, A, B produce 10(A), 10(A), 30(A), 10(B), and
            // then the final 30(B) after the loop.
            if (!numlic.isEmpty() && row != numlic)
                close();
            numlic = row;
            key = keys.of(ctx, col("PROCLIC").asString().trimmed(), numlic);
            // A null DTREAL becomes an invalid QDate and is passed to the record 30 as such.
            julgamento = col("DTREAL").isNull() ? QDate() : col("DTREAL").asDate();
            // A null CODTIP is kept as an empty QVariant, so the document helpers can tell it
            // apart from a CODTIP given as text.
            const QVariant codtip = col("CODTIP").isNull() ? QVariant() : QVariant(col("CODTIP").asString());
            ctx.write(kRegistro10,
                      {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio,
                       lic::tipoDocumento(codtip),
                       lic::nroDocumento(codtip, col("INSMF").asString(), col("CODIF").asString()),
                       lic::nroLote(col("LOTELIC").asString()), col("NROITEM").asString(),
                       col("DISC1").asString().trimmed(), col("VAUNF"), col("QUAN1"),
                       col("TCEZN_COD").asString().trimmed()});
            ctx.next(rows);
        }
        // This closes the last process. With no rows numlic stays empty, and no record 30 is
        // written.
        if (!numlic.isEmpty())
            close();
    }
};

} // namespace

// Returns a new JGL writer, owned by the caller.
std::unique_ptr<Writer> ANEXO_II_JGL()
{
    return std::make_unique<JglWriter>();
}

} // namespace generation::writers
