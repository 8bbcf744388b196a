/*
 * Derives the previous exercise's database path by swapping the year in the open database's path,
 * then opens it read-only with the main connection's login and timeout. Every failure to derive
 * the path or to open it becomes BaseAnteriorAusente carrying the user's message.
 */
#include "app/ExercicioAnterior.h"

#include "app/BaseDados.h"
#include "app/DatabaseLogin.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"

namespace app {

QString anoAnterior(const QString& exercicio)
{
    bool ok = false;
    const int ano = exercicio.trimmed().toInt(&ok);
    // Text that is not a number, or a year of 1 or below, gives empty text.
    return ok && ano > 1 ? QString::number(ano - 1) : QString();
}

std::optional<QString> caminhoExercicioAnterior(const QString& database, const QString& exercicio)
{
    const QString ano = exercicio.trimmed();
    const QString anterior = anoAnterior(ano);
    // The contains test stops a replace that would change nothing and reopen the current database.
    if (anterior.isEmpty() || !database.contains(ano))
        return std::nullopt;
    QString caminho = database;
    caminho.replace(ano, anterior);
    return caminho;
}

QString mensagemBaseAnteriorAusente(const QString& exercicio, const QString& caminho)
{
    return QStringLiteral("Base de %1 não encontrada. \rErro: %2").arg(anoAnterior(exercicio), caminho);
}

std::unique_ptr<platform::db::Connection> abrirExercicioAnterior(MainConnection& principal, const QString& exercicio)
{
    // connection() may connect first; its DatabaseError is not caught here and reaches the caller.
    const QString atual = principal.connection().database();
    const std::optional<QString> caminho = caminhoExercicioAnterior(atual, exercicio);
    if (!caminho)
        throw BaseAnteriorAusente{mensagemBaseAnteriorAusente(exercicio, atual)};
    const DatabaseLogin login = databaseLogin();
    try {
        auto conexao = std::make_unique<platform::db::Connection>(*caminho, login.password, login.user,
                                                                  principal.connectTimeout());
        conexao->setReadOnly(true);
        return conexao;
    } catch (const platform::Error&) {
        throw BaseAnteriorAusente{mensagemBaseAnteriorAusente(exercicio, *caminho)};
    }
}

} // namespace app
