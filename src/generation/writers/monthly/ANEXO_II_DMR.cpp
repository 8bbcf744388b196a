/*
 * Writes the month's municipal decrees file. When procurement generation is off, it only begins
 * record type 10. Otherwise it opens the decree query for the run's entity, year and month, and
 * writes one record 10 per row, in type-then-number order. The run's organ code opens every
 * record.
 */
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

// The municipal decrees that regulate auctions and price registries, issued in
// the month (DMR + MesAno).
namespace generation::writers {

namespace {

using namespace generation::layout;

// Record 10 is 35 wide. The organ code is not a query column, so write() supplies it from the run.
constexpr auto kRegistro10 =
    recordLayout(35, "10 – Dados do Decreto",
                 {fixed("10"), digits("CodOrgao", 2), digits("tipo", 1), digits("nroDecretoMunicipal", 8),
                  date("dataDecretoMunicipal"), date("dataPublicacaoDecretoMunicipal")});

constexpr WriterQuery kDecretos{"decretos",
                                "SELECT TIPO, NUMERO, DATAEMISSAO, DATAPUBLICACAO FROM CADDECRETOPREGAO "
                                "WHERE EMPRESA = :EMPRESA AND EXTRACT(YEAR FROM DATAEMISSAO) = :ANO "
                                "AND EXTRACT(MONTH FROM DATAEMISSAO) = :MES "
                                "ORDER BY TIPO, NUMERO"};

class DmrWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // With procurement generation off, record type 10 is begun with no rows written, and no
        // query is opened.
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kDecretos,
                                                 {{QStringLiteral("EMPRESA"), run.entity},
                                                  {QStringLiteral("ANO"), run.exercise},
                                                  {QStringLiteral("MES"), run.month}});
        // Looks up a column by name on the open data set. The four field references below are
        // taken once and read again for each row.
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        const platform::Field& tipo = col("TIPO");
        const platform::Field& numero = col("NUMERO");
        const platform::Field& emissao = col("DATAEMISSAO");
        const platform::Field& publicacao = col("DATAPUBLICACAO");
        while (!rows.eof()) {
            // The values follow the layout order after the fixed "10": organ, type, number, then
            // the two dates. Only the type is trimmed.
            ctx.write(kRegistro10, {run.organ, tipo.asString().trimmed(), numero, emissao, publicacao});
            // Advancing through the context is what ends the loop; without it the loop would never
            // reach end of file.
            ctx.next(rows);
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_DMR()
{
    return std::make_unique<DmrWriter>();
}

} // namespace generation::writers
