#include "demo/Random.h"

namespace demo {

std::uint64_t Random::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Random::below(int n)
{
    // The modulo bias of a 64-bit draw over a small n is far below anything a
    // demo could show.
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

QString Random::digits(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s.append(QChar(u'0' + below(10)));
    return s;
}

} // namespace demo
