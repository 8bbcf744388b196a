/*
 * Builds page setups for standard sheets and turns the stored sheet to the chosen orientation,
 * whichever way round the size was given.
 */
#include "platform/report/PageSetup.h"

namespace platform::report {

QSizeF PageSetup::sizeMm() const
{
    // Sorting the sides ignores how paperMm was entered: a 297×210 sheet in portrait still gives
    // 210×297.
    const double shortSide = std::min(paperMm.width(), paperMm.height());
    const double longSide = std::max(paperMm.width(), paperMm.height());
    return orientation == Orientation::Portrait ? QSizeF(shortSide, longSide) : QSizeF(longSide, shortSide);
}

PageSetup PageSetup::a4(Orientation orientation)
{
    PageSetup p;
    p.paperMm = QSizeF(210.0, 297.0);
    p.orientation = orientation;
    return p;
}

PageSetup PageSetup::letter(Orientation orientation)
{
    PageSetup p;
    p.paperMm = QSizeF(215.9, 279.4);
    p.orientation = orientation;
    return p;
}

} // namespace platform::report
