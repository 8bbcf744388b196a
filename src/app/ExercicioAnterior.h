#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace platform::db {
class Connection;
}

namespace app {

class MainConnection;

// The database of the exercise before the open one, beside it in the
// accounting product's installation: the open database's path with every
// occurrence of the exercise year replaced by the year before
// (".../ARQ2016/KLAV2016.FDB" gives ".../ARQ2015/KLAV2015.FDB"). A path that
// does not hold the year would name the open database itself: no such
// database is known (nullopt).
std::optional<QString> caminhoExercicioAnterior(const QString& database, const QString& exercicio);

// The year before the exercise, as text ("2016" gives "2015"; empty when the
// exercise is not a year).
QString anoAnterior(const QString& exercicio);

// What the user reads when the previous exercise's database cannot be opened:
// "Base de 2015 não encontrada. " and, on a second line, "Erro: " and the
// path tried (the open database's path when it names no year).
QString mensagemBaseAnteriorAusente(const QString& exercicio, const QString& caminho);

// Why the previous exercise's database could not be opened, with the message
// above for the user.
struct BaseAnteriorAusente
{
    QString mensagem;
};

// Opens the previous exercise's database for reading only (any change is
// refused by the engine), with the main connection's login, WIN1252 and
// timeout. `exercicio` is the open database's exercise (CADCLI.MEXER).
// Throws BaseAnteriorAusente when the path names no year or the database
// cannot be opened.
std::unique_ptr<platform::db::Connection> abrirExercicioAnterior(MainConnection& principal,
                                                                 const QString& exercicio);

} // namespace app
