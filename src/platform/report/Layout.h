#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QDateTime>

namespace platform::report {

struct LayoutOptions
{
    // The print date and time that system variables show; invalid: now.
    QDateTime printedAt;
};

// Lays the report out over its data: runs the callbacks, breaks pages and fills
// in the page numbers, so every renderer draws the same pages. Walks the main
// source (twice, see DataSource). Throws platform::Error when an element names a
// field, source or group the report does not have.
Document layoutReport(Report& report, const LayoutOptions& options = {});

} // namespace platform::report
