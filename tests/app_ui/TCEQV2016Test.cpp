#include "app/ui/TCEQV2016.h"

#include "ShellInstallation.h"
#include "app/ui/FrmPrincipalQV8.h"
#include "app/ui/NavigationItems.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/uAppExceptionWindow.h"

#include <QCoreApplication>

namespace {

using ProgramBody = shelltest::ShellInstallation;

} // namespace

TEST_F(ProgramBody, CreatesTheSharedWindowsAndFreesThemAtTheEnd)
{
    const QString title = QGuiApplication::applicationDisplayName();
    {
        app::ProgramaTCEQV2016 programa;
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("TCE/QV - DUDOD"));
        ASSERT_NE(app::DM, nullptr);
        EXPECT_NE(app::DM, m_dm.get());
        EXPECT_EQ(app::FrmPrincipalQV8_Dudod, &programa.principal());
        EXPECT_NE(app::FrmAguardeVista, nullptr);
        EXPECT_FALSE(app::FrmAguardeVista->isVisible());
        ASSERT_NE(app::frmAppException, nullptr);
        EXPECT_EQ(app::frmAppException->parent(), QCoreApplication::instance());
        EXPECT_TRUE(app::isItemRegistered(QStringLiteral("Log de Erros")));
    }
    EXPECT_EQ(app::DM, nullptr);
    EXPECT_EQ(app::FrmPrincipalQV8_Dudod, nullptr);
    EXPECT_EQ(app::FrmAguardeVista, nullptr);
    EXPECT_EQ(app::frmAppException, nullptr);
    EXPECT_FALSE(app::isItemRegistered(QStringLiteral("Log de Erros")));
    QGuiApplication::setApplicationDisplayName(title);
}

TEST_F(ProgramBody, TheErrorLogItemSaysSoWhenTheLastRunLeftNoLog)
{
    const QString title = QGuiApplication::applicationDisplayName();
    {
        app::ProgramaTCEQV2016 programa;
        programa.principal().abrirItem(QStringLiteral("Log de Erros"));
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Não há registros para Imprimir!!!")});
    }
    QGuiApplication::setApplicationDisplayName(title);
}
