#pragma once

#include <QIcon>
#include <QString>

// The program's own mark, "QV" in white on navy: the icon of every window of
// the program and the logo of the main window's supplier panel. The pictures
// are the Qt resources ":/app/images/qv-<size>.png" (16 to 256 pixels) of the
// window library, for whatever else shows the mark.
namespace app {

QIcon programIcon();

// The resource path of the mark drawn at `size` pixels (one of the sizes above).
QString programIconPath(int size);

} // namespace app
