/*
 * A QProxyStyle over Qt's Fusion style that repaints many standard elements in its own look: edits
 * and frames, check and radio indicators, push and tool buttons, combo and spin boxes, group
 * boxes, north tabs, grid headers, menus, the status bar, the size grip, and the gauge frame,
 * using the drawing helpers of the xp namespace and the colours of palette(). Each entry point
 * first asks paints(), which gives the Fusion drawing back when the style is inactive or the
 * widget or any ancestor carries the skip tag; anything not handled falls through to the base as
 * well. Headers also read the grid's model, showing a dataset's sort order and current row.
 */
#include "components/ui/EXPStyle.h"

#include "components/XPPainters.h"
#include "components/XPPalette.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/WidgetTag.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>

namespace components {

using namespace xp;

namespace {

// File-local colours: Navy frames menu items, ButtonShadow draws disabled check box borders and
// marks.
const QColor Navy(0, 0, 128);
const QColor ButtonShadow(128, 128, 128);

// The colour behind the widget, from its parent's background role, is painted into the corners
// outside rounded borders; without a parent the option's Window colour stands in.
QColor parentColour(const QWidget* widget, const QStyleOption* option)
{
    if (widget != nullptr && widget->parentWidget() != nullptr) {
        const QWidget* parent = widget->parentWidget();
        return parent->palette().color(parent->backgroundRole());
    }
    return option->palette.color(QPalette::Window);
}

QPixmap iconPixmap(const QIcon& icon, const QSize& size, const QStyleOption* option)
{
    if (icon.isNull())
        return {};
    // A disabled control takes the icon's Disabled mode; the pixmap is requested at scale 1.0.
    const QIcon::Mode mode = (option->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    return icon.pixmap(size, 1.0, mode);
}

// The grid below a header, if the header belongs to one.
const QAbstractItemView* viewOf(const QWidget* header)
{
    // Null unless the header's direct parent is an item view.
    return header != nullptr ? qobject_cast<const QAbstractItemView*>(header->parentWidget()) : nullptr;
}

// 1 ascending, 2 descending, 0 none: from the dataset's order when the grid
// shows a dataset, else from the header's own sort indicator (Qt marks an
// ascending order "SortDown").
int sortType(const QWidget* widget, int section, QStyleOptionHeader::SortIndicator indicator)
{
    if (const QAbstractItemView* view = viewOf(widget)) {
        if (const auto* model = qobject_cast<const platform::ui::DataSetTableModel*>(view->model())) {
            const auto& columns = model->columns();
            // A section outside the model's column list shows no arrow.
            if (section < 0 || section >= static_cast<int>(columns.size()))
                return 0;
            // For a dataset grid the arrow follows the dataset's index on the column's field,
            // whatever the header's own indicator says.
            return ColumnIndexType(model->dataSet(), columns[static_cast<std::size_t>(section)].fieldName);
        }
    }
    switch (indicator) {
    case QStyleOptionHeader::SortDown:
        return 1;
    case QStyleOptionHeader::SortUp:
        return 2;
    default:
        return 0;
    }
}

int currentRowOf(const QAbstractItemView* view)
{
    // A dataset model reports its own current row; other models use the view's current index,
    // whose row is -1 when nothing is current.
    if (const auto* model = qobject_cast<const platform::ui::DataSetTableModel*>(view->model()))
        return model->currentRow();
    return view->currentIndex().row();
}

} // namespace

TEvXPStyle::TEvXPStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("EvXPStyle"));
}

bool TEvXPStyle::ChangeColor(const QString& id, const QColor& colour)
{
    // Every widget in the application is repainted only when the colour really changed.
    const bool changed = xp::ChangeColor(id, colour);
    if (changed) {
        for (QWidget* w : QApplication::allWidgets())
            w->update();
    }
    return changed;
}

bool TEvXPStyle::paints(const QWidget* widget) const
{
    // Inactive: every element goes to the base style.
    if (!m_active)
        return false;
    if (m_skipTag == 0)
        return true;
    // The walk up the parents means a skip tag on a container turns the look off for every widget
    // inside it.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (platform::ui::tag(w) == m_skipTag)
            return false;
    }
    return true;
}

const TEvXPStyle* TEvXPStyle::of(const QWidget* widget)
{
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // A style sheet wraps the application's style; the look stays underneath.
    if (const auto* look = qobject_cast<const TEvXPStyle*>(style))
        return look;
    // Null when neither the widget's style nor the application's style is this class.
    return qobject_cast<const TEvXPStyle*>(QApplication::style());
}

QPixmap TEvXPStyle::radioStrip()
{
    // "XP_BMP_RADIOBUTTON": four 14 x 14 images from x = 1, 15 apart: normal,
    // normal checked, hot, hot checked.
    static const QString key = QStringLiteral("XP_BMP_RADIOBUTTON");
    QPixmap strip;
    // The strip is built once and kept in QPixmapCache; if the cache drops it, the next call
    // rebuilds it.
    if (QPixmapCache::find(key, &strip))
        return strip;
    // Four 14-pixel images at x = 1, 16, 31 and 46 end at x = 59, which fits the 61-pixel width.
    strip = QPixmap(61, 16);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 4; ++k) {
        const int x = 1 + 15 * k;
        const bool hot = k >= 2;
        const bool checked = k % 2 == 1;
        // The half-pixel offset puts the one-pixel outline on whole pixels with antialiasing on.
        const QRectF circle(x + 0.5, 1.5, 12, 12);
        QLinearGradient face(circle.topLeft(), circle.bottomRight());
        face.setColorAt(0, QColor(220, 220, 215));
        face.setColorAt(1, Qt::white);
        p.setBrush(face);
        p.setPen(QPen(QColor(28, 81, 128), 1));
        p.drawEllipse(circle);
        if (hot) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(248, 179, 48), 2));
            p.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
        }
        if (checked) {
            QRadialGradient dot(QPointF(x + 6, 6.5), 3.5);
            dot.setColorAt(0, QColor(85, 211, 85));
            dot.setColorAt(1, QColor(33, 161, 33));
            p.setPen(Qt::NoPen);
            p.setBrush(dot);
            p.drawEllipse(QRectF(x + 3.5, 4.5, 6, 6));
        }
    }
    p.end();
    QPixmapCache::insert(key, strip);
    return strip;
}

void TEvXPStyle::polish(QWidget* widget)
{
    // The base polishes first so the hover attribute set here is applied on top of it.
    QProxyStyle::polish(widget);
    // Hot parts follow the mouse.
    if (qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QComboBox*>(widget) != nullptr ||
        qobject_cast<QAbstractSpinBox*>(widget) != nullptr || qobject_cast<QTabBar*>(widget) != nullptr ||
        qobject_cast<QHeaderView*>(widget) != nullptr || qobject_cast<QMenuBar*>(widget) != nullptr)
        widget->setAttribute(Qt::WA_Hover, true);
}

void TEvXPStyle::unpolish(QWidget* widget)
{
    QProxyStyle::unpolish(widget);
}

int TEvXPStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // These sizes match the 13 x 13 check box and the 14 x 14 radio image drawn in drawPrimitive.
    if (paints(widget)) {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 13;
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 14;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// ------------------------------------------------------------------ primitives

void TEvXPStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    // The gauge frame is custom and unknown to the base style, so when this look is off nothing is
    // drawn for it at all.
    if (element == PE_EvGaugeFrame) {
        if (!paints(widget))
            return;
        const QColor parent = parentColour(widget, option);
        const QRect r = option->rect;
        painter->save();
        // The square outline in the parent's colour covers the corners the rounded border leaves
        // open.
        painter->setPen(parent);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(palette().clProgressBorder);
        painter->drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), 2, 2);
        DrawButtonBorder(*painter, r.adjusted(1, 1, -1, -1), claBorderGrayCheck);
        AdjustRoundBorder(*painter, r, palette().clProgressBorder, parent);
        painter->restore();
        return;
    }
    if (!paints(widget)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const Palette& c = palette();
    const QRect r = option->rect;
    const bool enabled = option->state & State_Enabled;
    switch (element) {
    case PE_PanelLineEdit: {
        // The edit's own Base colour fills the panel, so a colour set on the widget, as
        // TEvFocusColor does, shows here.
        painter->fillRect(r, option->palette.brush(QPalette::Base));
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // Only framed edits (line width above zero) get the one-pixel border.
        if (frame != nullptr && frame->lineWidth > 0) {
            painter->setPen(c.clEditBorder);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        return;
    }
    case PE_FrameLineEdit:
    case PE_Frame:
        // The sunken 3D edge of edits, lists, trees and grids becomes a flat
        // one-pixel border.
        if (element == PE_Frame && !(option->state & (State_Sunken | State_Raised))) {
            // A plain frame, neither sunken nor raised, keeps the base drawing.
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(c.clEditBorder);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: {
        // The 13 x 13 box is centred: in a 17 x 17 rect it starts 2 pixels in on each axis.
        const QRect box(r.x() + (r.width() - 13) / 2, r.y() + (r.height() - 13) / 2, 13, 13);
        const bool pressed = option->state & State_Sunken;
        const bool hot = (option->state & State_MouseOver) && enabled;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        // Disabled boxes take the window colour, pressed ones the shadow face, others the light
        // face.
        painter->fillRect(box, !enabled ? windowColour() : pressed ? c.clBtnFaceShadow : c.clBtnFaceLight);
        painter->setPen(enabled ? c.clCheckBorder : ButtonShadow);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        if (enabled) {
            // Hot boxes get the orange inner border, plain ones the grey one; a pressed box gets
            // none.
            if (hot)
                DrawButtonBorder(*painter, box.adjusted(1, 1, -1, -1), claBorderOrange);
            else if (!pressed)
                DrawButtonBorder(*painter, box.adjusted(1, 1, -1, -1), claBorderGrayCheck);
        }
        // The partly-checked state shows a filled square inset 3 pixels instead of a check mark.
        if (option->state & State_NoChange) {
            painter->fillRect(box.adjusted(3, 3, -3, -3), hot ? c.clCheckMark : c.clCheckMarkGrayed);
        } else if (option->state & State_On) {
            painter->setPen(enabled ? QColor(33, 161, 33) : ButtonShadow);
            DrawCheckMark(*painter, box);
        }
        painter->restore();
        return;
    }
    case PE_IndicatorRadioButton: {
        const bool hot = (option->state & State_MouseOver) && enabled;
        const bool checked = option->state & State_On;
        // The image's x in the strip: hot adds two images (30), checked adds one (15); hot and
        // checked gives 1 + 30 + 15 = 46.
        const int x = 1 + (hot ? 30 : 0) + (checked ? 15 : 0);
        QPixmap strip = radioStrip();
        {
            // The rim dots blend into the control's colour.
            QPainter rim(&strip);
            // Each call paints the rim dots onto its local strip, mixing the option's Window
            // colour half and half with the rim colour.
            const QColor dot = MergeColor(option->palette.color(QPalette::Window), QColor(33, 84, 129), 50);
            // Each offset pair is mirrored into all four quadrants around the centre (x + 6, 7),
            // giving 16 rim dots.
            const int pairs[4][2] = {{2, 6}, {4, 5}, {5, 4}, {6, 2}};
            for (const auto& pq : pairs) {
                for (int sx : {-1, 1}) {
                    for (int sy : {-1, 1})
                        rim.fillRect(x + sx * pq[0] + 6, 7 + sy * pq[1], 1, 1, dot);
                }
            }
        }
        // The 14 x 14 image starts at y = 1, where the circles were drawn.
        QPixmap image = strip.copy(x, 1, 14, 14);
        if (!enabled)
            image = QPixmap::fromImage(GrayBitmap(image.toImage(), 20));
        // The image is centred in the option rect, matching the 14-pixel metric set in
        // pixelMetric.
        painter->drawPixmap(r.x() + (r.width() - 14) / 2, r.y() + (r.height() - 14) / 2, image);
        return;
    }
    case PE_FrameGroupBox: {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(c.clGroupBoxBorder);
        painter->setBrush(Qt::NoBrush);
        // The rounded border is inset one pixel with 3-pixel corners.
        painter->drawRoundedRect(QRectF(r.x() + 1, r.y() + 1, r.width() - 3, r.height() - 3), 3, 3);
        painter->restore();
        return;
    }
    case PE_FrameTabWidget: {
        painter->save();
        painter->setPen(c.clPageControlBorder);
        painter->setBrush(c.clPageControlFace);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    case PE_PanelStatusBar:
        drawStatusBar(option, painter, widget);
        return;
    case PE_FrameStatusBarItem: {
        const QColor bar = option->palette.color(QPalette::Window);
        // The divider is 2 pixels wide, starting 2 pixels past the item's right edge, and at least
        // 1 pixel high.
        QRect divider(r.right() + 2, r.top() + 2, 2, std::max(r.height() - 4, 1));
        Frame3D(*painter, divider, MergeColor(c.clStatusBarBorder, bar, 50), windowColour());
        return;
    }
    case PE_PanelMenu:
    case PE_FrameMenu:
        // A menu with this object name is left to the base style here and in drawMenuItem, so it
        // keeps one look throughout.
        if (widget != nullptr && widget->objectName() == QLatin1String("qt_edit_menu"))
            break;
        painter->save();
        // Only the panel is filled; the frame element draws just the border.
        if (element == PE_PanelMenu)
            painter->fillRect(r, windowColour());
        painter->setPen(QColor(102, 102, 102));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TEvXPStyle::drawStatusBar(const QStyleOption* option, QPainter* painter, const QWidget*) const
{
    const Palette& c = palette();
    const QColor bar = option->palette.color(QPalette::Window);
    const QRect r = option->rect;
    painter->fillRect(r, bar);
    // A shading at the top fading into the bar.
    QRect ring(r.x() - 3, r.y(), r.width() + 6, r.height() + 1);
    for (int i = 0; i < 3; ++i) {
        // The three rings blend from the full border colour toward the bar colour by 0, 38 and 76.
        const QColor shade = MergeColor(c.clStatusBarBorder, bar, i * 38);
        Frame3D(*painter, ring, shade, shade);
    }
}

// ------------------------------------------------------------------ controls

void TEvXPStyle::drawPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Null for options of another type; the frame is still drawn but the text part is skipped.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const Palette& c = palette();
    const QRect r = option->rect;
    const bool enabled = option->state & State_Enabled;
    const bool hot = (option->state & State_MouseOver) && enabled;
    // A checked toggle button draws as pressed.
    const bool pressed = option->state & (State_Sunken | State_On);
    const bool focused = option->state & State_HasFocus;
    const QColor parent = parentColour(widget, option);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(parent);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(r.adjusted(0, 0, -1, -1));
    const QRect inner = r.adjusted(1, 1, -1, -1);
    painter->fillRect(inner, pressed ? c.clBtnFaceSilver : QColor(Qt::white));
    // Hot unpressed buttons start the gradient halfway down, others a quarter down: at height 24
    // that is row 12 or row 6.
    const int from = (hot && !pressed) ? r.height() / 2 : r.height() / 4;
    const QRect gradient(inner.x(), r.y() + from, inner.width(), r.bottom() - (r.y() + from));
    if (pressed)
        DrawGradient(*painter, gradient, 1, c.clBtnFaceSilver, Qt::white);
    else
        DrawGradient(*painter, gradient, 1, c.clBtnFaceLight, c.clBtnFaceSilver);
    painter->setPen(c.clBtnBorder);
    painter->drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), 2, 2);
    if (!pressed && enabled) {
        // A default button shows the blue border unless another push button has focus, so the blue
        // border follows the button Enter would press.
        const bool isDefault = button != nullptr && (button->features & QStyleOptionButton::DefaultButton);
        bool otherButtonFocused = false;
        if (const QWidget* f = QApplication::focusWidget())
            otherButtonFocused = f != widget && qobject_cast<const QPushButton*>(f) != nullptr;
        if (hot)
            DrawButtonBorder(*painter, inner, claBorderOrange);
        else if (focused || (isDefault && !otherButtonFocused))
            DrawButtonBorder(*painter, inner, claBorderBlue);
    }
    // The rounded corners are blended into the parent's colour.
    AdjustRoundBorder(*painter, r, c.clBtnBorder, parent);
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        // The dotted focus rectangle is inset 3 pixels from the edge.
        focus.rect = r.adjusted(3, 3, -3, -3);
        painter->setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        painter->drawRect(focus.rect.adjusted(0, 0, -1, -1));
    }
    if (button != nullptr) {
        painter->setPen(enabled ? option->palette.color(QPalette::ButtonText) : c.clBtnGrayText);
        painter->setFont(widget != nullptr ? widget->font() : painter->font());
        QString text = button->text;
        const QPixmap glyph = iconPixmap(button->icon, button->iconSize, option);
        const QRect area = r.adjusted(3, 0, -3, 0);
        if (glyph.isNull()) {
            const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
            // Without an icon the text is elided to the inner width and shifted one pixel right
            // and down while pressed.
            text = painter->fontMetrics().elidedText(text, Qt::ElideRight, area.width());
            proxy()->drawItemText(painter, area.translated(pressed ? 1 : 0, pressed ? 1 : 0), flags, option->palette,
                                  enabled, text, QPalette::NoRole);
        } else {
            // With an icon the ampersands are removed and the text drawn beside the glyph on its
            // left, 4 pixels apart.
            text.remove(QLatin1Char('&'));
            DrawBitmapText(*painter, r, glyph, true, pressed, GlyphLeft, 4, text);
        }
    }
    painter->restore();
}

bool TEvXPStyle::drawHeader(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    // Returning false makes drawControl fall back to the base style.
    if (header == nullptr)
        return false;
    const Palette& c = palette();
    const QAbstractItemView* view = viewOf(widget);
    // The header has set the section's font (a title in bold stays bold).
    painter->save();
    if (header->orientation == Qt::Horizontal) {
        HeaderCell cell;
        cell.rect = header->rect;
        cell.title = header->text;
        cell.alignment = header->textAlignment;
        cell.leftDivider = header->position != QStyleOptionHeader::Beginning &&
                           header->position != QStyleOptionHeader::OnlyOneSection;
        cell.rightDivider = true;
        cell.down = header->state & State_Sunken;
        cell.back = c.clGridHeaderFace;
        cell.textColour = (header->state & State_Enabled) ? header->palette.color(QPalette::ButtonText)
                                                          : c.clBtnGrayText;
        // Only grids that select single cells mark the current column's header as selected.
        if (view != nullptr && view->selectionBehavior() != QAbstractItemView::SelectRows)
            cell.selected = view->currentIndex().isValid() && view->currentIndex().column() == header->section;
        const int type = sortType(widget, header->section, header->sortIndicator);
        if (type != 0) {
            // Arrow picture 0 for ascending, 1 for descending, sized to the header height.
            cell.glyph = IndexArrowPicture(type == 1 ? 0 : 1, header->rect.height());
            // Right-aligned titles get the arrow on the left so it does not sit over the text.
            cell.glyphPosition = (header->textAlignment & Qt::AlignRight) ? HeaderGlyphLeft : HeaderGlyphRight;
        }
        DrawHeaderCell(*painter, cell);
    } else {
        // Row markers: a diagonal gradient, the current row lighter with the arrow.
        const QRect r = header->rect;
        // In the vertical header each section is a row; the current row comes from the dataset
        // model when there is one.
        const bool current = view != nullptr && currentRowOf(view) == header->section;
        const QColor middle = MergeColor(c.clGridHeaderFace, windowColour(), 50);
        if (current)
            DrawGradient(*painter, r, 2, windowColour(), middle);
        else
            DrawGradient(*painter, r, 2, middle, c.clGridHeaderFace);
        QRect edge = r;
        Frame3D(*painter, edge, c.clGridHeaderFace, c.clGridHeaderBorder);
        if (current) {
            painter->setPen(c.clArrow);
            DrawArrow(*painter, r.translated(-1, 0), ArrowRight, 1);
        } else if (!header->text.isEmpty() && header->text != QString::number(header->section + 1)) {
            painter->setPen(header->palette.color(QPalette::ButtonText));
            painter->drawText(r, Qt::AlignCenter, header->text);
        }
    }
    painter->restore();
    return true;
}

bool TEvXPStyle::drawMenuItem(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (widget != nullptr && widget->objectName() == QLatin1String("qt_edit_menu"))
        return false;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item == nullptr)
        return false;
    const QRect r = option->rect;
    const bool enabled = option->state & State_Enabled;
    const bool selected = option->state & State_Selected;
    const QColor window = windowColour();
    painter->save();
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(r, window);
        painter->restore();
        return true;
    }
    if (element == CE_MenuBarItem) {
        painter->fillRect(r, window);
        if (selected && enabled) {
            const bool open = option->state & State_Sunken;
            // An open menu-bar item and a hovered one differ only in the gradient's end colour;
            // the start is that colour mixed 25 toward the window colour.
            const QColor end = open ? QColor(135, 173, 228) : QColor(255, 212, 151);
            painter->setPen(Navy);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r.adjusted(0, 0, -1, -1));
            DrawGradient(*painter, r.adjusted(1, 1, -1, -1), 1, MergeColor(window, end, 25), end);
        }
        painter->setPen(enabled ? option->palette.color(QPalette::Text) : palette().clBtnGrayText);
        proxy()->drawItemText(painter, r, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                              option->palette, enabled, item->text, QPalette::NoRole);
        painter->restore();
        return true;
    }
    // A drop-down item: the icon column with its gradient, then the text area.
    constexpr int IconColumn = 24;
    const QRect icon(r.x(), r.y(), IconColumn, r.height());
    const QRect text(r.x() + IconColumn, r.y(), r.width() - IconColumn, r.height());
    painter->fillRect(r, window);
    DrawGradient(*painter, icon, 3, window, QColor(135, 173, 228));
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // A separator is a one-pixel line from 6 pixels into the text area, at half height.
        painter->fillRect(text.x() + 6, text.y() + text.height() / 2, text.width() - 6, 1, QColor(106, 140, 203));
        painter->restore();
        return true;
    }
    if (selected) {
        painter->setPen(Navy);
        painter->setBrush(QColor(255, 238, 194));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    // A checked item shows the check box instead of its icon.
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        const QRect box = icon.adjusted(3, 3, -3, -3);
        painter->setPen(Navy);
        painter->setBrush(selected ? QColor(254, 128, 62) : QColor(255, 192, 111));
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::black);
        // The 9 x 10 check mark is centred in the box and moved one pixel left.
        DrawCheckMark(*painter, QRect(box.x() + (box.width() - 9) / 2 - 1, box.y() + (box.height() - 10) / 2, 9, 10));
    } else if (!item->icon.isNull()) {
        QPixmap glyph = item->icon.pixmap(QSize(16, 16));
        if (!enabled)
            glyph = QPixmap::fromImage(GrayBitmap(glyph.toImage(), 20));
        DrawBitmapText(*painter, icon, glyph, true, false, GlyphLeft, 0, QString());
    }
    QString caption = item->text;
    QString shortcut;
    // Text after the first tab is the shortcut, drawn right-aligned 10 pixels short of the text
    // area's right end.
    const int tab = caption.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        shortcut = caption.mid(tab + 1);
        caption.truncate(tab);
    }
    QFont font = item->font;
    // The default item's caption is drawn bold.
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    painter->setFont(font);
    painter->setPen(enabled ? option->palette.color(QPalette::Text) : palette().clBtnGrayText);
    const QRect area = text.adjusted(6, 0, -6, 0);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    if (!shortcut.isEmpty())
        painter->drawText(area.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        painter->setPen(enabled ? palette().clArrow : palette().clArrowDisable);
        // Submenu items get a right arrow 12 pixels from the right edge, in the disabled arrow
        // colour when the item is disabled.
        DrawArrow(*painter, QRect(r.right() - 12, r.y(), 8, r.height()), ArrowRight, 0);
    }
    painter->restore();
    return true;
}

void TEvXPStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (!paints(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const Palette& c = palette();
    switch (element) {
    case CE_PushButton:
        // Flat push buttons go to the base style.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            button != nullptr && !(button->features & QStyleOptionButton::Flat)) {
            drawPushButton(option, painter, widget);
            return;
        }
        break;
    case CE_TabBarTab:
        // Only tabs on top are drawn in this look; other shapes fall through to the base.
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
            tab != nullptr && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::TriangularNorth)) {
            Tab t;
            t.rect = tab->rect;
            t.text = tab->text;
            t.text.remove(QLatin1Char('&'));
            t.glyph = iconPixmap(tab->icon, tab->iconSize, option);
            t.active = tab->state & State_Selected;
            t.hot = (tab->state & State_MouseOver) && (tab->state & State_Enabled);
            t.focused = tab->state & State_HasFocus;
            t.enabled = tab->state & State_Enabled;
            t.parentColour = parentColour(widget, option);
            t.textColour = tab->palette.color(QPalette::WindowText);
            painter->save();
            painter->setFont(widget != nullptr ? widget->font() : painter->font());
            DrawTab(*painter, t);
            painter->restore();
            return;
        }
        break;
    case CE_Header:
        if (drawHeader(option, painter, widget))
            return;
        break;
    case CE_HeaderEmptyArea:
        if (const auto* header = qobject_cast<const QHeaderView*>(widget);
            header != nullptr && header->orientation() == Qt::Horizontal) {
            // A horizontal header's empty area is at most 2 pixels wide draws nothing but still
            // returns, so the base does not paint it either.
            if (option->rect.width() > 2) {
                HeaderCell cell;
                cell.rect = option->rect;
                // The left divider closes the last real section, so it is drawn only when the
                // header has sections.
                cell.leftDivider = header->count() > 0;
                cell.rightDivider = false;
                cell.back = c.clGridHeaderFace;
                DrawHeaderCell(*painter, cell);
            }
            return;
        } else if (header != nullptr) {
            // The vertical header's empty area takes the grid's Base colour.
            painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
            return;
        }
        break;
    case CE_SizeGrip: {
        const QColor bar = option->palette.color(QPalette::Window);
        const QRect r = option->rect;
        painter->fillRect(r, bar);
        const QColor shade = MergeColor(c.clStatusBarBorder, bar, 50);
        // w and h are one past the right and bottom edges; the loops place 3, 2 and 1 dots in rows
        // 4 pixels apart, forming a triangle in the corner. Example: i = 3, j = 1 puts a dot at (w
        // - 3, h - 3).
        const int w = r.right() + 1;
        const int h = r.bottom() + 1;
        for (int i = 3; i >= 1; --i) {
            for (int j = 1; j <= i; ++j) {
                const int x = w - 4 * j + 1;
                const int y = h + 4 * i - 15;
                painter->fillRect(x, y, 2, 2, windowColour());
                // The shade square, one pixel up and left, is drawn over the light one, leaving
                // only its lower-right edge in the window colour.
                painter->fillRect(x - 1, y - 1, 2, 2, shade);
            }
        }
        return;
    }
    case CE_MenuItem:
    case CE_MenuBarItem:
    case CE_MenuBarEmptyArea:
        // drawMenuItem returns false for qt_edit_menu and non-menu options, which then go to the
        // base style.
        if (drawMenuItem(element, option, painter, widget))
            return;
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// ------------------------------------------------------------------ complex controls

void TEvXPStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (!paints(widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const Palette& c = palette();
    const bool enabled = option->state & State_Enabled;
    const bool hot = (option->state & State_MouseOver) && enabled;
    switch (control) {
    case CC_ComboBox: {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (combo == nullptr)
            break;
        painter->save();
        // A disabled combo box is filled with the Window colour instead of Base.
        painter->fillRect(option->rect, option->palette.brush(enabled ? QPalette::Base : QPalette::Window));
        if (combo->frame) {
            painter->setPen(c.clEditBorder);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        }
        QRect arrow = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
        // The arrow is clipped 2 pixels inside the edge so it never covers the border.
        arrow = arrow.intersected(option->rect.adjusted(2, 2, -2, -2));
        // An editable box lights its arrow only when the mouse is over the arrow; a non-editable
        // one lights it anywhere over the box.
        const bool arrowHot = hot && (!combo->editable || (option->activeSubControls & SC_ComboBoxArrow));
        const bool pressed = (option->state & State_Sunken) || (option->state & State_On);
        DrawArrowButton(*painter, arrow, enabled, arrowHot, pressed, ArrowDown, 1);
        // Only a non-editable box with focus gets the dotted rectangle, drawn one pixel inside its
        // text field.
        if ((option->state & State_HasFocus) && !combo->editable) {
            const QRect field = subControlRect(CC_ComboBox, option, SC_ComboBoxEditField, widget).adjusted(1, 1, -1, -1);
            painter->setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(field.adjusted(0, 0, -1, -1));
        }
        painter->restore();
        return;
    }
    case CC_SpinBox: {
        const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        if (spin == nullptr)
            break;
        painter->save();
        painter->fillRect(option->rect, option->palette.brush(enabled ? QPalette::Base : QPalette::Window));
        if (spin->frame) {
            painter->setPen(c.clEditBorder);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        }
        if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
            // The up button loses its top pixel and the down button its bottom pixel, keeping the
            // box's border visible; both lose their right pixel.
            const QRect up = subControlRect(CC_SpinBox, option, SC_SpinBoxUp, widget).adjusted(0, 1, -1, 0);
            const QRect down = subControlRect(CC_SpinBox, option, SC_SpinBoxDown, widget).adjusted(0, 0, -1, -1);
            // Each arrow is enabled separately from the spin box's step flags, so an arrow at its
            // limit draws disabled.
            const bool upEnabled = enabled && (spin->stepEnabled & QAbstractSpinBox::StepUpEnabled);
            const bool downEnabled = enabled && (spin->stepEnabled & QAbstractSpinBox::StepDownEnabled);
            const bool sunken = option->state & State_Sunken;
            DrawArrowButton(*painter, up, upEnabled, hot && (option->activeSubControls & SC_SpinBoxUp),
                            sunken && (option->activeSubControls & SC_SpinBoxUp), ArrowUp, 0);
            DrawArrowButton(*painter, down, downEnabled, hot && (option->activeSubControls & SC_SpinBoxDown),
                            sunken && (option->activeSubControls & SC_SpinBoxDown), ArrowDown, 0);
        }
        painter->restore();
        return;
    }
    case CC_ToolButton: {
        const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (tool == nullptr)
            break;
        SpeedButton b;
        // Text is dropped for icon-only buttons, and the glyph for text-only ones.
        if (tool->toolButtonStyle != Qt::ToolButtonIconOnly) {
            b.text = tool->text;
            b.text.remove(QLatin1Char('&'));
        }
        if (tool->toolButtonStyle != Qt::ToolButtonTextOnly)
            b.glyph = iconPixmap(tool->icon, tool->iconSize, option);
        if (tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon)
            b.layout = GlyphTop;
        b.spacing = tool->toolButtonStyle == Qt::ToolButtonTextUnderIcon ? 1 : 2;
        b.back = parentColour(widget, option);
        // Auto-raise tool buttons draw flat until hovered or pressed.
        b.flat = tool->state & State_AutoRaise;
        b.enabled = enabled;
        b.down = tool->state & State_On;
        b.pressed = tool->state & State_Sunken;
        b.mouseOver = hot;
        b.dropDown = tool->features & (QStyleOptionToolButton::MenuButtonPopup | QStyleOptionToolButton::HasMenu);
        b.textColour = option->palette.color(QPalette::ButtonText);
        painter->save();
        painter->setFont(tool->font);
        DrawSpeedButton(*painter, tool->rect, b);
        painter->restore();
        return;
    }
    case CC_GroupBox: {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Checkable group boxes go to the base style.
        if (box == nullptr || (box->subControls & SC_GroupBoxCheckBox))
            break;
        painter->save();
        const QFontMetrics metrics(widget != nullptr ? widget->font() : painter->font());
        QRect frame = option->rect;
        // The frame's top moves down to the middle of the caption line, so the caption sits on the
        // border.
        frame.setTop(frame.top() + metrics.height() / 2 - 1);
        if (box->subControls & SC_GroupBoxFrame) {
            QStyleOption f(*option);
            f.rect = frame;
            drawPrimitive(PE_FrameGroupBox, &f, painter, widget);
        }
        if (!box->text.isEmpty() && (box->subControls & SC_GroupBoxLabel)) {
            const QRect label = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
            // The caption's rect is filled with the window colour to hide the frame line behind
            // the text.
            painter->fillRect(label, option->palette.brush(QPalette::Window));
            // A box in its parent's font shows its caption in the look's blue.
            const bool ownFont = widget != nullptr && widget->testAttribute(Qt::WA_SetFont);
            // Enabled boxes with their own font use the option's text colour, others the palette's
            // group-box title colour; disabled boxes use the grey text colour.
            painter->setPen(enabled ? (ownFont ? box->textColor : c.clGroupBoxTitle) : c.clBtnGrayText);
            if (widget != nullptr)
                painter->setFont(widget->font());
            painter->drawText(label, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, box->text);
        }
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect TEvXPStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                 const QWidget* widget) const
{
    if (control == CC_GroupBox && subControl == SC_GroupBoxLabel && paints(widget)) {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (box != nullptr && !(box->subControls & SC_GroupBoxCheckBox)) {
            const QFontMetrics metrics(widget != nullptr ? widget->font() : QApplication::font());
            // The caption rect is the text width plus 6, from 8 pixels in, one font line high;
            // drawComplexControl draws the caption in the same widget font that is measured here.
            const int w = metrics.horizontalAdvance(box->text) + 6;
            return QRect(option->rect.x() + 8, option->rect.y(), w, metrics.height());
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

} // namespace components
