#pragma once

// Helpers of the report engine tests: PDF pages as text (through pdftotext, which
// must be installed: a missing tool fails the test) and the text runs of a laid-out
// document.
#include "platform/report/Document.h"
#include "platform/report/PdfExport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace reporttest {

// The pages of a PDF file as `pdftotext -layout` reads them.
inline QStringList pdfPagesText(const QString& pdfPath)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is not installed (package poppler-utils)";
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                         QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Words of a PDF file with the top-left corner of their boxes in points, as
// `pdftotext -bbox` finds them, in reading order.
struct PdfWord
{
    int page;
    QString text;
    double x;
    double y;
};

inline std::vector<PdfWord> pdfWords(const QString& pdfPath)
{
    std::vector<PdfWord> out;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext is not installed (package poppler-utils)";
        return out;
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                         QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return out;
    }
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    int page = -1;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.contains(QStringLiteral("<page ")))
            ++page;
        const auto m = word.match(line);
        if (m.hasMatch())
            out.push_back({page, m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return out;
}

// Writes the document as PDF into a temporary folder and reads its pages back.
inline QStringList renderedPages(const platform::report::Document& document,
                                 const platform::report::PdfOptions& options = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.pdf"));
    platform::report::writePdf(document, path, options);
    return pdfPagesText(path);
}

// Lines of a page with their runs of blanks made single, empty lines dropped.
inline QStringList simpleLines(const QString& pageText)
{
    QStringList out;
    for (const QString& line : pageText.split(u'\n')) {
        const QString s = line.simplified();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

inline QStringList allLines(const QStringList& pages)
{
    QStringList out;
    for (const QString& page : pages)
        out += simpleLines(page);
    return out;
}

// Every text run of the document in page order, with its page index.
struct Run
{
    int page;
    platform::report::TextRun run;
};

inline std::vector<Run> textRuns(const platform::report::Document& document)
{
    std::vector<Run> out;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        for (const auto& band : document.pages[p].bands) {
            for (const auto& item : band.items) {
                if (const auto* run = std::get_if<platform::report::TextRun>(&item))
                    out.push_back({static_cast<int>(p), *run});
            }
        }
    }
    return out;
}

inline const platform::report::TextRun* findRun(const platform::report::Document& document, const QString& text)
{
    for (const auto& page : document.pages) {
        for (const auto& band : page.bands) {
            for (const auto& item : band.items) {
                const auto* run = std::get_if<platform::report::TextRun>(&item);
                if (run && run->text == text)
                    return run;
            }
        }
    }
    return nullptr;
}

} // namespace reporttest
