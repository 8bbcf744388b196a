#pragma once

#include "platform/report/Document.h"

#include <QWidget>

namespace platform::ui {

// The pages of a laid-out report one under the other, as on a desk, at a zoom
// factor (1 is the paper's real size on the screen).
class ReportPreviewPages : public QWidget
{
    Q_OBJECT

public:
    // Pixels between the pages and around them.
    static constexpr int Gap = 12;

    ReportPreviewPages(const report::Document& document, QWidget* parent = nullptr);

    void setZoom(double factor);
    double zoom() const { return m_zoom; }
    // The factor at which the widest page fills `width` pixels.
    double zoomForWidth(int width) const;

    int pageCount() const { return static_cast<int>(m_document.pages.size()); }
    // Top of a page in the widget, and the page shown at a height.
    int pageTop(int index) const;
    int pageAt(int y) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerMmX() const;
    double pixelsPerMmY() const;
    QSize pageSize(int index) const;

    const report::Document& m_document;
    double m_zoom = 1.0;
};

} // namespace platform::ui
