/*
 * Writes REC: for each entity, organ, unit and rubric whose predicted amount is not zero, a record
 * 10 with the court's name of the rubric and the amount, followed by one record 11 per resource
 * source of that entity and rubric, read by a second query per record 10. The sheet's code is
 * turned into the court's form by courtRubric, and a cut code is logged. Amounts are written as
 * their absolute values, and every check only logs an error, so each line is still written.
 */
#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/Revenue.h"
#include "generation/writers/Writers.h"
#include "generation/writers/planning/PlanningSupport.h"
#include "generation/writers/planning/RecordLine.h"
#include "generation/writers/planning/SourceChecks.h"
#include "platform/files/FileLookup.h"
#include "platform/text/Currency.h"

// The budgeted revenue of the planning return (REC): by entity, organ, unit
// and the court's revenue rubric, with the resource sources of each rubric.
namespace generation::writers {

using generation::planning::col;
using generation::planning::quoted;

namespace {

// Sums TOTOR by entity, organ, unit and the first ten characters of COD_QV; the inner joins leave
// out rows without a matching revenue or entity.
constexpr WriterQuery kReceitas{
    "kReceitas",
    "SELECT D.EMPRESA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNID, SUBSTRING(D.COD_QV FROM 1 FOR 10) AS RUBRICA, "
    "SUM(O.TOTOR) AS VLPREVISTO "
    "FROM RECORC O "
    "JOIN RECDIS D ON D.FICHA = O.FICHA "
    "JOIN RECTAB T ON T.CODRE = D.CODRE "
    "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"};

// The same joins as kReceitas, narrowed to one entity and one ten-character code and split by
// group plus source code.
constexpr WriterQuery kFontes{
    "kFontes", "SELECT SUBSTRING(D.COD_QV FROM 1 FOR 10) AS RUBRICA, D.FONGRUPO || D.FONCODIGO AS FONTERECURSO, "
               "SUM(O.TOTOR) AS VLFONTERECURSO "
               "FROM RECORC O "
               "JOIN RECDIS D ON D.FICHA = O.FICHA "
               "JOIN RECTAB T ON T.CODRE = D.CODRE "
               "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
               "WHERE D.EMPRESA = :EMPRESA AND SUBSTRING(D.COD_QV FROM 1 FOR 10) = :RUBRICA "
               "GROUP BY 1, 2 ORDER BY 1, 2"};

// A negative amount is written as its absolute value: -1200.00 becomes 1200.00; zero and positive
// amounts are unchanged.
platform::Currency positive(const platform::Currency& amount)
{
    return amount < platform::Currency() ? -amount : amount;
}

} // namespace

namespace {

class RecWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{136}; }
    void write(WriterContext& ctx) override;
};

void RecWriter::write(WriterContext& ctx)
{
    // CdsREC: the court's revenue table, by the court's form of its codes.
    const CourtRevenueTable CdsREC(QStringLiteral("QV_Receitas_2017.XML"));
    ctx.beginRecordType(QStringLiteral("10 – Receita Orçamentária dos Órgãos"));
    platform::ClientDataSet& aux = ctx.open(kReceitas);
    ctx.setProgressTotal(aux.recordCount());
    const QString correcaoFontes =
        QStringLiteral("Analise as Receitas Orçamentárias e seus Cód. de Fontes de Recursos. "
                       "Precisam ser válidos conforme ") +
        sourceAnnexQuoted() + QStringLiteral(" do Layout.");
    const QString campoUnidade = QStringLiteral("Código da Unidade");
    while (!aux.eof()) {
        const platform::Currency previsto = aux.fieldByName(QStringLiteral("VLPREVISTO")).asCurrency();
        // A zero amount skips the row entirely, with no record 10 and no records 11; ctx.next
        // comes before continue so the loop still advances.
        if (previsto.isZero()) {
            ctx.next(aux);
            continue;
        }
        const QString codorgao = col(aux, "CODORGAO");
        const QString codunid = col(aux, "CODUNID");
        // The sheet's code as the query groups it, and the court's form of it.
        const QString codigo = col(aux, "RUBRICA");
        // codigo is kept as the query grouped it, for the kFontes parameter; the lines carry the
        // court's form in rubrica.
        const CourtRubric form = courtRubric(codigo);
        if (form.cut)
            logCutRubric(ctx, codigo, form.rubrica);
        const QString& rubrica = form.rubrica;
        if (app::Empty(codorgao))
            ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                      QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão "));
        if (app::Empty(codunid))
            ctx.error(campoUnidade,
                      QStringLiteral("O código da unidade ") + codunid + QStringLiteral(" não pode ser vazio"),
                      QString());
        if (app::StrZero(app::AllTrim(codunid), 2) == QStringLiteral("00"))
            ctx.error(campoUnidade, QStringLiteral("O código da unidade não pode ser igual a zero. "),
                      QStringLiteral("Corrigir em Configurações > Unidade Orçamentária. Orgão: ") + codorgao);
        // The checks above use the signed amount's row; the name lookup and the line use the
        // absolute value.
        const platform::Currency valor = positive(previsto);

        // A rubric the court does not know gets no name: the error tells the
        // user to correct the sheet's code.
        const QString nome = CdsREC.check(ctx, rubrica, valor);
        // The record 10 is written even when the rubric has no name.
        RecordLine(ctx)
            .literal(QStringLiteral("10"))
            .number(codorgao, 2, QStringLiteral("Código do Órgão"))
            .number(codunid, 2, campoUnidade)
            .number(rubrica, 9, QStringLiteral("Rubrica da Receita"))
            .text(nome, 100, QStringLiteral("Nome da Rubrica"))
            .amount(valor.toString(), 15, QStringLiteral("Valor Previsto"))
            .write();

        // Begun again for every record 10, before its sources.
        ctx.beginRecordType(QStringLiteral("11 – Destinação / Fonte de Recursos das Receitas"));
        // The entity is bound as an integer, or null when its text is not one; the rubric is bound
        // in the sheet's form so it matches kFontes's grouping.
        platform::ClientDataSet& aux2 =
            ctx.open(kFontes, {{QStringLiteral("EMPRESA"), generation::planning::integerOrNull(col(aux, "EMPRESA"))},
                               {QStringLiteral("RUBRICA"), codigo}});
        // The sources advance with the dataset's own next, while the outer rows, the ones
        // setProgressTotal counted, go through ctx.next.
        for (; !aux2.eof(); aux2.next()) {
            const QString fonte = col(aux2, "FONTERECURSO");
            // An invalid source is logged and its line is still written.
            checkPlanningSource(ctx, fonte, correcaoFontes);
            // 2 + 2 + 2 + 9 + 3 + 15 + 97 blanks + 6 sequence = 136, the file's width.
            RecordLine(ctx)
                .literal(QStringLiteral("11"))
                .number(codorgao, 2, QStringLiteral("Código do Órgão"))
                .number(codunid, 2, campoUnidade)
                .number(rubrica, 9, QStringLiteral("Rubrica da Receita"))
                .text(fonte, 3, QStringLiteral("Fonte de Recursos"))
                .amount(positive(aux2.fieldByName(QStringLiteral("VLFONTERECURSO")).asCurrency()).toString(), 15,
                        QStringLiteral("Valor da Fonte de Recursos"))
                .blanks(97)
                .write();
        }
        ctx.next(aux);
    }
}

} // namespace

std::unique_ptr<Writer> ANEXO_I_REC()
{
    return std::make_unique<RecWriter>();
}

} // namespace generation::writers
