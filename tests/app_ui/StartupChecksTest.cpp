/*
 * Tests the start-up refusals and the pending-update step. The checks on exercise year and
 * structure version are pure calls that need no fixture. The auxiliary-executable check runs
 * through a table of cases; each case restores the passing file before preparing its own state.
 * The update tests seed tables through the fixture's connection, call AplicaUpdate on the data
 * module, and then read the results back with rows() and the recorded boxes.
 */
#include "app/StartupChecks.h"

#include "ShellInstallation.h"

using app::AplicaUpdate;
using app::RecusasAuxiliar;

namespace {

// This is the box shown when a write fails. Its \r separates the two lines of the message.
const QString kExecSqlMessage = QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!");

using StartupChecks = shelltest::ShellInstallation;

QString antigo(const QString& versao)
{
    return QStringLiteral("Atualize e Execute o arquivo \"QORVEX\" (KLAV - Auxiliares(Morvil)) do atual exercício "
                          "(2016)\r\rVersão Atual: \"") +
           versao + u'"';
}

} // namespace

// Only the year "2016" passes; any other year, including an empty one, is appended to the refusal.
// Structure version 10515 passes, while 10514 is refused with that version quoted.
TEST(StartupRefusals, ExerciseAndStructureLimits)
{
    EXPECT_FALSE(app::RecusaExercicio(QStringLiteral("2016")));
    EXPECT_EQ(app::RecusaExercicio(QStringLiteral("2015")).value_or(QString()),
              QStringLiteral("Atenção! Execução permitida somente para bases de 2016! Exercício Atual: 2015"));
    EXPECT_EQ(app::RecusaExercicio(QString()).value_or(QString()),
              QStringLiteral("Atenção! Execução permitida somente para bases de 2016! Exercício Atual: "));
    EXPECT_FALSE(app::RecusaEstrutura(10515, QStringLiteral("2016")));
    EXPECT_EQ(app::RecusaEstrutura(10514, QStringLiteral("2016")).value_or(QString()),
              QStringLiteral("Atualize e Execute o arquivo \"MORVIL\" (Definição das Tabelas(Morvil)) do atual "
                             "exercício (2016)\r\rVersão Atual: \"10514\""));
}

TEST_F(StartupChecks, TheAuxiliaryExecutableByItsVersion)
{
    const QString semArquivo = QStringLiteral("Arquivo \"QORVEX\" (KLAV - Auxiliares(Morvil)) não foi encontrado."
                                              "\r\rAtualize seu sistema.");
    // Each case gives the trace name, a step that changes the program folder, and the refusals
    // expected, in order.
    const struct
    {
        const char* name;
        std::function<void()> prepare;
        QStringList refusals;
    } cases[] = {
        {"8.0.0.212 passa", [] {}, {}},
        {"8.0.2.11 (80211) é recusada",
         [this] { writeAuxiliary(QStringLiteral("qorvex.exe"), 8, 0, 2, 11); },
         {antigo(QStringLiteral("80211"))}},
        {"9.0.0.0 junta 9000, abaixo do limite",
         [this] { writeAuxiliary(QStringLiteral("qorvex.exe"), 9, 0, 0, 0); },
         {antigo(QStringLiteral("9000"))}},
        {"sem versão dá 0",
         [this] { writeFile(QStringLiteral("qorvex.exe"), QByteArray(700, 'x')); },
         {antigo(QStringLiteral("0"))}},
        {"ausente: as duas mensagens", [this] { removeAuxiliary(); }, {semArquivo, antigo(QStringLiteral("0"))}},
        {"nome em maiúsculas",
         [this] {
             // The lowercase file is removed first, so only the uppercase spelling remains to be
             // found.
             removeAuxiliary();
             writeAuxiliary(QStringLiteral("QORVEX.EXE"), 8, 0, 0, 212);
         },
         {}},
        // The four numbers joined overflow an integer: the check ends without a word.
        {"versão que não cabe num inteiro",
         [this] { writeAuxiliary(QStringLiteral("qorvex.exe"), 65535, 65535, 65535, 65535); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the passing file with no uppercase copy, so nothing carries over
        // from the previous case. A failed remove, when there is nothing to remove, is ignored.
        writeAuxiliary(QStringLiteral("qorvex.exe"), 8, 0, 0, 212);
        QFile::remove(m_program + QStringLiteral("QORVEX.EXE"));
        c.prepare();
        // When the file is missing, both the not-found text and the outdated text with version "0"
        // come back, in that order.
        EXPECT_EQ(RecusasAuxiliar(m_program, QStringLiteral("2016")), c.refusals);
    }
}

TEST_F(StartupChecks, PendingUpdatesTypeTheExtraBudgetSheetsFromTheSeedWhenTheRegistryIsEmpty)
{
    // TIPO_EXTRA starts empty, so the update copies these three seed subtypes into it, leaving
    // CODDESDSUBTIPO null.
    execute(
        QStringLiteral("INSERT INTO TCEQV_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (1, 1, 'CONSIGNAÇÕES')"));
    execute(
        QStringLiteral("INSERT INTO TCEQV_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (1, 2, 'DEPÓSITOS')"));
    execute(QStringLiteral("INSERT INTO TCEQV_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (3, 1, 'OUTROS')"));
    // Typed the old way; not typed; typed with a type the court does not have.
    execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, TIPO_TCE, SUBTIPO_TCE) VALUES (10, 1, 1, 2)"));
    execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, TIPO_TCE, SUBTIPO_TCE) VALUES (11, 1, 3, 1)"));
    execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA) VALUES (12, 1)"));
    execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, TIPO_TCE, SUBTIPO_TCE) VALUES (13, 1, 9, 9)"));
    // The update copies CODAUDESP into COD_UNID only where COD_UNID is null. Company 1 gets 3, and
    // company 2 keeps 8.
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID) VALUES (1, 'P', 3, NULL)"));
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID) VALUES (2, 'C', 4, 8)"));

    AplicaUpdate(*m_dm);

    EXPECT_EQ(m_boxes->count(), 0u);
    EXPECT_EQ(rows(QStringLiteral("SELECT CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO FROM TIPO_EXTRA "
                                  "ORDER BY CODTIPO, CODSUBTIPO")),
              (QStringList{QStringLiteral("1|1|null|CONSIGNAÇÕES"), QStringLiteral("1|2|null|DEPÓSITOS"),
                           QStringLiteral("3|1|null|OUTROS")}));
    // Rows whose old TIPO_TCE/SUBTIPO_TCE pair matched a copied subtype now point to it through
    // COD_TIPOEXTRA, and their old pair is cleared. Row 12 had no pair to match.
    EXPECT_EQ(rows(QStringLiteral("SELECT E.EXTRA, T.CODTIPO, T.CODSUBTIPO, E.TIPO_TCE, E.SUBTIPO_TCE FROM EXTRA E "
                                  "LEFT JOIN TIPO_EXTRA T ON T.CODIGO = E.COD_TIPOEXTRA ORDER BY E.EXTRA")),
              (QStringList{QStringLiteral("10|1|2|null|null"), QStringLiteral("11|3|1|null|null"),
                           QStringLiteral("12|null|null|null|null"),
                           // Its old typing found no type: it stays for whoever corrects it.
                           QStringLiteral("13|null|null|9|9")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT EMPRESA, COD_UNID FROM TABEMPRESA ORDER BY EMPRESA")),
              (QStringList{QStringLiteral("1|3"), QStringLiteral("2|8")}));
    // The update leaves the shared dataset closed.
    EXPECT_FALSE(m_dm->CdsAux.isActive());
}

TEST_F(StartupChecks, PendingUpdatesLeaveAFilledRegistryAloneButStillGiveUnitCodes)
{
    execute(QStringLiteral("INSERT INTO TCEQV_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (1, 1, 'A')"));
    // TIPO_EXTRA already has a row, so the seed is not copied. EXTRA 10 finds no type and keeps
    // its old pair (1, 1).
    execute(
        QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (5, 2, 2, 'B')"));
    execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, TIPO_TCE, SUBTIPO_TCE) VALUES (10, 1, 1, 1)"));
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'P', 6)"));
    // A filter left on the shared dataset does not hide the count.
    m_dm->CdsAux.setCommandText(QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"));
    m_dm->CdsAux.open();
    m_dm->CdsAux.setFilter(QStringLiteral("X = 2"));
    m_dm->CdsAux.setFiltered(true);

    AplicaUpdate(*m_dm);

    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_TIPOEXTRA, TIPO_TCE, SUBTIPO_TCE FROM EXTRA")),
              QStringList{QStringLiteral("null|1|1")});
    // The unit-code step still runs and gives company 1 its CODAUDESP value, 6.
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA")), QStringList{QStringLiteral("6")});
}

TEST_F(StartupChecks, AFailingUpdateShowsItsBoxTheNextOnesRunAndNoOldTypingIsLost)
{
    execute(QStringLiteral("INSERT INTO TCEQV_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (1, 1, 'A')"));
    execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, TIPO_TCE, SUBTIPO_TCE) VALUES (10, 1, 1, 1)"));
    execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'P', 6)"));
    // The registry refuses every new row.
    m_connection->executeImmediate(QStringLiteral("CREATE EXCEPTION E_RECUSA 'recusado'"));
    m_connection->executeImmediate(QStringLiteral(
        "CREATE TRIGGER TIPO_EXTRA_RECUSA FOR TIPO_EXTRA ACTIVE BEFORE INSERT POSITION 5 AS BEGIN EXCEPTION "
        "E_RECUSA; END"));

    AplicaUpdate(*m_dm);

    // Only one box appears, for the failed copy. The unit-code step after it still runs, as the
    // COD_UNID check below shows.
    EXPECT_EQ(boxTexts(), QStringList{kExecSqlMessage});
    // EXTRA 10 got no COD_TIPOEXTRA, so its old pair is not cleared.
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_TIPOEXTRA, TIPO_TCE, SUBTIPO_TCE FROM EXTRA")),
              QStringList{QStringLiteral("null|1|1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_UNID FROM TABEMPRESA")), QStringList{QStringLiteral("6")});
}
