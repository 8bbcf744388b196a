#pragma once

#include "platform/report/FontSpec.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <unordered_map>
#include <vector>

namespace platform::report::detail {

struct TextLine
{
    QString text;
    // The last line of a paragraph is not spread when text is justified.
    bool endsParagraph = false;
};

// Measures text in millimetres with the fonts of textFont(), so that the layout
// and every renderer agree on widths.
class TextMetrics
{
public:
    TextMetrics();

    double widthMm(const FontSpec& font, const QString& text);
    double lineHeightMm(const FontSpec& font);
    double ascentMm(const FontSpec& font);

    // The lines of `text`: it always breaks at line breaks ("\r\n", "\n", "\r"),
    // and with `wrap` also between words (inside a word too long for the width).
    std::vector<TextLine> lines(const FontSpec& font, const QString& text, double widthMm, bool wrap);

private:
    // A font's metrics and the widths of the texts already measured with it:
    // a statement measures the same texts (names, codes, headings) over and
    // over, and shaping a text costs far more than looking it up. The fonts
    // are kept for the thread's later reports too (a report's first page
    // would otherwise load them again).
    struct Font
    {
        explicit Font(const QFontMetricsF& m)
            : metrics(m)
            , lineSpacing(m.lineSpacing())
            , ascent(m.ascent())
        {
        }
        QFontMetricsF metrics;
        // Asked for every line of every text: read from the font once.
        qreal lineSpacing;
        qreal ascent;
        QHash<QString, qreal> advances;
        // Amounts are mostly different texts of a few characters (digits,
        // separators, sign) that the font sets side by side without kerning:
        // their width is the sum of their characters', when the font was
        // found to add them up exactly (-1 not yet checked, 0 no, 1 yes).
        int numeralsAdd = -1;
        qreal numeral[128] = {};
    };
    // Node-based, so that a font found stays valid as others are added.
    static std::unordered_map<QString, Font>& fonts();
    Font& font(const FontSpec& spec);
    static qreal advance(Font& f, const QString& text);
    static bool numeralsAdd(Font& f);

    QString m_families;
    // The fonts this layout used last: a band's elements take turns with a
    // few fonts, and finding one by its key means writing the key.
    struct Recent
    {
        FontSpec spec;
        Font* font = nullptr;
    };
    Recent m_recent[4];
    std::size_t m_nextRecent = 0;
};

} // namespace platform::report::detail
