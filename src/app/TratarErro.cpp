/*
 * Turns the text of a database error into message boxes. The text, in capitals, is checked against
 * a fixed series of patterns, and each match shows its own box. When none matched, a general box
 * is shown. Two of the checks read the database through a short-lived connection, made by the
 * installed opener or else from the year in "KLAV.INI" and CaminhoDB("B"). A deadlock asks for the
 * program's end, through the installed handler or a queued exit, but only after every box is
 * shown.
 */
#include "app/TratarErro.h"

#include "app/AppPrompter.h"
#include "app/DatabaseLogin.h"
#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <optional>

namespace app {

namespace {

using platform::MessageType;

// Functions rather than objects made at start-up: a box can be due at any
// moment of the program's life.
QString atencao()
{
    return QStringLiteral("Atenção");
}

QString erro()
{
    return QStringLiteral("Erro");
}

std::unique_ptr<platform::db::Connection> openDefaultConnection()
{
    const QString ini = camIniUsuario(QStringLiteral("KLAV.INI"), false) + QStringLiteral("KLAV.INI");
    // Ano is read from the file itself; with Ano "2016" the database opened is CaminhoDB("B") +
    // "KLAV2016.FDB".
    const QString ano = platform::IniFile(ini).readString(QStringLiteral("KLAV"), QStringLiteral("Ano"), QString());
    const QString database = CaminhoDB(QStringLiteral("B")) + QStringLiteral("KLAV") + ano + QStringLiteral(".FDB");
    const DatabaseLogin login = databaseLogin();
    return std::make_unique<platform::db::Connection>(database, login.password, login.user);
}

ShortLivedConnectionOpener& opener()
{
    // Empty until setShortLivedConnectionOpener gives one; openShortLived then uses the default
    // connection built from "KLAV.INI".
    static ShortLivedConnectionOpener open;
    return open;
}

std::function<void()>& endHandler()
{
    static std::function<void()> handler;
    return handler;
}

std::unique_ptr<platform::db::Connection> openShortLived()
{
    // Each call opens a new connection owned by the caller, so the two database checks never share
    // one and each drops its own when its scope ends.
    return opener() ? opener()() : openDefaultConnection();
}

void requestEnd()
{
    // An installed handler takes the place of the queued exit entirely; nothing else is done here.
    if (endHandler()) {
        endHandler()();
        return;
    }
    // Queued, so that the end also comes when the loop is not running yet (a
    // box at start-up) and the caller's own work finishes first.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Step 1: the detail key of payment discounts. The box is due only when the
// accounts module controls the discount's balance by the revenue sheet's
// detail, that is when either setting is "N".
bool detailKeyBoxDue()
{
    try {
        const std::unique_ptr<platform::db::Connection> connection = openShortLived();
        platform::db::Query query =
            connection->query(QStringLiteral("SELECT VALOR FROM CONFIG_KLAV WHERE MODULO = ? AND PARAMETRO = ?"));
        auto setting = [&query](const QString& parametro) {
            // One prepared query serves both parameters; it is closed after each read so that the
            // next execute starts afresh.
            query.execute({QStringLiteral("CONTAS"), parametro});
            // A missing parameter throws, and the catch below turns that into false, so the
            // detail-key box is not shown.
            if (!query.next())
                throw platform::Error(QStringLiteral("Parâmetro %1 ausente").arg(parametro));
            const QString valor = query.value(0).toString().trimmed();
            query.close();
            return valor;
        };
        const QString receitaDetalhe = setting(QStringLiteral("RECEITA_DETALHE"));
        const QString ctaPagDesco = setting(QStringLiteral("CTA_PAG_DESCO"));
        // For example, RECEITA_DETALHE "S" with CTA_PAG_DESCO "N" gives true; both "S" give false.
        return receitaDetalhe == QStringLiteral("N") || ctaPagDesco == QStringLiteral("N");
    } catch (...) {
        // The caller gets its boxes whatever the database says; this step
        // just has nothing to add.
        return false;
    }
}

// Step 8: the maintenance lock of the accounting database.
std::optional<QString> maintenanceLockText(const QString& Msg)
{
    try {
        const std::unique_ptr<platform::db::Connection> connection = openShortLived();
        platform::db::Query query =
            connection->query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        query.execute();
        QString bloqBanco, bloqNome, bloqMsg;
        // With no CADCLI row, bloqBanco stays empty and the message comes back unchanged.
        if (query.next()) {
            bloqBanco = query.value(0).toString();
            bloqNome = query.value(1).toString();
            bloqMsg = query.value(2).toString();
        }
        query.close();
        // Not locked: the raw message is returned and shown as it is under the caption "Erro".
        if (bloqBanco != QStringLiteral("S"))
            return Msg;
        return QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                              "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ") +
               bloqNome + u'\r' + QStringLiteral("Mensagem do usuário: ") + bloqMsg + QStringLiteral("\r\r") +
               QStringLiteral("Erro:") + Msg;
    } catch (...) {
        // A failed lookup gives nothing, so this step shows no box; when no earlier step showed
        // one, the general box still follows.
        return std::nullopt;
    }
}

// Position from 1 of `what` in `text`, 0 when absent.
qsizetype pos(const QString& what, const QString& text)
{
    // indexOf gives -1 when absent, which becomes 0, so "at > 0" tests presence and at is the
    // 1-based start.
    return text.indexOf(what) + 1;
}

} // namespace

QString RETORNA(const QString& Msg, qsizetype I)
{
    QString result(u'\n');
    for (qsizetype i = std::max<qsizetype>(I, 1) - 1; i < Msg.size(); ++i) {
        result += Msg[i];
        if (Msg[i] == u'"')
            break;
    }
    return result;
}

void setShortLivedConnectionOpener(ShortLivedConnectionOpener open)
{
    opener() = std::move(open);
}

void setEndApplicationHandler(std::function<void()> handler)
{
    endHandler() = std::move(handler);
}

bool Tratar_Erro(const QString& Msg)
{
    return Tratar_Erro(Msg, prompter());
}

bool Tratar_Erro(const QString& Msg, platform::Prompter& prompter)
{
    const QString upper = Upper(Msg);
    // Set by every box shown; the general box at the end appears only when no step set it.
    bool shown = false;
    // The deadlock step only records the request here, so the steps after it still show their
    // boxes before the end is asked for.
    bool endRequested = false;
    auto show = [&](MessageType type, const QString& caption, const QString& text) {
        // As every box of the system: what is pending on screen is drawn first.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents();
        platform::tell(prompter, type, caption, text);
        shown = true;
    };

    // detailKeyBoxDue comes last in the condition, so the database is read only when all four
    // constraint names are in the text.
    if (upper.contains(QStringLiteral("UNQ1_DESCON_DETALHE")) &&
        upper.contains(QStringLiteral("_RECEIT_DESCON_DETALHE")) && upper.contains(QStringLiteral("_DESCSUB")) &&
        upper.contains(QStringLiteral("_SUBORD")) && detailKeyBoxDue())
        show(MessageType::Warning, atencao(),
             QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                            "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
                            "Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta Corrente "
                            "igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente "
                            "do Detalhamento da Conta Corrente possuir data de encerramento. \r\rDescrição do "
                            "problema: \r") +
                 Msg);

    // The steps do not exclude each other: a text that matches several patterns gets one box per
    // match, in the order they are written here.
    if (upper.contains(QStringLiteral("DEADLOCK"))) {
        show(MessageType::Warning, atencao(),
             QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                            "problema entre em contato com seu representante ou suporte técnico, informando o "
                            "problema abaixo.\r\rDescrição do problema: \r") +
                 Msg);
        endRequested = true;
    }

    // The position found in the capitals text is used to cut the original Msg, starting at the
    // constraint name.
    if (const qsizetype at = pos(QStringLiteral("VALOR_MENOR_ANULADO"), upper); at > 0)
        show(MessageType::Error, erro(),
             QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido "
                            "já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:") +
                 RETORNA(Msg, at));

    if (const qsizetype at = pos(QStringLiteral("FK_"), upper); at > 0)
        show(MessageType::Custom, erro(),
             QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar "
                            "ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:") +
                 RETORNA(Msg, at));

    // This box and the unknown-column box show the text in capitals rather than Msg as it came.
    if (upper.contains(QStringLiteral("UNIQUE INDEX")) || upper.contains(QStringLiteral("PK_")))
        show(MessageType::Custom, erro(),
             QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                            "cancelada.\r") +
                 upper);

    if (upper.contains(QStringLiteral("MUST HAVE A VALUE")))
        show(MessageType::Custom, erro(),
             QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));

    if (upper.contains(QStringLiteral("COLUMN UNKNOWN")))
        show(MessageType::Custom, erro(),
             QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização "
                            "do MORVIL...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo "
                            "Não Encontrado:") +
                 upper);

    // The patterns are written with the accented letters in lower case, and they are matched
    // against the capitals text as written.
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
        upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        // The lock text replaces the raw message only when CADCLI marks the database as locked.
        if (const std::optional<QString> text = maintenanceLockText(Msg))
            show(MessageType::Custom, erro(), *text);
    }

    if (!shown)
        show(MessageType::Custom, erro(), QStringLiteral("Ocorreram Problemas...\r") + Msg);
    // Asked for once the boxes of the later steps are shown: the pending
    // messages run before each box would otherwise end the program under them.
    if (endRequested)
        requestEnd();
    // The answer is true whichever boxes were shown.
    return true;
}

} // namespace app
