/*
 * Runs the planning writers PRO and AMP over a seeded plan and compares their output byte for byte
 * with lines built from fields. The tests also check the error log, the kept AMP_DSP.XML table and
 * the engine's marks. SetUp gives every test the same two entities, three laws, programmes, units,
 * activities and six action rows; single tests delete or add actions before calling runWriter.
 * Each expected value adds the base NV rows to the rows of law 1702, which is in force on the run
 * date. The rows of law 1750 appear in no expected value.
 */
#include "PlanningFixture.h"
#include "generation/writers/planning/AmpDspTable.h"

using namespace gentest;

namespace {

// A health fund's and a prefecture's actions in the plan of 2014 to 2017, as
// the plan stands on 1 January 2016: an alteration in force on that day
// raises the health maintenance and includes the school maintenance; a later
// alteration changes nothing yet.
class PlanningActions : public PlanningTest
{
protected:
    void SetUp() override
    {
        PlanningTest::SetUp();
        insertClient();
        // Entities 1 and 3 are the prefecture and the fund, and every action below names one of
        // them as EMPRESA.
        insertEntity(1, QStringLiteral("PREFEITURA"), 1, 1, 1);
        insertEntity(3, QStringLiteral("FUNDO"), 3, 2, 3);
        // Law 1 covers four years, so ANO1 to ANO4 and META1 to META4 are its years in order; the
        // -1250 in ANO3 is reported below as the 3rd year.
        exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, ANOFIM, LEI) VALUES "
                            "(1, 'PPA', 'NV', 2014, 2017, '1523')"));
        // Law 1702's VIGINI and DTINIALT fall on the run date, so its actions count. Law 1750
        // starts two months later, and its actions 3 and 6 are left out.
        exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, VIGINI, DTINIALT) VALUES "
                            "(2, 'ALT', 'AL', '1702', '2016-01-01', '2016-01-01')"));
        exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, VIGINI, DTINIALT) VALUES "
                            "(3, 'ALT', 'AL', '1750', '2016-03-01', '2016-03-01')"));
        // The objective has spaces around it and a line break inside. PRO writes it as Ampliar o
        // acesso à saúde., trimmed and with the CRLF dropped.
        exec(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOMEPROGRAMA, OBJETIVO) VALUES "
                            "('0010', 'ATENÇÃO BÁSICA', '  Ampliar o acesso \r\nà saúde.  ')"));
        // This name runs past 50 characters, and PRO keeps only its first 50, ending at REDE.
        exec(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOMEPROGRAMA, OBJETIVO) VALUES "
                            "('0020', 'EDUCAÇÃO DE QUALIDADE PARA TODOS OS ALUNOS DA REDE MUNICIPAL', "
                            "'Garantir o ensino.')"));
        // AMP turns an activity's unit SIGLA into TCEZN_COD: UNID gives 01 and CJ gives 03.
        exec(QStringLiteral("INSERT INTO CADUNIMEDIDA (CODIGO, DESCRICAO, SIGLA, TCEZN_COD) VALUES "
                            "(1, 'UNIDADE', 'UNID', '01')"));
        exec(QStringLiteral("INSERT INTO CADUNIMEDIDA (CODIGO, DESCRICAO, SIGLA, TCEZN_COD) VALUES "
                            "(2, 'CONJUNTO', 'CJ', '03')"));
        insertActivity("2001", "MANUTENÇÃO DA ATENÇÃO BÁSICA", "UNID", "FAMÍLIAS ACOMPANHADAS PELAS EQUIPES DE SAÚDE");
        insertActivity("1001", "CONSTRUÇÃO DE UBS", "CJ", "UNIDADES CONSTRUÍDAS");
        // A unit of measure the registry does not know.
        insertActivity("2004", "MANUTENÇÃO DO ENSINO", "XX", "ALUNOS");

        // Health maintenance in year 3 is goals 120 + 5 = 125 and resources 1200 + 300 = 1500;
        // action 3's 999 is never added.
        insertAction(1, 1, "NV", 3, "0010", "10", "301", "2001", {100, 110, 120, 130}, {1000, 1100, 1200, 1300});
        insertAction(2, 2, "AL", 3, "0010", "10", "301", "2001", {0, 0, 5, 5}, {0, 0, 300, 300});
        insertAction(3, 3, "AL", 3, "0010", "10", "301", "2001", {0, 0, 0, 0}, {0, 0, 999, 999});
        // The UBS construction carries a negative third-year resource, which AMP writes as
        // -00000001250,00 and logs as an error.
        insertAction(4, 1, "NV", 3, "0010", "10", "301", "1001", {1, 1, 1, 1}, {5000, 0, -1250, 0});
        // School maintenance exists only as an IN row of law 1702, for the prefecture.
        insertAction(5, 2, "IN", 1, "0020", "12", "361", "2004", {0, 0, 3000, 3000}, {0, 0, 800, 850.5});
        insertAction(6, 3, "IN", 1, "0020", "12", "361", "2004", {0, 0, 0, 0}, {0, 0, 77, 77});
    }

    void insertActivity(const char* code, const char* name, const char* unit, const char* indicator)
    {
        // Names and indicators carry accents, so they are read as UTF-8.
        exec(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV, UNIDADE, INDICADOR) VALUES (?, ?, ?, ?)"),
             {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(unit), QString::fromUtf8(indicator)});
    }
    void insertAction(int id, int lei, const char* tipo, int empresa, const char* programa, const char* funcao,
                      const char* subfuncao, const char* projativ, std::array<double, 4> metas,
                      std::array<double, 4> anos)
    {
        // The four goals and four resources fill META1 to META4 and ANO1 to ANO4 in that order.
        exec(QStringLiteral("INSERT INTO PPA_ACOES (ID, CODLEI, TIPO_LANC, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, "
                            "PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {id, lei, QString::fromLatin1(tipo), empresa, QString::fromLatin1(programa), QString::fromLatin1(funcao),
              QString::fromLatin1(subfuncao), QString::fromLatin1(projativ), metas[0], metas[1], metas[2], metas[3],
              anos[0], anos[1], anos[2], anos[3]});
    }
};

} // namespace

TEST_F(PlanningActions, ProSumsThePlansResourcesByProgramme)
{
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("PRO"));

    // Programme 0010 sums actions 1, 2 and 4: year 1 is 1000 + 5000 = 6000, year 3 is 1200 + 300 -
    // 1250 = 250, and year 4 is 1300 + 300 = 1600. Programme 0020 holds only action 5's 800 and
    // 850.50. Each line ends with its sequence number, and the trailer carries the next one,
    // 000003.
    const QByteArray expected =
        line(423, {F("10", 2), F("0010", 4), F("1", 1), T("ATENÇÃO BÁSICA", 50), T("Ampliar o acesso à saúde.", 300),
                   F("000000006000,00", 15), F("000000001100,00", 15), F("000000000250,00", 15),
                   F("000000001600,00", 15), F("000001", 6)}) +
        line(423, {F("10", 2), F("0020", 4), F("1", 1), F("EDUCAÇÃO DE QUALIDADE PARA TODOS OS ALUNOS DA REDE", 50),
                   T("Garantir o ensino.", 300), F("000000000000,00", 15), F("000000000000,00", 15),
                   F("000000000800,00", 15), F("000000000850,50", 15), F("000002", 6)}) +
        trailer(423, "000003");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("PRO2016.TXT")), expected));
    // PRO logs nothing, although action 4 carries the negative value that AMP reports.
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningActions, AmpWritesEachActionWithItsGoalsAndResources)
{
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("AMP"));

    // Lines are ordered by programme and then by activity code, 1001 before 2001. Each code is
    // split into its leading digit and the remaining three, for example 1 and 001. The fund's
    // actions carry 03 and 02, and the prefecture's carry 01 and 01.
    const QByteArray expected = line(608, {F("10", 2),
                                           F("0010", 4),
                                           F("03", 2),
                                           F("02", 2),
                                           F("10", 2),
                                           F("301", 3),
                                           F("1", 1),
                                           F("001", 3),
                                           F("2", 1),
                                           T("CONSTRUÇÃO DE UBS", 200),
                                           B(100),
                                           B(100),
                                           T("UNIDADES CONSTRUÍDAS", 60),
                                           F("03", 2),
                                           F("000000000001,00", 15),
                                           F("000000000001,00", 15),
                                           F("000000000001,00", 15),
                                           F("000000000001,00", 15),
                                           F("000000005000,00", 15),
                                           F("000000000000,00", 15),
                                           F("-00000001250,00", 15),
                                           F("000000000000,00", 15),
                                           F("000001", 6)}) +
                                line(608, {F("10", 2),
                                           F("0010", 4),
                                           F("03", 2),
                                           F("02", 2),
                                           F("10", 2),
                                           F("301", 3),
                                           F("2", 1),
                                           F("001", 3),
                                           F("2", 1),
                                           T("MANUTENÇÃO DA ATENÇÃO BÁSICA", 200),
                                           B(100),
                                           B(100),
                                           T("FAMÍLIAS ACOMPANHADAS PELAS EQ", 60),
                                           F("01", 2),
                                           F("000000000100,00", 15),
                                           F("000000000110,00", 15),
                                           F("000000000125,00", 15),
                                           F("000000000135,00", 15),
                                           F("000000001000,00", 15),
                                           F("000000001100,00", 15),
                                           F("000000001500,00", 15),
                                           F("000000001600,00", 15),
                                           F("000002", 6)}) +
                                line(608, {F("10", 2),
                                           F("0020", 4),
                                           F("01", 2),
                                           F("01", 2),
                                           F("12", 2),
                                           F("361", 3),
                                           F("2", 1),
                                           F("004", 3),
                                           F("1", 1),
                                           T("MANUTENÇÃO DO ENSINO", 200),
                                           B(100),
                                           B(100),
                                           T("ALUNOS", 60),
                                           F("00", 2),
                                           F("000000000000,00", 15),
                                           F("000000000000,00", 15),
                                           F("000000003000,00", 15),
                                           F("000000003000,00", 15),
                                           F("000000000000,00", 15),
                                           F("000000000000,00", 15),
                                           F("000000000800,00", 15),
                                           F("000000000850,50", 15),
                                           F("000003", 6)}) +
                                trailer(608, "000004");
    // Action 2001 adds alteration 2 to action 1, giving goals 100, 110, 125 and 135 and resources
    // 1000, 1100, 1500 and 1600. Its indicator is cut to 30 characters inside the 60-wide field.
    // The unknown XX unit of action 2004 is written as 00, and the trailer is 000004 after three
    // lines.
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AMP2016.TXT")), expected));
    // The number after the field name is the line of the file: 1 for the UBS line with -1.250,00,
    // and 3 for the school line with the unknown unit.
    EXPECT_EQ(logRows(),
              (QStringList{QStringLiteral("ERRO|AMP2016.TXT|Valor Recursos do 3º Ano|1|O Valor do Recursos esta "
                                          "NEGATIVO (Valor: -1.250,00). Programa: 0010|Módulo PPA/LDO > Programas "
                                          "PPA > Ações"),
                           QStringLiteral("ERRO|AMP2016.TXT|Unidade Medida|3|Referência inválida à Tabela de Unidade "
                                          "de Medida do TCE. Programa: 0020 Ação: 2.004|Módulo Compras > Cadastros "
                                          "Auxiliares > Unidades de Medida dos Produtos > Campo Código TCE")}));
    // The AMP mark is recorded after a run that wrote actions; the empty run in the last test
    // leaves it unset.
    EXPECT_TRUE(m_engine->state().marks.contains(QStringLiteral("AMP")));
}

TEST_F(PlanningActions, AmpKeepsItsActionsForTheExpenseFile)
{
    // A file that is not XML is left at the table's path beforehand, so the rows read back
    // afterwards must come from this run alone.
    QFile earlier(generation::AmpDspTable::filePath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("of an earlier run");
    earlier.close();

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("AMP"));

    platform::ClientDataSet kept;
    // The table is read from the data folder by file name, and each row is flattened to its cells
    // joined by |.
    kept.loadFromFile(m_dataFolder + QStringLiteral("AMP_DSP.XML"));
    QStringList rows;
    for (kept.first(); !kept.eof(); kept.next()) {
        QStringList cells;
        for (int i = 0; i < kept.fieldCount(); ++i)
            cells.append(kept.field(i).asString());
        rows.append(cells.join(u'|'));
    }
    EXPECT_EQ(kept.fieldNames(),
              (QStringList{QStringLiteral("CODPROGRAMA"), QStringLiteral("CODORGAO"), QStringLiteral("CODUNIDADE"),
                           QStringLiteral("CODFUNCAO"), QStringLiteral("CODSUBFUNCAO"), QStringLiteral("NATUREZAACAO"),
                           QStringLiteral("NROPROJATIV"), QStringLiteral("RECURSO1"), QStringLiteral("RECURSO2"),
                           QStringLiteral("RECURSO3"), QStringLiteral("RECURSO4")}));
    // The kept rows hold the same resources as the AMP lines, including alteration 2 and the
    // negative -1250. Their numbers are plain, 850,5 rather than 000000000850,50, and organ and
    // unit are unpadded, 3 and 2.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0010|3|2|10|301|1|001|5000|0|-1250|0"),
                                 QStringLiteral("0010|3|2|10|301|2|001|1000|1100|1500|1600"),
                                 QStringLiteral("0020|1|1|12|361|2|004|0|0|800|850,5")}));
}

TEST_F(PlanningActions, AmpChecksFunctionsAndSubfunctionsAgainstTheCourtsTables)
{
    // Replaces the seeded actions with one action of entity 1 for programme 0030, which
    // TABPROGRAMA lacks. The action has function 99, subfunction 999 and activity 2004, whose unit
    // is unknown.
    exec(QStringLiteral("DELETE FROM PPA_ACOES"));
    insertAction(1, 1, "NV", 1, "0030", "99", "999", "2004", {1, 1, 1, 1}, {1, 1, 1, 1});

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("AMP"));

    const QString correcao =
        QStringLiteral("|Altere para um código válido conforme PORTARIA Nº 42, DE 14 DE ABRIL DE 1999.");
    EXPECT_EQ(logRows(),
              (QStringList{QStringLiteral("ERRO|AMP2016.TXT|Unidade Medida|1|Referência inválida à Tabela de Unidade "
                                          "de Medida do TCE. Programa: 0030 Ação: 2.004|Módulo Compras > Cadastros "
                                          "Auxiliares > Unidades de Medida dos Produtos > Campo Código TCE"),
                           QStringLiteral("ERRO|AMP2016.TXT|Código Função|1|O código 99 de Função não existe na tabela "
                                          "oficial do TCE. Programa: 0030") +
                               correcao,
                           QStringLiteral("ERRO|AMP2016.TXT|Código Sub Função|1|O código 999 de Sub Função não existe "
                                          "na tabela oficial do TCE. Programa: 0030") +
                               correcao}));
    // The file is still expected to be written, with 608-wide lines, despite the errors.
    EXPECT_TRUE(wellFormed(QStringLiteral("AMP2016.TXT"), 608, true));
}

TEST_F(PlanningActions, AmpWithoutActionsIsItsTrailerAndLeavesTheExpenseChecksOff)
{
    // With no actions at all, AMP2016.TXT holds only the trailer, numbered 000001.
    exec(QStringLiteral("DELETE FROM PPA_ACOES"));

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("AMP"));

    EXPECT_TRUE(sameBytes(file(QStringLiteral("AMP2016.TXT")), trailer(608, "000001")));
    EXPECT_FALSE(m_engine->state().marks.contains(QStringLiteral("AMP")));
}
