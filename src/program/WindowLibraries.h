#pragma once

// The windows of the other subsystems reach the main window's navigation bar
// through app::registerWorkWindow (app/ui/NavigationItems.h). Each window
// library that has items to wire offers, in its header
// "<library folder>/ui/RegisterWindows.h", a function registerWindows() in its
// own namespace; the program calls every one that is built.
namespace program {

void registerWindowLibraries();

} // namespace program
