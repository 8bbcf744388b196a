/*
 * Tests the LPP, LDO and LOC writers of the planning engine. They turn rows of PPA_CADASTRO,
 * LDO_META, LDO_METASBIM and PARAMORC into 318-character records, follow them with a trailer, and
 * log rows for empty, future, oversized or inconsistent values. The PlanningLaws fixture seeds
 * these tables with bound-parameter inserts through exec. Each test then calls runWriter for one
 * file code and compares the file byte for byte with records built from line, F, T and B, and
 * compares logRows with the expected log. The case-table test clears the tables and calls criarLog
 * before each case, so no case sees another's rows or log.
 */
#include "PlanningFixture.h"
#include "platform/files/ProgramInfo.h"

using namespace gentest;

namespace {

// Adds helpers that seed the law tables; every law row gets the plan span 2014 to 2017 written
// directly in the SQL.
class PlanningLaws : public PlanningTest
{
protected:
    // Binds the eight placeholders in column order. vigini defaults to a null QVariant, so the NV
    // laws below have no start of validity, while the AL alterations pass 2016-01-01 or
    // 2015-01-01.
    void insertLaw(int codlei, const char* modulo, const char* tipo, const QVariant& lei, const QVariant& data,
                   const QVariant& meio, const QVariant& publicacao, const QVariant& vigini = QVariant())
    {
        exec(
            QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, ANOFIM, LEI, DTLEI, VEICPUBL, "
                           "DTPUBL, VIGINI) VALUES (?, ?, ?, 2014, 2017, ?, ?, ?, ?, ?)"),
            {codlei, QString::fromLatin1(modulo), QString::fromLatin1(tipo), lei, data, meio, publicacao, vigini});
    }
    // ESP is the goal's description; ID order matters, since insertGuidelines repeats a
    // description under a later ID.
    void insertGoal(int id, const QString& esp, const QVariant& valor)
    {
        exec(QStringLiteral("INSERT INTO LDO_META (ID, ESP, VCRRA) VALUES (?, ?, ?)"), {id, esp, valor});
    }
    // Indexes 0 to 5 of metas fill BIM01 to BIM06 in order.
    void insertBimesters(int id, int ano, std::array<double, 6> metas)
    {
        exec(QStringLiteral("INSERT INTO LDO_METASBIM (ID, ANO, BIM01, BIM02, BIM03, BIM04, BIM05, BIM06) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, ano, metas[0], metas[1], metas[2], metas[3], metas[4], metas[5]});
    }
    // The documents of the three laws for municipality 45 in 2016.
    void putLawDocuments()
    {
        // Opening with WriteOnly creates each document empty. The names use lowercase ".doc"
        // except the LOA one, while the warnings in EachMissingLawDocumentIsAWarning spell all
        // three ".DOC". A failing ASSERT returns only from this helper, not from the test.
        for (const char* name : {"LDO04516.doc", "LOA04516.DOC", "PPA04516.doc"}) {
            QFile f(path(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // A guidelines law with goals that agree.
    void insertGuidelines()
    {
        // Only the publication date is given, so this law has a null VIGINI.
        insertLaw(1, "LDO", "NV", QStringLiteral("1618"), QDate(2015, 7, 10), QStringLiteral("MURAL"),
                  QDate(2015, 7, 13));
        insertGoal(1, QStringLiteral("Receita Total"), 1200000.0);
        insertGoal(2, QStringLiteral("Despesa Total"), 1150000.5);
        insertGoal(3, QStringLiteral("Resultado Primário ( I - II )"), 49999.5);
        // A negative goal is written with its sign in the first of the 15 positions: -1250.75
        // becomes "-00000001250,75".
        insertGoal(4, QStringLiteral("Resultado Nominal"), -1250.75);
        // A null goal appears in record 20 as zeros, "000000000000,00", with no log row.
        insertGoal(5, QStringLiteral("Dívida Consolidada Líquida"), QVariant());
        // A later row of the same line replaces the earlier one.
        insertGoal(6, QStringLiteral("Receita Total"), 1200600.0);
        // The 2016 bimesters sum to 1200600 (200000 + 4 × 200100 + 200200), the Receita Total of
        // ID 6, so no sum error is logged. The 2015 row does not show up in record 21.
        insertBimesters(1, 2016, {200000, 200100, 200100, 200100, 200100, 200200});
        insertBimesters(2, 2015, {1, 1, 1, 1, 1, 1});
    }
};

// The shared tail of the publication-date error, its description and menu path, appended after the
// item and line number.
const QString kPublicacaoPPA = QStringLiteral(
    "|A data de publicação da Lei do PPA não pode ser maior que a data atual ou vazia|Módulo PPA/LDO > Lei do PPA > "
    "Campo Data de Publicação");

} // namespace

TEST_F(PlanningLaws, LppWritesThePlansLawAndTheHighestAlterationInForceOnTheFirstOfJanuary)
{
    // The PPA law number "15230099" is expected as its first six characters, "152300", with an
    // empty log.
    insertLaw(1, "PPA", "NV", QStringLiteral("15230099"), QDate(2013, 11, 28),
              QStringLiteral("DIÁRIO OFICIAL DO MUNICÍPIO"), QDate(2013, 11, 29));
    insertLaw(2, "ALT", "AL", QStringLiteral("1700"), QDate(2015, 11, 30), QStringLiteral("JORNAL A"),
              QDate(2015, 12, 1), QDate(2016, 1, 1));
    // Law 3 has a null publication date; its record 21 carries "00000000".
    insertLaw(3, "ALT", "AL", QStringLiteral("1702"), QDate(2015, 12, 10), QStringLiteral("JORNAL B"), QVariant(),
              QDate(2016, 1, 1));
    // This alteration starts 2015-01-01, and its number 1800 does not appear in the expected file.
    insertLaw(4, "ALT", "AL", QStringLiteral("1800"), QDate(2014, 12, 10), QStringLiteral("JORNAL C"),
              QDate(2014, 12, 11), QDate(2015, 1, 1));

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LPP"));

    // Dates are written DDMMYYYY and each record ends with a six-digit sequence from 000001. The
    // trailer takes the next one: four records give "000005". Blanks pad each record to 318, e.g.
    // 2 + 6 + 8 + 296 + 6.
    const QByteArray expected =
        line(318, {F("10", 2), F("152300", 6), F("28112013", 8), B(296), F("000001", 6)}) +
        line(318, {F("11", 2), F("04", 2), T("DIÁRIO OFICIAL DO MUNICÍPIO", 300), F("29112013", 8), F("000002", 6)}) +
        line(318, {F("20", 2), F("001702", 6), F("10122015", 8), B(296), F("000003", 6)}) +
        line(318, {F("21", 2), F("04", 2), T("JORNAL B", 300), F("00000000", 8), F("000004", 6)}) +
        trailer(318, "000005");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LPP2016.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningLaws, LppLogsAnEmptyLawAndAPublicationStillToCome)
{
    // A publication 30 days after today is rejected like an empty one.
    insertLaw(1, "PPA", "NV", QVariant(), QVariant(), QStringLiteral("JORNAL"), QDate::currentDate().addDays(30));

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LPP"));

    // The empty law number and date become "000000" and "00000000"; the future publication date is
    // also written as zeros.
    const QByteArray expected =
        line(318, {F("10", 2), F("000000", 6), F("00000000", 8), B(296), F("000001", 6)}) +
        line(318, {F("11", 2), F("04", 2), T("JORNAL", 300), F("00000000", 8), F("000002", 6)}) +
        trailer(318, "000003");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LPP2016.TXT")), expected));
    EXPECT_EQ(logRows(),
              (QStringList{QStringLiteral("ERRO|LPP2016.TXT|Número Lei PPA|1|O número da Lei do PPA não pode ser "
                                          "vazio|Módulo PPA/LDO > Lei do PPA > Campo Lei"),
                           QStringLiteral("ERRO|LPP2016.TXT|Data Lei PPA|1|A data da Lei do PPA não pode ser vazio|"
                                          "Módulo PPA/LDO > Lei do PPA > Campo Data da Lei"),
                           QStringLiteral("ERRO|LPP2016.TXT|Data Lei Publicação PPA|2") + kPublicacaoPPA}));
}

TEST_F(PlanningLaws, AnAlterationLawTooLongForItsFieldIsCutAndLogged)
{
    insertLaw(1, "PPA", "NV", QStringLiteral("1523"), QDate(2013, 11, 28), QStringLiteral("DOM"), QDate(2013, 11, 29));
    // "1702/2015" has nine characters for a six-position field.
    insertLaw(2, "ALT", "AL", QStringLiteral("1702/2015"), QDate(2015, 12, 10), QStringLiteral("DOM"),
              QDate(2015, 12, 11), QDate(2016, 1, 1));

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LPP"));

    // The true flag is passed for files that must end with a trailer.
    EXPECT_TRUE(wellFormed(QStringLiteral("LPP2016.TXT"), 318, true));
    const QList<QByteArray> lines = file(QStringLiteral("LPP2016.TXT")).split('\n');
    // Guards the lines[2] index below.
    ASSERT_GE(lines.size(), 3);
    // Line index 2 is record 20: "20", the cut number "1702/2" and the date 10122015.
    EXPECT_TRUE(lines[2].startsWith("201702/210122015 "));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "ERRO|LPP2016.TXT|Número Lei Alteração PPA|3|O valor \"1702/2015\" não cabe nas 6 "
                             "posições do campo Número Lei Alteração PPA no layout do TCE; foi gravado \"1702/2\"."
                             "|Corrija o valor no cadastro de origem do campo Número Lei Alteração PPA para que "
                             "tenha no máximo 6 posições.")});
}

TEST_F(PlanningLaws, LdoWritesTheLawItsFiscalGoalsAndTheBimonthlyGoals)
{
    insertGuidelines();
    // With all three documents present, the log must stay empty.
    putLawDocuments();

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LDO"));

    // Record 20 holds five 15-position goals with a decimal comma (2 + 75 + 235 + 6 = 318). Record
    // 21 holds six bimesters (2 + 90 + 220 + 6 = 318). Receita Total is 1200600,00 from ID 6, not
    // 1200000.
    const QByteArray expected =
        line(318, {F("10", 2), F("001618", 6), F("10072015", 8), B(296), F("000001", 6)}) +
        line(318, {F("11", 2), F("04", 2), T("MURAL", 300), F("13072015", 8), F("000002", 6)}) +
        line(318, {F("20", 2), F("000001200600,00", 15), F("000001150000,50", 15), F("000000049999,50", 15),
                   F("-00000001250,75", 15), F("000000000000,00", 15), B(235), F("000003", 6)}) +
        line(318,
             {F("21", 2), F("000000200000,00", 15), F("000000200100,00", 15), F("000000200100,00", 15),
              F("000000200100,00", 15), F("000000200100,00", 15), F("000000200200,00", 15), B(220), F("000004", 6)}) +
        trailer(318, "000005");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LDO2016.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningLaws, EachMissingLawDocumentIsAWarning)
{
    insertGuidelines();

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LDO"));

    // Each warning ends with this correction text.
    const QString correcao = QStringLiteral("|O Vinculo deste arquivo deve ser feito manualmente pelo usuário.");
    const QString descricao =
        QStringLiteral("Deve-se apresentar juntamente com estes arquivos os textos das leis que traduzam a Lei do ");
    EXPECT_EQ(logRows(), (QStringList{
                             QStringLiteral("ADVERTENCIA|LDO2016.TXT|Arquivo \"LDO04516.DOC\" da LDO|1|") + descricao +
                                 QStringLiteral("LDO.") + correcao,
                             QStringLiteral("ADVERTENCIA|LDO2016.TXT|Arquivo \"LOA04516.DOC\" da LOA|1|") + descricao +
                                 QStringLiteral("LOA.") + correcao,
                             QStringLiteral("ADVERTENCIA|LDO2016.TXT|Arquivo \"PPA04516.DOC\" da PPA|1|") + descricao +
                                 QStringLiteral("PPA.") + correcao,
                         }));
    // Warnings do not count as errors: ErrosGeral stays 0, yet the single host row's status
    // reports warnings.
    EXPECT_EQ(m_engine->state().ErrosGeral, 0);
    ASSERT_EQ(m_host.rows.size(), 1u);
    EXPECT_EQ(m_host.rows[0].completion->status, QStringLiteral("COM ADVERTÊNCIA!"));
}

TEST_F(PlanningLaws, OnADevelopersMachineTheMissingDocumentsAreMadeAsPlaceholders)
{
    insertGuidelines();
    {
        QFile marker(platform::programDir() + QStringLiteral("jorvanedebug.crc"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    // An existing document with content "lei" must survive the run unchanged.
    QFile existing(path(QStringLiteral("LOA04516.doc")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("lei");
    existing.close();

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LDO"));

    EXPECT_TRUE(logRows().isEmpty());
    // The missing documents are created with the text "Teste", and no warning is logged.
    EXPECT_EQ(fileBytes(path(QStringLiteral("LDO04516.doc"))), QByteArray("Teste"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("LOA04516.doc"))), QByteArray("lei"));
    EXPECT_EQ(fileBytes(path(QStringLiteral("PPA04516.doc"))), QByteArray("Teste"));
}

TEST_F(PlanningLaws, LdoGoalsThatAreMissingOrDoNotAddUp)
{
    struct Case
    {
        const char* name;
        bool goals;
        bool bimesters;
        std::array<double, 6> metas;
        QString recordsAfter11; // the record types that follow record 11
        QStringList log;
    };
    const QString menu = QStringLiteral("|Módulo PPA/LDO > Lei da LDO > Aba Metas Fiscais e Bimestrais");
    const Case cases[] = {
        {"no bimonthly goals",
         true,
         false,
         {},
         QStringLiteral("20"),
         {QStringLiteral("ERRO|LDO2016.TXT|Metas Bimestrais da LDO|4|As Metas Bimestrais não foram digitadas na LDO|"
                         "Módulo PPA/LDO > Lei da LDO > Aba Metas Bimestrais")}},
        {"no fiscal goals",
         false,
         true,
         {200000, 200100, 200100, 200100, 200100, 200200},
         QStringLiteral("21"),
         {QStringLiteral("ERRO|LDO2016.TXT|Soma das Metas Bimestrais da LDO|3|A Soma das Metas Bimestrais: "
                         "1200600,00 está diferente do Resultado da Receita que foi digitada na LDO Metas: ") +
          menu}},
        {"a sum that differs",
         true,
         true,
         {200000, 200000, 200100, 200100, 200100, 200200},
         QStringLiteral("2021"),
         {QStringLiteral("ERRO|LDO2016.TXT|Soma das Metas Bimestrais da LDO|4|A Soma das Metas Bimestrais: "
                         "1200500,00 está diferente do Resultado da Receita que foi digitada na LDO Metas: 1200600") +
          menu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the three tables and restarts the log, so each case holds only its own law,
        // goals and log rows.
        exec(QStringLiteral("DELETE FROM PPA_CADASTRO"));
        exec(QStringLiteral("DELETE FROM LDO_META"));
        exec(QStringLiteral("DELETE FROM LDO_METASBIM"));
        m_engine->criarLog();
        // The documents are recreated so no missing-document warning mixes into the expected log.
        putLawDocuments();
        insertLaw(1, "LDO", "NV", QStringLiteral("1618"), QDate(2015, 7, 10), QStringLiteral("MURAL"),
                  QDate(2015, 7, 13));
        if (c.goals)
            insertGoal(1, QStringLiteral("Receita Total"), 1200600.0);
        if (c.bimesters)
            insertBimesters(1, 2016, c.metas);

        m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LDO"));

        QString types;
        const QList<QByteArray> lines = file(QStringLiteral("LDO2016.TXT")).split('\n');
        // After splitting on '\n', elements 0 and 1 are records 10 and 11. The last two are the
        // trailer and the empty piece after the final line break, so the loop collects only the
        // types in between.
        for (int i = 2; i < lines.size() - 2; ++i)
            types += QString::fromLatin1(lines[i].left(2));
        EXPECT_EQ(types, c.recordsAfter11);
        EXPECT_EQ(logRows(), c.log);
        EXPECT_TRUE(wellFormed(QStringLiteral("LDO2016.TXT"), 318, true));
    }
}

TEST_F(PlanningLaws, LocWritesTheBudgetLawAndItsPublication)
{
    // The local of publication starts with blanks; record 11 expects it without them.
    exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, LOCAL_PUBLICACAO, DTPUBLICACAO, PERCE) "
                        "VALUES ('1655', '2015-12-15', '   DIÁRIO OFICIAL', '2015-12-16', 25.5)"));

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LOC"));

    // LEI '1655' is padded to "001655" and PERCE 25.5 becomes "025,50". The two other six-position
    // fields are "000,00". Widths: 2 + 6 + 8 + 18 + 278 + 6 = 318.
    const QByteArray expected =
        line(318, {F("10", 2), F("001655", 6), F("15122015", 8), F("025,50", 6), F("000,00", 6), F("000,00", 6), B(278),
                   F("000001", 6)}) +
        line(318, {F("11", 2), F("04", 2), T("DIÁRIO OFICIAL", 300), F("16122015", 8), F("000002", 6)}) +
        trailer(318, "000003");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LOC2016.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningLaws, LocWithoutBudgetParametersIsItsTrailerAndAnError)
{
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LOC"));

    EXPECT_TRUE(sameBytes(file(QStringLiteral("LOC2016.TXT")), trailer(318, "000001")));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("ERRO|LOC2016.TXT|Número LOA|1|O número da LOA não pode ser "
                                                    "vazio|Módulo Orçamento > Parâmetros > Orçamentário")});
}

TEST_F(PlanningLaws, LocWithoutDatesWritesZeros)
{
    exec(QStringLiteral("INSERT INTO PARAMORC (LEI) VALUES ('1655')"));

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("LOC"));

    // A null date is written "00000000", each absent percentage "000,00", and the absent place 300
    // blanks.
    const QByteArray expected = line(318, {F("10", 2), F("001655", 6), F("00000000", 8), F("000,00", 6), F("000,00", 6),
                                           F("000,00", 6), B(278), F("000001", 6)}) +
                                line(318, {F("11", 2), F("04", 2), B(300), F("00000000", 8), F("000002", 6)}) +
                                trailer(318, "000003");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("LOC2016.TXT")), expected));
}
