/*
 * Checks the adjustment hook that FazAjustes runs through the engine. Settlements are numbered
 * only for the run's entity and only within the window's dates. A window date that is not a real
 * date ends the run with a ConversionError.
 */
#include "generation/FazAjustes.h"

#include "GenerationFixture.h"
#include "platform/text/Currency.h"

namespace {

using platform::Currency;

class FazAjustesHookTest : public gentest::GenerationTest
{
protected:
    // Records one settled expense for the key: an expense on sheet 1 and a settlement of 50.00
    // (5000 cents), both dated 2016-03-day.
    void settle(int pkemp, int day)
    {
        m_db->execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, TPEM) VALUES (?, 1, ?, 'OR')"),
                      {pkemp, QDate(2016, 3, day)});
        m_db->execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (?, 1, ?, ?, 'RECIBO')"),
                      {pkemp, QDate(2016, 3, day), QVariant::fromValue(Currency::fromCents(5000))});
    }
    // Reads the document number the view shows for the key, or a null QVariant when the view has
    // no row for it.
    QVariant numero(int pkemp)
    {
        auto q = m_db->query(QStringLiteral("SELECT NUMERODOC FROM VIEWLIQ WHERE PKEMP = ?"));
        q.execute({pkemp});
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.close();
        return v;
    }
};

// The run's hook works on the data module's connection, for the run's entity
// and month, within the period edits of the window.
TEST_F(FazAjustesHookTest, CorrectsForTheRunsEntityMonthAndPeriodEdits)
{
    insertClient();
    m_db->execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 2, 'N')"));
    settle(10, 5);
    // Settled on 25 March, after the window's end of 20 March, so this one must stay unnumbered.
    settle(11, 25);
    prepareMonthly(2, 3);
    m_host.datIni = QStringLiteral("01.03.2016");
    m_host.datFim = QStringLiteral("20.03.2016");

    generation::AjustesBaseDados().FazAjustes(*m_engine);

    EXPECT_EQ(numero(10), QVariant(1600000001LL));
    EXPECT_TRUE(numero(11).isNull());
}

TEST_F(FazAjustesHookTest, APeriodEditThatIsNoDateStopsTheRun)
{
    insertClient();
    prepareMonthly(2, 3);
    // February has no 31st, so the window's end cannot be read as a date.
    m_host.datFim = QStringLiteral("31.02.2016");
    EXPECT_THROW(generation::AjustesBaseDados().FazAjustes(*m_engine), platform::ConversionError);
}

} // namespace
