#pragma once

#include <QString>
#include <QWidget>

class QTimer;

namespace app {

// A status-bar pane whose text scrolls from right to left over and over, as
// the court's name runs along the main window's status bar.
class MarqueeLabel : public QWidget
{
    Q_OBJECT

public:
    explicit MarqueeLabel(const QString& text = QString(), QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void step();

    QString m_text;
    QTimer* m_timer;
    // Where the text's left edge is drawn now, in pixels from the pane's left.
    int m_offset = 0;
};

} // namespace app
