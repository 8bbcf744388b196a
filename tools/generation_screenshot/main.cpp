// Takes the picture of the generation window that the README shows: a demo
// installation is prepared (as qvdemo does) in the folder given, the window
// opens on it as the main window opens it, runs the fund's return of June
// (or, with --planejamento, the municipality's planning return) into the
// output folder the window proposes, the installation's own, with
// "Confirmar" and is captured once the run returned. A relative --dir is
// proposed relative to the working folder, where the run then writes. Every box the run shows
// is answered as the user would with Enter and written to standard error; a
// box other than the result makes the tool fail. The demo's planning run
// misses the law documents it looks for in the output folder, so its result
// is the warnings message, with the log page open.
#include "app/BaseDados.h"
#include "app/ui/ProgramLook.h"
#include "app/ui/UImg.h"
#include "demo/Installation.h"
#include "generation/GeraDudod2016.h"
#include "generation/ui/UGeraDudod2016.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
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
        std::fprintf(stderr, "qvgenshot: caixa \"%s\": %s\n", qUtf8Printable(request.caption),
                     qUtf8Printable(platform::displayText(request.text)));
        return platform::RecordingPrompter::ask(request);
    }
};

void choose(QComboBox* combo, const QString& startOfItem)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(startOfItem)) {
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The look, the focus colour and the buttons' pictures of the program.
    app::installProgramLook(&application);
    app::TDMImg imagens;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Salva uma imagem da janela de geração depois do balancete de junho (ou do "
                       "planejamento) na instalação de demonstração."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Arquivo PNG a gravar."), QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("planejamento"),
                      QStringLiteral("Gera o SUBANEXO I - PPA - LDO - LOA em vez do balancete de junho.")});
    parser.addOption({QStringLiteral("dir"),
                      QStringLiteral("Pasta onde preparar a instalação (uma pasta temporária quando omitida)."),
                      QStringLiteral("pasta")});
    parser.process(application);
    if (!parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "qvgenshot: informe --out\n");
        return 2;
    }

    const bool planning = parser.isSet(QStringLiteral("planejamento"));
    QTemporaryDir temporary;
    const QString folder = parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir")) : temporary.path();
    QTextStream quiet(stdout);
    try {
        const demo::Installation installation = demo::prepareInstallation(
            folder, demo::Options{}, {QStringLiteral(QV_DEMO_SCRIPTS_DIR), QStringLiteral(QV_DEMO_REFERENCE_DIR)},
            quiet);
        platform::setProgramDir(installation.programFolder);
        if (QDir::isRelativePath(folder)) {
            // A folder given relative to the working folder is proposed the same way, so that
            // the picture shows a path every reader of it has instead of this machine's own.
            platform::IniFile settings(
                platform::lookupFile(installation.dataFolder, QStringLiteral("TCEQVPARAM.INI")));
            settings.writeString(QStringLiteral("TCEQV"), QStringLiteral("CAMINHO"),
                                 QDir::current().relativeFilePath(installation.outputFolder) + u'/');
        }

        auto boxes = std::make_unique<PrintingPrompter>();
        PrintingPrompter* seen = boxes.get();
        platform::ui::ScopedMessageDialogHandler handler(std::move(boxes));

        app::TDM dm(platform::ui::messageService());
        app::DM = &dm;
        generation::GeraDudod2016 engine(dm);
        {
            auto* window = new generation::TFrmGeraDudod2016(engine);
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->resize(1100, 780);
            window->show();
            QCoreApplication::processEvents();
            if (planning) {
                choose(window->ComboTipo(), QStringLiteral("SUBANEXO I - PPA - LDO - LOA"));
            } else {
                choose(window->ComboTipoENT(), QStringLiteral("0003"));
                choose(window->ComboMes(), QStringLiteral("06"));
            }
            window->BtnConfirma()->click();
            QCoreApplication::processEvents();

            const QString result = planning ? QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")
                                            : QStringLiteral("Arquivos Gerados com Sucesso!");
            const bool onlyTheResult = seen->count() == 1 && seen->last().text == result;
            const bool saved = onlyTheResult && window->grab().save(parser.value(QStringLiteral("out")));
            delete window;
            app::DM = nullptr;
            if (!onlyTheResult)
                return 1;
            if (!saved) {
                std::fprintf(stderr, "qvgenshot: não foi possível gravar a imagem\n");
                return 1;
            }
        }
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "qvgenshot: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
