#pragma once

#include "platform/Messages.h"

// The boxes of the application shell's own routines (Tratar_Erro) go to the
// process-wide prompter: the window layer installs its message service there
// at start-up, tests a RecordingPrompter.
namespace app {

// Not owned; it must outlive its use. Null puts the headless one back.
void setPrompter(platform::Prompter* prompter);

// The installed prompter. Without one (tools, a start-up failure before the
// window layer is up) each box is written to standard error and answered as
// if the user pressed Enter, so that no message is lost.
platform::Prompter& prompter();

} // namespace app
