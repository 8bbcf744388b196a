#include "app/ui/TCEQV2016.h"

#include "app/BaseDados.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/uAppExceptionWindow.h"
#include "components/Beep.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>

namespace app {

TfrmAguardeVista* FrmAguardeVista = nullptr;

ProgramaTCEQV2016::ProgramaTCEQV2016(ShellSettings settings)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TCE/QV - DUDOD"));
    components::setBeepHandler(&QApplication::beep);

    m_dm = std::make_unique<TDM>(platform::ui::messageService());
    DM = m_dm.get();
    m_principal = std::make_unique<TFrmPrincipalQV8_Dudod>(nullptr, std::move(settings));
    FrmPrincipalQV8_Dudod = m_principal.get();
    m_aguarde = std::make_unique<TfrmAguardeVista>();
    FrmAguardeVista = m_aguarde.get();
    if (frmAppException == nullptr)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
}

ProgramaTCEQV2016::~ProgramaTCEQV2016()
{
    delete frmAppException;
    FrmAguardeVista = nullptr;
    m_aguarde.reset();
    FrmPrincipalQV8_Dudod = nullptr;
    m_principal.reset();
    DM = nullptr;
    m_dm.reset();
    components::setBeepHandler(nullptr);
}

int ProgramaTCEQV2016::run()
{
    m_principal->show();
    return QApplication::exec();
}

} // namespace app
