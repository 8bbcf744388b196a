/*
 * Reads and writes the generation options of the CADCLI row for the options dialog; reading and
 * writing use the same column order, and each yes/no option maps to "1" or "0".
 */
#include "generation/OpcoesGeracao.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Transaction.h"

namespace generation {

namespace {

// Blanks around the text are ignored, so a padded "1 " counts as on; null counts as off.
bool ligado(const QVariant& value)
{
    return !value.isNull() && value.toString().trimmed() == QStringLiteral("1");
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

OpcoesGeracao lerOpcoesGeracao(platform::db::Connection& connection)
{
    platform::db::Query q = connection.query(QStringLiteral(
        "SELECT TCEQV_EXTRA, TCEQV_ZIPAR, TCEQV_PLANOCONTA, TCEQV_DOTACAO, TCEQV_REGAOC, TCEQV_LICITACAO, "
        "       TCEQV_FORNCONTRATO "
        "  FROM CADCLI"));
    q.execute();
    OpcoesGeracao opcoes;
    if (!q.next())
        return opcoes;
    bool ok = false;
    const int extra = q.value(0).toString().trimmed().toInt(&ok);
    // Example: " 2 " gives 2, while "5" or "x" give 0.
    opcoes.descricaoExtra = ok && extra >= 0 && extra <= 2 ? extra : 0;
    opcoes.zipar = ligado(q.value(1));
    opcoes.planoConta = ligado(q.value(2));
    opcoes.dotacao = ligado(q.value(3));
    opcoes.regAoc = ligado(q.value(4));
    opcoes.licitacao = ligado(q.value(5));
    opcoes.fornContrato = ligado(q.value(6));
    q.close();
    return opcoes;
}

void gravarOpcoesGeracao(platform::db::Connection& connection, const OpcoesGeracao& opcoes)
{
    platform::db::Transaction transaction(connection);
    // The UPDATE has no WHERE clause, so every CADCLI row receives the options.
    const int rows = connection.execute(
        QStringLiteral("UPDATE CADCLI SET TCEQV_EXTRA = ?, TCEQV_ZIPAR = ?, TCEQV_PLANOCONTA = ?, TCEQV_DOTACAO = ?, "
                       "       TCEQV_REGAOC = ?, TCEQV_LICITACAO = ?, TCEQV_FORNCONTRATO = ?"),
        {QString::number(opcoes.descricaoExtra), flag(opcoes.zipar), flag(opcoes.planoConta), flag(opcoes.dotacao),
         flag(opcoes.regAoc), flag(opcoes.licitacao), flag(opcoes.fornContrato)});
    // The row count is checked before commit, so a missing row throws and the transaction is never
    // committed.
    if (rows == 0)
        throw platform::db::DatabaseError(
            QStringLiteral("Não há registro em CADCLI para gravar as opções de geração."));
    transaction.commit();
}

} // namespace generation
