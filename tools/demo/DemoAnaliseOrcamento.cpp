#include "demo/DemoAnaliseOrcamento.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <vector>

namespace demo {

namespace {

using platform::db::Connection;

constexpr int kYear = 2016;
// Numbers of their own, far from the ones other parts of the demo use.
constexpr int kSequencia = 860001;

struct Conta
{
    const char* balco;
    const char* titulo;
    const char* natureza;
    bool cabecalho; // a heading (characters 5 and 6 "00") the chart CONPLA does not hold yet
};
// The accounts the journal uses and the headings of each system.
const Conta kPlano[] = {
    {"100000", "SISTEMA ORÇAMENTÁRIO", "D", true},
    {"130000", "RESULTADO ORÇAMENTÁRIO SUPERAVITÁRIO", "D", true},
    {"140000", "RESULTADO ORÇAMENTÁRIO DEFICITÁRIO", "C", true},
    {"150000", "RECEITA", "D", true},
    {"151101", "RECEITA A REALIZAR", "D", false},
    {"152101", "RECEITA DE CAPITAL A REALIZAR", "D", false},
    {"153101", "RECEITA REALIZADA", "D", false},
    {"160000", "DESPESA", "C", true},
    {"161101", "CRÉDITO DISPONÍVEL", "C", false},
    {"162101", "CRÉDITO DE CAPITAL DISPONÍVEL", "C", false},
    {"163101", "DESPESA REALIZADA", "C", false},
    {"200000", "SISTEMA FINANCEIRO", "D", true},
    {"220000", "REALIZÁVEL", "D", true},
    {"222101", "DEVEDORES DIVERSOS", "D", false},
    {"240000", "OBRIGAÇÕES", "C", true},
    {"241101", "OBRIGAÇÕES A PAGAR DO EXERCÍCIO SEGUINTE", "C", false},
    {"242101", "OBRIGAÇÕES A PAGAR", "C", false},
    {"300000", "SISTEMA PATRIMONIAL", "D", true},
    {"310000", "ATIVO FINANCEIRO", "D", true},
    // The cash headings CONPLA already holds, with their nature.
    {"311100", "Caixa", "D", false},
    {"311200", "Bancos Conta Movimento", "D", false},
    {"311300", "Bancos Conta Especial", "D", false},
    {"311400", "Aplicações Financeiras", "D", false},
    {"311500", "Outras Disponibilidades", "D", false},
    {"312100", "Bancos Conta Vinculada", "D", false},
    {"311201", "BANCO DO BRASIL - CONTA MOVIMENTO", "D", false},
    {"320000", "PASSIVO FINANCEIRO", "C", true},
    {"321102", "RESTOS A PAGAR PROCESSADOS", "C", false},
    {"325101", "DESPESA EMPENHADA A PAGAR", "C", false},
    {"360000", "PATRIMÔNIO LÍQUIDO", "C", true},
    {"361101", "SUPERÁVIT PATRIMONIAL ACUMULADO", "C", false},
    {"390000", "RESULTADO PATRIMONIAL", "C", true},
    {"391101", "RESULTADO PATRIMONIAL DO EXERCÍCIO", "C", false},
    {"400000", "SISTEMA DE RESULTADO", "C", true},
    {"450000", "RESULTADO DIMINUTIVO", "D", true},
    {"460000", "RESULTADO AUMENTATIVO", "C", true},
    {"490000", "APURAÇÃO DO RESULTADO", "C", true},
    {"491101", "RESULTADO ECONÔMICO DO EXERCÍCIO", "C", false},
};

class Diario
{
public:
    explicit Diario(Connection& c) : m_c(c) {}

    void lancamento(const QDate& data, const char* debito, const char* credito, const char* valor)
    {
        linha(data, debito, valor, true);
        linha(data, credito, valor, false);
    }

private:
    void linha(const QDate& data, const char* conta, const char* valor, bool debito)
    {
        m_c.execute(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, EMPRESA, DATAE, BALCO, DEBIT, CREDI, IE, IMP, "
                                   "SEQ, HISTO) VALUES (?, 1, ?, ?, ?, ?, 1, 1, ?, '1')"),
                    {m_seq, data, QString::fromLatin1(conta), debito ? QVariant(QString::fromLatin1(valor)) : QVariant(),
                     debito ? QVariant() : QVariant(QString::fromLatin1(valor)), m_seq - kSequencia + 1});
        ++m_seq;
    }

    Connection& m_c;
    int m_seq = kSequencia;
};

} // namespace

void fillAnaliseOrcamento(Connection& c)
{
    const QString cabecalho = QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)");
    const QString conta = QStringLiteral("INSERT INTO CONPLA_KLAV (BALCO, EMPRESA, TITCO, D_C) VALUES (?, ?, ?, ?)");
    // Every entity keeps the chart, a larger municipality's ten as the small town's three.
    std::vector<int> empresas;
    {
        platform::db::Query q = c.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"));
        q.execute();
        while (q.next())
            empresas.push_back(q.value(0).toInt());
        q.close();
    }
    for (const Conta& k : kPlano) {
        if (k.cabecalho)
            c.execute(cabecalho, {QString::fromLatin1(k.balco), QString::fromUtf8(k.titulo)});
        for (int empresa : empresas)
            c.execute(conta, {QString::fromLatin1(k.balco), empresa, QString::fromUtf8(k.titulo),
                              QString::fromLatin1(k.natureza)});
    }

    // The prefecture's journal: the budget opened on 1 January with the
    // year's forecast and credits, the bank balance and the accumulated
    // surplus brought from last year, and last year's payables; then each
    // month's collections and expenses.
    Diario d(c);
    const QDate abertura(kYear, 1, 1);
    d.lancamento(abertura, "151101", "161101", "4800000.00");
    d.lancamento(abertura, "152101", "162101", "600000.00");
    d.lancamento(abertura, "311201", "361101", "350000.00");
    d.lancamento(abertura, "222101", "242101", "42500.00");
    const char* receitas[] = {"395210.40", "401877.15", "388950.00", "412300.65", "405118.20", "398744.90"};
    const char* despesas[] = {"341200.00", "356480.35", "362915.10", "349870.45", "371006.80", "366215.25"};
    for (int mes = 1; mes <= 6; ++mes) {
        const QDate dia(kYear, mes, 15);
        d.lancamento(dia, "153101", "151101", receitas[mes - 1]);
        d.lancamento(dia, "311201", "491101", receitas[mes - 1]);
        d.lancamento(dia.addDays(5), "161101", "163101", despesas[mes - 1]);
        d.lancamento(dia.addDays(5), "491101", "311201", despesas[mes - 1]);
    }
    // A work of May committed and not yet paid, and a capital grant received
    // in April.
    d.lancamento(QDate(kYear, 5, 28), "162101", "163101", "85000.00");
    d.lancamento(QDate(kYear, 5, 28), "491101", "325101", "85000.00");
    d.lancamento(QDate(kYear, 4, 8), "153101", "152101", "120000.00");
    d.lancamento(QDate(kYear, 4, 8), "311201", "491101", "120000.00");
    // Part of last year's payables paid in March.
    d.lancamento(QDate(kYear, 3, 22), "242101", "222101", "12500.00");

    // The budget type of every budget sheet: the health fund's sheets belong
    // to the social-security budget, the others to the fiscal one.
    c.execute(QStringLiteral("UPDATE DESDIS SET TIPOORC = IIF(EMPRESA = 3, 'S', 'F') WHERE EXTRA = 'N'"));

    // The application codes: the ordinary resources' sheets and bank accounts
    // take the code "000" of their group, so that (000, 000) has commitments
    // and cash; the health fund's linked account takes (008, 001), cash only;
    // the other codes have neither.
    c.execute(QStringLiteral("UPDATE DESDIS SET VINCODIGO = '000' WHERE EXTRA = 'N' AND VINGRUPO = '000' "
                             "AND VINCODIGO IS NULL"));
    c.execute(QStringLiteral("UPDATE DESPES E SET E.VINGRUPO = (SELECT D.VINGRUPO FROM DESDIS D WHERE D.FICHA = E.FICHA), "
                             "E.VINCODIGO = '000' WHERE E.VINCODIGO IS NULL AND EXISTS (SELECT 1 FROM DESDIS D "
                             "WHERE D.FICHA = E.FICHA AND D.EXTRA = 'N' AND D.VINGRUPO = '000')"));
    c.execute(QStringLiteral("UPDATE DESCON SET VINCODIGO = IIF(VINGRUPO = '008', '001', '000') "
                             "WHERE VINGRUPO IN ('000', '008') AND VINCODIGO IS NULL"));
    const QString banco = QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES (?, ?)");
    c.execute(banco, {QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A.")});
    c.execute(banco, {QStringLiteral("104"), QStringLiteral("CAIXA ECONÔMICA FEDERAL")});

    // The names of the economic classification's parts, and each breakdown
    // the sheets use under its element's name.
    const QString categoria = QStringLiteral("UPDATE OR INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES (?, ?) MATCHING (CATEGORIA)");
    c.execute(categoria, {QStringLiteral("3"), QStringLiteral("DESPESAS CORRENTES")});
    c.execute(categoria, {QStringLiteral("4"), QStringLiteral("DESPESAS DE CAPITAL")});
    const QString grupo = QStringLiteral("UPDATE OR INSERT INTO TABGRUPO (GRUPO, NOME) VALUES (?, ?) MATCHING (GRUPO)");
    c.execute(grupo, {QStringLiteral("1"), QStringLiteral("PESSOAL E ENCARGOS SOCIAIS")});
    c.execute(grupo, {QStringLiteral("3"), QStringLiteral("OUTRAS DESPESAS CORRENTES")});
    c.execute(grupo, {QStringLiteral("4"), QStringLiteral("INVESTIMENTOS")});
    c.execute(QStringLiteral("UPDATE OR INSERT INTO TABMODALIDADE (MODALIDADE, NOME) VALUES ('90', ?) MATCHING (MODALIDADE)"),
              {QStringLiteral("APLICAÇÕES DIRETAS")});
    const QString elemento = QStringLiteral("UPDATE OR INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES (?, ?) MATCHING (ELEMENTO)");
    for (const auto& [codigo, nome] : {std::pair{"11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
                                       std::pair{"30", "MATERIAL DE CONSUMO"},
                                       std::pair{"36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
                                       std::pair{"39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
                                       std::pair{"51", "OBRAS E INSTALAÇÕES"}})
        c.execute(elemento, {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
    c.execute(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) "
                             "SELECT DISTINCT D.CATEC || '.' || COALESCE(D.DESDOBRO, '00'), T.NOME FROM DESDIS D "
                             "INNER JOIN TABCATEC T ON T.CATEC = D.CATEC WHERE D.EXTRA = 'N'"));
}

} // namespace demo
