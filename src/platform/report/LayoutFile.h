#pragma once

#include <QByteArray>
#include <QString>

// Layout files: a report's layout (page, bands, groups and their elements)
// kept outside the program, in the engine's own JSON format (see
// docs/REPORT_ENGINE.md), so that a statement's built-in layout can be replaced
// by one the user edits. A file holds no code: the data sources and the
// callbacks of the built-in layout are given to the loaded one by name.
namespace platform::report {

class Report;

// The layout as the JSON text of a layout file. A sub-report's layout is
// written inside its element; pictures set in code (not from a field or a
// file) are not written.
QByteArray layoutToJson(const Report& report);
// Writes the layout file; throws platform::Error naming the file when it
// cannot be written.
void saveLayout(const Report& report, const QString& path);

// Builds `report`, which must be new (no band, element or group), from a
// layout file's JSON text. Throws platform::Error with the fault (the JSON
// error and its place, or the member that is wrong).
void layoutFromJson(Report& report, const QByteArray& json);
// The same from a file; the error names the file and the fault.
void loadLayout(Report& report, const QString& path);

// Gives `loaded` what a file cannot hold, from the built-in layout `builtIn`:
// its data sources, the report's callback, and the callbacks of the bands (by
// kind, group bands by the group's name), of the elements (by name) and of
// the totals' row tests, and of sub-reports' contents likewise.
void adoptCode(Report& loaded, const Report& builtIn);

} // namespace platform::report
