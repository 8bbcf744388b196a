#pragma once

#include "platform/report/Document.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace platform::ui {

class ReportPreviewPages;

struct ReportPreviewSettings
{
    // The software supplier, author and creator of exported files.
    QString supplier;
    // PDF files as PDF/A-1b.
    bool pdfA = true;
    // Opens an exported spreadsheet in its program.
    bool openSpreadsheetAfterExport = false;
    // Folder the export dialog starts in; empty: the user's home.
    QString exportFolder;
};

// The screen preview of a laid-out report: continuous pages (at 100 %, or at
// page width when the report asks), page navigation, print and export to PDF
// (the default) or spreadsheet. Shown maximised; exec() returns when the user
// closes it.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    ReportPreview(report::Document document, ReportPreviewSettings settings, QWidget* parent = nullptr);
    ~ReportPreview() override;

    int pageCount() const;
    // The page at the top of the view, from 0.
    int currentPage() const;
    void showPage(int index);
    void setZoomMode(report::PreviewZoom mode);
    report::PreviewZoom zoomMode() const { return m_zoomMode; }
    const report::Document& document() const { return m_document; }

    // Writes the pages to `path`, as a spreadsheet when it ends in ".xlsx" and as
    // PDF otherwise. A failure is shown to the user; returns whether it worked.
    bool exportTo(const QString& path);

public Q_SLOTS:
    void printDocument();
    void exportDocument();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updatePageControls();
    void applyZoom();

    report::Document m_document;
    ReportPreviewSettings m_settings;
    report::PreviewZoom m_zoomMode;
    ReportPreviewPages* m_pages = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCountLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

} // namespace platform::ui
