/*
 * Pins the behaviour of the generation validators. It covers the court detail-code check, the
 * source-code check that logs into the engine's log, and code lookups in XML reference tables
 * under the TD directory. It also covers the organ-type check against TIPO_ORGAO.XML and the
 * old-allocation warning for commitments. Each fixture writes its data and sets the engine's file
 * name and record number, and the tests read back the log rows each call leaves. The
 * reference-table fixture calls TabelaReferencia::esquecer before and after each test, so tables
 * written by one test are not seen by another.
 */
#include "generation/Validadores.h"

#include "ChecksFixture.h"
#include "app/TrataErros.h"
#include "generation/RunCheckContext.h"
#include "generation/TabelaReferencia.h"
#include "platform/Errors.h"

#include <QFile>

namespace {

using checkstest::ChecksTest;
using checkstest::EngineOnly;
using checkstest::logRows;
using checkstest::writeTable;

TEST(ValidarDetalhamentoFR, TheCourtsDetailCodesZeroPadded)
{
    // Each case pairs a code with the expected answer, and the code is streamed on failure so the
    // failing case is named. 5 and 005 are both accepted, as are a5 and the four-character 0002;
    // 18, 75, 100 and 506 are rejected.
    const struct
    {
        const char* codigo;
        bool valido;
    } cases[] = {
        {"18", false},  {"5", true},    {"005", true}, {"000", true}, {"501", true}, {"505", true},
        {"506", false}, {"100", false}, {"074", true}, {"75", false}, {"a5", true},  {"0002", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generation::ValidarDetalhamentoFR(QString::fromLatin1(c.codigo)), c.valido) << c.codigo;
}

using VerificaFonteRecurso = EngineOnly;

TEST_F(VerificaFonteRecurso, EmptyOrShortSourcesAreLogged)
{
    // Blank input, including spaces only, is reported as empty rather than invalid. Five digits
    // and the spaced 1 00 10 are invalid, while 100100 and the dotted 1.00.1 log nothing.
    const struct
    {
        const char* fonte;
        const char* descricao; // nullptr: nothing logged
    } cases[] = {
        {"", "O código da Fonte de Recurso não pode ser vazio. Conta: \"C1\" "},
        {"   ", "O código da Fonte de Recurso não pode ser vazio. Conta: \"C1\" "},
        {"10010", "O código da Fonte de Recurso é inválido. Conta: \"C1\" "},
        {"1 00 10", "O código da Fonte de Recurso é inválido. Conta: \"C1\" "},
        {"100100", nullptr},
        {"1.00.1", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh log for each case, so rows left by the previous case are not counted.
        m_engine.criarLog();
        generation::RunCheckContext ctx(m_engine);
        // The call passes only the source and the account C1, yet the row carries EXT0616.TXT and
        // record 7, so those come from the engine the context wraps.
        generation::VerificaFonteRecurso(ctx, QString::fromLatin1(c.fonte), QStringLiteral("C1"));
        const auto rows = logRows(m_engine);
        if (!c.descricao) {
            EXPECT_TRUE(rows.empty()) << c.fonte;
            continue;
        }
        ASSERT_EQ(rows.size(), 1u) << c.fonte;
        EXPECT_EQ(rows[0].status, QStringLiteral("ERRO")) << c.fonte;
        EXPECT_EQ(rows[0].tipoArquivo, QStringLiteral("EXT0616.TXT")) << c.fonte;
        EXPECT_EQ(rows[0].arquivo, QStringLiteral("Códigos da Fonte de Recurso")) << c.fonte;
        EXPECT_EQ(rows[0].registro, 7) << c.fonte;
        EXPECT_EQ(rows[0].descricao, QString::fromUtf8(c.descricao)) << c.fonte;
        EXPECT_EQ(rows[0].resolver, QStringLiteral("Contas > Conta Corrente > Manutenção > Fonte de Recurso "))
            << c.fonte;
    }
}

class ReferenceTables : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        // Called before the tables are written and again in TearDown.
        generation::TabelaReferencia::esquecer();
        const QString td = app::CaminhoDB(QStringLiteral("TD"));
        const QStringList columns{QStringLiteral("Codigo"), QStringLiteral("Descricao")};
        // Type F takes its codes from both source tables: 00 and 14 from this one, 50 from the
        // indirect-funds table.
        writeTable(td + QStringLiteral("QV_Fontes_Recursos_2012.xml"), columns,
                   {{QStringLiteral("00"), QStringLiteral("Recursos Ordinários")},
                    {QStringLiteral("14"), QStringLiteral("SUS")}});
        writeTable(td + QStringLiteral("QV_fonte_recursos_indireta_fundos.xml"), columns,
                   {{QStringLiteral("50"), QStringLiteral("FMDCA")}});
        writeTable(td + QStringLiteral("QV_Funcao.xml"), columns, {{QStringLiteral("10"), QStringLiteral("SAÚDE")}});
        // The accounting product's installation names this one in capitals.
        writeTable(td + QStringLiteral("QV_SUBFUNCAO.XML"), columns,
                   {{QStringLiteral("301"), QStringLiteral("ATENÇÃO BÁSICA")}});
    }
    void TearDown() override
    {
        generation::TabelaReferencia::esquecer();
        ChecksTest::TearDown();
    }
};

TEST_F(ReferenceTables, CodesAreLookedUpInTheTableOfTheirKind)
{
    // F uses the two source tables, FC the function table, and SF the subfunction table. D accepts
    // any value, while an unknown type or a lowercase f finds nothing. Matching is exact: 0, and
    // 00 with a trailing space, are rejected, and 10 exists only under FC.
    const struct
    {
        const char* valor;
        const char* tipo;
        bool existe;
    } cases[] = {
        {"00", "F", true},   {"14", "F", true},       {"50", "F", true},   {"51", "F", false},  {"0", "F", false},
        {"00 ", "F", false}, {"10", "FC", true},      {"12", "FC", false}, {"301", "SF", true}, {"302", "SF", false},
        {"10", "SF", false}, {"qualquer", "D", true}, {"00", "X", false},  {"00", "f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generation::Valida_Campos_Arquivos(QString::fromLatin1(c.valor), QString::fromLatin1(c.tipo)),
                  c.existe)
            << c.tipo << " " << c.valor;
}

TEST_F(ReferenceTables, ARewrittenTableIsReadAgain)
{
    // Reads the function table before it is rewritten, so the later true shows the rewritten file
    // is read again.
    EXPECT_FALSE(generation::Valida_Campos_Arquivos(QStringLiteral("12"), QStringLiteral("FC")));
    const QString path = app::CaminhoDB(QStringLiteral("TD")) + QStringLiteral("QV_Funcao.xml");
    writeTable(path, {QStringLiteral("Codigo"), QStringLiteral("Descricao")},
               {{QStringLiteral("10"), QStringLiteral("SAÚDE")}, {QStringLiteral("12"), QStringLiteral("EDUCAÇÃO")}});
    EXPECT_TRUE(generation::Valida_Campos_Arquivos(QStringLiteral("12"), QStringLiteral("FC")));
}

TEST_F(ReferenceTables, AMissingTableIsAFileError)
{
    // The removal must succeed, or the throw below would not be tested.
    ASSERT_TRUE(QFile::remove(app::CaminhoDB(QStringLiteral("TD")) + QStringLiteral("QV_Funcao.xml")));
    // A missing table raises platform::FileError instead of answering false.
    EXPECT_THROW(generation::Valida_Campos_Arquivos(QStringLiteral("10"), QStringLiteral("FC")), platform::FileError);
}

class BuscaOrgao : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        // Organ table saved to D\TIPO_ORGAO.XML: municipality 1234 has organs 1 and 2 with types 1
        // and 2, and organ 3 belongs to municipality 9999.
        platform::ClientDataSet orgaos(QStringLiteral("Orgaos"));
        platform::FieldDefs& defs = orgaos.fieldDefs();
        defs.add(QStringLiteral("CodMunicipio"), platform::FieldType::Integer);
        defs.add(QStringLiteral("Municipio"), platform::FieldType::String, 100);
        defs.add(QStringLiteral("CodOrgao"), platform::FieldType::Integer);
        defs.add(QStringLiteral("Orgao"), platform::FieldType::String, 250);
        defs.add(QStringLiteral("CodTipoOrgao"), platform::FieldType::Integer);
        defs.add(QStringLiteral("TipoOrgao"), platform::FieldType::String, 250);
        orgaos.createDataSet();
        orgaos.appendRecord(
            {1234, QStringLiteral("CIDADE"), 1, QStringLiteral("PREFEITURA"), 1, QStringLiteral("PODER EXECUTIVO")});
        orgaos.appendRecord(
            {1234, QStringLiteral("CIDADE"), 2, QStringLiteral("CÂMARA"), 2, QStringLiteral("PODER LEGISLATIVO")});
        orgaos.appendRecord({9999, QStringLiteral("OUTRA"), 3, QStringLiteral("FUNDO"), 10,
                             QStringLiteral("FMS - FUNDO MUNICIPAL DE SAÚDE")});
        orgaos.saveToFile(app::CaminhoDB(QStringLiteral("D")) + QStringLiteral("TIPO_ORGAO.XML"));
        // Municipality the check filters on; Arq and Seq become the file name and record number of
        // each logged row.
        m_engine->context().CodMunic = QStringLiteral("1234");
        m_engine->state().Arq = QStringLiteral("ORGAO.TXT");
        m_engine->state().Seq = 3;
    }

    QStringList check(const char* entidade, const char* orgao, const char* tipo)
    {
        // A fresh log per call, so each call returns only its own rows.
        m_engine->criarLog();
        generation::RunCheckContext ctx(*m_engine);
        // The new context gets its own municipality, copied from the engine's.
        ctx.context().CodMunic = m_engine->context().CodMunic;
        const QString answer = generation::BuscaOrgao(ctx, QString::fromUtf8(entidade), QString::fromLatin1(orgao),
                                                      QString::fromLatin1(tipo));
        // Every call through this helper expects the given type back unchanged, whether or not
        // anything is logged.
        EXPECT_EQ(answer, QString::fromLatin1(tipo));
        QStringList rows;
        for (const checkstest::LogRow& r : logRows(*m_engine)) {
            EXPECT_EQ(r.tipoArquivo, QStringLiteral("ORGAO.TXT"));
            EXPECT_EQ(r.registro, 3);
            // Each row is flattened to arquivo|descricao|resolver, so a test compares whole
            // messages as one list.
            rows.append(r.arquivo + u'|' + r.descricao + u'|' + r.resolver);
        }
        return rows;
    }
};

TEST_F(BuscaOrgao, OrganTypeMustBeTheCourtsForTheMunicipality)
{
    EXPECT_EQ(check("PREFEITURA", "1", "1"), QStringList());
    // The message names the type the table holds for organ 2, here 2, next to the one given.
    EXPECT_EQ(check("CÂMARA", "2", "1"),
              QStringList(QStringLiteral("Tipo da Unidade Orçamentária|O Tipo da Unidade Orçamentária da Entidade "
                                         "\"CÂMARA\" esta diferente dos relacionados pelo TCE (Informado: \"1\" - o "
                                         "Certo: \"2\").|DUDOD > Configurações > Entidade > Campo Código do Orgão")));
    // Organ 3 belongs to another municipality: the court expects nothing.
    EXPECT_EQ(check("FUNDO", "3", "10"),
              QStringList(QStringLiteral("Tipo da Unidade Orçamentária|O Tipo da Unidade Orçamentária da Entidade "
                                         "\"FUNDO\" esta diferente dos relacionados pelo TCE (Informado: \"10\" - o "
                                         "Certo: \"\").|DUDOD > Configurações > Entidade > Campo Código do Orgão")));
    // An empty organ and type give two errors, one per field.
    EXPECT_EQ(check("FUNDO", "", ""),
              (QStringList{QStringLiteral("Código do Órgão|O código do órgão da Entidade \"FUNDO\" não pode ser "
                                          "vazio|DUDOD > Configurações > Entidade > Campo Órgão "),
                           QStringLiteral("Tipo da Unidade Orçamentária|O Tipo da Unidade Orçamentária da entidade "
                                          "\"FUNDO\" não pode ser vazio|DUDOD > Configurações > Entidade > Campo "
                                          "Órgão ")}));
    // The monthly run passes the organ as the window shows it, in two digits:
    // the organ 02 is the table's organ 2.
    EXPECT_EQ(check("CÂMARA", "02", "2"), QStringList());
    // The padded organ still finds the table's type, so a wrong type is still caught.
    EXPECT_EQ(check("CÂMARA", "02", "1").size(), 1);
    // The form with the organ type passed twice checks the same.
    m_engine->criarLog();
    generation::RunCheckContext ctx(*m_engine);
    ctx.context().CodMunic = m_engine->context().CodMunic;
    // Nothing is logged though the third argument is 9, so the check goes by the organ and the
    // last type.
    generation::BuscaOrgao(ctx, QStringLiteral("CÂMARA"), QStringLiteral("2"), QStringLiteral("9"),
                           QStringLiteral("2"));
    EXPECT_TRUE(logRows(*m_engine).empty());
}

class VerificaDotacao : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        insertClient();
        // Sheets 1 and 2 of entity 1; the commitments below point at them by FICHA.
        exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (1, 1, '321100000')"));
        exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO) VALUES (2, 1, '331900000')"));
        const QString commitment = QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC_ANT, "
                                                  "CATEC_ANT2) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Commitment 10 (2013) has both old categories; 11 (2014) lacks CATEC_ANT2; 12, on sheet
        // 2, has neither.
        exec(commitment,
             {1, 1, 10, QDate(2013, 5, 2), 100.0, QStringLiteral("3.3.90.30.00"), QStringLiteral("33903000")});
        exec(commitment, {2, 1, 11, QDate(2014, 7, 1), 100.0, QStringLiteral("3.3.90.30.00"), QVariant()});
        exec(commitment, {3, 2, 12, QDate(2014, 7, 1), 100.0, QVariant(), QVariant()});
        m_engine->criarLog();
        m_engine->context().setEntity(1);
        m_engine->state().Arq = QStringLiteral("OPS0616.TXT");
        // File name and record number that a warning row carries.
        m_engine->state().Seq = 4;
    }

    // The check as the payment-order writer makes it, naming the commitment
    // as its record shows it.
    void check(const char* empenho, const char* mostrado)
    {
        generation::RunCheckContext ctx(*m_engine);
        // Only the entity is set on the new context; the engine's log, created in SetUp, collects
        // rows across calls.
        ctx.context().entity = 1;
        // The first argument finds the commitment; the second appears in the message, as Empenho:
        // "000011".
        generation::VerificaDotacao(ctx, QString::fromLatin1(empenho), QString::fromLatin1(mostrado));
    }
};

TEST_F(VerificaDotacao, OldCommitmentsWithoutTheirOldCategoryAreWarnedAbout)
{
    check("10", "000010");
    // Commitment 10 has CATEC_ANT2, so no warning.
    EXPECT_TRUE(logRows(*m_engine).empty());

    check("11", "000011");
    // The log is not recreated between the two checks, so a single row also confirms the first
    // check added none.
    const auto rows = logRows(*m_engine);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, QStringLiteral("ADVERTENCIA"));
    EXPECT_EQ(rows[0].tipoArquivo, QStringLiteral("OPS0616.TXT"));
    EXPECT_EQ(rows[0].arquivo, QStringLiteral("Dotação de 2012"));
    EXPECT_EQ(rows[0].registro, 4);
    EXPECT_EQ(rows[0].descricao,
              QStringLiteral("Alguns Empenhos de 2012 podem ocorrer inconsistências devido a sua validade para este "
                             "periodo e será necessário parametriza-lo conforme foi declarado em 2012. Marque a opção "
                             "nesta tela \"Preservar dotação antiga\" e altere o parametro. Empenho: \"000011\""));
    EXPECT_EQ(rows[0].resolver, QStringLiteral("Este Sistema > Configurações > Categoria Economica "));
    // The warning leaves ErrosGeral at 0, so it does not count as an error.
    EXPECT_EQ(m_engine->state().ErrosGeral, 0);
}

TEST_F(VerificaDotacao, ACommitmentNotFoundIsWarnedAboutToo)
{
    // Commitment 12 lies on a sheet of the current year's allocations.
    check("12", "000012");
    // Logged once, like a commitment that lacks its old category.
    EXPECT_EQ(logRows(*m_engine).size(), 1u);
}

} // namespace
