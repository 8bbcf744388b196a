#pragma once

#include "platform/Messages.h"

#include <QString>

#include <memory>

// The message service: every box the system shows goes through here, so that
// tests and headless runs can put their own answerer in place of the real
// boxes and see each box the program would have shown.
namespace platform::ui {

// Whoever answers the boxes: the real boxes by default, a RecordingPrompter in
// tests.
using MessageDialogHandler = platform::Prompter;

// Shows real modal boxes over the active window. A box closed with its window
// button answers Cancel, whatever its buttons: callers tell that apart from a
// No.
class QMessageBoxHandler : public MessageDialogHandler
{
public:
    platform::ModalResult ask(const platform::MessageRequest& request) override;
};

// Puts a new answerer in place and hands back the one it replaces. A null
// handler brings the real boxes back.
std::unique_ptr<MessageDialogHandler> setMessageDialogHandler(std::unique_ptr<MessageDialogHandler> handler);
MessageDialogHandler& messageDialogHandler();

// Installs an answerer for the life of the guard, then puts the previous one
// back.
class ScopedMessageDialogHandler
{
public:
    explicit ScopedMessageDialogHandler(std::unique_ptr<MessageDialogHandler> handler);
    ~ScopedMessageDialogHandler();
    ScopedMessageDialogHandler(const ScopedMessageDialogHandler&) = delete;
    ScopedMessageDialogHandler& operator=(const ScopedMessageDialogHandler&) = delete;

private:
    std::unique_ptr<MessageDialogHandler> m_previous;
};

// The service seen as a Prompter, to hand to engines: each box reaches the
// answerer installed at the time it is shown.
platform::Prompter& messageService();

// The caption of boxes that name no caption of their own: the title the
// program sets, else the application's name. It is kept here rather than as
// the application's display name, which the window system would append to the
// caption of every window ("Atenção — …").
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Shows the box; an empty caption becomes the application's title.
platform::ModalResult ask(platform::MessageRequest request);

// The plain box: no icon, an OK button, the application's title.
void ShowMessage(const QString& text);

void showWarning(const QString& caption, const QString& text);
void showError(const QString& caption, const QString& text);
void showInformation(const QString& caption, const QString& text);

platform::ModalResult messageBox(platform::MessageType type, const QString& caption, const QString& text,
                                 platform::MessageButtons buttons,
                                 platform::MessageButton defaultButton = platform::MessageButton::None);

// Yes/No; true on Yes.
bool askYesNo(const QString& caption, const QString& text,
              platform::MessageButton defaultButton = platform::MessageButton::Yes,
              platform::MessageType type = platform::MessageType::Confirmation);
// Yes/No/Cancel; the answer as given (Cancel also when the box was closed).
platform::ModalResult askYesNoCancel(const QString& caption, const QString& text,
                                     platform::MessageButton defaultButton = platform::MessageButton::Yes,
                                     platform::MessageType type = platform::MessageType::Confirmation);
// OK/Cancel; true on OK.
bool askOkCancel(const QString& caption, const QString& text,
                 platform::MessageButton defaultButton = platform::MessageButton::Ok,
                 platform::MessageType type = platform::MessageType::Confirmation);

} // namespace platform::ui
