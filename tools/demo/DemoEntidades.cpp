/*
 * Adds seven entities, numbered 4 to 10, each a copy of the health fund's registrations (entity 3)
 * under new numbers. RowCopy objects copy the fund's rows in many tables. Each new key comes from
 * a counter that starts at the table's current maximum, so the new keys stay above every existing
 * one. For each new entity, the returned EscalaEntity maps the fund's expense and revenue sheet
 * numbers to the new ones. Afterwards the budget totals are adjusted so that the forecasts and the
 * guidelines law's goals cover the added credits.
 */
#include "demo/DemoEntidades.h"

#include "demo/DemoQueries.h"
#include "demo/RowCopy.h"
#include "demo/TaxNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <iterator>

namespace demo {

using platform::db::Connection;
using platform::Currency;
using platform::db::Query;

namespace {

// The entity whose registrations the new ones take: the health fund.
constexpr int kModel = 3;

// The new entities in number order from 4: name (before the municipality's),
// the court's organ type, the name of the organ and of its budget unit.
struct NewEntity
{
    // Followed by the municipality's name to form NOME.
    const char* name;
    // Written to TIPO_TCE of the new TABEMPRESA row.
    int organType;
    // Used as NORGAO of the copied TABORGAO row; unit is used as NOME of the copied TABUNIDADE
    // row.
    const char* organ;
    const char* unit;
};
const NewEntity kNewEntities[] = {
    // The court lists this organ of the municipality already, with its type.
    {"SECRETARIA MUNICIPAL DE EDUCAÇÃO DE ", 99, "SECRETARIA MUNICIPAL DE EDUCAÇÃO", "ENSINO FUNDAMENTAL"},
    {"FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL DE ", 11, "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL",
     "PROTEÇÃO SOCIAL BÁSICA"},
    {"SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO DE ", 5, "SERVIÇO AUTÔNOMO DE ÁGUA E ESGOTO", "ABASTECIMENTO DE ÁGUA"},
    {"FUNDAÇÃO CULTURAL DE ", 6, "FUNDAÇÃO CULTURAL", "DIFUSÃO CULTURAL"},
    {"FUNDO MUNICIPAL DA CRIANÇA E DO ADOLESCENTE DE ", 12, "FUNDO MUNICIPAL DA CRIANÇA E DO ADOLESCENTE",
     "DIREITOS DA CRIANÇA E DO ADOLESCENTE"},
    {"FUNDO MUNICIPAL DE HABITAÇÃO DE ", 13, "FUNDO MUNICIPAL DE HABITAÇÃO", "HABITAÇÃO DE INTERESSE SOCIAL"},
    {"FUNDO MUNICIPAL DE MEIO AMBIENTE DE ", 4, "FUNDO MUNICIPAL DE MEIO AMBIENTE", "PRESERVAÇÃO AMBIENTAL"},
};
// One row per new entity: the three existing entities plus this list must add up to
// kEscalaEntities.
static_assert(std::size(kNewEntities) == kEscalaEntities - 3);

class Entidades
{
public:
    explicit Entidades(Connection& c) : m_c(c) {}

    // Returns the new entities in number order, starting at 4.
    std::vector<EscalaEntity> run()
    {
        const QString prefix = QStringLiteral("PREFEITURA MUNICIPAL DE ");
        const QString prefecture = text("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?", {1});
        // If the prefecture's name lacks the prefix, the whole name is taken as the municipality.
        const QString municipality = prefecture.startsWith(prefix) ? prefecture.mid(prefix.size()) : prefecture;
        // The prefecture's CNPJ root: the new entities are branches of it, as the fund is.
        QString root = text("SELECT CGC FROM TABEMPRESA WHERE EMPRESA = ?", {1});
        // Drops the punctuation and keeps the first eight digits as the root. Entity 4 then gets
        // root + "0004", as the fund has root + "0003".
        root.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        root = root.left(8);
        // Only the "entidade3@" part of this address is replaced for each new entity.
        const QString contact = text("SELECT CONTATO FROM TABEMPRESA WHERE EMPRESA = ?", {kModel});

        // The model's budget organ (power and organ of its sheets), its sheets and keys.
        Query organ = m_c.query(QStringLiteral("SELECT FIRST 1 PODER, ORGAO FROM DESDIS WHERE EMPRESA = ? AND "
                                               "ORGAO IS NOT NULL ORDER BY FICHA"));
        organ.execute({kModel});
        // If the fund has no sheet with an organ, power and organCode stay empty and no TABORGAO
        // or TABUNIDADE row is copied.
        const bool hasOrgan = organ.next();
        const QString power = hasOrgan ? organ.value(0).toString() : QString();
        const QString organCode = hasOrgan ? organ.value(1).toString() : QString();
        organ.close();
        const std::vector<QVariant> authorisers =
            keys(QStringLiteral("SELECT CODIGO FROM TABAUTORIZADOR WHERE PODER = ? AND ORGAO = ? ORDER BY CODIGO"),
                 {power, organCode});
        const std::vector<QVariant> people =
            keys(QStringLiteral("SELECT CODIGO FROM RESPONSAVEIS WHERE EMPRESA = ? ORDER BY CODIGO"), {kModel});
        const std::vector<QVariant> alterations =
            keys(QStringLiteral("SELECT ID FROM TCEQV_ALT_ORGAO WHERE EMPRESA = ? ORDER BY ID"), {kModel});
        const std::vector<QVariant> actions =
            keys(QStringLiteral("SELECT ID FROM PPA_ACOES WHERE EMPRESA = ? ORDER BY ID"), {kModel});
        // Expense sheets with their organ (or none), revenue sheets.
        std::vector<std::pair<int, bool>> sheets;
        {
            // Keeps each FICHA with whether it has an organ, so a copy gets the new organ code
            // only where the model's sheet had one.
            Query q = m_c.query(QStringLiteral("SELECT FICHA, ORGAO FROM DESDIS WHERE EMPRESA = ? ORDER BY FICHA"));
            q.execute({kModel});
            while (q.next())
                sheets.emplace_back(q.value(0).toInt(), !q.isNull(1));
            q.close();
        }
        const std::vector<QVariant> budgetLines =
            keys(QStringLiteral("SELECT FICHA FROM DESORC WHERE EMPRESA = ? ORDER BY FICHA"), {kModel});
        const std::vector<QVariant> revenueSheets =
            keys(QStringLiteral("SELECT FICHA FROM RECDIS WHERE EMPRESA = ? ORDER BY FICHA"), {kModel});
        const std::vector<QVariant> forecasts =
            keys(QStringLiteral("SELECT FICHA FROM RECORC WHERE EMPRESA = ? ORDER BY FICHA"), {kModel});

        const Currency budget = amount("SELECT SUM(DOTAC) FROM DESORC");
        const Currency forecast = amount("SELECT SUM(TOTOR) FROM RECORC");
        // These counters start at the current maxima (0 for an empty table, through COALESCE) and
        // are pre-incremented. Every copied key is therefore above the existing ones and distinct
        // across all seven entities.
        int authoriser = maxOf("SELECT COALESCE(MAX(CODIGO), 0) FROM TABAUTORIZADOR");
        int person = maxOf("SELECT COALESCE(MAX(CODIGO), 0) FROM RESPONSAVEIS");
        int alteration = maxOf("SELECT COALESCE(MAX(ID), 0) FROM TCEQV_ALT_ORGAO");
        int action = maxOf("SELECT COALESCE(MAX(ID), 0) FROM PPA_ACOES");
        // Expense and revenue sheets keep numbers apart, as the small town's do.
        int expenseSheet = std::max(maxOf("SELECT COALESCE(MAX(FICHA), 0) FROM DESDIS"),
                                    maxOf("SELECT COALESCE(MAX(FICHA), 0) FROM DESORC"));
        // Starts at the larger of the RECDIS and RECORC maxima, so a new revenue number clashes
        // with neither table.
        int revenueSheet = std::max(maxOf("SELECT COALESCE(MAX(FICHA), 0) FROM RECDIS"),
                                    maxOf("SELECT COALESCE(MAX(FICHA), 0) FROM RECORC"));

        // copy is called with the model row's key values and then the replacement values, given in
        // the order of the column list.
        RowCopy entity(m_c, QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")},
                       {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CGC"),
                        QStringLiteral("CONTATO"), QStringLiteral("CODAUDESP"), QStringLiteral("COD_UNID"),
                        QStringLiteral("TIPO_TCE"), QStringLiteral("COD_TCE")});
        RowCopy organRow(m_c, QStringLiteral("TABORGAO"), {QStringLiteral("PODER"), QStringLiteral("ORGAO")},
                         {QStringLiteral("ORGAO"), QStringLiteral("NORGAO")});
        RowCopy unitRow(m_c, QStringLiteral("TABUNIDADE"), {QStringLiteral("PODER"), QStringLiteral("ORGAO")},
                        {QStringLiteral("ORGAO"), QStringLiteral("NOME")});
        RowCopy authoriserRow(m_c, QStringLiteral("TABAUTORIZADOR"), {QStringLiteral("CODIGO")},
                              {QStringLiteral("CODIGO"), QStringLiteral("ORGAO")});
        RowCopy personRow(m_c, QStringLiteral("RESPONSAVEIS"), {QStringLiteral("CODIGO")},
                          {QStringLiteral("CODIGO"), QStringLiteral("EMPRESA")});
        RowCopy alterationRow(m_c, QStringLiteral("TCEQV_ALT_ORGAO"), {QStringLiteral("ID")},
                              {QStringLiteral("ID"), QStringLiteral("EMPRESA"), QStringLiteral("ORGAO_ORI"),
                               QStringLiteral("ORGAO_DEST")});
        RowCopy actionRow(m_c, QStringLiteral("PPA_ACOES"), {QStringLiteral("ID")},
                          {QStringLiteral("ID"), QStringLiteral("EMPRESA")});
        RowCopy sheetRow(m_c, QStringLiteral("DESDIS"), {QStringLiteral("FICHA")},
                         {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("ORGAO")});
        RowCopy budgetLine(m_c, QStringLiteral("DESORC"), {QStringLiteral("FICHA")},
                           {QStringLiteral("FICHA"), QStringLiteral("EMPRESA")});
        RowCopy revenueRow(m_c, QStringLiteral("RECDIS"), {QStringLiteral("FICHA")},
                           {QStringLiteral("FICHA"), QStringLiteral("EMPRESA")});
        RowCopy forecastRow(m_c, QStringLiteral("RECORC"), {QStringLiteral("FICHA")},
                            {QStringLiteral("FICHA"), QStringLiteral("EMPRESA")});
        // The registrations kept by entity number alone.
        std::vector<RowCopy> byEntity;
        // Tables keyed by EMPRESA alone; only EMPRESA changes in their copies.
        for (const char* table : {"EXTRA", "TABEMPREL", "TCE_ENVIO", "TCE_CONTROLE", "CADDECRETOPREGAO"})
            byEntity.emplace_back(m_c, QString::fromLatin1(table), QStringList{QStringLiteral("EMPRESA")},
                                  QStringList{QStringLiteral("EMPRESA")});

        std::vector<EscalaEntity> out;
        int number = kModel;
        for (const NewEntity& n : kNewEntities) {
            EscalaEntity e;
            e.number = ++number;
            e.model = kModel;
            // The entity number padded to two digits, e.g. "04". It is used as COD_TCE and as the
            // organ code of the copied organ, unit, authoriser and sheet rows.
            const QString code = QStringLiteral("%1").arg(e.number, 2, 10, QChar(u'0'));
            // Values follow the column order: EMPRESA, NOME, CGC, CONTATO, CODAUDESP, COD_UNID,
            // TIPO_TCE, COD_TCE. The replace runs on a copy of contact, so the next entity still
            // finds "entidade3@".
            entity.copy({kModel},
                        {e.number, QString::fromUtf8(n.name) + municipality,
                         cnpjFrom(root + QStringLiteral("%1").arg(e.number, 4, 10, QChar(u'0'))),
                         QString(contact).replace(QStringLiteral("entidade%1@").arg(kModel),
                                                  QStringLiteral("entidade%1@").arg(e.number)),
                         e.number, 1, n.organType, code});
            if (hasOrgan) {
                organRow.copy({power, organCode}, {code, QString::fromUtf8(n.organ)});
                unitRow.copy({power, organCode}, {code, QString::fromUtf8(n.unit)});
            }
            for (const QVariant& key : authorisers)
                authoriserRow.copy({key}, {++authoriser, code});
            for (const QVariant& key : people)
                personRow.copy({key}, {++person, e.number});
            for (const QVariant& key : alterations)
                alterationRow.copy({key}, {++alteration, e.number, e.number, e.number});
            for (const QVariant& key : actions)
                actionRow.copy({key}, {++action, e.number});
            // e.sheets maps each model FICHA to its new number, one fresh number per expense
            // sheet.
            for (const auto& [sheet, withOrgan] : sheets) {
                e.sheets[sheet] = ++expenseSheet;
                sheetRow.copy({sheet}, {expenseSheet, e.number, withOrgan ? QVariant(code) : QVariant()});
            }
            // A budget line whose FICHA was already mapped from DESDIS takes the same new number,
            // keeping sheet and line paired; an unmapped one takes the next number. If model sheet
            // 12 became 311, DESORC 12 is copied as 311.
            for (const QVariant& key : budgetLines) {
                const auto it = e.sheets.find(key.toInt());
                const int sheet = it != e.sheets.end() ? it->second : ++expenseSheet;
                e.sheets[key.toInt()] = sheet;
                budgetLine.copy({key}, {sheet, e.number});
            }
            for (const QVariant& key : revenueSheets) {
                e.revenueSheets[key.toInt()] = ++revenueSheet;
                revenueRow.copy({key}, {revenueSheet, e.number});
            }
            // Same pairing for forecasts: they reuse the revenue sheet's new number where one
            // exists.
            for (const QVariant& key : forecasts) {
                const auto it = e.revenueSheets.find(key.toInt());
                const int sheet = it != e.revenueSheets.end() ? it->second : ++revenueSheet;
                e.revenueSheets[key.toInt()] = sheet;
                forecastRow.copy({key}, {sheet, e.number});
            }
            // Runs after the entity's own rows, taking the fund's rows in each table.
            for (RowCopy& copy : byEntity)
                copy.copy({kModel}, {e.number});
            out.push_back(std::move(e));
        }

        // The budget stays balanced: what the new entities' credits exceed
        // their own forecasts by is forecast as the prefecture's revenue (what
        // it transfers to them), and the guidelines law's goals grow by their
        // credits.
        const Currency credits = amount("SELECT SUM(DOTAC) FROM DESORC") - budget;
        const Currency ownForecasts = amount("SELECT SUM(TOTOR) FROM RECORC") - forecast;
        // The sums cover whole tables, so each difference counts only the rows copied above. If
        // the fund's DOTAC is 100,000 and its TOTOR 40,000, seven copies give credits of 700,000
        // and own forecasts of 280,000. The RECORC row with the smallest FICHA then grows by
        // 420,000, and total forecasts grow by exactly the credits.
        m_c.execute(QStringLiteral("UPDATE RECORC SET TOTOR = TOTOR + ? WHERE FICHA = (SELECT MIN(FICHA) FROM RECORC)"),
                    {QVariant::fromValue(credits - ownForecasts)});
        // Forecasts grew by own forecasts plus (credits − own forecasts), which equals the
        // credits, so both goals grow by the same amount.
        m_c.execute(QStringLiteral("UPDATE LDO_META SET VCRRA = VCRRA + ? WHERE ESP IN ('Receita Total', "
                                   "'Despesa Total')"),
                    {QVariant::fromValue(credits)});
        return out;
    }

private:
    // Returns the first row's first column as text.
    QString text(const char* sql, const QVariantList& values = {})
    {
        return firstValue(m_c, QString::fromLatin1(sql), values).toString();
    }

    int maxOf(const char* sql) { return text(sql).toInt(); }

    // Reads the first value of the first row as a Currency.
    Currency amount(const char* sql) { return firstValue(m_c, QString::fromLatin1(sql)).value<Currency>(); }

    std::vector<QVariant> keys(const QString& sql, const QVariantList& values)
    {
        return firstColumn(m_c, sql, values);
    }

    Connection& m_c;
};

} // namespace

// Runs the copy once against the given connection and returns the seven new entities.
std::vector<EscalaEntity> fillEntidades(Connection& connection)
{
    return Entidades(connection).run();
}

} // namespace demo
