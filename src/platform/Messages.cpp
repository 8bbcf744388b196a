/*
 * Maps message buttons to their answers and captions through one table, whose order is also the
 * order in which buttons are shown. tell and confirm build a request and pass it to a Prompter;
 * RecordingPrompter keeps every request and answers from its script first, then from the default
 * button, then from the first button in table order.
 */
#include "platform/Messages.h"

#include <array>

namespace platform {

namespace {

// A button, the answer it gives and its standard caption.
struct ButtonInfo
{
    MessageButton button;
    ModalResult result;
    const char* caption;
};

// Creation order of the buttons, with the answer each gives and its caption in
// the users' language.
const std::array<ButtonInfo, 11>& buttonTable()
{
    // Built once, on the first call.
    static const std::array<ButtonInfo, 11> table{{
        {MessageButton::Yes, ModalResult::Yes, "&Sim"},
        {MessageButton::No, ModalResult::No, "&Não"},
        {MessageButton::Ok, ModalResult::Ok, "OK"},
        {MessageButton::Cancel, ModalResult::Cancel, "Cancelar"},
        {MessageButton::Abort, ModalResult::Abort, "&Abortar"},
        {MessageButton::Retry, ModalResult::Retry, "&Repetir"},
        {MessageButton::Ignore, ModalResult::Ignore, "&Ignorar"},
        {MessageButton::All, ModalResult::All, "&Todos"},
        {MessageButton::NoToAll, ModalResult::NoToAll, "N&ão para Todos"},
        {MessageButton::YesToAll, ModalResult::YesToAll, "Sim para T&odos"},
        {MessageButton::Close, ModalResult::Close, "&Fechar"},
    }};
    return table;
}

} // namespace

// Yes | No | Cancel gives Yes, No, Cancel, whatever order the flags were combined in.
std::vector<MessageButton> buttonsInOrder(MessageButtons buttons)
{
    std::vector<MessageButton> ordered;
    for (const ButtonInfo& info : buttonTable()) {
        if (buttons.testFlag(info.button)) {
            ordered.push_back(info.button);
        }
    }
    return ordered;
}

// A button not in the table gives None.
ModalResult resultOf(MessageButton button)
{
    for (const ButtonInfo& info : buttonTable()) {
        if (info.button == button) {
            return info.result;
        }
    }
    return ModalResult::None;
}

// An answer not in the table gives MessageButton::None.
MessageButton buttonFor(ModalResult result)
{
    for (const ButtonInfo& info : buttonTable()) {
        if (info.result == result) {
            return info.button;
        }
    }
    return MessageButton::None;
}

QString standardCaption(MessageButton button)
{
    for (const ButtonInfo& info : buttonTable()) {
        if (info.button == button) {
            return QString::fromUtf8(info.caption);
        }
    }
    return {};
}

// Custom captions replace standard ones by position: three buttons with one custom caption show
// it, then the second and third standard captions.
QStringList shownCaptions(const MessageRequest& request)
{
    QStringList captions;
    const std::vector<MessageButton> ordered = buttonsInOrder(request.buttons);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const auto place = static_cast<qsizetype>(i);
        captions << (place < request.buttonCaptions.size() ? request.buttonCaptions.at(place)
                                                           : standardCaption(ordered[i]));
    }
    return captions;
}

QString displayText(const QString& text)
{
    QString shown = text;
    // "\r\n" is replaced first, so a Windows line end becomes one break and not two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void tell(Prompter& prompter, MessageType type, const QString& caption, const QString& text)
{
    MessageRequest request;
    request.type = type;
    request.caption = caption;
    request.text = text;
    // Only OK is offered, and the answer is ignored.
    request.buttons = MessageButton::Ok;
    prompter.ask(request);
}

bool confirm(Prompter& prompter, const QString& caption, const QString& text, MessageButton defaultButton,
             MessageType type)
{
    MessageRequest request;
    request.type = type;
    request.caption = caption;
    request.text = text;
    request.buttons = MessageButton::Yes | MessageButton::No;
    request.defaultButton = defaultButton;
    // True only for Yes; No, or any other scripted answer, gives false.
    return prompter.ask(request) == ModalResult::Yes;
}

ModalResult RecordingPrompter::ask(const MessageRequest& request)
{
    m_requests.push_back(request);
    // A scripted answer is returned even when it is not among the request's buttons.
    if (!m_script.empty()) {
        const ModalResult answer = m_script.front();
        m_script.pop_front();
        return answer;
    }
    // A default button counts only when it is one of the buttons offered.
    if (request.defaultButton != MessageButton::None && request.buttons.testFlag(request.defaultButton)) {
        return resultOf(request.defaultButton);
    }
    const std::vector<MessageButton> ordered = buttonsInOrder(request.buttons);
    // With no buttons the answer is None.
    return ordered.empty() ? ModalResult::None : resultOf(ordered.front());
}

} // namespace platform
