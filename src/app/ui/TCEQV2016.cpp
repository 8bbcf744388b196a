#include "app/ui/TCEQV2016.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/RelatorioErro.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/PreviewReport.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/uAppExceptionWindow.h"
#include "components/Beep.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>

namespace app {

TfrmAguardeVista* FrmAguardeVista = nullptr;

namespace {

const QString kLogDeErros = QStringLiteral("Log de Erros");

// `BtnErrosClick`: the error log of the last run, in the report preview.
void imprimeLogErros(QWidget*)
{
    ImprimirLogErros(platform::ui::messageService(), &previewReport);
}

} // namespace

ProgramaTCEQV2016::ProgramaTCEQV2016(ShellSettings settings)
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("TCE/QV - DUDOD"));
    components::setBeepHandler(&QApplication::beep);
    // The printed reports name the same supplier as the main window.
    setSupplierName(settings.supplierName);
    registerItemAction(kLogDeErros, &imprimeLogErros);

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
    unregisterItem(kLogDeErros);
    setSupplierName(QString());
    components::setBeepHandler(nullptr);
}

int ProgramaTCEQV2016::run()
{
    m_principal->show();
    return QApplication::exec();
}

} // namespace app
