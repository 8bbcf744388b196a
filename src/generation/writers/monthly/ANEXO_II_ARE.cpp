#include "generation/ContaBancaria.h"
#include "generation/Validadores.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/AccountQuery.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/Revenue.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <vector>

// File ARE: the revenue annulled in the reference month (the negative entries
// of budget rubrics, deductions left out), per rubric (record 10), each
// followed by a pair of records per bank account and resource source the
// annulled money came from (records 11 and 12). Amounts are written as their
// absolute values; every account and source leaves the cross-check as "SAI".
namespace generation::writers {

namespace {

using namespace layout;
using platform::Currency;

constexpr auto kRegistro10 = recordLayout(289, "10 – Detalhamento das Anulações de Receitas",
                                          {fixed("10"), digits("Código do Órgão", 2), digits("Código da Unidade", 2),
                                           digits("Rubrica da Receita", 9), absAmount("Valor Anulado", 13),
                                           text("Especificação", 255)});

constexpr auto kRegistro11 = recordLayout(
    289, "Registro 11 – Movimentação Financeira da Anulação da Receita por Conta",
    {fixed("11"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Rubrica da Receita", 9),
     digits("Código do Banco", 3), digits("Código da Agência", 4), digits("Número da Conta Corrente", 12),
     text("Dígito Verificador da Conta", 1), digits("Tipo de Conta", 2), absAmount("Valor Anulado na Conta", 13),
     blanks(233)});

constexpr auto kRegistro12 = recordLayout(
    289, "Registro 12 – Detalhamento da Movimentação da Receita por Fontes de Recursos",
    {fixed("12"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Rubrica da Receita", 9),
     digits("Código do Banco", 3), digits("Código da Agência", 4), digits("Número da Conta Corrente", 12),
     text("Dígito Verificador da Conta", 1), digits("Tipo de Conta", 2), digits("Código da Fonte de Recursos", 6),
     absAmount("Valor Anulado na Fonte", 13), blanks(227)});

// The month's annulments of the entity's budget rubrics, deductions left out,
// by court code; only entries into a registered account count. The query
// starts from the entity's budget sheets (`RECDIS (EMPRESA, EXTRA)`), leaves
// the deduction sheets out there, and reaches each sheet's annulments of the
// month through its entries (`RECEIT (FICHA)`) and the index of the revenue
// annulments by date, whose expression this is, together: another entity's
// annulments, the deductions and the month's collections are never read. The
// entries and accounts are outer joins, whose order the database keeps
// whatever its statistics say; the condition on the account keeps only the
// entries found, as inner joins would.
constexpr WriterQuery kAnulacoes{
    "anulacoes",
    "SELECT A.COD_QV, SUM(COALESCE(CAST(R.VAREC AS NUMERIC(14,2)), 0)) AS VLARRECADADOMES "
    "FROM RECDIS A "
    "JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA "
    "JOIN RECTAB B ON B.CODRE = A.CODRE "
    "LEFT JOIN RECEIT R ON R.FICHA = A.FICHA AND IIF(R.VAREC < 0, R.DTLAN, NULL) BETWEEN :INICIO AND :FIM "
    "LEFT JOIN DESCON H ON H.CONTA = R.CONTA "
    "WHERE A.EMPRESA = :EMPRESA AND A.EXTRA = 'N' AND SUBSTRING(A.COD_QV FROM 1 FOR 1) <> '9' "
    "AND H.CONTA IS NOT NULL AND EXTRACT(MONTH FROM R.DTLAN) = :MES "
    "GROUP BY A.COD_QV ORDER BY A.COD_QV"};

// The same annulments by court code, bank account and resource source, read
// the same way; entries whose history begins "Receita Desc." count in the
// rubric, not in the account.
const AccountQuery kContas{
    "contas", "SELECT C.EMPRESA, ",
    "L.FONGRUPO || L.FONCODIGO || L.VINGRUPO AS CODFONTERECURSO, A.COD_QV, "
    "SUM(CASE WHEN R.HISTO STARTING WITH 'Receita Desc.' THEN 0 "
    "ELSE COALESCE(CAST(R.VAREC AS NUMERIC(14,2)), 0) END) AS VLARRECADADOMES "
    "FROM RECDIS A "
    "JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA "
    "JOIN RECTAB B ON B.CODRE = A.CODRE "
    "LEFT JOIN RECEIT R ON R.FICHA = A.FICHA AND IIF(R.VAREC < 0, R.DTLAN, NULL) BETWEEN :INICIO AND :FIM "
    "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = R.CONTAD "
    "LEFT JOIN DESCON H ON H.CONTA = L.CONTA "
    "WHERE A.EMPRESA = :EMPRESA AND A.EXTRA = 'N' AND SUBSTRING(A.COD_QV FROM 1 FOR 1) <> '9' "
    "AND H.CONTA IS NOT NULL AND EXTRACT(MONTH FROM R.DTLAN) = :MES "
    "GROUP BY 1, 2, 3, 4, 5, 6, 7 ORDER BY 7, 1, 2, 3, 4, 5, 6"};

// One account and source row of a rubric.
struct ContaFonte
{
    QString empresa;
    QString banco;
    QString agencia;
    QString contaCorrente;
    QString tipoConta;
    QString codFonteRecurso;
    Currency valor;
};

// One rubric's annulments: its amount and its account and source rows.
struct Anulacao
{
    QString rubrica;
    Currency valor;
    std::vector<ContaFonte> contas;
};

class AreWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        const CourtRevenueTable table(QStringLiteral("QV_Receitas_2017.XML"));
        const SqlParams params = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("MES"), run.month},
                                  {QStringLiteral("INICIO"), run.periodStart},
                                  {QStringLiteral("FIM"), run.periodEnd}};
        read(ctx, params);
        ctx.setProgressTotal(static_cast<int>(m_anulacoes.size()));

        ContaCorrente conta;
        for (const Anulacao& a : m_anulacoes) {
            const CourtRevenueTable::Rubric* found = table.find(a.rubrica);
            const QString nome = found ? found->ESPECIFICACAO : QString();
            if (nome.isEmpty())
                ctx.error(QStringLiteral("Especificação"),
                          QStringLiteral("A especificação da receita é de preenchimento obrigatório"), QString());
            ctx.write(kRegistro10, {run.organ, run.unit, a.rubrica, a.valor, nome});

            for (const ContaFonte& c : a.contas) {
                VerificaTipoContaCorrente(ctx, conta, c.tipoConta, c.empresa, c.banco, c.agencia, c.contaCorrente);
                ctx.write(kRegistro11, {run.organ, run.unit, a.rubrica, conta.VarBanco, conta.VarAgencia,
                                        conta.VarContaCor, conta.VarDigVerif, conta.VarTipoConta, c.valor});
                VerificaFonteRecurso(ctx, c.codFonteRecurso, c.contaCorrente);
                const Currency absolute = c.valor < Currency() ? -c.valor : c.valor;
                ctx.GravarARQ_FR_Comparativo(conta.VarBanco, conta.VarAgencia, conta.VarContaCor, conta.VarDigVerif,
                                             conta.VarTipoConta, c.codFonteRecurso, QStringLiteral("SAI"),
                                             QStringLiteral("ARE"), absolute);
                ctx.write(kRegistro12, {run.organ, run.unit, a.rubrica, conta.VarBanco, conta.VarAgencia,
                                        conta.VarContaCor, conta.VarDigVerif, conta.VarTipoConta, c.codFonteRecurso,
                                        c.valor});
            }
            ctx.step();
        }
    }

private:
    // The month's annulments by the court's form of their rubric, each with
    // its accounts and sources: two queries for the whole month.
    void read(WriterContext& ctx, const SqlParams& params)
    {
        QHash<QString, std::size_t> index;
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kAnulacoes, params);
        const platform::Field& codQv = rows.fieldByName(QStringLiteral("COD_QV"));
        const platform::Field& valor = rows.fieldByName(QStringLiteral("VLARRECADADOMES"));
        for (; !rows.eof(); rows.next()) {
            const QString COD_QV = textOf(codQv);
            const CourtRubric form = courtRubric(COD_QV);
            if (form.cut)
                logCutRubric(ctx, COD_QV, form.rubrica);
            auto found = index.constFind(form.rubrica);
            if (found == index.constEnd()) {
                found = index.insert(form.rubrica, m_anulacoes.size());
                m_anulacoes.push_back({form.rubrica, {}, {}});
            }
            m_anulacoes[*found].valor += valor.asCurrency();
        }

        platform::ClientDataSet& contas = ctx.open(kContas.of(ctx.run()), params);
        const auto col = [&contas](const char* name) -> const platform::Field& {
            return contas.fieldByName(QString::fromLatin1(name));
        };
        const platform::Field& empresa = col("EMPRESA");
        const platform::Field& banco = col("BANCO");
        const platform::Field& agencia = col("AGENCIA");
        const platform::Field& contaCorrente = col("CONTACORRENTE");
        const platform::Field& tipoConta = col("TIPOCONTA");
        const platform::Field& fonte = col("CODFONTERECURSO");
        const platform::Field& codQvConta = col("COD_QV");
        const platform::Field& valorConta = col("VLARRECADADOMES");
        for (; !contas.eof(); contas.next()) {
            const auto found = index.constFind(courtRubric(textOf(codQvConta)).rubrica);
            if (found == index.constEnd())
                continue;
            m_anulacoes[*found].contas.push_back({textOf(empresa), textOf(banco), textOf(agencia),
                                                  textOf(contaCorrente), textOf(tipoConta), textOf(fonte),
                                                  valorConta.asCurrency()});
        }
    }

    std::vector<Anulacao> m_anulacoes;
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_ARE()
{
    return std::make_unique<AreWriter>();
}

} // namespace generation::writers
