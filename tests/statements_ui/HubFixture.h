/*
 * Provides the shared gtest fixture for the statements hub's window tests. SetUp adds rows on top
 * of the shell installation's database and then registers the statements windows. Tests first call
 * openHub, which builds the main window, opens the hub through its navigation item and redirects
 * the hub's reports into `m_printed`; then they drive the hub's widgets. onNextModal lets a test
 * act on a modal dialog from inside its own event loop, and texts reads a printed document's text
 * runs by element name. TearDown releases the window, flushes deferred deletions and unregisters
 * every navigation item before the base teardown.
 */
#pragma once

// The statements hub's tests: the shell's test installation (a 2016 database
// that passes the start-up checks, the data module, every box recorded) with
// three entities, two groups (1 of entities 1 and 3, 2 without members) and
// a transfer paid in March; the main window opens the hub through its
// "Impressão dos Anexos" item, and the hub's pages go to `m_printed`.
#include "../app_ui/ShellInstallation.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/NavigationItems.h"
#include "platform/report/Document.h"
#include "statements/ui/RegisterWindows.h"
#include "statements/ui/UAnexos.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace hubtest {

class HubTest : public shelltest::ShellInstallation
{
protected:
    void SetUp() override
    {
        ShellInstallation::SetUp();
        execute(QStringLiteral("UPDATE CADCLI SET EMPRESA = 1"));
        // Entity e takes names[e-1], the counter name "CONTADOR e" and a CPF ending in e. Entity 1
        // thus gets "CONTADOR 1" and "000.000.000-01", which the signature test reads back from
        // the printed page.
        for (int e = 1; e <= 3; ++e) {
            static const char* const names[] = {"PREFEITURA MUNICIPAL DE TESTE", "CÂMARA MUNICIPAL DE TESTE",
                                                "FUNDO MUNICIPAL DE SAÚDE"};
            execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, NOME_CONT, CARGO_CONTADOR, "
                                   "CPF_CONT) VALUES (?, ?, 'T', ?, 'CONTADOR', ?)"),
                    {e, QString::fromUtf8(names[e - 1]), QStringLiteral("CONTADOR %1").arg(e),
                     QStringLiteral("000.000.000-0%1").arg(e)});
        }
        execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'PODER EXECUTIVO')"));
        execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'SEM MEMBROS')"));
        // Only entities 1 and 3 join group 1. Group 2 gets no TABEMPREL row, which makes it the
        // empty group of the refusal tests.
        execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)"));
        execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 3)"));
        execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370101', 'REPASSE CONCEDIDO')"));
        execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'CÂMARA MUNICIPAL DE TESTE')"));
        // DESDIS and DESPES share ficha 900, DESPES and DESFOR share CODIF 10, and DESPES and
        // DESSUB share PKEMP 1. The 1500.25 paid is what the annex tests expect printed as
        // "1.500,25".
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (900, 1, '32370101', 'S')"));
        execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, PRODU) "
                               "VALUES (1, 900, 1, '2016-03-10', 1500.25, 10, 'LEI 1/2016')"));
        execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) "
                               "VALUES (1, 1, 1500.25, 1500.25, '2016-03-10')"));
        // Registration comes after the data. TearDown unregisters every navigation item, so each
        // test's registration starts from none.
        statements::registerWindows();
    }

    void TearDown() override
    {
        // The main window goes first, and posted deferred deletions are delivered at once. Widgets
        // scheduled with deleteLater are therefore gone before the base teardown runs.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const app::NavigationItem& item : app::navigationItems())
            app::unregisterItem(item.caption);
        ShellInstallation::TearDown();
    }

    // The main window, shown as the program shows it, opens the hub.
    statements::TFrmAnexos* openHub()
    {
        m_window = std::make_unique<app::TFrmPrincipalQV8_Dudod>();
        m_window->setEndApplication([] {});
        // The window is shown and events are processed before the item is opened, so the hub opens
        // in a laid-out window as the program shows it.
        m_window->show();
        QCoreApplication::processEvents();
        m_window->abrirItem(QStringLiteral("Impressão dos Anexos"));
        QCoreApplication::processEvents();
        // The hub is read from the global `FrmAnexos` after the item opens. EXPECT rather than
        // ASSERT lets the function still return null, which each caller checks with its own
        // assertion.
        statements::TFrmAnexos* hub = statements::FrmAnexos;
        EXPECT_NE(hub, nullptr);
        if (hub)
            hub->setShowReport(
                [this](platform::report::Document d, const app::PrintSettings&) { m_printed.push_back(std::move(d)); });
        // Boxes raised while opening are dropped, so tests count only their own.
        m_boxes->clear();
        return hub;
    }

    // Runs `action` on the next modal dialog that opens (the signatures dialog).
    static void onNextModal(std::function<void(QWidget*)> action)
    {
        // The zero-delay timer fires when the event loop next runs. For a click that opens a modal
        // dialog, that is inside the dialog's own loop. If no modal widget is active at that
        // moment, the action is dropped silently, and the test's later expectations catch it.
        QTimer::singleShot(0, [action] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal)
                action(modal);
        });
    }

    // Walks pages, then bands, then items, keeping TextRun items whose element matches and whose
    // text is not empty. An element with blank text therefore counts as absent, and the order
    // follows the document.
    QStringList texts(const platform::report::Document& d, const QString& element) const
    {
        QStringList out;
        for (const auto& page : d.pages)
            for (const auto& band : page.bands)
                for (const auto& item : band.items)
                    if (const auto* t = std::get_if<platform::report::TextRun>(&item))
                        if (!t->text.isEmpty() && t->element == element)
                            out << t->text;
        return out;
    }

    QString signatureFile() const { return m_databases + QStringLiteral("ARQ2016/ASSINATURA_RELATORIO.XML"); }

    std::unique_ptr<app::TFrmPrincipalQV8_Dudod> m_window;
    // Every document that would have been shown, in order. Tests check its size to tell a printed
    // run from a refused one.
    std::vector<platform::report::Document> m_printed;
};

} // namespace hubtest
