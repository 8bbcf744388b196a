/*
 * Builds the main connection's login from QV_DB_USER and QV_DB_PASSWORD, falling back to the
 * connection's default user and a fixed password when either is empty.
 */
#include "app/DatabaseLogin.h"

#include "platform/db/Connection.h"

namespace app {

DatabaseLogin databaseLogin()
{
    DatabaseLogin login{qEnvironmentVariable("QV_DB_USER"), qEnvironmentVariable("QV_DB_PASSWORD")};
    if (login.user.isEmpty())
        login.user = platform::db::Connection::defaultUser();
    if (login.password.isEmpty())
        login.password = QStringLiteral("vrol");
    return login;
}

} // namespace app
