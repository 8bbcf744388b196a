// TCEQV2016: the program of the court returns. Its folder is the executable's
// folder, where the accounting product's "KLAV.INI" and auxiliary executable
// are found.
#include "program/WindowLibraries.h"
#include "app/ui/TCEQV2016.h"
#include "app/ui/TCEQVApplication.h"
#include "app/ui/TerminationSignals.h"

int main(int argc, char** argv)
{
    // Before any thread starts: SIGTERM and SIGINT end the program through its
    // event loop (see TerminationSignals), never inside another thread.
    app::TerminationSignals::blockInThisProcess();
    app::TCEQVApplication application(argc, argv);
    program::registerWindowLibraries();
    app::ProgramaTCEQV2016 programa;
    return programa.run();
}
