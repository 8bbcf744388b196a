#pragma once

#include <functional>

namespace components {

// The system's default beep, as the components sound it. The program hands in the
// platform's beep when it starts; until then, and in tests, a beep does nothing.
void setBeepHandler(std::function<void()> handler);
void beep();

} // namespace components
