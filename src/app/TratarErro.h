#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace platform {
class Prompter;
namespace db {
class Connection;
}
} // namespace platform

// Tratar_Erro: what the editing windows and the data module's post-error
// handlers call with the text of a database error. It recognises the
// constraint, lock and maintenance keywords of the accounting database and
// shows one box for each that matches, in a fixed order.
namespace app {

// Shows the boxes for the error text `Msg` through app::prompter() and returns
// true. Every test is on the text upper-cased in its letters a to z only, so
// accented letters keep their case ("OPERAçãO NãO PERMITIDA"). A deadlock
// asks for the end of the application after its box. Two steps (a detail
// key violation, the maintenance lock) read the database through a connection
// of their own, opened for the step and closed after it; any failure there is
// swallowed and the step shows nothing.
bool Tratar_Erro(const QString& Msg);
bool Tratar_Erro(const QString& Msg, platform::Prompter& prompter);

// A line feed and the characters of `Msg` from position `I` (counted from 1)
// up to and including the next double quote, or to the end: the constraint
// name in the engine's message.
QString RETORNA(const QString& Msg, qsizetype I);

// Opens the short-lived connection. By default it opens
// CaminhoDB("B") + "KLAV" + Ano + ".FDB" (Ano from "KLAV.INI", read at every
// call) with the main connection's login (databaseLogin()); tests give a
// database of their own. An empty function brings the default back.
using ShortLivedConnectionOpener = std::function<std::unique_ptr<platform::db::Connection>()>;
void setShortLivedConnectionOpener(ShortLivedConnectionOpener opener);

// What ending the application means. By default the event loop is asked to
// quit as soon as it runs again; tests record the request. An empty function
// brings the default back.
void setEndApplicationHandler(std::function<void()> handler);

} // namespace app
