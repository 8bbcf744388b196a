/*
 * Fills a demo database with the rows behind a budget follow-up per allocation. These include
 * names for classification codes, two units, three projects or activities and five allocations.
 * There are also one budget change, one reservation and three commitments, all dated in one year.
 * Everything runs in a fixed order on one connection, because later inserts refer to allocation
 * numbers (FICHA) written earlier. The name tables use UPDATE OR INSERT so they can run over rows
 * already present; the other steps use plain INSERTs.
 */
#include "demo/DemoAcompanhamento.h"

#include "platform/db/Connection.h"

#include <QDate>

namespace demo {

namespace {

constexpr int kYear = 2016;

// Numbers of their own, far from the ones other parts of the demo use.
constexpr int kAlteracao = 8701;
// Shares its value with kAlteracao, but the two are keys in different tables.
constexpr int kReserva = 8701;
constexpr int kEmpenho = 870001;

// Builds the decimal text stored in a money column from whole cents: 35000000 gives "350000.00", 5
// gives "0.05", and -1200000 gives "-12000.00".
QVariant money(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0'));
}

// A code with its name; codes are plain ASCII and names UTF-8, matching the fromLatin1 and
// fromUtf8 calls that read them.
struct Nome
{
    const char* codigo;
    const char* nome;
};

const Nome kSubfuncoes[] = {
    {"122", "ADMINISTRAÇÃO GERAL"}, {"301", "ATENÇÃO BÁSICA"},      {"302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL"},
    {"361", "ENSINO FUNDAMENTAL"},  {"451", "INFRA-ESTRUTURA URBANA"}, {"031", "AÇÃO LEGISLATIVA"},
};
const Nome kCategorias[] = {{"3", "DESPESAS CORRENTES"}, {"4", "DESPESAS DE CAPITAL"}};
const Nome kGrupos[] = {{"1", "PESSOAL E ENCARGOS SOCIAIS"}, {"3", "OUTRAS DESPESAS CORRENTES"},
                        {"4", "INVESTIMENTOS"}};
const Nome kModalidades[] = {{"90", "APLICAÇÕES DIRETAS"}, {"91", "APLICAÇÃO DIRETA DE OPERAÇÕES INTRA-ORÇAMENTÁRIAS"}};
const Nome kElementos[] = {
    {"11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {"30", "MATERIAL DE CONSUMO"},
    {"36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
    {"39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"51", "OBRAS E INSTALAÇÕES"},
};

// The allocations: unit, project or activity, economic category and the
// initial appropriation.
struct Ficha
{
    int ficha;
    const char* unidade;
    const char* projativ;
    const char* categoria;
    const char* grupo;
    const char* elemento;
    // Nine-digit account made of a leading 3, the category, the group, modality 90, the element
    // and 00: category 4, group 4 and element 51 give 344905100.
    const char* balco;
    // Initial appropriation in cents, so 8701's 35000000 is 350,000.00.
    qint64 dotac; // cents
};
const Ficha kFichas[] = {
    {8701, "02", "2087", "3", "1", "11", "331901100", 35000000},
    {8702, "02", "2087", "3", "3", "30", "333903000", 9000000},
    {8703, "02", "1087", "4", "4", "51", "344905100", 60000000},
    {8704, "03", "2088", "3", "3", "39", "333903900", 20000000},
    {8705, "03", "2088", "3", "3", "30", "333903000", 6000000},
};

} // namespace

void fillAcompanhamento(platform::db::Connection& c)
{
    // Writes one lookup table, matching on the code column, so running it again updates names
    // instead of adding duplicates.
    const auto nomes = [&c](const char* tabela, const char* coluna, const auto& linhas) {
        const QString sql = QStringLiteral("UPDATE OR INSERT INTO %1 (%2, NOME) VALUES (?, ?) MATCHING (%2)")
                                .arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna));
        for (const Nome& n : linhas)
            c.execute(sql, {QString::fromLatin1(n.codigo), QString::fromUtf8(n.nome)});
    };
    nomes("TABSUBFUNCAO", "SUBFUNCAO", kSubfuncoes);
    nomes("TABCATEGORIA", "CATEGORIA", kCategorias);
    nomes("TABGRUPO", "GRUPO", kGrupos);
    nomes("TABMODALIDADE", "MODALIDADE", kModalidades);
    nomes("TABELEMENTO", "ELEMENTO", kElementos);

    // Organ codes of two digits: units keyed by six digits.
    c.execute(QStringLiteral("UPDATE PARAMORC SET TAMORGAO = 2"));
    // The works action belongs to the works project of its sheets.
    c.execute(QStringLiteral("UPDATE TABACAO A SET PROJATIV = (SELECT MIN(D.PROJATIV) FROM DESDIS D "
                             "WHERE D.ACAO = A.ACAO) WHERE A.PROJATIV IS NULL"));

    // Both units sit under power 01 and organ 01; only the unit code and the name vary.
    const QString unidade =
        QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES ('01', '01', ?, ?)");
    c.execute(unidade, {QStringLiteral("02"), QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO")});
    c.execute(unidade, {QStringLiteral("03"), QStringLiteral("SECRETARIA MUNICIPAL DE OBRAS E VIAÇÃO")});
    const QString projativ = QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV) VALUES (?, ?)");
    c.execute(projativ, {QStringLiteral("2087"), QStringLiteral("MANUTENÇÃO DO ENSINO FUNDAMENTAL")});
    c.execute(projativ, {QStringLiteral("1087"), QStringLiteral("CONSTRUÇÃO DA ESCOLA MUNICIPAL DO BAIRRO NOVO")});
    c.execute(projativ, {QStringLiteral("2088"), QStringLiteral("CONSERVAÇÃO DAS VIAS URBANAS")});

    // The prefecture's sheets, with its programme and resource source.
    const QString ficha = QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
        "ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, EXTRA, BALCO, PODER, ORGAO, UNIDADE, DOTAC, "
        "ACAO) VALUES (?, 1, '0004', '04', '122', ?, ?, ?, '90', ?, '00', '1', '00', '000', '000', 'N', ?, '01', '01', "
        "?, ?, '0000')");
    // Every allocation shares company 1, programme 0004, function 04, subfunction 122, modality 90
    // and source 1/00; only the columns taken from kFichas vary.
    for (const Ficha& f : kFichas)
        c.execute(ficha, {f.ficha, QString::fromLatin1(f.projativ), QString::fromLatin1(f.categoria),
                          QString::fromLatin1(f.grupo), QString::fromLatin1(f.elemento), QString::fromLatin1(f.balco),
                          QString::fromLatin1(f.unidade), money(f.dotac)});

    // July's decree moves 12,000.00 from the roads' services to the school's
    // materials.
    const QString alteracao = QStringLiteral(
        "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (?, ?, ?, ?, '071/2016', 1)");
    // Both rows carry the same launch number, so the decree is one launch in two rows: +12,000.00
    // on 8702 and -12,000.00 on 8704, netting to zero.
    c.execute(alteracao, {kAlteracao, 8702, QDate(kYear, 7, 4), money(1200000)});
    c.execute(alteracao, {kAlteracao, 8704, QDate(kYear, 7, 4), money(-1200000)});

    // The school's materials: 25,000.00 reserved, 10,000.00 of it committed.
    c.execute(QStringLiteral("INSERT INTO RESERVA (NRESERVA, FICHA, DATA, VALOR, HISTO) VALUES (?, 8702, ?, ?, ?)"),
              {kReserva, QDate(kYear, 7, 6), money(2500000),
               QStringLiteral("RESERVA PARA AQUISIÇÃO DE MATERIAL ESCOLAR")});
    const QString empenho = QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, PRODU, CATEGORIA, GRUPO, "
        "REFORCO, RESERVA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)");
    const struct
    {
        int ficha;
        QDate data;
        const char* tpem;
        qint64 valor;
        int codif;
        const char* historico;
        const char* categoria;
        const char* grupo;
        bool reserva;
    } kEmpenhos[] = {
        {8702, QDate(kYear, 7, 8), "OR", 1000000, 1603, "MATERIAL ESCOLAR PARA AS ESCOLAS MUNICIPAIS", "3", "3", true},
        {8703, QDate(kYear, 7, 15), "OR", 15000000, 1601, "PRIMEIRA ETAPA DA ESCOLA DO BAIRRO NOVO", "4", "4", false},
        {8704, QDate(kYear, 7, 12), "RD", 4000000, 1601, "RESERVA PARA RECAPEAMENTO DE VIAS", "3", "3", false},
    };
    // numero is raised before use, so the commitments get PKEMP 870002 to 870004 and NEMPG 8701 to
    // 8703, in list order rather than date order.
    int numero = 0;
    for (const auto& e : kEmpenhos) {
        ++numero;
        // The history text fills both HISTO and PRODU. Only the first commitment binds kReserva;
        // the others bind a null QVariant, leaving RESERVA null. Its 10,000.00 leaves 15,000.00 of
        // the 25,000.00 reservation uncommitted.
        c.execute(empenho, {kEmpenho + numero, e.ficha, 8700 + numero, e.data, QString::fromLatin1(e.tpem),
                            money(e.valor), e.codif, QString::fromUtf8(e.historico), QString::fromUtf8(e.historico),
                            QString::fromLatin1(e.categoria), QString::fromLatin1(e.grupo),
                            e.reserva ? QVariant(kReserva) : QVariant()});
    }
}

} // namespace demo
