/*
 * Tests the wait dialog on its own: its look as constructed, when its gauge shows, where it opens
 * on screen, and that Esc does not close it.
 */
#include "app/ui/UAguardeVista.h"

#include "components/ui/EGauge.h"
#include "platform/BgrColor.h"

#include <QLabel>
#include <QScreen>
#include <QKeyEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

using components::TEvGauge;

TEST(WaitDialog, IsBorderlessSeeThroughAndCarriesABarGauge)
{
    app::TfrmAguardeVista dialog;
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The opacity is 220 out of 255, compared within half a percent.
    EXPECT_NEAR(dialog.windowOpacity(), 220.0 / 255.0, 0.005);
    EXPECT_EQ(dialog.lblCaption()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(dialog.lblCaption()->palette().color(QPalette::WindowText), QColor(Qt::white));
    ASSERT_NE(dialog.Img(), nullptr);

    const TEvGauge* gauge = dialog.PROGRESS();
    EXPECT_EQ(gauge->GaugeStyle(), TEvGauge::gsBar);
    EXPECT_EQ(platform::toBgr(gauge->BoxColor()), 65408u);
    EXPECT_EQ(gauge->BevelStyle(), TEvGauge::bvNone);
    EXPECT_EQ(gauge->Margin(), 0);
    // The gauge starts with the range 0 to 1, which counts as no range, so it stays hidden on
    // show.
    EXPECT_EQ(gauge->MaxValue(), 1);
    EXPECT_EQ(gauge->Progress(), 0);
}

TEST(WaitDialog, GaugeShowsOnlyWhenTheCallerGaveItARange)
{
    app::TfrmAguardeVista dialog;
    dialog.lblCaption()->setText(QStringLiteral("Gerando..."));
    dialog.show();
    EXPECT_FALSE(dialog.PROGRESS()->isVisible());
    // show() resets the caption to "Aguarde..." whatever text was set before.
    EXPECT_EQ(dialog.lblCaption()->text(), QStringLiteral("Aguarde..."));
    dialog.hide();

    // A range of 0 to 40 makes the gauge visible; going back to 0 to 1 hides it again on the next
    // show.
    dialog.PROGRESS()->Initialize(0, 40);
    dialog.show();
    EXPECT_TRUE(dialog.PROGRESS()->isVisible());
    dialog.hide();

    dialog.PROGRESS()->Initialize(0, 1);
    dialog.show();
    EXPECT_FALSE(dialog.PROGRESS()->isVisible());
}

TEST(WaitDialog, OpensCentredOnTheScreen)
{
    app::TfrmAguardeVista dialog;
    dialog.show();
    const QPoint centre = dialog.screen()->availableGeometry().center();
    // Up to two pixels of rounding are allowed between the frame centre and the screen centre.
    EXPECT_LE((dialog.frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST(WaitDialog, EscDoesNotDismissItWhileTheWorkRuns)
{
    app::TfrmAguardeVista dialog;
    int rejected = 0;
    QObject::connect(&dialog, &QDialog::rejected, [&rejected] { ++rejected; });
    dialog.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key press at once, so the checks that follow see its effect.
    QCoreApplication::sendEvent(&dialog, &esc);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(rejected, 0);
    // Its caller still hides it when the work is done.
    dialog.hide();
    EXPECT_FALSE(dialog.isVisible());
}
