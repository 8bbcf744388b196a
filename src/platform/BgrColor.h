#pragma once

#include <QColor>
#include <QtGlobal>

// The system keeps its colours as BGR integers (in its settings and tables):
// blue in the high byte, red in the low byte (15134703 is a pale grey-beige,
// 8388608 navy). These turn them into colours and back. Whoever includes this
// header links Qt6::Gui.
namespace platform {

inline QColor bgrColor(quint32 bgr)
{
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}

inline quint32 toBgr(const QColor& color)
{
    return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
           (static_cast<quint32>(color.blue()) << 16);
}

// Colours that recur across the windows.
namespace bgr {
inline constexpr quint32 OddRow = 15134703;
inline constexpr quint32 EvenRow = 15726583;
inline constexpr quint32 SelectedRow = 10280695;
inline constexpr quint32 ReadOnlyField = 15263976;
inline constexpr quint32 GroupNode = 7561779;
inline constexpr quint32 Green = 65408;
inline constexpr quint32 Navy = 8388608;
} // namespace bgr

} // namespace platform
