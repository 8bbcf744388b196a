#include "files/FileBytes.h"
#include "PlanningFixture.h"
#include "demo/DemoData.h"
#include "demo/DemoEntidades.h"

#include <QDir>
#include <map>
#include <zip.h>

using namespace gentest;

namespace {

const QString kComAdvertencias =
    QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");


struct PlanningFile
{
    const char* name;
    int width;
};
// The planning return in the order of the run, with each file's line width.
const PlanningFile kFiles[] = {
    {"IDE.TXT", 32},      {"ORGAO.TXT", 23},    {"ISI2016.TXT", 534}, {"UOC2016.TXT", 64},
    {"LPP2016.TXT", 318}, {"PRO2016.TXT", 423}, {"AMP2016.TXT", 608}, {"LDO2016.TXT", 318},
    {"LOC2016.TXT", 318}, {"REC2016.TXT", 136}, {"DSP2016.TXT", 49},
};

// A planning run on the demo municipality, as the window starts it: the
// installation holds the court's reference tables of the repository (as the
// demo installs them) and the organ table of the municipality.
class PlanningRun : public PlanningTest
{
protected:
    void SetUp() override
    {
        PlanningTest::SetUp();
        demo::fillDatabase(*m_db, {2016, scale()});
        const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
        const QStringList tables = data.entryList({QStringLiteral("*.xml")}, QDir::Files);
        ASSERT_FALSE(tables.isEmpty()) << "no reference tables in " << data.path().toStdString();
        // The repository's tables in place of the small ones of the other tests.
        for (const QString& small : QDir(m_reference).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(m_reference + small));
        for (const QString& table : tables) {
            ASSERT_TRUE(QFile::copy(data.filePath(table), m_reference + table)) << table.toStdString();
        }
        auto q = m_db->query(QStringLiteral("SELECT COD_MUNIC FROM CADCLI"));
        q.execute();
        ASSERT_TRUE(q.next());
        m_municipio = q.value(0).toString();
        q.close();
        m_engine->context().CodMunic = m_municipio;
        // Every entity's organ with its type, as the demo installation lists them.
        std::vector<std::pair<QString, QString>> organs;
        auto entities = m_db->query(QStringLiteral("SELECT CODAUDESP, TIPO_TCE FROM TABEMPRESA ORDER BY CODAUDESP"));
        entities.execute();
        while (entities.next())
            organs.emplace_back(entities.value(0).toString(), entities.value(1).toString());
        entities.close();
        writeOrgans(organs);

        m_host.tipo = {QStringLiteral("SUBANEXO I - PPA - LDO - LOA"), 0};
        m_host.tipoEnt = {QString(), -1};
        m_host.mes = {QString(), -1};
        m_host.orgao.clear();
        m_host.unidade.clear();
        m_host.tickAvailable(GenerationType::Planejamento);
    }

    void setZip(bool on)
    {
        exec(QStringLiteral("UPDATE CADCLI SET TCEQV_ZIPAR = ?"), {on ? QStringLiteral("1") : QStringLiteral("0")});
    }
    QString folder() const { return m_output + QStringLiteral("PPA_LDO_LOA/"); }

    // The log's rows by status, file and item, with how often each occurs.
    std::map<QString, int> logSummary()
    {
        std::map<QString, int> out;
        for (const QString& row : logRows().rows)
            ++out[row.section(u'|', 0, 2)];
        return out;
    }

    // The law documents the planning run looks for, in its folder.
    void putLawDocuments()
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        for (const char* lei : {"LDO", "LOA", "PPA"}) {
            QFile doc(folder() + QString::fromLatin1(lei) + m_municipio.right(3) + QStringLiteral("16.doc"));
            ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        }
    }

    // The demo municipality's size.
    virtual int scale() const { return 1; }

    QString m_municipio;
};


} // namespace

TEST_F(PlanningRun, TheDemoGivesElevenFilesWithRecordsOfTheirWidthAndTrailers)
{
    setZip(false);

    m_engine->BtnConfirmaClick(m_host);

    QStringList written;
    for (const PlanningFile& f : kFiles) {
        const QString name = QString::fromLatin1(f.name);
        written.append(name);
        const bool ide = name == QStringLiteral("IDE.TXT");
        EXPECT_TRUE(wellFormed(name, f.width, !ide));
        // Records, and (but for IDE) the trailer after them.
        EXPECT_GE(file(name).count("\r\n"), ide ? 1 : 2) << f.name;
    }
    written.sort();
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name), written);

    QStringList captions;
    for (const FakeHost::Row& row : m_host.rows)
        captions.append(row.caption);
    QStringList inOrder;
    for (const PlanningFile& f : kFiles)
        inOrder.append(QString::fromLatin1(f.name));
    EXPECT_EQ(captions, inOrder);

    // The demo's revenue codes have ten digits ending in 0: the court's nine
    // digits say all of them, nothing is logged. The law documents are not in
    // the folder: three warnings.
    const QString sufixo = m_municipio.right(3) + QStringLiteral("16");
    const std::map<QString, int> expected = {
        {QStringLiteral("ADVERTENCIA|LDO2016.TXT|Arquivo \"LDO") + sufixo + QStringLiteral(".DOC\" da LDO"), 1},
        {QStringLiteral("ADVERTENCIA|LDO2016.TXT|Arquivo \"LOA") + sufixo + QStringLiteral(".DOC\" da LOA"), 1},
        {QStringLiteral("ADVERTENCIA|LDO2016.TXT|Arquivo \"PPA") + sufixo + QStringLiteral(".DOC\" da PPA"), 1},
    };
    EXPECT_EQ(logSummary(), expected) << logRows().rows.join(u'\n').toStdString();
    EXPECT_EQ(m_host.messages(), QStringList{kComAdvertencias});

    auto q = m_db->query(QStringLiteral("SELECT MODULO, EMPRESA, EXERCICIO, MES_REF, ESTADO, OBS FROM "
                                        "LOG_PRESTACAO_CONTAS"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("DUDOD"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 2016);
    EXPECT_TRUE(q.isNull(3));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("QV"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("TIPOBAL: ; Arquivos Gerados: SUBANEXO I - PPA - LDO - LOA;"));
    EXPECT_FALSE(q.next());
}

TEST_F(PlanningRun, WithTheLawDocumentsNothingIsLogged)
{
    setZip(false);
    putLawDocuments();

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_TRUE(logSummary().empty()) << logRows().rows.join(u'\n').toStdString();
}

TEST_F(PlanningRun, WithTheZipOptionTheFolderIsPackedAndTheTextFilesGo)
{
    setZip(true);

    m_engine->BtnConfirmaClick(m_host);

    const QString archive = folder() + QStringLiteral("PPA_LDO_LOA.ZIP");
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*.TXT")}, QDir::Files).isEmpty());
    const std::map<QString, QByteArray> entries = zipEntries(archive);
    QStringList names;
    for (const auto& [name, bytes] : entries)
        names.append(name);
    QStringList expected;
    for (const PlanningFile& f : kFiles)
        expected.append(QString::fromLatin1(f.name));
    expected.sort();
    EXPECT_EQ(names, expected);
    ASSERT_TRUE(entries.count(QStringLiteral("DSP2016.TXT")));
    EXPECT_TRUE(entries.at(QStringLiteral("DSP2016.TXT")).endsWith("\r\n"));
    EXPECT_EQ(m_host.messages(), QStringList{kComAdvertencias});
}

// A municipality a few times the demo's (QV_DEMO_ESCALA tries a larger one by
// hand): a plan of as many actions and budget lines, whose run writes them all
// and logs nothing with the law documents in place.
class PlanningRunAtScale : public PlanningRun
{
protected:
    int scale() const override
    {
        const int fromEnvironment = qEnvironmentVariableIntValue("QV_DEMO_ESCALA");
        return fromEnvironment > 1 ? fromEnvironment : 3;
    }
};

TEST_F(PlanningRunAtScale, ALargerPlanWritesEveryFileAndLogsNothing)
{
    setZip(false);
    putLawDocuments();

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_TRUE(logSummary().empty()) << logRows().rows.join(u'\n').toStdString();
    for (const PlanningFile& f : kFiles)
        EXPECT_TRUE(wellFormed(QString::fromLatin1(f.name), f.width, QByteArray(f.name) != "IDE.TXT")) << f.name;
    // One action record per action of the plan, each time the small town's
    // six and the two of each entity the larger municipality registers after
    // the health fund.
    const int perTime = 6 + 2 * (demo::kEscalaEntities - 3);
    auto actions = m_db->query(QStringLiteral("SELECT COUNT(*) FROM PPA_ACOES WHERE TIPO_LANC IN ('NV', 'IN')"));
    actions.execute();
    ASSERT_TRUE(actions.next());
    EXPECT_EQ(actions.value(0).toInt(), perTime * scale());
    EXPECT_GE(file(QStringLiteral("AMP2016.TXT")).count("\r\n"), perTime * scale());
}
