/*
 * Fills the demo's planning: the laws of the plan, the guidelines and the plan's alteration, the
 * catalogues of programmes, units of measure and projects or activities, then each action's plan
 * row for four years and its budget sheets for the exercise. The amounts come from the caller's
 * Random in loop order, so adding or moving a draw changes every later amount. Derived totals are
 * kept exact: each action's sheets add up to its allocation, the revenue sheets add up to the
 * whole expense, and the six bimonthly goals add up to the revenue. The fiscal goals and the
 * budget law's parameters come last.
 */
#include "demo/DemoPlanning.h"

#include "demo/Random.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QVariant>
#include <array>
#include <vector>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kYear = 2016;
// The plan runs from 2014 to 2017: the exercise is its third year.
constexpr int kPlanFirstYear = 2014;
// 2016 − 2014 = 2, the position of the exercise in each action's four-entry array of yearly
// resources.
constexpr int kExerciseYearOfPlan = kYear - kPlanFirstYear; // index 0 to 3

// Every money column below is bound through this wrapper.
QVariant money(const Currency& amount)
{
    return QVariant::fromValue(amount);
}

// The laws: the plan, the guidelines of 2016 and the plan's alteration in
// force from 1 January 2016.
constexpr int kLeiPPA = 1;
constexpr int kLeiLDO = 2;
constexpr int kLeiAlteracao = 3;

// The plan spans 2014 to 2017 and the guidelines only 2016. Only the alteration, of type 'AL',
// fills DTINIALT, and it does so with the same day it comes into force. The plan rows refer to
// codes 1 and 3 by number.
void insertLaws(Connection& c)
{
    const QString law = QStringLiteral(
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, ANOFIM, LEI, DTLEI, VEICPUBL, DTPUBL, VIGINI, "
        "DTINIALT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString diario = QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO");
    c.execute(law, {kLeiPPA, QStringLiteral("PPA"), QStringLiteral("NV"), kPlanFirstYear, kPlanFirstYear + 3,
                    QStringLiteral("1523"), QDate(2013, 11, 28), diario, QDate(2013, 11, 29),
                    QDate(kPlanFirstYear, 1, 1), QVariant()});
    // The guidelines law names two publication vehicles, joined into one text.
    c.execute(law, {kLeiLDO, QStringLiteral("LDO"), QStringLiteral("NV"), kYear, kYear, QStringLiteral("1618"),
                    QDate(2015, 7, 10), QStringLiteral("MURAL DA PREFEITURA E ") + diario, QDate(2015, 7, 13),
                    QDate(kYear, 1, 1), QVariant()});
    c.execute(law, {kLeiAlteracao, QStringLiteral("ALT"), QStringLiteral("AL"), kPlanFirstYear, kPlanFirstYear + 3,
                    QStringLiteral("1702"), QDate(2015, 12, 10), diario, QDate(2015, 12, 11), QDate(kYear, 1, 1),
                    QDate(kYear, 1, 1)});
}

struct Programme
{
    const char* code;
    const char* name;
    const char* objective;
};
// The health objective keeps a CR-LF inside its text as written.
const Programme kProgrammes[] = {
    {"0001", "PROCESSO LEGISLATIVO",
     "Assegurar o funcionamento do Poder Legislativo Municipal no exercício de suas funções de legislar e "
     "fiscalizar."},
    {"0005", "GESTÃO ADMINISTRATIVA",
     "Manter os serviços administrativos da Prefeitura, garantindo a gestão eficiente dos recursos "
     "públicos."},
    {"0010", "ATENÇÃO BÁSICA À SAÚDE",
     "Ampliar o acesso da população aos serviços de atenção básica à saúde, \r\ncom qualidade e resolutividade."},
    {"0020", "EDUCAÇÃO DE QUALIDADE",
     "Garantir o acesso e a permanência dos alunos no ensino fundamental da rede municipal."},
};

// Units of measure of the plan's goals, with the court's codes already set.
struct Unit
{
    int code;
    const char* description;
    const char* abbreviation;
    const char* court;
};
const Unit kUnits[] = {
    {501, "PORCENTAGEM", "%", "04"},
    {502, "CONJUNTO", "CJ", "03"},
    {503, "UNIDADE ATENDIDA", "UNID", "01"},
};

struct Activity
{
    const char* code;
    const char* name;
    const char* unit;
    const char* indicator;
};
// Each `unit` is an abbreviation from kUnits, and it goes into TABPROJATIV as that text.
const Activity kActivities[] = {
    {"2002", "MANUTENÇÃO DAS ATIVIDADES LEGISLATIVAS E DO FUNCIONAMENTO DA CÂMARA MUNICIPAL", "%",
     "SESSÕES LEGISLATIVAS REALIZADAS"},
    {"2003", "MANUTENÇÃO DOS SERVIÇOS ADMINISTRATIVOS GERAIS DA PREFEITURA", "%", "SERVIÇOS ADMINISTRATIVOS MANTIDOS"},
    {"2001", "MANUTENÇÃO DAS AÇÕES DE ATENÇÃO BÁSICA À SAÚDE E DAS EQUIPES DE SAÚDE DA FAMÍLIA", "UNID",
     "FAMÍLIAS ACOMPANHADAS PELAS EQUIPES DE SAÚDE"},
    {"1001", "CONSTRUÇÃO E AMPLIAÇÃO DE UNIDADES BÁSICAS DE SAÚDE", "UNID", "UNIDADES DE SAÚDE CONSTRUÍDAS"},
    {"2004", "MANUTENÇÃO DO ENSINO FUNDAMENTAL DA REDE MUNICIPAL", "UNID", "ALUNOS MATRICULADOS"},
    {"1002", "AQUISIÇÃO DE VEÍCULOS PARA O TRANSPORTE ESCOLAR", "CJ", "VEÍCULOS ADQUIRIDOS"},
};

// The actions of the plan. `law` 0 is the plan as passed; the alteration
// includes the school transport.
struct Action
{
    // Written as EMPRESA on the plan row and on every budget sheet of the action. Only the
    // legislative action has 2, and the alteration raises only that one.
    int entity;
    const char* programme;
    const char* function;
    const char* subfunction;
    const char* activity;
    // True only for the school transport, whose row comes from the alteration law with type 'IN'
    // instead of the plan's 'NV'.
    bool included;
    // The same goal is written for all four years.
    int goal;
};
const Action kActions[] = {
    {2, "0001", "01", "031", "2002", false, 100},  {1, "0005", "04", "122", "2003", false, 100},
    {3, "0010", "10", "301", "2001", false, 4200}, {3, "0010", "10", "301", "1001", false, 2},
    {1, "0020", "12", "361", "2004", false, 3100}, {1, "0020", "12", "361", "1002", true, 3},
};

// The elements of expenditure each action's allocation is spread over, with
// the resource source of each: the treasury's own resources (1/00) and, for
// the second element, resources of earlier years (2/00).
struct Element
{
    const char* categoria;
    const char* grupo;
    const char* modalidade;
    const char* elemento;
    const char* fonGrupo;
};
const Element kElements[] = {
    {"3", "1", "90", "11", "1"},
    {"3", "3", "90", "39", "1"},
    {"3", "3", "90", "39", "2"},
};

} // namespace

void fillPlanning(Connection& c, Random& random)
{
    insertLaws(c);
    for (const Programme& p : kProgrammes)
        c.execute(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOMEPROGRAMA, OBJETIVO) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(p.code), QString::fromUtf8(p.name), QString::fromUtf8(p.objective)});
    for (const Unit& u : kUnits)
        c.execute(QStringLiteral("INSERT INTO CADUNIMEDIDA (CODIGO, DESCRICAO, SIGLA, TCEZN_COD) VALUES (?, ?, ?, ?)"),
                  {u.code, QString::fromUtf8(u.description), QString::fromUtf8(u.abbreviation),
                   QString::fromLatin1(u.court)});
    for (const Activity& a : kActivities)
        c.execute(
            QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV, UNIDADE, INDICADOR) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(a.code), QString::fromUtf8(a.name), QString::fromUtf8(a.unit),
             QString::fromUtf8(a.indicator)});

    // Each action's resources for the plan's four years, growing by about 5 %
    // a year, and its allocation in the budget spread over its elements.
    const QString action = QStringLiteral(
        "INSERT INTO PPA_ACOES (ID, CODLEI, TIPO_LANC, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, "
        "META3, META4, ANO1, ANO2, ANO3, ANO4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString line = QStringLiteral(
        "INSERT INTO DESORC (FICHA, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
        "ELEMENTO, FONGRUPO, FONCODIGO, DOTAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '00', ?)");
    // ficha numbers the budget sheets 1 to 18 across the six actions. id numbers plan rows, and
    // the alteration row takes an id of its own, so the actions after it shift by one.
    int id = 0;
    int ficha = 0;
    Currency budget;
    for (const Action& a : kActions) {
        std::array<Currency, 4> years;
        // The first year's resources are drawn in whole thousands. Each later year takes 105 % of
        // the year before, in whole reais: 100000 gives 105000, 110250 and 115762, the 0.50
        // dropped by integer division.
        Currency amount = Currency::fromInt(random.between(80, 900) * 1000);
        for (Currency& y : years) {
            y = amount;
            amount = Currency::fromInt(amount.cents() / 100 * 105 / 100);
        }
        // The goal goes in as a money value, identical in META1 to META4.
        const Currency goal = Currency::fromInt(a.goal);
        c.execute(action,
                  {++id, a.included ? QVariant(kLeiAlteracao) : QVariant(kLeiPPA),
                   a.included ? QStringLiteral("IN") : QStringLiteral("NV"), a.entity, QString::fromLatin1(a.programme),
                   QString::fromLatin1(a.function), QString::fromLatin1(a.subfunction), QString::fromLatin1(a.activity),
                   money(goal), money(goal), money(goal), money(goal), money(years[0]), money(years[1]),
                   money(years[2]), money(years[3])});
        // The alteration raises the legislative action from 2016 on.
        if (a.entity == 2) {
            // The raise is drawn between 10 and 50 thousand. Its row has zero goals, zero for 2014
            // and 2015, and the raise for 2016 and 2017.
            const Currency raise = Currency::fromInt(random.between(10, 50) * 1000);
            c.execute(action, {++id, kLeiAlteracao, QStringLiteral("AL"), a.entity, QString::fromLatin1(a.programme),
                               QString::fromLatin1(a.function), QString::fromLatin1(a.subfunction),
                               QString::fromLatin1(a.activity), money(Currency()), money(Currency()), money(Currency()),
                               money(Currency()), money(Currency()), money(Currency()), money(raise), money(raise)});
            // Adding the raise to the exercise's entry carries it into this action's budget
            // allocation; the 2017 raise lives only in the plan row.
            years[kExerciseYearOfPlan] += raise;
        }

        // The allocation of 2016: the plan's third year, in whole reais spread
        // over the elements, the last taking what remains.
        const Currency allocation = years[kExerciseYearOfPlan];
        // The sum of the parts written so far. The last element takes the allocation minus this
        // sum, so the sheets match the allocation exactly. For 110250 with draws of 30 and 25 the
        // parts are 33075, 27562 and 49613.
        Currency spread;
        for (std::size_t e = 0; e < std::size(kElements); ++e) {
            const Element& el = kElements[e];
            const Currency part = e + 1 < std::size(kElements)
                                      ? Currency::fromInt(allocation.cents() / 100 * random.between(20, 40) / 100)
                                      : allocation - spread;
            spread += part;
            c.execute(line, {++ficha, a.entity, QString::fromLatin1(a.programme), QString::fromLatin1(a.function),
                             QString::fromLatin1(a.subfunction), QString::fromLatin1(a.activity),
                             QString::fromLatin1(el.categoria), QString::fromLatin1(el.grupo),
                             QString::fromLatin1(el.modalidade), QString::fromLatin1(el.elemento),
                             QString::fromLatin1(el.fonGrupo), money(part)});
        }
        // budget ends as the sum of every sheet's DOTAC, which the revenue forecast then matches.
        budget += allocation;
    }

    // The budgeted revenue of the four revenue sheets (101 to 104), as much
    // as the expense: the budget is balanced.
    const int sheets[] = {101, 102, 103, 104};
    Currency forecast;
    for (std::size_t i = 0; i < std::size(sheets); ++i) {
        // The first three revenue sheets take 15 to 30 % each in whole reais. The fourth takes the
        // rest, at least 10 %, so forecast ends equal to budget.
        const Currency part = i + 1 < std::size(sheets)
                                  ? Currency::fromInt(budget.cents() / 100 * random.between(15, 30) / 100)
                                  : budget - forecast;
        forecast += part;
        c.execute(QStringLiteral("INSERT INTO RECORC (FICHA, TOTOR) VALUES (?, ?)"), {sheets[i], money(part)});
    }

    // The fiscal goals of the guidelines law and the bimonthly revenue goals,
    // which add up to the total revenue.
    struct Goal
    {
        const char* line;
        Currency amount;
    };
    // Because forecast equals budget, the primary result is always zero. The nominal result,
    // negative, and the consolidated net debt are drawn separately.
    const Goal goals[] = {
        {"Receita Total", forecast},
        {"Despesa Total", budget},
        {"Resultado Primário ( I - II )", forecast - budget},
        {"Resultado Nominal", Currency::fromInt(-random.between(50, 200) * 1000)},
        {"Dívida Consolidada Líquida", Currency::fromInt(random.between(500, 3000) * 1000)},
    };
    int goalId = 0;
    for (const Goal& g : goals)
        c.execute(QStringLiteral("INSERT INTO LDO_META (ID, ESP, VCRRA) VALUES (?, ?, ?)"),
                  {++goalId, QString::fromUtf8(g.line), money(g.amount)});
    // Each bimester gets a sixth of the revenue in cents, and the last one takes what the division
    // leaves. For 1000000.00 that is five of 166666.66 and a last of 166666.70.
    const Currency bimester = Currency::fromCents(forecast.cents() / 6);
    const Currency last = forecast - bimester * 5;
    c.execute(
        QStringLiteral("INSERT INTO LDO_METASBIM (ID, ANO, BIM01, BIM02, BIM03, BIM04, BIM05, BIM06) "
                       "VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
        {kYear, money(bimester), money(bimester), money(bimester), money(bimester), money(bimester), money(last)});

    // The budget law's record, with its enactment and publication and the PERCE value as given.
    c.execute(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, LOCAL_PUBLICACAO, DTPUBLICACAO, PERCE) "
                             "VALUES ('1655', ?, ?, ?, ?)"),
              {QDate(2015, 12, 15), QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"), QDate(2015, 12, 16),
               money(Currency::fromInt(25))});
}

} // namespace demo
