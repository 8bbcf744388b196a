/*
 * Builds the wait dialog once and refreshes it on every show. Picture, caption and gauge stack
 * vertically on a dark, partly transparent, frameless window. showEvent resets the caption,
 * decides whether the gauge shows and recentres the window on its screen.
 */
#include "app/ui/UAguardeVista.h"

#include "components/ui/EGauge.h"
#include "platform/BgrColor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

namespace {

// About 86% opaque (220 of 255).
constexpr qreal Opacity = 220.0 / 255.0;

} // namespace

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_img(new QLabel(this)),
      m_lblCaption(new QLabel(QStringLiteral("Aguarde..."), this)), m_progress(new components::TEvGauge(this))
{
    setObjectName(QStringLiteral("frmAguardeVista"));
    setWindowOpacity(Opacity);
    // A dark ground, so that the white caption reads with or without a picture.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, platform::bgrColor(platform::bgr::GroupNode));
    setPalette(colours);
    setAutoFillBackground(true);

    m_img->setObjectName(QStringLiteral("Img"));
    m_img->setAlignment(Qt::AlignCenter);
    m_img->setMinimumSize(48, 48);

    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setAlignment(Qt::AlignCenter);
    QPalette captionColours = m_lblCaption->palette();
    captionColours.setColor(QPalette::WindowText, Qt::white);
    m_lblCaption->setPalette(captionColours);
    QFont captionFont = m_lblCaption->font();
    captionFont.setBold(true);
    // A 9-point font, for example, becomes 11.25 points.
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
    m_lblCaption->setFont(captionFont);

    m_progress->setObjectName(QStringLiteral("PROGRESS"));
    m_progress->setGaugeStyle(components::TEvGauge::gsBar);
    m_progress->setBoxColor(platform::bgrColor(platform::bgr::Green));
    m_progress->setBevelStyle(components::TEvGauge::bvNone);
    m_progress->setMargin(0);
    // MaxValue 1 is the "no range given" mark that showEvent reads to keep the gauge hidden.
    m_progress->setMaxValue(1);
    m_progress->setProgress(0);
    m_progress->setFixedHeight(12);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(m_img);
    layout->addWidget(m_lblCaption);
    layout->addWidget(m_progress);
    resize(280, 140);
}

void TfrmAguardeVista::showEvent(QShowEvent* event)
{
    // A caller that set MaxValue to 100 before showing gets the bar; one that left it at 1 does
    // not.
    m_progress->setVisible(m_progress->MaxValue() != 1);
    // The caption is reset on each show, so text set during earlier work does not carry over.
    m_lblCaption->setText(QStringLiteral("Aguarde..."));
    QDialog::showEvent(event);
    // Centres the whole frame, not just the client area, on the screen's available area, which
    // leaves out taskbars and panels.
    if (QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmAguardeVista::keyPressEvent(QKeyEvent* event)
{
    // Swallowed so that QDialog does not reject the window and so hide it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace app
