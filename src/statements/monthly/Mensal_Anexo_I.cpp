/*
 * Builds the monthly financial balance sheet as two tables, revenue and expense, then lays out a
 * report whose single detail holds one section subreport per table. A private Leitor runs each
 * block's query through one reused ConsultaBalanco, binding the month's first and last day, and
 * appends rows tagged with the movement marker, budget or extra-budget kind, and category.
 * montaBalanceteMensal calls the readers in print order: budget revenue, extra-budget receipts,
 * opening cash, then budget expense, extra-budget payments, closing cash. Mensal_Anexo_I reads
 * everything under emLeitura, wraps the tables and the header and signature datasets as sources,
 * and prints.
 */
#include "statements/monthly/Mensal_Anexo_I.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "platform/report/SubReportElement.h"
#include "statements/LayoutHelpers.h"
#include "statements/Leitura.h"
#include "statements/monthly/MensalComum.h"

namespace statements {

using platform::Currency;
using platform::report::FieldRef;
using platform::report::HAlign;
using platform::report::PrintContext;

namespace {

// First column of every movement row; the section's group heading is hidden when its value equals
// this marker.
const QString Movimento = QStringLiteral("->");
const QString Orcamentaria = QStringLiteral("ORÇAMENTÁRIA");
const QString ExtraOrcamentaria = QStringLiteral("EXTRA-ORÇAMENTÁRIA");

// The six cash blocks of the chart, in the order they print.
struct BlocoCaixa
{
    // Heading printed for the block's balance row.
    const char* nome;
    // Account-code pattern handed to saldosPorMascara to select the block's accounts.
    const char* mascara;
};
// Incluir_Saldo pairs the returned balances with this array by position, so saldosPorMascara must
// answer one value per mask, in this order.
const BlocoCaixa BlocosCaixa[] = {
    {"CAIXA", "3111%"},
    {"BANCO CONTA MOVIMENTO", "3112%"},
    {"BANCO CONTA ESPECIAL", "3113%"},
    {"APLICAÇÕES FINANCEIRAS", "3114%"},
    {"OUTRAS DISPONIBILIDADES", "3115%"},
    {"BANCO CONTA VINCULADA", "312%"},
};

class Leitor
{
public:
    // The period is computed once, and m_q is built once and reopened by every Incluir_ method, so
    // these methods must run one at a time.
    Leitor(platform::DataProvider& provider, const ContextoImpressao& contexto)
        : m_provider(provider)
        , m_contexto(contexto)
        , m_periodo(periodoMensal(contexto))
        , m_q(provider)
    {
    }

    void Incluir_Receita(TabelaBalanco& tabela);
    void Incluir_Receita_Extra(TabelaBalanco& tabela);
    void Incluir_Saldo(TabelaBalanco& tabela, const QString& titulo, Comparacao comparacao, const QDate& data);
    void Incluir_Despesa(TabelaBalanco& tabela, Comparacao comparacao);
    void Incluir_Despesa_Extra(TabelaBalanco& tabela);

private:
    // Shorthand for filtroMensal on this statement's hub.
    Condicao filtro(const QString& aliasVinculo, const QString& colunaEmpresa) const
    {
        return filtroMensal(m_contexto, aliasVinculo, colunaEmpresa);
    }
    // Every query gets :DATAINI and :DATAFIM from the month; the Consulta is taken by value, so
    // the dates are added to the copy.
    void abre(Consulta consulta)
    {
        consulta << datas(m_periodo);
        m_q.abre(consulta);
    }

    platform::DataProvider& m_provider;
    const ContextoImpressao& m_contexto;
    Periodo m_periodo;
    ConsultaBalanco m_q;
};

void Leitor::Incluir_Receita(TabelaBalanco& tabela)
{
    struct Nivel
    {
        const char* condicao;
        const char* codigo;
        const char* nome;
        const char* categoria;
    };
    // Current revenue groups level-2 rubrics starting with 1 or 7, and capital revenue those
    // starting with 2 or 8. Deductions group at level 1 on codes starting with 9. Each entry runs
    // its own query, so rows arrive category by category.
    const Nivel niveis[] = {
        {"(A.N2 LIKE '1%' OR A.N2 LIKE '7%')", "A.N2", "A.NOME2", "RECEITAS CORRENTES"},
        {"(A.N2 LIKE '2%' OR A.N2 LIKE '8%')", "A.N2", "A.NOME2", "RECEITAS DE CAPITAL"},
        {"A.N1 LIKE '9%'", "A.N1", "A.NOME1", "DEDUÇÕES"},
    };
    for (const Nivel& n : niveis) {
        const QString codigo = QString::fromLatin1(n.codigo);
        const QString nome = QString::fromLatin1(n.nome);
        Consulta c;
        // Grouping by code and name collapses the sheets of one rubric into one row; ORDER BY 1
        // sorts by the code.
        c << QStringLiteral("SELECT ") + codigo + QStringLiteral(" AS CODRE, ") + nome +
                 QStringLiteral(" AS NOMRE, SUM(A.ANTERIOR) AS ANTERIOR, SUM(A.ATUAL) AS ATUAL "
                                "FROM RECEITA_NIVEL(:DATAINI, :DATAFIM) A "
                                "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA WHERE ") +
                 QString::fromLatin1(n.condicao)
          << filtro(QStringLiteral("RECDIS"), QStringLiteral("RECDIS.EMPRESA"))
          << QStringLiteral(" GROUP BY ") + codigo + QStringLiteral(", ") + nome + QStringLiteral(" ORDER BY 1");
        abre(c);
        for (; !m_q.eof(); m_q.next()) {
            // The revenue procedure gives a rubric without collection zeros
            // rather than nothing: such a level has no amount and no row.
            const Currency anterior = m_q.valor("ANTERIOR");
            const Currency atual = m_q.valor("ATUAL");
            if (anterior.isZero() && atual.isZero())
                continue;
            tabela.Incluir_Linha(Movimento, Orcamentaria, QString::fromUtf8(n.categoria), m_q.texto("CODRE"),
                                 m_q.texto("NOMRE"), anterior, atual);
        }
    }
}

void Leitor::Incluir_Receita_Extra(TabelaBalanco& tabela)
{
    // What the exercise committed on budget sheets and has not paid: before
    // the month and up to its end, commitments and payments in one statement.
    Consulta apagar;
    // Commitments (E) and payments (P) are summed in two one-row derived tables that are
    // cross-joined, so neither sum is multiplied by the other's rows. A CASE without ELSE leaves
    // rows outside the range out of the SUM, and a range with no rows sums to null.
    apagar << QStringLiteral("SELECT E.ANTES AS EMP_ANTES, E.ATE AS EMP_ATE, P.ANTES AS PAG_ANTES, P.ATE AS PAG_ATE "
                             "FROM (SELECT SUM(CASE WHEN DESPES.DATAE < :DATAINI THEN DESPES.VADEM END) AS ANTES, "
                             "SUM(CASE WHEN DESPES.DATAE <= :DATAFIM THEN DESPES.VADEM END) AS ATE "
                             "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.EXTRA = 'N'")
           << filtro(QStringLiteral("DESPES"), QStringLiteral("DESDIS.EMPRESA"))
           << QStringLiteral(") E CROSS JOIN (SELECT SUM(CASE WHEN VIEWVAPAG.DTPAG < :DATAINI THEN VIEWVAPAG.VAPAG END) "
                             "AS ANTES, SUM(CASE WHEN VIEWVAPAG.DTPAG <= :DATAFIM THEN VIEWVAPAG.VAPAG END) AS ATE "
                             "FROM VIEWVAPAG INNER JOIN DESDIS ON DESDIS.FICHA = VIEWVAPAG.FICHA "
                             "WHERE DESDIS.EXTRA = 'N'")
           << filtro(QStringLiteral("VIEWVAPAG"), QStringLiteral("DESDIS.EMPRESA")) << QStringLiteral(") P");
    abre(apagar);
    Currency anterior;
    Currency atual;
    // Without a row both amounts keep their default-constructed value, and the payable line is
    // still added.
    if (!m_q.eof()) {
        // Example: 1000 committed before the month and 400 paid before it give an anterior of 600;
        // 1500 committed by the month's end and 900 paid give an atual of 600.
        anterior = m_q.valor("EMP_ANTES") - m_q.valor("PAG_ANTES");
        atual = m_q.valor("EMP_ATE") - m_q.valor("PAG_ATE");
    }
    // The payable line has neither category nor code, only its fixed description.
    tabela.Incluir_Linha(Movimento, ExtraOrcamentaria, QString(), QString(),
                         QStringLiteral("DESPESA ORCAM. DO EXERCICIO A PAGAR"), anterior, atual);

    // The deposits: every extra-budget revenue sheet with its collection
    // before the month and up to its end. A sheet without rubric still counts,
    // under its own description, so that receipts keep equal to payments.
    Consulta depositos;
    // R sums receipts per sheet before the join, so the rubric and description joins cannot repeat
    // them. The left joins keep sheets with no rubric or no receipts.
    depositos << QStringLiteral("SELECT F.FICHA, ") + colunaDescricaoExtra(QStringLiteral("T.NOMRE")) +
                     QStringLiteral(", R.ANTERIOR, R.ATUAL FROM RECDIS F "
                                    "LEFT JOIN RECTAB T ON T.CODRE = F.CODRE") +
                     juncoesDescricaoExtra(QStringLiteral("F")) +
                     QStringLiteral("LEFT JOIN (SELECT RECEIT.FICHA, "
                                "SUM(CASE WHEN RECEIT.DTLAN < :DATAINI THEN RECEIT.VAREC END) AS ANTERIOR, "
                                "SUM(CASE WHEN RECEIT.DTLAN <= :DATAFIM THEN RECEIT.VAREC END) AS ATUAL "
                                "FROM RECEIT GROUP BY RECEIT.FICHA) R ON R.FICHA = F.FICHA "
                                "WHERE F.EXTRA = 'S'")
              << filtro(QStringLiteral("F"), QStringLiteral("F.EMPRESA")) << QStringLiteral(" ORDER BY F.FICHA");
    abre(depositos);
    for (; !m_q.eof(); m_q.next()) {
        // Sheets that semValores reports as without amounts add no row.
        if (m_q.semValores())
            continue;
        // Each deposit row is listed under the DEPÓSITOS category and keyed by its sheet number.
        tabela.Incluir_Linha(Movimento, ExtraOrcamentaria, QStringLiteral("DEPÓSITOS"), m_q.texto("FICHA"),
                             nomeFichaExtra(m_q.texto("DESCRICAO"), m_q.texto("FICHA")), m_q.valor("ANTERIOR"),
                             m_q.valor("ATUAL"));
    }
}

void Leitor::Incluir_Saldo(TabelaBalanco& tabela, const QString& titulo, Comparacao comparacao, const QDate& data)
{
    // One request asks for the balances of all six blocks at once, in BlocosCaixa order.
    PedidoSaldos pedido;
    for (const BlocoCaixa& b : BlocosCaixa)
        pedido.mascaras << QString::fromLatin1(b.mascara);
    pedido.comparacao = comparacao;
    pedido.data = data;
    // The link and entity filter applies to the accounts through DESCON.
    pedido.filtro = filtro(QStringLiteral("DESCON"), QStringLiteral("DESCON.EMPRESA"));
    const std::vector<Currency> saldos = saldosPorMascara(m_provider, pedido);
    Currency soma;
    // Example: balances 10, 20, 0, 0, 5, 0 give six rows whose MES values are those six amounts,
    // with TOTAL 35 only on the sixth row.
    for (size_t i = 0; i < saldos.size(); ++i) {
        soma += saldos[i];
        LinhaBalanco linha;
        // GRUPO takes the section's title, so the cash rows form their own group under that
        // heading instead of the movement marker.
        linha.GRUPO = titulo;
        linha.NOME = QString::fromUtf8(BlocosCaixa[i].nome);
        linha.MES = saldos[i];
        // Only the block's last row carries the block's total, so that the
        // section's total is its movement plus its cash.
        if (i + 1 == saldos.size())
            linha.TOTAL = soma;
        tabela.inclui(std::move(linha));
    }
}

void Leitor::Incluir_Despesa(TabelaBalanco& tabela, Comparacao comparacao)
{
    // Every function in use, with the commitments of its sheets summed once
    // in a derived table.
    const Condicao vinculo = m_contexto.RETORNA_FILTRO(QStringLiteral("DESPES"));
    Consulta c;
    // The caller's comparacao sets ANTERIOR's operator, which decides whether commitments dated on
    // the month's first day count before the month. WHERE 1 = 1 lets the appended filter begin
    // with AND.
    c << QStringLiteral("SELECT T.FUNCAO, T.NOME, E.ANTERIOR, E.ATUAL FROM TABFUNCAO T "
                        "LEFT JOIN (SELECT DESDIS.FUNCAO, SUM(CASE WHEN DESPES.DATAE ") +
             operadorSql(comparacao) +
             QStringLiteral(" :DATAINI THEN DESPES.VADEM END) AS ANTERIOR, "
                            "SUM(CASE WHEN DESPES.DATAE <= :DATAFIM THEN DESPES.VADEM END) AS ATUAL "
                            "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE 1 = 1")
      << filtro(QStringLiteral("DESPES"), QStringLiteral("DESDIS.EMPRESA"))
      << QStringLiteral(" GROUP BY DESDIS.FUNCAO) E ON E.FUNCAO = T.FUNCAO "
                        "WHERE T.FUNCAO IN (SELECT DISTINCT FUNCAO FROM DESDIS) ORDER BY T.FUNCAO");
    abre(c);
    for (; !m_q.eof(); m_q.next()) {
        // With a link chosen only the functions it committed print; without
        // one every function in use does, with zeros.
        if (!vinculo.isEmpty() && m_q.semValores())
            continue;
        tabela.Incluir_Linha(Movimento, Orcamentaria, QString(), m_q.texto("FUNCAO"), m_q.texto("NOME"), m_q.valor("ANTERIOR"),
                             m_q.valor("ATUAL"));
    }
}

void Leitor::Incluir_Despesa_Extra(TabelaBalanco& tabela)
{
    // Used both to tell whether a link was chosen and to restrict the sheets to that link's
    // commitments.
    const Condicao vinculoDespes = m_contexto.RETORNA_FILTRO(QStringLiteral("DESPES"));
    Consulta c;
    // A unit's code may repeat under several powers: one name per code. A
    // sheet without unit still counts, under its own description, so that
    // payments keep equal to receipts.
    c << QStringLiteral("SELECT F.FICHA, ") + colunaDescricaoExtra(QStringLiteral("T.NOME")) +
             QStringLiteral(", P.ANTERIOR, P.ATUAL FROM DESDIS F "
                            "LEFT JOIN (SELECT TABUNIDADE.CODLO, MIN(TABUNIDADE.NOME) AS NOME FROM TABUNIDADE "
                            "GROUP BY TABUNIDADE.CODLO) T ON T.CODLO = F.CODLO") +
             juncoesDescricaoExtra(QStringLiteral("F")) +
             QStringLiteral("LEFT JOIN (SELECT VIEWVAPAG.FICHA, "
                        "SUM(CASE WHEN VIEWVAPAG.DTPAG < :DATAINI THEN VIEWVAPAG.VAPAG END) AS ANTERIOR, "
                        "SUM(CASE WHEN VIEWVAPAG.DTPAG <= :DATAFIM THEN VIEWVAPAG.VAPAG END) AS ATUAL "
                        "FROM VIEWVAPAG WHERE 1 = 1")
      << m_contexto.RETORNA_FILTRO(QStringLiteral("VIEWVAPAG"))
      << QStringLiteral(" GROUP BY VIEWVAPAG.FICHA) P ON P.FICHA = F.FICHA WHERE F.EXTRA = 'S'");
    // With a link chosen, only sheets holding a non-zero commitment under that link are kept.
    if (!vinculoDespes.isEmpty())
        c << QStringLiteral(" AND F.FICHA IN (SELECT DESPES.FICHA FROM DESPES WHERE DESPES.VADEM <> 0") << vinculoDespes
          << QStringLiteral(")");
    // The entity condition and the ordering come after the optional link clause, so that clause
    // stays inside the WHERE.
    c << condicaoCodEmp(m_contexto, QStringLiteral(" AND F.EMPRESA")) << QStringLiteral(" ORDER BY F.FICHA");
    abre(c);
    for (; !m_q.eof(); m_q.next()) {
        if (m_q.semValores())
            continue;
        tabela.Incluir_Linha(Movimento, ExtraOrcamentaria, QString(), m_q.texto("FICHA"),
                             nomeFichaExtra(m_q.texto("DESCRICAO"), m_q.texto("FICHA")), m_q.valor("ANTERIOR"),
                             m_q.valor("ATUAL"));
    }
}

} // namespace

// The order of these calls is the row order inside each table.
BalanceteMensal montaBalanceteMensal(platform::DataProvider& provider, const ContextoImpressao& contexto)
{
    const Periodo periodo = periodoMensal(contexto);
    BalanceteMensal b;
    Leitor leitor(provider, contexto);
    leitor.Incluir_Receita(b.receita);
    leitor.Incluir_Receita_Extra(b.receita);
    // Opening cash is requested with Igual against 1 January of the month's year.
    leitor.Incluir_Saldo(b.receita, QStringLiteral("SALDOS DO EXERCÍCIO ANTERIOR"), Comparacao::Igual,
                         QDate(periodo.inicio.year(), 1, 1));
    // In January the commitments of the first day are accumulated before the
    // month; in every other month they are its movement.
    leitor.Incluir_Despesa(b.despesa, contexto.tag() == 1 ? Comparacao::MenorOuIgual : Comparacao::Menor);
    leitor.Incluir_Despesa_Extra(b.despesa);
    // Closing cash takes every movement up to and including the month's last day.
    leitor.Incluir_Saldo(b.despesa, QStringLiteral("SALDOS PARA O MÊS SEGUINTE"), Comparacao::MenorOuIgual,
                         periodo.fim);
    return b;
}

namespace {

// Group fields from outermost to innermost; grupoSecao indents each level further.
const QStringList Grupos{QStringLiteral("GRUPO"), QStringLiteral("GRUPO2"), QStringLiteral("GRUPO3")};

// The code column is 22 wide and each of the three amounts 28; the name takes the rest. Example: a
// width of 190 leaves 190 − 22 − 84 = 84 for the name.
std::vector<Coluna> colunasSecao(double largura)
{
    const QString valor = QString::fromLatin1(FormatoValor);
    const double v = 28.0;
    const double codigo = 22.0;
    return {{QString(), QStringLiteral("CODIGO"), codigo, HAlign::Left, {}},
            {QString(), QStringLiteral("NOME"), largura - codigo - 3 * v, HAlign::Left, {}},
            {QStringLiteral("Acumulado Anterior"), QStringLiteral("ANTERIOR"), v, HAlign::Right, valor, true},
            {QStringLiteral("Movimento do Mes"), QStringLiteral("MES"), v, HAlign::Right, valor, true},
            {QStringLiteral("Total"), QStringLiteral("TOTAL"), v, HAlign::Right, valor, true}};
}

// A group of the side's rows: its heading is the group's value, printed only
// when there is one that is not "->"; its footer "Total " + the value with the
// three sums, left out for an empty value.
void grupoSecao(platform::report::Report& report, const TabelaColunas& tabela, const QString& campo, double recuo)
{
    // The group breaks whenever the field's value changes between rows.
    platform::report::Group& g = report.addGroup(campo, FieldRef(campo));
    platform::report::Band& cabeca = g.header();
    cabeca.height = 4.5;
    auto& nome = cabeca.addField(QRectF(tabela.esquerdaDe(1) + recuo, 0.5, tabela.esquerdaDe(2) - recuo, 4.0),
                                 FieldRef(campo));
    nome.name = QStringLiteral("Cabeca") + campo;
    nome.font = fontes::total();
    cabeca.beforePrint = [campo](PrintContext& ctx) {
        const QString v = ctx.value(campo).toString();
        ctx.band()->visible = !v.isEmpty() && v != u"->";
    };
    platform::report::Band& rodape = g.footer();
    // The label element is looked up below by the name RotuloTotal_ plus the field; if it is
    // absent, the label keeps what totais gave it.
    tabela.totais(rodape, 0.0, 4.5, QString(), campo);
    rodape.height = 5.0;
    if (auto* rotulo = report.find<platform::report::TextElement>(QStringLiteral("RotuloTotal_") + campo)) {
        rotulo->align = HAlign::Left;
        rotulo->rect.setLeft(tabela.esquerdaDe(1) + recuo);
        rotulo->beforePrint = [campo](PrintContext& ctx) {
            ctx.text = QStringLiteral("Total ") + ctx.value(campo).toString();
        };
    }
    // The footer shows for any non-empty value; unlike the heading, it does not check for the
    // marker.
    rodape.beforePrint = [campo](PrintContext& ctx) { ctx.band()->visible = !ctx.value(campo).toString().isEmpty(); };
}

// One section: its own page header (title, caption, entity, period, column
// heads), footer (print date, page n of m of the section), groups, detail and
// the sum of TOTAL; the expense section adds the signatures.
void layoutSecao(platform::report::Report& secao, const ContextoImpressao& contexto, const FontesMoldura& fontes,
                 const QString& legenda, bool assinaturas)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - ANEXO I - BALANCETE FINANCEIRO");
    o.outrosTitulos = QStringList{legenda};
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.sombreamento = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(secao, contexto, o, fontes);
    const TabelaColunas tabela(colunasSecao(frame.largura()));
    tabela.titulos(secao.pageHeader(), frame.topoTitulos(), 6.0);
    frame.fechaCabecalho(6.0);
    // Each group level is indented 3 further than the last: 0.5, 3.5, 6.5.
    double recuo = 0.5;
    for (const QString& g : Grupos) {
        grupoSecao(secao, tabela, g, recuo);
        recuo += 3.0;
    }
    tabela.detalhe(secao.detail(), 0.5, 3.5);
    frame.fechaDetalhe(4.0);
    platform::report::Band& resumo = secao.summary();
    // Only TOTAL is summed at the foot, placed in the fifth column with 0.8 of margin on each
    // side.
    auto& total = resumo.addSum(QRectF(tabela.esquerdaDe(4) + 0.8, 1.0, tabela.colunas()[4].largura - 1.6, 4.5),
                                QStringLiteral("TOTAL"), QString::fromLatin1(FormatoValor));
    total.aggregate.type = platform::report::SumType::Money;
    total.name = QStringLiteral("TotalSecao");
    total.font = fontes::total();
    total.align = HAlign::Right;
    auto& linha = resumo.addLine(QRectF(tabela.esquerdaDe(2), 0.5, tabela.largura() - tabela.esquerdaDe(2), 0.1));
    linha.name = QStringLiteral("LinhaTotalSecao");
    // Only the expense section closes with the signature block; the revenue summary just gets its
    // height.
    if (assinaturas)
        frame.fechaResumo(6.0);
    else
        resumo.height = 6.0;
}

} // namespace

void layoutMensalAnexoI(platform::report::Report& report, const ContextoImpressao& contexto,
                        const FontesMoldura& fontes, platform::report::DataSource& receita,
                        platform::report::DataSource& despesa)
{
    report.page = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    report.documentTitle = QStringLiteral("TCE QV - ANEXO I - BALANCETE FINANCEIRO");
    // The report has no rows of its own: its detail prints once and holds the
    // two sections.
    platform::report::Band& detalhe = report.detail();
    // The height stays minimal because the subreports print as sections.
    detalhe.height = 1.0;
    const double w = report.page.bodyWidthMm();
    struct Parte
    {
        const char* nome;
        const char* legenda;
        platform::report::DataSource* fonte;
        bool assinaturas;
    };
    // Revenue prints first, then expense; p.fonte points at the caller's source, which must stay
    // alive while the report prints.
    for (const Parte& p : {Parte{"SubReceita", "R E C E I T A", &receita, false},
                           Parte{"SubDespesa", "D E S P E S A", &despesa, true}}) {
        auto& sub = detalhe.addSubReport(QRectF(0.0, 0.0, w, 1.0), QString::fromLatin1(p.nome));
        sub.mode = platform::report::SubReportMode::Section;
        sub.report->setMainSource(p.fonte);
        layoutSecao(*sub.report, contexto, fontes, QString::fromLatin1(p.legenda), p.assinaturas);
    }
}

void Mensal_Anexo_I(const ContextoImpressao& contexto, StatementHost& host)
{
    // Without the data module there is no provider or dataset to read, so the statement stops with
    // an error.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    // The hub's entity code is converted to an int and passed before anything is read.
    app::Retorna_Entidade(contexto.CodEMP.toInt());
    // The balance sheet's twelve statements only read.
    const BalanceteMensal balancete = emLeitura(dm, [&] { return montaBalanceteMensal(dm.provider(), contexto); });
    // These sources, the dataset wrappers and balancete all stay in scope until RBPrint returns.
    const auto DbpImp = balancete.receita.fonte();
    const auto DbpImpDes = balancete.despesa.fonte();
    platform::report::ClientDataSetSource cabecalho(dm.Cabecalho);
    platform::report::ClientDataSetSource assinatura(dm.CdsAssinatura);
    platform::report::Report Relatorio;
    layoutMensalAnexoI(Relatorio, contexto, FontesMoldura{&cabecalho, &assinatura}, *DbpImp, *DbpImpDes);
    app::RBPrint(Relatorio, host.showReport());
}

} // namespace statements
