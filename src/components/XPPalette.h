#pragma once

#include <QColor>
#include <QString>

#include <array>

namespace platform {
class ClientDataSet;
}

// The palette of the program's look (`TEvXPStyle`): thirty named colours that
// `ChangeColor` may replace, the fixed sort-marker colour and nine bevel
// quadruples, with the colour arithmetic the painters share.
namespace components::xp {

// The named colours; `ChangeColor` replaces them for the whole application.
struct Palette
{
    QColor clEditBorder{117, 157, 195};
    QColor clBtnFaceShadow{227, 227, 219};
    QColor clBtnFaceLight{244, 244, 238};
    QColor clBtnBorder{0, 60, 116};
    QColor clBtnGrayText{161, 161, 146};
    QColor clBtnFaceSilver{205, 204, 223};
    QColor clCheckBorder{28, 81, 128};
    QColor clCheckMark{33, 161, 33};
    QColor clCheckMarkGrayed{115, 193, 114};
    QColor clGroupBoxBorder{172, 168, 153};
    QColor clGroupBoxTitle{40, 77, 166};
    QColor clProgressBorder{104, 104, 104};
    QColor clProgressBackground{255, 255, 255};
    QColor clProgressBar{22, 171, 11};
    QColor clArrowBtnBorder{165, 185, 231};
    QColor clArrowBtnBorderShadow{133, 146, 217};
    QColor clArrowBtnBorderDisable{229, 229, 219};
    QColor clArrowBtnFace{193, 211, 251};
    QColor clArrowBtnFaceLight{210, 234, 254};
    QColor clArrowBtnFaceShadow{147, 172, 242};
    QColor clArrowBtnFaceDisable{237, 237, 230};
    QColor clArrow{77, 100, 133};
    QColor clArrowDisable{201, 201, 194};
    QColor clPageControlBorder{145, 155, 156};
    QColor clPageControlFace{248, 247, 246};
    QColor clPageControlTabBorder{145, 167, 180};
    QColor clStatusBarBorder{149, 147, 133};
    QColor clGridHeaderFace{231, 229, 217};
    QColor clGridHeaderBorder{179, 177, 167};
    QColor clGridHeaderSelected{229, 151, 0};
};

// The palette in use.
Palette& palette();
// Sets the colour named `id` exactly (case-sensitive); true when the name is
// one of the thirty. `clArrowIndex` and any other name change nothing.
bool ChangeColor(const QString& id, const QColor& colour);
// Back to the start values (for tests).
void resetPalette();

// The sort marker of grid titles; not settable.
inline const QColor clArrowIndex{100, 161, 201};

// Four colours of a double bevel: outer top-left, inner top-left, outer
// bottom-right, inner bottom-right.
using Bevel = std::array<QColor, 4>;

inline const Bevel claBorderBlue{QColor(188, 212, 246), QColor(188, 212, 246), QColor(105, 130, 238),
                                 QColor(157, 187, 235)};
inline const Bevel claBorderOrange{QColor(254, 221, 149), QColor(253, 216, 137), QColor(229, 151, 0),
                                   QColor(249, 183, 59)};
inline const Bevel claBorderGray{QColor(255, 255, 255), QColor(245, 245, 234), QColor(213, 208, 196),
                                 QColor(226, 223, 214)};
inline const Bevel claSpeedBtnBorderGray{QColor(255, 255, 255), QColor(245, 245, 234), QColor(228, 225, 214),
                                         QColor(240, 240, 232)};
inline const Bevel claBorderGrayCheck{QColor(226, 223, 214), QColor(240, 240, 234), QColor(245, 245, 234),
                                      QColor(245, 245, 234)};
inline const Bevel claArrowBtnBorder{QColor(201, 216, 252), QColor(201, 216, 252), QColor(178, 205, 251),
                                     QColor(182, 209, 251)};
inline const Bevel claArrowBtnBorderLight{QColor(221, 240, 254), QColor(220, 237, 253), QColor(194, 226, 252),
                                          QColor(196, 232, 254)};
inline const Bevel claArrowBtnBorderShadow{QColor(124, 164, 240), QColor(131, 166, 244), QColor(162, 178, 238),
                                           QColor(151, 167, 238)};
inline const Bevel claArrowBtnBorderDisable{QColor(241, 241, 236), QColor(240, 240, 234), QColor(235, 235, 227),
                                            QColor(236, 236, 228)};

// Per channel c1 + percent × (c2 − c1) / 100, the division truncated toward
// zero, each channel kept to 8 bits.
QColor MergeColor(const QColor& colour1, const QColor& colour2, int percent);
// The grey of a colour: (red + green + blue) / 3 + dim, above 245 giving 246.
QColor GrayColor(const QColor& colour, int dim);
// Colour of step i (0..255) of a gradient: begin + i × (end − begin) / 255.
QColor GradientStep(const QColor& begin, const QColor& end, int step);

// The sort marker of a grid column showing `fieldName` of the dataset:
// 1 (ascending) when the dataset is ordered by that field alone through its
// index field names, or by an index definition on it that is not descending;
// 2 through a descending index definition on it; 0 otherwise (no dataset,
// another order).
int ColumnIndexType(const platform::ClientDataSet* dataSet, const QString& fieldName);

} // namespace components::xp
