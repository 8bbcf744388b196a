/*
 * Holds the look's one shared colour set and the colour arithmetic of the painters. `palette()`
 * builds the set on first use as a function-local static, `resetPalette` assigns defaults back
 * over it, and `ChangeColor` replaces one entry chosen by name. `MergeColor`, `GrayColor` and
 * `GradientStep` do per-channel integer blends. `ColumnIndexType` tells whether a data set is
 * sorted by a column and in which direction.
 */
#include "components/XPPalette.h"

#include "platform/data/ClientDataSet.h"

#include <algorithm>

namespace components::xp {

Palette& palette()
{
    static Palette colours;
    return colours;
}

void resetPalette()
{
    palette() = Palette{};
}

bool ChangeColor(const QString& id, const QColor& colour)
{
    Palette& p = palette();
    // Maps each accepted name to its field. The comparison is exact and case-sensitive; an unknown
    // name returns false and leaves the palette as it was.
    const std::pair<const char*, QColor*> names[] = {
        {"clEditBorder", &p.clEditBorder},
        {"clBtnFaceShadow", &p.clBtnFaceShadow},
        {"clBtnFaceLight", &p.clBtnFaceLight},
        {"clBtnBorder", &p.clBtnBorder},
        {"clBtnGrayText", &p.clBtnGrayText},
        {"clBtnFaceSilver", &p.clBtnFaceSilver},
        {"clCheckBorder", &p.clCheckBorder},
        {"clCheckMark", &p.clCheckMark},
        {"clCheckMarkGrayed", &p.clCheckMarkGrayed},
        {"clGroupBoxBorder", &p.clGroupBoxBorder},
        {"clGroupBoxTitle", &p.clGroupBoxTitle},
        {"clProgressBorder", &p.clProgressBorder},
        {"clProgressBackground", &p.clProgressBackground},
        {"clProgressBar", &p.clProgressBar},
        {"clArrowBtnBorder", &p.clArrowBtnBorder},
        {"clArrowBtnBorderShadow", &p.clArrowBtnBorderShadow},
        {"clArrowBtnBorderDisable", &p.clArrowBtnBorderDisable},
        {"clArrowBtnFace", &p.clArrowBtnFace},
        {"clArrowBtnFaceLight", &p.clArrowBtnFaceLight},
        {"clArrowBtnFaceShadow", &p.clArrowBtnFaceShadow},
        {"clArrowBtnFaceDisable", &p.clArrowBtnFaceDisable},
        {"clArrow", &p.clArrow},
        {"clArrowDisable", &p.clArrowDisable},
        {"clPageControlBorder", &p.clPageControlBorder},
        {"clPageControlFace", &p.clPageControlFace},
        {"clPageControlTabBorder", &p.clPageControlTabBorder},
        {"clStatusBarBorder", &p.clStatusBarBorder},
        {"clGridHeaderFace", &p.clGridHeaderFace},
        {"clGridHeaderBorder", &p.clGridHeaderBorder},
        {"clGridHeaderSelected", &p.clGridHeaderSelected},
    };
    for (const auto& [name, slot] : names) {
        if (id == QLatin1String(name)) {
            *slot = colour;
            return true;
        }
    }
    return false;
}

namespace {

// With c1 = 10, c2 = 0 and 33 percent: 10 + (-330)/100 = 10 - 3 = 7.
int channel(int c1, int c2, int percent)
{
    // C++ division truncates toward zero, as the blend asks; the result is
    // kept to its low 8 bits.
    return (c1 + percent * (c2 - c1) / 100) & 0xFF;
}

} // namespace

// Only red, green and blue are blended, so the result is opaque whatever the inputs' alpha.
QColor MergeColor(const QColor& colour1, const QColor& colour2, int percent)
{
    return QColor(channel(colour1.red(), colour2.red(), percent), channel(colour1.green(), colour2.green(), percent),
                  channel(colour1.blue(), colour2.blue(), percent));
}

QColor GrayColor(const QColor& colour, int dim)
{
    // Levels above 245 become 246, and the clamp then only catches a negative `dim`. For example
    // (250,250,250) with dim 0 averages to 250 and comes out 246.
    int level = (colour.red() + colour.green() + colour.blue()) / 3 + dim;
    if (level > 245)
        level = 246;
    level = std::clamp(level, 0, 255);
    return QColor(level, level, level);
}

QColor GradientStep(const QColor& begin, const QColor& end, int step)
{
    // Step 0 gives `begin` and step 255 gives `end`; from 0 to 255 at step 128 gives 128.
    auto one = [step](int b, int e) { return std::clamp(b + step * (e - b) / 255, 0, 255); };
    return QColor(one(begin.red(), end.red()), one(begin.green(), end.green()), one(begin.blue(), end.blue()));
}

int ColumnIndexType(const platform::ClientDataSet* dataSet, const QString& fieldName)
{
    // The result is 0 for unsorted, 1 for ascending and 2 for descending.
    if (dataSet == nullptr || fieldName.isEmpty())
        return 0;
    // `indexFieldNames` is compared as a whole string, without case, so a column that is one of
    // several sort fields gives 0.
    if (dataSet->indexFieldNames().compare(fieldName, Qt::CaseInsensitive) == 0)
        return 1;
    const QString indexName = dataSet->indexName();
    if (indexName.isEmpty())
        return 0;
    // The first definition with the active index's name decides; if its fields are not exactly
    // this column, the column counts as unsorted.
    for (const platform::IndexDef& index : dataSet->indexDefs()) {
        if (index.name.compare(indexName, Qt::CaseInsensitive) != 0)
            continue;
        if (index.fields.compare(fieldName, Qt::CaseInsensitive) != 0)
            return 0;
        return index.isDescending() ? 2 : 1;
    }
    return 0;
}

} // namespace components::xp
