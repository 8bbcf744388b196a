/*
 * Tests the "Categ.Econ.de Restos a Pagar" window against a test database. The fixture seeds one
 * entity-1 expense sheet and one 2015 commitment carried as unpaid. Each test opens the window
 * through the registry, queues the answer to the next confirmation box, clicks a button and then
 * checks the box texts and the stored rows. Changes reach the database only through Gravar
 * (BtnConfirmaClick).
 */
#include "RegistryFixture.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UCatec2012.h"
#include "platform/data/ClientDataSet.h"

#include <QComboBox>
#include <QDate>

using configuration::ui::TFrmCatec2012;
using platform::ModalResult;

namespace {

class Catec2012 : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Sheet 10 of entity 1 is the sheet the commitment below points to.
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (10, 1, '321110000')"));
        // CATEC_ANT2 ends in "01", so the zeroing test can see its last two digits turn into "00".
        execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, VADEM, TPEM_RESTO, ANO_RESTO, "
                               "CATEC_ANT, CATEC_ANT2) VALUES (1, 100, '2015-03-01', 10, 50, 'OR', '2015', "
                               "'3.3.90.39.01', '33903901')"));
    }
    TFrmCatec2012* janela() { return openItem<TFrmCatec2012>(QStringLiteral("Categ.Econ.de Restos a Pagar")); }
};

} // namespace

TEST_F(Catec2012, ZeroedSubElementsAreSavedByGravar)
{
    TFrmCatec2012* w = janela();
    ASSERT_NE(w, nullptr);
    // Choosing entity 1 is what loads the commitments into CdsRestos.
    w->ComboTipoENT()->setCurrentIndex(w->ComboTipoENT()->findData(1));
    ASSERT_EQ(w->CdsRestos().recordCount(), 1);
    // The queued Yes answers the "Confirma início do processo ?" box that BtnZerarClick asks
    // first.
    m_boxes->queue(ModalResult::Yes);
    w->BtnZerarClick();
    EXPECT_EQ(m_boxes->requests().at(0).text, QStringLiteral("Confirma início do processo ?"));
    EXPECT_EQ(m_boxes->requests().at(0).caption, QStringLiteral("Zerar Subelementos da Categoria da Despesa !"));
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!"));
    // Zeroing changes only the dataset, so the stored value is still "33903901" before Gravar.
    EXPECT_EQ(rows(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES")), QStringList({"33903901"}));
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Salvo com sucesso!"));
    // After Gravar, "33903901" is stored as "33903900".
    EXPECT_EQ(rows(QStringLiteral("SELECT CATEC_ANT2 FROM DESPES")), QStringList({"33903900"}));
}

TEST_F(Catec2012, OriginalValuesFromLastYearOrTheMissingBaseNamed)
{
    TFrmCatec2012* w = janela();
    ASSERT_NE(w, nullptr);
    m_boxes->queue(ModalResult::Yes);
    // With no previous-year database yet, the window reports the missing base and names its path.
    w->BtnOriginalClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Base de 2015 não encontrada. \rErro: ") +
                                        m_installation->previousDatabasePath());

    // The previous-year connection exists only inside this block, before the window reads that
    // base.
    m_installation->createPreviousDatabase();
    {
        platform::db::Connection passado(m_installation->previousDatabasePath(), testsupport::TestDatabase::password());
        passado.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE')"));
        passado.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (7, 1, '321110000')"));
        passado.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, TPEM, VADEM) VALUES (9, 100, 7, 'OR', 1234.5)"));
    }
    m_boxes->queue(ModalResult::Yes);
    w->BtnOriginalClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!"));
    w->BtnConfirmaClick();
    // The previous year's VADEM 1234.5 is saved as VAORIGINAL and read back with two decimals.
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST(VAORIGINAL AS VARCHAR(20)) FROM DESPES")), QStringList({"1234.50"}));
}
