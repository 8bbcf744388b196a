#include "demo/DemoJournal.h"

#include "demo/DemoBalancetes.h"
#include "demo/DemoStatements.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kYear = 2016;
constexpr int kEntities = 3;

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// The accounts of the entries below that the other demo parts may not have
// put in the chart: code, title, nature, indicator.
struct Conta
{
    const char* balco;
    const char* titulo;
    const char* natureza;
    const char* indicador;
};
const Conta kContas[] = {
    {"113110100", "CRÉDITOS TRIBUTÁRIOS A RECEBER", "D", "P"},
    {"211110100", "PESSOAL A PAGAR", "C", "F"},
    {"213110100", "FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO", "C", "F"},
    {"218810100", "CONSIGNAÇÕES", "C", "F"},
    {"123810100", "(-) DEPRECIAÇÃO ACUMULADA DE BENS MÓVEIS", "C", "P"},
    {"237110100", "SUPERÁVITS OU DÉFICITS DO EXERCÍCIO", "C", "P"},
    {"311110100", "REMUNERAÇÃO A PESSOAL ATIVO CIVIL", "D", "P"},
    {"332310100", "SERVIÇOS DE TERCEIROS E MATERIAIS DE CONSUMO", "D", "P"},
    {"333110100", "DEPRECIAÇÃO DE BENS MÓVEIS", "D", "P"},
    {"351120100", "TRANSFERÊNCIAS CONCEDIDAS PARA EXECUÇÃO ORÇAMENTÁRIA", "D", "P"},
    {"711110100", "CONTRATOS DE SERVIÇOS EM EXECUÇÃO", "D", nullptr},
    {"811110100", "EXECUÇÃO DE CONTRATOS DE SERVIÇOS", "C", nullptr},
};

const char* const kClasses[] = {
    "ATIVO",
    "PASSIVO E PATRIMÔNIO LÍQUIDO",
    "VARIAÇÃO PATRIMONIAL DIMINUTIVA",
    "VARIAÇÃO PATRIMONIAL AUMENTATIVA",
    "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO",
    "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO",
    "CONTROLES DEVEDORES",
    "CONTROLES CREDORES",
};

class Journal
{
public:
    explicit Journal(Connection& c) : m_c(c)
    {
        platform::db::Query q = c.query(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_TCE"));
        q.execute();
        if (q.next())
            m_sequence = q.value(0).toInt();
        q.close();
    }

    // A line: debit and credit in cents; a null key and event for an opening line.
    void line(int entity, const QDate& day, const char* balco, qint64 debit, qint64 credit, const QVariant& key,
              const QVariant& event, int ie, const QString& history, const QVariant& codigoPat = QVariant())
    {
        m_c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, HISTO, DISCRI, DEBIT, CREDI, "
                                   "IE, EVENTO, CHAVE, CODIGO_PAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {++m_sequence, entity, day, QString::fromLatin1(balco), history, history, money(debit),
                     money(credit), ie, event, key, codigoPat});
    }
    // A debit and a credit of the same amount.
    void entry(int entity, const QDate& day, const char* debit, const char* credit, qint64 cents, const QVariant& key,
               const QVariant& event, int ie, const QString& history, const QVariant& codigoPat = QVariant())
    {
        line(entity, day, debit, cents, 0, key, event, ie, history, codigoPat);
        line(entity, day, credit, 0, cents, key, event, ie, QString(), codigoPat);
    }

private:
    Connection& m_c;
    int m_sequence = 0;
};

// Every entity's month: a payroll accrual, the execution of a contract, an
// adjustment whose lines fall on two types (3 and 4, two entries) and the
// month's depreciation (a patrimonial entry by its code), all ordinary entries
// that the trial balances count as the month's movement (types above 2); in
// January the fund's and the chamber's opening balances (type 0).
void journal(Connection& c)
{
    Journal j(c);
    for (int entity = 2; entity <= kEntities; ++entity)
        j.entry(entity, QDate(kYear, 1, 2), "113110100", "237110100", 150000 * entity, QVariant(), QVariant(), 0,
                QStringLiteral("SALDO DE ABERTURA DO EXERCÍCIO"));
    for (int month = 1; month <= 6; ++month) {
        for (int entity = 1; entity <= kEntities; ++entity) {
            const QString tag = QStringLiteral("%1%2").arg(entity).arg(month, 2, 10, QChar(u'0'));
            const qint64 base = 100000 * entity + 1000 * month;
            j.entry(entity, QDate(kYear, month, 5), "311110100", "211110100", base * 3,
                    QStringLiteral("FOLHA-") + tag, QStringLiteral("3.R.020"), 3,
                    QStringLiteral("APROPRIAÇÃO DA FOLHA DE PAGAMENTO DO MÊS"));
            j.entry(entity, QDate(kYear, month, 8), "711110100", "811110100", base, QStringLiteral("CTR-") + tag,
                    QStringLiteral("8.R.002"), 3, QStringLiteral("EXECUÇÃO DE CONTRATO DE SERVIÇOS"));
            const QDate adjustment(kYear, month, 12);
            j.entry(entity, adjustment, "113110100", "211110100", base / 2, QStringLiteral("AJ-") + tag,
                    QStringLiteral("1.R.010"), 3, QStringLiteral("RECLASSIFICAÇÃO DE CRÉDITOS"));
            j.entry(entity, adjustment, "211110100", "113110100", base / 4, QStringLiteral("AJ-") + tag,
                    QStringLiteral("1.R.010"), 4, QStringLiteral("ESTORNO PARCIAL DA RECLASSIFICAÇÃO"));
            j.entry(entity, QDate(kYear, month, 28), "333110100", "123810100", base / 10,
                    QStringLiteral("DEP-") + tag, QStringLiteral("5.R.006.1"), 3,
                    QStringLiteral("DEPRECIAÇÃO MENSAL DE BENS MÓVEIS"), QStringLiteral("7") + tag);
        }
    }
}

const char* const kBancos = "111110100";
const char* const kTituloBancos = "BANCOS CONTA MOVIMENTO";

// The journal lines of the cash book's movements, appended after every
// journal line of the other demo parts, so that theirs keep their numbers.
class CashEntries
{
public:
    explicit CashEntries(Connection& c)
        : m_insert(c.query(QStringLiteral(
                      "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, TITCO, HISTO, DISCRI, DEBIT, CREDI, IE, "
                      "EVENTO, CHAVE, RECEIT, ORDPGSEQ, CONTA, PKEMP) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
    {
        platform::db::Query q = c.query(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_TCE"));
        q.execute();
        if (q.next())
            m_sequence = q.value(0).toInt();
        q.close();
    }

    struct Side
    {
        QString balco;
        QString titulo;
        QVariant conta;
    };
    struct Entry
    {
        int entity = 0;
        QDate day;
        Side debito;
        Side credito;
        Currency valor;
        QString history;
        QVariant event; // none for an opening
        QVariant key;
        QVariant receit;
        QVariant ordpgseq;
    };

    // An entry; `pkemp` names the commitment of a settlement's entry.
    void post(const Entry& e, const QVariant& pkemp = {})
    {
        const int ie = e.event.isNull() ? 1 : 3;
        for (const bool debit : {true, false}) {
            const Side& s = debit ? e.debito : e.credito;
            m_insert.execute({++m_sequence, e.entity, e.day, s.balco, s.titulo, e.history, e.history,
                              QVariant::fromValue(debit ? e.valor : Currency()),
                              QVariant::fromValue(debit ? Currency() : e.valor), ie, e.event, e.key, e.receit,
                              e.ordpgseq, s.conta, pkemp});
        }
    }

private:
    platform::db::Query m_insert;
    int m_sequence = 0;
};

CashEntries::Side banco(const QString& conta)
{
    return {QString::fromLatin1(kBancos), QString::fromUtf8(kTituloBancos), conta};
}
CashEntries::Side fornecedores()
{
    return {QStringLiteral("213110100"), QStringLiteral("FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO"), {}};
}
CashEntries::Side consignacoes()
{
    return {QStringLiteral("218810100"), QStringLiteral("CONSIGNAÇÕES"), {}};
}
CashEntries::Side receitaRealizada()
{
    return {QStringLiteral("621200000"), QStringLiteral("RECEITA REALIZADA"), {}};
}
CashEntries::Side superavits()
{
    return {QStringLiteral("237110100"), QStringLiteral("SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES"), {}};
}

// The prefecture's side of each monthly transfer to the chamber: the order
// that pays it leaves the prefecture's current account (the cash book takes it
// from the order's split), so its journal credits that account and debits the
// transfers granted, under the transfer's key and the order's number, as the
// chamber's journal debits its account and credits the transfers received.
std::vector<CashEntries::Entry> duodecimos(Connection& c)
{
    std::vector<CashEntries::Entry> out;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT T.TRANSFENTIDADE, A.ORDPGSEQ, A.CONTA, A.DTLAN, A.VALOR, O.PRODU FROM RATEIO_PAGAMENTO A "
        "JOIN DESPES D ON D.PKEMP = A.PKEMP JOIN ORDPAG O ON O.ORDPG = A.ORDPG "
        "JOIN TRANSFENTIDADE T ON T.ENTIDADEORIGEM = A.EMPRESA AND T.CONTAORIGEM = A.CONTA AND T.DTLAN = A.DTLAN "
        "AND T.VALOR > 0 WHERE D.FICHA = ? AND A.VALOR > 0 ORDER BY A.DTLAN, A.ID"));
    q.execute({kFichaRepasse});
    const CashEntries::Side concedidas{QStringLiteral("351120100"),
                                       QStringLiteral("TRANSFERÊNCIAS CONCEDIDAS PARA EXECUÇÃO ORÇAMENTÁRIA"), {}};
    while (q.next())
        out.push_back({1, q.value(3).toDate(), concedidas, banco(q.value(2).toString().trimmed()),
                       q.value(4).value<Currency>(), q.value(5).toString(), QStringLiteral("3.R.070"),
                       QString::number(q.value(0).toInt()), {}, q.value(1).toInt()});
    return out;
}

// The revenue deductions (the FUNDEB's share of a transfer) leave the account
// the deducted revenue came to: the journal takes back from the revenue realised
// what the bank account lost, under the deduction's own entry.
std::vector<CashEntries::Entry> deducoes(Connection& c)
{
    std::vector<CashEntries::Entry> out;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT S.EMPRESA, R.NLANC, R.CONTA, R.DTLAN, -R.VAREC, R.HISTO FROM RECEIT R "
        "JOIN RECDIS S ON S.FICHA = R.FICHA JOIN DESCON C ON C.CONTA = R.CONTA "
        "WHERE R.FICHADEDUZ IS NOT NULL AND R.VAREC < 0 AND C.EMPRESA = S.EMPRESA ORDER BY R.DTLAN, R.NLANC"));
    q.execute();
    while (q.next()) {
        const int nlanc = q.value(1).toInt();
        out.push_back({q.value(0).toInt(), q.value(3).toDate(), receitaRealizada(),
                       banco(q.value(2).toString().trimmed()), q.value(4).value<Currency>(), q.value(5).toString(),
                       QStringLiteral("1.R.001"), QString::number(nlanc), nlanc, {}});
    }
    return out;
}

// The payments of the orders that leave an account in the cash book (every
// split the cash book takes) and that no entry names yet: the liability the
// order pays (the supplier's, or the consignment an extra-budget order passes
// on) against the account, under the order's number.
std::vector<CashEntries::Entry> pagamentos(Connection& c)
{
    std::vector<CashEntries::Entry> out;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT C.EMPRESA, A.DTLAN, A.VALOR, A.CONTA, A.ORDPG, COALESCE(F.EXTRA, 'N'), COALESCE(F.BALCO, '') FROM "
        "RATEIO_PAGAMENTO A JOIN DESCON C ON C.CONTA = A.CONTA LEFT JOIN DESPES D ON D.PKEMP = A.PKEMP "
        "LEFT JOIN DESDIS F ON F.FICHA = D.FICHA WHERE A.CONTAD IS NOT NULL AND A.VALOR <> 0 "
        "AND COALESCE(A.CHEQN, '') <> 'DESCONTO' AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE J "
        "WHERE J.ORDPGSEQ = A.ORDPG AND J.CONTA = A.CONTA AND J.DATAE = A.DTLAN) ORDER BY A.DTLAN, A.ID"));
    q.execute();
    while (q.next()) {
        const QString conta = q.value(3).toString().trimmed();
        const Currency valor = q.value(2).value<Currency>();
        // A remainder of an earlier year is owed to its supplier, as a commitment of the year is.
        const bool consignacao = q.value(5).toString() == u"S" && !q.value(6).toString().startsWith(u"3211");
        const CashEntries::Side passivo = consignacao ? consignacoes() : fornecedores();
        const bool estorno = (valor.units() < 0);
        out.push_back({q.value(0).toInt(), q.value(1).toDate(), estorno ? banco(conta) : passivo,
                       estorno ? passivo : banco(conta), estorno ? -valor : valor,
                       QStringLiteral("PAGAMENTO DA ORDEM %1").arg(q.value(4).toInt()), QStringLiteral("4.R.001"),
                       QString::number(q.value(4).toInt()), {}, q.value(4)});
    }
    q.close();
    return out;
}

// The collections and annulments that the cash book takes (those without a
// credit order in the detail they name, the deposits of credit orders in the
// account each was deposited in, unless an entry of the deposit's day already
// takes its whole amount into the account) and that no entry names yet: the account
// against the revenue realised, or against the consignments for an
// extra-budget receipt, under the revenue entry.
std::vector<CashEntries::Entry> recebimentos(Connection& c)
{
    std::vector<CashEntries::Entry> out;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT C.EMPRESA, COALESCE(K.DTLAN, R.DTLAN), R.VAREC, C.CONTA, R.NLANC, R.HISTO, COALESCE(S.EXTRA, 'N') "
        "FROM RECEIT R LEFT JOIN RECDIS S ON S.FICHA = R.FICHA "
        "LEFT JOIN DESCON_DETALHE D ON D.CONTAD = R.CONTAD AND (R.ORDCRE IS NULL OR R.VAREC < 0) "
        "LEFT JOIN ORDCRE K ON K.ORDCRE = R.ORDCRE AND R.VAREC > 0 AND EXISTS (SELECT 1 FROM ORDCAI X "
        "WHERE X.CONTA = K.CONTA AND X.DTLAN = K.DTLAN AND X.CREDI = K.VALOR) AND NOT EXISTS (SELECT 1 "
        "FROM CONDIA_TCE J WHERE J.CONTA = K.CONTA AND J.DATAE = K.DTLAN AND J.DEBIT = K.VALOR) "
        "JOIN DESCON C ON C.CONTA = COALESCE(D.CONTA, K.CONTA) "
        "WHERE R.VAREC <> 0 AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE J WHERE J.RECEIT = R.NLANC "
        "AND J.CONTA = C.CONTA) ORDER BY 2, R.NLANC"));
    q.execute();
    while (q.next()) {
        const QString conta = q.value(3).toString().trimmed();
        const Currency valor = q.value(2).value<Currency>();
        const bool anulacao = (valor.units() < 0);
        const int nlanc = q.value(4).toInt();
        const QString historico = q.isNull(5) ? QStringLiteral("RECEITA %1").arg(nlanc) : q.value(5).toString();
        const CashEntries::Side origem = q.value(6).toString() == u"S" ? consignacoes() : receitaRealizada();
        out.push_back({q.value(0).toInt(), q.value(1).toDate(), anulacao ? origem : banco(conta),
                       anulacao ? banco(conta) : origem, anulacao ? -valor : valor, historico,
                       QStringLiteral("1.R.001"), QString::number(nlanc), nlanc, {}});
    }
    q.close();
    return out;
}

// The cash-book movements that no order, revenue entry or transfer of the
// demo records (the collection, special, in-transit and treasury cash
// accounts, a returned payment, the withheld tax passed on, and the balances
// brought from last year that no opening entry states), each by what it is.
std::vector<CashEntries::Entry> movimentosAvulsos(Connection& c)
{
    struct Movimento
    {
        int ordcai;
        int entity;
        QString conta;
        QDate day;
        Currency entrada; // money in less money out
        QString nome;
        QString cheque;
    };
    std::vector<Movimento> movimentos;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT O.ORDCAI, C.EMPRESA, O.CONTA, O.DTLAN, COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0), O.NOME, "
        "COALESCE(O.CHEQN, '') FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA "
        "WHERE (O.CONTAD IS NULL OR O.NOME = 'DEVOLUÇÃO DE PAGAMENTO' OR O.CHEQN = 'DESCON' "
        "OR (O.NOME STARTING WITH 'Receita Desc.' AND NOT EXISTS (SELECT 1 FROM RECEIT R WHERE R.CONTAD = O.CONTAD "
        "AND R.DTLAN = O.DTLAN AND R.VAREC = O.CREDI)) OR (O.NOME IN ('SALDO DE ABERTURA', 'SALDO DO EXERCÍCIO ANTERIOR') "
        "AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE J WHERE J.CONTA = O.CONTA AND J.HISTO = 'SALDO DE ABERTURA'))) "
        "AND COALESCE(O.CREDI, 0) <> COALESCE(O.DEBIT, 0) ORDER BY O.DTLAN, O.ORDCAI"));
    q.execute();
    while (q.next())
        movimentos.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                              q.value(3).toDate(), q.value(4).value<Currency>(), q.value(5).toString(),
                              q.value(6).toString().trimmed()});
    q.close();

    std::vector<CashEntries::Entry> out;
    QSet<int> feitos;
    for (const Movimento& m : movimentos) {
        if (feitos.contains(m.ordcai))
            continue;
        feitos.insert(m.ordcai);
        const bool entrada = m.entrada.units() >= 0;
        const Currency valor = entrada ? m.entrada : -m.entrada;
        const QString chave = QString::number(m.ordcai);
        if (m.nome == u"SALDO DE ABERTURA" || m.nome == u"SALDO DO EXERCÍCIO ANTERIOR") {
            out.push_back({m.entity, m.day, entrada ? banco(m.conta) : superavits(),
                           entrada ? superavits() : banco(m.conta), valor, QStringLiteral("SALDO DE ABERTURA"), {},
                           {}, {}, {}});
            continue;
        }
        // A transfer to another account of the entity on the same day: one
        // entry moves both accounts.
        if (m.nome.startsWith(u"TRANSFERÊNCIA") && !entrada) {
            const auto par = std::find_if(movimentos.begin(), movimentos.end(), [&](const Movimento& o) {
                return !feitos.contains(o.ordcai) && o.entity == m.entity && o.day == m.day && o.conta != m.conta &&
                       o.entrada == valor && o.nome.startsWith(u"TRANSFERÊNCIA");
            });
            if (par != movimentos.end()) {
                feitos.insert(par->ordcai);
                out.push_back({m.entity, m.day, banco(par->conta), banco(m.conta), valor, m.nome,
                               QStringLiteral("3.R.058"), chave, {}, {}});
                continue;
            }
        }
        if (m.nome == u"DEVOLUÇÃO DE PAGAMENTO") {
            out.push_back({m.entity, m.day, entrada ? banco(m.conta) : fornecedores(),
                           entrada ? fornecedores() : banco(m.conta), valor, m.nome, QStringLiteral("4.R.001"),
                           chave, {}, {}});
            continue;
        }
        if (m.cheque == u"DESCON" || m.nome.startsWith(u"Receita Desc.")) {
            out.push_back({m.entity, m.day, entrada ? banco(m.conta) : consignacoes(),
                           entrada ? consignacoes() : banco(m.conta), valor, m.nome,
                           QString::fromLatin1(entrada ? "1.R.001" : "4.R.001"), chave, {}, {}});
            continue;
        }
        // What else the account collects or pays.
        out.push_back({m.entity, m.day, entrada ? banco(m.conta) : fornecedores(),
                       entrada ? receitaRealizada() : banco(m.conta), valor, m.nome,
                       QString::fromLatin1(entrada ? "1.R.001" : "4.R.001"), chave, {}, {}});
    }
    return out;
}

// The patrimonial side of every settlement that the journal states only in
// the budget accounts: where the expense is settled (the commitment's credit
// moves to "liquidated, to pay") the body owes the supplier what it consumed,
// and the settlement's annulment takes that back, in the settlement's own
// entry (its event, key, day and commitment). The order that pays it then
// debits a liability the settlement credited.
void liquidacoes(Connection& c, CashEntries& entries)
{
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT J.UG, J.DATAE, J.EVENTO, J.CHAVE, J.PKEMP, COALESCE(J.CREDI, 0) - COALESCE(J.DEBIT, 0), J.HISTO "
        "FROM CONDIA_TCE J WHERE J.BALCO = '622130300' AND J.EVENTO IN ('3.R.004', '3.R.005') "
        "AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE P WHERE P.PKEMP = J.PKEMP AND P.CHAVE = J.CHAVE "
        "AND P.EVENTO = J.EVENTO AND P.DATAE = J.DATAE AND P.BALCO = '213110100') ORDER BY J.DATAE, J.SEQUENCIA"));
    q.execute();
    struct Liquidacao
    {
        CashEntries::Entry entry;
        QVariant pkemp;
    };
    std::vector<Liquidacao> out;
    const CashEntries::Side consumo{QStringLiteral("332310100"),
                                    QStringLiteral("SERVIÇOS DE TERCEIROS E MATERIAIS DE CONSUMO"), {}};
    while (q.next()) {
        const Currency valor = q.value(5).value<Currency>();
        if (valor.isZero())
            continue;
        const bool liquidada = valor.units() > 0;
        out.push_back({{q.value(0).toInt(), q.value(1).toDate(), liquidada ? consumo : fornecedores(),
                        liquidada ? fornecedores() : consumo, liquidada ? valor : -valor, q.value(6).toString(),
                        q.value(2).toString().trimmed(), q.value(3).toString().trimmed(), {}, {}},
                       q.value(4)});
    }
    q.close();
    for (const Liquidacao& l : out)
        entries.post(l.entry, l.pkemp);
}

// The remainders of earlier years that were settled then (none of this
// year's settlements names them) open the year owed to their suppliers, as
// last year's books closed them.
void restosProcessados(Connection& c, CashEntries& entries)
{
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT F.EMPRESA, D.PKEMP, D.VADEM FROM DESPES D JOIN DESDIS F ON F.FICHA = D.FICHA "
        "WHERE F.BALCO STARTING WITH '3211' AND D.DATAE < ? AND D.VADEM > 0 "
        "AND NOT EXISTS (SELECT 1 FROM DESLIQ L WHERE L.PKEMP = D.PKEMP) ORDER BY D.PKEMP"));
    const QDate abertura(kYear, 1, 1);
    q.execute({abertura});
    std::vector<std::pair<CashEntries::Entry, QVariant>> out;
    while (q.next())
        out.push_back({{q.value(0).toInt(), abertura, superavits(), fornecedores(), q.value(2).value<Currency>(),
                        QStringLiteral("SALDO DE ABERTURA"), {}, {}, {}, {}},
                       q.value(1)});
    q.close();
    for (const auto& [entry, pkemp] : out)
        entries.post(entry, pkemp);
}

// The court chart of every journal account, with its levels and the month it
// was sent to the court, and the synthetic accounts of levels 1 to 4.
void chart(Connection& c)
{
    platform::db::Query exists = c.query(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = ?"));
    const auto inChart = [&exists](const QString& balco) {
        exists.execute({balco});
        const bool found = exists.next() && exists.value(0).toInt() > 0;
        exists.close();
        return found;
    };
    const QString conta = QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N5, N6, N7, ESCRITURACAO, CODIGO_TCE, "
        "IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, 'A', ?, ?, ?, 'S', ?, ?)");
    for (const Conta& k : kContas) {
        const QString balco = QString::fromLatin1(k.balco);
        if (inChart(balco))
            continue;
        c.execute(conta, {balco, QString::fromUtf8(k.titulo), QString::fromLatin1(k.natureza),
                          balco.left(5) + QStringLiteral("0000"), balco, balco, balco,
                          k.indicador ? QVariant(QString::fromLatin1(k.indicador)) : QVariant()});
    }
    // Each account under its level-5 account, as the synthetic trial balances
    // list them.
    insertLevelFiveAccounts(c);
    // Levels 1 to 4 of the accounts of nine digits, and the month each class
    // of accounts was sent: the patrimonial and budget-control classes in
    // January, the variations in February and March, the other controls in May.
    c.execute(QStringLiteral("UPDATE CONPLA_TCE SET N1 = SUBSTRING(BALCO FROM 1 FOR 1), "
                             "N2 = SUBSTRING(BALCO FROM 1 FOR 2), N3 = SUBSTRING(BALCO FROM 1 FOR 3), "
                             "N4 = SUBSTRING(BALCO FROM 1 FOR 4) WHERE N1 IS NULL AND CHAR_LENGTH(BALCO) = 9"));
    c.execute(QStringLiteral("UPDATE CONPLA_TCE SET ENVIADO_TCE = CASE SUBSTRING(BALCO FROM 1 FOR 1) "
                             "WHEN '3' THEN '02' WHEN '4' THEN '03' WHEN '7' THEN '05' WHEN '8' THEN '05' "
                             "ELSE '01' END WHERE ENVIADO_TCE IS NULL"));

    QStringList prefixes;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT DISTINCT SUBSTRING(BALCO FROM 1 FOR 4) FROM CONPLA_TCE WHERE CHAR_LENGTH(BALCO) = 9 ORDER BY 1"));
    q.execute();
    while (q.next())
        prefixes.append(q.value(0).toString());
    q.close();
    // The court reads an account's code completed with zeros to 30 digits, so
    // a group "6212" would be the same account as "621200000": the codes of
    // the chart without their trailing zeros, which a group's code must not
    // repeat.
    const auto semZeros = [](QString balco) {
        while (balco.endsWith(u'0'))
            balco.chop(1);
        return balco;
    };
    QSet<QString> ocupados;
    q = c.query(QStringLiteral("SELECT BALCO FROM CONPLA_TCE"));
    q.execute();
    while (q.next())
        ocupados.insert(semZeros(q.value(0).toString().trimmed()));
    q.close();
    QHash<QString, QString> grupos; // a group's prefix: its code in the chart
    const QString sintetica = QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, ESCRITURACAO, CODIGO_TCE, ENVIADO_TCE, "
        "IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, 'S', ?, ?, ?, ?, 'N', ?, '01', ?)");
    for (const QString& prefix : prefixes) {
        for (int level = 1; level <= 4; ++level) {
            const QString grupo = prefix.left(level);
            if (grupos.contains(grupo))
                continue;
            QString balco = grupo;
            if (inChart(balco)) {
                grupos.insert(grupo, balco);
                continue;
            }
            // A group whose code an account already takes gets a "9" after
            // its prefix ("62129" for the group of "621200000").
            while (ocupados.contains(semZeros(balco)))
                balco += u'9';
            ocupados.insert(semZeros(balco));
            grupos.insert(grupo, balco);
            const int classe = balco.left(1).toInt();
            const QString titulo = level == 1 && classe >= 1 && classe <= 8
                                       ? QString::fromUtf8(kClasses[classe - 1])
                                       : QStringLiteral("GRUPO ") + grupo;
            // The classes carry their nature; the groups below take the nature
            // of the first analytic account after them.
            const QVariant natureza = level > 1 ? QVariant()
                                      : (classe % 2 == 1 ? QStringLiteral("D") : QStringLiteral("C"));
            const QVariant indicador = classe == 1 || classe == 2 ? QVariant(QStringLiteral("F")) : QVariant();
            QVariantList values = {balco, titulo, natureza};
            for (int n = 1; n <= 4; ++n)
                values.append(n <= level ? QVariant(grupos.value(grupo.left(n))) : QVariant());
            values << grupo.leftJustified(9, u'0') << indicador;
            c.execute(sintetica, values);
        }
    }
    // The accounts under a group that took another code name it at its level.
    static const char* const niveis[] = {"N1", "N2", "N3", "N4"};
    for (auto it = grupos.constBegin(); it != grupos.constEnd(); ++it) {
        if (it.key() == it.value())
            continue;
        c.execute(QStringLiteral("UPDATE CONPLA_TCE SET %1 = ? WHERE %1 = ? AND CHAR_LENGTH(BALCO) = 9")
                      .arg(QString::fromLatin1(niveis[it.key().size() - 1])),
                  {it.value(), it.key()});
    }
}

// The contracts of the entities completed, their amendments, and a second
// contract of the fund rescinded in June.
void contracts(Connection& c)
{
    struct Contrato
    {
        int codigo;
        int entity;
        int codif;
        const char* objeto;
        QDate assinatura;
        qint64 valor;
    };
    const Contrato contratos[] = {
        {1601, 1, 1605, "PRESTAÇÃO DE SERVIÇOS DE LIMPEZA URBANA E COLETA DE RESÍDUOS", QDate(kYear, 6, 3), 18000000},
        {1602, 2, 1603, "LOCAÇÃO DE EQUIPAMENTOS DE INFORMÁTICA PARA A CÂMARA", QDate(kYear, 2, 3), 2400000},
        {1603, 3, 1602, "FORNECIMENTO DE MEDICAMENTOS DE USO CONTÍNUO", QDate(kYear, 1, 12), 9600000},
    };
    platform::db::Query works = c.query(QStringLiteral("SELECT MIN(SEQUENCIAL) FROM CADOBRA WHERE EMPRESA = ?"));
    for (const Contrato& k : contratos) {
        works.execute({k.entity});
        const QVariant obra = works.next() && !works.isNull(0) ? works.value(0) : QVariant();
        works.close();
        c.execute(QStringLiteral("UPDATE CONTRATOS SET EMPRESA = ?, ANO = ?, OBJETO = ?, DTASSI = ?, DTPUBL = ?, "
                                 "VIGENI = ?, VIGENF = ?, VALCON = ?, CODIF = ?, TIPOCOOBRA = ?, NUMOBRA = ?, "
                                 "CODLOCO = ? WHERE CODIGO = ?"),
                  {k.entity, kYear, QString::fromUtf8(k.objeto), k.assinatura, k.assinatura.addDays(2),
                   k.assinatura.addDays(5), k.assinatura.addDays(5).addYears(1).addDays(-1), money(k.valor), k.codif,
                   obra.isValid() ? QVariant(QStringLiteral("99")) : QVariant(), obra,
                   QStringLiteral("%1.01").arg(k.entity, 2, 10, QChar(u'0')), QString::number(k.codigo)});
    }
    c.execute(QStringLiteral(
                  "INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, MODALIDADE_LIC, PROCLIC, NPROLI, NUM_INSTRCONTRATO, "
                  "TIPOCO, OBJETO, DTASSI, DTPUBL, VIGENI, VIGENF, VALCON, CODIF, CODLOCO) "
                  "VALUES ('0004/16', 3, ?, '13', '000019/16', '00140/2016', '4', '02', ?, ?, ?, ?, ?, ?, 1602, '03.01')"),
              {kYear, QStringLiteral("MANUTENÇÃO PREVENTIVA DE EQUIPAMENTOS HOSPITALARES"), QDate(kYear, 3, 15),
               QDate(kYear, 3, 17), QDate(kYear, 3, 20), QDate(kYear + 1, 3, 19), money(5000000)});

    struct Aditamento
    {
        const char* contrato;
        const char* termo;
        QDate data;
        qint64 valor;
        const char* historico;
        QDate encerramento;
    };
    const Aditamento aditamentos[] = {
        {"1603", "T001/16", QDate(kYear, 6, 6), 0, "PRORROGAÇÃO DE PRAZO", QDate(kYear + 1, 7, 15)},
        {"1603", "T002/16", QDate(kYear, 6, 6), 960000, "ACRÉSCIMO DE QUANTITATIVOS", QDate()},
        {"1603", "T003/16", QDate(kYear, 6, 20), -480000, "SUPRESSÃO DE QUANTITATIVOS", QDate()},
        {"1601", "T001/16", QDate(kYear, 6, 25), 1800000, "ACRÉSCIMO DE ÁREA ATENDIDA", QDate()},
        {"1602", "T001/16", QDate(kYear, 4, 11), 0, "PRORROGAÇÃO DE PRAZO", QDate(kYear + 1, 6, 30)},
        {"0004/16", "T001/16", QDate(kYear, 6, 27), -3000000, "RESCISÃO AMIGÁVEL", QDate()},
    };
    int codigo = 0;
    for (const Aditamento& a : aditamentos)
        c.execute(QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, VALOR, TIPOHIST, "
                                 "DATAENCERRAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {++codigo, QString::fromLatin1(a.contrato), QString::fromLatin1(a.termo), a.data, money(a.valor),
                   QString::fromUtf8(a.historico), a.encerramento.isValid() ? QVariant(a.encerramento) : QVariant()});
}

} // namespace

// The bank side of every cash-book movement that no operation above has
// journaled yet, appended after every other journal line so that theirs keep
// their numbers. Each entry follows the operation that moved the money: the
// payment of an order settles its liability and names the order, a collection
// or its annulment moves the revenue realised under its revenue entry, a
// returned payment restores the supplier's liability, money withheld and
// passed on moves the consignments, a transfer between two accounts moves
// both, and a balance the account brought from last year is the year's
// opening. Then each settlement owes the supplier what its order pays, and
// the remainders settled in earlier years open the year owed.
void fillCashJournal(Connection& connection)
{
    CashEntries entries(connection);
    for (const auto& fonte : {pagamentos, recebimentos, movimentosAvulsos})
        for (const CashEntries::Entry& e : fonte(connection))
            entries.post(e);
    liquidacoes(connection, entries);
    restosProcessados(connection, entries);
}

void fillJournal(Connection& connection)
{
    journal(connection);
    {
        CashEntries lines(connection);
        for (const auto& fonte : {duodecimos, deducoes})
            for (const CashEntries::Entry& e : fonte(connection))
                lines.post(e);
    }
    chart(connection);
    contracts(connection);
}

} // namespace demo
