#pragma once

#include <QPointer>

class QObject;

namespace components {
class TEvFocusColor;
class TEvXPStyle;
} // namespace components

namespace app {

// The look the main window gives every window of the program (its
// `EvXPStyle1` and `EvFocusColor1`); the screenshot tools, which open windows
// without the main window, install the same.
struct ProgramLook
{
    // Owned by the application once installed.
    QPointer<components::TEvXPStyle> style;
    components::TEvFocusColor* focusColor = nullptr;
};

// Installs the program's look for the whole application (a part tagged 99
// keeps the platform's own) and a focus colour owned by `owner` that shows
// the focused field of any window in money green, in the owner's font.
ProgramLook installProgramLook(QObject* owner);

} // namespace app
