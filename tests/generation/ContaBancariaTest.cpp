/*
 * Tests how a bank account is normalised and validated before it is written.
 * VerificaTipoContaCorrente fills a ContaCorrente from the class, company, bank, agency and
 * account text, and logs each field it rejects. bancoValido says whether a bank code is a whole
 * code of the court's list. PreparaSQL_ContaCorrente builds the select columns that give the same
 * values straight from DESCON. The fixture keeps one ContaCorrente across the calls of a test, so
 * later calls see what earlier ones left in it, and log rows are read from the engine with
 * logRows.
 */
#include "generation/ContaBancaria.h"

#include "ChecksFixture.h"
#include "generation/RunCheckContext.h"
#include "generation/RunContext.h"
#include "platform/Errors.h"

namespace {

using checkstest::ChecksTest;
using checkstest::EngineOnly;
using checkstest::logRows;
using checkstest::summary;

// The account normalised as a writer keeps it across its records.
class ContaBancaria : public EngineOnly
{
protected:
    // Each call builds a new RunCheckContext on the fixture's engine. Rows from every call
    // therefore collect in the same engine log until criarLog starts a new one, and m_conta holds
    // whatever the last accepted call wrote.
    void verifica(const QString& tipo, const QString& empresa, const QString& banco, const QString& agencia,
                  const QString& conta)
    {
        generation::RunCheckContext ctx(m_engine);
        generation::VerificaTipoContaCorrente(ctx, m_conta, tipo, empresa, banco, agencia, conta);
    }

    // Lives as long as the test, not the call: EmptyClassLogsOnceAndKeepsThePreviousAccount
    // depends on a rejected call leaving the earlier account in place.
    generation::ContaCorrente m_conta;
};

// Ending of the "missing code" message for classes 1 and 2. For class 6 the same three messages
// end with "não foi informado" instead, as the second test expects.
const QString kValido = QStringLiteral(" deve ser válido quando a classificação da conta for diferente de 3,4,5");

TEST_F(ContaBancaria, NormalisesEveryAccountClass)
{
    // Worked rows: "12345-6" splits at the hyphen into digit "6" and number "000000012345",
    // zero-padded to twelve. "1234567890123-4" keeps the last twelve digits "234567890123". Agency
    // "12-345" loses the hyphen and keeps the first four digits "1234". Account "991" has no
    // hyphen, so its last character "1" is the digit and "99" becomes "000000000099". Bank "1" is
    // padded to "001". Classes 3, 4 and 5 replace the typed codes with fixed 9s, 8s and 7s, but
    // only when they are filled: "caixa sem colunas" keeps zeros and an empty account and logs
    // bank and agency.
    const struct Case
    {
        const char* name;
        const char* classe;
        const char* banco;
        const char* agencia;
        const char* conta;
        const char* varBanco;
        const char* varAgencia;
        const char* varConta;
        const char* varDigito;
        // The arquivo column of each expected log row, in the order written; an empty list means
        // the case must log nothing.
        QStringList logged; // items logged, in order
    } cases[] = {
        {"caixa", "3", "999", "9999", "999999999999", "999", "9999", "999999999999", "9", {}},
        {"classe 4", "4", "888", "8888", "888888888888", "888", "8888", "888888888888", "8", {}},
        {"classe 5", "5", "777", "7777", "777777777777", "777", "7777", "777777777777", "7", {}},
        {"conta com traço", "1", "341", "1234", "12345-6", "341", "1234", "000000012345", "6", {}},
        {"conta com brancos", "2", "001", "0987", "12 345-6", "001", "0987", "000000012345", "6", {}},
        {"conta longa", "1", "104", "4321", "1234567890123-4", "104", "4321", "234567890123", "4", {}},
        {"agência com dígito", "1", "001", "12-345", "991", "001", "1234", "000000000099", "1", {}},
        {"banco curto", "1", "1", "1234", "55-0", "001", "1234", "000000000055", "0", {}},
        {"banco vazio", "1", "", "1234", "55-0", "000", "1234", "000000000055", "0", {"Codigo do Banco"}},
        {"banco fora da lista", "1", "002", "1234", "55-0", "002", "1234", "000000000055", "0", {"Codigo do Banco"}},
        {"agência vazia", "2", "001", "", "55-0", "001", "0000", "000000000055", "0", {"Codigo da Agencia"}},
        {"só o dígito", "2", "001", "1234", "5", "001", "1234", "000000000000", "5", {"Codigo da Conta Corrente"}},
        {"classe 6 sem agência", "6", "002", "", "55-0", "002", "0000", "000000000055", "0", {"Codigo da Agencia"}},
        {"caixa sem colunas", "3", "", "", "", "000", "0000", "", "9", {"Codigo do Banco", "Codigo da Agencia"}},
    };
    // The log is recreated for each case so its rows are compared alone. m_conta is not reset
    // between cases, so every case checks all five fields.
    for (const Case& c : cases) {
        m_engine.criarLog();
        // The company is "2" in every case; only the class and the three codes vary.
        verifica(QString::fromLatin1(c.classe), QStringLiteral("2"), QString::fromLatin1(c.banco),
                 QString::fromUtf8(c.agencia), QString::fromUtf8(c.conta));
        const generation::ContaCorrente& s = m_conta;
        EXPECT_EQ(s.VarTipoConta, QString::fromLatin1(c.classe)) << c.name;
        EXPECT_EQ(s.VarBanco, QString::fromLatin1(c.varBanco)) << c.name;
        EXPECT_EQ(s.VarAgencia, QString::fromLatin1(c.varAgencia)) << c.name;
        EXPECT_EQ(s.VarContaCor, QString::fromLatin1(c.varConta)) << c.name;
        EXPECT_EQ(s.VarDigVerif, QString::fromLatin1(c.varDigito)) << c.name;
        QStringList logged;
        for (const checkstest::LogRow& r : logRows(m_engine))
            logged.append(r.arquivo);
        EXPECT_EQ(logged, c.logged) << c.name;
    }
}

// Empty bank and agency with account "7" (class 1) and "8" (class 6) each log bank, agency and
// account, in that order. The class decides the wording of the message, and the account is named
// as typed.
TEST_F(ContaBancaria, BankClassesDemandValidCodesOtherClassesOnlyFilledOnes)
{
    verifica(QStringLiteral("1"), QStringLiteral("2"), QString(), QString(), QStringLiteral("7"));
    verifica(QStringLiteral("6"), QStringLiteral("3"), QString(), QString(), QStringLiteral("8"));
    const auto rows = logRows(m_engine);
    // On a failure, the summary of the rows is printed so the unexpected log can be read.
    ASSERT_EQ(rows.size(), 6u) << summary(rows).join(u'\n').toStdString();
    const QStringList expected = {
        QStringLiteral("O Codigo do Banco da Conta Corrente \"7\" da Empresa \"2\"") + kValido,
        QStringLiteral("O Codigo da Agencia da Conta Corrente \"7\" da Empresa \"2\"") + kValido,
        QStringLiteral("Existe algum Codigo de Conta Corrente da Empresa \"2\"") + kValido,
        QStringLiteral("O Codigo do Banco da Conta Corrente \"8\" da Empresa \"3\" não foi informado"),
        QStringLiteral("O Codigo da Agencia da Conta Corrente \"8\" da Empresa \"3\" não foi informado"),
        QStringLiteral("Existe algum Codigo de Conta Corrente da Empresa \"3\" que não foi informado"),
    };
    const QStringList paths = {
        QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Banco"),
        QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Agencia"),
        QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Conta"),
    };
    // The rows of both calls share status, file, record and resolver pattern. Each call logs three
    // rows, so i % 3 picks the field's menu path for both calls.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i].status, QStringLiteral("ERRO")) << i;
        EXPECT_EQ(rows[i].tipoArquivo, QStringLiteral("EXT0616.TXT")) << i;
        EXPECT_EQ(rows[i].registro, 7) << i;
        EXPECT_EQ(rows[i].descricao, expected[i]) << i;
        EXPECT_EQ(rows[i].resolver, paths[i % 3]) << i;
    }
}

// A filled bank code outside the list logs a different message: it quotes the code in parentheses
// and names the account already normalised ("000000012345"), not as typed ("12345-6").
TEST_F(ContaBancaria, BankOutsideTheCourtListIsNamedWithTheNormalisedAccount)
{
    verifica(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("002"), QStringLiteral("1234"),
             QStringLiteral("12345-6"));
    const auto rows = logRows(m_engine);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].arquivo, QStringLiteral("Codigo do Banco"));
    EXPECT_EQ(
        rows[0].descricao,
        QStringLiteral("O Codigo do Banco (002) da Conta Corrente \"000000012345\" da Empresa \"1\" não consta na "
                       "tabela de Códigos de Instituições Bancárias disponível no site do Tribunal"));
    EXPECT_EQ(rows[0].resolver, QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Banco"));
}

// A class of only blanks counts as empty. The second call logs "Tipo de Conta Corrente" once,
// naming the account as typed ("555-1"), and changes nothing in m_conta. The five fields below
// therefore still hold the first call's result.
TEST_F(ContaBancaria, EmptyClassLogsOnceAndKeepsThePreviousAccount)
{
    verifica(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("341"), QStringLiteral("1234"),
             QStringLiteral("12345-6"));
    verifica(QStringLiteral(" "), QStringLiteral("1"), QStringLiteral("001"), QStringLiteral("9999"),
             QStringLiteral("555-1"));
    const generation::ContaCorrente& s = m_conta;
    EXPECT_EQ(s.VarTipoConta, QStringLiteral("1"));
    EXPECT_EQ(s.VarBanco, QStringLiteral("341"));
    EXPECT_EQ(s.VarAgencia, QStringLiteral("1234"));
    EXPECT_EQ(s.VarContaCor, QStringLiteral("000000012345"));
    EXPECT_EQ(s.VarDigVerif, QStringLiteral("6"));
    const auto rows = logRows(m_engine);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].arquivo, QStringLiteral("Tipo de Conta Corrente"));
    EXPECT_EQ(rows[0].descricao,
              QStringLiteral("O Tipo da Conta Corrente \"555-1\" da Empresa \"1\" não foi informado"));
    EXPECT_EQ(rows[0].resolver,
              QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Classificação das Contas Correntes"));
}

// Only whole codes match. Blanks around " 104 " are trimmed, and "1" and "01" are padded to "001".
// Fragments such as "34", "00", "0011", "01," and "', '" are rejected, so a piece of a code or of
// the list's separators never passes.
TEST(BancoValido, WholeCodesOfTheCourtListOnly)
{
    const struct
    {
        const char* banco;
        bool valido;
    } cases[] = {
        {"001", true},   {"341", true},  {"901", true},   {" 104 ", true}, {"1", true},
        {"01", true},    {"002", false}, {"5", false},    {"00", false},   {"", false},
        {"0011", false}, {"01,", false}, {"', '", false}, {"999", false},  {"34", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generation::bancoValido(QString::fromLatin1(c.banco)), c.valido) << c.banco;
}

using PreparaSQL = ChecksTest;

// Five DESCON rows, classes 1 to 5. Rows A2, A4 and A5 leave the code columns null, and A3 has
// real codes that its class overrides.
TEST_F(PreparaSQL, GivesTheCourtColumnsByClassAndOption)
{
    insertClient();
    const QString insert = QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI, BANCO, AGENCIA, CONTA_XML, DV_CONTA_XML, AGENCIA_XML) "
        "VALUES (?, 1, ?, ?, ?, ?, ?, ?)");
    // A1 fills both the plain columns (AGENCIA 1234, CONTA A1) and the court columns (AGENCIA_XML
    // 4321, CONTA_XML 98765, DV_CONTA_XML 4). The result of ContaTce then shows which set was
    // read.
    exec(insert, {QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("341"), QStringLiteral("1234"),
                  QStringLiteral("98765"), QStringLiteral("4"), QStringLiteral("4321")});
    exec(insert, {QStringLiteral("A2"), QStringLiteral("2"), QVariant(), QVariant(), QVariant(), QStringLiteral("1"),
                  QVariant()});
    exec(insert, {QStringLiteral("A3"), QStringLiteral("3"), QStringLiteral("001"), QStringLiteral("1"),
                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    exec(insert,
         {QStringLiteral("A4"), QStringLiteral("4"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    exec(insert,
         {QStringLiteral("A5"), QStringLiteral("5"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});

    // The fragment from PreparaSQL_ContaCorrente ends with ", ", so the query appends one more
    // column ("H.CONTA") before FROM. Each row is reduced to its four aliased columns joined by
    // spaces.
    const auto read = [this](const QString& contaTce) {
        generation::RunContext run;
        run.ContaTce = contaTce;
        auto q =
            m_db->query(QStringLiteral("SELECT ") + generation::PreparaSQL_ContaCorrente(run, QStringLiteral("H")) +
                        QStringLiteral("H.CONTA FROM DESCON H ORDER BY H.CONTA"));
        q.execute();
        QStringList rows;
        while (q.next())
            rows.append(QStringList{
                q.value(QStringLiteral("BANCO")).toString(), q.value(QStringLiteral("AGENCIA")).toString(),
                q.value(QStringLiteral("CONTACORRENTE")).toString(), q.value(QStringLiteral("TIPOCONTA")).toString()}
                            .join(u' '));
        return rows;
    };
    // With "N" the plain columns are read: A1 gives "341 1234 A1 1", and null bank and agency
    // become "000" and "0000". Classes 3 to 5 give fixed codes whatever the row holds.
    EXPECT_EQ(read(QStringLiteral("N")), (QStringList{
                                             QStringLiteral("341 1234 A1 1"),
                                             QStringLiteral("000 0000 A2 2"),
                                             QStringLiteral("999 9999 999999999999 3"),
                                             QStringLiteral("888 8888 888888888888 4"),
                                             QStringLiteral("777 7777 777777777777 5"),
                                         }));
    // With "S" the court columns are read: AGENCIA_XML "4321", and CONTA_XML plus DV_CONTA_XML
    // "98765"+"4" give "987654". A2's null court account becomes twelve zeros instead of its
    // CONTA.
    EXPECT_EQ(read(QStringLiteral("S")), (QStringList{
                                             QStringLiteral("341 4321 987654 1"),
                                             QStringLiteral("000 0000 000000000000 2"),
                                             QStringLiteral("999 9999 999999999999 3"),
                                             QStringLiteral("888 8888 888888888888 4"),
                                             QStringLiteral("777 7777 777777777777 5"),
                                         }));
}

// The prefix is pasted into the select list, so a plain alias is accepted, while one carrying more
// SQL must throw platform::Error rather than build a statement.
TEST_F(ContaBancaria, PrefixMustBeAnAlias)
{
    EXPECT_TRUE(generation::PreparaSQL_ContaCorrente(generation::RunContext(), QStringLiteral("H"))
                    .endsWith(QStringLiteral("H.CLASSPI AS TipoConta, ")));
    EXPECT_THROW(
        generation::PreparaSQL_ContaCorrente(generation::RunContext(), QStringLiteral("H; DELETE FROM DESCON")),
        platform::Error);
}

} // namespace
