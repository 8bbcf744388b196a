/*
 * Tests the data module TDM against real database files copied into a temporary installation. The
 * tests cover how KLAV.INI becomes a database name, when a changed year reaches the connection,
 * how a Hold pins the connection's database, how datasets get keys and have changes refused, and
 * how ExecSQL failures, a missing library, a missing INI and bad timeouts are reported through the
 * RecordingPrompter. SetUp writes KLAV.INI and the 2016 database before building the module and
 * publishing it as app::DM. A separate Connection on the same file seeds and reads rows apart from
 * the module.
 */
#include "app/BaseDados.h"

#include "app/ExecSQL.h"
#include "app/TrataErros.h"
#include "db/TestDatabase.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Win1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using app::TDM;
using platform::ClientDataSet;
using platform::MessageType;
using platform::RecordingPrompter;
using platform::db::Connection;
using platform::db::DatabaseError;

namespace {

// An installation of the accounting product in a temporary folder, laid out
// as the demo installs it: the program's folder KLAV_8/DUDOD/ with KLAV.INI
// (local database, Linux separators) and the database of each year in
// KLAV_8/DADOS/ARQ<year>/KLAV<year>.FDB, fresh from db/.
class DataModule : public ::testing::Test
{
protected:
    // The program folder is set and APPDATA is unset before KLAV.INI is written and the module is
    // built. With APPDATA unset, the per-user lookup falls back to the program folder, so the
    // module reads only the INI inside the temporary installation.
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(m_dir.isValid());
        m_root = m_dir.path() + QStringLiteral("/KLAV_8/");
        m_program = m_root + QStringLiteral("DUDOD/");
        m_databases = m_root + QStringLiteral("DADOS/");
        ASSERT_TRUE(QDir().mkpath(m_program));
        platform::setProgramDir(m_program);
        // Presence and value are saved separately, because a variable that is set but empty is not
        // the same as an unset one. TearDown puts the value back only when it was set before.
        m_hadAppData = qEnvironmentVariableIsSet("APPDATA");
        m_savedAppData = qgetenv("APPDATA");
        qunsetenv("APPDATA");
        writeIni(QStringLiteral("2016"));
        makeDatabase(QStringLiteral("2016"));

        // The second argument is the request to end the program. Counting the calls lets the
        // missing-library test check that the request was made once, without ending the test
        // process.
        m_dm = std::make_unique<TDM>(m_prompter, [this] { ++m_endRequests; });
        // The check returns the name of a missing library, and an empty string means nothing is
        // missing. It is stubbed to return empty so that only the test that replaces it sees a
        // missing library.
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        // Published as the global module for code that looks it up there instead of taking it as
        // an argument.
        app::DM = m_dm.get();
    }

    void TearDown() override
    {
        // The module is destroyed first, and the global must then be null. This shows that
        // destruction clears app::DM instead of leaving it pointing at a dead object.
        m_dm.reset();
        EXPECT_EQ(app::DM, nullptr);
        platform::setProgramDir(QString());
        if (m_hadAppData)
            qputenv("APPDATA", m_savedAppData);
    }

    // Rewrites the whole KLAV.INI with CRLF line ends in Windows-1252. caminhoBaseDados defaults
    // to the temporary DADOS/ folder, Diretorio_Servidor always names that folder, and an empty
    // servidor means a local database. For example, writeIni("2017") makes the module's next
    // connect name DADOS/ARQ2017/KLAV2017.FDB.
    void writeIni(const QString& ano, const QString& caminhoBaseDados = QString(), const QString& servidor = QString())
    {
        const QString text =
            QStringLiteral("[KLAV]\r\nAno=%1\r\nServidor=%2\r\nSO_Servidor=LINUX\r\n"
                           "Caminho_Base_Dados=%3\r\nDiretorio_Servidor=%4\r\nTERMINAL_SERVICES=N\r\n")
                .arg(ano, servidor, caminhoBaseDados.isEmpty() ? m_databases : caminhoBaseDados, m_databases);
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        // Truncate matters because a shorter rewrite must not leave the tail of an earlier, longer
        // one behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(platform::toWin1252(text));
    }

    // For example, "2016" gives <root>KLAV_8/DADOS/ARQ2016/KLAV2016.FDB, the same name the module
    // builds for a local database of that year.
    QString databasePath(const QString& ano) const { return m_databases + QStringLiteral("ARQ%1/KLAV%1.FDB").arg(ano); }

    void makeDatabase(const QString& ano)
    {
        ASSERT_TRUE(QDir().mkpath(m_databases + QStringLiteral("ARQ") + ano));
        testsupport::TestDatabase fresh;
        // The copy stays after `fresh` goes out of scope. It is then made owner-readable and
        // owner-writable, whatever the source's permissions were, because both the module and the
        // other connections write to it.
        ASSERT_TRUE(QFile::copy(fresh.path(), databasePath(ano)));
        QFile::setPermissions(databasePath(ano), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Another user of the database, beside the module.
    std::unique_ptr<Connection> otherConnection(const QString& ano = QStringLiteral("2016")) const
    {
        // Each call opens a new connection that lasts only as long as the returned pointer. A
        // temporary such as otherConnection()->execute(...) is therefore gone at the end of its
        // statement.
        return std::make_unique<Connection>(databasePath(ano), testsupport::TestDatabase::password());
    }

    // Databases of 2016 and 2017, each telling its own year in CADCLI.MEXER.
    void makeTwoYears()
    {
        makeDatabase(QStringLiteral("2017"));
        // The differing MEXER value in each year's file is what exercise() reads to tell which
        // file the module is connected to.
        otherConnection(QStringLiteral("2016"))->execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2016')"));
        otherConnection(QStringLiteral("2017"))->execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2017')"));
    }

    // The year of the database the module reads now, through one of its datasets.
    QString exercise()
    {
        ClientDataSet& cliente = m_dm->CdsCliente;
        // The dataset is closed and reopened so that a new statement runs. That statement is where
        // the module reconnects if KLAV.INI now names another file, so every call is also a chance
        // to switch databases.
        cliente.close();
        cliente.open();
        const QString year = cliente.fieldByName(QStringLiteral("MEXER")).asString();
        cliente.close();
        return year;
    }

    QStringList rows(const QString& sql) const
    {
        // Always reads the 2016 database, independently of the module's own connection and
        // transaction.
        auto c = otherConnection();
        auto q = c->query(sql);
        q.execute();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells.append(q.isNull(i) ? QStringLiteral("null") : q.value(i).toString());
            out.append(cells.join(u'|'));
        }
        return out;
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlives
    // everything that uses files inside it.
    QTemporaryDir m_dir;
    QString m_root;
    QString m_program;
    QString m_databases;
    bool m_hadAppData = false;
    QByteArray m_savedAppData;
    // Declared before m_dm, so it outlives the module that is built with it.
    RecordingPrompter m_prompter;
    int m_endRequests = 0;
    std::unique_ptr<TDM> m_dm;
};

// ExecSQL shows this one text for any failure: bad SQL in one test, an unreachable database in
// another. \r is its line break.
const QString kExecSqlMessage = QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!");

} // namespace

TEST_F(DataModule, BeforeConnectNamesTheDatabaseOfTheYearInTheDatabaseFolder)
{
    // An empty servidor gives the plain file path, and "SRV" gives "SRV:" followed by the path.
    // The third case exists on disk only in lower case, and the returned name follows the disk.
    const struct
    {
        const char* servidor;
        const char* caminho; // "<T>" stands for the installation's root
        const char* database;
    } cases[] = {
        {"", "/dados/", "/dados/ARQ2016/KLAV2016.FDB"},
        {"SRV", "/opt/klav_8/dados/", "SRV:/opt/klav_8/dados/ARQ2016/KLAV2016.FDB"},
        // A local file is found whatever the case of its name on disk.
        {"", "<T>base/", "<T>base/arq2016/klav2016.fdb"},
    };
    // Creates the empty lowercase file for the third case to find. The other cases' paths do not
    // exist and come back exactly as built.
    ASSERT_TRUE(QDir().mkpath(m_root + QStringLiteral("base/arq2016")));
    QFile lower(m_root + QStringLiteral("base/arq2016/klav2016.fdb"));
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    lower.close();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caminho);
        writeIni(QStringLiteral("2016"), QString::fromUtf8(c.caminho).replace(QStringLiteral("<T>"), m_root),
                 QString::fromUtf8(c.servidor));
        // ConexaoBeforeConnect returns the name without connecting, and sets ExercicioAtual from
        // Ano along the way.
        EXPECT_EQ(m_dm->ConexaoBeforeConnect(), QString::fromUtf8(c.database).replace(QStringLiteral("<T>"), m_root));
        EXPECT_EQ(m_dm->ExercicioAtual, QStringLiteral("2016"));
    }
    // None of the cases may prompt the user.
    EXPECT_EQ(m_prompter.count(), 0u);
}

TEST_F(DataModule, ConnectsToTheInstallationsDatabaseAndStaysConnected)
{
    EXPECT_FALSE(m_dm->Conexao.connected());
    m_dm->Conexao.open();
    EXPECT_EQ(m_dm->Conexao.database(), databasePath(QStringLiteral("2016")));
    for (int i = 0; i < 5; ++i) {
        m_dm->CdsCliente.open();
        m_dm->CdsCliente.close();
    }
    // The five opens reuse the open connection, so there was exactly one connect.
    EXPECT_EQ(m_dm->Conexao.connectCount(), 1u);
}

TEST_F(DataModule, AChangedYearTakesEffectAtTheNextConnect)
{
    makeTwoYears();
    EXPECT_EQ(exercise(), QStringLiteral("2016"));
    EXPECT_EQ(m_dm->ExercicioAtual, QStringLiteral("2016"));

    // Only the INI changes. The next statement notices this, reconnects to the 2017 file and
    // raises the connect count to 2.
    writeIni(QStringLiteral("2017"));
    EXPECT_EQ(exercise(), QStringLiteral("2017"));
    EXPECT_EQ(m_dm->ExercicioAtual, QStringLiteral("2017"));
    EXPECT_EQ(m_dm->Conexao.database(), databasePath(QStringLiteral("2017")));
    EXPECT_EQ(m_dm->Conexao.connectCount(), 2u);

    // A transaction under way keeps its database until it ends.
    m_dm->Conexao.startTransaction();
    // The INI now says 2016, but the open transaction keeps the 2017 connection. After the
    // rollback, the next statement reconnects to 2016, which is the third connect.
    writeIni(QStringLiteral("2016"));
    EXPECT_EQ(exercise(), QStringLiteral("2017"));
    m_dm->Conexao.rollback();
    EXPECT_EQ(exercise(), QStringLiteral("2016"));
    EXPECT_EQ(m_dm->Conexao.connectCount(), 3u);
}

// A run or a print holds the connection: the database of its first statement
// is the one of its last, whatever KLAV.INI says meanwhile; a lost connection
// comes back to that database or not at all; once the last hold ends, the
// changed year takes effect at the next statement.
TEST_F(DataModule, AHeldConnectionKeepsItsDatabaseUntilTheLastHoldEnds)
{
    makeTwoYears();
    EXPECT_EQ(exercise(), QStringLiteral("2016"));
    // Changed while the program was idle: the hold's first statement takes it.
    writeIni(QStringLiteral("2017"));
    {
        // Hold is scoped: held() is true while any Hold object lives. The first statement under it
        // reconnects to 2017 (connect 2), and from then on the database is pinned.
        const app::MainConnection::Hold run(m_dm->Conexao);
        EXPECT_TRUE(m_dm->Conexao.held());
        EXPECT_EQ(exercise(), QStringLiteral("2017"));
        writeIni(QStringLiteral("2016"));
        EXPECT_EQ(exercise(), QStringLiteral("2017"));
        // Its data folder is its database's too.
        EXPECT_TRUE(app::CaminhoDB(QStringLiteral("D")).contains(QStringLiteral("ARQ2017")))
            << app::CaminhoDB(QStringLiteral("D")).toStdString();
        {
            // A nested Hold neither reconnects when it starts nor releases the pin when it ends.
            // The connect count is still 2 afterwards.
            const app::MainConnection::Hold print(m_dm->Conexao);
            EXPECT_EQ(exercise(), QStringLiteral("2017"));
        }
        EXPECT_EQ(exercise(), QStringLiteral("2017"));
        EXPECT_EQ(m_dm->Conexao.connectCount(), 2u);

        // Lost, and KLAV.INI names another database: no connect, both named.
        m_dm->Conexao.close();
        // The refused reconnect throws DatabaseChangedError. It carries both the pinned file
        // (startedOn) and the file the INI names now (namedNow), and its message names both.
        try {
            exercise();
            ADD_FAILURE() << "read another year's database";
        } catch (const app::DatabaseChangedError& e) {
            EXPECT_EQ(e.startedOn(), databasePath(QStringLiteral("2017")));
            EXPECT_EQ(e.namedNow(), databasePath(QStringLiteral("2016")));
            EXPECT_TRUE(e.message().contains(databasePath(QStringLiteral("2017"))));
            EXPECT_TRUE(e.message().contains(databasePath(QStringLiteral("2016"))));
        }
        // No connect was attempted, so the count stays at 2.
        EXPECT_FALSE(m_dm->Conexao.connected());
        EXPECT_EQ(m_dm->Conexao.connectCount(), 2u);

        // Lost, and KLAV.INI names the same database again: it connects.
        writeIni(QStringLiteral("2017"));
        // Reconnecting to the pinned file is allowed and counts as connect 3. The pin survives it:
        // the 2016 written next is still ignored.
        EXPECT_EQ(exercise(), QStringLiteral("2017"));
        EXPECT_EQ(m_dm->Conexao.connectCount(), 3u);
        writeIni(QStringLiteral("2016"));
        EXPECT_EQ(exercise(), QStringLiteral("2017"));
    }
    // With both holds gone, the data folder and the next statement follow the INI again.
    // Reconnecting to 2016 makes connect 4.
    EXPECT_FALSE(m_dm->Conexao.held());
    EXPECT_TRUE(app::CaminhoDB(QStringLiteral("D")).contains(QStringLiteral("ARQ2016")))
        << app::CaminhoDB(QStringLiteral("D")).toStdString();
    EXPECT_EQ(exercise(), QStringLiteral("2016"));
    EXPECT_EQ(m_dm->ExercicioAtual, QStringLiteral("2016"));
    EXPECT_EQ(m_dm->Conexao.connectCount(), 4u);
}

TEST_F(DataModule, ANewResponsibleCarriesCodeZeroUntilTheDatabaseAssignsIt)
{
    // Seeds code 7 for company 1, so the expected new code is 8, one past it.
    otherConnection()->execute(
        QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 7, 'JOSÉ')"));
    ClientDataSet& resp = m_dm->CdsResponsavel;
    // EMPRESA=1 with CODIGO=0 matches no row, which gives an empty dataset to append to.
    resp.paramByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    resp.paramByName(QStringLiteral("CODIGO")).setAsInteger(0);
    resp.open();
    EXPECT_TRUE(resp.isEmpty());

    resp.append();
    // The new record starts with CODIGO 0 and still has it after post. Only applyUpdates stores a
    // real code, and it returns the number of refused changes, here 0.
    EXPECT_EQ(resp.fieldByName(QStringLiteral("CODIGO")).value(), QVariant(0));
    resp.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    resp.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("MARIA"));
    resp.post();
    EXPECT_EQ(resp.fieldByName(QStringLiteral("CODIGO")).asInteger(), 0);
    ASSERT_EQ(resp.applyUpdates(0), 0);

    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, NOME FROM RESPONSAVEIS ORDER BY CODIGO")),
              (QStringList{QStringLiteral("7|JOSÉ"), QStringLiteral("8|MARIA")}));
}

TEST_F(DataModule, RunLogAndOrganChangesGetTheirKeysFromTheDatabase)
{
    ClientDataSet& log = m_dm->CDSLOGSICOM;
    log.open();
    EXPECT_TRUE(log.isEmpty());
    log.append();
    // Both key fields start at 0 in memory. On a fresh database each table then stores ID 1.
    EXPECT_EQ(log.fieldByName(QStringLiteral("ID")).value(), QVariant(0));
    log.fieldByName(QStringLiteral("MODULO")).setAsString(QStringLiteral("DUDOD"));
    log.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    log.post();
    ASSERT_EQ(log.applyUpdates(0), 0);

    ClientDataSet& alt = m_dm->CdsAltOrg;
    alt.open();
    alt.append();
    EXPECT_EQ(alt.fieldByName(QStringLiteral("ID")).value(), QVariant(0));
    alt.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(2);
    alt.fieldByName(QStringLiteral("ORGAO_ORI")).setAsInteger(3);
    alt.post();
    ASSERT_EQ(alt.applyUpdates(0), 0);

    EXPECT_EQ(rows(QStringLiteral("SELECT ID, MODULO, EMPRESA FROM LOG_PRESTACAO_CONTAS")), QStringList{"1|DUDOD|1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, EMPRESA, ORGAO_ORI FROM TCEQV_ALT_ORGAO")), QStringList{"1|2|3"});
}

TEST_F(DataModule, AFailedPostOfARegistryGoesToTratarErroAndStillFails)
{
    QStringList told;
    // The handler gets the error text. Even though it returns true, post still throws.
    m_dm->setTratarErro([&told](const QString& message) {
        told.append(message);
        return true;
    });
    ClientDataSet& resp = m_dm->CdsResponsavel;
    resp.open();
    resp.append();
    resp.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("SEM ENTIDADE"));
    // EMPRESA was left unset, and the single message passed to the handler names that field.
    EXPECT_THROW(resp.post(), platform::Error);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(QStringLiteral("EMPRESA"))) << told.first().toStdString();
}

TEST_F(DataModule, RefusedChangesOfARegistryStayForCorrectionAndARefusedDeleteIsCancelled)
{
    // The other connection lives through the whole test, so its changes are made beside the
    // module's open dataset.
    auto other = otherConnection();
    other->execute(QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('QV', 1, 2016, 1, "
                                  "'2016-02-10')"));
    ClientDataSet& envio = m_dm->CdsTceEnvio;
    envio.paramByName(QStringLiteral("UF")).setAsString(QStringLiteral("QV"));
    envio.paramByName(QStringLiteral("Empresa")).setAsInteger(1);
    envio.paramByName(QStringLiteral("Ano")).setAsInteger(2016);
    envio.paramByName(QStringLiteral("Mes")).setAsInteger(1);
    envio.open();
    ASSERT_EQ(envio.recordCount(), 1);

    // Deleted meanwhile by someone else: the delete finds no row and is cancelled.
    other->execute(QStringLiteral("DELETE FROM TCE_ENVIO"));
    envio.deleteRecord();
    // One change is refused. The delete is undone: the record is back (count 1) and the change log
    // is empty.
    EXPECT_EQ(envio.applyUpdates(-1), 1);
    EXPECT_EQ(envio.recordCount(), 1);
    EXPECT_EQ(envio.changeCount(), 0);

    // A month already registered: the insert stays pending for correction.
    other->execute(QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ('QV', 1, 2016, 2, "
                                  "'2016-03-10')"));
    // Month 2 already exists, so the insert is refused but stays in the change log (count 1) for
    // correction. The stored row keeps its date of 2016-03-10, not 2016-03-11.
    envio.appendRecord({QStringLiteral("QV"), 1, 2016, 2, QDate(2016, 3, 11)});
    EXPECT_EQ(envio.applyUpdates(-1), 1);
    EXPECT_EQ(envio.changeCount(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT MES, DTENVIO FROM TCE_ENVIO")), QStringList{"2|2016-03-10"});
}

TEST_F(DataModule, EveryQueryOfTheModuleOpensOnAFreshDatabase)
{
    for (ClientDataSet* ds : {&m_dm->CdsCliente,
                              &m_dm->CdsCliConfMunic,
                              &m_dm->CdsLogo,
                              &m_dm->CdsEntidade,
                              &m_dm->CdsEmpresa,
                              &m_dm->CdsOrgao,
                              &m_dm->CdsRec,
                              &m_dm->Codre,
                              &m_dm->CdsRubricaVerifDup,
                              &m_dm->CdsLocVinculo,
                              &m_dm->cdsVinGru,
                              &m_dm->cdsVinCod,
                              &m_dm->cdsfongrupo,
                              &m_dm->cdsfoncodigo,
                              &m_dm->CdsFonteRec_Padrao,
                              &m_dm->CdsResponsavel,
                              &m_dm->CdsTceEnvio,
                              &m_dm->CdsAltOrg,
                              &m_dm->CdsCadDecretoPregao,
                              &m_dm->cdssicom_qv_extras,
                              &m_dm->cdsDUDOD_QV_CONTROLE_EXTRA,
                              &m_dm->CDSLOGSICOM}) {
        SCOPED_TRACE(ds->name().toStdString());
        // Each query must run against the empty schema of TestDatabase, and each dataset is closed
        // again before the next one.
        EXPECT_NO_THROW(ds->open());
        EXPECT_TRUE(ds->isActive());
        ds->close();
    }
    // Built at run time from their definitions.
    m_dm->Cabecalho.createDataSet();
    EXPECT_EQ(m_dm->Cabecalho.fieldNames(), (QStringList{"CNPJ_ENTIDADE", "NOME_ENTIDADE", "ENDERECO_ENTIDADE"}));
    m_dm->CdsNomesArquivos.createDataSet();
    // The Endereco field has size 100.
    EXPECT_EQ(m_dm->CdsNomesArquivos.fieldByName(QStringLiteral("Endereco")).size(), 100);
    m_dm->CdsAssinatura.createDataSet();
    EXPECT_EQ(m_dm->CdsAssinatura.fieldNames().join(u' '),
              QStringLiteral("COD_EMPRESA FAZ_ESQUERDA NOME_ESQUERDA CARGO_ESQUERDA CPF_ESQUERDA FAZ_CENTRO "
                             "NOME_CENTRO CARGO_CENTRO CPF_CENTRO FAZ_DIREITA NOME_DIREITA CARGO_DIREITA CPF_DIREITA "
                             "TIPO_ESQUERDA TIPO_CENTRO TIPO_DIREITA"));
}

TEST_F(DataModule, ADatasetsCommandTextRunsAsAStatement)
{
    otherConnection()->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    ClientDataSet& aux = m_dm->CdsAux;
    // CdsAux's command text is an UPDATE with named parameters. Execute runs it as a statement and
    // returns the affected row count, here 1.
    aux.setCommandText(QStringLiteral("UPDATE TABEMPRESA SET NOME = :NOME WHERE EMPRESA = :EMPRESA"));
    aux.paramByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CÂMARA"));
    aux.paramByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    EXPECT_EQ(m_dm->Execute(aux), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT NOME FROM TABEMPRESA")), QStringList{"CÂMARA"});
}

TEST_F(DataModule, ExecSqlRunsWithBoundValues)
{
    // The values are bound as parameters, so the apostrophe in D'OESTE is stored without escaping
    // and nothing is prompted.
    app::ExecSQL(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)"),
                 {1, QStringLiteral("PREFEITURA D'OESTE")});
    EXPECT_EQ(rows(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA")), QStringList{"1|PREFEITURA D'OESTE"});
    EXPECT_EQ(m_prompter.count(), 0u);
}

TEST_F(DataModule, ExecSqlFailureShowsTheMessageAndTheNextStatementRuns)
{
    // The failing statement shows one Error message and does not throw.
    app::ExecSQL(QStringLiteral("UPDATE TABELA_QUE_NAO_EXISTE SET A = 1"));
    ASSERT_EQ(m_prompter.count(), 1u);
    EXPECT_EQ(m_prompter.last().type, MessageType::Error);
    EXPECT_EQ(m_prompter.last().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m_prompter.last().text, kExecSqlMessage);

    // The next statement runs normally, and the prompter count stays at 1.
    app::ExecSQL(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA) VALUES (1)"));
    EXPECT_EQ(m_prompter.count(), 1u);
    EXPECT_EQ(rows(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA")), QStringList{"1"});
}

TEST_F(DataModule, VerificaOrgaoDuplicadoFindsTwoEntitiesWithOneOrganCode)
{
    const struct
    {
        QList<int> organs;
        bool duplicated;
    } cases[] = {
        {{}, false},
        {{1, 2, 3}, false},
        {{1, 2, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duplicated);
        auto other = otherConnection();
        // The table is emptied for each case. Entities are numbered 1, 2, 3… in the order of the
        // organ codes, so {1, 2, 1} gives entities 1 and 3 the same organ code.
        other->execute(QStringLiteral("DELETE FROM TABEMPRESA"));
        int entity = 0;
        for (int organ : c.organs)
            other->execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, CODAUDESP) VALUES (?, ?)"),
                           {++entity, organ});
        // Leaves CdsAux with a filter that no row matches. The result must still come out right,
        // and CdsAux must be closed afterwards.
        m_dm->CdsAux.setFilter(QStringLiteral("CODAUDESP = 99"));
        m_dm->CdsAux.setFiltered(true);
        EXPECT_EQ(app::VerificaOrgaoDuplicado(), c.duplicated);
        EXPECT_FALSE(m_dm->CdsAux.isActive());
    }
}

TEST_F(DataModule, AnUnreachableDatabaseIsAnErrorNamingItsPath)
{
    const QString folder = m_root + QStringLiteral("NAO_HA/");
    writeIni(QStringLiteral("2016"), folder);
    try {
        // A missing file throws DatabaseError, whose message names the full path the module tried.
        m_dm->Conexao.open();
        FAIL() << "connected to a database that does not exist";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(folder + QStringLiteral("ARQ2016/KLAV2016.FDB"))) << e.message().toStdString();
    }
    EXPECT_FALSE(m_dm->Conexao.connected());
    // ExecSQL tells its own message for it and goes on.
    app::ExecSQL(QStringLiteral("DELETE FROM TABEMPRESA"));
    ASSERT_EQ(m_prompter.count(), 1u);
    EXPECT_EQ(m_prompter.last().text, kExecSqlMessage);
}

TEST_F(DataModule, AMissingFirebirdLibraryIsToldAndTheProgramAskedToEnd)
{
    QString checked;
    // Records the database path passed to the check and reports a library as missing.
    m_dm->setMissingLibraryCheck([&checked](const QString& database) {
        checked = database;
        return QStringLiteral("libEngine12.so");
    });
    m_dm->Conexao.open();

    EXPECT_EQ(checked, databasePath(QStringLiteral("2016")));
    ASSERT_EQ(m_prompter.count(), 1u);
    EXPECT_EQ(m_prompter.last().type, MessageType::Error);
    EXPECT_EQ(m_prompter.last().caption, QStringLiteral("Erro na Base de Dados"));
    EXPECT_EQ(m_prompter.last().text,
              QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                             "(libEngine12.so) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                             "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será "
                             "finalizado."));
    // The end request is made exactly once, and the connection is still completed.
    EXPECT_EQ(m_endRequests, 1);
    // The step goes on: the program ends only when control returns to its loop.
    EXPECT_TRUE(m_dm->Conexao.connected());
}

TEST_F(DataModule, AKlavIniMissingOrWithoutTheYearIsNamedInsteadOfAnEmptyDatabasePath)
{
    const QString ini = m_program + QStringLiteral("KLAV.INI");
    struct Case
    {
        const char* name;
        // An empty value means the file is removed and not rewritten.
        QByteArray bytes; // empty: no file
        const char* message;
    };
    const Case cases[] = {
        {"missing", QByteArray(), "O arquivo de configuração \"%1\" não foi encontrado."},
        {"no section", "[OUTRA]\r\nAno=2016\r\n", "O arquivo de configuração \"%1\" não informa o ano"},
        {"empty year", "[KLAV]\r\nAno=\r\n", "O arquivo de configuração \"%1\" não informa o ano"},
    };
    for (const Case& c : cases) {
        QFile::remove(ini);
        if (!c.bytes.isEmpty()) {
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        try {
            m_dm->Conexao.open();
            ADD_FAILURE() << c.name << ": connected";
        } catch (const platform::FileError& e) {
            // Each case throws platform::FileError whose message begins with the expected text
            // quoting the INI path. No connection is left open.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message).arg(ini))) << e.message().toStdString();
        }
        EXPECT_FALSE(m_dm->Conexao.connected()) << c.name;
    }
}

TEST_F(DataModule, AKlavIniSavedAsUtf8WithItsMarkOpensTheDatabase)
{
    QFile file(m_program + QStringLiteral("KLAV.INI"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A UTF-8 byte-order mark is put before the INI's bytes. The section is still found and the
    // 2016 database opens.
    file.write("\xEF\xBB\xBF" + bytes);
    file.close();

    m_dm->Conexao.open();

    EXPECT_TRUE(m_dm->Conexao.connected());
    EXPECT_EQ(m_dm->Conexao.database(), databasePath(QStringLiteral("2016")));
}

TEST_F(DataModule, AConnectTimeoutOutsideOneToThreeHundredSecondsIsToldOnceAndNotUsed)
{
    struct Case
    {
        const char* value;
        int seconds;
        bool told;
    };
    // The bounds 1 and 300 are accepted. 301, -5 and the non-number "15O" fall back to
    // kDefaultConnectTimeout and are reported.
    const Case cases[] = {{"1", 1, false},    {"300", 300, false}, {"301", TDM::kDefaultConnectTimeout, true},
                          {"-5", TDM::kDefaultConnectTimeout, true}, {"15O", TDM::kDefaultConnectTimeout, true}};
    for (const Case& c : cases) {
        // Cleared for each case, so every refused value is reported again. Only a second connect
        // with the same value stays quiet.
        m_prompter.clear();
        writeIni(QStringLiteral("2016"));
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Appended after the standard lines, so the file keeps its section and year.
        file.write(QByteArray("TIMEOUT_CONEXAO=") + c.value + "\r\n");
        file.close();
        // Twice: a value already told is not told again at the next connect.
        for (int vez = 0; vez < 2; ++vez) {
            // Closing first forces a real connect on each pass, with the INI read again each time.
            m_dm->Conexao.close();
            m_dm->Conexao.open();
        }
        EXPECT_EQ(m_dm->Conexao.connectTimeout(), c.seconds) << c.value;
        ASSERT_EQ(m_prompter.count(), c.told ? 1u : 0u) << c.value;
        if (c.told) {
            EXPECT_EQ(m_prompter.last().type, MessageType::Warning);
            EXPECT_TRUE(m_prompter.last().text.startsWith(
                QStringLiteral("O valor \"%1\" da chave TIMEOUT_CONEXAO do arquivo").arg(QLatin1String(c.value))))
                << m_prompter.last().text.toStdString();
            EXPECT_TRUE(m_prompter.last().text.contains(QStringLiteral("de 1 a 300 segundos")));
        }
    }
}

TEST_F(DataModule, TheConnectTimeoutComesFromKlavIniAndTheWaitIsShownAroundTheConnect)
{
    struct Case
    {
        const char* line;
        int seconds;
    };
    const Case cases[] = {{"", TDM::kDefaultConnectTimeout},
                          {"TIMEOUT_CONEXAO=40\r\n", 40},
                          {"TIMEOUT_CONEXAO=0\r\n", TDM::kDefaultConnectTimeout},
                          {"TIMEOUT_CONEXAO=abc\r\n", TDM::kDefaultConnectTimeout}};
    QStringList notices;
    // Records the connected state at each notice. The expected "antes 0" then "depois 1" shows one
    // notice before the connect and one after it.
    m_dm->Conexao.setConnectingNotice([&notices, this](bool connecting) {
        notices.append(QStringLiteral("%1 %2").arg(connecting ? "antes" : "depois").arg(m_dm->Conexao.connected()));
    });
    for (const Case& c : cases) {
        notices.clear();
        writeIni(QStringLiteral("2016"));
        QFile file(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(c.line);
        file.close();
        m_dm->Conexao.close();
        m_dm->Conexao.open();
        // An empty or absent key, 0 and "abc" all give kDefaultConnectTimeout. 40 is used as
        // given.
        EXPECT_EQ(m_dm->Conexao.connectTimeout(), c.seconds) << c.line;
        EXPECT_EQ(notices, (QStringList{QStringLiteral("antes 0"), QStringLiteral("depois 1")})) << c.line;
    }
}
