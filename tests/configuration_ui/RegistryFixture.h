#pragma once

// What the registry windows' tests share: an installation of the accounting
// product in a temporary folder with a fresh database holding the client of
// the state "QV" in 2016 and three entities, the data module on it, every box
// answered and recorded by a RecordingPrompter, and the windows opened as the
// main window opens its items.

#include "app/BaseDados.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/DialogRunner.h"
#include "configuration/ui/RegisterWindows.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace configtest {

// Notes that a widget was shown.
class ShowWatcher : public QObject
{
public:
    ShowWatcher(QObject* parent, bool* shown) : QObject(parent), m_shown(shown) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            *m_shown = true;
        return QObject::eventFilter(watched, event);
    }

private:
    bool* m_shown;
};

class RegistryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_installation = std::make_unique<testsupport::TestInstallation>();
        m_db = std::make_unique<platform::db::Connection>(m_installation->databasePath(),
                                                          testsupport::TestDatabase::password());
        execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EST) VALUES (?, ?, ?, ?, ?)"),
                {QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), QStringLiteral("PRAÇA DA MATRIZ, 1"),
                 QStringLiteral("12.345.678/0001-95"), QStringLiteral("2016"), QStringLiteral("qv")});
        const char* nomes[] = {"PREFEITURA MUNICIPAL DE TESTE", "CÂMARA MUNICIPAL DE TESTE",
                               "FUNDO MUNICIPAL DE SAÚDE DE TESTE"};
        for (int e = 1; e <= 3; ++e)
            execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID) VALUES (?, ?, ?, ?)"),
                    {e, QString::fromUtf8(nomes[e - 1]), e + 1, e == 1 ? 1 : 2});

        auto recorder = std::make_unique<platform::RecordingPrompter>();
        m_boxes = recorder.get();
        m_messages = std::make_unique<platform::ui::ScopedMessageDialogHandler>(std::move(recorder));
        m_dm = std::make_unique<app::TDM>(platform::ui::messageService(), [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
        configuration::registerWindows();
    }

    void TearDown() override
    {
        for (QPointer<QWidget>& w : m_windows)
            delete w.data();
        for (const app::NavigationItem& item : app::navigationItems())
            app::unregisterItem(item.caption);
        m_dm.reset();
        app::DM = nullptr;
        m_messages.reset();
        m_db.reset();
        m_installation.reset();
    }

    // Opens the item's window as the main window does (its registration,
    // created with an owner for the items the main window owns), shown
    // without a modal loop so that the test drives it.
    template <typename Window> Window* openItem(const QString& caption)
    {
        const app::WindowFactory factory = app::registeredWindow(caption);
        EXPECT_TRUE(factory) << caption.toStdString();
        if (!factory)
            return nullptr;
        QWidget* widget = factory(nullptr);
        m_windows.push_back(widget);
        widget->show();
        QCoreApplication::processEvents();
        auto* window = qobject_cast<Window*>(widget);
        EXPECT_NE(window, nullptr) << caption.toStdString();
        return window;
    }

    void execute(const QString& sql, const QVariantList& values = {}) { m_db->execute(sql, values); }

    // The rows of a query, each as its columns' texts joined by "|" ("null"
    // for a null).
    QStringList rows(const QString& sql) const
    {
        auto q = m_db->query(sql);
        q.execute();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells.append(q.isNull(i) ? QStringLiteral("null") : q.value(i).toString().trimmed());
            out.append(cells.join(u'|'));
        }
        return out;
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const platform::MessageRequest& r : m_boxes->requests())
            texts.append(r.text);
        return texts;
    }

    static void setText(QWidget* edit, const QString& text)
    {
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            line->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(edit))
            combo->setCurrentIndex(combo->findText(text));
    }

    static void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    std::unique_ptr<platform::db::Connection> m_db;
    platform::RecordingPrompter* m_boxes = nullptr;
    std::unique_ptr<platform::ui::ScopedMessageDialogHandler> m_messages;
    std::unique_ptr<app::TDM> m_dm;
    std::vector<QPointer<QWidget>> m_windows;
};

} // namespace configtest
