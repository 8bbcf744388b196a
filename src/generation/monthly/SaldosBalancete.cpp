/*
 * Accumulates the CTB file's balance summaries in two in-memory tables and writes them once every
 * balance is in. Year-start balances and carried final balances both go through rowOf, which finds
 * or appends the row of an organ, unit and source in first-seen order, and columnOf picks which of
 * the three amounts a balance adds to. The organ-and-unit table is keyed with an empty source, so
 * it holds one row per organ and unit, while the source table holds one row per source. write only
 * reads the tables.
 */
#include "generation/monthly/SaldosBalancete.h"

#include "generation/framework/WriterContext.h"

namespace generation {

namespace {

using namespace generation::layout;
using platform::Currency;

// write passes its values in field order: organ, unit, the three previous-exercise amounts, then
// the three next-month amounts, each as cash, bank, linked.
constexpr auto kRegistro90 = recordLayout(
    96, "Registro 90 – Saldos do Balancete Financeiro",
    {fixed("90"), digits("Código do Órgão", 2), digits("Código da Unidade", 2),
     amount("Saldo do Exercício Anterior em Caixa", 13), amount("Saldo do Exercício Anterior em Bancos", 13),
     amount("Saldo do Exercício Anterior Vinculado", 13), amount("Saldo para o Mês Seguinte em Caixa", 13),
     amount("Saldo para o Mês Seguinte em Bancos", 13), amount("Saldo para o Mês Seguinte Vinculado", 13),
     blanks(6)});

constexpr auto kRegistro91 = recordLayout(
    96, "91 – Conta Bancária/Caixa Destino",
    {fixed("91"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Fonte de Recurso", 6),
     amount("Saldo do Exercício Anterior em Caixa", 13), amount("Saldo do Exercício Anterior em Bancos", 13),
     amount("Saldo do Exercício Anterior Vinculado", 13), amount("Saldo para o Mês Seguinte em Caixa", 13),
     amount("Saldo para o Mês Seguinte em Bancos", 13), amount("Saldo para o Mês Seguinte Vinculado", 13)});

// The column of an account type: cash, bank, linked; -1 for a type that the
// summaries leave out.
int columnOf(const QString& tipoConta)
{
    // Type "03" maps to cash, "01" to bank, and "02", "04" and "05" to linked; any other code,
    // such as "00" or "06", gives -1 and its amount is dropped.
    if (tipoConta == u"03")
        return 0;
    if (tipoConta == u"01")
        return 1;
    if (tipoConta == u"02" || tipoConta == u"04" || tipoConta == u"05")
        return 2;
    return -1;
}

} // namespace

SaldosBalancete::Linha& SaldosBalancete::rowOf(std::vector<Linha>& table, QHash<QString, int>& index,
                                               const QString& orgao, const QString& unidade, const QString& fonte)
{
    // The '|' keeps ("1","23") and ("12","3") apart; the hash stores vector indexes rather than
    // pointers because push_back may move the rows.
    const QString key = orgao + u'|' + unidade + u'|' + fonte;
    auto found = index.constFind(key);
    if (found == index.constEnd()) {
        table.push_back({orgao, unidade, fonte, {}, {}});
        found = index.insert(key, static_cast<int>(table.size()) - 1);
    }
    return table[static_cast<std::size_t>(found.value())];
}

void SaldosBalancete::AtualizarCtb90ANT(const QString& vsOrgao, const QString& vsUnidade, Currency vdSaldoInicial,
                                        const QString& vsTipoConta)
{
    // The row is created before the type is checked, so an organ and unit whose balances are all
    // of a left-out type still get a record with zero amounts.
    Linha& row = rowOf(m_ctb3, m_ctb3Index, vsOrgao, vsUnidade, QString());
    if (const int c = columnOf(vsTipoConta); c >= 0)
        row.exercAnt[static_cast<std::size_t>(c)] += vdSaldoInicial;
}

void SaldosBalancete::AtualizarCtb91ANT(const QString& vsOrgao, const QString& vsUnidade, Currency vdSaldoInicial,
                                        const QString& vsTipoConta, const QString& vsCodFonteRecurso)
{
    Linha& row = rowOf(m_ctb4, m_ctb4Index, vsOrgao, vsUnidade, vsCodFonteRecurso);
    if (const int c = columnOf(vsTipoConta); c >= 0)
        row.exercAnt[static_cast<std::size_t>(c)] += vdSaldoInicial;
}

void SaldosBalancete::carryForward(const QString& orgao, const QString& unidade, const QString& fonte,
                                   const QString& tipoConta, Currency saldoFinal)
{
    const int c = columnOf(tipoConta);
    Linha& r90 = rowOf(m_ctb3, m_ctb3Index, orgao, unidade, QString());
    if (c >= 0)
        r90.mesSeg[static_cast<std::size_t>(c)] += saldoFinal;
    Linha& r91 = rowOf(m_ctb4, m_ctb4Index, orgao, unidade, fonte);
    if (c >= 0)
        r91.mesSeg[static_cast<std::size_t>(c)] += saldoFinal;
}

void SaldosBalancete::write(WriterContext& ctx) const
{
    // Each record 90 is followed by the records 91 of the same organ and unit, found by a full
    // scan of the source table, so both keep their first-seen order.
    for (const Linha& r : m_ctb3) {
        ctx.beginRecordType(kRegistro90);
        ctx.write(kRegistro90, {r.orgao, r.unidade, r.exercAnt[0], r.exercAnt[1], r.exercAnt[2], r.mesSeg[0],
                                r.mesSeg[1], r.mesSeg[2]});
        ctx.beginRecordType(kRegistro91);
        for (const Linha& s : m_ctb4) {
            if (s.orgao != r.orgao || s.unidade != r.unidade)
                continue;
            ctx.write(kRegistro91, {s.orgao, s.unidade, s.fonte, s.exercAnt[0], s.exercAnt[1], s.exercAnt[2],
                                    s.mesSeg[0], s.mesSeg[1], s.mesSeg[2]});
        }
    }
}

} // namespace generation
