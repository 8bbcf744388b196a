#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/writers/Writers.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

// File AOC: the budget alterations of the reference month under a decree, by
// action (record 10), by element of expenditure and launch (record 11) and by
// resource source (record 12), with the balance of each before and after; then
// the laws and decrees that authorise them (records 90 to 94), each of whose
// texts the user must deliver beside the files.
namespace generation::writers {

namespace {

using namespace layout;
using platform::Currency;

// The action part of the budget-classification key (17 digits).
constexpr std::array<LayoutField, 7> kActionKey = {kBudgetKeyFields[0], kBudgetKeyFields[1], kBudgetKeyFields[2],
                                                   kBudgetKeyFields[3], kBudgetKeyFields[4], kBudgetKeyFields[5],
                                                   kBudgetKeyFields[6]};

constexpr auto kRegistro10 = layoutOf(86, "10 - Detalhamento das Alterações Orçamentárias",
                                      joinFields(std::array{fixed("10")}, kActionKey,
                                                 std::array{absAmount("Saldo Anterior", 13),
                                                            absAmount("Saldo Atual", 13), blanks(35)}));

constexpr auto kRegistro11 = layoutOf(
    86, "11 - Detalhamento das Alterações Orçamentárias por Elemento de Despesa",
    joinFields(std::array{fixed("11")}, kActionKey,
               std::array{digits("Elemento Despesa", 6), date("Data da Alteração"), digits("Número da Alteração", 3),
                          digits("Tipo da Alteração", 2), absAmount("Valor da Alteração", 13),
                          amount("Saldo Anterior", 13), amount("Saldo Atual", 13), blanks(3)}));

constexpr auto kRegistro12 = layoutOf(
    86, "12 - Detalhamento das Alterações Orçamentárias por Fonte de Recurso",
    joinFields(std::array{fixed("12")}, kActionKey,
               std::array{digits("Elemento Despesa", 6), date("Data da Alteração"), digits("Número da Alteração", 3),
                          digits("Tipo da Alteração", 2), digits("Fonte de Recurso", 3),
                          absAmount("Valor da Alteração", 13), amount("Saldo Anterior", 13),
                          amount("Saldo Atual", 13)}));

constexpr auto kRegistro90 = recordLayout(86, "90 - Registro da Lei de Suplementação",
                                          {fixed("90"), digits("Número da Lei", 6), dateOrZeros("Data da Lei"),
                                           amount("Valor Autorizado", 13), blanks(51)});
constexpr auto kRegistro91 = recordLayout(86, "91 - Registro da Lei de Crédito Especial",
                                          {fixed("91"), digits("Número da Lei", 6), dateOrZeros("Data da Lei"),
                                           amount("Valor Autorizado", 13), blanks(51)});
constexpr auto kRegistro92 = recordLayout(86, "92 – Registro da Lei para Realocação de Recursos",
                                          {fixed("92"), digits("Número da Lei", 6), dateOrZeros("Data da Lei"),
                                           amount("Valor da Realocação", 13), blanks(51)});
constexpr auto kRegistro93 = recordLayout(86, "93 – Registro da Lei de Alteração do PPA",
                                          {fixed("93"), digits("Número da Lei", 6), dateOrZeros("Data da Lei"),
                                           blanks(64)});
constexpr auto kRegistro94 = recordLayout(
    86, "94 – Registro dos Decretos de Abertura de Créditos Adicionais",
    {fixed("94"), digits("Número da Lei", 6), dateOrZeros("Data da Lei"), amount("Valor do Decreto", 13),
     fixed("1"), blanks(50)});

// The month's alterations of the entity under a decree, one row per launch
// and sheet, in the order of their action, date and launch.
constexpr WriterQuery kAlteracoes{
    "alteracoes",
    "SELECT A.NLANC, A.DTLAN, A.VALOR, A.TIPO_QV, B.PROGRAMA, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, "
    "B.PROJATIV, B.CATEGORIA, B.GRUPO, B.MODALIDADE, B.ELEMENTO, B.FONGRUPO, B.FONCODIGO "
    "FROM DESALD A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
    "JOIN CADDECRETO D ON D.DECRETO = A.DECRETO "
    "WHERE B.EMPRESA = :EMPRESA AND A.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "ORDER BY B.PROGRAMA, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, A.DTLAN, A.NLANC, B.CATEGORIA, B.GRUPO, "
    "B.MODALIDADE, B.ELEMENTO, B.FONGRUPO, B.FONCODIGO"};

// The sheets of the actions altered in the month with their allocation, and
// every launch on them: the balances before and after each alteration, read
// once for the file. An action's balance sums all its sheets, altered or not,
// so the sheets are those of the projects and activities of the month's
// launches, found through the index of the entity's sheets by project or
// activity (a sheet without one counts, as the balances group it, with those
// of an empty one); the other columns of the action only narrow the sheets
// that the balances group, so every sheet of an altered action is among them.
#define AOC_FICHAS_ALTERADAS                                                                                           \
    "FROM (SELECT DISTINCT COALESCE(C.PROJATIV, '') AS PROJATIV "                                                      \
    "FROM DESALD M JOIN DESDIS C ON C.FICHA = M.FICHA "                                                                \
    "WHERE C.EMPRESA = :EMPRESA AND M.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL) X "                                   \
    "JOIN DESDIS B ON B.EMPRESA = :EMPRESA "                                                                           \
    "AND (B.PROJATIV = X.PROJATIV OR (B.PROJATIV IS NULL AND X.PROJATIV = '')) "

constexpr WriterQuery kFichas{
    "fichas", "SELECT B.FICHA, B.PROGRAMA, B.ORGAO, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, B.CATEGORIA, B.GRUPO, "
              "B.MODALIDADE, B.ELEMENTO, B.FONGRUPO, B.FONCODIGO, CAST(COALESCE(B.DOTAC, 0) AS NUMERIC(14,2)) AS DOTAC "
              AOC_FICHAS_ALTERADAS};
constexpr WriterQuery kLancamentos{
    "lancamentos", "SELECT A.NLANC, A.FICHA, A.DTLAN, CAST(COALESCE(A.VALOR, 0) AS NUMERIC(14,2)) AS VALOR "
                   AOC_FICHAS_ALTERADAS "JOIN DESALD A ON A.FICHA = B.FICHA ORDER BY A.NLANC"};

#undef AOC_FICHAS_ALTERADAS

// The laws of the month: supplementation (90), special credit (91),
// reallocation (92), alteration of the plan (93) and the decrees of
// additional credits (94). The budget law itself is none of them.
#define AOC_LAW_JOIN                                                                                                   \
    "FROM CADDECRETO A JOIN DESALD B ON B.DECRETO = A.DECRETO JOIN DESDIS C ON C.FICHA = B.FICHA "                     \
    "WHERE A.LEI IS NOT NULL AND C.EMPRESA = :EMPRESA "
#define AOC_NOT_BUDGET_LAW "AND NOT EXISTS (SELECT 1 FROM PARAMORC P WHERE P.LEI = A.LEI) "
#define AOC_IN_PERIOD "AND A.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL "
#define AOC_DECREE_VALUE "(SELECT SUM(E.VALOR) FROM DESALD E WHERE E.DECRETO = A.DECRETO AND E.VALOR > 0)"

constexpr WriterQuery kLei90{
    "lei90", "SELECT A.LEI, A.DTLEI, SUM(CASE WHEN B.VALOR > 0 THEN B.VALOR ELSE 0 END) AS VALOR " AOC_LAW_JOIN
             AOC_NOT_BUDGET_LAW AOC_IN_PERIOD "AND C.DOTAC > 0 AND (C.CREDITO IS NULL OR C.CREDITO <> 'RE') "
             "GROUP BY A.LEI, A.DTLEI ORDER BY A.LEI, A.DTLEI"};
constexpr WriterQuery kLei91{
    "lei91", "SELECT DISTINCT A.LEI, A.DTLEI, " AOC_DECREE_VALUE " AS VALOR " AOC_LAW_JOIN AOC_IN_PERIOD
             "AND C.DOTAC = 0 AND (C.CREDITO IS NULL OR C.CREDITO = 'ES') ORDER BY 1, 2, 3"};
constexpr WriterQuery kLei92{
    "lei92", "SELECT A.LEI, A.DTLEI, SUM(CASE WHEN B.VALOR > 0 THEN B.VALOR ELSE 0 END) AS VALOR " AOC_LAW_JOIN
             AOC_NOT_BUDGET_LAW AOC_IN_PERIOD "AND (C.CREDITO IS NULL OR C.CREDITO = 'RE') "
             "GROUP BY A.LEI, A.DTLEI ORDER BY A.LEI, A.DTLEI"};
constexpr WriterQuery kLei93{
    "lei93", "SELECT DISTINCT P.LEI, P.DTLEI FROM PPA_CADASTRO P WHERE P.MODULO = 'ALT' AND P.TIPO_LANC = 'AL' "
             "AND P.DTINIALT BETWEEN :INICIO_MES AND :FIM_MES ORDER BY 1 DESC, 2"};
constexpr WriterQuery kLei94{
    "lei94", "SELECT DISTINCT A.LEI, A.DTLEI, " AOC_DECREE_VALUE " AS VALOR " AOC_LAW_JOIN AOC_NOT_BUDGET_LAW
             "AND EXTRACT(MONTH FROM A.DTLAN) = :MES AND C.DOTAC = 0 "
             "AND (C.CREDITO IS NULL OR C.CREDITO = 'DEC') ORDER BY 1, 2, 3"};

#undef AOC_LAW_JOIN
#undef AOC_NOT_BUDGET_LAW
#undef AOC_IN_PERIOD
#undef AOC_DECREE_VALUE

// A sheet as the balances group it.
struct Ficha
{
    QString action;  // PROGRAMA|ORGAO|FUNCAO|SUBFUNCAO|PROJATIV
    QString element; // CATEGORIA GRUPO MODALIDADE ELEMENTO joined
    QString source;  // FONGRUPO FONCODIGO joined
    Currency dotac;
};

// The place of a launch in the history of the budget: by date, and on one
// date by number. A launch dated after an alteration never counts in its
// balance, whatever its number, so that a month's file does not change once
// a later month's launches are typed.
struct LaunchOrder
{
    QDate dtlan; // a launch without date comes before every dated one
    int nlanc = 0;

    friend bool operator<(const LaunchOrder& a, const LaunchOrder& b)
    {
        return std::tie(a.dtlan, a.nlanc) < std::tie(b.dtlan, b.nlanc);
    }
    friend bool operator==(const LaunchOrder& a, const LaunchOrder& b)
    {
        return a.dtlan == b.dtlan && a.nlanc == b.nlanc;
    }
};

// The launches of one group of sheets in launch order, with the running sum,
// and the group's allocation: the balance before and after a launch.
struct Balance
{
    Currency dotac;
    std::vector<std::pair<LaunchOrder, Currency>> byLaunch; // launch, sum up to it; once `finish`ed

    void add(LaunchOrder launch, Currency valor) { byLaunch.push_back({launch, valor}); }
    // Orders the launches and makes their values running sums, one entry per launch.
    void finish()
    {
        std::stable_sort(byLaunch.begin(), byLaunch.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<LaunchOrder, Currency>> sums;
        for (const auto& [launch, valor] : byLaunch) {
            if (!sums.empty() && sums.back().first == launch)
                sums.back().second += valor;
            else
                sums.push_back({launch, (sums.empty() ? Currency() : sums.back().second) + valor});
        }
        byLaunch = std::move(sums);
    }
    // The allocation plus the launches before `launch` (or up to it).
    Currency before(LaunchOrder launch, bool inclusive) const
    {
        const auto it = std::upper_bound(byLaunch.begin(), byLaunch.end(), launch,
                                         [inclusive](const LaunchOrder& l, const std::pair<LaunchOrder, Currency>& p) {
                                             return inclusive ? l < p.first : !(p.first < l);
                                         });
        return dotac + (it == byLaunch.begin() ? Currency() : std::prev(it)->second);
    }
};

// One row of the month's alterations.
struct Row
{
    int nlanc = 0;
    QDate dtlan;
    Currency valor;
    QString tipo;
    QString programa, orgao, funcao, subfuncao, projativ;
    QString element;
    QString source;
    QString action() const { return programa + u'|' + orgao + u'|' + funcao + u'|' + subfuncao + u'|' + projativ; }
};

// The action without its organ, as the journal's launches are matched.
QString journalAction(const QString& action)
{
    const QStringList p = action.split(u'|');
    return p.value(0) + u'|' + p.value(2) + u'|' + p.value(3) + u'|' + p.value(4);
}

struct LawKind
{
    const char* prefix;
    const char* campo;
    const char* numero;
    const char* arquivo;
    const char* texto;
};
const LawKind kSuplementacao{"SUP", "Lei da Suplementação/Remanejamento",
                             "O Numero da Lei da Suplementação/Remanejamento (Lei: ", " da Suplementação",
                             "Suplementação."};
const LawKind kEspecial{"ESP", "Lei do Credito Especial", "O Numero da Lei do Credito Especial (Lei: ",
                        " da Credito Especial", "Credito Especial."};
const LawKind kRealocacao{"REA", "Lei do Realocação de Recursos", "O Numero da Lei da Realocação de Recursos (Lei: ",
                          " da Realocação de Recursos", "Realocação de Recursos."};
const LawKind kPpa{"PPA", "Lei de Alteração do PPA", "O Numero da Lei de Alteração do PPA (Lei: ", " da Alteração do PPA",
                   "Alteração do PPA."};
const LawKind kDecreto{"DEC", "Lei de Abertura de Créditos Adicionais",
                       "O Numero da Lei de Abertura de Créditos Adicionais (Lei: ",
                       " da Abertura de Créditos Adicionais", "Abertura de Créditos Adicionais."};

const QString kMascara = QStringLiteral(" esta inválido. Mascara Padrão \"LLLLAA\" (LLLL = Numero da Lei, AA = Ano "
                                        "da Lei)");

class AocWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        const SqlParams month = {{QStringLiteral("EMPRESA"), run.entity},
                                 {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                                 {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};
        const std::vector<Row> rows = readRows(ctx, month);
        // The balances serve only the actions altered in the month: a month
        // without alterations reads none of the entity's sheets.
        if (!rows.empty())
            readBalances(ctx, month);

        // The actions, in the order of the rows.
        std::vector<std::pair<std::size_t, std::size_t>> actions; // first row, end
        for (std::size_t i = 0; i < rows.size();) {
            std::size_t j = i;
            while (j < rows.size() && rows[j].action() == rows[i].action())
                ++j;
            actions.push_back({i, j});
            i = j;
        }
        ctx.setProgressTotal(static_cast<int>(actions.size()));
        for (const auto& [first, end] : actions) {
            writeAction(ctx, rows, first, end);
            ctx.step();
        }
        writeLaws(ctx);
    }

private:
    void readBalances(WriterContext& ctx, const SqlParams& month)
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& fichas = ctx.open(kFichas, month);
        for (; !fichas.eof(); fichas.next()) {
            const auto t = [&fichas](const char* name) { return textOf(fichas.fieldByName(QString::fromLatin1(name))); };
            Ficha f;
            f.action = t("PROGRAMA") + u'|' + t("ORGAO") + u'|' + t("FUNCAO") + u'|' + t("SUBFUNCAO") + u'|' +
                       t("PROJATIV");
            f.element = t("CATEGORIA") + t("GRUPO") + t("MODALIDADE") + t("ELEMENTO");
            f.source = t("FONGRUPO") + t("FONCODIGO");
            f.dotac = fichas.fieldByName(QStringLiteral("DOTAC")).asCurrency();
            m_actionDotac[f.action] += f.dotac;
            m_elementBalance[f.action + u'#' + f.element].dotac += f.dotac;
            m_sourceBalance[f.action + u'#' + f.element + u'#' + f.source].dotac += f.dotac;
            m_fichas.insert(fichas.fieldByName(QStringLiteral("FICHA")).asInteger(), f);
        }
        const QDate yearStart(run.exercise, 1, 1);
        platform::ClientDataSet& launches = ctx.open(kLancamentos, month);
        for (; !launches.eof(); launches.next()) {
            const auto ficha = m_fichas.constFind(launches.fieldByName(QStringLiteral("FICHA")).asInteger());
            if (ficha == m_fichas.constEnd())
                continue;
            const int nlanc = launches.fieldByName(QStringLiteral("NLANC")).asInteger();
            const QDate dtlan = launches.fieldByName(QStringLiteral("DTLAN")).asDate();
            const Currency valor = launches.fieldByName(QStringLiteral("VALOR")).asCurrency();
            m_elementBalance[ficha->action + u'#' + ficha->element].add({dtlan, nlanc}, valor);
            m_sourceBalance[ficha->action + u'#' + ficha->element + u'#' + ficha->source].add({dtlan, nlanc}, valor);
            // The action's balances count the exercise's alterations before the
            // period and up to its end.
            if (dtlan.isValid() && dtlan >= yearStart && dtlan < run.periodStart)
                m_actionBefore[ficha->action] += valor;
            if (dtlan.isValid() && dtlan >= yearStart && dtlan <= run.periodEnd)
                m_actionAfter[ficha->action] += valor;
            // The month's launches of the action, whose journal entries its record 10 caused.
            if (dtlan.isValid() && dtlan.month() == run.month && dtlan.year() == run.exercise &&
                dtlan >= run.periodStart && dtlan <= run.periodEnd) {
                std::vector<int>& list = m_journal[journalAction(ficha->action)];
                if (list.empty() || list.back() != nlanc)
                    list.push_back(nlanc);
            }
        }
        for (auto& [key, balance] : m_elementBalance)
            balance.finish();
        for (auto& [key, balance] : m_sourceBalance)
            balance.finish();
    }

    std::vector<Row> readRows(WriterContext& ctx, const SqlParams& month)
    {
        std::vector<Row> rows;
        platform::ClientDataSet& q = ctx.open(kRegistro10, kAlteracoes, month);
        for (; !q.eof(); q.next()) {
            const auto t = [&q](const char* name) { return textOf(q.fieldByName(QString::fromLatin1(name))); };
            Row r;
            r.nlanc = q.fieldByName(QStringLiteral("NLANC")).asInteger();
            r.dtlan = q.fieldByName(QStringLiteral("DTLAN")).asDate();
            r.valor = q.fieldByName(QStringLiteral("VALOR")).asCurrency();
            r.tipo = t("TIPO_QV").left(2);
            r.programa = t("PROGRAMA");
            r.orgao = t("ORGAO");
            r.funcao = t("FUNCAO");
            r.subfuncao = t("SUBFUNCAO");
            r.projativ = t("PROJATIV");
            r.element = t("CATEGORIA") + t("GRUPO") + t("MODALIDADE") + t("ELEMENTO");
            r.source = t("FONGRUPO") + t("FONCODIGO");
            rows.push_back(r);
        }
        return rows;
    }

    void writeAction(WriterContext& ctx, const std::vector<Row>& rows, std::size_t first, std::size_t end)
    {
        const RunContext& run = ctx.run();
        const Row& a = rows[first];
        CurrentYearAllocation sheet;
        sheet.PROGRAMA = a.programa;
        sheet.FUNCAO = a.funcao;
        sheet.SUBFUNCAO = a.subfuncao;
        sheet.PROJATIV = a.projativ;
        const BudgetKey key = currentYearKey(sheet, run.organ, run.unit);
        static constexpr std::array<KeyCheck, 3> kChecks = {KeyCheck::Organ, KeyCheck::Function,
                                                            KeyCheck::SubFunction};
        checkKey(ctx, key, kChecks);
        const QString action = a.action();
        const std::array<FieldValue, 7> keyValues = {key.CodPrograma,  key.CodOrgao,     key.CodUnidade,
                                                     key.CodFuncao,    key.CodSubFuncao, key.NaturezaAcao,
                                                     key.NroProjAtiv};
        RecordValues r10;
        for (const FieldValue& v : keyValues)
            r10 << v;
        r10 << (m_actionDotac.value(action) + m_actionBefore.value(action))
            << (m_actionDotac.value(action) + m_actionAfter.value(action));
        ctx.write(kRegistro10, r10);
        std::vector<JournalCriterion> criteria;
        for (const int nlanc : m_journal.value(journalAction(action)))
            criteria.push_back({QStringLiteral("DesAld"), QString::number(nlanc), {}});
        ctx.GravaLNC(criteria, QStringLiteral("03"), 19);

        // The alteration rows: one per launch and element, each with its sources.
        for (std::size_t i = first; i < end;) {
            std::size_t j = i;
            Currency valor;
            while (j < end && rows[j].nlanc == rows[i].nlanc && rows[j].element == rows[i].element) {
                valor += rows[j].valor;
                ++j;
            }
            const Row& r = rows[i];
            if (!Valida_Campos_Arquivos(r.element, QStringLiteral("D")))
                ctx.error(QStringLiteral("Elemento Despesa"),
                          QStringLiteral("O código ") + r.element +
                              QStringLiteral(" do Elemento De Despesa não existe na tabela oficial do TCE"),
                          QString());
            m_numero = r.dtlan != m_data ? 1 : m_numero + 1;
            m_data = r.dtlan;

            const Balance& element = m_elementBalance[action + u'#' + r.element];
            const LaunchOrder launch{r.dtlan, r.nlanc};
            const Currency antes = element.before(launch, false);
            const Currency depois = element.before(launch, true);
            // The sources of the launch and element, in order.
            std::vector<std::pair<QString, Currency>> sources;
            for (std::size_t k = i; k < j; ++k) {
                if (sources.empty() || sources.back().first != rows[k].source)
                    sources.push_back({rows[k].source, Currency()});
                sources.back().second += rows[k].valor;
            }
            const auto r11 = [&](const QString& tipo, Currency v, Currency before, Currency after) {
                RecordValues values;
                for (const FieldValue& kv : keyValues)
                    values << kv;
                values.add({r.element, r.dtlan, m_numero, tipo, v, before, after});
                ctx.write(kRegistro11, values);
            };
            const auto r12 = [&](const QString& tipo, const QString& fonte, Currency v, Currency before,
                                 Currency after) {
                RecordValues values;
                for (const FieldValue& kv : keyValues)
                    values << kv;
                values.add({r.element, r.dtlan, m_numero, tipo, fonte, v, before, after});
                ctx.write(kRegistro12, values);
            };
            const auto sourceBalance = [&](const QString& fonte, bool inclusive) {
                return m_sourceBalance[action + u'#' + r.element + u'#' + fonte].before(launch, inclusive);
            };
            if (r.tipo != u"16") {
                r11(r.tipo, valor, antes, depois);
                for (const auto& [fonte, v] : sources)
                    r12(r.tipo, fonte, v, sourceBalance(fonte, false), sourceBalance(fonte, true));
            } else {
                // A type 16 is written as its own zeros followed by the
                // alteration as type 01, once per source.
                for (const auto& [fonte, v] : sources) {
                    r11(QStringLiteral("16"), Currency(), Currency(), Currency());
                    r12(QStringLiteral("16"), fonte, Currency(), Currency(), Currency());
                    r11(QStringLiteral("01"), valor, antes, depois);
                    r12(QStringLiteral("01"), fonte, v, sourceBalance(fonte, false), sourceBalance(fonte, true));
                }
                ++m_numero;
            }
            i = j;
        }
    }

    void writeLaws(WriterContext& ctx)
    {
        const RunContext& run = ctx.run();
        const SqlParams period = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                                  {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};
        writeLaw(ctx, kRegistro90, kLei90, period, kSuplementacao, true, false);
        if (run.options.fazReg93) {
            writeLaw(ctx, kRegistro91, kLei91, period, kEspecial, true, true);
            writeLaw(ctx, kRegistro92, kLei92, period, kRealocacao, true, false);
            writeLaw(ctx, kRegistro93, kLei93,
                     {{QStringLiteral("INICIO_MES"), run.monthStart}, {QStringLiteral("FIM_MES"), run.monthEnd}}, kPpa,
                     false, false);
        }
        writeLaw(ctx, kRegistro94, kLei94, {{QStringLiteral("EMPRESA"), run.entity}, {QStringLiteral("MES"), run.month}},
                 kDecreto, true, false);
    }

    // One law record per row: `valued` records carry the row's value; a
    // record of `skipUndated` is left out for a law without date.
    template <std::size_t N>
    void writeLaw(WriterContext& ctx, const RecordLayout<N>& layout, const WriterQuery& query, const SqlParams& params,
                  const LawKind& kind, bool valued, bool skipUndated)
    {
        platform::ClientDataSet& rows = ctx.open(layout, query, params);
        const QString path = menu::Suplementacao;
        for (; !rows.eof(); rows.next()) {
            const QString lei = textOf(rows.fieldByName(QStringLiteral("LEI")));
            const QDate dtlei = rows.fieldByName(QStringLiteral("DTLEI")).asDate();
            // "LLLLAA": the law's number (what comes before a "/" and its
            // year), its first four digits zero-padded, and its year's last two.
            QString numero = app::OnlyDigit(lei.section(u'/', 0, 0)).left(4).rightJustified(4, u'0');
            if (dtlei.isValid())
                numero += QString::number(dtlei.year() % 100).rightJustified(2, u'0');
            if (numero.size() < 6)
                ctx.reportOnLine(1, Severity::Error, QString::fromUtf8(kind.campo),
                                 QString::fromUtf8(kind.numero) + lei + kMascara, path);
            if (!dtlei.isValid() && (&kind == &kSuplementacao || &kind == &kEspecial)) {
                ctx.reportOnLine(1, Severity::Error, QStringLiteral("Lei do Credito Especial"),
                                 QStringLiteral("A Data da Lei do Credito Especial (Lei: ") + lei + kMascara, path);
                if (skipUndated)
                    continue;
            }
            checkDocument(ctx, kind, numero);
            if (valued)
                ctx.write(layout, {numero, dtlei, FieldValue(rows.fieldByName(QStringLiteral("VALOR")))});
            else
                ctx.write(layout, {numero, dtlei});
        }
    }

    // The law's text must lie beside the files as a document of the record's
    // prefix, the law number and ".doc", whatever the case of its name.
    static void checkDocument(WriterContext& ctx, const LawKind& kind, const QString& numero)
    {
        const QString name = QString::fromLatin1(kind.prefix) + numero + QStringLiteral(".doc");
        const QString folder = ctx.run().PathTXT;
        if (QFileInfo::exists(platform::lookupFile(folder, name)))
            return;
        // The developer's marker makes the missing documents as placeholders.
        if (QFileInfo::exists(platform::lookupFile(platform::programDir(), QStringLiteral("jorvanedebug.crc")))) {
            QFile placeholder(folder + name);
            if (placeholder.open(QIODevice::WriteOnly))
                placeholder.write("Teste");
        }
        if (QFileInfo::exists(platform::lookupFile(folder, name)))
            return;
        ctx.warning(QStringLiteral("Arquivo \"") + QString::fromLatin1(kind.prefix) + numero + QStringLiteral(".DOC\"") +
                        QString::fromUtf8(kind.arquivo),
                    QStringLiteral("Deve-se apresentar juntamente com estes arquivos os textos das leis que traduzam "
                                   "a Lei de ") +
                        QString::fromUtf8(kind.texto),
                    QStringLiteral("O Vinculo deste arquivo deve ser feito manualmente pelo usuário."));
    }

    QHash<int, Ficha> m_fichas;
    QHash<QString, Currency> m_actionDotac;
    QHash<QString, Currency> m_actionBefore;
    QHash<QString, Currency> m_actionAfter;
    std::map<QString, Balance> m_elementBalance;
    std::map<QString, Balance> m_sourceBalance;
    QHash<QString, std::vector<int>> m_journal;
    int m_numero = 0;
    QDate m_data;
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_AOC()
{
    return std::make_unique<AocWriter>();
}

} // namespace generation::writers
