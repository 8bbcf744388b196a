/*
 * Writes the planning return's expense file (DSP). It opens the expense rows, summed by entity,
 * unit, classification and element, and reads the query of sources whole into a hash. It loads the
 * AMP table when AMP ran. For each expense row it logs organ, AMP key, AMP value, function and
 * subfunction problems and writes a record 10. A record 11 follows for each source found under the
 * row's key. Both record types share one lambda for the classification fields.
 */
#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/Ret.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"
#include "generation/writers/planning/AmpDspTable.h"
#include "generation/writers/planning/PlanningSupport.h"
#include "generation/writers/planning/RecordLine.h"
#include "generation/writers/planning/SourceChecks.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

// The budgeted expense of the planning return (DSP): the budget law's
// allocations by budget classification and element, with their resource
// sources, each checked against the plan's actions that AMP wrote in the run.
namespace generation::writers {

using generation::planning::col;

namespace {

// There is one row per entity, unit and classification down to the element, with the allocations
// summed; this order is the order of the records 10.
constexpr WriterQuery kDespesas{
    "kDespesas",
    "SELECT D.EMPRESA, D.PROGRAMA AS CODPROGRAMA, E.CODAUDESP AS CODORGAO, E.COD_UNID AS CODUNIDADE, E.NOME, "
    "D.FUNCAO AS CODFUNCAO, D.SUBFUNCAO AS CODSUBFUNCAO, SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, "
    "SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
    "D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO AS ELEMENTODESPESA, SUM(D.DOTAC) AS RECURSO "
    "FROM DESORC D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10"};

// The sources of every allocation, read once: by the allocation's key (the
// columns of the expense query but the unit and the entity's name) and, within
// it, by source.
constexpr WriterQuery kFontes{
    "kFontes", "SELECT D.EMPRESA, D.PROGRAMA AS CODPROGRAMA, E.CODAUDESP AS CODORGAO, D.FUNCAO AS CODFUNCAO, "
               "D.SUBFUNCAO AS CODSUBFUNCAO, SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS NATUREZAACAO, "
               "SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS NROPROJATIV, "
               "D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO AS ELEMENTODESPESA, "
               "D.FONGRUPO || D.FONCODIGO AS FONTERECURSO, SUM(D.DOTAC) AS RECURSO "
               "FROM DESORC D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9"};

// The order here is the order of fonteKey's parameters, and fontesPorChave reads the fields by
// position in it.
const char* const kFonteKey[] = {"EMPRESA",      "CODPROGRAMA",  "CODORGAO",    "CODFUNCAO",
                                 "CODSUBFUNCAO", "NATUREZAACAO", "NROPROJATIV", "ELEMENTODESPESA"};

// One source of an allocation, as record 11 writes it.
struct Fonte
{
    QString programa;
    QString funcao;
    QString subfuncao;
    QString natureza;
    QString numero;
    QString elemento;
    // The source code: the group and code of the source joined as one text.
    QString fonte;
    QString recurso;
};

// The key of an allocation as the database compares it; nothing when the
// entity or the organ is not a number (such a key finds no source).
std::optional<QString> fonteKey(const QVariant& empresa, const QString& programa, const QVariant& orgao,
                                const QString& funcao, const QString& subfuncao, const QString& natureza,
                                const QString& numero, const QString& elemento)
{
    if (empresa.isNull() || orgao.isNull())
        return std::nullopt;
    // Entity and organ go through toInt, so a text such as "01" from the expense row and the
    // integer 1 from the source query give the same "1". The other parts pass to sqlKey unchanged.
    return generation::planning::sqlKey({QString::number(empresa.toInt()), programa, QString::number(orgao.toInt()),
                                         funcao, subfuncao, natureza, numero, elemento});
}

// Every allocation's sources, by key, each list in the order of the query.
QHash<QString, std::vector<Fonte>> fontesPorChave(platform::ClientDataSet& rows)
{
    QHash<QString, std::vector<Fonte>> fontes;
    std::vector<const platform::Field*> key;
    for (const char* name : kFonteKey)
        key.push_back(&rows.fieldByName(QString::fromLatin1(name)));
    for (rows.first(); !rows.eof(); rows.next()) {
        // A line with a part of the key missing is never equal to any key.
        if (std::any_of(key.begin(), key.end(), [](const platform::Field* f) { return f->isNull(); }))
            continue;
        // k always holds a key here: entity and organ were checked not null, and an integer
        // QVariant is not null.
        const std::optional<QString> k =
            fonteKey(key[0]->asInteger(), key[1]->asString(), key[2]->asInteger(), key[3]->asString(),
                     key[4]->asString(), key[5]->asString(), key[6]->asString(), key[7]->asString());
        // operator[] starts an empty list at a new key, so the sources of one allocation gather in
        // query order.
        fontes[*k].push_back({col(rows, "CODPROGRAMA"), col(rows, "CODFUNCAO"), col(rows, "CODSUBFUNCAO"),
                              col(rows, "NATUREZAACAO"), col(rows, "NROPROJATIV"), col(rows, "ELEMENTODESPESA"),
                              col(rows, "FONTERECURSO"), col(rows, "RECURSO")});
    }
    return fontes;
}

// This is where the user sets the organ; it is given as the advice in both empty-organ errors.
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
    // The progress total is the number of expense rows, which ctx.next moves through.
    ctx.setProgressTotal(aux.recordCount());

    ctx.beginRecordType(QStringLiteral("11 – Destinação / Fonte de Recursos das Despesas do Orçamento"));
    // The source query is read once into a hash, so each expense row finds its sources by key
    // instead of by a query of its own.
    const QHash<QString, std::vector<Fonte>> fontes = fontesPorChave(ctx.open(kFontes));

    // Local to this call: DSP only reads the table that AMP saved.
    AmpDspTable CdsAMP_DSP(ctx);
    // The table is loaded only when there are expense rows and AMP wrote an action. Otherwise it
    // stays closed, and both checks pass on the unset mark before any locate.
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

        // An empty organ is logged with the entity's name; the row is still checked and written.
        if (app::Empty(key.orgao))
            ctx.error(QStringLiteral("Código do Órgão"),
                      QStringLiteral("O código do órgão da entidade ") + col(aux, "NOME") +
                          QStringLiteral(" não pode ser vazio"),
                      kCorrigirOrgao);
        // The logged message names the whole classification, the element and the row's summed
        // value.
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
        // The result is not needed here. A mismatch is logged inside the check, and an action
        // missing from the table was already logged by the key check above.
        CdsAMP_DSP.AMP_VERIFICA_VALOR_RECURSO(key, empresa);
        if (app::Empty(key.orgao))
            ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                      kCorrigirOrgao);
        // Empty codes skip the lookup. Otherwise the code, passed through Ret at its field width
        // (2 here, 3 for subfunction), is looked up in table FC, or SF for subfunction.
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

        // Writes the classification fields shared by records 10 and 11. Programme, function,
        // subfunction, nature, number and element come from the arguments. Organ and unit always
        // come from the expense row's key, captured by reference.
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
        // Record 10 holds the row's classification, its summed allocation in 15 places, then three
        // blanks.
        classification(record10, key.programa, key.funcao, key.subfuncao, key.natureza, key.projativ, elemento)
            .amount(col(aux, "RECURSO"), 15, QStringLiteral("Valor da Dotação"))
            .blanks(3)
            .write();

        // Sources are matched by entity and classification, without the unit. When entity or organ
        // gives no key, no record 11 follows.
        const std::optional<QString> chave =
            fonteKey(generation::planning::integerOrNull(empresa), key.programa,
                     generation::planning::integerOrNull(key.orgao), key.funcao, key.subfuncao, key.natureza,
                     key.projativ, elemento);
        const auto found = chave ? fontes.constFind(*chave) : fontes.constEnd();
        if (found != fontes.constEnd()) {
            for (const Fonte& f : *found) {
                // Each source code is checked before its record is written, with correcaoFontes as
                // the advice.
                checkPlanningSource(ctx, f.fonte, correcaoFontes);
                RecordLine record11(ctx);
                record11.literal(QStringLiteral("11"));
                // Record 11 repeats the source row's classification with the expense row's organ
                // and unit, then the 3-digit source and its 15-place value.
                classification(record11, f.programa, f.funcao, f.subfuncao, f.natureza, f.numero, f.elemento)
                    .number(f.fonte, 3, QStringLiteral("Fonte de Recursos"))
                    .amount(f.recurso, 15, QStringLiteral("Valor da Fonte de Recursos"))
                    .write();
            }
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
