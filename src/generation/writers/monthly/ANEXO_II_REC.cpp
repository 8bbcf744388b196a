/*
 * Builds the REC records in three stages that share the writer's vectors. Write first warns about
 * deduction entries without a deduction sheet and, when chart-of-accounts generation is on, groups
 * the month's entry numbers by court rubric. Three calls to pass then add the forecast, the
 * period's collection and the accumulated collection into one Rubrica row per rubric, and
 * readAccounts hangs Conta and Fonte rows under each rubric. writeRecords walks the rubrics in the
 * order they were first met and writes record 10, its journal keys, then each account's record 11
 * followed by that account's records 12.
 */
#include "app/Funcoes.h"
#include "generation/ContaBancaria.h"
#include "generation/Validadores.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/AccountQuery.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/Revenue.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <vector>

// File REC: every revenue rubric of the entity collected in the reference
// month, with its updated forecast and the amounts collected in the month and
// from 1 January up to the month's end (record 10); per rubric the bank
// accounts the money went into (record 11) and per account its resource
// sources (record 12). Deduction rubrics ("9…"), negative in the database,
// are written positive and leave the account in the cross-check.
namespace generation::writers {

namespace {

using namespace layout;
using platform::Currency;

// Record 10 also sets the file's width through fileWidth; its three amounts come from the three
// passes.
constexpr auto kRegistro10 = recordLayout(160, "10 - Detalhamento das Receitas do Mês",
                                          {fixed("10"), digits("Código do Órgão", 2), digits("Código da Unidade", 2),
                                           taxNumber("Rubrica da Receita", 9),
                                           text("Nome da Receita", 100),
                                           amount("Valor Previsto Atualizado", 13),
                                           amount("Valor Arrecadado no Mês", 13),
                                           amount("Valor Arrecadado Acumulado", 13)});

// Record 11 takes a Conta row's bank fields as VerificaTipoContaCorrente left them, plus the
// amount summed for that rubric and account.
constexpr auto kRegistro11 = recordLayout(
    160, "11 – Conta Bancária/Caixa Destino",
    {fixed("11"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), taxNumber("Rubrica da Receita", 9),
     digits("Código do Banco", 3).at(menu::ContaCorrenteBanco), digits("Código da Agência", 4).at(menu::ContaCorrenteAgencia),
     digits("Número da Conta Corrente", 12).at(menu::ContaCorrenteConta),
     text("Dígito Verificador da Conta", 1).at(menu::ContaCorrente), digits("Tipo de Conta", 2).at(menu::ContaCorrenteClassificacao), amount("Valor Recolhido na Conta", 13),
     blanks(104)});

// Record 12 repeats record 11's account fields and adds the source code with the amount summed for
// that rubric, account and source.
constexpr auto kRegistro12 = recordLayout(
    160, "12 – Arrecadacao por Fonte de Recurso",
    {fixed("12"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), taxNumber("Rubrica da Receita", 9),
     digits("Código do Banco", 3).at(menu::ContaCorrenteBanco), digits("Código da Agência", 4).at(menu::ContaCorrenteAgencia),
     digits("Número da Conta Corrente", 12).at(menu::ContaCorrenteConta),
     text("Dígito Verificador da Conta", 1).at(menu::ContaCorrente), digits("Tipo de Conta", 2).at(menu::ContaCorrenteClassificacao), digits("Código da Fonte de Recursos", 6).at(menu::ContaCorrenteFonte),
     amount("Valor Recolhido da Fonte", 13), blanks(98)});

// The sign rule of collections: a rubric's positive entries, or the negative
// ones of a deduction rubric; annulments of collections go to ARE.
#define REC_COLLECTIONS(R, A)                                                                                          \
    "((SUBSTRING(" A ".COD_QV FROM 1 FOR 1) <> '9' AND " R ".VAREC > 0) OR "                                           \
    "(SUBSTRING(" A ".COD_QV FROM 1 FOR 1) = '9' AND " R ".VAREC < 0))"

// Entries of the month on a deduction rubric ("95…") that name no deduction sheet.
constexpr WriterQuery kSemFichaDeducao{
    "semFichaDeducao",
    "SELECT DISTINCT RC.NLANC FROM RECEIT RC "
    "LEFT JOIN RECDIS RD ON RD.FICHA = RC.FICHA "
    "LEFT JOIN RECTAB C ON C.CODRE = RD.CODRE "
    "WHERE SUBSTRING(RD.COD_QV FROM 1 FOR 2) = '95' AND RD.EMPRESA = :EMPRESA "
    "AND EXTRACT(MONTH FROM RC.DTLAN) = :MES AND EXTRACT(YEAR FROM RC.DTLAN) = :ANO "
    "AND RC.DTLAN BETWEEN :INICIO AND :FIM AND RD.EXTRA = 'N' AND C.TIPO = 'A' AND RC.FICHADEDUZ IS NULL "
    "ORDER BY RC.NLANC"};

// The month's revenue entries, whose journal entries the rubric's record 10 caused.
constexpr WriterQuery kLancamentos{
    "lancamentos",
    "SELECT R.NLANC, D.COD_QV FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
    "WHERE EXTRACT(MONTH FROM R.DTREC) = :MES AND R.DTREC BETWEEN :INICIO AND :FIM AND R.VAREC <> 0 "
    "AND D.EMPRESA = :EMPRESA AND EXTRACT(YEAR FROM R.DTREC) = :ANO ORDER BY R.NLANC"};

// The updated forecast of the entity's budget revenue, by court code.
constexpr WriterQuery kPrevisao{
    "previsao",
    "SELECT B.COD_QV, SUM(COALESCE(CAST(A.ORCADA_ATUAL AS NUMERIC(14,2)), 0)) AS VALOR "
    "FROM RECEITA_NIVEL(:INICIO, :FIM) A "
    "LEFT JOIN RECDIS B ON B.FICHA = A.FICHA "
    "LEFT JOIN RECTAB C ON C.CODRE = B.CODRE "
    "WHERE B.EXTRA = 'N' AND C.TIPO = 'A' AND B.EMPRESA = :EMPRESA "
    "GROUP BY B.COD_QV ORDER BY B.COD_QV"};

// What the entity collected between two dates, by court code: the month, or
// from 1 January to the month's end.
constexpr WriterQuery kArrecadacao{
    "arrecadacao",
    "SELECT A.COD_QV, SUM(COALESCE(CAST(R.VAREC AS NUMERIC(14,2)), 0)) AS VALOR "
    "FROM RECEIT R "
    "LEFT JOIN RECDIS A ON A.FICHA = R.FICHA "
    "JOIN RECTAB B ON B.CODRE = A.CODRE "
    "JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA "
    "WHERE A.EXTRA = 'N' AND C.EMPRESA = :EMPRESA AND R.DTLAN BETWEEN :INICIO AND :FIM "
    "AND " REC_COLLECTIONS("R", "A") " "
    "GROUP BY A.COD_QV ORDER BY A.COD_QV"};

// The month's collections by court code, bank account and resource source;
// entries whose history begins "Receita Desc." count in the rubric, not in
// the account.
const AccountQuery kContas{
    "contas", "SELECT B.EMPRESA, ",
    "L.FONGRUPO || L.FONCODIGO || L.VINGRUPO AS CODFONTRECURSOS, B.COD_QV, "
    "SUM(CASE WHEN G.HISTO STARTING WITH 'Receita Desc.' THEN 0 "
    "ELSE COALESCE(CAST(G.VAREC AS NUMERIC(14,2)), 0) END) AS VLRECOLHIMENTORETENCAO "
    "FROM RECEIT G "
    "LEFT JOIN RECDIS B ON B.FICHA = G.FICHA "
    "LEFT JOIN RECTAB C ON C.CODRE = B.CODRE "
    "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = G.CONTAD "
    "LEFT JOIN DESCON H ON H.CONTA = G.CONTA "
    "WHERE B.EMPRESA = :EMPRESA AND EXTRACT(MONTH FROM G.DTLAN) = :MES AND EXTRACT(YEAR FROM G.DTLAN) = :ANO "
    "AND G.DTLAN BETWEEN :INICIO AND :FIM AND B.EXTRA = 'N' AND C.TIPO = 'A' AND " REC_COLLECTIONS("G", "B") " "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 7, 1, 2, 3, 4, 5, 6"};

#undef REC_COLLECTIONS

// CdsTemp1: one row per rubric.
struct Rubrica
{
    // The court's rubric, which keys both m_rubricIndex and m_entries.
    QString RUBRICA;
    // Stays empty when readAccounts created the row and no pass supplied a name.
    QString NOMERECEITA;
    // Each amount sums every pass row that maps to this rubric, with deduction rows already turned
    // positive.
    Currency VlrPrevistoAtualizado;
    Currency VlArrecadadoMes;
    Currency VlArrecadadoAcumulado;
    // Positions in m_contas; a position is added only when its account key is first seen, so none
    // repeats.
    std::vector<std::size_t> contas; // its CdsTemp2 rows, in SEQUENCIA order
};

// CdsTemp2: one row per rubric and bank account.
struct Conta
{
    // A copy of m_conta taken when the row is created; later rows with the same key only add to
    // the amount.
    ContaCorrente conta;
    // Sum of the month's rows for this rubric and account, with deduction rows entering with their
    // sign turned around.
    Currency VlRecolhimentoRetencao;
    std::vector<std::size_t> fontes; // its CdsTemp3 rows, in SEQUENCIA order
};

// CdsTemp3: one row per rubric, bank account and resource source.
struct Fonte
{
    // Kept as read, whatever checkSource reports about it.
    QString CodFontRecursos;
    Currency VlFontRecursosRetencao;
};

// A rubric's first character "9" marks a deduction from revenue.
bool isDeduction(const QString& COD_QV)
{
    // Leading spaces are ignored, so " 9512" counts as a deduction, while an empty code does not.
    return COD_QV.trimmed().startsWith(u'9');
}

// Keeps its rows in members that nothing clears, so each object serves a single write.
class RecWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // Used by pass to check each rubric with its amount and to supply the rubric's name.
        const CourtRevenueTable table(QStringLiteral("QV_Receitas_2016.XML"));
        const SqlParams month = {{QStringLiteral("EMPRESA"), run.entity},
                                 {QStringLiteral("MES"), run.month},
                                 {QStringLiteral("ANO"), run.exercise},
                                 {QStringLiteral("INICIO"), run.periodStart},
                                 {QStringLiteral("FIM"), run.periodEnd}};

        // Only raises warnings; none of the collected amounts depend on it.
        warnMissingDeductionSheets(ctx, month);
        // Must run before writeRecords; m_entries stays empty when chart-of-accounts generation is
        // off.
        readEntries(ctx, month);

        // The three passes, each adding its amount to the rubric's row.
        const SqlParams period = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("INICIO"), run.periodStart},
                                  {QStringLiteral("FIM"), run.periodEnd}};
        // The forecast pass runs first, so rubrics enter m_rubricas, and therefore the file, in
        // the forecast rows' COD_QV order; rubrics first met in a later pass follow them.
        pass(ctx, table, ctx.open(kRegistro10, kPrevisao, period), &Rubrica::VlrPrevistoAtualizado);
        // The month's collection uses the same period bounds as the forecast, without the month
        // and year values the month parameters carry.
        pass(ctx, table, ctx.open(kRegistro10, kArrecadacao, period), &Rubrica::VlArrecadadoMes);
        // The accumulated amount runs from 1 January of the exercise to the
        // period's end.
        const SqlParams accumulated = {{QStringLiteral("EMPRESA"), run.entity},
                                       {QStringLiteral("INICIO"), QDate(run.exercise, 1, 1)},
                                       {QStringLiteral("FIM"), run.periodEnd}};
        pass(ctx, table, ctx.open(kRegistro10, kArrecadacao, accumulated), &Rubrica::VlArrecadadoAcumulado);
        // Runs after the passes, so a rubric met only here is appended with no name and zero
        // amounts, and writeRecords then skips it together with its accounts.
        readAccounts(ctx, month);

        writeRecords(ctx);
    }

private:
    // Raises one warning per entry number returned, naming the screen field where the deduction
    // sheet is set.
    void warnMissingDeductionSheets(WriterContext& ctx, const SqlParams& month)
    {
        platform::ClientDataSet& rows = ctx.open(kSemFichaDeducao, month);
        const platform::Field& nlanc = rows.fieldByName(QStringLiteral("NLANC"));
        for (; !rows.eof(); rows.next())
            ctx.warning(QStringLiteral("Codigo de Dedução"),
                        QStringLiteral("O Nº Lançto de Receita: ") + quoted(textOf(nlanc)) +
                            QStringLiteral(" esta sem informar a Ficha de Dedução."),
                        QStringLiteral("CONTAS > Receitas > Lançamentos > Campo ") +
                            quoted(QStringLiteral("Retenção Referente a Ficha de Receita")));
    }

    // The month's revenue entries by the court's rubric, for the journal keys.
    void readEntries(WriterContext& ctx, const SqlParams& month)
    {
        if (!ctx.run().options.gerarPlanoConta)
            return;
        platform::ClientDataSet& rows = ctx.open(kLancamentos, month);
        const platform::Field& nlanc = rows.fieldByName(QStringLiteral("NLANC"));
        const platform::Field& codQv = rows.fieldByName(QStringLiteral("COD_QV"));
        // Each row adds one criterion under its court rubric; codes cut to nine digits are not
        // logged here, unlike in rubricOf.
        for (; !rows.eof(); rows.next())
            m_entries[courtRubric(textOf(codQv)).rubrica].push_back(
                {QStringLiteral("Receit"), textOf(nlanc).trimmed(), {}});
    }

    // The court's rubric of a code, logging a code cut to nine digits.
    QString rubricOf(WriterContext& ctx, const QString& COD_QV)
    {
        const CourtRubric form = courtRubric(COD_QV);
        // Each pass calls this, so a cut code can be logged once per pass that meets it.
        if (form.cut)
            logCutRubric(ctx, COD_QV, form.rubrica);
        return form.rubrica;
    }

    // Locates the rubric's CdsTemp1 row, inserting it when there is none.
    Rubrica& rubricRow(const QString& rubrica, const QString& nome)
    {
        // m_rubricIndex maps a rubric to its position in m_rubricas; positions stay valid as the
        // vector grows, unlike references.
        auto found = m_rubricIndex.constFind(rubrica);
        if (found == m_rubricIndex.constEnd()) {
            found = m_rubricIndex.insert(rubrica, m_rubricas.size());
            m_rubricas.push_back({rubrica, nome, {}, {}, {}, {}});
        }
        // The reference is good only until the next insertion into m_rubricas, so callers use it
        // before calling rubricRow again.
        Rubrica& row = m_rubricas[*found];
        // The name is set from the court's table whenever the rubric is found there.
        if (!nome.isEmpty())
            row.NOMERECEITA = nome;
        return row;
    }

    // column picks which Rubrica amount receives the rows, letting one loop serve the forecast and
    // both collection passes.
    void pass(WriterContext& ctx, const CourtRevenueTable& table, platform::ClientDataSet& rows,
              Currency Rubrica::*column)
    {
        const platform::Field& codQv = rows.fieldByName(QStringLiteral("COD_QV"));
        const platform::Field& valor = rows.fieldByName(QStringLiteral("VALOR"));
        while (!rows.eof()) {
            const QString COD_QV = textOf(codQv);
            // A deduction row's value is turned around: a "9…" code with VALOR −150.00 adds
            // 150.00, while any other code adds its value as read.
            const Currency amount = isDeduction(COD_QV) ? -valor.asCurrency() : valor.asCurrency();
            const QString rubrica = rubricOf(ctx, COD_QV);
            // check receives the amount after the sign change; its result renames the rubric only
            // when it is not empty.
            const QString nome = table.check(ctx, rubrica, amount);
            // Several codes cut to the same rubric add into a single row.
            rubricRow(rubrica, nome).*column += amount;
            ctx.next(rows);
        }
    }

    // Builds two levels under each rubric, a Conta per rubric and account and a Fonte per rubric,
    // account and source, summing the month's rows into each.
    void readAccounts(WriterContext& ctx, const SqlParams& month)
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& rows = ctx.open(kContas.of(run), month);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        const platform::Field& empresa = col("EMPRESA");
        const platform::Field& banco = col("BANCO");
        const platform::Field& agencia = col("AGENCIA");
        const platform::Field& contaCorrente = col("CONTACORRENTE");
        const platform::Field& tipoConta = col("TIPOCONTA");
        const platform::Field& fonte = col("CODFONTRECURSOS");
        const platform::Field& codQv = col("COD_QV");
        const platform::Field& valor = col("VLRECOLHIMENTORETENCAO");
        for (; !rows.eof(); rows.next()) {
            const QString COD_QV = textOf(codQv);
            // Fills m_conta from the row's account columns; the keys, the new rows and the
            // comparison call below all read m_conta, so this must run first on every row.
            VerificaTipoContaCorrente(ctx, m_conta, textOf(tipoConta), textOf(empresa), textOf(banco),
                                      textOf(agencia), textOf(contaCorrente));
            const bool deduction = isDeduction(COD_QV);
            const Currency amount = deduction ? -valor.asCurrency() : valor.asCurrency();
            // Unlike in the passes, cut codes are not logged here.
            const QString rubrica = courtRubric(COD_QV).rubrica;
            // Creates the rubric without a name when no pass met it; its month amount then stays
            // zero.
            Rubrica& parent = rubricRow(rubrica, QString());

            // The key starts with the rubric, so one bank account collecting for two rubrics gives
            // two Conta rows; rubric R with bank 001 and agency 0123 gives a key beginning
            // "R|001|0123|".
            const QString contaKey = rubrica + u'|' + m_conta.VarBanco + u'|' + m_conta.VarAgencia + u'|' +
                                     m_conta.VarContaCor + u'|' + m_conta.VarDigVerif + u'|' + m_conta.VarTipoConta;
            auto foundConta = m_contaIndex.constFind(contaKey);
            // The new account is linked to its rubric only here, when its key is first seen, so
            // parent.contas holds no duplicates.
            if (foundConta == m_contaIndex.constEnd()) {
                foundConta = m_contaIndex.insert(contaKey, m_contas.size());
                parent.contas.push_back(m_contas.size());
                m_contas.push_back({m_conta, {}, {}});
            }
            Conta& account = m_contas[*foundConta];
            // All rows sharing this key add up here, deductions already turned positive.
            account.VlRecolhimentoRetencao += amount;

            const QString CodFontRecursos = textOf(fonte);
            // Checked on every row, so one account's bad source can be reported once per row; the
            // row is summed whatever the result.
            checkSource(ctx, CodFontRecursos, textOf(contaCorrente));
            // The comparison file gets each row on its own, marked "SAI" for a deduction and "ENT"
            // otherwise.
            ctx.GravarARQ_FR_Comparativo(m_conta.VarBanco, m_conta.VarAgencia, m_conta.VarContaCor,
                                         m_conta.VarDigVerif, m_conta.VarTipoConta, CodFontRecursos,
                                         deduction ? QStringLiteral("SAI") : QStringLiteral("ENT"),
                                         QStringLiteral("REC"), amount);

            // Extending the account key with the source keeps sources summed apart within each
            // rubric and account.
            const QString fonteKey = contaKey + u'|' + CodFontRecursos;
            auto foundFonte = m_fonteIndex.constFind(fonteKey);
            if (foundFonte == m_fonteIndex.constEnd()) {
                foundFonte = m_fonteIndex.insert(fonteKey, m_fontes.size());
                account.fontes.push_back(m_fontes.size());
                m_fontes.push_back({CodFontRecursos, {}});
            }
            m_fontes[*foundFonte].VlFontRecursosRetencao += amount;
            // Progress advances once per query row.
            ctx.step();
        }
    }

    // An empty code raises one error and stops; otherwise group and specification are checked
    // independently, so one code can raise two errors. For "204123" the group is "2" and the
    // specification "04".
    static void checkSource(WriterContext& ctx, const QString& CodFontRecursos, const QString& ContaCorrente)
    {
        const QString campoGrupo = QStringLiteral("Código do Grupo da Fonte Recursos");
        if (app::Empty(CodFontRecursos)) {
            ctx.error(campoGrupo,
                      QStringLiteral("Os códigos das Fontes de Recursos da Conta ") + quoted(ContaCorrente) +
                          QStringLiteral(" precisam ser todos informados."),
                      menu::ContaCorrente);
            return;
        }
        const QString grupo = CodFontRecursos.left(1);
        // Only "1" and "2" pass as a group.
        if (grupo != u"1" && grupo != u"2")
            ctx.error(campoGrupo,
                      QStringLiteral("O código do Grupo das Fontes de Recursos ") + quoted(grupo) +
                          QStringLiteral(" não existe na tabela oficial do TCE"),
                      QString());
        const QString especificacao = CodFontRecursos.mid(1, 2);
        if (!Valida_Campos_Arquivos(especificacao, QStringLiteral("F")))
            ctx.error(QStringLiteral("Código da Especificação da Fonte Recursos"),
                      QStringLiteral("O código da Especificação da Fonte de Recursos  ") + quoted(especificacao) +
                          QStringLiteral(" não existe na tabela oficial do TCE"),
                      QStringLiteral("Analise as Contas Bancárias e seus Cód. de Fontes de Recursos. Precisam ser "
                                     "válidos conforme ") +
                          quoted(QStringLiteral("SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS")) +
                          QStringLiteral(" do Layout."));
    }

    // Rubrics are written in insertion order, each followed by its journal keys, then for each
    // account a record 11 and that account's records 12 in first-met order.
    void writeRecords(WriterContext& ctx)
    {
        const RunContext& run = ctx.run();
        for (const Rubrica& r : m_rubricas) {
            // A rubric with no collection in the month writes nothing: no record 10, no journal
            // keys and none of its records 11 and 12, whatever their amounts.
            if (r.VlArrecadadoMes.isZero())
                continue;
            ctx.write(kRegistro10, {run.organ, run.unit, r.RUBRICA, r.NOMERECEITA, r.VlrPrevistoAtualizado,
                                    r.VlArrecadadoMes, r.VlArrecadadoAcumulado});
            // Journal keys exist only for rubrics that had entries read while chart-of-accounts
            // generation was on.
            const auto entries = m_entries.constFind(r.RUBRICA);
            if (entries != m_entries.constEnd())
                ctx.GravaLNC(*entries, QStringLiteral("01"), 15);
            for (const std::size_t c : r.contas) {
                const Conta& account = m_contas[c];
                const ContaCorrente& a = account.conta;
                ctx.write(kRegistro11, {run.organ, run.unit, r.RUBRICA, a.VarBanco, a.VarAgencia, a.VarContaCor,
                                        a.VarDigVerif, a.VarTipoConta, account.VlRecolhimentoRetencao});
                for (const std::size_t f : account.fontes)
                    ctx.write(kRegistro12, {run.organ, run.unit, r.RUBRICA, a.VarBanco, a.VarAgencia, a.VarContaCor,
                                            a.VarDigVerif, a.VarTipoConta, m_fontes[f].CodFontRecursos,
                                            m_fontes[f].VlFontRecursosRetencao});
            }
        }
    }

    // Rows in first-met order; the three index hashes map their keys to positions in these
    // vectors.
    std::vector<Rubrica> m_rubricas;
    std::vector<Conta> m_contas;
    std::vector<Fonte> m_fontes;
    // The keys are the rubric, then the rubric and account fields joined with "|", then that key
    // plus "|" and the source.
    QHash<QString, std::size_t> m_rubricIndex;
    QHash<QString, std::size_t> m_contaIndex;
    QHash<QString, std::size_t> m_fonteIndex;
    // Overwritten on every readAccounts row and copied into each new Conta.
    ContaCorrente m_conta; // the account VerificaTipoContaCorrente normalised last
    // Court rubric to the entry criteria handed to GravaLNC after its record 10.
    QHash<QString, std::vector<JournalCriterion>> m_entries;
};

} // namespace

// Each call builds a fresh writer with empty rows.
std::unique_ptr<Writer> ANEXO_II_REC()
{
    return std::make_unique<RecWriter>();
}

} // namespace generation::writers
