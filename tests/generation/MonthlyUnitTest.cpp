/*
 * Checks the budget-unit file UOC of the June 2016 run. It holds a record 10 for the unit, then
 * one record per responsible person of the fund: 11 for GESTOR and ORDENADOR, 12 for CONTADOR, 13
 * for CONTROLE INTERNO, 14 for SETOR JURIDICO, and then a trailer. SetUp inserts the entity and
 * three plan laws. Each test adds actions to PPA_ACOES and persons to RESPONSAVEIS, runs the UOC
 * writer and compares the bytes of UOC0616.TXT and the logged errors with lines built by the
 * recordNN helpers. The last test counts the statements the writer executes and prepares.
 */
#include "MonthlyFixture.h"

using namespace gentest;

namespace {

// A responsible person of the fund as the registry keeps it; the address,
// phone and e-mail are the same for everyone, the rest is the person's.
struct Person
{
    // Key of the person's row; two persons of one type are told apart by it, and the extras of the
    // query test use 100 and up.
    int codigo;
    // Written to TIPO_RELAT; the expected files show that this value alone selects which record
    // (11 to 14) the person gets.
    const char* tipo;
    const char* cpf; // as typed, with points and dash
    const char* nome;
    // Defaults taken when an initializer stops early: kControle keeps CARGO EFETIVO, and kGestor
    // keeps no crc.
    const char* cargo = "CARGO";
    const char* provimento = "CARGO EFETIVO";
    // A non-null crc also sets UF_CRC to QV in person(); a null one leaves both columns null.
    const char* crc = nullptr;
    // Null unless the person works for a contracted firm, as in the edge cases with provimento
    // TERC. PESSOA JURIDICA.
    const char* cnpj = nullptr;
    const char* razao = nullptr;
    // The mandate covers June 2016, yet the records carry the month's own dates 01062016 and
    // 30062016.
    QDate inicio = QDate(2013, 1, 1);
    QDate fim = QDate(2016, 12, 31);
};

const Person kGestor{1, "GESTOR", "123.456.789-09", "JOSÉ DA SILVA", "SECRETÁRIO DE SAÚDE", "CARGO COMISSÃO"};
// nullptr is passed for crc, cnpj and razao only to reach inicio, which moves this person's start
// to March 2015 so it differs from the manager's.
const Person kOrdenador{2,       "ORDENADOR", "987.654.321-00", "ANA PEREIRA",    "DIRETORA DO FUNDO", "CARGO COMISSÃO",
                        nullptr, nullptr,     nullptr,          QDate(2015, 3, 1)};
// This crc is typed with letters and signs; record12 writes it as text of 11 positions.
const Person kContador{3, "CONTADOR", "529.982.247-25", "MARIA SOUZA", "CONTADORA", "CARGO EFETIVO", "QV-012345/O"};
const Person kControle{4, "CONTROLE INTERNO", "111.444.777-35", "PAULO LIMA", "CONTROLADOR INTERNO"};
// This crc is eight digits, exactly the numeric field of record14.
const Person kJuridico{5,         "SETOR JURIDICO", "390.533.447-05", "LÚCIA ROCHA", "PROCURADORA", "CARGO COMISSÃO",
                       "12345678"};

const QString kCadastro = QStringLiteral("DUDOD > Cadastro > Responsáveis");

// Keeps only the ASCII digits, in order: "123.456.789-09" gives "12345678909". A null pointer
// gives an empty string, which covers Person copies whose cpf is unset.
QString digitsOf(const char* text)
{
    QString d;
    for (const char* p = text; p && *p; ++p)
        if (*p >= '0' && *p <= '9')
            d.append(QChar::fromLatin1(*p));
    return d;
}

class MonthlyUnit : public MonthlyTest
{
protected:
    void SetUp() override
    {
        MonthlyTest::SetUp();
        insert("CADCLI", {{"CLNT1", QStringLiteral("PREFEITURA")}, {"MEXER", QStringLiteral("2016")}});
        insert("TABEMPRESA", {{"EMPRESA", kFundo},
                              {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")},
                              {"CODAUDESP", 3},
                              {"COD_UNID", 1},
                              {"TIPO_TCE", 10},
                              {"COD_TCE", QStringLiteral("3")}});
        // The plan as passed (law 1) and an alteration in force from 1 January
        // (law 2) and one from March (law 3).
        insert("PPA_CADASTRO", {{"CODLEI", 1}, {"MODULO", QStringLiteral("PPA")}, {"TIPO_LANC", QStringLiteral("NV")}});
        insert("PPA_CADASTRO", {{"CODLEI", 2}, {"MODULO", QStringLiteral("ALT")}, {"DTINIALT", QDate(2016, 1, 1)}});
        insert("PPA_CADASTRO", {{"CODLEI", 3}, {"MODULO", QStringLiteral("ALT")}, {"DTINIALT", QDate(2016, 3, 1)}});
    }

    // One action of entity 3 under the given law. Its launch type (NV, IN, AL) and law decide
    // whether the entity counts as a unit of the plan in force.
    void action(int id, int lei, const char* tipo)
    {
        insert("PPA_ACOES",
               {{"ID", id}, {"CODLEI", lei}, {"TIPO_LANC", QString::fromLatin1(tipo)}, {"EMPRESA", kFundo}});
    }

    // The row is the person's own fields plus an address, phone and e-mail shared by everyone.
    void person(const Person& p, const Row& changes = {})
    {
        Row row = {{"EMPRESA", kFundo},
                   {"CODIGO", p.codigo},
                   {"TIPO_RELAT", QString::fromUtf8(p.tipo)},
                   {"CPF", p.cpf ? QVariant(QString::fromUtf8(p.cpf)) : QVariant()},
                   {"NOME", QString::fromUtf8(p.nome)},
                   {"CARGO", QString::fromUtf8(p.cargo)},
                   {"PROVIMENTO", QString::fromUtf8(p.provimento)},
                   {"CRC", p.crc ? QVariant(QString::fromUtf8(p.crc)) : QVariant()},
                   {"UF_CRC", p.crc ? QVariant(QStringLiteral("QV")) : QVariant()},
                   {"CNPJ_EMPRESA_TERC", p.cnpj ? QVariant(QString::fromUtf8(p.cnpj)) : QVariant()},
                   {"RAZAO_EMPRESA_TERC", p.razao ? QVariant(QString::fromUtf8(p.razao)) : QVariant()},
                   {"ENDERECO", QStringLiteral("RUA DAS FLORES")},
                   {"NUMERO", QStringLiteral("120")},
                   {"BAIRRO", QStringLiteral("CENTRO")},
                   {"MUNICIPIO", QStringLiteral("SÃO VICENTE")},
                   {"ESTADO", QStringLiteral("QV")},
                   {"CEP", QStringLiteral("01310-100")},
                   {"DDDFONE", QStringLiteral("11")},
                   {"FONE", QStringLiteral("98765-4321")},
                   {"EMAIL", QStringLiteral("pessoa@fms.qv.gov.br")},
                   {"DATA_INICIO", p.inicio},
                   {"DATA_FIM", p.fim}};
        // Changes only overwrite columns already in the row; a change naming any other column is
        // not inserted. The gaps test relies on this to null CPF, CRC, dates and address fields.
        for (const auto& [column, value] : changes)
            for (auto& [c, v] : row)
                if (qstrcmp(c, column) == 0)
                    v = value;
        insert("RESPONSAVEIS", row);
    }
    void allFive()
    {
        for (const Person& p : {kGestor, kOrdenador, kContador, kControle, kJuridico})
            person(p);
    }

    // Sequence number zero-padded to six digits: 7 gives "000007".
    static Field seq(int n) { return F(QStringLiteral("%1").arg(n, 6, 10, QChar(u'0')), 6); }
    // The common tail of records 11 to 14: address, district, city, state,
    // postal code, phone, e-mail.
    static QByteArray record10(int n, const char* unidade = "01")
    {
        // Record 10: organ 03, the unit from the window, the entity name, 03 again, then 326
        // blanks and the sequence. The widths add up to 390.
        return line(390, {F("10", 2), F("03", 2), F(QString::fromLatin1(unidade), 2),
                          T(QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), 50), F("03", 2), B(326), seq(n)});
    }
    static QByteArray record11(const Person& p, const char* codOrd, int n)
    {
        // Record 11 for GESTOR (code "2") and ORDENADOR (code "3"); the one-digit code sits
        // between the two month dates. The CPF is the digits of the typed one, and the widths add
        // up to 390.
        return line(390, {F("11", 2), F("03", 2), F("01", 2), F(digitsOf(p.cpf), 11), F("01062016", 8),
                          F(QString::fromLatin1(codOrd), 1), F("30062016", 8), T(QString::fromUtf8(p.nome), 50),
                          T(QString::fromUtf8(p.cargo), 50), T(QStringLiteral("RUA DAS FLORES,120"), 50),
                          T(QStringLiteral("CENTRO"), 20), T(QStringLiteral("SÃO VICENTE"), 20), F("QV", 2),
                          F("01310100", 8), F("1987654321", 10), T(QStringLiteral("pessoa@fms.qv.gov.br"), 80),
                          F("06", 2), B(58), seq(n)});
    }
    static QByteArray record12(const Person& p, const char* codProv, int n, const char* cnpj = "00000000000000",
                               const char* razao = "")
    {
        // Record 12 writes the CRC as text of 11 positions and the situation code as text of 2.
        // Unless the accountant works for a contracted firm, the firm's CNPJ is 14 zeros and its
        // name 80 blanks.
        return line(390, {F("12", 2),
                          F("03", 2),
                          F("01", 2),
                          F(digitsOf(p.cpf), 11),
                          F("01062016", 8),
                          F("30062016", 8),
                          T(QString::fromUtf8(p.nome), 50),
                          T(QString::fromUtf8(p.crc), 11),
                          F("QV", 2),
                          T(QString::fromLatin1(codProv), 2),
                          F(QString::fromLatin1(cnpj), 14),
                          T(QString::fromUtf8(razao), 80),
                          T(QStringLiteral("RUA DAS FLORES,120"), 50),
                          T(QStringLiteral("CENTRO"), 20),
                          T(QStringLiteral("SÃO VICENTE"), 20),
                          F("QV", 2),
                          F("01310100", 8),
                          F("1987654321", 10),
                          T(QStringLiteral("pessoa@fms.qv.gov.br"), 80),
                          F("06", 2),
                          seq(n)});
    }
    static QByteArray record13(const Person& p, int n)
    {
        // Record 13 carries no CRC or firm fields and fills the space with 109 blanks before the
        // sequence.
        return line(390, {F("13", 2), F("03", 2), F("01", 2), F(digitsOf(p.cpf), 11), F("01062016", 8),
                          F("30062016", 8), T(QString::fromUtf8(p.nome), 50),
                          T(QStringLiteral("RUA DAS FLORES,120"), 50), T(QStringLiteral("CENTRO"), 20),
                          T(QStringLiteral("SÃO VICENTE"), 20), F("QV", 2), F("01310100", 8), F("1987654321", 10),
                          T(QStringLiteral("pessoa@fms.qv.gov.br"), 80), F("06", 2), B(109), seq(n)});
    }
    static QByteArray record14(const Person& p, const char* crc, const char* codProv, int n)
    {
        // Record 14 writes the CRC as a number of 8 positions, so the caller passes the form
        // expected in the file, for example 00012345 for a CRC typed as 12.345. The firm fields
        // are always zeros and blanks here.
        return line(390, {F("14", 2),
                          F("03", 2),
                          F("01", 2),
                          F(digitsOf(p.cpf), 11),
                          F("01062016", 8),
                          F("30062016", 8),
                          T(QString::fromUtf8(p.nome), 50),
                          F(QString::fromLatin1(crc), 8),
                          F("QV", 2),
                          T(QString::fromLatin1(codProv), 2),
                          F("00000000000000", 14),
                          B(80),
                          T(QStringLiteral("RUA DAS FLORES,120"), 50),
                          T(QStringLiteral("CENTRO"), 20),
                          T(QStringLiteral("SÃO VICENTE"), 20),
                          F("QV", 2),
                          F("01310100", 8),
                          F("1987654321", 10),
                          T(QStringLiteral("pessoa@fms.qv.gov.br"), 80),
                          B(5),
                          seq(n)});
    }
    static QString error(int line, const char* field, const QString& description, const QString& path)
    {
        // Log row of the UOC file. The number is the sequence of the record the error belongs to,
        // and the file name is fixed to June 2016, so this only fits runs made with monthly(6).
        return QStringLiteral("ERRO|UOC0616.TXT|") + QString::fromUtf8(field) + u'|' + QString::number(line) + u'|' +
               description + u'|' + path;
    }
    // Reads the file under the same fixed June 2016 name.
    QByteArray uoc() const { return file(QStringLiteral("UOC0616.TXT")); }
};

} // namespace

TEST_F(MonthlyUnit, TheUnitAndItsFiveResponsiblePersonsInTheOrderOfTheirRecords)
{
    action(1, 1, "NV");
    allFive();

    run("UOC");

    // Persons come in the order of their record types with sequences 2 to 6 after the unit's 1,
    // and the trailer takes 000007.
    const QByteArray expected = record10(1) + record11(kGestor, "2", 2) + record11(kOrdenador, "3", 3) +
                                record12(kContador, "01", 4) + record13(kControle, 5) +
                                record14(kJuridico, "12345678", "02", 6) + trailer(390, "000007");
    EXPECT_TRUE(sameBytes(uoc(), expected));
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(m_host.rows.back().caption, QStringLiteral("UOC0616.TXT"));
}

TEST_F(MonthlyUnit, TheUnitIsTheEntityWithActionsOfThePlanInForce)
{
    struct Case
    {
        const char* name;
        int lei;
        const char* tipo;
        bool unit;
    };
    // Law 3's alteration starts in March, so even a June run leaves its action out; AL changes an
    // existing action and does not add a unit.
    const Case cases[] = {
        {"action of the plan as passed", 1, "NV", true},
        {"action included by a law in force on 1 January", 2, "IN", true},
        {"action included by a law in force from March", 3, "IN", false},
        {"change of an action's goals", 2, "AL", false},
    };
    allFive();
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM PPA_ACOES"));
        action(1, c.lei, c.tipo);
        monthly(6);
        run("UOC");
        if (c.unit) {
            EXPECT_TRUE(uoc().startsWith(record10(1))) << c.name;
            EXPECT_TRUE(logRows().isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(sameBytes(uoc(), trailer(390, "000001"))) << c.name;
            EXPECT_EQ(logRows(), QStringList{error(1, "Unidades Orçamentárias",
                                                   QStringLiteral("Nenhuma Unidade orçamentária foi Encontrada com "
                                                                  "cadastro de PPA/LDO. "),
                                                   QStringLiteral("PPA/LDO > Programas PPA e LDO"))})
                << c.name;
        }
    }
}

TEST_F(MonthlyUnit, UnitZeroIsReportedAndWritten)
{
    action(1, 1, "NV");
    allFive();
    // Unit 00 is typed on the window; the record is still written with it, and one error is
    // logged.
    monthly(6, kFundo, QStringLiteral("03"), QStringLiteral("00"));

    run("UOC");

    EXPECT_TRUE(uoc().startsWith(record10(1, "00")));
    EXPECT_EQ(logRows(), QStringList{error(1, "Código da Unidade",
                                           QStringLiteral("O código da unidade não pode ser igual a zero. "),
                                           QStringLiteral("Corrigir em Configurações > Unidade Orçamentária. Orgão: "
                                                          "03"))});
}

TEST_F(MonthlyUnit, ResponsiblePersonsEdgeCases)
{
    // Suffix of a person error; each case appends the person's code, as in 3/3 for the accountant.
    const QString k = QStringLiteral(" Código da Empresa/Responsável: 3/");
    const QString procure = QStringLiteral("DUDOD > Cadastro > Responsáveis > Procure por ");
    // A second GESTOR with its own key, CPF and name but the same start date as kGestor.
    Person gestor2 = kGestor;
    gestor2.codigo = 6;
    gestor2.nome = "CARLOS GOMES";
    gestor2.cpf = "246.813.579-28";
    // An ORDENADOR whose start date equals the manager's, to show a shared date across types is
    // not a duplicate.
    Person ordenadorMesmoDia = kOrdenador;
    ordenadorMesmoDia.inicio = kGestor.inicio;
    // Accountant of a contracted firm, expected with situation code 04 and the firm's CNPJ digits
    // and name.
    Person terceirizado = kContador;
    terceirizado.provimento = "TERC. PESSOA JURIDICA";
    terceirizado.cnpj = "11.222.333/0001-81";
    terceirizado.razao = "CONTABILIDADE PÚBLICA LTDA";
    // Same situation as the contracted firm but no CNPJ, expected as 14 zeros and an error.
    Person semCnpj = kContador;
    semCnpj.provimento = "TERC. PESSOA JURIDICA";
    // A CRC with a point keeps its digits, 12345 written as 00012345, and is reported.
    Person juridicoPonto = kJuridico;
    juridicoPonto.crc = "12.345";
    // A ten-digit CRC is written as its first eight digits, 12345678, and the expected log stays
    // empty.
    Person juridicoLongo = kJuridico;
    juridicoLongo.crc = "1234567890";

    struct Case
    {
        const char* name;
        std::vector<Person> people;
        QByteArray expected;
        QStringList log;
    };
    const Case cases[] = {
        {"two managers with one start date",
         {kGestor, gestor2, kContador, kControle, kJuridico},
         record10(1) + record11(kGestor, "2", 2) + record11(gestor2, "2", 3) + record12(kContador, "01", 4) +
             record13(kControle, 5) + record14(kJuridico, "12345678", "02", 6) + trailer(390, "000007"),
         {error(3, "Registro Duplicado", QStringLiteral("Existe mais de 1 GESTOR cadastrado. Empresa: 3"),
                procure + QStringLiteral("GESTOR."))}},
        {"manager and officer with one start date",
         {kGestor, ordenadorMesmoDia, kContador, kControle, kJuridico},
         record10(1) + record11(kGestor, "2", 2) + record11(ordenadorMesmoDia, "3", 3) + record12(kContador, "01", 4) +
             record13(kControle, 5) + record14(kJuridico, "12345678", "02", 6) + trailer(390, "000007"),
         {}},
        {"accountant of a contracted firm",
         {kGestor, terceirizado, kControle, kJuridico},
         record10(1) + record11(kGestor, "2", 2) +
             record12(terceirizado, "04", 3, "11222333000181", "CONTABILIDADE PÚBLICA LTDA") + record13(kControle, 4) +
             record14(kJuridico, "12345678", "02", 5) + trailer(390, "000006"),
         {}},
        {"contracted firm without CNPJ",
         {kGestor, semCnpj, kControle, kJuridico},
         record10(1) + record11(kGestor, "2", 2) + record12(semCnpj, "04", 3) + record13(kControle, 4) +
             record14(kJuridico, "12345678", "02", 5) + trailer(390, "000006"),
         {error(3, "CNPJ da Empresa Terceirizada",
                QStringLiteral("CNPJ da empresa terceirizada do contador com preenchimento obrigatório.") + k +
                    QStringLiteral("3"),
                procure + QStringLiteral("Contador > Campo CNPJ da Empresa Terceirizada."))}},
        {"legal registration with a point",
         {kGestor, kContador, kControle, juridicoPonto},
         record10(1) + record11(kGestor, "2", 2) + record12(kContador, "01", 3) + record13(kControle, 4) +
             record14(juridicoPonto, "00012345", "02", 5) + trailer(390, "000006"),
         {error(5, "Numero do CRC",
                QStringLiteral("Numero do CRC do SETOR JURIDICO com caracteres inválidos (Necessário somente "
                               "Numeros).") +
                    k + QStringLiteral("5"),
                procure + QStringLiteral("SETOR JURIDICO > Numero do CRC."))}},
        {"legal registration longer than eight",
         {kGestor, kContador, kControle, juridicoLongo},
         record10(1) + record11(kGestor, "2", 2) + record12(kContador, "01", 3) + record13(kControle, 4) +
             record14(juridicoLongo, "12345678", "02", 5) + trailer(390, "000006"),
         {}},
        {"a manager only",
         {kGestor},
         record10(1) + record11(kGestor, "2", 2) + trailer(390, "000003"),
         {error(3, "Contador", QStringLiteral("Responsavel Contador não foi cadastrado.Empresa: 3"), kCadastro),
          error(3, "Controle Interno", QStringLiteral("Responsavel Controle Interno não foi cadastrado.Empresa: 3"),
                kCadastro),
          error(3, "Setor Juridico", QStringLiteral("Responsavel Setor Juridico não foi cadastrado.Empresa: 3"),
                kCadastro)}},
        {"nobody",
         {},
         record10(1) + trailer(390, "000002"),
         {error(2, "Responsaveis", QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: 3"), kCadastro)}},
    };
    action(1, 1, "NV");
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM RESPONSAVEIS"));
        for (const Person& p : c.people)
            person(p);
        monthly(6);
        run("UOC");
        EXPECT_TRUE(sameBytes(uoc(), c.expected)) << c.name;
        EXPECT_EQ(logRows(), c.log) << c.name;
    }
}

TEST_F(MonthlyUnit, SituationOfTheOffice)
{
    const struct
    {
        const char* provimento;
        const char* codProv;
    } cases[] = {
        {"CARGO EFETIVO", "01"},
        {"CARGO COMISSÃO", "02"},
        {"TERC. PESSOA FISICA", "03"},
        {"ESTAGIÁRIO", "  "},
    };
    action(1, 1, "NV");
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM RESPONSAVEIS"));
        Person contador = kContador;
        contador.provimento = c.provimento;
        Person juridico = kJuridico;
        juridico.provimento = c.provimento;
        for (const Person& p : {kGestor, contador, kControle, juridico})
            person(p);
        monthly(6);
        run("UOC");
        // ESTAGIÁRIO maps to two blanks; trimming them leaves an empty code, the only case
        // expected to log errors, one for each of the two persons that carry the code.
        const QString codProv = QString::fromLatin1(c.codProv).trimmed();
        const QByteArray expected = record10(1) + record11(kGestor, "2", 2) + record12(contador, c.codProv, 3) +
                                    record13(kControle, 4) + record14(juridico, "12345678", c.codProv, 5) +
                                    trailer(390, "000006");
        EXPECT_TRUE(sameBytes(uoc(), expected)) << c.provimento;
        QStringList log;
        if (codProv.isEmpty())
            log = {error(3, "Situação do Cargo",
                         QStringLiteral("Situação do Cargo do CONTADOR esta sem preenchimento. Código da "
                                        "Empresa/Responsável: 3/3"),
                         QStringLiteral("DUDOD > Cadastro > Responsáveis > Procure por CONTADOR > Situação do "
                                        "Cargo.")),
                   error(5, "Situação do Cargo",
                         QStringLiteral("Situação do Cargo do SETOR JURIDICO esta sem preenchimento. Código da "
                                        "Empresa/Responsável: 3/5"),
                         QStringLiteral("DUDOD > Cadastro > Responsáveis > Procure por SETOR JURIDICO > Situação "
                                        "do Cargo."))};
        EXPECT_EQ(logRows(), log) << c.provimento;
    }
}

TEST_F(MonthlyUnit, GapsInThePersonsRegistryAreReportedAndTheRecordStillWritten)
{
    action(1, 1, "NV");
    // The gestor's CPF is changed to one the writer reports as invalid, and its e-mail and end
    // date are nulled.
    person(kGestor, {{"CPF", QStringLiteral("123.456.789-00")}, {"EMAIL", QVariant()}, {"DATA_FIM", QVariant()}});
    person(kContador, {{"CPF", QVariant()}, {"NUMERO", QVariant()}, {"CRC", QVariant()}, {"UF_CRC", QVariant()}});
    person(kControle,
           {{"ENDERECO", QVariant()}, {"BAIRRO", QVariant()}, {"MUNICIPIO", QVariant()}, {"ESTADO", QVariant()}});
    person(kJuridico, {{"CRC", QVariant()}, {"UF_CRC", QVariant()}, {"DATA_INICIO", QVariant()}});

    run("UOC");

    // No ORDENADOR is inserted, so the file has six lines: the unit, four persons and the trailer.
    const QByteArray bytes = uoc();
    EXPECT_TRUE(wellFormed(QStringLiteral("UOC0616.TXT"), 390, true));
    EXPECT_EQ(bytes.count('\n'), 6);
    const QString p = QStringLiteral("DUDOD > Cadastro > Responsáveis > Procure por ");
    const QString k = QStringLiteral(" Código da Empresa/Responsável: 3/");
    EXPECT_EQ(
        logRows(),
        (QStringList{
            error(2, "CPF", QStringLiteral("CPF do GESTOR esta inválido.") + k + u'1', p + "GESTOR > CPF."),
            error(2, "E-Mail", QStringLiteral("E-Mail do GESTOR esta sem preenchimento.") + k + u'1',
                  p + "GESTOR > E-Mail."),
            error(2, "Data Inicio/Fim de Mandato",
                  QStringLiteral("A Data Inicio ou Fim de Mandato do GESTOR ou ORDENADOR de Despesa esta sem "
                                 "preenchimento.") +
                      k + u'1',
                  p + "Gestor ou Ordenador > Campo Data Inicio ou Fim de Mandato."),
            error(3, "CPF", QStringLiteral("CPF do CONTADOR esta sem preenchimento.") + k + u'3',
                  p + "CONTADOR > CPF."),
            error(3, "Nº do Endereço", QStringLiteral("Nº do Endereço do CONTADOR esta sem preenchimento.") + k + u'3',
                  p + "CONTADOR > Numero do Endereço."),
            error(3, "Numero do CRC", QStringLiteral("Numero do CRC do CONTADOR esta sem preenchimento.") + k + u'3',
                  p + "CONTADOR > Numero do CRC."),
            error(3, "UF do CRC", QStringLiteral("UF do CRC do CONTADOR esta sem preenchimento.") + k + u'3',
                  p + "CONTADOR > UF do CRC."),
            error(4, "Endereço", QStringLiteral("Endereço do CONTROLE INTERNO esta sem preenchimento.") + k + u'4',
                  p + "CONTROLE INTERNO > Endereço."),
            error(4, "Bairro", QStringLiteral("Bairro do CONTROLE INTERNO esta sem preenchimento.") + k + u'4',
                  p + "CONTROLE INTERNO > Bairro."),
            error(4, "Municipio", QStringLiteral("Municipio do CONTROLE INTERNO esta sem preenchimento.") + k + u'4',
                  p + "CONTROLE INTERNO > Municipio."),
            error(4, "Estado", QStringLiteral("Estado do CONTROLE INTERNO esta sem preenchimento.") + k + u'4',
                  p + "CONTROLE INTERNO > Estado do Municipio."),
            error(5, "Data Inicio/Fim de Mandato",
                  QStringLiteral("A Data Inicio ou Fim de Mandato do Setor Juridico esta sem preenchimento.") + k +
                      u'5',
                  p + "Setor Juridico > Campo Data Inicio ou Fim de Mandato."),
            error(5, "Numero do CRC",
                  QStringLiteral("Numero do CRC do SETOR JURIDICO esta sem preenchimento.") + k + u'5',
                  p + "SETOR JURIDICO > Numero do CRC."),
            error(5, "UF do CRC", QStringLiteral("UF do CRC do SETOR JURIDICO esta sem preenchimento.") + k + u'5',
                  p + "SETOR JURIDICO > UF do CRC."),
        }));
    // The person without CPF gets zeros in its field.
    const QList<QByteArray> lines = bytes.split('\n');
    // lines[2] is the accountant's record 12. Record type, organ and unit take its first six
    // bytes, so mid(6, 11) is the CPF field.
    EXPECT_EQ(lines[2].mid(6, 11), QByteArray("00000000000"));
}

TEST_F(MonthlyUnit, ThePersonsQueryRunsOnceWhateverTheirNumber)
{
    action(1, 1, "NV");
    action(2, 2, "IN");
    allFive();
    monthly(6);
    // Counted after monthly, so only the statements of the writer's run are measured.
    const auto beforeRun = m_dm->Conexao.connection().executionCount();
    run("UOC");
    const auto few = m_dm->Conexao.connection().executionCount() - beforeRun;

    for (int i = 0; i < 20; ++i) {
        Person extra = kControle;
        extra.codigo = 100 + i;
        // Each extra person gets its own key and a start date one day after the previous one.
        extra.inicio = QDate(2014, 1, 1).addDays(i);
        person(extra);
    }
    // The run state is prepared again before the second run, as before the first.
    monthly(6);
    const auto beforeMany = m_dm->Conexao.connection().executionCount();
    const auto prepared = m_dm->Conexao.connection().prepareCount();
    run("UOC");
    // Twenty more persons add no statement: the count equals the five-person run.
    EXPECT_EQ(m_dm->Conexao.connection().executionCount() - beforeMany, few);
    // The queries were prepared by the first run and serve the second.
    EXPECT_EQ(m_dm->Conexao.connection().prepareCount(), prepared);
    // 27 lines: the unit, the 5 original persons, the 20 extras and the trailer. The second action
    // adds no second unit.
    EXPECT_EQ(uoc().count('\n'), 27);
}
