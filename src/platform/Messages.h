#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <vector>

// Every message to the user is a message box. Engines never open one: they
// describe the box in a MessageRequest and hand it to a Prompter, which the
// window layer implements with real boxes and tests replace with a
// RecordingPrompter. Nothing here knows a widget.
namespace platform {

// The icon and sound of a box. Custom is the box without an icon.
enum class MessageType
{
    Warning,
    Error,
    Information,
    Confirmation,
    Custom,
};

// The buttons a box may carry, declared in the order the boxes create them:
// own captions are handed to the buttons in this order.
enum class MessageButton : unsigned
{
    None = 0,
    Yes = 1u << 0,
    No = 1u << 1,
    Ok = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Close = 1u << 10,
};
Q_DECLARE_FLAGS(MessageButtons, MessageButton)

// What the user answered. None means the box was not shown or gave no answer.
enum class ModalResult
{
    None,
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    Yes,
    No,
    Close,
    All,
    NoToAll,
    YesToAll,
};

// One box as the system asks for it. Texts are the system's own, with "\r" as
// the line break; an empty caption is shown as the application's title.
struct MessageRequest
{
    MessageType type = MessageType::Custom;
    QString caption;
    QString text;
    MessageButtons buttons = MessageButton::Ok;
    // The button that has the focus when the box opens; None leaves it to the
    // first button.
    MessageButton defaultButton = MessageButton::None;
    // Own captions for the first buttons, in creation order; buttons beyond the
    // list keep their standard captions.
    QStringList buttonCaptions;
};

// Whoever shows boxes: the window layer's message service, or a test fake.
class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual ModalResult ask(const MessageRequest& request) = 0;
};

// The buttons of the set in creation order.
std::vector<MessageButton> buttonsInOrder(MessageButtons buttons);
// The answer a button gives, and the button that gives an answer (None for an
// answer no button gives).
ModalResult resultOf(MessageButton button);
MessageButton buttonFor(ModalResult result);
// The standard caption of a button, with its accelerator.
QString standardCaption(MessageButton button);
// The caption each button of the request shows, in creation order: its own
// caption when one was given for its place, otherwise the standard one.
QStringList shownCaptions(const MessageRequest& request);
// The system writes line breaks in its messages as "\r"; boxes need "\n".
QString displayText(const QString& text);

// Short forms for engines.
void tell(Prompter& prompter, MessageType type, const QString& caption, const QString& text);
// A Yes/No question; true on Yes.
bool confirm(Prompter& prompter, const QString& caption, const QString& text,
             MessageButton defaultButton = MessageButton::Yes, MessageType type = MessageType::Confirmation);

// A Prompter for tests and headless runs: it answers from a script and keeps
// every request it was given. With the script used up it answers as if the
// user pressed Enter: the default button, or else the first button.
class RecordingPrompter : public Prompter
{
public:
    ModalResult ask(const MessageRequest& request) override;

    void queue(ModalResult answer) { m_script.push_back(answer); }
    void queue(std::initializer_list<ModalResult> answers) { m_script.insert(m_script.end(), answers); }
    std::size_t pending() const { return m_script.size(); }

    const std::vector<MessageRequest>& requests() const { return m_requests; }
    const MessageRequest& last() const { return m_requests.back(); }
    std::size_t count() const { return m_requests.size(); }
    void clear() { m_requests.clear(); }

private:
    std::deque<ModalResult> m_script;
    std::vector<MessageRequest> m_requests;
};

} // namespace platform

Q_DECLARE_OPERATORS_FOR_FLAGS(platform::MessageButtons)
