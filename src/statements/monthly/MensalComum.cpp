/*
 * Helpers shared by the monthly statements. periodoMensal derives the month from the hub's tag and
 * the exercise year. filtroMensal joins the link filter with the entity condition. Two print hooks
 * hide a detail line whose amounts are all zero, or blank a zero amount. Both hooks replace
 * beforePrint callbacks, so the bands and elements they touch must already exist.
 * ocultaLinhaZerada must be installed after any hook already set on the detail band.
 */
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
    // The entity condition is appended after the link filter and carries its own leading AND;
    // condicaoCodEmp decides whether anything is added.
    c += condicaoCodEmp(contexto, QStringLiteral(" AND ") + colunaEmpresa);
    return c;
}

void ocultaLinhaZerada(platform::report::Report& report, const QStringList& campos)
{
    platform::report::Band& detail = report.detail();
    // The detail's current hook is captured here and called only for lines that print; a hook set
    // on the detail after this call would replace the whole wrapper instead.
    auto sombreamento = detail.beforePrint;
    detail.beforePrint = [campos, sombreamento](platform::report::PrintContext& ctx) {
        bool algum = false;
        for (const QString& campo : campos) {
            const QVariant v = ctx.value(campo);
            // A Currency is tested with isZero; any other value counts only when valid, not null
            // and not 0.0, so a null amount counts as zero.
            if (v.userType() == qMetaTypeId<platform::Currency>() ? !v.value<platform::Currency>().isZero()
                                                                    : (v.isValid() && !v.isNull() && v.toDouble() != 0.0)) {
                algum = true;
                break;
            }
        }
        ctx.band()->visible = algum;
        if (algum && sombreamento)
            sombreamento(ctx);
    };
}

} // namespace statements

namespace statements {

void brancoQuandoZero(platform::report::Report& report, const QStringList& elementos)
{
    for (const QString& nome : elementos) {
        auto* t = report.find<platform::report::TextElement>(nome);
        // Names with no matching text element are skipped without error.
        if (!t)
            continue;
        const QString campo = t->field.field;
        // This replaces whatever beforePrint the element had; a zero value prints empty text.
        t->beforePrint = [campo](platform::report::PrintContext& ctx) {
            const QVariant v = ctx.value(campo);
            const bool zero = v.userType() == qMetaTypeId<platform::Currency>() ? v.value<platform::Currency>().isZero()
                                                                                 : v.toDouble() == 0.0;
            if (zero)
                ctx.text.clear();
        };
    }
}

} // namespace statements
