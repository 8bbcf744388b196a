// Widths of texts as the layout measures them: the same as the font's own
// measure of the whole text, whether looked up, added up or shaped.
#include "platform/report/FontSpec.h"
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace platform::report;

namespace {

double shapedMm(const FontSpec& spec, const QString& text)
{
    return QFontMetricsF(textFont(spec)).horizontalAdvance(text) / TextUnitsPerMm;
}

TEST(TextMetrics, AmountsAndWordsMeasureAsTheWholeTextShaped)
{
    const FontSpec fonts[] = {{}, {QStringLiteral("Arial"), 7.0, true}, {QStringLiteral("Courier New"), 9.0},
                              {QStringLiteral("Times New Roman"), 10.0, false, true}};
    const QString texts[] = {QStringLiteral("1.234.567,89"), QStringLiteral("-0,01"), QStringLiteral("(12,50)"),
                             QStringLiteral("0,00"), QStringLiteral("7"), QStringLiteral("11.111,11"),
                             QStringLiteral("-98.765.432,10"), QStringLiteral("1,1,1..--"),
                             QStringLiteral("Total 1.234,50"), QStringLiteral("AV. BRASIL, 10"),
                             QStringLiteral("Tá 47,11%")};
    for (int pass = 0; pass < 2; ++pass) { // measured, then found again
        detail::TextMetrics metrics;
        for (const FontSpec& font : fonts)
            for (const QString& text : texts) {
                SCOPED_TRACE((font.family + u' ' + text).toStdString());
                EXPECT_EQ(metrics.widthMm(font, text), shapedMm(font, text));
            }
    }
}

} // namespace
