/*
 * Lays out two landscape revenue statements over the same revenue-by-level query. One is Annex
 * III, comparing budgeted with collected revenue over the rubric tree. The other is the
 * local-revenue table, limited to a fixed list of rubric prefixes. consultaReceita builds both
 * queries: it joins the revenue procedure to the sheets with the link filter, then adds the
 * selection and the entity, ordered by level-7 code and sheet. layoutReceita builds the frame,
 * columns, level headings, zero-line hiding and grand total, switching on anexoIII. Each entry
 * point passes its query and layout to imprimeConsulta.
 */
#include "statements/monthly/Mensal_Anexo_III.h"

#include "platform/report/PrintContext.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;

namespace {

// The six amount fields in column order, also checked by ocultaLinhaZerada to hide all-zero lines.
const QStringList Valores{QStringLiteral("ORCADA_ATUAL"), QStringLiteral("ANTERIOR"), QStringLiteral("MES"),
                          QStringLiteral("ATUAL"),        QStringLiteral("DIF_MAIS"), QStringLiteral("DIF_MENOS")};

// The rubrics of the municipality's own revenue.
const char* const PrefixosRendasLocais[] = {"111%",  "112%",  "1911%", "1931%",   "1932%",
                                            "1220%", "1390%", "1990%", "1130.04%"};

Consulta consultaReceita(const ContextoImpressao& contexto, const Condicao& selecao)
{
    // The month's first and last day are bound to :DATAINI and :DATAFIM.
    const Periodo p = periodoMensal(contexto);
    Consulta c;
    // The link filter joins the sheets; the entity and the selection then
    // restrict the rows.
    c << QStringLiteral("SELECT A.* FROM RECEITA_NIVEL(:DATAINI, :DATAFIM) A "
                        "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA")
      << contexto.RETORNA_FILTRO(QStringLiteral("RECDIS")) << QStringLiteral(" WHERE 1 = 1 ") << selecao
      << condicaoCodEmp(contexto, QStringLiteral(" AND RECDIS.EMPRESA")) << QStringLiteral(" ORDER BY A.N7, A.FICHA")
      << datas(p);
    return c;
}

std::vector<Coluna> colunas(double largura, bool comFicha)
{
    const QString valor = QString::fromLatin1(FormatoValor);
    // Wide enough for a level's bold sums in the millions.
    const double v = 24.0;
    // The code column shows N7, the most detailed level, which is also the first sort key.
    std::vector<Coluna> c{{QStringLiteral("Código"), QStringLiteral("N7"), 23.0, HAlign::Left, {}}};
    if (comFicha)
        c.push_back({QStringLiteral("Ficha"), QStringLiteral("FICHA"), 10.0, HAlign::Right, QStringLiteral("#00000")});
    c.push_back({QStringLiteral("Especificação"), QStringLiteral("NOME7"),
                 largura - 23.0 - (comFicha ? 10.0 : 0.0) - 6 * v, HAlign::Left, {}, false, true});
    const QString titulos[] = {QStringLiteral("Orçada"),    QStringLiteral("Anterior"),
                               QStringLiteral("No Mês"),    QStringLiteral("Acumulada"),
                               QStringLiteral("Para Mais"), QStringLiteral("Para Menos")};
    // Titles and Valores are paired by index, so both must keep the same six-entry order.
    for (int i = 0; i < 6; ++i)
        c.push_back({titulos[i], Valores[i], v, HAlign::Right, valor, true});
    return c;
}

// A level's heading: its code and name, and (with `somas`) the six sums of
// its lines, printed ahead of them.
void cabecalhoNivel(platform::report::Report& report, const TabelaColunas& tabela, int nivel, bool somas,
                    size_t primeiroValor)
{
    // Level n groups on Nn and shows NOMEn; level 3, for example, uses N3 and NOME3.
    const QString campo = QStringLiteral("N") + QString::number(nivel);
    platform::report::Group& g = report.addGroup(campo, FieldRef(campo));
    platform::report::Band& cabeca = g.header();
    cabeca.height = 4.0;
    auto& codigo = cabeca.addField(QRectF(tabela.esquerdaDe(0) + 0.8, 0.0, 22.0, 4.0), FieldRef(campo));
    codigo.name = QStringLiteral("Codigo") + campo;
    codigo.font = fontes::total();
    const double nomeEsquerda = tabela.esquerdaDe(1) + 0.8;
    auto& nome = cabeca.addField(QRectF(nomeEsquerda, 0.0, tabela.esquerdaDe(primeiroValor) - nomeEsquerda - 0.8, 4.0),
                                 FieldRef(QStringLiteral("NOME") + QString::number(nivel)));
    nome.name = QStringLiteral("Nome") + campo;
    nome.font = fontes::total();
    if (!somas)
        return;
    // Sums start at primeiroValor, skipping the code, sheet and name columns, and are tied to this
    // level's group.
    for (size_t i = primeiroValor; i < tabela.colunas().size(); ++i) {
        const Coluna& c = tabela.colunas()[i];
        auto& t = cabeca.addSum(QRectF(tabela.esquerdaDe(i) + 0.8, 0.0, c.largura - 1.6, 4.0), c.campo, c.formato,
                                campo);
        t.aggregate.type = platform::report::SumType::Money;
        // Example name: TotalMES_N3 for the month's sum in the level-3 heading.
        t.name = QStringLiteral("Total") + c.campo + u'_' + campo;
        t.font = fontes::total();
        t.align = HAlign::Right;
    }
}

void layoutReceita(platform::report::Report& report, const ContextoImpressao& contexto, const FontesMoldura& fontes,
                   const QString& titulo, bool anexoIII)
{
    OpcoesMoldura o;
    o.titulo = titulo;
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Landscape);
    StatementFrame frame(report, contexto, o, fontes);
    const TabelaColunas tabela(colunas(frame.largura(), anexoIII));
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), 6.0);
    frame.fechaCabecalho(6.0);
    // The first amount column is index 3 when the sheet column is present and 2 without it.
    const size_t primeiroValor = anexoIII ? 3 : 2;
    if (anexoIII) {
        // Levels 1 to 5 head their lines with their sums; level 6 groups
        // without a heading.
        for (int nivel = 1; nivel <= 5; ++nivel)
            cabecalhoNivel(report, tabela, nivel, true, primeiroValor);
        report.addGroup(QStringLiteral("N6"), FieldRef(QStringLiteral("N6")));
    } else {
        cabecalhoNivel(report, tabela, 3, false, primeiroValor);
        cabecalhoNivel(report, tabela, 4, false, primeiroValor);
        // Level 4 heads its lines only where it is not level 3 again.
        platform::report::Band* n4 = &report.group(1).header();
        // The band is captured by pointer and its visibility set directly on each print.
        n4->beforePrint = [n4](platform::report::PrintContext& ctx) {
            n4->visible = ctx.value(QStringLiteral("N4")).toString() != ctx.value(QStringLiteral("N3")).toString();
        };
    }
    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);
    // Called after fechaDetalhe, so any hook already on the detail is wrapped and runs only on
    // printed lines.
    ocultaLinhaZerada(report, Valores);
    tabela.totais(report.summary(), 0.5, 4.5, QStringLiteral("TOTAL GERAL"));
    frame.fechaResumo(6.0);
}

} // namespace

Consulta consultaMensalAnexoIII(const ContextoImpressao& contexto)
{
    // Annex III adds no selection: every rubric that passes the link and entity filters.
    return consultaReceita(contexto, {});
}

Consulta consultaRendasLocais(const ContextoImpressao& contexto)
{
    Condicao selecao;
    QStringList partes;
    // Each prefix is bound as a parameter, not written into the SQL. The first becomes A.N7 LIKE
    // :RENDA1 bound to 111%, and the ninth :RENDA9.
    int i = 0;
    for (const char* prefixo : PrefixosRendasLocais) {
        const QString marcador = QStringLiteral("RENDA") + QString::number(++i);
        partes << QStringLiteral("A.N7 LIKE :") + marcador;
        selecao.valores.append({marcador, QString::fromLatin1(prefixo)});
    }
    // The selection follows WHERE 1 = 1, so it begins with AND; the parentheses keep the ORs away
    // from the entity condition.
    selecao.sql = QStringLiteral(" AND (") + partes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    return consultaReceita(contexto, selecao);
}

void layoutMensalAnexoIII(platform::report::Report& report, const ContextoImpressao& contexto,
                          const FontesMoldura& fontes)
{
    // anexoIII true adds the sheet column and summed headings for levels 1 to 5.
    layoutReceita(report, contexto, fontes,
                  QStringLiteral("TCE QV - ANEXO III - COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA"), true);
}

void layoutRendasLocais(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes)
{
    // anexoIII false drops the sheet column and heads only levels 3 and 4, without sums.
    layoutReceita(report, contexto, fontes, QStringLiteral("TCE QV - QUADRO DE RENDAS LOCAIS"), false);
}

void Mensal_Anexo_III(const ContextoImpressao& contexto, StatementHost& host)
{
    imprimeConsulta(contexto, host, consultaMensalAnexoIII(contexto),
                    [&](platform::report::Report& r, const FontesMoldura& f) { layoutMensalAnexoIII(r, contexto, f); });
}

void Mensal_Anexo_rendas_Locais(const ContextoImpressao& contexto, StatementHost& host)
{
    imprimeConsulta(contexto, host, consultaRendasLocais(contexto),
                    [&](platform::report::Report& r, const FontesMoldura& f) { layoutRendasLocais(r, contexto, f); });
}

} // namespace statements
