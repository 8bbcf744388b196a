#include "platform/text/Win1252.h"

#include <QChar>

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Code points of bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encode(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray toWin1252(const QString& text)
{
    QByteArray out;
    appendWin1252(out, text);
    return out;
}

void appendWin1252(QByteArray& out, QStringView text)
{
    // Every line of every court file passes here: one pass over the UTF-16
    // units, straight into the bytes. A character outside the code page,
    // one of a surrogate pair included, becomes a single "?".
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* to = out.data() + start;
    const auto* from = reinterpret_cast<const char16_t*>(text.data());
    const char16_t* const end = from + text.size();
    while (from < end) {
        // Runs of plain ASCII (most of a line: digits, codes, blanks) go
        // four units at a time.
        while (end - from >= 4) {
            std::uint64_t four;
            std::memcpy(&four, from, sizeof four);
            if ((four & 0xFF80'FF80'FF80'FF80ULL) != 0)
                break;
            to[0] = static_cast<char>(from[0]);
            to[1] = static_cast<char>(from[1]);
            to[2] = static_cast<char>(from[2]);
            to[3] = static_cast<char>(from[3]);
            to += 4;
            from += 4;
        }
        if (from == end)
            break;
        const char16_t u = *from++;
        if (QChar::isHighSurrogate(u) && from < end && QChar::isLowSurrogate(*from))
            ++from;
        *to++ = QChar::isSurrogate(u) ? '?' : encode(u);
    }
    out.truncate(to - out.data());
}

QString fromWin1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0)
            out.append(QChar(kHigh[u - 0x80] ? kHigh[u - 0x80] : u));
        else
            out.append(QChar(u));
    }
    return out;
}

} // namespace platform
