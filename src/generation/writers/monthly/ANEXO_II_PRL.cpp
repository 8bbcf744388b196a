/*
 * Writes one record 10 per row of kPareceres, opened through the context with the month's
 * procurement parameters. Each row's process key comes from ProcessKeys and its opinion code from
 * tipoParecer. The address fields come from enderecoEntidade's result, read once before the loop,
 * so every record repeats the same address.
 */
#include "app/Funcoes.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The opinions given on the procurement processes homologated in the month
// by people registered with a CPF (PRL + MesAno), one record 10 per opinion.
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

constexpr auto kRegistro10 = recordLayout(
    338, "10 – Detalhamento do(s) Parecer(es) da Licitação",
    {fixed("10"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
     digits("nroProcessoLicitatorio", 12), date("dataParecer"), digits("TipoParecer", 1), digits("nroCpf", 11),
     text("nomeRespParecer", 100), text("lograRes", 50), text("setorLogra", 20), text("cidadeLogra", 20),
     text("ufCidadeLogra", 2), text("cepLogra", 8), digits("fone", 10), text("email", 80)});

// One row per opinion: the process's items do not repeat it.
constexpr WriterQuery kPareceres{
    "pareceres",
    "SELECT " QV_LIC_ORDEM_PROCESSO ", C.PROCLIC, A.PARECERDT, A.PARECER, A.PARECERRESPDOC, A.PARECERRESP "
    "FROM CADLICITACAO C JOIN CADLIC D ON D.NUMLIC = C.NUMLIC "
    "JOIN PARECERLIC A ON A.NUMLIC = D.NUMLIC "
    "WHERE A.PARECERRESPTPDOC = 'C' AND D.NUMLIC IN (" QV_LIC_PROCESSOS_DO_MES ") "
    "ORDER BY 1, 2, 3, A.PARECERDT, A.PARECERRESP, A.PARECERRESPDOC"};

// Maps the trimmed opinion letter to its code: "T" gives "1", "E" gives "2", "J" gives "3", and
// any other value, empty included, gives "4". " E " is trimmed to "E" and yields "2", while a
// lower-case "e" gives "4".
QString tipoParecer(const QString& parecer)
{
    const QString p = parecer.trimmed();
    if (p == u"T")
        return QStringLiteral("1");
    if (p == u"E")
        return QStringLiteral("2");
    if (p == u"J")
        return QStringLiteral("3");
    return QStringLiteral("4");
}

class PrlWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // With procurement generation off, the record type is still begun, but no query runs and
        // no record 10 is written.
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro10);
            return;
        }
        const lic::EntityAddress e = lic::enderecoEntidade(ctx);
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kPareceres, lic::monthParams(run));
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // One ProcessKeys serves the whole loop and is fed each row's trimmed PROCLIC together
        // with NUMLIC.
        lic::ProcessKeys keys;
        while (!rows.eof()) {
            const lic::ProcessKey key = keys.of(ctx, col("PROCLIC").asString().trimmed(), col("NUMLIC").asString());
            ctx.write(kRegistro10, {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio,
                                    col("PARECERDT"), tipoParecer(col("PARECER").asString()),
                                    app::OnlyDigit(col("PARECERRESPDOC").asString()),
                                    col("PARECERRESP").asString().trimmed(), e.Endereco, e.Bairro, e.Nome, e.uf,
                                    app::OnlyDigit(e.cep), app::OnlyDigit(e.fone), e.contato});
            // Advancing through the context moves to the next opinion; without it the loop would
            // not end.
            ctx.next(rows);
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_PRL()
{
    return std::make_unique<PrlWriter>();
}

} // namespace generation::writers
