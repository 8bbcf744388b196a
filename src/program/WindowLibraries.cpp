#include "program/WindowLibraries.h"

// A library joins the program as soon as it is built with its registration
// header: the build defines QV_HAS_<TARGET> for each window library it links.
#if defined(QV_HAS_QV_GENERATION_UI) && __has_include("generation/ui/RegisterWindows.h")
#include "generation/ui/RegisterWindows.h"
#define QV_REGISTER_GENERATION 1
#endif
#if defined(QV_HAS_QV_CONFIGURATION_UI) && __has_include("configuration/ui/RegisterWindows.h")
#include "configuration/ui/RegisterWindows.h"
#define QV_REGISTER_CONFIGURATION 1
#endif
#if defined(QV_HAS_QV_STATEMENTS_UI) && __has_include("statements/ui/RegisterWindows.h")
#include "statements/ui/RegisterWindows.h"
#define QV_REGISTER_STATEMENTS 1
#endif

namespace program {

void registerWindowLibraries()
{
#ifdef QV_REGISTER_GENERATION
    generation::registerWindows();
#endif
#ifdef QV_REGISTER_CONFIGURATION
    configuration::registerWindows();
#endif
#ifdef QV_REGISTER_STATEMENTS
    statements::registerWindows();
#endif
}

} // namespace program
