#pragma once

#include "generation/framework/WriterQuery.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <optional>

namespace generation {

class WriterContext;

// The extra-budget numbers registered to report in place of a payment order's
// own number (DUDOD_QV_CONTROLE_EXTRA, kept by the registry of extra-budget
// numbers): one number per entity, order, payment date and amount. The files
// of extra-budget payments (EXT) and of payment orders (OPS) read the
// entity's registry once and look each payment up in memory.
class ReplacementNumbers
{
public:
    // The entity's registry, read by the run's entity.
    static const WriterQuery kQuery;

    ReplacementNumbers() = default;

    // Reads the registry of the run's entity through the writer's queries.
    static ReplacementNumbers read(WriterContext& ctx);

    // Registers `number` (NUMEROPARA, empty when the registry holds none) for
    // the order paid on `date` with `amount`. The amount is compared in whole
    // cents: the registry keeps it as a floating-point number.
    void add(qint64 order, const QDate& date, platform::Currency amount, const QString& number);

    // The number to report for the order paid on `date` with `amount` (the
    // split's value without its discount, as the registry stores it), or
    // nothing when none is registered.
    std::optional<QString> find(qint64 order, const QDate& date, platform::Currency amount) const;

    // The number to report: the registered one, or the order's own.
    QString numberOf(qint64 order, const QDate& date, platform::Currency amount) const
    {
        return find(order, date, amount).value_or(QString::number(order));
    }

    int size() const { return static_cast<int>(m_numbers.size()); }

private:
    struct Key
    {
        qint64 order = 0;
        QDate date;
        std::int64_t cents = 0;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.order, key.date, key.cents); }
    };
    QHash<Key, QString> m_numbers;
};

} // namespace generation
