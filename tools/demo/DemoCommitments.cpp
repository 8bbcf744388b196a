/*
 * Fills the demo's expenditure of 2016 for three entities: suppliers, contracts, authorisers and
 * four expense sheets for each entity, then, for each month up to kDemoClosedMonth, commitments,
 * reinforcements, annulments, settlements with their notes, an advance with its devolution, and a
 * remainder of 2015 settled and partly annulled. Filler drives the whole pass and inserts the
 * rows; each commitment, settlement or annulment also goes to Journal, which writes the debit and
 * credit lines to CONDIA_TCE. All random values come from one generator seeded from the options,
 * in a fixed order of calls, so one seed always gives the same data. The sheets must exist before
 * the months, since every commitment names one of them.
 */
#include "demo/DemoCommitments.h"

#include "demo/DemoGeneration.h"
#include "demo/Random.h"
#include "demo/TaxNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

// Every date made for the months falls in this year; only the remainders carry dates of the year
// before.
constexpr int kYear = 2016;
// Entities are numbered 1 to kEntities, and kBudgets and kContractors are indexed by entity - 1.
constexpr int kEntities = 3;

// Amounts are kept as whole cents to the end, so halves and tenths are exact integer divisions;
// e.g. 123457 cents is 1234.57.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// A null pointer gives a null QVariant, so a missing text becomes NULL in the database instead of
// an empty string.
QVariant orNull(const char* text)
{
    return text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// company picks a CNPJ, CODTIP 1 and a state registration; otherwise a CPF, CODTIP 2 and no
// registration.
struct Supplier
{
    int codif;
    const char* name;
    bool company;
    const char* uf;
};
const Supplier kSuppliers[] = {
    {1601, "CONSTRUTORA VALE DO OESTE LTDA", true, "QV"},
    {1602, "DISTRIBUIDORA DE MEDICAMENTOS SÃO LUCAS LTDA", true, "QV"},
    {1603, "PAPELARIA E LIVRARIA CENTRAL ME", true, "QV"},
    {1604, "AUTO POSTO TREVO LTDA", true, "QV"},
    {1605, "TELECOMUNICAÇÕES DO BRASIL S.A.", true, "SP"},
    {1606, "MARIA APARECIDA DOS SANTOS", false, "QV"},
    {1607, "JOSÉ CARLOS PEREIRA", false, "QV"},
    {1608, "ANTÔNIO FERREIRA LIMA", false, "MG"},
};

// The allocation of each entity: programme, function, subfunction and project
// or activity of its running expenses, and of its works.
struct EntityBudget
{
    const char* power;
    const char* programme;
    const char* function;
    const char* subfunction;
    const char* activity;
    const char* worksProgramme;
    const char* worksFunction;
    const char* worksSubfunction;
    const char* project;
    const char* sourceCode; // FONCODIGO of the running expenses
    const char* sourceDetail;
    const char* oldAllocation; // CFPRO_ANT of the remainders of 2015
    const char* oldUnit;       // CODUNI_QV of the remainders (null: none kept)
};
// The third entity has no CODUNI_QV for its remainders, so that column is written NULL for it.
const EntityBudget kBudgets[kEntities] = {
    {"01", "0004", "04", "122", "2002", "0015", "15", "451", "1003", "00", "000", "04.122.0004.2002", "01"},
    {"02", "0001", "01", "031", "2001", "0001", "01", "031", "1002", "00", "000", "01.031.0001.2001", "01"},
    {"01", "0010", "10", "301", "2005", "0010", "10", "302", "1004", "14", "008", "10.301.0010.2005", nullptr},
};

// Sheets of each entity: 1 services, 2 materials, 3 works, 4 remainders.
int sheetOf(int entity, int kind)
{
    // Kinds run from 1 to 4, so each entity's sheets are ten apart; e.g. entity 2, works (kind 3)
    // gives 16023.
    return 16000 + entity * 10 + kind;
}

// The procurement texts the commitments made without contract take, month
// after month.
const char* const kLicit[] = {
    "DISPENSA",          "MAT / SERV - CONVITE", "PREGÃO PRESENCIAL", "OUTRO NÃO APLICÁVEL",
    "MAT / SERV - TOMADA", "LICITAÇÃO",          "PREGÃO ELETRÔNICO", "DISPENSA (ART. 24)",
};

// The contract of each entity, its supplier and the procurement text the
// commitment under it carries.
const char* const kContractLicit[kEntities] = {"PREGÃO ELETRÔNICO", "DISPENSA", "INEXIGIBILIDADE"};
// Indexed like kContractLicit; each code is one of kSuppliers, and the commitment under the
// contract is made to it.
const int kContractors[kEntities] = {1605, 1603, 1602};

// The kinds of documents of the settlements without note, month after month.
const char* const kDocuments[] = {"RECIBO", "FOLHA DE PAGAMEN", "DIÁRIA", "BILHETE PASSAGEM", "CONTRATO", "OUTROS"};

// The journal of the commitments and settlements: each operation posts a
// debit and a credit line naming the commitment and, for settlements, the
// commitment and the settlement's sub-number.
class Journal
{
public:
    // Numbering continues after the highest SEQUENCIA already present, or starts at 1 on an empty
    // table, so lines posted by other fillers are not overwritten.
    explicit Journal(Connection& c) : m_c(c)
    {
        platform::db::Query q = c.query(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_TCE"));
        q.execute();
        if (q.next())
            m_sequence = q.value(0).toInt();
        q.close();
    }

    // A commitment moves the amount from available credit to credit committed and not yet settled.
    void commitment(int entity, const QDate& day, int pkemp, qint64 cents, const QString& history)
    {
        post(entity, day, QStringLiteral("2.R.001"), pkemp, QString::number(pkemp), cents, history, "622110000",
             "CRÉDITO DISPONÍVEL", "622130100", "CRÉDITO EMPENHADO A LIQUIDAR");
    }
    // The reverse of commitment, with the same amount taken as positive.
    void annulment(int entity, const QDate& day, int pkemp, qint64 cents, const QString& history)
    {
        post(entity, day, QStringLiteral("2.R.002"), pkemp, QString::number(pkemp), cents, history, "622130100",
             "CRÉDITO EMPENHADO A LIQUIDAR", "622110000", "CRÉDITO DISPONÍVEL");
    }
    // The key names the settlement as "commitment.sub-number"; e.g. 180601 and 2 give "180601.2".
    void settlement(int entity, const QDate& day, int pkemp, int numsub, qint64 cents, const QString& history)
    {
        post(entity, day, QStringLiteral("3.R.004"), pkemp, QStringLiteral("%1.%2").arg(pkemp).arg(numsub), cents,
             history, "622130100", "CRÉDITO EMPENHADO A LIQUIDAR", "622130300",
             "CRÉDITO EMPENHADO LIQUIDADO A PAGAR");
    }
    // Moves the amount back from settled to committed; the callers post it themselves, since
    // settle posts only positive settlements.
    void settlementAnnulment(int entity, const QDate& day, int pkemp, int numsub, qint64 cents, const QString& history)
    {
        post(entity, day, QStringLiteral("3.R.005"), pkemp, QStringLiteral("%1.%2").arg(pkemp).arg(numsub), cents,
             history, "622130300", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR", "622130100",
             "CRÉDITO EMPENHADO A LIQUIDAR");
    }

private:
    // Both lines share the event, key and history; the first carries the whole amount as debit,
    // the second as credit, so each operation balances.
    void post(int entity, const QDate& day, const QString& event, int pkemp, const QString& key, qint64 cents,
              const QString& history, const char* debit, const char* debitTitle, const char* credit,
              const char* creditTitle)
    {
        insert(entity, day, event, pkemp, key, history, debit, debitTitle, money(cents), money(0));
        insert(entity, day, event, pkemp, key, history, credit, creditTitle, money(0), money(cents));
    }

    void insert(int entity, const QDate& day, const QString& event, int pkemp, const QString& key,
                const QString& history, const char* account, const char* title, const QVariant& debit,
                const QVariant& credit)
    {
        // IE is always 3, and the history fills both HISTO and DISCRI.
        m_c.execute(QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, TITCO, HISTO, DISCRI, DEBIT, "
                                   "CREDI, IE, EVENTO, CHAVE, PKEMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 3, ?, ?, ?)"),
                    {++m_sequence, entity, day, QString::fromLatin1(account), QString::fromUtf8(title), history,
                     history, debit, credit, event, key, pkemp});
    }

    Connection& m_c;
    int m_sequence = 0;
};

class Filler
{
public:
    // The seed is mixed with a constant, so this filler draws a sequence apart from any other
    // filler seeded from the same options.
    Filler(Connection& c, const Options& options) : m_c(c), m_random(options.seed ^ 0x4d32u), m_journal(c) {}

    // The months run entity by entity; an entity with no works (or no works register at all, when
    // the vector is empty) gets 0 and so no works commitment.
    void run()
    {
        suppliers();
        contracts();
        authorisers();
        sheets();
        const std::vector<int> works = worksOfEntities();
        for (int entity = 1; entity <= kEntities; ++entity) {
            for (int month = 1; month <= kDemoClosedMonth; ++month)
                month_(entity, month, works.size() >= static_cast<std::size_t>(entity) ? works[entity - 1] : 0);
        }
    }

private:
    void suppliers()
    {
        for (const Supplier& s : kSuppliers) {
            // The CNPJ gets the branch digits 0001 after its eight random ones. Every draw here
            // shifts all the values drawn after it, so reordering these lines changes the whole
            // demo.
            const QString taxNumber =
                s.company ? cnpjFrom(m_random.digits(8) + QStringLiteral("0001")) : cpfFrom(m_random.digits(9));
            const QString cep = m_random.digits(5) + u'-' + m_random.digits(3);
            const QString inest = s.company ? m_random.digits(9) : QString();
            const QString nim = m_random.digits(6);
            // CODIF is the fixed code of kSuppliers, which the contracts and commitments refer to
            // by number.
            m_c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, INEST, NIM, CEP, UF) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {s.codif, QString::fromUtf8(s.name), s.company ? 1 : 2, taxNumber,
                         inest.isEmpty() ? QVariant() : QVariant(inest), nim, cep, QString::fromLatin1(s.uf)});
        }
    }

    // One contract of each entity: the prefecture's by electronic auction, the
    // chamber's by waiver of basis 02, the fund's by inexigibility.
    void contracts()
    {
        const QString sql = QStringLiteral(
            "INSERT INTO CONTRATOS (CODIGO, MODALIDADE_LIC, PROCLIC, NPROLI, FUNDAMENTACAOLEGAL, JUSTIFICATIVA, "
            "RAZAOESCOLHA, NUM_INSTRCONTRATO, TIPOCO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The codes 1601 to 1603 are the contracts the month's first commitment names as 1600 +
        // entity.
        m_c.execute(sql, {1601, QStringLiteral("13"), QStringLiteral("000012/16"), QStringLiteral("00123/2016"),
                          QVariant(), QVariant(), QVariant(), QStringLiteral("1"), QStringLiteral("02")});
        m_c.execute(sql, {1602, QStringLiteral("10"), QVariant(), QStringLiteral("00031/2016"), QStringLiteral("02"),
                          QStringLiteral("VALOR INFERIOR AO LIMITE DE DISPENSA PARA SERVIÇOS COMUNS"),
                          QStringLiteral("MENOR PREÇO ENTRE TRÊS ORÇAMENTOS"), QStringLiteral("CT-2/2016"),
                          QStringLiteral("01")});
        m_c.execute(sql, {1603, QStringLiteral("11"), QStringLiteral("000007/16"), QStringLiteral("00077/2016"),
                          QStringLiteral("01"), QStringLiteral("FORNECEDOR EXCLUSIVO DO MEDICAMENTO"),
                          QStringLiteral("REPRESENTANTE EXCLUSIVO NA REGIÃO"), QStringLiteral("3"),
                          QStringLiteral("03")});
    }

    // Who authorises expenditure in each unit; the prefecture's unit lists its
    // mayor and, after him, the secretary.
    void authorisers()
    {
        // Every authoriser is in unit 01; the codes are the entity numbers 1 to 3, plus 10 for the
        // secretary.
        const QString sql = QStringLiteral(
            "INSERT INTO TABAUTORIZADOR (CODIGO, PODER, ORGAO, UNIDADE, CPF, NOME) VALUES (?, ?, ?, '01', ?, ?)");
        const char* const names[] = {"ROBERTO ALVES MACHADO", "LUIZA HELENA CAMPOS", "FERNANDO DIAS ROCHA"};
        for (int entity = 1; entity <= kEntities; ++entity)
            m_c.execute(sql, {entity, QString::fromLatin1(kBudgets[entity - 1].power), organ(entity),
                              cpfFrom(m_random.digits(9)), QString::fromUtf8(names[entity - 1])});
        // The secretary's power and organ are those of entity 1, so that unit has two authorisers.
        m_c.execute(sql, {10, QStringLiteral("01"), organ(1), cpfFrom(m_random.digits(9)),
                          QStringLiteral("SECRETÁRIO DE ADMINISTRAÇÃO")});
    }

    // Two digits padded with zeros; e.g. 3 gives "03".
    static QString organ(int entity) { return QStringLiteral("%1").arg(entity, 2, 10, QChar(u'0')); }

    void sheets()
    {
        // Every sheet has modality 90, source group 1 and unit 01; the remaining columns come from
        // the budget of the entity and the kind of sheet.
        const QString sql = QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, VINGRUPO, EXTRA, BALCO, PODER, ORGAO, UNIDADE) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '90', ?, ?, '1', ?, ?, ?, ?, ?, ?, '01')");
        for (int entity = 1; entity <= kEntities; ++entity) {
            const EntityBudget& b = kBudgets[entity - 1];
            const QString power = QString::fromLatin1(b.power);
            const QString code = QString::fromLatin1(b.sourceCode);
            const QString detail = QString::fromLatin1(b.sourceDetail);
            // Only the services sheet takes the entity's own source code and detail; the other
            // three sheets use 00 and 000.
            m_c.execute(sql, {sheetOf(entity, 1), entity, b.programme, b.function, b.subfunction, b.activity,
                              QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("39"), QStringLiteral("00"), code,
                              detail, QStringLiteral("N"), QStringLiteral("333903900"), power, organ(entity)});
            m_c.execute(sql, {sheetOf(entity, 2), entity, b.programme, b.function, b.subfunction, b.activity,
                              QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("01"),
                              QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("N"),
                              QStringLiteral("333903000"), power, organ(entity)});
            // The works sheet uses the works allocation and category 4, which commitment() repeats
            // for every commitment on kind 3.
            m_c.execute(sql, {sheetOf(entity, 3), entity, b.worksProgramme, b.worksFunction, b.worksSubfunction,
                              b.project, QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("51"),
                              QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("N"),
                              QStringLiteral("344905100"), power, organ(entity)});
            // Remainders of 2015: the allocation is the commitment's own.
            m_c.execute(sql, {sheetOf(entity, 4), entity, QVariant(), QVariant(), QVariant(), QVariant(),
                              QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("39"), QStringLiteral("00"),
                              QStringLiteral("00"), QStringLiteral("000"), QStringLiteral("S"),
                              QStringLiteral("321110000"), power, organ(entity)});
        }
    }

    // The first works of each entity, when the works register holds any.
    std::vector<int> worksOfEntities()
    {
        // Stays empty when CADOBRA is not a table of this database, so run passes 0 for every
        // entity.
        std::vector<int> works;
        // RDB$RELATIONS is Firebird's table of relations, so the check finds CADOBRA without
        // querying a missing table.
        platform::db::Query exists = m_c.query(
            QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CADOBRA'"));
        exists.execute();
        const bool registered = exists.next() && exists.value(0).toInt() > 0;
        exists.close();
        if (!registered)
            return works;
        platform::db::Query q =
            m_c.query(QStringLiteral("SELECT MIN(SEQUENCIAL) FROM CADOBRA WHERE EMPRESA = ?"));
        // The one prepared query runs once for each entity and is closed each time; an entity with
        // no works gets 0.
        for (int entity = 1; entity <= kEntities; ++entity) {
            q.execute({entity});
            works.push_back(q.next() && !q.isNull(0) ? q.value(0).toInt() : 0);
            q.close();
        }
        return works;
    }

    // Items stay below 100 and months below 13, so each entity, month and item gives its own
    // number; e.g. entity 2, June, item 3 is 180603. The remainders use 150000 upwards and never
    // meet this range.
    int pkemp(int entity, int month, int item) const { return 160000 + entity * 10000 + month * 100 + item; }

    QDate day(int month, int d) const { return QDate(kYear, month, d); }

    // Filled by aggregate initialisation in month_, in the order of the fields, so the fields must
    // not be reordered.
    struct Commitment
    {
        int item;
        int kind; // of the sheet
        int codif;
        int day;
        qint64 cents; // negative for an annulment
        QString produ;
        QVariant licit = {};
        QVariant contract = {};
        QVariant works = {};
        const char* tpem = "OR";
        int pkempa = 0;      // the commitment annulled, reinforced or returned
        int nempgItem = 0;   // the item whose number an annulment carries
    };

    // NEMPG is month * 10 plus the item, or plus nempgItem for an annulment, so an annulment
    // shares the number of the commitment it annuls; e.g. June, item 10 annulling 2 gives 62, as
    // item 2 does. HISTO is the text cut to 200 characters, and PROC is e.g. "603/2016".
    void commitment(int entity, int month, const Commitment& k)
    {
        const int p = pkemp(entity, month, k.item);
        const QString category = k.kind == 3 ? QStringLiteral("4") : QStringLiteral("3");
        m_c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, LICIT, "
                                   "PRODU, CATEGORIA, GRUPO, CONTRATO, CODOBRA, PROC, REFORCO, PKEMPA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)"),
                    {p, sheetOf(entity, k.kind), month * 10 + (k.nempgItem ? k.nempgItem : k.item), day(month, k.day),
                     QString::fromLatin1(k.tpem), money(k.cents), k.codif, k.produ.left(200), k.licit, k.produ,
                     category, category, k.contract, k.works, QStringLiteral("%1/2016").arg(month * 100 + k.item),
                     k.pkempa ? QVariant(pkemp(entity, month, k.pkempa)) : QVariant()});
        // A positive amount is posted under pkempa when set, so a reinforcement adds to the
        // reinforced commitment's key; a negative one is posted as an annulment of this
        // commitment's own number, with the amount made positive.
        if (k.cents > 0)
            m_journal.commitment(entity, day(month, k.day), k.pkempa ? pkemp(entity, month, k.pkempa) : p, k.cents,
                                 k.produ.left(200));
        else
            m_journal.annulment(entity, day(month, k.day), p, -k.cents, k.produ.left(200));
    }

    // A negative amount is an annulment of the settlement numsuba; it is inserted but not posted,
    // and the caller posts it.
    void settle(int entity, int p, int numsub, const QDate& date, qint64 cents, const char* doc, const QString& produ,
                const QVariant& numsuba = {}, const QVariant& numerodoc = {})
    {
        // A document number typed by the caller is kept; invoices, annulments and settlements
        // without a document keep it too, even when null. Any other document gets the next of
        // m_document, seven apart, so the first is 16000007.
        m_c.execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC, NUMERODOC) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {p, numsub, numsuba, date, money(cents), produ, orNull(doc),
                     numerodoc.isValid() || cents < 0 || !doc || QByteArray(doc) == "NOTA FISCAL"
                         ? numerodoc
                         : QVariant(qlonglong(m_document += 7))});
        if (cents > 0)
            m_journal.settlement(entity, date, p, numsub, cents, produ);
    }

    void note(int p, int numsub, const QDate& date, qint64 cents)
    {
        // The access key is put together of fixed pieces and random digits, and no more than 44
        // characters of it are written.
        const QString key = QStringLiteral("52") + QStringLiteral("1606") + m_random.digits(14) +
                            QStringLiteral("55001") + m_random.digits(9) + QStringLiteral("1") + m_random.digits(8) +
                            QStringLiteral("0");
        m_c.execute(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, NFE_CHAVE_ACESSO) "
                                   "VALUES (?, ?, ?, 'A', ?, ?, ?)"),
                    {p, numsub, QString::number(m_random.between(1000, 99999)), date, money(cents), key.left(44)});
    }

    // Days are fixed for each operation, so within a month the order of the dates does not follow
    // the order of the inserts. Every pkemp here is built for this entity and month.
    void month_(int entity, int month, int works)
    {
        const EntityBudget& b = kBudgets[entity - 1];
        // The competence as shown in the histories, e.g. "06/2016".
        const QString monthText = QDate(kYear, month, 1).toString(QStringLiteral("MM/yyyy"));

        // 1: under the entity's contract; 3: its reinforcement.
        const qint64 contracted = m_random.between(800000, 2500000);
        const int p1 = pkemp(entity, month, 1);
        QString produ1 = QStringLiteral("PRESTAÇÃO DE SERVIÇOS CONFORME CONTRATO - COMPETÊNCIA ") + monthText;
        // Only the closed month's text runs over several lines, and its HISTO is then cut at 200
        // characters.
        if (month == kDemoClosedMonth)
            produ1 += QStringLiteral("\r\nSERVIÇOS PRESTADOS NAS UNIDADES DA ENTIDADE, COM FORNECIMENTO DE MATERIAL, "
                                     "MÃO DE OBRA E EQUIPAMENTOS NECESSÁRIOS À EXECUÇÃO, CONFORME TERMO DE "
                                     "REFERÊNCIA E PROPOSTA VENCEDORA DO PROCESSO ADMINISTRATIVO.\r\nFISCAL DO "
                                     "CONTRATO DESIGNADO POR PORTARIA.");
        const int contractor = kContractors[entity - 1];
        // Item 1 is on the services sheet, carries the contract 1600 + entity and the procurement
        // text of that contract.
        commitment(entity, month,
                   {1, 1, contractor, 3, contracted, produ1, QString::fromUtf8(kContractLicit[entity - 1]),
                    1600 + entity});
        // Item 3 names item 1 in PKEMPA, so its journal lines fall under item 1's number.
        commitment(entity, month,
                   {3, 1, contractor, 9, m_random.between(10000, 90000), QStringLiteral("REFORÇO DO EMPENHO"),
                    QVariant(), QVariant(), QVariant(), "OR", 1});
        // commitment() always writes REFORCO as 'N', so the flag is set after the insert.
        m_c.execute(QStringLiteral("UPDATE DESPES SET REFORCO = 'S' WHERE PKEMP = ?"), {pkemp(entity, month, 3)});

        // 2 and 6: by procurement text, on the materials sheet.
        const qint64 bought = m_random.between(50000, 400000);
        const int p2 = pkemp(entity, month, 2);
        // The seller turns through the codes 1602 to 1607, and the text through kLicit, both by
        // month + entity.
        const int seller = 1602 + (month + entity) % 6;
        commitment(entity, month,
                   {2, 2, seller, 4, bought, QStringLiteral("AQUISIÇÃO DE MATERIAL DE CONSUMO - ") + monthText,
                    QString::fromUtf8(kLicit[(month + entity) % std::size(kLicit)])});
        const qint64 waived = m_random.between(30000, 150000);
        const int p6 = pkemp(entity, month, 6);
        // The repairer turns through 1606 to 1608, which are all persons.
        const int repairer = 1606 + month % 3;
        commitment(entity, month,
                   {6, 2, repairer, 5, waived, QStringLiteral("SERVIÇOS DE MANUTENÇÃO DE PEQUENO VALOR - ") + monthText,
                    QStringLiteral("DISPENSA")});

        // 4: the entity's works, by competition.
        int p4 = 0;
        qint64 worksValue = 0;
        // Works commitments go to 1601 on the works sheet and carry the works number as text in
        // CODOBRA.
        if (works > 0) {
            p4 = pkemp(entity, month, 4);
            worksValue = m_random.between(1000000, 5000000);
            commitment(entity, month,
                       {4, 3, 1601, 6, worksValue, QStringLiteral("EXECUÇÃO DE OBRA - MEDIÇÃO DE ") + monthText,
                        QStringLiteral("MAT / SERV - CONCORRENCIA"), QVariant(), QString::number(works)});
        }

        // 7: an advance, settled twice.
        const int p7 = pkemp(entity, month, 7);
        const qint64 advance = m_random.between(40000, 90000);
        // TPEM AD marks it as an advance; its devolution below is of type DA.
        commitment(entity, month,
                   {7, 1, 1607, 7, advance, QStringLiteral("ADIANTAMENTO PARA DESPESAS DE VIAGEM"),
                    QStringLiteral("OUTRO NÃO APLICÁVEL"), QVariant(), QVariant(), "AD"});

        // Settlements of every kind of document, with and without notes.
        settle(entity, p1, 1, day(month, 10), contracted / 2, "NOTA FISCAL",
               QStringLiteral("LIQUIDAÇÃO DA PRIMEIRA PARCELA - ") + monthText);
        // The first part of item 1 always has its invoice note; the second only in even months, so
        // odd months hold an invoice settlement without a note.
        note(p1, 1, day(month, 10), contracted / 2);
        settle(entity, p1, 2, day(month, 15), contracted / 4, "NOTA FISCAL",
               QStringLiteral("LIQUIDAÇÃO DA SEGUNDA PARCELA - ") + monthText);
        if (month % 2 == 0)
            note(p1, 2, day(month, 15), contracted / 4);
        // Nine tenths are settled, e.g. 100000 settles 90000; the tenth is the partial annulment
        // of item 10 below. The document comes from kDocuments, which has no invoice, so it always
        // gets a generated number.
        settle(entity, p2, 1, day(month, 12), bought - bought / 10,
               kDocuments[(month + entity) % std::size(kDocuments)],
               QStringLiteral("LIQUIDAÇÃO DE MATERIAL ENTREGUE - ") + monthText);
        // waived is at least 30000, so this amount stays positive.
        settle(entity, p6, 1, day(month, 13), waived - 10000, "RECIBO",
               QStringLiteral("LIQUIDAÇÃO DE SERVIÇO PRESTADO - ") + monthText);
        if (p4) {
            settle(entity, p4, 1, day(month, 18), worksValue / 3, "NOTA FISCAL",
                   QStringLiteral("MEDIÇÃO DA OBRA - ") + monthText);
            note(p4, 1, day(month, 18), worksValue / 3);
        }
        // The second part takes the remainder of the halving, so the two parts add up to the
        // advance; e.g. 45001 gives 22500 and 22501.
        const qint64 firstHalf = advance / 2;
        settle(entity, p7, 1, day(month, 8), firstHalf, "RECIBO", QStringLiteral("ADIANTAMENTO - PRIMEIRA PARTE"));
        settle(entity, p7, 2, day(month, 11), advance - firstHalf, "RECIBO",
               QStringLiteral("ADIANTAMENTO - SEGUNDA PARTE"));

        // Annulments of commitments: two of the materials sheet on one day,
        // one of them again on the next.
        commitment(entity, month,
                   {10, 2, seller, 20, -(bought / 10), QStringLiteral("ANULAÇÃO PARCIAL DO EMPENHO"), QVariant(),
                    QVariant(), QVariant(), "OR", 2, 2});
        // Items 11 and 12 annul 5000 and 2500 of item 6, both carrying item 6's NEMPG.
        commitment(entity, month,
                   {11, 2, repairer, 20, -5000, QStringLiteral("ANULAÇÃO DE SALDO DO EMPENHO"), QVariant(), QVariant(),
                    QVariant(), "OR", 6, 6});
        commitment(entity, month,
                   {12, 2, repairer, 21, -2500, QStringLiteral("ANULAÇÃO DE SALDO DO EMPENHO"), QVariant(), QVariant(),
                    QVariant(), "OR", 6, 6});

        // 8: the devolution of part of the advance, naming its second settlement.
        const int p8 = pkemp(entity, month, 8);
        // A third of the second part; e.g. 22501 returns 7500.
        const qint64 returned = (advance - firstHalf) / 3;
        commitment(entity, month,
                   {8, 1, 1607, 26, -returned, QStringLiteral("DEVOLUÇÃO DE ADIANTAMENTO"), QVariant(), QVariant(),
                    QVariant(), "DA", 7});
        // The devolution carries the number of its own receipt.
        settle(entity, p8, 1, day(month, 26), -returned, "RECIBO", QStringLiteral("DEVOLUÇÃO DE ADIANTAMENTO"), 2,
               QVariant(qlonglong(month * 1000 + entity * 100 + 8)));
        // The devolution reverses the settlement 2 of the advance in the journal, not a settlement
        // of item 8.
        m_journal.settlementAnnulment(entity, day(month, 26), p7, 2, returned,
                                      QStringLiteral("DEVOLUÇÃO DE ADIANTAMENTO"));

        // An ordinary settlement annulment: part of the settlement of 6.
        settle(entity, p6, 2, day(month, 24), -5000, "RECIBO", QStringLiteral("ANULAÇÃO PARCIAL DA LIQUIDAÇÃO"), 1);
        // Reverses 5000 of the first settlement of 6, named by NUMSUBA 1.
        m_journal.settlementAnnulment(entity, day(month, 24), p6, 1, 5000,
                                      QStringLiteral("ANULAÇÃO PARCIAL DA LIQUIDAÇÃO"));

        // A remainder of 2015 settled in the month, and part of it annulled.
        const int pr = 150000 + entity * 100 + month;
        const qint64 remainder = m_random.between(60000, 300000);
        // The commitment itself is not posted to the journal; only its settlement and annulment
        // are. CODLO_ANT joins power, organ and 01, e.g. "020201" for entity 2.
        m_c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, PRODU, "
                                   "REFORCO, CFPRO_ANT, CATEC_ANT, CODUNI_QV, CODLO_ANT, FRG, FRC, VINGRUPO) "
                                   "VALUES (?, ?, ?, ?, 'OR', ?, ?, ?, ?, 'N', ?, '3.3.90.39.00', ?, ?, '1', '00', "
                                   "'000')"),
                    {pr, sheetOf(entity, 4), 900 + month, QDate(2015, 11, 10 + month), money(remainder),
                     1603 + month % 2, QStringLiteral("SERVIÇOS DE 2015 INSCRITOS EM RESTOS A PAGAR"),
                     QStringLiteral("SERVIÇOS DE 2015 INSCRITOS EM RESTOS A PAGAR"),
                     QString::fromLatin1(b.oldAllocation), orNull(b.oldUnit),
                     QString::fromLatin1(b.power) + organ(entity) + QStringLiteral("01")});
        // Odd months settle it by receipt with a generated number, even months by invoice with a
        // note.
        settle(entity, pr, 1, day(month, 16), remainder, month % 2 ? "RECIBO" : "NOTA FISCAL",
               QStringLiteral("LIQUIDAÇÃO DE RESTOS A PAGAR DE 2015"));
        if (month % 2 == 0)
            note(pr, 1, day(month, 16), remainder);
        settle(entity, pr, 2, day(month, 25), -(remainder / 5), month % 2 ? "RECIBO" : "NOTA FISCAL",
               QStringLiteral("ANULAÇÃO PARCIAL DE RESTOS A PAGAR"), 1);
        // The fifth annulled, e.g. 60000 gives 12000, is taken off settlement 1 in the journal.
        m_journal.settlementAnnulment(entity, day(month, 25), pr, 1, remainder / 5,
                                      QStringLiteral("ANULAÇÃO PARCIAL DE RESTOS A PAGAR"));
    }

    Connection& m_c;
    Random m_random;
    Journal m_journal;
    // The numbers of the documents other than invoices, as the staff typed them.
    qlonglong m_document = 16000000;
};

} // namespace

// One Filler makes one pass over every entity and month, with its journal numbering continued from
// the lines already in CONDIA_TCE.
void fillCommitments(Connection& connection, const Options& options)
{
    Filler(connection, options).run();
}

} // namespace demo
