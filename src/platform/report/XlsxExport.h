#pragma once

#include "platform/report/Document.h"

#include <QString>

namespace platform::report {

struct XlsxOptions
{
    // The software supplier, written as the workbook's author.
    QString author;
    // Empty: the document's title.
    QString title;
    QString sheetName = QStringLiteral("Planilha1");
    // False: the page header of the first page only, no page footers and no group
    // headers printed again on continued pages, so the sheet holds the statement
    // once and not a header per page.
    bool everyPageBand = false;
};

// Writes the printed texts to a spreadsheet: one sheet row per line of a printed
// band (elements whose tops lie within a millimetre share a row), one column per
// distinct left edge of the elements, numbers as numbers in the element's display
// format. Throws platform::FileError when the file cannot be written.
void writeXlsx(const Document& document, const QString& path, const XlsxOptions& options);

} // namespace platform::report
