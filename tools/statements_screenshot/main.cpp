// Takes the pictures of the statements hub that the README shows: a demo
// installation is prepared (as qvdemo does) in the folder given, the hub opens
// on it with annex IV of June ticked for the consolidated entities (or the
// tab, item and month given), and "Imprimir" runs; the hub is captured (--out)
// and the first page of the statement as the preview would show it (--anexo).
// Every box is written to standard error; any box makes the tool fail, except
// the one question a statement asks first when --resposta answers it.
#include "app/BaseDados.h"
#include "app/ui/ProgramLook.h"
#include "app/ui/UImg.h"
#include "demo/Installation.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/files/ProgramInfo.h"
#include "platform/report/PainterRenderer.h"
#include "platform/ui/MessageDialogs.h"
#include "app/ui/PesqLicita.h"
#include "components/ui/EDateEd.h"
#include "statements/ui/LocalizaDespesa.h"
#include "statements/StatementRegistry.h"
#include "statements/ui/TFrmAcompOrc.h"
#include "statements/ui/TFrmFinanceiro.h"
#include "statements/ui/UAnexos.h"
#include "statements/ui/Digitacao.h"
#include "statements/ui/UDigAnexos.h"
#include "statements/ui/USelecaoContratos.h"
#include "statements/ui/uPesqContratos.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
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

// Renders one report page into a PNG at 4 pixels per millimetre. For example, a 210 × 297 mm page
// gives an 840 × 1188 image. The image is filled white first because a fresh RGB32 image holds
// undefined pixels. The painter is ended before saving so that all painting is finished. Returns
// whether the save succeeded.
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

// The two searches as they open on the demo (the contract search after a
// search) and the contract range dialog.
bool saveSearches(const QString& folder)
{
    // Each window is shown and the event queue is drained once, so that it is laid out and painted
    // before grab() captures it.
    const auto save = [&folder](QWidget& w, const char* name) {
        w.show();
        QCoreApplication::processEvents();
        return w.grab().save(folder + u'/' + QString::fromLatin1(name));
    };
    app::TFrmPesqLicita licitacoes;
    bool ok = save(licitacoes, "pesquisa-licitacoes.png");
    statements::TfrmPesqContratos contratos;
    // The contract search is shown and its search run before the capture, so the picture shows a
    // filled list rather than an empty one.
    contratos.show();
    contratos.btnProcurarClick();
    // The save comes before "&& ok", so each of the three pictures is still attempted after an
    // earlier one fails.
    ok = save(contratos, "pesquisa-contratos.png") && ok;
    statements::TFSelecaoContrato selecao;
    return save(selecao, "selecao-contratos.png") && ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The look, the focus colour and the buttons' pictures of the program.
    app::installProgramLook(&application);
    // Kept alive for the whole run, next to the look installed above.
    app::TDMImg imagens;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Salva as imagens da Impressão dos Anexos e da primeira página do Anexo IV de junho na "
                       "instalação de demonstração."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Imagem PNG da janela."), QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("anexo"), QStringLiteral("Imagem PNG da primeira página do Anexo IV."),
                      QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("aba"), QStringLiteral("Aba: 0 Anexos, 1 Balancetes Mensais, 2 LRF (0)."),
                      QStringLiteral("n"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("item"), QStringLiteral("Item da lista da aba (3, o Anexo IV)."),
                      QStringLiteral("n"), QStringLiteral("3")});
    parser.addOption({QStringLiteral("mes"), QStringLiteral("Índice do mês ou bimestre (5, junho)."),
                      QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("resposta"),
                      QStringLiteral("Resposta à pergunta que o demonstrativo faz antes de imprimir: sim ou nao."),
                      QStringLiteral("sim|nao")});
    parser.addOption({QStringLiteral("dir"),
                      QStringLiteral("Pasta onde preparar a instalação (uma pasta temporária quando omitida)."),
                      QStringLiteral("pasta")});
    parser.addOption({QStringLiteral("pesquisas"),
                      QStringLiteral("Pasta onde gravar as imagens das pesquisas de licitações e de contratos e da "
                                     "seleção de contratos, em vez do demonstrativo."),
                      QStringLiteral("pasta")});
    parser.addOption({QStringLiteral("financeiro"),
                      QStringLiteral("Imagem PNG da janela \"Financeiro\" (item 17 dos Balancetes Mensais), que "
                                     "então imprime com as escolhas da janela."),
                      QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("acompanhamento"),
                      QStringLiteral("Imagem PNG da janela \"Acompanhamento Orçamentário\" (item 18 dos Balancetes "
                                     "Mensais), que então imprime na data de --data."),
                      QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("data"), QStringLiteral("Data de referência do acompanhamento (31/07/2016)."),
                      QStringLiteral("dd/mm/aaaa"), QStringLiteral("31/07/2016")});
    parser.addOption({QStringLiteral("localiza"),
                      QStringLiteral("Imagem PNG da pesquisa de unidades do acompanhamento, com o código 0101 digitado."),
                      QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("pagina"),
                      QStringLiteral("Imagem PNG de mais uma página do demonstrativo, dada por número (a partir de 1) e "
                                     "arquivo; pode repetir-se."),
                      QStringLiteral("n:arquivo")});
    parser.addOption({QStringLiteral("digitacao"),
                      QStringLiteral("Imagem PNG da janela de digitação do item (--item) da lista dos Anexos, na "
                                     "linha da entidade 1 no mês (--mes), em vez do demonstrativo; "
                                     "--aba-campos escolhe a aba dos valores."),
                      QStringLiteral("arquivo")});
    parser.addOption({QStringLiteral("aba-campos"), QStringLiteral("Aba dos valores na janela de digitação (0)."),
                      QStringLiteral("n"), QStringLiteral("0")});
    parser.process(application);
    // --out is demanded in every mode, even with --pesquisas or --digitacao, which never write it.
    // Exit code 2 marks a usage error, apart from the 1 of a failed run.
    if (!parser.isSet(QStringLiteral("out"))) {
        std::fprintf(stderr, "qvanexosshot: informe --out\n");
        return 2;
    }
    // Created before the try so the temporary folder outlives the installation. It is removed when
    // main returns. A folder given by --dir is kept.
    QTemporaryDir temporary;
    const QString folder = parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir")) : temporary.path();
    // The preparation's progress goes to standard output, so standard error carries only the boxes
    // and the failures.
    QTextStream quiet(stdout);
    try {
        const demo::Installation installation = demo::prepareInstallation(
            folder, demo::Options{}, {QStringLiteral(QV_DEMO_SCRIPTS_DIR), QStringLiteral(QV_DEMO_REFERENCE_DIR)},
            quiet);
        // Set before the data module below is built on the installation.
        platform::setProgramDir(installation.programFolder);
        auto boxes = std::make_unique<PrintingPrompter>();
        // A raw pointer is kept because ownership moves into the handler below. The pointer stays
        // valid while that handler lives, which is to the end of the try block.
        PrintingPrompter* seen = boxes.get();
        const bool pergunta = parser.isSet(QStringLiteral("resposta"));
        // Exactly one answer is queued. Any value but "sim" answers No.
        if (pergunta)
            seen->queue(parser.value(QStringLiteral("resposta")) == u"sim" ? platform::ModalResult::Yes
                                                                           : platform::ModalResult::No);
        // The number is cast straight to the enum, so it follows the numbering in the --aba help:
        // 0 Anexos, 1 Balancetes Mensais, 2 LRF.
        const auto aba = static_cast<statements::Aba>(parser.value(QStringLiteral("aba")).toInt());
        const int item = parser.value(QStringLiteral("item")).toInt();
        platform::ui::ScopedMessageDialogHandler handler(std::move(boxes));
        app::TDM dm(platform::ui::messageService());
        // The global points at this local data module. Each return path inside the try sets it
        // back to null before dm is destroyed.
        app::DM = &dm;

        // In this mode the boxes are not checked; only the three saves decide the exit code.
        if (parser.isSet(QStringLiteral("pesquisas"))) {
            const bool saved = saveSearches(parser.value(QStringLiteral("pesquisas")));
            app::DM = nullptr;
            return saved ? 0 : 1;
        }

        if (parser.isSet(QStringLiteral("digitacao"))) {
            statements::registraDigitacaoAnexos();
            std::unique_ptr<QDialog> janela(statements::criaDigitacao(nullptr, item));
            auto* registro = qobject_cast<app::RegistryWindow*>(janela.get());
            bool saved = false;
            if (registro != nullptr) {
                registro->resize(1000, 700);
                registro->show();
                QCoreApplication::processEvents();
                // The zero-based month index becomes a two-digit month. For example, the default 5
                // gives "06".
                const QString mes =
                    QStringLiteral("%1").arg(parser.value(QStringLiteral("mes")).toInt() + 1, 2, 10, QLatin1Char('0'));
                // The row is located by entity 1 and month only when the data set has a MES field;
                // otherwise it is located by entity 1 alone.
                if (registro->dataSet().findField(QStringLiteral("MES")) != nullptr)
                    registro->dataSet().locate(QStringLiteral("ENTIDADE;MES"), {1, mes});
                else
                    registro->dataSet().locate(QStringLiteral("ENTIDADE"), {1});
                if (registro->AbasCampos() != nullptr)
                    registro->AbasCampos()->setCurrentIndex(parser.value(QStringLiteral("aba-campos")).toInt());
                QCoreApplication::processEvents();
                saved = registro->grab().save(parser.value(QStringLiteral("digitacao")));
            }
            // The window is destroyed while the global data module is still set.
            janela.reset();
            app::DM = nullptr;
            // Any box at all makes this mode fail, even when --resposta was given.
            return saved && seen->count() == 0 ? 0 : 1;
        }

        // Collects every document the hub hands to its report callback. Exactly one is expected.
        std::vector<platform::report::Document> printed;
        // Stays true unless a dialog capture made by the registered statements below fails.
        bool dialogo = true;
        if (parser.isSet(QStringLiteral("financeiro"))) {
            // The dialog is captured as it opens, then "OK" prints.
            const QString imagem = parser.value(QStringLiteral("financeiro"));
            // Balancetes item 17 is registered to open the Financeiro dialog, capture it and press
            // OK. The lambda runs during the "Imprimir" click below, while dialogo is still in
            // scope.
            statements::registerStatement(
                statements::Aba::Balancetes, 17,
                [&dialogo, imagem](const statements::ContextoImpressao& c, statements::StatementHost& host) {
                    statements::TFrmFinanceiro d(statements::FrmAnexos, c, host.showReport());
                    d.show();
                    QCoreApplication::processEvents();
                    dialogo = d.grab().save(imagem);
                    d.BitBtn1()->click();
                });
        }
        if (parser.isSet(QStringLiteral("acompanhamento"))) {
            // The dialog is captured with the date typed, then "&Imprimir" prints.
            const QString imagem = parser.value(QStringLiteral("acompanhamento"));
            const QString localiza = parser.value(QStringLiteral("localiza"));
            // An unparseable --data gives an invalid QDate, which is set into the field as it is.
            const QDate data = QDate::fromString(parser.value(QStringLiteral("data")), QStringLiteral("dd/MM/yyyy"));
            statements::registerStatement(
                statements::Aba::Balancetes, 18,
                [&dialogo, imagem, localiza, data](const statements::ContextoImpressao& c,
                                                   statements::StatementHost& host) {
                    statements::TFrmAcompOrc d(statements::FrmAnexos, c, host.showReport());
                    d.dataref()->setDateValue(data);
                    d.show();
                    QCoreApplication::processEvents();
                    dialogo = d.grab().save(imagem);
                    // The unit search is captured only when --localiza names a file.
                    if (!localiza.isEmpty()) {
                        statements::TFrmLocalizadespesa l(&d);
                        l.Tag = 3;
                        l.setMascara(statements::mascaraUnidade(app::DM->provider()));
                        l.CdsLocaliza().setCommandText(QString::fromLatin1(statements::ListagemUnidades));
                        l.show();
                        l.activateWindow();
                        QCoreApplication::processEvents();
                        l.editcodigo()->setFocus();
                        l.editcodigo()->setText(QStringLiteral("0101"));
                        // setText produces no key events, so the key-up handler is called directly
                        // to run the search on the typed code.
                        l.editcodigoKeyUp(Qt::Key_1);
                        QCoreApplication::processEvents();
                        // The "&& dialogo" keeps an earlier failed capture from being overwritten.
                        dialogo = l.grab().save(localiza) && dialogo;
                    }
                    d.BtnImprimir()->click();
                });
        }
        auto* hub = new statements::TFrmAnexos;
        // The hub must survive any close during printing, because it is grabbed afterwards and
        // deleted explicitly below.
        hub->setAttribute(Qt::WA_DeleteOnClose, false);
        hub->setShowReport(
            [&printed](platform::report::Document d, const app::PrintSettings&) { printed.push_back(std::move(d)); });
        // The contract annexes' range dialogs are confirmed with no range.
        hub->setSelectionDialog([](QWidget*, const QString&, QVariantMap&) { return true; });
        hub->resize(1280, 720);
        hub->show();
        QCoreApplication::processEvents();
        // The tab is switched and painted before the item is ticked on it.
        hub->PageGeral()->setCurrentIndex(static_cast<int>(aba));
        QCoreApplication::processEvents();
        hub->CheckAnexosClick(aba, item);
        // The Anexos list is scrolled to the ticked item; the other tabs' lists are left as they
        // are.
        if (aba == statements::Aba::Anexos)
            hub->CheckAnexosINS()->scrollToItem(hub->CheckAnexosINS()->item(item));
        hub->EdtMes()->setCurrentIndex(parser.value(QStringLiteral("mes")).toInt());
        hub->BtnImprimir()->click();
        QCoreApplication::processEvents();
        // A run counts as printed only under three conditions. The number of boxes must be exactly
        // one when --resposta answers the question, and none otherwise. The hub must deliver
        // exactly one document. That document must have at least one page. For example, without
        // --resposta, a statement that asks its question leaves count() at 1, so ok is false.
        const bool ok = seen->count() == (pergunta ? 1u : 0u) && printed.size() == 1 && !printed.front().pages.empty();
        // The expressions short-circuit, so the hub is grabbed only when ok is true. The first
        // page is saved only when --anexo is set.
        const bool saved = ok && hub->grab().save(parser.value(QStringLiteral("out"))) &&
                           (!parser.isSet(QStringLiteral("anexo")) ||
                            savePage(printed.front().pages.front(), parser.value(QStringLiteral("anexo"))));
        bool pages = true;
        // Each --pagina value is "n:arquivo". For example, "2:p2.png" gives sep 1 and n 2, so
        // pages[1] is saved to p2.png. A value without a colon gives sep -1 and fails. Once pages
        // is false, later requests are not saved. When ok is false, printed is never indexed.
        for (const QString& pedido : parser.values(QStringLiteral("pagina"))) {
            const qsizetype sep = pedido.indexOf(u':');
            const int n = pedido.left(sep).toInt();
            pages = pages && ok && sep > 0 && n >= 1 && n <= static_cast<int>(printed.front().pages.size()) &&
                    savePage(printed.front().pages[static_cast<size_t>(n - 1)], pedido.mid(sep + 1));
        }
        // The hub is deleted before the global data module is cleared.
        delete hub;
        app::DM = nullptr;
        // A failed print returns 1 without the image message. Any boxes have already been written
        // to standard error.
        if (!ok)
            return 1;
        if (!saved || !pages || !dialogo) {
            std::fprintf(stderr, "qvanexosshot: não foi possível gravar a imagem\n");
            return 1;
        }
    } catch (const platform::Error& e) {
        // Errors raised by the demo preparation or the statements end the run with their message
        // and code 1.
        std::fprintf(stderr, "qvanexosshot: %s\n", qUtf8Printable(e.message()));
        return 1;
    }
    return 0;
}
