/*
 * Runs the court's standard resource-source load behind a wait dialog, and registers that load as
 * a start-up step that runs on a temporary resource-source window.
 */
#include "configuration/ui/FontesPadrao.h"

#include "app/BaseDados.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/TCEQV2016.h"
#include "app/ui/UAguardeVista.h"
#include "configuration/UClasseFonteRecPadrao.h"
#include "configuration/ui/UConfigFonteRecurso.h"

#include <QCoreApplication>
#include <memory>

namespace configuration::ui {

namespace {

// Hides the wait dialog however the load ends.
class Aguardando
{
public:
    // The dialog is shown and repainted, and events other than user input are then processed, so
    // it appears on screen before the blocking load starts while clicks and keys stay unhandled.
    explicit Aguardando(QDialog* dialogo) : m_dialogo(dialogo)
    {
        m_dialogo->show();
        m_dialogo->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The destructor also runs when FontePadraoQV throws, so the dialog is hidden on that path
    // too.
    ~Aguardando() { m_dialogo->hide(); }
    Aguardando(const Aguardando&) = delete;
    Aguardando& operator=(const Aguardando&) = delete;

private:
    QDialog* m_dialogo;
};

} // namespace

void carregarFontesPadrao(QDialog* aguarde)
{
    // `proprio` owns a dialog only when neither the caller nor the program supplied one. It is
    // declared before `guarda`, so it is destroyed after it, and the hide call reaches a dialog
    // that still exists.
    std::unique_ptr<app::TfrmAguardeVista> proprio;
    if (aguarde == nullptr)
        aguarde = app::FrmAguardeVista;
    if (aguarde == nullptr) {
        proprio = std::make_unique<app::TfrmAguardeVista>();
        aguarde = proprio.get();
    }
    const Aguardando guarda(aguarde);
    // The exercise of this build.
    TClasseFonteRecPadrao::FontePadraoQV(app::DM->Conexao.connection(), QStringLiteral("2016"));
}

void registrarCargaFontesPadrao()
{
    // As "Padrão" does, on a resource-source window made for the purpose.
    app::registerStandardSourcesLoader([](QWidget*) {
        // The window lives on the stack. WA_DeleteOnClose is turned off so that closing it never
        // deletes a stack object. The widget parameter is ignored.
        TFrmConfigFonteRecurso janela;
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.BtnPadraoClick();
    });
}

} // namespace configuration::ui
