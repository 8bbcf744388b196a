/*
 * Tests the demo generator from its helpers up: the seeded Random against published splitmix64
 * outputs, the CNPJ and CPF builders against known check digits, and then whole generated
 * databases. The database tests run demo::fillDatabase with a seed and a scale on a fresh
 * TestDatabase. They either compare text dumps of the tables, to show that the seed decides the
 * rows, or they query counts and fields of the municipality, its entities, responsible persons,
 * works and procurement publications. Tax numbers read back are checked with validCnpj and
 * validCpf.
 */
#include "demo/DemoData.h"

#include "TaxNumberRules.h"
#include "db/TestDatabase.h"
#include "demo/Random.h"
#include "demo/TaxNumbers.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using demotest::validCnpj;
using demotest::validCpf;
using testsupport::TestDatabase;

namespace {

// Builds a throw-away database for one seed and scale and returns the dump of its tables, so two
// runs compare as plain strings.
QString demoDump(std::uint64_t seed, int scale)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {seed, scale});
    return testsupport::dumpTables(db.connection());
}

// Runs a one-value query and returns its first column as an int; a query with no row is recorded
// as a failure without stopping the test.
int count(platform::db::Connection& c, const QString& sql)
{
    auto q = c.query(sql);
    q.execute();
    EXPECT_TRUE(q.next());
    return q.value(0).toInt();
}

} // namespace

TEST(DemoRandom, IsSplitmix64)
{
    // The first outputs of splitmix64 from seed 0, as published with the algorithm.
    demo::Random r(0);
    // These three values pin the sequence, so a change to Random shows here and not only as
    // changed dumps further down.
    EXPECT_EQ(r.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(r.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(r.next(), 0x06C45D188009454FULL);
}

TEST(DemoTaxNumbers, CheckDigits)
{
    EXPECT_EQ(demo::cnpjFrom(QStringLiteral("112223330001")), QStringLiteral("11.222.333/0001-81"));
    // Worked first digit: 111444777 weighted 10 down to 2 sums to 162, 162 mod 11 is 8, and 11 − 8
    // gives 3. The second digit weights the ten digits 11 down to 2, which sums to 204; 204 mod 11
    // is 6, giving 5.
    EXPECT_EQ(demo::cpfFrom(QStringLiteral("111444777")), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(demo::cpfFrom(QStringLiteral("529982247")), QStringLiteral("529.982.247-25"));
}

TEST(DemoData, SameSeedGivesTheSameRows)
{
    const QString first = demoDump(7, 1);
    const QString second = demoDump(7, 1);
    // Guards against an empty dump, since two equal dumps prove nothing unless CADCLI was written
    // with its exercise year.
    EXPECT_TRUE(first.contains(QStringLiteral("== CADCLI\n")));
    EXPECT_TRUE(first.contains(QStringLiteral("MEXER='2016'")));
    EXPECT_EQ(first, second);
}

TEST(DemoData, AnotherSeedGivesOtherRows)
{
    EXPECT_NE(demoDump(7, 1), demoDump(8, 1));
}

TEST(DemoData, AMunicipalityOfTheExercise2016ThatTheStartUpAccepts)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {2016, 1});
    auto& c = db.connection();
    auto client = c.query(QStringLiteral("SELECT MEXER, EST, CGC, CLNT1, TCEQV_ZIPAR, TCEQV_EXTRA FROM CADCLI"));
    client.execute();
    ASSERT_TRUE(client.next());
    EXPECT_EQ(client.value(0).toString(), QStringLiteral("2016"));
    EXPECT_EQ(client.value(1).toString(), QStringLiteral("QV"));
    EXPECT_TRUE(validCnpj(client.value(2).toString())) << client.value(2).toString().toStdString();
    EXPECT_TRUE(client.value(3).toString().startsWith(QStringLiteral("PREFEITURA MUNICIPAL DE ")));
    // TCEQV_ZIPAR is accepted as either the text "0" or "1".
    EXPECT_TRUE(QStringList({QStringLiteral("0"), QStringLiteral("1")}).contains(client.value(4).toString()));
    EXPECT_FALSE(client.next());

    EXPECT_EQ(count(c, QStringLiteral("SELECT MIN(NROSCRIPT) FROM VERSAO")), 10515);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")), 3);
    // Of the three entities exactly one has TIPO_TCE 1, and the next line requires their CODAUDESP
    // values to be all different.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO_TCE = 1")), 1);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(DISTINCT CODAUDESP) FROM TABEMPRESA")), 3);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM CONFIG_KLAV WHERE MODULO = 'CONTAS' AND "
                                      "PARAMETRO IN ('RECEITA_DETALHE', 'CTA_PAG_DESCO')")),
              2);
    // Every sheet's type exists, and the remainders' sheets have none.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM EXTRA E WHERE E.COD_TIPOEXTRA IS NOT NULL AND NOT EXISTS "
                                      "(SELECT 1 FROM TIPO_EXTRA T WHERE T.CODIGO = E.COD_TIPOEXTRA)")),
              0);
    // Sheets whose BALCO starts with 3211 are the remainders' sheets and must leave COD_TIPOEXTRA
    // null.
    EXPECT_EQ(
        count(c, QStringLiteral("SELECT COUNT(*) FROM EXTRA WHERE BALCO LIKE '3211%' AND COD_TIPOEXTRA IS NOT NULL")),
        0);
    EXPECT_GT(count(c, QStringLiteral("SELECT COUNT(*) FROM TCEQV_TIPOEXTRA")), 0);

    auto entities = c.query(QStringLiteral("SELECT CGC FROM TABEMPRESA ORDER BY EMPRESA"));
    entities.execute();
    while (entities.next())
        EXPECT_TRUE(validCnpj(entities.value(0).toString())) << entities.value(0).toString().toStdString();
}

// The same seed 5 runs at scales 1 and 4; the larger run must hold more than 30 EXTRA rows above
// the smaller one.
TEST(DemoData, ALargerScaleKeepsMoreSheets)
{
    TestDatabase small;
    demo::fillDatabase(small.connection(), {5, 1});
    TestDatabase large;
    demo::fillDatabase(large.connection(), {5, 4});
    EXPECT_GT(count(large.connection(), QStringLiteral("SELECT COUNT(*) FROM EXTRA")),
              count(small.connection(), QStringLiteral("SELECT COUNT(*) FROM EXTRA")) + 30);
}

TEST(DemoData, EveryEntityHasItsFiveResponsiblePersonsAndTheFundAndPrefectureTheirWorks)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {2016, 1});
    auto& c = db.connection();
    // One person per role and entity, with every field the monthly files ask for.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")), 15);
    // 3 entities × 5 roles gives 15. With 15 rows in all, 15 distinct entity-and-role
    // concatenations prove that no entity lacks a role or has one twice.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(DISTINCT EMPRESA || TIPO_RELAT) FROM RESPONSAVEIS WHERE TIPO_RELAT "
                                      "IN ('GESTOR', 'ORDENADOR', 'CONTADOR', 'CONTROLE INTERNO', 'SETOR JURIDICO')")),
              15);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS WHERE CPF IS NULL OR NOME IS NULL OR "
                                      "CARGO IS NULL OR EMAIL IS NULL OR ENDERECO IS NULL OR NUMERO IS NULL OR "
                                      "BAIRRO IS NULL OR MUNICIPIO IS NULL OR ESTADO IS NULL OR CEP IS NULL OR "
                                      "DATA_INICIO IS NULL OR DATA_FIM IS NULL OR PROVIMENTO IS NULL")),
              0);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS WHERE TIPO_RELAT IN ('CONTADOR', "
                                      "'SETOR JURIDICO') AND (CRC IS NULL OR UF_CRC IS NULL)")),
              0);
    // A person provided through a third-party company needs that company's CNPJ, which the loop
    // below also validates.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS WHERE PROVIMENTO = 'TERC. PESSOA JURIDICA' "
                                      "AND CNPJ_EMPRESA_TERC IS NULL")),
              0);
    auto people = c.query(QStringLiteral("SELECT CPF, CNPJ_EMPRESA_TERC FROM RESPONSAVEIS"));
    people.execute();
    while (people.next()) {
        EXPECT_TRUE(validCpf(people.value(0).toString())) << people.value(0).toString().toStdString();
        // CNPJ_EMPRESA_TERC is optional, so only the values present are checked.
        if (!people.isNull(1)) {
            EXPECT_TRUE(validCnpj(people.value(1).toString())) << people.value(1).toString().toStdString();
        }
    }

    // Works of the fund (3) and of the prefecture (1), each followed by an inspector.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM CADOBRA WHERE EMPRESA = 3")), 2);
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM CADOBRA WHERE EMPRESA = 1")), 1);
    // Counts works with no inspector link that resolves to a CADFISCAL row; zero means each work
    // has at least one inspector.
    EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM CADOBRA O WHERE NOT EXISTS (SELECT 1 FROM CADOBRAFISCAL F "
                                      "JOIN CADFISCAL P ON P.CODIGO = F.NUMFISCAL WHERE F.NUMOBRA = O.SEQUENCIAL)")),
              0);
    auto inspectors = c.query(QStringLiteral("SELECT CPF FROM CADFISCAL"));
    inspectors.execute();
    while (inspectors.next())
        EXPECT_TRUE(validCpf(inspectors.value(0).toString())) << inspectors.value(0).toString().toStdString();
}

// The procurement publications store their vehicle as the publications
// registry's list stores it ("1" and "2" for the Union's and the state's
// gazettes, the other vehicles by their text), so that the registry shows
// every row and edits it without "Tipo Obrigatório!".
TEST(DemoData, PublicationsStoreTheVehiclesOfTheRegistrysList)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {2016, 1});
    const QStringList lista{QStringLiteral("1"),
                            QStringLiteral("2"),
                            QStringLiteral("Diário Oficial do Município"),
                            QStringLiteral("Jornal de Grande Circulação"),
                            QStringLiteral("Jornal Regional"),
                            QStringLiteral("Quadro de Aviso"),
                            QStringLiteral("Outros")};
    auto q = db.connection().query(QStringLiteral("SELECT NUMLIC, CODPUBL, TIPOPUBL FROM PUBLICLIC ORDER BY 1, 2"));
    q.execute();
    int publicacoes = 0;
    while (q.next()) {
        ++publicacoes;
        // Trimmed so that trailing spaces stored with the vehicle do not fail the match; a failure
        // names the procurement number and the publication code.
        EXPECT_TRUE(lista.contains(q.value(2).toString().trimmed()))
            << q.value(0).toString().toStdString() << "/" << q.value(1).toString().toStdString() << ": "
            << q.value(2).toString().toStdString();
    }
    // At least 25 rows, so the check above runs over generated publications and not over an empty
    // table.
    EXPECT_GE(publicacoes, 25);
}
