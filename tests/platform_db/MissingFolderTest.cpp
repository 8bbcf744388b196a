#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

#include "db/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::db::Connection;
using platform::db::DatabaseError;

// A database of this machine that cannot be opened because its folder is not
// there carries that folder; a missing file in a folder that exists is
// another failure.
TEST(MissingDatabaseFolder, IsCarriedOnlyWhenTheFolderItselfIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/DADOS");
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/ARQ2016")));
    struct Case
    {
        const char* name;
        QString database;
        QString missingFolder;
    };
    const Case cases[] = {
        {"year folder missing", root + QStringLiteral("/ARQ2017/KLAV2017.FDB"), root + QStringLiteral("/ARQ2017")},
        {"whole path missing", dir.path() + QStringLiteral("/NAO_HA/ARQ2016/KLAV2016.FDB"),
         dir.path() + QStringLiteral("/NAO_HA/ARQ2016")},
        {"file missing", root + QStringLiteral("/ARQ2016/KLAV2016.FDB"), QString()},
    };
    for (const Case& c : cases) {
        try {
            Connection connection(c.database, testsupport::TestDatabase::password());
            ADD_FAILURE() << c.name << ": connected";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.missingFolder(), c.missingFolder) << c.name;
            // The engine's code and words stay as they were.
            EXPECT_TRUE(e.hasCode(335544344)) << c.name;
            EXPECT_TRUE(e.message().contains(c.database)) << c.name << ": " << e.message().toStdString();
        }
    }
}
