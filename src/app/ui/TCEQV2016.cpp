#include "app/ui/TCEQV2016.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/RelatorioErro.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/PreviewReport.h"
#include "app/ui/ProgramIcon.h"
#include "app/ui/QtTranslations.h"
#include "app/ui/TerminationSignals.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/UImg.h"
#include "app/ui/uAppExceptionWindow.h"
#include "components/Beep.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QFont>
#include <QEventLoop>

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
    // The title names the boxes without a caption of their own; it is not the
    // application's display name, which the window system would append to
    // every window's caption.
    platform::ui::setApplicationTitle(QStringLiteral("TCE/QV - DUDOD"));
    QApplication::setWindowIcon(programIcon());
    // The windows' fonts, Tahoma and Arial, are drawn with the sans-serif
    // face that scripts/install-deps installs (fonts-dejavu-core).
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("DejaVu Sans")});
    m_traducoes = std::make_unique<QtTranslations>();
    components::setBeepHandler(&QApplication::beep);
    // The printed reports name the same supplier as the main window.
    setSupplierName(settings.supplierName);
    registerItemAction(kLogDeErros, &imprimeLogErros);

    m_dm = std::make_unique<TDM>(platform::ui::messageService());
    DM = m_dm.get();
    m_img = std::make_unique<TDMImg>();
    m_principal = std::make_unique<TFrmPrincipalQV8_Dudod>(nullptr, std::move(settings));
    FrmPrincipalQV8_Dudod = m_principal.get();
    m_aguarde = std::make_unique<TfrmAguardeVista>();
    FrmAguardeVista = m_aguarde.get();
    // A connect to a server waits on the network: the wait dialog says the
    // program is working meanwhile (a shown one is left as its caller keeps it).
    m_dm->Conexao.setConnectingNotice([this, shownHere = false](bool connecting) mutable {
        if (connecting && !m_aguarde->isVisible()) {
            m_aguarde->show();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            shownHere = true;
        } else if (!connecting && shownHere) {
            m_aguarde->hide();
            shownHere = false;
        }
    });
    if (frmAppException == nullptr)
        frmAppException = new TfrmAppException(QCoreApplication::instance());
    // A service manager or a script ends the program as "Sair" answered Yes
    // does: the work window closes, the loop ends, and everything above is
    // freed in order, the database connection included.
    m_sinais = std::make_unique<TerminationSignals>([this](int) { m_principal->Encerrar(); });
}

ProgramaTCEQV2016::~ProgramaTCEQV2016()
{
    delete frmAppException;
    m_dm->Conexao.setConnectingNotice(nullptr);
    FrmAguardeVista = nullptr;
    m_aguarde.reset();
    FrmPrincipalQV8_Dudod = nullptr;
    m_principal.reset();
    DM = nullptr;
    m_dm.reset();
    unregisterItem(kLogDeErros);
    setSupplierName(QString());
    components::setBeepHandler(nullptr);
    m_sinais.reset();
    m_traducoes.reset();
    QApplication::setWindowIcon(QIcon());
    platform::ui::setApplicationTitle(QString());
}

int ProgramaTCEQV2016::run()
{
    m_principal->show();
    return QApplication::exec();
}

} // namespace app
