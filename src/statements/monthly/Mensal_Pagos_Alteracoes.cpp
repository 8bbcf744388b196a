/*
 * Lays out annex VI (commitments paid in the month: the budget ones grouped by power, the
 * extra-budget ones by unit name) and annex VIII (the month's budget alterations by decree). Annex
 * VI uses one query function and one layout; a flag switches the joined name table, the columns
 * and the grouping, and Mensal_Anexo_VI prints the budget list first, then asks whether to print
 * the extra one. Annex VIII's query is a UNION ALL of three selects, each putting the alteration's
 * value into its own column, and the layout places group titles above the column titles. Every
 * field name in the layouts matches a column alias of its query.
 */
#include "statements/monthly/Mensal_Pagos_Alteracoes.h"

#include "platform/Messages.h"
#include "platform/report/PrintContext.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;

Consulta consultaMensalAnexoVI(const ContextoImpressao& contexto, bool extra)
{
    // The power's (or, for extra-budget payments, the unit's) name joins
    // without dropping a payment whose sheet lacks it.
    Consulta c;
    // NOMEPODER carries the power's name or, with extra, the unit's name, so the layout reads the
    // same column in both cases. EXTRA 'N' or 'S' decides which sheets are listed.
    c << QStringLiteral("SELECT F.PODER, P.NOME AS NOMEPODER, V.NEMPG, V.TPEM, F.CFPRO, F.CATEC, F.CODLO, V.DTPAG, "
                        "E.PROC, D.NOME, V.VAPAG FROM VIEWVAPAG V "
                        "INNER JOIN DESDIS F ON F.FICHA = V.FICHA "
                        "INNER JOIN DESFOR D ON D.CODIF = V.CODIF "
                        "INNER JOIN DESPES E ON E.PKEMP = V.PKEMP ")
      << (extra ? QStringLiteral("LEFT JOIN TABUNIDADE P ON P.PODER = F.PODER AND P.ORGAO = F.ORGAO "
                                 "AND P.CODUNI = F.UNIDADE WHERE F.EXTRA = 'S'")
                : QStringLiteral("LEFT JOIN TABPODER P ON P.PODER = F.PODER WHERE F.EXTRA = 'N'"))
      << QStringLiteral(" AND V.DTPAG BETWEEN :DATAINI AND :DATAFIM")
      << filtroMensal(contexto, QStringLiteral("V"), QStringLiteral("F.EMPRESA"))
      << (extra ? QStringLiteral(" ORDER BY F.CODLO, V.DTPAG, V.NEMPG, V.PKEMP")
                : QStringLiteral(" ORDER BY F.PODER, V.DTPAG, V.NEMPG, V.PKEMP"))
      << datas(periodoMensal(contexto));
    return c;
}

Consulta consultaMensalAnexoVIII(const ContextoImpressao& contexto)
{
    // The filter is built once and appended to each of the three selects, because each select of
    // the union has its own WHERE.
    const Condicao filtro = filtroMensal(contexto, QStringLiteral("F"), QStringLiteral("F.EMPRESA"));
    // The id comes first, so ORDER BY 1 lists the annulments, then the supplements, then the
    // special credits. valores must give the same four columns in the same order in every part,
    // and UNION ALL takes their names from the first part.
    const auto selecao = [&](int id, const QString& valores, const QString& condicao) {
        Condicao parte;
        parte.sql = QStringLiteral("SELECT ") + QString::number(id) +
                     QStringLiteral(" AS ID, D.DECRETO, D.FICHA, D.DTLAN, F.CODLO, O.NORGAO, U.NOME AS UNIDADE, "
                                    "F.CFPRO, F.CATEC, T.NOME, ") +
                     valores +
                     QStringLiteral(" FROM DESALD D INNER JOIN DESDIS F ON F.FICHA = D.FICHA "
                                    "LEFT JOIN TABCATEC T ON T.CATEC = F.CATEC "
                                    "LEFT JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO "
                                    "LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO "
                                    "AND U.CODUNI = F.UNIDADE "
                                    "WHERE D.DTLAN BETWEEN :DATAINI AND :DATAFIM AND ") +
                     condicao;
        parte += filtro;
        return parte;
    };
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(15,2))");
    Consulta c;
    // Annulments of the alteration sources (types below 5), supplements of
    // sheets with an allocation, and special credits of sheets without one.
    c << selecao(1,
                 zero + QStringLiteral(" AS SUPLEMENTACAO, ") + zero +
                     QStringLiteral(" AS ESPECIAL, CAST(-D.VALOR AS NUMERIC(15,2)) AS CANCELAMENTO, 0 AS IE"),
                 QStringLiteral("D.VALOR < 0 AND D.IE < 5"))
      << QStringLiteral(" UNION ALL ")
      << selecao(2,
                 QStringLiteral("CAST(D.VALOR AS NUMERIC(15,2)), ") + zero + QStringLiteral(", ") + zero +
                     QStringLiteral(", D.IE"),
                 QStringLiteral("D.VALOR > 0 AND COALESCE(F.DOTAC, 0) <> 0"))
      << QStringLiteral(" UNION ALL ")
      << selecao(3,
                 zero + QStringLiteral(", CAST(D.VALOR AS NUMERIC(15,2)), ") + zero + QStringLiteral(", D.IE"),
                 QStringLiteral("D.VALOR > 0 AND COALESCE(F.DOTAC, 0) = 0"))
      << QStringLiteral(" ORDER BY 1, 2, 3, 4") << datas(periodoMensal(contexto));
    return c;
}

void layoutMensalAnexoVI(platform::report::Report& report, const ContextoImpressao& contexto,
                         const FontesMoldura& fontes, bool extra)
{
    OpcoesMoldura o;
    o.titulo = extra ? QStringLiteral("TCE QV - ANEXO VI - RELAÇÃO DOS EMPENHOS EXTRA ORÇAMENTÁRIOS PAGOS NO MÊS")
                     : QStringLiteral("TCE QV - ANEXO VI - RELAÇÃO DOS EMPENHOS PAGOS POR SECRETARIA");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    // The columns are built in print order, and the Credor width is worked out only after every
    // fixed column except Valor has been added.
    std::vector<Coluna> colunas{
        {QStringLiteral("Empenho"), QStringLiteral("NEMPG"), 14.0, HAlign::Right, {}},
        {QStringLiteral("Tipo"), QStringLiteral("TPEM"), 8.0, HAlign::Center, {}},
        {QStringLiteral("Data"), QStringLiteral("DTPAG"), 16.0, HAlign::Center, QString::fromLatin1(FormatoData)},
    };
    if (extra) {
        colunas.push_back({QStringLiteral("DISCR"), QStringLiteral("NOMEPODER"), 44.0, HAlign::Left, {}, false, true});
    } else {
        colunas.push_back({QStringLiteral("Funcional"), QStringLiteral("CFPRO"), 26.0, HAlign::Left, {}});
        colunas.push_back({QStringLiteral("Cat. Econ."), QStringLiteral("CATEC"), 18.0, HAlign::Left, {}});
    }
    colunas.push_back({QStringLiteral("Local"), QStringLiteral("CODLO"), 12.0, HAlign::Left, {}});
    colunas.push_back({QStringLiteral("Processo"), QStringLiteral("PROC"), 16.0, HAlign::Left, {}});
    // Both versions come to 110: with extra 14 + 8 + 16 + 44 + 12 + 16, without it 14 + 8 + 16 +
    // 26 + 18 + 12 + 16. So Credor gets the width minus 134.
    double usado = 0.0;
    for (const Coluna& c : colunas)
        usado += c.largura;
    colunas.push_back(
        {QStringLiteral("Credor"), QStringLiteral("NOME"), frame.largura() - usado - 24.0, HAlign::Left, {}, false, true});
    colunas.push_back({QStringLiteral("Valor"), QStringLiteral("VAPAG"), 24.0, HAlign::Right,
                       QString::fromLatin1(FormatoValor), true});
    const TabelaColunas tabela(std::move(colunas));
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), 6.0);
    frame.fechaCabecalho(6.0);
    // Only the budget list is grouped; the extra list has only a detail band and the summary's
    // total.
    if (!extra) {
        // By power: its code and name above its payments, "Total " below.
        platform::report::Group& g = report.addGroup(QStringLiteral("PODER"), FieldRef(QStringLiteral("PODER")));
        platform::report::Band& cabeca = g.header();
        cabeca.height = 5.0;
        auto& poder = cabeca.addField(QRectF(0.8, 0.5, 14.0, 4.0), FieldRef(QStringLiteral("PODER")));
        poder.name = QStringLiteral("GrupoPODER");
        poder.font = fontes::total();
        auto& nome = cabeca.addField(QRectF(16.0, 0.5, 120.0, 4.0), FieldRef(QStringLiteral("NOMEPODER")));
        nome.name = QStringLiteral("GrupoNOMEPODER");
        nome.font = fontes::total();
        platform::report::Band& pe = g.footer();
        pe.height = 5.5;
        // The footer label "Total " and the totals are tied to the PODER group, so each power
        // shows the sum of its payments.
        tabela.totais(pe, 0.5, 4.5, QStringLiteral("Total "), QStringLiteral("PODER"));
    }
    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);
    if (auto* n = report.find<platform::report::TextElement>(QStringLiteral("NEMPG")))
        n->suppressRepeated = true;
    tabela.totais(report.summary(), 0.5, 4.5, QStringLiteral("Total Geral"));
    frame.fechaResumo(6.0);
}

void layoutMensalAnexoVIII(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - ANEXO VIII - RELAÇÃO DAS ALTERAÇÕES ORÇAMENTÁRIAS");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::a4(platform::report::Orientation::Landscape);
    StatementFrame frame(report, contexto, o, fontes);
    const QString valor = QString::fromLatin1(FormatoValor);
    const double v = 20.0;
    // The sum covers every column except Categoria: 16 + 16 + 10 + 22 + 22 + 24 + 18 + 80 + 12 + 8
    // = 228.
    const double fixas = 16.0 + 16.0 + 10.0 + 22.0 + 22.0 + 24.0 + 18.0 + 4 * v + 12.0 + 8.0;
    const TabelaColunas tabela({
        {QStringLiteral("Numero"), QStringLiteral("DECRETO"), 16.0, HAlign::Left, {}},
        {QStringLiteral("Data"), QStringLiteral("DTLAN"), 16.0, HAlign::Center, QString::fromLatin1(FormatoData)},
        {QStringLiteral("Local"), QStringLiteral("CODLO"), 10.0, HAlign::Left, {}},
        {QStringLiteral("Órgão"), QStringLiteral("NORGAO"), 22.0, HAlign::Left, {}, false, true},
        {QStringLiteral("Unidade"), QStringLiteral("UNIDADE"), 22.0, HAlign::Left, {}, false, true},
        {QStringLiteral("Funcional"), QStringLiteral("CFPRO"), 24.0, HAlign::Left, {}},
        {QStringLiteral("Cat. Econ."), QStringLiteral("CATEC"), 18.0, HAlign::Left, {}},
        {QStringLiteral("Categoria"), QStringLiteral("NOME"), frame.largura() - fixas, HAlign::Left, {}, false, true},
        {QStringLiteral("Suplementares"), QStringLiteral("SUPLEMENTACAO"), v, HAlign::Right, valor, true},
        {QStringLiteral("Especiais"), QStringLiteral("ESPECIAL"), v, HAlign::Right, valor, true},
        {QStringLiteral("ExtraOrdinários"), QString(), v, HAlign::Right, {}},
        {QStringLiteral("Cancelamento"), QStringLiteral("CANCELAMENTO"), v, HAlign::Right, valor, true},
        {QStringLiteral("Recur. Apres."), QString(), 12.0, HAlign::Center, {}},
        {QStringLiteral("CO"), QStringLiteral("IE"), 8.0, HAlign::Center, {}},
    });
    // "DECRETO" over the number and date, "Dotação Orçamentária" over the
    // allocation, "Créditos Adicionais" over the three kinds of credit.
    platform::report::Band& header = report.pageHeader();
    const double y = frame.topoTitulos();
    const struct
    {
        const char* texto;
        size_t de;
        size_t ate;
    } grupos[] = {{"DECRETO", 0, 2}, {"Dotação Orçamentária", 2, 8}, {"Créditos Adicionais", 8, 11}};
    for (const auto& g : grupos) {
        const double x = tabela.esquerdaDe(g.de);
        auto& t = header.addLabel(QRectF(x, y, tabela.esquerdaDe(g.ate) - x, 4.0), QString::fromUtf8(g.texto));
        // The labels are named Grupo0, Grupo2 and Grupo8.
        t.name = QStringLiteral("Grupo") + QString::number(g.de);
        t.font = fontes::tituloColuna();
        t.align = HAlign::Center;
    }
    // The column titles start 4 lower to leave room for the group titles, so the header is closed
    // at 4 + 6 = 10.
    tabela.titulos(header, y + 4.0, 6.0);
    frame.fechaCabecalho(10.0);
    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);
    if (auto* d = report.find<platform::report::TextElement>(QStringLiteral("DECRETO")))
        d->suppressRepeated = true;
    brancoQuandoZero(report, {QStringLiteral("SUPLEMENTACAO"), QStringLiteral("ESPECIAL"),
                              QStringLiteral("CANCELAMENTO"), QStringLiteral("IE")});
    platform::report::Band& summary = report.summary();
    tabela.totais(summary, 0.5, 4.5, QStringLiteral("Total Geral"));
    // The legend sits at 5.5, below the totals row (0.5 to 5.0), inside the summary that is closed
    // at 10.
    auto& legenda = summary.addLabel(QRectF(0.0, 5.5, frame.largura(), 4.0),
                                     QStringLiteral("Código Recursos: 1-Anulação  2-Excesso  3-Superavit Financeiro  "
                                                    "4-Operações de Crédito  5-Superavit de Previsão"));
    legenda.name = QStringLiteral("Legenda");
    legenda.font = fontes::detalhe();
    frame.fechaResumo(10.0);
}

void Mensal_Anexo_VI(const ContextoImpressao& contexto, StatementHost& host)
{
    imprimeConsulta(contexto, host, consultaMensalAnexoVI(contexto, false),
                    [&](platform::report::Report& r, const FontesMoldura& f) {
                        layoutMensalAnexoVI(r, contexto, f, false);
                    });
    // The budget list has already printed when the question comes. Declining, or leaving the
    // default No, returns before the extra list.
    if (!platform::confirm(host.prompter(), QStringLiteral("Atenção"),
                           QStringLiteral("Imprimir também os pagamentos extra?"), platform::MessageButton::No))
        return;
    imprimeConsulta(contexto, host, consultaMensalAnexoVI(contexto, true),
                    [&](platform::report::Report& r, const FontesMoldura& f) {
                        layoutMensalAnexoVI(r, contexto, f, true);
                    });
}

void Mensal_Anexo_VIII(const ContextoImpressao& contexto, StatementHost& host)
{
    // Annex VIII prints in one pass, with no question asked.
    imprimeConsulta(contexto, host, consultaMensalAnexoVIII(contexto),
                    [&](platform::report::Report& r, const FontesMoldura& f) { layoutMensalAnexoVIII(r, contexto, f); });
}

} // namespace statements
