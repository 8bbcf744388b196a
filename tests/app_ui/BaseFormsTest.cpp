/*
 * Tests the base dialog windows: the plain form, the search form and the purchases search form
 * built on it. Each test makes its own window, then checks the buttons' object names, captions and
 * parent rows, and how the buttons and the Escape key close the window or leave it open. Escape is
 * sent straight to the window, so its effect can be checked with no event loop running.
 */
#include "app/ui/UFormBase.h"
#include "app/ui/UFormBasePesq.h"
#include "app/ui/UFormBasePesqCompras.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

void pressEscape(QWidget& window)
{
    // The event lives on the stack because sendEvent delivers it at once and does not take
    // ownership of it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
}

} // namespace

TEST(FormBase, ButtonsCarryTheirNamesAndCaptions)
{
    app::TFormBase form;
    // Each row pairs a button with the name, caption and frame it must have; the frame tells the
    // top row of buttons from the confirm row.
    const struct
    {
        QPushButton* button;
        const char* name;
        const char* caption;
        QFrame* row;
    } cases[] = {
        {form.BtnImprimir(), "BtnImprimir", "Im&primir", form.PnInc()},
        {form.BtnLocalizar(), "BtnLocalizar", "&Localizar", form.PnInc()},
        {form.BtnExcluir(), "BtnExcluir", "&Excluir", form.PnInc()},
        {form.BtnInserir(), "BtnInserir", "&Inserir", form.PnInc()},
        {form.BtnAlterar(), "BtnAlterar", "&Alterar", form.PnInc()},
        {form.BtnOk(), "BtnOk", "&Confirmar", form.PnConf()},
        {form.BtnCancel(), "BtnCancel", "Cancela&r", form.PnConf()},
        {form.BtnSair(), "BtnSair", "Sair (Esc)", form.PnConf()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.button->parentWidget(), c.row);
        // No button may be auto-default, or a focused button would become the dialog's default for
        // the Enter key.
        EXPECT_FALSE(c.button->autoDefault());
    }
    EXPECT_EQ(form.PnTitulo()->objectName(), QStringLiteral("PnTitulo"));
    EXPECT_EQ(form.PnInc()->objectName(), QStringLiteral("PnInc"));
    EXPECT_EQ(form.PnConf()->objectName(), QStringLiteral("PnConf"));
}

TEST(FormBase, SairClosesWithCancel)
{
    app::TFormBase form;
    form.show();
    form.BtnSair()->click();
    EXPECT_FALSE(form.isVisible());
    // Sair ends the dialog as rejected, the same result Escape gives further down.
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(FormBase, ConfirmAndCancelAreLeftToTheDerivedWindow)
{
    app::TFormBase form;
    form.show();
    form.BtnOk()->click();
    form.BtnCancel()->click();
    // The base window connects nothing that closes to Confirmar or Cancelar, so clicking both
    // leaves it open.
    EXPECT_TRUE(form.isVisible());
}

TEST(FormBase, EscapePressesCancelWhileEditingAndSairOtherwise)
{
    app::TFormBase form;
    int cancelPresses = 0;
    QObject::connect(form.BtnCancel(), &QPushButton::clicked, [&cancelPresses] { ++cancelPresses; });
    form.show();
    // While Cancelar is enabled, Escape clicks it; the window stays open because Cancelar does not
    // close it here.
    pressEscape(form);
    EXPECT_EQ(cancelPresses, 1);
    EXPECT_TRUE(form.isVisible());

    // Once Cancelar is disabled, Escape falls through to Sair and rejects the window.
    form.BtnCancel()->setEnabled(false);
    pressEscape(form);
    EXPECT_EQ(cancelPresses, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST(FormBasePesq, ButtonsPanesAndResults)
{
    app::TFormBasePesq form;
    const struct
    {
        QPushButton* button;
        const char* name;
        const char* caption;
    } cases[] = {
        {form.BtnPrimeiro(), "BtnPrimeiro", ""},       {form.BtnAnterior(), "BtnAnterior", ""},
        {form.BtnProximo(), "BtnProximo", ""},         {form.BtnUltimo(), "BtnUltimo", ""},
        {form.BtnAlterar(), "BtnAlterar", "&Alterar"}, {form.BtnNovo(), "BtnNovo", "&Novo"},
        {form.BtnExcluir(), "BtnExcluir", "&Excluir"}, {form.BtnOk(), "BtnOk", "&Confirmar"},
        {form.BtnCancel(), "BtnCancel", "Cancela&r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.button->parentWidget(), form.PnConf());
    }
    EXPECT_EQ(form.stsBar()->objectName(), QStringLiteral("stsBar"));
    // The status bar has at least two separate panes, addressed by index.
    EXPECT_NE(form.stsPane(0), form.stsPane(1));
    EXPECT_EQ(form.stsPane(0)->parentWidget(), form.stsBar());

    form.show();
    form.BtnOk()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());

    form.show();
    form.BtnCancel()->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);

    form.show();
    // The result is set to Accepted first, so Rejected afterwards can only come from the Escape
    // key.
    form.setResult(QDialog::Accepted);
    pressEscape(form);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
}

TEST(FormBasePesqCompras, IsASearchWindowWithNothingAdded)
{
    app::TFormBasePesqCompras form;
    // Reading the caption through a base pointer shows that the button is inherited unchanged.
    app::TFormBasePesq* base = &form;
    EXPECT_EQ(base->BtnOk()->text(), QStringLiteral("&Confirmar"));
    form.show();
    pressEscape(form);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}
