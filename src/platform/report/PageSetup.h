#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace platform::report {

enum class Orientation
{
    Portrait,
    Landscape
};

// Paper and margins in millimetres. `paperMm` is the sheet as it stands upright;
// the orientation turns it.
struct PageSetup
{
    QSizeF paperMm{210.0, 297.0};
    Orientation orientation = Orientation::Portrait;
    QMarginsF marginsMm{10.0, 10.0, 10.0, 10.0};

    // The page as printed, turned by the orientation.
    QSizeF sizeMm() const;
    double bodyWidthMm() const { return sizeMm().width() - marginsMm.left() - marginsMm.right(); }

    static PageSetup a4(Orientation orientation = Orientation::Portrait);
    // "Carta"
    static PageSetup letter(Orientation orientation = Orientation::Portrait);
};

} // namespace platform::report
