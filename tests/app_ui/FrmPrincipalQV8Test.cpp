/*
 * Tests the main window against a prepared installation. ShellInstallation supplies the database
 * helpers (execute, rows), the files and the m_boxes recorder that answers every message box.
 * start() creates and shows the window, replaces the end-of-application call with a counter, and
 * runs one pass of the event loop so the start-up checks run. Tests register work windows or item
 * actions by caption before calling start(). They then drive abrirItem, bar clicks or buttons and
 * check the boxes shown, the window's visibility, and whether each work window was closed or
 * freed. TearDown removes every registration, so none reaches the next test.
 */
#include "app/ui/FrmPrincipalQV8.h"

#include "ShellInstallation.h"
#include "app/ui/NavigationBar.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/uAppExceptionWindow.h"
#include "db/SilentServer.h"
#include "platform/files/ProgramInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using app::TFrmPrincipalQV8_Dudod;
using platform::MessageButton;
using platform::MessageType;
using platform::ModalResult;

namespace {

// The expected texts are kept word for word, including the \r\r breaks, because boxTexts() is
// compared for exact equality.
const QString kExercicio2015 =
    QStringLiteral("Atenção! Execução permitida somente para bases de 2016! Exercício Atual: 2015");
const QString kEstrutura10514 = QStringLiteral("Atualize e Execute o arquivo \"MORVIL\" (Definição das "
                                               "Tabelas(Morvil)) do atual exercício (2015)\r\rVersão Atual: \"10514\"");
const QString kSemAuxiliar = QStringLiteral("Arquivo \"QORVEX\" (KLAV - Auxiliares(Morvil)) não foi encontrado."
                                            "\r\rAtualize seu sistema.");

QString auxiliarAntigo(const QString& exercicio, const QString& versao)
{
    return QStringLiteral("Atualize e Execute o arquivo \"QORVEX\" (KLAV - Auxiliares(Morvil)) do atual exercício (") +
           exercicio + QStringLiteral(")\r\rVersão Atual: \"") + versao + u'"';
}

class MainWindow : public shelltest::ShellInstallation
{
protected:
    void TearDown() override
    {
        // The window is destroyed before the registrations are removed and the installation is
        // torn down.
        m_window.reset();
        // Every navigation item's caption is unregistered and the standard-sources loader is
        // reset, whatever the test registered.
        for (const app::NavigationItem& item : app::navigationItems())
            app::unregisterItem(item.caption);
        app::registerStandardSourcesLoader({});
        ShellInstallation::TearDown();
    }

    // Shows the window as the program does; its start-up checks run once
    // control returns to the event loop.
    TFrmPrincipalQV8_Dudod& start()
    {
        m_window = std::make_unique<TFrmPrincipalQV8_Dudod>();
        // The program must keep running under test, so ending the application only increments
        // m_endApplication.
        m_window->setEndApplication([this] { ++m_endApplication; });
        bool finished = false;
        // startupFinished has to arrive during the single processEvents below; otherwise start()
        // reports a failure but still returns the window.
        QObject::connect(m_window.get(), &TFrmPrincipalQV8_Dudod::startupFinished, [&finished] { finished = true; });
        m_window->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(finished);
        return *m_window;
    }

    // Answers through the fixture's recorder, noting whether the window was
    // shown at each box.
    class VisibilityProbe : public platform::Prompter
    {
    public:
        VisibilityProbe(MainWindow& test, std::vector<bool>& visible) : m_test(test), m_visible(visible) {}
        ModalResult ask(const platform::MessageRequest& request) override
        {
            // Visibility is recorded before the request is passed on, so the fixture's recorder
            // still sees and answers every box.
            m_visible.push_back(m_test.m_window && m_test.m_window->isVisible());
            return m_test.m_boxes->ask(request);
        }

    private:
        MainWindow& m_test;
        std::vector<bool>& m_visible;
    };

    std::unique_ptr<TFrmPrincipalQV8_Dudod> m_window;
    int m_endApplication = 0;
};

// A work window of the tests: frees itself when closed, as the system's do,
// and counts what happened to it.
class TestWindow : public QWidget
{
public:
    explicit TestWindow(int* closes, bool freesItself = true) : m_closes(closes)
    {
        // With freesItself false, WA_DeleteOnClose stays off and closing only hides the window;
        // the tests then tell "closed" apart from "freed".
        setAttribute(Qt::WA_DeleteOnClose, freesItself);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Counts each close event the window receives, before the base handler runs.
        ++*m_closes;
        QWidget::closeEvent(event);
    }

private:
    int* m_closes;
};

} // namespace

TEST_F(MainWindow, ADemoLikeInstallationPassesEveryCheckWithoutABox)
{
    TFrmPrincipalQV8_Dudod& w = start();
    // On failure, every box text is printed to show which check spoke.
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.AnoATU(), QStringLiteral("2016"));
    EXPECT_EQ(w.LabANO1()->text(), QStringLiteral("- 2016 "));
    EXPECT_EQ(w.LabANO2()->text(), QStringLiteral("- 2016 "));
    EXPECT_EQ(w.Exerc()->text(), QStringLiteral("2016"));
    EXPECT_EQ(w.SCliente()->text(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_EQ(w.Vrs()->text(), QStringLiteral("Vrs.") + platform::programVersion());
    // Of the four groups, only Cadastros starts expanded.
    EXPECT_FALSE(w.RzGroupBar1()->isGroupExpanded(QStringLiteral("DUDOD")));
    EXPECT_FALSE(w.RzGroupBar1()->isGroupExpanded(QStringLiteral("Configurações")));
    EXPECT_TRUE(w.RzGroupBar1()->isGroupExpanded(QStringLiteral("Cadastros")));
    EXPECT_FALSE(w.RzGroupBar1()->isGroupExpanded(QStringLiteral("Relatórios")));
}

TEST_F(MainWindow, EachRefusalShowsItsMessageAndEndsTheProgram)
{
    const struct
    {
        const char* name;
        std::function<void()> prepare;
        QStringList messages;
    } cases[] = {
        {"exercício 2015", [this] { execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2015'")); }, {kExercicio2015}},
        {"estrutura 10514",
         [this] { execute(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 10514")); },
         {QString(kEstrutura10514).replace(QStringLiteral("(2015)"), QStringLiteral("(2016)"))}},
        {"sem qorvex.exe",
         [this] { removeAuxiliary(); },
         {kSemAuxiliar, auxiliarAntigo(QStringLiteral("2016"), QStringLiteral("0"))}},
        {"qorvex.exe 8.0.2.11",
         [this] { writeAuxiliary(QStringLiteral("qorvex.exe"), 8, 0, 2, 11); },
         {auxiliarAntigo(QStringLiteral("2016"), QStringLiteral("80211"))}},
        {"qorvex.exe sem versão",
         [this] { writeFile(QStringLiteral("qorvex.exe"), QByteArray("MZ nada mais")); },
         {auxiliarAntigo(QStringLiteral("2016"), QStringLiteral("0"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case calls TearDown and SetUp itself, so every case starts from a fresh
        // installation and no case's change reaches the next.
        TearDown();
        SetUp();
        c.prepare();
        TFrmPrincipalQV8_Dudod& w = start();
        EXPECT_EQ(boxTexts(), c.messages);
        for (const platform::MessageRequest& r : m_boxes->requests()) {
            // Every refusal box is a Custom box with an Ok button only.
            EXPECT_EQ(r.type, MessageType::Custom);
            EXPECT_EQ(r.buttons, platform::MessageButtons(MessageButton::Ok));
        }
        // After a refusal the window is no longer visible.
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(MainWindow, ThoseThatPassTheLimitsPass)
{
    execute(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 10515"));
    writeAuxiliary(QStringLiteral("QORVEX.EXE"), 8, 0, 0, 212);
    removeAuxiliary();
    TFrmPrincipalQV8_Dudod& w = start();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindow, SeveralRefusalsShowTheirMessagesInOrderBeforeTheWindowCloses)
{
    // Three refusals at once. The exercise year is now 2015, so the structure message keeps (2015)
    // and the auxiliary message names 2015.
    execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2015'"));
    execute(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 10514"));
    removeAuxiliary();
    // Each box is answered while the window is still on the screen.
    std::vector<bool> visibleAtBox;
    // The probe replaces the fixture's handler for this test and forwards each request to m_boxes,
    // so boxTexts() still lists all four boxes.
    platform::ui::ScopedMessageDialogHandler probe(std::make_unique<VisibilityProbe>(*this, visibleAtBox));
    TFrmPrincipalQV8_Dudod& w = start();
    EXPECT_EQ(boxTexts(), (QStringList{kExercicio2015, kEstrutura10514, kSemAuxiliar,
                                       auxiliarAntigo(QStringLiteral("2015"), QStringLiteral("0"))}));
    EXPECT_EQ(visibleAtBox, std::vector<bool>(4, true));
    // The later steps ran all the same.
    EXPECT_EQ(w.Exerc()->text(), QStringLiteral("2015"));
    EXPECT_FALSE(w.RzGroupBar1()->isGroupExpanded(QStringLiteral("DUDOD")));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindow, WithoutTheDatabaseTheConnectionMessageTellsTheFailureAndTheWindowCloses)
{
    // The INI points at a directory that the test expects the message to name as the missing
    // database.
    writeIni(m_root + QStringLiteral("NENHUM/"));
    app::verificaAppException();
    // The window is created directly rather than through start(), so endApplication is not
    // replaced and no startupFinished signal is expected.
    m_window = std::make_unique<TFrmPrincipalQV8_Dudod>();
    m_window->show();
    QCoreApplication::processEvents();
    // One box: the connection message, and below it the failure as the
    // application's handler words it (the missing database, named).
    ASSERT_EQ(m_boxes->count(), 1u) << boxTexts().join(QStringLiteral("\n---\n")).toStdString();
    const QString text = m_boxes->requests().front().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível efetuar a conexão com a base de dados\r\r")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("NENHUM"))) << text.toStdString();
    EXPECT_FALSE(m_window->isVisible());
    // The exception window and handler set up by verificaAppException are removed, so later tests
    // run without them.
    delete app::frmAppException;
    app::setApplicationExceptionHandler(nullptr);
}

// A server that never answers costs one wait of TIMEOUT_CONEXAO and one box
// that says what happened, not a second attempt to say it.
TEST_F(MainWindow, ASilentServerIsWaitedForOnceAndToldInOneBox)
{
    testsupport::SilentServer server;
    // A port of 0 would mean the server is not listening, and the rest of the test would be
    // meaningless.
    ASSERT_NE(server.port(), 0);
    // The Servidor value is written as address/port.
    const QString host = QStringLiteral("127.0.0.1/%1").arg(server.port());
    {
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The INI is written in Windows-1252 with CRLF line ends. TIMEOUT_CONEXAO=1 sets a
        // one-second wait, which the box quotes as "1 segundos".
        file.write(platform::toWin1252(QStringLiteral("[KLAV]\r\nAno=2016\r\nServidor=%1\r\nSO_Servidor=LINUX\r\n"
                                                      "Caminho_Base_Dados=/dados/\r\nDiretorio_Servidor=%2\r\n"
                                                      "TERMINAL_SERVICES=N\r\nTIMEOUT_CONEXAO=1\r\n")
                                           .arg(host, m_databases)));
    }
    app::verificaAppException();
    m_window = std::make_unique<TFrmPrincipalQV8_Dudod>();
    m_window->show();
    QCoreApplication::processEvents();

    // Exactly one connection reaches the server: there is no second attempt after the timeout.
    EXPECT_EQ(server.connections(), 1);
    ASSERT_EQ(m_boxes->count(), 1u) << boxTexts().join(QStringLiteral("\n---\n")).toStdString();
    const QString text = m_boxes->requests().front().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Não foi possível efetuar a conexão com a base de dados")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("O servidor de banco de dados \"%1\" não respondeu em 1 segundos.")
                                  .arg(host)))
        << text.toStdString();
    EXPECT_FALSE(m_window->isVisible());
    delete app::frmAppException;
    app::setApplicationExceptionHandler(nullptr);
}

TEST_F(MainWindow, TheCourtAnalyserWithoutABrowserSaysSoAndGivesTheAddress)
{
    TFrmPrincipalQV8_Dudod& w = start();
    // The boxes from start-up are cleared, so only the box from this click is counted.
    m_boxes->clear();
    // The offscreen platform opens no browser, as a machine without one.
    w.BtnAnalisadorClick();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().type, MessageType::Warning);
    EXPECT_EQ(m_boxes->last().caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(m_boxes->last().text.startsWith(
        QStringLiteral("Não foi possível abrir o navegador de internet para o Analisador Web.")));
    // The warning ends with the analyser address from settings, so the user still learns where to
    // go.
    EXPECT_TRUE(m_boxes->last().text.endsWith(w.settings().analyserAddress.toString()));
}

TEST_F(MainWindow, EndingWithoutAQuestionClosesTheWorkWindowAndEndsTheApplication)
{
    // The factory returns a plain QWidget for the generation item.
    app::registerWorkWindow(QStringLiteral("Gerar TXT DUDOD 2016"), [](QWidget*) { return new QWidget; });
    TFrmPrincipalQV8_Dudod& w = start();
    w.abrirItem(QStringLiteral("Gerar TXT DUDOD 2016"));
    ASSERT_NE(w.activeWorkWindow(), nullptr);
    QPointer<QWidget> work = w.activeWorkWindow();
    m_boxes->clear();
    // Encerrar asks nothing. The QPointer becoming null shows the work window was freed, and the
    // application is ended exactly once.
    w.Encerrar();
    EXPECT_TRUE(work.isNull());
    EXPECT_EQ(m_endApplication, 1);
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(MainWindow, TheStandardResourceSourcesAreLoadedOnlyWhileTheDatabaseHasNone)
{
    int loads = 0;
    // The loader is called when the database has no standard resource sources for the year and
    // state.
    app::registerStandardSourcesLoader([&loads](QWidget*) { ++loads; });
    start();
    EXPECT_EQ(loads, 1);

    // The first window is destroyed before the row is inserted and a second window is started.
    m_window.reset();
    execute(
        QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, FONCODIGO) VALUES ('2016', 'QV', '1', '00')"));
    start();
    // With a 2016/QV row present, the second start does not call the loader, so the count stays at
    // one.
    EXPECT_EQ(loads, 1);
}

TEST_F(MainWindow, TheBarListsEveryItemInItsGroupInOrderAndNoneIsGreyedOut)
{
    TFrmPrincipalQV8_Dudod& w = start();
    const app::NavigationBar& bar = *w.RzGroupBar1();
    EXPECT_EQ(bar.groupCaptions(), (QStringList{QStringLiteral("DUDOD"), QStringLiteral("Configurações"),
                                                QStringLiteral("Cadastros"), QStringLiteral("Relatórios")}));
    EXPECT_EQ(bar.itemCaptions(QStringLiteral("DUDOD")),
              (QStringList{QStringLiteral("Gerar TXT DUDOD 2016"), QStringLiteral("Log de Erros"),
                           QStringLiteral("Analisador Web")}));
    EXPECT_EQ(bar.itemCaptions(QStringLiteral("Configurações")),
              (QStringList{QStringLiteral("Entidades"), QStringLiteral("Responsáveis"),
                           QStringLiteral("Alterar Órgão/Unidade"), QStringLiteral("Município/Órgão"),
                           QStringLiteral("Ficha Extra"), QStringLiteral("Config.Receitas"),
                           QStringLiteral("Categ.Econ.de Restos a Pagar"), QStringLiteral("Dotações"),
                           QStringLiteral("Devolução Duod./Transf."), QStringLiteral("Fonte de Recurso")}));
    EXPECT_EQ(bar.itemCaptions(QStringLiteral("Cadastros")),
              (QStringList{QStringLiteral("Licitação no Empenho"), QStringLiteral("Decreto Pregão"),
                           QStringLiteral("Comparar Contas"), QStringLiteral("Publicações Lic."),
                           QStringLiteral("Liq.Restos"), QStringLiteral("Verificar Contas"), QStringLiteral("PCASP"),
                           QStringLiteral("Controle de Envios"), QStringLiteral("Controle de Documentos"),
                           QStringLiteral("Vínculo com o Balanço Geral"), QStringLiteral("Extra Inválido")}));
    EXPECT_EQ(bar.itemCaptions(QStringLiteral("Relatórios")), QStringList{QStringLiteral("Impressão dos Anexos")});

    // Every item of the program has its window or action: none is greyed out
    // or labelled as coming in a later version, whatever this test registered.
    for (const QString& group : bar.groupCaptions()) {
        for (const QString& caption : bar.itemCaptions(group)) {
            SCOPED_TRACE(caption.toStdString());
            // Each item must be enabled and carry no tooltip.
            EXPECT_TRUE(bar.item(caption)->isEnabled());
            EXPECT_TRUE(bar.item(caption)->toolTip().isEmpty());
        }
    }

    // Registrations name an item of the bar that opens a window.
    EXPECT_FALSE(app::registerWorkWindow(QStringLiteral("Pcasp"), [](QWidget*) { return new QDialog; }));
    EXPECT_FALSE(app::registerWorkWindow(QStringLiteral("Log de Erros"), [](QWidget*) { return new QDialog; }));
    EXPECT_TRUE(app::registerItemAction(QStringLiteral("Log de Erros"), [](QWidget*) {}));
    EXPECT_FALSE(app::registerItemAction(QStringLiteral("Analisador Web"), [](QWidget*) {}));
}

TEST_F(MainWindow, ASecondWorkWindowClosesAndFreesTheFirstBeforeItIsShown)
{
    int firstCloses = 0;
    int secondCloses = 0;
    QPointer<TestWindow> first;
    QPointer<TestWindow> second;
    bool firstGoneWhenSecondMade = false;
    app::registerWorkWindow(QStringLiteral("Config.Receitas"), [&](QWidget* owner) {
        // Work windows are made with no owner; the main window places them itself.
        EXPECT_EQ(owner, nullptr);
        first = new TestWindow(&firstCloses);
        return first.data();
    });
    app::registerWorkWindow(QStringLiteral("Devolução Duod./Transf."), [&](QWidget*) {
        firstGoneWhenSecondMade = first.isNull();
        second = new TestWindow(&secondCloses);
        return second.data();
    });
    TFrmPrincipalQV8_Dudod& w = start();

    w.abrirItem(QStringLiteral("Config.Receitas"));
    ASSERT_TRUE(first);
    EXPECT_EQ(w.activeWorkWindow(), first.data());
    EXPECT_TRUE(first->isVisible());
    // The work window sits in an MDI subwindow, its parent widget, which is maximized.
    EXPECT_TRUE(first->parentWidget()->isMaximized());

    // Clicking the bar item opens it through the same path as abrirItem.
    w.RzGroupBar1()->item(QStringLiteral("Devolução Duod./Transf."))->click();
    // The first window was already freed when the second factory ran, and it received exactly one
    // close.
    EXPECT_TRUE(firstGoneWhenSecondMade);
    EXPECT_EQ(firstCloses, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(w.activeWorkWindow(), second.data());
    EXPECT_TRUE(second->parentWidget()->isMaximized());
    // Pending deferred deletes are flushed so the first subwindow is gone, leaving one subwindow
    // in the MDI area.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.MdiArea()->subWindowList().size(), 1);
}

TEST_F(MainWindow, TheEntityWindowGivesWayToTheGenerationWindowAfterThePendingUpdatesRan)
{
    QPointer<TestWindow> entidades;
    int closes = 0;
    int generationCloses = 0;
    bool entidadesGone = false;
    app::registerWorkWindow(QStringLiteral("Entidades"), [&](QWidget*) {
        entidades = new TestWindow(&closes);
        return entidades.data();
    });
    app::registerWorkWindow(QStringLiteral("Gerar TXT DUDOD 2016"), [&](QWidget*) {
        entidadesGone = entidades.isNull();
        return new TestWindow(&generationCloses);
    });
    TFrmPrincipalQV8_Dudod& w = start();
    // The company row is inserted after start-up with CODAUDESP 7, so any update it receives comes
    // from opening Entidades.
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 7)"));

    w.abrirItem(QStringLiteral("Entidades"));
    ASSERT_TRUE(entidades);
    // The pending updates ran before the window was made.
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA")), QStringList{QStringLiteral("7")});
    w.abrirItem(QStringLiteral("Gerar TXT DUDOD 2016"));
    EXPECT_TRUE(entidadesGone);
    EXPECT_EQ(closes, 1);
}

TEST_F(MainWindow, TheStatementsHubClosesTheActiveWorkWindowWithoutFreeingIt)
{
    int closes = 0;
    int hubCloses = 0;
    QPointer<TestWindow> kept;
    app::registerWorkWindow(QStringLiteral("Config.Receitas"), [&](QWidget*) {
        // This window does not free itself. Opening the statements hub closes it once, but it
        // survives hidden and is no longer the active work window.
        kept = new TestWindow(&closes, false);
        return kept.data();
    });
    app::registerWorkWindow(QStringLiteral("Impressão dos Anexos"),
                            [&](QWidget*) { return new TestWindow(&hubCloses); });
    TFrmPrincipalQV8_Dudod& w = start();
    w.abrirItem(QStringLiteral("Config.Receitas"));
    w.abrirItem(QStringLiteral("Impressão dos Anexos"));
    EXPECT_EQ(closes, 1);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(kept->isVisible());
    EXPECT_NE(w.activeWorkWindow(), kept.data());
}

TEST_F(MainWindow, ModalWindowsOfTheApplicationAreFreedAndThoseOfTheMainWindowReleased)
{
    // Owners start non-null, so a later nullptr proves the factory was given nullptr.
    QWidget* owners[2] = {reinterpret_cast<QWidget*>(1), reinterpret_cast<QWidget*>(1)};
    QPointer<QDialog> dialogs[2];
    const auto factory = [&](int i) {
        return [&, i](QWidget* owner) {
            owners[i] = owner;
            dialogs[i] = new QDialog(owner);
            // Each dialog accepts itself on the first event-loop pass, so a modal run of it
            // returns without user input.
            QTimer::singleShot(0, dialogs[i].data(), &QDialog::accept);
            return dialogs[i].data();
        };
    };
    app::registerWorkWindow(QStringLiteral("Responsáveis"), factory(0));
    app::registerWorkWindow(QStringLiteral("Decreto Pregão"), factory(1));
    TFrmPrincipalQV8_Dudod& w = start();

    w.abrirItem(QStringLiteral("Responsáveis"));
    // Responsáveis gets no owner, and its dialog is already freed when abrirItem returns.
    EXPECT_EQ(owners[0], nullptr);
    EXPECT_TRUE(dialogs[0].isNull());

    w.abrirItem(QStringLiteral("Decreto Pregão"));
    // Decreto Pregão is owned by the main window. Its dialog is only scheduled for deletion, so it
    // still exists until deferred deletes are flushed.
    EXPECT_EQ(owners[1], &w);
    EXPECT_FALSE(dialogs[1].isNull()); // released, freed once the event loop runs
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs[1].isNull());
    // Modal dialogs never enter the MDI area.
    EXPECT_TRUE(w.MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainWindow, SairAnsweredNoLeavesEverythingAsItWas)
{
    TFrmPrincipalQV8_Dudod& w = start();
    // The recorder answers the next box with No.
    m_boxes->queue(ModalResult::No);
    w.SpeedButton5()->click();
    ASSERT_EQ(m_boxes->count(), 1u);
    const platform::MessageRequest& box = m_boxes->last();
    EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(box.text, QStringLiteral("Deseja Finalizar o Módulo DUDOD?"));
    // The question offers Yes and No, with No as the default.
    EXPECT_EQ(box.buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_EQ(box.defaultButton, MessageButton::No);
    EXPECT_EQ(m_endApplication, 0);
    EXPECT_TRUE(w.isVisible());

    m_boxes->queue(ModalResult::Yes);
    w.SpeedButton5()->click();
    EXPECT_EQ(m_endApplication, 1);
}

TEST_F(MainWindow, SairClosesAndFreesTheActiveWorkWindowWithoutAsking)
{
    int closes = 0;
    QPointer<TestWindow> window;
    app::registerWorkWindow(QStringLiteral("Config.Receitas"), [&](QWidget*) {
        // Although the window does not free itself, Sair closes it once and it is freed. No
        // question is asked, and the application does not end while a work window was open.
        window = new TestWindow(&closes, false);
        return window.data();
    });
    TFrmPrincipalQV8_Dudod& w = start();
    w.abrirItem(QStringLiteral("Config.Receitas"));
    w.SpeedButton5()->click();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(m_boxes->count(), 0u);
    EXPECT_EQ(m_endApplication, 0);
}

TEST_F(MainWindow, TheCaptionTellsWhenTheProgramFileWasWritten)
{
    // Without the program file in the program directory, the caption is the short form with the
    // year.
    EXPECT_EQ(TFrmPrincipalQV8_Dudod().windowTitle(), QStringLiteral("DUDOD - 2016"));

    writeFile(QStringLiteral("tceqv2016.EXE"), QByteArray("programa"));
    QFile file(m_program + QStringLiteral("tceqv2016.EXE"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The file's modification time is set, and the caption then shows it as day/month/year and
    // hours:minutes:seconds, followed by the program version.
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9)), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(TFrmPrincipalQV8_Dudod().windowTitle(),
              QStringLiteral("KLAV 8.0 - MÓDULO TCE/QV (DUDOD) - Atualizado dia 05/03/2016 14:07:09 - Versão : ") +
                  platform::programVersion());
}

namespace {

// Collects every URL that QDesktopServices hands to it, so the test can see what was opened
// without a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

} // namespace

TEST_F(MainWindow, TheWebAnalyserOpensTheCourtsAddress)
{
    UrlCatcher catcher;
    // While set, openUrl on https calls the catcher's open slot. It is unset right after the click
    // so that later tests get the default handling.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    TFrmPrincipalQV8_Dudod& w = start();
    w.RzGroupBar1()->item(QStringLiteral("Analisador Web"))->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.urls, QList<QUrl>{w.settings().analyserAddress});
}

#include "FrmPrincipalQV8Test.moc"
