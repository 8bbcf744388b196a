#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

// File AAL: the changes of organ and unit of the entity that begin in the
// reference month, as the organ-change registry keeps them.
namespace generation::writers {

namespace {

using namespace layout;

constexpr auto kRegistro10 = recordLayout(287, "10 – Detalhamento da Alteração do Órgão/Unidade",
                                          {
                                              fixed("10"),
                                              digits("Código do Órgão de Origem", 2),
                                              digits("Código da Unidade de Origem", 2),
                                              digits("Código do Órgão de Destino", 2),
                                              digits("Código da Unidade de Destino", 2),
                                              date("Data de Início da Alteração"),
                                              date("Data de Fim da Alteração"),
                                              text("Justificativa da Alteração", 255),
                                          });

// A change is reported in the month it begins, and only while it has not ended
// before that month: its end month (year and month as one number) is not
// earlier than the reference month. A change without end date is not reported.
constexpr WriterQuery kAlteracoesDoMes{
    "alteracoes", "SELECT AO.ORGAO_ORI, AO.UNID_ORI, AO.ORGAO_DEST, AO.UNID_DEST, AO.DATA_INICIO, AO.DATA_FIM, "
                  "AO.JUSTIFICATIVA "
                  "FROM TCEQV_ALT_ORGAO AO "
                  "WHERE AO.EMPRESA = :EMPRESA "
                  "AND EXTRACT(YEAR FROM AO.DATA_INICIO) * 100 + EXTRACT(MONTH FROM AO.DATA_INICIO) = :ANOMES "
                  "AND EXTRACT(YEAR FROM AO.DATA_FIM) * 100 + EXTRACT(MONTH FROM AO.DATA_FIM) >= :ANOMES"};

class AalWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& rows = ctx.open(
            kRegistro10, kAlteracoesDoMes,
            {{QStringLiteral("EMPRESA"), run.entity}, {QStringLiteral("ANOMES"), run.exercise * 100 + run.month}});
        const platform::Field& orgaoOrigem = rows.fieldByName(QStringLiteral("ORGAO_ORI"));
        const platform::Field& unidadeOrigem = rows.fieldByName(QStringLiteral("UNID_ORI"));
        const platform::Field& orgaoDestino = rows.fieldByName(QStringLiteral("ORGAO_DEST"));
        const platform::Field& unidadeDestino = rows.fieldByName(QStringLiteral("UNID_DEST"));
        const platform::Field& inicio = rows.fieldByName(QStringLiteral("DATA_INICIO"));
        const platform::Field& fim = rows.fieldByName(QStringLiteral("DATA_FIM"));
        const platform::Field& justificativa = rows.fieldByName(QStringLiteral("JUSTIFICATIVA"));
        while (!rows.eof()) {
            ctx.write(kRegistro10,
                      {orgaoOrigem, unidadeOrigem, orgaoDestino, unidadeDestino, inicio, fim, justificativa});
            ctx.next(rows);
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_AAL()
{
    return std::make_unique<AalWriter>();
}

} // namespace generation::writers
