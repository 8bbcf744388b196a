/*
 * Builds the rows of a balance table and the SQL that sums the cash book (ORDCAI) as credit minus
 * debit for each account mask. An account belongs to a mask when its DESCON.BALCO matches the mask
 * with LIKE. The masks become a derived table of bound values, with ORDEM as each mask's 0-based
 * index. consultaSaldos, saldosCaixa and saldosPorMascara read balances at one date, while
 * saldosPorMascaraEmLimites reads several dates in a single query. ConsultaBalanco and
 * valorOpcional read the resulting rows, treating NULL amounts as absent or as zero.
 */
#include "statements/BalancoFinanceiro.h"

#include "platform/data/ClientDataSet.h"
#include "platform/report/MemoryTable.h"

namespace statements {

using platform::Currency;

const QStringList& TabelaBalanco::colunas()
{
    static const QStringList c{QStringLiteral("GRUPO"),    QStringLiteral("GRUPO2"), QStringLiteral("GRUPO3"),
                               QStringLiteral("CODIGO"),   QStringLiteral("NOME"),   QStringLiteral("ANTERIOR"),
                               QStringLiteral("MES"),      QStringLiteral("TOTAL")};
    return c;
}

void TabelaBalanco::Incluir_Linha(const QString& grupo, const QString& grupo2, const QString& grupo3,
                                  const QString& codigo, const QString& nome, Currency anterior, Currency atual)
{
    // MES is the change over the period: anterior 100 and atual 250 give MES 150 and TOTAL 250.
    m_linhas.push_back(LinhaBalanco{grupo, grupo2, grupo3, codigo, nome, anterior, atual - anterior, atual});
}

Currency TabelaBalanco::somaTotal() const
{
    Currency soma;
    for (const LinhaBalanco& l : m_linhas)
        soma += l.TOTAL.value_or(Currency());
    return soma;
}

std::unique_ptr<platform::report::MemoryTable> TabelaBalanco::fonte() const
{
    auto tabela = std::make_unique<platform::report::MemoryTable>(colunas());
    // Absent amounts become null QVariants, not zero.
    const auto valor = [](const std::optional<Currency>& v) { return v ? QVariant::fromValue(*v) : QVariant(); };
    for (const LinhaBalanco& l : m_linhas)
        tabela->appendRow({l.GRUPO, l.GRUPO2, l.GRUPO3, l.CODIGO, l.NOME, valor(l.ANTERIOR), valor(l.MES),
                           valor(l.TOTAL)});
    // Leaves the table positioned on its first row.
    tabela->first();
    return tabela;
}

QString operadorSql(Comparacao comparacao)
{
    switch (comparacao) {
    case Comparacao::Igual:
        return QStringLiteral("=");
    case Comparacao::Menor:
        return QStringLiteral("<");
    case Comparacao::MenorOuIgual:
        // MenorOuIgual, and any value not listed above, gives "<=".
        break;
    }
    return QStringLiteral("<=");
}

namespace {

// The masks as a derived table (ORDEM, MASCARA) of bound values, so that one
// pass over the cash book gives every mask's balance; the values go to
// `valores`.
QString tabelaDeMascaras(const QStringList& lista, Condicao& valores)
{
    QStringList mascaras;
    // ORDEM is the mask's 0-based index, while the bound name counts from 1. Masks {"1.1%",
    // "1.2%"} give ORDEM 0 bound to :MASCARA1 and ORDEM 1 bound to :MASCARA2, one single-row
    // SELECT each, joined by UNION ALL.
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QString marcador = QStringLiteral("MASCARA") + QString::number(i + 1);
        mascaras << QStringLiteral("SELECT %1 AS ORDEM, CAST(:%2 AS VARCHAR(20)) AS MASCARA FROM RDB$DATABASE")
                        .arg(i)
                        .arg(marcador);
        valores.valores.append({marcador, lista[i]});
    }
    return mascaras.join(QStringLiteral(" UNION ALL "));
}

} // namespace

Consulta consultaSaldos(const PedidoSaldos& pedido)
{
    // The masks travel as a derived table of bound values, so that one pass
    // over the cash book gives every mask's balance.
    Condicao valores;
    const QString mascaras = tabelaDeMascaras(pedido.mascaras, valores);
    const bool agrupa = !pedido.agrupamento.isEmpty();
    // Without a grouping, CHAVE is a typed NULL, so the column list and ORDER BY 1, 2 stay the
    // same in both cases.
    const QString chave = agrupa ? pedido.agrupamento : QStringLiteral("CAST(NULL AS INTEGER)");
    Consulta c;
    // With Comparacao::Menor the condition reads "ORDCAI.DTLAN < :DATASALDO", the balance before
    // that date. The caller's filter goes after the bound masks and before GROUP BY.
    c << QStringLiteral("SELECT M.ORDEM, ") + chave +
             QStringLiteral(" AS CHAVE, SUM(COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0)) AS SALDO "
                            "FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA INNER JOIN (") +
             mascaras +
             QStringLiteral(") M ON DESCON.BALCO LIKE M.MASCARA WHERE ORDCAI.DTLAN ") + operadorSql(pedido.comparacao) +
             QStringLiteral(" :DATASALDO")
      << valores << pedido.filtro << QStringLiteral(" GROUP BY M.ORDEM") + (agrupa ? QStringLiteral(", ") + chave : QString())
      << QStringLiteral(" ORDER BY 1, 2");
    c.valores.append({QStringLiteral("DATASALDO"), pedido.data});
    return c;
}

std::vector<SaldoMascara> saldosCaixa(platform::DataProvider& provider, const PedidoSaldos& pedido)
{
    std::vector<SaldoMascara> out;
    // No masks means no query, since the derived table would have no SELECT in it.
    if (pedido.mascaras.isEmpty())
        return out;
    platform::ClientDataSet q(QStringLiteral("QrSaldos"));
    q.setProvider(&provider);
    consultaSaldos(pedido).abre(q);
    for (; !q.eof(); q.next())
        out.push_back(SaldoMascara{q.fieldByName(QStringLiteral("ORDEM")).asInteger(),
                                   q.fieldByName(QStringLiteral("CHAVE")).value(),
                                   valorOpcional(q, QStringLiteral("SALDO")).value_or(Currency())});
    q.close();
    return out;
}

std::vector<Currency> saldosPorMascara(platform::DataProvider& provider, const PedidoSaldos& pedido)
{
    // Starts with one zero balance per mask; a mask with no rows stays at zero.
    std::vector<Currency> out(static_cast<size_t>(pedido.mascaras.size()));
    for (const SaldoMascara& s : saldosCaixa(provider, pedido))
        if (s.mascara >= 0 && static_cast<size_t>(s.mascara) < out.size())
            out[static_cast<size_t>(s.mascara)] += s.saldo;
    return out;
}

std::vector<std::vector<Currency>> saldosPorMascaraEmLimites(platform::DataProvider& provider,
                                                              const PedidoSaldos& pedido,
                                                              const std::vector<LimiteSaldo>& limites)
{
    // out[k][i] is the balance of mask i at limit k. The zero-filled matrix is also the result
    // when there are no masks or no limits.
    std::vector<std::vector<Currency>> out(limites.size(),
                                           std::vector<Currency>(static_cast<size_t>(pedido.mascaras.size())));
    if (pedido.mascaras.isEmpty() || limites.empty())
        return out;
    Condicao valores;
    const QString mascaras = tabelaDeMascaras(pedido.mascaras, valores);
    // Every limit reads rows dated up to its date at most.
    QDate ultima;
    QString somas;
    // Each limit becomes its own conditional SUM column SALDOk with its own bound date DATASALDOk,
    // so one query reads every limit.
    for (size_t k = 0; k < limites.size(); ++k) {
        const QString data = QStringLiteral("DATASALDO") + QString::number(k);
        somas += QStringLiteral(", SUM(CASE WHEN ORDCAI.DTLAN ") + operadorSql(limites[k].comparacao) +
                 QStringLiteral(" :") + data +
                 QStringLiteral(" THEN COALESCE(ORDCAI.CREDI, 0) - COALESCE(ORDCAI.DEBIT, 0) END) AS SALDO") +
                 QString::number(k);
        valores.valores.append({data, limites[k].data});
        if (!ultima.isValid() || limites[k].data > ultima)
            ultima = limites[k].data;
    }
    // DATALIMITE is the latest limit date, so the WHERE clause drops rows that no limit can count.
    valores.valores.append({QStringLiteral("DATALIMITE"), ultima});
    Consulta c;
    c << QStringLiteral("SELECT M.ORDEM") + somas +
             QStringLiteral(" FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA INNER JOIN (") +
             mascaras +
             QStringLiteral(") M ON DESCON.BALCO LIKE M.MASCARA WHERE ORDCAI.DTLAN <= :DATALIMITE")
      << valores << pedido.filtro << QStringLiteral(" GROUP BY M.ORDEM");
    platform::ClientDataSet q(QStringLiteral("QrSaldos"));
    q.setProvider(&provider);
    c.abre(q);
    for (; !q.eof(); q.next()) {
        const int i = q.fieldByName(QStringLiteral("ORDEM")).asInteger();
        if (i < 0 || i >= pedido.mascaras.size())
            continue;
        for (size_t k = 0; k < limites.size(); ++k)
            out[k][static_cast<size_t>(i)] +=
                valorOpcional(q, QStringLiteral("SALDO") + QString::number(k)).value_or(Currency());
    }
    return out;
}

ConsultaBalanco::ConsultaBalanco(platform::DataProvider& provider)
    : m_q(std::make_unique<platform::ClientDataSet>(QStringLiteral("SQLAux")))
{
    m_q->setProvider(&provider);
}

ConsultaBalanco::~ConsultaBalanco() = default;

void ConsultaBalanco::abre(const Consulta& consulta)
{
    consulta.abre(*m_q);
}

bool ConsultaBalanco::eof() const
{
    return m_q->eof();
}

void ConsultaBalanco::next()
{
    m_q->next();
}

Currency ConsultaBalanco::valor(const char* campo) const
{
    return valorOpcional(*m_q, QString::fromLatin1(campo)).value_or(Currency());
}

bool ConsultaBalanco::semValores() const
{
    // The open query must have ANTERIOR and ATUAL columns; the result is true only when both are
    // NULL.
    return m_q->fieldByName(QStringLiteral("ANTERIOR")).isNull() && m_q->fieldByName(QStringLiteral("ATUAL")).isNull();
}

QString ConsultaBalanco::texto(const char* campo) const
{
    // Text fields come back trimmed.
    return m_q->fieldByName(QString::fromLatin1(campo)).asString().trimmed();
}

QString juncoesDescricaoExtra(const QString& ficha)
{
    // `ficha` is the alias of the table that holds FICHA_EXTRA, EMPRESA and BALCO. The left joins
    // keep rows that have no match.
    return QStringLiteral(" LEFT JOIN EXTRA XDESC ON XDESC.EXTRA = %1.FICHA_EXTRA AND XDESC.EMPRESA = %1.EMPRESA "
                          "LEFT JOIN CONPLA CDESC ON CDESC.BALCO = %1.BALCO ")
        .arg(ficha);
}

QString colunaDescricaoExtra(const QString& proprio)
{
    // The description is the first non-blank of the row's own text, the EXTRA description and the
    // CONPLA title. It uses the aliases from juncoesDescricaoExtra, so those joins must be in the
    // same query.
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), NULLIF(TRIM(XDESC.DESCRICAO), ''), "
                          "NULLIF(TRIM(CDESC.TITCO), '')) AS DESCRICAO")
        .arg(proprio);
}

QString nomeFichaExtra(const QString& descricao, const QString& ficha)
{
    const QString nome = descricao.trimmed();
    // A blank description with ficha " 12" gives "FICHA 12".
    return nome.isEmpty() ? QStringLiteral("FICHA ") + ficha.trimmed() : nome;
}

std::optional<Currency> valorOpcional(const platform::ClientDataSet& dataSet, const QString& campo)
{
    const auto& f = dataSet.fieldByName(campo);
    // NULL becomes nullopt so that callers can tell a missing amount from zero.
    if (f.isNull())
        return std::nullopt;
    return f.asCurrency();
}

} // namespace statements
