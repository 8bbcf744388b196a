#include "app/ui/FrmPrincipalQV8.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/MarqueeLabel.h"
#include "app/ui/NavigationBar.h"
#include "app/ui/ProgramIcon.h"
#include "app/StartupChecks.h"
#include "app/ui/ProgramLook.h"
#include "components/ui/EXPStyle.h"
#include "platform/BgrColor.h"
#include "platform/Errors.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/BrFormat.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

TFrmPrincipalQV8_Dudod* FrmPrincipalQV8_Dudod = nullptr;

namespace {


// The groups the start-up folds; "Cadastros" keeps its designed state (open).
const QStringList kGruposFechados{QStringLiteral("DUDOD"), QStringLiteral("Configurações"),
                                  QStringLiteral("Relatórios")};

// The object names the system's code gives the four groups, in bar order.
const QStringList kNomesGrupos{QStringLiteral("RzGroup1"), QStringLiteral("RzGroup2"), QStringLiteral("RzGroup4"),
                               QStringLiteral("RzGroup3")};

// Suspends the drawing of a window for a scope, however the scope ends.
class DrawingSuspended
{
public:
    explicit DrawingSuspended(QWidget* window) : m_window(window) { m_window->setUpdatesEnabled(false); }
    ~DrawingSuspended() { m_window->setUpdatesEnabled(true); }
    DrawingSuspended(const DrawingSuspended&) = delete;
    DrawingSuspended& operator=(const DrawingSuspended&) = delete;

private:
    QWidget* m_window;
};

TDM& dataModule()
{
    if (DM == nullptr)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return *DM;
}

// Runs a window that is not a dialog as a modal one: application-modal, until
// it is closed, hidden or destroyed.
class ModalLoop : public QObject
{
public:
    explicit ModalLoop(QWidget* window) : m_window(window)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, &m_loop, &QEventLoop::quit);
    }

    void exec()
    {
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->show();
        m_loop.exec(QEventLoop::DialogExec);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
            m_loop.quit();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QEventLoop m_loop;
};

void runModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        return;
    }
    ModalLoop loop(window);
    loop.exec();
}

QLabel* pane(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setContentsMargins(6, 0, 6, 0);
    return label;
}

} // namespace

TFrmPrincipalQV8_Dudod::TFrmPrincipalQV8_Dudod(QWidget* parent, ShellSettings settings)
    : QMainWindow(parent), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("FrmPrincipalQV8_Dudod"));
    setWindowTitle(CaptionPrincipal(platform::programDir()));
    QFont tahoma = font();
    tahoma.setFamilies({QStringLiteral("Tahoma"), tahoma.family()});
    setFont(tahoma);
    // The program's look for every window, made now or later, but those
    // parts tagged 99, and the focused field of any window in money green
    // with the window's font.
    m_previousStyle = QApplication::style()->name();
    const ProgramLook look = installProgramLook(this);
    m_evXPStyle1 = look.style;
    m_evFocusColor1 = look.focusColor;

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopPanel());
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildLeftColumn());
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    m_mdiArea->setBackground(platform::bgrColor(platform::bgr::ReadOnlyField));
    row->addWidget(m_mdiArea, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);
    buildStatusBar();

    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1024, 700);
}

TFrmPrincipalQV8_Dudod::~TFrmPrincipalQV8_Dudod()
{
    if (FrmPrincipalQV8_Dudod == this)
        FrmPrincipalQV8_Dudod = nullptr;
    if (m_evXPStyle1 != nullptr && QApplication::style() == m_evXPStyle1)
        QApplication::setStyle(m_previousStyle);
}

QWidget* TFrmPrincipalQV8_Dudod::buildTopPanel()
{
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);
    panel->setFixedHeight(52);

    // The year is drawn twice, the black copy a little lower and to the right
    // of the white one, as a shadowed title.
    auto* title = new QWidget(panel);
    m_labAno1 = new QLabel(title);
    m_labAno1->setObjectName(QStringLiteral("LabANO1"));
    m_labAno2 = new QLabel(title);
    m_labAno2->setObjectName(QStringLiteral("LabANO2"));
    for (auto [label, colour] : {std::pair{m_labAno1, QColor(Qt::black)}, std::pair{m_labAno2, QColor(Qt::white)}}) {
        QFont font = label->font();
        font.setBold(true);
        font.setItalic(true);
        font.setPixelSize(28);
        label->setFont(font);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
        label->resize(160, 40);
    }
    m_labAno1->move(3, 3);
    m_labAno2->move(0, 0);
    m_labAno2->raise();
    title->setFixedSize(170, 44);

    m_sair = new QPushButton(QStringLiteral("Sair"), panel);
    m_sair->setObjectName(QStringLiteral("SpeedButton5"));
    m_sair->setFlat(true);
    m_sair->setCursor(Qt::PointingHandCursor);
    m_sair->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; padding: 6px 18px; "
                                         "border: 1px solid #808080; border-radius: 3px; }"
                                         "QPushButton:hover { background: #303030; }"));
    m_sair->setAutoDefault(false);
    connect(m_sair, &QPushButton::clicked, this, &TFrmPrincipalQV8_Dudod::SpeedButton5Click);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addWidget(m_sair);
    return panel;
}

QWidget* TFrmPrincipalQV8_Dudod::buildLeftColumn()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_groupBar = new NavigationBar(column);
    const std::vector<QString>& groups = navigationGroups();
    for (std::size_t i = 0; i < groups.size(); ++i)
        m_groupBar->addGroup(kNomesGrupos.value(static_cast<qsizetype>(i)), groups[i]);
    for (const NavigationItem& item : navigationItems()) {
        QPushButton* button = m_groupBar->addItem(item.group, item.caption);
        button->setObjectName(item.handler.chopped(int(qstrlen("Click"))));
        const QString caption = item.caption;
        connect(button, &QPushButton::clicked, this, [this, caption] { abrirItem(caption); });
    }
    layout->addWidget(m_groupBar, 1);

    auto* bottom = new QFrame(column);
    bottom->setObjectName(QStringLiteral("PanelFornecedor"));
    bottom->setFrameShape(QFrame::StyledPanel);
    auto* logo = new QLabel(bottom);
    logo->setObjectName(QStringLiteral("ImgLogo"));
    // The program's own mark, as on every window's caption.
    logo->setPixmap(programIcon().pixmap(40, 40));
    auto* name = new QLabel(m_settings.supplierName, bottom);
    name->setObjectName(QStringLiteral("LabFornecedor"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* address = new QLabel(m_settings.supplierWebAddress, bottom);
    address->setObjectName(QStringLiteral("LabSite"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(name);
    texts->addWidget(address);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(6, 6, 6, 6);
    bottomLayout->addWidget(logo);
    bottomLayout->addLayout(texts, 1);
    layout->addWidget(bottom);

    column->setFixedWidth(230);
    return column;
}

void TFrmPrincipalQV8_Dudod::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StsMain"));
    bar->setSizeGripEnabled(false);

    m_marquee = new MarqueeLabel(m_settings.courtName, bar);
    m_marquee->setFixedWidth(260);
    m_clockDate = pane(QStringLiteral("RzClockStatus1"), bar);
    m_clockTime = pane(QStringLiteral("RzClockStatus2"), bar);
    m_exerc = pane(QStringLiteral("Exerc"), bar);
    m_cliente = pane(QStringLiteral("SCliente"), bar);
    m_vrs = pane(QStringLiteral("Vrs"), bar);
    bar->addWidget(m_marquee);
    bar->addWidget(m_clockDate);
    bar->addWidget(m_clockTime);
    bar->addWidget(m_exerc);
    bar->addWidget(m_cliente, 1);
    bar->addWidget(m_vrs);

    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &TFrmPrincipalQV8_Dudod::tickClock);
    m_clock->start();
    tickClock();
}

void TFrmPrincipalQV8_Dudod::tickClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_clockDate->setText(platform::br::longDate(now.date()));
    m_clockTime->setText(now.time().toString(QStringLiteral("H:mm:ss")));
    // The status bar squeezes its panes; the date and time never lose a letter.
    m_clockDate->setMinimumWidth(m_clockDate->sizeHint().width());
    m_clockTime->setMinimumWidth(m_clockTime->sizeHint().width());
}

void TFrmPrincipalQV8_Dudod::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_startupScheduled)
        return;
    m_startupScheduled = true;
    // The checks run once the window is on the screen, so that their boxes
    // appear over it.
    QMetaObject::invokeMethod(this, &TFrmPrincipalQV8_Dudod::verificarInicio, Qt::QueuedConnection);
}

void TFrmPrincipalQV8_Dudod::verificarInicio()
{
    try {
        FormShow();
    } catch (...) {
        // Without its database the window has nothing to offer, and its items
        // would fail one by one: the failure is told as any other (a database
        // held by another program says so), and the window closes, which ends
        // the program. Connected, a failing step leaves the window open.
        if (DM != nullptr && DM->Conexao.connected())
            throw;
        handleApplicationException(this, std::current_exception());
        close();
    }
}

void TFrmPrincipalQV8_Dudod::FormShow()
{
    // A refusal closes the window once every step ran: the program ends after
    // this handler, and the later steps may still show their own boxes. An
    // exception of a step ends the steps but still closes a refused window.
    struct CloseWhenRefused
    {
        TFrmPrincipalQV8_Dudod* window;
        bool refused = false;
        ~CloseWhenRefused()
        {
            if (refused)
                window->close();
        }
    } refusal{this};
    const auto recusa = [&refusal](const QString& texto) {
        platform::ui::ShowMessage(texto);
        refusal.refused = true;
    };

    TDM& dm = dataModule();
    // 1. The connection. Without it the window has nothing to offer: one box
    // says so and why, and the window closes, which ends the program. The
    // later steps would only connect again, and a server that does not answer
    // would cost the user a second wait for the same answer.
    if (const std::optional<QString> semConexao = ConectarBase(dm)) {
        platform::ui::ShowMessage(*semConexao);
        QCoreApplication::processEvents();
        close();
        return;
    }

    // The protection triggers a save killed midway left off go on again
    // before anything else reads or writes.
    if (dm.Conexao.connected()) {
        if (const std::optional<QString> falha = ReligarGatilhosProtecao(dm))
            platform::ui::ShowMessage(*falha);
    }

    // 2. The exercise of the database.
    const DadosCliente cliente = LerCliente(dm);
    m_anoAtu = cliente.AnoATU;
    if (const std::optional<QString> r = RecusaExercicio(m_anoAtu))
        recusa(*r);

    // 3. What the window shows of the database and the program.
    m_labAno1->setText(QStringLiteral("- ") + m_anoAtu + u' ');
    m_labAno2->setText(m_labAno1->text());
    m_cliente->setText(cliente.clnt1);
    m_exerc->setText(cliente.AnoATU);
    m_vrs->setText(QStringLiteral("Vrs.") + GetBuildInfo());

    // 4. Only "Cadastros" stays open.
    for (const QString& grupo : kGruposFechados)
        m_groupBar->setGroupExpanded(grupo, false);

    // 5. The structure of the database.
    if (const std::optional<QString> r = RecusaEstrutura(LerNroScript(dm), m_exerc->text()))
        recusa(*r);

    // 6. The accounting product's auxiliary executable.
    for (const QString& r : RecusasAuxiliar(platform::programDir(), m_exerc->text()))
        recusa(r);

    // 7. The court's standard resource-source table, once per database.
    if (const StandardSourcesLoader loader = standardSourcesLoader(); loader && FaltaFonteRecursoPadrao(dm))
        loader(this);

    Q_EMIT startupFinished();
}

void TFrmPrincipalQV8_Dudod::AplicaUpdate()
{
    app::AplicaUpdate(dataModule());
}

void TFrmPrincipalQV8_Dudod::abrirItem(const QString& itemCaption)
{
    const NavigationItem* item = findNavigationItem(itemCaption);
    if (item == nullptr)
        return;
    if (item->pattern == OpenPattern::Action) {
        if (item->handler == QStringLiteral("BtnAnalisadorClick")) {
            BtnAnalisadorClick();
        } else if (const ItemAction action = registeredAction(itemCaption)) {
            action(this);
        }
        return;
    }
    const WindowFactory factory = registeredWindow(itemCaption);
    if (!factory)
        return;
    if (item->runsAplicaUpdate)
        AplicaUpdate();
    switch (item->pattern) {
    case OpenPattern::WorkWindow:
        abrirJanelaTrabalho(factory);
        break;
    case OpenPattern::StatementsHub:
        abrirCentralAnexos(factory);
        break;
    case OpenPattern::ModalApplication:
        abrirModal(factory, false);
        break;
    case OpenPattern::ModalOwned:
        abrirModal(factory, true);
        break;
    case OpenPattern::Action:
        break;
    }
}

QMdiSubWindow* TFrmPrincipalQV8_Dudod::activeSubWindow() const
{
    // The frame's current child, whether or not the application has the
    // focus now.
    return m_mdiArea->currentSubWindow();
}

QWidget* TFrmPrincipalQV8_Dudod::activeWorkWindow() const
{
    QMdiSubWindow* sub = activeSubWindow();
    return sub == nullptr ? nullptr : sub->widget();
}

QMdiSubWindow* TFrmPrincipalQV8_Dudod::addWorkWindow(QWidget* window)
{
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that frees itself when closed (its own button, its code) leaves
    // an empty frame behind, which goes with it. When the frame itself is
    // being deleted (and takes the window with it) it is no longer a frame
    // but still an object: it is reached as one, and its own destructor
    // drops the request.
    connect(window, &QObject::destroyed, this, [frame = QPointer<QObject>(sub)] {
        if (frame)
            frame->deleteLater();
    });
    sub->showMaximized();
    return sub;
}

void TFrmPrincipalQV8_Dudod::abrirJanelaTrabalho(const WindowFactory& factory)
{
    QPointer<QMdiSubWindow> active = activeSubWindow();
    if (active && active->isVisible())
        active->close();
    delete active.data();

    const DrawingSuspended suspended(this);
    QWidget* window = factory(nullptr);
    if (window != nullptr)
        addWorkWindow(window);
}

void TFrmPrincipalQV8_Dudod::abrirCentralAnexos(const WindowFactory& factory)
{
    QMdiSubWindow* active = activeSubWindow();
    if (active != nullptr && active->isVisible())
        active->close();

    QWidget* hub = factory(nullptr);
    if (hub == nullptr)
        return;
    {
        const DrawingSuspended suspended(this);
        addWorkWindow(hub);
    }
    QCoreApplication::processEvents();
}

void TFrmPrincipalQV8_Dudod::abrirModal(const WindowFactory& factory, bool ownedByMainWindow)
{
    QPointer<QWidget> window = factory(ownedByMainWindow ? this : nullptr);
    if (!window)
        return;
    runModal(window);
    if (!window)
        return;
    if (ownedByMainWindow)
        window->deleteLater();
    else
        delete window.data();
}

void TFrmPrincipalQV8_Dudod::SpeedButton5Click()
{
    QPointer<QMdiSubWindow> active = activeSubWindow();
    if (active && active->isVisible()) {
        active->close();
        delete active.data();
        return;
    }
    if (platform::ui::askYesNo(QStringLiteral("Atenção"), QStringLiteral("Deseja Finalizar o Módulo DUDOD?"),
                               platform::MessageButton::No))
        finalizar();
}

void TFrmPrincipalQV8_Dudod::finalizar()
{
    if (m_endApplication)
        m_endApplication();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

void TFrmPrincipalQV8_Dudod::Encerrar()
{
    QPointer<QMdiSubWindow> active = activeSubWindow();
    if (active) {
        active->close();
        delete active.data();
    }
    finalizar();
}

void TFrmPrincipalQV8_Dudod::BtnAnalisadorClick()
{
    if (QDesktopServices::openUrl(m_settings.analyserAddress))
        return;
    platform::ui::showWarning(QStringLiteral("Atenção"),
                              QStringLiteral("Não foi possível abrir o navegador de internet para o Analisador Web.") +
                                  QStringLiteral("\r\rAbra no navegador o endereço:\r") +
                                  m_settings.analyserAddress.toString());
}

void TFrmPrincipalQV8_Dudod::setEndApplication(std::function<void()> endApplication)
{
    m_endApplication = std::move(endApplication);
}

} // namespace app
