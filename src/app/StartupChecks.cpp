/*
 * Startup checks. Each Recusa function returns the text to show, or nothing when the check passes,
 * so the caller decides whether to warn or stop. The file connects and translates a connection
 * failure, and re-enables the marked protection triggers. It reads the client's exercise year and
 * the schema's script number and compares them with fixed limits, and checks the auxiliary
 * executable's version. It also looks for the default funding-source row, applies data migrations,
 * and builds the main window caption from the program file's timestamp. Queries on CdsAux go
 * through auxiliarLimpo.
 */
#include "app/StartupChecks.h"

#include "app/BaseDados.h"
#include "app/ExecSQL.h"
#include "app/Funcoes.h"
#include "app/GatilhosProtecao.h"
#include "app/uAppException.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"
#include "platform/text/BrFormat.h"

#include <QFileInfo>
#include <exception>

namespace app {

namespace {

const QChar kAspas = u'"';

// Wraps a name or number in double quotes for the messages.
QString entreAspas(const QString& texto)
{
    return kAspas + texto + kAspas;
}

// The accounting product's own copy of the shared dataset: a filter an earlier
// caller left on it must not hide rows from the next query.
platform::ClientDataSet& auxiliarLimpo(TDM& dm)
{
    // Leaves the dataset closed and unfiltered; the caller sets the command text and opens it.
    platform::ClientDataSet& aux = dm.CdsAux;
    aux.setFiltered(false);
    aux.setFilter(QString());
    aux.close();
    return aux;
}

// Returns empty unless the path found is a regular file, so a folder with that name does not
// count.
QString existente(const QString& folder, const QString& name)
{
    const QString path = platform::lookupFile(folder, name);
    const QFileInfo info(path);
    return info.exists() && info.isFile() ? path : QString();
}

} // namespace

QString MensagemSemConexao()
{
    return QStringLiteral("Não foi possível efetuar a conexão com a base de dados");
}

std::optional<QString> ConectarBase(TDM& dm)
{
    // Stays empty when open returns without throwing but the connection is still down. The message
    // gets a reason only when translateException yields a non-empty text.
    std::exception_ptr falha;
    try {
        dm.Conexao.open();
        if (dm.Conexao.connected())
            return std::nullopt;
    } catch (...) {
        falha = std::current_exception();
    }
    const std::optional<TranslatedMessage> motivo = translateException(falha);
    if (!motivo || motivo->text.isEmpty())
        return MensagemSemConexao();
    return MensagemSemConexao() + QStringLiteral("\r\r") + motivo->text;
}

std::optional<QString> ReligarGatilhosProtecao(TDM& dm)
{
    // Returns an empty text when every marked trigger was re-enabled.
    const QString falhas = religarGatilhosMarcados(dm.Conexao.connection());
    if (falhas.isEmpty())
        return std::nullopt;
    return QStringLiteral("Não foi possível religar os gatilhos de proteção do banco de dados:\r") + falhas;
}

DadosCliente LerCliente(TDM& dm)
{
    platform::ClientDataSet& cliente = dm.CdsCliente;
    // Closed and reopened, so the values come from a fresh read.
    cliente.close();
    cliente.open();
    DadosCliente dados;
    dados.AnoATU = cliente.fieldByName(QStringLiteral("mexer")).asString();
    dados.clnt1 = cliente.fieldByName(QStringLiteral("clnt1")).asString();
    return dados;
}

std::optional<QString> RecusaExercicio(const QString& anoAtu)
{
    // An exact text comparison, with no trimming and no numeric check.
    if (anoAtu == kExercicioPermitido)
        return std::nullopt;
    return QStringLiteral("Atenção! Execução permitida somente para bases de ") + kExercicioPermitido +
           QStringLiteral("! Exercício Atual: ") + anoAtu;
}

int LerNroScript(TDM& dm)
{
    // Reads the first row of VERSAO and closes the query again, so it is not left open for later
    // callers.
    platform::ClientDataSet& versao = dm.QrAtualiza;
    versao.close();
    versao.setCommandText(QStringLiteral("SELECT * FROM VERSAO"));
    versao.open();
    const int nro = versao.fieldByName(QStringLiteral("NROSCRIPT")).asInteger();
    versao.close();
    return nro;
}

std::optional<QString> RecusaEstrutura(int nroScript, const QString& exercicio)
{
    // A script number equal to the minimum passes.
    if (nroScript >= kMenorNroScript)
        return std::nullopt;
    return QStringLiteral("Atualize e Execute o arquivo ") + entreAspas(QStringLiteral("MORVIL")) +
           QStringLiteral(" (Definição das Tabelas(Morvil)) do atual exercício (") + exercicio + QStringLiteral(")") +
           QStringLiteral("\r\r") + QStringLiteral("Versão Atual: ") + entreAspas(QString::number(nroScript));
}

QStringList RecusasAuxiliar(const QString& programFolder, const QString& exercicio)
{
    QStringList recusas;
    try {
        const QString arquivo = platform::lookupFile(programFolder, QStringLiteral("qorvex.exe"));
        if (!QFileInfo(arquivo).isFile())
            recusas.append(QStringLiteral("Arquivo ") + entreAspas(QStringLiteral("QORVEX")) +
                           QStringLiteral(" (KLAV - Auxiliares(Morvil)) não foi encontrado.") + QStringLiteral("\r\r") +
                           QStringLiteral("Atualize seu sistema."));
        const QString versao = GetFileVersion(arquivo);
        bool numero = false;
        // A version text such as "1203" converts; anything that is not a whole number ends the
        // check below.
        const int valor = versao.toInt(&numero);
        // A version that is no number (the four parts joined may overflow an
        // integer) ends the check without a word: the program is not refused
        // for a version it cannot read.
        if (!numero)
            return recusas;
        // Compared as numbers, so "99" is below "100".
        if (valor < kMenorVersaoAuxiliar)
            recusas.append(QStringLiteral("Atualize e Execute o arquivo ") + entreAspas(QStringLiteral("QORVEX")) +
                           QStringLiteral(" (KLAV - Auxiliares(Morvil)) do atual exercício (") + exercicio +
                           QStringLiteral(")") + QStringLiteral("\r\r") + QStringLiteral("Versão Atual: ") +
                           entreAspas(versao));
    } catch (const std::exception&) {
        // The check of the auxiliary executable never stops the program by a
        // failure of its own.
    }
    return recusas;
}

bool FaltaFonteRecursoPadrao(TDM& dm)
{
    platform::ClientDataSet& aux = auxiliarLimpo(dm);
    // FIRST 1 is enough, since only the existence of a row for the year and UF matters.
    aux.setCommandText(QStringLiteral("SELECT FIRST 1 ANO FROM FONTEREC_PADRAO WHERE ( ANO = :ANO ) AND ( UF = :UF )"));
    aux.paramByName(QStringLiteral("ANO")).setValue(kExercicioPermitido);
    aux.paramByName(QStringLiteral("UF")).setValue(QStringLiteral("QV"));
    aux.open();
    const bool falta = aux.isEmpty();
    aux.close();
    return falta;
}

void AplicaUpdate(TDM& dm)
{
    platform::ClientDataSet& aux = auxiliarLimpo(dm);
    aux.setCommandText(QStringLiteral("select count(codigo) as codigo from tipo_extra"));
    aux.open();
    // The count is compared as the text "0". The migration runs only while TIPO_EXTRA is empty;
    // the insert fills it, so later starts skip it.
    if (aux.fieldByName(QStringLiteral("codigo")).asString() == QStringLiteral("0")) {
        ExecSQL(QStringLiteral("INSERT INTO TIPO_EXTRA (CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) "
                               "SELECT CODTIPO, CODSUBTIPO, NULL, DESCSUBTIPO FROM TCEQV_TIPOEXTRA"));
        ExecSQL(QStringLiteral("UPDATE EXTRA E SET E.COD_TIPOEXTRA = (SELECT T.CODIGO FROM TIPO_EXTRA T "
                               "WHERE T.CODTIPO = E.TIPO_TCE AND T.CODSUBTIPO = E.SUBTIPO_TCE) "
                               "WHERE E.TIPO_TCE IS NOT NULL"));
        // The old typing goes only where the new one took its place: when one
        // of the statements above failed (a locked row, a missing seed type),
        // the sheet keeps its old type and subtype for the next start, instead
        // of losing them for good.
        ExecSQL(QStringLiteral("UPDATE EXTRA SET TIPO_TCE = NULL, SUBTIPO_TCE = NULL "
                               "WHERE TIPO_TCE IS NULL OR COD_TIPOEXTRA IS NOT NULL"));
    }
    // Runs on every start, touching only rows whose COD_UNID is still null.
    ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET COD_UNID = CODAUDESP WHERE COD_UNID IS NULL"));
    aux.close();
}

std::optional<QString> ArquivoPrograma(const QString& programFolder)
{
    // The name with the extension is tried first; the first regular file found wins.
    for (const QString& nome : {QStringLiteral("TCEQV2016.exe"), QStringLiteral("TCEQV2016")}) {
        const QString path = existente(programFolder, nome);
        if (!path.isEmpty())
            return path;
    }
    return std::nullopt;
}

QString CaptionPrincipal(const QString& programFolder)
{
    const std::optional<QString> programa = ArquivoPrograma(programFolder);
    // The fixed caption, used when no program file is found.
    if (!programa)
        return QStringLiteral("DUDOD - 2016");
    // The caption shows the program file's last-modified date and time, formatted by the br
    // helpers.
    const QDateTime gravado = QFileInfo(*programa).lastModified();
    return QStringLiteral("KLAV 8.0 - MÓDULO TCE/QV (DUDOD) - Atualizado dia ") +
           platform::br::dateToStr(gravado.date()) + u' ' + platform::br::timeToStr(gravado.time()) +
           QStringLiteral(" - Versão : ") + GetBuildInfo();
}

} // namespace app
