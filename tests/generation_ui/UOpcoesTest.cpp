/*
 * Tests TFrmOpcoes, the dialog that shows the CADCLI option columns as one combo box and six check
 * boxes, and writes them back when Ok is pressed. Each test builds a fresh TestDatabase, installs
 * a RecordingPrompter so every message box is recorded instead of shown, and opens a
 * MainConnection on that database's path. insertClient writes the single CADCLI row in kColumns
 * order, stored reads the same columns back, and ticks reads the six boxes. Together they check
 * loading on show, saving on Ok, discarding on Cancel, failed saves, and the FrmOpcoes global used
 * by executar.
 */
#include "generation/ui/UOpcoes.h"

#include "app/BaseDados.h"
#include "components/ui/ECkBox.h"
#include "db/TestDatabase.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using generation::TFrmOpcoes;

namespace {

// The first column feeds the combo box, and the other six match ticks() one for one. insertClient
// and stored both rely on this order, so ticks()[i] pairs with stored()[i + 1].
const QStringList kColumns = {QStringLiteral("TCEQV_EXTRA"),      QStringLiteral("TCEQV_ZIPAR"),
                              QStringLiteral("TCEQV_PLANOCONTA"), QStringLiteral("TCEQV_DOTACAO"),
                              QStringLiteral("TCEQV_REGAOC"),     QStringLiteral("TCEQV_LICITACAO"),
                              QStringLiteral("TCEQV_FORNCONTRATO")};

// The options dialog on a fresh database reached through a main connection,
// every box answered and recorded.
class OptionsDialogTest : public ::testing::Test
{
protected:
    // The recorder pointer is kept before ownership moves into the handler. The connection gets
    // the database path through a lambda that captures a copy of it.
    void SetUp() override
    {
        auto recorder = std::make_unique<platform::RecordingPrompter>();
        m_recorder = recorder.get();
        m_messages = std::make_unique<platform::ui::ScopedMessageDialogHandler>(std::move(recorder));
        const QString path = m_db.path();
        m_conexao = std::make_unique<app::MainConnection>([path] { return path; }, [] { return false; });
    }

    // values must hold at least seven entries, one per kColumns in that order. MEXER is always
    // written as 2016.
    void insertClient(const QVariantList& values)
    {
        QList<testsupport::TestDatabase::Column> columns{{QStringLiteral("MEXER"), QStringLiteral("2016")}};
        for (int i = 0; i < kColumns.size(); ++i)
            columns.append({kColumns.at(i), values.at(i)});
        m_db.insert(QStringLiteral("CADCLI"), columns);
    }

    // Reads only the first CADCLI row and returns an empty list when there is none. A NULL column
    // comes back as "<null>", so it can be told apart from an empty string.
    QStringList stored()
    {
        auto q = m_db.connection().query(QStringLiteral("SELECT ") + kColumns.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM CADCLI"));
        q.execute();
        QStringList values;
        if (q.next())
            for (int i = 0; i < kColumns.size(); ++i)
                values.append(q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        q.close();
        return values;
    }

    static QList<bool> ticks(const TFrmOpcoes& d)
    {
        return {d.CkTCEQV_ZIPAR->Checked(),     d.CkTCEQV_PLANOCONTA->Checked(), d.CkTCEQV_DOTACAO->Checked(),
                d.CkTCEQV_REGAOC->Checked(),    d.CkTCEQV_LICITACAO->Checked(),
                d.CkTCEQV_FORNCONTRATO->Checked()};
    }

    // Members are destroyed in reverse order, so the connection goes first, then the message
    // handler, and the database last.
    testsupport::TestDatabase m_db;
    platform::RecordingPrompter* m_recorder = nullptr;
    std::unique_ptr<platform::ui::ScopedMessageDialogHandler> m_messages;
    std::unique_ptr<app::MainConnection> m_conexao;
};

TEST_F(OptionsDialogTest, LooksAsTheSystemShowsIt)
{
    TFrmOpcoes dialog(*m_conexao);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Opções"));
    QStringList items;
    for (int i = 0; i < dialog.CbTCEQV_EXTRA->count(); ++i)
        items.append(dialog.CbTCEQV_EXTRA->itemText(i) + u'=' + dialog.CbTCEQV_EXTRA->itemData(i).toString());
    // Each item's data is the value stored in TCEQV_EXTRA, from 0 to 2.
    EXPECT_EQ(items, QStringList({QStringLiteral("PELO DESDOBRAMENTO DO SUBTIPO=0"),
                                  QStringLiteral("PELO HISTORICO (FORMA ANTIGA)=1"),
                                  QStringLiteral("PELA DESCRIÇÃO=2")}));
    EXPECT_EQ(dialog.CkTCEQV_ZIPAR->Caption(), QStringLiteral("Zipar Arquivos Gerados "));
    EXPECT_EQ(dialog.CkTCEQV_PLANOCONTA->Caption(), QStringLiteral("Gerar Arquivos do Plano de Contas"));
    EXPECT_EQ(dialog.CkTCEQV_DOTACAO->Caption(), QStringLiteral("Preservar Dotação Antiga"));
    EXPECT_EQ(dialog.CkTCEQV_REGAOC->Caption(), QStringLiteral("Faz Registro 93 da AOC (Marcar somente p/ Prefeitura)"));
    EXPECT_EQ(dialog.CkTCEQV_LICITACAO->Caption(), QStringLiteral("Gerar Arquivos da Licitação"));
    EXPECT_EQ(dialog.CkTCEQV_FORNCONTRATO->Caption(), QStringLiteral("Validar Códigos dos Fornecedores no Contrato"));
    EXPECT_EQ(dialog.BtnOk->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(dialog.BtnCancel->text(), QStringLiteral("&Cancelar"));
}

TEST_F(OptionsDialogTest, ShowsTheOptionsOfCadcliAndSavesWhatTheUserTicked)
{
    // EXTRA "2" selects "PELA DESCRIÇÃO". The flags 1,0,1,0,1,0 show as ticks
    // true,false,true,false,true,false.
    insertClient({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                  QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")});
    TFrmOpcoes dialog(*m_conexao);
    dialog.show();
    EXPECT_EQ(dialog.CbTCEQV_EXTRA->currentText(), QStringLiteral("PELA DESCRIÇÃO"));
    EXPECT_EQ(ticks(dialog), QList<bool>({true, false, true, false, true, false}));

    // Index 1 stores "1". The clicks flip ZIPAR from 1 to 0, REGAOC from 0 to 1, and FORNCONTRATO
    // from 0 to 1. The untouched DOTACAO and LICITACAO keep 1, and PLANOCONTA keeps 0.
    dialog.CbTCEQV_EXTRA->setCurrentIndex(1);
    dialog.CkTCEQV_ZIPAR->Click();
    dialog.CkTCEQV_REGAOC->Click();
    dialog.CkTCEQV_FORNCONTRATO->Click();
    dialog.BtnOk->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                     QStringLiteral("1")}));
    // A successful save leaves no open transaction and shows no message box.
    EXPECT_FALSE(m_conexao->inTransaction());
    EXPECT_TRUE(m_recorder->requests().empty());
}

TEST_F(OptionsDialogTest, AnythingButOneShowsUntickedAndIsStoredAsZero)
{
    // Only an exact "1" ticks a box: "", "S", NULL, "T", " " and "0" all show unticked. An empty
    // EXTRA selects index 0. Ok writes "0" everywhere except REGAOC's "1".
    insertClient({QStringLiteral(""), QStringLiteral("S"), QVariant(), QStringLiteral("T"), QStringLiteral("1"),
                  QStringLiteral(" "), QStringLiteral("0")});
    TFrmOpcoes dialog(*m_conexao);
    dialog.show();
    EXPECT_EQ(dialog.CbTCEQV_EXTRA->currentText(), QStringLiteral("PELO DESDOBRAMENTO DO SUBTIPO"));
    EXPECT_EQ(ticks(dialog), QList<bool>({false, false, false, true, false, false}));
    dialog.BtnOk->click();
    EXPECT_EQ(stored(), QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                     QStringLiteral("0")}));
}

TEST_F(OptionsDialogTest, OkWithoutChangesLeavesTheDatabaseAsItWas)
{
    insertClient({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                  QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")});
    // The snapshot of every table is compared after Ok, so even a rewrite with identical values
    // must leave the dump unchanged.
    const QString before = testsupport::dumpTables(m_db.connection());
    TFrmOpcoes dialog(*m_conexao);
    dialog.show();
    dialog.BtnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(testsupport::dumpTables(m_db.connection()), before);
}

TEST_F(OptionsDialogTest, CancelSavesNothing)
{
    insertClient({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    TFrmOpcoes dialog(*m_conexao);
    dialog.show();
    dialog.CkTCEQV_ZIPAR->Click();
    dialog.CbTCEQV_EXTRA->setCurrentIndex(2);
    // Cancel discards both the changed tick and the combo change, and the database keeps its seven
    // zeros.
    dialog.BtnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(stored(), QStringList(7, QStringLiteral("0")));

    // Shown again, it reads the database anew.
    dialog.show();
    EXPECT_FALSE(dialog.CkTCEQV_ZIPAR->Checked());
    EXPECT_EQ(dialog.CbTCEQV_EXTRA->currentIndex(), 0);
}

TEST_F(OptionsDialogTest, AFailedSaveIsReportedAndTheDialogStaysOpenWithWhatWasTyped)
{
    insertClient({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    // The trigger raises its exception before any update of CADCLI, so the dialog's save fails
    // with that exception's text.
    m_db.connection().executeImmediate(QStringLiteral("CREATE EXCEPTION CADCLI_BLOQUEADO 'Cadastro do cliente bloqueado'"));
    m_db.connection().executeImmediate(QStringLiteral(
        "CREATE TRIGGER CADCLI_BLOQUEIO FOR CADCLI ACTIVE BEFORE UPDATE AS BEGIN EXCEPTION CADCLI_BLOQUEADO; END"));

    TFrmOpcoes dialog(*m_conexao);
    dialog.show();
    dialog.CkTCEQV_LICITACAO->Click();
    dialog.BtnOk->click();

    // After the failure, the dialog stays open with LICITACAO still ticked. Exactly one message
    // carries the exception text, the row is unchanged, and no transaction is left open.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_recorder->requests().size(), 1u);
    EXPECT_TRUE(m_recorder->last().text.contains(QStringLiteral("Cadastro do cliente bloqueado")))
        << m_recorder->last().text.toStdString();
    EXPECT_TRUE(dialog.CkTCEQV_LICITACAO->Checked());
    EXPECT_EQ(stored(), QStringList(7, QStringLiteral("0")));
    EXPECT_FALSE(m_conexao->inTransaction());
}

// With no CADCLI row, Ok shows one message and keeps the dialog open, instead of closing as if the
// save worked.
TEST_F(OptionsDialogTest, WithoutAClientRowTheSaveFailsInsteadOfReportingSuccess)
{
    TFrmOpcoes dialog(*m_conexao);
    dialog.show();
    dialog.CkTCEQV_ZIPAR->Click();
    dialog.BtnOk->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(m_recorder->requests().size(), 1u);
}

TEST_F(OptionsDialogTest, TheUnitGlobalHoldsTheDialogWhileItIsShown)
{
    insertClient({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    bool seen = false;
    // With a zero delay, this runs once the modal loop of executar is running. It sees FrmOpcoes
    // set and visible, ticks DOTACAO, and presses Ok. After executar returns, the global is null
    // again and stored().at(3), the DOTACAO column, holds "1".
    QTimer::singleShot(0, [&] {
        seen = generation::FrmOpcoes && generation::FrmOpcoes->isVisible();
        if (generation::FrmOpcoes) {
            generation::FrmOpcoes->CkTCEQV_DOTACAO->Click();
            generation::FrmOpcoes->BtnOk->click();
        }
    });
    TFrmOpcoes::executar(*m_conexao);
    EXPECT_TRUE(seen);
    EXPECT_EQ(generation::FrmOpcoes, nullptr);
    EXPECT_EQ(stored().at(3), QStringLiteral("1"));
}

} // namespace
