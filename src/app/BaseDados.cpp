/*
 * Keeps the main database connection and the data module built on it. MainConnection asks one
 * callback for the database name before each connect and another whether the settings have changed
 * since then, and reconnects on the next connection() call unless a transaction or a Hold is under
 * way. A Hold pins the database name, and a reconnect that names another database throws
 * DatabaseChangedError. TDM feeds those callbacks from KLAV.INI (year, timeout, server), routes
 * its query data sets through one DbDataProvider that fetches the connection on each use, and sets
 * their commands, update tables and handlers.
 */
#include "app/BaseDados.h"

#include "app/TrataErros.h"
#include "app/TratarErro.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DbDataProvider.h"
#include "platform/files/FileLookup.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <sys/stat.h>

namespace app {

// Not set by TDM's constructor; the destructor resets it only when it still points at the module
// being destroyed.
TDM* DM = nullptr;

namespace {

// Used both as the name handed to camIniUsuario and as the fallback name for lookupFile.
const QString kKlavIni = QStringLiteral("KLAV.INI");

// What tells a changed file apart without reading it: a text editor or the
// INI writer replaces the file (another inode), an edit in place changes its
// times; size and nanosecond times catch two edits within one second.
QByteArray fileStamp(const QString& path)
{
    struct stat st = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArrayLiteral("-");
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':' +
           QByteArray::number(qlonglong(st.st_size)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ':' + QByteArray::number(qlonglong(st.st_ctim.tv_sec)) +
           '.' + QByteArray::number(qlonglong(st.st_ctim.tv_nsec));
}

QString missingLibraryMessage(const QString& library)
{
    // The \r pairs are the line breaks of the shown box.
    return QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (") +
           library +
           QStringLiteral(") !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador "
                          "automático e marque a opção \"Biblioteca para Conexão Nova\" .\r\r"
                          "O Sistema será finalizado.");
}

void setKeyToZero(platform::ClientDataSet& dataSet, const QString& field)
{
    // A data set without the field is left as it is.
    if (platform::Field* f = dataSet.findField(field))
        f->setAsInteger(0);
}

} // namespace

// ------------------------------------------------------------------ MainConnection

MainConnection::MainConnection(std::function<QString()> beforeConnect, std::function<bool()> changedSinceConnect)
    : m_beforeConnect(std::move(beforeConnect)), m_changedSinceConnect(std::move(changedSinceConnect))
{
}

MainConnection::~MainConnection() = default;

void MainConnection::connect()
{
    // The close comes before the name check, so after a DatabaseChangedError the old connection
    // stays closed. connected() then returns false, and the next connection() call tries again.
    if (m_connection)
        m_connection->close();
    const QString database = m_beforeConnect ? m_beforeConnect() : QString();
    // This runs before m_database is replaced, so after the throw m_database still holds the
    // pinned name.
    if (!m_heldDatabase.isEmpty() && database != m_heldDatabase)
        throw DatabaseChangedError(m_heldDatabase, database);
    m_database = database;
    const DatabaseLogin login = databaseLogin();
    // The notice gets true before the connect and false after it, also when the connect throws,
    // because the destructor runs during unwinding.
    struct Notice
    {
        const std::function<void(bool)>& notice;
        explicit Notice(const std::function<void(bool)>& n) : notice(n)
        {
            if (notice)
                notice(true);
        }
        ~Notice()
        {
            if (notice)
                notice(false);
        }
    } shown(m_notice);
    // Reconnecting reuses the same Connection object, so references that connection() handed out
    // earlier stay valid.
    if (m_connection)
        m_connection->reconnect(m_database, login.password, login.user, m_timeout);
    else
        m_connection =
            std::make_unique<platform::db::Connection>(m_database, login.password, login.user, m_timeout);
    // Counts only connects that returned; a throw from the callback, the name check or the
    // connection skips it.
    ++m_connects;
}

platform::db::Connection& MainConnection::connection()
{
    // A transaction under way, and a run or a print under way, keep their
    // connection whatever the INI file says.
    if (!connected() || (m_heldDatabase.isEmpty() && !m_connection->inTransaction() && m_changedSinceConnect &&
                         m_changedSinceConnect()))
        connect();
    // The pin happens on the first connection() call under a hold, not when the Hold is made. It
    // takes the name in use at that moment, after any reconnect just above.
    if (m_holds > 0 && m_heldDatabase.isEmpty()) {
        m_heldDatabase = m_database;
        if (m_holdNotice)
            m_holdNotice(true);
    }
    return *m_connection;
}

MainConnection::Hold::Hold(MainConnection& connection) : m_connection(connection)
{
    ++m_connection.m_holds;
}

MainConnection::Hold::~Hold()
{
    // Only the release of the last hold unpins, and it notifies only if connection() had pinned a
    // name meanwhile.
    if (--m_connection.m_holds == 0 && !m_connection.m_heldDatabase.isEmpty()) {
        m_connection.m_heldDatabase.clear();
        if (m_connection.m_holdNotice)
            m_connection.m_holdNotice(false);
    }
}

void MainConnection::open()
{
    // Connects if not yet connected, or reconnects if the INI file changed and nothing holds the
    // connection.
    connection();
}

void MainConnection::close()
{
    // The object is kept, so connected() turns false and the next connection() reconnects through
    // the same object.
    if (m_connection)
        m_connection->close();
}

bool MainConnection::connected() const
{
    return m_connection && m_connection->isOpen();
}

void MainConnection::startTransaction()
{
    connection().startTransaction();
}

void MainConnection::commit()
{
    // Uses the current connection directly, with no reconnect attempt before the commit.
    if (!m_connection)
        throw platform::db::DatabaseError(QStringLiteral("Não há transação aberta para confirmar."));
    m_connection->commit();
}

void MainConnection::rollback()
{
    if (!m_connection)
        throw platform::db::DatabaseError(QStringLiteral("Não há transação aberta para desfazer."));
    m_connection->rollback();
}

bool MainConnection::inTransaction() const
{
    return m_connection && m_connection->inTransaction();
}

DatabaseChangedError::DatabaseChangedError(const QString& startedOn, const QString& namedNow)
    : platform::db::DatabaseError(
          QStringLiteral("A conexão com o banco de dados foi perdida e o arquivo KLAV.INI indica agora outro banco "
                         "de dados.\r\rBanco de dados em uso: %1\rBanco de dados indicado no KLAV.INI: %2\r\r"
                         "O processo foi interrompido para não misturar os dados dos dois bancos: nenhum arquivo "
                         "ou relatório foi gerado e nada foi registrado.\rConfira o ano informado no KLAV.INI e repita o "
                         "processo.")
              .arg(startedOn, namedNow)),
      m_startedOn(startedOn), m_namedNow(namedNow)
{
}

// ------------------------------------------------------------------ TDM

TDM::TDM(platform::Prompter& prompter, std::function<void()> requestEnd)
    : Conexao([this] { return ConexaoBeforeConnect(); }, [this] { return iniChangedSinceConnect(); }),
      m_prompter(prompter), m_requestEnd(std::move(requestEnd)),
      m_missingLibrary(&platform::db::missingFirebirdLibrary),
      m_provider(std::make_unique<platform::db::DbDataProvider>(
          [this]() -> platform::db::Connection& { return Conexao.connection(); }))
{
    // Without a given request, quit is queued on the application, so it runs only once control
    // returns to the event loop. With no QCoreApplication there is nothing to quit.
    if (!m_requestEnd)
        m_requestEnd = [] {
            if (QCoreApplication* application = QCoreApplication::instance())
                QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
        };
    // A run or a print finds its data folders where its database is.
    Conexao.setHoldNotice([](bool held) { pinKlavSettings(held); });
    setUpDataSets();
}

TDM::~TDM()
{
    // Another module may have been installed in DM since; that one is left in place.
    if (DM == this)
        DM = nullptr;
}

platform::DataProvider& TDM::provider()
{
    return *m_provider;
}

void TDM::setMissingLibraryCheck(std::function<QString(const QString&)> check)
{
    m_missingLibrary = std::move(check);
}

void TDM::setTratarErro(std::function<bool(const QString&)> handler)
{
    m_tratarErro = std::move(handler);
}

bool TDM::Tratar_Erro(const QString& message)
{
    // The data module's own prompter shows the boxes unless a caller chose
    // another translation.
    return m_tratarErro ? m_tratarErro(message) : app::Tratar_Erro(message, m_prompter);
}

int TDM::Execute(platform::ClientDataSet& dataSet)
{
    // Sends the data set's command text and parameters through the shared provider, which fetches,
    // and may reconnect, the main connection first.
    return m_provider->execute(dataSet.commandText(), dataSet.params());
}

QString TDM::ConexaoBeforeConnect()
{
    // The database the file names now, also under a hold: the hold compares it
    // with its own.
    const LiveKlavSettings live;
    // The stamp is taken before the file is read: a change made during the read then differs from
    // the stored stamp and causes one more reconnect later, instead of going unnoticed.
    m_iniPath = platform::lookupFile(camIniUsuario(kKlavIni, false), kKlavIni);
    m_iniStamp = fileStamp(m_iniPath);
    const QString shownIni = QDir::toNativeSeparators(m_iniPath);
    // m_iniPath and the stamp are already updated when this throws, so a missing file stamped "-"
    // is only seen as changed once it appears.
    if (!QFileInfo(m_iniPath).isFile())
        throw platform::FileError(QStringLiteral("O arquivo de configuração \"%1\" não foi encontrado.\r\r"
                                                 "Sem ele não se sabe qual banco de dados abrir.")
                                      .arg(shownIni));
    const platform::IniFile::SectionValues klav =
        platform::IniFile(m_iniPath).readSectionValues(QStringLiteral("KLAV"));
    const QString ano = klav.value(QStringLiteral("Ano"), QString());
    // A value made only of spaces counts as missing. The untrimmed value is kept both for
    // ExercicioAtual and for the database name below.
    if (ano.trimmed().isEmpty())
        throw platform::FileError(QStringLiteral("O arquivo de configuração \"%1\" não informa o ano do banco de "
                                                 "dados (chave \"Ano\" da seção [KLAV]).")
                                      .arg(shownIni));
    ExercicioAtual = ano;
    const QString timeoutText = klav.value(QStringLiteral("TIMEOUT_CONEXAO"), QString()).trimmed();
    bool ok = false;
    const int timeout = timeoutText.toInt(&ok);
    // An empty value, text that is not a number, or a number outside the range all fall back to
    // kDefaultConnectTimeout. Only a non-empty invalid value is reported below.
    const bool valid = ok && timeout >= kMinConnectTimeout && timeout <= kMaxConnectTimeout;
    Conexao.setConnectTimeout(valid ? timeout : kDefaultConnectTimeout);
    // A typo must not bring back a long freeze, nor pass unseen.
    if (!timeoutText.isEmpty() && !valid) {
        // The warning is keyed on the file and the text, so repeated reconnects with the same bad
        // value warn once. A valid value does not clear the key, so the same bad text typed again
        // later is not reported again.
        const QString told = shownIni + u'|' + timeoutText;
        if (told != m_timeoutTold) {
            m_timeoutTold = told;
            platform::tell(m_prompter, platform::MessageType::Warning, QStringLiteral("Atenção"),
                           QStringLiteral("O valor \"%1\" da chave TIMEOUT_CONEXAO do arquivo \"%2\" não é válido: "
                                          "informe de %3 a %4 segundos.\r\rA conexão aguardará %5 segundos.")
                               .arg(timeoutText, shownIni)
                               .arg(kMinConnectTimeout)
                               .arg(kMaxConnectTimeout)
                               .arg(kDefaultConnectTimeout));
        }
    }

    // The folder from CaminhoDB("B") is followed by KLAV, the year and .FDB; for example, Ano=7
    // gives <folder>KLAV7.FDB.
    QString database = CaminhoDB(QStringLiteral("B")) + QStringLiteral("KLAV") + ano + QStringLiteral(".FDB");
    // A local database is a file of this machine, whatever the case of its name
    // on disk; a server's is named as the server sees it.
    if (klav.value(QStringLiteral("Servidor"), QString()).isEmpty())
        database = platform::lookupFile(database);

    // The check gets the final database name. An empty result means nothing is missing.
    const QString missing = m_missingLibrary ? m_missingLibrary(database) : QString();
    if (!missing.isEmpty()) {
        platform::tell(m_prompter, platform::MessageType::Error, QStringLiteral("Erro na Base de Dados"),
                       missingLibraryMessage(missing));
        // The end is only requested: the name is still returned and the connect goes on. With the
        // default request, the quit runs later.
        m_requestEnd();
    }
    return database;
}

bool TDM::iniChangedSinceConnect() const
{
    // connection() calls this only while connected, so ConexaoBeforeConnect has already set both
    // the path and the stamp.
    return fileStamp(m_iniPath) != m_iniStamp;
}

void TDM::setUpDataSets()
{
    using platform::ClientDataSet;
    using platform::FieldType;

    // All these share the one provider. Cabecalho, CdsAssinatura and CdsNomesArquivos get only
    // field definitions here, and the annex data sets get their provider in the loop below.
    for (ClientDataSet* ds : {&CdsAux,
                              &CdsAux1,
                              &CdsAux2,
                              &CdsAux3,
                              &CdsAux4,
                              &CdsAux5,
                              &CdsAux6,
                              &CdsAux7,
                              &CdsGeral,
                              &CdsTemp,
                              &CdsGerarLnc,
                              &CdsGerarLnc2,
                              &cdsAnoLdo,
                              &QrAtualiza,
                              &QrAux,
                              &QryAux,
                              &QryAux1,
                              &QryAux2,
                              &QryAux3,
                              &CdsCliente,
                              &CdsCliConfMunic,
                              &CdsLogo,
                              &CdsEntidade,
                              &CdsEmpresa,
                              &CdsOrgao,
                              &CdsRec,
                              &Codre,
                              &CdsRubricaVerifDup,
                              &CdsLocVinculo,
                              &cdsVinGru,
                              &cdsVinCod,
                              &cdsfongrupo,
                              &cdsfoncodigo,
                              &CdsFonteRec_Padrao,
                              &CdsResponsavel,
                              &CdsTceEnvio,
                              &CdsAltOrg,
                              &CdsCadDecretoPregao,
                              &cdssicom_qv_extras,
                              &cdsDUDOD_QV_CONTROLE_EXTRA,
                              &CDSLOGSICOM})
        ds->setProvider(m_provider.get());

    CdsCliente.setCommandText(QStringLiteral("SELECT * FROM CADCLI"));
    CdsCliConfMunic.setCommandText(
        QStringLiteral("SELECT COD_MUNIC, CONTATCE, TCEQV_ZIPAR, TCEQV_DOTACAO, TCEQV_REGAOC, TCEQV_LICITACAO, "
                       "TCEQV_PLANOCONTA, TCEQV_FORNCONTRATO, TCEQV_EXTRA FROM CADCLI"));
    CdsCliConfMunic.setUpdateTable(QStringLiteral("CADCLI"), {});
    CdsLogo.setCommandText(QStringLiteral("SELECT * FROM LOGO"));

    Cabecalho.fieldDefs().add(QStringLiteral("CNPJ_ENTIDADE"), FieldType::String, 255);
    Cabecalho.fieldDefs().add(QStringLiteral("NOME_ENTIDADE"), FieldType::String, 255);
    Cabecalho.fieldDefs().add(QStringLiteral("ENDERECO_ENTIDADE"), FieldType::String, 255);

    platform::FieldDefs& assinatura = CdsAssinatura.fieldDefs();
    assinatura.add(QStringLiteral("COD_EMPRESA"), FieldType::String, 6);
    // Each side adds FAZ_, NOME_, CARGO_ and CPF_ fields in that order.
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"}) {
        const QString s = QString::fromLatin1(side);
        assinatura.add(QStringLiteral("FAZ_") + s, FieldType::Boolean);
        assinatura.add(QStringLiteral("NOME_") + s, FieldType::String, 200);
        assinatura.add(QStringLiteral("CARGO_") + s, FieldType::String, 200);
        assinatura.add(QStringLiteral("CPF_") + s, FieldType::String, 20);
    }
    // A second loop places the three TIPO_ fields after the twelve per-side fields, so the set has
    // 16 fields, with TIPO_ESQUERDA, TIPO_CENTRO and TIPO_DIREITA last.
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"})
        assinatura.add(QStringLiteral("TIPO_") + QString::fromLatin1(side), FieldType::Integer);

    CdsEntidade.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA"));
    CdsEntidade.setUpdateTable(QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")});
    CdsEmpresa.setCommandText(QStringLiteral("select * from tabempresa order by nome ascending"));
    CdsOrgao.setCommandText(QStringLiteral("SELECT * FROM TABORGAO"));

    CdsRec.setCommandText(QStringLiteral("SELECT * FROM RECDIS WHERE EXTRA = 'N' ORDER BY FICHA"));
    Codre.setCommandText(QStringLiteral("SELECT * FROM RECTAB"));
    // Counts the RECTAB rows per NOMRE whose first 10 characters of CODRE match the :CodRe pattern
    // with LIKE.
    CdsRubricaVerifDup.setCommandText(
        QStringLiteral("SELECT COUNT(*) AS QTDE, NOMRE FROM RECTAB WHERE SUBSTRING(CODRE FROM 1 FOR 10) LIKE :CodRe "
                       "GROUP BY NOMRE"));

    CdsLocVinculo.setCommandText(
        QStringLiteral("SELECT C.VINGRUPO, C.VINCODIGO, G.VINGRUPONOME, C.VINCODIGONOME FROM VINCODIGO C "
                       "LEFT JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO ORDER BY C.VINGRUPO, C.VINCODIGO"));
    cdsVinGru.setCommandText(QStringLiteral("select * from VINGRUPO"));
    cdsVinGru.setUpdateTable(QStringLiteral("VINGRUPO"), {QStringLiteral("VINGRUPO")});
    cdsVinCod.setCommandText(QStringLiteral("select * from VINCODIGO ORDER BY VINGRUPO,VINCODIGO"));
    cdsVinCod.setUpdateTable(QStringLiteral("VINCODIGO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
    cdsfongrupo.setCommandText(QStringLiteral("SELECT * FROM FONGRUPO"));
    cdsfoncodigo.setCommandText(QStringLiteral("SELECT * FROM FONCODIGO"));
    // The UF and year are fixed in the text and do not follow ExercicioAtual.
    CdsFonteRec_Padrao.setCommandText(QStringLiteral("SELECT * FROM FONTEREC_PADRAO WHERE UF = 'QV' AND ANO = '2016'"));

    // :EMPRESA and :CODIGO must be set before the data set is opened; updates are keyed on CODIGO
    // only.
    CdsResponsavel.setCommandText(
        QStringLiteral("SELECT * FROM RESPONSAVEIS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"));
    CdsResponsavel.setUpdateTable(QStringLiteral("RESPONSAVEIS"), {QStringLiteral("CODIGO")});
    CdsTceEnvio.setCommandText(
        QStringLiteral("SELECT * FROM TCE_ENVIO WHERE UF = :UF AND EMPRESA = :EMPRESA AND ANO = :ANO AND MES = :MES"));
    CdsTceEnvio.setUpdateTable(QStringLiteral("TCE_ENVIO"), {QStringLiteral("UF"), QStringLiteral("EMPRESA"),
                                                             QStringLiteral("ANO"), QStringLiteral("MES")});
    CdsAltOrg.setCommandText(QStringLiteral("SELECT * FROM TCEQV_ALT_ORGAO"));
    CdsAltOrg.setUpdateTable(QStringLiteral("TCEQV_ALT_ORGAO"), {QStringLiteral("ID")});
    CdsCadDecretoPregao.setCommandText(QStringLiteral("SELECT * FROM CadDecretoPregao"));
    cdssicom_qv_extras.setCommandText(QStringLiteral("SELECT * FROM DUDOD_QV_EXTRAS WHERE EMPRESA = :EMPRESA AND PKEMP "
                                                     "= :PKEMP AND DTLAN = :DTLAN AND VALOR = :VALOR"));
    cdssicom_qv_extras.setUpdateTable(
        QStringLiteral("DUDOD_QV_EXTRAS"),
        {QStringLiteral("EMPRESA"), QStringLiteral("PKEMP"), QStringLiteral("DTLAN"), QStringLiteral("VALOR")});
    // VALOR is matched within 0.005 rather than exactly, so 10.004 finds a row stored as 10.000.
    // The update key still lists VALOR.
    cdsDUDOD_QV_CONTROLE_EXTRA.setCommandText(
        QStringLiteral("SELECT * FROM DUDOD_QV_CONTROLE_EXTRA WHERE EMPRESA = :EMPRESA AND ORDPG = :ORDPG AND "
                       "DTLAN = :DTLAN AND ABS(VALOR - :VALOR) < 0.005"));
    cdsDUDOD_QV_CONTROLE_EXTRA.setUpdateTable(
        QStringLiteral("DUDOD_QV_CONTROLE_EXTRA"),
        {QStringLiteral("EMPRESA"), QStringLiteral("ORDPG"), QStringLiteral("DTLAN"), QStringLiteral("VALOR")});
    // Opening loads no existing row unless one has ID -1. New rows are written to
    // LOG_PRESTACAO_CONTAS keyed on ID.
    CDSLOGSICOM.setCommandText(QStringLiteral("SELECT * FROM LOG_PRESTACAO_CONTAS A WHERE A.ID = -1"));
    CDSLOGSICOM.setUpdateTable(QStringLiteral("LOG_PRESTACAO_CONTAS"), {QStringLiteral("ID")});

    CdsNomesArquivos.fieldDefs().add(QStringLiteral("Endereco"), FieldType::String, 100);

    const struct
    {
        ClientDataSet* ds;
        const char* tabela;
        const char* ordem;
    } anexos[] = {{&CdsVII, "TCEZN_ANX_VII", "entidade, ano, mes ASC"},
                  {&CdsVIII, "TCEZN_ANX_VIII", "entidade, ano, mes ASC"},
                  {&CdsXXIV, "TCEZN_ANX_XXIV", "CODIGO ASC"},
                  {&CdsXXV, "TCEZN_ANX_XXV", "CODIGO ASC"},
                  {&CdsXXIX, "TCEZN_ANX_XXIX", "CODIGO ASC"},
                  {&CdsXXX, "TCEZN_ANX_XXX", "CODIGO ASC"},
                  {&CdsXXXI, "TCEQV_ANX_XXXI", "CODIGO ASC"},
                  {&CdsXXXII, "TCEZN_ANX_XXXII", "CODIGO ASC"},
                  {&CdsXXXIII, "TCEZN_ANX_XXXIII", "CODIGO ASC"},
                  {&CdsXXXIV, "TCEZN_ANX_XXXIV", "CODIGO ASC"}};
    // Each annex gets the shared provider, SELECT * FROM its table ORDER BY its order, updates
    // keyed on CODIGO, and CODIGO 0 on each new record. For example, CdsXXV reads SELECT * FROM
    // TCEZN_ANX_XXV ORDER BY CODIGO ASC.
    for (const auto& a : anexos) {
        const QString tabela = QString::fromLatin1(a.tabela);
        a.ds->setProvider(m_provider.get());
        a.ds->setCommandText(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" ORDER BY ") +
                             QString::fromLatin1(a.ordem));
        a.ds->setUpdateTable(tabela, {QStringLiteral("CODIGO")});
        a.ds->setOnNewRecord([](ClientDataSet& ds) { setKeyToZero(ds, QStringLiteral("CODIGO")); });
    }

    // The database gives these keys their numbers when the row is inserted.
    CdsAltOrg.setOnNewRecord([](ClientDataSet& ds) { setKeyToZero(ds, QStringLiteral("ID")); });
    CDSLOGSICOM.setOnNewRecord([](ClientDataSet& ds) { setKeyToZero(ds, QStringLiteral("ID")); });
    CdsResponsavel.setOnNewRecord([](ClientDataSet& ds) { setKeyToZero(ds, QStringLiteral("CODIGO")); });

    for (ClientDataSet* ds : {&CdsResponsavel, &CdsTceEnvio, &cdssicom_qv_extras, &cdsDUDOD_QV_CONTROLE_EXTRA}) {
        // The post still fails; the user only gets the message in Portuguese.
        ds->setOnPostError([this](ClientDataSet&, const platform::Error& e) { Tratar_Erro(e.message()); });
        // A failed delete is cancelled; any other kind of change is answered with
        // ReconcileAction::Correct.
        ds->setOnReconcileError([](ClientDataSet&, platform::ReconcileError& e) {
            return e.kind == platform::ChangeKind::Delete ? platform::ReconcileAction::Cancel
                                                          : platform::ReconcileAction::Correct;
        });
    }
}

} // namespace app
