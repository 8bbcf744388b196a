/*
 * Tests the "Comparar Contas" window, which lists this year's bank accounts in CdsCon and last
 * year's in CdsCon2 and lets the user edit the CLASSPI class. The same three accounts are written
 * into both databases. This year's base takes them under SALDOINICIAL and the previous-year base
 * under SALDO. The tests cover a save, a missing previous-year base and the refusal outside the
 * 2016 exercise.
 */
#include "RegistryFixture.h"
#include "configuration/ui/UCompararContaBancaria.h"
#include "platform/data/ClientDataSet.h"

using configuration::ui::TFrmCompararContaBancaria;

namespace {

class CompararContas : public configtest::RegistryFixture
{
protected:
    // Writes accounts 111 (entity 1, balance 100, class 1), 222 (entity 1, balance 0, class 3) and
    // 333 (entity 2, balance -50, no class). The balance column is spliced in with arg because a
    // placeholder cannot name a column.
    static void contas(platform::db::Connection& c, const char* saldo)
    {
        const QString sql = QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, %1, "
                                           "CLASSPI) VALUES (?, ?, '1', '00', '001', ?, ?)")
                                .arg(QString::fromLatin1(saldo));
        c.execute(sql, {QStringLiteral("111"), 1, 100, QStringLiteral("1")});
        c.execute(sql, {QStringLiteral("222"), 1, 0, QStringLiteral("3")});
        c.execute(sql, {QStringLiteral("333"), 2, -50, QVariant()});
    }
    TFrmCompararContaBancaria* janela() { return openItem<TFrmCompararContaBancaria>(QStringLiteral("Comparar Contas")); }

    // Each row becomes "CONTA|CLASSPI" with both values trimmed, so a null class gives "333|".
    static QStringList linhas(platform::ClientDataSet& ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out.append(ds.fieldByName("CONTA").asString().trimmed() + u'|' +
                       ds.fieldByName("CLASSPI").asString().trimmed());
        return out;
    }
};

} // namespace

TEST_F(CompararContas, BalancedAccountsOfBothYearsAndTheClassSaved)
{
    contas(*m_db, "SALDOINICIAL");
    m_installation->createPreviousDatabase();
    {
        platform::db::Connection passado(m_installation->previousDatabasePath(), testsupport::TestDatabase::password());
        contas(passado, "SALDO");
    }
    TFrmCompararContaBancaria* w = janela();
    ASSERT_NE(w, nullptr);
    // Zero balances are left out; by entity and balance.
    EXPECT_EQ(linhas(w->CdsCon()), QStringList({"111|1", "333|"}));
    EXPECT_EQ(linhas(w->CdsCon2()), QStringList({"111|1", "333|"}));
    // The last listed row is 333, which has no class yet. Giving it class 4 and saving leaves 111
    // and 222 unchanged in this year's DESCON.
    w->CdsCon().last();
    w->CdsCon().edit();
    w->CdsCon().fieldByName("CLASSPI").setAsString(QStringLiteral("4"));
    w->CdsCon().post();
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CONTA, CLASSPI FROM DESCON ORDER BY CONTA")),
              QStringList({"111|1", "222|3", "333|4"}));
}

TEST_F(CompararContas, MissingLastYearLeavesThisYearUsable)
{
    contas(*m_db, "SALDOINICIAL");
    TFrmCompararContaBancaria* w = janela();
    ASSERT_NE(w, nullptr);
    // Without last year's base the window warns with the path but still opens: this year's two
    // nonzero accounts are listed and CdsCon2 stays closed.
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Base de 2015 não encontrada. \rErro: ") +
                                        m_installation->previousDatabasePath());
    EXPECT_EQ(linhas(w->CdsCon()).size(), 2);
    EXPECT_FALSE(w->CdsCon2().isActive());
}

TEST_F(CompararContas, OnlyTheExercise2016)
{
    // Setting MEXER to 2017 moves the exercise out of 2016, so the window refuses and opens no
    // dataset.
    execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2017'"));
    TFrmCompararContaBancaria* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Configuração válida apenas no Exercício de 2016. "));
    EXPECT_FALSE(w->CdsCon().isActive());
}
