#pragma once

#include <QString>

namespace app {

// Who the main connection logs in as. The accounting product uses one user
// and password in every installation; an installation may set others in the
// environment variables QV_DB_USER and QV_DB_PASSWORD (read at every connect).
// The password is never written to a message or a log.
struct DatabaseLogin
{
    QString user;
    QString password;
};
DatabaseLogin databaseLogin();

} // namespace app
