/*
 * Backs the message box with its own button captions and the browse and edit states of record
 * windows. ShowMessageEspecial fills a platform::MessageRequest, beeps, raises a window of the
 * application and hands the request to platform::ui::ask. Desabilita and Abilita walk the form
 * with applyToChildren, which stops descending at any widget applyToControl recognises as a
 * control, so the parts inside combo boxes, spin boxes or tab bars are never reached. Colours are
 * read from the BGR table or the application palette at each call. textoPosicional turns a masked
 * edit's display text into fixed positions.
 */
#include "app/ui/FuncoesUi.h"

#include "platform/BgrColor.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/WidgetTag.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace app {

using platform::MessageButton;
using platform::MessageType;
using platform::ModalResult;

namespace {

// Longer captions lose their tail: a 25-character caption shows its first 20.
constexpr int MaxButtonCaption = 20;

// Custom, and any value outside the listed ones, takes the application's title.
QString captionByType(MessageType tipo)
{
    switch (tipo) {
    case MessageType::Warning:
        return QStringLiteral("Atenção");
    case MessageType::Error:
        return QStringLiteral("Erro");
    case MessageType::Information:
        return QStringLiteral("Informação");
    case MessageType::Confirmation:
        return QStringLiteral("Confirmação");
    case MessageType::Custom:
        break;
    }
    return platform::ui::applicationTitle();
}

// Prefers the window that has focus, else the first visible top-level widget that is not a popup;
// with neither, nothing is raised and the box still opens.
void bringApplicationToFront()
{
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr) {
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->isVisible() && !(candidate->windowFlags() & Qt::Popup)) {
                window = candidate;
                break;
            }
        }
    }
    if (window != nullptr) {
        window->raise();
        window->activateWindow();
    }
}

// --- Browse and edit states ----------------------------------------------

enum class State
{
    Browse,
    Edit,
};

QColor readOnlyColour()
{
    return platform::bgrColor(platform::bgr::ReadOnlyField);
}

QColor windowColour()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor buttonFaceColour()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor gridColour()
{
    return platform::bgrColor(platform::bgr::OddRow);
}

// Only the Base role changes, in every colour group, so text colours stay as they were.
void setFieldColour(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Base, colour);
    widget->setPalette(colours);
}

// Entry controls whose state follows the record: disabled and greyed while
// browsing, enabled and white while editing.
void setEntryState(QWidget* widget, State state)
{
    widget->setEnabled(state == State::Edit);
    setFieldColour(widget, state == State::Browse ? readOnlyColour() : windowColour());
}

// Matched by object name without regard to case, so "BtnOk" counts.
bool isConfirmOrCancelButton(const QWidget* button)
{
    const QString name = button->objectName().toUpper();
    return name == QLatin1String("BTNOK") || name == QLatin1String("BTNCANCELAR") || name == QLatin1String("BTNCANCEL");
}

// Tag 2 inverts the usual rule. Browse: a confirm or cancel button stays enabled only with tag 2
// or 99, any other button unless tag 2. Edit: a confirm or cancel button is enabled unless tag 2,
// any other button only with tag 2.
void applyToPushButton(QPushButton* button, State state)
{
    const int tag = platform::ui::tag(button);
    if (isConfirmOrCancelButton(button)) {
        button->setEnabled(state == State::Browse ? (tag == 2 || tag == 99) : tag != 2);
    } else {
        button->setEnabled(state == State::Browse ? tag != 2 : tag == 2);
    }
}

// A tag-2 grid is enabled only in edit and grey while browsing. Any other grid is enabled only
// while browsing, in the grid colour then and in the button face in edit; tag 55 swaps the two
// colours.
void applyToGrid(QTableView* grid, State state)
{
    const int tag = platform::ui::tag(grid);
    if (tag == 2) {
        grid->setEnabled(state == State::Edit);
        setFieldColour(grid, state == State::Browse ? buttonFaceColour() : gridColour());
        return;
    }
    grid->setEnabled(state == State::Browse);
    const bool gridColoured = (state == State::Browse) != (tag == 55);
    setFieldColour(grid, gridColoured ? gridColour() : buttonFaceColour());
}

// Applies the state to one control. True when the widget is a control in its
// own right (handled or not), so its children are its own parts.
bool applyToControl(QWidget* widget, State state)
{
    const bool dataAware = platform::ui::isDataAware(widget);

    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        applyToPushButton(button, state);
        return true;
    }
    if (qobject_cast<QToolButton*>(widget) != nullptr) {
        widget->setEnabled(state == State::Edit);
        return true;
    }
    if (qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr) {
        if (dataAware) {
            widget->setEnabled(state == State::Edit);
        }
        return true;
    }
    // A plain group box falls through to the final test, which does not list it, so it counts as a
    // container and its children are walked.
    if (qobject_cast<QGroupBox*>(widget) != nullptr && dataAware) {
        widget->setEnabled(state == State::Edit);
        return true;
    }
    // The plain date edit of the component set holds its own date: neither
    // state touches it (the bound one names its field and is a data-aware edit).
    if (widget->inherits("components::TEvDateEdit"))
        return true;
    // A plain edit is emptied in both states; a data-aware one keeps its field's value.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        setEntryState(edit, state);
        if (!dataAware) {
            edit->clear();
        }
        return true;
    }
    if (qobject_cast<QDateTimeEdit*>(widget) != nullptr) {
        setEntryState(widget, state);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        setEntryState(combo, state);
        // Only going to browse empties a plain combo; going to edit keeps its choice.
        if (!dataAware && state == State::Browse) {
            combo->setCurrentIndex(-1);
        }
        return true;
    }
    auto* memo = qobject_cast<QTextEdit*>(widget);
    auto* plainMemo = qobject_cast<QPlainTextEdit*>(widget);
    if (memo != nullptr || plainMemo != nullptr) {
        if (dataAware) {
            setEntryState(widget, state);
        } else if (platform::ui::tag(widget) != 99) {
            setEntryState(widget, state);
            if (memo != nullptr) {
                memo->clear();
            } else {
                plainMemo->clear();
            }
        }
        return true;
    }
    if (auto* grid = qobject_cast<QTableView*>(widget)) {
        applyToGrid(grid, state);
        return true;
    }
    // Other known controls count as controls without being changed, so their inner widgets are not
    // treated as fields.
    return qobject_cast<QAbstractButton*>(widget) != nullptr || qobject_cast<QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<QAbstractItemView*>(widget) != nullptr || qobject_cast<QTabBar*>(widget) != nullptr ||
           qobject_cast<QCalendarWidget*>(widget) != nullptr;
}

void applyToChildren(QWidget* parent, State state)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Child windows, such as dialogs parented to the form, keep their own state.
        if (widget == nullptr || widget->isWindow()) {
            continue;
        }
        if (!applyToControl(widget, state)) {
            applyToChildren(widget, state);
        }
    }
}

} // namespace

ModalResult ShowMessageEspecial(const QString& mensagem, MessageType tipo, platform::MessageButtons botoes,
                                const QString& titulo, const QStringList& legendas, int contextoAjuda,
                                ModalResult botaoPadrao)
{
    Q_UNUSED(contextoAjuda);
    platform::MessageRequest request;
    request.type = tipo;
    request.caption = titulo.isEmpty() ? captionByType(tipo) : titulo;
    request.text = mensagem;
    request.buttons = botoes;
    // A default that is not among the buttons shown gives no default button.
    request.defaultButton =
        botoes.testFlag(platform::buttonFor(botaoPadrao)) ? platform::buttonFor(botaoPadrao) : MessageButton::None;
    for (const QString& legenda : legendas) {
        request.buttonCaptions << legenda.left(MaxButtonCaption);
    }

    QApplication::beep();
    bringApplicationToFront();
    return platform::ui::ask(request);
}

void Desabilita(QWidget* form)
{
    applyToChildren(form, State::Browse);
}

void Abilita(QWidget* form)
{
    applyToChildren(form, State::Edit);
}

} // namespace app

namespace app {

QString textoPosicional(const QLineEdit* edit)
{
    const QString mascara = edit->inputMask();
    // Without a mask there are no positions to keep.
    if (mascara.isEmpty())
        return edit->text();
    // The blank is the character after the mask's last ';'; with no ';' or nothing after it, a
    // space.
    const qsizetype separador = mascara.lastIndexOf(u';');
    const QChar branco = separador >= 0 && separador + 1 < mascara.size() ? mascara.at(separador + 1) : u' ';
    // Untyped places show as the blank, so mask "99/99;_" with "1" typed reads "1_/__" and comes
    // back as "1 /  ".
    QString texto = edit->displayText();
    texto.replace(branco, u' ');
    return texto;
}

} // namespace app
