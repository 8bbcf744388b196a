/*
 * Tests the REC writer. For each rubric with a nonzero forecast it writes one record 10 with the
 * total and one record 11 per source, all 136 characters wide, followed by a trailer. The
 * fixture's SetUp adds a client, entity 1 and rubrics A to D; insertSheet writes a RECDIS sheet
 * and its RECORC forecast under the same FICHA. The tests compare exact bytes and the log rows for
 * rubrics and sources the court's tables reject. They also check that ten-digit codes are cut to
 * nine digits and that a second run prepares no new queries.
 */
#include "PlanningFixture.h"

using namespace gentest;

namespace {

// The prefecture's revenue sheets and what the budget forecasts for each.
class PlanningRevenue : public PlanningTest
{
protected:
    void SetUp() override
    {
        PlanningTest::SetUp();
        insertClient();
        insertEntity(1, QStringLiteral("PREFEITURA"), 1, 1, 1);
        // Every rubric row has the same name, "RUBRICA", yet the expected record 10 descriptions
        // differ per COD_QV.
        for (const char* rubric : {"A", "B", "C", "D"})
            exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES (?, 'RUBRICA', 'A')"),
                 {QString::fromLatin1(rubric)});
    }
    // empresa defaults to entity 1 and EXTRA is always 'N'; FICHA joins the two inserted rows.
    void insertSheet(int ficha, const char* codre, const char* grupo, const char* codigo, const char* codQv,
                     double previsto, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, COD_QV, EXTRA) "
                            "VALUES (?, ?, ?, ?, ?, ?, 'N')"),
             {ficha, empresa, QString::fromLatin1(codre), QString::fromLatin1(grupo), QString::fromLatin1(codigo),
              QString::fromLatin1(codQv)});
        exec(QStringLiteral("INSERT INTO RECORC (FICHA, TOTOR) VALUES (?, ?)"), {ficha, previsto});
    }
};

// The correction text appended to the especificação error in the case table.
const QString kCorrecaoFontes =
    QStringLiteral("Analise as Receitas Orçamentárias e seus Cód. de Fontes de Recursos. Precisam ser válidos conforme "
                   "\"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout.");

} // namespace

TEST_F(PlanningRevenue, RecWritesEachRubricWithItsSources)
{
    insertSheet(101, "A", "1", "00", "111202000", 1000.00);
    insertSheet(102, "A", "1", "01", "111202000", 250.50);
    insertSheet(103, "B", "1", "00", "172101000", 5000.00);
    // A deduction from revenue is kept negative and written positive.
    insertSheet(104, "C", "1", "00", "910000000", -300.00);
    // Nothing forecast: neither record 10 nor its sources.
    insertSheet(105, "D", "1", "00", "172000000", 0);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("REC"));

    // Sheets 101 and 102 share COD_QV 111202000, so one record 10 totals 1000.00 + 250.50 =
    // 1250.50. One record 11 follows per source: "100" and "101", group then code. Widths: 2 + 2 +
    // 2 + 9 + 100 + 15 + 6 and 2 + 2 + 2 + 9 + 3 + 15 + 97 + 6, both 136. The -300 deduction is
    // written "000000000300,00".
    const QByteArray expected =
        line(136, {F("10", 2), F("01", 2), F("01", 2), F("111202000", 9),
                   T("Imposto Predial e Territorial Urbano", 100), F("000000001250,50", 15), F("000001", 6)}) +
        line(136, {F("11", 2), F("01", 2), F("01", 2), F("111202000", 9), F("100", 3), F("000000001000,00", 15), B(97),
                   F("000002", 6)}) +
        line(136, {F("11", 2), F("01", 2), F("01", 2), F("111202000", 9), F("101", 3), F("000000000250,50", 15), B(97),
                   F("000003", 6)}) +
        line(136, {F("10", 2), F("01", 2), F("01", 2), F("172101000", 9), T("Cota-Parte do FPM", 100),
                   F("000000005000,00", 15), F("000004", 6)}) +
        line(136, {F("11", 2), F("01", 2), F("01", 2), F("172101000", 9), F("100", 3), F("000000005000,00", 15), B(97),
                   F("000005", 6)}) +
        line(136, {F("10", 2), F("01", 2), F("01", 2), F("910000000", 9), T("Dedução da Receita", 100),
                   F("000000000300,00", 15), F("000006", 6)}) +
        line(136, {F("11", 2), F("01", 2), F("01", 2), F("910000000", 9), F("100", 3), F("000000000300,00", 15), B(97),
                   F("000007", 6)}) +
        trailer(136, "000008");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("REC2016.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningRevenue, RubricsTheCourtDoesNotAcceptAreLoggedAndStillWritten)
{
    struct Case
    {
        const char* name;
        const char* codQv;
        const char* grupo;
        const char* codigo;
        QByteArray record10; // the record's first 128 characters before the sequence and its amount
        QStringList log;
    };
    const QString sintetica = QStringLiteral(
        "ERRO|REC2016.TXT|Rubrica não pode aceitar Valor|1|O Código da Receita \"172000000\" não  pode aceitar "
        "valores por ser uma conta \"Sintética\"|Configurações - Config. Receitas - Procure o Código de Receita e "
        "Altere para uma Conta Analitica.");
    const Case cases[] = {
        {"a synthetic rubric",
         "172000000",
         "1",
         "00",
         "100101172000000" + platform::toWin1252(QStringLiteral("Transferências da União")) + blanks(77),
         {sintetica}},
        {"a rubric the court does not know",
         "199999999",
         "1",
         "00",
         "100101199999999" + blanks(100),
         {QStringLiteral("ERRO|REC2016.TXT|Rubrica não Encontrada|1|O Código da Receita \"199999999\" não foi "
                         "encontrada na tabela de Receitas do TCE|Configurações - Config. Receitas - Procure o Código "
                         "de Receita e Altere para um válido.")}},
        {"a source of group 3 and an unknown especificação",
         "111202000",
         "3",
         "99",
         "100101111202000" + platform::toWin1252(QStringLiteral("Imposto Predial e Territorial Urbano")) + blanks(64),
         {QStringLiteral("ERRO|REC2016.TXT|Código do Grupo da Fonte Recursos|2|O código do Grupo das Fontes de "
                         "Recursos \"3\" não existe na tabela oficial do TCE|"),
          QStringLiteral("ERRO|REC2016.TXT|Código da Especificação da Fonte Recursos|2|O código da Especificação da "
                         "Fonte de Recursos  \"99\" não existe na tabela oficial do TCE|") +
              kCorrecaoFontes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both sheet tables and restarts the log, so each case writes and logs only its own
        // sheet.
        exec(QStringLiteral("DELETE FROM RECORC"));
        exec(QStringLiteral("DELETE FROM RECDIS"));
        m_engine->criarLog();
        insertSheet(101, "A", c.grupo, c.codigo, c.codQv, 10.00);

        m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("REC"));

        EXPECT_TRUE(wellFormed(QStringLiteral("REC2016.TXT"), 136, true));
        const QByteArray bytes = file(QStringLiteral("REC2016.TXT"));
        // 115 bytes are 2 + 2 + 2 + 9 + 100, so the comparison ends at the description.
        EXPECT_TRUE(sameBytes(bytes.left(115), c.record10));
        // Each rejected code is still written: records 10 and 11 plus the trailer.
        EXPECT_EQ(bytes.count("\r\n"), 3); // records 10 and 11 and the trailer
        EXPECT_EQ(logRows(), c.log);
    }
}

// The court's rubric is the code's first nine digits: a tenth digit 0 carries
// nothing, any other is cut and logged, since the court cannot tell the rubric
// apart from the one ending in 0.
TEST_F(PlanningRevenue, ATenDigitCodeIsTheCourtsNineDigitRubric)
{
    struct Case
    {
        const char* codQv;
        QStringList log;
    };
    const Case cases[] = {
        {"1112020000", {}},
        {"1112020005",
         {QStringLiteral("ERRO|REC2016.TXT|Rubrica da Receita|1|O Código da Receita \"1112020005\" tem mais de 9 "
                         "dígitos e foi enviado como \"111202000\", que o TCE não distingue de outro código|"
                         "Configurações - Config. Receitas - Procure o Código de Receita e Altere para um válido.")}},
    };
    // Replaces the court's revenue table with one analytic entry, 1112020000 named "IPTU". Both
    // cases therefore expect the same bytes and differ only in the log.
    writeRevenueTable({{QStringLiteral("1112020000"), QStringLiteral("IPTU"), QStringLiteral("Analítica")}});
    const QByteArray expected = line(136, {F("10", 2), F("01", 2), F("01", 2), F("111202000", 9), T("IPTU", 100),
                                           F("000000000010,00", 15), F("000001", 6)}) +
                                line(136, {F("11", 2), F("01", 2), F("01", 2), F("111202000", 9), F("100", 3),
                                           F("000000000010,00", 15), B(97), F("000002", 6)}) +
                                trailer(136, "000003");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codQv);
        exec(QStringLiteral("DELETE FROM RECORC"));
        exec(QStringLiteral("DELETE FROM RECDIS"));
        m_engine->criarLog();
        insertSheet(101, "A", "1", "00", c.codQv, 10.00);

        m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("REC"));

        EXPECT_TRUE(sameBytes(file(QStringLiteral("REC2016.TXT")), expected));
        EXPECT_EQ(logRows(), c.log);
    }
}

TEST_F(PlanningRevenue, TheQueriesArePreparedOnceAndServeEveryRowAndRun)
{
    insertSheet(101, "A", "1", "00", "111202000", 1000.00);
    insertSheet(103, "B", "1", "00", "172101000", 5000.00);
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("REC"));
    // The connection is read after the first run, so the count already includes that run's
    // preparations.
    platform::db::Connection& connection = m_dm->Conexao.connection();
    const auto prepared = connection.prepareCount();

    insertSheet(104, "C", "1", "00", "910000000", -300.00);
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("REC"));

    // A second run with one more sheet must reuse the statements, leaving the count unchanged.
    EXPECT_EQ(connection.prepareCount(), prepared);
}
