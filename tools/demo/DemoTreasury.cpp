#include "demo/DemoTreasury.h"

#include "demo/DemoGeneration.h"
#include "demo/DemoQueries.h"
#include "demo/DemoStatements.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <algorithm>
#include <tuple>
#include <vector>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kYear = 2016;
constexpr int kEntities = 3;
constexpr int kFundo = 3;

// The ledger number of an entity's account of the generation demo: 0 cash,
// 1 current account, 2 investment account.
QString account(int entity, int kind)
{
    return QStringLiteral("%1%2").arg(entity).arg(kind + 1, 3, 10, QChar(u'0'));
}

// The details of the demo's accounts are numbered apart from the others:
// 50000 + entity * 100 + kind * 10 + the source's place.
int detail(int entity, int kind, int source = 1)
{
    return 50000 + entity * 100 + kind * 10 + source;
}

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

class Treasury
{
public:
    explicit Treasury(Connection& c) : m_c(c)
    {
        m_movement = maxOf(QStringLiteral("SELECT COALESCE(MAX(ORDCAI), 0) FROM ORDCAI"));
        m_transfer = maxOf(QStringLiteral("SELECT COALESCE(MAX(TRANSFERENCIA), 0) FROM TRANSFERENCIA"));
        m_journal = maxOf(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_TCE"));
    }

    // An account's detail under a source; where another part of the demo gave
    // the account that source already, its detail stands for this one.
    void detail(int contad, const QString& conta, const char* fonte)
    {
        const QString f = QString::fromLatin1(fonte);
        auto q = m_c.query(QStringLiteral("SELECT CONTAD FROM DESCON_DETALHE WHERE CONTA = ? AND FONGRUPO = ? "
                                          "AND FONCODIGO = ? AND VINGRUPO = ?"));
        q.execute({conta, f.left(1), f.mid(1, 2), f.mid(3, 3)});
        const QVariant existente = q.next() ? q.value(0) : QVariant();
        q.close();
        if (existente.isValid() && !existente.isNull()) {
            m_alias.insert(contad, existente.toInt());
            m_contaOf.insert(existente.toInt(), conta);
            return;
        }
        m_c.execute(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {contad, conta, f.left(1), f.mid(1, 2), f.mid(3, 3)});
        m_contaOf.insert(contad, conta);
    }
    int id(int contad) const { return m_alias.value(contad, contad); }

    void movement(int detalhe, const QDate& day, qint64 credit, qint64 debit, const QString& name,
                  const QVariant& cheque = QVariant())
    {
        const int contad = id(detalhe);
        movementIn(m_contaOf.value(contad), contad, day, credit, debit, name, cheque);
    }
    // A movement in a detail another part of the demo made.
    void movementIn(const QString& conta, int contad, const QDate& day, qint64 credit, qint64 debit,
                    const QString& name, const QVariant& cheque = QVariant())
    {
        m_c.execute(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, CHEQN) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {++m_movement, conta, contad, day, money(debit), money(credit), name.left(100), cheque});
    }

    // A transfer with its two cash-book movements and, for the entity's
    // journal, its lines on both ledger accounts.
    void transfer(int entity, int detalheOrigem, int detalheDestino, const QDate& day, qint64 cents,
                  const QString& history)
    {
        const int origem = id(detalheOrigem);
        const int destino = id(detalheDestino);
        m_c.execute(QStringLiteral("INSERT INTO TRANSFERENCIA (TRANSFERENCIA, CONTAORIGEM, CONTADORIGEM, "
                                   "CONTADESTINO, CONTADDESTINO, DTLAN, VALOR, HISTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {++m_transfer, m_contaOf.value(origem), origem, m_contaOf.value(destino), destino, day,
                     money(cents), history});
        movement(origem, day, 0, cents, history);
        movement(destino, day, cents, 0, history);
        journal(entity, day, m_contaOf.value(destino), history, cents, 0);
        journal(entity, day, m_contaOf.value(origem), history, 0, cents);
    }

private:
    int maxOf(const QString& sql)
    {
        platform::db::Query q = m_c.query(sql);
        q.execute();
        const int value = q.next() ? q.value(0).toInt() : 0;
        q.close();
        return value;
    }

    void journal(int entity, const QDate& day, const QString& conta, const QString& history, qint64 debit,
                 qint64 credit)
    {
        m_c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, TITCO, HISTO, DISCRI, DEBIT, "
                                   "CREDI, IE, EVENTO, CHAVE, CONTA) VALUES (?, ?, ?, '111110100', "
                                   "'BANCOS CONTA MOVIMENTO', ?, ?, ?, ?, 3, '3.R.058', ?, ?)"),
                    {++m_journal, entity, day, history, history, money(debit), money(credit),
                     QString::number(m_transfer), conta});
    }

    Connection& m_c;
    QHash<int, QString> m_contaOf;
    QHash<int, int> m_alias;
    int m_movement = 0;
    int m_transfer = 0;
    int m_journal = 0;
};

// The fund's further accounts: a second cash account (its ledger account under
// the chart's cash heading, as the entities' first cash accounts have), a
// linked account of class 4 (its court number in BALCO_TCE) and a current
// account closed in April.
void insertFundAccounts(Connection& c)
{
    const QString sql = QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BANCO, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, "
        "DV_CONTA_XML, BALCO_TCE, CONTAC, BALCO, FONGRUPO, FONCODIGO, VINGRUPO, DATA_ENCERRA) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    c.execute(sql, {account(kFundo, 3), kFundo, QStringLiteral("CAIXA - TESOURARIA DO FUNDO"), QStringLiteral("3"),
                    QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                    QStringLiteral("111110104"), QStringLiteral("311110100"), QStringLiteral("1"),
                    QStringLiteral("00"), QStringLiteral("000"), QVariant()});
    c.execute(sql, {account(kFundo, 4), kFundo, QStringLiteral("BANCO DO BRASIL - BLOCO ATENÇÃO BÁSICA"),
                    QStringLiteral("4"), QStringLiteral("001"), QStringLiteral("3344"), QStringLiteral("3344"),
                    QStringLiteral("1"), QStringLiteral("445566"), QStringLiteral("2"), QStringLiteral("445566002"),
                    QStringLiteral("111110105"), QVariant(), QStringLiteral("1"), QStringLiteral("14"),
                    QStringLiteral("008"), QVariant()});
    c.execute(sql, {account(kFundo, 5), kFundo, QStringLiteral("BANCO DO BRASIL - CONVÊNIO ENCERRADO"),
                    QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("3344"), QStringLiteral("3344"),
                    QStringLiteral("1"), QStringLiteral("778899"), QStringLiteral("4"), QVariant(),
                    QStringLiteral("111110106"), QVariant(), QStringLiteral("1"), QStringLiteral("00"),
                    QStringLiteral("000"), QDate(kYear, 4, 30)});
}

// The opening balance of the year that the generation demo posted to the
// journal for the account.
qint64 openingOf(Connection& c, const QString& conta)
{
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT COALESCE(SUM(DEBIT), 0) FROM CONDIA_TCE WHERE CONTA = ? AND HISTO = 'SALDO DE ABERTURA'"));
    q.execute({conta});
    const qint64 cents = q.next() ? q.value(0).value<Currency>().cents() : 0;
    q.close();
    return cents;
}

// The prefecture pays each month's transfer to the chamber (the duodécimo)
// as the court's files state it: an extra-budget order on its sheet of
// transfers, paid from its current account's ordinary source (the payment-order
// and extra-budget files state it; the cash book takes it from the order's
// split, fillTreasuryBook). The chamber receives it as an extra-budget receipt
// (DemoGeneration). Numbers are the month's: commitment 88000 + month, order
// and split 8800 + month.
void payDuodecimos(Connection& c, int contad)
{
    struct Repasse
    {
        QDate day;
        qint64 cents;
        QString history;
    };
    std::vector<Repasse> repasses;
    {
        platform::db::Query q = c.query(
            QStringLiteral("SELECT DTLAN, VALOR, HISTO FROM TRANSFENTIDADE WHERE ENTIDADEORIGEM = 1 AND "
                           "ENTIDADEDESTINO = 2 AND VALOR > 0 ORDER BY DTLAN"));
        q.execute();
        while (q.next())
            repasses.push_back({q.value(0).toDate(), Currency::fromDouble(q.value(1).toDouble()).cents(),
                                q.value(2).toString()});
        q.close();
    }
    for (const Repasse& r : repasses) {
        const int month = r.day.month();
        const int pkemp = 88000 + month;
        const int ordpg = 8800 + month;
        const int nempg = month * 100 + 1;
        const QString history = QStringLiteral("REPASSE DO ") + r.history + QStringLiteral(" À CÂMARA MUNICIPAL");
        c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, PRODU, "
                                 "REFORCO) VALUES (?, ?, ?, ?, 'OR', ?, ?, ?, ?, 'N')"),
                  {pkemp, kFichaRepasse, nempg, r.day, money(r.cents), kCredorCamara, history,
                   QStringLiteral("ART. 29-A DA CONSTITUIÇÃO FEDERAL E LEI ORÇAMENTÁRIA ANUAL 2016")});
        c.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
                  {pkemp, money(r.cents), money(r.cents), r.day});
        c.execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG, PRODU, VALOR, DESCO, DATAE) "
                                 "VALUES (?, 1, 'S', ?, ?, ?, 0, ?)"),
                  {ordpg, r.day, history, money(r.cents), r.day});
        c.execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)"), {ordpg, pkemp});
        // By bank transfer (document kind "6").
        c.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, ORDPGSEQ, PKEMP, NUMSUB, NEMPG, "
                                 "CONTA, CONTAD, DTLAN, VALOR, TIPODOCFINAN) "
                                 "VALUES (?, 1, ?, ?, ?, 1, ?, ?, ?, ?, ?, '6')"),
                  {ordpg, ordpg, ordpg, pkemp, nempg, account(1, 1), contad, r.day, money(r.cents)});
    }
}

} // namespace

void fillTreasury(Connection& c)
{
    insertFundAccounts(c);
    Treasury t(c);
    for (int entity = 1; entity <= kEntities; ++entity) {
        t.detail(detail(entity, 0), account(entity, 0), "100000");
        t.detail(detail(entity, 1), account(entity, 1), "100000");
        t.detail(detail(entity, 1, 2), account(entity, 1), "102000");
        t.detail(detail(entity, 2), account(entity, 2), "100000");
    }
    t.detail(detail(kFundo, 3), account(kFundo, 3), "100000");
    t.detail(detail(kFundo, 4), account(kFundo, 4), "114008");
    t.detail(detail(kFundo, 5), account(kFundo, 5), "100000");

    // The year-start balances, dated 1 January.
    const QDate start(kYear, 1, 1);
    for (int entity = 1; entity <= kEntities; ++entity)
        for (int kind = 0; kind < 3; ++kind)
            t.movement(detail(entity, kind), start, openingOf(c, account(entity, kind)), 0,
                       QStringLiteral("SALDO DE ABERTURA"));
    t.movement(detail(kFundo, 5), start, 1520000, 0, QStringLiteral("SALDO DE ABERTURA"));

    // The deposits of the credit orders: in the detail the order names, else
    // in its account's first source.
    {
        platform::db::Query q =
            c.query(QStringLiteral("SELECT O.ORDCRE, O.CONTA, O.DTLAN, O.VALOR, O.NOME, O.CONTAD FROM ORDCRE O "
                                   "JOIN DESCON D ON D.CONTA = O.CONTA ORDER BY O.ORDCRE"));
        q.execute();
        struct Deposit
        {
            int ordcre;
            int contad;
            QDate day;
            qint64 cents;
            QString name;
            QString conta;
            int proprio;
        };
        std::vector<Deposit> deposits;
        // Only the credit orders of the demo's accounts, each in its account's first detail.
        QHash<QString, int> primeiro;
        for (int entity = 1; entity <= kEntities; ++entity)
            for (int kind = 0; kind < 3; ++kind)
                primeiro.insert(account(entity, kind), detail(entity, kind));
        while (q.next()) {
            const QString conta = q.value(1).toString().trimmed();
            if (!primeiro.contains(conta))
                continue;
            deposits.push_back({q.value(0).toInt(), primeiro.value(conta), q.value(2).toDate(),
                                q.value(3).value<Currency>().cents(), q.value(4).toString(), conta,
                                q.isNull(5) ? 0 : q.value(5).toInt()});
        }
        q.close();
        for (const Deposit& d : deposits) {
            if (d.proprio != 0) {
                t.movementIn(d.conta, d.proprio, d.day, d.cents, 0, d.name);
                continue;
            }
            t.movement(d.contad, d.day, d.cents, 0, d.name);
            c.execute(QStringLiteral("UPDATE ORDCRE SET CONTAD = ? WHERE ORDCRE = ? AND CONTAD IS NULL"),
                      {t.id(d.contad), d.ordcre});
        }
    }

    payDuodecimos(c, t.id(detail(1, 1)));
    for (int month = 1; month <= kDemoClosedMonth; ++month) {
        for (int entity = 1; entity <= kEntities; ++entity) {
            // The month's application of part of the money.
            t.transfer(entity, detail(entity, 1), detail(entity, 2), QDate(kYear, month, 8),
                       100000 * entity + 25000 * month, QStringLiteral("APLICAÇÃO FINANCEIRA"));
        }
    }

    // The closed account's balance goes to the current account before it closes.
    t.transfer(kFundo, detail(kFundo, 5), detail(kFundo, 1), QDate(kYear, 4, 29), 1520000,
               QStringLiteral("TRANSFERÊNCIA DO SALDO DO CONVÊNIO ENCERRADO"));

    // The fund's June: the four kinds of transfer, one between the two cash
    // accounts, and a discount revenue with its discount line.
    const QDate june(kYear, 6, 1);
    t.transfer(kFundo, detail(kFundo, 1), detail(kFundo, 1, 2), june.addDays(9), 150000,
               QStringLiteral("VINCULAÇÃO DE RECURSOS À SAÚDE"));
    t.transfer(kFundo, detail(kFundo, 1, 2), detail(kFundo, 2), june.addDays(11), 80000,
               QStringLiteral("APLICAÇÃO DOS RECURSOS DA SAÚDE"));
    t.transfer(kFundo, detail(kFundo, 1), detail(kFundo, 4), june.addDays(17), 45000,
               QStringLiteral("CONTRAPARTIDA DO BLOCO DE ATENÇÃO BÁSICA"));
    t.transfer(kFundo, detail(kFundo, 0), detail(kFundo, 3), june.addDays(14), 20000,
               QStringLiteral("SUPRIMENTO DA TESOURARIA"));
    t.movement(detail(kFundo, 1), june.addDays(19), 12000, 0, QStringLiteral("Receita Desc. ISSQN RETIDO"));
    t.movement(detail(kFundo, 1), june.addDays(20), 0, 12000, QStringLiteral("DESCONTO DE ISSQN RETIDO"),
               QStringLiteral("DESCON"));
}

void fillTreasuryBook(Connection& c)
{
    const QString ultimo = QStringLiteral("SELECT COALESCE(MAX(ORDCAI), 0) FROM ORDCAI");
    int movimento = firstValue(c, ultimo).toInt();
    // The payments, each split on the day it left its account.
    c.execute(QStringLiteral(
                  "INSERT INTO ORDCAI (ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, CHEQN) "
                  "SELECT ? + ROW_NUMBER() OVER (ORDER BY A.DTLAN, A.ID), A.CONTA, A.CONTAD, A.DTLAN, A.VALOR, 0, "
                  "'PAGAMENTO DA ORDEM ' || A.ORDPG, A.CHEQN FROM RATEIO_PAGAMENTO A "
                  "WHERE A.CONTAD IS NOT NULL AND A.VALOR <> 0 AND COALESCE(A.CHEQN, '') <> 'DESCONTO'"),
              {movimento});
    movimento = firstValue(c, ultimo).toInt();
    // The collections that no credit order deposited, and every annulment.
    c.execute(QStringLiteral(
                  "INSERT INTO ORDCAI (ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME) "
                  "SELECT ? + ROW_NUMBER() OVER (ORDER BY R.DTLAN, R.NLANC), D.CONTA, R.CONTAD, R.DTLAN, 0, R.VAREC, "
                  "SUBSTRING(COALESCE(R.HISTO, 'RECEITA ' || R.NLANC) FROM 1 FOR 100) FROM RECEIT R "
                  "JOIN DESCON_DETALHE D ON D.CONTAD = R.CONTAD "
                  "WHERE R.VAREC <> 0 AND (R.ORDCRE IS NULL OR R.VAREC < 0)"),
              {movimento});

    // A devolution ("DA") returns what it annuls to the accounts that paid
    // the annulled commitment: its splits in order number, each up to what it
    // paid, as the payment-order annulment file reads them.
    struct Devolucao
    {
        int pkempa;
        QDate dia;
        qint64 centavos;
    };
    std::vector<Devolucao> devolucoes;
    {
        platform::db::Query q = c.query(QStringLiteral(
            "SELECT PKEMPA, DATAE, -VADEM FROM DESPES WHERE TPEM = 'DA' AND PKEMPA IS NOT NULL AND VADEM < 0 "
            "ORDER BY PKEMP"));
        q.execute();
        while (q.next())
            devolucoes.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).value<Currency>().cents()});
        q.close();
    }
    platform::db::Query pagos = c.query(QStringLiteral(
        "SELECT CONTA, CONTAD, VALOR FROM RATEIO_PAGAMENTO WHERE PKEMP = ? AND CONTAD IS NOT NULL AND VALOR > 0 "
        "AND COALESCE(CHEQN, '') <> 'DESCONTO' AND VALOR <> COALESCE(DESCO, 0) ORDER BY ORDPG, ID"));
    for (const Devolucao& d : devolucoes) {
        std::vector<std::tuple<QString, int, qint64>> partes;
        pagos.execute({d.pkempa});
        while (pagos.next())
            partes.emplace_back(pagos.value(0).toString(), pagos.value(1).toInt(),
                                pagos.value(2).value<Currency>().cents());
        pagos.close();
        qint64 resta = d.centavos;
        for (const auto& [conta, contad, pago] : partes) {
            if (resta <= 0)
                break;
            const qint64 parte = std::min(resta, pago);
            resta -= parte;
            c.execute(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME) "
                                     "VALUES ((SELECT MAX(ORDCAI) + 1 FROM ORDCAI), ?, ?, ?, 0, ?, ?)"),
                      {conta, contad, d.dia, money(parte), QStringLiteral("DEVOLUÇÃO DE PAGAMENTO")});
        }
    }
}

} // namespace demo
