/*
 * Checks Tratar_Erro, which scans a database error message for keywords and shows one box per
 * matching step, in the order of its steps. The fixture sends the boxes to a recording prompter
 * and counts end-of-application requests, noting how many boxes came before each one. It gives the
 * short-lived connection opener a test database only when a test asks for one, and throws
 * otherwise. The steps for the maintenance lock and the discount detail key read CADCLI or
 * CONFIG_KLAV through that connection; the other steps work on the text alone.
 */
#include "app/TratarErro.h"

#include "app/AppPrompter.h"
#include "db/TestDatabase.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using platform::MessageType;
using platform::RecordingPrompter;

namespace {

// Tratar_Erro with its boxes recorded, the end of the application counted and
// the short-lived connection opened on a database of the test's own (or
// failing, when there is none).
class TratarErroTest : public ::testing::Test
{
protected:
    // The hooks are installed anew for each test. The end handler stores the box count at the
    // moment it is called, which is how the deadlock test checks that the end waits for every box.
    void SetUp() override
    {
        app::setPrompter(&boxes);
        app::setEndApplicationHandler([this] {
            ++endRequests;
            boxesBeforeEnd = boxes.count();
        });
        // Every attempt is counted, failed ones included. When no database was made, the throw is
        // the path the lock check takes when it cannot connect.
        app::setShortLivedConnectionOpener([this]() -> std::unique_ptr<platform::db::Connection> {
            ++connectionsOpened;
            if (!db)
                throw platform::Error(QStringLiteral("sem banco de dados"));
            return db->connect();
        });
    }

    // The hooks capture this, so they are removed before the fixture goes away and cannot be
    // called on a destroyed one.
    void TearDown() override
    {
        app::setPrompter(nullptr);
        app::setEndApplicationHandler(nullptr);
        app::setShortLivedConnectionOpener(nullptr);
    }

    testsupport::TestDatabase& database()
    {
        if (!db)
            db = std::make_unique<testsupport::TestDatabase>();
        return *db;
    }

    // ASSERT_LT returns from this helper only, so a missing box ends just this check. The index is
    // streamed into each failure to tell the boxes apart.
    void expectBox(std::size_t index, MessageType type, const QString& caption, const QString& text)
    {
        ASSERT_LT(index, boxes.count());
        const platform::MessageRequest& box = boxes.requests()[index];
        EXPECT_EQ(box.type, type) << "box " << index;
        EXPECT_EQ(box.caption, caption) << "box " << index;
        EXPECT_EQ(box.text, text) << "box " << index;
    }

    RecordingPrompter boxes;
    int endRequests = 0;
    std::size_t boxesBeforeEnd = 0;
    int connectionsOpened = 0;
    std::unique_ptr<testsupport::TestDatabase> db;
};

const QString kErro = QStringLiteral("Erro");
const QString kAtencao = QStringLiteral("Atenção");

// RETORNA takes a position counted from 1 and returns "\n" plus the text from there up to and
// including the next quote, or to the end when there is none. Position 38 is the "f" just after
// the first quote, which gives "\nfk_pagto_emp\"".
TEST(RETORNA, GivesTheNameUpToTheClosingQuote)
{
    const QString msg = QStringLiteral("violation of FOREIGN KEY constraint \"fk_pagto_emp\" on table \"PAGTO\"");
    EXPECT_EQ(app::RETORNA(msg, 38), QStringLiteral("\nfk_pagto_emp\""));
    EXPECT_EQ(app::RETORNA(msg, 62), QStringLiteral("\nPAGTO\""));
    EXPECT_EQ(app::RETORNA(QStringLiteral("abc FK_X sem aspas"), 5), QStringLiteral("\nFK_X sem aspas"));
}

// A message with both keywords gets the foreign-key box first, then the primary-key box, which
// ends with the whole message in capitals. Neither step ends the application or opens a
// connection.
TEST_F(TratarErroTest, AForeignKeyAndAUniqueIndexShowTwoBoxesInStepOrder)
{
    const QString msg = QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique "
                                       "index \"unq_pagto\"\nviolation of FOREIGN KEY constraint \"fk_pagto_emp\" on "
                                       "table \"PAGTO\"");
    EXPECT_TRUE(app::Tratar_Erro(msg));
    ASSERT_EQ(boxes.count(), 2u);
    expectBox(0, MessageType::Custom, kErro,
              QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                             "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\n"
                             "fk_pagto_emp\""));
    expectBox(1, MessageType::Custom, kErro,
              QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                             "cancelada.\rATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE "
                             "INDEX \"UNQ_PAGTO\"\nVIOLATION OF FOREIGN KEY CONSTRAINT \"FK_PAGTO_EMP\" ON TABLE "
                             "\"PAGTO\""));
    EXPECT_EQ(endRequests, 0);
    EXPECT_EQ(connectionsOpened, 0);
}

// The deadlock warning shows the message as received, and the primary-key step still adds its box.
// The application is ended once, after both boxes.
TEST_F(TratarErroTest, ADeadlockEndsTheApplicationEvenWhenOtherKeywordsMatch)
{
    const QString msg = QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconstraint \"PK_EMP\"");
    EXPECT_TRUE(app::Tratar_Erro(msg));
    EXPECT_EQ(endRequests, 1);
    ASSERT_EQ(boxes.count(), 2u);
    // The end comes after every box, so that the later ones are seen too.
    EXPECT_EQ(boxesBeforeEnd, 2u);
    expectBox(0, MessageType::Warning, kAtencao,
              QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                             "problema entre em contato com seu representante ou suporte técnico, informando o "
                             "problema abaixo.\r\rDescrição do problema: \r") +
                  msg);
    expectBox(1, MessageType::Custom, kErro,
              QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                             "cancelada.\rDEADLOCK\nUPDATE CONFLICTS WITH CONCURRENT UPDATE\nCONSTRAINT \"PK_EMP\""));
}

// The check box is an error box. Its tail is RETORNA's piece, running from the keyword to the next
// quote, not the quoted value after it.
TEST_F(TratarErroTest, ACheckOfAnAnnulledValue)
{
    const QString msg = QStringLiteral("exception 7\nvalor_menor_anulado \"Empenho 12\" ficaria negativo");
    app::Tratar_Erro(msg);
    ASSERT_EQ(boxes.count(), 1u);
    expectBox(0, MessageType::Error, kErro,
              QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                             "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\n"
                             "valor_menor_anulado \""));
}

// Two calls give two boxes. The required-field box carries no message, while the unknown-column
// box ends with the message in capitals.
TEST_F(TratarErroTest, ARequiredFieldAndAnUnknownColumn)
{
    app::Tratar_Erro(QStringLiteral("Field 'VALOR' must have a value"));
    app::Tratar_Erro(QStringLiteral("Column unknown\nvalorx"));
    ASSERT_EQ(boxes.count(), 2u);
    expectBox(0, MessageType::Custom, kErro,
              QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    expectBox(1, MessageType::Custom, kErro,
              QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                             "Atualização do MORVIL...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                             "Anterior\r\rErro Campo Não Encontrado:COLUMN UNKNOWN\nVALORX"));
}

// With no keyword matched and no database made, the general box puts its prefix before the message
// in its own case, and no connection is tried.
TEST_F(TratarErroTest, AnythingElseFallsBackToTheGeneralBox)
{
    EXPECT_TRUE(app::Tratar_Erro(QStringLiteral("Arithmetic overflow")));
    ASSERT_EQ(boxes.count(), 1u);
    expectBox(0, MessageType::Custom, kErro, QStringLiteral("Ocorreram Problemas...\rArithmetic overflow"));
    EXPECT_EQ(connectionsOpened, 0);
}

// --- the maintenance lock, read through the short-lived connection ---------

const QString kLocked = QStringLiteral("Operação não permitida, banco de dados bloqueado!");

// The lock keyword leads to one connection that reads BLOQBANCO, BLOQNOME and BLOQMSG from CADCLI.
// With the lock on, the box names the user and the user's message, and ends with the full error.
TEST_F(TratarErroTest, ALockedDatabaseNamesWhoLockedItEvenWithLowerCaseAccents)
{
    database().insert("CADCLI", {{"MEXER", "2016"},
                                 {"BLOQBANCO", "S"},
                                 {"BLOQNOME", "MARIA"},
                                 {"BLOQMSG", QStringLiteral("Fechamento do mês")}});
    const QString msg = QStringLiteral("exception 3\n") + kLocked;
    EXPECT_TRUE(app::Tratar_Erro(msg));
    EXPECT_EQ(connectionsOpened, 1);
    ASSERT_EQ(boxes.count(), 1u);
    expectBox(0, MessageType::Custom, kErro,
              QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                             "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do "
                             "usuário: Fechamento do mês\r\rErro:") +
                  msg);
}

// Here the database exists with BLOQBANCO "N", and the box holds the message alone, without the
// "Ocorreram Problemas..." prefix seen when no database was made.
TEST_F(TratarErroTest, AnUnlockedDatabaseShowsTheMessageItself)
{
    database().insert("CADCLI", {{"MEXER", "2016"}, {"BLOQBANCO", "N"}});
    EXPECT_TRUE(app::Tratar_Erro(QStringLiteral("Falha catastrófica")));
    ASSERT_EQ(boxes.count(), 1u);
    expectBox(0, MessageType::Custom, kErro, QStringLiteral("Falha catastrófica"));
}

// Without a database the opener throws. Tratar_Erro still returns true after one attempt, and
// shows the general box, just as for an unknown message.
TEST_F(TratarErroTest, ALockCheckThatCannotConnectCountsAsNoMessage)
{
    EXPECT_TRUE(app::Tratar_Erro(kLocked));
    EXPECT_EQ(connectionsOpened, 1);
    ASSERT_EQ(boxes.count(), 1u);
    expectBox(0, MessageType::Custom, kErro, QStringLiteral("Ocorreram Problemas...\r") + kLocked);
}

TEST_F(TratarErroTest, AccentedCapitalsAreNotTheLockMessage)
{
    // Only the letters a to z are upper-cased, so the keyword is written with
    // lower-case accents: capitals do not match it.
    const QString msg = QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
    app::Tratar_Erro(msg);
    EXPECT_EQ(connectionsOpened, 0);
    ASSERT_EQ(boxes.count(), 1u);
    expectBox(0, MessageType::Custom, kErro, QStringLiteral("Ocorreram Problemas...\r") + msg);
}

// --- the detail key of payment discounts ------------------------------------

const QString kDetailKey = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table \"DESCON_DETALHE\"\nProblematic "
    "key value is (\"FK_RECEIT_DESCON_DETALHE\" = 4, \"ID_DESCSUB\" = 2, \"ID_SUBORD\" = 1)");

// The expected warning text for the detail key, followed by the whole message.
QString detailKeyText(const QString& msg)
{
    return QStringLiteral(
               "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme "
               "parametrizado, o sistema está controlando o saldo financeiro do desconto pelo Detalhamento "
               "da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta Corrente igual o "
               "Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente do "
               "Detalhamento da Conta Corrente possuir data de encerramento. \r\rDescrição do problema: \r") +
           msg;
}

// RECEITA_DETALHE " N ", padded with blanks, counts as N, and CTA_PAG_DESCO is S; that pair shows
// the detail box. Both settings are read through a single connection.
TEST_F(TratarErroTest, ADetailKeyViolationWhenTheDetailControlsTheDiscount)
{
    database().insert("CONFIG_KLAV", {{"MODULO", "CONTAS"}, {"PARAMETRO", "RECEITA_DETALHE"}, {"VALOR", " N "}});
    database().insert("CONFIG_KLAV", {{"MODULO", "CONTAS"}, {"PARAMETRO", "CTA_PAG_DESCO"}, {"VALOR", "S"}});
    EXPECT_TRUE(app::Tratar_Erro(kDetailKey));
    EXPECT_EQ(connectionsOpened, 1);
    // The detail key's own box, then the foreign-key step for "FK_" in the
    // key's column name.
    ASSERT_EQ(boxes.count(), 2u);
    expectBox(0, MessageType::Warning, kAtencao, detailKeyText(kDetailKey));
    EXPECT_TRUE(boxes.requests()[1].text.endsWith(QStringLiteral("\nFK_RECEIT_DESCON_DETALHE\"")));
}

// With RECEITA_DETALHE also S, the detail box does not appear, although other steps may still show
// theirs.
TEST_F(TratarErroTest, ADetailKeyViolationWithBothSettingsOnShowsNoDetailBox)
{
    database().insert("CONFIG_KLAV", {{"MODULO", "CONTAS"}, {"PARAMETRO", "RECEITA_DETALHE"}, {"VALOR", "S"}});
    database().insert("CONFIG_KLAV", {{"MODULO", "CONTAS"}, {"PARAMETRO", "CTA_PAG_DESCO"}, {"VALOR", "S"}});
    app::Tratar_Erro(kDetailKey);
    for (const platform::MessageRequest& box : boxes.requests())
        EXPECT_NE(box.text, detailKeyText(kDetailKey));
}

// CTA_PAG_DESCO is absent, so there is no detail box. The loop also passes when no box is shown at
// all.
TEST_F(TratarErroTest, ADetailKeyViolationWithASettingMissingShowsNoDetailBox)
{
    database().insert("CONFIG_KLAV", {{"MODULO", "CONTAS"}, {"PARAMETRO", "RECEITA_DETALHE"}, {"VALOR", "N"}});
    app::Tratar_Erro(kDetailKey);
    for (const platform::MessageRequest& box : boxes.requests())
        EXPECT_NE(box.text, detailKeyText(kDetailKey));
}

} // namespace
