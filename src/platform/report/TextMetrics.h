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
    double widthMm(const FontSpec& font, const QString& text);
    double lineHeightMm(const FontSpec& font);
    double ascentMm(const FontSpec& font);

    // The lines of `text`: it always breaks at line breaks ("\r\n", "\n", "\r"),
    // and with `wrap` also between words (inside a word too long for the width).
    std::vector<TextLine> lines(const FontSpec& font, const QString& text, double widthMm, bool wrap);

private:
    // A font's metrics and the widths of the texts already measured with it:
    // a statement measures the same texts (names, codes, headings) over and
    // over, and shaping a text costs far more than looking it up.
    struct Font
    {
        explicit Font(const QFontMetricsF& m)
            : metrics(m)
        {
        }
        QFontMetricsF metrics;
        QHash<QString, qreal> advances;
    };

    Font& font(const FontSpec& spec);
    static qreal advance(Font& f, const QString& text);

    // Node-based, so that the last font found stays valid as others are added.
    std::unordered_map<QString, Font> m_cache;
    FontSpec m_lastSpec;
    Font* m_last = nullptr;
};

} // namespace platform::report::detail
