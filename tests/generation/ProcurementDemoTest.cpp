/*
 * Runs every procurement writer over the demo database for each entity, then checks the files'
 * layout and how many SQL statements the writers execute. runAll turns the procurement option on
 * and sets the host's orgao and unidade after preparing the monthly run, so every writer of kFiles
 * sees the same context. The layout test reads each file back by name; the statement test compares
 * connection execution counts between runs with and without processes.
 */
#include "files/FileBytes.h"
#include "GenerationFixture.h"
#include "demo/DemoData.h"
#include "platform/data/ClientDataSet.h"

using namespace gentest;

namespace {

// The procurement files of a monthly run of the demo, entity by entity.
class ProcurementDemo : public GenerationTest
{
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        installReferenceTables();
        demo::fillDatabase(*m_db, {2016, 1});
    }
    // Prepares the monthly run, turns the procurement option on and runs each writer of kFiles in
    // turn as a Balancete generation.
    void runAll(int entity, int month)
    {
        prepareMonthly(entity, month);
        m_engine->context().options.gerarLicitacao = true;
        m_host.orgao = QStringLiteral("03");
        m_host.unidade = QStringLiteral("01");
        for (const File& f : kFiles)
            m_engine->runWriter(generation::GenerationType::Balancete, QString::fromLatin1(f.code));
    }
    // Reads the DESCRICAO column of every log row.
    QStringList logRows()
    {
        platform::ClientDataSet& t = m_engine->CdsLog();
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.fieldByName(QStringLiteral("DESCRICAO")).asString());
        return out;
    }

    struct File
    {
        const char* code;
        int width;
    };
    // The record width of each file, checked against every one of its lines.
    static constexpr File kFiles[] = {{"ABL", 1034}, {"ARP", 678}, {"DMR", 35},  {"DSI", 1038}, {"HBL", 909},
                                      {"HML", 329},  {"JGL", 329}, {"PRL", 338}, {"RPL", 397}};
};

} // namespace

TEST_F(ProcurementDemo, EveryEntitysJuneHasRecordsOfEveryWidthAndACleanLog)
{
    for (int entity = 1; entity <= 3; ++entity) {
        SCOPED_TRACE(entity);
        runAll(entity, 6);
        for (const File& f : kFiles) {
            const QList<QByteArray> lines =
                fileBytes(m_engine->context().PathTXT + QString::fromLatin1(f.code) + "0616.TXT").split('\n');
            // At least one record, the trailer, and the empty piece after the final '\n'.
            ASSERT_GT(lines.size(), 2) << f.code << " has records";
            // The last piece, empty after the final '\n', is skipped; every other line is expected
            // to be one byte longer than the record width.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_EQ(lines[i].size(), f.width + 1) << f.code << " line " << i + 1;
            EXPECT_TRUE(lines[lines.size() - 2].startsWith("99")) << f.code;
        }
        // Joining the rows makes a failure print the whole log.
        EXPECT_EQ(logRows().join(u'\n').toStdString(), "");
    }
}

TEST_F(ProcurementDemo, TheStatementsOfEachWriterDoNotGrowWithItsProcesses)
{
    auto& connection = m_dm->Conexao.connection();
    // Only the second May run is counted, so statements that only a first run executes stay out of
    // the baseline.
    runAll(3, 5); // May: no process
    const auto beforeNone = connection.executionCount();
    runAll(3, 5);
    const auto none = connection.executionCount() - beforeNone;
    const auto beforeSix = connection.executionCount();
    runAll(3, 6); // June: six processes of every kind
    // June adds processes but must execute as many statements as May does with none, so no writer
    // may run a query per process.
    EXPECT_EQ(connection.executionCount() - beforeSix, none);
}
