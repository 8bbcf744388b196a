/*
 * Loads the FONTEREC_PADRAO rows for year 2016 and UF QV, once through the start-up step and once
 * directly behind a wait dialog. The second test makes the database fail partway through the load.
 * It then checks that the dialog was shown and hidden again, that the earlier rows survive and
 * that no transaction is left open.
 */
#include "configuration/ui/FontesPadrao.h"

#include "RegistryFixture.h"
#include "app/ui/UAguardeVista.h"
#include "platform/db/DatabaseError.h"

namespace {

class FontesPadrao : public configtest::RegistryFixture
{
protected:
    // Counts only the 2016/QV rows that the load writes.
    int standardRows()
    {
        return rows(QStringLiteral("SELECT COUNT(*) FROM FONTEREC_PADRAO WHERE ANO = '2016' AND UF = 'QV'"))
            .first()
            .toInt();
    }
};

} // namespace

TEST_F(FontesPadrao, TheStartUpStepLoadsTheTableBehindTheWaitDialogWithoutAsking)
{
    const app::StandardSourcesLoader loader = app::standardSourcesLoader();
    ASSERT_TRUE(loader);
    ASSERT_EQ(standardRows(), 0);
    // The loader runs with a null argument and must raise no box.
    loader(nullptr);
    EXPECT_GT(standardRows(), 92);
    EXPECT_EQ(m_boxes->count(), 0u);
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
}

TEST_F(FontesPadrao, AFailedLoadClosesTheWaitDialogAndKeepsThePreviousRows)
{
    execute(
        QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, DESCRICAO) VALUES ('2016', 'QV', '9', 'C')"));
    m_db->executeImmediate(QStringLiteral("CREATE EXCEPTION FALHA_CARGA 'carga interrompida'"));
    // The trigger raises the exception for one row in the middle of the load, so the load fails
    // after some inserts have already been made.
    m_db->executeImmediate(QStringLiteral("CREATE TRIGGER FALHA_NO_MEIO FOR FONTEREC_PADRAO BEFORE INSERT AS BEGIN "
                                          "IF (NEW.NATUREZAREC = '11120200') THEN EXCEPTION FALHA_CARGA; END"));
    app::TfrmAguardeVista aguarde;
    bool shown = false;
    // The watcher sets shown when the dialog appears, since it is hidden again by the time the
    // call returns.
    aguarde.installEventFilter(new configtest::ShowWatcher(&aguarde, &shown));
    EXPECT_THROW(configuration::ui::carregarFontesPadrao(&aguarde), platform::db::DatabaseError);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(aguarde.isVisible());
    EXPECT_EQ(rows(QStringLiteral("SELECT FONGRUPO, DESCRICAO FROM FONTEREC_PADRAO")),
              QStringList{QStringLiteral("9|C")});
    EXPECT_FALSE(m_dm->Conexao.inTransaction());
}
