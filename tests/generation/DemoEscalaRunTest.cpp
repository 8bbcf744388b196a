#include "ChecksFixture.h"
#include "GenerationFixture.h"
#include "demo/DemoData.h"
#include "demo/TipoOrgao.h"
#include "generation/FazAjustes.h"
#include "generation/FonteRecursoComparativo.h"
#include "generation/VerificaConfiguracao.h"
#include "generation/WriterRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <iostream>

using namespace gentest;

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados com Sucesso!");

// The whole monthly return of a larger municipality of the demo, run as the
// window runs it: the configuration checks, the database corrections and the
// cross-check of the real run, every built file ticked. QV_DEMO_ESCALA gives
// the scale to try by hand (10, 100); the suite runs scale 2.
class DemoEscalaRun : public GenerationTest
{
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        installReferenceTables();
        const int fromEnvironment = qEnvironmentVariableIntValue("QV_DEMO_ESCALA");
        m_scale = fromEnvironment >= 1 ? fromEnvironment : 2;
        QElapsedTimer fill;
        fill.start();
        demo::fillDatabase(*m_db, {2016, m_scale});
        m_fillMs = fill.elapsed();
        demo::writeTipoOrgao(*m_db, m_data);
        m_engine->setConfigurationChecks(std::make_unique<generation::VerificaConfiguracao>());
        m_engine->setDatabaseCorrections(std::make_unique<generation::AjustesBaseDados>());
        m_engine->setCrossCheckSetup(std::make_unique<generation::FonteRecursoComparativo>(*m_engine));
        m_db->execute(QStringLiteral("UPDATE CADCLI SET TCEQV_ZIPAR = '0'"));
    }

    QString value(const QString& sql, const QVariantList& values = {})
    {
        auto q = m_db->query(sql);
        q.execute(values);
        return q.next() ? q.value(0).toString() : QString();
    }

    // A monthly run of the entity's month with every built file ticked.
    void runMonth(int entity, int month)
    {
        const QString name = value(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {entity});
        m_host.tipoEnt = {QStringLiteral("%1 - ").arg(entity, 4, 10, QChar(u'0')) + name, entity - 1};
        const QDate start(2016, month, 1);
        m_host.mes = {QStringLiteral("%1 - MÊS").arg(month, 2, 10, QChar(u'0')), month - 1};
        // The organ and unit as the window shows them, from the entity's codes.
        m_host.orgao = value(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"), {entity})
                           .rightJustified(2, u'0');
        m_host.unidade = value(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA WHERE EMPRESA = ?"), {entity})
                             .rightJustified(2, u'0');
        m_host.datIni = start.toString(QStringLiteral("dd.MM.yyyy"));
        m_host.datFim = start.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
        m_host.tickAvailable(GenerationType::Balancete);
        QElapsedTimer run;
        run.start();
        m_engine->BtnConfirmaClick(m_host);
        std::cout << "scale " << m_scale << ", entity " << entity << ", month " << month << ": " << run.elapsed()
                  << " ms" << std::endl;
    }

    int m_scale = 2;
    qint64 m_fillMs = 0;
};

} // namespace

// The chamber's and the fund's June (the prefecture's June logs problems of
// the small town's own rows at every scale).
TEST_F(DemoEscalaRun, TheChambersAndTheFundsJuneWriteEveryFileWithACleanLog)
{
    std::cout << "demo at scale " << m_scale << " filled in " << m_fillMs << " ms" << std::endl;
    generation::RunContext june;
    june.type = GenerationType::Balancete;
    june.Exerc = QStringLiteral("2016");
    june.MesAno = QStringLiteral("0616");
    QStringList expected;
    for (const generation::WriterEntry& entry : generation::registry::writers(GenerationType::Balancete))
        if (entry.built())
            expected.append(entry.fileName(june) + QStringLiteral(".TXT"));
    expected.sort();
    for (int entity : {2, 3, 4, 10}) {
        // Each run's files, not those an earlier entity's run left.
        QDir(m_output + QStringLiteral("BALANCETE/")).removeRecursively();
        const qsizetype shown = m_host.messages().size();
        runMonth(entity, 6);
        EXPECT_EQ(m_host.messages().mid(shown), QStringList{kSucesso}) << entity;
        EXPECT_EQ(checkstest::summary(checkstest::logRows(*m_engine)).join(u'\n').toStdString(), "") << entity;
        EXPECT_EQ(QDir(m_output + QStringLiteral("BALANCETE/"))
                      .entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name),
                  expected)
            << entity;
    }
}
