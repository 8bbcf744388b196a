/*
 * Writes one record 20 per row of kMembros, that is, per member of each commission linked to each
 * process homologated in the month. Each row's process key comes from ProcessKeys, the commission
 * type from TIPO and the member's role from codAtribuicao. The address fields come from
 * enderecoEntidade's result, read once before the loop, so every member carries the same address.
 */
#include "app/Funcoes.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/ProcurementFiles.h"
#include "generation/writers/Writers.h"

// The members of the commissions (or the auctioneer and support team) of the
// procurement processes homologated in the month (RPL + MesAno), one record
// 20 per member of each commission of each process.
namespace generation::writers {

namespace {

using namespace generation::layout;
namespace lic = generation::procurement;

// The appointing act's number takes five digits, the width that makes the
// record as wide as the file's trailer.
constexpr auto kRegistro20 = recordLayout(
    397, "20 – Detalhamento da composição da comissão de licitação / Pregoeiro - Equipe de Apoio",
    {fixed("20"), digits("CodOrgao", 2), digits("CodUnidade", 2), digits("exercicioLicitacao", 4),
     digits("nroProcessoLicitatorio", 12), digits("tipoComissao", 1), digits("codAtribuicao", 1),
     digits("cpfMembroComissao", 14), fixed("1"), digits("nroAtoNomeacao", 5), date("dataAtoNomeacao"),
     blanks(8), blanks(8), text("nomMembroComLic", 80), blanks(50), fixed("0"), text("lograResMembro", 50),
     text("setorLograMembro", 20), text("cidadeLograMembro", 20), text("ufCidadeLograMembro", 2),
     digits("cepLograMembro", 8), digits("foneMembro", 10), text("email", 80), blanks(2)});

// Inner joins drop a process with no linked commission and a commission with no members; rows come
// ordered by process, then commission, member name and CPF.
constexpr WriterQuery kMembros{
    "membros",
    "SELECT " QV_LIC_ORDEM_PROCESSO ", C.PROCLIC, K.CODCOMISS, M.TIPO, M.PORTARIA, M.DATA, B.CARGO, B.CPF, B.NOME "
    "FROM CADLICITACAO C JOIN CADLIC D ON D.NUMLIC = C.NUMLIC "
    "JOIN LICITCOMISS K ON K.NUMLIC = D.NUMLIC "
    "JOIN COMISSAO M ON M.CODCOMISS = K.CODCOMISS "
    "JOIN MEMBROS B ON B.CODCOMISS = M.CODCOMISS "
    "WHERE D.NUMLIC IN (" QV_LIC_PROCESSOS_DO_MES ") "
    "ORDER BY 1, 2, 3, K.CODCOMISS, B.NOME, B.CPF"};

// The member's role in the commission; an empty or unknown one is a member's.
QString codAtribuicao(const QString& cargo)
{
    // Names are compared exactly and case-sensitively after trimming: "Presidente" gives "3", but
    // "presidente" or an accented "Secretário" falls to "2".
    static const std::pair<const char*, const char*> kCargos[] = {
        {"Leiloeiro", "1"},  {"Membro", "2"},    {"Presidente", "3"},
        {"Secretario", "4"}, {"Servidor Designado", "5"}, {"Pregoeiro", "6"},
    };
    const QString c = cargo.trimmed();
    for (const auto& [nome, codigo] : kCargos)
        if (c == QString::fromUtf8(nome))
            return QString::fromLatin1(codigo);
    return QStringLiteral("2");
}

class RplWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro20); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // No query runs and no record 20 is written, but the record type is still begun.
        if (!run.options.gerarLicitacao) {
            ctx.beginRecordType(kRegistro20);
            return;
        }
        const lic::EntityAddress e = lic::enderecoEntidade(ctx);
        platform::ClientDataSet& rows = ctx.open(kRegistro20, kMembros, lic::monthParams(run));
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // One ProcessKeys serves the whole loop and is fed each row's trimmed PROCLIC together
        // with NUMLIC.
        lic::ProcessKeys keys;
        while (!rows.eof()) {
            const lic::ProcessKey key = keys.of(ctx, col("PROCLIC").asString().trimmed(), col("NUMLIC").asString());
            // TIPO "E" gives commission type "1", and any other value, empty included, gives "2";
            // PORTARIA fills the act number after app::OnlyDigit.
            ctx.write(kRegistro20,
                      {run.organ, run.unit, key.exercicioLicitacao, key.nroProcessoLicitatorio,
                       col("TIPO").asString().trimmed() == u"E" ? QStringLiteral("1") : QStringLiteral("2"),
                       codAtribuicao(col("CARGO").asString()), app::OnlyDigit(col("CPF").asString()),
                       app::OnlyDigit(col("PORTARIA").asString()), col("DATA"), col("NOME").asString().trimmed(),
                       e.Endereco, e.Bairro, e.Nome, e.uf, app::OnlyDigit(e.cep), app::OnlyDigit(e.fone),
                       e.contato});
            // Advancing through the context moves to the next member; without it the loop would
            // not end.
            ctx.next(rows);
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_RPL()
{
    return std::make_unique<RplWriter>();
}

} // namespace generation::writers
