/*
 * Checks the identification files of the monthly run (IDE, ORGAO and ISI) byte for byte against
 * lines built with the fixture's field helpers, together with the logged errors and the host
 * window's row. Each test fills TABEMPRESA and RESPONSAVEIS through insert, runs one writer
 * through run, then reads back the file and logRows. The table-driven tests empty the tables and
 * call monthly again at the start of every case, so each case starts from its own rows and a
 * freshly prepared run state. TearDown puts back the supplier identity that the ISI test sets.
 */
#include "MonthlyFixture.h"
#include "app/Funcoes.h"
#include "generation/SupplierIdentity.h"

using namespace gentest;

namespace {

// Navigation hint that ends every manager error built by gestorError.
const QString kProcureGestor = QStringLiteral("DUDOD > Configurações > Responsáveis > Procure por Gestor.");

class MonthlyIdentification : public MonthlyTest
{
protected:
    // The ISI test installs a supplier identity through setSupplierIdentity, and nothing else
    // restores it.
    void TearDown() override
    {
        // A default-constructed identity is put back before the base teardown, so the name set by
        // one test cannot reach later ones.
        generation::setSupplierIdentity({});
        MonthlyTest::TearDown();
    }

    // The CNPJ is a parameter so a case can pass a null QVariant and get the missing-CNPJ error.
    // TIPO_TCE 10 is the value that the ORGAO record writes after the entity name, and it is
    // checked against the organ table.
    void insertFundo(const QVariant& cgc = QStringLiteral("12.345.678/0001-95"))
    {
        insert("TABEMPRESA", {{"EMPRESA", kFundo},
                              {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")},
                              {"CGC", cgc},
                              {"CODAUDESP", 3},
                              {"COD_UNID", 1},
                              {"TIPO_TCE", 10}});
    }

    // The fund's manager, complete; `changes` replaces or adds columns.
    void insertGestor(int codigo, const Row& changes = {})
    {
        Row row = {{"EMPRESA", kFundo},
                   {"CODIGO", codigo},
                   {"TIPO_RELAT", QStringLiteral("GESTOR")},
                   {"CPF", QStringLiteral("123.456.789-09")},
                   {"NOME", QStringLiteral("JOSÉ DA SILVA")},
                   {"CARGO", QStringLiteral("SECRETÁRIO DE SAÚDE")},
                   {"ENDERECO", QStringLiteral("RUA DAS FLORES")},
                   {"NUMERO", QStringLiteral("120")},
                   {"BAIRRO", QStringLiteral("CENTRO")},
                   {"MUNICIPIO", QStringLiteral("SÃO VICENTE")},
                   {"ESTADO", QStringLiteral("QV")},
                   {"CEP", QStringLiteral("01310-100")},
                   {"DDDFONE", QStringLiteral("11")},
                   {"FONE", QStringLiteral("3456-7890")},
                   {"EMAIL", QStringLiteral("jose@fms.qv.gov.br")},
                   {"DATA_INICIO", QDate(2013, 1, 1)},
                   {"DATA_FIM", QDate(2016, 12, 31)}};
        // Each change overwrites the default column of the same name, or is appended when the row
        // lacks it. qstrcmp compares the text of the column names, not their pointers.
        for (const auto& [column, value] : changes) {
            bool replaced = false;
            for (auto& [c, v] : row)
                if (qstrcmp(c, column) == 0) {
                    v = value;
                    replaced = true;
                }
            if (!replaced)
                row.emplace_back(column, value);
        }
        insert("RESPONSAVEIS", row);
    }

    // The ORGAO record of the fund's manager as the layout writes it, with
    // the period's two dates, CPF, name, postal code and phone given.
    static QByteArray orgaoLine(const QString& inicio, const QString& fim,
                                const QString& cpf = QStringLiteral("12345678909"),
                                const QString& nome = QStringLiteral("JOSÉ DA SILVA"),
                                const QString& cep = QStringLiteral("01310100"),
                                const QString& cnpj = QStringLiteral("12345678000195"))
    {
        // The widths add up to the 413 handed to line
        // (2+2+11+8+8+50+2+14+50+50+50+20+20+2+8+10+100+6). Street and number are joined by a
        // comma into RUA DAS FLORES,120. DDDFONE 11 and FONE 3456-7890 become the digits
        // 1134567890. The last field is the record's sequence number.
        return line(413, {F("10", 2), F("03", 2), F(cpf, 11), F(inicio, 8), F(fim, 8),
                          T(QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), 50), F("10", 2), F(cnpj, 14), T(nome, 50),
                          T(QStringLiteral("SECRETÁRIO DE SAÚDE"), 50), T(QStringLiteral("RUA DAS FLORES,120"), 50),
                          T(QStringLiteral("CENTRO"), 20), T(QStringLiteral("SÃO VICENTE"), 20), F("QV", 2), F(cep, 8),
                          F("1134567890", 10), T(QStringLiteral("jose@fms.qv.gov.br"), 100), F("000001", 6)});
    }
    static QString gestorError(const char* field, const char* description)
    {
        return QStringLiteral("ERRO|ORGAO.TXT|") + QString::fromUtf8(field) + QStringLiteral("|1|") +
               QString::fromUtf8(description) + QStringLiteral(" Empresa/Orgão: 3/03|") + kProcureGestor;
    }
};

} // namespace

TEST_F(MonthlyIdentification, IdeIdentifiesTheMunicipalityTheOrganTypeAndTheMonth)
{
    insertFundo();

    run("IDE");

    // The widths 2+4+2+4+2+8+6 make the 28 positions. The run state's municipality code is
    // zero-padded to 0045, year and month come from the June 2016 run, and the date field is the
    // day the test runs.
    const QByteArray expected =
        line(28, {F("10", 2), F("0045", 4), F("10", 2), F("2016", 4), F("06", 2), F(today(), 8), F("000001", 6)});
    EXPECT_TRUE(sameBytes(file(QStringLiteral("IDE.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
    // The writer reports exactly one row to the host window, captioned with the file and marked as
    // success.
    ASSERT_EQ(m_host.rows.size(), 1u);
    EXPECT_EQ(m_host.rows[0].caption, QStringLiteral("IDE.TXT"));
    EXPECT_EQ(m_host.rows[0].completion->image, FileStatusImage::Sucesso);
}

TEST_F(MonthlyIdentification, IdeEdgeCases)
{
    struct Case
    {
        const char* name;
        bool entityRow;
        const char* codMunic;
        QByteArray expected;
        QStringList log;
    };
    const QString municipio = QStringLiteral("ERRO|IDE.TXT|Código do Municipio|1|O código do municipio não pode ser "
                                             "vazio|DUDOD > Configurações > Municipio > Campo Municipio");
    // An empty municipality code does not stop the line: its field is zero-filled as 0000 and one
    // error is logged.
    const Case cases[] = {
        // No row of the entity: the file stays empty and nothing is logged.
        {"entity without row", false, "45", QByteArray(), {}},
        {"empty municipality code",
         true,
         "",
         line(28, {F("10", 2), F("0000", 4), F("10", 2), F("2016", 4), F("06", 2), F(today(), 8), F("000001", 6)}),
         {municipio}},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM TABEMPRESA"));
        if (c.entityRow)
            insertFundo();
        // monthly prepares the run state anew for each case, so the case's municipality code is
        // put into the context after it, where the IDE writer reads it.
        monthly(6);
        m_engine->context().CodMunic = QString::fromLatin1(c.codMunic);
        run("IDE");
        EXPECT_TRUE(sameBytes(file(QStringLiteral("IDE.TXT")), c.expected)) << c.name;
        EXPECT_EQ(logRows(), c.log) << c.name;
    }
}

TEST_F(MonthlyIdentification, OrgaoWritesTheOrganAndItsManagerForTheMonth)
{
    insertFundo();
    insertGestor(5);

    run("ORGAO");

    // One manager record with sequence 000001, then the trailer numbered 000002, one past the last
    // record.
    const QByteArray expected =
        orgaoLine(QStringLiteral("01062016"), QStringLiteral("30062016")) + trailer(413, "000002");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("ORGAO.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty());
    // After ORGAO runs, the run state also carries the description of record 10.
    EXPECT_EQ(m_engine->state().DescrREG, QStringLiteral("10 – Órgão e Gestor Responsável pela Chave Eletrônica"));
}

TEST_F(MonthlyIdentification, OrgaoEdgeCases)
{
    struct Case
    {
        const char* name;
        int month;
        std::vector<std::pair<int, Row>> managers; // key and changed columns
        QVariant cgc;
        QByteArray expected;
        QStringList log;
    };
    const QString cnpj = QStringLiteral("12.345.678/0001-95");
    // The dates written are the run month's first and last day, not the mandate's: 01062016 to
    // 30062016 for June, 01022016 to 29022016 for February 2016. In the two-manager case, key 7 is
    // inserted before key 5, yet José with key 5 is written. Of a nine-digit CEP only the first
    // eight digits, 01310100, are kept. With no manager, only the trailer, numbered 000001, is
    // left.
    const Case cases[] = {
        // The mandate's dates only choose the month's first and last day.
        {"whole mandate",
         6,
         {{5, {}}},
         cnpj,
         orgaoLine(QStringLiteral("01062016"), QStringLiteral("30062016")) + trailer(413, "000002"),
         {}},
        {"February of a leap year ends on 29",
         2,
         {{5, {}}},
         cnpj,
         orgaoLine(QStringLiteral("01022016"), QStringLiteral("29022016")) + trailer(413, "000002"),
         {}},
        {"manager without end of mandate",
         6,
         {{5, {{"DATA_FIM", QVariant()}}}},
         cnpj,
         orgaoLine(QStringLiteral("01062016"), QStringLiteral("00000000")) + trailer(413, "000002"),
         {gestorError("Data Fim de Mandato", "A Data Fim de Mandato do GESTOR esta sem preenchimento.")}},
        // Two managers: the first by the registry's key, whatever the order they were kept in.
        {"two managers",
         6,
         {{7, {{"NOME", QStringLiteral("MARIA SOUZA")}, {"CPF", QStringLiteral("529.982.247-25")}}}, {5, {}}},
         cnpj,
         orgaoLine(QStringLiteral("01062016"), QStringLiteral("30062016")) + trailer(413, "000002"),
         {}},
        // The postal code's digits: a dash never reaches the numeric field,
        // and a ninth digit is cut and reported instead of widening the line.
        {"postal code of nine digits",
         6,
         {{5, {{"CEP", QStringLiteral("013101009")}}}},
         cnpj,
         orgaoLine(QStringLiteral("01062016"), QStringLiteral("30062016")) + trailer(413, "000002"),
         {QStringLiteral("ERRO|ORGAO.TXT|CEP Residêncial|1|O valor \"013101009\" não cabe nas 8 posições do campo CEP "
                         "Residêncial no layout do TCE; foi gravado \"01310100\".|Corrija o valor no cadastro de "
                         "origem do campo CEP Residêncial para que tenha no máximo 8 posições.")}},
        {"no manager",
         6,
         {},
         cnpj,
         trailer(413, "000001"),
         {QStringLiteral("ERRO|ORGAO.TXT|Responsaveis|1|Nenhum Responsavel Gestor foi cadastrado. Empresa/Orgão: "
                         "3/03|DUDOD > Configurações > Responsáveis")}},
        {"empty registry fields and no CNPJ",
         6,
         {{5,
           {{"ENDERECO", QVariant()},
            {"NUMERO", QVariant()},
            {"BAIRRO", QStringLiteral(" ")},
            {"CEP", QVariant()},
            {"MUNICIPIO", QVariant()},
            {"ESTADO", QVariant()},
            {"CPF", QVariant()},
            {"CARGO", QVariant()},
            {"DATA_INICIO", QVariant()},
            {"DATA_FIM", QVariant()}}}},
         QVariant(),
         line(413,
              {F("10", 2), F("03", 2), F("00000000000", 11), F("00000000", 8), F("00000000", 8),
               T(QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), 50), F("10", 2), F("00000000000000", 14),
               T(QStringLiteral("JOSÉ DA SILVA"), 50), B(50), T(QStringLiteral(","), 50), B(20), B(20), B(2),
               F("00000000", 8), F("1134567890", 10), T(QStringLiteral("jose@fms.qv.gov.br"), 100), F("000001", 6)}) +
             trailer(413, "000002"),
         {QStringLiteral("ERRO|ORGAO.TXT|CNPJ da Entidade|1|O número do CNPJ da entidade FUNDO MUNICIPAL DE SAÚDE não "
                         "pode ser vazio|DUDOD > Configurações > Entidade > Aba Dados Entidade > Campo CNPJ "),
          gestorError("Logradouro Residêncial", "O Logradouro Residêncial do GESTOR esta sem preenchimento."),
          gestorError("Bairro Residêncial", "O Bairro Residêncial do GESTOR esta sem preenchimento."),
          gestorError("CEP Residêncial", "O CEP Residêncial do GESTOR esta sem preenchimento."),
          gestorError("Cidade Residêncial", "A Cidade Residêncial do GESTOR esta sem preenchimento."),
          gestorError("UF Residêncial", "O Estado Residêncial do GESTOR esta sem preenchimento."),
          gestorError("CPF do Gestor", "O CPF do GESTOR esta sem preenchimento."),
          gestorError("Cargo do Gestor", "O Cargo do GESTOR esta sem preenchimento."),
          gestorError("Data Inicio de Mandato", "A Data Inicio de Mandato do GESTOR esta sem preenchimento."),
          gestorError("Data Fim de Mandato", "A Data Fim de Mandato do GESTOR esta sem preenchimento.")}},
    };
    // In the last case every empty numeric field is zero-filled and every empty text field blank;
    // the address field keeps only the comma that joins the empty street and number. A BAIRRO of
    // one space is reported like the null columns. The CNPJ error comes first, then the manager's
    // fields in the order the writer checks them.
    for (const Case& c : cases) {
        // Both tables are emptied before each case, so no manager or entity row of one case leaks
        // into the next.
        exec(QStringLiteral("DELETE FROM RESPONSAVEIS"));
        exec(QStringLiteral("DELETE FROM TABEMPRESA"));
        insertFundo(c.cgc);
        for (const auto& [codigo, changes] : c.managers)
            insertGestor(codigo, changes);
        monthly(c.month);
        run("ORGAO");
        EXPECT_TRUE(sameBytes(file(QStringLiteral("ORGAO.TXT")), c.expected)) << c.name;
        EXPECT_EQ(logRows(), c.log) << c.name;
    }
}

TEST_F(MonthlyIdentification, OrgaoOfAnEntityWithoutItsRowIsTheTrailerAndOneError)
{
    insertGestor(5);

    run("ORGAO");

    // With no entity row the writer still writes its trailer, numbered 000001 because no record
    // precedes it.
    EXPECT_TRUE(sameBytes(file(QStringLiteral("ORGAO.TXT")), trailer(413, "000001")));
    EXPECT_EQ(logRows(), QStringList{QStringLiteral("ERRO|ORGAO.TXT|Orgão da Entidade|1|Não existe cadastro de Orgão "
                                                    "da entidade 3|DUDOD > Configurações > Entidade ")});
    // A file of its trailer alone shows as empty, with its error counted.
    EXPECT_EQ(m_host.rows.back().completion->status, QStringLiteral("1 REGISTROS COM ERROS!"));
    EXPECT_EQ(m_host.rows.back().completion->image, FileStatusImage::Vazio);
}

TEST_F(MonthlyIdentification, OrgaoChecksTheOrganTypeAgainstTheCourtsTable)
{
    insertFundo();
    insertGestor(5);
    // This organ table maps 3 to 4 instead of 10, so the entity's TIPO_TCE 10 no longer matches
    // and one error shows both values.
    writeOrgans({{QStringLiteral("3"), QStringLiteral("4")}});

    run("ORGAO");

    EXPECT_EQ(logRows(), QStringList{QStringLiteral(
                             "ERRO|ORGAO.TXT|Tipo da Unidade Orçamentária|1|O Tipo da Unidade Orçamentária da Entidade "
                             "\"3\" esta diferente dos relacionados pelo TCE (Informado: \"10\" - o Certo: \"4\").|"
                             "DUDOD > Configurações > Entidade > Campo Código do Orgão")});
}

TEST_F(MonthlyIdentification, IsiIdentifiesTheSupplierAndTheProgramsVersion)
{
    // Only the name is set; the other supplier fields in the expected line are what the run writes
    // with the rest of the identity left as constructed.
    generation::SupplierIdentity id;
    id.nome = QStringLiteral("FORNECEDOR DE SISTEMAS LTDA");
    generation::setSupplierIdentity(id);

    run("ISI");

    // The version field holds the digits of the build information as 10 text positions. An empty
    // version would let the field pass as blanks, so the test stops early instead.
    const QString version = app::OnlyDigit(app::GetBuildInfo());
    ASSERT_FALSE(version.isEmpty());
    // The widths add up to 638. ISI takes the monthly suffix, so its file is read by monthlyName,
    // not by the bare code.
    const QByteArray expected = line(638, {F("10", 2),
                                           F("11222333000181", 14),
                                           F("2", 1),
                                           T(QStringLiteral("FORNECEDOR DE SISTEMAS LTDA"), 100),
                                           T(QStringLiteral("AVENIDA CENTRAL, 1000"), 50),
                                           T(QStringLiteral("CENTRO"), 20),
                                           T(QStringLiteral("CAPITAL"), 20),
                                           F("QV", 2),
                                           F("70000000", 8),
                                           F("6130000000", 10),
                                           T(QStringLiteral("suporte@dudod.com.br"), 80),
                                           F("11144477735", 11),
                                           T(QStringLiteral("RESPONSÁVEL TÉCNICO DO SISTEMA"), 50),
                                           T(QStringLiteral("responsavel@dudod.com.br"), 100),
                                           T(QStringLiteral("KLAV 8.0 - MÓDULO TCE/QV (DUDOD)"), 50),
                                           T(version, 10),
                                           F("0", 1),
                                           B(100),
                                           F("1", 1),
                                           F("1", 1),
                                           F("1", 1),
                                           F("000001", 6)}) +
                                trailer(638, "000002");
    EXPECT_TRUE(sameBytes(file(monthlyName("ISI")), expected));
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(monthlyName("ISI"), QStringLiteral("ISI0616.TXT"));
}
