/*
 * Tests the link registry window and, through it, the link group dialog. Each test seeds VINGRUPO,
 * VINCODIGO and sometimes DESPES with SQL and opens a fresh window with cadastro. It drives the
 * window by calling its click and exit handlers directly. It then checks the tree's current item,
 * the message boxes the fixture records and the table rows read back by the fixture's rows helper,
 * one string per row with '|' between columns.
 */
#include "RegistryFixture.h"
#include "configuration/ui/UCadVinGrupo.h"
#include "configuration/ui/UCadVinculo.h"
#include "configuration/ui/UPesqVinculo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using configuration::ui::TFrmCadVinculo;
using configuration::ui::TfrmcadVingrupo;
using platform::ModalResult;

namespace {

class Vinculos : public configtest::RegistryFixture
{
protected:
    // The link registry as "&Incluir" of the link lookup opens it.
    std::unique_ptr<TFrmCadVinculo> cadastro()
    {
        // Pending events are processed so that whatever the window does on being shown has run
        // before the test reads its tree.
        auto w = std::make_unique<TFrmCadVinculo>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    // Builds "group/code" from the current tree item's two data roles, for example "008/001", or
    // returns an empty string when nothing is selected.
    QString current(TFrmCadVinculo& w)
    {
        QTreeWidgetItem* i = w.TreeView1()->currentItem();
        return i == nullptr ? QString()
                            : i->data(0, TFrmCadVinculo::GrupoRole).toString() + u'/' +
                                  i->data(0, TFrmCadVinculo::VinculoRole).toString();
    }
};

} // namespace

TEST_F(Vinculos, AnEmptyDatabaseGetsTheBaseLinkOnceAndAnyGroupPreventsIt)
{
    {
        auto w = cadastro();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Cadastro de Vínculo..."));
        ASSERT_EQ(w->TreeView1()->topLevelItemCount(), 1);
        EXPECT_EQ(w->TreeView1()->topLevelItem(0)->text(0), QString::fromUtf8("001   ORDINÁRIO"));
        EXPECT_EQ(current(*w), QStringLiteral("001/001"));
    }
    // Opening again must find the base link already there and add nothing: one VINCODIGO row and
    // one VINGRUPO row remain.
    auto again = cadastro();
    EXPECT_EQ(rows(QStringLiteral("SELECT VINGRUPO, VINCODIGO, VINCODIGONOME, CLASSE, TIPO FROM VINCODIGO")),
              QStringList{QString::fromUtf8("001|001|Recurso Próprio Município|E|R")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM VINGRUPO")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(m_boxes->count(), 0u);
}

TEST_F(Vinculos, CodesArePaddedToThreeAndANewLinkIsSavedAndShown)
{
    execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('008', 'PAB FIXO')"));
    auto w = cadastro();
    // While inserting, the tree is disabled, so the selection cannot move under the edit.
    w->BtnInserirClick();
    ASSERT_TRUE(w->editando());
    EXPECT_FALSE(w->TreeView1()->isEnabled());
    // The exit handlers pad codes to three digits: "8" becomes "008" and "1" becomes "001".
    w->DBEdit1()->setText(QStringLiteral("8"));
    w->DBEdit1Exit();
    EXPECT_EQ(w->DBEdit1()->text(), QStringLiteral("008"));
    w->DBEdit2()->setText(QStringLiteral("1"));
    w->DBEdit2Exit();
    EXPECT_EQ(w->DBEdit2()->text(), QStringLiteral("001"));
    w->DBEdit3()->setText(QStringLiteral("PAB FIXO MUNICIPAL"));
    // The first confirm, with no type chosen, only shows the message; choosing type button 1 and
    // class button 0 then saves TIPO 'U' and CLASSE 'D', as the expected row shows.
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("O Tipo deve ser informado.!")});
    w->TIPOE()->button(1)->setChecked(true);
    w->DBRadioGroup1()->button(0)->setChecked(true);
    w->BtnConfirmaClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(rows(QStringLiteral("SELECT VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO, CLASSE FROM VINCODIGO")),
              QStringList{QStringLiteral("008|001|PAB FIXO MUNICIPAL|U|D")});
    EXPECT_EQ(current(*w), QStringLiteral("008/001"));
}

TEST_F(Vinculos, ARefusedSaveRollsBackAtOnceAndKeepsTheEdit)
{
    execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('008', 'PAB FIXO')"));
    execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('008', '001', "
                           "'A', 'R')"));
    auto w = cadastro();
    w->BtnInserirClick();
    w->DBEdit1()->setText(QStringLiteral("008"));
    w->DBEdit2()->setText(QStringLiteral("001"));
    w->TIPOE()->button(0)->setChecked(true);
    // The seeded row already holds 008/001, so this save fails. The window stays in edit mode and
    // the connection holds no open transaction, meaning the failed save was rolled back before the
    // message.
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Erro ao Gravar o Registro!")});
    EXPECT_TRUE(w->editando());
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
    w->BtnCancelaClick();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO")), QStringList{QStringLiteral("1")});
}

TEST_F(Vinculos, TheSystemsLinkKeepsAllButItsDescriptionAndUsedOnesCannotGo)
{
    execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'ORDINÁRIO')"));
    execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '001', "
                           "'Recurso Próprio Município', 'R')"));
    execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '002', "
                           "'OUTRO', 'R')"));
    execute(QStringLiteral("INSERT INTO DESPES (PKEMP, VINGRUPO, VINCODIGO) VALUES (1, '001', '002')"));
    auto w = cadastro();
    // Link 001/001 can be edited, but only its detail memo. The warning is shown and the code,
    // description and group fields stay disabled.
    w->BtnAlterarClick();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->last().text.startsWith(QString::fromUtf8("Atenção esse vinculo não pode ser modificado")));
    EXPECT_FALSE(w->DBEdit1()->isEnabled());
    EXPECT_FALSE(w->DBEdit2()->isEnabled());
    EXPECT_FALSE(w->DBEdit3()->isEnabled());
    EXPECT_FALSE(w->BTNVINGRUPO()->isEnabled());
    EXPECT_TRUE(w->DBMemo1()->isEnabled());
    w->DBMemo1()->setPlainText(QStringLiteral("RECURSOS LIVRES"));
    w->BtnConfirmaClick();
    EXPECT_EQ(rows(QStringLiteral("SELECT DETALHAMENTO FROM VINCODIGO WHERE VINCODIGO = '001'")),
              QStringList{QStringLiteral("RECURSOS LIVRES")});

    m_boxes->clear();
    w->EdLoc()->setText(QStringLiteral("001 002"));
    w->SbLocClick();
    EXPECT_EQ(current(*w), QStringLiteral("001/002"));
    // The Ok answer is queued for the delete's question; the delete is then refused because a
    // DESPES row uses 001/002, so both links remain.
    m_boxes->queue(ModalResult::Ok);
    w->BtnExcluirClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Não pode ser eliminado! Esse Vinculo possui empenhos cadastrados"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM VINCODIGO")), QStringList{QStringLiteral("2")});
}

TEST_F(Vinculos, SearchByGroupAndCodeOrByCodeAlone)
{
    for (const char* g : {"('001', 'ORDINÁRIO')", "('008', 'PAB')"})
        execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ") + QString::fromUtf8(g));
    for (const char* v : {"('001', '001', 'A')", "('001', '003', 'B')", "('008', '001', 'C')", "('008', '002', 'D')"})
        execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ") +
                QString::fromUtf8(v));
    auto w = cadastro();
    struct Case
    {
        const char* filter;
        int kind;
        const char* expected;
    };
    const Case cases[] = {
        {"008 001", 0, "008/001"}, {"001 001", 0, "001/001"}, {"002", 1, "008/002"}, {"001", 1, "001/001"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.filter);
        // Each case starts from the second link of the first group (001/003), which differs from
        // every expected result, so a leftover selection cannot pass the check.
        w->TreeView1()->setCurrentItem(w->TreeView1()->topLevelItem(0)->child(1));
        w->EdLoc()->setText(QString::fromLatin1(k.filter));
        w->CbLoc()->setCurrentIndex(k.kind);
        w->SbLocClick();
        EXPECT_EQ(current(*w), QString::fromLatin1(k.expected));
    }
}

TEST_F(Vinculos, GroupsArePaddedUsedOnesCannotGoAndConfirmWhileBrowsingPicksTheGroup)
{
    execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('008', 'PAB')"));
    execute(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('008', '001', 'C')"));
    auto w = cadastro();
    w->BtnInserirClick();
    // The runner's callback stands in for the modal run of the group dialog, and its return value
    // is the result the link window receives.
    app::ScopedDialogRunner runner([&](QDialog& dialog) {
        auto* g = qobject_cast<TfrmcadVingrupo*>(&dialog);
        EXPECT_NE(g, nullptr);
        // Rejecting leaves the link window's group field untouched when the dialog is not the
        // group registry.
        if (g == nullptr)
            return int(QDialog::Rejected);
        dialog.show();
        EXPECT_EQ(g->windowTitle(), QString::fromUtf8("Cadastro de Grupos de Vínculos"));
        g->BtnIncluirClick();
        g->setTexto(QStringLiteral("VINGRUPO"), QStringLiteral("9"));
        g->sair(QStringLiteral("VINGRUPO"));
        EXPECT_EQ(g->texto(QStringLiteral("VINGRUPO")), QStringLiteral("009"));
        g->setTexto(QStringLiteral("VINGRUPONOME"), QStringLiteral("PAB VARIÁVEL"));
        g->BtnConfirmaClick();
        EXPECT_FALSE(g->editando());
        // A group with links stays.
        g->dataSet().locate(QStringLiteral("VINGRUPO"), {QStringLiteral("008")});
        m_boxes->queue(ModalResult::Yes);
        g->BtnExcluirClick();
        EXPECT_EQ(m_boxes->last().text,
                  QString::fromUtf8("Não pode ser eliminado! Essa Grupo de Vínculo esta sendo usado !"));
        g->dataSet().locate(QStringLiteral("VINGRUPO"), {QStringLiteral("009")});
        // Confirming while browsing, rather than editing, closes the dialog with the located group
        // 009, which the link window then puts in its group field.
        g->BtnConfirmaClick();
        return g->result();
    });
    w->BTNVINGRUPOClick();
    EXPECT_EQ(w->DBEdit1()->text(), QStringLiteral("009"));
    EXPECT_EQ(rows(QStringLiteral("SELECT VINGRUPO, VINGRUPONOME FROM VINGRUPO ORDER BY 1")),
              (QStringList{QStringLiteral("008|PAB"), QString::fromUtf8("009|PAB VARIÁVEL")}));
    // Cancelling drops the link insert, so only the two groups reach the database.
    w->BtnCancelaClick();
}
