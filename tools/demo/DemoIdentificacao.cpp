/*
 * Fills the registry of responsible persons and the works registry for every entity listed in
 * TABEMPRESA. fillIdentificacao seeds its own Random from the options' seed and reads the
 * municipality name from CADCLI. For each entity, in entity order, it inserts one RESPONSAVEIS row
 * per role in kRoles, numbering them with a code counter shared across entities. It then inserts
 * three inspectors and three works, and links each work to its inspectors. Every drawn value comes
 * from that one generator in a fixed order, so the same seed yields the same rows.
 */
#include "demo/DemoIdentificacao.h"

#include "demo/Random.h"
#include "demo/TaxNumbers.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace demo {

using platform::db::Connection;

namespace {

// Names for personName; kSurnames also names the health fund's accounting firm.
const QStringList kFirstNames = {
    QStringLiteral("RAIMUNDO"), QStringLiteral("TEREZA"),   QStringLiteral("FERNANDO"), QStringLiteral("CLÁUDIA"),
    QStringLiteral("ROBERTO"),  QStringLiteral("VERÔNICA"), QStringLiteral("EDUARDO"),  QStringLiteral("SÍLVIA"),
    QStringLiteral("MARCOS"),   QStringLiteral("PATRÍCIA"), QStringLiteral("GILBERTO"), QStringLiteral("ROSÂNGELA"),
};
const QStringList kSurnames = {
    QStringLiteral("MOREIRA"), QStringLiteral("BARBOSA"), QStringLiteral("GOMES"),    QStringLiteral("MARTINS"),
    QStringLiteral("ROCHA"),   QStringLiteral("CARDOSO"), QStringLiteral("TEIXEIRA"), QStringLiteral("CORREIA"),
    QStringLiteral("MENDES"),  QStringLiteral("NUNES"),   QStringLiteral("PINTO"),    QStringLiteral("FREITAS"),
};
const QStringList kStreets = {
    QStringLiteral("RUA DAS PALMEIRAS"),           QStringLiteral("RUA JOSÉ BONIFÁCIO"),
    QStringLiteral("AVENIDA DOS EXPEDICIONÁRIOS"), QStringLiteral("RUA DO COMÉRCIO"),
    QStringLiteral("TRAVESSA SÃO PEDRO"),          QStringLiteral("RUA QUINZE DE NOVEMBRO"),
};
const QStringList kDistricts = {
    QStringLiteral("CENTRO"),        QStringLiteral("VILA NOVA"),         QStringLiteral("JARDIM AMÉRICA"),
    QStringLiteral("SANTA CECÍLIA"), QStringLiteral("ALTO DA BOA VISTA"), QStringLiteral("SÃO CRISTÓVÃO"),
};

// One role of the registry of responsible persons, per kind of entity.
struct Role
{
    // insertResponsaveis compares this text with "ORDENADOR", "CONTADOR" and "SETOR JURIDICO" to
    // pick dates and extra columns, so changing these strings changes which branch a role takes.
    const char* tipoRelat;
    // Chosen by organ type: 1 takes cargoPrefeitura, 2 takes cargoCamara, and any other type takes
    // cargoFundo.
    const char* cargoPrefeitura;
    const char* cargoCamara;
    const char* cargoFundo;
    const char* provimento;
};
const Role kRoles[] = {
    {"GESTOR", "PREFEITO MUNICIPAL", "PRESIDENTE DA CÂMARA", "SECRETÁRIO MUNICIPAL DE SAÚDE", "CARGO COMISSÃO"},
    {"ORDENADOR", "SECRETÁRIO DE FINANÇAS", "DIRETOR ADMINISTRATIVO", "DIRETOR DO FUNDO DE SAÚDE", "CARGO COMISSÃO"},
    {"CONTADOR", "CONTADOR", "CONTADOR", "CONTADOR", "CARGO EFETIVO"},
    {"CONTROLE INTERNO", "CONTROLADOR INTERNO", "CONTROLADOR INTERNO", "CONTROLADOR INTERNO", "CARGO EFETIVO"},
    {"SETOR JURIDICO", "PROCURADOR MUNICIPAL", "ASSESSOR JURÍDICO", "ASSESSOR JURÍDICO", "CARGO COMISSÃO"},
};

// The works of the municipality: entity, year, description, the court's
// unit of measure, quantity, coordinates, address, district, and the
// inspectors (indexes into the inspectors made below) who follow it.
struct Works
{
    int entity;
    int year;
    const char* description;
    const char* unit;
    int quantity;
    const char* latitude;
    const char* longitude;
    const char* address;
    const char* district;
    // Holds CADFISCAL codes, which insertWorks numbers 1 to 3, so each value must stay within that
    // range.
    std::vector<int> inspectors;
};

// The middle and last names are drawn independently from the same list, so they may repeat, as in
// "MARCOS ROCHA ROCHA".
QString personName(Random& random)
{
    const QString first = random.pick(kFirstNames);
    const QString middle = random.pick(kSurnames);
    const QString last = random.pick(kSurnames);
    return QStringLiteral("%1 %2 %3").arg(first, middle, last);
}

// The name in lower case without accents, as e-mail addresses are written.
QString plainLower(const QString& name)
{
    QString out;
    // Decomposition form D splits an accented letter into its base letter and a combining mark at
    // or above 128, which the filter drops. For example, "CLÁUDIA" becomes "claudia". Any other
    // non-ASCII character is lost too.
    for (const QChar ch : name.normalized(QString::NormalizationForm_D))
        if (ch.unicode() < 128)
            out.append(ch.toLower());
    return out;
}

// Produces the shape "12345-678": five drawn digits, a hyphen, then three more.
QString postalCode(Random& random)
{
    const QString head = random.digits(5);
    return head + u'-' + random.digits(3);
}

QString municipalityOf(Connection& c)
{
    auto q = c.query(QStringLiteral("SELECT CLNT1 FROM CADCLI"));
    q.execute();
    const QString prefix = QStringLiteral("PREFEITURA MUNICIPAL DE ");
    // Only the first CADCLI row is read, and with no row the municipality is empty. "PREFEITURA
    // MUNICIPAL DE X" yields "X", and any other name is kept whole.
    const QString client = q.next() ? q.value(0).toString() : QString();
    return client.startsWith(prefix) ? client.mid(prefix.size()) : client;
}

struct EntityRow
{
    int number;
    int organType;
};

// Ordering by EMPRESA fixes both the order of random draws and the order in which RESPONSAVEIS
// codes are handed out.
std::vector<EntityRow> entitiesOf(Connection& c)
{
    std::vector<EntityRow> rows;
    auto q = c.query(QStringLiteral("SELECT EMPRESA, TIPO_TCE FROM TABEMPRESA ORDER BY EMPRESA"));
    q.execute();
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toInt()});
    return rows;
}

// codigo is shared by reference so CODIGO keeps counting across entities: with five roles, the
// first entity gets 1 to 5 and the second 6 to 10.
void insertResponsaveis(Connection& c, Random& random, const EntityRow& entity, const QString& municipality,
                        int& codigo)
{
    const QString insert = QStringLiteral(
        "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT, PROVIMENTO, CPF, ENDERECO, NUMERO, "
        "BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, DATA_INICIO, DATA_FIM, EMAIL, CRC, UF_CRC, "
        "RAZAO_EMPRESA_TERC, CNPJ_EMPRESA_TERC, ATIVO) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'QV', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S')");
    // One area code is drawn per entity and shared by all five of its people.
    const int area = random.between(11, 99);
    for (const Role& role : kRoles) {
        const QString tipo = QString::fromUtf8(role.tipoRelat);
        const char* cargo = entity.organType == 1   ? role.cargoPrefeitura
                            : entity.organType == 2 ? role.cargoCamara
                                                    : role.cargoFundo;
        const QString name = personName(random);
        // The CPF is built by cpfFrom from nine drawn digits.
        const QString cpf = cpfFrom(random.digits(9));
        const QString street = random.pick(kStreets);
        const QString number = QString::number(random.between(1, 2999));
        const QString district = random.pick(kDistricts);
        const QString cep = postalCode(random);
        // Landlines have eight digits, mobiles nine.
        const QString phone = random.chance(50) ? random.digits(4) + u'-' + random.digits(4)
                                                : u'9' + random.digits(4) + u'-' + random.digits(4);
        const QString email = QStringLiteral("%1.%2@entidade%3.qv.gov.br")
                                  .arg(plainLower(name.section(u' ', 0, 0)), plainLower(name.section(u' ', -1)),
                                       QString::number(entity.number));
        // The spending officer took office later in the mandate.
        const QDate begin = tipo == QStringLiteral("ORDENADOR") ? QDate(2015, 3, 1) : QDate(2013, 1, 1);
        // These stay null QVariants, binding NULL, unless the role is the accountant or the legal
        // sector.
        QVariant crc;
        QVariant ufCrc;
        QString provimento = QString::fromUtf8(role.provimento);
        QVariant razao;
        QVariant cnpj;
        if (tipo == QStringLiteral("CONTADOR")) {
            crc = QStringLiteral("QV-%1/O").arg(random.digits(6));
            ufCrc = QStringLiteral("QV");
            // The health fund's accounts are kept by a contracted firm.
            if (entity.organType == 3) {
                provimento = QStringLiteral("TERC. PESSOA JURIDICA");
                razao = QStringLiteral("%1 & %2 CONTABILIDADE PÚBLICA LTDA")
                            .arg(random.pick(kSurnames), random.pick(kSurnames));
                // The CNPJ is formed from eight drawn digits followed by the branch number "0001".
                cnpj = cnpjFrom(random.digits(8) + QStringLiteral("0001"));
            }
        } else if (tipo == QStringLiteral("SETOR JURIDICO")) {
            // The lawyer's registration number with the bar.
            crc = QString::number(random.between(10000, 99999999));
            ufCrc = QStringLiteral("QV");
        }
        // Values follow the column order of the statement. ESTADO and ATIVO are literals in the
        // SQL, so they have no entry in this list.
        c.execute(insert, {entity.number,
                           ++codigo,
                           name,
                           QString::fromUtf8(cargo),
                           tipo,
                           provimento,
                           cpf,
                           street,
                           number,
                           district,
                           municipality,
                           cep,
                           QString::number(area),
                           phone,
                           begin,
                           QDate(2016, 12, 31),
                           email,
                           crc,
                           ufCrc,
                           razao,
                           cnpj});
    }
}

void insertWorks(Connection& c, Random& random)
{
    // These codes, 1 to 3, are the ones the inspectors field of each work refers to.
    const int inspectors = 3;
    for (int i = 1; i <= inspectors; ++i)
        c.execute(QStringLiteral("INSERT INTO CADFISCAL (CODIGO, NOME, CPF) VALUES (?, ?, ?)"),
                  {i, personName(random), cpfFrom(random.digits(9))});

    // Two works for entity 3 and one for entity 1; entity 2 gets none.
    const std::vector<Works> works = {
        {3,
         2015,
         "CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE DO BAIRRO VILA NOVA, COM SEIS CONSULTÓRIOS E SALA DE VACINAS",
         "01",
         420,
         "21354870",
         "48120935",
         "RUA DAS PALMEIRAS, ESQUINA COM A RUA DO COMÉRCIO",
         "VILA NOVA",
         {1, 2}},
        {3,
         2016,
         "AMPLIAÇÃO DO POSTO DE SAÚDE DO JARDIM AMÉRICA",
         "01",
         135,
         "21361204",
         "48117450",
         "AVENIDA DOS EXPEDICIONÁRIOS, 1450",
         "JARDIM AMÉRICA",
         {2}},
        {1,
         2016,
         "PAVIMENTAÇÃO ASFÁLTICA DA RUA QUINZE DE NOVEMBRO",
         "02",
         1800,
         "21349915",
         "48125530",
         "RUA QUINZE DE NOVEMBRO, DO Nº 1 AO Nº 900",
         "CENTRO",
         {3}},
    };
    // The start is drawn between 10 and 40 and incremented before each insert, so the three works
    // take consecutive numbers somewhere from 11 to 43. CADOBRAFISCAL rows link to the same
    // number.
    int sequencial = random.between(10, 40);
    for (const Works& w : works) {
        ++sequencial;
        c.execute(
            QStringLiteral("INSERT INTO CADOBRA (SEQUENCIAL, ANO, EMPRESA, DESCRICAO, UNIDADE, QUANT, "
                           "LAT_INICIAL, LONG_INICIAL, LOCALIZACAO, BAIRRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {sequencial, w.year, w.entity, QString::fromUtf8(w.description), QString::fromLatin1(w.unit), w.quantity,
             QString::fromLatin1(w.latitude), QString::fromLatin1(w.longitude), QString::fromUtf8(w.address),
             QString::fromUtf8(w.district)});
        for (int inspector : w.inspectors)
            c.execute(QStringLiteral("INSERT INTO CADOBRAFISCAL (NUMFISCAL, NUMOBRA) VALUES (?, ?)"),
                      {inspector, sequencial});
    }
}

} // namespace

// The call order decides the order of draws: every entity's responsible persons come first, then
// the inspectors and works.
void fillIdentificacao(Connection& connection, const Options& options)
{
    // A generator of its own: the draws of the other parts of the demo stay as they were.
    Random random(options.seed * 31 + 15);
    const QString municipality = municipalityOf(connection);
    // Starts at zero, so the first row gets CODIGO 1 after the pre-increment.
    int codigo = 0;
    for (const EntityRow& entity : entitiesOf(connection))
        insertResponsaveis(connection, random, entity, municipality, codigo);
    insertWorks(connection, random);
}

} // namespace demo
