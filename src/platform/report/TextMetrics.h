#pragma once

#include "platform/report/FontSpec.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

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
    const QFontMetricsF& metrics(const FontSpec& font);

    QHash<QString, QFontMetricsF> m_cache;
};

} // namespace platform::report::detail
