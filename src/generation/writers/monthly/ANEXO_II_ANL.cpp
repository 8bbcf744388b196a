#include "app/Funcoes.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/Creditor.h"
#include "generation/writers/Writers.h"

#include <QHash>

// File ANL: every annulment of a commitment made in the reference month by the
// entity, with its resource source and, when the annulment names a registered
// works, the works.
namespace generation::writers {

namespace {

using namespace layout;

// What begins every record of an annulment: the commitment, the annulment's
// date and its number among the annulments of that date.
constexpr std::array<LayoutField, 3> kAnulacao = {
    digits("Número do Empenho", 6),
    date("Data da Anulação"),
    digits("Número da Anulação", 3),
};

constexpr auto kRegistro10 = layoutOf(349, "10 - Detalhamento dos Empenhos Anulados no mês",
                                      joinFields(std::array{fixed("10")}, kBudgetKeyFields, kAnulacao,
                                                 std::array{
                                                     date("Data do Empenho"),
                                                     amount("Valor Original do Empenho", 13),
                                                     amount("Valor da Anulação", 13),
                                                     text("Nome do Credor", 50),
                                                     digits("Tipo do Credor", 1),
                                                     taxNumber("CPF/CNPJ do Credor", 14),
                                                     text("Especificação do Empenho", 200),
                                                 }));

constexpr auto kRegistro11 = layoutOf(349, "11 - Detalhamento dos Empenhos Anulados no mês por Fonte de Recurso",
                                      joinFields(std::array{fixed("11")}, kBudgetKeyFields, kAnulacao,
                                                 std::array{
                                                     digits("Código da Fonte de Recursos", 6),
                                                     amount("Valor do Empenho na Fonte", 13),
                                                     amount("Valor Anulado na Fonte", 13),
                                                     blanks(267),
                                                 }));

constexpr auto kRegistro12 = layoutOf(349, "12 - Detalhamento dos Empenhos Anulados no mês referentes às Obras",
                                      joinFields(std::array{fixed("12")}, kBudgetKeyFields, kAnulacao,
                                                 std::array{
                                                     digits("Código da Unidade", 2),
                                                     digits("Código da Obra", 4),
                                                     digits("Ano da Obra", 4),
                                                     amount("Valor Anulado da Obra", 13),
                                                     blanks(276),
                                                 }));

// The month's annulments of the entity's commitments, one row per annulment,
// in the order of the key, the commitment, the annulment and its date; each
// with the annulled commitment's value and the reinforcements it had until the
// period's end, and the description of the commitment it belongs to. The
// annulment's resource source is its sheet's.
// The month's annulments (commitments of a negative amount) are read through
// the index of the annulments by date, whose expression this is (the date of a
// negative commitment, null for the others): a few rows, not the month's
// commitments of every entity. In the lookups of each annulment, "+ 0" keeps
// the database to the commitment's own keys instead of also reading the index
// by date (every commitment of the year up to the month) or by sheet.
constexpr WriterQuery kAnulacoes{
    "anulacoes",
    "SELECT A.PKEMP, A.DATAE, A.CODOBRA, -CAST(COALESCE(A.VADEM, 0) AS NUMERIC(14,2)) AS VLANULACAO, "
    "B.PROGRAMA, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, B.CATEGORIA, B.GRUPO, B.MODALIDADE, B.ELEMENTO, B.DESDOBRO, "
    "B.FONGRUPO, B.FONCODIGO, B.VINGRUPO, "
    "DES.NEMPG, DES.DATAE AS DATA_EMPENHO, CAST(COALESCE(DES.VADEM, 0) AS NUMERIC(14,2)) AS VLEMPENHO, "
    "CAST(COALESCE(DES.VADEM, 0) AS NUMERIC(14,2)) + "
    "(SELECT COALESCE(SUM(R.VADEM), 0) FROM DESPES R WHERE R.PKEMPA = A.PKEMPA AND R.REFORCO = 'S' "
    "AND R.DATAE + 0 BETWEEN :INICIO_ANO AND :DIA_FINAL) "
    "AS VLORIGINAL, "
    "D.NOME AS NOME_CREDOR, D.CODTIP, D.INSMF, "
    "(SELECT FIRST 1 P.PRODU FROM DESPES P WHERE P.NEMPG = A.NEMPG AND P.CODIF = A.CODIF AND P.DATAE + 0 = A.DATAE "
    "AND P.FICHA + 0 = A.FICHA ORDER BY P.PKEMP) AS PRODU "
    "FROM DESPES A "
    "JOIN DESPES DES ON DES.PKEMP = A.PKEMPA "
    "JOIN DESDIS B ON B.FICHA = A.FICHA "
    "JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
    "JOIN DESFOR D ON D.CODIF = A.CODIF "
    "WHERE B.EXTRA = 'N' AND C.EMPRESA = :EMPRESA "
    "AND IIF(A.VADEM < 0, A.DATAE, NULL) BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "ORDER BY B.PROGRAMA, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, B.CATEGORIA, B.GRUPO, B.MODALIDADE, B.ELEMENTO, "
    "B.DESDOBRO, DES.NEMPG, A.PKEMP, A.DATAE"};

// The entity's works register, read once for the file.
constexpr WriterQuery kObras{"obras", "SELECT O.SEQUENCIAL, O.ANO FROM CADOBRA O WHERE O.EMPRESA = :EMPRESA"};

class AnlWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& works = ctx.open(kObras, {{QStringLiteral("EMPRESA"), run.entity}});
        QHash<qint64, QString> yearOf;
        for (; !works.eof(); works.next())
            yearOf.insert(works.fieldByName(QStringLiteral("SEQUENCIAL")).asLargeInt(),
                          textOf(works.fieldByName(QStringLiteral("ANO"))));

        platform::ClientDataSet& rows = ctx.open(kRegistro10, kAnulacoes,
                                                 {{QStringLiteral("EMPRESA"), run.entity},
                                                  {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                                                  {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()},
                                                  {QStringLiteral("INICIO_ANO"), run.yearStart()}});
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        QDate previousDate;
        int number = 0;
        bool first = true;
        while (!rows.eof()) {
            const QString pkemp = textOf(col("PKEMP"));
            const QString nempg = textOf(col("NEMPG")).trimmed();
            const QDate date = col("DATAE").asDate();
            const BudgetKey key = currentYearKey(currentAllocationOf(rows), run.organ, run.unit);

            // 1. The key.
            checkKey(ctx, key, kAnlKeyChecks);

            // 2. The annulments of one date are numbered in the order of the rows.
            number = first || date != previousDate ? 1 : number + 1;
            first = false;
            previousDate = date;

            // 3-4. Record 10 and the journal entries of the annulment.
            const FieldValue anulado(col("VLANULACAO"));
            RecordValues r10;
            r10.key(key).add({nempg, date, number, FieldValue(col("DATA_EMPENHO")), FieldValue(col("VLORIGINAL")),
                              anulado, textOf(col("NOME_CREDOR")),
                              tipoCredor(col("CODTIP").isNull() ? QVariant() : QVariant(textOf(col("CODTIP")))),
                              col("INSMF").isNull() ? QStringLiteral("0") : textOf(col("INSMF")),
                              app::TiraEnter(textOf(col("PRODU")).left(200))});
            ctx.write(kRegistro10, r10);
            ctx.GravaLNC({QStringLiteral("PKEmp"), pkemp, eventStartsWith(QStringLiteral("2.R"))},
                         QStringLiteral("05"), 33);

            // 5. Record 11: the annulment's source.
            RecordValues r11;
            r11.key(key).add({nempg, date, number,
                              textOf(col("FONGRUPO")) + textOf(col("FONCODIGO")) + textOf(col("VINGRUPO")),
                              FieldValue(col("VLEMPENHO")), anulado});
            ctx.write(kRegistro11, r11);

            // 6. Record 12: the registered works the annulment names.
            const QString codobra = textOf(col("CODOBRA")).trimmed();
            bool numeric = false;
            const qint64 works = codobra.toLongLong(&numeric);
            if (numeric && yearOf.contains(works)) {
                RecordValues r12;
                r12.key(key).add({nempg, date, number, run.unit, codobra, yearOf.value(works), anulado});
                ctx.write(kRegistro12, r12);
            }
            ctx.next(rows);
        }
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_ANL()
{
    return std::make_unique<AnlWriter>();
}

} // namespace generation::writers
