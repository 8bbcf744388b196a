/*
 * Loads the entity's registry of replacement numbers into a hash keyed by order, payment date and
 * amount in cents, and answers lookups from it. read opens the query once, converts each row's
 * floating-point amount to Currency and adds it. find returns nothing for a key that is not
 * present.
 */
#include "generation/monthly/ReplacementNumbers.h"

#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"

namespace generation {

const WriterQuery ReplacementNumbers::kQuery{
    "numeros_substitutos",
    "SELECT C.ORDPG, C.DTLAN, C.VALOR, C.NUMEROPARA FROM DUDOD_QV_CONTROLE_EXTRA C WHERE C.EMPRESA = :EMPRESA"};

ReplacementNumbers ReplacementNumbers::read(WriterContext& ctx)
{
    ReplacementNumbers numbers;
    platform::ClientDataSet& rows = ctx.open(kQuery, {{QStringLiteral("EMPRESA"), ctx.run().entity}});
    const platform::Field& order = rows.fieldByName(QStringLiteral("ORDPG"));
    const platform::Field& date = rows.fieldByName(QStringLiteral("DTLAN"));
    const platform::Field& amount = rows.fieldByName(QStringLiteral("VALOR"));
    const platform::Field& number = rows.fieldByName(QStringLiteral("NUMEROPARA"));
    for (; !rows.eof(); rows.next())
        numbers.add(order.asLargeInt(), date.asDate(), platform::Currency::fromDouble(amount.asFloat()),
                    textOf(number).trimmed());
    return numbers;
}

void ReplacementNumbers::add(qint64 order, const QDate& date, platform::Currency amount, const QString& number)
{
    // Inserting an existing key replaces its number, so among duplicate rows the last one read
    // wins.
    m_numbers.insert(Key{order, date, amount.cents()}, number);
}

std::optional<QString> ReplacementNumbers::find(qint64 order, const QDate& date, platform::Currency amount) const
{
    // Amounts are matched on whole cents, so 10.5 and 10.50 find the same entry.
    const auto it = m_numbers.constFind(Key{order, date, amount.cents()});
    if (it == m_numbers.cend())
        return std::nullopt;
    return *it;
}

} // namespace generation
