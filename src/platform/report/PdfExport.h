#pragma once

#include "platform/report/Document.h"

#include <QString>

namespace platform::report {

struct PdfOptions
{
    // The software supplier, written as the file's author and creator.
    QString author;
    QString creator;
    // Empty: the document's title.
    QString title;
    // PDF/A-1b: fonts embedded, colours with an output intent, no transparency.
    bool pdfA = true;
};

// Writes the pages to a PDF file. Throws platform::FileError when the file cannot
// be written.
void writePdf(const Document& document, const QString& path, const PdfOptions& options);

} // namespace platform::report
