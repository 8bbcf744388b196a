/*
 * Highlights whichever control has keyboard focus anywhere in the application by changing its
 * palette's Base colour (and AlternateBase for item views) and its font, then gives the previous
 * control back what it had. Every instance connects to the application's focusChanged signal, but
 * only the one stored in g_attached acts, and the current highlight lives in one function-static
 * Highlight shared by all instances. On each focus change restore() undoes the old highlight
 * first; the new focus widget is then mapped to its owning control, filtered by kind, class name,
 * skip tag and OnChangeControl, recorded, and painted. Every setter calls refresh(), which re-runs
 * that path for the current focus widget so the new setting shows at once.
 */
#include "components/ui/EFocCol.h"

#include "platform/ui/WidgetTag.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

namespace components {

namespace {

// Shared by every instance: the control highlighted now and what it had.
struct Highlight
{
    // A QPointer becomes null when its widget is destroyed, so restore() finds nothing and skips a
    // control deleted while highlighted.
    QPointer<QWidget> control;
    // The own* values are read from the control just before the highlight is applied; restore()
    // writes them back.
    QColor ownColour = Qt::black;
    // An item view with alternating rows paints every other row in its
    // alternate colour: that one is highlighted and given back as well.
    QColor ownAlternate;
    QFont ownFont;
    // The shown* values are read back from the control after the highlight is set, so restore()
    // compares against what the widget itself reports.
    QColor shownColour;
    QColor shownAlternate;
    QFont shownFont;
    // These record the options in force when the highlight was applied, so turning ChangeColor or
    // ChangeFont off later still lets restore() give back what was changed.
    bool colourChanged = false;
    bool fontChanged = false;
};

Highlight& highlight()
{
    // A function-local static, built on first use and shared by every instance and by the static
    // members.
    static Highlight state;
    return state;
}

// Each constructor overwrites this, so the instance made last is the only one whose focusChanged
// and refresh act.
TEvFocusColor* g_attached = nullptr;

// The control a part belongs to: the line edit of a combo or spin box is the box.
QWidget* controlOf(QWidget* widget)
{
    // A null focus widget (focus left the application) gives null, and focusChanged then only
    // restores.
    if (widget == nullptr)
        return nullptr;
    // Only the direct parent is checked: the line edit inside a combo or spin box maps to the box,
    // any deeper widget stays itself.
    QWidget* parent = widget->parentWidget();
    if (parent != nullptr && (qobject_cast<QComboBox*>(parent) != nullptr ||
                              qobject_cast<QAbstractSpinBox*>(parent) != nullptr))
        return parent;
    return widget;
}

bool paintsRows(const QWidget* widget)
{
    // QAbstractItemView covers list, tree and table views alike.
    return qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // The palette is copied, one role changed and the whole palette set back on the widget.
    QPalette colours = widget->palette();
    colours.setColor(role, colour);
    widget->setPalette(colours);
}

} // namespace

TEvFocusColor::TEvFocusColor(QObject* parent) : QObject(parent)
{
    // The default highlight font is the owning widget's font when the parent is a widget,
    // otherwise the application font.
    if (auto* owner = qobject_cast<QWidget*>(parent))
        m_font = owner->font();
    else
        m_font = QApplication::font();
    g_attached = this;
    // Without a QApplication (a core-only application) no connection is made and this instance
    // never highlights.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, &TEvFocusColor::focusChanged);
}

TEvFocusColor::~TEvFocusColor()
{
    // Only the attached instance detaches, so destroying an older instance leaves the newer one
    // working; the highlighted control is dropped without getting its colour and font back.
    if (g_attached == this) {
        g_attached = nullptr;
        highlight().control = nullptr;
    }
}

QWidget* TEvFocusColor::highlighted()
{
    return highlight().control;
}

int TEvFocusColor::kindOf(const QWidget* widget)
{
    // Null and any widget matching none of the tested classes give -1, so selected() falls back to
    // the class-name list.
    if (widget == nullptr)
        return -1;
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->acceptRichText() ? fcRichEdit : fcMemo;
    if (qobject_cast<const QPlainTextEdit*>(widget) != nullptr)
        return fcMemo;
    if (qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr)
        return fcEdit;
    if (qobject_cast<const QComboBox*>(widget) != nullptr)
        return fcComboBox;
    if (qobject_cast<const QListView*>(widget) != nullptr)
        return fcListBox;
    // A tree view with rootIsDecorated off counts as fcListView, which is not in the default
    // Controls set, so it is highlighted only when that kind is added.
    if (const auto* tree = qobject_cast<const QTreeView*>(widget))
        return tree->rootIsDecorated() ? fcTreeView : fcListView;
    return -1;
}

bool TEvFocusColor::selected(const QWidget* widget) const
{
    const int kind = kindOf(widget);
    // The kind is cast straight to the enum, which relies on kindOf returning only enum values or
    // -1.
    if (kind >= 0 && m_controls.contains(static_cast<TEvFocusControl>(kind)))
        return true;
    const QString full = QString::fromLatin1(widget->metaObject()->className());
    // section("::", -1) keeps the text after the last "::": "app::MyGrid" is matched by either
    // "app::MyGrid" or "MyGrid"; a name without a namespace gives the same string twice.
    const QString plain = full.section(QStringLiteral("::"), -1);
    return m_specialControls.contains(full) || m_specialControls.contains(plain);
}

void TEvFocusColor::restore()
{
    Highlight& h = highlight();
    QWidget* control = h.control;
    // The shared pointer is cleared before anything else, so the state shows nothing highlighted
    // even when the control has since been deleted.
    h.control = nullptr;
    if (control == nullptr)
        return;
    // Only what still shows the highlight goes back.
    if (h.colourChanged && control->palette().color(QPalette::Base) == h.shownColour)
        setColour(control, QPalette::Base, h.ownColour);
    if (h.colourChanged && paintsRows(control) &&
        control->palette().color(QPalette::AlternateBase) == h.shownAlternate)
        setColour(control, QPalette::AlternateBase, h.ownAlternate);
    if (h.fontChanged && control->font() == h.shownFont)
        control->setFont(h.ownFont);
    control->update();
}

void TEvFocusColor::focusChanged(QWidget*, QWidget* now)
{
    // Every instance receives the signal; all but the attached one ignore it.
    if (g_attached != this)
        return;
    // The old control is restored even when the new focus widget will not be highlighted.
    restore();
    QWidget* control = controlOf(now);
    // With both ChangeColor and ChangeFont off nothing is highlighted, the previous control having
    // already been restored above.
    if (control == nullptr || !selected(control) || (!m_changeColor && !m_changeFont))
        return;
    // A SkipTag of 0 disables the tag check; a tagged control is refused before OnChangeControl is
    // called, so the callback can only veto, never override the tag.
    bool allow = m_skipTag == 0 || platform::ui::tag(control) != m_skipTag;
    if (allow && OnChangeControl)
        OnChangeControl(this, control, allow);
    if (!allow)
        return;
    Highlight& h = highlight();
    h.control = control;
    // Both colours and the font are captured even when only one of them will change.
    h.ownColour = control->palette().color(QPalette::Base);
    h.ownAlternate = control->palette().color(QPalette::AlternateBase);
    h.ownFont = control->font();
    h.colourChanged = m_changeColor;
    h.fontChanged = m_changeFont;
    if (m_changeColor) {
        setColour(control, QPalette::Base, m_color);
        h.shownColour = control->palette().color(QPalette::Base);
        // A focused list is painted whole, its alternate rows included.
        if (paintsRows(control)) {
            setColour(control, QPalette::AlternateBase, m_color);
            h.shownAlternate = control->palette().color(QPalette::AlternateBase);
        }
    }
    if (m_changeFont) {
        control->setFont(m_font);
        h.shownFont = control->font();
    }
    control->update();
}

void TEvFocusColor::refresh()
{
    // Re-running focusChanged for the current focus widget restores the old highlight and applies
    // the new settings to the same control.
    if (g_attached == this)
        focusChanged(nullptr, QApplication::focusWidget());
}

void TEvFocusColor::setChangeColor(bool value)
{
    // Each setter stores its value and then calls refresh(), so the focused control shows the
    // change at once.
    m_changeColor = value;
    refresh();
}

void TEvFocusColor::setChangeFont(bool value)
{
    m_changeFont = value;
    refresh();
}

void TEvFocusColor::setColor(const QColor& colour)
{
    m_color = colour;
    refresh();
}

void TEvFocusColor::setFont(const QFont& font)
{
    m_font = font;
    refresh();
}

void TEvFocusColor::setControls(const QSet<TEvFocusControl>& controls)
{
    m_controls = controls;
    refresh();
}

void TEvFocusColor::setSkipTag(int tag)
{
    m_skipTag = tag;
    refresh();
}

void TEvFocusColor::setSpecialControls(const QStringList& classNames)
{
    m_specialControls = classNames;
    refresh();
}

} // namespace components
