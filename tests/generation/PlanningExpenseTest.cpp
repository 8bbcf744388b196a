/*
 * Checks the DSP planning file. For each budget allocation of 2016 it writes a record 10 holding
 * the key, the expense element and the total, then one record 11 per source, and it compares those
 * totals with the plan's actions that AMP wrote. SetUp builds a consistent case in which each
 * action's third-year value equals the sum of its entity's lines, so the plain run logs nothing.
 * Each test then changes one thing: an extra line, a moved plan, an unticked AMP, an unknown
 * source or a missing organ. It then compares the exact bytes of DSP2016.TXT or the log rows,
 * whose line number points at the file record at fault.
 */
#include "PlanningFixture.h"

using namespace gentest;

namespace {

// The budget of 2016 of a health fund and a prefecture, and the plan of 2014
// to 2017 whose actions it executes: 2016 is the plan's third year.
class PlanningExpense : public PlanningTest
{
protected:
    // The sums match the plan. Entity 3's lines (700 + 200 + 300 = 1200) equal action 1's ANO3 of
    // 1200, and entity 1's single line of 800 equals action 2's 800.
    void SetUp() override
    {
        PlanningTest::SetUp();
        insertClient();
        insertEntity(1, QStringLiteral("PREFEITURA"), 1, 1, 1);
        insertEntity(3, QStringLiteral("FUNDO"), 3, 2, 3);
        // This gives a plan of 2014 to 2017, so the exercise 2016 is its third year and ANO3 is
        // the value compared.
        insertPlan(2014);
        exec(QStringLiteral("INSERT INTO CADUNIMEDIDA (CODIGO, DESCRICAO, SIGLA, TCEZN_COD) VALUES "
                            "(1, 'UNIDADE', 'UNID', '01')"));
        for (const char* code : {"2001", "2004"})
            exec(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV, UNIDADE, INDICADOR) "
                                "VALUES (?, 'ATIVIDADE', 'UNID', 'INDICADOR')"),
                 {QString::fromLatin1(code)});
        insertAction(1, 3, "0010", "10", "301", "2001", 1200);
        insertAction(2, 1, "0020", "12", "361", "2004", 800);

        insertLine(1, 3, "0010", "10", "301", "2001", "3390", "39", "1", 700);
        insertLine(2, 3, "0010", "10", "301", "2001", "3390", "39", "2", 200);
        insertLine(3, 3, "0010", "10", "301", "2001", "3190", "11", "1", 300);
        insertLine(4, 1, "0020", "12", "361", "2004", "3390", "30", "1", 800);
    }

    // The old plan is deleted first, so a test can move the start and still have exactly one plan.
    // ANOFIM is inicio + 3, so 2012 gives 2012 to 2015, which leaves 2016 outside the plan.
    void insertPlan(int inicio)
    {
        exec(QStringLiteral("DELETE FROM PPA_CADASTRO"));
        exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, ANOFIM, LEI) VALUES "
                            "(1, 'PPA', 'NV', ?, ?, '1523')"),
             {inicio, inicio + 3});
    }
    // ANO1, ANO2 and ANO4 are fixed at 1, 2 and 4 and only ANO3 is chosen. For a plan starting in
    // 2014 it is the year DSP checks against.
    void insertAction(int id, int empresa, const char* programa, const char* funcao, const char* subfuncao,
                      const char* projativ, double ano3)
    {
        exec(QStringLiteral("INSERT INTO PPA_ACOES (ID, CODLEI, TIPO_LANC, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, "
                            "PROJATIV, ANO1, ANO2, ANO3, ANO4) VALUES (?, 1, 'NV', ?, ?, ?, ?, ?, 1, 2, ?, 4)"),
             {id, empresa, QString::fromLatin1(programa), QString::fromLatin1(funcao), QString::fromLatin1(subfuncao),
              QString::fromLatin1(projativ), ano3});
    }
    // A budget line; `natureza` is the category, group and modality.
    void insertLine(int ficha, int empresa, const char* programa, const char* funcao, const char* subfuncao,
                    const char* projativ, const char* natureza, const char* elemento, const char* grupoFonte,
                    double dotacao, const char* codigoFonte = "00")
    {
        // The nature is split by position. "3390" gives category "3", group "3" and modality "90",
        // and with elemento "39" the element written reads "339039".
        const QString n = QString::fromLatin1(natureza);
        exec(QStringLiteral("INSERT INTO DESORC (FICHA, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, "
                            "GRUPO, MODALIDADE, ELEMENTO, FONGRUPO, FONCODIGO, DOTAC) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ficha, empresa, QString::fromLatin1(programa), QString::fromLatin1(funcao),
              QString::fromLatin1(subfuncao), QString::fromLatin1(projativ), n.mid(0, 1), n.mid(1, 1), n.mid(2, 2),
              QString::fromLatin1(elemento), QString::fromLatin1(grupoFonte), QString::fromLatin1(codigoFonte),
              dotacao});
    }

    // The plan's actions, then the budget, as a run writes them.
    void writeActionsAndExpense()
    {
        // AMP must run before DSP, because DSP's integrity checks compare against the actions AMP
        // wrote. criarLog is called between the two, and the tests expect only DSP2016.TXT rows.
        m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("AMP"));
        m_engine->criarLog();
        m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("DSP"));
    }
};

// This is the start of an integrity log row up to its line number; tests append the line, the
// description and kConferencia as the correction.
const QString kIntegridade = QStringLiteral("ERRO|DSP2016.TXT|Integridade entre os arquivos AMP e DSP|");
const QString kConferencia = QStringLiteral("|Efetuar conferência no sistema entre Orçamento e PPA.");

} // namespace

// The output is ordered by entity 1 (program 0020) before entity 3, and within entity 3 by
// element, 319011 before 339039. Record 11 puts the source group before the code: group "1" with
// code "00" is written "100". The seven lines plus the trailer give sequence 000008.
TEST_F(PlanningExpense, DspWritesEachAllocationWithItsSources)
{
    writeActionsAndExpense();

    // The width 49 is 2 + 4 + 2 + 2 + 2 + 3 + 1 + 3 + 6 + 15 + 3 + 6. The action code 2004 is
    // written as nature "2" plus "004".
    const QByteArray expected =
        line(49, {F("10", 2), F("0020", 4), F("01", 2), F("01", 2), F("12", 2), F("361", 3), F("2", 1), F("004", 3),
                  F("339030", 6), F("000000000800,00", 15), B(3), F("000001", 6)}) +
        line(49, {F("11", 2), F("0020", 4), F("01", 2), F("01", 2), F("12", 2), F("361", 3), F("2", 1), F("004", 3),
                  F("339030", 6), F("100", 3), F("000000000800,00", 15), F("000002", 6)}) +
        line(49, {F("10", 2), F("0010", 4), F("03", 2), F("02", 2), F("10", 2), F("301", 3), F("2", 1), F("001", 3),
                  F("319011", 6), F("000000000300,00", 15), B(3), F("000003", 6)}) +
        line(49, {F("11", 2), F("0010", 4), F("03", 2), F("02", 2), F("10", 2), F("301", 3), F("2", 1), F("001", 3),
                  F("319011", 6), F("100", 3), F("000000000300,00", 15), F("000004", 6)}) +
        line(49, {F("10", 2), F("0010", 4), F("03", 2), F("02", 2), F("10", 2), F("301", 3), F("2", 1), F("001", 3),
                  F("339039", 6), F("000000000900,00", 15), B(3), F("000005", 6)}) +
        line(49, {F("11", 2), F("0010", 4), F("03", 2), F("02", 2), F("10", 2), F("301", 3), F("2", 1), F("001", 3),
                  F("339039", 6), F("100", 3), F("000000000700,00", 15), F("000006", 6)}) +
        line(49, {F("11", 2), F("0010", 4), F("03", 2), F("02", 2), F("10", 2), F("301", 3), F("2", 1), F("001", 3),
                  F("339039", 6), F("200", 3), F("000000000200,00", 15), F("000007", 6)}) +
        trailer(49, "000008");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("DSP2016.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningExpense, ALineWhoseActionIsNotInThePlanBreaksTheIntegrity)
{
    insertLine(5, 1, "0099", "04", "122", "2003", "3390", "30", "1", 50.5);

    writeActionsAndExpense();

    // The allocation check finds no action to compare with and says nothing.
    EXPECT_EQ(logRows(),
              QStringList{kIntegridade +
                          QStringLiteral("3|Empresa: 1 , PROGRAMA: 0099 , ORG/UNID: 1 , FUNÇÃO: 04 , SUBFUNÇÃO: "
                                         "122 , NAT.AÇÃO: 2 , PROJ.ATIV.: 003 , ELEM.DESP.: 339030 , VALOR "
                                         "RECURSO: 50,5. Esta chave não existe dentro do arquivo de Ações e Metas "
                                         "do PPA.") +
                          kConferencia});
}

TEST_F(PlanningExpense, AnAllocationThatDiffersFromThePlansYearIsLogged)
{
    // Each case gives the plan's start, the new value of ficha 4 (entity 1's only line) and the
    // description expected for entity 1.
    struct Case
    {
        const char* name;
        int planStart;
        double dotacao;
        QString log;
    };
    const Case cases[] = {
        {"the third year", 2014, 1750.5,
         QStringLiteral("O somatório dos Recursos do DSP é diferente dos Recursos do 3º ano no AMP. ENT: 1, PROGR: "
                        "0020, ORG/UNID: 1, FUNÇÃO: 12, SUBFUNÇÃO: 361, NAT.AÇÃO: 2, PROJ.ATIV: 004. Valor AMP: "
                        "800,00 - Valor DSP: 1.750,50")},
        // 2016 is not one of the plan's years: the plan gives nothing for it.
        {"an exercise after the plan", 2012, 800,
         QStringLiteral("O somatório dos Recursos do DSP é diferente dos Recursos do 0º ano no AMP. ENT: 1, PROGR: "
                        "0020, ORG/UNID: 1, FUNÇÃO: 12, SUBFUNÇÃO: 361, NAT.AÇÃO: 2, PROJ.ATIV: 004. Valor AMP: "
                        "0,00 - Valor DSP: 800,00")},
    };
    for (const Case& c : cases) {
        // The plan, the value, the marks and the log are all reset before each run, so one case
        // leaves no rows behind for the next.
        SCOPED_TRACE(c.name);
        insertPlan(c.planStart);
        exec(QStringLiteral("UPDATE DESORC SET DOTAC = ? WHERE FICHA = 4"), {c.dotacao});
        m_engine->state().marks.clear();
        m_engine->criarLog();

        writeActionsAndExpense();

        QStringList expected{kIntegridade + QStringLiteral("1|") + c.log + kConferencia};
        if (c.planStart == 2012)
            expected.append(kIntegridade + QStringLiteral("3|") +
                            QString(c.log)
                                .replace(QStringLiteral("ENT: 1, PROGR: 0020, ORG/UNID: 1, FUNÇÃO: 12, SUBFUNÇÃO: 361, "
                                                        "NAT.AÇÃO: 2, PROJ.ATIV: 004"),
                                         QStringLiteral("ENT: 3, PROGR: 0010, ORG/UNID: 3, FUNÇÃO: 10, SUBFUNÇÃO: 301, "
                                                        "NAT.AÇÃO: 2, PROJ.ATIV: 001"))
                                .replace(QStringLiteral("Valor DSP: 800,00"), QStringLiteral("Valor DSP: 1.200,00")) +
                            kConferencia);
        EXPECT_EQ(logRows(), expected);
        // The logged differences do not stop DSP from writing every line with its trailer.
        EXPECT_TRUE(wellFormed(QStringLiteral("DSP2016.TXT"), 49, true));
    }
}

TEST_F(PlanningExpense, WithoutTheActionFileInTheRunThePlanIsNotConsulted)
{
    // This line has no action in the plan, yet with AMP unticked no integrity row is expected.
    insertLine(5, 1, "0099", "04", "122", "2003", "3390", "30", "1", 50);
    m_host.setTicked(QStringLiteral("AMP"), false);

    writeActionsAndExpense();

    EXPECT_TRUE(logRows().isEmpty());
    // An unticked AMP is not written even though writeActionsAndExpense calls its writer.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("AMP2016.TXT"))));
    EXPECT_TRUE(wellFormed(QStringLiteral("DSP2016.TXT"), 49, true));
}

TEST_F(PlanningExpense, SourcesTheCourtDoesNotAcceptAreLoggedAndStillWritten)
{
    exec(QStringLiteral("DELETE FROM DESORC"));
    insertLine(1, 1, "0020", "12", "361", "2004", "3390", "30", "3", 800, "99");
    m_host.setTicked(QStringLiteral("AMP"), false);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("DSP"));

    EXPECT_EQ(logRows(),
              (QStringList{
                  QStringLiteral("ERRO|DSP2016.TXT|Código do Grupo da Fonte Recursos|2|O código do Grupo das Fontes "
                                 "de Recursos \"3\" não existe na tabela oficial do TCE|"),
                  QStringLiteral("ERRO|DSP2016.TXT|Código da Especificação da Fonte Recursos|2|O código da "
                                 "Especificação da Fonte de Recursos  \"99\" não existe na tabela oficial do TCE|"
                                 "Analise as Despesas Orçamentárias e seus Cód. de Fontes de Recursos. Precisam ser "
                                 "válidos conforme \"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout."),
              }));
    // The rejected source is still written, as group plus code: "399".
    const QByteArray expected =
        line(49, {F("10", 2), F("0020", 4), F("01", 2), F("01", 2), F("12", 2), F("361", 3), F("2", 1), F("004", 3),
                  F("339030", 6), F("000000000800,00", 15), B(3), F("000001", 6)}) +
        line(49, {F("11", 2), F("0020", 4), F("01", 2), F("01", 2), F("12", 2), F("361", 3), F("2", 1), F("004", 3),
                  F("339030", 6), F("399", 3), F("000000000800,00", 15), F("000002", 6)}) +
        trailer(49, "000003");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("DSP2016.TXT")), expected));
}

TEST_F(PlanningExpense, AnEntityWithoutOrganIsLoggedTwice)
{
    // Entity 1 loses its organ code, and entity 3's lines go so that only that entity's allocation
    // is written.
    exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1"));
    exec(QStringLiteral("DELETE FROM DESORC WHERE EMPRESA = 3"));
    m_host.setTicked(QStringLiteral("AMP"), false);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("DSP"));

    // The correction text is shared by both expected rows; only the description differs, with and
    // without the entity's name.
    const QString orgao = QStringLiteral("|DUDOD > Configurações > Entidade > Campo Órgão ");
    EXPECT_EQ(logRows(),
              (QStringList{QStringLiteral("ERRO|DSP2016.TXT|Código do Órgão|1|O código do órgão da entidade "
                                          "PREFEITURA não pode ser vazio") +
                               orgao,
                           QStringLiteral("ERRO|DSP2016.TXT|Código do Órgão|1|O código do órgão não pode ser vazio") +
                               orgao}));
    // Without an organ the allocation's sources are not found: record 10 alone.
    const QByteArray expected =
        line(49, {F("10", 2), F("0020", 4), F("00", 2), F("01", 2), F("12", 2), F("361", 3), F("2", 1), F("004", 3),
                  F("339030", 6), F("000000000800,00", 15), B(3), F("000001", 6)}) +
        trailer(49, "000002");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("DSP2016.TXT")), expected));
}
