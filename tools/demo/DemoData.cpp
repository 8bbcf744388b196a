/*
 * Builds the whole demo database in one pass, drawing every value from a single seeded Random. It
 * writes the client row, the structure version and the settings first. Then come the three
 * entities with their responsible people, the two extra-budget type tables and each entity's
 * extra-budget sheets. A chain of fill functions for the other areas follows, all inside one
 * Transaction that is committed only at the end. The draws happen in a fixed order, so the same
 * seed and scale reproduce the same rows. Adding, removing or moving a draw shifts every value
 * drawn after it, including those of fillGeneration and fillPlanning, which continue the same
 * sequence.
 */
#include "demo/DemoData.h"

#include "demo/DemoChecks.h"
#include "demo/DemoCommitments.h"
#include "demo/DemoGeneration.h"
#include "demo/DemoIdentificacao.h"
#include "demo/DemoPaymentOrders.h"
#include "demo/DemoJournal.h"
#include "demo/DemoPlanning.h"
#include "demo/DemoRegistries.h"
#include "demo/DemoProcurement.h"
#include "demo/DemoRevenue.h"
#include "demo/DemoBalancetes.h"
#include "demo/DemoTreasury.h"
#include "demo/DemoStatements.h"
#include "demo/DemoCorrections.h"
#include "demo/DemoMensais.h"
#include "demo/DemoExtra.h"
#include "demo/DemoContratos.h"
#include "demo/DemoBalanceteFinanceiro.h"
#include "demo/DemoAnexosPrestacao.h"
#include "demo/DemoExercicioAnterior.h"
#include "demo/DemoCorrelacoes.h"
#include "demo/DemoLicitacaoEmpenho.h"
#include "demo/DemoEscala.h"
#include "demo/DemoDigitacaoAnexos.h"
#include "demo/DemoAcompanhamento.h"
#include "demo/DemoAnaliseOrcamento.h"
#include "demo/Random.h"
#include "demo/TaxNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QStringList>
#include <iterator>

namespace demo {

using platform::db::Connection;

namespace {

// One name is picked per run. It goes into the client's name and, after a fixed prefix, into each
// entity's name.
const QStringList kMunicipalities = {
    QStringLiteral("SÃO VICENTE DO OESTE"),  QStringLiteral("SANTA RITA DO PIRAÍ"),
    QStringLiteral("NOVA ESPERANÇA DO SUL"), QStringLiteral("CAMPO ALEGRE DA SERRA"),
    QStringLiteral("VILA RICA DO OURO"),     QStringLiteral("PORTO BELO DO NORTE"),
    QStringLiteral("RIO CLARO DAS FLORES"),  QStringLiteral("BOM JARDIM DA MATA"),
    QStringLiteral("SÃO JOÃO DO AÇAÍ"),      QStringLiteral("CONCEIÇÃO DAS PEDRAS"),
};
// Holds the street of the one address that the client row and all three entities share; the
// address also gets a drawn house number.
const QStringList kStreets = {
    QStringLiteral("PRAÇA DA MATRIZ"), QStringLiteral("RUA DOS ANDRADAS"),     QStringLiteral("AVENIDA GETÚLIO VARGAS"),
    QStringLiteral("RUA TIRADENTES"),  QStringLiteral("RUA SETE DE SETEMBRO"), QStringLiteral("AVENIDA BRASIL"),
};
// personName draws the middle and last names separately from kSurnames, so one name can carry the
// same surname twice.
const QStringList kFirstNames = {
    QStringLiteral("MARIA"),   QStringLiteral("JOSÉ"),      QStringLiteral("ANA"),       QStringLiteral("JOÃO"),
    QStringLiteral("ANTÔNIO"), QStringLiteral("FRANCISCA"), QStringLiteral("CARLOS"),    QStringLiteral("LÚCIA"),
    QStringLiteral("PAULO"),   QStringLiteral("MÁRCIA"),    QStringLiteral("SEBASTIÃO"), QStringLiteral("HELENA"),
};
const QStringList kSurnames = {
    QStringLiteral("SILVA"),   QStringLiteral("SANTOS"),    QStringLiteral("OLIVEIRA"), QStringLiteral("SOUZA"),
    QStringLiteral("PEREIRA"), QStringLiteral("LIMA"),      QStringLiteral("CARVALHO"), QStringLiteral("RIBEIRO"),
    QStringLiteral("ALMEIDA"), QStringLiteral("CONCEIÇÃO"), QStringLiteral("ARAÚJO"),   QStringLiteral("FERREIRA"),
};

// The court's types and subtypes of extra-budget entries, as it publishes them.
struct SeedType
{
    // Written as CODTIPO; a type may repeat across rows, but each pair of type and subtype appears
    // once in the table.
    int type;
    int subtype;
    const char* description;
};
const SeedType kSeedTypes[] = {
    {1, 1, "INSS"},
    {1, 2, "RPPS"},
    {1, 3, "IRRF"},
    {1, 4, "ISSQN"},
    {1, 5, "PENSÃO ALIMENTÍCIA"},
    {1, 6, "OUTRAS CONSIGNAÇÕES"},
    {2, 1, "ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA"},
    {3, 1, "ADIANTAMENTOS CONCEDIDOS"},
    {4, 1, "Câmara Municipal"},
    {4, 2, "FUNDEB"},
    {4, 3, "FMS"},
    {5, 1, "OUTRAS OPERAÇÕES"},
};

// The registry as the accounting staff keep it: subtypes with their details.
struct RegistryType
{
    int type;
    int subtype;
    int detail;
    // Written to DESCR_SUBTIPO; rows of the same subtype repeat it, once for each detail.
    const char* subtypeDescription;
    // nullptr for the rows whose detail is 0; such a row is written with a null DESCR_DESDOBRA.
    const char* detailDescription;
};
// Each row becomes one TIPO_EXTRA row whose CODIGO is its one-based position. Reordering the rows
// therefore changes the codes that kSheets and kOtherConsignments point at. For example, index 0
// (INSS of servants) is code 1 and index 8 (Duodécimo) is code 9.
const RegistryType kRegistry[] = {
    {1, 1, 1, "INSS", "INSS RETIDO DE SERVIDORES"},
    {1, 1, 2, "INSS", "INSS RETIDO DE PRESTADORES DE SERVIÇO"},
    {1, 2, 1, "RPPS", "CONTRIBUIÇÃO DOS SERVIDORES AO RPPS"},
    {1, 3, 1, "IRRF", "IRRF RETIDO DE SERVIDORES"},
    {1, 3, 2, "IRRF", "IRRF RETIDO DE TERCEIROS"},
    {1, 4, 1, "ISSQN", "ISSQN RETIDO NA FONTE"},
    {1, 5, 0, "PENSÃO ALIMENTÍCIA", nullptr},
    {3, 1, 0, "ADIANTAMENTOS CONCEDIDOS", nullptr},
    {4, 1, 1, "Câmara Municipal", "Duodécimo"},
    {4, 2, 0, "FUNDEB", nullptr},
    {4, 3, 1, "FMS", "Transferência do Fundo Nacional de Saúde"},
    {5, 1, 0, "OUTRAS OPERAÇÕES", nullptr},
    {1, 6, 0, "OUTRAS CONSIGNAÇÕES", nullptr},
};
// The registry code of the other consignments, the last row above.
constexpr int kOtherConsignments = static_cast<int>(std::size(kRegistry));

// The extra-budget sheets every entity keeps: account, description, the
// registry row (index into kRegistry, -1 for none).
struct SheetKind
{
    const char* account;
    const char* description;
    // Written as registry + 1 so that it matches the TIPO_EXTRA codes given in kRegistry order; -1
    // is written as a null COD_TIPOEXTRA.
    int registry;
};
// Each entity receives these sheets in array order, each one taking the next sheet number. The row
// with registry 8 is the exception: it is written only for the entity of organ type 2.
const SheetKind kSheets[] = {
    {"218811", "INSS - RETENÇÃO DE SERVIDORES", 0},
    {"218812", "INSS - RETENÇÃO DE PRESTADORES", 1},
    {"218813", "RPPS - CONTRIBUIÇÃO DOS SERVIDORES", 2},
    {"218814", "IRRF - RETENÇÃO DE SERVIDORES", 3},
    {"218815", "IRRF - RETENÇÃO DE TERCEIROS", 4},
    {"218816", "ISSQN - RETENÇÃO NA FONTE", 5},
    {"218817", "PENSÃO ALIMENTÍCIA", 6},
    {"321101", "RESTOS A PAGAR PROCESSADOS", -1},
    {"323701", "DEVOLUÇÃO DE DUODÉCIMO", 8},
};

// number is the EMPRESA key, is also written as CODAUDESP, and becomes COD_TCE padded to two
// digits ("01"). organType goes to TIPO_TCE and selects the authority's and manager's names and
// titles.
struct Entity
{
    int number;
    QString name;
    int organType;
};

// Draws are made one per statement: the order in which a call's arguments are
// evaluated is the compiler's choice, and the same seed must give the same rows.
QString personName(Random& random)
{
    const QString first = random.pick(kFirstNames);
    const QString middle = random.pick(kSurnames);
    const QString last = random.pick(kSurnames);
    return QStringLiteral("%1 %2 %3").arg(first, middle, last);
}

QString postalCode(Random& random)
{
    // The five digits are drawn in their own statement, so they always come before the last three;
    // the result has the form "ddddd-ddd".
    const QString head = random.digits(5);
    return head + u'-' + random.digits(3);
}

QString phone(Random& random)
{
    // The area code is drawn first, then four digits for the head and, inside the arg call, the
    // last four. An area of 47 gives "(47) dddd-dddd".
    const int area = random.between(11, 99);
    const QString head = random.digits(4);
    return QStringLiteral("(%1) %2-%3").arg(area).arg(head, random.digits(4));
}

QString cpf(Random& random)
{
    return cpfFrom(random.digits(9));
}

void insertClient(Connection& c, Random& random, const QString& municipality, int municipalityCode, const QString& cnpj,
                  const QString& address)
{
    // The twelve placeholders take, in order, the name, address, CNPJ, municipality code and eight
    // flag columns from CONTATCE to TCEQV_EXTRA. Braced list elements are evaluated left to right,
    // so chance(50) for TCEQV_DOTACAO is drawn before below(3) for TCEQV_EXTRA.
    c.execute(QStringLiteral(
                  "INSERT INTO CADCLI (CLNT1, ENDERE, CGC, MEXER, EST, EMPRESA, COD_MUNIC, CONTATCE, TCEQV_ZIPAR, "
                  "TCEQV_DOTACAO, TCEQV_REGAOC, TCEQV_LICITACAO, TCEQV_PLANOCONTA, TCEQV_FORNCONTRATO, TCEQV_EXTRA, "
                  "BLOQBANCO) VALUES (?, ?, ?, '2016', 'QV', 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
              {QStringLiteral("PREFEITURA MUNICIPAL DE ") + municipality, address, cnpj, municipalityCode,
               QStringLiteral("S"), QStringLiteral("1"), random.chance(50) ? QStringLiteral("1") : QStringLiteral("0"),
               QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
               QString::number(random.below(3))});
}

// Braced list elements are evaluated left to right, so the draws inside the value list always
// happen in the order written. The authority's name is drawn only when organType is 2, so the
// chamber consumes one personName more than the others, and every later draw shifts with it.
void insertEntity(Connection& c, Random& random, const Entity& e, const QString& cnpj, int municipalityCode,
                  const QString& address)
{
    // The people who answer for the entity; the mandate is the one of 2013 to 2016.
    const QVariant begin = QDate(2013, 1, 1);
    const QVariant end = QDate(2016, 12, 31);
    // Drawn for every entity, the chamber included, but written only for the other types, as the
    // authority.
    const QString mayor = personName(random);
    c.execute(
        QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, CGC, ENDERECO, BAIRRO, CEP, FONE, CONTATO, CODAUDESP, "
            "COD_UNID, TIPO_TCE, COD_TCE, NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, INIMANDATO_AUTORIDADE, "
            "FIMMANDATO_AUTORIDADE, NOME_GESTOR, CARGO_GESTOR, CPF_GESTOR, INIMANDATO_GESTOR, FIMMANDATO_GESTOR, "
            "NOME_CONT, CARGO_CONTADOR, CPF_CONT, CRC_CONT, UF_CRC_CONT, INIMANDATO_CONTADOR, FIMMANDATO_CONTADOR, "
            "NOME_TESOU, CARGO_TESOU, CPF_TESOU, NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA, NOME_FINAN, CARGO_FINAN, "
            "CPF_FINAN) VALUES (?, ?, 'T', ?, ?, 'CENTRO', ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "'CONTADOR', ?, ?, 'QV', ?, ?, ?, 'TESOUREIRO', ?, ?, 'ORDENADOR DE DESPESAS', ?, ?, "
            "'SECRETÁRIO DE FINANÇAS', ?)"),
        {e.number,
         e.name,
         cnpj,
         address,
         postalCode(random),
         phone(random),
         QStringLiteral("entidade%1@municipio%2.qv.gov.br").arg(e.number).arg(municipalityCode),
         e.number,
         e.organType,
         QStringLiteral("%1").arg(e.number, 2, 10, QChar(u'0')),
         e.organType == 2 ? personName(random) : mayor,
         e.organType == 2 ? QStringLiteral("PRESIDENTE DA CÂMARA") : QStringLiteral("PREFEITO MUNICIPAL"),
         cpf(random),
         begin,
         end,
         personName(random),
         e.organType == 1 ? QStringLiteral("PREFEITO MUNICIPAL") : QStringLiteral("GESTOR"),
         cpf(random),
         begin,
         end,
         personName(random),
         cpf(random),
         QStringLiteral("QV-%1/O").arg(random.digits(6)),
         begin,
         end,
         personName(random),
         cpf(random),
         personName(random),
         cpf(random),
         personName(random),
         cpf(random)});
}

} // namespace

void fillDatabase(Connection& connection, const Options& options)
{
    // Every drawn value in the database descends from options.seed through this one generator.
    Random random(options.seed);
    // commit is the last call, made after every fill has run, so all rows land together.
    platform::db::Transaction transaction(connection);

    const QString municipality = random.pick(kMunicipalities);
    const int municipalityCode = random.between(1000, 9999);
    // The eight-digit CNPJ root shared by the client and prefecture (branch 0001) and by the fund
    // (branch 0003).
    const QString root = random.digits(8);
    const QString address = QStringLiteral("%1, %2").arg(random.pick(kStreets)).arg(random.between(1, 999));

    // The client's CNPJ uses branch 0001, so it equals the prefecture's CNPJ built in the loop
    // below.
    insertClient(connection, random, municipality, municipalityCode, cnpjFrom(root + QStringLiteral("0001")), address);
    connection.execute(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (10515)"));

    // One statement reused for three CONTAS settings; EXERCICIO is 2016, matching the mandate
    // dates and the exercise passed to fillSaldosIniciais.
    const QString setting = QStringLiteral("INSERT INTO CONFIG_KLAV (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)");
    connection.execute(setting, {QStringLiteral("CONTAS"), QStringLiteral("RECEITA_DETALHE"), QStringLiteral("S")});
    connection.execute(setting, {QStringLiteral("CONTAS"), QStringLiteral("CTA_PAG_DESCO"),
                                 random.chance(50) ? QStringLiteral("S") : QStringLiteral("N")});
    connection.execute(setting, {QStringLiteral("CONTAS"), QStringLiteral("EXERCICIO"), QStringLiteral("2016")});

    const Entity entities[] = {
        {1, QStringLiteral("PREFEITURA MUNICIPAL DE ") + municipality, 1},
        {2, QStringLiteral("CÂMARA MUNICIPAL DE ") + municipality, 2},
        {3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE ") + municipality, 3},
    };
    for (const Entity& e : entities) {
        // The prefecture and its fund share the municipality's CNPJ root; the chamber has its own.
        const QString cnpj = e.number == 2 ? cnpjFrom(random.digits(8) + QStringLiteral("0001"))
                                           : cnpjFrom(root + QStringLiteral("%1").arg(e.number, 4, 10, QChar(u'0')));
        // For entity 3 the branch is "0003", so the fund's CNPJ differs from the prefecture's only
        // in the branch. The chamber's root is a fresh draw made before insertEntity's own draws.
        insertEntity(connection, random, e, cnpj, municipalityCode, address);
    }

    const QString seed =
        QStringLiteral("INSERT INTO TCEQV_TIPOEXTRA (CODTIPO, CODSUBTIPO, DESCSUBTIPO) VALUES (?, ?, ?)");
    // One TCEQV_TIPOEXTRA row for each pair of type and subtype, in array order.
    for (const SeedType& t : kSeedTypes)
        connection.execute(seed, {t.type, t.subtype, QString::fromUtf8(t.description)});

    const QString type = QStringLiteral(
        "INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    // Pre-incremented, so CODIGO runs from 1 to 13 in kRegistry order; this is what registry + 1
    // and kOtherConsignments rely on.
    int code = 0;
    for (const RegistryType& t : kRegistry)
        connection.execute(type, {++code, t.type, t.subtype, t.detail, QString::fromUtf8(t.subtypeDescription),
                                  t.detailDescription ? QVariant(QString::fromUtf8(t.detailDescription)) : QVariant()});

    const QString sheet =
        QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, VINGRUPO, VINCODIGO, COD_TIPOEXTRA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const Entity& e : entities) {
        // Each entity's sheet numbers start from a draw of their own, and each sheet adds another
        // draw of between(1, 5) to the running number.
        int number = random.between(1, 20);
        for (const SheetKind& k : kSheets) {
            // Not every entity keeps every sheet: the chamber has no duodécimo to return from.
            if (k.registry == 8 && e.organType != 2)
                continue;
            number += random.between(1, 5);
            connection.execute(sheet, {number, e.number, QString::fromLatin1(k.account),
                                       QString::fromUtf8(k.description), QStringLiteral("000"), QStringLiteral("000"),
                                       k.registry < 0 ? QVariant() : QVariant(k.registry + 1)});
        }
        // A bigger municipality keeps more consignment sheets of its own.
        const int extra = (options.scale - 1) * 4 + random.below(2);
        // With scale 1 the fixed part is 0, so only below(2) decides whether one extra sheet is
        // written. With scale 3 the count is 8 plus that draw.
        for (int i = 1; i <= extra; ++i) {
            number += random.between(1, 5);
            // Numbers 480 to 499 are the fund's own extra-budget sheets (DemoExtra).
            if (number >= 480 && number < 500)
                number += 20;
            // The account is "2188" followed by a drawn pair of digits. COD_TIPOEXTRA is null when
            // chance(30) holds and otherwise points at the other consignments. A number that lands
            // at 485 becomes 505 before it is written.
            connection.execute(sheet,
                               {number, e.number, QStringLiteral("2188%1").arg(random.between(20, 99)),
                                QStringLiteral("CONSIGNAÇÃO DIVERSA %1").arg(i), QStringLiteral("000"),
                                QStringLiteral("000"), random.chance(30) ? QVariant() : QVariant(kOtherConsignments)});
        }
    }
    // fillGeneration and fillPlanning take the same Random and continue its sequence. The other
    // fills get only the connection, some of them with options as well, and they run in this order
    // inside the one transaction.
    fillGeneration(connection, random, options);
    fillPlanning(connection, random);
    fillCorrections(connection);
    fillChecks(connection);
    fillIdentificacao(connection, options);
    fillCommitments(connection, options);
    fillExtra(connection);
    fillRegistries(connection);
    fillProcurement(connection);
    fillPaymentOrders(connection);
    fillStatements(connection);
    fillBalancetes(connection);
    fillMensais(connection);
    fillTreasury(connection);
    fillRevenue(connection);
    fillTreasuryBook(connection);
    fillJournal(connection);
    fillContratos(connection);
    fillBalanceteFinanceiro(connection);
    fillAnexosPrestacao(connection);
    fillExercicioAnterior(connection);
    fillCorrelacoes(connection);
    fillLicitacaoEmpenho(connection);
    fillEscala(connection, options);
    fillDigitacaoAnexos(connection);
    fillAcompanhamento(connection);
    fillAnaliseOrcamento(connection);
    fillCashJournal(connection);
    fillSaldosIniciais(connection, 2016);
    transaction.commit();
}

} // namespace demo
