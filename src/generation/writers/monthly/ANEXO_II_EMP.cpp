/*
 * Writes the month's commitments file and the trailer-only EOC file. EmpWriter first loads the
 * entity's works register into a map keyed by the works number. It then walks the month's
 * commitments. For each one it builds and checks the budget key, derives the procurement fields
 * from commitment and contract columns, and reports a missing responsible or an invalid
 * resource-source detail. It then writes record 10, the commitment's journal entries, record 11
 * with the source and, when a works code is present, record 12. Errors are reported without
 * stopping the row from being written.
 */
#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/Creditor.h"
#include "generation/monthly/Procurement.h"
#include "generation/writers/Writers.h"

#include <QHash>

// File EMP: every commitment of the reference month of the entity, with its
// resource source and, for a commitment of a registered works, the works; and
// file EOC, which in this exercise holds its trailer only.
namespace generation::writers {

namespace {

using namespace layout;

// The commitment number follows the budget key in all three records.
constexpr std::array<LayoutField, 1> kNroEmpenho = {digits("Número do Empenho", 6)};

constexpr auto kRegistro10 = layoutOf(
    979, "10 - Detalhamento dos Empenhos do Mês",
    joinFields(std::array{fixed("10")}, kBudgetKeyFields, kNroEmpenho,
               std::array{
                   digits("Modalidade da Licitação", 2),
                   digits("Fundamento Legal", 2),
                   text("Justificativa para Contratação", 213),
                   text("Razão da Escolha do Fornecedor", 282),
                   digits("Número do Processo Licitatório", 8),
                   digits("Ano do Processo Licitatório", 4),
                   digits("Número do Processo Administrativo", 20),
                   digits("Número do Instrumento do Contrato", 3),
                   digits("Assunto", 2),
                   fixed("01"),
                   date("Data do Empenho"),
                   absAmount("Valor Bruto do Empenho", 13),
                   text("Nome do Credor", 50),
                   digits("Tipo do Credor", 1),
                   taxNumber("CPF/CNPJ do Credor", 14),
                   text("Especificação do Empenho", 255),
                   taxNumber("CPF do Responsável pelo Empenho", 11),
                   text("Nome do Responsável pelo Empenho", 50),
               }));

// One record per commitment, holding the concatenated resource source and the same gross value as
// record 10.
constexpr auto kRegistro11 = layoutOf(979, "11 - Detalhamento dos Empenhos do mês por Fonte de Recurso",
                                      joinFields(std::array{fixed("11")}, kBudgetKeyFields, kNroEmpenho,
                                                 std::array{
                                                     digits("Código da Fonte de Recursos", 6),
                                                     absAmount("Valor Bruto do Empenho", 13),
                                                     blanks(921),
                                                 }));

// Written only for a commitment with a works code. The unit, code and year stay blank when the
// works cannot be resolved.
constexpr auto kRegistro12 = layoutOf(979, "12 - Detalhamento das Obras relacionados aos Empenhos do mês",
                                      joinFields(std::array{fixed("12")}, kBudgetKeyFields, kNroEmpenho,
                                                 std::array{
                                                     digits("Código da Unidade da Obra", 2),
                                                     digits("Código da Obra", 4),
                                                     digits("Ano da Obra", 4),
                                                     absAmount("Valor Bruto do Empenho", 13),
                                                     blanks(917),
                                                 }));

// The month's commitments of the entity, each with its reinforcements of the
// month summed, its contract, its creditor and the person who authorises
// expenditure in its unit (the first of the unit by key, so that a unit with
// two authorisers still writes each commitment once).
constexpr WriterQuery kEmpenhos{
    "empenhos",
    "SELECT A.PKEMP, A.NEMPG, A.DATAE, A.LICIT, A.PROCLIC, A.PROC, A.PRODU, A.CODOBRA, "
    "CAST(COALESCE(A.VADEM, 0) AS NUMERIC(14,2)) + "
    "(SELECT COALESCE(SUM(R.VADEM), 0) FROM DESPES R WHERE R.PKEMPA = A.PKEMP AND R.REFORCO = 'S' "
    "AND R.DATAE BETWEEN :INICIO AND :FIM AND EXTRACT(MONTH FROM R.DATAE) = :MES "
    "AND EXTRACT(YEAR FROM R.DATAE) = :ANO) AS VLBRUTO, "
    "B.PROGRAMA, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, B.CATEGORIA, B.GRUPO, B.MODALIDADE, B.ELEMENTO, B.DESDOBRO, "
    "B.FONGRUPO, B.FONCODIGO, B.VINGRUPO, "
    "E.CODIGO AS CONTRATO, E.MODALIDADE_LIC, E.PROCLIC AS PROCLIC_CONTRATO, E.NPROLI, E.FUNDAMENTACAOLEGAL, "
    "E.JUSTIFICATIVA, E.RAZAOESCOLHA, E.NUM_INSTRCONTRATO, E.TIPOCO, "
    "C.NOME AS NOME_ENTIDADE, D.NOME AS NOME_CREDOR, D.CODTIP, D.INSMF, I.CPF AS CPF_RESP, I.NOME AS NOME_RESP "
    "FROM DESPES A "
    "LEFT JOIN CONTRATOS E ON E.CODIGO = A.CONTRATO "
    "JOIN DESDIS B ON B.FICHA = A.FICHA "
    "LEFT JOIN TABAUTORIZADOR I ON I.CODIGO = (SELECT MIN(I2.CODIGO) FROM TABAUTORIZADOR I2 "
    "WHERE I2.PODER = B.PODER AND I2.ORGAO = B.ORGAO AND I2.UNIDADE = B.UNIDADE) "
    "JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
    "JOIN DESFOR D ON D.CODIF = A.CODIF "
    "WHERE B.EXTRA = 'N' AND (A.REFORCO = 'N' OR A.REFORCO IS NULL) "
    "AND CAST(COALESCE(A.VADEM, 0) AS NUMERIC(14,2)) > 0 AND B.EMPRESA = :EMPRESA "
    "AND A.DATAE BETWEEN :INICIO AND :FIM AND EXTRACT(MONTH FROM A.DATAE) = :MES "
    "AND EXTRACT(YEAR FROM A.DATAE) = :ANO "
    "ORDER BY A.NEMPG, A.PKEMP"};

// The entity's works register, read once for the file.
constexpr WriterQuery kObras{"obras", "SELECT O.SEQUENCIAL, O.ANO, C.COD_UNID FROM CADOBRA O "
                                      "JOIN TABEMPRESA C ON C.EMPRESA = O.EMPRESA "
                                      "WHERE O.EMPRESA = :EMPRESA"};

// One works-register row as text. The map key is the numeric value of sequencial.
struct Works
{
    QString sequencial;
    QString ano;
    QString unidade;
};

// Keeps null apart from an empty string, so procurementOf can tell a missing contract column from
// a blank one.
std::optional<QString> optionalText(const platform::Field& field)
{
    return field.isNull() ? std::nullopt : std::optional<QString>(field.asString());
}

class EmpWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // The works map must be filled before the loop, because writeWorks reads it for each
        // commitment.
        readWorks(ctx);
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kEmpenhos,
                                                 {{QStringLiteral("EMPRESA"), run.entity},
                                                  {QStringLiteral("INICIO"), run.periodStart},
                                                  {QStringLiteral("FIM"), run.periodEnd},
                                                  {QStringLiteral("MES"), run.month},
                                                  {QStringLiteral("ANO"), run.exercise}});
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        while (!rows.eof()) {
            const QString pkemp = textOf(col("PKEMP"));
            const QString nempg = textOf(col("NEMPG")).trimmed();
            const QString codobra = textOf(col("CODOBRA")).trimmed();
            const BudgetKey key = currentYearKey(currentAllocationOf(rows), run.organ, run.unit);

            // 1. The key.
            checkKey(ctx, key, kEmpKeyChecks);

            // 2-4. The procurement.
            CommitmentProcurement p;
            p.NEMPG = nempg;
            p.LICIT = textOf(col("LICIT"));
            p.PROCLIC = textOf(col("PROCLIC"));
            p.PROC = textOf(col("PROC"));
            // A commitment has works when its trimmed works code is not empty, and a contract when
            // the left-joined contract code is not null.
            p.hasWorks = !codobra.isEmpty();
            p.hasContract = !col("CONTRATO").isNull();
            p.modalidade_lic = optionalText(col("MODALIDADE_LIC"));
            p.fundamentacaoLegal = optionalText(col("FUNDAMENTACAOLEGAL"));
            p.justificativa = optionalText(col("JUSTIFICATIVA"));
            p.razaoEscolha = optionalText(col("RAZAOESCOLHA"));
            p.contractPROCLIC = optionalText(col("PROCLIC_CONTRATO"));
            p.NPROLI = optionalText(col("NPROLI"));
            p.NUM_INSTRCONTRATO = optionalText(col("NUM_INSTRCONTRATO"));
            p.TIPOCO = optionalText(col("TIPOCO"));
            // procurementOf derives the record 10 procurement fields and a list of issues, and the
            // issues are reported before the record is written.
            const ProcurementOutcome procurement = procurementOf(p);
            reportKeyIssues(ctx, procurement.issues);
            const ProcurementFields& f = procurement.fields;

            // 5. The person responsible.
            const QString entityName = textOf(col("NOME_ENTIDADE"));
            const QString nomeResp = textOf(col("NOME_RESP"));
            const QString cpfResp = textOf(col("CPF_RESP"));
            // A missing responsible raises an error, but the commitment is still written with the
            // blank name or CPF.
            if (app::Empty(nomeResp))
                ctx.error(QStringLiteral("Nome do Responsável pelo Empenho"),
                          QStringLiteral("O Nome do Responsável pelo Empenho ") + nempg +
                              QStringLiteral(" é Obrigatório. Unidade: ") + entityName,
                          menu::AutorizadorDespesa);
            if (app::Empty(cpfResp))
                ctx.error(QStringLiteral("CPF do Responsável pelo Empenho"),
                          QStringLiteral("O CPF do Responsável pelo Empenho ") + nempg +
                              QStringLiteral(" é Obrigatório. Unidade: ") + entityName,
                          menu::AutorizadorDespesa);

            // 6. The resource source.
            const QString fonte = textOf(col("FONGRUPO")) + textOf(col("FONCODIGO")) + textOf(col("VINGRUPO"));
            // The detail is characters 3 to 5 of the concatenated source, so a source of "110501"
            // is checked as "501".
            const QString detalhe = fonte.mid(3, 3);
            if (!ValidarDetalhamentoFR(detalhe))
                ctx.error(QStringLiteral("Código de Detalhamento das Fontes/Destinação de Recursos"),
                          QStringLiteral("O código de Detalhamento da Fonte de Recursos  \"") + fonte +
                              QStringLiteral(" - (") + detalhe + QStringLiteral(")\" não existe na tabela oficial do TCE"),
                          QStringLiteral("Analise as Despesas Orçamentárias e seus Cód. de Fontes de Recursos. Precisam "
                                         "ser válidos conforme ") +
                              quoted(QStringLiteral("SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS")) +
                              QStringLiteral(" do Layout."));

            // 7-8. Record 10 and the journal entries of the commitment.
            const FieldValue valor(col("VLBRUTO"));
            RecordValues r10;
            // A null INSMF is written as "0". The specification takes the first 200 characters of
            // PRODU, with line breaks removed by TiraEnter. A null CODTIP reaches tipoCredor as an
            // empty QVariant.
            r10.key(key).add({nempg, f.modalidadeLicitacao, f.fundamentacaoLegal, f.JustificativaDispensa,
                              f.razaoEscolha, f.nroProcLicitacao, f.anoProcLicitacao, f.nroProcAdmCorrespondente,
                              f.nroInstrumentoContrato, f.Assunto, FieldValue(col("DATAE")), valor,
                              textOf(col("NOME_CREDOR")), tipoCredor(col("CODTIP").isNull() ? QVariant()
                                                                                           : QVariant(textOf(col("CODTIP")))),
                              col("INSMF").isNull() ? QStringLiteral("0") : textOf(col("INSMF")),
                              app::TiraEnter(textOf(col("PRODU")).left(200)), cpfResp, nomeResp});
            ctx.write(kRegistro10, r10);
            // The commitment's journal entries, keyed by its PKEMP, are written right after its
            // record 10.
            ctx.GravaLNC({QStringLiteral("PKEmp"), pkemp, eventStartsWith(QStringLiteral("2.R"))},
                         QStringLiteral("04"), 33);

            // 9. Record 11.
            RecordValues r11;
            r11.key(key).add({nempg, fonte, valor});
            ctx.write(kRegistro11, r11);

            // 10. Record 12, for a commitment of a works.
            if (!codobra.isEmpty())
                writeWorks(ctx, key, nempg, codobra, valor);
            ctx.next(rows);
        }
    }

private:
    // Each works is keyed by its sequencial read as a number, so "0012" is stored under 12. A
    // later row with the same number replaces the earlier one.
    void readWorks(WriterContext& ctx)
    {
        platform::ClientDataSet& works =
            ctx.open(kObras, {{QStringLiteral("EMPRESA"), ctx.run().entity}});
        for (; !works.eof(); works.next()) {
            const QString sequencial = textOf(works.fieldByName(QStringLiteral("SEQUENCIAL"))).trimmed();
            m_works.insert(sequencial.toLongLong(), {sequencial, textOf(works.fieldByName(QStringLiteral("ANO"))),
                                                     textOf(works.fieldByName(QStringLiteral("COD_UNID")))});
        }
    }

    // A commitment code is found only if it parses as a number. "12" then finds the works stored
    // from "0012", and a non-numeric code returns null.
    const Works* findWorks(const QString& code) const
    {
        bool numeric = false;
        const qint64 number = code.toLongLong(&numeric);
        if (!numeric)
            return nullptr;
        const auto found = m_works.constFind(number);
        return found == m_works.constEnd() ? nullptr : &*found;
    }

    // A code longer than 4 characters, or one not found in the register, raises an error. Record
    // 12 is still written, with the unit and code blank. The year is taken whenever the lookup
    // succeeds, so a 5-digit code that exists in the register still carries its year. The works
    // code written is the last 4 characters of sequencial.
    void writeWorks(WriterContext& ctx, const BudgetKey& key, const QString& nempg, const QString& codobra,
                    const FieldValue& valor)
    {
        const Works* works = findWorks(codobra);
        QString unidade;
        QString codigo;
        if (codobra.size() <= 4) {
            if (works) {
                unidade = works->unidade;
                codigo = app::Right(works->sequencial, 4);
            } else {
                ctx.error(QStringLiteral("Código da Obra"),
                          QStringLiteral("O Código da Obra não existe no Cadastro de Obras. Empenho: ") +
                              quoted(nempg) + QStringLiteral(" - Obra: ") + codobra,
                          menu::Obras);
            }
        } else {
            ctx.error(QStringLiteral("Código da Obra"),
                      QStringLiteral("O Código da Obra não pode conter mais que 4 Digitos. Empenho: ") + quoted(nempg) +
                          QStringLiteral(" - Obra: ") + codobra,
                      menu::Obras);
        }
        RecordValues r12;
        r12.key(key).add({nempg, unidade, codigo, works ? works->ano : QString(), valor});
        ctx.write(kRegistro12, r12);
    }

    // Filled once by readWorks and only read afterwards.
    QHash<qint64, Works> m_works;
};

// Declares a 77-wide file and only begins its record type, so no records are written.
class EocWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{77}; }
    void write(WriterContext& ctx) override
    {
        ctx.beginRecordType(std::string_view("10 - Detalhamento dos Empenhos com Vínculo com Obra e/ou Contrato"));
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_EMP()
{
    return std::make_unique<EmpWriter>();
}

std::unique_ptr<Writer> ANEXO_II_EOC()
{
    return std::make_unique<EocWriter>();
}

} // namespace generation::writers
