#include "platform/text/Win1252.h"

#include <QChar>

#include <array>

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
    // Every line of every court file passes here: one pass over the UTF-16
    // units, straight into the bytes. A character outside the code page,
    // one of a surrogate pair included, becomes a single "?".
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    const auto* from = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = from + text.size();
    while (from < end) {
        const char16_t u = *from++;
        if (QChar::isHighSurrogate(u) && from < end && QChar::isLowSurrogate(*from))
            ++from;
        *to++ = QChar::isSurrogate(u) ? '?' : encode(u);
    }
    out.truncate(to - out.data());
    return out;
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
