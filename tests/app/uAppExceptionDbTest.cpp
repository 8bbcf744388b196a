/*
 * Runs real statements on a test database and hands the DatabaseError the engine raises to
 * translateException. It checks the box for an unknown table, an unknown column and a duplicate
 * key, so the translation is tested on the engine's own wording and codes.
 */
#include "app/uAppException.h"
#include "db/TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using app::TranslatedMessage;
using platform::db::DatabaseError;

namespace {

const QString kUpdateLine =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

// The box for what the engine itself answers to the statement.
TranslatedMessage boxFor(platform::db::Connection& connection, const QString& sql, const QVariantList& values = {})
{
    try {
        connection.execute(sql, values);
    } catch (const DatabaseError& e) {
        const std::optional<TranslatedMessage> m = app::translateException(e);
        if (m)
            return *m;
        ADD_FAILURE() << "no box for " << e.what();
        return {};
    }
    ADD_FAILURE() << "the statement ran: " << sql.toStdString();
    return {};
}

TEST(AppExceptionOnTheDatabase, AnUnknownTableNamesIt)
{
    testsupport::TestDatabase db;
    const TranslatedMessage m = boxFor(db.connection(), QStringLiteral("SELECT * FROM TABELA_AUSENTE"));
    EXPECT_EQ(m.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_EQ(m.text, QStringLiteral("A Tabela \"TABELA_AUSENTE\" não foi encontrada no banco de dados !! \rAtualize a "
                                     "estrutura dos arquivos!!!\r") +
                          kUpdateLine + QStringLiteral("\r\r"));
}

TEST(AppExceptionOnTheDatabase, AnUnknownColumnNamesIt)
{
    testsupport::TestDatabase db;
    const TranslatedMessage m = boxFor(db.connection(), QStringLiteral("SELECT BLOQUEIO_X FROM CADCLI"));
    EXPECT_EQ(m.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_EQ(m.text, QStringLiteral("O Campo \"BLOQUEIO_X\" não foi encontrado na tabela !! \rAtualize a estrutura "
                                     "dos arquivos!!!\r") +
                          kUpdateLine + QStringLiteral("\r\r"));
}

TEST(AppExceptionOnTheDatabase, ADuplicateKeyByItsCode)
{
    testsupport::TestDatabase db;
    // The insert below repeats MODULO and PARAMETRO of this row, so the engine refuses it. The
    // expected text is the one the code table gives for a duplicate key.
    db.insert("CONFIG_KLAV", {{"MODULO", "CONTAS"}, {"PARAMETRO", "CTA_PAG_DESCO"}, {"VALOR", "S"}});
    const TranslatedMessage m =
        boxFor(db.connection(), QStringLiteral("INSERT INTO CONFIG_KLAV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)"),
               {QStringLiteral("CONTAS"), QStringLiteral("CTA_PAG_DESCO"), QStringLiteral("N")});
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m.text, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
}

} // namespace
