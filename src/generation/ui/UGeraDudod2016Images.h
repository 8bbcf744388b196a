#pragma once

#include "generation/RunHost.h"

#include <QPixmap>
#include <QString>
#include <vector>

// The pictures and fixed texts of the generation window.
namespace generation {

// The status pictures `ImgStatus` of the file list, the log grid and the
// legend, 16 by 16 pixels, drawn here rather than loaded: a yellow disc for a
// file being written, a red disc with a cross for errors, a green disc with a
// tick for success, a hollow grey disc for a file with no information (its
// trailer alone) and an orange triangle with "!" for warnings.
QPixmap ImgStatus(FileStatusImage image);

// The legend of page 0, in the order it is shown: picture and caption.
struct LegendEntry
{
    FileStatusImage image;
    QString caption;
};
const std::vector<LegendEntry>& statusLegend();

// The fixed help text of the page "Soluções" (Memo4): the court's known
// rejections of a return and how to solve each in the accounting product.
QString solucoesText();

} // namespace generation
