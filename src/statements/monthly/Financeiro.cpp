/*
 * Builds the monthly financial balance sheet: a revenue table and an expense table, filled by an
 * internal builder from grouped SQL over budget sheets, commitments, payments, revenue postings
 * and cash accounts. montaFinanceiro drives the builder in a fixed order (budget revenue,
 * extra-budget receipts, opening cash, expense by function, extra-budget payments, closing cash)
 * and reports overall progress after each step. The builder runs every statement through one
 * shared query object and binds the period's values only where a statement names them. It caches
 * the cash balances read on its first cash request so the second request can reuse them.
 * executaFinanceiro checks the user's input, asks for the entity or group, sets the titles and
 * then builds the sheet.
 */
#include "statements/monthly/Financeiro.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Params.h"
#include "statements/Condicoes.h"

#include <map>

namespace statements {

using platform::Currency;

namespace {

// Group label written on every movement row of both tables; the cash rows carry their block's name
// instead.
const QString Movimento = QStringLiteral("->");
// Section labels that split each table into its budget part and its extra-budget part.
const QString Orcamentaria = QStringLiteral("ORÇAMENTÁRIA");
const QString ExtraOrcamentaria = QStringLiteral("EXTRA-ORÇAMENTÁRIA");

// The first day of the month of a date column, for "dated in a month before".
QString inicioDoMes(const QString& coluna)
{
    // Steps back by the day of the month less one. A date on day 17 moves by 1 − 17 = −16 days and
    // lands on day 1 of the same month, so comparing another date with '<' against it keeps only
    // earlier months.
    return QStringLiteral("DATEADD(DAY, 1 - EXTRACT(DAY FROM %1), %1)").arg(coluna);
}

// Holds one request's filters and period and appends balance-sheet rows to the tables it is
// handed. Every statement runs through the same query object, so a loop over its rows must finish
// before the next statement is opened.
class Construtor
{
public:
    // The period is derived once from the request's month and year and serves every DATAINI and
    // DATAFIM binding. The request and the progress callbacks are held by reference, so they must
    // outlive the builder.
    Construtor(platform::DataProvider& provider, const PedidoFinanceiro& pedido, const ProgressoFinanceiro& progresso)
        : m_provider(provider)
        , m_pedido(pedido)
        , m_progresso(progresso)
        , m_periodo(periodoTag(pedido.mes, pedido.ano))
        , m_q(provider)
    {
    }

    // Each of these appends rows to the given table. Their order matters, because the first
    // Incluir_Saldo call fills the balance cache that the second call reuses.
    void Incluir_Receita(TabelaBalanco& t);
    void Incluir_Receita_Extra(TabelaBalanco& t);
    void Incluir_Saldo(TabelaBalanco& t, const QString& nome, Comparacao sinal, const QDate& data);
    void Incluir_Despesa(TabelaBalanco& t);
    void Incluir_Despesa_Extra(TabelaBalanco& t);

private:
    // `RETORNA_ENTIDADE`: one entity or a group's members, bound.
    Condicao entidade(const QString& x) const
    {
        // With neither an entity nor group members the condition stays empty and every entity
        // counts. An entity that is given wins over any group.
        Condicao c;
        if (m_pedido.empresa) {
            c.sql = QStringLiteral(" AND ") + x + QStringLiteral(".EMPRESA = :EMPRESA");
            c.valores.append({QStringLiteral("EMPRESA"), *m_pedido.empresa});
        } else if (!m_pedido.membros.isEmpty()) {
            // The members are bound in order as GRUPO1, GRUPO2 and so on.
            c.sql = QStringLiteral(" AND ") + x + QStringLiteral(".EMPRESA IN ") +
                    m_pedido.membros.namedSql(QStringLiteral("GRUPO"));
            for (qsizetype i = 0; i < m_pedido.membros.values.size(); ++i)
                c.valores.append({QStringLiteral("GRUPO") + QString::number(i + 1), m_pedido.membros.values[i]});
        }
        return c;
    }
    // `RETORNA_FILTRO`: the link's group and code, bound.
    Condicao vinculo(const QString& x) const
    {
        Condicao c;
        // A blank or whitespace-only group or code adds no filter. A non-blank one is bound as
        // typed, untrimmed.
        if (!m_pedido.vinGrupo.trimmed().isEmpty()) {
            c.sql += QStringLiteral(" AND ") + x + QStringLiteral(".VINGRUPO = :VINGRUPO");
            c.valores.append({QStringLiteral("VINGRUPO"), m_pedido.vinGrupo});
        }
        if (!m_pedido.vinCodigo.trimmed().isEmpty()) {
            c.sql += QStringLiteral(" AND ") + x + QStringLiteral(".VINCODIGO = :VINCODIGO");
            c.valores.append({QStringLiteral("VINCODIGO"), m_pedido.vinCodigo});
        }
        return c;
    }
    // `RD`: without "Entra no Balancete" the reserve commitments and their
    // annulments leave every commitment and payment figure; an ordinary
    // commitment (no annulled commitment, no type) stays.
    QString rd() const
    {
        // With reserves included no filter is added, and the blank still separates the fragments
        // around it.
        if (m_pedido.reservaEntra)
            return QStringLiteral(" ");
        // COALESCE keeps commitments that have no type. The second test drops annulments whose
        // original commitment (PKEMPA) is a reserve, while rows with no original pass.
        return QStringLiteral(" AND COALESCE(DESPES.TPEM, '') <> 'RD' AND (DESPES.PKEMPA IS NULL OR DESPES.PKEMPA NOT IN "
                              "(SELECT A.PKEMP FROM DESPES A WHERE A.TPEM = 'RD')) ");
    }
    Condicao comuns(const QString& aliasVinculo, const QString& aliasEntidade) const
    {
        // The link and the entity may sit on different tables, hence the two aliases. The reserve
        // test always names DESPES.
        Condicao c = vinculo(aliasVinculo);
        c += entidade(aliasEntidade);
        c.sql += rd();
        return c;
    }
    // Binds the period's values that the statement names.
    void abre(Consulta c)
    {
        // Only names that appear in the statement are bound, so each statement may use any subset
        // of the period values. The Consulta is taken by value, so these bindings never reach the
        // caller's copy.
        const QStringList nomes = platform::ParamList::namesInSql(c.sql);
        const auto valor = [&](const QString& nome, const QVariant& v) {
            if (nomes.contains(nome, Qt::CaseInsensitive))
                c.valores.append({nome, v});
        };
        valor(QStringLiteral("DATAINI"), m_periodo.inicio);
        valor(QStringLiteral("DATAFIM"), m_periodo.fim);
        valor(QStringLiteral("MES"), m_pedido.mes);
        valor(QStringLiteral("ANO"), m_pedido.ano);
        // From 1 January to the month's end: a range on the date column
        // itself, which its index serves.
        valor(QStringLiteral("INIANO"), QDate(m_pedido.ano, 1, 1));
        // Each opened statement resets the step progress to 0 of 100 before the query runs.
        if (m_progresso.etapa)
            m_progresso.etapa(0, 100);
        m_q.abre(c);
    }
    // A month loop as one grouped query: the sum of each month 1 to M.
    std::map<int, Currency> porMes(const Consulta& c)
    {
        // Rows carry MES and VALOR. Several rows for one month add up, and a month with no rows is
        // absent from the map.
        abre(c);
        std::map<int, Currency> out;
        for (; !m_q.eof(); m_q.next())
            out[m_q.dados().fieldByName(QStringLiteral("MES")).asInteger()] += m_q.valor("VALOR");
        // Marks the step as complete once the months up to M have been read.
        if (m_progresso.etapa)
            m_progresso.etapa(m_pedido.mes, m_pedido.mes);
        return out;
    }
    // T and T − V(M) of the month sums.
    std::pair<Currency, Currency> acumulado(const std::map<int, Currency>& v) const
    {
        // Only months 1 to M add to T. Example with M = 3 and sums {1: 100, 2: 50, 3: 30, 4: 9}:
        // month 4 is skipped, T = 180 and the pair is (150, 180). When month M has no entry, both
        // values are equal.
        Currency t;
        for (const auto& [mes, valor] : v)
            if (mes >= 1 && mes <= m_pedido.mes)
                t += valor;
        const auto ultimo = v.find(m_pedido.mes);
        return {t - (ultimo == v.end() ? Currency() : ultimo->second), t};
    }

    // The cash headings' balances under the request's comparison and date.
    // The statement asks for the balances before the month (twice) and up to
    // its end, always of the same headings under the same filter: the first
    // request reads the cash book once for all three.
    std::vector<Currency> saldos(const PedidoSaldos& pedido)
    {
        // The first call fixes the three limits and the masks and filter it was given, and reads
        // all three limits in one pass. Later calls reuse the cache only on an exact match.
        if (m_saldos.empty()) {
            // First limit: the opening balance, taken in January up to and including the first day
            // and in other months strictly before it. Second: strictly before the month. Third: up
            // to the month's end.
            m_limites = {{m_pedido.mes == 1 ? Comparacao::MenorOuIgual : Comparacao::Menor, m_periodo.inicio},
                         {Comparacao::Menor, m_periodo.inicio},
                         {Comparacao::MenorOuIgual, m_periodo.fim}};
            m_mascaras = pedido.mascaras;
            m_filtro = pedido.filtro;
            m_saldos = saldosPorMascaraEmLimites(m_provider, pedido, m_limites);
        }
        // The masks, the SQL text and the bound values must all equal the cached request. Any
        // difference, or a limit that is not one of the three, falls back to a fresh read.
        if (pedido.mascaras == m_mascaras && pedido.filtro.sql == m_filtro.sql &&
            pedido.filtro.valores == m_filtro.valores)
            for (size_t k = 0; k < m_limites.size(); ++k)
                if (m_limites[k].comparacao == pedido.comparacao && m_limites[k].data == pedido.data)
                    return m_saldos[k];
        return saldosPorMascara(m_provider, pedido);
    }

    platform::DataProvider& m_provider;
    const PedidoFinanceiro& m_pedido;
    const ProgressoFinanceiro& m_progresso;
    Periodo m_periodo;
    // The single query object that every statement of the builder runs through.
    ConsultaBalanco m_q;
    // Cache of the first cash request: its three limits, its masks and filter, and for each limit
    // one balance per mask.
    std::vector<LimiteSaldo> m_limites;
    QStringList m_mascaras;
    Condicao m_filtro;
    std::vector<std::vector<Currency>> m_saldos;
};

// Writes the budget revenue rows with one query per level in the table below, each grouped by the
// first two characters of that level's code.
void Construtor::Incluir_Receita(TabelaBalanco& t)
{
    struct Nivel
    {
        const char* condicao;
        const char* codigo;
        const char* nome;
        const char* titulo;
    };
    // Current, capital and intra-budget revenue are read at level 2 and deductions at level 1.
    // Each row takes its level's heading as its title.
    const Nivel niveis[] = {
        {"A.N2 LIKE '1%'", "A.N2", "A.NOME2", "RECEITAS CORRENTES"},
        {"A.N2 LIKE '2%'", "A.N2", "A.NOME2", "RECEITAS DE CAPITAL"},
        {"A.N2 LIKE '7%'", "A.N2", "A.NOME2", "RECEITAS INTRA-ORÇAMENTÁRIAS"},
        {"A.N1 LIKE '9%'", "A.N1", "A.NOME1", "DEDUÇÕES"},
    };
    for (const Nivel& n : niveis) {
        const QString codigo = QString::fromLatin1(n.codigo);
        const QString nome = QString::fromLatin1(n.nome);
        Consulta c;
        // RECEITA_NIVEL receives the period bounds. RECDIS is joined only so the link and entity
        // filters have a table to name.
        c << QStringLiteral("SELECT SUBSTRING(") + codigo + QStringLiteral(" FROM 1 FOR 2) AS CODRE, ") + nome +
                 QStringLiteral(" AS NOMRE, SUM(A.ANTERIOR) AS ANTERIOR, SUM(A.ATUAL) AS ATUAL "
                                "FROM RECEITA_NIVEL(:DATAINI, :DATAFIM) A "
                                "INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA WHERE ") +
                 QString::fromLatin1(n.condicao)
          << vinculo(QStringLiteral("RECDIS")) << entidade(QStringLiteral("RECDIS"))
          << QStringLiteral(" GROUP BY ") + codigo + QStringLiteral(", ") + nome + QStringLiteral(" ORDER BY ") + codigo;
        abre(c);
        for (; !m_q.eof(); m_q.next()) {
            // The revenue procedure gives a level without collection zeros.
            const Currency anterior = m_q.valor("ANTERIOR");
            const Currency atual = m_q.valor("ATUAL");
            if (anterior.isZero() && atual.isZero())
                continue;
            t.Incluir_Linha(Movimento, Orcamentaria, QString::fromUtf8(n.titulo), m_q.texto("CODRE"), m_q.texto("NOMRE"),
                            anterior, atual);
        }
    }
}

// Writes three kinds of extra-budget receipt rows: the budget expense still to be paid, the
// annulments of earlier months' commitments, and one row per extra-budget revenue sheet.
void Construtor::Incluir_Receita_Extra(TabelaBalanco& t)
{
    // Link on DESPES, entity on DESDIS, plus the reserve filter. The first four queries below
    // share this condition.
    const Condicao c = comuns(QStringLiteral("DESPES"), QStringLiteral("DESDIS"));
    // The LEFT JOIN to the original commitment lets an annulment be checked against its original's
    // date. A commitment with no original passes on its positive value.
    const QString orcamentaria = QStringLiteral(" FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                                "LEFT JOIN DESPES O ON O.PKEMP = DESPES.PKEMPA "
                                                "WHERE DESDIS.EXTRA = 'N'");
    // True when the annulment and its original fall in the same month of the same year.
    const QString mesmoMes = QStringLiteral(
        "EXTRACT(MONTH FROM O.DATAE) = EXTRACT(MONTH FROM DESPES.DATAE) AND "
        "EXTRACT(YEAR FROM O.DATAE) = EXTRACT(YEAR FROM DESPES.DATAE)");
    // C(m): committed in month m, an annulment only of a commitment of m.
    Consulta empenhado;
    empenhado << QStringLiteral("SELECT EXTRACT(MONTH FROM DESPES.DATAE) AS MES, "
                                "SUM(CAST(DESPES.VADEM AS NUMERIC(14,2))) AS VALOR") +
                     orcamentaria +
                     QStringLiteral(" AND DESPES.DATAE BETWEEN :INIANO AND :DATAFIM "
                                    "AND (DESPES.VADEM > 0 OR (DESPES.VADEM < 0 AND ") +
                     mesmoMes + QStringLiteral("))")
              << c << QStringLiteral(" GROUP BY 1");
    // P(m): paid in month m of month m's commitments paid whole.
    Consulta pago;
    pago << QStringLiteral("SELECT EXTRACT(MONTH FROM DESPES.DTPAG) AS MES, "
                           "SUM(CAST(DESPES.VAPAG AS NUMERIC(14,2))) AS VALOR") +
                orcamentaria +
                QStringLiteral(" AND COALESCE(DESPES.SUBEM, 0) = 0 AND DESPES.DTPAG BETWEEN :INIANO AND :DATAFIM "
                               "AND DESPES.DATAE BETWEEN :INIANO AND :DATAFIM "
                               "AND EXTRACT(MONTH FROM DESPES.DTPAG) = EXTRACT(MONTH FROM DESPES.DATAE) "
                               "AND (DESPES.VAPAG > 0 OR (DESPES.VAPAG < 0 AND ") +
                mesmoMes + QStringLiteral("))")
         << c << QStringLiteral(" GROUP BY 1");
    // S(m): parcels paid in month m of month m's commitments, and every
    // negative parcel of the month.
    Consulta parcelas;
    parcelas << QStringLiteral("SELECT EXTRACT(MONTH FROM DESSUB.DTPAG) AS MES, "
                               "SUM(CAST(DESSUB.VAPAG AS NUMERIC(14,2))) AS VALOR FROM DESSUB "
                               "INNER JOIN DESPES ON DESPES.PKEMP = DESSUB.PKEMP "
                               "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.EXTRA = 'N' "
                               "AND DESSUB.DTPAG BETWEEN :INIANO AND :DATAFIM "
                               "AND ((DESSUB.VAPAG > 0 AND EXTRACT(YEAR FROM DESPES.DATAE) = :ANO "
                               "AND EXTRACT(MONTH FROM DESPES.DATAE) = EXTRACT(MONTH FROM DESSUB.DTPAG)) "
                               "OR DESSUB.VAPAG < 0)")
             << c << QStringLiteral(" GROUP BY 1");
    // The amount still to pay for each month is C(m) − P(m) − S(m). Example: C = {1: 500, 2: 300},
    // P = {1: 200}, S = {2: 100} gives {1: 300, 2: 200}. For M = 2 the row shows 300 before the
    // month and 500 accumulated.
    std::map<int, Currency> v = porMes(empenhado);
    for (const auto& [mes, valor] : porMes(pago))
        v[mes] -= valor;
    for (const auto& [mes, valor] : porMes(parcelas))
        v[mes] -= valor;
    const auto [anterior, atual] = acumulado(v);
    t.Incluir_Linha(Movimento, ExtraOrcamentaria, QString(), QString(),
                    QStringLiteral("DESPESA ORCAM. DO EXERCICIO A PAGAR"), anterior, atual);

    // A(m): annulments in month m of commitments of earlier months.
    Consulta anulacoes;
    anulacoes << QStringLiteral("SELECT EXTRACT(MONTH FROM DESPES.DATAE) AS MES, "
                                "SUM(CAST(DESPES.VADEM AS NUMERIC(14,2))) AS VALOR FROM DESPES "
                                "INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                "INNER JOIN DESPES O ON O.PKEMP = DESPES.PKEMPA WHERE DESDIS.EXTRA = 'N' "
                                "AND DESPES.VADEM < 0 AND DESPES.DATAE BETWEEN :INIANO AND :DATAFIM "
                                "AND O.DATAE < ") +
                     inicioDoMes(QStringLiteral("DESPES.DATAE"))
              << c << QStringLiteral(" GROUP BY 1");
    // The same accumulation applied to annulments. Their sums are negative, since only rows with
    // VADEM < 0 are read.
    const auto [antes, total] = acumulado(porMes(anulacoes));
    t.Incluir_Linha(Movimento, ExtraOrcamentaria, QString(), QString(),
                    QStringLiteral("ANULAÇÃO EMP DE MESES ANTERIORES"), antes, total);

    // The extra-budget revenue sheets under their chart heading's title. A
    // sheet without rubric still counts, under its own description, so that
    // receipts keep equal to payments.
    Consulta extras;
    // R sums each sheet's receipts before the month and up to its end. P supplies the heading
    // title, matched on the sheet's first four chart digits followed by '00'.
    extras << QStringLiteral("SELECT RECDIS.FICHA, RECDIS.BALCO, ") + colunaDescricaoExtra(QStringLiteral("T.NOMRE")) +
                  QStringLiteral(", P.TITCO, R.ANTERIOR, R.ATUAL FROM RECDIS "
                                 "LEFT JOIN RECTAB T ON T.CODRE = RECDIS.CODRE") +
                  juncoesDescricaoExtra(QStringLiteral("RECDIS")) +
                  QStringLiteral("LEFT JOIN CONPLA P ON P.BALCO = SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) || '00' "
                                 "LEFT JOIN (SELECT RECEIT.FICHA, "
                                 "SUM(CASE WHEN RECEIT.DTLAN < :DATAINI THEN RECEIT.VAREC END) AS ANTERIOR, "
                                 "SUM(CASE WHEN RECEIT.DTLAN <= :DATAFIM THEN RECEIT.VAREC END) AS ATUAL "
                                 "FROM RECEIT WHERE RECEIT.DTLAN <= :DATAFIM GROUP BY RECEIT.FICHA) R ON R.FICHA = RECDIS.FICHA "
                                 "WHERE RECDIS.EXTRA = 'S'")
           << vinculo(QStringLiteral("RECDIS")) << entidade(QStringLiteral("RECDIS"))
           << QStringLiteral(" ORDER BY RECDIS.BALCO, RECDIS.FICHA");
    abre(extras);
    for (; !m_q.eof(); m_q.next()) {
        // Sheets that semValores rejects leave no row. All other sheets are listed in chart and
        // sheet order.
        if (m_q.semValores())
            continue;
        t.Incluir_Linha(Movimento, ExtraOrcamentaria, m_q.texto("TITCO"), m_q.texto("FICHA"),
                        nomeFichaExtra(m_q.texto("DESCRICAO"), m_q.texto("FICHA")), m_q.valor("ANTERIOR"),
                        m_q.valor("ATUAL"));
    }
}

// `Incluir_Saldo` and `INSERE_CONTA`: one row per cash heading of the chart
// that holds money, each block's balances in grouped queries.
void Construtor::Incluir_Saldo(TabelaBalanco& t, const QString& nome, Comparacao sinal, const QDate& data)
{
    // The cash headings are charts starting 311 or 312 that end in '00' but not in '000'. Each one
    // becomes a mask of its first four digits followed by '%'.
    platform::ClientDataSet titulos(QStringLiteral("QrTitulos"));
    titulos.setProvider(&m_provider);
    titulos.setCommandText(QStringLiteral("SELECT BALCO, TITCO FROM CONPLA WHERE (BALCO LIKE '311%' OR BALCO LIKE "
                                          "'312%') AND BALCO LIKE '%00' AND BALCO NOT LIKE '%000' ORDER BY BALCO"));
    titulos.open();
    QStringList nomes;
    PedidoSaldos pedido;
    for (; !titulos.eof(); titulos.next()) {
        // Names and masks are appended together, so index i names the balance of mask i.
        nomes << titulos.fieldByName(QStringLiteral("TITCO")).asString().trimmed().toUpper();
        pedido.mascaras << titulos.fieldByName(QStringLiteral("BALCO")).asString().trimmed().left(4) + u'%';
    }
    titulos.close();
    // A chart with no cash headings leaves no rows and never touches the balance cache.
    if (pedido.mascaras.isEmpty())
        return;
    pedido.comparacao = sinal;
    pedido.data = data;
    // The balance filter names DESCON for both the link and the entity, so it differs from the
    // expense filters used elsewhere.
    pedido.filtro = vinculo(QStringLiteral("DESCON"));
    pedido.filtro += entidade(QStringLiteral("DESCON"));
    // With the calls in montaFinanceiro, the opening block hits the first cached limit, and the
    // closing block hits the third, with its before-month figures from the second.
    const std::vector<Currency> saldo = saldos(pedido);
    // The block's name selects its columns. A name containing ANTERIOR takes its figures from the
    // accounts' initial balance; one containing SEGUINTE also reads the balance before the month.
    const bool seguinte = nome.contains(QStringLiteral("SEGUINTE"));
    const bool anterior = nome.contains(QStringLiteral("ANTERIOR"));
    std::vector<Currency> abertura(saldo.size());
    if (seguinte) {
        PedidoSaldos inicio = pedido;
        inicio.comparacao = Comparacao::Menor;
        inicio.data = m_periodo.inicio;
        abertura = saldos(inicio);
    }
    std::vector<std::optional<Currency>> inicial(saldo.size());
    if (anterior) {
        Consulta c;
        QStringList mascaras;
        for (qsizetype i = 0; i < pedido.mascaras.size(); ++i) {
            // Each mask becomes a one-row select on RDB$DATABASE tagged with its position, so a
            // single grouped query returns every mask's initial balance keyed by ORDEM. Example:
            // two masks give ORDEM 0 bound to MASCARA1 and ORDEM 1 bound to MASCARA2.
            mascaras << QStringLiteral("SELECT %1 AS ORDEM, CAST(:MASCARA%2 AS VARCHAR(20)) AS MASCARA "
                                       "FROM RDB$DATABASE")
                            .arg(i)
                            .arg(i + 1);
            c.valores.append({QStringLiteral("MASCARA") + QString::number(i + 1), pedido.mascaras[i]});
        }
        c << QStringLiteral("SELECT M.ORDEM, SUM(DESCON.SALDOINICIAL) AS INICIO FROM DESCON INNER JOIN (") +
                 mascaras.join(QStringLiteral(" UNION ALL ")) +
                 QStringLiteral(") M ON DESCON.BALCO LIKE M.MASCARA WHERE 1 = 1")
          << pedido.filtro << QStringLiteral(" GROUP BY M.ORDEM");
        // Opened directly rather than through abre, because it names no period values; it also
        // leaves the step progress untouched.
        m_q.abre(c);
        for (; !m_q.eof(); m_q.next()) {
            const int i = m_q.dados().fieldByName(QStringLiteral("ORDEM")).asInteger();
            // An ORDEM outside the range of masks is ignored. A mask that matches no accounts
            // keeps no value.
            if (i >= 0 && static_cast<size_t>(i) < inicial.size())
                inicial[static_cast<size_t>(i)] = valorOpcional(m_q.dados(), QStringLiteral("INICIO"));
        }
    }
    for (size_t i = 0; i < saldo.size(); ++i) {
        LinhaBalanco l;
        l.GRUPO = nome;
        l.NOME = nomes[static_cast<qsizetype>(i)];
        l.MES = saldo[i];
        // The opening block shows the initial balance both as the before-month figure and as the
        // accumulated figure, with the balance up to its date in the month column.
        if (anterior) {
            l.ANTERIOR = inicial[i];
            l.TOTAL = inicial[i];
        } else {
            // A zero before-month balance leaves the column empty instead of showing zero.
            if (!abertura[i].isZero())
                l.ANTERIOR = abertura[i];
            l.TOTAL = saldo[i];
        }
        // A heading without money at two decimals leaves no row.
        const auto centavos = [](const std::optional<Currency>& v) { return v ? v->cents() : 0; };
        if (centavos(l.ANTERIOR) == 0 && centavos(l.MES) == 0 && centavos(l.TOTAL) == 0)
            continue;
        t.inclui(std::move(l));
    }
}

// Writes one budget expense row per function, showing the commitments before the month and those
// up to its end.
void Construtor::Incluir_Despesa(TabelaBalanco& t)
{
    // In January the first day's commitments are accumulated before the
    // month; in every other month they are the month's movement.
    const QString antes = m_pedido.mes == 1 ? QStringLiteral("<=") : QStringLiteral("<");
    // With a link filter, functions with no commitment under that link are left out. Without one,
    // every function used by a sheet gets a row, zeros included.
    const bool comVinculo = !vinculo(QStringLiteral("DESPES")).isEmpty();
    // The sums by function in one pass over the commitments up to the month's
    // end, and the functions apart: joined to the functions, the grouped
    // commitments would be read again for each function.
    Consulta somas;
    somas << QStringLiteral("SELECT DESDIS.FUNCAO, SUM(CASE WHEN DESPES.DATAE ") + antes +
                 QStringLiteral(" :DATAINI THEN DESPES.VADEM END) AS ANTERIOR, "
                                "SUM(CASE WHEN DESPES.DATAE <= :DATAFIM THEN DESPES.VADEM END) AS ATUAL "
                                "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.EXTRA = 'N' "
                                "AND DESPES.DATAE <= :DATAFIM")
          << comuns(QStringLiteral("DESPES"), QStringLiteral("DESDIS")) << QStringLiteral(" GROUP BY DESDIS.FUNCAO");
    // The code as the engine compares it: trailing blanks do not count.
    const auto chave = [](const platform::Field& f) {
        QString codigo = f.asString();
        while (codigo.endsWith(u' '))
            codigo.chop(1);
        return codigo;
    };
    // Keyed by the code without trailing blanks. A side stays empty when no commitment falls in
    // its range, because SUM over no matching rows gives null.
    std::map<QString, std::pair<std::optional<Currency>, std::optional<Currency>>> porFuncao;
    abre(somas);
    for (; !m_q.eof(); m_q.next()) {
        const platform::Field& funcao = m_q.dados().fieldByName(QStringLiteral("FUNCAO"));
        // Sheets without a function fall into a null group, which is dropped here.
        if (!funcao.isNull())
            porFuncao[chave(funcao)] = {valorOpcional(m_q.dados(), QStringLiteral("ANTERIOR")),
                                        valorOpcional(m_q.dados(), QStringLiteral("ATUAL"))};
    }
    Consulta funcoes;
    // Only functions that some sheet uses, in code order. A function present in TABFUNCAO but
    // never used gets no row.
    funcoes << QStringLiteral("SELECT T.FUNCAO, T.NOME FROM TABFUNCAO T "
                              "WHERE T.FUNCAO IN (SELECT DISTINCT FUNCAO FROM DESDIS) ORDER BY T.FUNCAO");
    abre(funcoes);
    for (; !m_q.eof(); m_q.next()) {
        const auto it = porFuncao.find(chave(m_q.dados().fieldByName(QStringLiteral("FUNCAO"))));
        const std::optional<Currency> anterior = it == porFuncao.end() ? std::nullopt : it->second.first;
        const std::optional<Currency> atual = it == porFuncao.end() ? std::nullopt : it->second.second;
        if (comVinculo && !anterior && !atual)
            continue;
        t.Incluir_Linha(Movimento, Orcamentaria, QString(), m_q.texto("FUNCAO"), m_q.texto("NOME"),
                        anterior.value_or(Currency()), atual.value_or(Currency()));
    }
}

// Writes the extra-budget payment rows: first the payments of earlier months' commitments, then
// one row per extra-budget expense sheet.
void Construtor::Incluir_Despesa_Extra(TabelaBalanco& t)
{
    // E(m): payments in month m of commitments of earlier months, and
    // negative payments of annulments of such commitments.
    const Condicao c = comuns(QStringLiteral("V"), QStringLiteral("DESDIS"));
    // Each payment from VIEWVAPAG with its month. The joins added below tie it to the commitment
    // whose date decides whether it counts.
    const QString base = QStringLiteral("SELECT EXTRACT(MONTH FROM V.DTPAG) AS MES, V.VAPAG AS VALOR FROM VIEWVAPAG V "
                                        "INNER JOIN DESDIS ON DESDIS.FICHA = V.FICHA ");
    // Keeps only payments whose commitment is dated before the first day of the payment's month.
    const QString quando = QStringLiteral(" WHERE DESDIS.EXTRA = 'N' AND V.DTPAG BETWEEN :INIANO AND :DATAFIM "
                                          "AND DESPES.DATAE < ") +
                           inicioDoMes(QStringLiteral("V.DTPAG"));
    Consulta pagos;
    // A negative payment reaches its original commitment through Y, the annulment it belongs to,
    // so the original's date is the one tested. A positive payment tests its own commitment. Both
    // branches carry the common filter, with the link applied on V.
    pagos << QStringLiteral("SELECT X.MES, SUM(CAST(X.VALOR AS NUMERIC(14,2))) AS VALOR FROM (") + base +
                 QStringLiteral("INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESPES ON DESPES.PKEMP = Y.PKEMPA") +
                 quando + QStringLiteral(" AND V.VAPAG < 0")
          << c << QStringLiteral(" UNION ALL ") + base + QStringLiteral("INNER JOIN DESPES ON DESPES.PKEMP = V.PKEMP") +
                     quando + QStringLiteral(" AND V.VAPAG > 0")
          << c << QStringLiteral(") X GROUP BY X.MES");
    const auto [anterior, atual] = acumulado(porMes(pagos));
    t.Incluir_Linha(Movimento, ExtraOrcamentaria, QString(), QString(), QStringLiteral(" EMPENHOS PAGOS"), anterior,
                    atual);

    const Condicao vinculoDespes = vinculo(QStringLiteral("DESPES"));
    Consulta extras;
    // A unit's code may repeat under several powers: one name per code. A
    // sheet without unit still counts, under its own description, so that
    // payments keep equal to receipts.
    extras << QStringLiteral("SELECT F.FICHA, F.BALCO, ") + colunaDescricaoExtra(QStringLiteral("T.NOME")) +
                  QStringLiteral(", P.TITCO, S.ANTERIOR, S.ATUAL FROM DESDIS F "
                                 "LEFT JOIN (SELECT TABUNIDADE.CODLO, MIN(TABUNIDADE.NOME) AS NOME FROM TABUNIDADE "
                                 "GROUP BY TABUNIDADE.CODLO) T ON T.CODLO = F.CODLO") +
                  juncoesDescricaoExtra(QStringLiteral("F")) +
                  QStringLiteral("LEFT JOIN CONPLA P ON P.BALCO = SUBSTRING(F.BALCO FROM 1 FOR 4) || '00' "
                                 "LEFT JOIN (SELECT V.FICHA, SUM(CASE WHEN V.DTPAG < :DATAINI THEN V.VAPAG END) AS ANTERIOR, "
                                 "SUM(CASE WHEN V.DTPAG <= :DATAFIM THEN V.VAPAG END) AS ATUAL FROM VIEWVAPAG V "
                                 "WHERE V.DTPAG <= :DATAFIM")
           << vinculo(QStringLiteral("V")) << QStringLiteral(" GROUP BY V.FICHA) S ON S.FICHA = F.FICHA WHERE F.EXTRA = 'S'");
    // With a link filter, a sheet counts only if some nonzero commitment carries that link.
    // Without one, every extra-budget sheet is a candidate.
    if (!vinculoDespes.isEmpty())
        extras << QStringLiteral(" AND F.FICHA IN (SELECT DESPES.FICHA FROM DESPES WHERE DESPES.VADEM <> 0")
               << vinculoDespes << QStringLiteral(")");
    // The entity filter is applied to the sheet itself.
    extras << entidade(QStringLiteral("F")) << QStringLiteral(" ORDER BY F.BALCO, F.FICHA");
    abre(extras);
    for (; !m_q.eof(); m_q.next()) {
        if (m_q.semValores())
            continue;
        t.Incluir_Linha(Movimento, ExtraOrcamentaria, m_q.texto("TITCO"), m_q.texto("FICHA"),
                        nomeFichaExtra(m_q.texto("DESCRICAO"), m_q.texto("FICHA")), m_q.valor("ANTERIOR"),
                        m_q.valor("ATUAL"));
    }
}

} // namespace

// Runs the builder's steps in the order the balance cache needs. The opening cash block on the
// revenue side stores the balances that the closing block on the expense side reuses.
BalanceteFinanceiro montaFinanceiro(platform::DataProvider& provider, const PedidoFinanceiro& pedido,
                                    const ProgressoFinanceiro& progresso)
{
    // Overall progress is sent only when a callback is set.
    const auto geral = [&](int v) {
        if (progresso.geral)
            progresso.geral(v);
    };
    const Periodo periodo = periodoTag(pedido.mes, pedido.ano);
    BalanceteFinanceiro b;
    Construtor c(provider, pedido, progresso);
    c.Incluir_Receita(b.receita);
    geral(20);
    c.Incluir_Receita_Extra(b.receita);
    geral(40);
    // January's opening balance includes the first day, which matches the first cached limit.
    c.Incluir_Saldo(b.receita, QStringLiteral("SALDO ANTERIOR"),
                    pedido.mes == 1 ? Comparacao::MenorOuIgual : Comparacao::Menor, periodo.inicio);
    geral(50);
    c.Incluir_Despesa(b.despesa);
    geral(70);
    c.Incluir_Despesa_Extra(b.despesa);
    geral(90);
    // Closing balances up to the month's end. Its before-month figures come from the cache's
    // second limit.
    c.Incluir_Saldo(b.despesa, QStringLiteral("SALDOS PARA O MÊS SEGUINTE"), Comparacao::MenorOuIgual, periodo.fim);
    geral(100);
    return b;
}

QStringList titulosReceitaAusentes(platform::DataProvider& provider)
{
    platform::ClientDataSet q(QStringLiteral("QrTitulosReceita"));
    q.setProvider(&provider);
    q.setCommandText(QStringLiteral(
        "SELECT DISTINCT SUBSTRING(R.CODRE FROM 1 FOR 2) || '00.00.00.00' AS CODRE FROM RECDIS R "
        "WHERE R.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM RECTAB T "
        "WHERE T.CODRE = SUBSTRING(R.CODRE FROM 1 FOR 2) || '00.00.00.00') ORDER BY 1"));
    q.open();
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.fieldByName(QStringLiteral("CODRE")).asString().trimmed();
    q.close();
    return out;
}

// Checks the input, asks for the entity or group, sets the titles and builds the sheet. Returns
// nothing when the month is out of range or no entity choice is made.
std::optional<ImpressaoFinanceiro> executaFinanceiro(platform::DataProvider& provider, const EntradaFinanceiro& entrada,
                                                     ServicosContexto& servicos, platform::Prompter& prompter,
                                                     const ProgressoFinanceiro& progresso)
{
    const QString atencao = QStringLiteral("Atenção");
    const QStringList ausentes = titulosReceitaAusentes(provider);
    // Missing headings only raise a warning, with each code on its own line of the message; the
    // sheet is still built.
    if (!ausentes.isEmpty())
        platform::tell(prompter, platform::MessageType::Warning, atencao,
                       QStringLiteral("Foram encontradas receitas que o título não foi encontrado na tabela da receita! "
                                      "Isso poderá causar problemas no relatório!SOLUÇÃO: Entre nos cadastros auxíliares "
                                      "- tabela da receita e cadastre os seguintes Títulos de receita: ") +
                           u'\r' + ausentes.join(u'\r'));
    // The month index must run from 0 to 11. Any other value stops the run before the sheet is
    // built.
    if (entrada.mesIndex < 0 || entrada.mesIndex > 11) {
        platform::tell(prompter, platform::MessageType::Warning, atencao,
                       QStringLiteral("Especifique o mês de referencia!"));
        return std::nullopt;
    }
    ImpressaoFinanceiro out;
    PedidoFinanceiro& p = out.pedido;
    // Index 0 is month 1. QString::toInt gives 0 for a year that is not a number.
    p.mes = entrada.mesIndex + 1;
    p.ano = entrada.exercicio.toInt();
    p.reservaEntra = entrada.reservaEntra;
    p.vinGrupo = entrada.vinGrupo;
    p.vinCodigo = entrada.vinCodigo;
    // The title stays CONSOLIDADO unless an entity or a group is chosen below.
    out.tit = QStringLiteral("CONSOLIDADO");
    const auto escolha =
        escolheEntidade(entrada.opcao, entrada.empresa, entrada.grupo, servicos, prompter,
                        QStringLiteral("Selecione uma Entidade!"), QStringLiteral("Selecione um Grupo de Entidades!"));
    // When no choice comes back, the run ends with no sheet.
    if (!escolha)
        return std::nullopt;
    p.empresa = escolha->empresa;
    p.membros = escolha->membros;
    if (p.empresa) {
        // The header of the entity typed, whole (not cut to three digits).
        out.cabecalho = *p.empresa;
        out.tit = entrada.nomeEmpresa;
    } else if (!p.membros.isEmpty()) {
        out.tit = entrada.nomeGrupo;
    }
    if (p.empresa) {
        platform::ClientDataSet q(QStringLiteral("QrMnome"));
        q.setProvider(&provider);
        q.setCommandText(QStringLiteral("SELECT MNOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
        q.paramByName(QStringLiteral("EMPRESA")).setValue(*p.empresa);
        q.open();
        // The title is shown when the entity is not found or when its trimmed MNOME is anything
        // other than T.
        out.titVisivel = q.eof() || q.fieldByName(QStringLiteral("MNOME")).asString().trimmed() != u"T";
        q.close();
    }
    // The month's name is taken from the menu item at the index, from its fifth character onward,
    // and upper-cased.
    out.Tit2 = QStringLiteral("BALANCETE FINANCEIRO DE ") + itensMes().at(entrada.mesIndex).mid(4, 20).toUpper() +
               QStringLiteral(" DE ") + entrada.exercicio;
    out.balancete = montaFinanceiro(provider, p, progresso);
    return out;
}

} // namespace statements
