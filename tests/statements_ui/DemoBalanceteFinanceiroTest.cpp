// The monthly financial balance sheet on the demo installation: receipts and
// payments agree to the cent in every month, for every entity and together.
#include "app/BaseDados.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "demo/DemoData.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "statements/ContextoImpressao.h"
#include "statements/monthly/Mensal_Anexo_I.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

class DemoBalanceteFinanceiro : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets a fresh installation filled with the 2016 demo data. The connection
        // closes at the end of the block, before the data module opens the same database.
        m_installation = std::make_unique<testsupport::TestInstallation>();
        {
            platform::db::Connection db(m_installation->databasePath(), testsupport::TestDatabase::password());
            demo::fillDatabase(db, {2016, 1});
        }
        // The data module gets a recording prompter and an empty callback, and its library check
        // always reports nothing missing. It is published in app::DM because the tests read the
        // provider from there.
        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
    }
    void TearDown() override
    {
        // Teardown runs in reverse order: the data module first, then the global pointer, and the
        // installation last.
        m_dm.reset();
        app::DM = nullptr;
        m_installation.reset();
    }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<app::TDM> m_dm;
};

TEST_F(DemoBalanceteFinanceiro, ReceiptsAndPaymentsAgreeEveryMonth)
{
    // The loops build 12 months times entities 0 to 3, which is 48 balances. Entity 0 keeps the
    // default option, and every other entity switches to OpcaoEntidade::Entidade.
    for (int mes = 1; mes <= 12; ++mes) {
        for (int empresa = 0; empresa <= 3; ++empresa) {
            ContextoImpressao c;
            c.exercicio = QStringLiteral("2016");
            c.mesIndex = mes - 1;
            c.EdtMes = itensMes().at(mes - 1);
            c.CodEMP = QString::number(empresa);
            if (empresa > 0)
                c.RgEntidade = OpcaoEntidade::Entidade;
            const BalanceteMensal b = montaBalanceteMensal(app::DM->provider(), c);
            // The totals are compared as two-decimal strings, so a failure message shows both
            // sides as they would print.
            EXPECT_EQ(b.receita.somaTotal().format(2, true).toStdString(),
                      b.despesa.somaTotal().format(2, true).toStdString())
                << "month " << mes << ", entity " << empresa;
            // A non-zero payment total is required, because an empty month with both sides at zero
            // would otherwise pass.
            EXPECT_FALSE(b.despesa.somaTotal().isZero());
        }
    }
}

TEST_F(DemoBalanceteFinanceiro, JuneHasEveryKindOfRow)
{
    ContextoImpressao c;
    c.exercicio = QStringLiteral("2016");
    // Index 5 is June, and EdtMes takes the matching item of itensMes.
    c.mesIndex = 5;
    c.EdtMes = itensMes().at(5);
    const BalanceteMensal b = montaBalanceteMensal(app::DM->provider(), c);
    QStringList categorias;
    for (const LinhaBalanco& l : b.receita.linhas())
        if (!categorias.contains(l.GRUPO3) && !l.GRUPO3.isEmpty())
            categorias << l.GRUPO3;
    // The list holds the distinct non-empty GRUPO3 values in the order they first appear.
    EXPECT_EQ(categorias.join(u',').toStdString(), "RECEITAS CORRENTES,DEDUÇÕES,DEPÓSITOS");
    // A function in use without commitment prints zeros.
    bool educacao = false;
    for (const LinhaBalanco& l : b.despesa.linhas())
        educacao = educacao || (l.CODIGO == u"12" && l.TOTAL && l.TOTAL->isZero());
    EXPECT_TRUE(educacao);
}

// June's transfer of 185.000,00 to the chamber is paid from a sheet without
// unit, and the fund's extra-budget receipts come to sheets without rubric:
// each is a row under its own ledger account's title, in the totals.
TEST_F(DemoBalanceteFinanceiro, JunesSheetsWithoutUnitOrRubricArePrinted)
{
    ContextoImpressao c;
    c.exercicio = QStringLiteral("2016");
    c.mesIndex = 5;
    c.EdtMes = itensMes().at(5);
    const BalanceteMensal b = montaBalanceteMensal(app::DM->provider(), c);
    const LinhaBalanco* repasse = nullptr;
    for (const LinhaBalanco& l : b.despesa.linhas())
        if (l.CODIGO == u"8801")
            repasse = &l;
    // The last row with code 8801 is kept, and it must exist before its fields are read.
    ASSERT_NE(repasse, nullptr);
    EXPECT_EQ(repasse->NOME.toStdString(), "REPASSE FINANCEIRO CONCEDIDO - DUODÉCIMO");
    // MES is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(repasse->MES.has_value());
    EXPECT_EQ(repasse->MES->format(2, true).toStdString(), "185.000,00");
    platform::Currency semRubrica;
    for (const LinhaBalanco& l : b.receita.linhas())
        if (l.GRUPO3 == u"DEPÓSITOS" && l.CODIGO.toInt() >= 4800 && l.CODIGO.toInt() < 4900 && l.MES)
            semRubrica += *l.MES;
    // The sum covers June's DEPÓSITOS rows coded 4800 to 4899 that carry a monthly amount.
    EXPECT_EQ(semRubrica.format(2, true).toStdString(), "6.500,00");
}

} // namespace
