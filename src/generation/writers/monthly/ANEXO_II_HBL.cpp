/*
 * Writes the bidders of the month's procurement processes as fixed-width records 10. One query
 * reads each process's bidders with their supplier data. For every row the writer turns the
 * process into its key, looks up five certificates of the supplier, and writes one record. The
 * certificate lookup and the key cache are built once, before the rows are read, and are shared by
 * every row.
 */
#include "app/Funcoes.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The bidders of the procurement processes homologated in the month (HBL +
// MesAno), one record 10 per bidder of each process, with its certificates.
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

// The value list written for each bidder must follow this field order, from the organ code onward.
constexpr auto kRegistro10 = recordLayout(
    909, "10 – Detalhamento dos participantes habilitados para a Licitação",
    {fixed("10"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
     digits("nroProcessoLicitatorio", 12), digits("tipoDocumento", 1), digits("nroDocumento", 14),
     text("nomeRazaoSocial", 100), blanks(500), text("orgaoRespRegistro", 100), date("dataRegistro"),
     digits("nroRegistro", 15), date("dataRegistroCVM"), digits("nroRegistroCVM", 15),
     digits("nroInscricaoEstadual", 15), text("ufInscricaoEstadual", 2), digits("nroCertidaoRegulINSS", 15),
     date("dtEmissaoCertidaoRegulINSS"), date("dtValidadeCertidaoRegulINSS"), digits("nroCertidaoRegulFGTS", 15),
     date("dtEmissaoCertidaoRegulFGTS"), date("dtValidadeCertidaoRegulFGTS"), digits("nroCNDT", 15),
     date("dtEmissaoCNDT"), date("dtValidadeCNDT"), blanks(8), fixed("2"), fixed("2")});

// Sorted by the first three selected columns and then the supplier code, so each process's bidders
// come out together.
constexpr WriterQuery kLicitantes{
    "licitantes",
    "SELECT " QV_LIC_ORDEM_PROCESSO ", C.PROCLIC, R.CODIF, R.CODTIP, R.INSMF, R.NOME, R.INEST, R.UF "
    "FROM CADLICITACAO C JOIN CADLIC D ON D.NUMLIC = C.NUMLIC "
    "JOIN PROLIC B ON B.NUMLIC = D.NUMLIC "
    "JOIN DESFOR R ON R.CODIF = B.CODIF "
    "WHERE D.NUMLIC IN (" QV_LIC_PROCESSOS_DO_MES ") "
    "ORDER BY 1, 2, 3, R.CODIF"};

class HblWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // With the procurement option off, the record type is still begun, but no rows are read or
        // written.
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        const lic::Certificates certidoes(ctx);
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kLicitantes, lic::monthParams(run));
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // Kept across rows, so every row of the same process resolves through one cache.
        lic::ProcessKeys keys;
        while (!rows.eof()) {
            const lic::ProcessKey key = keys.of(ctx, col("PROCLIC").asString().trimmed(), col("NUMLIC").asString());
            const QString codif = col("CODIF").asString();
            // A null type stays an empty QVariant rather than an empty string, so the document
            // type and number helpers can tell an unset type apart.
            const QVariant codtip = col("CODTIP").isNull() ? QVariant() : QVariant(col("CODTIP").asString());
            // Each certificate kind is looked up by its code for this supplier. Three of them give
            // a number, an issue date and an end date; the CVM and registry ones give only a date
            // and a number.
            const lic::Certificate inss = certidoes.of(codif, "01");
            const lic::Certificate fgts = certidoes.of(codif, "02");
            const lic::Certificate cndt = certidoes.of(codif, "03");
            const lic::Certificate cvm = certidoes.of(codif, "04");
            const lic::Certificate registro = certidoes.of(codif, "05");
            ctx.write(kRegistro10,
                      {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio,
                       lic::tipoDocumento(codtip), lic::nroDocumento(codtip, col("INSMF").asString(), codif),
                       col("NOME").asString().trimmed(), QStringLiteral("0"), registro.DataEmiCrc, registro.DocNumCrc,
                       cvm.DataEmiCrc, cvm.DocNumCrc, app::OnlyDigit(col("INEST").asString()),
                       col("UF").asString().trimmed(), inss.DocNumCrc, inss.DataEmiCrc, inss.DataFim, fgts.DocNumCrc,
                       fgts.DataEmiCrc, fgts.DataFim, cndt.DocNumCrc, cndt.DataEmiCrc, cndt.DataFim});
            // Advances through the context rather than calling the dataset directly.
            ctx.next(rows);
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_HBL()
{
    return std::make_unique<HblWriter>();
}

} // namespace generation::writers
