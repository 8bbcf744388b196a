#include "files/FileBytes.h"
#include "GenerationFixture.h"
#include "demo/DemoData.h"
#include "demo/TipoOrgao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QHash>

using namespace gentest;

namespace {

// The commitment and settlement files of a monthly run of the demo, entity by
// entity: every file written, every line of its file's width, each ending in
// its trailer, and nothing in the log.
class CommitmentFilesDemo : public GenerationTest
{
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        installReferenceTables();
        demo::fillDatabase(*m_db, {2016, 1});
    }

    QStringList logRows()
    {
        platform::ClientDataSet& t = m_engine->CdsLog();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (const char* f : {"STATUS", "TIPOARQUIVO", "ARQUIVO", "REGISTRO", "DESCRICAO"})
                cells.append(t.fieldByName(QString::fromLatin1(f)).asString().trimmed());
            out.append(cells.join(u'|'));
        }
        return out;
    }
};

struct File
{
    const char* code;
    int width;
};
const File kFiles[] = {{"EMP", 979}, {"ANL", 349}, {"EOC", 77}, {"LQD", 357}, {"ALQ", 242}, {"OPS", 428}, {"AOP", 391}};

} // namespace

TEST_F(CommitmentFilesDemo, TheFundsJuneHasRecordsOfEveryWidthAndACleanLog)
{
    prepareMonthly(3, 6);
    m_host.orgao = QStringLiteral("03");
    m_host.unidade = QStringLiteral("01");
    for (const File& f : kFiles)
        m_engine->runWriter(generation::GenerationType::Balancete, QString::fromLatin1(f.code));
    for (const File& f : kFiles) {
        const QByteArray bytes = fileBytes(m_engine->context().PathTXT + QString::fromLatin1(f.code) + "0616.TXT");
        const QList<QByteArray> lines = bytes.split('\n');
        ASSERT_GE(lines.size(), 2) << f.code;
        EXPECT_TRUE(lines.last().isEmpty()) << f.code;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i].size(), f.width + 1) << f.code << " line " << i + 1;
        EXPECT_TRUE(lines[lines.size() - 2].startsWith("99")) << f.code;
        if (QByteArray(f.code) != "EOC") {
            EXPECT_GT(lines.size(), 3) << f.code << " has records";
        }
    }
    EXPECT_EQ(logRows().join(u'\n').toStdString(), "");
}

// The demo's chart has no two accounts whose codes complete with zeros to the
// same code, so the fund's June declares in PCT, as analytic accounts, every
// account its journal file posts to, and logs no account.
TEST_F(CommitmentFilesDemo, TheFundsJuneDeclaresEveryAccountOfItsJournalInThePct)
{
    QHash<QString, QStringList> porCodigo; // the code without its trailing zeros: the accounts
    platform::db::Query q = m_db->query(QStringLiteral("SELECT DISTINCT BALCO FROM CONPLA_TCE"));
    q.execute();
    while (q.next()) {
        const QString balco = q.value(0).toString().trimmed();
        QString codigo = balco;
        while (codigo.endsWith(u'0'))
            codigo.chop(1);
        porCodigo[codigo].append(balco);
    }
    q.close();
    for (auto it = porCodigo.constBegin(); it != porCodigo.constEnd(); ++it)
        EXPECT_EQ(it.value().size(), 1) << it.value().join(u' ').toStdString();

    demo::writeTipoOrgao(*m_db, m_data);
    prepareMonthly(3, 6);
    m_host.orgao = QStringLiteral("03");
    m_host.unidade = QStringLiteral("01");
    m_engine->context().options.gerarPlanoConta = true;
    m_engine->runWriter(generation::GenerationType::Balancete, QStringLiteral("PCT"));
    m_engine->runWriter(generation::GenerationType::Balancete, QStringLiteral("LNC"));
    QHash<QByteArray, QByteArray> declaradas; // CodConta: TipoConta
    for (const QByteArray& l : fileBytes(m_engine->context().PathTXT + QStringLiteral("PCT0616.TXT")).split('\n'))
        if (l.startsWith("12"))
            declaradas.insert(l.mid(4, 30), l.mid(168, 1));
    int lancadas = 0;
    for (const QByteArray& l : fileBytes(m_engine->context().PathTXT + QStringLiteral("LNC0616.TXT")).split('\n')) {
        if (!l.startsWith("11"))
            continue;
        ++lancadas;
        EXPECT_EQ(declaradas.value(l.mid(17, 30)), QByteArray("A")) << l.mid(17, 30).constData();
    }
    EXPECT_GT(lancadas, 0);
    // No account of the chart is lost or left without its court code.
    const QStringList contas = logRows().filter(QStringLiteral("|CodConta|"), Qt::CaseInsensitive);
    EXPECT_EQ(contas.join(u'\n').toStdString(), "");
}
