#pragma once

#include <QStringList>
#include <cstdint>

namespace demo {

// splitmix64: the same numbers from the same seed on every machine and
// compiler, which the standard distributions do not promise.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next();
    // A number from 0 to n - 1 (n above 0).
    int below(int n);
    // A number from low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    const QString& pick(const QStringList& items) { return items.at(below(static_cast<int>(items.size()))); }
    // `count` decimal digits, leading zeros allowed.
    QString digits(int count);

private:
    std::uint64_t m_state;
};

} // namespace demo
