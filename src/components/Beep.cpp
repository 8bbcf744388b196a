/*
 * Keeps one beep handler in a function-local static; beep does nothing while that handler is
 * empty.
 */
#include "components/Beep.h"

#include <utility>

namespace components {

namespace {

std::function<void()>& beepHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void setBeepHandler(std::function<void()> handler)
{
    beepHandler() = std::move(handler);
}

void beep()
{
    if (const auto& handler = beepHandler())
        handler();
}

} // namespace components
