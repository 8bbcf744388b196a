#pragma once

#include "app/DatabaseLogin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/DatabaseError.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class DataProvider;
class Prompter;
} // namespace platform

namespace platform::db {
class Connection;
class DbDataProvider;
} // namespace platform::db

// The data module of the system: the connection to the accounting database of
// the exercise year and the datasets that every subsystem shares.
namespace app {

// The main connection (`DM.Conexao`). It connects at its first use, running
// the before-connect step that names the database, and then stays connected
// while the program works. At every use it looks whether what the step read
// (the accounting product's INI file) changed since the last connect; when it
// did, no transaction is open and no run or print holds the connection (Hold,
// below), it connects again with the step run anew, so that a changed
// exercise year takes effect at the next query made while the program is idle.
//
// Reconnecting ends the previous connection: a platform::db::Query taken from
// connection() is not to be kept across another use of the module. The
// Connection object itself is one for the module's whole life, connected
// anew in place: a reference taken from connection() never dangles, and work
// that still holds it after the connection was lost or closed gets a
// DatabaseError at its next statement.
class MainConnection
{
public:
    // `beforeConnect` gives the database to open; `changedSinceConnect` tells,
    // cheaply, whether what it read has changed since it last ran.
    MainConnection(std::function<QString()> beforeConnect, std::function<bool()> changedSinceConnect);
    ~MainConnection();
    MainConnection(const MainConnection&) = delete;
    MainConnection& operator=(const MainConnection&) = delete;

    // A run or a print keeps the database it began on, from its first
    // statement to its last, however many transactions it makes: while a
    // Hold lives, a changed INI file does not connect again, and the first
    // use under the outermost Hold fixes the database (connecting again
    // first, as above, when the INI file changed while the program was idle).
    // A connection lost under it is made again only to that same database:
    // when the before-connect step now names another one, the connection
    // stays closed and DatabaseChangedError names both. Holds nest; the last
    // one to end lets a changed INI file take effect at the next use.
    class Hold
    {
    public:
        explicit Hold(MainConnection& connection);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        MainConnection& m_connection;
    };

    // The connection, connected (or connected again, as above). Failures
    // throw platform::db::DatabaseError naming the database.
    platform::db::Connection& connection();
    // Connects now when not connected (the main window at start-up).
    void open();
    // Ends the connection; an open transaction is rolled back.
    void close();
    bool connected() const;
    // The database of the last connect (the one a Hold keeps).
    const QString& database() const { return m_database; }
    // True while a Hold lives.
    bool held() const { return m_holds > 0; }
    // How many connections were made so far.
    std::uint64_t connectCount() const { return m_connects; }

    // How long a connect waits for the server before it gives up (seconds;
    // 0: as long as the client library waits). The before-connect step sets it.
    void setConnectTimeout(int seconds) { m_timeout = seconds; }
    int connectTimeout() const { return m_timeout; }
    // What the window layer shows while a connect is under way (the wait
    // dialog): called with true before it, with false after it, whatever the
    // outcome.
    void setConnectingNotice(std::function<void(bool connecting)> notice) { m_notice = std::move(notice); }
    // Told true when a Hold fixes its database (at its first use) and false
    // when the last Hold that fixed one ends: the data module keeps the
    // INI file's folders of that database meanwhile (pinKlavSettings).
    void setHoldNotice(std::function<void(bool held)> notice) { m_holdNotice = std::move(notice); }

    // The editing windows' transactions (platform::db::Transaction on
    // connection() does the same in a scope).
    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    void connect();

    std::function<QString()> m_beforeConnect;
    std::function<bool()> m_changedSinceConnect;
    std::function<void(bool)> m_notice;
    std::function<void(bool)> m_holdNotice;
    std::unique_ptr<platform::db::Connection> m_connection;
    QString m_database;
    int m_timeout = 0;
    std::uint64_t m_connects = 0;
    int m_holds = 0;
    // The database the outermost Hold keeps; empty until its first use.
    QString m_heldDatabase;
};

// The connection of a run or a print was lost and the INI file now names
// another database than the one it began on: it stops rather than read the
// rest from the other database (Hold).
class DatabaseChangedError : public platform::db::DatabaseError
{
public:
    DatabaseChangedError(const QString& startedOn, const QString& namedNow);
    const QString& startedOn() const { return m_startedOn; }
    const QString& namedNow() const { return m_namedNow; }

private:
    QString m_startedOn;
    QString m_namedNow;
};

// `TDM` (unit `BaseDados`): the one data module, created by the program before
// any window and kept in the global DM for the whole run.
//
// Every dataset below reads through the module's provider on `Conexao`; ad-hoc
// ones get their command text from the caller. A dataset's command text can
// also be run as a statement (Execute). Boxes are shown through the Prompter
// the module is given; engines never show their own.
class TDM
{
public:
    // `prompter` shows the module's boxes; `requestEnd` asks the program to end
    // once control returns to its event loop (by default a queued quit of the
    // application object).
    explicit TDM(platform::Prompter& prompter, std::function<void()> requestEnd = {});
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    MainConnection Conexao;
    // The exercise year (key `Ano` of "KLAV.INI") read at the last connect.
    QString ExercicioAtual;
    // The error count of the last apply of pending changes, kept by the
    // editing windows.
    int Erros = 0;

    // The before-connect step of `Conexao`: checks that the Firebird library
    // the connection needs is there (otherwise shows "Erro na Base de Dados"
    // and requests the end of the program, and goes on), reads `Ano` into
    // ExercicioAtual and gives CaminhoDB("B") + "KLAV" + Ano + ".FDB". The
    // connect timeout is `TIMEOUT_CONEXAO` of the same section, in seconds
    // (kDefaultConnectTimeout when absent; a value that is not a whole number
    // from kMinConnectTimeout to kMaxConnectTimeout is told once, in a
    // warning that names the file, and the default is used). It applies to a
    // database on a server only; a local file opens at once. A missing
    // "KLAV.INI", or one without `Ano`, throws platform::FileError naming the
    // file, instead of a connect to a database path made of empty parts.
    QString ConexaoBeforeConnect();
    static constexpr int kDefaultConnectTimeout = 15;
    static constexpr int kMinConnectTimeout = 1;
    static constexpr int kMaxConnectTimeout = 300;

    // Runs the dataset's command text, with its parameters, as a statement that
    // returns no rows; the rows it changed (-1 when unknown).
    int Execute(platform::ClientDataSet& dataSet);

    // Turns a database error message into a Portuguese box; true when it
    // showed one. Until the error translation is set it does nothing.
    bool Tratar_Erro(const QString& message);
    void setTratarErro(std::function<bool(const QString&)> handler);

    platform::Prompter& prompter() const { return m_prompter; }
    platform::DataProvider& provider();

    // Replaces the check for the Firebird library (tests); it gives the file
    // name of the missing library, or "" when nothing is missing.
    void setMissingLibraryCheck(std::function<QString(const QString& database)> check);

    // ---- ad hoc: the caller sets the command text and opens (or executes)
    // CdsAux to CdsAux6 carry the court-file writers' queries; CdsAux also the
    // start-up checks, the pending data updates, Retorna_Entidade, ACHA_GRUPO
    // and ACHA_GRUPO_XML, which close and reuse it: no caller keeps rows in it
    // across those calls.
    platform::ClientDataSet CdsAux{QStringLiteral("CdsAux")};
    platform::ClientDataSet CdsAux1{QStringLiteral("CdsAux1")};
    platform::ClientDataSet CdsAux2{QStringLiteral("CdsAux2")};
    platform::ClientDataSet CdsAux3{QStringLiteral("CdsAux3")};
    platform::ClientDataSet CdsAux4{QStringLiteral("CdsAux4")};
    platform::ClientDataSet CdsAux5{QStringLiteral("CdsAux5")};
    platform::ClientDataSet CdsAux6{QStringLiteral("CdsAux6")};
    platform::ClientDataSet CdsAux7{QStringLiteral("CdsAux7")};
    platform::ClientDataSet CdsGeral{QStringLiteral("CdsGeral")};
    platform::ClientDataSet CdsTemp{QStringLiteral("CdsTemp")};
    platform::ClientDataSet CdsGerarLnc{QStringLiteral("CdsGerarLnc")};
    platform::ClientDataSet CdsGerarLnc2{QStringLiteral("CdsGerarLnc2")};
    platform::ClientDataSet cdsAnoLdo{QStringLiteral("cdsAnoLdo")};
    // Direct queries and statements: QrAtualiza reads VERSAO at start-up and
    // serves existence tests, QrAux one-row sums.
    platform::ClientDataSet QrAtualiza{QStringLiteral("QrAtualiza")};
    platform::ClientDataSet QrAux{QStringLiteral("QrAux")};
    platform::ClientDataSet QryAux{QStringLiteral("QryAux")};
    platform::ClientDataSet QryAux1{QStringLiteral("QryAux1")};
    platform::ClientDataSet QryAux2{QStringLiteral("QryAux2")};
    platform::ClientDataSet QryAux3{QStringLiteral("QryAux3")};

    // ---- the client and its settings
    // "SELECT * FROM CADCLI": CLNT1, ENDERE, CGC, MEXER, EST, EMPRESA...
    platform::ClientDataSet CdsCliente{QStringLiteral("CdsCliente")};
    // COD_MUNIC, CONTATCE and the generation options of CADCLI; editable (the
    // single row is found by the values read).
    platform::ClientDataSet CdsCliConfMunic{QStringLiteral("CdsCliConfMunic")};
    // "SELECT * FROM LOGO": the client's logo for report headers.
    platform::ClientDataSet CdsLogo{QStringLiteral("CdsLogo")};
    // The report header, built at run time: CNPJ_ENTIDADE, NOME_ENTIDADE,
    // ENDERECO_ENTIDADE (texts of 255); field definitions set, not created.
    platform::ClientDataSet Cabecalho{QStringLiteral("Cabecalho")};
    // The signatures of printed statements, bound by its user to
    // "ASSINATURA_RELATORIO.XML"; field definitions set in the file's order.
    platform::ClientDataSet CdsAssinatura{QStringLiteral("CdsAssinatura")};

    // ---- entities and organs
    // Every TABEMPRESA row by EMPRESA; editable.
    platform::ClientDataSet CdsEntidade{QStringLiteral("CdsEntidade")};
    // Every TABEMPRESA row by name.
    platform::ClientDataSet CdsEmpresa{QStringLiteral("CdsEmpresa")};
    platform::ClientDataSet CdsOrgao{QStringLiteral("CdsOrgao")};
    // The court's organs of the municipality, loaded by its users from "TIPO_ORGAO.XML".
    platform::ClientDataSet CdsEnt{QStringLiteral("CdsEnt")};

    // ---- revenue
    // RECDIS sheets with EXTRA = 'N' by FICHA; every RECTAB rubric.
    platform::ClientDataSet CdsRec{QStringLiteral("CdsRec")};
    platform::ClientDataSet Codre{QStringLiteral("Codre")};
    // Rubrics whose first ten characters of CODRE are LIKE the parameter
    // CodRe, counted by name (QTDE, NOMRE).
    platform::ClientDataSet CdsRubricaVerifDup{QStringLiteral("CdsRubricaVerifDup")};

    // ---- resource links and sources
    // VINCODIGO with its group's name (VINGRUPO, VINCODIGO, VINGRUPONOME,
    // VINCODIGONOME) by group and code: the link picker's result.
    platform::ClientDataSet CdsLocVinculo{QStringLiteral("CdsLocVinculo")};
    // VINGRUPO and VINCODIGO; editable, without reconcile handler.
    platform::ClientDataSet cdsVinGru{QStringLiteral("cdsVinGru")};
    platform::ClientDataSet cdsVinCod{QStringLiteral("cdsVinCod")};
    platform::ClientDataSet cdsfongrupo{QStringLiteral("cdsfongrupo")};
    platform::ClientDataSet cdsfoncodigo{QStringLiteral("cdsfoncodigo")};
    // The court's standard resource sources of 'QV' and '2016'.
    platform::ClientDataSet CdsFonteRec_Padrao{QStringLiteral("CdsFonteRec_Padrao")};
    // Court reference tables loaded from their files by the checks.
    platform::ClientDataSet CdsPesqFontesRecursos{QStringLiteral("CdsPesqFontesRecursos")};
    platform::ClientDataSet CdsPesqFuncao{QStringLiteral("CdsPesqFuncao")};
    platform::ClientDataSet CdsPesqSubFuncao{QStringLiteral("CdsPesqSubFuncao")};

    // ---- registries edited through the module. The four with post-error and
    // reconcile handlers (CdsResponsavel, CdsTceEnvio, cdssicom_qv_extras,
    // cdsDUDOD_QV_CONTROLE_EXTRA) pass a failed post's message to Tratar_Erro
    // and, at apply, cancel a refused delete and keep any other refused change
    // pending with its values for correction.
    // RESPONSAVEIS of the parameters EMPRESA and CODIGO; a new row has CODIGO 0.
    platform::ClientDataSet CdsResponsavel{QStringLiteral("CdsResponsavel")};
    // TCE_ENVIO of the parameters UF, EMPRESA, ANO, MES.
    platform::ClientDataSet CdsTceEnvio{QStringLiteral("CdsTceEnvio")};
    // Every TCEQV_ALT_ORGAO row; a new row has ID 0.
    platform::ClientDataSet CdsAltOrg{QStringLiteral("CdsAltOrg")};
    platform::ClientDataSet CdsCadDecretoPregao{QStringLiteral("CdsCadDecretoPregao")};
    // DUDOD_QV_EXTRAS of the parameters EMPRESA, PKEMP, DTLAN, VALOR.
    platform::ClientDataSet cdssicom_qv_extras{QStringLiteral("cdssicom_qv_extras")};
    // DUDOD_QV_CONTROLE_EXTRA of the parameters EMPRESA, ORDPG, DTLAN, VALOR
    // (a floating amount: compared at the cent).
    platform::ClientDataSet cdsDUDOD_QV_CONTROLE_EXTRA{QStringLiteral("cdsDUDOD_QV_CONTROLE_EXTRA")};
    // The typed accountability annexes, every row of each table (VII and VIII
    // by entity, year and month, the others by CODIGO); a new row has CODIGO
    // 0 and gets its number from the database when inserted.
    platform::ClientDataSet CdsVII{QStringLiteral("CdsVII")};
    platform::ClientDataSet CdsVIII{QStringLiteral("CdsVIII")};
    platform::ClientDataSet CdsXXIV{QStringLiteral("CdsXXIV")};
    platform::ClientDataSet CdsXXV{QStringLiteral("CdsXXV")};
    platform::ClientDataSet CdsXXIX{QStringLiteral("CdsXXIX")};
    platform::ClientDataSet CdsXXX{QStringLiteral("CdsXXX")};
    platform::ClientDataSet CdsXXXI{QStringLiteral("CdsXXXI")};
    platform::ClientDataSet CdsXXXII{QStringLiteral("CdsXXXII")};
    platform::ClientDataSet CdsXXXIII{QStringLiteral("CdsXXXIII")};
    platform::ClientDataSet CdsXXXIV{QStringLiteral("CdsXXXIV")};
    // The run log: log_prestacao_contas opened empty to append to; a new row has ID 0.
    platform::ClientDataSet CDSLOGSICOM{QStringLiteral("CDSLOGSICOM")};
    // The generated text files to delete after packing, built at run time:
    // Endereco (text 100); field definitions set, not created.
    platform::ClientDataSet CdsNomesArquivos{QStringLiteral("CdsNomesArquivos")};

private:
    void setUpDataSets();
    bool iniChangedSinceConnect() const;

    platform::Prompter& m_prompter;
    std::function<void()> m_requestEnd;
    std::function<bool(const QString&)> m_tratarErro;
    std::function<QString(const QString&)> m_missingLibrary;
    std::unique_ptr<platform::db::DbDataProvider> m_provider;
    // KLAV.INI as the last before-connect step found it.
    QString m_iniPath;
    QByteArray m_iniStamp;
    // The wrong TIMEOUT_CONEXAO last told, with its file: told once.
    QString m_timeoutTold;
};

// The program's data module; set by whoever creates it (the program, first of
// all; tests), null before and after.
extern TDM* DM;

} // namespace app
