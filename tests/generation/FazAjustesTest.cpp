/*
 * Exercises generation::FazAjustes against a test database, one correction at a time. The
 * corrections are the court fields of bank accounts, the merging of account details whose source
 * reads 200000 into their account's 100000 detail, court codes for units of measure, the typing of
 * budget alterations and the chart row 431919700. Each test seeds rows through the fixture's
 * TestDatabase and calls run with a CorrectionScope from monthly or planning. It then checks the
 * returned CorrectionResults counters and the rows left behind. The failing-merge test pins the
 * order of the steps: the bank fields stay written, the merge is undone whole, and the units of
 * measure are never reached. The last test checks that a second run over the demo data leaves
 * every table as it was.
 */
#include "generation/FazAjustes.h"

#include "db/TestDatabase.h"
#include "demo/DemoData.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <gtest/gtest.h>

using generation::CorrectionResults;
using generation::CorrectionScope;
using platform::Currency;
using testsupport::TestDatabase;

namespace {

// Binds an amount given in cents as a Currency value; for example, money(25050) is 250.50.
QVariant money(qint64 cents)
{
    return QVariant::fromValue(Currency::fromCents(cents));
}

// The month's scope of a monthly run (period edits on the month).
CorrectionScope monthly(int entity, int month)
{
    // For monthly(1, 6) this gives entity "1", year "2016" and month "06" padded to two digits.
    // The range is 2016-06-01 to 2016-06-30, the end being July's first day less one.
    const QDate first(2016, month, 1);
    return {QString::number(entity), QStringLiteral("2016"), QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')),
            first, first.addMonths(1).addDays(-1)};
}

// A whole-year scope for the entity, with an empty month, covering 2016-01-01 to 2016-12-31.
CorrectionScope planning(int entity)
{
    return {QString::number(entity), QStringLiteral("2016"), QString(), QDate(2016, 1, 1), QDate(2016, 12, 31)};
}

class FazAjustesTest : public ::testing::Test
{
protected:
    // Seeds the single client row with CONTATCE 'N', so the bank-field correction stays off unless
    // a test switches it on. Also adds entities 1 and 2 to TABEMPRESA.
    void SetUp() override
    {
        db.insert(QStringLiteral("CADCLI"), {{QStringLiteral("MEXER"), QStringLiteral("2016")},
                                             {QStringLiteral("EST"), QStringLiteral("QV")},
                                             {QStringLiteral("CONTATCE"), QStringLiteral("N")}});
        for (int e = 1; e <= 2; ++e)
            db.insert(QStringLiteral("TABEMPRESA"),
                      {{QStringLiteral("EMPRESA"), e}, {QStringLiteral("NOME"), QStringLiteral("ENTIDADE %1").arg(e)}});
    }

    platform::db::Connection& c() { return db.connection(); }

    // Returns the first column of the first row, or a null QVariant when the query yields nothing;
    // the query is closed before returning.
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        auto q = c().query(sql);
        q.execute(values);
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.close();
        return v;
    }

    // Runs all corrections once on the fixture's connection and hands back their counters.
    CorrectionResults run(const CorrectionScope& scope) { return generation::FazAjustes(c(), scope); }

    TestDatabase db;
};

// ---------------------------------------------------------------- court bank fields

TEST_F(FazAjustesTest, FillsTheCourtFieldsOfBankAccountsWithoutThem)
{
    // Switches on the court fields of bank accounts for the client.
    c().execute(QStringLiteral("UPDATE CADCLI SET CONTATCE = 'S'"));
    struct Case
    {
        const char* conta;
        const char* agencia;
        const char* classe;
        QVariant contaXml;
        // Expected agency, number and check digit; null: the row is left alone.
        const char* agenciaXml;
        const char* numeroXml;
        const char* digitoXml;
    };
    // In the first case, account "58.213-X" keeps its last character X as the check digit and its
    // other digits, 58213, zero-padded to twelve; agency "1234-5" keeps its first four digits.
    // Letters are dropped, so "AB-12345678" gives 000001234567 and 8. Agency "12" is padded to
    // "0012", and "123456" is cut to "1234". The class "3" row and the row whose CONTA_XML already
    // holds a number are left alone.
    const Case cases[] = {
        {"58.213-X", "1234-5", "2", QVariant(), "1234", "000000058213", "X"},
        {"7310 2", "12", "1", QStringLiteral(""), "0012", "000000007310", "2"},
        {"AB-12345678", "123456", "1", QVariant(), "1234", "000001234567", "8"},
        {"0", "", "0", QVariant(), "0000", "000000000000", "0"},
        {"3001", "", "3", QVariant(), nullptr, nullptr, nullptr},
        {"4401-1", "0871", "1", QStringLiteral("000000009999"), nullptr, nullptr, nullptr},
    };
    for (const Case& k : cases)
        db.insert(QStringLiteral("DESCON"), {{QStringLiteral("CONTA"), QString::fromLatin1(k.conta)},
                                             {QStringLiteral("EMPRESA"), 2},
                                             {QStringLiteral("AGENCIA"), QString::fromLatin1(k.agencia)},
                                             {QStringLiteral("CLASSPI"), QString::fromLatin1(k.classe)},
                                             {QStringLiteral("CONTA_XML"), k.contaXml}});

    // Four of the six rows are filled; the other two are the ones expected to stay as inserted.
    EXPECT_EQ(run(planning(1)).contasPreenchidas, 4);

    for (const Case& k : cases) {
        SCOPED_TRACE(k.conta);
        auto q = c().query(
            QStringLiteral("SELECT AGENCIA_XML, CONTA_XML, DV_CONTA_XML FROM DESCON WHERE CONTA = ?"));
        q.execute({QString::fromLatin1(k.conta)});
        ASSERT_TRUE(q.next());
        // A row left alone keeps a null agency and the CONTA_XML it was inserted with.
        if (!k.agenciaXml) {
            EXPECT_TRUE(q.value(0).isNull());
            EXPECT_EQ(q.value(1), k.contaXml);
            continue;
        }
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(k.agenciaXml));
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(k.numeroXml));
        EXPECT_EQ(q.value(2).toString(), QString::fromLatin1(k.digitoXml));
    }
}

TEST_F(FazAjustesTest, LeavesBankAccountsAloneWhenTheClientDoesNotUseTheCourtFields)
{
    db.insert(QStringLiteral("DESCON"), {{QStringLiteral("CONTA"), QStringLiteral("58.213-X")},
                                         {QStringLiteral("AGENCIA"), QStringLiteral("1234")},
                                         {QStringLiteral("CLASSPI"), QStringLiteral("1")}});
    // SetUp left CONTATCE at 'N', so no account is filled and CONTA_XML stays null.
    EXPECT_EQ(run(planning(1)).contasPreenchidas, 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CONTA_XML FROM DESCON")).isNull());
}

// ---------------------------------------------------------------- detail 2/00/000

// Every table that points to a detail row, with its account and detail
// columns (origin and destination counted apart).
struct Pointer
{
    // Table that holds the pointers.
    const char* table;
    // Key column, which pointTo fills with consecutive numbers.
    const char* key;
    // Account column of the pointer.
    const char* conta;
    // Detail column that pairs with the account column.
    const char* contad;
    // Other columns the row needs, and their values.
    const char* others = "";
    const char* otherValues = "";
};
// Fourteen entries, because TRANSFENTIDADE and TRANSFERENCIA each appear twice, once for the
// origin columns and once for the destination columns. So one pointTo call writes 14 rows, and
// moving one detail moves 14 references.
constexpr Pointer kPointers[] = {
    {"RATEIO_PAGAMENTO", "ID", "CONTA", "CONTAD"},
    {"BORDERO_CONVENIO_GESTAO", "ID", "CONTA", "CONTAD"},
    {"CADCONV", "CONVENIO", "CONTA", "CONTAD"},
    {"CHEQORD", "ID", "CONTA", "CONTAD"},
    {"CONTROLE_EXTRA", "ID", "CONTA", "CONTAD"},
    {"DESCON_RECDIS", "ID", "CONTA", "CONTAD"},
    {"DESCSUB", "PKEMP", "CONTA", "CONTAD", ", NUMSUB, FICHA", ", 1, 1"},
    {"ORDCAI", "ORDCAI", "CONTA", "CONTAD"},
    {"ORDCRE", "ORDCRE", "CONTA", "CONTAD"},
    {"RECEIT", "NLANC", "CONTA", "CONTAD"},
    {"TRANSFENTIDADE", "TRANSFENTIDADE", "CONTAORIGEM", "CONTADORIGEM"},
    {"TRANSFENTIDADE", "TRANSFENTIDADE", "CONTADESTINO", "CONTADDESTINO"},
    {"TRANSFERENCIA", "TRANSFERENCIA", "CONTAORIGEM", "CONTADORIGEM"},
    {"TRANSFERENCIA", "TRANSFERENCIA", "CONTADESTINO", "CONTADDESTINO"},
};

class MergeTest : public FazAjustesTest
{
protected:
    // Entity 1 gets a closing date of 2016-06-30 and accounts A1 and A2. Entity 2 has no closing
    // date and gets account B1.
    void SetUp() override
    {
        FazAjustesTest::SetUp();
        c().execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = 1"), {QDate(2016, 6, 30)});
        for (const char* conta : {"A1", "A2"})
            db.insert(QStringLiteral("DESCON"),
                      {{QStringLiteral("CONTA"), QString::fromLatin1(conta)}, {QStringLiteral("EMPRESA"), 1}});
        db.insert(QStringLiteral("DESCON"), {{QStringLiteral("CONTA"), QStringLiteral("B1")}, {QStringLiteral("EMPRESA"), 2}});

        // Every change the merge makes to the entities' locks, as the database saw it.
        c().executeImmediate(QStringLiteral("CREATE TABLE TRAVA_VISTA (EMPRESA INTEGER, TRAVA DATE)"));
        // The trigger logs every update of TABEMPRESA, so lockChanges counts each write to an
        // entity row, whatever value ends up stored.
        c().executeImmediate(QStringLiteral(
            "CREATE TRIGGER TABEMPRESA_VISTA FOR TABEMPRESA ACTIVE AFTER UPDATE AS BEGIN "
            "INSERT INTO TRAVA_VISTA (EMPRESA, TRAVA) VALUES (NEW.EMPRESA, NEW.TRAVA); END"));
    }

    // FONCODIGO is always "00", so source reads group, "00" and VINGRUPO: grupo "1" with "000"
    // gives "100000", and grupo "2" gives "200000".
    void detail(int contad, const char* conta, const char* grupo, const char* vin, QVariant saldo)
    {
        db.insert(QStringLiteral("DESCON_DETALHE"), {{QStringLiteral("CONTAD"), contad},
                                                     {QStringLiteral("CONTA"), QString::fromLatin1(conta)},
                                                     {QStringLiteral("FONGRUPO"), QString::fromLatin1(grupo)},
                                                     {QStringLiteral("FONCODIGO"), QStringLiteral("00")},
                                                     {QStringLiteral("VINGRUPO"), QString::fromLatin1(vin)},
                                                     {QStringLiteral("SALDOINICIAL"), saldo}});
    }

    // One row in every pointing table (origin and destination apart) that
    // points to (conta, contad), keyed from `first` on.
    void pointTo(const char* conta, int contad, int first)
    {
        // Keys run from first to first + 13, and each row is bound to (key, conta, contad).
        // DESCSUB rows also get NUMSUB and FICHA set to 1.
        int key = first;
        for (const Pointer& p : kPointers)
            c().execute(QStringLiteral("INSERT INTO %1 (%2, %3, %4%5) VALUES (?, ?, ?%6)")
                            .arg(QString::fromLatin1(p.table), QString::fromLatin1(p.key),
                                 QString::fromLatin1(p.conta), QString::fromLatin1(p.contad),
                                 QString::fromLatin1(p.others), QString::fromLatin1(p.otherValues)),
                        {key++, QString::fromLatin1(conta), contad});
    }

    // How many pointers of every table point to the detail.
    int pointersTo(const char* conta, int contad)
    {
        // Tables listed twice are counted once per column pair, so a detail reached by one pointTo
        // call counts 14.
        int total = 0;
        for (const Pointer& p : kPointers)
            total += scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                                .arg(QString::fromLatin1(p.table), QString::fromLatin1(p.conta),
                                     QString::fromLatin1(p.contad)),
                            {QString::fromLatin1(conta), contad})
                         .toInt();
        return total;
    }

    QVariant balance(int contad)
    {
        return scalar(QStringLiteral("SELECT SALDOINICIAL FROM DESCON_DETALHE WHERE CONTAD = ?"), {contad});
    }
    QString source(int contad)
    {
        return scalar(QStringLiteral("SELECT FONGRUPO || FONCODIGO || VINGRUPO FROM DESCON_DETALHE WHERE CONTAD = ?"),
                      {contad})
            .toString();
    }
    QDate lock(int entity)
    {
        return scalar(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"), {entity}).toDate();
    }
    int lockChanges() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TRAVA_VISTA")).toInt(); }
};

// With entity 1 closed on 2016-06-30, the database itself rejects changing or deleting a detail
// row. The merge tests therefore expect the lock to be lifted and then written back.
TEST_F(MergeTest, TheClosedDiaryRefusesChangesToOpeningBalances)
{
    detail(11, "A1", "1", "000", money(100000));
    EXPECT_THROW(c().execute(QStringLiteral("UPDATE DESCON_DETALHE SET SALDOINICIAL = 1 WHERE CONTAD = 11")),
                 platform::db::DatabaseError);
    EXPECT_THROW(c().execute(QStringLiteral("DELETE FROM DESCON_DETALHE WHERE CONTAD = 11")),
                 platform::db::DatabaseError);
}

TEST_F(MergeTest, MergesTheDetailIntoThe100000RowOfItsAccount)
{
    // Detail 11 reads 100000, detail 12 reads 200000 and detail 13 reads 100100. Only 12 is
    // merged, into 11, the 100000 row of the same account.
    detail(11, "A1", "1", "000", money(100000));
    detail(12, "A1", "2", "000", money(25050));
    detail(13, "A1", "1", "100", money(5000));
    pointTo("A1", 12, 100);
    pointTo("A1", 13, 200);

    const CorrectionResults r = run(planning(1));

    EXPECT_EQ(r.detalhesUnidos, 1);
    EXPECT_EQ(r.detalhesConvertidos, 0);
    EXPECT_EQ(r.referenciasMovidas, 14);
    EXPECT_TRUE(r.travaLiberada);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DESCON_DETALHE WHERE CONTAD = 12")).toInt(), 0);
    // 1000.00 plus 250.50: 100000 + 25050 = 125050 cents.
    EXPECT_EQ(balance(11).value<Currency>(), Currency::fromCents(125050));
    EXPECT_EQ(pointersTo("A1", 11), 14);
    EXPECT_EQ(pointersTo("A1", 12), 0);
    // Another source of the account keeps its balance and pointers.
    EXPECT_EQ(balance(13).value<Currency>(), Currency::fromCents(5000));
    EXPECT_EQ(pointersTo("A1", 13), 14);
    // The lock was lifted and put back as it was.
    EXPECT_EQ(lock(1), QDate(2016, 6, 30));
    // Two writes to entity 1: one lifting the lock and one restoring 2016-06-30.
    EXPECT_EQ(lockChanges(), 2);
}

TEST_F(MergeTest, WithoutA100000RowTheDetailBecomesIt)
{
    // A2 has only a 200000 detail, so that row is rewritten as 100000 in place, keeping its key,
    // balance and pointers.
    detail(21, "A2", "2", "000", money(8000));
    pointTo("A2", 21, 100);

    const CorrectionResults r = run(planning(1));

    EXPECT_EQ(r.detalhesConvertidos, 1);
    EXPECT_EQ(r.detalhesUnidos, 0);
    EXPECT_EQ(source(21), QStringLiteral("100000"));
    EXPECT_EQ(balance(21).value<Currency>(), Currency::fromCents(8000));
    EXPECT_EQ(pointersTo("A2", 21), 14);
}

TEST_F(MergeTest, ABalanceNeverTypedCountsAsNothing)
{
    struct Case
    {
        const char* name;
        QVariant target;
        QVariant merged;
        QVariant expected;
    };
    // A null balance adds as zero. So 1000.00 + null stays 1000.00 and null + 250.50 gives 250.50,
    // while two nulls stay null rather than becoming zero.
    const Case cases[] = {
        {"merged without balance", money(100000), QVariant(), money(100000)},
        {"target without balance", QVariant(), money(25050), money(25050)},
        {"neither with a balance", QVariant(), QVariant(), QVariant()},
    };
    int contad = 30;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Clearing the lock left by the previous pass lets its details be deleted, which the
        // closed diary would otherwise refuse.
        c().execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL"));
        c().execute(QStringLiteral("DELETE FROM DESCON_DETALHE"));
        // The keys go 31/32, 33/34 and 35/36; the first key of each pair is the 100000 target.
        detail(++contad, "A1", "1", "000", k.target);
        const int target = contad;
        detail(++contad, "A1", "2", "000", k.merged);
        EXPECT_EQ(run(planning(1)).detalhesUnidos, 1);
        EXPECT_EQ(balance(target), k.expected);
    }
}

TEST_F(MergeTest, AnEntityWithoutClosingDateHasItsLockLeftAlone)
{
    // Entity 2 has no closing date, so the conversion runs without any write to TABEMPRESA.
    detail(41, "B1", "2", "000", money(100));
    const CorrectionResults r = run(planning(2));
    EXPECT_EQ(r.detalhesConvertidos, 1);
    EXPECT_FALSE(r.travaLiberada);
    EXPECT_EQ(lockChanges(), 0);
    EXPECT_FALSE(lock(2).isValid());
}

TEST_F(MergeTest, OnlyTheRunsEntityIsMerged)
{
    detail(11, "A1", "1", "000", money(100));
    detail(12, "A1", "2", "000", money(200));
    detail(41, "B1", "2", "000", money(300));
    // The scope is entity 2, so only B1 is converted; A1's 200000 detail stays, and entity 1 keeps
    // its date.
    run(planning(2));
    EXPECT_EQ(source(12), QStringLiteral("200000"));
    EXPECT_EQ(source(41), QStringLiteral("100000"));
    EXPECT_EQ(lock(1), QDate(2016, 6, 30));
}

TEST_F(MergeTest, AFailingStatementUndoesTheWholeMergeAndPutsTheLockBack)
{
    // With the bank fields on, the step before the merge has work to do: account "9-1" gets
    // CONTA_XML "000000000009".
    c().execute(QStringLiteral("UPDATE CADCLI SET CONTATCE = 'S'"));
    db.insert(QStringLiteral("DESCON"), {{QStringLiteral("CONTA"), QStringLiteral("9-1")},
                                         {QStringLiteral("EMPRESA"), 2},
                                         {QStringLiteral("CLASSPI"), QStringLiteral("1")}});
    // A unit the units step would code if it were reached.
    db.insert(QStringLiteral("CADUNIMEDIDA"), {{QStringLiteral("CODIGO"), 1},
                                               {QStringLiteral("DESCRICAO"), QStringLiteral("UNIDADE")},
                                               {QStringLiteral("SIGLA"), QStringLiteral("UN")}});
    detail(11, "A1", "1", "000", money(100000));
    detail(12, "A1", "2", "000", money(25050));
    detail(21, "A2", "2", "000", money(8000));
    pointTo("A1", 12, 100);
    // The destination of the last transfer table cannot be moved.
    c().executeImmediate(QStringLiteral("CREATE EXCEPTION FALHA_TESTE 'falha provocada'"));
    // The trigger raises only when an update changes CONTADDESTINO of TRANSFERENCIA, the last
    // entry of kPointers. Every other pointer update succeeds and only that one fails.
    c().executeImmediate(QStringLiteral(
        "CREATE TRIGGER TRANSFERENCIA_FALHA FOR TRANSFERENCIA ACTIVE BEFORE UPDATE AS BEGIN "
        "IF (NEW.CONTADDESTINO IS DISTINCT FROM OLD.CONTADDESTINO) THEN EXCEPTION FALHA_TESTE; END"));

    EXPECT_THROW(run(planning(1)), platform::db::DatabaseError);

    // Everything the merge did is rolled back: both balances, detail 12 with its 14 pointers, the
    // conversion of detail 21 and entity 1's lock.
    EXPECT_EQ(balance(11).value<Currency>(), Currency::fromCents(100000));
    EXPECT_EQ(balance(12).value<Currency>(), Currency::fromCents(25050));
    EXPECT_EQ(source(21), QStringLiteral("200000"));
    EXPECT_EQ(pointersTo("A1", 12), 14);
    EXPECT_EQ(pointersTo("A1", 11), 0);
    EXPECT_EQ(lock(1), QDate(2016, 6, 30));
    // What the bank-account correction before it did stays; the units after it were not reached.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONTA_XML FROM DESCON WHERE CONTA = '9-1'")).toString(),
              QStringLiteral("000000000009"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TCEZN_COD FROM CADUNIMEDIDA")).isNull());
}

// ---------------------------------------------------------------- units of measure

TEST(CodigoUnidadeTce, TheFirstMatchingLineWinsDescriptionBeforeAbbreviation)
{
    struct Case
    {
        const char* descricao;
        const char* sigla;
        const char* expected; // null: no line matches
    };
    // Lines are tried in order, and the first match wins. With "t" the abbreviation line gives 23;
    // "t/km" does not match that line, and the description reaches 24. "  grupo " still gives 99,
    // so surrounding blanks are ignored. "CAIXA"/"CX" matches no line.
    const Case cases[] = {
        {"mês", "m", "11"}, // the abbreviation of metro comes before the description of mês
        {"Metro", "MT", "11"},
        {"MÊS", "MES", "53"},
        {"UNIDADE", "UND", "01"},
        {"PEÇA", "UN", "01"},
        {"centímetro cúbico", "", "15"},
        {"CM³", "", "15"},
        {"", "dm³", "17"},
        {"tonelada por quilometro", "t", "23"},
        {"tonelada por quilometro", "t/km", "24"},
        {"QUILOMETRO QUADRADO", "", "33"},
        {"Dólar", "", "62"},
        {"", "R$", "61"},
        {"  grupo ", "", "99"},
        {"CAIXA", "CX", nullptr},
        {"", "", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.descricao) + " / " + k.sigla);
        const std::optional<QString> code =
            generation::codigoUnidadeTce(QString::fromUtf8(k.descricao), QString::fromUtf8(k.sigla));
        if (k.expected)
            EXPECT_EQ(code.value_or(QStringLiteral("<none>")), QString::fromLatin1(k.expected));
        else
            EXPECT_FALSE(code.has_value()) << code->toStdString();
    }
}

TEST_F(FazAjustesTest, GivesUnitsWithoutCodeTheirCourtCode)
{
    struct Row
    {
        int codigo;
        const char* descricao;
        const char* sigla;
        QVariant before;
        QVariant after;
    };
    // "MÊS"/"M" gets 11, as in the metro case above. "CAIXA" matches nothing and stays null.
    // "HORA" already holds 99 and keeps it. That makes two units coded.
    const Row rows[] = {
        {1, "MÊS", "M", QVariant(), QStringLiteral("11")},
        {2, "QUILOGRAMA", "KG", QVariant(), QStringLiteral("21")},
        {3, "CAIXA", "CX", QVariant(), QVariant()},
        {4, "HORA", "H", QStringLiteral("99"), QStringLiteral("99")},
    };
    for (const Row& r : rows)
        db.insert(QStringLiteral("CADUNIMEDIDA"), {{QStringLiteral("CODIGO"), r.codigo},
                                                   {QStringLiteral("DESCRICAO"), QString::fromUtf8(r.descricao)},
                                                   {QStringLiteral("SIGLA"), QString::fromLatin1(r.sigla)},
                                                   {QStringLiteral("TCEZN_COD"), r.before}});
    EXPECT_EQ(run(planning(1)).unidadesCodificadas, 2);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.descricao);
        EXPECT_EQ(scalar(QStringLiteral("SELECT TCEZN_COD FROM CADUNIMEDIDA WHERE CODIGO = ?"), {r.codigo}), r.after);
    }
    // Only units still without a code are tried again, and the one left null still matches
    // nothing, so the second run codes none.
    EXPECT_EQ(run(planning(1)).unidadesCodificadas, 0);
}

// ---------------------------------------------------------------- budget alterations

TEST_F(FazAjustesTest, TypesEachAlterationByItsSumsResourceAndCredit)
{
    // Sheets: element tells them apart; DOTAC the initial allocation.
    struct Sheet
    {
        int ficha;
        const char* elemento;
        qint64 dotac;
        const char* credito;
    };
    // Sheets 1 to 4 differ only in ELEMENTO, so each is its own classification. Sheets 5 and 6
    // share ELEMENTO 34 and every other column, so their alterations are summed as one group.
    // Sheet 3 carries CREDITO "ES" and sheet 4 carries "EX".
    const Sheet sheets[] = {
        {1, "30", 100000, nullptr}, {2, "31", 100000, nullptr}, {3, "32", 0, "ES"},
        {4, "33", 100000, "EX"},    {5, "34", 0, nullptr},      {6, "34", 0, nullptr},
    };
    for (const Sheet& s : sheets)
        db.insert(QStringLiteral("DESDIS"),
                  {{QStringLiteral("FICHA"), s.ficha},
                   {QStringLiteral("EMPRESA"), 1},
                   {QStringLiteral("PROGRAMA"), QStringLiteral("0010")},
                   {QStringLiteral("ORGAO"), QStringLiteral("02")},
                   {QStringLiteral("FUNCAO"), QStringLiteral("10")},
                   {QStringLiteral("SUBFUNCAO"), QStringLiteral("301")},
                   {QStringLiteral("PROJATIV"), QStringLiteral("2001")},
                   {QStringLiteral("CATEGORIA"), QStringLiteral("3")},
                   {QStringLiteral("GRUPO"), QStringLiteral("3")},
                   {QStringLiteral("MODALIDADE"), QStringLiteral("90")},
                   {QStringLiteral("ELEMENTO"), QString::fromLatin1(s.elemento)},
                   {QStringLiteral("DOTAC"), money(s.dotac)},
                   {QStringLiteral("CREDITO"), s.credito ? QVariant(QString::fromLatin1(s.credito)) : QVariant()}});

    struct Launch
    {
        int nlanc;
        int ficha;
        qint64 valor;
        QVariant ie;
        QVariant before;
        const char* expected;
    };
    const QVariant untyped;
    // For NLANC 3, the -200.00 on sheet 1 is typed 09 and the +200.00 on sheet 2 is typed 03,
    // because sheets 1 and 2 are separate groups. For NLANC 13, -300.00 + 100.00 = -200.00, so
    // both parts get 09.
    const Launch launches[] = {
        {1, 1, 50000, 3, untyped, "01 - Suplementação - Superávit Financeiro"},
        {2, 1, 50000, 2, untyped, "02 - Suplementação - Excesso de Arrecadação"},
        {3, 1, -20000, 1, untyped, "09 - Anulação de Dotação Orçamentária"},
        {3, 2, 20000, 1, untyped, "03 - Suplementação - Anulação de Dotações"},
        {4, 2, 10000, 4, untyped, "04 - Suplementação - Operação de Crédito"},
        {5, 3, 10000, 3, untyped, "05 - Créditos Especiais - Superávit Financeiro"},
        {6, 3, 10000, 2, untyped, "06 - Créditos Especiais - Excesso de Arrecadação"},
        {7, 3, 10000, 9, untyped, "07 - Créditos Especiais - Anulação de Dotações"},
        {8, 3, 10000, 4, untyped, "08 - Créditos Especiais - Operação de Crédito"},
        {9, 4, 10000, 2, untyped, "11 - Crédito Extraordinário"},
        // The annulment comes before the extraordinary credit.
        {10, 4, -10000, 8, untyped, "09 - Anulação de Dotação Orçamentária"},
        {11, 2, 10000, 5, untyped, ""},
        {12, 2, 10000, QVariant(), untyped, ""},
        // Two sheets of one classification are one group: their sum is negative.
        {13, 5, -30000, 1, untyped, "09 - Anulação de Dotação Orçamentária"},
        {13, 6, 10000, 1, untyped, "09 - Anulação de Dotação Orçamentária"},
        {14, 1, 10000, 3, QStringLiteral("02 - Já tipificada"), "02 - Já tipificada"},
    };
    for (const Launch& l : launches)
        db.insert(QStringLiteral("DESALD"), {{QStringLiteral("NLANC"), l.nlanc},
                                             {QStringLiteral("FICHA"), l.ficha},
                                             {QStringLiteral("DTLAN"), QDate(2016, 3, 10)},
                                             {QStringLiteral("VALOR"), money(l.valor)},
                                             {QStringLiteral("IE"), l.ie},
                                             {QStringLiteral("TIPO_QV"), l.before}});

    // Fifteen of the sixteen rows are typed; NLANC 14 already had a type and keeps it.
    EXPECT_EQ(run(planning(1)).alteracoesTipificadas, 15);
    for (const Launch& l : launches) {
        SCOPED_TRACE(QStringLiteral("NLANC %1 FICHA %2").arg(l.nlanc).arg(l.ficha).toStdString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO_QV FROM DESALD WHERE NLANC = ? AND FICHA = ?"), {l.nlanc, l.ficha})
                      .toString(),
                  QString::fromUtf8(l.expected));
    }
    // A second run finds no row left to type.
    EXPECT_EQ(run(planning(1)).alteracoesTipificadas, 0);
}

// ---------------------------------------------------------------- chart row 431919700

TEST_F(FazAjustesTest, AddsTheChartRow431919700AsACopyOf431910000)
{
    // The source row 431910000 has its own code in N6, N7 and CODIGO_TCE, P in
    // IDENTIFICADOR_SUP_FINAN and K as user.
    c().execute(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, N1, N2, N3, N4, N5, N6, N7, ESCRITURACAO, "
        "CODIGO_TCE, ENVIADO_TCE, IDENTIFICADOR_SUP_FINAN, USUARIO) VALUES ('431910000', 'GANHOS', 'C', 'A', "
        "'FUNÇÃO', '4', '43', '431', '4319', '43191', '431910000', '431910000', 'S', '431910000', '03', 'P', 'K')"));

    EXPECT_TRUE(run(planning(1)).contaIncluida);

    auto q = c().query(QStringLiteral(
        "SELECT TITCO, D_C, TIPO, FUNCAO, N1, N2, N3, N4, N5, N6, N7, ESCRITURACAO, CODIGO_TCE, ENVIADO_TCE, "
        "IDENTIFICADOR_SUP_FINAN, USUARIO FROM CONPLA_TCE WHERE BALCO = '431919700'"));
    q.execute();
    ASSERT_TRUE(q.next());
    // The copy keeps the source's columns except N6 and N7, which take the new code 431919700;
    // CODIGO_TCE stays 431910000.
    const QStringList expected = {QStringLiteral("GANHOS"), QStringLiteral("C"),        QStringLiteral("A"),
                                  QStringLiteral("FUNÇÃO"), QStringLiteral("4"),        QStringLiteral("43"),
                                  QStringLiteral("431"),    QStringLiteral("4319"),     QStringLiteral("43191"),
                                  QStringLiteral("431919700"), QStringLiteral("431919700"), QStringLiteral("S"),
                                  QStringLiteral("431910000"), QStringLiteral("03")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(q.value(i).toString(), expected.at(i)) << "column " << i;
    // Unlike the source's P and K, the copy has a null IDENTIFICADOR_SUP_FINAN and T as user.
    EXPECT_TRUE(q.value(14).isNull());
    EXPECT_EQ(q.value(15).toString(), QStringLiteral("T"));
    EXPECT_FALSE(q.next());
    q.close();

    // The row now exists, so the second run adds nothing and the table still holds two rows.
    EXPECT_FALSE(run(planning(1)).contaIncluida);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt(), 2);
}

TEST_F(FazAjustesTest, WithoutTheRow431910000NoChartRowIsAdded)
{
    // An empty chart has no source row to copy.
    EXPECT_FALSE(run(planning(1)).contaIncluida);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE")).toInt(), 0);
}

// ---------------------------------------------------------------- a second run

TEST(FazAjustesDemo, TheDemoNeedsEveryCorrectionAndASecondRunChangesNothing)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {});

    // On the demo data, the June run for entity 1 must find work for every step: exactly three
    // counters created and exactly one return numbered.
    const CorrectionResults first = generation::FazAjustes(db.connection(), monthly(1, 6));
    EXPECT_GT(first.contasPreenchidas, 0);
    EXPECT_GT(first.detalhesUnidos, 0);
    EXPECT_GT(first.referenciasMovidas, 0);
    EXPECT_TRUE(first.travaLiberada);
    EXPECT_GT(first.unidadesCodificadas, 0);
    EXPECT_GT(first.alteracoesTipificadas, 0);
    EXPECT_TRUE(first.contaIncluida);
    EXPECT_EQ(first.contadoresCriados, 3);
    EXPECT_GT(first.liquidacoesNumeradas, 0);
    EXPECT_GT(first.liquidacoesAnterioresNumeradas, 0);
    EXPECT_EQ(first.devolucoesNumeradas, 1);
    // Entity 2's planning run converts the single detail it has.
    const CorrectionResults chamber = generation::FazAjustes(db.connection(), planning(2));
    EXPECT_EQ(chamber.detalhesConvertidos, 1);

    // The snapshot is taken after both scopes have run once. Both run again before the comparison,
    // so any change by either second run shows in the dump.
    const QString settled = testsupport::dumpTables(db.connection());
    const CorrectionResults second = generation::FazAjustes(db.connection(), monthly(1, 6));
    generation::FazAjustes(db.connection(), planning(2));
    EXPECT_EQ(testsupport::dumpTables(db.connection()), settled);
    EXPECT_EQ(second.contasPreenchidas + second.detalhesUnidos + second.detalhesConvertidos +
                  second.unidadesCodificadas + second.alteracoesTipificadas + second.contadoresCriados +
                  second.liquidacoesNumeradas + second.liquidacoesAnterioresNumeradas + second.devolucoesNumeradas,
              0);
    // Both flags stay false: no chart row was added and entity 1's lock was not lifted this time.
    EXPECT_FALSE(second.contaIncluida);
    EXPECT_FALSE(second.travaLiberada);
}

} // namespace
