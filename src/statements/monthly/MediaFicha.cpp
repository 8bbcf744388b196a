/*
 * Prints, as an annual average, either the expense committed or the revenue collected per budget
 * sheet up to the hub's month. The user first picks the kind in a two-button box. The matching
 * query sums the sheet's values from January through the last day of that month and scales them to
 * a year, restricted to one entity when one is chosen. `imprimeConsulta` then runs the query and
 * lays its rows out through the matching table layout.
 */
#include "statements/monthly/MediaFicha.h"

#include "platform/Messages.h"
#include "statements/LayoutHelpers.h"

namespace statements {

using platform::report::HAlign;

TipoFicha perguntaTipoFicha(platform::Prompter& prompter)
{
    platform::MessageRequest r;
    r.type = platform::MessageType::Confirmation;
    r.caption = QStringLiteral("Escolha um Tipo");
    r.text = QStringLiteral("Escolha que tipo de Ficha deseja Emitir Abaixo.");
    r.buttons = platform::MessageButton::Yes | platform::MessageButton::No;
    r.defaultButton = platform::MessageButton::No;
    r.buttonCaptions = QStringList{QStringLiteral("&Despesa"), QStringLiteral("&Receita")};
    // Only the Yes button, captioned "&Despesa", gives `Despesa`; any other answer, including
    // closing the box, gives `Receita`.
    return prompter.ask(r) == platform::ModalResult::Yes ? TipoFicha::Despesa : TipoFicha::Receita;
}

namespace {

// Months 1 to m of the exercise year, both bound; m is the hub's month. A
// range on the date column itself, which its index serves.
Condicao mesesDoAno(const ContextoImpressao& contexto, const QString& coluna)
{
    const int ano = contexto.exercicio.toInt();
    const QDate inicio(ano, 1, 1);
    // The end bound is the month's last day: for exercise 2016 and month 2, 1 March minus one day
    // gives 29 February.
    const QDate fim = QDate(ano, contexto.MesATU.toInt(), 1).addMonths(1).addDays(-1);
    Condicao c;
    c.sql = QStringLiteral(" AND ") + coluna + QStringLiteral(" BETWEEN :INIANO AND :FIMMES");
    // :MES also divides the sums.
    c.valores = {{QStringLiteral("INIANO"), inicio},
                 {QStringLiteral("FIMMES"), fim},
                 {QStringLiteral("MES"), contexto.MesATU.toInt()}};
    return c;
}

// The entity's sheets only, for one entity.
Condicao entidade(const ContextoImpressao& contexto)
{
    return condicaoCodEmp(contexto, QStringLiteral(" AND B.EMPRESA"));
}

} // namespace

Consulta consultaMediaDespesa(const ContextoImpressao& contexto)
{
    Consulta c;
    // The value is the period's sum divided by the month count and multiplied by 12. For example,
    // 3000 over 3 months gives 1000 × 12 = 12000. Only sheets with EXTRA 'N' enter, and the GROUP
    // BY lists every column except the sum.
    c << QStringLiteral("SELECT A.FICHA, B.CFPRO, B.CATEC, B.CODLO, C.NOME, B.EMPRESA, "
                        "((SUM(A.VADEM) / CAST(:MES AS INTEGER)) * 12) AS VALOR FROM DESPES A "
                        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABCATEC C ON C.CATEC = B.CATEC "
                        "WHERE B.EXTRA = 'N'")
      << mesesDoAno(contexto, QStringLiteral("A.DATAE")) << entidade(contexto)
      << QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2");
    return c;
}

Consulta consultaMediaReceita(const ContextoImpressao& contexto)
{
    Consulta c;
    // This follows the same averaging as the expense query, over the revenue postings' date DTLAN
    // and grouped by sheet, revenue code, name and entity.
    c << QStringLiteral("SELECT A.FICHA, B.CODRE, C.NOMRE, B.EMPRESA, "
                        "((SUM(A.VAREC) / CAST(:MES AS INTEGER)) * 12) AS VALOR FROM RECEIT A "
                        "INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN RECTAB C ON C.CODRE = B.CODRE "
                        "WHERE B.EXTRA = 'N'")
      << mesesDoAno(contexto, QStringLiteral("A.DTLAN")) << entidade(contexto)
      << QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2");
    return c;
}

namespace {

OpcoesMoldura moldura(const ContextoImpressao& contexto, const char* titulo)
{
    OpcoesMoldura o;
    o.titulo = QString::fromUtf8(titulo);
    // The period line comes from the hub's month, and the page is Letter portrait.
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    return o;
}

} // namespace

void layoutMediaDespesa(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes)
{
    StatementFrame frame(
        report, contexto,
        moldura(contexto, "TCE QV - BALANCETE ANALÍTICO DA DESPESA - Média Anual dos Valores Empenhados até o Mês"),
        fontes);
    // These are the widths of the fixed columns; the description takes the rest of the frame. With
    // a width of 190, 120 mm are fixed and the description gets 70.
    const double fixas = 14.0 + 22.0 + 10.0 + 32.0 + 16.0 + 26.0;
    const TabelaColunas tabela({
        {QStringLiteral("Ficha"), QStringLiteral("FICHA"), 14.0, HAlign::Right, {}},
        {QStringLiteral("Categ. Econ."), QStringLiteral("CATEC"), 22.0, HAlign::Left, {}},
        {QStringLiteral("Descrição"), QStringLiteral("NOME"), frame.largura() - fixas, HAlign::Left, {}, false, true},
        {QStringLiteral("Ent."), QStringLiteral("EMPRESA"), 10.0, HAlign::Center, {}},
        {QStringLiteral("Funcional"), QStringLiteral("CFPRO"), 32.0, HAlign::Left, {}},
        {QStringLiteral("Unid.Orç."), QStringLiteral("CODLO"), 16.0, HAlign::Left, {}},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), 26.0, HAlign::Right, QString::fromLatin1(FormatoValor)},
    });
    // The expense table passes an empty label where the revenue table passes "Total:".
    montaTabela(frame, tabela, 4.0, QString(), 6.0);
}

void layoutMediaReceita(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes)
{
    StatementFrame frame(
        report, contexto,
        moldura(contexto, "TCE QV - BALANCETE ANALÍTICO DA RECEITA - Média Anual dos Valores Arrecadados até o Mês"),
        fontes);
    // The fixed columns add up to 84 mm, and the description takes the rest.
    const double fixas = 14.0 + 30.0 + 10.0 + 30.0;
    const TabelaColunas tabela({
        {QStringLiteral("Ficha"), QStringLiteral("FICHA"), 14.0, HAlign::Right, {}},
        {QStringLiteral("Receita"), QStringLiteral("CODRE"), 30.0, HAlign::Left, {}},
        {QStringLiteral("Descrição"), QStringLiteral("NOMRE"), frame.largura() - fixas, HAlign::Left, {}, false, true},
        {QStringLiteral("Ent."), QStringLiteral("EMPRESA"), 10.0, HAlign::Center, {}},
        {QStringLiteral("Valor"), QStringLiteral("VALOR"), 30.0, HAlign::Right, QString::fromLatin1(FormatoValor), true},
    });
    montaTabela(frame, tabela, 4.0, QStringLiteral("Total:"), 6.0);
}

void MediaFicha(const ContextoImpressao& contexto, StatementHost& host)
{
    // The layout lambdas capture `contexto` by reference, so `imprimeConsulta` must use them
    // before this function returns.
    if (perguntaTipoFicha(host.prompter()) == TipoFicha::Despesa)
        imprimeConsulta(contexto, host, consultaMediaDespesa(contexto),
                        [&](platform::report::Report& r, const FontesMoldura& f) { layoutMediaDespesa(r, contexto, f); });
    else
        imprimeConsulta(contexto, host, consultaMediaReceita(contexto),
                        [&](platform::report::Report& r, const FontesMoldura& f) { layoutMediaReceita(r, contexto, f); });
}

} // namespace statements
