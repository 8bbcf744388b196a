/*
 * Builds and lays out a monthly trial balance of the journal in which the closing entries are
 * simulated, never posted. montaAnaliseExecucao reads each account's previous and current debit
 * and credit sums up to the month's end. It then has SimulacaoEncerramento write closing lines
 * dated that end: CALCULO runs every month, and REVERSO runs as well in December.
 * balanceteAnalitico merges the sums and the simulated lines through SomasAcumuladas into one line
 * per account or chart heading, which AnaliseExecucao::fonte turns into the rows
 * layoutAnaliseExecucao prints, one group per account system. Orcamento_Anexo_I runs the build
 * inside a read-only transaction that is rolled back once the rows are in memory.
 */
#include "statements/monthly/AnaliseExecucao.h"

#include "app/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "statements/BalancoFinanceiro.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

#include <algorithm>
#include <map>

namespace statements {

using platform::Currency;
using platform::report::HAlign;

// Rounds to casas decimals, clamped to 0..4, working on the integer units and rounding halves away
// from zero. With casas 2 the step is 100 and the half is 50. So units 12350 become 12400, units
// −12350 become −12400, and units 12349 become 12300.
Currency Arredonda(int casas, Currency valor)
{
    const int corte = 4 - std::clamp(casas, 0, 4);
    std::int64_t passo = 1;
    for (int i = 0; i < corte; ++i)
        passo *= 10;
    const std::int64_t u = valor.units();
    const std::int64_t metade = passo / 2;
    const std::int64_t q = u >= 0 ? (u + metade) / passo : -((-u + metade) / passo);
    return Currency::fromUnits(q * passo);
}

// ---------------------------------------------------------------------------
// The simulation.

void SimulacaoEncerramento::cabecalho(int ie, const QString& titulo)
{
    // A heading line has a title but no account and no amount. It shares the current IMP and takes
    // the next SEQ like any posting, so headings and postings keep a single order.
    LancamentoSimulado l;
    l.IMP = m_imp;
    l.IE = ie;
    l.SEQ = m_seq++;
    l.DATAE = m_fim;
    l.TITCO = titulo;
    m_lancamentos.push_back(std::move(l));
}

// Appends a posting dated the period's end, with the amount on one side and the other side left
// unset. The returned reference points into m_lancamentos and holds only until the next line is
// added, so callers set DISCRI or TIPO on it at once.
LancamentoSimulado& SimulacaoEncerramento::linha(const QString& conta, Lado lado, int ie, Currency valor)
{
    LancamentoSimulado l;
    l.IMP = m_imp;
    l.IE = ie;
    l.SEQ = m_seq++;
    l.DATAE = m_fim;
    l.BALCO = conta;
    if (lado == Lado::Debito)
        l.DEBIT = valor;
    else
        l.CREDI = valor;
    m_lancamentos.push_back(std::move(l));
    return m_lancamentos.back();
}

// The history code is stored as its decimal text.
LancamentoSimulado& SimulacaoEncerramento::Salva_condia(const QString& conta, int historico, Lado lado, int ie,
                                                         Currency valor)
{
    LancamentoSimulado& l = linha(conta, lado, ie, valor);
    l.HISTO = QString::number(historico);
    return l;
}

// Closes the result account 491101. R491 is its debit less credit balance. P holds R491 when it is
// zero or more, and N holds its negation when it is negative, so at most one of them is nonzero.
// O351 and O361 are the opening balances of 351101 and 361101; they decide which of those accounts
// receives the result through 391101.
void SimulacaoEncerramento::CALCULO(const SaldosResultado& s)
{
    const Currency zero;
    const Currency O351 = s.O351;
    const Currency O361 = s.O361;
    const Currency P = s.R491 >= zero ? s.R491 : zero;
    const Currency N = s.R491 < zero ? -s.R491 : zero;
    const QString c391 = QStringLiteral("391101");
    const QString c351 = QStringLiteral("351101");
    const QString c361 = QStringLiteral("361101");
    constexpr int ie = 35;
    constexpr Lado D = Lado::Debito;
    constexpr Lado C = Lado::Credito;

    // IMP 700 tags the patrimonial block and 701 the economic block; both blocks use closing type
    // 35.
    m_imp = 700;
    cabecalho(ie, QStringLiteral("SISTEMA PATRIMONIAL"));
    // Each condition is tested on its own, in this order: with opening
    // balances on both 351101 and 361101 more than one may hold.
    if (O361 > zero && !N.isZero()) {
        Salva_condia(c391, 466, D, ie, N);
        Salva_condia(c361, 468, C, ie, N);
    }
    if (!O351.isZero() && !N.isZero() && N < O351) {
        Salva_condia(c391, 496, D, ie, N);
        Salva_condia(c351, 467, C, ie, N);
    }
    // For example, R491 = −100, O351 = 40 and O361 = 0 give N = 100, and only this test holds. It
    // debits 391101 by 40 and by 60, and credits 351101 by 40 and 361101 by 60.
    if (!O351.isZero() && !N.isZero() && N > O351) {
        Salva_condia(c391, 465, D, ie, O351);
        Salva_condia(c391, 466, D, ie, N - O351);
        Salva_condia(c351, 467, C, ie, O351);
        Salva_condia(c361, 482, C, ie, N - O351);
    }
    if (O361 > zero && !P.isZero() && P < O361) {
        Salva_condia(c391, 484, C, ie, P);
        Salva_condia(c361, 494, D, ie, P);
    }
    if (O361 > zero && !P.isZero() && P > O361) {
        Salva_condia(c391, 493, C, ie, O361);
        Salva_condia(c361, 495, D, ie, O361);
        Salva_condia(c391, 484, C, ie, P - O361);
        Salva_condia(c351, 482, D, ie, P - O361);
    }
    if (!O351.isZero() && !P.isZero()) {
        Salva_condia(c391, 484, C, ie, P);
        Salva_condia(c351, 482, D, ie, P);
    }
    if ((O351 + O361).isZero() && !P.isZero()) {
        Salva_condia(c391, 484, C, ie, P);
        Salva_condia(c351, 482, D, ie, P);
    }
    if ((O351 + O361).isZero() && !N.isZero()) {
        Salva_condia(c391, 466, D, ie, N);
        Salva_condia(c361, 468, C, ie, N);
    }

    m_imp = 701;
    cabecalho(ie, QStringLiteral("SISTEMA ECONOMICO"));
    // The result account is brought to zero against 451101 or 461101. When R491 is exactly zero,
    // this branch writes two zero postings.
    if (s.R491 >= zero) {
        Salva_condia(QStringLiteral("491101"), 492, C, ie, s.R491);
        Salva_condia(QStringLiteral("451101"), 491, D, ie, s.R491);
    } else {
        Salva_condia(QStringLiteral("491101"), 469, D, ie, -s.R491);
        Salva_condia(QStringLiteral("461101"), 470, C, ie, -s.R491);
    }
}

namespace {

// True when the code starts with any of the prefixes; an empty list gives false.
bool comecaCom(const QString& conta, std::initializer_list<const char*> prefixos)
{
    for (const char* p : prefixos)
        if (conta.startsWith(QLatin1String(p)))
            return true;
    return false;
}

// Linear search for the exact code. The pointer points into razao, so it is valid only while that
// vector lives.
const SomaConta* somaDe(const std::vector<SomaConta>& razao, const char* conta)
{
    for (const SomaConta& s : razao)
        if (s.BALCO == QLatin1String(conta))
            return &s;
    return nullptr;
}

// Credits less debits of an account (zero without lines).
Currency credora(const std::vector<SomaConta>& razao, const char* conta)
{
    const SomaConta* s = somaDe(razao, conta);
    return s ? s->credito() - s->debito() : Currency();
}

Currency devedora(const std::vector<SomaConta>& razao, const char* conta)
{
    return -credora(razao, conta);
}

// The amounts of the result's description, written with two decimals.
QString decimal(Currency v)
{
    return v.format(2);
}

} // namespace

// The year-end reversal, run only in December. It works on a copy of the sums sorted by code, so
// each loop posts in account order. D163 is the credit balance of 163101 and R153 the debit
// balance of 153101. Both are read once, and later postings never change them, because the
// postings go to m_lancamentos and not to razao.
void SimulacaoEncerramento::REVERSO(const std::vector<SomaConta>& razaoDado, const std::vector<ParteEmpenhos>& partes)
{
    std::vector<SomaConta> razao = razaoDado;
    std::sort(razao.begin(), razao.end(), [](const SomaConta& a, const SomaConta& b) { return a.BALCO < b.BALCO; });
    const Currency zero;
    constexpr int ie = 36;
    constexpr Lado D = Lado::Debito;
    constexpr Lado C = Lado::Credito;
    const Currency D163 = credora(razao, "163101");
    const Currency R153 = devedora(razao, "153101");

    m_imp = 800;
    cabecalho(ie, QStringLiteral("SISTEMA ORCAMENTARIO"));
    // Each 1611 or 1621 account with a credit balance is debited by that balance, which brings it
    // to zero. Accounts with a debit or zero balance are left alone.
    for (const SomaConta& s : razao) {
        const Currency v = s.credito() - s.debito();
        if (comecaCom(s.BALCO, {"1611", "1621"}) && v > zero)
            Salva_condia(s.BALCO, 471, D, ie, v);
    }
    // receitaPrevista turns true when any 1511 or 1521 account has journal lines, even if its
    // balance is zero or a credit. Only then is the balance of 163101 moved to 153101.
    bool receitaPrevista = false;
    for (const SomaConta& s : razao) {
        if (!comecaCom(s.BALCO, {"1511", "1521"}))
            continue;
        receitaPrevista = receitaPrevista || s.linhas > 0;
        const Currency v = s.debito() - s.credito();
        if (v > zero)
            Salva_condia(s.BALCO, 471, C, ie, v);
    }
    if (receitaPrevista) {
        Salva_condia(QStringLiteral("163101"), 472, D, ie, D163);
        Salva_condia(QStringLiteral("153101"), 473, C, ie, D163);
    }

    const QString texto = QStringLiteral("Valor transf. da conta 153101-Receita Arrecadada, resultado da exec "
                                         "financ/orcam a saber: Receita Arrec:") +
                          decimal(R153) + QStringLiteral(" Despesa Realizd:") + decimal(D163);
    if (D163 >= R153) {
        // A deficit; equality takes this branch with zero amounts.
        const Currency deficit = D163 - R153;
        linha(QStringLiteral("142101"), C, ie, deficit).DISCRI =
            texto + QStringLiteral("  Deficit Verif:") + decimal(deficit);
        Salva_condia(QStringLiteral("153101"), 477, D, ie, deficit);
    } else {
        // For example, R153 = 1000 and D163 = 800 give a surplus of 200. 132101 is debited by 200,
        // with both amounts and the surplus in its description, and 153101 is credited by 200 with
        // history 476.
        const Currency superavit = R153 - D163;
        linha(QStringLiteral("132101"), D, ie, superavit).DISCRI =
            texto + QStringLiteral("  Superav Verif:") + decimal(superavit);
        Salva_condia(QStringLiteral("153101"), 476, C, ie, superavit);
    }

    // The balance of 325101 is moved out by part. 325101 is debited by the whole balance. Each
    // part whose committed amount less paid amount is not zero at the cent is credited to its
    // account, and the posting keeps the part's budget type.
    const Currency S325 = credora(razao, "325101");
    if (!S325.isZero()) {
        m_imp = 801;
        cabecalho(ie, QStringLiteral("SISTEMA PATRIMONIAL"));
        linha(QStringLiteral("325101"), D, ie, S325);
        struct Destino
        {
            const char* conta;
            const char* descricao;
        };
        const Destino destinos[] = {{"321102", "Parte transf. da conta 325101"},
                                    {"321104", "Parte transf. da conta 325101"},
                                    {"321105", "Empenhada no exercício"}};
        for (const ParteEmpenhos& p : partes) {
            // Parts 1 to 3 map to destinos[0] to destinos[2]; any other part is skipped, which
            // keeps the index in range.
            if (p.parte < 1 || p.parte > 3)
                continue;
            const Currency diferenca = p.empenhado - p.pago;
            if (Arredonda(2, diferenca).isZero())
                continue;
            // The second split takes the exact difference, the others the
            // difference rounded to the cent.
            const Destino& d = destinos[p.parte - 1];
            LancamentoSimulado& l = linha(QString::fromLatin1(d.conta), C, ie,
                                          p.parte == 2 ? diferenca : Arredonda(2, diferenca));
            l.TIPO = p.tipoorc;
            l.DISCRI = QString::fromUtf8(d.descricao);
        }
    }

    // IMP always advances here, and it advances again when 242101 has a balance. So the financial
    // block gets 802 when the patrimonial block was skipped, and 803 when that block was written
    // at 801.
    ++m_imp;
    const Currency S242 = credora(razao, "242101");
    if (!S242.isZero()) {
        ++m_imp;
        cabecalho(ie, QStringLiteral("SISTEMA FINANCEIRO"));
        linha(QStringLiteral("242101"), D, ie, S242).DISCRI =
            QStringLiteral("Saldo desta conta transferido para conta 241101");
        linha(QStringLiteral("241101"), C, ie, S242).DISCRI = QStringLiteral("Saldo Transferido da conta 242101");
    }
}

// ---------------------------------------------------------------------------
// The trial balance.

CorteConta corteConta(const QString& balco)
{
    // Decides how an account is summed and printed. A code whose fifth and sixth characters are
    // not "00", which includes any code shorter than six, is summed and printed as it is. A
    // heading is cut to six characters and its trailing zeros are stripped. "110000" becomes the
    // prefix "11", which sums every code starting with it. "100000" is printed as "1" but is
    // summed as the single code "100000".
    const QString conta = balco.trimmed();
    CorteConta c;
    if (conta.mid(4, 2) != u"00") {
        c.impresso = c.conta = conta;
        return c;
    }
    QString corte = conta.left(6);
    while (corte.size() > 1 && corte.endsWith(u'0'))
        corte.chop(1);
    c.impresso = corte;
    if (corte.size() == 1) {
        c.conta = corte + QStringLiteral("00000");
    } else if (corte.size() <= 5) {
        c.prefixo = true;
        c.conta = corte;
    } else {
        c.conta = corte;
    }
    return c;
}

namespace {

// The four sums of the accounts in code order, accumulated so that the sums
// of any range of accounts (one account, or every account of a prefix) are a
// difference of two entries.
class SomasAcumuladas
{
public:
    // Merges the journal sums and the simulated postings by trimmed code in a sorted map. It then
    // keeps the codes in that order alongside a running total: m_acumulado[0] is zero, and
    // m_acumulado[i + 1] holds the sums of the first i + 1 codes.
    SomasAcumuladas(const std::vector<SomaConta>& razao, const std::vector<LancamentoSimulado>& simulados)
    {
        std::map<QString, SomaConta> porConta;
        for (const SomaConta& s : razao) {
            // Codes that differ only by surrounding blanks fall into one entry.
            SomaConta& t = porConta[s.BALCO.trimmed()];
            t.debitoAnterior += s.debitoAnterior;
            t.creditoAnterior += s.creditoAnterior;
            t.debitoMovimento += s.debitoMovimento;
            t.creditoMovimento += s.creditoMovimento;
        }
        // The simulated lines are dated the period's last day: movement.
        for (const LancamentoSimulado& l : simulados) {
            // Headings carry no account and no amount.
            if (l.cabecalho())
                continue;
            SomaConta& t = porConta[l.BALCO];
            t.debitoMovimento += l.DEBIT.value_or(Currency());
            t.creditoMovimento += l.CREDI.value_or(Currency());
        }
        m_contas.reserve(porConta.size());
        m_acumulado.resize(porConta.size() + 1);
        size_t i = 0;
        // The map iterates in QString's operator< order, the same order lower_bound uses in soma,
        // so m_contas is sorted the way soma needs.
        for (const auto& [conta, s] : porConta) {
            m_contas.push_back(conta);
            SomaConta a = m_acumulado[i];
            a.debitoAnterior += s.debitoAnterior;
            a.creditoAnterior += s.creditoAnterior;
            a.debitoMovimento += s.debitoMovimento;
            a.creditoMovimento += s.creditoMovimento;
            m_acumulado[++i] = a;
        }
    }

    // Sums one code or one prefix as the difference of two running totals. For a prefix, the range
    // ends at the first code not below prefix + U+FFFF, which is past every code starting with
    // that prefix. For an exact code, the range holds that code or nothing. Example: codes 1111,
    // 1112 and 1121 with debit movements 10, 20 and 30 give totals 0, 10, 30 and 60, so prefix 111
    // gives 30 − 0 = 30. An absent code gives zeros.
    SomaConta soma(const CorteConta& corte) const
    {
        const auto inicio = std::lower_bound(m_contas.begin(), m_contas.end(), corte.conta);
        auto fim = inicio;
        if (corte.prefixo)
            fim = std::lower_bound(inicio, m_contas.end(), corte.conta + QChar(0xFFFF));
        else if (fim != m_contas.end() && *fim == corte.conta)
            ++fim;
        const SomaConta& a = m_acumulado[static_cast<size_t>(inicio - m_contas.begin())];
        const SomaConta& b = m_acumulado[static_cast<size_t>(fim - m_contas.begin())];
        SomaConta s;
        s.debitoAnterior = b.debitoAnterior - a.debitoAnterior;
        s.creditoAnterior = b.creditoAnterior - a.creditoAnterior;
        s.debitoMovimento = b.debitoMovimento - a.debitoMovimento;
        s.creditoMovimento = b.creditoMovimento - a.creditoMovimento;
        return s;
    }

private:
    std::vector<QString> m_contas;
    // Has one entry more than m_contas, so a range ending at m_contas.end() still has an entry to
    // read.
    std::vector<SomaConta> m_acumulado;
};

} // namespace

// Orders the accounts by system (first character), then by nature, then by code. The sort is
// stable, and D_C compares as text, so an empty nature comes before "C" and "C" comes before "D".
std::vector<LinhaAnalise> balanceteAnalitico(std::vector<ContaAnalise> contas, const std::vector<SomaConta>& razao,
                                             const std::vector<LancamentoSimulado>& simulados)
{
    for (ContaAnalise& c : contas)
        c.BALCO = c.BALCO.trimmed();
    std::stable_sort(contas.begin(), contas.end(), [](const ContaAnalise& a, const ContaAnalise& b) {
        const auto chave = [](const ContaAnalise& c) { return std::tuple(c.BALCO.left(1), c.D_C, c.BALCO); };
        return chave(a) < chave(b);
    });
    const SomasAcumuladas somas(razao, simulados);
    std::vector<LinhaAnalise> linhas;
    linhas.reserve(contas.size());
    for (const ContaAnalise& conta : contas) {
        const CorteConta corte = corteConta(conta.BALCO);
        const SomaConta s = somas.soma(corte);
        // Each of the four sums is rounded to the cent before the balances are taken, so every
        // balance is made from the rounded amounts.
        const Currency Dp = Arredonda(2, s.debitoAnterior);
        const Currency Cp = Arredonda(2, s.creditoAnterior);
        const Currency Dm = Arredonda(2, s.debitoMovimento);
        const Currency Cm = Arredonda(2, s.creditoMovimento);
        LinhaAnalise l;
        l.ORDEM = conta.BALCO.left(1);
        l.BALCO = corte.impresso;
        l.NOME_CONTA = conta.NOME_CONTA;
        l.D_C = conta.D_C;
        // A debit-nature account shows its balances on the debit side. Any other account,
        // including one with an empty nature, shows them on the credit side. Both movements are
        // always filled. For example, D with previous debits 100 and credits 30, and movements of
        // 50 and 20, gives DEVANT 70 and DEVSAL 70 + 30 = 100.
        if (conta.D_C == u"D") {
            l.DEVANT = Dp - Cp;
            l.DEVSAL = l.DEVANT + (Dm - Cm);
        } else {
            l.CREANT = Cp - Dp;
            l.CRESAL = l.CREANT + (Cm - Dm);
        }
        l.DEVMOV = Dm;
        l.CREMOV = Cm;
        const bool zerada = l.DEVANT.isZero() && l.CREANT.isZero() && l.DEVMOV.isZero() && l.CREMOV.isZero() &&
                            l.DEVSAL.isZero() && l.CRESAL.isZero();
        // A row with every column zero is dropped, unless its printed code has one character. That
        // is the system's own row, which is kept even when empty.
        if (zerada && l.BALCO.size() != 1)
            continue;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::unique_ptr<platform::report::MemoryTable> AnaliseExecucao::fonte() const
{
    // The column names follow the order in which appendRow fills each row, and the amounts go in
    // as Currency inside QVariant.
    auto t = std::make_unique<platform::report::MemoryTable>(
        QStringList{QStringLiteral("ORDEM"), QStringLiteral("BALCO"), QStringLiteral("NOME_CONTA"),
                    QStringLiteral("D_C"), QStringLiteral("DEVANT"), QStringLiteral("CREANT"),
                    QStringLiteral("DEVMOV"), QStringLiteral("CREMOV"), QStringLiteral("DEVSAL"),
                    QStringLiteral("CRESAL")});
    for (const LinhaAnalise& l : linhas)
        t->appendRow({l.ORDEM, l.BALCO, l.NOME_CONTA, l.D_C, QVariant::fromValue(l.DEVANT),
                      QVariant::fromValue(l.CREANT), QVariant::fromValue(l.DEVMOV), QVariant::fromValue(l.CREMOV),
                      QVariant::fromValue(l.DEVSAL), QVariant::fromValue(l.CRESAL)});
    // Leaves the table on its first row before it is handed over.
    t->first();
    return t;
}

// ---------------------------------------------------------------------------
// The database.

namespace {

// The journal's lines that count: up to the end, never the month's closing
// type 35, in December neither the other closing types; the entity's only
// when one is chosen.
Condicao linhasDoDiario(const ContextoImpressao& contexto, bool dezembro)
{
    Condicao c;
    // Every month drops closing type 35, the type CALCULO simulates. December also drops 34 and
    // 36. A line with no type counts as 0 and is kept.
    c.sql = dezembro ? QStringLiteral(" AND COALESCE(C.IE, 0) NOT IN (34, 35, 36)")
                     : QStringLiteral(" AND COALESCE(C.IE, 0) <> 35");
    c += condicaoCodEmp(contexto, QStringLiteral(" AND C.EMPRESA"));
    return c;
}

std::vector<SomaConta> leRazao(ConsultaBalanco& q, const ContextoImpressao& contexto, const Periodo& periodo,
                               bool dezembro)
{
    // Before the first day of the month is the previous balance; in January
    // the opening entries of 1 January are too.
    const QDate corte = periodo.inicio.month() == 1 ? periodo.inicio.addDays(1) : periodo.inicio;
    Condicao datas;
    datas.valores = {{QStringLiteral("CORTE"), corte}, {QStringLiteral("DATAFIM"), periodo.fim}};
    Consulta c;
    // Each SUM has no ELSE, so it is NULL when no line matches. LINHAS counts every line of the
    // account up to the end, on either side and in either period.
    c << QStringLiteral("SELECT C.BALCO, "
                        "SUM(CASE WHEN C.DATAE < :CORTE THEN C.DEBIT END) AS DEBANT, "
                        "SUM(CASE WHEN C.DATAE < :CORTE THEN C.CREDI END) AS CREANT, "
                        "SUM(CASE WHEN C.DATAE >= :CORTE THEN C.DEBIT END) AS DEBMOV, "
                        "SUM(CASE WHEN C.DATAE >= :CORTE THEN C.CREDI END) AS CREMOV, "
                        "COUNT(*) AS LINHAS FROM CONDIA C WHERE C.BALCO IS NOT NULL AND C.DATAE <= :DATAFIM")
      << linhasDoDiario(contexto, dezembro) << QStringLiteral(" GROUP BY C.BALCO") << datas;
    q.abre(c);
    std::vector<SomaConta> razao;
    for (; !q.eof(); q.next()) {
        SomaConta s;
        // Codes are trimmed here, so the exact-code lookups in REVERSO match them.
        s.BALCO = q.texto("BALCO").trimmed();
        s.debitoAnterior = q.valor("DEBANT");
        s.creditoAnterior = q.valor("CREANT");
        s.debitoMovimento = q.valor("DEBMOV");
        s.creditoMovimento = q.valor("CREMOV");
        s.linhas = q.dados().fieldByName(QStringLiteral("LINHAS")).asInteger();
        razao.push_back(std::move(s));
    }
    return razao;
}

SaldosResultado leSaldosResultado(ConsultaBalanco& q, const ContextoImpressao& contexto, const Periodo& periodo)
{
    Condicao fim;
    fim.valores = {{QStringLiteral("DATAFIM"), periodo.fim}};
    Consulta c;
    // Returns one row of three aggregates. O351 and O361 take only lines dated 1 January of any
    // year, with no end date, as debit less credit and credit less debit. R491 is the debit less
    // credit of 491101 up to the end. Only type 35 is excluded here, even in December.
    c << QStringLiteral(
             "SELECT SUM(CASE WHEN C.BALCO = '351101' AND EXTRACT(MONTH FROM C.DATAE) = 1 "
             "AND EXTRACT(DAY FROM C.DATAE) = 1 THEN COALESCE(C.DEBIT, 0) - COALESCE(C.CREDI, 0) END) AS O351, "
             "SUM(CASE WHEN C.BALCO = '361101' AND EXTRACT(MONTH FROM C.DATAE) = 1 "
             "AND EXTRACT(DAY FROM C.DATAE) = 1 THEN COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0) END) AS O361, "
             "SUM(CASE WHEN C.BALCO = '491101' AND C.DATAE <= :DATAFIM "
             "THEN COALESCE(C.DEBIT, 0) - COALESCE(C.CREDI, 0) END) AS R491 "
             "FROM CONDIA C WHERE C.BALCO IN ('351101', '361101', '491101')")
      << linhasDoDiario(contexto, false) << fim;
    q.abre(c);
    SaldosResultado s;
    // An aggregate with no GROUP BY yields a row even when no line matches; if no row comes, the
    // balances stay zero.
    if (!q.eof()) {
        s.O351 = q.valor("O351");
        s.O361 = q.valor("O361");
        s.R491 = q.valor("R491");
    }
    return s;
}

std::vector<ParteEmpenhos> leParteEmpenhos(ConsultaBalanco& q, const ContextoImpressao& contexto,
                                           const Periodo& periodo)
{
    const QString parte = QStringLiteral("CASE WHEN B.CATEC NOT LIKE '3.1%' THEN 1 "
                                         "WHEN B.CATEC NOT LIKE '3.1.90.13%' THEN 2 "
                                         "WHEN B.CATEC LIKE '3.1.90.13%' THEN 3 END");
    const QString juncao = QStringLiteral(" INNER JOIN DESDIS B ON B.FICHA = X.FICHA "
                                          "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO "
                                          "AND V.VINCODIGO = B.VINCODIGO WHERE B.EXTRA = 'N' ");
    // The entity condition is appended after each branch of the UNION, and the one DATAFIM binding
    // serves both branches.
    const Condicao entidade = condicaoCodEmp(contexto, QStringLiteral(" AND B.EMPRESA"));
    Condicao fim;
    fim.valores = {{QStringLiteral("DATAFIM"), periodo.fim}};
    // Commitments and payments in one statement: a pair that only paid
    // still gets its row.
    Consulta c;
    // One row per part, budget type and entity. REVERSO writes one credit per row, so the same
    // part and type spread over several entities give several postings.
    c << QStringLiteral("SELECT Y.PARTE, Y.TIPOORC, Y.EMPRESA, SUM(Y.EMP) AS EMP, SUM(Y.PAG) AS PAG FROM (SELECT ") +
             parte +
             QStringLiteral(" AS PARTE, B.TIPOORC, V.EMPRESA, X.VADEM AS EMP, CAST(0 AS NUMERIC(15,2)) AS PAG "
                            "FROM DESPES X") +
             juncao + QStringLiteral("AND X.DATAE <= :DATAFIM")
      << entidade
      << QStringLiteral(" UNION ALL SELECT ") + parte +
             QStringLiteral(", B.TIPOORC, V.EMPRESA, CAST(0 AS NUMERIC(15,2)), X.VAPAG FROM VIEWVAPAG X") + juncao +
             QStringLiteral("AND X.DTPAG <= :DATAFIM")
      << entidade
      << QStringLiteral(") Y WHERE Y.PARTE IS NOT NULL GROUP BY Y.PARTE, Y.TIPOORC, Y.EMPRESA "
                        "ORDER BY Y.PARTE, Y.TIPOORC, Y.EMPRESA")
      << fim;
    q.abre(c);
    std::vector<ParteEmpenhos> partes;
    for (; !q.eof(); q.next()) {
        ParteEmpenhos p;
        p.parte = q.dados().fieldByName(QStringLiteral("PARTE")).asInteger();
        p.tipoorc = q.texto("TIPOORC");
        p.empresa = q.dados().fieldByName(QStringLiteral("EMPRESA")).value();
        p.empenhado = q.valor("EMP");
        p.pago = q.valor("PAG");
        partes.push_back(std::move(p));
    }
    return partes;
}

std::vector<ContaAnalise> leContas(ConsultaBalanco& q)
{
    // Every account the journal uses, titled by its entity's chart, and every
    // heading of the chart (characters 5 and 6 "00") with its nature.
    Consulta c;
    c << QStringLiteral("SELECT C.BALCO, K.TITCO, K.D_C FROM CONDIA C "
                        "LEFT JOIN CONPLA_KLAV K ON K.BALCO = C.BALCO AND K.EMPRESA = C.EMPRESA "
                        "WHERE C.BALCO IS NOT NULL "
                        "UNION SELECT P.BALCO, P.TITCO, "
                        "(SELECT MIN(K.D_C) FROM CONPLA_KLAV K WHERE K.BALCO = P.BALCO) FROM CONPLA P "
                        "WHERE SUBSTRING(P.BALCO FROM 5 FOR 2) = '00'");
    q.abre(c);
    // One row per account: the one with a title and nature wins.
    std::map<QString, ContaAnalise> porConta;
    for (; !q.eof(); q.next()) {
        ContaAnalise conta{q.texto("BALCO").trimmed(), q.texto("TITCO"), q.texto("D_C").trimmed()};
        auto [it, novo] = porConta.try_emplace(conta.BALCO, conta);
        if (!novo && it->second.D_C.isEmpty() && it->second.NOME_CONTA.isEmpty())
            it->second = conta;
    }
    std::vector<ContaAnalise> contas;
    contas.reserve(porConta.size());
    // The map gives the accounts in trimmed-code order, which balanceteAnalitico then re-sorts.
    for (auto& [balco, conta] : porConta)
        contas.push_back(std::move(conta));
    return contas;
}

} // namespace

AnaliseExecucao montaAnaliseExecucao(platform::DataProvider& provider, const ContextoImpressao& contexto)
{
    const Periodo periodo = periodoMensal(contexto);
    // Either the current-month setting or the period's end month is enough to count as December.
    const bool dezembro = contexto.MesATU == u"12" || periodo.fim.month() == 12;
    ConsultaBalanco q(provider);
    // The journal sums are read once and serve both the reversal and the trial balance. The
    // simulation only appends lines in memory.
    const std::vector<SomaConta> razao = leRazao(q, contexto, periodo, dezembro);
    SimulacaoEncerramento simulacao(periodo.fim);
    simulacao.CALCULO(leSaldosResultado(q, contexto, periodo));
    if (dezembro)
        simulacao.REVERSO(razao, leParteEmpenhos(q, contexto, periodo));
    AnaliseExecucao a;
    // The simulated lines are kept in the result and are the same lines balanceteAnalitico adds as
    // movement.
    a.simulados = simulacao.lancamentos();
    a.linhas = balanceteAnalitico(leContas(q), razao, a.simulados);
    return a;
}

// ---------------------------------------------------------------------------
// The report.

void layoutAnaliseExecucao(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - ORÇAMENTO - Análise da Execução para o Exercício seguinte");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    const QString valor = QString::fromLatin1(FormatoValor);
    const double v = 22.0;
    const double codigo = 16.0;
    // Letter portrait. The name column takes the width the code and the six amount columns leave:
    // largura − 16 − 6 × 22.
    const TabelaColunas tabela({
        {QStringLiteral("Código"), QStringLiteral("BALCO"), codigo, HAlign::Left, {}},
        {QStringLiteral("Nome da Conta"), QStringLiteral("NOME_CONTA"), frame.largura() - codigo - 6 * v, HAlign::Left,
         {}, false, true},
        {QStringLiteral("Devedores"), QStringLiteral("DEVANT"), v, HAlign::Right, valor, true},
        {QStringLiteral("Credores"), QStringLiteral("CREANT"), v, HAlign::Right, valor, true},
        {QStringLiteral("Débito"), QStringLiteral("DEVMOV"), v, HAlign::Right, valor, true},
        {QStringLiteral("Crédito"), QStringLiteral("CREMOV"), v, HAlign::Right, valor, true},
        {QStringLiteral("Devedores"), QStringLiteral("DEVSAL"), v, HAlign::Right, valor, true},
        {QStringLiteral("Credores"), QStringLiteral("CRESAL"), v, HAlign::Right, valor, true},
    });
    // The heads over the captions: "Contas" over the code, each pair of
    // amount columns under its name.
    platform::report::Band& cabeca = report.pageHeader();
    const double y = frame.topoTitulos();
    auto& linhaTopo = cabeca.addLine(QRectF(0.0, y, tabela.largura(), 0.1));
    linhaTopo.name = QStringLiteral("LinhaCabecas");
    struct Cabeca
    {
        const char* nome;
        const char* texto;
        size_t coluna;
        size_t colunas;
    };
    for (const Cabeca& c : {Cabeca{"CabecaContas", "Contas", 0, 1}, Cabeca{"CabecaAnteriores", "Saldos Anteriores", 2, 2},
                            Cabeca{"CabecaMovimento", "Movimento", 4, 2}, Cabeca{"CabecaAtuais", "Saldos Atuais", 6, 2}}) {
        // Each head spans from the left edge of its first column to the left edge of the column
        // after its last, inset 0.5 on each side. Contas covers only the code column; the other
        // heads cover columns 2–3, 4–5 and 6–7.
        const double x = tabela.esquerdaDe(c.coluna);
        const double w = tabela.esquerdaDe(c.coluna + c.colunas) - x;
        auto& t = cabeca.addLabel(QRectF(x + 0.5, y + 0.5, w - 1.0, 4.0), QString::fromUtf8(c.texto));
        t.name = QString::fromLatin1(c.nome);
        t.font = fontes::tituloColuna();
        t.align = c.coluna == 0 ? HAlign::Left : HAlign::Center;
    }
    // The captions sit 4.5 below the heads, which makes the closed header 9 high.
    tabela.titulos(cabeca, y + 4.5, 4.5);
    frame.fechaCabecalho(9.0);

    // One group per account system; its total adds only the two-character
    // rows, the levels that do not overlap.
    platform::report::Group& g =
        report.addGroup(QStringLiteral("ORDEM"), platform::report::FieldRef(QStringLiteral("ORDEM")));
    platform::report::Band& pe = g.footer();
    pe.height = 6.0;
    tabela.totais(pe, 0.5, 4.5, QStringLiteral("TOTAL DO SISTEMA"), QStringLiteral("ORDEM"));
    for (const Coluna& c : tabela.colunas()) {
        if (!c.soma)
            continue;
        // Each total is found by the name totais gives it, "Total" + field + "_ORDEM". The filter
        // reads BALCO, the printed code, so "11" is counted while "1", "111" and "1111" are not.
        if (auto* t = report.find<platform::report::TextElement>(QStringLiteral("Total") + c.campo +
                                                                 QStringLiteral("_ORDEM"))) {
            t->aggregate.includeRow = [](const platform::report::PrintContext& ctx) {
                return ctx.value(QStringLiteral("BALCO")).toString().size() == 2;
            };
            t->blankWhenZero = true;
        }
    }
    if (auto* r = report.find<platform::report::TextElement>(QStringLiteral("RotuloTotal_ORDEM")))
        r->align = HAlign::Left;

    // Zero amounts in the detail print blank. A debit-nature row therefore shows nothing in its
    // credit balance columns.
    tabela.detalhe(report.detail(), 0.5, 3.5);
    for (const Coluna& c : tabela.colunas())
        if (c.soma)
            if (auto* t = report.find<platform::report::TextElement>(c.campo))
                t->blankWhenZero = true;
    frame.fechaDetalhe(4.0);
    frame.fechaResumo(2.0);
}

namespace {

// Every statement of the build runs in one transaction that only reads: the
// journal's sums, the simulation's inputs and the row set see the same data,
// and nothing can be written. Left by a rollback.
class LeituraSomente
{
public:
    // When the connection is already in a transaction, nothing is changed and the destructor does
    // nothing. Otherwise read-only is set before the transaction starts. If starting fails, the
    // flag is restored and the error goes on to the caller.
    explicit LeituraSomente(platform::db::Connection& conexao) : m_conexao(conexao), m_eraSomente(conexao.readOnly())
    {
        if (m_conexao.inTransaction())
            return;
        m_conexao.setReadOnly(true);
        try {
            m_conexao.startTransaction();
        } catch (...) {
            m_conexao.setReadOnly(m_eraSomente);
            throw;
        }
        m_propria = true;
    }
    ~LeituraSomente()
    {
        if (!m_propria)
            return;
        try {
            m_conexao.rollback();
        } catch (...) {
            // Nothing was written; the engine drops the transaction when the
            // connection closes.
        }
        m_conexao.setReadOnly(m_eraSomente);
    }
    // Not copyable: a copy would roll back the same transaction and restore the flag a second
    // time.
    LeituraSomente(const LeituraSomente&) = delete;
    LeituraSomente& operator=(const LeituraSomente&) = delete;

private:
    platform::db::Connection& m_conexao;
    bool m_eraSomente;
    bool m_propria = false;
};

} // namespace

void Orcamento_Anexo_I(const ContextoImpressao& contexto, StatementHost& host)
{
    imprimeDados(
        contexto, host,
        [&](platform::DataProvider& provider) {
            // The guard lives only for this call. The rows are already in a MemoryTable when the
            // call returns, so the rollback happens before the layout and the print.
            LeituraSomente leitura(app::DM->Conexao.connection());
            return std::unique_ptr<platform::report::DataSource>(montaAnaliseExecucao(provider, contexto).fonte());
        },
        [&](platform::report::Report& r, const FontesMoldura& f) { layoutAnaliseExecucao(r, contexto, f); });
}

} // namespace statements
