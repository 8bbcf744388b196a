// The month of the client row's exercise as a range on the date column: the
// first and last days of the month are in, the days around it and the same
// month of another year are out; from 1 January up to the month for the
// statements that balance the year.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "statements/Condicoes.h"

using namespace statements;

namespace {

class CondicoesPeriodoTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient(); // exercise 2016
        const QDate dias[] = {{2015, 6, 15}, {2016, 1, 1},  {2016, 5, 31}, {2016, 6, 1},
                              {2016, 6, 30}, {2016, 7, 1},  {2016, 12, 31}, {2017, 1, 1}};
        int nlanc = 0;
        for (const QDate& d : dias)
            sql(QStringLiteral("INSERT INTO RECEIT (NLANC, DTLAN) VALUES (?, ?)"), {++nlanc, d});
    }

    // The days of the entries the condition keeps, in order.
    QStringList dias(const QString& condicao, const QList<QPair<QString, QVariant>>& valores)
    {
        platform::ClientDataSet q(QStringLiteral("CdsDias"));
        q.setProvider(&app::DM->provider());
        Consulta c;
        c << QStringLiteral("SELECT DTLAN FROM RECEIT WHERE ") + condicao + QStringLiteral(" ORDER BY DTLAN");
        c.valores = valores;
        c.abre(q);
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("DTLAN")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        q.close();
        return out;
    }
};

TEST_F(CondicoesPeriodoTest, MonthOfTheExerciseAndTheYearUpToIt)
{
    const struct
    {
        int mes;
        bool desdeJaneiro;
        QStringList esperado;
    } casos[] = {
        {6, false, {"01/06/2016", "30/06/2016"}},
        {1, false, {"01/01/2016"}},
        {12, false, {"31/12/2016"}},
        {6, true, {"01/01/2016", "31/05/2016", "01/06/2016", "30/06/2016"}},
        {12, true, {"01/01/2016", "31/05/2016", "01/06/2016", "30/06/2016", "01/07/2016", "31/12/2016"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mes).arg(c.desdeJaneiro).toStdString());
        EXPECT_EQ(dias(mesDoExercicioSql(QStringLiteral("DTLAN"), QStringLiteral(":MES"), c.desdeJaneiro),
                       {{QStringLiteral("MES"), c.mes}}),
                  c.esperado);
    }
}

TEST_F(CondicoesPeriodoTest, HubMonthBindsItsOwnValue)
{
    const ContextoImpressao k = statementstest::contextoMes(6);
    const Condicao c = condicaoMesAno(k, QStringLiteral("DTLAN"));
    EXPECT_FALSE(c.sql.contains(QStringLiteral("extract"), Qt::CaseInsensitive));
    EXPECT_EQ(dias(c.sql, c.valores), (QStringList{"01/06/2016", "30/06/2016"}));
}

} // namespace
