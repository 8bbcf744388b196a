#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class QWidget;

namespace components {

// `TEvFocusColor` (unit `EFocCol`): paints the focused edit-like control of
// the whole application with a highlight colour (the base colour of its
// palette, and for a list, tree or grid also the alternate colour of its
// rows, so that it is painted whole) and font, and gives the previous one
// back what it had. The main window's instance (`EvFocusColor1`) highlights
// in money green with Tahoma.
//
// The kinds on Qt widgets: `fcEdit` a line edit or spin box (date and number
// boxes included), `fcMemo` a plain text edit or a text edit without rich
// text, `fcRichEdit` a text edit with rich text, `fcComboBox` a combo box,
// `fcListBox` a list view, `fcTreeView` a tree view that shows a tree,
// `fcListView` a tree view without root decoration (a report-style list).
// The parts of a combo or spin box count as the box. Any other control is
// highlighted only when its class name (with or without its namespace) is in
// `SpecialControls`.
//
// Restoring gives back the colour and font only where the control still
// shows the highlight: a colour set meanwhile (the browse state of a record
// window greys its fields) stays. A control deleted while highlighted is
// forgotten without restoring.
class TEvFocusColor : public QObject
{
    Q_OBJECT

public:
    enum TEvFocusControl
    {
        fcEdit,
        fcMemo,
        fcComboBox,
        fcListBox,
        fcRichEdit,
        fcTreeView,
        fcListView,
    };
    Q_ENUM(TEvFocusControl)

    // Attaches itself to the application's focus changes; the instance made
    // last is the one that highlights.
    explicit TEvFocusColor(QObject* parent = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return m_changeColor; }
    void setChangeColor(bool value);
    bool ChangeFont() const { return m_changeFont; }
    void setChangeFont(bool value);
    // The highlight colour (default the tooltip yellow RGB(255, 255, 225)).
    QColor Color() const { return m_color; }
    void setColor(const QColor& colour);
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);
    QSet<TEvFocusControl> Controls() const { return m_controls; }
    void setControls(const QSet<TEvFocusControl>& controls);
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag);
    QStringList SpecialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList& classNames);
    // Called before a control is highlighted; clearing `allow` prevents it.
    std::function<void(QObject* sender, QWidget* control, bool& allow)> OnChangeControl;

    // The control highlighted now, by any instance.
    static QWidget* highlighted();
    // The kind of a control, or -1 when it is none of them.
    static int kindOf(const QWidget* widget);

private:
    void focusChanged(QWidget* old, QWidget* now);
    void refresh();
    static void restore();
    bool selected(const QWidget* widget) const;

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color{255, 255, 225};
    QFont m_font;
    QSet<TEvFocusControl> m_controls{fcEdit, fcMemo, fcComboBox, fcListBox, fcRichEdit};
    int m_skipTag = 0;
    QStringList m_specialControls;
};

} // namespace components
