/*
 * Prints Annex IV, the transfers granted in the reference month. Prest_Anexo_IV first asks the
 * prompter for the entity condition. It then passes the query and a layout callback to
 * imprimeConsulta, which calls the callback with the report and its header and signature sources.
 * The query joins the month's payments to their sheets, accounts and creditors. The layout draws a
 * five-column table on the shared statement frame.
 */
#include "statements/annexes/PrestAnexoIV.h"

#include "statements/LayoutHelpers.h"

namespace statements {

using platform::report::HAlign;

// The SQL text ends in "and ", so condicaoMesAno must supply a complete predicate. The entity
// condition is streamed after the extra = 'S' clause. Its prefix is " and B.EMPRESA", as
// Prest_Anexo_IV passes it.
Consulta consultaAnexoIV(const ContextoImpressao& contexto, const Condicao& entidade)
{
    Consulta c;
    // FUNDAMENTO keeps only the first 255 characters of produ and casts them to varchar(255), so
    // the column has a bounded width.
    c << QStringLiteral("select x.dtpag as DTPAG, e.nome as ENTIDADE, d.titco as FINALIDADE, "
                        "cast(substring(a.produ from 1 for 255) as varchar(255)) as FUNDAMENTO, "
                        "x.vapag as VAPAG "
                        "from despes a "
                        "inner join viewvaPag x on x.pkemp = a.pkemp "
                        "inner join desdis b on b.ficha = a.ficha "
                        "inner join tabempresa c on c.empresa = b.empresa "
                        "inner join conpla d on d.balco = b.balco "
                        "inner join desfor e on e.codif = a.codif "
                        "where substring(b.balco from 1 for 4) = '3237' and ")
      << condicaoMesAno(contexto, QStringLiteral("x.dtpag")) << QStringLiteral("and b.extra = 'S' ") << entidade
      << QStringLiteral(" ORDER BY 1");
    return c;
}

void layoutAnexoIV(platform::report::Report& report, const ContextoImpressao& contexto, const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - SUBANEXO IV - DEMONSTRATIVO DAS OCORRÊNCIAS MENSAIS RELATIVAS AOS REPASSES "
                              "CONCEDIDOS");
    o.periodo = periodoMes(contexto);
    o.primeiraLinhaBranca = true;
    StatementFrame frame(report, contexto, o, fontes);
    // The fixed widths add up to 187 (20 + 70 + 27 + 70), and "Fundamento Legal" takes the rest of
    // the frame. On a frame 277 wide it gets 90.
    const TabelaColunas tabela({
        {QStringLiteral("Data"), QStringLiteral("DTPAG"), 20.0, HAlign::Center, QString::fromLatin1(FormatoData)},
        {QStringLiteral("Entidade Beneficiária"), QStringLiteral("ENTIDADE"), 70.0, HAlign::Left, {}, false, true},
        {QStringLiteral("Valor"), QStringLiteral("VAPAG"), 27.0, HAlign::Right, QString::fromLatin1(FormatoValor),
         true},
        {QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"), 70.0, HAlign::Left, {}, false, true},
        {QStringLiteral("Fundamento Legal"),
         QStringLiteral("FUNDAMENTO"),
         frame.largura() - 187.0,
         HAlign::Left,
         {},
         false,
         true},
    });
    montaTabela(frame, tabela);
}

void Prest_Anexo_IV(const ContextoImpressao& contexto, StatementHost& host)
{
    const std::optional<Condicao> entidade =
        condicaoEntidadeAnexo(contexto, QStringLiteral(" and B.EMPRESA"), host.prompter());
    // An empty optional means no entity condition came back from the prompter, so nothing is
    // queried or printed.
    if (!entidade)
        return;
    imprimeConsulta(contexto, host, consultaAnexoIV(contexto, *entidade),
                    [&](platform::report::Report& report, const FontesMoldura& fontes) {
                        layoutAnexoIV(report, contexto, fontes);
                    });
}

} // namespace statements
