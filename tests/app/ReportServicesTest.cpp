// The data module's services to the statements: the report header, entity
// groups and the signature file.
#include "app/ReportServices.h"

#include "ReportInstallation.h"
#include "app/TrataErros.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"

#include <QFileInfo>

using platform::ClientDataSet;
using platform::FieldType;
using platform::MessageButton;
using platform::ModalResult;

namespace {

// Fixture on reporttest::Installation. The tests use its sql, insertClient, m_dataFolder,
// m_prompter and m_db. Its helpers write entities and groups straight into the tables and read
// back what the services leave in the data module.
class ReportServices : public reporttest::Installation
{
protected:
    // The CGC and the address are built from the entity number, which is padded to two digits in
    // the CGC: entity 2 gets "98.765.432/0001-02" and "RUA 2". codTce defaults to an empty
    // QVariant, and entity 4 is the case that uses it.
    void insertEntity(int empresa, const QString& nome, const QString& mnome, const QVariant& codTce = {})
    {
        sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, CGC, ENDERECO, COD_TCE) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {empresa, nome, mnome, QStringLiteral("98.765.432/0001-%1").arg(empresa, 2, 10, QLatin1Char('0')),
             QStringLiteral("RUA %1").arg(empresa), codTce});
    }

    void insertGroup(int grupo, const QList<int>& empresas)
    {
        sql(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (?, ?)"),
            {grupo, QStringLiteral("GRUPO %1").arg(grupo)});
        for (int e : empresas)
            sql(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (?, ?)"), {grupo, e});
    }

    // Returns the name, address and CNPJ of the single row in DM->Cabecalho, in the order the
    // cases list them. The count check does not stop the test, so a wrong count is reported
    // together with the fields.
    QStringList header()
    {
        ClientDataSet& c = app::DM->Cabecalho;
        EXPECT_EQ(c.recordCount(), 1);
        return {c.fieldByName("NOME_ENTIDADE").asString(), c.fieldByName("ENDERECO_ENTIDADE").asString(),
                c.fieldByName("CNPJ_ENTIDADE").asString()};
    }

    QString signatureFile() const { return m_dataFolder + QStringLiteral("ASSINATURA_RELATORIO.XML"); }

    // The entity reads "12" although the signature test passes "0012", so the prompt shows the
    // code without its leading zeros. The lines are broken with "\r".
    const QString m_question =
        QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"12\" \rDeseja definir as assinaturas "
                       "agora?\r\rObs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas.");
};

} // namespace

// Only MNOME "T" gives the entity's own name, address and CNPJ. Entity 1 (MNOME "N"), code 0 and
// the absent 99 all fall back to the client row from insertClient. A non-blank COD_TCE is appended
// as "  (Cód. TCE - 4455)"; blanks only, or no code at all, leave the name bare.
TEST_F(ReportServices, RetornaEntidadeTakesTheEntitysOwnDataOnlyWhenItPrintsItsOwnName)
{
    insertClient();
    insertEntity(1, QStringLiteral("PREFEITURA DE SANTA LUZIA"), QStringLiteral("N"));
    insertEntity(2, QStringLiteral("CÂMARA MUNICIPAL"), QStringLiteral("T"), QStringLiteral("4455"));
    insertEntity(3, QStringLiteral("FUNDO DE SAÚDE"), QStringLiteral("T"), QStringLiteral("   "));
    insertEntity(4, QStringLiteral("FUNDO DE EDUCAÇÃO"), QStringLiteral("T"));
    const QStringList client{QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"),
                             QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"), QStringLiteral("12.345.678/0001-90")};
    const struct
    {
        int entidade;
        QStringList expected;
    } cases[] = {
        {2, {QStringLiteral("CÂMARA MUNICIPAL  (Cód. TCE - 4455)"), "RUA 2", "98.765.432/0001-02"}},
        {3, {QStringLiteral("FUNDO DE SAÚDE"), "RUA 3", "98.765.432/0001-03"}},
        {4, {QStringLiteral("FUNDO DE EDUCAÇÃO"), "RUA 4", "98.765.432/0001-04"}},
        {1, client},
        {0, client},
        {99, client},
    };
    // All cases share one dataset and run in this order, so each call must replace the header row
    // rather than add to it: header() expects exactly one row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entidade);
        app::Retorna_Entidade(c.entidade);
        EXPECT_EQ(header(), c.expected);
    }
}

// ACHA_GRUPO gives one positional "?" per member, with the values in member order. namedSql
// numbers the same slots from 1 under a prefix, so members 1, 2, 3 give "(:EMP1,:EMP2,:EMP3) ". A
// group without members gives empty text in both forms and isEmpty() true.
TEST_F(ReportServices, AchaGrupoGivesTheMembersAsBoundValues)
{
    insertGroup(5, {1, 2, 3});
    insertGroup(6, {});

    const app::ListaEntidades grupo = app::ACHA_GRUPO(QStringLiteral("5"));
    EXPECT_EQ(grupo.sql, QStringLiteral("(?,?,?) "));
    EXPECT_EQ(grupo.values, (QVariantList{1, 2, 3}));
    EXPECT_EQ(grupo.namedSql(QStringLiteral("EMP")), QStringLiteral("(:EMP1,:EMP2,:EMP3) "));

    const app::ListaEntidades vazio = app::ACHA_GRUPO(QStringLiteral("6"));
    EXPECT_TRUE(vazio.isEmpty());
    EXPECT_EQ(vazio.sql, QString());
    EXPECT_EQ(vazio.namedSql(QStringLiteral("EMP")), QString());
}

TEST_F(ReportServices, AchaGrupoListSelectsTheMembersInAStatementsQuery)
{
    for (int e = 1; e <= 4; ++e)
        insertEntity(e, QStringLiteral("ENTIDADE %1").arg(e), QStringLiteral("T"));
    insertGroup(5, {2, 4});
    const app::ListaEntidades grupo = app::ACHA_GRUPO(QStringLiteral("5"));

    ClientDataSet& relatorio = app::DM->CdsAux2;
    // The trailing space in namedSql's text is what keeps the list apart from "ORDER BY".
    relatorio.setCommandText(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA IN ") +
                             grupo.namedSql(QStringLiteral("EMP")) + QStringLiteral("ORDER BY EMPRESA"));
    // The prefix must be the one given to namedSql, so that :EMP1 and :EMP2 receive 2 and 4.
    // Binding happens before open.
    grupo.bind(relatorio.params(), QStringLiteral("EMP"));
    relatorio.open();
    QVariantList found;
    for (relatorio.first(); !relatorio.eof(); relatorio.next())
        found << relatorio.fieldByName("EMPRESA").value();
    EXPECT_EQ(found, (QVariantList{2, 4}));

    auto query = m_db->query(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA WHERE EMPRESA IN ") + grupo.sql);
    query.execute(grupo.values);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 2);
}

// Both functions turn the group code into a number first. Extra words, quotes and an empty string
// each throw ConversionError, while blanks around a number pass, as " 5 " shows.
TEST_F(ReportServices, AGroupCodeThatIsNotANumberNeverReachesTheStatement)
{
    insertGroup(5, {1, 2});
    for (const QString& typed :
         {QStringLiteral("5 OR 1=1"), QStringLiteral("5'; DELETE FROM TABEMPREL; --"), QStringLiteral("")}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_THROW(app::ACHA_GRUPO(typed), platform::ConversionError);
        EXPECT_THROW(app::ACHA_GRUPO_XML(QStringLiteral("COD_EMPRESA"), typed), platform::ConversionError);
    }
    EXPECT_EQ(app::ACHA_GRUPO(QStringLiteral(" 5 ")).values, (QVariantList{1, 2}));
}

// ACHA_GRUPO_XML gives one quoted equality per member, joined by OR inside parentheses. A group
// without members gives an empty string.
TEST_F(ReportServices, AchaGrupoXmlFiltersAnInMemoryTableOnTheMembers)
{
    insertGroup(5, {1, 12});
    insertGroup(6, {});

    const QString filtro = app::ACHA_GRUPO_XML(QStringLiteral("COD_EMPRESA"), QStringLiteral("5"));
    EXPECT_EQ(filtro, QStringLiteral("( (COD_EMPRESA = '1' )  OR (COD_EMPRESA = '12' ) )"));
    EXPECT_EQ(app::ACHA_GRUPO_XML(QStringLiteral("COD_EMPRESA"), QStringLiteral("6")), QString());

    ClientDataSet assinaturas(QStringLiteral("CdsAssinatura"));
    assinaturas.fieldDefs().add(QStringLiteral("COD_EMPRESA"), FieldType::String, 6);
    assinaturas.createDataSet();
    for (const char* codigo : {"1", "2", "12", "121"})
        assinaturas.appendRecord({QString::fromLatin1(codigo)});
    assinaturas.setFilter(filtro);
    // The filter acts once setFiltered is on. "2" and "121" are dropped while "1" and "12" stay,
    // so each member is an exact match, not a prefix.
    assinaturas.setFiltered(true);
    QStringList kept;
    for (assinaturas.first(); !assinaturas.eof(); assinaturas.next())
        kept << assinaturas.fieldByName("COD_EMPRESA").asString();
    EXPECT_EQ(kept, (QStringList{"1", "12"}));

    // A field name carrying parentheses and an OR is refused with platform::Error rather than
    // being put into the expression.
    EXPECT_THROW(app::ACHA_GRUPO_XML(QStringLiteral("COD_EMPRESA) OR (1 = 1"), QStringLiteral("5")), platform::Error);
}

// With no file present, the check writes an empty signature file of sixteen fields, asks the
// question, and on No returns true. The field loop samples strings of 6, 200 and 20 characters, a
// boolean and an integer.
TEST_F(ReportServices, VerificaAssinaturaCreatesTheMissingFileEmptyAndAsks)
{
    ASSERT_FALSE(QFileInfo::exists(signatureFile()));
    m_prompter.queue(ModalResult::No);

    EXPECT_TRUE(app::VerificaAssinatura(QStringLiteral("0012")));

    ASSERT_TRUE(QFileInfo::exists(signatureFile()));
    ClientDataSet lido(QStringLiteral("lido"));
    lido.loadFromFile(signatureFile());
    EXPECT_EQ(lido.recordCount(), 0);
    EXPECT_EQ(lido.fieldNames(),
              (QStringList{"COD_EMPRESA", "FAZ_ESQUERDA", "NOME_ESQUERDA", "CARGO_ESQUERDA", "CPF_ESQUERDA",
                           "FAZ_CENTRO", "NOME_CENTRO", "CARGO_CENTRO", "CPF_CENTRO", "FAZ_DIREITA", "NOME_DIREITA",
                           "CARGO_DIREITA", "CPF_DIREITA", "TIPO_ESQUERDA", "TIPO_CENTRO", "TIPO_DIREITA"}));
    const struct
    {
        const char* name;
        FieldType type;
        int size;
    } fields[] = {{"COD_EMPRESA", FieldType::String, 6},   {"FAZ_ESQUERDA", FieldType::Boolean, 0},
                  {"NOME_CENTRO", FieldType::String, 200}, {"CARGO_DIREITA", FieldType::String, 200},
                  {"CPF_DIREITA", FieldType::String, 20},  {"TIPO_DIREITA", FieldType::Integer, 0}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        const platform::Field& field = lido.fieldByName(QString::fromLatin1(f.name));
        EXPECT_EQ(field.dataType(), f.type);
        if (f.size) {
            EXPECT_EQ(field.size(), f.size);
        }
    }

    ASSERT_EQ(m_prompter.count(), 1u);
    const platform::MessageRequest& box = m_prompter.last();
    EXPECT_EQ(box.caption, QStringLiteral("Definir Assinaturas?"));
    EXPECT_EQ(box.text, m_question);
    EXPECT_EQ(box.buttons, MessageButton::Yes | MessageButton::No);
    EXPECT_EQ(box.defaultButton, MessageButton::No);
}

// Yes, which means defining the signatures now, returns false. No and closing the box return true,
// and the report goes on without signatures. Each case asks once, because the file made by the
// first call still has no row for 12.
TEST_F(ReportServices, VerificaAssinaturaAnswersFalseOnlyWhenTheUserWantsToDefineThem)
{
    const struct
    {
        const char* name;
        ModalResult answer;
        bool expected;
    } cases[] = {
        {"Yes", ModalResult::Yes, false}, {"No", ModalResult::No, true}, {"closed", ModalResult::Cancel, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompter.clear();
        m_prompter.queue(c.answer);
        EXPECT_EQ(app::VerificaAssinatura(QStringLiteral("12")), c.expected);
        EXPECT_EQ(m_prompter.count(), 1u);
    }
}

TEST_F(ReportServices, VerificaAssinaturaReadsTheFileBackAndKeepsTheEntitysFilter)
{
    app::VerificaAssinatura(QStringLiteral("1"));
    ClientDataSet& assinatura = app::DM->CdsAssinatura;
    // What the signatures dialog does: the rows of two entities, saved to the file.
    assinatura.setFiltered(false);
    for (const char* codigo : {"12", "120"}) {
        // Sixteen values in the file's field order: the code, then FAZ, NOME, CARGO and CPF for
        // left, centre and right, then the three TIPO values 1, -1 and 2.
        QVariantList row{QString::fromLatin1(codigo), true, QStringLiteral("MARIA D'ÁVILA"), QStringLiteral("PREFEITA"),
                         QStringLiteral("123.456.789-09")};
        row.append(QVariantList{false, QString(), QString(), QString(), true, QStringLiteral("JOÃO"),
                                QStringLiteral("CONTADOR"), QString(), 1, -1, 2});
        assinatura.appendRecord(row);
    }
    assinatura.saveToFile(signatureFile());
    // Closing drops the rows held in memory, so the next call can only find them in the saved
    // file.
    assinatura.close();
    m_prompter.clear();

    // "0012" has to match the row "12" and not "120". Since a row exists, no box is shown and the
    // result is true.
    EXPECT_TRUE(app::VerificaAssinatura(QStringLiteral("0012")));

    EXPECT_EQ(m_prompter.count(), 0u);
    EXPECT_TRUE(assinatura.isFiltered());
    ASSERT_EQ(assinatura.recordCount(), 1);
    EXPECT_EQ(assinatura.fieldByName("COD_EMPRESA").asString(), QStringLiteral("12"));
    EXPECT_EQ(assinatura.fieldByName("NOME_ESQUERDA").asString(), QStringLiteral("MARIA D'ÁVILA"));
    EXPECT_TRUE(assinatura.fieldByName("FAZ_ESQUERDA").asBoolean());
    EXPECT_FALSE(assinatura.fieldByName("FAZ_CENTRO").asBoolean());
    EXPECT_EQ(assinatura.fieldByName("TIPO_CENTRO").asInteger(), -1);
    EXPECT_EQ(assinatura.fieldByName("TIPO_DIREITA").asInteger(), 2);
}
