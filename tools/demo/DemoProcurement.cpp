/*
 * Seeds the procurement tables for each of the three entities from the fixed tables below.
 * Filler::fill first writes the shared rows: a flag on the customer rows, the purchase parameters,
 * the suppliers with their certificates, and the products. Then, entity by entity, it writes the
 * June auction decree and one process per entry of kKinds. Every number a process carries
 * (process, quotation, commission, item values) is derived from the entity and the kind's index,
 * so each run writes the same rows. Products and suppliers go in before the processes that cite
 * their codes.
 */
#include "demo/DemoProcurement.h"

#include "demo/TaxNumbers.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace demo {

using platform::db::Connection;

namespace {

// Entities are numbered 1 to kEntities, and the entity number feeds every derived key in
// process().
constexpr int kEntities = 3;

struct Supplier
{
    int codif;
    const char* name;
    int codtip; // 1 company, 2 person, 3 other
    // Null only for the cooperative (codtip 3), which gets no tax number at all.
    const char* digits; // the first digits of its tax number
};
// Each supplier's CODIF keys its proposal, result and bidder rows. Its position in this array is
// what kKinds.winners and the bidder rotation in process() index.
const Supplier kSuppliers[] = {
    {1701, "COMERCIAL HOSPITALAR BOA SAÚDE LTDA", 1, "457812360001"},
    {1702, "DISTRIBUIDORA ALIANÇA DE MATERIAIS LTDA", 1, "318264570001"},
    {1703, "PAPELARIA PONTO CERTO ME", 1, "726104380001"},
    {1704, "JOAQUIM NABUCO DE ASSIS", 2, "482915736"},
    {1705, "COOPERATIVA DOS AGRICULTORES FAMILIARES", 3, nullptr},
};

struct Product
{
    const char* cadpro;
    const char* description;
    const char* unit;
};
// Inserted into CADEST. A process refers to a product by its index here and stores that product's
// CADPRO.
const Product kProducts[] = {
    {"LIC001", "DIPIRONA SÓDICA 500MG COMPRIMIDO", "CX"},
    {"LIC002", "LUVA DE PROCEDIMENTO TAMANHO M", "CX"},
    {"LIC003", "PAPEL SULFITE A4 75G", "UN"},
    {"LIC004", "ÓLEO DIESEL S10", "L"},
    {"LIC005", "HORTIFRUTIGRANJEIROS DA AGRICULTURA FAMILIAR", "UN"},
};

// A process of June: its kind, modality text, products won (index into
// kProducts) by which suppliers (index into kSuppliers), and whether it is a
// price registry or a public call.
struct Kind
{
    const char* licit;
    // A -1 means the process has one item only. winners is indexed by item, except for the waiver,
    // whose two entries both win item 1.
    int products[2];
    int winners[2];
    int proposers; // suppliers that proposed
    bool registry;
    bool publicCall;
    // Null leaves ESPECIETCE empty, as for the invitation.
    const char* especie;
};
// The index of a kind here is k in process(). It sets the process number and dates, and it selects
// the kind-specific branches: k == 2 for the invitation's deadline, k == 3 for the split waiver,
// and k < 2 for an auction commission.
const Kind kKinds[] = {
    {"PREGÃO PRESENCIAL", {0, 1}, {0, 1}, 3, true, false, "1"},
    {"PREGÃO ELETRÔNICO", {2, -1}, {2, -1}, 2, false, false, "1"},
    {"MAT / SERV - CONVITE", {3, -1}, {1, -1}, 3, false, false, nullptr},
    {"DISPENSA", {0, -1}, {0, 3}, 2, false, false, "1"},
    {"INEXIGIBILIDADE", {4, -1}, {4, -1}, 1, false, true, "1"},
    {"MAT / SERV - CONCORRENCIA", {3, -1}, {2, -1}, 2, false, false, "2"},
};

// Holds only the connection; every insert goes straight through it, in the order fill() sets.
class Filler
{
public:
    explicit Filler(Connection& c) : m_c(c) {}

    void fill()
    {
        // Sets the procurement flag on every CADCLI row before any procurement row is written.
        m_c.execute(QStringLiteral("UPDATE CADCLI SET TCEQV_LICITACAO = '1'"));
        // A single PARAMCOPRAS row with key 1, written once for all entities.
        m_c.execute(QStringLiteral("INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1')"));
        // Suppliers and products go first because the processes refer to their CODIF and CADPRO
        // codes.
        suppliers();
        for (const Product& p : kProducts)
            m_c.execute(QStringLiteral("INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)"),
                        {QString::fromLatin1(p.cadpro), QString::fromUtf8(p.description), QString::fromLatin1(p.unit)});
        for (int entity = 1; entity <= kEntities; ++entity) {
            // The entity's June auction decree: number 2016000 + entity (2016001 for entity 1),
            // issued on 1 June and published on 3 June.
            m_c.execute(QStringLiteral("INSERT INTO CADDECRETOPREGAO (EMPRESA, NUMERO, TIPO, DATAEMISSAO, "
                                       "DATAPUBLICACAO) VALUES (?, ?, '2', ?, ?)"),
                        {entity, 2016000 + entity, QDate(2016, 6, 1), QDate(2016, 6, 3)});
            // Processes are written in kKinds order, so k also orders their dates within each
            // month.
            for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k)
                process(entity, k);
        }
    }

private:
    // Inserts each supplier with its certificates. Companies also get a state registration built
    // from their code.
    void suppliers()
    {
        for (const Supplier& s : kSuppliers) {
            // Stays null for the cooperative, which has neither kind of tax number.
            QVariant taxNumber;
            if (s.codtip == 1)
                taxNumber = cnpjFrom(QString::fromLatin1(s.digits));
            else if (s.codtip == 2)
                taxNumber = cpfFrom(QString::fromLatin1(s.digits));
            // INEST is built only for companies, from the code and the code modulo 1000: for 1701
            // it gives "10.1701.701-7".
            m_c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, INEST, UF) "
                                       "VALUES (?, ?, ?, ?, ?, 'QV')"),
                        {s.codif, QString::fromUtf8(s.name), s.codtip, taxNumber,
                         s.codtip == 1 ? QVariant(QStringLiteral("10.%1.%2-7").arg(s.codif).arg(s.codif % 1000))
                                       : QVariant()});
            // Companies keep every certificate; the person only the FGTS one.
            const char* kinds[] = {"01", "02", "03", "04", "05"};
            // Certificate i gets kind "0(i+1)" and number CODIF * 100 + i + 1 (170101 to 170105
            // for 1701). It is issued on the 10th of month i + 1. Kinds i < 3 end on the 10th of
            // July, August and September; the last two have no end date.
            for (int i = 0; i < 5; ++i) {
                if (s.codtip == 3 || (s.codtip == 2 && i != 1))
                    continue;
                m_c.execute(QStringLiteral("INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {s.codif, QString::fromLatin1(kinds[i]), QString::number(s.codif * 100 + i + 1),
                             QDate(2016, 1 + i, 10), i < 3 ? QVariant(QDate(2016, 7 + i, 10)) : QVariant()});
            }
        }
    }

    // Writes one whole process of kind k for an entity. In order: the process, its session,
    // publications and quotation, then each item with its winning proposals, the bidders, the
    // commission and its members, the two opinions and, for a price registry, its deadline.
    void process(int entity, int k)
    {
        const Kind& kind = kKinds[k];
        // Entity 2, kind 3 gives 204. The same number is the process key, the base of the
        // quotation number and the commission code.
        const int numlic = entity * 100 + k + 1;
        // Zero-padded to six digits: 204 becomes "000204/16".
        const QString proclic = QStringLiteral("%1/16").arg(entity * 100 + k + 1, 6, 10, QChar(u'0'));
        // Homologation falls on June 10 + k (10 to 15 June). DTREAL is three days earlier, and
        // DATAE is May 2 + k.
        const QDate homologacao(2016, 6, 10 + k);
        // PRAZOEX and PRAZOEXTP are 6 and "M" for the invitation (k == 2), and 12 and "D"
        // otherwise. NUMPRO is k + 1 in every entity, while NUMLIC carries the entity.
        m_c.execute(QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE, LICIT, COMP, DTHOM, DTREAL, NUMPRO, "
                                   "REGISTROPRECO, ESPECIETCE, DISCR, DISCR7, DISCR9, DETALHE, PRAZOEX, PRAZOEXTP, "
                                   "CHAMADAPUB) VALUES (?, ?, ?, ?, '3', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {numlic, entity, QDate(2016, 5, 2 + k), QString::fromUtf8(kind.licit), homologacao,
                     homologacao.addDays(-3), k + 1, kind.registry ? QStringLiteral("S") : QStringLiteral("N"),
                     kind.especie ? QVariant(QString::fromLatin1(kind.especie)) : QVariant(),
                     QStringLiteral("AQUISIÇÃO DE ") + QString::fromUtf8(kProducts[kind.products[0]].description) +
                         QStringLiteral(" PARA AS UNIDADES DA ENTIDADE"),
                     kind.registry ? QStringLiteral("Menor preço por item") : QStringLiteral("Desconto sobre tabela"),
                     QStringLiteral("EM ATÉ 30 DIAS APÓS A ENTREGA"),
                     QStringLiteral("Aquisição de pequeno valor, conforme pesquisa de preços anexa ao processo."),
                     k == 2 ? 6 : 12, k == 2 ? QStringLiteral("M") : QStringLiteral("D"),
                     kind.publicCall ? QStringLiteral("S") : QStringLiteral("N")});
        m_c.execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (?, ?)"), {numlic, proclic});
        m_c.execute(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (?, 1)"), {numlic});
        // Every process has its edict published; the waiver's ratification
        // is published a second time, later. The vehicle is stored as the
        // publications registry's list stores it: "2" for the state's
        // official gazette, the municipality's gazette by its own text.
        m_c.execute(QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL, DTPUB, TIPOPUBL, EDITAL) "
                                   "VALUES (?, 1, ?, ?, '2', '1')"),
                    {numlic, QString::number(numlic), QDate(2016, 5, 5 + k)});
        // CODPUBL 2 keeps this row apart from the edict's row, which has CODPUBL 1.
        if (k == 3)
            m_c.execute(QStringLiteral("INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL, DTPUB, TIPOPUBL, EDITAL) "
                                       "VALUES (?, 2, ?, ?, 'Diário Oficial do Município', '2')"),
                        {numlic, QString::number(numlic), QDate(2016, 6, 20)});
        // The quotation number pads NUMLIC to four digits (204 gives "0204/16"). It is dated April
        // 20 + k, before the process opens.
        const QString numorc = QStringLiteral("%1/16").arg(numlic, 4, 10, QChar(u'0'));
        m_c.execute(QStringLiteral("INSERT INTO CADORC (NUMORC, NUMLIC, DTORC) VALUES (?, ?, ?)"),
                    {numorc, numlic, QDate(2016, 4, 20 + k)});

        // Items 1 and 2 follow products[0] and products[1]; kinds with one product stop after item
        // 1.
        for (int i = 0; i < 2; ++i) {
            if (kind.products[i] < 0)
                continue;
            const int item = i + 1;
            // Quantity and unit price in cents grow with item and kind: for k = 1, item 1, the
            // quantity is 120 and the unit price 600 cents.
            const qint64 quantity = 100 * item + 20 * k;
            const qint64 unitCents = 350 + 125 * (k + item);
            // VAMED1 is the unit price in reais times 1.1: 600 * 11 / 1000.0 gives "6.60", against
            // a winning unit price of 6.00.
            m_c.execute(QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, ITEMP, ITEMORC, CADPRO, VAMED1, "
                                       "QUAN1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {numlic, item, item, item, item, QString::fromLatin1(kProducts[kind.products[i]].cadpro),
                         QString::number(unitCents * 11 / 1000.0, 'f', 2), quantity});
            // The quotation total is computed in integer cents before dividing: 600 * 120 / 100.0
            // gives "720.00".
            m_c.execute(QStringLiteral("INSERT INTO ICADORC (NUMORC, ITEM, QTD, VALOR) VALUES (?, ?, ?, ?)"),
                        {numorc, item, quantity, QString::number(unitCents * quantity / 100.0, 'f', 2)});
            // The waiver's item is split by two suppliers, each winning half.
            const bool split = k == 3;
            // One winner per item, or two for the waiver's item; the four inserts below repeat for
            // each winner.
            for (int w = 0; w < (split ? 2 : 1); ++w) {
                // For the waiver, w picks winners[0] and winners[1] (1701 and 1704); otherwise the
                // item index picks the winner.
                const int winner = kSuppliers[kind.winners[split ? w : i]].codif;
                // Halving happens in integer cents. For k = 3, item 1: 850 * 160 / 2 = 68000, so
                // each winner's VATOF is "680.00", and the two add up to the quotation's 1360.00.
                const qint64 total = unitCents * quantity / (split ? 2 : 1);
                m_c.execute(QStringLiteral("INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) "
                                           "VALUES (?, 1, ?, ?, ?, ?)"),
                            {numlic, winner, item, item, QStringLiteral("LOTE%1").arg(item, 4, 10, QChar(u'0'))});
                m_c.execute(QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, CODIF, ITEMP, ULT_SESSAO, SUBEM, VAUNF, "
                                           "VATOF) VALUES (?, ?, ?, 1, '1', ?, ?)"),
                            {numlic, winner, item, QString::number(unitCents / 100.0, 'f', 2),
                             QString::number(total / 100.0, 'f', 2)});
                // For the waiver's second winner, GANHOU holds winners[0]'s code; on every other
                // row it is the row's own supplier.
                m_c.execute(QStringLiteral("INSERT INTO VCADORC (NUMORC, ITEM, CODIF, GANHOU, VLRGANHOU) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {numorc, item, winner, w == 0 ? winner : kSuppliers[kind.winners[0]].codif,
                             QString::number(unitCents / 100.0, 'f', 2)});
                m_c.execute(QStringLiteral("INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (?, 1, ?)"),
                            {numlic, winner});
            }
            // The waiver's item also gets an allocation on sheet 16000 + entity * 10 + 2 (16012
            // for entity 1), for its full quantity and value.
            if (k == 3)
                m_c.execute(QStringLiteral("INSERT INTO ICADORC_FIC (NUMORC, ITEM, FICHA, QTD, VALOR) "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {numorc, item, 16000 + entity * 10 + 2, quantity,
                             QString::number(unitCents * quantity / 100.0, 'f', 2)});
        }
        // The bidders: the winners and, up to the proposers, the next suppliers.
        for (int b = 0; b < kind.proposers; ++b) {
            // Bidder b is supplier (winners[0] + b) mod 4. For example, the electronic auction
            // (winners[0] = 2, two proposers) gets 1703 and 1704. Index 4, the cooperative, is
            // never reached by this rotation.
            const int codif = kSuppliers[(kind.winners[0] + b) % 4].codif;
            m_c.execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (?, ?, ?)"),
                        {numlic, codif,
                         k == 3 ? QVariant(b == 0 ? QStringLiteral("Menor preço entre as cotações obtidas.")
                                                  : QStringLiteral("Fornecedor com entrega imediata."))
                                : QVariant()});
            // Bidders after the first also get a proposal on item 1. The upsert keeps one row per
            // supplier, session and item if the bidder already holds one.
            if (b >= 1)
                m_c.execute(QStringLiteral("UPDATE OR INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, "
                                           "LOTELIC) VALUES (?, 1, ?, 1, 1, 'LOTE0001') MATCHING (NUMLIC, SESSAO, CODIF, "
                                           "ITEMP)"),
                            {numlic, codif});
        }
        // The public call adds the cooperative as a credentialed bidder. The upsert updates its
        // row instead of duplicating it if it is already a bidder.
        if (kind.publicCall)
            m_c.execute(QStringLiteral("UPDATE OR INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (?, ?, ?) "
                                       "MATCHING (NUMLIC, CODIF)"),
                        {numlic, kSuppliers[4].codif, QStringLiteral("Credenciado na chamada pública.")});

        // The commission: an auctioneer and support team for the auctions, a
        // permanent commission otherwise.
        const int commission = numlic;
        // Kinds 0 and 1 are the auctions: their commission has type "E" and is led by the
        // auctioneer. The other kinds get type "P".
        const bool auction = k < 2;
        // The commission reuses numlic as its code, so each process has its own. PORTARIA is 10 +
        // entity * 3 + k (13 for entity 1, k 0), dated 4 January.
        m_c.execute(QStringLiteral("INSERT INTO COMISSAO (CODCOMISS, TIPO, PORTARIA, DATA) VALUES (?, ?, ?, ?)"),
                    {commission, auction ? QStringLiteral("E") : QStringLiteral("P"),
                     QString::number(10 + entity * 3 + k), QDate(2016, 1, 4)});
        m_c.execute(QStringLiteral("INSERT INTO LICITCOMISS (NUMLIC, CODCOMISS) VALUES (?, ?)"), {numlic, commission});
        const char* roles[] = {auction ? "Pregoeiro" : "Presidente", auction ? "Membro" : "Secretario", "Membro"};
        const char* names[] = {"RITA DE CÁSSIA MOURA", "PEDRO HENRIQUE LOBO", "SANDRA REGINA FARIAS"};
        const char* cpfs[] = {"318476259", "527193846", "846215397"};
        // The same three people sit on every commission, with roles that follow the commission
        // type.
        for (int m = 0; m < 3; ++m)
            m_c.execute(QStringLiteral("INSERT INTO MEMBROS (CODCOMISS, CPF, NOME, CARGO) VALUES (?, ?, ?, ?)"),
                        {commission, cpfFrom(QString::fromLatin1(cpfs[m])), QString::fromUtf8(names[m]),
                         QString::fromLatin1(roles[m])});

        // The legal opinion, by a lawyer registered with her CPF, and a
        // technical one by a company, which the opinion file leaves out.
        m_c.execute(QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECERRESPDOC, PARECERRESPTPDOC, "
                                   "PARECER, PARECERRESP) VALUES (?, ?, ?, 'C', 'J', 'LUCIANA BARROS TEIXEIRA')"),
                    {numlic, homologacao.addDays(-5), cpfFrom(QStringLiteral("615384927"))});
        // The technical opinion is dated one day after the legal one, four days before
        // homologation.
        m_c.execute(QStringLiteral("INSERT INTO PARECERLIC (NUMLIC, PARECERDT, PARECERRESPDOC, PARECERRESPTPDOC, "
                                   "PARECER, PARECERRESP) VALUES (?, ?, ?, 'J', 'T', 'ASSESSORIA TÉCNICA LTDA')"),
                    {numlic, homologacao.addDays(-4), cnpjFrom(QStringLiteral("204816370001"))});
        // Only the price registry (k == 0) gets this row, with a deadline one year after
        // homologation.
        if (kind.registry)
            m_c.execute(QStringLiteral("INSERT INTO REGPRECODOC (NUMLIC, DTPRAZO, ULTIMA) VALUES (?, ?, 'S')"),
                        {numlic, homologacao.addYears(1)});
    }

    // Borrowed from the caller, so Filler must not outlive the connection.
    Connection& m_c;
};

} // namespace

// Runs the whole fill on the caller's connection and opens no transaction of its own.
void fillProcurement(Connection& connection)
{
    Filler(connection).fill();
}

} // namespace demo
