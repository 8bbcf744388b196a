#include "app/Funcoes.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <vector>

// File RSP: the commitments of earlier years still carried as unpaid
// remainders (record 10), their cancellations in the reference month
// (record 11) and, in January, their taking over by the current organ and
// unit (record 12).
namespace generation::writers {

namespace {

using namespace layout;

// What begins every record: the organ, the allocation of origin and the commitment.
constexpr std::array<LayoutField, 6> kResto = {
    digits("Código do Órgão", 2),        zeros(21),
    taxNumber("Dotação de Origem", 23),  digits("Número do Empenho", 6),
    date("Data do Empenho"),             text("Nome do Credor", 50),
};

constexpr auto kRegistro10 = layoutOf(157, "10 - Detalhamento dos Restos a Pagar",
                                      joinFields(std::array{fixed("10")}, kResto,
                                                 std::array{amount("Valor Original", 13),
                                                            amount("Valor Original Empenhado", 13),
                                                            amount("Valor da Baixa por Pagamento", 13)}));
constexpr auto kRegistro11 = layoutOf(157, "11 - Detalhamento dos Cancelamentos dos Restos a Pagar",
                                      joinFields(std::array{fixed("11")}, kResto,
                                                 std::array{date("Data do Cancelamento"),
                                                            text("Número do Cancelamento", 3),
                                                            amount("Valor da Baixa por Cancelamento", 13),
                                                            blanks(15)}));
constexpr auto kRegistro12 = layoutOf(157, "12 - Detalhamento da Encampação/Atribuição do Resto a Pagar",
                                      joinFields(std::array{fixed("12")}, kResto,
                                                 std::array{fixed("02"), digits("Código do Órgão de Origem", 2),
                                                            digits("Código da Unidade de Origem", 2),
                                                            amount("Valor Encampado", 13), blanks(20)}));

// The entity's remainders (commitments of earlier years on sheets of
// remainders with a committed amount), each with what was paid, settled and
// cancelled of it in the month, gathered by allocation, commitment number,
// date, creditor and initial amount (two commitments that differ only in it
// stay two remainders), in the order of the year and number.
// The allocation of origin keeps "YY" where its unit goes. The sums of each
// remainder reach its payments, settlements and cancellation by its own keys:
// "+ 0" keeps the database from also reading the index by date (the month's
// rows of every entity) once per remainder.
constexpr WriterQuery kRestos{
    "restos",
    "WITH TABRSP AS (SELECT "
    "SUBSTRING(B.CFPRO_ANT FROM 8 FOR 4) || 'YY' || SUBSTRING(B.CFPRO_ANT FROM 1 FOR 2) || "
    "SUBSTRING(B.CFPRO_ANT FROM 4 FOR 3) || SUBSTRING(B.CFPRO_ANT FROM 13 FOR 1) || "
    "SUBSTRING(B.CFPRO_ANT FROM 14 FOR 3) || "
    "SUBSTRING(REPLACE(COALESCE(B.CATEC_ANT2, B.CATEC_ANT), '.', '') FROM 1 FOR 8) AS DOTORIGP2002, "
    "SUBSTRING(B.CODLO_ANT FROM 3 FOR 2) AS UNIDANT, EXTRACT(YEAR FROM B.DATAE) AS ANO_RESTO, B.PKEMP, "
    "B.NEMPG AS NROEMPENHO, B.DATAE AS DTEMPENHO, E.NOME AS NOMECREDOR, B.CODUNI_QV, "
    "SUM(CAST(COALESCE(B.VAORIGINAL, 0) AS NUMERIC(14,2))) AS VLORIGINAL, "
    "SUM(CAST(B.VADEM AS NUMERIC(14,2))) AS VLORIGINAL2, "
    "(SELECT COALESCE(SUM(RP.VALOR), 0) FROM RATEIO_PAGAMENTO RP JOIN DESPES PE ON PE.PKEMP = RP.PKEMP "
    "JOIN DESDIS DE ON DE.FICHA = PE.FICHA WHERE RP.PKEMP = B.PKEMP AND DE.EMPRESA = :EMPRESA "
    "AND DE.BALCO STARTING WITH '3211' AND EXTRACT(YEAR FROM PE.DATAE) = EXTRACT(YEAR FROM B.DATAE) "
    "AND RP.DTLAN + 0 BETWEEN :DIA_INICIAL AND :DIA_FINAL) AS VLBAIXAPGTO, "
    "-(SELECT COALESCE(SUM(X.VADEM), 0) FROM DESPES X WHERE X.PKEMP = B.PKEMPA "
    "AND X.DATAE + 0 BETWEEN :INICIO_MES AND :FIM_MES) AS VLBAIXACANCELA, "
    "(SELECT COALESCE(SUM(V.VADEM), 0) FROM VIEWLIQ V WHERE V.PKEMP = B.PKEMP "
    "AND V.DATAE + 0 BETWEEN :DIA_INICIAL AND :DIA_FINAL) AS VLLIQUIDADO, "
    "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO RP JOIN DESPES PE ON PE.PKEMP = RP.PKEMP "
    "JOIN DESDIS DE ON DE.FICHA = PE.FICHA WHERE RP.PKEMP = B.PKEMP AND DE.EMPRESA = :EMPRESA "
    "AND DE.BALCO STARTING WITH '3211' AND EXTRACT(YEAR FROM PE.DATAE) = EXTRACT(YEAR FROM B.DATAE) "
    "AND RP.DTLAN + 0 BETWEEN :DIA_INICIAL AND :DIA_FINAL) AS CONTAGEM "
    "FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA "
    "JOIN DESFOR E ON E.CODIF = B.CODIF "
    "WHERE C.BALCO STARTING WITH '3211' AND C.EMPRESA = :EMPRESA AND CAST(B.VADEM AS NUMERIC(14,2)) > 0 "
    "AND B.DATAE < :INICIO_ANO "
    "GROUP BY 1, 2, 3, B.PKEMP, B.NEMPG, B.DATAE, E.NOME, B.CODUNI_QV, B.PKEMPA), "
    "TABRSPUNICA AS (SELECT UNIDANT, DOTORIGP2002, ANO_RESTO, NROEMPENHO, DTEMPENHO, NOMECREDOR, CODUNI_QV, "
    "CONTAGEM, VLORIGINAL, SUM(VLORIGINAL2) AS VLORIGINAL2, SUM(VLBAIXAPGTO) AS VLBAIXAPGTO, "
    "SUM(VLLIQUIDADO) AS VLLIQUIDADO, SUM(VLBAIXACANCELA) AS VLBAIXACANCELA FROM TABRSP "
    "GROUP BY UNIDANT, DOTORIGP2002, ANO_RESTO, NROEMPENHO, DTEMPENHO, NOMECREDOR, CODUNI_QV, CONTAGEM, VLORIGINAL) "
    "SELECT UNIDANT, DOTORIGP2002, ANO_RESTO, NROEMPENHO, DTEMPENHO, NOMECREDOR, CODUNI_QV, VLORIGINAL, "
    "SUM(VLORIGINAL2) AS VLORIGINAL2, SUM(VLBAIXAPGTO) AS VLBAIXAPGTO, SUM(VLLIQUIDADO) AS VLLIQUIDADO, "
    "SUM(VLBAIXACANCELA) AS VLBAIXACANCELA FROM TABRSPUNICA "
    "GROUP BY UNIDANT, DOTORIGP2002, ANO_RESTO, NROEMPENHO, DTEMPENHO, NOMECREDOR, CODUNI_QV, VLORIGINAL "
    "ORDER BY ANO_RESTO, NROEMPENHO, DTEMPENHO, VLORIGINAL, DOTORIGP2002, NOMECREDOR"};

// The month's cancellations of the entity's remainders, by commitment number
// and date: the commitment a remainder names in PKEMPA, dated in the month.
// The outer join makes the remainders (found through the index of the
// commitments by kind) the starting point and reaches each one's cancellation
// by its key (the database would otherwise read the month's commitments of
// every entity); the condition on the cancellation's date keeps only those
// found, as an inner join would.
constexpr WriterQuery kCancelamentos{
    "cancelamentos",
    "SELECT Y.NEMPG, Y.DATAE, X.DATAE AS DTCANCELAMENTO, "
    "-SUM(CAST(COALESCE(X.VADEM, 0) AS NUMERIC(14,2))) AS VLBAIXACANCELAMENTO "
    "FROM DESPES Y LEFT JOIN DESPES X ON X.PKEMP = Y.PKEMPA JOIN DESDIS D ON D.FICHA = Y.FICHA "
    "WHERE D.EMPRESA = :EMPRESA AND Y.TPEM = 'EX' AND X.DATAE BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "GROUP BY Y.NEMPG, Y.DATAE, X.DATAE ORDER BY Y.NEMPG, Y.DATAE, X.DATAE"};

struct Cancelamento
{
    QDate data;
    platform::Currency valor;
};

QString keyOf(const QString& nempg, const QDate& date)
{
    return nempg + u'|' + date.toString(Qt::ISODate);
}

class RspWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        const SqlParams params = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                                  {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};
        SqlParams remainders = params;
        remainders.emplace_back(QStringLiteral("INICIO_MES"), run.monthStart);
        remainders.emplace_back(QStringLiteral("FIM_MES"), run.monthEnd);
        remainders.emplace_back(QStringLiteral("INICIO_ANO"), run.yearStart());

        // The month's cancellations, read once, by commitment number and date.
        QHash<QString, std::vector<Cancelamento>> cancelamentos;
        platform::ClientDataSet& canc = ctx.open(kCancelamentos, params);
        for (; !canc.eof(); canc.next())
            cancelamentos[keyOf(textOf(canc.fieldByName(QStringLiteral("NEMPG"))).trimmed(),
                                canc.fieldByName(QStringLiteral("DATAE")).asDate())]
                .push_back({canc.fieldByName(QStringLiteral("DTCANCELAMENTO")).asDate(),
                            canc.fieldByName(QStringLiteral("VLBAIXACANCELAMENTO")).asCurrency()});

        platform::ClientDataSet& rows = ctx.open(kRegistro10, kRestos, remainders);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        const bool janeiro = run.month == 1;
        // From February only what moved in the month: paid, settled or
        // cancelled (a remainder only cancelled keeps its record 11).
        std::vector<int> linhas;
        for (int i = 0; !rows.eof(); rows.next(), ++i)
            if (janeiro || !col("VLBAIXAPGTO").asCurrency().isZero() || !col("VLLIQUIDADO").asCurrency().isZero() ||
                !col("VLBAIXACANCELA").asCurrency().isZero())
                linhas.push_back(i);
        ctx.setProgressTotal(static_cast<int>(linhas.size()));

        for (const int linha : linhas) {
            rows.setRecNo(linha + 1);
            ctx.beginRecordType(kRegistro10);
            if (app::Empty(run.organ))
                ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                          menu::EntidadeOrgao);
            // The allocation of origin: its unit the commitment's court unit, or the window's.
            QString dotacao = textOf(col("DOTORIGP2002"));
            if (dotacao.isEmpty()) {
                dotacao = QStringLiteral("0");
            } else {
                const QString uni = textOf(col("CODUNI_QV")).trimmed();
                dotacao.replace(dotacao.indexOf(QStringLiteral("YY")), 2,
                                app::StrZero(uni.isEmpty() ? run.unit : uni, 2));
            }
            const QString nempg = textOf(col("NROEMPENHO")).trimmed();
            const QDate data = col("DTEMPENHO").asDate();
            const std::vector<FieldValue> head = {run.organ, dotacao, nempg, data, textOf(col("NOMECREDOR"))};
            const auto record = [&head](std::initializer_list<FieldValue> own) {
                RecordValues r;
                for (const FieldValue& v : head)
                    r << v;
                r.add(own);
                return r;
            };
            ctx.write(kRegistro10, record({FieldValue(col("VLORIGINAL")), FieldValue(col("VLORIGINAL2")),
                                           FieldValue(col("VLBAIXAPGTO"))}));
            if (col("VLBAIXACANCELA").asCurrency() > platform::Currency())
                for (const Cancelamento& c : cancelamentos.value(keyOf(nempg, data)))
                    ctx.write(kRegistro11, record({c.data, QStringLiteral("001"), c.valor}));
            if (janeiro && data.year() <= run.exercise - 1) {
                ctx.beginRecordType(kRegistro12);
                ctx.write(kRegistro12, record({run.organ, textOf(col("UNIDANT")), FieldValue(col("VLORIGINAL"))}));
            }
            ctx.step();
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_RSP()
{
    return std::make_unique<RspWriter>();
}

} // namespace generation::writers
