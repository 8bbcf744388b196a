#include "statements/monthly/MensalComum.h"

#include "platform/report/PrintContext.h"
#include "platform/report/Report.h"
#include "platform/text/Currency.h"

namespace statements {

Periodo periodoMensal(const ContextoImpressao& contexto)
{
    return periodoTag(contexto.tag(), contexto.exercicio.toInt());
}

Condicao filtroMensal(const ContextoImpressao& contexto, const QString& aliasVinculo, const QString& colunaEmpresa)
{
    Condicao c = contexto.RETORNA_FILTRO(aliasVinculo);
    c += condicaoCodEmp(contexto, QStringLiteral(" AND ") + colunaEmpresa);
    return c;
}

void ocultaLinhaZerada(platform::report::Report& report, const QStringList& campos)
{
    platform::report::Band& detail = report.detail();
    auto sombreamento = detail.beforePrint;
    platform::report::Band* band = &detail;
    detail.beforePrint = [campos, sombreamento, band](platform::report::PrintContext& ctx) {
        bool algum = false;
        for (const QString& campo : campos) {
            const QVariant v = ctx.value(campo);
            if (v.userType() == qMetaTypeId<platform::Currency>() ? !v.value<platform::Currency>().isZero()
                                                                    : (v.isValid() && !v.isNull() && v.toDouble() != 0.0)) {
                algum = true;
                break;
            }
        }
        band->visible = algum;
        if (algum && sombreamento)
            sombreamento(ctx);
    };
}

} // namespace statements
