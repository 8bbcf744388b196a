// A walk through every window the main window's bar opens, on a virtual
// display (Xvfb, as the README's pictures): each window is opened as the
// main window opens it, on an installation with the client and three
// entities, and looked over.
#include "../components_ui/VirtualDisplay.h"
#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/QtTranslations.h"
#include "components/ui/DateEditBase.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageDialogs.h"
#include "program/WindowLibraries.h"
#include "statements/Catalogo.h"
#include "statements/ui/Digitacao.h"
#include "statements/ui/uPesqContratos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs ten rounds of event processing, each stopping after at most 10 ms. This lets events posted
// while earlier ones were handled, such as layouts and deferred shows, also take effect.
void settle()
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// SetUp installs the message recorder before building TDM with messageService(), so any box the
// data module raises is recorded instead of blocking. TearDown takes the pieces down in roughly
// the reverse order.
class WindowWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_installation = std::make_unique<testsupport::TestInstallation>();
        m_db = std::make_unique<platform::db::Connection>(m_installation->databasePath(),
                                                          testsupport::TestDatabase::password());
        // The fixture adds one client row and three entities. Entity e gets CODAUDESP e+1 and
        // COD_UNID 1 for the first entity and 2 for the other two.
        m_db->execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EST) VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), QStringLiteral("PRAÇA DA MATRIZ, 1"),
                       QStringLiteral("12.345.678/0001-95"), QStringLiteral("2016"), QStringLiteral("QV")});
        for (int e = 1; e <= 3; ++e)
            m_db->execute(
                QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID) VALUES (?, ?, ?, ?)"),
                {e, QStringLiteral("ENTIDADE %1").arg(e), e + 1, e == 1 ? 1 : 2});
        // The court's reference tables, as the demo installs them.
        const QString reference = app::CaminhoDB(QStringLiteral("TD"));
        ASSERT_TRUE(QDir().mkpath(reference));
        const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
        // Every XML file from the source tree's data folder is copied into the TD reference path.
        for (const QString& table : data.entryList({QStringLiteral("*.xml")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(table), reference + table)) << table.toStdString();
        auto recorder = std::make_unique<platform::RecordingPrompter>();
        m_messages = std::make_unique<platform::ui::ScopedMessageDialogHandler>(std::move(recorder));
        m_dm = std::make_unique<app::TDM>(platform::ui::messageService(), [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        // The global DM points at the fixture's module while the test runs and is set back to null
        // in TearDown.
        app::DM = m_dm.get();
        m_traducoes = std::make_unique<app::QtTranslations>();
        m_quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
        // Turned off so that closing each walked window does not end the application; TearDown
        // restores the saved value.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        program::registerWindowLibraries();
    }

    void TearDown() override
    {
        // Every item is unregistered so the next test's registerWindowLibraries starts from an
        // empty registry.
        for (const app::NavigationItem& item : app::navigationItems())
            app::unregisterItem(item.caption);
        // Objects queued with deleteLater are destroyed here, while the data module and the
        // message recorder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_traducoes.reset();
        m_dm.reset();
        app::DM = nullptr;
        m_messages.reset();
        m_db.reset();
        m_installation.reset();
        QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
    }

    // Opens the window of every registered item as the main window does,
    // and the windows the statements hub opens (the annexes' data entry, the
    // contract search), shown without a modal loop (a dialog that runs one of
    // its own while opening is closed after a while and named); visits each
    // and closes it.
    void walk(const std::function<void(const QString& item, QWidget* window)>& visit)
    {
        // Items opened as ModalOwned get this stack widget as their parent. It lives for the whole
        // walk, which the lambdas capturing it by reference rely on.
        QWidget owner;
        std::vector<std::pair<QString, app::WindowFactory>> windows;
        for (const app::NavigationItem& item : app::navigationItems()) {
            const app::WindowFactory factory = app::registeredWindow(item.caption);
            // Items with no registered window factory are skipped.
            if (!factory)
                continue;
            // Every entry has the same signature and ignores its QWidget* argument. The parent is
            // chosen only from the item's OpenPattern.
            windows.emplace_back(item.caption, [factory, &owner, pattern = item.pattern](QWidget*) {
                return factory(pattern == app::OpenPattern::ModalOwned ? &owner : nullptr);
            });
        }
        const auto& anexos = statements::itensAba(statements::Aba::Anexos);
        // Only annexes with a data-entry form are walked, each opened by its index in the tab's
        // list.
        for (int i = 0; i < static_cast<int>(anexos.size()); ++i)
            if (anexos[static_cast<size_t>(i)].digitacao)
                windows.emplace_back(anexos[static_cast<size_t>(i)].texto,
                                     [i](QWidget*) -> QWidget* { return statements::criaDigitacao(nullptr, i); });
        windows.emplace_back(QStringLiteral("Localizar Contratos"),
                             [](QWidget*) -> QWidget* { return new statements::TfrmPesqContratos(nullptr); });
        int opened = 0;
        QStringList seen;
        for (const auto& [caption, factory] : windows) {
            SCOPED_TRACE(caption.toStdString());
            // If opening or showing starts a modal loop, that loop still runs timers. After 20 s
            // this timer fires inside it, records a failure and closes the modal window, so the
            // walk can go on.
            QTimer stuck;
            stuck.setSingleShot(true);
            QObject::connect(&stuck, &QTimer::timeout, [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    ADD_FAILURE() << "a modal window stayed open: " << modal->objectName().toStdString();
                    modal->close();
                }
            });
            stuck.start(20000);
            // QPointer becomes null if the window deletes itself while opening or being visited,
            // so the checks below never touch a destroyed widget.
            QPointer<QWidget> window;
            try {
                window = factory(nullptr);
                if (window != nullptr) {
                    window->show();
                    settle();
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the window failed to open: " << e.what();
            }
            stuck.stop();
            if (window == nullptr)
                continue;
            // A window that hid itself while opening is neither counted nor visited, but it is
            // still closed and deleted.
            if (window != nullptr && window->isVisible()) {
                ++opened;
                seen << caption;
                visit(caption, window);
            }
            if (window != nullptr) {
                window->close();
                delete window.data();
            }
            // Flushes the deleteLater calls made while closing, before the next window opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::printf("Windows walked: %s\n", qPrintable(seen.join(QStringLiteral(", "))));
        // The walk must show at least 21 windows.
        EXPECT_GT(opened, 20) << "the walk opened too few windows";
    }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    std::unique_ptr<platform::db::Connection> m_db;
    std::unique_ptr<platform::ui::ScopedMessageDialogHandler> m_messages;
    std::unique_ptr<app::TDM> m_dm;
    std::unique_ptr<app::QtTranslations> m_traducoes;
    bool m_quitOnLastWindowClosed = true;
};

// A masked edit whose mask is a day, month and year.
bool maskedDate(const QLineEdit* edit)
{
    // Checks the input mask for two two-character groups of '0' or '9', each followed by '/', '.'
    // or '-', then two more such characters, with an optional leading '!'. For example
    // "!99/99/9999;_" matches, while "999.999" fails at its third character.
    static const QRegularExpression date(QStringLiteral("^!?[09]{2}[/.-][09]{2}[/.-][09]{2}"));
    return date.match(edit->inputMask()).hasMatch();
}

// The texts a user reads on a widget and its children (captions, buttons,
// tabs, headings, hints, the edits' context menu).
QStringList texts(QWidget* window)
{
    // A widget contributes through the first branch its type matches, plus its tooltip. The
    // QTreeView branch lists the cells under the view's root, which is how a file dialog's rows
    // and dates are read.
    QStringList out{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        out << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w))
            out << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            out << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            out << group->title();
        else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                out << tabs->tabText(i);
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            if (header->model() != nullptr)
                for (int i = 0; i < header->count(); ++i)
                    out << header->model()->headerData(i, header->orientation()).toString();
        } else if (auto* view = qobject_cast<QTreeView*>(w)) {
            QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; model != nullptr && r < model->rowCount(root); ++r)
                for (int c = 0; c < model->columnCount(root); ++c)
                    out << model->index(r, c, root).data().toString();
        }
    }
    // Only the first line edit is used. The context menu it creates is owned by the unique_ptr,
    // which deletes it when this block ends.
    if (auto* edit = window->findChild<QLineEdit*>()) {
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        for (QAction* action : menu->actions())
            out << action->text();
    }
    return out;
}

// The English of the toolkit's dialogs and menus that a Portuguese window
// must not show (whole texts, "&" removed), and the English-only month names.
QStringList english(const QStringList& shown)
{
    // Each text is compared whole after removing '&' and cutting at the first tab, so
    // "&Copy\tCtrl+C" counts as "Copy". The month pattern is matched against the full text with
    // word boundaries, so "14 Dec" is caught.
    static const QStringList words = {
        "Cancel",        "Open",          "Save",          "Close",        "Yes",          "Apply",
        "Help",          "Folder",        "Directory",     "Directory:",   "Look in:",     "File name:",
        "Files of type:", "Choose",       "Undo",          "Redo",         "Cut",          "Copy",
        "Paste",         "Delete",        "Select All",    "Back",         "Forward",      "Parent Directory",
        "Create New Folder", "List View", "Detail View",   "Name",         "Size",         "Type",
        "Date Modified", "Computer",      "Recent Places", "Show hidden files", "New Folder", "Drive"};
    static const QRegularExpression months(QStringLiteral("\\b(Feb|Apr|May|Aug|Sep|Oct|Dec)\\b"));
    QStringList found;
    for (QString text : shown) {
        text.remove(u'&');
        const QString bare = text.section(u'\t', 0, 0).trimmed();
        if (words.contains(bare) || months.match(text).hasMatch())
            found << text;
    }
    found.removeDuplicates();
    return found;
}

} // namespace

// When not yet on the virtual display, the test hands its own full name to runOnVirtualDisplay and
// returns, so only the run on the display walks the windows. The string must therefore match the
// TEST_F name.
TEST_F(WindowWalk, NoWindowTakesADateInAPlainMaskedField)
{
    if (!virtualdisplay::onVirtualDisplay()) {
        virtualdisplay::runOnVirtualDisplay(QStringLiteral("WindowWalk.NoWindowTakesADateInAPlainMaskedField"));
        return;
    }
    QStringList dateEdits;
    walk([&](const QString& item, QWidget* window) {
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            const QString where = item + QStringLiteral(" / ") + edit->objectName();
            // DateEditBase fields are only listed. Any other line edit fails if its mask is a
            // date.
            if (qobject_cast<components::DateEditBase*>(edit) != nullptr)
                dateEdits << where + QStringLiteral(" (") + QString::fromLatin1(edit->metaObject()->className()) +
                                 u')';
            else
                EXPECT_FALSE(maskedDate(edit)) << where.toStdString() << ": a plain masked date field";
        }
        // Every QDateTimeEdit counts as a failure.
        for (QDateTimeEdit* edit : window->findChildren<QDateTimeEdit*>())
            ADD_FAILURE() << (item + QStringLiteral(" / ") + edit->objectName()).toStdString()
                          << ": a date field without the date edit's calendar and completion";
    });
    // The list of the walk's date inputs, for the reader of the test's output.
    std::printf("Date edits of the windows:\n%s\n", qPrintable(dateEdits.join(u'\n')));
    // At least one DateEditBase must turn up across all the windows.
    EXPECT_FALSE(dateEdits.isEmpty());
}

TEST_F(WindowWalk, NoWindowShowsTheToolkitsEnglish)
{
    if (!virtualdisplay::onVirtualDisplay()) {
        virtualdisplay::runOnVirtualDisplay(QStringLiteral("WindowWalk.NoWindowShowsTheToolkitsEnglish"));
        return;
    }
    walk([&](const QString& item, QWidget* window) {
        const QStringList found = english(texts(window));
        EXPECT_TRUE(found.isEmpty()) << item.toStdString() << ": " << found.join(QStringLiteral(" | ")).toStdString();
    });

    // The folder chooser and the file dialog of the windows, on a folder with
    // a subfolder and a file dated in December.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The subfolder gives the folder chooser one row to list.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("SAIDA")));
    {
        QFile file(folder.filePath(QStringLiteral("AAL1216.TXT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("99\r\n");
        file.close();
        // The file is reopened after the write is closed, so setFileTime has an open file and no
        // later flush can overwrite the December modification time. That time is what would bring
        // an English month abbreviation into the dialog's date column.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2016, 12, 14), QTime(9, 30)), QFileDevice::FileModificationTime));
    }
    for (const bool folders : {true, false}) {
        SCOPED_TRACE(folders ? "folder chooser" : "file dialog");
        QFileDialog dialog(nullptr, QStringLiteral("Local onde o arquivo será gerado"), folder.path());
        platform::ui::prepareFileDialog(dialog);
        dialog.setFileMode(folders ? QFileDialog::Directory : QFileDialog::AnyFile);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QElapsedTimer waited;
        waited.start();
        // The dialog's model lists entries asynchronously, so the loop waits up to 10 s. It needs
        // one row in folder mode (the subfolder) and two in file mode (the subfolder and the
        // file).
        while (view->model()->rowCount(view->rootIndex()) < (folders ? 1 : 2) && waited.elapsed() < 10000)
            settle();
        const QStringList shown = texts(&dialog);
        EXPECT_TRUE(shown.contains(QStringLiteral("Pasta"))) << shown.join(QStringLiteral(" | ")).toStdString();
        if (!folders) {
            // The modification time must appear as day/month/year with a 24-hour clock, not in an
            // English format.
            EXPECT_TRUE(shown.contains(QStringLiteral("14/12/2016 09:30")))
                << shown.join(QStringLiteral(" | ")).toStdString();
        }
        const QStringList found = english(shown);
        EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral(" | ")).toStdString();
        dialog.close();
    }
}
