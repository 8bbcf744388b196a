/*
 * Checks the planning files that identify the run: IDE (municipality, budget year and plan years),
 * ORGAO (entities in force), UOC (units with actions in the plan in force) and ISI (the software
 * supplier). Each test fills only the rows its writer reads, runs one writer and compares the
 * exact bytes, the log rows and, where it matters, the host's rows. The supplier identity is
 * global: tests that set it rely on TearDown to put the default back.
 */
#include "PlanningFixture.h"
#include "app/RBPrint.h"
#include "generation/SupplierIdentity.h"
#include "platform/files/ProgramInfo.h"

using namespace gentest;

namespace {

class PlanningIdentification : public PlanningTest
{
protected:
    // An empty identity is set back so that one set by an ISI test does not reach later tests.
    // TheDefaultSupplierIsTheOneThePrintServiceNames expects the default after it.
    void TearDown() override
    {
        generation::setSupplierIdentity({});
        PlanningTest::TearDown();
    }

    // The plan is added without deleting first, and the start and end are both given. Callers
    // insert it at most once per test.
    void insertPlan(int inicio, int fim)
    {
        exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, ANOINI, ANOFIM, LEI) "
                            "VALUES (1, 'PPA', 'NV', ?, ?, '1523')"),
             {inicio, fim});
    }
    // Every action shares the same program, function, subfunction and activity. Only the law, the
    // entry type ("NV" new, "IN" as used with alteration laws) and the entity vary, and these
    // decide which units UOC lists.
    void insertAction(int id, int lei, const char* tipo, int empresa)
    {
        exec(QStringLiteral("INSERT INTO PPA_ACOES (ID, CODLEI, TIPO_LANC, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, "
                            "PROJATIV) VALUES (?, ?, ?, ?, '0010', '10', '301', '2001')"),
             {id, lei, QString::fromLatin1(tipo), empresa});
    }

    // The IDE date field, as ddMMyyyy of the day the test runs.
    QString today() const { return QDate::currentDate().toString(QStringLiteral("ddMMyyyy")); }
};

// The correction text that both ORGAO and UOC give for a duplicated organ code.
const QString kOrgaoMenu = QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ");

} // namespace

// The line reads "40", the municipality 45 padded to "0045", the budget year 2016, the plan's
// first and last years, the date and sequence 000001. IDE has no trailer, so the width 32 covers
// the whole file.
TEST_F(PlanningIdentification, IdeIdentifiesTheMunicipalityTheBudgetYearAndThePlansYears)
{
    insertClient();
    insertPlan(2014, 2017);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("IDE"));

    const QByteArray expected =
        line(32, {F("40", 2), F("0045", 4), F("2016", 4), F("2014", 4), F("2017", 4), F(today(), 8), F("000001", 6)});
    EXPECT_TRUE(sameBytes(file(QStringLiteral("IDE.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
    // The host gets exactly one row for the file, marked as a success.
    ASSERT_EQ(m_host.rows.size(), 1u);
    EXPECT_EQ(m_host.rows[0].caption, QStringLiteral("IDE.TXT"));
    EXPECT_EQ(m_host.rows[0].completion->image, FileStatusImage::Sucesso);
}

TEST_F(PlanningIdentification, IdeWithoutAPlanGivesZeroYears)
{
    insertClient();

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("IDE"));

    const QByteArray expected =
        line(32, {F("40", 2), F("0045", 4), F("2016", 4), F("0000", 4), F("0000", 4), F(today(), 8), F("000001", 6)});
    EXPECT_TRUE(sameBytes(file(QStringLiteral("IDE.TXT")), expected));
}

// The municipality code (COD_MUNIC) and the budget year (MEXER) both come from the client row, so
// without it both are logged and nothing is written.
TEST_F(PlanningIdentification, IdeWithoutTheClientRowIsEmptyAndLogsBothValues)
{
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("IDE"));

    EXPECT_TRUE(sameBytes(file(QStringLiteral("IDE.TXT")), QByteArray()));
    EXPECT_EQ(logRows(),
              (QStringList{QStringLiteral("ERRO|IDE.TXT|Código do Municipio|1|O código do municipio não pode ser "
                                          "vazio|DUDOD > Configurações > Municipio > Campo Municipio"),
                           QStringLiteral("ERRO|IDE.TXT|Ano Referência LOA|1|O ano de referência LOA não pode ser "
                                          "vazio|Módulo Orçamento > Parâmetros > Orçamentário")}));
}

TEST_F(PlanningIdentification, OrgaoListsTheEntitiesStillInForceWithTheirHeadsCpf)
{
    insertClient();
    // The CPF is written without its dots and dash: "123.456.789-09" becomes "12345678909".
    insertEntity(1, QStringLiteral("PREFEITURA"), 1, 1, 1, QStringLiteral("123.456.789-09"));
    // Extinct before the exercise: not an organ of 2016.
    insertEntity(2, QStringLiteral("CÂMARA"), 2, 1, 2, QStringLiteral("98765432100"), QDate(2015, 12, 31));
    // Extinct during the exercise: still one.
    insertEntity(3, QStringLiteral("FUNDO"), 3, 1, 3, QVariant(), QDate(2016, 6, 30));

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("ORGAO"));

    const QByteArray expected = line(23, {F("10", 2), F("01", 2), F("12345678909", 11), F("01", 2), F("000001", 6)}) +
                                line(23, {F("10", 2), F("03", 2), F("00000000000", 11), F("03", 2), F("000002", 6)}) +
                                trailer(23, "000003");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("ORGAO.TXT")), expected));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "ERRO|ORGAO.TXT|CPF do Gestor|2|O número do CPF do gestor da entidade FUNDO não pode ser "
                             "vazio|DUDOD > Configurações > Entidade > Aba Autoridade > Campo CPF ")});
}

TEST_F(PlanningIdentification, OrgaoChecksTheOrganTypeAgainstTheCourtsTable)
{
    insertClient();
    insertEntity(1, QStringLiteral("PREFEITURA"), 1, 1, 1, QStringLiteral("12345678909"));
    // The organ table is written again so that organ 1 now has the court type 5 while the entity's
    // type is 1.
    writeOrgans({{QStringLiteral("1"), QStringLiteral("5")}});

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("ORGAO"));

    EXPECT_EQ(logRows(),
              QStringList{QStringLiteral("ERRO|ORGAO.TXT|Tipo da Unidade Orçamentária|1|O Tipo da Unidade "
                                         "Orçamentária da Entidade \"1\" esta diferente dos relacionados pelo TCE "
                                         "(Informado: \"1\" - o Certo: \"5\").|DUDOD > Configurações > Entidade > "
                                         "Campo Código do Orgão")});
    // The organ type written is the entity's own.
    EXPECT_TRUE(file(QStringLiteral("ORGAO.TXT")).startsWith("10011234567890901000001\r\n"));
}

// CÂMARA reuses organ 1. Only entity 1 has an action, yet UOC still reports the duplicate with the
// same text as ORGAO.
TEST_F(PlanningIdentification, ADuplicatedOrganCodeIsLoggedByOrgaoAndAgainByUoc)
{
    insertClient();
    insertPlan(2014, 2017);
    insertEntity(1, QStringLiteral("PREFEITURA"), 1, 1, 1, QStringLiteral("12345678909"));
    insertEntity(2, QStringLiteral("CÂMARA"), 1, 2, 1, QStringLiteral("12345678909"));
    insertAction(1, 1, "NV", 1);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("ORGAO"));
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("UOC"));

    const QString description = QStringLiteral("|Código do Órgão|1|Existe código de órgão Duplicado entre as "
                                               "Entidades.|") +
                                kOrgaoMenu;
    EXPECT_EQ(logRows(), (QStringList{QStringLiteral("ERRO|ORGAO.TXT") + description,
                                      QStringLiteral("ERRO|UOC2016.TXT") + description}));
}

TEST_F(PlanningIdentification, IsiIdentifiesTheSupplierAndTheProgramsVersion)
{
    generation::SupplierIdentity id;
    id.cnpj = QStringLiteral("11222333000181");
    id.nome = QStringLiteral("SISTEMAS PÚBLICOS LTDA");
    id.endereco = QStringLiteral("RUA DAS FLORES, 10");
    id.bairro = QStringLiteral("CENTRO");
    id.cidade = QStringLiteral("CAPITAL");
    id.uf = QStringLiteral("QV");
    id.cep = QStringLiteral("70000000");
    id.telefone = QStringLiteral("6130000000");
    id.email = QStringLiteral("contato@sistemas.com.br");
    id.cpfResponsavel = QStringLiteral("11144477735");
    id.nomeResponsavel = QStringLiteral("ANA SOUZA");
    id.emailResponsavel = QStringLiteral("ana@sistemas.com.br");
    id.nomeSistema = QStringLiteral("DUDOD");
    generation::setSupplierIdentity(id);
    // The version is written without its dots, padded to 10 characters.
    const QString versao = platform::programVersion().remove(u'.');

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("ISI"));

    // The fields add up to 534: 2 + 14 + 1 + 100 + 50 + 20 + 20 + 2 + 8 + 10 + 80 + 11 + 50 + 100
    // + 50 + 10 + 6. T pads the text fields with blanks. Accented letters such as "Ú" take one
    // byte each in Windows-1252.
    const QByteArray expected =
        line(534, {F("10", 2), F("11222333000181", 14), F("2", 1), T("SISTEMAS PÚBLICOS LTDA", 100),
                   T("RUA DAS FLORES, 10", 50), T("CENTRO", 20), T("CAPITAL", 20), F("QV", 2), F("70000000", 8),
                   F("6130000000", 10), T("contato@sistemas.com.br", 80), F("11144477735", 11), T("ANA SOUZA", 50),
                   T("ana@sistemas.com.br", 100), T("DUDOD", 50), T(versao, 10), F("000001", 6)}) +
        trailer(534, "000002");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("ISI2016.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningIdentification, AValueTooLongForItsFieldKeepsTheLinesWidthAndIsLogged)
{
    generation::SupplierIdentity id;
    // Only the telephone is set, with 11 digits for a 10-position field; every other field stays
    // empty.
    id.telefone = QStringLiteral("61987654321");
    generation::setSupplierIdentity(id);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("ISI"));

    const QByteArray bytes = file(QStringLiteral("ISI2016.TXT"));
    EXPECT_TRUE(wellFormed(QStringLiteral("ISI2016.TXT"), 534, true));
    // The telephone field starts at byte 217, after 2 + 14 + 1 + 100 + 50 + 20 + 20 + 2 + 8 bytes.
    // Its first 10 digits are kept.
    EXPECT_EQ(bytes.mid(217, 10), QByteArray("6198765432"));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "ERRO|ISI2016.TXT|Telefone do Fornecedor|1|O valor \"61987654321\" não cabe nas 10 "
                             "posições do campo Telefone do Fornecedor no layout do TCE; foi gravado \"6198765432\"."
                             "|Corrija o valor no cadastro de origem do campo Telefone do Fornecedor para que tenha "
                             "no máximo 10 posições.")});
}

TEST_F(PlanningIdentification, TheDefaultSupplierIsTheOneThePrintServiceNames)
{
    // With no identity set, the name is the print service's supplier name and the CNPJ has its
    // full 14 digits.
    EXPECT_EQ(generation::supplierIdentity().nome, app::supplierName());
    EXPECT_EQ(generation::supplierIdentity().cnpj.size(), 14);
}

// Entity 1 appears once even with two actions. Entity 3 counts through law 2, in force from 1
// January 2016. Entity 2's action comes from law 3, dated February, so CÂMARA is left out.
TEST_F(PlanningIdentification, UocListsTheUnitsWithActionsInThePlanInForce)
{
    insertClient();
    insertPlan(2014, 2017);
    exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTINIALT) VALUES "
                        "(2, 'ALT', 'AL', '1702', '2016-01-01')"));
    exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTINIALT) VALUES "
                        "(3, 'ALT', 'AL', '1703', '2016-02-01')"));
    insertEntity(1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO VICENTE DO OESTE - ADMINISTRAÇÃO"), 1, 1, 1);
    insertEntity(2, QStringLiteral("CÂMARA"), 2, 1, 2);
    insertEntity(3, QStringLiteral("  FUNDO MUNICIPAL DE SAÚDE"), 3, 2, 3);
    insertAction(1, 1, "NV", 1);
    insertAction(2, 1, "NV", 1);
    // Included from 1 January: counts. Included from February: not yet.
    insertAction(3, 2, "IN", 3);
    insertAction(4, 3, "IN", 2);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("UOC"));

    // Each record is "10", the organ, the unit, a 50-character name, the type and the sequence.
    // The long name is cut to its first 50 characters and, unlike ISI, no row is logged. The
    // leading blanks of "  FUNDO..." are dropped before padding.
    const QByteArray expected =
        line(64, {F("10", 2), F("01", 2), F("01", 2), F("PREFEITURA MUNICIPAL DE SÃO VICENTE DO OESTE - ADM", 50),
                  F("01", 2), F("000001", 6)}) +
        line(64, {F("10", 2), F("03", 2), F("02", 2), T("FUNDO MUNICIPAL DE SAÚDE", 50), F("03", 2), F("000002", 6)}) +
        trailer(64, "000003");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("UOC2016.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(PlanningIdentification, AnEmptyUnitCodeLogsTwoErrors)
{
    insertClient();
    insertPlan(2014, 2017);
    insertEntity(1, QStringLiteral("PREFEITURA"), 1, QVariant(), 1);
    insertAction(1, 1, "NV", 1);

    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("UOC"));

    // The missing unit is written as "00" after "10" and organ "01", and the name follows it.
    EXPECT_TRUE(file(QStringLiteral("UOC2016.TXT")).startsWith("100100PREFEITURA "));
    EXPECT_EQ(logRows(),
              (QStringList{QStringLiteral("ERRO|UOC2016.TXT|Código da Unidade|1|O código da unidade PREFEITURA não "
                                          "pode ser vazio|"),
                           QStringLiteral("ERRO|UOC2016.TXT|Código da Unidade|1|O código da unidade não pode ser "
                                          "igual a zero. |Corrigir em Configurações > Unidade Orçamentária. Orgão: "
                                          "1, Unidade: PREFEITURA")}));
}

TEST_F(PlanningIdentification, AnUntickedFileIsNotWritten)
{
    insertClient();
    // An unticked file is neither written nor given a host row, even when its writer is called
    // directly.
    m_host.setTicked(QStringLiteral("IDE"), false);
    m_engine->runWriter(GenerationType::Planejamento, QStringLiteral("IDE"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("IDE.TXT"))));
    EXPECT_TRUE(m_host.rows.empty());
}
