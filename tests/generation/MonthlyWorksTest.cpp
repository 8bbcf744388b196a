/*
 * Checks the monthly works file COB0616.TXT that run("COB") writes. The fixture registers two
 * entities. Each call to works() seeds one works, and each call to inspector() seeds an inspector
 * and its link. The tests compare the file byte for byte with records built by record() plus a
 * trailer, and compare the log with rows built by error(). Works of entity 1 stay out of the
 * kFundo file. Records follow the works code with a running six-digit sequence, and the trailer's
 * count includes the trailer itself.
 */
#include "MonthlyFixture.h"

using namespace gentest;

namespace {

// Menu paths that each log row carries as its last field, saying where the works, its inspector
// link or the inspector's register is corrected; the trailing space of the last two is part of the
// expected text.
const QString kObras = QStringLiteral("Contas > Cadastros Auxiliares > 15 - Cadastro de Obras");
const QString kFiscais =
    QStringLiteral("Contas > Cadastros Auxiliares > 15 - Cadastro de Obras > Edite a Obra > Botão \"Fiscais\" ");
const QString kCadastroFiscais = QStringLiteral("Contas > Cadastros Auxiliares > 15 - Cadastro de Fiscais de Obra ");

// One works as the register keeps it.
struct Works
{
    // Aggregate order matters: cases write {41}, {41, "1"} or {41, "01", 420, ...}, and every
    // field left out keeps its default below.
    int codigo;
    // A null pointer here, in localizacao or in bairro makes works() store a NULL column, which
    // the edge cases use for the empty-value errors.
    const char* unidade = "01";
    // A QVariant so a case can pass a number too long for the five-digit field, such as 123456.
    QVariant quantidade = 420;
    const char* localizacao = "RUA DAS PALMEIRAS, 35";
    const char* bairro = "VILA NOVA";
};

class MonthlyWorks : public MonthlyTest
{
protected:
    void SetUp() override
    {
        MonthlyTest::SetUp();
        // Both entities are registered so that a works of entity 1 can exist in the data and still
        // be left out of the kFundo file.
        insert("TABEMPRESA", {{"EMPRESA", kFundo}, {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")}});
        insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA")}});
    }

    void works(const Works& w, int empresa = kFundo)
    {
        // Every works is of 2015 with the same description and coordinates as the constants
        // record() writes; the latitude is stored as " 21354870 " while the expected record holds
        // "21354870", so the output must be trimmed.
        insert("CADOBRA", {{"SEQUENCIAL", w.codigo},
                           {"ANO", 2015},
                           {"EMPRESA", empresa},
                           {"DESCRICAO", QStringLiteral("CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE")},
                           {"UNIDADE", w.unidade ? QVariant(QString::fromLatin1(w.unidade)) : QVariant()},
                           {"QUANT", w.quantidade},
                           {"LAT_INICIAL", QStringLiteral(" 21354870 ")},
                           {"LONG_INICIAL", QStringLiteral("48120935")},
                           {"LOCALIZACAO", w.localizacao ? QVariant(QString::fromUtf8(w.localizacao)) : QVariant()},
                           {"BAIRRO", w.bairro ? QVariant(QString::fromUtf8(w.bairro)) : QVariant()}});
    }
    void inspector(int codigo, const QVariant& nome, const QVariant& cpf, int obra)
    {
        // The CPF is stored with points and dash, and the expected records carry only its eleven
        // digits, e.g. "987.654.321-00" becomes "98765432100".
        insert("CADFISCAL", {{"CODIGO", codigo}, {"NOME", nome}, {"CPF", cpf}});
        insert("CADOBRAFISCAL", {{"NUMFISCAL", codigo}, {"NUMOBRA", obra}});
    }

    // Record 10 of a works as the layout writes it.
    static QByteArray record(const QString& codigo, const QString& unidade, const QString& quantidade,
                             const QString& fiscal, const QString& cpf, int seq,
                             const QString& endereco = QStringLiteral("RUA DAS PALMEIRAS, 35"),
                             const QString& bairro = QStringLiteral("VILA NOVA"))
    {
        // The expected record is laid out at 324 characters with the sequence last, zero-padded to
        // six digits, so seq 2 gives "000002".
        return line(324, {F("10", 2), F("03", 2), F("01", 2), F(codigo, 4), F("2015", 4),
                          T(QStringLiteral("CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE"), 100), F("21354870", 8),
                          F("48120935", 8), T(unidade, 2), F(quantidade, 5), T(endereco, 100), T(bairro, 20),
                          T(fiscal, 50), F(cpf, 11), F(QStringLiteral("%1").arg(seq, 6, 10, QChar(u'0')), 6)});
    }
    static QString error(int line, const char* field, const QString& description, const QString& path)
    {
        // The row puts the field name before the line number, so error(1, "Quantidade", ...)
        // starts "ERRO|COB0616.TXT|Quantidade|1|".
        return QStringLiteral("ERRO|COB0616.TXT|") + QString::fromUtf8(field) + u'|' + QString::number(line) + u'|' +
               description + u'|' + path;
    }
    QByteArray cob() const { return file(QStringLiteral("COB0616.TXT")); }
};

} // namespace

TEST_F(MonthlyWorks, EveryWorksOfTheEntityWithItsFirstInspector)
{
    // Works 41 keeps every default, and works 7 overrides them all.
    works({41});
    works({7, "99", 1800, "AVENIDA BRASIL", "CENTRO"});
    works({50}, 1); // the prefecture's
    inspector(2, QStringLiteral("CARLOS GOMES"), QStringLiteral("246.813.579-28"), 41);
    // Inspectors are inserted in the opposite order to the works codes, so the expected order does
    // not follow insertion.
    inspector(1, QStringLiteral("ANA PEREIRA"), QStringLiteral("987.654.321-00"), 7);

    run("COB");

    // In the order of the works code.
    const QByteArray expected =
        record(QStringLiteral("0007"), QStringLiteral("99"), QStringLiteral("01800"), QStringLiteral("ANA PEREIRA"),
               QStringLiteral("98765432100"), 1, QStringLiteral("AVENIDA BRASIL"), QStringLiteral("CENTRO")) +
        record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), QStringLiteral("CARLOS GOMES"),
               QStringLiteral("24681357928"), 2) +
        trailer(324, "000003");
    // Two records plus the trailer give the count 000003; works 7, seeded after works 41, is
    // written first with sequence 1.
    EXPECT_TRUE(sameBytes(cob(), expected));
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(m_engine->state().DescrREG, QStringLiteral("10 – Cadastro de Obras em Andamento"));
}

TEST_F(MonthlyWorks, AnEntityWithoutWorksHasTheTrailerOnly)
{
    // Only entity 1 has a works, so the kFundo file is the trailer alone, which counts just itself
    // as 000001.
    works({50}, 1);
    run("COB");
    EXPECT_TRUE(sameBytes(cob(), trailer(324, "000001")));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(MonthlyWorks, EdgeCases)
{
    const QString ana = QStringLiteral("ANA PEREIRA");
    const QString anaCpf = QStringLiteral("98765432100");
    struct Case
    {
        const char* name;
        Works works;
        // inspectors: code, name, CPF
        std::vector<std::tuple<int, QVariant, QVariant>> inspectors;
        // Holds the one expected record without the trailer, which the loop appends; log lists
        // every expected row in order.
        QByteArray expected;
        QStringList log;
    };
    // A null QVariant that inspector() stores as the name column.
    const QVariant noName;
    // Each case still writes its record and logs what is wrong. Unit "1" becomes "01" without a
    // row, while "08" and "10" are written but logged as invalid. Code 12345 is cut to "1234".
    // With no inspector, the name is empty and the CPF is "00000000000". A CPF of only points and
    // dashes counts as empty, and an invalid CPF is still written as its digits. Of inspectors 9
    // and 4, the one with key 4 is chosen. The 28-character district is expected as its first
    // twenty characters, the twentieth being a space.
    const Case cases[] = {
        // The unit is compared, and written, as two digits.
        {"unit 1",
         {41, "1"},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana, anaCpf, 1),
         {}},
        {"unit 01",
         {41, "01"},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana, anaCpf, 1),
         {}},
        {"unit 08",
         {41, "08"},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("08"), QStringLiteral("00420"), ana, anaCpf, 1),
         {error(1, "Unidade de Medida", QStringLiteral("A Unidade de Medida da Obra é Inválida. Obra: 41"), kObras)}},
        {"unit 10",
         {41, "10"},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("10"), QStringLiteral("00420"), ana, anaCpf, 1),
         {error(1, "Unidade de Medida", QStringLiteral("A Unidade de Medida da Obra é Inválida. Obra: 41"), kObras)}},
        {"no unit",
         {41, nullptr},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QString(), QStringLiteral("00420"), ana, anaCpf, 1),
         {error(1, "Unidade de Medida", QStringLiteral("A Unidade de Medida da Obra não pode ser vazio. Obra: 41"),
                kObras)}},
        // A code of five digits is reported once and written on the field's four.
        {"works code of five characters",
         {12345},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("1234"), QStringLiteral("01"), QStringLiteral("00420"), ana, anaCpf, 1),
         {error(1, "Código da Obra", QStringLiteral("O Código da Obra não pode conter mais que 4 Digitos. Obra: 12345"),
                kObras)}},
        {"no inspector",
         {41},
         {},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), QString(),
                QStringLiteral("00000000000"), 1),
         {error(1, "Fiscal de Obra", QStringLiteral("O Fiscal de Obra precisa ser cadastrado para a Obra: 41"),
                kFiscais)}},
        {"inspector with a name only",
         {41},
         {{1, ana, QVariant()}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana,
                QStringLiteral("00000000000"), 1),
         {error(1, "CPF do Fiscal de Obra", QStringLiteral("O CPF do Fiscal de Obra não pode ser vazio. Obra: 41"),
                kCadastroFiscais)}},
        {"CPF of points and dashes",
         {41},
         {{1, ana, QStringLiteral("...-")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana,
                QStringLiteral("00000000000"), 1),
         {error(1, "CPF do Fiscal de Obra", QStringLiteral("O CPF do Fiscal de Obra não pode ser vazio. Obra: 41"),
                kCadastroFiscais)}},
        {"invalid CPF",
         {41},
         {{1, ana, QStringLiteral("987.654.321-99")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana,
                QStringLiteral("98765432199"), 1),
         {error(1, "CPF do Fiscal de Obra", QStringLiteral("O CPF do Fiscal de Obra é inválido. Obra: 41"),
                kCadastroFiscais)}},
        {"inspector without name",
         {41},
         {{1, noName, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), QString(), anaCpf, 1),
         {error(1, "Nome do Fiscal de Obra", QStringLiteral("O Nome do Fiscal de Obra não pode ser vazio. Obra: 41"),
                kFiscais)}},
        // Two inspectors: the first by the inspectors' key, name and CPF of that one person.
        {"two inspectors",
         {41},
         {{9, QStringLiteral("CARLOS GOMES"), QStringLiteral("246.813.579-28")},
          {4, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana, anaCpf, 1),
         {}},
        // A quantity too long for its five digits is cut and reported.
        {"quantity 123456",
         {41, "01", 123456},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("12345"), ana, anaCpf, 1),
         {error(1, "Quantidade",
                QStringLiteral("O valor \"123456\" não cabe nas 5 posições do campo Quantidade no layout do TCE; foi "
                               "gravado \"12345\"."),
                QStringLiteral("Corrija o valor no cadastro de origem do campo Quantidade para que tenha no máximo 5 "
                               "posições."))}},
        // Texts longer than their fields are cut to them, as the layout says.
        {"district longer than twenty",
         {41, "01", 420, "RUA DAS PALMEIRAS, 35", "JARDIM DAS AMÉRICAS DO NORTE"},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana, anaCpf, 1,
                QStringLiteral("RUA DAS PALMEIRAS, 35"), QStringLiteral("JARDIM DAS AMÉRICAS")),
         {}},
        {"no address and no district",
         {41, "01", 420, nullptr, nullptr},
         {{1, ana, QStringLiteral("987.654.321-00")}},
         record(QStringLiteral("0041"), QStringLiteral("01"), QStringLiteral("00420"), ana, anaCpf, 1, QString(),
                QString()),
         {error(1, "Endereço da Obra", QStringLiteral("O Endereço da Obra não pode ser vazio. Obra: 41"), kObras),
          error(1, "Bairro da Obra", QStringLiteral("O Bairro da Obra não pode ser vazio. Obra: 41"), kObras)}},
    };
    for (const Case& c : cases) {
        // Links are deleted before the inspectors and works they join, so each case starts with
        // none of the previous case's rows.
        exec(QStringLiteral("DELETE FROM CADOBRAFISCAL"));
        exec(QStringLiteral("DELETE FROM CADFISCAL"));
        exec(QStringLiteral("DELETE FROM CADOBRA"));
        // Every case seeds a single works, and its inspectors are linked to whatever code that
        // works has, 12345 included.
        works(c.works);
        for (const auto& [codigo, nome, cpf] : c.inspectors)
            inspector(codigo, nome, cpf, c.works.codigo);
        // monthly(6) comes before each run in the loop, as it does before each later run in the
        // last test.
        monthly(6);
        run("COB");
        // One record plus the trailer makes the count 000002 in every case.
        EXPECT_TRUE(sameBytes(cob(), c.expected + trailer(324, "000002"))) << c.name;
        // Rows must match in order and number, so a case expecting none fails on any row at all.
        EXPECT_EQ(logRows(), c.log) << c.name;
    }
}

TEST_F(MonthlyWorks, TheQueryRunsOnceWhateverTheNumberOfWorks)
{
    works({1});
    run("COB");
    platform::db::Connection& connection = m_dm->Conexao.connection();
    monthly(6);
    // The first run prepares the statements, and the second, counted from before, gives the cost
    // of a month with one works.
    const auto before = connection.executionCount();
    run("COB");
    const auto one = connection.executionCount() - before;

    // Works 2 to 30 each get their own inspector, giving 30 works in all for the second
    // measurement.
    for (int i = 2; i <= 30; ++i) {
        works({i});
        inspector(i, QStringLiteral("FISCAL"), QStringLiteral("987.654.321-00"), i);
    }
    monthly(6);
    const auto again = connection.executionCount();
    // Taken before the run, so an extra prepare during it would show here.
    const auto prepared = connection.prepareCount();
    run("COB");
    EXPECT_EQ(connection.executionCount() - again, one);
    // The query was prepared by the first run and serves the second.
    EXPECT_EQ(connection.prepareCount(), prepared);
    // Thirty works records and the trailer, each ended by a newline.
    EXPECT_EQ(cob().count('\n'), 31);
}
