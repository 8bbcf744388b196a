/*
 * Tests the import of responsible persons into RESPONSAVEIS from three sources. The first is the
 * phone and address texts, split into area code, number and house number. The second is the entity
 * table TABEMPRESA, which yields one person per filled role group and is undone whole on failure.
 * The third is last year's database, where pairs already present are skipped, taken codes are
 * renumbered and the mandate is set from the year. Results are compared as pipe-joined rows read
 * back through linhas.
 */
#include "configuration/Responsaveis.h"

#include "db/TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using testsupport::TestDatabase;

// Runs the query and turns each row into its cells joined by '|', with NULL written as "null" and
// every value trimmed, so fixed-width padding never changes a comparison; a row (1, 'ANA   ',
// NULL) becomes "1|ANA|null".
QStringList linhas(platform::db::Connection& c, const QString& sql)
{
    auto q = c.query(sql);
    q.execute();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells.append(q.isNull(i) ? QStringLiteral("null") : q.value(i).toString().trimmed());
        out.append(cells.join(u'|'));
    }
    return out;
}

// The house number is every digit of the text, in order: "AV. 7 DE SETEMBRO, 45" gives "745", and
// a text without digits gives a null string. A phone too short for an area code leaves its one
// digit as the code and the number empty.
TEST(Responsaveis, PhoneAndHouseNumberFromTheEntityTexts)
{
    struct Caso
    {
        const char* fone;
        const char* ddd;
        const char* numero;
    } casos[] = {
        {"(12) 3456-7890", "12", "34567890"},
        {"12 93456-7890", "12", "934567890"},
        {"", "", ""},
        {"1", "1", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(configuration::dddDoTelefone(QString::fromUtf8(c.fone)), QString::fromUtf8(c.ddd)) << c.fone;
        EXPECT_EQ(configuration::numeroDoTelefone(QString::fromUtf8(c.fone)), QString::fromUtf8(c.numero)) << c.fone;
    }
    EXPECT_EQ(configuration::numeroDoEndereco(QStringLiteral("RUA DAS FLORES, 1234")), QStringLiteral("1234"));
    EXPECT_EQ(configuration::numeroDoEndereco(QStringLiteral("AV. 7 DE SETEMBRO, 45")), QStringLiteral("745"));
    EXPECT_EQ(configuration::numeroDoEndereco(QStringLiteral("PRAÇA DA MATRIZ")), QString());
}

// Entity 1 fills both the accountant and the manager groups, while entity 2 has only its name and
// adds nobody, so two persons come in. Codes run 1 and 2 with the accountant first. The manager's
// "1299998888" splits into area code 12 and number 99998888.
TEST(Responsaveis, EntityTableGivesOnePersonPerNamedRoleGroup)
{
    TestDatabase db;
    db.insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA"}, {"NOME_CONT", "ANA CONTADORA"},
                             {"CARGO_CONTADOR", "CONTADORA"}, {"CPF_CONT", "111.444.777-35"},
                             {"RG_CONT", "12345"}, {"RG_EMISSOR_CONT", "SSP"},
                             {"END_CONT", "RUA DAS FLORES, 1234"}, {"BAIRRO_CONT", "CENTRO"},
                             {"CEP_CONT", "12345-678"}, {"CIDADE_CONT", "TESTE"}, {"UF_CONT", "QV"},
                             {"FONE_CONT", "(12) 3456-7890"}, {"EMAIL_CONT", "ana@teste.gov"},
                             {"FILIACAO_CONT", "MARIA"}, {"INIMANDATO_CONTADOR", QDate(2013, 1, 1)},
                             {"FIMMANDATO_CONTADOR", QDate(2016, 12, 31)}, {"CRC_CONT", "QV-1234"},
                             {"UF_CRC_CONT", "QV"}, {"NOME_GESTOR", "JOSÉ PREFEITO"}, {"CARGO_GESTOR", "PREFEITO"},
                             {"FONE_GESTOR", "1299998888"}});
    db.insert("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA"}});
    const auto r = configuration::importarResponsaveisDasEntidades(db.connection());
    EXPECT_FALSE(r.erro.has_value());
    EXPECT_EQ(r.importados, 2);
    EXPECT_EQ(linhas(db.connection(),
                     "SELECT EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, "
                     "BAIRRO, CEP, MUNICIPIO, ESTADO, DDDFONE, FONE, FILIACAO, EMAIL, DATA_INICIO, DATA_FIM, CRC, "
                     "UF_CRC, MATRICULA, COMPLEMENTO, ATIVO FROM RESPONSAVEIS ORDER BY CODIGO"),
              QStringList({"1|1|ANA CONTADORA|CONTADORA|CONTADOR|12345|SSP|111.444.777-35|RUA DAS FLORES, 1234|"
                           "1234|CENTRO|12345-678|TESTE|QV|12|34567890|MARIA|ana@teste.gov|2013-01-01|2016-12-31|"
                           "QV-1234|QV|null|null|null",
                           "1|2|JOSÉ PREFEITO|PREFEITO|GESTOR|null|null|null|null|null|null|null|null|null|12|"
                           "99998888|null|null|null|null|null|null|null|null|null"}));
    // A registry with a person is left alone.
    EXPECT_EQ(configuration::importarResponsaveisDasEntidades(db.connection()).importados, 0);
    EXPECT_EQ(linhas(db.connection(), "SELECT COUNT(*) FROM RESPONSAVEIS"), QStringList({"2"}));
}

// The trigger refuses only the manager, so the accountant's insert has already run when the import
// fails; a count of 0 shows both were undone together. The registry is then empty again, so the
// next try imports both.
TEST(Responsaveis, FailedEntityImportLeavesTheRegistryEmptyForTheNextTry)
{
    TestDatabase db;
    db.insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME_CONT", "ANA"}, {"NOME_GESTOR", "JOSÉ"}});
    // The second person is refused by the database.
    db.connection().executeImmediate(
        "CREATE EXCEPTION E_RECUSA 'recusado'");
    db.connection().executeImmediate("CREATE TRIGGER T_RECUSA FOR RESPONSAVEIS BEFORE INSERT AS BEGIN "
                                     "IF (NEW.TIPO_RELAT = 'GESTOR') THEN EXCEPTION E_RECUSA; END");
    const auto r = configuration::importarResponsaveisDasEntidades(db.connection());
    EXPECT_TRUE(r.erro.has_value());
    EXPECT_EQ(linhas(db.connection(), "SELECT COUNT(*) FROM RESPONSAVEIS"), QStringList({"0"}));
    db.connection().executeImmediate("DROP TRIGGER T_RECUSA");
    EXPECT_EQ(configuration::importarResponsaveisDasEntidades(db.connection()).importados, 2);
}

// Each test gets two databases, the current year and last year. pessoa adds a manager whose
// mandate starts in 2013 with no end date.
class ExercicioAnterior : public ::testing::Test
{
protected:
    void pessoa(TestDatabase& db, int empresa, int codigo, const char* nome)
    {
        db.insert("RESPONSAVEIS", {{"EMPRESA", empresa}, {"CODIGO", codigo}, {"NOME", nome},
                                   {"TIPO_RELAT", "GESTOR"}, {"DATA_INICIO", QDate(2013, 1, 1)}});
    }
    TestDatabase m_atual;
    TestDatabase m_anterior;
};

// Previous (1,1) is skipped because the same entity and code exist now. Previous (1,2) finds code
// 2 held by entity 2, so it is stored as 3. Previous (3,7) keeps 7, which is free. Only the 2
// imported rows get the mandate 2016-01-01 to 2016-12-31; the existing rows keep their dates.
TEST_F(ExercicioAnterior, SkipsExistingPairsRenumbersTakenCodesAndSetsTheMandate)
{
    pessoa(m_atual, 1, 1, "JÁ AQUI");
    pessoa(m_atual, 2, 2, "OUTRA ENTIDADE");
    pessoa(m_anterior, 1, 1, "MESMO PAR");
    pessoa(m_anterior, 1, 2, "CÓDIGO TOMADO");
    pessoa(m_anterior, 3, 7, "NOVA");
    const int n = configuration::importarResponsaveisDoExercicioAnterior(m_atual.connection(),
                                                                        m_anterior.connection(), false, 2016);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(linhas(m_atual.connection(),
                     "SELECT EMPRESA, CODIGO, NOME, DATA_INICIO, DATA_FIM FROM RESPONSAVEIS ORDER BY CODIGO"),
              QStringList({"1|1|JÁ AQUI|2013-01-01|null", "2|2|OUTRA ENTIDADE|2013-01-01|null",
                           "1|3|CÓDIGO TOMADO|2016-01-01|2016-12-31", "3|7|NOVA|2016-01-01|2016-12-31"}));
}

// With deletion asked first, the refusal of the second person throws. FICA is still there, so the
// delete and the first insert were undone with it. Once the trigger is dropped, the same call
// replaces FICA with codes 5 and 6 as they were last year.
TEST_F(ExercicioAnterior, DeletingFirstAndARefusalMidwayKeepEveryone)
{
    pessoa(m_atual, 1, 1, "FICA");
    pessoa(m_anterior, 1, 5, "PRIMEIRA");
    pessoa(m_anterior, 1, 6, "RECUSADA");
    m_atual.connection().executeImmediate("CREATE EXCEPTION E_RECUSA 'recusado'");
    m_atual.connection().executeImmediate("CREATE TRIGGER T_RECUSA FOR RESPONSAVEIS BEFORE INSERT AS BEGIN "
                                          "IF (NEW.NOME = 'RECUSADA') THEN EXCEPTION E_RECUSA; END");
    EXPECT_THROW(configuration::importarResponsaveisDoExercicioAnterior(m_atual.connection(),
                                                                        m_anterior.connection(), true, 2016),
                 platform::db::DatabaseError);
    EXPECT_EQ(linhas(m_atual.connection(), "SELECT CODIGO, NOME FROM RESPONSAVEIS"), QStringList({"1|FICA"}));
    m_atual.connection().executeImmediate("DROP TRIGGER T_RECUSA");
    EXPECT_EQ(configuration::importarResponsaveisDoExercicioAnterior(m_atual.connection(),
                                                                     m_anterior.connection(), true, 2016),
              2);
    EXPECT_EQ(linhas(m_atual.connection(), "SELECT CODIGO, NOME FROM RESPONSAVEIS ORDER BY CODIGO"),
              QStringList({"5|PRIMEIRA", "6|RECUSADA"}));
}

} // namespace
