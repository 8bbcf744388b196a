/*
 * Runs the LNC generation over a fund's journal rows inserted into CONDIA_TCE and compares the
 * written LNC file byte for byte with records built by r10 and r11, followed by a trailer. The
 * fixture sets entity 3's court fields and seeds four CONPLA_TCE accounts. Each test inserts
 * journal lines, may note file keys through the engine's GravaLNC, and then calls run. Tests that
 * note keys call keepJournalKeys first and noteKey after it, both before run. The cases cover
 * entry grouping, sign handling, key lookup, the January opening entry, the key-table file on disk
 * and statement counts.
 */
#include "CommitmentFixture.h"

#include <QFileInfo>

using namespace gentest;

namespace {

// Last field of every log row built by uncorrelated.
const QString kPcasp = QStringLiteral("Relacionar dado em DUDOD > Cadastros > PCASP");

// The journal of the fund (entity 3, organ 03, court type 10) with its chart:
// cash (financial), suppliers (permanent), an expense sent only in July and an
// account not correlated with the court's chart.
class JournalFile : public CommitmentTest
{
protected:
    void SetUp() override
    {
        CommitmentTest::SetUp();
        exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = '03', TIPO_TCE = 10 WHERE EMPRESA = 3"));
        // The chart has four accounts. 1111101 has attribute F and 2131101 has P. 3311101 has no
        // attribute and ENVIADO_TCE 07. 6221301 has no CODIGO_TCE, which the tests expect to be
        // logged as not related to the court's chart.
        account("1111101", QStringLiteral("111110100"), "01", QStringLiteral("F"));
        account("2131101", QStringLiteral("213110100"), "06", QStringLiteral("P"));
        account("3311101", QStringLiteral("331110100"), "07", QVariant());
        account("6221301", QVariant(), "01", QVariant());
    }

    // Inserts one chart row of TIPO A, titled "CONTA " plus balco. The tests expect identificador
    // F to give attribute 1 in the file records, P to give 2, and null to give 0.
    void account(const char* balco, const QVariant& codigoTce, const char* enviado, const QVariant& identificador)
    {
        insert("CONPLA_TCE", {{"BALCO", QString::fromLatin1(balco)},
                              {"TITCO", QStringLiteral("CONTA ") + QString::fromLatin1(balco)},
                              {"TIPO", QStringLiteral("A")},
                              {"CODIGO_TCE", codigoTce},
                              {"ENVIADO_TCE", QString::fromLatin1(enviado)},
                              {"IDENTIFICADOR_SUP_FINAN", identificador}});
    }

    // One journal line of the fund: debit and credit as texts, null key and
    // event for an opening line.
    void line(int sequencia, const QDate& date, const char* balco, const char* debit, const char* credit,
              const QVariant& chave, const QVariant& evento, const QVariant& ie, const QString& discri = QString(),
              const QVariant& codigoPat = QVariant())
    {
        // Every line goes to unit kFundo. Amounts are stored as texts with a dot and written to
        // the file with a comma, e.g. "100.00" becomes "100,00".
        insert("CONDIA_TCE", {{"SEQUENCIA", sequencia},
                              {"UG", kFundo},
                              {"DATAE", date},
                              {"BALCO", QString::fromLatin1(balco)},
                              {"DEBIT", QString::fromLatin1(debit)},
                              {"CREDI", QString::fromLatin1(credit)},
                              {"CHAVE", chave},
                              {"EVENTO", evento},
                              {"IE", ie},
                              {"DISCRI", discri},
                              {"CODIGO_PAT", codigoPat}});
    }

    // Notes `line` (its first `length` characters) as the key of file `number`
    // for the journal entry `sequencia`, as a writer of the run does.
    void noteKey(int sequencia, const char* number, const QString& text, int length)
    {
        // GravaLNC reads the line text from the run state, so VsLinha must be set before the call.
        // The criterion selects journal rows by Sequencia, and the length is passed as text.
        m_engine->state().VsLinha = text;
        m_engine->GravaLNC(QStringLiteral(" Sequencia = ") + QString::number(sequencia), QString::fromLatin1(number),
                           QString::number(length));
    }

    // Builds the expected header record of an entry. numero is the entry number, which is the
    // entry's first sequence in these tests. data fills both date fields, historico is the
    // description, and seq is the record's place in the file.
    static QByteArray r10(const char* numero, const char* data, const char* tipo, const QString& historico, int seq)
    {
        return PlanningTest::line(1042, {F("10", 2), F("10", 2), N(QString::fromLatin1(numero), 13), F("06", 2),
                                         F(data, 8), F(tipo, 1), F(data, 8), T(historico, 1000), Seq(seq)});
    }
    static QByteArray r11(const char* numero, const char* conta, const char* atributo, const char* natureza,
                          const char* valor, const char* arquivo, const QString& chave, int seq)
    {
        // The account is padded with 23 zeros, so a 7-digit account such as 1111101 fills the
        // 30-character field. arquivo and chave carry the file number and key noted for the entry,
        // or 00 and 150 zeros when none was noted.
        return PlanningTest::line(1042, {F("11", 2), F("10", 2), N(QString::fromLatin1(numero), 13),
                                         F(QString::fromLatin1(conta) + QString(23, u'0'), 30), F(atributo, 1),
                                         F(natureza, 1), V(valor, 13), F(arquivo, 2), T(chave, 150), B(822),
                                         Seq(seq)});
    }

    static QString uncorrelated(int line, const char* balco, const char* chave)
    {
        // Builds the pipe-separated error row expected in the log for a journal account whose
        // chart row has no court code, naming the key of its entry.
        return QStringLiteral("ERRO|LNC|codConta|") + QString::number(line) + QStringLiteral("|Balco: ") +
               QString::fromLatin1(balco) + QStringLiteral(" - Não relacionado ao Plano do TCEQV. Chave: ") +
               QString::fromLatin1(chave) + u'|' + kPcasp;
    }
};

} // namespace

TEST_F(JournalFile, TheEntriesOfTheMonthWithTheirLinesAndKeys)
{
    const QVariant k1001 = QStringLiteral("1001");
    const QVariant r2 = QStringLiteral("2.R.001");
    // A commitment: cash, supplier and an account not correlated with the court's chart.
    line(10, QDate(2016, 6, 10), "1111101", "100.00", "0", k1001, r2, 0, QStringLiteral("EMPENHO 15 - MATERIAL"));
    line(11, QDate(2016, 6, 10), "2131101", "0", "100.00", k1001, r2, 0);
    line(12, QDate(2016, 6, 10), "6221301", "100.00", "0", k1001, r2, 0);
    // The same key and event in May: not repeated under June's entry.
    line(5, QDate(2016, 5, 31), "1111101", "999.00", "0", k1001, r2, 0, QStringLiteral("MAIO"));
    // A settlement whose lines fall on two entry types (IE 2 and 4): two
    // entries, each with its own lines; the second's amounts are negative.
    const QVariant k10011 = QStringLiteral("1001.1");
    const QVariant r3 = QStringLiteral("3.R.004");
    line(20, QDate(2016, 6, 15), "2131101", "50.00", "0", k10011, r3, 2, QStringLiteral("LIQUIDAÇÃO 1001.1"));
    line(21, QDate(2016, 6, 15), "1111101", "0", "50.00", k10011, r3, 2);
    line(22, QDate(2016, 6, 15), "1111101", "-30.00", "0", k10011, r3, 4, QStringLiteral("ESTORNO"));
    line(23, QDate(2016, 6, 15), "2131101", "0", "-30.00", k10011, r3, 4);
    // A patrimonial entry (IE 5: type 3) by its patrimonial code.
    line(30, QDate(2016, 6, 20), "1111101", "10.00", "0", QStringLiteral("X"), QStringLiteral("5.R.006.1"), 5,
         QStringLiteral("INCORPORAÇÃO"), QStringLiteral("PAT7"));
    line(31, QDate(2016, 6, 20), "2131101", "0", "10.00", QStringLiteral("X"), QStringLiteral("5.R.006.1"), 5,
         QString(), QStringLiteral("PAT7"));
    // An entry whose only account is sent to the court in July: not reported.
    line(40, QDate(2016, 6, 25), "3311101", "5.00", "0", QStringLiteral("OP9"), QStringLiteral("4.R.001"), 1);
    keepJournalKeys();
    const QString emp = QStringLiteral("10EMP-LINHA-00000015");
    const QString lqd = QStringLiteral("10LQD-LINHA-00010011");
    noteKey(10, "04", emp, 20);
    // Noted by LQD and then by OPS: the first key stays.
    noteKey(20, "06", lqd, 20);
    noteKey(20, "10", QStringLiteral("10OPS-LINHA"), 11);

    run("LNC");

    // Four headers and nine line records take sequences 1 to 13, so the trailer carries 000014.
    // Type-1 entries carry 01062016 in both dates, while entries 22 and 30 carry their own dates.
    // In entry 20 the records follow account order, with 1111101 first, although sequence 20 is
    // 2131101. Entry 22's debit of -30.00 is written as a credit of 30,00. Entry 40 is absent
    // because 3311101 is sent only in July.
    const QByteArray expected =
        r10("10", "01062016", "1", QStringLiteral("EMPENHO 15 - MATERIAL"), 1) +
        r11("10", "1111101", "1", "D", "100,00", "04", emp, 2) + r11("10", "2131101", "2", "C", "100,00", "04", emp, 3) +
        r11("10", "6221301", "0", "D", "100,00", "04", emp, 4) +
        r10("20", "01062016", "1", QStringLiteral("LIQUIDAÇÃO 1001.1"), 5) +
        r11("20", "1111101", "1", "C", "50,00", "06", lqd, 6) + r11("20", "2131101", "2", "D", "50,00", "06", lqd, 7) +
        r10("22", "15062016", "2", QStringLiteral("ESTORNO"), 8) +
        r11("22", "1111101", "1", "C", "30,00", "00", QString(150, u'0'), 9) +
        r11("22", "2131101", "2", "D", "30,00", "00", QString(150, u'0'), 10) +
        r10("30", "20062016", "3", QStringLiteral("INCORPORAÇÃO"), 11) +
        r11("30", "1111101", "1", "D", "10,00", "00", QString(150, u'0'), 12) +
        r11("30", "2131101", "2", "C", "10,00", "00", QString(150, u'0'), 13) + trailer(1042, "000014");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LNC0616.TXT")), expected));
    // Account 6221301 is still written, with attribute 0, and yields exactly one log row carrying
    // its entry's key, 1001.
    EXPECT_EQ(logRows(), (QStringList{uncorrelated(2, "6221301", "1001")}));
}

TEST_F(JournalFile, JanuaryOpensWithOneEntryOfTheOpeningLines)
{
    // With monthly(1) the file read is LNC0116.
    monthly(1);
    // Opening lines: none has key or event. A negative debit goes to the credit side.
    line(1, QDate(2016, 1, 2), "1111101", "500.00", "0", QVariant(), QVariant(), 0, QStringLiteral("ABERTURA"));
    line(2, QDate(2016, 1, 2), "2131101", "0", "300.00", QVariant(), QVariant(), 0);
    line(3, QDate(2016, 1, 2), "2131101", "-200.00", "0", QVariant(), QVariant(), 0);
    keepJournalKeys();

    run("LNC");

    const auto r10j = [](int seq) {
        return PlanningTest::line(1042, {F("10", 2), F("10", 2), N(QStringLiteral("1"), 13), F("01", 2),
                                         F("01012016", 8), F("1", 1), F("01012016", 8), T(QStringLiteral("ABERTURA"), 1000),
                                         Seq(seq)});
    };
    const auto r11j = [](const char* conta, const char* atributo, const char* natureza, const char* valor, int seq) {
        return PlanningTest::line(1042, {F("11", 2), F("10", 2), N(QStringLiteral("1"), 13),
                                         F(QString::fromLatin1(conta) + QString(23, u'0'), 30), F(atributo, 1),
                                         F(natureza, 1), V(valor, 13), F("00", 2), F(QString(150, u'0'), 150), B(822),
                                         Seq(seq)});
    };
    // The two 2131101 lines merge into one credit: 300.00 of credit plus the -200.00 debit moved
    // to the credit side give 500,00. The entry therefore has two line records and the trailer is
    // 000004. The entry is numbered 1 and dated 01012016, although its lines are dated 2 January.
    const QByteArray expected = r10j(1) + r11j("1111101", "1", "D", "500,00", 2) +
                                r11j("2131101", "2", "C", "500,00", 3) + trailer(1042, "000004");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LNC0116.TXT")), expected));
}

TEST_F(JournalFile, OutsideJanuaryTheOpeningLinesMakeNoEntry)
{
    // Same opening line as in January, but in the June run the file holds only its trailer,
    // 000001.
    line(1, QDate(2016, 1, 2), "1111101", "500.00", "0", QVariant(), QVariant(), 0, QStringLiteral("ABERTURA"));
    keepJournalKeys();

    run("LNC");

    EXPECT_TRUE(sameBytes(file(QStringLiteral("LNC0616.TXT")), trailer(1042, "000001")));
}

TEST_F(JournalFile, WithoutTheChartOptionTheFileIsItsTrailerAndNoKeyTableIsSaved)
{
    line(10, QDate(2016, 6, 10), "1111101", "100.00", "0", QStringLiteral("1"), QStringLiteral("2.R.001"), 0);
    // With the chart option off, criarChaveLnc is called instead of keepJournalKeys. The test
    // expects neither file records nor a CHAVE_LNC.XML in the program's folder.
    m_engine->context().options.gerarPlanoConta = false;
    m_engine->criarChaveLnc();

    run("LNC");

    EXPECT_TRUE(sameBytes(file(QStringLiteral("LNC0616.TXT")), trailer(1042, "000001")));
    EXPECT_FALSE(QFileInfo::exists(m_program + QStringLiteral("/CHAVE_LNC.XML")));
}

TEST_F(JournalFile, TheKeyTableIsSavedInTheProgramsFolderAlsoWhenTheJournalIsNotTicked)
{
    line(10, QDate(2016, 6, 10), "1111101", "100.00", "0", QStringLiteral("1"), QStringLiteral("2.R.001"), 0);
    keepJournalKeys();
    noteKey(10, "04", QStringLiteral("10EMP"), 5);
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        // Removed before each pass, so the table loaded afterwards comes from this run only.
        QFile::remove(m_program + QStringLiteral("/CHAVE_LNC.XML"));
        m_host.setTicked(QStringLiteral("LNC"), ticked);

        run("LNC");

        platform::ClientDataSet saved;
        saved.loadFromFile(m_program + QStringLiteral("/CHAVE_LNC.XML"));
        ASSERT_EQ(saved.recordCount(), 1);
        EXPECT_EQ(saved.fieldByName(QStringLiteral("Sequencia")).asInteger(), 10);
        // The file number 04 followed by the first 5 characters of the noted text, which is all of
        // 10EMP.
        EXPECT_EQ(saved.fieldByName(QStringLiteral("ChaveArquivo")).asString().trimmed(), QStringLiteral("0410EMP"));
    }
}

TEST_F(JournalFile, TheStatementsDoNotGrowWithTheEntries)
{
    // Adds count two-line entries: entry i takes sequences first+2i and first+2i+1 and key
    // first+i. For example, entries(100, 2) adds sequences 100 to 103 with keys 100 and 101.
    const auto entries = [this](int first, int count) {
        for (int i = 0; i < count; ++i) {
            const QVariant chave = QString::number(first + i);
            line(first + 2 * i, QDate(2016, 6, 10), "1111101", "1.00", "0", chave, QStringLiteral("2.R.001"), 0);
            line(first + 2 * i + 1, QDate(2016, 6, 10), "2131101", "0", "1.00", chave, QStringLiteral("2.R.001"), 0);
        }
    };
    entries(100, 2);
    keepJournalKeys();
    run("LNC");
    const auto executions = m_dm->Conexao.connection().executionCount();
    const auto prepares = m_dm->Conexao.connection().prepareCount();
    // The baseline is measured on the second run, so work done only by a first run does not enter
    // it.
    run("LNC");
    const auto once = m_dm->Conexao.connection().executionCount() - executions;
    const auto preparedOnce = m_dm->Conexao.connection().prepareCount() - prepares;

    // Twenty more entries, sequences 200 to 239, must not add statements or prepares: the third
    // run has to match the second run's counts exactly.
    entries(200, 20);
    const auto before = m_dm->Conexao.connection().executionCount();
    const auto preparedBefore = m_dm->Conexao.connection().prepareCount();
    run("LNC");
    EXPECT_EQ(m_dm->Conexao.connection().executionCount() - before, once);
    EXPECT_EQ(m_dm->Conexao.connection().prepareCount() - preparedBefore, preparedOnce);
    EXPECT_TRUE(wellFormed(QStringLiteral("LNC0616.TXT"), 1042, true));
}

// The chart has no key: an account typed twice in it, as the same row or as a
// second row not related to the court's chart, still counts each journal
// line once, with the correlated row's attribute.
TEST_F(JournalFile, AnAccountTypedTwiceInTheChartCountsEachLineOnce)
{
    // Each case adds a second 1111101 row next to the correlated one: in one case identical, in
    // the other with no court code and no attribute.
    const struct
    {
        const char* name;
        QVariant codigoTce;
        QVariant identificador;
    } cases[] = {
        {"the same row twice", QStringLiteral("111110100"), QStringLiteral("F")},
        {"a second row without court code", QVariant(), QVariant()},
    };
    const QVariant chave = QStringLiteral("1001");
    const QVariant evento = QStringLiteral("2.R.001");
    line(10, QDate(2016, 6, 10), "1111101", "12.34", "0", chave, evento, 0, QStringLiteral("EMPENHO 15"));
    line(11, QDate(2016, 6, 10), "2131101", "0", "12.34", chave, evento, 0);
    const QString zeros(150, u'0');
    const QByteArray expected = r10("10", "01062016", "1", QStringLiteral("EMPENHO 15"), 1) +
                                r11("10", "1111101", "1", "D", "12,34", "00", zeros, 2) +
                                r11("10", "2131101", "2", "C", "12,34", "00", zeros, 3) + trailer(1042, "000004");
    m_engine->context().options.gerarPlanoConta = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both 1111101 rows left by the previous case before the pair is inserted again.
        exec(QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO = '1111101'"));
        account("1111101", QStringLiteral("111110100"), "01", QStringLiteral("F"));
        account("1111101", c.codigoTce, "01", c.identificador);

        run("LNC");

        // In both cases each journal line is written once, with attribute 1 from the correlated
        // row, and the row without court code logs nothing.
        EXPECT_TRUE(sameBytes(file(QStringLiteral("LNC0616.TXT")), expected));
        EXPECT_TRUE(logRows().isEmpty()) << ::testing::PrintToString(logRows());
    }
}
