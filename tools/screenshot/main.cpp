// Takes the picture of the main window that the README shows: the program as
// it starts on an installation (its "KLAV.INI", database and auxiliary
// executable), captured from the window itself once its start-up checks ran.
// Every box the start-up would have shown is written to standard error instead,
// and makes the tool fail. With --log-erros it also saves the first page of
// the error log ("Log de Erros") that the last run left beside the program.
// With --item it opens the window of a navigation item by its caption, as the
// main window does, chooses in its lists (--combo NAME=TEXT, the first item
// that starts with TEXT), types into its line edits (--text NAME=TEXT), presses
// its buttons (--click NAME) in the order
// given, and saves the window's picture to --item-out (the boxes its buttons
// raise are written to standard error and answered with their default).
// With --calendario NAME the picture shows that date edit of the window
// focused, with its calendar open. With --cadastro-vinculos it saves the link
// registry too.
#include "app/RelatorioErro.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/TCEQV2016.h"
#include "app/ui/TCEQVApplication.h"
#include "app/ui/TerminationSignals.h"
#include "components/ui/DateEdCal.h"
#include "components/ui/DateEditBase.h"
#include "configuration/ui/UCadVinculo.h"
#include "platform/Messages.h"
#include "platform/files/ProgramInfo.h"
#include "platform/report/PainterRenderer.h"
#include "platform/ui/MessageDialogs.h"
#include "program/WindowLibraries.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QCommandLineParser>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

class PrintingPrompter : public platform::RecordingPrompter
{
public:
    platform::ModalResult ask(const platform::MessageRequest& request) override
    {
        std::fprintf(stderr, "qvscreenshot: caixa \"%s\": %s\n", qUtf8Printable(request.caption),
                     qUtf8Printable(platform::displayText(request.text)));
        return platform::RecordingPrompter::ask(request);
    }
};

bool savePage(const platform::report::Page& page, const QString& path)
{
    constexpr double pixelsPerMm = 4.0;
    QImage image(QSize(qRound(page.sizeMm.width() * pixelsPerMm), qRound(page.sizeMm.height() * pixelsPerMm)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    platform::report::PainterRenderer::paintPage(painter, page, pixelsPerMm, pixelsPerMm);
    painter.end();
    return image.save(path);
}

// The first page of the error log of the program's folder, as "Log de Erros"
// shows it.
bool saveErrorLog(platform::Prompter& boxes, const QString& path)
{
    std::vector<platform::report::Document> printed;
    app::ImprimirLogErros(boxes, [&printed](platform::report::Document document, const app::PrintSettings&) {
        printed.push_back(std::move(document));
    });
    return printed.size() == 1 && !printed.front().pages.empty() && savePage(printed.front().pages.front(), path);
}

// Opens the item's window over the main window, makes the choices and presses
// the buttons asked for, and saves its picture; false with the reason on
// standard error.
// The window with the calendar of its date edit of that name open over it, as
// one picture.
QImage withCalendar(QWidget* window, const QString& name)
{
    auto* edit = window->findChild<components::DateEditBase*>(name);
    if (edit == nullptr) {
        std::fprintf(stderr, "qvscreenshot: data %s não encontrada\n", qUtf8Printable(name));
        return {};
    }
    window->activateWindow();
    edit->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QImage picture;
    // A modal calendar returns from ShowCalendar only when closed: the
    // picture is taken from inside its wait.
    QTimer::singleShot(300, window, [&] {
        components::DateEditCalendar* calendar = nullptr;
        for (auto* c : window->findChildren<components::DateEditCalendar*>())
            if (c->isVisible())
                calendar = c;
        if (calendar == nullptr) {
            std::fprintf(stderr, "qvscreenshot: o calendário de %s não abriu\n", qUtf8Printable(name));
            picture = QImage(1, 1, QImage::Format_RGB32);
            return;
        }
        const QRect base(window->mapToGlobal(QPoint(0, 0)), window->size());
        const QRect popup = calendar->geometry();
        const QRect all = base.united(popup);
        picture = QImage(all.size(), QImage::Format_RGB32);
        picture.fill(QColor(0xd4, 0xd0, 0xc8));
        QPainter painter(&picture);
        painter.drawPixmap(base.topLeft() - all.topLeft(), window->grab());
        painter.drawPixmap(popup.topLeft() - all.topLeft(), calendar->grab());
        painter.end();
        calendar->close();
    });
    edit->ShowCalendar();
    while (picture.isNull())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return picture.width() > 1 ? picture : QImage();
}

bool saveItemWindow(QWidget& principal, const QString& caption, const QStringList& combos, const QStringList& texts,
                    const QStringList& clicks, const QString& calendarField, const QString& path)
{
    const app::WindowFactory factory = app::registeredWindow(caption);
    if (!factory) {
        std::fprintf(stderr, "qvscreenshot: item sem janela: %s\n", qUtf8Printable(caption));
        return false;
    }
    // Made without an owner, so that a work window is a window of its own.
    QWidget* window = factory(nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (qobject_cast<QDialog*>(window) == nullptr)
        window->resize(principal.size() * 0.8);
    window->show();
    QCoreApplication::processEvents();
    bool ok = true;
    for (const QString& choice : combos) {
        const QString name = choice.section(u'=', 0, 0);
        const QString text = choice.section(u'=', 1);
        auto* combo = window->findChild<QComboBox*>(name);
        const int index = combo == nullptr ? -1 : combo->findText(text, Qt::MatchStartsWith);
        if (index < 0) {
            std::fprintf(stderr, "qvscreenshot: lista %s sem \"%s\"\n", qUtf8Printable(name), qUtf8Printable(text));
            ok = false;
            continue;
        }
        combo->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    for (const QString& typed : texts) {
        const QString name = typed.section(u'=', 0, 0);
        auto* edit = window->findChild<QLineEdit*>(name);
        if (edit == nullptr) {
            std::fprintf(stderr, "qvscreenshot: campo %s não encontrado\n", qUtf8Printable(name));
            ok = false;
            continue;
        }
        edit->setText(typed.section(u'=', 1));
        QCoreApplication::processEvents();
    }
    for (const QString& name : clicks) {
        auto* button = window->findChild<QAbstractButton*>(name);
        if (button == nullptr) {
            std::fprintf(stderr, "qvscreenshot: botão %s não encontrado\n", qUtf8Printable(name));
            ok = false;
            continue;
        }
        button->click();
        QCoreApplication::processEvents();
    }
    if (ok && !calendarField.isEmpty()) {
        const QImage picture = withCalendar(window, calendarField);
        ok = !picture.isNull() && picture.save(path);
        if (!ok)
            std::fprintf(stderr, "qvscreenshot: não foi possível gravar %s\n", qUtf8Printable(path));
    } else if (ok && !window->grab().save(path)) {
        std::fprintf(stderr, "qvscreenshot: não foi possível gravar %s\n", qUtf8Printable(path));
        ok = false;
    }
    delete window;
    return ok;
}

// The link registry ("Cadastro de Vínculo..."), which the link lookup's
// "&Incluir" opens.
bool saveLinkRegistry(const QString& path)
{
    configuration::ui::TFrmCadVinculo window;
    window.show();
    QCoreApplication::processEvents();
    return window.grab().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    app::TerminationSignals::blockInThisProcess();
    app::TCEQVApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Salva uma imagem da janela principal do TCEQV2016."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("program-dir"), QStringLiteral("Pasta do programa (a que tem o KLAV.INI)."),
                      QStringLiteral("pasta")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Arquivo PNG a gravar."), QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("delay"), QStringLiteral("Espera, em milissegundos, depois das verificações."),
                      QStringLiteral("ms"), QStringLiteral("1500")});
    parser.addOption({QStringLiteral("log-erros"),
                      QStringLiteral("Imagem PNG da primeira página do Log de Erros da pasta do programa."),
                      QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("item"), QStringLiteral("Legenda do item da barra de navegação a abrir."),
                      QStringLiteral("legenda")});
    parser.addOption(
        {QStringLiteral("item-out"), QStringLiteral("Imagem PNG da janela do item."), QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("combo"), QStringLiteral("Escolha numa lista da janela do item (NOME=TEXTO)."),
                      QStringLiteral("escolha")});
    parser.addOption({QStringLiteral("text"), QStringLiteral("Texto num campo da janela do item (NOME=TEXTO)."),
                      QStringLiteral("texto")});
    parser.addOption(
        {QStringLiteral("click"), QStringLiteral("Botão da janela do item a pressionar."), QStringLiteral("nome")});
    parser.addOption({QStringLiteral("calendario"),
                      QStringLiteral("Data da janela do item a mostrar com o calendário aberto."),
                      QStringLiteral("nome")});
    parser.addOption({QStringLiteral("cadastro-vinculos"), QStringLiteral("Imagem PNG do Cadastro de Vínculo."),
                      QStringLiteral("arquivo")});
    parser.process(application);
    if (!parser.isSet(QStringLiteral("program-dir")) || !parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "qvscreenshot: informe --program-dir e --out\n");
        return 2;
    }
    platform::setProgramDir(parser.value(QStringLiteral("program-dir")));

    auto boxes = std::make_unique<PrintingPrompter>();
    PrintingPrompter* seen = boxes.get();
    platform::ui::ScopedMessageDialogHandler handler(std::move(boxes));

    program::registerWindowLibraries();
    app::ProgramaTCEQV2016 programa;
    app::TFrmPrincipalQV8_Dudod& principal = programa.principal();
    // Without a window manager nothing maximises the window: it takes the
    // whole screen itself.
    principal.setGeometry(principal.screen()->availableGeometry());

    int result = 0;
    // The boxes the item's own buttons raise ("Análise efetuada!") are
    // printed; only those of the start-up make the tool fail.
    bool pictured = false;
    const QString out = parser.value(QStringLiteral("out"));
    const int delay = parser.value(QStringLiteral("delay")).toInt();
    QObject::connect(&principal, &app::TFrmPrincipalQV8_Dudod::startupFinished, &principal, [&] {
        QTimer::singleShot(delay, &principal, [&] {
            if (seen->count() > 0) {
                result = 1;
            } else if (!principal.grab().save(out)) {
                std::fprintf(stderr, "qvscreenshot: não foi possível gravar %s\n", qUtf8Printable(out));
                result = 1;
            } else if (parser.isSet(QStringLiteral("log-erros")) &&
                       !saveErrorLog(*seen, parser.value(QStringLiteral("log-erros")))) {
                std::fprintf(stderr, "qvscreenshot: não foi possível gravar o Log de Erros\n");
                result = 1;
            } else if (parser.isSet(QStringLiteral("item")) &&
                       !saveItemWindow(principal, parser.value(QStringLiteral("item")),
                                       parser.values(QStringLiteral("combo")), parser.values(QStringLiteral("text")),
                                       parser.values(QStringLiteral("click")),
                                       parser.value(QStringLiteral("calendario")),
                                       parser.value(QStringLiteral("item-out")))) {
                result = 1;
            }
            if (result == 0 && parser.isSet(QStringLiteral("cadastro-vinculos")) &&
                !saveLinkRegistry(parser.value(QStringLiteral("cadastro-vinculos")))) {
                std::fprintf(stderr, "qvscreenshot: não foi possível gravar o Cadastro de Vínculo\n");
                result = 1;
            }
            pictured = true;
            QCoreApplication::exit(result);
        });
    });
    principal.show();
    const int loop = QCoreApplication::exec();
    // A refusal closes the window and ends the loop before the picture.
    if (!pictured && seen->count() > 0)
        return 1;
    return result != 0 ? result : loop;
}
