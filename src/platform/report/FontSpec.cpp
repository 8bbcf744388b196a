/*
 * Builds the QFont that text is measured and drawn with. The layout's family comes first, then a
 * process-wide fallback list that setFallbackFamilies replaces for all later calls; the font is
 * sized in text units and unhinted.
 */
#include "platform/report/FontSpec.h"

#include <cmath>

namespace platform::report {

namespace {

QStringList& fallbacks()
{
    static QStringList list{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    return list;
}

} // namespace

void setFallbackFamilies(const QStringList& families)
{
    fallbacks() = families;
}

QStringList fallbackFamilies()
{
    return fallbacks();
}

QFont textFont(const FontSpec& spec)
{
    QFont font;
    QStringList families{spec.family};
    families += fallbacks();
    font.setFamilies(families);
    // Points to text units: one point is 100 units.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(spec.pointSize * 100.0))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace platform::report
