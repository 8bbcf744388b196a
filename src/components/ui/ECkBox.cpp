/*
 * Implements a picture list and a self-drawn check box. `ImageList` scales each added picture to
 * its fixed size, can mask out a transparent colour, and emits changed() on every edit.
 * `TEvCheckBox` follows a list through that signal and through the list's destruction, and checks
 * its three indexes again at paint time. A press (left button or space) sets the pressing flag,
 * which can show the pressed look; the matching release calls `Click`, which toggles, emits
 * clicked() and repaints. Painting fills the whole widget with the colour, then draws the chosen
 * picture or a bevelled box with a tick, then the caption and, when focused, a dotted focus
 * rectangle.
 */
#include "components/ui/ECkBox.h"

#include "platform/BgrColor.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QShortcutEvent>

#include <algorithm>
#include <cmath>

namespace components {

namespace {

// Side of the drawn box in pixels; also the mark's width when no image list is set.
constexpr int kBoxSize = 13;
// Between the mark and the caption, and between the caption and the edge.
constexpr int kGap = 3;

// Colours of the checked and pressed box, converted through platform::bgrColor; the unchecked look
// takes the palette's button face for both fill and tick, so no tick shows.
constexpr quint32 kCheckedFill = 32768;    // green
constexpr quint32 kCheckedTick = 16777215; // white
constexpr quint32 kPressedTick = 8421504;  // grey

// Half of `n`, rounded to the nearest integer with halves to even: the
// centring offset of the tick and caption.
int halfRounded(int n)
{
    // Examples: n = 4 gives 2, n = 3 (1.5) gives 2, n = 5 (2.5) gives 2, n = -3 (-1.5) gives -2.
    return static_cast<int>(std::lrint(n / 2.0));
}

} // namespace

// ---------------------------------------------------------------- ImageList

ImageList::ImageList(int width, int height, QObject* parent) : QObject(parent), m_width(width), m_height(height) {}

// Scaling ignores the aspect ratio and is skipped when the size already matches. The mask is made
// here, so changing the transparent colour later leaves stored pictures as they were.
QPixmap ImageList::prepared(const QPixmap& picture) const
{
    QPixmap pixmap = picture.size() == QSize(m_width, m_height)
                         ? picture
                         : picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (m_transparent.isValid())
        pixmap.setMask(pixmap.createMaskFromColor(m_transparent, Qt::MaskInColor));
    return pixmap;
}

int ImageList::add(const QPixmap& picture)
{
    // changed() is emitted after the append, so a listener already sees the new picture, whose
    // index is the last one.
    m_images.append(prepared(picture));
    Q_EMIT changed();
    return count() - 1;
}

void ImageList::replace(int index, const QPixmap& picture)
{
    // An out-of-range index is ignored and changed() is not emitted.
    if (index < 0 || index >= count())
        return;
    m_images[index] = prepared(picture);
    Q_EMIT changed();
}

void ImageList::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    m_images.removeAt(index);
    Q_EMIT changed();
}

void ImageList::clear()
{
    // changed() is emitted even when the list was already empty.
    m_images.clear();
    Q_EMIT changed();
}

// ---------------------------------------------------------------- TEvCheckBox

TEvCheckBox::TEvCheckBox(QWidget* parent) : QWidget(parent), m_color(palette().color(QPalette::Button))
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(120, 17);
}

void TEvCheckBox::setChecked(bool checked)
{
    if (checked != m_checked) {
        m_checked = checked;
        update();
    }
}

void TEvCheckBox::setAlignment(TAlignment alignment)
{
    if (alignment != m_alignment) {
        m_alignment = alignment;
        update();
    }
}

void TEvCheckBox::setCaption(const QString& caption)
{
    if (caption != m_caption) {
        m_caption = caption;
        // Each caption change registers the mnemonic again, so the old letter stops working.
        updateShortcut();
        update();
    }
}

void TEvCheckBox::setColor(const QColor& colour)
{
    if (colour != m_color) {
        m_color = colour;
        update();
    }
}

void TEvCheckBox::setTabStop(bool tabStop)
{
    m_tabStop = tabStop;
    // Out of the tab order, the box still takes the focus when clicked.
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TEvCheckBox::setGlyphs(ImageList* glyphs)
{
    // Assigning the same list again keeps the indexes the caller has set.
    if (glyphs == m_glyphs)
        return;
    // Drops every connection from the previous list to this box, so its later changes or its
    // deletion no longer touch it.
    if (m_glyphs)
        disconnect(m_glyphs, nullptr, this, nullptr);
    m_glyphs = glyphs;
    if (glyphs) {
        connect(glyphs, &ImageList::changed, this, &TEvCheckBox::glyphsChanged);
        // The list's end removes it from the box, as taking it away does.
        connect(glyphs, &QObject::destroyed, this, [this] {
            m_indexChecked = -1;
            m_indexUnchecked = -1;
            m_indexTranslate = -1;
            glyphsChanged();
        });
        // These defaults are not checked against the list's count; pictureIndex checks at paint
        // time, so a list with fewer pictures falls back to the drawn box for the missing ones.
        m_indexChecked = 0;
        m_indexUnchecked = 1;
        m_indexTranslate = 2;
    } else {
        m_indexChecked = -1;
        m_indexUnchecked = -1;
        m_indexTranslate = -1;
    }
    // Grows the height to the list's picture height if needed, then repaints.
    glyphsChanged();
}

int TEvCheckBox::validIndex(int index) const
{
    // The check is made only when an index is set: an index set before the pictures are added is
    // stored as -1 and stays so, while one valid now can pass the count after a remove, which
    // pictureIndex catches.
    return m_glyphs && index >= 0 && index < m_glyphs->count() ? index : -1;
}

void TEvCheckBox::setIndexChecked(int index)
{
    m_indexChecked = validIndex(index);
    update();
}

void TEvCheckBox::setIndexUnchecked(int index)
{
    m_indexUnchecked = validIndex(index);
    update();
}

void TEvCheckBox::setIndexTranslate(int index)
{
    m_indexTranslate = validIndex(index);
    update();
}

void TEvCheckBox::setShowTranslate(bool show)
{
    if (show != m_showTranslate) {
        m_showTranslate = show;
        update();
    }
}

TEvCheckBox::MarkState TEvCheckBox::markState() const
{
    // The pressed look replaces both checked and unchecked while the press lasts; with
    // ShowTranslate off, a press shows nothing until the click toggles.
    if (m_pressing && m_showTranslate)
        return msPressed;
    return m_checked ? msChecked : msUnchecked;
}

int TEvCheckBox::pictureIndex() const
{
    const int index = markState() == msPressed   ? m_indexTranslate
                      : markState() == msChecked ? m_indexChecked
                                                 : m_indexUnchecked;
    // Checked again because the list can shrink after the index was set; the QPointer makes
    // m_glyphs null once the list is deleted.
    return m_glyphs && index >= 0 && index < m_glyphs->count() ? index : -1;
}

int TEvCheckBox::markWidth() const
{
    // A list sets the mark's width even when the state draws the box, which is then centred in
    // that wider area.
    return m_glyphs ? m_glyphs->width() : kBoxSize;
}

QRect TEvCheckBox::markRect() const
{
    const int w = markWidth();
    // Example: width 120 with no list, left justify: the mark spans x 107 to 119; right justify
    // puts it at x 0 to 12.
    const int left = m_alignment == taRightJustify ? 0 : width() - w;
    return QRect(left, 0, w, height());
}

QRect TEvCheckBox::captionRect() const
{
    const int w = markWidth();
    // Corner-based rectangles, so the right edge is inclusive: width 120 and a 13-pixel mark give
    // x 16 to 119 right justified and x 3 to 103 left justified, kGap from both the mark and the
    // edge.
    if (m_alignment == taRightJustify)
        return QRect(QPoint(w + kGap, 0), QPoint(width() - 1, height() - 1));
    return QRect(QPoint(kGap, 0), QPoint(width() - w - kGap - 1, height() - 1));
}

QRect TEvCheckBox::boxRect() const
{
    const QRect mark = markRect();
    // At the default 17-pixel height the box top is halfRounded(4) = 2; in a 16-pixel mark area
    // its left is mark.left() + halfRounded(3) = mark.left() + 2.
    return QRect(mark.left() + halfRounded(mark.width() - kBoxSize), halfRounded(height() - kBoxSize), kBoxSize,
                 kBoxSize);
}

bool TEvCheckBox::canFocus() const
{
    // A click still toggles a box that fails this test, only without taking the focus; the
    // mnemonic does nothing for it.
    return isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
}

void TEvCheckBox::Click()
{
    // The field is toggled directly, not through setChecked, and clicked() is emitted before the
    // focus moves, so a slot reading Checked() sees the new value.
    m_checked = !m_checked;
    Q_EMIT clicked();
    if (canFocus())
        setFocus(Qt::MouseFocusReason);
    update();
}

QSize TEvCheckBox::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(QString(m_caption).remove(u'&'));
    const int h = std::max({17, metrics.height(), m_glyphs ? m_glyphs->height() : 0});
    // Example: a 13-pixel mark and a caption 40 pixels wide give a width of 13 + 6 + 40 + 2 = 61.
    return QSize(markWidth() + 2 * kGap + textWidth + 2, h);
}

void TEvCheckBox::setPressing(bool pressing)
{
    if (pressing != m_pressing) {
        m_pressing = pressing;
        update();
    }
}

void TEvCheckBox::adjustHeight()
{
    // Only grows the widget: a smaller font or list never shrinks a height set by the caller or a
    // layout.
    int h = std::max(height(), fontMetrics().height());
    if (m_glyphs)
        h = std::max(h, m_glyphs->height());
    if (h != height())
        resize(width(), h);
}

void TEvCheckBox::glyphsChanged()
{
    adjustHeight();
    update();
}

void TEvCheckBox::updateShortcut()
{
    // The previous grab is released first, so the widget never holds two mnemonics.
    if (m_shortcutId != 0) {
        releaseShortcut(m_shortcutId);
        m_shortcutId = 0;
    }
    const QKeySequence mnemonic = QKeySequence::mnemonic(m_caption);
    // A caption without a mnemonic letter gives an empty sequence, leaving m_shortcutId at 0.
    if (!mnemonic.isEmpty())
        m_shortcutId = grabShortcut(mnemonic);
}

// ---------------------------------------------------------------- painting

void TEvCheckBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);

    const int index = pictureIndex();
    if (index >= 0) {
        const QPixmap picture = m_glyphs->image(index);
        const QRect mark = markRect();
        // The picture is centred in the mark area and over the full height, halves rounded to
        // even.
        painter.drawPixmap(mark.left() + halfRounded(mark.width() - picture.width()),
                           halfRounded(height() - picture.height()), picture);
    } else {
        drawBox(painter);
    }
    drawCaption(painter);
}

void TEvCheckBox::drawBox(QPainter& painter) const
{
    const QRect box = boxRect();
    const QColor face = palette().color(QPalette::Button);
    const MarkState state = markState();
    const QColor fill = state == msChecked ? platform::bgrColor(kCheckedFill) : face;
    const QColor tick = state == msChecked   ? platform::bgrColor(kCheckedTick)
                        : state == msPressed ? platform::bgrColor(kPressedTick)
                                             : face;

    // The fill leaves a one-pixel ring for the bevel lines.
    painter.fillRect(box.adjusted(1, 1, -1, -1), fill);
    // A lowered bevel: shadow on the top and left, light on the bottom and right.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    // The light lines start one pixel in, so they do not draw over the dark lines' corner pixels.
    painter.drawLine(box.bottomLeft() + QPoint(1, 0), box.bottomRight());
    painter.drawLine(box.topRight() + QPoint(0, 1), box.bottomRight());

    painter.setPen(tick);
    const int left = box.left();
    const int top = box.top();
    // Three polylines, each one pixel lower, give the tick a thickness of three pixels; for i = 1
    // and a box at (0,0) the points are (2,4), (4,6), (9,1): down to the right, then up to the top
    // right.
    for (int i = 1; i <= 3; ++i) {
        const QPoint points[] = {{left + 2, top + i + 3}, {left + 4, top + i + 5}, {left + 9, top + i}};
        painter.drawPolyline(points, 3);
    }
}

void TEvCheckBox::drawCaption(QPainter& painter) const
{
    if (m_caption.isEmpty())
        return;
    const QRect area = captionRect();
    // TextShowMnemonic underlines the marked letter and draws a double ampersand as one.
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.setFont(font());
    if (!isEnabled()) {
        // Embossed: a light copy one pixel down and to the right, the grey text on it.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(area.translated(1, 1), flags, m_caption);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(area, flags, m_caption);
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, flags, m_caption);
    }

    if (hasFocus()) {
        const QFontMetrics metrics = fontMetrics();
        int textWidth = metrics.horizontalAdvance(m_caption);
        // Example: for "&Ok" the width is the advance of "&Ok" minus that of "&", the width of the
        // drawn "Ok".
        if (m_caption.contains(u'&'))
            textWidth -= metrics.horizontalAdvance(QStringLiteral("&"));
        const int textHeight = metrics.height();
        // The rectangle starts 2 pixels left of the caption and 1 above the vertically centred
        // line, and is 4 pixels wider and 2 taller than the text.
        const QRect focus(area.left() - 2, halfRounded(height() - textHeight) - 1, textWidth + 4, textHeight + 2);
        QPen pen(palette().color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one because a one-pixel outline drawn for a QRect covers one pixel more than
        // its width and height.
        painter.drawRect(focus.adjusted(0, 0, -1, -1));
    }
}

// ---------------------------------------------------------------- input

void TEvCheckBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The focus moves at the press, before the release decides whether a click happens.
    if (canFocus())
        setFocus(Qt::MouseFocusReason);
    setPressing(true);
}

void TEvCheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The pressed look ends on every left release; the test below uses the whole widget, caption
    // included, not only the mark.
    setPressing(false);
    // Released outside the box, the press was given up.
    if (rect().contains(event->position().toPoint()))
        Click();
}

void TEvCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Repeated presses of a held key change nothing once the flag is set.
    if (!m_pressing)
        setPressing(true);
}

void TEvCheckBox::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Held down, the key repeats its release too: only the last one clicks.
    if (event->isAutoRepeat())
        return;
    setPressing(false);
    // Unlike the mouse, space has no position test: its release always clicks.
    Click();
}

void TEvCheckBox::focusInEvent(QFocusEvent* event)
{
    // Focus changes repaint because the caption's focus rectangle depends on hasFocus().
    QWidget::focusInEvent(event);
    update();
}

void TEvCheckBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TEvCheckBox::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        // A new font can need more height for its line.
        adjustHeight();
        update();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

bool TEvCheckBox::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        // A matching shortcut is consumed even when the box cannot take the focus, so a disabled
        // or hidden box swallows its mnemonic without toggling.
        if (shortcut->shortcutId() == m_shortcutId) {
            if (canFocus())
                Click();
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace components
