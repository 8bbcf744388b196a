/*
 * Builds and lays out two commitment lists: annex V, the commitments issued in the month, and
 * annex VII, those left to pay at its end, grouped by the month they were committed. Each annex
 * pairs a query function with a layout whose fields read that query's column names, and
 * Mensal_Anexo_V and Mensal_Anexo_VII hand the pair to imprimeConsulta. nomeMesMaiusculo gives the
 * month names that annex VII prints in its group heading and its group total label.
 */
#include "statements/monthly/Mensal_Empenhos.h"

#include "platform/report/PrintContext.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;

QString nomeMesMaiusculo(int mes)
{
    static const QStringList nomes{QStringLiteral("JANEIRO"),  QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                                   QStringLiteral("ABRIL"),    QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                                   QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                                   QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    // QStringList::value returns an empty QString for an index out of range, so 0 or 13 gives ""
    // and nothing fails; 3 gives index 2, "MARÇO".
    return nomes.value(mes - 1);
}

Consulta consultaMensalAnexoV(const ContextoImpressao& contexto)
{
    Consulta c;
    // BETWEEN includes both ends of the month. The inner join with DESFOR leaves out any
    // commitment whose creditor has no row there, and E.PKEMP breaks ties between commitments with
    // the same date and number.
    c << QStringLiteral("SELECT E.NEMPG, E.TPEM, E.DATAE, F.CFPRO, F.CATEC, D.NOME, E.VADEM FROM DESPES E "
                        "INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
                        "INNER JOIN DESFOR D ON D.CODIF = E.CODIF "
                        "WHERE F.EXTRA = 'N' AND E.DATAE BETWEEN :DATAINI AND :DATAFIM")
      << filtroMensal(contexto, QStringLiteral("E"), QStringLiteral("F.EMPRESA"))
      << QStringLiteral(" ORDER BY E.DATAE, E.NEMPG, E.PKEMP") << datas(periodoMensal(contexto));
    return c;
}

Consulta consultaMensalAnexoVII(const ContextoImpressao& contexto)
{
    // Only DATAFIM is bound, the one parameter this query names.
    Condicao fim;
    fim.valores.append({QStringLiteral("DATAFIM"), periodoMensal(contexto).fim});
    Consulta c;
    // ORDER BY 1, 2, 3 sorts by the column positions MES, DATAE and NEMPG; the MES group in the
    // layout needs the rows sorted by month first. EXTRACT keeps only the month, so the group key
    // is 1 to 12.
    c << QStringLiteral("SELECT EXTRACT(MONTH FROM E.DATAE) AS MES, E.DATAE, V.NEMPG, E.TPEM, F.CODLO, F.CFPRO, "
                        "V.CATEC, E.PROC, D.NOME, V.PROCESSADO, V.NPROCESSADO, V.APAGAR "
                        "FROM CALCULA_APAGAR(:DATAFIM) V "
                        "INNER JOIN DESDIS F ON F.FICHA = V.FICHA "
                        "INNER JOIN DESPES E ON E.PKEMP = V.PKEMP "
                        "INNER JOIN DESFOR D ON D.CODIF = E.CODIF "
                        "WHERE F.EXTRA = 'N' ")
      << filtroMensal(contexto, QStringLiteral("V"), QStringLiteral("F.EMPRESA"))
      << QStringLiteral(" ORDER BY 1, 2, 3, V.PKEMP") << fim;
    return c;
}

void layoutMensalAnexoV(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - ANEXO V - RELAÇÃO DOS EMPENHOS EMITIDOS");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    const TabelaColunas tabela({
        {QStringLiteral("No. Empenho"), QStringLiteral("NEMPG"), 17.0, HAlign::Right, {}},
        {QStringLiteral("Tipo"), QStringLiteral("TPEM"), 9.0, HAlign::Center, {}},
        {QStringLiteral("Data"), QStringLiteral("DATAE"), 17.0, HAlign::Center, QString::fromLatin1(FormatoData)},
        {QStringLiteral("Funcional"), QStringLiteral("CFPRO"), 30.0, HAlign::Left, {}},
        {QStringLiteral("Cat. Econ."), QStringLiteral("CATEC"), 20.0, HAlign::Left, {}},
        {QStringLiteral("Credor"), QStringLiteral("NOME"), frame.largura() - 93.0 - 24.0, HAlign::Left, {}, false,
         true},
        {QStringLiteral("Valor"), QStringLiteral("VADEM"), 24.0, HAlign::Right, QString::fromLatin1(FormatoValor),
         true},
    });
    // 4.0 is the detail row's height, and 6.0 the closing height of the summary that carries this
    // total label.
    montaTabela(frame, tabela, 4.0, QStringLiteral("Total de Empenhos Emitidos"), 6.0);
    // A commitment of several lines shows its number once.
    if (auto* n = report.find<platform::report::TextElement>(QStringLiteral("NEMPG")))
        n->suppressRepeated = true;
}

void layoutMensalAnexoVII(platform::report::Report& report, const ContextoImpressao& contexto,
                          const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("RELAÇÃO DOS EMPENHOS A SEREM PAGOS NO ANO DE ") + contexto.exercicio;
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Landscape);
    StatementFrame frame(report, contexto, o, fontes);
    const QString valor = QString::fromLatin1(FormatoValor);
    const TabelaColunas tabela({
        {QStringLiteral("Empenho"), QStringLiteral("NEMPG"), 15.0, HAlign::Right, {}},
        {QStringLiteral("Tipo"), QStringLiteral("TPEM"), 9.0, HAlign::Center, {}},
        {QStringLiteral("Data"), QStringLiteral("DATAE"), 17.0, HAlign::Center, QString::fromLatin1(FormatoData)},
        {QStringLiteral("Local"), QStringLiteral("CODLO"), 14.0, HAlign::Left, {}},
        {QStringLiteral("Funcional"), QStringLiteral("CFPRO"), 28.0, HAlign::Left, {}},
        {QStringLiteral("Cat. Econ."), QStringLiteral("CATEC"), 18.0, HAlign::Left, {}},
        {QStringLiteral("Processo"), QStringLiteral("PROC"), 18.0, HAlign::Left, {}},
        {QStringLiteral("Credor"), QStringLiteral("NOME"), frame.largura() - 119.0 - 3 * 24.0, HAlign::Left, {}, false,
         true},
        {QStringLiteral("PROCESSADO"), QStringLiteral("PROCESSADO"), 24.0, HAlign::Right, valor, true},
        {QStringLiteral("NÃO PROCESSADO"), QStringLiteral("NPROCESSADO"), 24.0, HAlign::Right, valor, true},
        {QStringLiteral("A PAGAR"), QStringLiteral("APAGAR"), 24.0, HAlign::Right, valor, true},
    });
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), 6.0);
    frame.fechaCabecalho(6.0);

    // One group per month of commitment, headed by its name and closed by
    // what is left to pay of it.
    platform::report::Group& g = report.addGroup(QStringLiteral("MES"), FieldRef(QStringLiteral("MES")));
    platform::report::Band& cabeca = g.header();
    cabeca.height = 5.0;
    // The label starts empty; its text is set only in beforePrint, from the row's MES.
    auto& nome = cabeca.addLabel(QRectF(0.0, 0.5, 60.0, 4.0), QString());
    nome.name = QStringLiteral("NomeMes");
    nome.font = fontes::total();
    nome.beforePrint = [](platform::report::PrintContext& ctx) {
        ctx.text = nomeMesMaiusculo(ctx.value(QStringLiteral("MES")).toInt());
    };
    platform::report::Band& pe = g.footer();
    pe.height = 5.5;
    // The label is passed empty here and filled in through the element found below. Example: MES 3
    // prints "TOTAL A SEREM PAGOS EM MARÇO:".
    tabela.totais(pe, 0.5, 4.5, QString(), QStringLiteral("MES"));
    if (auto* rotulo = report.find<platform::report::TextElement>(QStringLiteral("RotuloTotal_MES"))) {
        rotulo->beforePrint = [](platform::report::PrintContext& ctx) {
            ctx.text = QStringLiteral("TOTAL A SEREM PAGOS EM ") +
                       nomeMesMaiusculo(ctx.value(QStringLiteral("MES")).toInt()) + u':';
        };
    }
    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);
    if (auto* n = report.find<platform::report::TextElement>(QStringLiteral("NEMPG")))
        n->suppressRepeated = true;
    // The summary totals cover every month of the list.
    tabela.totais(report.summary(), 0.5, 4.5, QStringLiteral("Total Geral"));
    frame.fechaResumo(6.0);
}

void Mensal_Anexo_V(const ContextoImpressao& contexto, StatementHost& host)
{
    // Annex V and annex VII run independently: each call builds its own query and layout.
    imprimeConsulta(contexto, host, consultaMensalAnexoV(contexto),
                    [&](platform::report::Report& r, const FontesMoldura& f) { layoutMensalAnexoV(r, contexto, f); });
}

void Mensal_Anexo_VII(const ContextoImpressao& contexto, StatementHost& host)
{
    imprimeConsulta(contexto, host, consultaMensalAnexoVII(contexto),
                    [&](platform::report::Report& r, const FontesMoldura& f) { layoutMensalAnexoVII(r, contexto, f); });
}

} // namespace statements
