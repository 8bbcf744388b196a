/*
 * Runs every golden case under QV_SOURCE_DIR's tests/generation/golden through golden::expectCase,
 * and checks that a case holding only caso.ini, with no query rows, makes golden::runCase throw
 * platform::Error.
 */
#include "WriterGolden.h"

#include <QDir>

// Every golden case of tests/generation/golden/<code>/<case>/ (WriterGolden.h),
// run on its own rows, without a database.
TEST(WriterGolden, EveryCaseGivesItsExpectedFileAndLog)
{
    const QDir root(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/generation/golden"));
    ASSERT_TRUE(root.exists()) << root.path().toStdString();
    int cases = 0;
    for (const QString& code : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir writer(root.filePath(code));
        for (const QString& name : writer.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            // Each failure inside expectCase is tagged with its code/case path.
            SCOPED_TRACE((code + u'/' + name).toStdString());
            golden::expectCase(code, writer.filePath(name));
            ++cases;
        }
    }
    // A wrong or empty golden folder would otherwise pass with no case run.
    EXPECT_GT(cases, 0);
}

TEST(WriterGolden, AQueryWithoutItsRowsFailsTheCase)
{
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("caso.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[CASO]\nMes=3\n");
    ini.close();
    EXPECT_THROW(golden::runCase(QStringLiteral("AAL"), dir.path()), platform::Error);
}
