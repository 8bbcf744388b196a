// Takes the pictures of the statements hub that the README shows: a demo
// installation is prepared (as qvdemo does) in the folder given, the hub opens
// on it with annex IV of June ticked for the consolidated entities, and
// "Imprimir" runs; the hub is captured (--out) and the first page of annex IV
// as the preview would show it (--anexo). Every box is written to standard
// error; any box makes the tool fail.
#include "app/BaseDados.h"
#include "demo/Installation.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/files/ProgramInfo.h"
#include "platform/report/PainterRenderer.h"
#include "platform/ui/MessageDialogs.h"
#include "statements/ui/UAnexos.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

class PrintingPrompter : public platform::RecordingPrompter
{
public:
    platform::ModalResult ask(const platform::MessageRequest& request) override
    {
        std::fprintf(stderr, "qvanexosshot: caixa \"%s\": %s\n", qUtf8Printable(request.caption),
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

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Salva as imagens da Impressão dos Anexos e da primeira página do Anexo IV de junho na "
                       "instalação de demonstração."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Imagem PNG da janela."), QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("anexo"), QStringLiteral("Imagem PNG da primeira página do Anexo IV."),
                      QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("dir"),
                      QStringLiteral("Pasta onde preparar a instalação (uma pasta temporária quando omitida)."),
                      QStringLiteral("pasta")});
    parser.process(application);
    if (!parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "qvanexosshot: informe --out\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QString folder = parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir")) : temporary.path();
    QTextStream quiet(stdout);
    try {
        const demo::Installation installation = demo::prepareInstallation(
            folder, demo::Options{}, {QStringLiteral(QV_DEMO_SCRIPTS_DIR), QStringLiteral(QV_DEMO_REFERENCE_DIR)},
            quiet);
        platform::setProgramDir(installation.programFolder);
        auto boxes = std::make_unique<PrintingPrompter>();
        PrintingPrompter* seen = boxes.get();
        platform::ui::ScopedMessageDialogHandler handler(std::move(boxes));
        app::TDM dm(platform::ui::messageService());
        app::DM = &dm;

        std::vector<platform::report::Document> printed;
        auto* hub = new statements::TFrmAnexos;
        hub->setAttribute(Qt::WA_DeleteOnClose, false);
        hub->setShowReport(
            [&printed](platform::report::Document d, const app::PrintSettings&) { printed.push_back(std::move(d)); });
        hub->resize(1280, 720);
        hub->show();
        QCoreApplication::processEvents();
        hub->CheckAnexosClick(statements::Aba::Anexos, 3);
        hub->CheckAnexosINS()->scrollToItem(hub->CheckAnexosINS()->item(3));
        hub->EdtMes()->setCurrentIndex(5);
        hub->BtnImprimir()->click();
        QCoreApplication::processEvents();
        const bool ok = seen->count() == 0 && printed.size() == 1 && !printed.front().pages.empty();
        const bool saved = ok && hub->grab().save(parser.value(QStringLiteral("out"))) &&
                           (!parser.isSet(QStringLiteral("anexo")) ||
                            savePage(printed.front().pages.front(), parser.value(QStringLiteral("anexo"))));
        delete hub;
        app::DM = nullptr;
        if (!ok)
            return 1;
        if (!saved) {
            std::fprintf(stderr, "qvanexosshot: não foi possível gravar a imagem\n");
            return 1;
        }
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "qvanexosshot: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
