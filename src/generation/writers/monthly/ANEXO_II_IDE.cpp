#include "app/Funcoes.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"

#include <QDate>

// The identification of the monthly return: the municipality, the entity's
// organ type and the reference month (IDE.TXT, no trailer).
namespace generation::writers {

namespace {

using namespace generation::layout;

constexpr auto kRegistro10 =
    recordLayout(28, "10 – Identificação do Município",
                 {fixed("10"), digits("Código do Municipio", 4), digits("Tipo do Órgão", 2), digits("Exercício", 4),
                  digits("Mês de Referência", 2), date("Data de Geração")});

constexpr WriterQuery kEntidade{"entidade", "SELECT TIPO_TCE FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"};

class IdeWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::none(); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // The generation date is the day of the run, taken as the file starts.
        const QDate today = QDate::currentDate();
        ctx.setProgressTotal(1);
        ctx.step();
        if (app::Empty(run.CodMunic))
            ctx.error(QStringLiteral("Código do Municipio"), QStringLiteral("O código do municipio não pode ser vazio"),
                      menu::Municipio);
        platform::ClientDataSet& entidade = ctx.open(kRegistro10, kEntidade, {{QStringLiteral("EMPRESA"), run.entity}});
        if (!entidade.isEmpty())
            ctx.write(kRegistro10,
                      {run.CodMunic, entidade.fieldByName(QStringLiteral("TIPO_TCE")), run.Exerc, run.Mes, today});
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_IDE()
{
    return std::make_unique<IdeWriter>();
}

} // namespace generation::writers
