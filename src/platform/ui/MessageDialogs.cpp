/*
 * QMessageBoxHandler builds a modal box from a MessageRequest: icon, title, text, the request's
 * buttons in the order and captions the platform gives, a default button and an Esc button. It
 * then maps the clicked button back to a ModalResult. The handler is kept in a process-wide static
 * that setMessageDialogHandler or ScopedMessageDialogHandler can swap out, for example in tests.
 * Every helper goes through ask, which fills an empty caption with the application title before
 * calling the installed handler. messageService exposes the same path as a platform::Prompter.
 */
#include "platform/ui/MessageDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace platform::ui {

using platform::MessageButton;
using platform::MessageButtons;
using platform::MessageRequest;
using platform::MessageType;
using platform::ModalResult;

namespace {

// A box that tells a close by its window button apart from a button press.
class SystemMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool closedByWindow() const { return m_closedByWindow; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Closing the window is always allowed and is an answer of its own,
        // even on a box without a Cancel button.
        m_closedByWindow = true;
        // QMessageBox's own close handler is skipped and QDialog's is called, which lets the close
        // through even without an escape button.
        QDialog::closeEvent(event);
    }

private:
    bool m_closedByWindow = false;
};

QMessageBox::Icon iconFor(MessageType type)
{
    switch (type) {
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Error:
        return QMessageBox::Critical;
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Confirmation:
        return QMessageBox::Question;
    case MessageType::Custom:
        break;
    }
    // Custom gets no icon.
    return QMessageBox::NoIcon;
}

QPushButton* addButton(QMessageBox& box, MessageButton button)
{
    switch (button) {
    case MessageButton::Yes:
        return box.addButton(QMessageBox::Yes);
    case MessageButton::No:
        return box.addButton(QMessageBox::No);
    case MessageButton::Ok:
        return box.addButton(QMessageBox::Ok);
    case MessageButton::Cancel:
        return box.addButton(QMessageBox::Cancel);
    case MessageButton::Abort:
        return box.addButton(QMessageBox::Abort);
    case MessageButton::Retry:
        return box.addButton(QMessageBox::Retry);
    case MessageButton::Ignore:
        return box.addButton(QMessageBox::Ignore);
    case MessageButton::NoToAll:
        return box.addButton(QMessageBox::NoToAll);
    case MessageButton::YesToAll:
        return box.addButton(QMessageBox::YesToAll);
    case MessageButton::Close:
        return box.addButton(QMessageBox::Close);
    case MessageButton::All:
        // All has no standard button, so it gets an empty YesRole button; the caller sets its
        // text.
        return box.addButton(QString(), QMessageBox::YesRole);
    case MessageButton::None:
        break;
    }
    // None adds nothing and returns nullptr.
    return nullptr;
}

std::unique_ptr<MessageDialogHandler>& installedHandler()
{
    // Created on first use, so a handler is always installed.
    static std::unique_ptr<MessageDialogHandler> handler = std::make_unique<QMessageBoxHandler>();
    return handler;
}

class ServicePrompter : public platform::Prompter
{
public:
    // Goes through ui::ask, so the caption default and the installed handler apply here too.
    ModalResult ask(const MessageRequest& request) override { return ui::ask(request); }
};

} // namespace

ModalResult QMessageBoxHandler::ask(const MessageRequest& request)
{
    // The active modal dialog comes first, so the box is parented above a dialog that is open.
    // Otherwise the active window is used, and the parent may still be null.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) {
        parent = QApplication::activeWindow();
    }
    SystemMessageBox box(parent);
    box.setIcon(iconFor(request.type));
    box.setWindowTitle(request.caption);
    box.setText(platform::displayText(request.text));

    const std::vector<MessageButton> ordered = platform::buttonsInOrder(request.buttons);
    const QStringList captions = platform::shownCaptions(request);
    QHash<QAbstractButton*, MessageButton> buttonOf;
    QHash<MessageButton, QPushButton*> pushButtonOf;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        QPushButton* pushButton = addButton(box, ordered[i]);
        // captions is indexed in step with ordered: caption i belongs to button i.
        pushButton->setText(captions.at(static_cast<qsizetype>(i)));
        buttonOf.insert(pushButton, ordered[i]);
        pushButtonOf.insert(ordered[i], pushButton);
    }
    // A request with no buttons still gets OK with its standard caption.
    if (ordered.empty()) {
        // A box must be closable by a button.
        QPushButton* pushButton = addButton(box, MessageButton::Ok);
        pushButton->setText(platform::standardCaption(MessageButton::Ok));
        buttonOf.insert(pushButton, MessageButton::Ok);
        pushButtonOf.insert(MessageButton::Ok, pushButton);
    }

    // The requested default is used only when the box has that button; otherwise the first shown
    // button is used. For example, Yes|No with default Cancel makes the first of the two the
    // default.
    if (QPushButton* chosen = pushButtonOf.value(request.defaultButton)) {
        box.setDefaultButton(chosen);
    } else if (!ordered.empty()) {
        box.setDefaultButton(pushButtonOf.value(ordered.front()));
    }
    // Esc answers Cancel, or else No, or else OK, whichever the box has.
    for (MessageButton escape : {MessageButton::Cancel, MessageButton::No, MessageButton::Ok}) {
        if (QPushButton* pushButton = pushButtonOf.value(escape)) {
            box.setEscapeButton(pushButton);
            break;
        }
    }

    box.exec();
    // A window close means Cancel whatever buttons the box has.
    if (box.closedByWindow()) {
        return ModalResult::Cancel;
    }
    const auto found = buttonOf.constFind(box.clickedButton());
    // A clicked button that is not in the map, such as no click at all, also gives Cancel.
    return found == buttonOf.constEnd() ? ModalResult::Cancel : platform::resultOf(found.value());
}

std::unique_ptr<MessageDialogHandler> setMessageDialogHandler(std::unique_ptr<MessageDialogHandler> handler)
{
    // Passing null puts back a fresh QMessageBox handler, so the installed one is never null. The
    // old one is returned.
    if (!handler) {
        handler = std::make_unique<QMessageBoxHandler>();
    }
    return std::exchange(installedHandler(), std::move(handler));
}

MessageDialogHandler& messageDialogHandler()
{
    return *installedHandler();
}

ScopedMessageDialogHandler::ScopedMessageDialogHandler(std::unique_ptr<MessageDialogHandler> handler)
    : m_previous(setMessageDialogHandler(std::move(handler)))
{
}

ScopedMessageDialogHandler::~ScopedMessageDialogHandler()
{
    // Restores the handler that was installed when this object was built.
    setMessageDialogHandler(std::move(m_previous));
}

platform::Prompter& messageService()
{
    static ServicePrompter service;
    return service;
}

namespace {

QString& titleOfTheApplication()
{
    static QString title;
    return title;
}

} // namespace

void setApplicationTitle(const QString& title)
{
    titleOfTheApplication() = title;
}

QString applicationTitle()
{
    const QString& title = titleOfTheApplication();
    // With no title set, the application name is used.
    return title.isEmpty() ? QGuiApplication::applicationName() : title;
}

ModalResult ask(MessageRequest request)
{
    if (request.caption.isEmpty()) {
        request.caption = applicationTitle();
    }
    return messageDialogHandler().ask(request);
}

void ShowMessage(const QString& text)
{
    // No icon, and the application title as the caption.
    ask({MessageType::Custom, applicationTitle(), text, MessageButton::Ok, MessageButton::None, {}});
}

void showWarning(const QString& caption, const QString& text)
{
    ask({MessageType::Warning, caption, text, MessageButton::Ok, MessageButton::None, {}});
}

void showError(const QString& caption, const QString& text)
{
    ask({MessageType::Error, caption, text, MessageButton::Ok, MessageButton::None, {}});
}

void showInformation(const QString& caption, const QString& text)
{
    ask({MessageType::Information, caption, text, MessageButton::Ok, MessageButton::None, {}});
}

ModalResult messageBox(MessageType type, const QString& caption, const QString& text, MessageButtons buttons,
                       MessageButton defaultButton)
{
    return ask({type, caption, text, buttons, defaultButton, {}});
}

bool askYesNo(const QString& caption, const QString& text, MessageButton defaultButton, MessageType type)
{
    // Only Yes gives true; No or closing the window gives false.
    return messageBox(type, caption, text, MessageButton::Yes | MessageButton::No, defaultButton) == ModalResult::Yes;
}

ModalResult askYesNoCancel(const QString& caption, const QString& text, MessageButton defaultButton, MessageType type)
{
    // The raw result is returned, so closing the window reads as Cancel.
    return messageBox(type, caption, text, MessageButton::Yes | MessageButton::No | MessageButton::Cancel,
                      defaultButton);
}

bool askOkCancel(const QString& caption, const QString& text, MessageButton defaultButton, MessageType type)
{
    // Only OK gives true; Cancel or closing the window gives false.
    return messageBox(type, caption, text, MessageButton::Ok | MessageButton::Cancel, defaultButton) == ModalResult::Ok;
}

} // namespace platform::ui
