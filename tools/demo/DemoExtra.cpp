/*
 * Inserts the health fund's (entity 3) extra-budget and remainder data for June 2016, plus a
 * January payment and cancellation of one older remainder. fillExtra builds a Filler over the
 * caller's connection, and run() calls its steps in a fixed order. The first supplier code is read
 * first because every commitment carries it. The sheets and account details come before the
 * receipts and payments that name their fichas and CONTAD numbers. Each payment goes through
 * order() and split(), so its installment, its order link and its splits agree. Keys follow a
 * scheme by kind: 480xx receipts, 481xx commitments, 482xx orders, 483xx splits and 484xx
 * remainders.
 */
#include "demo/DemoExtra.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QVariant>
#include <tuple>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

// Entity under which every sheet, order and split is written, and the destination of every
// transfer, whose origin is always entity 1.
constexpr int kFund = 3;
// The fund's accounts (DemoGeneration): cash, current account, savings.
const QString kCaixa = QStringLiteral("3001");
const QString kMovimento = QStringLiteral("3002");
const QString kAplicacao = QStringLiteral("3003");
// The fund's sheet of remainders of earlier years (DemoCommitments).
constexpr int kRestos = 16034;

// Binds an amount given in cents as a Currency, so 125000 is bound as 1.250,00.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// Every date here falls in June 2016 except those of the 2015 remainder, which are written with
// explicit QDates.
QDate june(int day)
{
    return {2016, 6, day};
}

// Holds the connection and the supplier code shared by every commitment, remainder and
// cancellation; apart from that code it only inserts rows and reads nothing back.
class Filler
{
public:
    explicit Filler(Connection& c) : m_c(c) {}

    void run()
    {
        m_codif = firstSupplier();
        sheets();
        details();
        receipts();
        payments();
        annulments();
        remainders();
    }

private:
    // Lowest supplier code, or 0 when DESFOR is empty, in which case every commitment is written
    // with CODIF 0.
    int firstSupplier()
    {
        platform::db::Query q = m_c.query(QStringLiteral("SELECT FIRST 1 CODIF FROM DESFOR ORDER BY CODIF"));
        q.execute();
        const int codif = q.next() ? q.value(0).toInt() : 0;
        q.close();
        return codif;
    }

    // Extra-budget sheets of each court type (RPPS withheld, deposits, revenue
    // anticipation, advances, the national health fund's transfer) and of
    // devolutions, with the revenue sheets (48xx) and expense sheets (481x)
    // that post to them.
    void sheets()
    {
        // Types of the fund's own, each with the description EXT writes.
        const QString type = QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, "
                                            "DESCR_SUBTIPO, DESCR_DESDOBRA) VALUES (?, ?, ?, 0, ?, ?)");
        // Adds types 40 to 42 beside the registry's own; the description is bound twice because
        // the subtype and the breakdown get the same text.
        for (const auto& [codigo, tipo, descricao] :
             {std::tuple{40, 2, "ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA"}, std::tuple{41, 3, "ADIANTAMENTOS CONCEDIDOS"},
              std::tuple{42, 5, "CAUÇÕES E GARANTIAS"}})
            m_c.execute(type, {codigo, tipo, 1, QString::fromUtf8(descricao), QString::fromUtf8(descricao)});
        // Each sheet with its court type and the revenue and expense fichas that post to it; 0
        // means that side has none, so 483 only receives and 484 only pays.
        const struct
        {
            int extra;
            const char* balco;
            const char* descricao;
            int tipo; // TIPO_EXTRA.CODIGO of the demo registry
            int receita;
            int despesa;
        } sheets[] = {
            {481, "218891", "RPPS - CONTRIBUIÇÃO RETIDA - FUNDO", 3, 4801, 4811},
            {482, "218892", "CAUÇÕES RECEBIDAS", 42, 4802, 4812},
            {483, "218893", "ANTECIPAÇÃO DE RECEITA", 40, 4803, 0},
            {484, "218894", "ADIANTAMENTOS CONCEDIDOS", 41, 0, 4814},
            {485, "218895", "REPASSE DO FUNDO NACIONAL DE SAÚDE", 11, 4805, 0},
            {486, "323702", "DEVOLUÇÃO DE REPASSES", 11, 4806, 4816},
        };
        for (const auto& s : sheets) {
            const QString balco = QString::fromLatin1(s.balco);
            m_c.execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, VINGRUPO, VINCODIGO, "
                                       "COD_TIPOEXTRA) VALUES (?, ?, ?, ?, '000', '000', ?)"),
                        {s.extra, kFund, balco, QString::fromUtf8(s.descricao), s.tipo});
            // The revenue ficha points at its sheet through FICHA_EXTRA, with source 1/00 and no
            // link.
            if (s.receita != 0)
                m_c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, "
                                           "VINCODIGO, EXTRA, FICHA_EXTRA) VALUES (?, ?, '1', '00', '000', '000', "
                                           "'S', ?)"),
                            {s.receita, kFund, s.extra});
            // The expense ficha carries the sheet's own BALCO as well as its number.
            if (s.despesa != 0)
                m_c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, EXTRA, "
                                           "BALCO, FICHA_EXTRA) VALUES (?, ?, '1', '00', '000', 'S', ?, ?)"),
                            {s.despesa, kFund, balco, s.extra});
        }
    }

    // The sources of the fund's accounts: the current account with ordinary
    // and health resources, the cash and the savings account.
    void details()
    {
        // CONTAD 4801 to 4804 are details of the fund's accounts and are separate from the fichas
        // of the same numbers; fillSaldosIniciais, which runs last, replaces the zero opening with
        // the cash-book figure.
        const QString sql = QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, "
                                           "SALDOINICIAL) VALUES (?, ?, '1', ?, ?, 0)");
        m_c.execute(sql, {4801, kMovimento, QStringLiteral("00"), QStringLiteral("000")});
        m_c.execute(sql, {4802, kMovimento, QStringLiteral("02"), QStringLiteral("000")});
        m_c.execute(sql, {4803, kCaixa, QStringLiteral("00"), QStringLiteral("000")});
        m_c.execute(sql, {4804, kAplicacao, QStringLiteral("02"), QStringLiteral("000")});
    }

    // The entry date and the deposit date are the same day; ordcre, transf and anula are written
    // as null when given an empty QVariant.
    void receipt(int nlanc, int ficha, const QDate& day, qint64 cents, int contad, const QString& conta,
                 const QString& histo, const QVariant& ordcre, const QVariant& transf, const QVariant& anula)
    {
        m_c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, CONTA, CONTAD, HISTO, ORDCRE, "
                                   "TRANSFENTIDADE, NLANC_ANULA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {nlanc, ficha, day, day, money(cents), conta, contad, histo, ordcre, transf, anula});
    }
    void creditOrder(int ordcre, const QString& conta, int contad, const QDate& day, qint64 cents, const QString& nome)
    {
        m_c.execute(QStringLiteral("INSERT INTO ORDCRE (ORDCRE, CONTA, CONTAD, DTLAN, VALOR, NOME) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {ordcre, conta, contad, day, money(cents), nome});
    }
    // The value is bound as a double in units, so 500000 cents becomes 5000.0; the two
    // IDEXTRAANULADO fields name what the transfer annuls.
    void transfer(int id, const QDate& day, qint64 cents, const QString& histo, const QVariant& idAnulado,
                  const QVariant& idAnulado2)
    {
        m_c.execute(QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, HISTO, "
                                   "DTLAN, VALOR, IDEXTRAANULADO_QV, IDEXTRAANULADO_QV2) VALUES (?, 1, ?, ?, ?, ?, ?, ?)"),
                    {id, kFund, histo, day, static_cast<double>(cents) / 100.0, idAnulado, idAnulado2});
    }

    // Receipts of June: RPPS withheld, deposited by its credit order; a
    // contract's guarantee, deposited into the savings account; the national health fund's
    // transfer; the reversal of part of the RPPS and the devolution of part
    // of the transfer.
    void receipts()
    {
        // The credit order takes the entry's own number, so the receipt can be matched through
        // either of them.
        creditOrder(48001, kMovimento, 4801, june(10), 125000, QStringLiteral("RETENÇÃO DE RPPS - FOLHA DE MAIO"));
        receipt(48001, 4801, june(10), 125000, 4801, kMovimento, QStringLiteral("RETENÇÃO DE RPPS - FOLHA DE MAIO"),
                48001, {}, {});
        creditOrder(48002, kAplicacao, 4804, june(14), 80000, QStringLiteral("CAUÇÃO DO CONTRATO 12/2016"));
        receipt(48002, 4802, june(14), 80000, 4804, kAplicacao, QStringLiteral("CAUÇÃO DO CONTRATO 12/2016"), 48002,
                {}, {});
        transfer(481, june(20), 500000, QStringLiteral("REPASSE DO FUNDO NACIONAL DE SAÚDE - JUNHO"), {}, {});
        // This receipt is tied to transfer 481 instead of a credit order.
        receipt(48003, 4805, june(20), 500000, 4802, kMovimento, QStringLiteral("REPASSE DO FNS - JUNHO"), {}, 481, {});
        // The reversal posts -250,00 on the RPPS ficha, with credit order 48001 and NLANC_ANULA
        // naming the entry it reverses, which leaves 1.000,00 withheld.
        receipt(48004, 4801, june(25), -25000, 4801, kMovimento, QStringLiteral("ESTORNO DE RETENÇÃO DE RPPS"), 48001,
                {}, 48001);
        // The devolution transfer names receipt 48003 in its second annulled field; the -300,00
        // receipt below posts it on ficha 4806 from the same detail 4802, which leaves 4.700,00 of
        // the transfer.
        transfer(482, june(27), -30000, QStringLiteral("DEVOLUÇÃO DE REPASSE NÃO UTILIZADO"), {}, 48003);
        receipt(48005, 4806, june(27), -30000, 4802, kMovimento, QStringLiteral("DEVOLUÇÃO DE REPASSE NÃO UTILIZADO"),
                {}, 482, {});
    }

    void commitment(int pkemp, int ficha, int nempg, const QDate& day, qint64 cents, const QString& produ,
                    const QVariant& transf)
    {
        // Every commitment is ordinary ('OR') and not a reinforcement, and carries the supplier
        // read at the start.
        m_c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, REFORCO, PRODU, "
                                   "TRANSFENTIDADE) VALUES (?, ?, ?, ?, 'OR', ?, ?, 'N', ?, ?)"),
                    {pkemp, ficha, nempg, day, money(cents), m_codif, produ, transf});
    }
    // An order that pays one installment, and the installment's payment.
    void order(int ordpg, const QDate& day, int pkemp, int numsub, qint64 paid, const QVariant& numsuba = {})
    {
        // The installment's value and paid amount are equal and dated with the order; a negative
        // amount writes an annulling installment.
        m_c.execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG, PRODU) VALUES (?, ?, 'S', ?, ?)"),
                    {ordpg, kFund, day, QStringLiteral("PAGAMENTO EXTRAORÇAMENTÁRIO")});
        m_c.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG, NUMSUBA) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {pkemp, numsub, money(paid), money(paid), day, numsuba});
        m_c.execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, ?)"), {ordpg, pkemp, numsub});
    }
    void split(int id, int ordpg, int pkemp, int nempg, int numsub, const QDate& day, qint64 cents, int contad,
               const QString& conta, qint64 desconto = 0, const QVariant& cheqn = {})
    {
        // Every split is written with sequence 1 and financial document type '2'; the splits of
        // one order differ only by ID, date and value.
        m_c.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, ORDPGSEQ, PKEMP, NUMSUB, NEMPG, "
                                   "CONTA, CONTAD, DTLAN, VALOR, DESCO, CHEQN, TIPODOCFINAN) "
                                   "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2')"),
                    {id, kFund, ordpg, pkemp, numsub, nempg, conta, contad, day, money(cents), money(desconto), cheqn});
    }

    // Payments of June: the RPPS withheld paid on the 15th (600,00 with a
    // discount of 20,00 split as "DESCONTO", under a registered replacement
    // number) and on the 22nd; a guarantee returned from the savings account;
    // an advance paid in cash; and a payment of the health fund's transfer.
    void payments()
    {
        commitment(48101, 4811, 48101, june(1), 102000, QStringLiteral("RECOLHIMENTO DO RPPS RETIDO"), {});
        order(48201, june(22), 48101, 1, 102000);
        // The splits add up to the installment: 600,00 + 20,00 + 400,00 = 1.020,00, with the first
        // split's 20,00 discount written as a split of its own under check number "DESCONTO".
        split(48301, 48201, 48101, 48101, 1, june(15), 60000, 4801, kMovimento, 2000);
        split(48302, 48201, 48101, 48101, 1, june(15), 2000, 4801, kMovimento, 0, QStringLiteral("DESCONTO"));
        split(48303, 48201, 48101, 48101, 1, june(22), 40000, 4801, kMovimento);
        // The replacement number 7001 is registered for the order's payment of the 15th, with
        // 600,00 bound as a double.
        m_c.execute(QStringLiteral("INSERT INTO DUDOD_QV_CONTROLE_EXTRA (EMPRESA, ORDPG, DTLAN, VALOR, NUMEROPARA) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {kFund, 48201, june(15), 600.0, 7001});

        commitment(48102, 4812, 48102, june(1), 30000, QStringLiteral("DEVOLUÇÃO DE CAUÇÃO"), {});
        order(48202, june(18), 48102, 1, 30000);
        split(48304, 48202, 48102, 48102, 1, june(18), 30000, 4804, kAplicacao);

        commitment(48103, 4814, 48103, june(1), 15000, QStringLiteral("ADIANTAMENTO PARA VIAGEM"), {});
        order(48203, june(19), 48103, 1, 15000);
        split(48305, 48203, 48103, 48103, 1, june(19), 15000, 4803, kCaixa);
    }

    // Annulments of June: the devolution of 100,00 of the health fund's
    // payment, through its transfer; and the annulment of 50,00 of the RPPS
    // payment by an order that pays the installment annulling the first.
    void annulments()
    {
        // The commitment names transfer 483, which is only inserted a few lines below.
        commitment(48104, 4816, 48104, june(1), 50000, QStringLiteral("APLICAÇÃO DO REPASSE DO FNS"), 483);
        order(48204, june(5), 48104, 1, 50000);
        split(48306, 48204, 48104, 48104, 1, june(5), 50000, 4802, kMovimento);
        // The transfer annuls split 48306 by its ID; installment 2 of -100,00 then leaves
        // commitment 48104 paid 400,00 net.
        transfer(483, june(28), -10000, QStringLiteral("DEVOLUÇÃO AO FNS"), 48306, {});
        order(48205, june(28), 48104, 2, -10000);
        split(48307, 48205, 48104, 48104, 2, june(28), -10000, 4802, kMovimento);

        // Installment 2 of -50,00 names installment 1 through NUMSUBA, which leaves commitment
        // 48101 paid 970,00 net.
        order(48206, june(29), 48101, 2, -5000, 1);
        split(48308, 48206, 48101, 48101, 2, june(29), -5000, 4801, kMovimento);
    }

    void remainder(int pkemp, int nempg, const QDate& day, qint64 cents, qint64 original, const QVariant& pkempa)
    {
        // Remainders are type 'EX' on the restos sheet, with a fixed classification from the
        // earlier year, and PKEMPA names their cancellation commitment.
        m_c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, VAORIGINAL, CODIF, "
                                   "REFORCO, PRODU, CFPRO_ANT, CATEC_ANT, CATEC_ANT2, CODLO_ANT, PKEMPA) "
                                   "VALUES (?, ?, ?, ?, 'EX', ?, ?, ?, 'N', ?, '10.301.0011.2006', '3.3.90.30.00', "
                                   "'3.3.90.30.00', '010301', ?)"),
                    {pkemp, kRestos, nempg, day, money(cents), money(original), m_codif,
                     QStringLiteral("MATERIAL DE CONSUMO"), pkempa});
    }
    // The cancellation of a remainder: a commitment of the month that the
    // remainder names.
    void cancellation(int pkemp, const QDate& day, qint64 cents)
    {
        // The cancellation's NEMPG repeats its PKEMP, and it is written without a product text.
        m_c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, REFORCO) "
                                   "VALUES (?, ?, ?, ?, 'OR', ?, ?, 'N')"),
                    {pkemp, kRestos, pkemp, day, money(cents), m_codif});
    }

    // Remainders of 2014 (paid 300,00 and cancelled 0,50 in June) and of 2015
    // (paid 100,00 and cancelled 10,00 in January).
    void remainders()
    {
        // This one is worth 900,00 out of an original 1.000,00; after 300,00 paid and 0,50
        // cancelled, 599,50 remain.
        remainder(48401, 214, QDate(2014, 8, 12), 90000, 100000, 48402);
        cancellation(48402, june(24), -50);
        order(48207, june(16), 48401, 1, 30000);
        // The split takes the remainder's number 214 as NEMPG, not its PKEMP.
        split(48309, 48207, 48401, 214, 1, june(16), 30000, 4801, kMovimento);

        // Here the original equals the value; after 100,00 paid on the 20th and 10,00 cancelled on
        // the 25th, 290,00 remain.
        remainder(48403, 515, QDate(2015, 10, 5), 40000, 40000, 48404);
        cancellation(48404, QDate(2016, 1, 25), -1000);
        order(48208, QDate(2016, 1, 20), 48403, 1, 10000);
        split(48310, 48208, 48403, 515, 1, QDate(2016, 1, 20), 10000, 4801, kMovimento);
    }

    // Held by reference, so a Filler must not outlive the connection it writes through.
    Connection& m_c;
    int m_codif = 0;
};

} // namespace

void fillExtra(Connection& connection)
{
    // The temporary Filler writes through the caller's connection and commits nothing itself.
    Filler(connection).run();
}

} // namespace demo
