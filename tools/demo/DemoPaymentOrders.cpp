#include "demo/DemoPaymentOrders.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QVariant>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kFund = 3;
constexpr int kMonth = 6;

QDate june(int day)
{
    return QDate(2016, kMonth, day);
}

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// The fund's June commitments of the commitment demo, by item, and its
// remainder of 2015.
int pkemp(int item)
{
    return 160000 + kFund * 10000 + kMonth * 100 + item;
}
int nempg(int item)
{
    return kMonth * 10 + item;
}
constexpr int kRemainder = 150000 + kFund * 100 + kMonth;
constexpr int kRemainderNumber = 900 + kMonth;

// The fund's accounts of the generation demo: cash, the bank's current account
// and the savings bank's.
const QString kCash = QStringLiteral("3001");
const QString kBank = QStringLiteral("3002");
const QString kSavings = QStringLiteral("3003");
constexpr int kCashDetail = 93001;
constexpr int kBankDetail = 93002;
constexpr int kSavingsDetail = 93003;

// The sheet and commitment of the month's extra-budget payment: the INSS
// withheld from the contractor paid over.
constexpr int kExtraSheet = 16035;
constexpr int kExtraCommitment = 190650;

class Filler
{
public:
    explicit Filler(Connection& c) : m_c(c) {}

    void run()
    {
        // The demo of the commitments must have run: without its June
        // settlements there is nothing to pay.
        const qint64 s11 = settled(pkemp(1), 1);
        if (s11 <= 0)
            return;
        const qint64 s12 = settled(pkemp(1), 2);
        const qint64 s21 = settled(pkemp(2), 1);
        const qint64 s61 = settled(pkemp(6), 1) + settled(pkemp(6), 2);
        const qint64 s71 = settled(pkemp(7), 1);
        const qint64 s72 = settled(pkemp(7), 2);
        const qint64 sr = settled(kRemainder, 1) + settled(kRemainder, 2);

        details();
        withholdingSheets();

        // 36001: the contract's first installment, paid on two dates, INSS and
        // IRRF withheld; its second part by the cheque that also pays 36002.
        const qint64 inss = s11 * 11 / 100;
        const qint64 irrf = s11 * 15 / 1000;
        const qint64 net1 = s11 - inss - irrf;
        order(36001, june(22), s11, inss + irrf, june(20), "PAGAMENTO DA PRIMEIRA PARCELA DO CONTRATO");
        installment(pkemp(1), 1, s11, june(22), 1);
        link(36001, pkemp(1), 1);
        split(36001, pkemp(1), 1, nempg(1), kBank, kBankDetail, june(20), net1 / 2, QStringLiteral("850101"), "2");
        split(36001, pkemp(1), 1, nempg(1), kBank, kBankDetail, june(22), net1 - net1 / 2, QStringLiteral("850102"),
              "2");
        split(36001, pkemp(1), 1, nempg(1), kBank, kBankDetail, june(22), inss + irrf, QStringLiteral("DESCONTO"), "1");
        withhold(pkemp(1), 1, m_sheets.inss, inss);
        withhold(pkemp(1), 1, m_sheets.irrf, irrf);

        // 36002: the materials, by the same cheque 850102, ISSQN and other
        // consignments withheld.
        const qint64 iss = s21 * 2 / 100;
        const qint64 other = s21 / 100;
        order(36002, june(22), s21, iss + other, june(22), "PAGAMENTO DE MATERIAL DE CONSUMO");
        installment(pkemp(2), 1, s21, june(22), 1);
        link(36002, pkemp(2), 1);
        split(36002, pkemp(2), 1, nempg(2), kBank, kBankDetail, june(22), s21 - iss - other, QStringLiteral("850102"),
              "2");
        split(36002, pkemp(2), 1, nempg(2), kBank, kBankDetail, june(22), iss + other, QStringLiteral("DESCONTO"), "1");
        withhold(pkemp(2), 1, m_sheets.iss, iss);
        withhold(pkemp(2), 1, m_sheets.other, other);

        // 36003: the small services by transfer from the savings bank, its
        // document typed as "0", the servants' pension contribution withheld.
        const qint64 rpps = s61 / 100;
        order(36003, june(27), s61, rpps, june(27), "PAGAMENTO DE SERVIÇOS DE MANUTENÇÃO");
        installment(pkemp(6), 1, s61, june(27), 1);
        link(36003, pkemp(6), 1);
        split(36003, pkemp(6), 1, nempg(6), kSavings, kSavingsDetail, june(27), s61 - rpps, QStringLiteral("0"), "6");
        split(36003, pkemp(6), 1, nempg(6), kSavings, kSavingsDetail, june(27), rpps, QStringLiteral("DESCONTO"), "1");
        withhold(pkemp(6), 1, m_sheets.rpps, rpps);

        // 36004 and 36005: the advance, its first part in cash, its second by
        // a cheque whose number begins with a letter.
        order(36004, june(8), s71, 0, june(8), "ADIANTAMENTO PARA VIAGEM - PRIMEIRA PARTE");
        installment(pkemp(7), 1, s71, june(8), 1);
        link(36004, pkemp(7), 1);
        split(36004, pkemp(7), 1, nempg(7), kCash, kCashDetail, june(8), s71, QVariant(), "1");
        order(36005, june(11), s72, 0, june(11), "ADIANTAMENTO PARA VIAGEM - SEGUNDA PARTE");
        installment(pkemp(7), 2, s72, june(11), 2);
        link(36005, pkemp(7), 2);
        split(36005, pkemp(7), 2, nempg(7), kBank, kBankDetail, june(11), s72, QStringLiteral("A77"), "2");

        // 36006: the contract's second installment, paid only by withholding
        // other consignments.
        order(36006, june(23), s12, s12, june(23), "CONSIGNAÇÃO DA SEGUNDA PARCELA DO CONTRATO");
        installment(pkemp(1), 2, s12, june(23), 2);
        link(36006, pkemp(1), 2);
        split(36006, pkemp(1), 2, nempg(1), kBank, kBankDetail, june(23), s12, QStringLiteral("DESCONTO"), "1");
        withhold(pkemp(1), 2, m_sheets.other, s12);

        // 36007: the remainder of 2015 by transfer, its settlement registered
        // as the earlier year numbered it.
        order(36007, june(17), sr, 0, june(17), "PAGAMENTO DE RESTOS A PAGAR DE 2015");
        installment(kRemainder, 1, sr, june(17), 1);
        link(36007, kRemainder, 1);
        split(36007, kRemainder, 1, kRemainderNumber, kBank, kBankDetail, june(17), sr, QVariant(), "6");
        m_c.execute(QStringLiteral("INSERT INTO TCEQV_LIQRESTOS (EMPRESA, NUMEMP, NUMOP, NUMLIQ, DATALIQ, VALORLIQ) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {kFund, kRemainderNumber, 36007, 1512, QDate(2015, 12, 18), money(sr)});

        // 36008: the INSS withheld from the contractor paid over, an
        // extra-budget order by cheque from the INSS account's sheet.
        m_c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, EXTRA, BALCO, "
                                   "FICHA_EXTRA) VALUES (?, ?, '1', '14', '008', 'S', '218810000', ?)"),
                    {kExtraSheet, kFund, m_sheets.inssExtra});
        m_c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, PRODU, "
                                   "REFORCO) VALUES (?, ?, ?, ?, 'OR', ?, 1605, ?, ?, 'N')"),
                    {kExtraCommitment, kExtraSheet, 650, june(28), money(inss),
                     QStringLiteral("RECOLHIMENTO DO INSS RETIDO"), QStringLiteral("RECOLHIMENTO DO INSS RETIDO")});
        order(36008, june(28), inss, 0, june(28), "RECOLHIMENTO DO INSS RETIDO EM JUNHO");
        installment(kExtraCommitment, 1, inss, june(28), QVariant());
        link(36008, kExtraCommitment, 1);
        split(36008, kExtraCommitment, 1, 650, kBank, kBankDetail, june(28), inss, QStringLiteral("850108"), "2");

        // Annulling orders of the 29th: a tenth of the materials' payment and
        // the whole of the remainder's (the court's file states a remainder's
        // annulment as what the annulled order paid in the month). The INSS
        // paid over is not annulled.
        annul(36009, pkemp(2), nempg(2), 1, s21 / 10, 1);
        annul(36010, kRemainder, kRemainderNumber, 1, sr, 1);
    }

private:
    qint64 settled(int p, int numsub)
    {
        platform::db::Query q =
            m_c.query(QStringLiteral("SELECT VADEM FROM DESLIQ WHERE PKEMP = ? AND NUMSUB = ?"));
        q.execute({p, numsub});
        const qint64 cents = q.next() && !q.isNull(0) ? q.value(0).value<Currency>().cents() : 0;
        q.close();
        return cents;
    }

    // Each account's detail under the fund's source of health services.
    void details()
    {
        const QString sql = QStringLiteral(
            "INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, VINGRUPO, SALDOINICIAL) "
            "VALUES (?, ?, '1', '14', '008', 0)");
        m_c.execute(sql, {kCashDetail, kCash});
        m_c.execute(sql, {kBankDetail, kBank});
        m_c.execute(sql, {kSavingsDetail, kSavings});
    }

    // A revenue sheet of the fund for each kind of withholding, on the fund's
    // extra-budget sheet of the court's type and subtype.
    void withholdingSheets()
    {
        m_sheets.inss = withholdingSheet(93101, 1, 1, &m_sheets.inssExtra);
        m_sheets.irrf = withholdingSheet(93102, 1, 3);
        m_sheets.iss = withholdingSheet(93103, 1, 4);
        m_sheets.rpps = withholdingSheet(93104, 1, 2);
        m_sheets.other = withholdingSheet(93105, 1, 6);
    }

    int withholdingSheet(int ficha, int type, int subtype, QVariant* extraOf = nullptr)
    {
        platform::db::Query q = m_c.query(QStringLiteral(
            "SELECT FIRST 1 E.EXTRA FROM EXTRA E JOIN TIPO_EXTRA T ON T.CODIGO = E.COD_TIPOEXTRA "
            "WHERE E.EMPRESA = ? AND T.CODTIPO = ? AND T.CODSUBTIPO = ? ORDER BY E.EXTRA"));
        q.execute({kFund, type, subtype});
        const QVariant extra = q.next() ? q.value(0) : QVariant();
        q.close();
        if (extraOf)
            *extraOf = extra;
        m_c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
                                   "FICHA_EXTRA, EXTRA) VALUES (?, ?, '1', '14', '008', '000', ?, 'S')"),
                    {ficha, kFund, extra});
        return ficha;
    }

    void order(int ordpg, const QDate& paid, qint64 valor, qint64 desconto, const QDate& issued, const char* text)
    {
        m_c.execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG, PRODU, VALOR, DESCO, DATAE) "
                                   "VALUES (?, ?, 'S', ?, ?, ?, ?, ?)"),
                    {ordpg, kFund, paid, QString::fromUtf8(text), money(valor - desconto), money(desconto), issued});
    }

    void installment(int p, int numsub, qint64 valor, const QDate& paid, const QVariant& numliq,
                     const QVariant& numsuba = QVariant())
    {
        m_c.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG, NUMLIQ, NUMSUBA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {p, numsub, money(valor), money(valor), paid, numliq, numsuba});
    }

    void link(int ordpg, int p, int numsub)
    {
        m_c.execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, ?)"), {ordpg, p, numsub});
    }

    void split(int ordpg, int p, int numsub, int number, const QString& conta, int contad, const QDate& date,
               qint64 valor, const QVariant& cheque, const char* kind)
    {
        m_c.execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, ORDPGSEQ, PKEMP, NUMSUB, NEMPG, "
                                   "CONTA, CONTAD, DTLAN, VALOR, CHEQN, TIPODOCFINAN) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {++m_split, kFund, ordpg, ordpg, p, numsub, number, conta, contad, date, money(valor), cheque,
                     QString::fromLatin1(kind)});
    }

    void withhold(int p, int numsub, int ficha, qint64 valor)
    {
        m_c.execute(QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR, COMP, CONTA, CONTAD) "
                                   "VALUES (?, ?, ?, ?, 'S', ?, ?)"),
                    {p, numsub, ficha, money(valor), kBank, kBankDetail});
    }

    // An order annulling `valor` of installment `numsuba` of a commitment,
    // through an installment of its own that pays the same settlement.
    void annul(int ordpg, int p, int number, int numsuba, qint64 valor, const QVariant& numliq)
    {
        const int numsub = 50 + numsuba;
        order(ordpg, june(29), -valor, 0, june(29), "ANULAÇÃO PARCIAL DE PAGAMENTO");
        installment(p, numsub, -valor, june(29), numliq, numsuba);
        link(ordpg, p, numsub);
        split(ordpg, p, numsub, number, kBank, kBankDetail, june(29), -valor, QVariant(), "6");
    }

    struct Sheets
    {
        int inss = 0;
        QVariant inssExtra;
        int irrf = 0;
        int iss = 0;
        int rpps = 0;
        int other = 0;
    };

    Connection& m_c;
    Sheets m_sheets;
    int m_split = 936000;
};

} // namespace

void fillPaymentOrders(Connection& connection)
{
    Filler(connection).run();
}

} // namespace demo
