/*
 * Shows a report::Document in a maximised dialog whose scroll area holds a ReportPreviewPages
 * widget, and ties the toolbar to it. The navigation buttons and the page spin box call showPage,
 * scrolling feeds back into the spin box through updatePageControls, and the zoom combo box goes
 * through setZoomMode and applyZoom. The current page is never stored: it is always derived from
 * the vertical scroll position. Printing sends the chosen pages to report::PainterRenderer on a
 * QPrinter. Export writes PDF or XLSX through writePdf or writeXlsx, and a failure is shown in a
 * message box.
 */
#include "platform/ui/ReportPreview.h"

#include "platform/Errors.h"
#include "platform/report/PainterRenderer.h"
#include "platform/report/PdfExport.h"
#include "platform/report/XlsxExport.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/ReportPreviewPages.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace platform::ui {

namespace {

const QString PdfFilter = QStringLiteral("Arquivo PDF (*.pdf)");
const QString SpreadsheetFilter = QStringLiteral("Planilha do Excel (*.xlsx)");

// Turns a report title into a file name. The characters Windows forbids in file names become '_',
// so "Balanço 01/2016" gives "Balanço 01_2016". A title that is empty after trimming gives
// "Relatorio".
QString fileBaseName(const QString& title)
{
    QString name = title.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name) {
        if (forbidden.contains(c))
            c = u'_';
    }
    return name.isEmpty() ? QStringLiteral("Relatorio") : name;
}

} // namespace

ReportPreview::ReportPreview(report::Document document, ReportPreviewSettings settings, QWidget* parent)
    : QDialog(parent)
    , m_document(std::move(document))
    , m_settings(std::move(settings))
    , m_zoomMode(m_document.previewZoom)
{
    setWindowTitle(m_document.title.isEmpty() ? QStringLiteral("Visualização de Impressão")
                                              : QStringLiteral("Visualização de Impressão - ") + m_document.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* print = toolbar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Imprimir"),
                                        this, &ReportPreview::printDocument);
    print->setShortcut(QKeySequence::Print);
    QAction* exportAction = toolbar->addAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                                               QStringLiteral("Exportar"), this, &ReportPreview::exportDocument);
    exportAction->setShortcut(QKeySequence::Save);
    toolbar->addSeparator();
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira"), this,
                       [this] { showPage(0); });
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Anterior"), this,
                       [this] { showPage(currentPage() - 1); });
    m_pageBox = new QSpinBox(toolbar);
    // The range never drops below 1, so an empty document still gets a valid spin box.
    m_pageBox->setRange(1, std::max(1, pageCount()));
    toolbar->addWidget(m_pageBox);
    m_pageCountLabel = new QLabel(QStringLiteral(" de %1 ").arg(pageCount()), toolbar);
    toolbar->addWidget(m_pageCountLabel);
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Próxima"), this,
                       [this] { showPage(currentPage() + 1); });
    toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última"), this,
                       [this] { showPage(pageCount() - 1); });
    toolbar->addSeparator();
    m_zoomBox = new QComboBox(toolbar);
    m_zoomBox->addItem(QStringLiteral("100 %"));
    m_zoomBox->addItem(QStringLiteral("Largura da página"));
    m_zoomBox->setCurrentIndex(m_zoomMode == report::PreviewZoom::PageWidth ? 1 : 0);
    toolbar->addWidget(m_zoomBox);
    toolbar->addSeparator();
    toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this,
                       &QDialog::accept);

    // The pages widget reads m_document by reference, and the scroll area takes it as its child
    // widget through setWidget.
    m_pages = new ReportPreviewPages(m_document);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_pages);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll);

    // The spin box counts pages from 1 while showPage counts from 0. Typing the page already in
    // view leaves the scroll position alone.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != currentPage())
            showPage(page - 1);
    });
    // Any scroll refreshes the page number, whether it comes from the bar, the wheel or showPage.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageControls(); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        setZoomMode(index == 1 ? report::PreviewZoom::PageWidth : report::PreviewZoom::Actual);
    });

    // applyZoom runs once here for the initial zoom. In page-width mode, resizeEvent applies it
    // again as the maximised size takes effect.
    setWindowState(Qt::WindowMaximized);
    applyZoom();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return static_cast<int>(m_document.pages.size());
}

int ReportPreview::currentPage() const
{
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // The last page cannot reach the top of the view; at the end it is the current one.
    if (bar->maximum() > 0 && bar->value() >= bar->maximum())
        return std::max(0, pageCount() - 1);
    // The Gap offset makes the page that showPage scrolled to count as current. showPage leaves
    // the scroll value at pageTop − 6, and adding 12 lands inside that page's span. With the bar
    // at 0, pageAt(12) is page 0.
    return m_pages->pageAt(bar->value() + ReportPreviewPages::Gap);
}

void ReportPreview::showPage(int index)
{
    // Requests out of range clamp to the first or last page, for example Anterior on the first
    // page or Última on an empty document.
    index = std::clamp(index, 0, std::max(0, pageCount() - 1));
    // Scrolling to half a gap above the page keeps a strip of background visible above its top
    // edge.
    m_scroll->verticalScrollBar()->setValue(m_pages->pageTop(index) - ReportPreviewPages::Gap / 2);
    updatePageControls();
}

void ReportPreview::setZoomMode(report::PreviewZoom mode)
{
    m_zoomMode = mode;
    // Blocking the combo box's signals keeps the index change from calling back into setZoomMode.
    const QSignalBlocker block(m_zoomBox);
    m_zoomBox->setCurrentIndex(mode == report::PreviewZoom::PageWidth ? 1 : 0);
    applyZoom();
}

void ReportPreview::applyZoom()
{
    // The page is read before the zoom changes the widget's height and is scrolled back to
    // afterwards, so zooming keeps the same page at the top.
    const int page = currentPage();
    // The width of a vertical scroll bar, taken from its size hint, is subtracted from the
    // viewport before the widest page is fitted.
    const int viewport = m_scroll->viewport()->width() - m_scroll->verticalScrollBar()->sizeHint().width();
    m_pages->setZoom(m_zoomMode == report::PreviewZoom::PageWidth ? m_pages->zoomForWidth(viewport) : 1.0);
    showPage(page);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only page-width zoom depends on the window size; at 100 % a resize changes nothing.
    if (m_zoomMode == report::PreviewZoom::PageWidth)
        applyZoom();
}

void ReportPreview::updatePageControls()
{
    // The blocker keeps the spin box's valueChanged handler from firing and scrolling again.
    const QSignalBlocker block(m_pageBox);
    m_pageBox->setValue(currentPage() + 1);
}

void ReportPreview::printDocument()
{
    if (pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_document.title);
    // Full-page mode with zero margins puts the painter's origin at the paper's corner rather than
    // at the printable area's.
    printer.setFullPage(true);
    // Paper size and orientation come from the first page alone. A 297 × 210 mm page counts as
    // landscape, so the size is passed as 210 × 297 with Landscape orientation. FuzzyMatch lets Qt
    // use the nearest standard size.
    const QSizeF first = m_document.pages.front().sizeMm;
    const bool landscape = first.width() > first.height();
    printer.setPageLayout(QPageLayout(
        QPageSize(landscape ? first.transposed() : first, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    // Enables the "current page" choice, which prints the page at the top of the preview.
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 1;
    int to = pageCount();
    // Pages are counted from 1 here. A range of 2 to 99 in a 5-page document prints pages 2 to 5,
    // and a reversed range such as 3 to 1 prints page 3 alone. Any other choice prints every page.
    if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage() + 1;
    } else if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = std::min(pageCount(), std::max(from, printer.toPage()));
    }
    // The renderer takes 0-based indexes.
    std::vector<int> pages;
    for (int p = from; p <= to; ++p)
        pages.push_back(p - 1);
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The empty caption makes the box use the application's title.
        showError(QString(), QStringLiteral("Não foi possível imprimir o relatório."));
        return;
    }
    report::PainterRenderer::paintPages(painter, printer, m_document, pages);
    painter.end();
}

void ReportPreview::exportDocument()
{
    // The file dialog starts at "<title>.pdf" in the export folder, and `filter` receives the
    // filter the user picked.
    const QString folder = m_settings.exportFolder.isEmpty() ? QDir::homePath() : m_settings.exportFolder;
    QString filter = PdfFilter;
    QString path = chooseSaveFile(this, QStringLiteral("Exportar"),
                                  QDir(folder).filePath(fileBaseName(m_document.title) + ".pdf"),
                                  PdfFilter + QStringLiteral(";;") + SpreadsheetFilter, &filter);
    if (path.isEmpty())
        return;
    // The typed suffix wins over the picked filter, with one exception: a ".pdf" name under the
    // spreadsheet filter becomes ".xlsx". A name with no known suffix gets the filter's suffix. So
    // "contas" with the spreadsheet filter gives "contas.xlsx", while "contas.xlsx" with the PDF
    // filter stays a spreadsheet.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"pdf" && suffix != u"xlsx")
        path += filter == SpreadsheetFilter ? QStringLiteral(".xlsx") : QStringLiteral(".pdf");
    else if (filter == SpreadsheetFilter && suffix == u"pdf")
        path = path.left(path.size() - 3) + QStringLiteral("xlsx");
    // A file is opened only if it is a spreadsheet, the export succeeded and the settings ask for
    // it.
    if (exportTo(path) && path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) &&
        m_settings.openSpreadsheetAfterExport)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ReportPreview::exportTo(const QString& path)
{
    // Only platform::Error is caught here; it becomes an error box and a false return. Any other
    // exception leaves this method.
    try {
        if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
            report::XlsxOptions options;
            // The supplier is the author in both formats and also the PDF's creator.
            options.author = m_settings.supplier;
            report::writeXlsx(m_document, path, options);
        } else {
            report::PdfOptions options;
            options.author = m_settings.supplier;
            options.creator = m_settings.supplier;
            options.pdfA = m_settings.pdfA;
            report::writePdf(m_document, path, options);
        }
        return true;
    } catch (const platform::Error& e) {
        showError(QString(), e.message());
        return false;
    }
}

} // namespace platform::ui
