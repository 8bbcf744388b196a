/*
 * Tests the program body object built over the installation fixture. While a ProgramaTCEQV2016
 * lives, it sets the application title, the global window pointers, the window icon, Qt's
 * Portuguese translations and the error-log item. Several tests check that leaving its scope
 * undoes these again.
 */
#include "app/ui/TCEQV2016.h"

#include "ShellInstallation.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/ProgramIcon.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/uAppExceptionWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>

namespace {

using ProgramBody = shelltest::ShellInstallation;

} // namespace

TEST_F(ProgramBody, CreatesTheSharedWindowsAndFreesThemAtTheEnd)
{
    {
        app::ProgramaTCEQV2016 programa;
        EXPECT_EQ(platform::ui::applicationTitle(), QStringLiteral("TCE/QV - DUDOD"));
        ASSERT_NE(app::DM, nullptr);
        // The program builds its own data module in place of the fixture's one and clears the
        // global pointer when it is destroyed.
        EXPECT_NE(app::DM, m_dm.get());
        EXPECT_EQ(app::FrmPrincipalQV8_Dudod, &programa.principal());
        EXPECT_NE(app::FrmAguardeVista, nullptr);
        EXPECT_FALSE(app::FrmAguardeVista->isVisible());
        ASSERT_NE(app::frmAppException, nullptr);
        // The exception window is parented to the application object, not to the main window.
        EXPECT_EQ(app::frmAppException->parent(), QCoreApplication::instance());
        EXPECT_TRUE(app::isItemRegistered(QStringLiteral("Log de Erros")));
    }
    EXPECT_EQ(app::DM, nullptr);
    EXPECT_EQ(app::FrmPrincipalQV8_Dudod, nullptr);
    EXPECT_EQ(app::FrmAguardeVista, nullptr);
    EXPECT_EQ(app::frmAppException, nullptr);
    EXPECT_FALSE(app::isItemRegistered(QStringLiteral("Log de Erros")));
}

TEST_F(ProgramBody, CaptionsAreTheWindowsOwnWithNothingAppended)
{
    app::ProgramaTCEQV2016 programa;
    // The window system appends the display name, when one is set, to every
    // caption ("Atenção — TCE/QV - DUDOD"): none is set, and the title only
    // names the boxes without a caption of their own.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(platform::ui::applicationTitle(), QStringLiteral("TCE/QV - DUDOD"));
    EXPECT_EQ(programa.principal().windowTitle(), QStringLiteral("DUDOD - 2016"));
}

TEST_F(ProgramBody, EveryWindowShowsTheProgramsIcon)
{
    {
        app::ProgramaTCEQV2016 programa;
        const QImage expected(app::programIconPath(32));
        ASSERT_FALSE(expected.isNull());
        // A newly built QWidget shows the program's icon too. Each icon is compared at 32 pixels,
        // converted to the reference image's format.
        for (const QIcon& icon : {QApplication::windowIcon(), programa.principal().windowIcon(), QWidget().windowIcon()})
            EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(expected.format()), expected);
    }
    // Once the program is gone, the application icon no longer matches the program's own.
    EXPECT_TRUE(QApplication::windowIcon().pixmap(32, 32).toImage() !=
                QImage(app::programIconPath(32)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(ProgramBody, QtsOwnDialogsAndMenusSpeakPortuguese)
{
    // The English text is taken before the program exists, so the end of the test can show that
    // the translation was removed.
    const QString english = QCoreApplication::translate("QFileDialog", "Look in:");
    {
        app::ProgramaTCEQV2016 programa;
        const struct
        {
            const char* context;
            const char* text;
        } cases[] = {
            {"QFileDialog", "Look in:"},  {"QFileDialog", "Directory:"}, {"QFileDialog", "&Choose"},
            {"QWidgetTextControl", "&Undo"}, {"QWidgetTextControl", "Cu&t"}, {"QWidgetTextControl", "&Paste"},
            {"QWidgetTextControl", "Select All"}, {"QLineEdit", "Select All"}, {"QPlatformTheme", "Cancel"},
        };
        for (const auto& c : cases)
            EXPECT_NE(QCoreApplication::translate(c.context, c.text), QString::fromLatin1(c.text))
                << c.context << " " << c.text;
    }
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), english);
}

TEST_F(ProgramBody, TheErrorLogItemSaysSoWhenTheLastRunLeftNoLog)
{
    {
        app::ProgramaTCEQV2016 programa;
        // With no log left by an earlier run, opening the item only records this box.
        programa.principal().abrirItem(QStringLiteral("Log de Erros"));
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Não há registros para Imprimir!!!")});
    }
}
