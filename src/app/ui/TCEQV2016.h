#pragma once

#include "app/ui/ShellSettings.h"

#include <memory>

// The program body of `TCEQV2016`: what the program creates before its message
// loop, in order, and frees after it.
namespace app {

class TDM;
class TFrmPrincipalQV8_Dudod;
class TfrmAguardeVista;
class QtTranslations;
class TerminationSignals;
class TDMImg;

// The wait dialog created at start; callers show it around long work.
extern TfrmAguardeVista* FrmAguardeVista;

class ProgramaTCEQV2016
{
public:
    // The application object (TCEQVApplication) must exist. Sets the
    // application's title "TCE/QV - DUDOD" (the caption of boxes without one),
    // the program's icon, Qt's own texts in Portuguese and the components'
    // beep, then
    // creates the data module into DM, the main window into
    // FrmPrincipalQV8_Dudod, the wait dialog into FrmAguardeVista and the
    // exception window into frmAppException; wires the item the shell itself
    // serves ("Log de Erros", the error log in the report preview) and gives
    // the printed reports the supplier's name of the settings. From then on
    // SIGTERM and SIGINT end the program as "Sair" answered Yes.
    explicit ProgramaTCEQV2016(ShellSettings settings = {});
    // Frees them in the reverse order and clears the globals.
    ~ProgramaTCEQV2016();
    ProgramaTCEQV2016(const ProgramaTCEQV2016&) = delete;
    ProgramaTCEQV2016& operator=(const ProgramaTCEQV2016&) = delete;

    TFrmPrincipalQV8_Dudod& principal() const { return *m_principal; }

    // Shows the main window (maximised; its start-up checks follow) and runs
    // the message loop; the program's exit code when the loop ends (the main
    // window closed, or "Sair" answered Yes).
    int run();

private:
    std::unique_ptr<QtTranslations> m_traducoes;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDMImg> m_img;
    std::unique_ptr<TFrmPrincipalQV8_Dudod> m_principal;
    std::unique_ptr<TfrmAguardeVista> m_aguarde;
    std::unique_ptr<TerminationSignals> m_sinais;
};

} // namespace app
