/*
 * Turns the bimester chosen on the hub into the two "LRF Simples" worksheets. Revenue runs two
 * queries, one for the current bimester and one for the previous, merges them by level-6 rubric
 * into an in-memory table, and prints it. Expense runs one union query grouped by function,
 * subfunction and element, and the report reads that open dataset directly. Both reports are built
 * by `imprime`, which attaches the header and signature sources and then calls a layout function
 * that draws the frame, the period label and the table. When an entity is chosen,
 * `condicaoEmpresa` adds its filter to every query part.
 */
#include "statements/lrf/LrfSimples.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/MemoryTable.h"
#include "statements/LayoutHelpers.h"

#include <QMap>

namespace statements {

using platform::Currency;
using platform::report::FieldRef;
using platform::report::HAlign;

namespace {

// Thousands separator and two decimals; every amount column of both sheets uses it.
const QString FormatoLrf = QStringLiteral(",0.00");

// The bimester item under the title, as the hub shows it ("1º Bimestre").
void rotuloPeri(platform::report::Report& report, const StatementFrame& frame, const ContextoImpressao& contexto)
{
    // The label takes the right half of the page width. It sits 5.5 above the column titles' top
    // and is 4.5 high, so it ends 1 unit above them.
    platform::report::Band& header = report.pageHeader();
    auto& peri = header.addLabel(QRectF(frame.largura() / 2.0, frame.topoTitulos() - 5.5, frame.largura() / 2.0, 4.5),
                                 contexto.EdtMes);
    peri.name = QStringLiteral("peri");
    peri.font = fontes::periodo();
    peri.align = HAlign::Right;
}

// Code "0" gives an empty condition, so no entity filter is added and every entity's rows are
// summed. Any other code adds an equality on `coluna`, bound through the named parameter
// `marcador`.
Condicao condicaoEmpresa(const ContextoImpressao& contexto, const QString& coluna, const QString& marcador)
{
    Condicao c;
    if (contexto.CodEMP == u"0")
        return c;
    // For example, "B.EMPRESA" and "EMPRESA" give " and B.EMPRESA = :EMPRESA ". The leading " and
    // " relies on the query already having a where clause, which is why the queries use "where 1 =
    // 1".
    c.sql = QStringLiteral(" and ") + coluna + QStringLiteral(" = :") + marcador + u' ';
    c.valores.append({marcador, contexto.CodEMP.toInt()});
    return c;
}

// Dereferences `app::DM` without checking it, so callers must test it first. The header, signature
// and report objects are locals and live until `RBPrint` returns.
void imprime(StatementHost& host, platform::report::DataSource& dados,
             const std::function<void(platform::report::Report&, const FontesMoldura&)>& layout)
{
    app::TDM& dm = *app::DM;
    platform::report::ClientDataSetSource cabecalho(dm.Cabecalho);
    platform::report::ClientDataSetSource assinatura(dm.CdsAssinatura);
    platform::report::Report relatorio;
    relatorio.setMainSource(&dados);
    // The layout runs before printing because it adds every band and field that reads from `dados`
    // and the two frame sources.
    layout(relatorio, FontesMoldura{&cabecalho, &assinatura});
    app::RBPrint(relatorio, host.showReport());
}

} // namespace

// For the first bimester the period is the single day 1 January of the year before. Otherwise it
// is the two months before the current start: if the current bimester starts on 1 May, the
// previous one runs from 1 March to 30 April.
Periodo periodoBimestreAnterior(int bimestre, int ano)
{
    if (bimestre <= 1)
        return {QDate(ano - 1, 1, 1), QDate(ano - 1, 1, 1)};
    const Periodo atual = periodoBimestreTag(bimestre, ano);
    return {atual.inicio.addMonths(-2), atual.inicio.addDays(-1)};
}

Consulta consultaLrfReceita(const Periodo& periodo, const Condicao& entidade)
{
    Consulta c;
    // Grouped by N6, so each rubric gives one row. NOME6 is taken with max because it is not a
    // grouping column.
    c << QStringLiteral("select A.N6, max(A.NOME6) as NOME6, sum(A.ORCADA_ATUAL) as ORCADA_ATUAL, "
                        "sum(A.MES) as MES from RECEITA_NIVEL(:DATAINI, :DATAFIM) A "
                        "inner join RECDIS B on B.FICHA = A.FICHA where 1 = 1 ")
      << entidade << QStringLiteral(" group by A.N6 order by A.N6") << datas(periodo);
    return c;
}

Consulta consultaLrfDespesa(const Periodo& periodo, const Condicao& entidade)
{
    // Each source gives its amount in its own column; the outer sums join
    // them by element, so an element with a commitment and nothing settled is
    // still listed.
    const QString zero = QStringLiteral("cast(0 as numeric(15,2))");
    // Every part selects FUNCAO, SUBFUNCAO and CATEC first, then the same six amount columns, so
    // `union all` lines them up by position.
    const auto parte = [&](const QString& colunas, const QString& origem) {
        return QStringLiteral("select D.FUNCAO, D.SUBFUNCAO, D.CATEC, ") + colunas + QStringLiteral(" from ") + origem;
    };
    // The index order sets the column order of every part and of the outer select. `so` and the
    // literal list passed to `colunas` depend on these indices.
    const QStringList nomes{QStringLiteral("SUPLEMENTACAO"), QStringLiteral("ANULACAO"), QStringLiteral("EMPENHADO"),
                            QStringLiteral("LIQUIADO"),      QStringLiteral("PAGO"),     QStringLiteral("CANCELAMENTO")};
    // An empty entry becomes a zero cast to numeric(15,2), so the columns of all parts share one
    // type.
    const auto colunas = [&](const QStringList& valores) {
        QStringList v;
        for (int i = 0; i < 6; ++i)
            v << (valores[i].isEmpty() ? zero : QStringLiteral("cast(") + valores[i] + QStringLiteral(" as numeric(15,2))")) +
                     QStringLiteral(" as ") + nomes[i];
        return v.join(QStringLiteral(", "));
    };
    // Starts from six empty entries and fills only `indice`, which gives a part with a single
    // non-zero amount.
    const auto so = [&](int indice, const QString& valor) {
        QStringList valores(6);
        valores[indice] = valor;
        return colunas(valores);
    };
    Consulta c;
    // Positive DESALD values go to SUPLEMENTACAO and negative ones to ANULACAO. Positive VADEM
    // goes to EMPENHADO and negative VADEM to CANCELAMENTO. DESPESA_NIVEL supplies LIQUIADO and
    // PAGO. The entity condition follows each part's own where clause, so every part is filtered.
    c << QStringLiteral("select FUNCAO, SUBFUNCAO, CATEC, sum(SUPLEMENTACAO) as SUPLEMENTACAO, "
                        "sum(ANULACAO) as ANULACAO, sum(EMPENHADO) as EMPENHADO, sum(LIQUIADO) as LIQUIADO, "
                        "sum(PAGO) as PAGO, sum(CANCELAMENTO) as CANCELAMENTO from (")
      << parte(so(0, QStringLiteral("A.VALOR")),
               QStringLiteral("DESALD A inner join DESDIS D on D.FICHA = A.FICHA "
                              "where A.DTLAN between :DATAINI and :DATAFIM and A.VALOR > 0 "))
      << entidade << QStringLiteral(" union all ")
      << parte(so(1, QStringLiteral("A.VALOR")),
               QStringLiteral("DESALD A inner join DESDIS D on D.FICHA = A.FICHA "
                              "where A.DTLAN between :DATAINI and :DATAFIM and A.VALOR < 0 "))
      << entidade << QStringLiteral(" union all ")
      << parte(so(2, QStringLiteral("E.VADEM")),
               QStringLiteral("DESPES E inner join DESDIS D on D.FICHA = E.FICHA "
                              "where E.DATAE between :DATAINI and :DATAFIM and E.VADEM > 0 "))
      << entidade << QStringLiteral(" union all ")
      << parte(so(5, QStringLiteral("E.VADEM")),
               QStringLiteral("DESPES E inner join DESDIS D on D.FICHA = E.FICHA "
                              "where E.DATAE between :DATAINI and :DATAFIM and E.VADEM < 0 "))
      << entidade << QStringLiteral(" union all ")
      << parte(colunas({{}, {}, {}, QStringLiteral("N.LIQMES"), QStringLiteral("N.PAGOMES"), {}}),
               QStringLiteral("DESPESA_NIVEL(:DATAINI, :DATAFIM) N inner join DESDIS D on D.FICHA = N.FICHA "
                              "where 1 = 1 "))
      << entidade
      << QStringLiteral(") X group by FUNCAO, SUBFUNCAO, CATEC order by FUNCAO, SUBFUNCAO, CATEC")
      << datas(periodo);
    return c;
}

void layoutLrfReceita(platform::report::Report& report, const ContextoImpressao& contexto,
                      const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("RECEITA - LRF Simples - Dados para Digitação");
    o.periodo = periodoBimestre(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    rotuloPeri(report, frame, contexto);
    const double valor = 30.0;
    // Chosen so the five columns fill the frame exactly. With a width of 190, rubrica is 190 - 90
    // - 22 = 78.
    const double rubrica = frame.largura() - 3 * valor - 22.0;
    const TabelaColunas tabela({
        {QStringLiteral("Rubrica"), QStringLiteral("N6"), 22.0, HAlign::Left, {}},
        {QString(), QStringLiteral("NOME6"), rubrica, HAlign::Left, {}, false, true},
        {QStringLiteral("Previsão Atualizada"), QStringLiteral("ORCADA_ATUAL"), valor, HAlign::Right, FormatoLrf,
         true},
        {QStringLiteral("Realizado no Bim Anterior"), QStringLiteral("MES_ANTERIOR"), valor, HAlign::Right,
         FormatoLrf, true},
        {QStringLiteral("Realizado no Bim Atual"), QStringLiteral("MES_ATUAL"), valor, HAlign::Right, FormatoLrf,
         true},
    });
    montaTabela(frame, tabela, 4.5, QStringLiteral("Total:"));
}

void layoutLrfDespesa(platform::report::Report& report, const ContextoImpressao& contexto,
                      const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("DESPESA - LRF Simples - Dados para Digitação");
    o.periodo = periodoBimestre(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::a4(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    rotuloPeri(report, frame, contexto);
    const double valor = 28.0;
    // The element column takes what is left after five amount columns of 28, so the six columns
    // together span the frame's width.
    const TabelaColunas tabela({
        {QStringLiteral("Elemento"), QStringLiteral("CATEC"), frame.largura() - 5 * valor, HAlign::Left, {}},
        {QStringLiteral("Suplementação"), QStringLiteral("SUPLEMENTACAO"), valor, HAlign::Right, FormatoLrf, true},
        {QStringLiteral("Anulação"), QStringLiteral("ANULACAO"), valor, HAlign::Right, FormatoLrf, true},
        {QStringLiteral("Empenhos"), QStringLiteral("EMPENHADO"), valor, HAlign::Right, FormatoLrf, true},
        {QStringLiteral("Liquidação"), QStringLiteral("LIQUIADO"), valor, HAlign::Right, FormatoLrf, true},
        {QStringLiteral("Cancelamento"), QStringLiteral("CANCELAMENTO"), valor, HAlign::Right, FormatoLrf, true},
    });
    // The column titles go in the page header at the titles' top, 6.0 high. The header is then
    // closed at that same height.
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), 6.0);
    frame.fechaCabecalho(6.0);

    // "Função:" and "Subfunção:" groups, each closed by the sums of its rows.
    const struct
    {
        const char* campo;
        const char* rotulo;
    } grupos[] = {{"FUNCAO", "Função:"}, {"SUBFUNCAO", "Subfunção:"}};
    // FUNCAO is added first, so it is the outer group and SUBFUNCAO the inner one. This matches
    // the query's order, FUNCAO then SUBFUNCAO, so the rows of each group arrive together.
    for (const auto& g : grupos) {
        const QString campo = QString::fromLatin1(g.campo);
        platform::report::Group& grupo = report.addGroup(campo, FieldRef(campo));
        platform::report::Band& cabeca = grupo.header();
        cabeca.height = 5.0;
        auto& rotulo = cabeca.addLabel(QRectF(0.0, 0.5, 22.0, 4.0), QString::fromUtf8(g.rotulo));
        // The `campo` suffix keeps the names of the two groups' label and code components apart.
        rotulo.name = QStringLiteral("Rotulo") + campo;
        rotulo.font = fontes::total();
        auto& codigo = cabeca.addField(QRectF(22.0, 0.5, 30.0, 4.0), FieldRef(campo));
        codigo.name = QStringLiteral("Grupo") + campo;
        codigo.font = fontes::total();
        platform::report::Band& pe = grupo.footer();
        pe.height = 5.5;
        // Each footer repeats the amount totals under "Total Função:" or "Total Subfunção:",
        // passing `campo` as the group they belong to.
        tabela.totais(pe, 0.5, 4.5, QStringLiteral("Total ") + QString::fromUtf8(g.rotulo), campo);
    }
    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);
    tabela.totais(report.summary(), 0.5, 4.5, QStringLiteral("Total Geral:"));
    frame.fechaResumo(6.0);
}

void LRF_Simples_Receita(const ContextoImpressao& contexto, StatementHost& host)
{
    // Checked here because `imprime` and the dataset provider both dereference the data module.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    app::Retorna_Entidade(contexto.CodEMP.toInt());
    const int ano = contexto.exercicio.toInt();
    const int bimestre = contexto.tag();
    const Condicao entidade = condicaoEmpresa(contexto, QStringLiteral("B.EMPRESA"), QStringLiteral("EMPRESA"));

    // The current and the previous bimester by rubric, merged by rubric: the
    // previous column follows the entity chosen, as the other two do.
    struct Linha
    {
        QString nome;
        Currency orcada;
        Currency atual;
        Currency anterior;
    };
    // A QMap is sorted by key, so the rows come out in rubric order whatever order the queries
    // return them in.
    QMap<QString, Linha> linhas;
    platform::ClientDataSet q(QStringLiteral("QrRelatorio"));
    q.setProvider(&dm.provider());
    // Fills the name, forecast and current amount. `anterior` stays default-constructed until the
    // second query sets it.
    consultaLrfReceita(periodoBimestreTag(bimestre, ano), entidade).abre(q);
    for (q.first(); !q.eof(); q.next()) {
        Linha& l = linhas[q.fieldByName(QStringLiteral("N6")).asString()];
        l.nome = q.fieldByName(QStringLiteral("NOME6")).asString();
        l.orcada = q.fieldByName(QStringLiteral("ORCADA_ATUAL")).asCurrency();
        l.atual = q.fieldByName(QStringLiteral("MES")).asCurrency();
    }
    // Reopens the same dataset with the previous period; rubrics found only in that query are
    // skipped below.
    consultaLrfReceita(periodoBimestreAnterior(bimestre, ano), entidade).abre(q);
    for (q.first(); !q.eof(); q.next()) {
        const QString n6 = q.fieldByName(QStringLiteral("N6")).asString();
        // Only rubrics of the current bimester's list, as the sheet lists them.
        if (auto it = linhas.find(n6); it != linhas.end())
            it->anterior = q.fieldByName(QStringLiteral("MES")).asCurrency();
    }
    q.close();

    // The column names must match the fields the layout binds: MES_ATUAL and MES_ANTERIOR here,
    // not the queries' MES.
    platform::report::MemoryTable CdsRelatorio(
        {QStringLiteral("N6"), QStringLiteral("NOME6"), QStringLiteral("ORCADA_ATUAL"), QStringLiteral("MES_ATUAL"),
         QStringLiteral("MES_ANTERIOR")});
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
        CdsRelatorio.appendRow({it.key(), it->nome, QVariant::fromValue(it->orcada), QVariant::fromValue(it->atual),
                                QVariant::fromValue(it->anterior)});
    // Moves to the first row before the report starts reading the table.
    CdsRelatorio.first();
    imprime(host, CdsRelatorio, [&](platform::report::Report& r, const FontesMoldura& f) {
        layoutLrfReceita(r, contexto, f);
    });
}

void LRF_Simples_Despesa(const ContextoImpressao& contexto, StatementHost& host)
{
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    app::Retorna_Entidade(contexto.CodEMP.toInt());
    const Periodo periodo = periodoBimestreTag(contexto.tag(), contexto.exercicio.toInt());
    // The report reads this dataset through `dados`, so it must stay open until `imprime` returns.
    // It is closed only after that.
    platform::ClientDataSet CdsRelatorio(QStringLiteral("CdsRelatorio"));
    CdsRelatorio.setProvider(&dm.provider());
    consultaLrfDespesa(periodo, condicaoEmpresa(contexto, QStringLiteral("D.EMPRESA"), QStringLiteral("EMPRESA")))
        .abre(CdsRelatorio);
    platform::report::ClientDataSetSource dados(CdsRelatorio);
    imprime(host, dados, [&](platform::report::Report& r, const FontesMoldura& f) {
        layoutLrfDespesa(r, contexto, f);
    });
    CdsRelatorio.close();
}

} // namespace statements
