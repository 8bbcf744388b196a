/*
 * Writes two planning files of the court: PRO, with one record 10 per programme holding its name,
 * objective and four yearly resource totals, and AMP, with one record 10 per action holding its
 * organ, unit, function, subfunction, project/activity, sphere, descriptions, unit of measure and
 * four years of goals and resources. Both read the plan's actions through PPA_LISTA_ACOES with the
 * date bound to 1 January of the exercise, and each builds every line through RecordLine, which
 * appends the sequence number and writes it. AMP also passes each action's four resources to an
 * AmpDspTable, started empty before its loop and saved after it, and marks each written action in
 * the context. ANEXO_I_PRO and ANEXO_I_AMP hand out the writers.
 */
#include "app/ExecSQL.h"
#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/Ret.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"
#include "generation/writers/planning/AmpDspTable.h"
#include "generation/writers/planning/PlanningSupport.h"
#include "generation/writers/planning/RecordLine.h"

#include <array>

// The programmes of the multi-year plan (PRO) and its actions with their
// physical goals and resources (AMP), as the plan stands on 1 January of the
// exercise.
namespace generation::writers {

using generation::planning::col;

namespace {

// One row per programme code, name cut to 50 characters and objective cut to 230. The four sums
// count a null yearly amount as zero. Because TABEMPRESA and TABPROJATIV are inner joins, an
// action whose entity or project/activity has no row there adds nothing to any total. The
// objective's field in the line is 300 wide, so the 230-character cut is the query's and not the
// layout's.
constexpr WriterQuery kProgramas{
    "kProgramas",
    "SELECT A.PROGRAMA AS CODPROGRAMA, SUBSTRING(A.NOMEPROGRAMA FROM 1 FOR 50) AS NOMEPROGRAMA, "
    "SUBSTRING(P.OBJETIVO FROM 1 FOR 230) AS OBJETIVO, "
    "SUM(COALESCE(A.ANO1_FINAL, 0)) AS TOTRECURSOS1ANO, SUM(COALESCE(A.ANO2_FINAL, 0)) AS TOTRECURSOS2ANO, "
    "SUM(COALESCE(A.ANO3_FINAL, 0)) AS TOTRECURSOS3ANO, SUM(COALESCE(A.ANO4_FINAL, 0)) AS TOTRECURSOS4ANO "
    "FROM PPA_LISTA_ACOES('A', :DATA) A "
    "JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
    "JOIN TABPROJATIV PA ON PA.PROJATIV = A.PROJATIV "
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = PA.UNIDADE "
    "LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = A.PROGRAMA "
    "GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"};

// Actions of the functions of social security, health and social assistance
// (and the court's function 77) belong to the social security budget (sphere
// 2), every other to the fiscal budget (sphere 1).
constexpr WriterQuery kAcoes{
    "kAcoes",
    "SELECT A.PROGRAMA AS CODPROGRAMA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNIDADE, A.FUNCAO AS CODFUNCAO, "
    "A.SUBFUNCAO AS CODSUBFUNCAO, SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, "
    "SUBSTRING(A.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
    "CASE WHEN A.FUNCAO IN ('08', '09', '10', '77') THEN '2' ELSE '1' END AS ESFERAORCAMENTARIA, "
    "A.NOMEPROJATIV AS DESCACAODETALHADA, SUBSTRING(PA.INDICADOR FROM 1 FOR 30) AS DESCACAOREDUZIDA, "
    "SUBSTRING(U.TCEZN_COD FROM 1 FOR 2) AS UNIDADEMEDIDA, "
    "SUM(COALESCE(A.META1_FINAL, 0)) AS METAS1ANO, SUM(COALESCE(A.META2_FINAL, 0)) AS METAS2ANO, "
    "SUM(COALESCE(A.META3_FINAL, 0)) AS METAS3ANO, SUM(COALESCE(A.META4_FINAL, 0)) AS METAS4ANO, "
    "SUM(COALESCE(A.ANO1_FINAL, 0)) AS RECURSOS1ANO, SUM(COALESCE(A.ANO2_FINAL, 0)) AS RECURSOS2ANO, "
    "SUM(COALESCE(A.ANO3_FINAL, 0)) AS RECURSOS3ANO, SUM(COALESCE(A.ANO4_FINAL, 0)) AS RECURSOS4ANO "
    "FROM PPA_LISTA_ACOES('A', :DATA) A "
    "JOIN TABEMPRESA E ON E.EMPRESA = A.EMPRESA "
    "JOIN TABPROJATIV PA ON PA.PROJATIV = A.PROJATIV "
    "LEFT JOIN CADUNIMEDIDA U ON U.SIGLA = PA.UNIDADE "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 1, 2, 3, 4, 5, 6, 7"};

// A description as the layout takes it: one line, no blanks around it.
QString oneLine(const QString& text)
{
    // AMP tests the raw columns for emptiness, not this result, so its checks see the text as the
    // query returned it.
    return app::TiraEnter(text).trimmed();
}

// The correction text shared by AMP's function and subfunction checks.
const QString kCorrigirFuncao =
    QStringLiteral("Altere para um código válido conforme PORTARIA Nº 42, DE 14 DE ABRIL DE 1999.");

} // namespace

namespace {

class ProWriter final : public Writer
{
public:
    // 2 (type) + 4 (programme) + 1 (fixed "1") + 50 (name) + 300 (objective) + 4 × 15 (resources)
    // + 6 (sequence) = 423.
    FileWidth fileWidth() const override { return FileWidth{423}; }
    void write(WriterContext& ctx) override;
};

// Opens the query with the date, sets the progress total to its row count and writes one line per
// row in the query's order; with no rows only the record type is begun.
void ProWriter::write(WriterContext& ctx)
{
    ctx.beginRecordType(QStringLiteral("10 – Identificação do Arquivo dos Programas do PPA"));
    platform::ClientDataSet& aux =
        ctx.open(kProgramas, {{QStringLiteral("DATA"), generation::planning::firstOfYear(ctx.run().Exerc)}});
    ctx.setProgressTotal(aux.recordCount());
    while (!aux.eof()) {
        // The "1" after the programme code is a fixed one-character text field with no field name
        // for the log.
        RecordLine(ctx)
            .literal(QStringLiteral("10"))
            .number(col(aux, "CODPROGRAMA"), 4, QStringLiteral("Código do Programa"))
            .text(QStringLiteral("1"), 1, QString())
            .text(oneLine(col(aux, "NOMEPROGRAMA")), 50, QStringLiteral("Nome do Programa"))
            .text(oneLine(col(aux, "OBJETIVO")), 300, QStringLiteral("Objetivo do Programa"))
            .amount(col(aux, "TOTRECURSOS1ANO"), 15, QStringLiteral("Recursos do 1º Ano"))
            .amount(col(aux, "TOTRECURSOS2ANO"), 15, QStringLiteral("Recursos do 2º Ano"))
            .amount(col(aux, "TOTRECURSOS3ANO"), 15, QStringLiteral("Recursos do 3º Ano"))
            .amount(col(aux, "TOTRECURSOS4ANO"), 15, QStringLiteral("Recursos do 4º Ano"))
            .write();
        // Moves to the next row; the loop ends at eof.
        ctx.next(aux);
    }
}

} // namespace

namespace {

class AmpWriter final : public Writer
{
public:
    // 2 + 4 + 2 + 2 + 2 + 3 + 1 + 3 + 1 (codes and sphere) + 200 + 100 + 100 + 60 (descriptions
    // and blanks) + 2 (unit) + 4 × 15 (goals) + 4 × 15 (resources) + 6 (sequence) = 608.
    FileWidth fileWidth() const override { return FileWidth{608}; }
    void write(WriterContext& ctx) override;
};

void AmpWriter::write(WriterContext& ctx)
{
    // A duplicate organ code between entities logs one error before the record type begins, and
    // writing goes on.
    if (VerificaOrgaoDuplicado(ctx))
        ctx.error(QStringLiteral("Código do Órgão"),
                  QStringLiteral("Existe código de órgão Duplicado entre as Entidades."),
                  QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão "));
    ctx.beginRecordType(QStringLiteral("10 – Identificação do Arquivo das Ações e Metas do PPA"));
    platform::ClientDataSet& aux =
        ctx.open(kAcoes, {{QStringLiteral("DATA"), generation::planning::firstOfYear(ctx.run().Exerc)}});
    ctx.setProgressTotal(aux.recordCount());
    // With no actions the writer returns before the AmpDspTable exists, so neither startEmpty nor
    // save runs.
    if (aux.isEmpty()) {
        return;
    }

    AmpDspTable table(ctx);
    // The table starts empty before the first append and is saved only after the loop.
    table.startEmpty();
    while (!aux.eof()) {
        // The key takes the same seven columns that order the query.
        const ActionKey key{col(aux, "CODPROGRAMA"), col(aux, "CODORGAO"),     col(aux, "CODUNIDADE"),
                            col(aux, "CODFUNCAO"),   col(aux, "CODSUBFUNCAO"), col(aux, "NATUREZAACAO"),
                            col(aux, "NROPROJATIV")};
        const QString programa = QStringLiteral("Programa: ") + key.programa;
        // Programme "0001", nature "2" and project/activity "005" give "Programa: 0001 Ação:
        // 2.005".
        const QString acao = programa + QStringLiteral(" Ação: ") + key.natureza + u'.' + key.projativ;
        const QString detalhada = oneLine(col(aux, "DESCACAODETALHADA"));
        const QString reduzida = oneLine(col(aux, "DESCACAOREDUZIDA"));
        const QString unidadeMedida = col(aux, "UNIDADEMEDIDA");

        // Each check only logs an error on the line being built; the line is still written with
        // the value as it is.
        if (app::Empty(key.orgao))
            ctx.error(QStringLiteral("Código do Órgão"),
                      QStringLiteral("O código do órgão não pode ser vazio. ") + programa,
                      QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão "));
        if (app::Empty(col(aux, "DESCACAODETALHADA")))
            ctx.error(QStringLiteral("Descrição Ação Detalhada"),
                      QStringLiteral("A descrição da Ação Detalhada não pode ser vazio.  ") + acao,
                      QStringLiteral("Módulo PPA/LDO > Tabelas Auxiliares > Proj.Ativ. > Campo Descrição"));
        if (app::Empty(col(aux, "DESCACAOREDUZIDA")))
            ctx.error(QStringLiteral("Descrição Ação Reduzida"),
                      QStringLiteral("A descrição da ação reduzida não pode ser vazio.  ") + acao,
                      QStringLiteral("Módulo PPA/LDO > Tabelas Auxiliares > Proj.Ativ. > Campo Indicador"));
        if (app::Empty(unidadeMedida))
            ctx.error(QStringLiteral("Unidade Medida"),
                      QStringLiteral("Referência inválida à Tabela de Unidade de Medida do TCE. ") + acao,
                      QStringLiteral("Módulo Compras > Cadastros Auxiliares > Unidades de Medida dos Produtos > Campo "
                                     "Código TCE"));
        // The function is formatted by Ret as a two-position number, its field's width, before it
        // is looked up in table "FC"; an empty function is not checked here. The subfunction below
        // is handled the same way with three positions and table "SF".
        if (!app::Empty(key.funcao) && !Valida_Campos_Arquivos(Ret(RecordLine::N, key.funcao, 2), QStringLiteral("FC")))
            ctx.error(QStringLiteral("Código Função"),
                      QStringLiteral("O código ") + key.funcao +
                          QStringLiteral(" de Função não existe na tabela oficial do TCE. ") + programa,
                      kCorrigirFuncao);
        if (!app::Empty(key.subfuncao) &&
            !Valida_Campos_Arquivos(Ret(RecordLine::N, key.subfuncao, 3), QStringLiteral("SF")))
            ctx.error(QStringLiteral("Código Sub Função"),
                      QStringLiteral("O código ") + key.subfuncao +
                          QStringLiteral(" de Sub Função não existe na tabela oficial do TCE. ") + programa,
                      kCorrigirFuncao);

        // The resources are read as Currency and appended to the table before the negative check,
        // so negative amounts reach the table as well.
        std::array<platform::Currency, 4> recursos;
        for (int n = 0; n < 4; ++n)
            recursos[n] = aux.fieldByName(QStringLiteral("RECURSOS%1ANO").arg(n + 1)).asCurrency();
        table.append(key, recursos);
        // Each negative year logs its own error, naming the year; a negative second year gives the
        // field "Valor Recursos do 2º Ano".
        for (int n = 0; n < 4; ++n)
            if (recursos[n] < platform::Currency())
                ctx.error(QStringLiteral("Valor Recursos do %1º Ano").arg(n + 1),
                          QStringLiteral("O Valor do Recursos esta NEGATIVO (Valor: ") + recursos[n].format(2, true) +
                              QStringLiteral("). ") + programa,
                          QStringLiteral("Módulo PPA/LDO > Programas PPA > Ações"));

        RecordLine line(ctx);
        line.literal(QStringLiteral("10"))
            .number(key.programa, 4, QStringLiteral("Código do Programa"))
            .number(key.orgao, 2, QStringLiteral("Código do Órgão"))
            .number(key.unidade, 2, QStringLiteral("Código da Unidade"))
            .number(key.funcao, 2, QStringLiteral("Código Função"))
            .number(key.subfuncao, 3, QStringLiteral("Código Sub Função"))
            .number(key.natureza, 1, QStringLiteral("Natureza da Ação"))
            .number(key.projativ, 3, QStringLiteral("Número do Projeto/Atividade"))
            .number(col(aux, "ESFERAORCAMENTARIA"), 1, QStringLiteral("Esfera Orçamentária"))
            .text(detalhada, 200, QStringLiteral("Descrição Ação Detalhada"))
            .blanks(100)
            .blanks(100)
            .text(reduzida, 60, QStringLiteral("Descrição Ação Reduzida"))
            .number(unidadeMedida, 2, QStringLiteral("Unidade Medida"));
        // Goals are written from the column text, while resources below come from the Currency
        // values read above, through toString.
        for (int n = 1; n <= 4; ++n)
            line.amount(col(aux, QStringLiteral("METAS%1ANO").arg(n)), 15, QStringLiteral("Metas do %1º Ano").arg(n));
        for (int n = 0; n < 4; ++n)
            line.amount(recursos[n].toString(), 15, QStringLiteral("Valor Recursos do %1º Ano").arg(n + 1));
        line.write();
        // The action is marked only after its line is written.
        ctx.mark(AmpDspTable::kActionsWritten);
        ctx.next(aux);
    }
    // Saved once, after every action has been appended.
    table.save();
}

} // namespace

// Each call makes a new writer.
std::unique_ptr<Writer> ANEXO_I_PRO()
{
    return std::make_unique<ProWriter>();
}

std::unique_ptr<Writer> ANEXO_I_AMP()
{
    return std::make_unique<AmpWriter>();
}

} // namespace generation::writers
