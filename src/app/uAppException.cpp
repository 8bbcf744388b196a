#include "app/uAppException.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "platform/Errors.h"
#include "platform/data/DataSetError.h"
#include "platform/db/DatabaseError.h"

#include <QHash>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace app {

namespace {

using platform::MessageType;

// The texts live in functions, not in objects made at start-up, so that a
// box can be worded at any moment of the program's life.
QString caption()
{
    return QStringLiteral("Atenção");
}

QString structureCaption()
{
    return QStringLiteral("ERRO DE ESTRUTURA");
}

constexpr char16_t q = u'"';

// Where the user brings the database structure up to date.
QString updateLine()
{
    return QStringLiteral("Como: ") + q + QStringLiteral("Módulo Principal") + q + QStringLiteral("- Menu ") + q +
           QStringLiteral("Utilitarios") + q + QStringLiteral("-") + q +
           QStringLiteral("Atualização da Base de Dados") + q + QStringLiteral(" !!!");
}

// Where the user repairs a field whose type was changed.
QString correctionLine()
{
    return QStringLiteral("Entre no ") + q + QStringLiteral("Módulo Principal") + q + QStringLiteral("- Menu ") + q +
           QStringLiteral("Utilitarios") + q + QStringLiteral("-") + q + QStringLiteral("Correção da Base de Dados") +
           q + QStringLiteral(" - ") + q + QStringLiteral("Correção da Estrutura") + q + QStringLiteral("!!!");
}

QString updateStructure()
{
    return QStringLiteral("Atualize a estrutura dos arquivos!!!");
}

TranslatedMessage box(const QString& text, MessageType type = MessageType::Information)
{
    return TranslatedMessage{caption(), text, type, false, {}};
}

TranslatedMessage structureBox(const QString& text)
{
    return TranslatedMessage{structureCaption(), text, MessageType::Information, false, {}};
}

TranslatedMessage reconnectBox(const QString& message)
{
    TranslatedMessage m = box(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + message);
    m.reconnect = true;
    return m;
}

// Characters counted from 1, as the messages' rules count them: a start
// before the first character starts at it, a count of 0 or less gives nothing.
QString copy(const QString& text, qsizetype index, qsizetype count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > text.size())
        return {};
    return text.mid(index - 1, count);
}

// Position from 1 of `what` in `text`, 0 when absent.
qsizetype pos(const QString& what, const QString& text, qsizetype from = 1)
{
    return text.indexOf(what, from - 1) + 1;
}

QString fieldNotFoundText(const QString& table, const QString& field)
{
    return QStringLiteral("O Campo ") + q + field + q + QStringLiteral(" não foi encontrado na tabela ") + table +
           QStringLiteral("!! ") + u'\r' + updateStructure() + u'\r' + updateLine() + QStringLiteral("\r\r");
}

QString requiredText(const QString& quotedField)
{
    return QStringLiteral("O Campo ") + quotedField + QStringLiteral(" deve ser preenchido!!");
}

QString notEditing()
{
    return QStringLiteral("O Arquivo não está em modo edição ou inserção!!");
}

QString closedDataSet()
{
    return QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!");
}

QString emptyDataSet()
{
    return QStringLiteral("Operação inválida em uma tabela vazia!!");
}

// The text between the first pair of single quotes after "Field ".
QString quotedFieldName(const QString& message)
{
    qsizetype at = message.indexOf(QStringLiteral("Field "));
    if (at < 0)
        at = message.indexOf(QStringLiteral("Field"));
    const qsizetype open = message.indexOf(u'\'', at);
    if (open < 0)
        return {};
    const qsizetype close = message.indexOf(u'\'', open + 1);
    return close < 0 ? message.mid(open + 1) : message.mid(open + 1, close - open - 1);
}

// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100".
QString rangeText(const QString& message)
{
    const qsizetype i = pos(QStringLiteral("is not a valid value for field"), message);
    const qsizetype j = pos(QStringLiteral("The allowed range is"), message);
    // The "to" between the limits: looked for after the range's own words, so
    // that a field name holding "to" (such as "PercDesconto") is not cut there.
    const qsizetype k = pos(QStringLiteral("to"), message, j > 0 ? j + 20 : 1);
    const QString value = copy(message, 1, i - 1).trimmed();
    QString field = copy(message, i + 32, j - i - 35).trimmed();
    const QString low = copy(message, j + 20, k - j - 20).trimmed();
    const QString high = copy(message, k + 2, message.size()).trimmed();
    if (field == QStringLiteral("PercConsumo"))
        field = QStringLiteral("Percentual de Consumo");
    else if (field == QStringLiteral("PercPerda"))
        field = QStringLiteral("Percentual da Perda");
    return QStringLiteral("O Valor Informado de: <") + value + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") +
           field + QStringLiteral(">  deve estar entre  <") + low + QStringLiteral(">  e  <") + high +
           QStringLiteral("%>");
}

// The wordings of the dataset layer's messages, first match decides.
std::optional<TranslatedMessage> datasetMessage(const QString& m)
{
    const QString u = Upper(m);
    const bool mentionsField = m.contains(QStringLiteral("Field"));
    if (mentionsField && u.contains(QStringLiteral("NOT FOUND"))) {
        // "CdsX: Field 'VALOR' not found": the dataset's name and ": " come first.
        QString table = m.left(m.indexOf(QStringLiteral("Field")));
        table.chop(2);
        return structureBox(fieldNotFoundText(table, quotedFieldName(m)));
    }
    if (mentionsField && u.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE")))
        return structureBox(QStringLiteral("O Tipo do Campo ") + q + quotedFieldName(m) + q +
                            QStringLiteral(" foi modificado !!  ") + u'\r' + updateStructure() + u'\r' +
                            correctionLine() + QStringLiteral("\r\r"));
    if (m == QStringLiteral("Key violation"))
        return box(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), MessageType::Warning);
    if (m == QStringLiteral("Master has detail records. Cannot delete or modify."))
        return box(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                  "cadastro(s).\r\rVerifique e tente novamente..."));
    if (m.contains(QStringLiteral("a valid date")))
        return box(QStringLiteral("Data inválida, favor redigitá-la."));
    if (const qsizetype must = pos(QStringLiteral("must have a value"), m); must > 0) {
        // Field 'X' must have a value: the name in its quotes, from the 7th
        // character; counted from "Field " when a dataset's name comes first.
        const qsizetype field = pos(QStringLiteral("Field "), m);
        const qsizetype from = field > 0 && field < must ? field + 6 : 7;
        return box(requiredText(copy(m, from, must - 1 - from)));
    }
    if (m.contains(QStringLiteral("Record locked by another user")))
        return box(QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                  "Verifique, ou tente mais tarde."));
    if (m == QStringLiteral("Record/Key deleted"))
        return box(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (m.contains(QStringLiteral("Field value required"))) {
        const qsizetype p = pos(QStringLiteral("Field:"), m);
        return box(requiredText(copy(m, p + 7, p + 27)));
    }
    if (m == QStringLiteral("Cannot perform this operation on a closed dataset"))
        return box(closedDataSet());
    if (m.contains(QStringLiteral("There is no default printer currently selected")))
        return box(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (m.contains(QStringLiteral("Table does not exist"))) {
        const qsizetype p = pos(QStringLiteral("File:"), m);
        return box(QStringLiteral("O Arquivo não existe. -> ") + copy(m, p + 6, m.size()));
    }
    if (m.contains(QStringLiteral("Dataset not in edit or insert mode")))
        return box(notEditing());
    if (m.contains(QStringLiteral("Cannot focus a disable")))
        return box(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (m.contains(QStringLiteral("empty dataset")))
        return box(emptyDataSet());
    if (m.contains(QStringLiteral("Circular datalinks are not")))
        return box(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (m.contains(QStringLiteral("is not a valid floating point")))
        return box(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (m.contains(QStringLiteral("Key violation")))
        return box(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
    if (m.contains(QStringLiteral("Invalid input value.")))
        return box(QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                                  "conteúdo anterior"));
    if (m.contains(QStringLiteral("is not a valid value for field")))
        return box(rangeText(m));
    if (u.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return reconnectBox(m);
    if (m.isEmpty())
        return std::nullopt;
    return box(m);
}

std::optional<TranslatedMessage> datasetError(const platform::DataSetError& e)
{
    using platform::DataSetErrorKind;
    switch (e.kind()) {
    case DataSetErrorKind::FieldNotFound:
        return structureBox(fieldNotFoundText(e.dataSetName(), e.fieldName()));
    case DataSetErrorKind::RequiredFieldMissing:
        return box(requiredText(u'\'' + e.fieldName() + u'\''));
    case DataSetErrorKind::NotEditing:
        return box(notEditing());
    case DataSetErrorKind::ClosedDataSet:
        return box(closedDataSet());
    case DataSetErrorKind::EmptyDataSet:
        return box(emptyDataSet());
    case DataSetErrorKind::Other:
        break;
    }
    return datasetMessage(e.message());
}

// The text of the line that starts at `from`, without its line feed.
QString lineFrom(const QString& text, qsizetype from, qsizetype maxLength = -1)
{
    const qsizetype end = text.indexOf(u'\n', from);
    QString line = end < 0 ? text.mid(from) : text.mid(from, end - from);
    if (maxLength >= 0)
        line.truncate(maxLength);
    return line;
}

// Any other exception, by the wording of its message.
TranslatedMessage otherError(const QString& m)
{
    const QString u = Upper(m);
    // The engine writes the name on the line after "Table unknown" and
    // "Column unknown"; the names are taken there, wherever those words
    // stand in the message.
    if (const qsizetype at = u.indexOf(QStringLiteral("TABLE UNKNOWN")); at >= 0)
        return structureBox(QStringLiteral("A Tabela ") + q + lineFrom(m, at + 14) + q +
                            QStringLiteral(" não foi encontrada no banco de dados !! ") + u'\r' + updateStructure() +
                            u'\r' + updateLine() + QStringLiteral("\r\r"));
    if (const qsizetype at = u.indexOf(QStringLiteral("COLUMN UNKNOWN")); at >= 0)
        return structureBox(QStringLiteral("O Campo ") + q + lineFrom(m, at + 7 + 8, 19999) + q +
                            QStringLiteral(" não foi encontrado na tabela !! ") + u'\r' + updateStructure() + u'\r' +
                            updateLine() + QStringLiteral("\r\r"));
    if (u.contains(QStringLiteral("UNABLE TO COMPLETE")))
        return reconnectBox(m);
    return box(QStringLiteral("O seguinte erro ocorreu...\rErro:") + m);
}

struct CodeText
{
    QString text;
    bool withMessage = false;
};

const QHash<qint64, CodeText>& firebirdTexts()
{
    static const QHash<qint64, CodeText> texts = {
        {335544321, {QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte")}},
        {335544324, {QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa"), true}},
        {335544346, {QStringLiteral("Tabelas de Sistema Corrompidas")}},
        {335544363, {QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")}},
        {335544375,
         {QStringLiteral("O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                         "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase "
                         "Server não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o "
                         "serviço INTERBASE SERVER está ativo")}},
        {335544402, {QStringLiteral("Internal ERROR. "), true}},
        {335544415, {QStringLiteral("Internal ERROR. "), true}},
        {335544404,
         {QStringLiteral(
             "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate Telmaro")}},
        {335544451,
         {QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                         "atualizado por outro Usuário")}},
        {335544466,
         {QStringLiteral("Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
                         "excluídos")}},
        {335544472,
         {QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador"), true}},
        {335544517, {QStringLiteral("Exceção encontrata no banco de dados. "), true}},
        {335544531, {QStringLiteral("Voce não pode entrar com um Registro NULO.")}},
        {335544665, {QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")}},
        {335544676, {QStringLiteral("Falta de Memória no Servidor Interbase")}},
        {335544706, {QStringLiteral("O Nome do Servidor não foi Encontrado "), true}},
        {335544721, {QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado "), true}},
        {335544722, {QStringLiteral("Erro na Conexão de Rede Local "), true}},
        {335544726, {QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")}},
        {335544741,
         {QStringLiteral("Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                         "\rlocalidade selecionada ou tente mais tarde.")}},
        {335544751, {QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido")}},
        {335544753, {QStringLiteral("Usuário Já Existente no Interbase")}},
        {335544754, {QStringLiteral("Erro Adicionando Usuário")}},
        {335544755, {QStringLiteral("Erro Modificando dados do Usuário")}},
        {335544756, {QStringLiteral("Erro deletando Usuário do Servidor Interbase")}},
    };
    return texts;
}

QString damagedDatabase()
{
    return QStringLiteral("O arquivo do banco de dados está danificado, ou foi substituído ou apagado enquanto o "
                          "programa o usava. Feche o programa e verifique o banco de dados antes de continuar.");
}

// Failures a user meets in daily work whose engine text is English only: the
// user reads first what happened in Portuguese, then the engine's own text
// for whoever supports the installation.
const QHash<qint64, QString>& firebirdFaults()
{
    static const QHash<qint64, QString> texts = {
        {335544336, QStringLiteral("Outro usuário está alterando os mesmos registros (impasse entre transações). "
                                   "Repita a operação.")},
        {335544345, QStringLiteral("O registro está sendo alterado por outro usuário. Aguarde e repita a operação.")},
        {335544344, QStringLiteral("Erro de leitura ou gravação no arquivo do banco de dados. Verifique o disco e as "
                                   "permissões da pasta do banco de dados.")},
        {335544335, damagedDatabase()},
        // Garbage over the first pages of the file: over its header the file
        // is no database at all; over the pages after it, a page may read as
        // encrypted, which no database of this system is.
        {335544323, damagedDatabase()},
        {335545043, damagedDatabase()},
        {335545109, damagedDatabase()},
        {335544421, QStringLiteral("O servidor de banco de dados recusou a conexão ou não respondeu.")},
        {335544528, QStringLiteral("O banco de dados está desligado para manutenção.")},
        {335544856, QStringLiteral("A conexão com o banco de dados foi encerrada pelo servidor.")},
        {335544334, QStringLiteral("Um valor não pôde ser convertido para o tipo do campo.")},
        {335544779, QStringLiteral("Um valor numérico excedeu o tamanho do campo.")},
        {335544914, QStringLiteral("Um texto excedeu o tamanho do campo.")},
    };
    return texts;
}

// The engine's code for a database file that another process holds: the
// embedded engine opens a local database for one program at a time.
constexpr qint64 kBancoAbertoPorOutroProcesso = 335545107;

// What a failed connection says in its own words before the engine's lines
// (which database, which server), with "\r" as the line break; empty when
// the message is the engine's text alone.
QString ownWords(const platform::db::DatabaseError& e)
{
    const QString& m = e.message();
    const QString& engine = e.driverText();
    if (engine.isEmpty() || m.size() <= engine.size() || !m.endsWith(engine))
        return {};
    QString words = m.left(m.size() - engine.size());
    while (words.endsWith(u'\n'))
        words.chop(1);
    return words.replace(u'\n', u'\r');
}

// The connection could not be made, or was lost: the box's sentence, on a
// line of its own what the connection said in Portuguese, and the engine's
// English lines only as the technical detail.
TranslatedMessage lostConnectionBox(const platform::db::DatabaseError& e)
{
    const QString words = ownWords(e);
    QString text = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
    if (!words.isEmpty())
        text += u'\r' + words;
    text += QStringLiteral("\r\rDetalhe técnico: ") + (words.isEmpty() ? e.message() : e.driverText());
    TranslatedMessage m = box(text);
    m.reconnect = true;
    return m;
}

TranslatedMessage databaseError(const platform::db::DatabaseError& e)
{
    const QString& m = e.message();
    if (e.hasCode(kBancoAbertoPorOutroProcesso))
        return box(lineFrom(m, 0) +
                       QStringLiteral("\r\rOutro programa neste computador (outra cópia deste programa, por exemplo) "
                                      "está com ele aberto.\rFeche o outro programa e abra este novamente."),
                   MessageType::Warning);
    // KLAV.INI names the folder of the database: a folder that is not there is
    // corrected there, not on the disk.
    if (!e.missingFolder().isEmpty())
        return box(QStringLiteral("A pasta do banco de dados \"%1\" não existe.\rVerifique a pasta do banco de dados "
                                  "informada no arquivo de configuração KLAV.INI.\r\rDetalhe técnico: ")
                       .arg(e.missingFolder()) +
                   m);
    // A lost connection is met again by the next statement unless the main
    // connection is made anew: that comes before the text of its code.
    if (Upper(m).contains(QStringLiteral("UNABLE TO COMPLETE")))
        return lostConnectionBox(e);
    const auto it = firebirdTexts().constFind(e.code());
    if (it != firebirdTexts().cend())
        return box(it->withMessage ? it->text + m : it->text);
    for (const qint64 code : e.codes()) {
        const auto fault = firebirdFaults().constFind(code);
        if (fault != firebirdFaults().cend())
            return box(*fault + QStringLiteral("\r\rDetalhe técnico: ") + m);
    }
    // A code of no text of its own ("Dynamic SQL Error" and its table or
    // column unknown, a check constraint, a lock conflict): never a silent
    // failure, its words decide as for any other exception.
    return otherError(m);
}

QString className(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

TranslatedMessage crash(const QString& kind, const QString& message)
{
    TranslatedMessage m = otherError(message);
    m.crashReport = QStringLiteral("Exceção não tratada (%1): %2").arg(kind, message);
    return m;
}

std::optional<TranslatedMessage> translate(const std::exception& exception)
{
    if (dynamic_cast<const platform::AbortError*>(&exception) != nullptr)
        return std::nullopt;
    // Its own words name both databases and what to do.
    if (const auto* e = dynamic_cast<const DatabaseChangedError*>(&exception))
        return box(e->message(), MessageType::Error);
    if (const auto* e = dynamic_cast<const platform::db::DatabaseError*>(&exception))
        return databaseError(*e);
    if (const auto* e = dynamic_cast<const platform::DataSetError*>(&exception))
        return datasetError(*e);
    if (const auto* e = dynamic_cast<const platform::ConversionError*>(&exception))
        return box(QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                  "permitida! O seguinte Erro Ocorreu: ") +
                   e->message());
    if (const auto* e = dynamic_cast<const platform::Error*>(&exception))
        return otherError(e->message());
    // Outside the system's own errors only a fault of the program throws.
    return crash(className(typeid(exception)), QString::fromUtf8(exception.what()));
}

} // namespace

std::optional<TranslatedMessage> translateException(const std::exception& exception)
{
    try {
        return translate(exception);
    } catch (...) {
        // Out of memory while wording the box: the plainest box still tells.
        return TranslatedMessage{caption(), QStringLiteral("O seguinte erro ocorreu...\rErro:"),
                                 MessageType::Information, false, QStringLiteral("Exceção não tratada")};
    }
}

std::optional<TranslatedMessage> translateException(std::exception_ptr exception)
{
    if (!exception)
        return std::nullopt;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return translateException(e);
    } catch (...) {
        try {
            return crash(QStringLiteral("tipo desconhecido"), QStringLiteral("exceção de tipo desconhecido"));
        } catch (...) {
            return TranslatedMessage{caption(), QStringLiteral("O seguinte erro ocorreu...\rErro:"),
                                     MessageType::Information, false, QStringLiteral("Exceção não tratada")};
        }
    }
}

} // namespace app
