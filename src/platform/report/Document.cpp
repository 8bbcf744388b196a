/*
 * Moves and measures a laid-out page's drawing orders by dispatching on each DrawItem alternative.
 * Translation shifts every coordinate an item carries, and the top and bottom give its vertical
 * extent for breaking a band between pages.
 */
#include "platform/report/Document.h"

#include <algorithm>

namespace platform::report {

void translate(DrawItem& item, double dx, double dy)
{
    const QPointF d(dx, dy);
    std::visit(
        [&](auto& i) {
            using T = std::decay_t<decltype(i)>;
            // A text run also moves its optional clip and its spreadsheet cell's box, so both stay
            // over the moved text.
            if constexpr (std::is_same_v<T, TextRun>) {
                i.origin += d;
                i.box.translate(d);
                if (i.clip)
                    i.clip->translate(d);
                if (i.cell)
                    i.cell->rect.translate(d);
            } else if constexpr (std::is_same_v<T, LineItem>) {
                i.from += d;
                i.to += d;
            } else {
                // Rectangles and images both keep their whole position in rect.
                i.rect.translate(d);
            }
        },
        item);
}

const QString& itemElement(const DrawItem& item)
{
    return std::visit([](const auto& i) -> const QString& { return i.element; }, item);
}

double itemTop(const DrawItem& item)
{
    return std::visit(
        [](const auto& i) {
            using T = std::decay_t<decltype(i)>;
            // A line may be drawn upward: from (0,10) to (5,4) its top is 4, not 10.
            if constexpr (std::is_same_v<T, TextRun>)
                return i.box.top();
            else if constexpr (std::is_same_v<T, LineItem>)
                return std::min(i.from.y(), i.to.y());
            else
                return i.rect.top();
        },
        item);
}

double itemBottom(const DrawItem& item)
{
    return std::visit(
        [](const auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, TextRun>)
                return i.box.bottom();
            else if constexpr (std::is_same_v<T, LineItem>)
                return std::max(i.from.y(), i.to.y());
            else
                return i.rect.bottom();
        },
        item);
}

} // namespace platform::report
