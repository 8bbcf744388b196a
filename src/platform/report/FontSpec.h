#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform::report {

// A font as a layout names it. The layouts name Windows fonts ("Tahoma",
// "Arial"); where those are not installed the fallback families stand in, so a
// report prints the same texts on any machine.
struct FontSpec
{
    QString family = QStringLiteral("Tahoma");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Families tried, in order, after the one a layout names. The default list holds
// fonts found on the program's Linux machines.
void setFallbackFamilies(const QStringList& families);
QStringList fallbackFamilies();

// Text is measured and drawn in units of 1/7200 inch (a hundredth of a point):
// fine enough that widths scale linearly, so the line breaks chosen once by the
// layout hold on the screen, the printer and the PDF alike.
inline constexpr double TextUnitsPerMm = 7200.0 / 25.4;

// The font sized in text units, without hinting.
QFont textFont(const FontSpec& spec);

} // namespace platform::report
