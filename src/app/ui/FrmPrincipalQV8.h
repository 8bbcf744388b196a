#pragma once

#include "app/ui/NavigationItems.h"
#include "app/ui/ShellSettings.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTimer;

namespace components {
class TEvFocusColor;
class TEvXPStyle;
} // namespace components

namespace app {

class MarqueeLabel;
class NavigationBar;

// `TFrmPrincipalQV8_Dudod` (unit `FrmPrincipalQV8`): the MDI frame of the
// program. When first shown it checks the database and the accounting
// product's installation (FormShow) and closes itself on a refusal, which ends
// the program; then every function of the system is an item of its navigation
// bar (see NavigationItems.h for how the other libraries wire their windows).
//
// Work windows open as maximised MDI children, one at a time; "Sair" closes
// the active one or, with none, asks whether to end the program.
//
// The window works on the data module DM, which must exist before it is shown.
class TFrmPrincipalQV8_Dudod : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFrmPrincipalQV8_Dudod(QWidget* parent = nullptr, ShellSettings settings = {});
    ~TFrmPrincipalQV8_Dudod() override;

    // The start-up checks, in order: connect; refuse another exercise; show
    // the exercise, client and version; fold the groups but "Cadastros";
    // refuse an outdated database structure; refuse a missing or outdated
    // auxiliary executable; load the standard resource-source table when the
    // database has none. A refusal shows its box and does not stop the later
    // steps; once they ran the window closes, which ends the program. Runs by
    // itself once, as soon as the window is first shown.
    void FormShow();

    // The pending data updates (see app::AplicaUpdate).
    void AplicaUpdate();

    // Does what the item of that caption does, as a click on it: opens its
    // window by its pattern (after the pending data updates where the item
    // asks for them) or runs its action. Nothing for an item not wired yet.
    void abrirItem(const QString& itemCaption);

    // "Sair": closes and frees the visible active work window; with none,
    // asks "Deseja Finalizar o Módulo DUDOD?" (No by default) and on Yes ends
    // the application.
    void SpeedButton5Click();
    // Ends the program without a question, as "Sair" answered Yes: the active
    // work window closes and is freed first, then the application ends. What
    // a termination signal does.
    void Encerrar();
    // "Analisador Web": the court's online file analyser in the web browser;
    // without a browser to open it, a box says so and gives the address.
    void BtnAnalisadorClick();

    // The work window now active in the MDI area (the window itself, not its
    // MDI frame), or nullptr.
    QWidget* activeWorkWindow() const;

    // What ending the application means; by default the event loop ends as
    // soon as control returns to it.
    void setEndApplication(std::function<void()> endApplication);

    QMdiArea* MdiArea() const { return m_mdiArea; }
    NavigationBar* RzGroupBar1() const { return m_groupBar; }
    MarqueeLabel* RzMarqueeStatus1() const { return m_marquee; }
    QLabel* RzClockStatus1() const { return m_clockDate; }
    QLabel* RzClockStatus2() const { return m_clockTime; }
    QLabel* Exerc() const { return m_exerc; }
    QLabel* SCliente() const { return m_cliente; }
    QLabel* Vrs() const { return m_vrs; }
    QLabel* LabANO1() const { return m_labAno1; }
    QLabel* LabANO2() const { return m_labAno2; }
    QPushButton* SpeedButton5() const { return m_sair; }
    // The exercise of the database, read when the window was shown.
    const QString& AnoATU() const { return m_anoAtu; }
    const ShellSettings& settings() const { return m_settings; }

Q_SIGNALS:
    // The start-up checks ran to their end (whatever they refused).
    void startupFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTopPanel();
    QWidget* buildLeftColumn();
    void buildStatusBar();
    void tickClock();
    void finalizar();
    void verificarInicio();

    void abrirJanelaTrabalho(const WindowFactory& factory);
    void abrirCentralAnexos(const WindowFactory& factory);
    void abrirModal(const WindowFactory& factory, bool ownedByMainWindow);
    QMdiSubWindow* activeSubWindow() const;
    QMdiSubWindow* addWorkWindow(QWidget* window);

    ShellSettings m_settings;
    QString m_anoAtu;
    bool m_startupScheduled = false;
    std::function<void()> m_endApplication;

    QMdiArea* m_mdiArea = nullptr;
    NavigationBar* m_groupBar = nullptr;
    MarqueeLabel* m_marquee = nullptr;
    QLabel* m_clockDate = nullptr;
    QLabel* m_clockTime = nullptr;
    QLabel* m_exerc = nullptr;
    QLabel* m_cliente = nullptr;
    QLabel* m_vrs = nullptr;
    QLabel* m_labAno1 = nullptr;
    QLabel* m_labAno2 = nullptr;
    QPushButton* m_sair = nullptr;
    QTimer* m_clock = nullptr;
    // The look of every window (owned by the application once installed) and
    // the focused field's colour.
    QPointer<components::TEvXPStyle> m_evXPStyle1;
    // The style the application had before: back when this window goes.
    QString m_previousStyle;
    components::TEvFocusColor* m_evFocusColor1 = nullptr;
};

// The main window; set by the program body, null before and after.
extern TFrmPrincipalQV8_Dudod* FrmPrincipalQV8_Dudod;

} // namespace app
