/*
 * Fills the demo database with the activity of a larger municipality, growing the small town's
 * data by the scale in Options. Escala::run drives every step: it copies the plan's actions once
 * per extra region, registers the added entities through fillEntidades, splits the forecast into
 * bimonthly goals, and reads the current maximum of each key it numbers. It then opens bank
 * accounts, adds the chart accounts, and for each month up to kDemoClosedMonth posts commitments
 * with their settlement and payment, revenue deposits and other journal entries. The steps share
 * m_entities, built by readEntities and given accounts by accounts(), and the counters that
 * continue each table's keys, so the order in run is required.
 */
#include "demo/DemoEscala.h"

#include "demo/DemoBalancetes.h"
#include "demo/DemoData.h"
#include "demo/DemoQueries.h"
#include "demo/DemoEntidades.h"
#include "demo/DemoGeneration.h"
#include "demo/Random.h"
#include "demo/RowCopy.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace demo {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;

namespace {

// The year every date here is built in; the commitment's process number writes the same year as
// text.
constexpr int kYear = 2016;

// Wraps cents as a Currency value, which every amount column here receives.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// Indexed by month − 1 in revenue's history; it holds January to June.
const QStringList kMonthNames = {
    QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
    QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
};

// What the larger municipality buys: the history of the commitment, the kind
// of procurement that needs no contract, the document of the settlement.
struct Purchase
{
    // Goes to both the commitment's history and product columns, with " - MM/yyyy" of its month
    // appended.
    const char* produ;
    // Goes to LICIT; the small town's sheets that readEntities picks come from commitments whose
    // LICIT is 'DISPENSA'.
    const char* licit;
};
// Each commitment picks one of these at random.
const Purchase kPurchases[] = {
    {"AQUISIÇÃO DE MATERIAL DE EXPEDIENTE", "DISPENSA"},
    {"SERVIÇOS DE MANUTENÇÃO PREDIAL", "DISPENSA"},
    {"AQUISIÇÃO DE COMBUSTÍVEL PARA A FROTA", "OUTRO NÃO APLICÁVEL"},
    {"SERVIÇOS DE REPROGRAFIA", "DISPENSA"},
    {"AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS", "OUTRO NÃO APLICÁVEL"},
    {"SERVIÇOS DE TRANSPORTE", "DISPENSA"},
};

// The entity's other monthly entries, as the small town posts them each
// month: event, debit and credit accounts, entry type, key prefix, history.
struct OtherEntry
{
    const char* event;
    const char* debit;
    const char* credit;
    // Written as IE on both lines of the entry.
    int ie;
    // Prefix of CHAVE; otherEntries appends entity, two-digit month and a running index.
    const char* key;
    const char* history;
};
// The first day of a month that the month's operations may fall on: 1
// January holds only the balances brought from last year, which is how the
// statements read that day's cash book.
int firstDayOf(int month)
{
    // For example, month 1 gives 2 and any other month gives 1; commitments and revenue use it as
    // the lowest day they may draw.
    return month == 1 ? 2 : 1;
}

// otherEntries takes one kind per pass over the entities: the first for the first pass, the second
// for the next, then around again.
const OtherEntry kOtherEntries[] = {
    {"3.R.020", "311110100", "211110100", 3, "FOLHA", "APROPRIAÇÃO DA FOLHA DE PAGAMENTO DO MÊS"},
    {"8.R.002", "711110100", "811110100", 3, "CTR", "EXECUÇÃO DE CONTRATO DE SERVIÇOS"},
    {"1.R.010", "113110100", "211110100", 3, "AJ", "RECLASSIFICAÇÃO DE CRÉDITOS"},
};

// The accounts of the settlements' and payments' patrimonial entries, which
// the small town's journal does not use: account, title, nature, and their
// groups of levels 3 and 4 as the chart keeps groups.
struct ChartAccount
{
    // The nine-digit account code; its first five digits, padded with zeros, fill N5 in chart().
    const char* balco;
    const char* titulo;
    // Goes to D_C.
    const char* natureza;
    // Goes to IDENTIFICADOR_SUP_FINAN.
    const char* indicador;
};
// Debited at each settlement for what was consumed.
const ChartAccount kConsumo = {"332310100", "SERVIÇOS DE TERCEIROS E MATERIAIS DE CONSUMO", "D", "P"};
// Credited at each settlement and debited again at the payment, so each paid commitment leaves it
// at zero.
const ChartAccount kFornecedores = {"213110100", "FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO", "C", "F"};

// An entity that the months post for; readEntities builds it, and accounts() adds its bank
// accounts.
struct Entity
{
    int number;
    std::vector<int> sheets;        // expense sheets of its running costs
    std::vector<int> revenueSheets; // revenue sheets of its taxes and transfers
    // The same list for every entity, read once in readEntities.
    std::vector<int> suppliers;
    // Its accounts of the larger municipality: number and detail.
    std::vector<std::pair<QString, int>> accounts;
    // Commitment numbers run per entity; the pre-increment makes the first one 100001.
    int nextNempg = 100000;
};

// Holds the connection, the random generator, the counts for the scale, the entities and the last
// key used in each table it writes.
class Escala
{
public:
    // The generator is seeded from options.seed mixed with a fixed constant; the counts come from
    // escalaCounts for the scale.
    Escala(Connection& c, const Options& options)
        : m_c(c), m_random(options.seed ^ 0x45534341u), m_counts(escalaCounts(options.scale)), m_scale(options.scale)
    {
    }

    void run()
    {
        // escalaCounts gives empty counts at scale 1 or below, and then nothing at all is written.
        if (m_counts.commitmentsPerMonth == 0)
            return;
        // The plan first, so that the new entities take the fund's actions
        // and budget lines of every region with its registrations.
        plan();
        // fillEntidades returns each added entity with its model's number and the sheet copies;
        // readEntities uses them to give it copies of its model's sheets.
        readEntities(fillEntidades(m_c));
        // After plan, since plan raises the forecast that the goals divide.
        bimesterGoals();
        // Read only after plan and fillEntidades, so that the keys used here continue after any
        // rows those added; every insert below pre-increments its counter.
        m_pkemp = maxOf("SELECT COALESCE(MAX(PKEMP), 0) FROM DESPES");
        m_ordpg = maxOf("SELECT COALESCE(MAX(ORDPG), 0) FROM ORDPAG");
        m_split = maxOf("SELECT COALESCE(MAX(ID), 0) FROM RATEIO_PAGAMENTO");
        m_nlanc = maxOf("SELECT COALESCE(MAX(NLANC), 0) FROM RECEIT");
        m_ordcre = maxOf("SELECT COALESCE(MAX(ORDCRE), 0) FROM ORDCRE");
        m_ordcai = maxOf("SELECT COALESCE(MAX(ORDCAI), 0) FROM ORDCAI");
        m_sequence = maxOf("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_TCE");
        m_contad = maxOf("SELECT COALESCE(MAX(CONTAD), 0) FROM DESCON_DETALHE");
        // Before the months, because commitments and revenue pick one of the entity's accounts.
        accounts();
        chart();
        // Within each month commitments come first, then revenue, then the other entries, all
        // drawing from the same generator.
        for (int month = 1; month <= kDemoClosedMonth; ++month) {
            commitments(month);
            revenue(month);
            otherEntries(month);
        }
    }

private:
    // The queries wrap MAX in COALESCE, so an empty table gives 0 and the first key becomes 1.
    int maxOf(const char* sql) { return firstValue(m_c, QString::fromLatin1(sql)).toInt(); }

    // Runs the query with its bound values and returns its first column as ints.
    std::vector<int> column(const QString& sql, const QVariantList& values)
    {
        std::vector<int> out;
        for (const QVariant& value : firstColumn(m_c, sql, values))
            out.push_back(value.toInt());
        return out;
    }

    // The entities with the sheets and suppliers of their commitments and
    // revenue: the small town's, with the sheets their own months use
    // (running-cost sheets of category 3, neither works nor remainders, and
    // revenue sheets of the budget); the added ones, with their copies of
    // their model's.
    void readEntities(const std::vector<EscalaEntity>& added)
    {
        // Ordered by number, because an added entity looks for its model only among the entities
        // read before it, so a model must have the lower number.
        const std::vector<int> numbers = column(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"), {});
        // Suppliers of the ordinary category-3 commitments without contract or work, shared by
        // every entity.
        const std::vector<int> suppliers = column(
            QStringLiteral("SELECT DISTINCT D.CODIF FROM DESPES D JOIN DESFOR F ON F.CODIF = D.CODIF "
                           "WHERE D.CONTRATO IS NULL AND D.CODOBRA IS NULL AND D.TPEM = 'OR' AND D.VADEM > 0 "
                           "AND D.CATEGORIA = '3' ORDER BY D.CODIF"),
            {});
        // Maps each sheet through the copies and drops those without one; for example, sheets {12,
        // 15} with copies {12→340} give {340}.
        const auto copied = [](const std::vector<int>& sheets, const std::map<int, int>& copies) {
            std::vector<int> out;
            for (int sheet : sheets)
                if (const auto it = copies.find(sheet); it != copies.end())
                    out.push_back(it->second);
            return out;
        };
        std::vector<Entity> all;
        for (int number : numbers) {
            const auto model = std::find_if(added.begin(), added.end(),
                                            [number](const EscalaEntity& a) { return a.number == number; });
            Entity e;
            e.number = number;
            if (model != added.end()) {
                // Searched in all, which holds only the entities already read.
                const auto original = std::find_if(all.begin(), all.end(),
                                                   [&](const Entity& o) { return o.number == model->model; });
                // If the model is not found, the entity keeps no sheets and is dropped below.
                if (original != all.end()) {
                    e.sheets = copied(original->sheets, model->sheets);
                    e.revenueSheets = copied(original->revenueSheets, model->revenueSheets);
                }
            } else {
                // Ordinary running-cost sheets of this entity that have a 'DISPENSA' commitment
                // without contract or work and an authoriser for their organ and unit.
                e.sheets = column(
                    QStringLiteral("SELECT DISTINCT B.FICHA FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
                                   "WHERE B.EMPRESA = ? AND B.EXTRA = 'N' AND B.CATEGORIA = '3' AND A.LICIT = "
                                   "'DISPENSA' AND A.CONTRATO IS NULL AND A.CODOBRA IS NULL AND A.TPEM = 'OR' "
                                   "AND A.VADEM > 0 AND EXISTS (SELECT 1 FROM TABAUTORIZADOR I WHERE I.PODER = "
                                   "B.PODER AND I.ORGAO = B.ORGAO AND I.UNIDADE = B.UNIDADE) ORDER BY 1"),
                    {number});
                // Budget revenue sheets that have received a deposit by credit order, excluding
                // deductions and the codes starting with 95.
                e.revenueSheets = column(
                    QStringLiteral("SELECT DISTINCT D.FICHA FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
                                   "WHERE D.EMPRESA = ? AND D.EXTRA = 'N' AND R.ORDCRE IS NOT NULL AND R.VAREC > 0 "
                                   "AND R.FICHADEDUZ IS NULL AND D.COD_QV NOT STARTING WITH '95' ORDER BY 1"),
                    {number});
            }
            e.suppliers = suppliers;
            all.push_back(e);
        }
        // Commitments pick a sheet and a supplier with below(size), so entities missing either are
        // left out; revenue sheets are optional, and revenue() filters on them itself.
        for (const Entity& e : all)
            if (!e.sheets.empty() && !e.suppliers.empty())
                m_entities.push_back(e);
    }

    // The plan and budget of the larger municipality: the small town's
    // actions again (scale − 1) times, each time as new actions of the same
    // programmes, with their own project or activity, resources (those the
    // alteration law gave the original included) and budget lines; the revenue forecast and the guidelines law's goals grow by as
    // much, so that the budget stays balanced.
    void plan()
    {
        // One plan action as read, kept to be inserted again for each region.
        struct Action
        {
            QVariantList row; // CODLEI, TIPO_LANC, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO
            QString activity;
            QVariantList goals; // META1..4, ANO1..4
            QVariantList activityRow; // NOMEPROJATIV, UNIDADE, INDICADOR
            std::vector<std::pair<int, Currency>> lines; // its budget lines (FICHA) and their amounts
        };
        std::vector<Action> actions;
        {
            // A year's resources of the action with what the alteration laws added.
            const auto altered = [](const char* year) {
                // Builds one column expression; for example, altered("ANO1") is A.ANO1 plus the
                // summed ANO1 of the 'AL' rows of the same entity, programme, function,
                // subfunction and project.
                return QStringLiteral("A.%1 + (SELECT COALESCE(SUM(L.%1), 0) FROM PPA_ACOES L WHERE L.TIPO_LANC = "
                                      "'AL' AND L.EMPRESA = A.EMPRESA AND L.PROGRAMA = A.PROGRAMA AND L.FUNCAO = "
                                      "A.FUNCAO AND L.SUBFUNCAO = A.SUBFUNCAO AND L.PROJATIV = A.PROJATIV)")
                    .arg(QString::fromLatin1(year));
            };
            // Columns 0 to 5 form row, 6 is PROJATIV, 7 to 14 are the four goals and the four
            // altered years, and 15 to 17 are the activity's name, unit and indicator; the loop
            // below depends on this order.
            Query q = m_c.query(
                QStringLiteral("SELECT A.CODLEI, A.TIPO_LANC, A.EMPRESA, A.PROGRAMA, A.FUNCAO, A.SUBFUNCAO, "
                               "A.PROJATIV, A.META1, A.META2, A.META3, A.META4, ") +
                QStringList{altered("ANO1"), altered("ANO2"), altered("ANO3"), altered("ANO4")}.join(u',') +
                QStringLiteral(", T.NOMEPROJATIV, T.UNIDADE, T.INDICADOR FROM PPA_ACOES A "
                               "JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV "
                               "WHERE A.TIPO_LANC IN ('NV', 'IN') ORDER BY A.ID"));
            q.execute();
            while (q.next()) {
                Action a;
                for (int i = 0; i < 6; ++i)
                    a.row.append(q.value(i));
                a.activity = q.value(6).toString();
                for (int i = 7; i < 15; ++i)
                    a.goals.append(q.value(i));
                for (int i = 15; i < 18; ++i)
                    a.activityRow.append(q.value(i));
                actions.push_back(a);
            }
            q.close();
        }
        // row[2] to row[5] are EMPRESA, PROGRAMA, FUNCAO and SUBFUNCAO, which with the project
        // pick the action's budget lines.
        Query lines = m_c.query(QStringLiteral("SELECT FICHA, DOTAC FROM DESORC WHERE EMPRESA = ? AND PROGRAMA = ? "
                                               "AND FUNCAO = ? AND SUBFUNCAO = ? AND PROJATIV = ? ORDER BY FICHA"));
        for (Action& a : actions) {
            lines.execute({a.row[2], a.row[3], a.row[4], a.row[5], a.activity});
            while (lines.next())
                a.lines.push_back({lines.value(0).toInt(), lines.value(1).value<Currency>()});
            lines.close();
        }
        // With no actions, no copies are made and the forecast and goals stay as they are.
        if (actions.empty())
            return;

        Query activity = m_c.query(QStringLiteral(
            "INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV, UNIDADE, INDICADOR) VALUES (?, ?, ?, ?)"));
        Query action = m_c.query(QStringLiteral(
            "INSERT INTO PPA_ACOES (ID, CODLEI, TIPO_LANC, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, META1, "
            "META2, META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Each budget line with its sheet of the accounts, whose sources the run checks against it.
        RowCopy budgetLine(m_c, QStringLiteral("DESORC"), {QStringLiteral("FICHA")},
                           {QStringLiteral("FICHA"), QStringLiteral("PROJATIV")});
        RowCopy sheet(m_c, QStringLiteral("DESDIS"), {QStringLiteral("FICHA")},
                      {QStringLiteral("FICHA"), QStringLiteral("PROJATIV")});
        // ficha continues from the higher of both tables, so each new number is free in DESORC and
        // in DESDIS.
        int id = maxOf("SELECT COALESCE(MAX(ID), 0) FROM PPA_ACOES");
        int ficha = std::max(maxOf("SELECT COALESCE(MAX(FICHA), 0) FROM DESORC"),
                             maxOf("SELECT COALESCE(MAX(FICHA), 0) FROM DESDIS"));
        // New projects and activities are numbered from 100 in each nature.
        int numbers[10] = {};
        Currency added;
        // The actions are copied scale − 1 times; at scale 3 they appear twice more, named "-
        // REGIÃO 1" and "- REGIÃO 2".
        for (int copy = 1; copy < m_scale; ++copy) {
            for (const Action& a : actions) {
                // The first digit of the project code chooses the counter, 0 to 9; a code not
                // starting with a digit gives 0.
                const int nature = a.activity.left(1).toInt();
                // For example, the third new action whose code starts with 2 gets 2 followed by
                // 102, that is "2102".
                const QString code = QStringLiteral("%1%2").arg(nature).arg(100 + numbers[nature]++, 3, 10, QChar(u'0'));
                // The name with the region is cut to 250 characters.
                activity.execute({code,
                                  (a.activityRow[0].toString() + QStringLiteral(" - REGIÃO %1").arg(copy)).left(250),
                                  a.activityRow[1], a.activityRow[2]});
                // The new ID, the original CODLEI to SUBFUNCAO, the new code and the goals, in the
                // order of the INSERT's columns.
                action.execute(QVariantList{++id} + a.row + QVariantList{code} + a.goals);
                for (const auto& [original, amount] : a.lines) {
                    // ficha advances once per line and the same number goes to the DESORC and
                    // DESDIS copies, so a line and its sheet share it.
                    budgetLine.copy({original}, {++ficha, code});
                    sheet.copy({original}, {ficha, code});
                    // Sums the DOTAC of every copied line, which is what the revenue side must
                    // grow by.
                    added += amount;
                }
            }
        }
        // The revenue forecast of the first sheet and the goals of the law.
        m_c.execute(QStringLiteral("UPDATE RECORC SET TOTOR = TOTOR + ? WHERE FICHA = (SELECT MIN(FICHA) FROM RECORC)"),
                    {QVariant::fromValue(added)});
        m_c.execute(QStringLiteral("UPDATE LDO_META SET VCRRA = VCRRA + ? WHERE ESP IN ('Receita Total', "
                                   "'Despesa Total')"),
                    {QVariant::fromValue(added)});
    }

    // The guidelines law's bimonthly revenue goals: the year's whole forecast
    // in six equal parts.
    void bimesterGoals()
    {
        Query total = m_c.query(QStringLiteral("SELECT SUM(TOTOR) FROM RECORC"));
        total.execute();
        // With no row the forecast is zero.
        const Currency forecast = total.next() ? total.value(0).value<Currency>() : Currency();
        total.close();
        // The division truncates cents and the sixth part takes the remainder; a forecast of 100
        // cents gives five parts of 16 and a sixth of 100 − 80 = 20.
        const Currency bimester = Currency::fromCents(forecast.cents() / 6);
        m_c.execute(QStringLiteral("UPDATE LDO_METASBIM SET BIM01 = ?, BIM02 = ?, BIM03 = ?, BIM04 = ?, BIM05 = ?, "
                                   "BIM06 = ?"),
                    {QVariant::fromValue(bimester), QVariant::fromValue(bimester), QVariant::fromValue(bimester),
                     QVariant::fromValue(bimester), QVariant::fromValue(bimester),
                     QVariant::fromValue(forecast - bimester * 5)});
    }

    // The bank accounts, spread over the entities, each opened with the
    // year's balance in the journal and in the cash book. They are current
    // accounts of the chart's cash headings, so that the financial balance
    // sheet counts what the orders and deposits move in them.
    void accounts()
    {
        Query descon = m_c.query(QStringLiteral(
            "INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BANCO, AGENCIA, AGENCIA_XML, DVAGENCIA_XML, "
            "CONTA_XML, DV_CONTA_XML, CONTAC, BALCO, FONGRUPO, FONCODIGO, VINGRUPO) "
            "VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?, ?, '111110102', '311210000', '1', '00', '000')"));
        Query detalhe = m_c.query(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, FONGRUPO, FONCODIGO, "
                                                 "VINGRUPO) VALUES (?, ?, '1', '00', '000')"));
        // Accounts go through these four banks in turn.
        const char* const banks[][2] = {{"001", "BANCO DO BRASIL"},
                                        {"104", "CAIXA ECONÔMICA FEDERAL"},
                                        {"237", "BANCO BRADESCO"},
                                        {"341", "BANCO ITAÚ"}};
        for (int i = 0; i < m_counts.bankAccounts; ++i) {
            // Accounts go to the entities in turn: the i-th goes to entity i mod the count, so
            // with fewer accounts than entities the last ones get none.
            Entity& e = m_entities[static_cast<std::size_t>(i) % m_entities.size()];
            // "9", the entity as two digits and the account's index as five; for example, entity
            // 3's first account is 90300001.
            const QString conta = QStringLiteral("9%1%2").arg(e.number, 2, 10, QChar(u'0')).arg(i + 1, 5, 10, QChar(u'0'));
            const auto& bank = banks[i % std::size(banks)];
            const QString agency = m_random.digits(4);
            const QString agencyDigit = m_random.digits(1);
            const QString number = m_random.digits(8);
            const QString digit = m_random.digits(1);
            descon.execute({conta, e.number,
                            QStringLiteral("%1 - MOVIMENTO %2").arg(QString::fromUtf8(bank[1])).arg(i + 1),
                            QString::fromLatin1(bank[0]), agency, agency, agencyDigit, number, digit});
            // Continues DESCON_DETALHE's numbering; the pair (conta, contad) is what the orders
            // and the cash book refer to.
            const int contad = ++m_contad;
            detalhe.execute({contad, conta});
            e.accounts.emplace_back(conta, contad);

            const QDate start(kYear, 1, 1);
            // The opening balance in cents, debited to the bank, credited to the previous years'
            // result and entered in the cash book on 1 January.
            const qint64 opening = m_random.between(50000000, 90000000);
            journalLine(e.number, start, "111110100", "BANCOS CONTA MOVIMENTO", QStringLiteral("SALDO DE ABERTURA"),
                        opening, 0, {}, {}, {}, {}, conta, 1);
            journalLine(e.number, start, "237110100", "SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES",
                        QStringLiteral("SALDO DE ABERTURA"), 0, opening, {}, {}, {}, {}, {}, 1);
            // cashBook takes the credit before the debit, so the opening goes to the cash book's
            // CREDI column, as the revenue deposits do.
            cashBook(conta, contad, start, opening, 0, QStringLiteral("SALDO DE ABERTURA"));
        }
    }

    // The patrimonial accounts of the settlements and payments in the court
    // chart, each under its groups of levels 1 to 4 (the groups missing made
    // as the chart makes them), sent with its class: liabilities in January,
    // diminutive variations in February.
    void chart()
    {
        // Used by inChart, which reopens it for each code and closes it after reading the count.
        Query exists = m_c.query(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = ?"));
        const auto inChart = [&exists](const QString& balco) {
            exists.execute({balco});
            const bool found = exists.next() && exists.value(0).toInt() > 0;
            exists.close();
            return found;
        };
        Query group = m_c.query(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, N1, N2, N3, N4, ESCRITURACAO, CODIGO_TCE, ENVIADO_TCE, "
            "IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, 'S', ?, ?, ?, ?, 'N', ?, '01', ?)"));
        Query account = m_c.query(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N1, N2, N3, N4, N5, N6, N7, ESCRITURACAO, CODIGO_TCE, "
            "ENVIADO_TCE, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?)"));
        // Suppliers first, then consumption; an account already in the chart is left as it is.
        for (const ChartAccount* a : {&kFornecedores, &kConsumo}) {
            const QString balco = QString::fromLatin1(a->balco);
            if (inChart(balco))
                continue;
            // The class is the first digit; classes 1 and 2 are marked 'F' as financial, the
            // others are left null.
            const QString classe = balco.left(1);
            const QVariant financeiro = classe == u"1" || classe == u"2" ? QVariant(QStringLiteral("F")) : QVariant();
            // The prefixes of length 1 to 4, N1 to N4; for example, 213110100 gives 2, 21, 213 and
            // 2131.
            QVariantList levels;
            for (int level = 1; level <= 4; ++level)
                levels.append(balco.left(level));
            // Only the groups of levels 3 and 4 are added when missing, for example 213 and 2131,
            // with CODIGO_TCE padded to nine digits, such as 213000000.
            for (int level = 3; level <= 4; ++level) {
                const QString code = balco.left(level);
                if (inChart(code))
                    continue;
                QVariantList row = {code, QStringLiteral("GRUPO ") + code};
                for (int n = 1; n <= 4; ++n)
                    row.append(n <= level ? levels[n - 1] : QVariant());
                row << code.leftJustified(9, u'0') << financeiro;
                group.execute(row);
            }
            // N5 is the first five digits padded with zeros, for example 213110000; N6, N7 and
            // CODIGO_TCE are the account itself; class 3 is sent as '02', the others as '01'.
            account.execute(QVariantList{balco, QString::fromUtf8(a->titulo), QString::fromLatin1(a->natureza)} +
                            levels +
                            QVariantList{balco.left(5) + QStringLiteral("0000"), balco, balco, balco,
                                         classe == u"3" ? QStringLiteral("02") : QStringLiteral("01"),
                                         QString::fromLatin1(a->indicador)});
        }
        // Their level-5 accounts, with their levels and sent as their classes are.
        insertLevelFiveAccounts(m_c);
        // Gives the level-five accounts that lack N1 their four levels and their class's
        // ENVIADO_TCE: 3 gives '02', 4 gives '03', 7 and 8 give '05', and anything else gives
        // '01'.
        m_c.execute(QStringLiteral(
            "UPDATE CONPLA_TCE SET N1 = SUBSTRING(BALCO FROM 1 FOR 1), N2 = SUBSTRING(BALCO FROM 1 FOR 2), "
            "N3 = SUBSTRING(BALCO FROM 1 FOR 3), N4 = SUBSTRING(BALCO FROM 1 FOR 4), "
            "ENVIADO_TCE = CASE SUBSTRING(BALCO FROM 1 FOR 1) WHEN '3' THEN '02' WHEN '4' THEN '03' "
            "WHEN '7' THEN '05' WHEN '8' THEN '05' ELSE '01' END "
            "WHERE N1 IS NULL AND BALCO = N5 AND CHAR_LENGTH(BALCO) = 9"));
    }

    // Writes one CONDIA_TCE row with the next SEQUENCIA; the insert is prepared on first use and
    // reused afterwards. A null title leaves TITCO null, and the history fills both HISTO and
    // DISCRI.
    void journalLine(int entity, const QDate& day, const char* balco, const char* title, const QString& history,
                     qint64 debit, qint64 credit, const QVariant& event, const QVariant& key, const QVariant& pkemp,
                     const QVariant& receit, const QVariant& conta, int ie, const QVariant& ordpgseq = {})
    {
        if (!m_journal)
            m_journal = m_c.query(QStringLiteral(
                "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, TITCO, HISTO, DISCRI, DEBIT, CREDI, IE, EVENTO, "
                "CHAVE, PKEMP, RECEIT, CONTA, ORDPGSEQ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        m_journal->execute({++m_sequence, entity, day, QString::fromLatin1(balco),
                            title ? QVariant(QString::fromUtf8(title)) : QVariant(), history, history, money(debit),
                            money(credit), ie, event, key, pkemp, receit, conta, ordpgseq});
    }

    // A debit and a credit line of the same amount and operation.
    void entry(int entity, const QDate& day, const char* debit, const char* debitTitle, const char* credit,
               const char* creditTitle, qint64 cents, const QString& history, const QString& event,
               const QString& key, const QVariant& pkemp = {}, const QVariant& receit = {},
               const QVariant& debitAccount = {}, int ie = 3)
    {
        // Only the debit line carries the bank account as CONTA; the credit line has none.
        journalLine(entity, day, debit, debitTitle, history, cents, 0, event, key, pkemp, receit, debitAccount, ie);
        journalLine(entity, day, credit, creditTitle, history, 0, cents, event, key, pkemp, receit, {}, ie);
    }

    // Writes one ORDCAI row with the next number, the name cut to 100 characters; note the credit
    // comes before the debit here, unlike journalLine.
    void cashBook(const QString& conta, int contad, const QDate& day, qint64 credit, qint64 debit, const QString& name,
                  const QVariant& cheque = {})
    {
        if (!m_cash)
            m_cash = m_c.query(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME, "
                                              "CHEQN) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        m_cash->execute({++m_ordcai, conta, contad, day, money(debit), money(credit), name.left(100), cheque});
    }

    // The month's commitments over the entities, each settled by a receipt
    // and paid by an order of its own from one of the entity's accounts: the
    // settlement owes the supplier what was consumed, the payment leaves the
    // account in the cash book and in the journal.
    void commitments(int month)
    {
        // Prepared again for each month's call.
        Query despes = m_c.query(QStringLiteral(
            "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, LICIT, PRODU, CATEGORIA, "
            "GRUPO, PROC, REFORCO) VALUES (?, ?, ?, ?, 'OR', ?, ?, ?, ?, ?, '3', '3', ?, 'N')"));
        Query desliq = m_c.query(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC, "
                                                "NUMERODOC) VALUES (?, 1, ?, ?, ?, 'RECIBO', ?)"));
        Query ordpag = m_c.query(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG, PRODU, VALOR, DESCO, "
                                                "DATAE) VALUES (?, ?, 'S', ?, ?, ?, 0, ?)"));
        Query dessub = m_c.query(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG, NUMLIQ) "
                                                "VALUES (?, 1, ?, ?, ?, 1)"));
        Query subord = m_c.query(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, 1)"));
        Query rateio = m_c.query(QStringLiteral(
            "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, ORDPGSEQ, PKEMP, NUMSUB, NEMPG, CONTA, CONTAD, DTLAN, "
            "VALOR, CHEQN, TIPODOCFINAN) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, '2')"));
        // For example, "03/2016" for March; it is appended to the product text.
        const QString monthText = QDate(kYear, month, 1).toString(QStringLiteral("MM/yyyy"));
        const int lastDay = QDate(kYear, month, 1).daysInMonth();
        // Commitments go to the entities in turn, the i-th to entity i mod the count.
        for (int i = 0; i < m_counts.commitmentsPerMonth; ++i) {
            Entity& e = m_entities[static_cast<std::size_t>(i) % m_entities.size()];
            const Purchase& what = kPurchases[m_random.below(static_cast<int>(std::size(kPurchases)))];
            const int sheet = e.sheets[static_cast<std::size_t>(m_random.below(static_cast<int>(e.sheets.size())))];
            const int codif =
                e.suppliers[static_cast<std::size_t>(m_random.below(static_cast<int>(e.suppliers.size())))];
            // The 8 days held back leave room for the up to 4 days to the settlement and 3 more to
            // the payment, so all three dates stay within the month.
            const int committed = m_random.between(firstDayOf(month), lastDay - 8);
            const int settled = committed + m_random.between(0, 4);
            const int paid = settled + m_random.between(0, 3);
            const qint64 cents = m_random.between(10000, 2000000);
            const QDate commitmentDay(kYear, month, committed);
            const QDate settlementDay(kYear, month, settled);
            const QDate paymentDay(kYear, month, paid);
            // pkemp runs across all entities, nempg per entity; the process number is nempg/2016.
            const int pkemp = ++m_pkemp;
            const int nempg = ++e.nextNempg;
            const QString produ = QString::fromUtf8(what.produ) + QStringLiteral(" - ") + monthText;
            despes.execute({pkemp, sheet, nempg, commitmentDay, money(cents), codif, produ,
                            QString::fromUtf8(what.licit), produ, QStringLiteral("%1/2016").arg(nempg)});
            // The commitment moves the credit from available to committed, keyed by pkemp.
            entry(e.number, commitmentDay, "622110000", "CRÉDITO DISPONÍVEL", "622130100",
                  "CRÉDITO EMPENHADO A LIQUIDAR", cents, produ, QStringLiteral("2.R.001"), QString::number(pkemp),
                  pkemp);

            const QString settlement = QStringLiteral("LIQUIDAÇÃO - ") + produ;
            // Receipt numbers step by 7 from 26000000, so the first is 26000007.
            desliq.execute({pkemp, settlementDay, money(cents), settlement, qlonglong(m_document += 7)});
            // The settlement writes two entries keyed "pkemp.1", matching NUMSUB 1: the credit
            // moves to settled, and the consumption is owed to the suppliers.
            entry(e.number, settlementDay, "622130100", "CRÉDITO EMPENHADO A LIQUIDAR", "622130300",
                  "CRÉDITO EMPENHADO LIQUIDADO A PAGAR", cents, settlement, QStringLiteral("3.R.004"),
                  QStringLiteral("%1.1").arg(pkemp), pkemp);
            entry(e.number, settlementDay, kConsumo.balco, kConsumo.titulo, kFornecedores.balco, kFornecedores.titulo,
                  cents, settlement, QStringLiteral("3.R.004"), QStringLiteral("%1.1").arg(pkemp), pkemp);

            // One payment order per commitment, paying its single settlement in full, from an
            // account drawn from the entity's own.
            const int ordpg = ++m_ordpg;
            const auto& [conta, contad] =
                e.accounts[static_cast<std::size_t>(m_random.below(static_cast<int>(e.accounts.size())))];
            ordpag.execute({ordpg, e.number, paymentDay, QStringLiteral("PAGAMENTO - ") + produ, money(cents),
                            settlementDay});
            dessub.execute({pkemp, money(cents), money(cents), paymentDay});
            subord.execute({ordpg, pkemp});
            // For example, order 123456 gives cheque 923456.
            const QString cheque = QString::number(900000 + ordpg % 100000);
            // The split uses the order number as its ORDPGSEQ too, which the journal lines below
            // repeat.
            rateio.execute(
                {++m_split, e.number, ordpg, ordpg, pkemp, nempg, conta, contad, paymentDay, money(cents), cheque});
            const QString payment = QStringLiteral("PAGAMENTO DA ORDEM %1").arg(ordpg);
            // The payment leaves the account as a debit in the cash book.
            cashBook(conta, contad, paymentDay, 0, cents, payment, cheque);
            // The payment clears the supplier and credits the bank, both lines keyed by the order
            // number with the same ORDPGSEQ.
            journalLine(e.number, paymentDay, kFornecedores.balco, kFornecedores.titulo, payment, cents, 0,
                        QStringLiteral("4.R.001"), QString::number(ordpg), {}, {}, {}, 3, ordpg);
            journalLine(e.number, paymentDay, "111110100", "BANCOS CONTA MOVIMENTO", payment, 0, cents,
                        QStringLiteral("4.R.001"), QString::number(ordpg), {}, {}, conta, 3, ordpg);
        }
    }

    // The month's revenue entries of the entities that keep revenue sheets,
    // each deposited in one of their accounts by a credit order of its day.
    void revenue(int month)
    {
        // Only entities with both revenue sheets and accounts can receive deposits; they take the
        // entries in turn.
        std::vector<Entity*> collectors;
        for (Entity& e : m_entities)
            if (!e.revenueSheets.empty() && !e.accounts.empty())
                collectors.push_back(&e);
        if (collectors.empty())
            return;
        Query ordcre = m_c.query(QStringLiteral(
            "INSERT INTO ORDCRE (ORDCRE, CONTA, CONTAD, DTLAN, VALOR, NOME) VALUES (?, ?, ?, ?, ?, ?)"));
        Query receit = m_c.query(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, CONTA, CONTAD, "
                                                "HISTO, ORDCRE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const int lastDay = QDate(kYear, month, 1).daysInMonth();
        for (int i = 0; i < m_counts.revenuePerMonth; ++i) {
            Entity& e = *collectors[static_cast<std::size_t>(i) % collectors.size()];
            const int sheet =
                e.revenueSheets[static_cast<std::size_t>(m_random.below(static_cast<int>(e.revenueSheets.size())))];
            const auto& [conta, contad] =
                e.accounts[static_cast<std::size_t>(m_random.below(static_cast<int>(e.accounts.size())))];
            // Any day from the month's first allowed day to its last.
            const QDate day(kYear, month, m_random.between(firstDayOf(month), lastDay));
            const qint64 cents = m_random.between(5000, 5000000);
            const QString history = QStringLiteral("ARRECADAÇÃO DO DIA - %1").arg(kMonthNames.at(month - 1));
            const int order = ++m_ordcre;
            const int nlanc = ++m_nlanc;
            // The credit order, the revenue row and the cash book share the account and amount;
            // RECEIT points to the order by ORDCRE.
            ordcre.execute({order, conta, contad, day, money(cents), history});
            receit.execute({nlanc, sheet, day, day, money(cents), conta, contad, history, order});
            cashBook(conta, contad, day, cents, 0, history);
            // Debits the bank, with the account as CONTA, and credits realised revenue, keyed and
            // linked by the revenue's NLANC.
            entry(e.number, day, "111110100", "BANCOS CONTA MOVIMENTO", "621200000", "RECEITA REALIZADA", cents, history,
                  QStringLiteral("1.R.001"), QString::number(nlanc), {}, nlanc, conta);
        }
    }

    // The entities' other entries of the month (payroll, contracts under way,
    // reclassifications): the rest of the month's journal.
    void otherEntries(int month)
    {
        // Each commitment writes four two-line entries and each revenue entry one, so this
        // completes the month's journal lines; with 1000 lines, 50 commitments and 20 revenue
        // entries it gives 500 − 200 − 20 = 280 entries, and a negative result writes none.
        const int entries = m_counts.journalLinesPerMonth / 2 - m_counts.commitmentsPerMonth * 4 -
                            m_counts.revenuePerMonth;
        const int lastDay = QDate(kYear, month, 1).daysInMonth();
        for (int i = 0; i < entries; ++i) {
            const Entity& e = m_entities[static_cast<std::size_t>(i) % m_entities.size()];
            // With 4 entities, i from 0 to 3 takes the first kind, 4 to 7 the second, 8 to 11 the
            // third, and 12 the first again.
            const OtherEntry& k = kOtherEntries[static_cast<std::size_t>(i / m_entities.size()) % std::size(kOtherEntries)];
            const QDate day(kYear, month, m_random.between(1, lastDay));
            const qint64 cents = m_random.between(10000, 9000000);
            // For example, entity 3 in March with i = 4 gives "FOLHA-303-5".
            const QString key = QStringLiteral("%1-%2%3-%4")
                                    .arg(QString::fromLatin1(k.key))
                                    .arg(e.number)
                                    .arg(month, 2, 10, QChar(u'0'))
                                    .arg(i + 1);
            // No titles are given, so both lines leave TITCO null.
            entry(e.number, day, k.debit, nullptr, k.credit, nullptr, cents, QString::fromUtf8(k.history),
                  QString::fromLatin1(k.event), key, {}, {}, {}, k.ie);
        }
    }

    Connection& m_c;
    Random m_random;
    EscalaCounts m_counts;
    int m_scale;
    std::vector<Entity> m_entities;
    // Both inserts are prepared on first use and reused for the whole run.
    std::optional<Query> m_journal;
    std::optional<Query> m_cash;
    // Each counter holds the last key used in its table, read in run and pre-incremented on every
    // insert.
    int m_pkemp = 0;
    int m_ordpg = 0;
    int m_split = 0;
    int m_nlanc = 0;
    int m_ordcre = 0;
    int m_ordcai = 0;
    int m_sequence = 0;
    int m_contad = 0;
    // The numbers of the receipts, apart from the small town's.
    qlonglong m_document = 26000000;
};

} // namespace

// For example, scale 3 gives {150, 60, 3000, 15}; scale 1 or below gives empty counts.
EscalaCounts escalaCounts(int scale)
{
    if (scale <= 1)
        return {};
    return {50 * scale, 20 * scale, 1000 * scale, 5 * scale};
}

void fillEscala(Connection& connection, const Options& options)
{
    // The Escala lives only for this call; everything it writes goes through the given connection.
    Escala(connection, options).run();
}

} // namespace demo
