/*
 * Checks Habilita_MesReferencia. It takes an entity item text, returns the month items, the
 * selected index and a diary label, and sets the context's entity code. The fixture sets TRAVA to
 * 31 March 2016 for entity 2 and to 31 December 2016 for entity 3. m_prompter records every
 * message shown, so tests can count them.
 */
#include "generation/MesReferencia.h"

#include "ChecksFixture.h"

namespace {

using checkstest::ChecksTest;

class MesReferencia : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        insertClient();
        // TRAVA is the date shown in the diary label. Entity 2 gets months 1 to 3 and entity 3
        // gets all twelve, latest first.
        exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2016-03-31' WHERE EMPRESA = 2"));
        exec(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = '2016-12-31' WHERE EMPRESA = 3"));
    }

    platform::RecordingPrompter m_prompter;
};

TEST_F(MesReferencia, TheMonthsWhoseDiaryIsClosedLatestFirst)
{
    const generation::MesesReferencia meses =
        generation::Habilita_MesReferencia(*m_engine, QStringLiteral("0002 - ENTIDADE 2"), m_prompter);
    EXPECT_TRUE(meses.reconstruida);
    EXPECT_EQ(meses.itens, (QStringList{QStringLiteral("03 - MARÇO"), QStringLiteral("02 - FEVEREIRO"),
                                        QStringLiteral("01 - JANEIRO")}));
    EXPECT_EQ(meses.selecionado, 0);
    EXPECT_EQ(meses.LabDiario, QStringLiteral("Diario finalizado em \"31/03/2016\""));
    // The code taken from "0002 - ENTIDADE 2" loses its leading zeros.
    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("2"));
    EXPECT_EQ(m_prompter.count(), 0u);

    const generation::MesesReferencia ano =
        generation::Habilita_MesReferencia(*m_engine, QStringLiteral("0003 - ENTIDADE 3"), m_prompter);
    EXPECT_EQ(ano.itens.size(), 12);
    EXPECT_EQ(ano.itens.first(), QStringLiteral("12 - DEZEMBRO"));
    // Counting down from December, index 3 is September.
    EXPECT_EQ(ano.itens.at(3), QStringLiteral("09 - SETEMBRO"));
    EXPECT_EQ(ano.itens.last(), QStringLiteral("01 - JANEIRO"));
}

TEST_F(MesReferencia, WithoutClosedDiaryTheOnlyItemSaysSo)
{
    for (const char* entidade : {"0001 - ENTIDADE 1", "0009 - NENHUMA"}) {
        const generation::MesesReferencia meses =
            generation::Habilita_MesReferencia(*m_engine, QString::fromLatin1(entidade), m_prompter);
        EXPECT_TRUE(meses.reconstruida) << entidade;
        EXPECT_EQ(meses.itens, QStringList(QStringLiteral("< SEM FINALIZAÇÃO DO DIARIO >"))) << entidade;
        EXPECT_EQ(meses.selecionado, 0) << entidade;
        EXPECT_TRUE(meses.LabDiario.isEmpty()) << entidade;
    }
    // After the loop the code is 9, so an entity without a closed diary still updates the context.
    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("9"));
}

TEST_F(MesReferencia, AnEmptyEntityChangesNothing)
{
    // Set first so the test can see that an empty item leaves the code at 2 and only shows a
    // Custom message.
    m_engine->context().setEntity(2);
    const generation::MesesReferencia meses = generation::Habilita_MesReferencia(*m_engine, QString(), m_prompter);
    EXPECT_FALSE(meses.reconstruida);
    EXPECT_EQ(meses.selecionado, 0);
    ASSERT_EQ(m_prompter.count(), 1u);
    EXPECT_EQ(m_prompter.last().text, QStringLiteral("Entidade Não Identificada!"));
    EXPECT_EQ(m_prompter.last().type, platform::MessageType::Custom);
    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("2"));
}

} // namespace
