/*
 * Sends message boxes to a process-wide prompter that can be swapped at run time. While none is
 * set, a built-in prompter prints each box to standard error and answers at once, so callers
 * always get a prompter back.
 */
#include "app/AppPrompter.h"

#include <QByteArray>
#include <cstdio>

namespace app {

namespace {

class StandardErrorPrompter : public platform::Prompter
{
public:
    platform::ModalResult ask(const platform::MessageRequest& request) override
    {
        const QByteArray text = (request.caption + QStringLiteral(": ") + platform::displayText(request.text)).toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
        const std::vector<platform::MessageButton> buttons = platform::buttonsInOrder(request.buttons);
        // The default button wins; otherwise the first button in order is used. A box with neither
        // gets ModalResult::None.
        if (request.defaultButton != platform::MessageButton::None)
            return platform::resultOf(request.defaultButton);
        return buttons.empty() ? platform::ModalResult::None : platform::resultOf(buttons.front());
    }
};

platform::Prompter*& installed()
{
    static platform::Prompter* prompter = nullptr;
    return prompter;
}

} // namespace

void setPrompter(platform::Prompter* prompter)
{
    installed() = prompter;
}

platform::Prompter& prompter()
{
    static StandardErrorPrompter headless;
    platform::Prompter* p = installed();
    return p != nullptr ? *p : headless;
}

} // namespace app
