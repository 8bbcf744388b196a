#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/Ret.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"
#include "generation/writers/planning/AmpDspTable.h"
#include "generation/writers/planning/PlanningSupport.h"
#include "generation/writers/planning/RecordLine.h"
#include "generation/writers/planning/SourceChecks.h"

// The budgeted expense of the planning return (DSP): the budget law's
// allocations by budget classification and element, with their resource
// sources, each checked against the plan's actions that AMP wrote in the run.
namespace generation::writers {

using generation::planning::col;

namespace {

constexpr WriterQuery kDespesas{
    "kDespesas",
    "SELECT D.EMPRESA, D.PROGRAMA AS CODPROGRAMA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNIDADE, E.NOME, "
    "D.FUNCAO AS CODFUNCAO, D.SUBFUNCAO AS CODSUBFUNCAO, SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, "
    "SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
    "D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO AS ELEMENTODESPESA, SUM(D.DOTAC) AS RECURSO "
    "FROM DESORC D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"};

constexpr WriterQuery kFontes{
    "kFontes", "SELECT D.EMPRESA, D.PROGRAMA AS CODPROGRAMA, E.CODAUDESP AS CODORGAO, D.FUNCAO AS CODFUNCAO, "
               "D.SUBFUNCAO AS CODSUBFUNCAO, SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, "
               "SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
               "D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO AS ELEMENTODESPESA, "
               "D.FONGRUPO || D.FONCODIGO AS FONTERECURSO, SUM(D.DOTAC) AS RECURSO "
               "FROM DESORC D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
               "WHERE D.EMPRESA = :EMPRESA AND D.PROGRAMA = :PROGRAMA AND E.CODAUDESP = :ORGAO AND D.FUNCAO = :FUNCAO "
               "AND D.SUBFUNCAO = :SUBFUNCAO AND SUBSTRING(D.PROJATIV FROM 1 FOR 1) = :NATUREZA "
               "AND SUBSTRING(D.PROJATIV FROM 2 FOR 3) = :NUMERO "
               "AND D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO = :ELEMENTO "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 9"};

const QString kCorrigirOrgao = QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ");

} // namespace

namespace {

class DspWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{49}; }
    void write(WriterContext& ctx) override;
};

void DspWriter::write(WriterContext& ctx)
{
    ctx.beginRecordType(QStringLiteral("10 – Detalhamento das Despesas do Orçamento"));
    platform::ClientDataSet& aux = ctx.open(kDespesas);
    ctx.setProgressTotal(aux.recordCount());

    AmpDspTable CdsAMP_DSP(ctx);
    if (!aux.isEmpty() && ctx.marked(AmpDspTable::kActionsWritten))
        CdsAMP_DSP.load();

    const QString correcaoFontes =
        QStringLiteral("Analise as Despesas Orçamentárias e seus Cód. de Fontes de Recursos. "
                       "Precisam ser válidos conforme ") +
        sourceAnnexQuoted() + QStringLiteral(" do Layout.");
    while (!aux.eof()) {
        const QString empresa = col(aux, "EMPRESA");
        const ActionKey key{col(aux, "CODPROGRAMA"), col(aux, "CODORGAO"),     col(aux, "CODUNIDADE"),
                            col(aux, "CODFUNCAO"),   col(aux, "CODSUBFUNCAO"), col(aux, "NATUREZAACAO"),
                            col(aux, "NROPROJATIV")};
        const QString elemento = col(aux, "ELEMENTODESPESA");

        if (app::Empty(key.orgao))
            ctx.error(QStringLiteral("Código do Órgão"),
                      QStringLiteral("O código do órgão da entidade ") + col(aux, "NOME") +
                          QStringLiteral(" não pode ser vazio"),
                      kCorrigirOrgao);
        if (!CdsAMP_DSP.AMP_VERIFICA_CHAVES(key))
            ctx.error(QStringLiteral("Integridade entre os arquivos AMP e DSP"),
                      QStringLiteral("Empresa: ") + empresa + QStringLiteral(" , PROGRAMA: ") + key.programa +
                          QStringLiteral(" , ORG/UNID: ") + key.orgao + QStringLiteral(" , FUNÇÃO: ") + key.funcao +
                          QStringLiteral(" , SUBFUNÇÃO: ") + key.subfuncao + QStringLiteral(" , NAT.AÇÃO: ") +
                          key.natureza + QStringLiteral(" , PROJ.ATIV.: ") + key.projativ +
                          QStringLiteral(" , ELEM.DESP.: ") + elemento + QStringLiteral(" , VALOR RECURSO: ") +
                          col(aux, "RECURSO") + QStringLiteral(".") +
                          QStringLiteral(" Esta chave não existe dentro do arquivo de Ações e Metas do PPA."),
                      QStringLiteral("Efetuar conferência no sistema entre Orçamento e PPA."));
        CdsAMP_DSP.AMP_VERIFICA_VALOR_RECURSO(key, empresa);
        if (app::Empty(key.orgao))
            ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                      kCorrigirOrgao);
        if (!app::Empty(key.funcao) && !Valida_Campos_Arquivos(Ret(RecordLine::N, key.funcao, 2), QStringLiteral("FC")))
            ctx.error(QStringLiteral("Código Função"),
                      QStringLiteral("O código ") + key.funcao +
                          QStringLiteral(" de Função não existe na tabela oficial do TCE"),
                      QString());
        if (!app::Empty(key.subfuncao) &&
            !Valida_Campos_Arquivos(Ret(RecordLine::N, key.subfuncao, 3), QStringLiteral("SF")))
            ctx.error(QStringLiteral("Código Sub Função"),
                      QStringLiteral("O código ") + key.subfuncao +
                          QStringLiteral(" de Sub Função não existe na tabela oficial do TCE"),
                      QString());

        const auto classification = [&](RecordLine& line, const QString& programa, const QString& funcao,
                                        const QString& subfuncao, const QString& natureza, const QString& numero,
                                        const QString& elem) -> RecordLine& {
            return line.number(programa, 4, QStringLiteral("Código do Programa"))
                .number(key.orgao, 2, QStringLiteral("Código do Órgão"))
                .number(key.unidade, 2, QStringLiteral("Código da Unidade"))
                .number(funcao, 2, QStringLiteral("Código Função"))
                .number(subfuncao, 3, QStringLiteral("Código Sub Função"))
                .number(natureza, 1, QStringLiteral("Natureza da Ação"))
                .number(numero, 3, QStringLiteral("Número do Projeto/Atividade"))
                .number(elem, 6, QStringLiteral("Elemento de Despesa"));
        };
        RecordLine record10(ctx);
        record10.literal(QStringLiteral("10"));
        classification(record10, key.programa, key.funcao, key.subfuncao, key.natureza, key.projativ, elemento)
            .amount(col(aux, "RECURSO"), 15, QStringLiteral("Valor da Dotação"))
            .blanks(3)
            .write();

        ctx.beginRecordType(QStringLiteral("11 – Destinação / Fonte de Recursos das Despesas do Orçamento"));
        platform::ClientDataSet& aux2 =
            ctx.open(kFontes, {{QStringLiteral("EMPRESA"), generation::planning::integerOrNull(empresa)},
                               {QStringLiteral("PROGRAMA"), key.programa},
                               {QStringLiteral("ORGAO"), generation::planning::integerOrNull(key.orgao)},
                               {QStringLiteral("FUNCAO"), key.funcao},
                               {QStringLiteral("SUBFUNCAO"), key.subfuncao},
                               {QStringLiteral("NATUREZA"), key.natureza},
                               {QStringLiteral("NUMERO"), key.projativ},
                               {QStringLiteral("ELEMENTO"), elemento}});
        for (; !aux2.eof(); aux2.next()) {
            const QString fonte = col(aux2, "FONTERECURSO");
            checkPlanningSource(ctx, fonte, correcaoFontes);
            RecordLine record11(ctx);
            record11.literal(QStringLiteral("11"));
            classification(record11, col(aux2, "CODPROGRAMA"), col(aux2, "CODFUNCAO"), col(aux2, "CODSUBFUNCAO"),
                           col(aux2, "NATUREZAACAO"), col(aux2, "NROPROJATIV"), col(aux2, "ELEMENTODESPESA"))
                .number(fonte, 3, QStringLiteral("Fonte de Recursos"))
                .amount(col(aux2, "RECURSO"), 15, QStringLiteral("Valor da Fonte de Recursos"))
                .write();
        }
        ctx.next(aux);
    }
}

} // namespace

std::unique_ptr<Writer> ANEXO_I_DSP()
{
    return std::make_unique<DspWriter>();
}

} // namespace generation::writers
