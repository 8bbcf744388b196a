/*
 * Checks translateException, which turns an exception into a TranslatedMessage (caption, text,
 * type, reconnect flag and crash report) or into nothing. A DatabaseError is read by its engine
 * codes, and by the words of its message where the codes give no text. A DataSetError is read by
 * its kind or by its wording. ConversionError, other platform errors, standard exceptions and
 * anything else thrown reach the same function, directly or through an exception_ptr. Most cases
 * sit in tables run as parameterized tests, named by code or by caseName.
 */
#include "app/uAppException.h"

#include "platform/Errors.h"
#include "platform/data/DataSetError.h"
#include "platform/db/DatabaseError.h"

#include <cctype>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

using app::TranslatedMessage;
using app::translateException;
using platform::DataSetError;
using platform::DataSetErrorKind;
using platform::MessageType;
using platform::db::DatabaseError;

namespace {

// The case's name as a test name: letters and digits, the rest as "_".
std::string caseName(const char* name)
{
    std::string out(name);
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return out;
}

const QString kUpdateLine =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kCorrectionLine = QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base "
                                               "de Dados\" - \"Correção da Estrutura\"!!!");

// The expected structure-error text for a missing field. The table name sits right before "!!", so
// an empty table gives "tabela !! ", the same text the unknown-column cases show.
QString fieldNotFound(const QString& table, const QString& field)
{
    return QStringLiteral("O Campo \"") + field + QStringLiteral("\" não foi encontrado na tabela ") + table +
           QStringLiteral("!! \rAtualize a estrutura dos arquivos!!!\r") + kUpdateLine + QStringLiteral("\r\r");
}

// Records a failure when no box comes out, but still returns an empty message so the test goes on
// and its field checks fail as well.
TranslatedMessage translated(const std::exception& e)
{
    const std::optional<TranslatedMessage> m = translateException(e);
    if (!m)
        ADD_FAILURE() << "no box for " << e.what();
    return m.value_or(TranslatedMessage{});
}

// --- Firebird error codes -------------------------------------------------

struct CodeCase
{
    // One engine code and the UTF-8 text expected for it.
    qint64 code;
    const char* text;
};

class FirebirdCodes : public ::testing::TestWithParam<CodeCase>
{
};

// Each code is put first, ahead of the same second code, and both message strings are "<motor>".
// The expected text is that code's own, ending in "<motor>" only for the codes whose text carries
// the engine's words. Every code in the table gives an information box that neither reconnects nor
// carries a crash report.
TEST_P(FirebirdCodes, ShowTheirOwnText)
{
    const CodeCase& c = GetParam();
    // The arguments are the message, the engine's text and the list of codes, as every case in
    // this file builds them.
    const DatabaseError error(QStringLiteral("<motor>"), QStringLiteral("<motor>"), {c.code, 335544382});
    const TranslatedMessage m = translated(error);
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m.type, MessageType::Information);
    EXPECT_EQ(m.text, QString::fromUtf8(c.text));
    EXPECT_FALSE(m.reconnect);
    EXPECT_TRUE(m.crashReport.isEmpty());
}

// "<motor>" stands for the engine's message where the text carries it.
INSTANTIATE_TEST_SUITE_P(
    AppException, FirebirdCodes,
    ::testing::Values(
        CodeCase{335544321, "Expressão numérica inválida ou string truncada. Contate Suporte"},
        CodeCase{335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa<motor>"},
        CodeCase{335544346, "Tabelas de Sistema Corrompidas"},
        CodeCase{335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador "},
        CodeCase{335544375,
                 "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
                 "instalado\r(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server "
                 "não está sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço "
                 "INTERBASE SERVER está ativo"},
        CodeCase{335544402, "Internal ERROR. <motor>"}, CodeCase{335544415, "Internal ERROR. <motor>"},
        CodeCase{335544404,
                 "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate Telmaro"},
        CodeCase{335544451, "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                            "atualizado por outro Usuário"},
        CodeCase{335544466, "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
                            "foram excluídos"},
        CodeCase{335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador<motor>"},
        CodeCase{335544517, "Exceção encontrata no banco de dados. <motor>"},
        CodeCase{335544531, "Voce não pode entrar com um Registro NULO."},
        CodeCase{335544665, "Chave Primária já existente. Regitro não pode ser duplicado"},
        CodeCase{335544676, "Falta de Memória no Servidor Interbase"},
        CodeCase{335544706, "O Nome do Servidor não foi Encontrado <motor>"},
        CodeCase{335544721, "O servidor de rede selecionado no SetupServer não foi encontrado <motor>"},
        CodeCase{335544722, "Erro na Conexão de Rede Local <motor>"},
        CodeCase{335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"},
        CodeCase{335544741, "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
                            "\rlocalidade selecionada ou tente mais tarde."},
        CodeCase{335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"},
        CodeCase{335544753, "Usuário Já Existente no Interbase"}, CodeCase{335544754, "Erro Adicionando Usuário"},
        CodeCase{335544755, "Erro Modificando dados do Usuário"},
        CodeCase{335544756, "Erro deletando Usuário do Servidor Interbase"}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::to_string(info.param.code); });

// The engine text is empty here, so the general box is built from the first argument.
TEST(AppException, AFirebirdCodeWithoutTextIsNotSwallowed)
{
    // A check constraint: no text of its own, so the message is shown.
    const DatabaseError error(QStringLiteral("Operation violates CHECK constraint CHK_VALOR on view or table EMP"), {},
                              {335544558, 335544382});
    const TranslatedMessage m = translated(error);
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m.text, QStringLiteral("O seguinte erro ocorreu...\rErro:Operation violates CHECK constraint CHK_VALOR "
                                     "on view or table EMP"));
}

// The network wording gives the reconnect box: the fixed line, then "\r\rDetalhe técnico: " and
// the message. In the code table, 335544721 alone gives its own text and no reconnect; here the
// wording wins.
TEST(AppException, ALostConnectionReconnects)
{
    const QString message = QStringLiteral("Unable to complete network request to host \"srv\".\nError reading data "
                                           "from the connection.");
    const TranslatedMessage m = translated(DatabaseError(message, message, {335544721, 335544726}));
    EXPECT_EQ(m.text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\r\rDetalhe técnico: ") + message);
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(m.reconnect);
}

// A connection that could not be made says which database in Portuguese, on
// a line of its own; the engine's English lines are the detail.
TEST(AppException, AFailedConnectionsOwnWordsStandOnTheirLineAndTheEngineIsTheDetail)
{
    const QString engine = QStringLiteral("Unable to complete network request to host \"srv\".\nFailed to "
                                          "establish a connection.");
    const QString message =
        QStringLiteral("Não foi possível conectar ao banco de dados \"srv:/dados/ARQ2016/KLAV2016.FDB\".\n") + engine;
    const TranslatedMessage m = translated(DatabaseError(message, engine, {335544721, 335544722}));
    // The Portuguese line is what the message holds before the engine text. It moves after the
    // fixed line, and only the engine text is kept as the detail.
    EXPECT_EQ(m.text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!\rNão foi possível conectar ao banco de dados "
                                     "\"srv:/dados/ARQ2016/KLAV2016.FDB\".\r\rDetalhe técnico: ") +
                          engine);
    EXPECT_TRUE(m.reconnect);
}

// KLAV.INI names a folder that is not there: the folder, named, is what the
// user corrects; the engine's words of a failed open are the detail.
TEST(AppException, ADatabaseFolderThatDoesNotExistIsNamed)
{
    const QString engine = QStringLiteral("I/O error during \"open\" operation for file "
                                          "\"/dados/NAO_HA/ARQ2016/KLAV2016.FDB\"\nError while trying to open "
                                          "file\nNo such file or directory");
    const QString message =
        QStringLiteral("Não foi possível conectar ao banco de dados \"/dados/NAO_HA/ARQ2016/KLAV2016.FDB\".\n") + engine;
    DatabaseError error(message, engine, {335544344, 335544734});
    // A missing folder set on the error comes before both codes and words. The box names the
    // folder, the detail is the whole message rather than the engine text, and there is no
    // reconnect.
    error.setMissingFolder(QStringLiteral("/dados/NAO_HA/ARQ2016"));
    const TranslatedMessage m = translated(error);
    EXPECT_EQ(m.text, QStringLiteral("A pasta do banco de dados \"/dados/NAO_HA/ARQ2016\" não existe.\rVerifique a "
                                     "pasta do banco de dados informada no arquivo de configuração KLAV.INI.\r\r"
                                     "Detalhe técnico: ") +
                          message);
    EXPECT_FALSE(m.reconnect);
}

// With 335544569 first, the box follows the words. The name on the line after "Table unknown" or
// "Column unknown" is quoted, and the column text names no table.
TEST(AppException, AGenericFirstCodeLeavesTheWordsToDecide)
{
    const QString table = QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nCADX\nAt line 1, "
                                         "column 15");
    TranslatedMessage m = translated(DatabaseError(table, table, {335544569, 335544436, 335544580}));
    EXPECT_EQ(m.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_EQ(m.text, QStringLiteral("A Tabela \"CADX\" não foi encontrada no banco de dados !! \rAtualize a estrutura "
                                     "dos arquivos!!!\r") +
                          kUpdateLine + QStringLiteral("\r\r"));

    const QString column = QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nVALORX\nAt line "
                                          "1, column 8");
    m = translated(DatabaseError(column, column, {335544569, 335544436, 335544578}));
    EXPECT_EQ(m.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_EQ(m.text, QStringLiteral("O Campo \"VALORX\" não foi encontrado na tabela !! \rAtualize a estrutura dos "
                                     "arquivos!!!\r") +
                          kUpdateLine + QStringLiteral("\r\r"));
}

// --- Dataset errors ---------------------------------------------------------

struct DataSetCase
{
    const char* name;
    DataSetError error;
    const char* caption;
    // The text is a QString so it can be built with helpers such as fieldNotFound; the caption
    // stays UTF-8 and is converted where it is compared.
    QString text;
    // Information unless a case says otherwise; only the plain key violation is a warning.
    MessageType type = MessageType::Information;
};

// gtest prints a parameter through PrintTo when a case fails, so the output names the case instead
// of dumping the struct's bytes.
void PrintTo(const DataSetCase& c, std::ostream* os)
{
    *os << c.name;
}

class DataSetErrors : public ::testing::TestWithParam<DataSetCase>
{
};

TEST_P(DataSetErrors, ShowTheSystemsText)
{
    const DataSetCase& c = GetParam();
    const TranslatedMessage m = translated(c.error);
    EXPECT_EQ(m.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.type, c.type);
    EXPECT_FALSE(m.reconnect);
}

// An error with a fixed message and a kind, for cases where the kind alone picks the text. The
// message never appears in the expected texts, while the dataset and field names do.
DataSetError kind(DataSetErrorKind k, const char* dataSet = "", const char* field = "")
{
    return DataSetError(QStringLiteral("<mensagem do conjunto de dados>"), k, QString::fromUtf8(dataSet),
                        QString::fromUtf8(field));
}

// An error with only a message, for cases decided by its wording.
DataSetError said(const char* message)
{
    return DataSetError(QString::fromUtf8(message));
}

// Ranges, worked: "150 ... range is 0 to 100" gives <150%>, <0> and <100%>. 'PercConsumo' and
// 'PercPerda' get Portuguese labels, while 'PercDesconto' keeps its own name. A leading "CdsX: "
// becomes the table in the field-not-found text and is dropped for "must have a value". "Key
// violation" alone is a warning; with more text after it, a different box follows, with the
// message appended.
INSTANTIATE_TEST_SUITE_P(
    AppException, DataSetErrors,
    ::testing::Values(
        // By what the dataset layer says went wrong.
        DataSetCase{"field not found", kind(DataSetErrorKind::FieldNotFound, "CdsX", "VALOR"), "ERRO DE ESTRUTURA",
                    fieldNotFound(QStringLiteral("CdsX"), QStringLiteral("VALOR"))},
        DataSetCase{"required field", kind(DataSetErrorKind::RequiredFieldMissing, "CdsX", "VALOR"), "Atenção",
                    QStringLiteral("O Campo 'VALOR' deve ser preenchido!!")},
        DataSetCase{"not editing", kind(DataSetErrorKind::NotEditing, "CdsX"), "Atenção",
                    QStringLiteral("O Arquivo não está em modo edição ou inserção!!")},
        DataSetCase{"closed", kind(DataSetErrorKind::ClosedDataSet, "CdsX"), "Atenção",
                    QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")},
        DataSetCase{"empty", kind(DataSetErrorKind::EmptyDataSet, "CdsX"), "Atenção",
                    QStringLiteral("Operação inválida em uma tabela vazia!!")},
        DataSetCase{"other kind shows its message", said("CdsX: Índice 'IDX' não encontrado"), "Atenção",
                    QStringLiteral("CdsX: Índice 'IDX' não encontrado")},
        // By the wording of messages that arrive as plain text.
        DataSetCase{"field not found wording", said("CdsX: Field 'VALOR' not found"), "ERRO DE ESTRUTURA",
                    fieldNotFound(QStringLiteral("CdsX"), QStringLiteral("VALOR"))},
        DataSetCase{"field not found without dataset", said("Field 'VALOR' not found"), "ERRO DE ESTRUTURA",
                    fieldNotFound(QString(), QStringLiteral("VALOR"))},
        DataSetCase{"type changed", said("CdsX: Field 'VALOR' is not of the expected type"), "ERRO DE ESTRUTURA",
                    QStringLiteral("O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos "
                                   "arquivos!!!\r") +
                        kCorrectionLine + QStringLiteral("\r\r")},
        DataSetCase{"key violation", said("Key violation"), "Atenção",
                    QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                    MessageType::Warning},
        DataSetCase{"master has details", said("Master has detail records. Cannot delete or modify."), "Atenção",
                    QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                   "cadastro(s).\r\rVerifique e tente novamente...")},
        DataSetCase{"date", said("'31/02/2016' is not a valid date"), "Atenção",
                    QStringLiteral("Data inválida, favor redigitá-la.")},
        DataSetCase{"must have a value", said("Field 'VALOR' must have a value"), "Atenção",
                    QStringLiteral("O Campo 'VALOR' deve ser preenchido!!")},
        DataSetCase{"must have a value after the dataset's name", said("CdsX: Field 'VALOR' must have a value"),
                    "Atenção", QStringLiteral("O Campo 'VALOR' deve ser preenchido!!")},
        DataSetCase{"record locked", said("Record locked by another user. Table: EMP"), "Atenção",
                    QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                                   "Verifique, ou tente mais tarde.")},
        DataSetCase{"record deleted", said("Record/Key deleted"), "Atenção",
                    QStringLiteral("Este registro foi excluído por outro usuário!!")},
        DataSetCase{"field value required", said("Field value required. Field: VALOR"), "Atenção",
                    QStringLiteral("O Campo VALOR deve ser preenchido!!")},
        DataSetCase{"closed wording", said("Cannot perform this operation on a closed dataset"), "Atenção",
                    QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")},
        DataSetCase{"printer", said("There is no default printer currently selected"), "Atenção",
                    QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
        DataSetCase{"table does not exist", said("Table does not exist. File: CADX.DB"), "Atenção",
                    QStringLiteral("O Arquivo não existe. -> CADX.DB")},
        DataSetCase{"not in edit mode wording", said("CdsX: Dataset not in edit or insert mode"), "Atenção",
                    QStringLiteral("O Arquivo não está em modo edição ou inserção!!")},
        DataSetCase{"focus", said("Cannot focus a disabled or invisible window"), "Atenção",
                    QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")},
        DataSetCase{"empty wording", said("CdsX: Cannot perform this operation on an empty dataset"), "Atenção",
                    QStringLiteral("Operação inválida em uma tabela vazia!!")},
        DataSetCase{"circular", said("Circular datalinks are not allowed"), "Atenção",
                    QStringLiteral("Ocorreu um Circular Datalink!!")},
        DataSetCase{"floating point", said("'1,2,3' is not a valid floating point value"), "Atenção",
                    QStringLiteral("Número inválido favor redigitá-lo!")},
        DataSetCase{"key violation inside", said("Key violation. Table: EMP"), "Atenção",
                    QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation. Table: "
                                   "EMP")},
        DataSetCase{"invalid input", said("Invalid input value.  Use escape key to abandon changes"), "Atenção",
                    QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar "
                                   "o conteúdo anterior")},
        DataSetCase{"range", said("150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"),
                    "Atenção",
                    QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de "
                                   "Consumo>  deve estar entre  <0>  e  <100%>")},
        DataSetCase{"range of loss",
                    said("-1 is not a valid value for field 'PercPerda'. The allowed range is 0 to 50"), "Atenção",
                    QStringLiteral("O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  <Percentual da "
                                   "Perda>  deve estar entre  <0>  e  <50%>")},
        DataSetCase{"range of a field holding 'to'",
                    said("5 is not a valid value for field 'PercDesconto'. The allowed range is 10 to 20"), "Atenção",
                    QStringLiteral("O Valor Informado de: <5%> é Inválido!!  O Valor do Campo  <PercDesconto>  deve "
                                   "estar entre  <10>  e  <20%>")},
        DataSetCase{"anything else", said("CdsX: Parâmetro 'ANO' não encontrado"), "Atenção",
                    QStringLiteral("CdsX: Parâmetro 'ANO' não encontrado")}),
    [](const ::testing::TestParamInfo<DataSetCase>& info) { return caseName(info.param.name); });

// A dataset message with the network wording also reconnects. Here the message follows the fixed
// line directly, with no detail line between them.
TEST(AppException, AConnectionFailureInADatasetReconnects)
{
    const TranslatedMessage m = translated(DataSetError(QStringLiteral("Unable to complete network request")));
    EXPECT_EQ(m.text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request"));
    EXPECT_TRUE(m.reconnect);
}

TEST(AppException, ADatasetErrorWithoutMessageShowsNothing)
{
    // has_value is checked directly, because translated would report the empty result as a
    // failure.
    EXPECT_FALSE(translateException(DataSetError(QString())).has_value());
}

// --- Conversion and other errors -------------------------------------------

TEST(AppException, AConversionError)
{
    // The conversion text follows the fixed line, and no crash report is made for it.
    const TranslatedMessage m = translated(platform::ConversionError(QStringLiteral("'12a' não é um número válido")));
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m.text, QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                                     "permitida! O seguinte Erro Ocorreu: '12a' não é um número válido"));
    EXPECT_TRUE(m.crashReport.isEmpty());
}

TEST(AppException, AnyOtherErrorByItsWords)
{
    // A file error has no rule of its own and gets the general box.
    TranslatedMessage m = translated(platform::FileError(QStringLiteral("Não é possível criar o diretório: /x/")));
    EXPECT_EQ(m.text, QStringLiteral("O seguinte erro ocorreu...\rErro:Não é possível criar o diretório: /x/"));
    EXPECT_EQ(m.caption, QStringLiteral("Atenção"));
    EXPECT_FALSE(m.reconnect);
    EXPECT_TRUE(m.crashReport.isEmpty());

    // A plain platform::Error goes through the same wording rules as a database message: unknown
    // table, unknown column and the network wording, which matches in lower case too.
    m = translated(platform::Error(QStringLiteral("Table unknown\nCADX\nAt line 1, column 15")));
    EXPECT_EQ(m.caption, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("A Tabela \"CADX\" não foi encontrada no banco de dados !! ")));

    m = translated(platform::Error(QStringLiteral("Column unknown\nVALORX")));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("O Campo \"VALORX\" não foi encontrado na tabela !! ")));

    m = translated(platform::Error(QStringLiteral("unable to complete network request")));
    EXPECT_EQ(m.text, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"));
    EXPECT_TRUE(m.reconnect);
}

// A fault of the program is never swallowed: the generic box, and a line for
// standard error that names the exception.
TEST(AppException, AProgramFaultIsShownAndReported)
{
    TranslatedMessage m = translated(std::out_of_range("vector::_M_range_check"));
    EXPECT_EQ(m.text, QStringLiteral("O seguinte erro ocorreu...\rErro:vector::_M_range_check"));
    // The streamed crashReport shows the whole report when the check fails.
    EXPECT_TRUE(m.crashReport.contains(QStringLiteral("std::out_of_range"))) << m.crashReport.toStdString();
    EXPECT_TRUE(m.crashReport.contains(QStringLiteral("vector::_M_range_check")));

    // Only the prefix is checked, since bad_alloc's what() text is left to the library.
    m = translated(std::bad_alloc());
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("O seguinte erro ocorreu...\rErro:")));
    EXPECT_FALSE(m.crashReport.isEmpty());

    // An int is not a std::exception; through an exception_ptr it still gets the general prefix
    // and a crash report.
    const std::optional<TranslatedMessage> unknown = translateException(std::make_exception_ptr(42));
    // ASSERT, so that the dereferences below never run on an empty result.
    ASSERT_TRUE(unknown.has_value());
    EXPECT_TRUE(unknown->text.startsWith(QStringLiteral("O seguinte erro ocorreu...\rErro:")));
    EXPECT_FALSE(unknown->crashReport.isEmpty());
}

// A single code with an empty engine text, passed as an exception_ptr, gives the same text as the
// code table. A null exception_ptr gives nothing.
TEST(AppException, TheSameBoxThroughAnExceptionPointer)
{
    const std::optional<TranslatedMessage> m =
        translateException(std::make_exception_ptr(DatabaseError(QStringLiteral("x"), {}, {335544665})));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text, QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    EXPECT_FALSE(translateException(std::exception_ptr()).has_value());
}

} // namespace

// Engine faults met in daily use lead with a Portuguese sentence, followed by "\r\rDetalhe
// técnico: " and the engine text. Several different codes share the damaged-file sentence.
TEST(AppException, EveryDayEngineFaultsArePortugueseWithTheEngineTextAfter)
{
    // The sentence shared by the cases below that the table sends to a damaged or replaced
    // database file.
    const char* const kDamaged = "O arquivo do banco de dados está danificado, ou foi substituído ou apagado enquanto "
                                 "o programa o usava. Feche o programa e verifique o banco de dados antes de "
                                 "continuar.";
    struct Case
    {
        QList<qint64> codes;
        const char* engine;
        const char* portuguese;
    };
    const Case cases[] = {
        {{335544345, 335544878}, "lock conflict on no wait transaction",
         "O registro está sendo alterado por outro usuário. Aguarde e repita a operação."},
        {{335544336}, "deadlock", "Outro usuário está alterando os mesmos registros (impasse entre transações). "
                                  "Repita a operação."},
        {{335544344, 335544734}, "I/O error during \"write\" operation for file",
         "Erro de leitura ou gravação no arquivo do banco de dados. Verifique o disco e as permissões da pasta do "
         "banco de dados."},
        {{335544856}, "connection shutdown", "A conexão com o banco de dados foi encerrada pelo servidor."},
        {{335545043}, "Missing crypt plugin, but page appears encrypted", kDamaged},
        {{335544323}, "file /dados/KLAV2016.FDB is not a valid database", kDamaged},
        {{335544335, 335544650, 335544403}, "database file appears corrupt (/dados/KLAV2016.FDB)", kDamaged},
        {{335544569, 335544914}, "Dynamic SQL Error\nstring right truncation", "Um texto excedeu o tamanho do campo."},
        {{335544321, 335544779}, "arithmetic exception, numeric overflow",
         "Expressão numérica inválida ou string truncada. Contate Suporte"},
    };
    for (const Case& c : cases) {
        const QString engine = QString::fromUtf8(c.engine);
        // The message and the engine text are the same string, so the detail repeats exactly what
        // the engine said.
        const TranslatedMessage m = translated(DatabaseError(engine, engine, c.codes));
        const QString portuguese = QString::fromUtf8(c.portuguese);
        // A code with a text of its own keeps it; the others lead in Portuguese.
        if (c.codes.first() == 335544321)
            EXPECT_EQ(m.text, portuguese) << c.engine;
        else
            EXPECT_EQ(m.text, portuguese + QStringLiteral("\r\rDetalhe técnico: ") + engine) << c.engine;
    }
}
