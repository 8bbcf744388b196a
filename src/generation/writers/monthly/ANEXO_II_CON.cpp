/*
 * The five detail queries are opened before the contracts query, and each is indexed by contract
 * code through `PorContrato`. The contracts query is then walked. For each contract the registry's
 * required fields are checked, the errors are logged without stopping, and record 10 is written.
 * Its works (11), term extensions (21), increases and decreases (both 22) and rescissions (23)
 * follow, each record starting with the same key values. The detail datasets must stay open for
 * the whole loop, because `PorContrato` moves their cursors by record number. The record type is
 * begun before each group and set back to 10 before the next contract.
 */
#include "app/Funcoes.h"
#include "generation/framework/FieldFormat.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <vector>

// File CON: the entity's contracts signed or amended in the reference month,
// each with the works it finances, its term extensions, its changes of value
// and its rescission. The contract registry's gaps are logged as it goes.
namespace generation::writers {

namespace {

using namespace layout;
using platform::Currency;

// What begins every record: organ, unit, the contract's number and year, and
// the constant digit 1.
constexpr std::array<LayoutField, 5> kContrato = {
    digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Número do Contrato", 20),
    digits("Ano do Contrato", 4), fixed("1"),
};

// Every record of the file is 939 characters wide. Fixed fields take no value: `write` passes four
// key values for the five fields of `kContrato`, organ first, so neither `fixed("10")` nor
// `fixed("1")` consumes one. The last field, "Assunto", is filled from the contract's `TIPOCO`.
constexpr auto kRegistro10 = layoutOf(939, "10 - Detalhamento dos Contratos",
                                      joinFields(std::array{fixed("10")}, kContrato,
                                                 std::array{
                                                     taxNumber("CPF/CNPJ do Contratado", 14),
                                                     date("Data da Firmatura do Contrato"),
                                                     date("Data da Publicação"),
                                                     date("Data de Início da Vigência"),
                                                     date("Data Final da Vigência"),
                                                     digits("Tipo do Contrato", 1),
                                                     text("Objeto do Contrato", 255),
                                                     amount("Valor do Contrato", 13),
                                                     text("Nome do Contratado", 50),
                                                     digits("Tipo do Contratado", 1),
                                                     digits("Modalidade da Licitação", 2),
                                                     digits("Fundamento Legal", 2),
                                                     text("Justificativa para Contratação", 250),
                                                     text("Razão da Escolha do Fornecedor", 245),
                                                     digits("Número do Processo Licitatório", 8),
                                                     digits("Ano do Processo Licitatório", 4),
                                                     digits("Número do Processo Administrativo", 20),
                                                     digits("Número do Instrumento do Contrato", 3),
                                                     digits("Assunto", 2),
                                                 }));

// The detail text is filled only when the sub-subject is "99", and then with the contract's
// object.
constexpr auto kRegistro11 = layoutOf(
    939, "11- Detalhamento das Obras e Serviços de Engenharia/Aquisição de Materiais (Engenharia)",
    joinFields(std::array{fixed("11")}, kContrato,
               std::array{digits("Sub Assunto do Contrato", 2), digits("Código da Obra", 4),
                          digits("Ano da Obra", 4), text("Detalhamento", 200), blanks(692)}));

// The term is written as a number of days, taken from `PRAZO` with its non-digits stripped.
constexpr auto kRegistro21 =
    layoutOf(939, "21 - Detalhamento dos Termos Aditivos de PRORROGAÇÃO DE PRAZO",
             joinFields(std::array{fixed("21")}, kContrato,
                        std::array{digits("Número do Termo Aditivo", 4).at(menu::Contratos),
                                   date("Data da Firmatura do Termo"), digits("Prazo", 4), blanks(886)}));

// The same layout serves both the increases and the decreases; for an increase the decrease is
// zero, and for a decrease the increase is zero.
constexpr auto kRegistro22 = layoutOf(
    939, "22 - Detalhamento dos Termos Aditivos de ACRÉSCIMO E/OU DECRÉSCIMO DE VALORES",
    joinFields(std::array{fixed("22")}, kContrato,
               std::array{digits("Número do Termo Aditivo", 4).at(menu::Contratos), date("Data do Termo Aditivo"),
                          amount("Valor do Acréscimo", 13), amount("Valor do Decréscimo", 13),
                          amount("Novo Valor do Contrato", 13), blanks(851)}));

// Both rescission dates receive the same amendment date, and the cancellation value arrives
// positive from the query.
constexpr auto kRegistro23 =
    layoutOf(939, "23 - Detalhamento dos Termos Aditivos de TERMO DE RESCISÃO CONTRATUAL",
             joinFields(std::array{fixed("23")}, kContrato,
                        std::array{digits("Número do Termo de Rescisão", 4).at(menu::Contratos),
                                   date("Data da Rescisão"), date("Data da Rescisão Contratual"),
                                   amount("Valor do Cancelamento", 13),
                                   amount("Valor do Contrato", 13), blanks(856)}));

// The contracts of the entity signed in the month (within the period), and
// those with an amendment dated in the month, signed whenever.
constexpr WriterQuery kContratos{
    "contratos",
    "SELECT DISTINCT A.CODIGO, A.ANO, A.PROCLIC, A.TIPOCO, A.OBJETO, A.DTASSI, A.DTPUBL, A.VIGENI, A.VIGENF, "
    "CAST(A.VALCON AS NUMERIC(14,2)) AS VLCONTRATO, D.NOME AS NOMECREDOR, D.CODTIP, D.INSMF AS CPFCNPJ, A.NPROLI, "
    "A.MODALIDADE_LIC, A.FUNDAMENTACAOLEGAL, A.JUSTIFICATIVA, A.RAZAOESCOLHA, A.NUM_INSTRCONTRATO, "
    "CASE WHEN EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO J WHERE J.CONTRATO = A.CODIGO "
    "AND J.DTLAN BETWEEN :INICIO_MES AND :FIM_MES) "
    "AND NOT (A.DTASSI BETWEEN :INICIO_MES AND :FIM_MES) "
    "THEN '2' ELSE '1' END AS TIPOCONTRATO "
    "FROM CONTRATOS A JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA JOIN DESFOR D ON D.CODIF = A.CODIF "
    "WHERE C.EMPRESA = :EMPRESA AND (A.DTASSI BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "OR EXISTS (SELECT 1 FROM CONTRATOSADITAMENTO J "
    "WHERE J.CONTRATO = A.CODIGO AND J.DTLAN BETWEEN :INICIO_MES AND :FIM_MES)) "
    "ORDER BY A.ANO, A.CODIGO"};

// The works of the contracts whose commitments fall in the month, per contract.
// It starts from the contracts of works and reaches each one's commitments of
// the period by its key and date (the outer join fixes that order; the
// conditions on the commitment keep only those found, as an inner join
// would), instead of reading the period's commitments of every entity.
constexpr WriterQuery kObras{
    "obras",
    "SELECT DISTINCT A.CODIGO, A.TIPOCOOBRA AS SUBASSUNTO, A.NUMOBRA AS CODOBRA, F.ANO AS ANOOBRA "
    "FROM CONTRATOS A JOIN CADOBRA F ON F.SEQUENCIAL = A.NUMOBRA LEFT JOIN DESPES E ON E.CONTRATO = A.CODIGO "
    "JOIN DESDIS B ON B.FICHA = E.FICHA JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
    "JOIN DESFOR D ON D.CODIF = E.CODIF "
    "WHERE C.EMPRESA = :EMPRESA AND B.EXTRA = 'N' AND E.DATAE BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "ORDER BY A.CODIGO, 2, 3, 4"};

// The month's term extensions of the entity's contracts; the new term in days
// past the old end. The kind of amendment is matched in either case letter by
// letter: UPPER would make the database load its case tables at its first use
// in a process, most of a second of a user's first run.
#define QV_CON_HISTORICO(palavra) "COALESCE(A.TIPOHIST, '') SIMILAR TO '%" palavra "%' "
// `PRAZO` is the difference between the amendment's new end date and the contract's end of term,
// negative for a shorter term. `DISTINCT` drops repeated rows, and the sort by code, date and term
// gives the order in which record 21 writes them.
constexpr WriterQuery kProrrogacoes{
    "prorrogacoes",
    "SELECT DISTINCT B.CODIGO, A.TERMO, A.DTLAN AS DATAFIRMATURA, "
    "A.DATAENCERRAMENTO - B.VIGENF AS PRAZO "
    "FROM CONTRATOSADITAMENTO A JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
    "WHERE B.EMPRESA = :EMPRESA AND A.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "AND " QV_CON_HISTORICO("[Pp][Rr][Oo][Rr][Rr][Oo][Gg]")
    "ORDER BY B.CODIGO, 3, 2, 4"};

// The month's amendments of value of the entity's contracts that have a
// commitment.
constexpr WriterQuery kAcrescimos{
    "acrescimos",
    "SELECT DISTINCT A.CODIGO, J.TERMO, J.DTLAN AS DATALANCAMENTO, "
    "CAST(CASE WHEN J.VALOR > 0 THEN J.VALOR ELSE 0 END AS NUMERIC(14,2)) AS VALORACR, "
    "CAST(CASE WHEN J.VALOR < 0 THEN J.VALOR ELSE 0 END AS NUMERIC(14,2)) AS VALORDEC "
    "FROM DESPES E JOIN CONTRATOS A ON A.CODIGO = E.CONTRATO JOIN CONTRATOSADITAMENTO J ON J.CONTRATO = A.CODIGO "
    "JOIN DESDIS B ON B.FICHA = E.FICHA JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
    "JOIN DESFOR D ON D.CODIF = E.CODIF "
    "WHERE C.EMPRESA = :EMPRESA AND J.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL AND B.EXTRA = 'N' AND E.VADEM > 0 "
    "ORDER BY A.CODIGO, 3, 2, 4, 5"};

// The month's decreases of the entity's contracts (every negative amendment).
constexpr WriterQuery kDecrescimos{
    "decrescimos",
    "SELECT DISTINCT A.CODIGO, J.TERMO, J.DTLAN AS DATALANCAMENTO, "
    "CAST(-J.VALOR AS NUMERIC(14,2)) AS VALORDEC "
    "FROM CONTRATOS A JOIN CONTRATOSADITAMENTO J ON J.CONTRATO = A.CODIGO "
    "WHERE A.EMPRESA = :EMPRESA AND J.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL AND J.VALOR < 0 "
    "ORDER BY A.CODIGO, 3, 2, 4"};

// The month's rescissions of the entity's contracts, with the contract's value
// after its amendments up to the month.
constexpr WriterQuery kRescisoes{
    "rescisoes",
    "SELECT B.CODIGO, A.TERMO, A.DTLAN AS DATARECISAO, "
    "CAST(-A.VALOR AS NUMERIC(14,2)) AS VRLCANCELAMENTO, "
    "CAST(COALESCE(B.VALCON, 0) + (SELECT COALESCE(SUM(X.VALOR), 0) FROM CONTRATOSADITAMENTO X "
    "WHERE X.CONTRATO = B.CODIGO AND X.DTLAN BETWEEN :INICIO_ANO AND :FIM_MES) "
    "AS NUMERIC(14,2)) AS VLRCONTRATO "
    "FROM CONTRATOSADITAMENTO A JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
    "JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA LEFT JOIN TABUNIDADE D ON D.CODLO = B.CODLOCO "
    "WHERE A.VALOR < 0 AND " QV_CON_HISTORICO("[Rr][Ee][Ss][Cc][Ii][Ss]")
    "AND A.DTLAN BETWEEN :INICIO_MES AND :FIM_MES AND B.EMPRESA = :EMPRESA "
    "ORDER BY B.CODIGO, A.DTLAN, A.TERMO"};
#undef QV_CON_HISTORICO

// The rows of one record query by contract, in the query's order.
class PorContrato
{
public:
    // One pass from the first row records the 1-based record number of every row under its
    // `CODIGO` text. The rows of one contract keep the query's order, and the dataset is left at
    // its end. The dataset is held by reference and is moved later, so it must outlive this object
    // and keep its rows unchanged.
    PorContrato(platform::ClientDataSet& rows) : m_rows(rows)
    {
        const platform::Field& codigo = rows.fieldByName(QStringLiteral("CODIGO"));
        int position = 1;
        for (rows.first(); !rows.eof(); rows.next(), ++position)
            m_positions[codigo.asString()].push_back(position);
    }
    // Visits the rows of `codigo` with the dataset standing on each.
    template <typename Visit> void each(const QString& codigo, Visit visit)
    {
        // A contract with no rows in this query gets no visit, and so no records of this type.
        const auto found = m_positions.constFind(codigo);
        if (found == m_positions.constEnd())
            return;
        for (const int position : *found) {
            // The visitor reads the dataset's current row, and the cursor stays on the last row
            // visited; nothing else reads these datasets between visits.
            m_rows.setRecNo(position);
            visit(m_rows);
        }
    }

private:
    platform::ClientDataSet& m_rows;
    // Keyed by the code as `asString` gives it; the values are record numbers in ascending order.
    QHash<QString, std::vector<int>> m_positions;
};

// A code of two digits as the file writes it: "1" is "01".
QString doisDigitos(const QString& code)
{
    // Spaces are dropped and a short code is left-padded with zeros: " 7 " gives "07", and a blank
    // gives an empty string. A longer one is kept whole, because `rightJustified` does not cut by
    // default: "123" stays "123".
    const QString trimmed = code.trimmed();
    return trimmed.isEmpty() ? QString() : trimmed.rightJustified(2, u'0');
}

// The number of an amendment's term as records 21, 22 and 23 write it: the
// number part of the term as typed ("T001/16" is term 1).
QString termo(platform::ClientDataSet& r)
{
    // The number part is taken at four digits of width.
    return format::numberPart(textOf(r.fieldByName(QStringLiteral("TERMO"))), 4);
}

// Used only in error messages: "0012" becomes "\"0012\" ", quoted and followed by a space.
QString numero(const QString& nroContrato)
{
    return u'"' + nroContrato + QStringLiteral("\" ");
}

// Holds no state; every query is opened inside `write`.
class ConWriter final : public Writer
{
public:
    // Every record is 939 characters wide, so record 10 sets the width of the whole file.
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // The detail queries use the run's first and last days. The contracts query also gets the
        // month's bounds, which its type column and amendment test use. The rescissions get only
        // the entity, the month's bounds and the year's start.
        const SqlParams params = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                                  {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};
        SqlParams withMonth = params;
        withMonth.emplace_back(QStringLiteral("INICIO_MES"), run.monthStart);
        withMonth.emplace_back(QStringLiteral("FIM_MES"), run.monthEnd);
        // Each dataset is read through once here. Afterwards only its `PorContrato` moves it,
        // record by record, inside the contract loop.
        PorContrato obras(ctx.open(kObras, params));
        PorContrato prorrogacoes(ctx.open(kProrrogacoes, params));
        PorContrato acrescimos(ctx.open(kAcrescimos, params));
        PorContrato decrescimos(ctx.open(kDecrescimos, params));
        PorContrato rescisoes(ctx.open(kRescisoes, {{QStringLiteral("EMPRESA"), run.entity},
                                                    {QStringLiteral("INICIO_MES"), run.monthStart},
                                                    {QStringLiteral("FIM_MES"), run.monthEnd},
                                                    {QStringLiteral("INICIO_ANO"), run.yearStart()}}));

        platform::ClientDataSet& rows = ctx.open(kRegistro10, kContratos, withMonth);
        const auto col = [&rows](const char* name) { return textOf(rows.fieldByName(QString::fromLatin1(name))); };
        const QString contratos = menu::Contratos.toString();
        while (!rows.eof()) {
            const QString codigo = col("CODIGO");
            // The contract number is the code's first four characters, and the key keeps only
            // their digits.
            const QString nroContrato = codigo.left(4);
            const QString anoContrato = col("ANO");
            const QString proclic = col("PROCLIC");
            // The process number is the first six characters, and its year is "20" followed by the
            // last two: "000123/21" gives "000123" and "2021". A null process gives an empty year.
            const QString nroProcLicitacao = proclic.left(6);
            const QString anoProcLicitacao = rows.fieldByName(QStringLiteral("PROCLIC")).isNull()
                                                 ? QString()
                                                 : QStringLiteral("20") + app::Right(proclic, 2);
            const QString modalidade = doisDigitos(col("MODALIDADE_LIC"));
            QString fundamento = doisDigitos(col("FUNDAMENTACAOLEGAL"));
            QString justificativa = col("JUSTIFICATIVA");
            QString razao = col("RAZAOESCOLHA");
            // Four values for the five key fields, since the fixed "1" takes none; the key is the
            // same for every record of this contract.
            const std::vector<FieldValue> chave{run.organ, run.unit, app::OnlyDigit(nroContrato), anoContrato};

            // 3. The registry's checks, on the contract's record.
            const bool dezOuOnze = modalidade == u"10" || modalidade == u"11";
            // Modality 11 always requires the justification and the reason for the choice.
            // Modality 10 requires them unless the legal basis is "01" or "02": 10 with "03"
            // requires them, 10 with "01" does not.
            const bool exigeJustificativa =
                modalidade == u"11" || (modalidade == u"10" && fundamento != u"01" && fundamento != u"02");
            const QString n = numero(nroContrato);
            // Each check only logs an error; the contract's records are still written.
            if (app::Empty(run.organ))
                ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                          menu::EntidadeOrgao);
            if (modalidade.isEmpty())
                ctx.error(QStringLiteral("Modalidade da Licitação"),
                          QStringLiteral("A Modalidade da Licitação é Obrigatório"),
                          contratos + QStringLiteral(" > Campo Modalidade da Licitação "));
            if (dezOuOnze && fundamento.isEmpty())
                ctx.error(QStringLiteral("Fundamento Legal"), QStringLiteral("O Fundamento Legal é Obrigatório. Contrato: ") + n,
                          contratos + QStringLiteral(" > Campo Fundam. Legal "));
            if (exigeJustificativa && app::Empty(justificativa))
                ctx.error(QStringLiteral("Justificativa para Contratação"),
                          QStringLiteral("A Justificativa para Contratação é Obrigatório. Contrato: ") + n,
                          contratos + QStringLiteral(" > Campo Justificativa para Contratação "));
            if (exigeJustificativa && app::Empty(razao))
                ctx.error(QStringLiteral("Razão da Escolha do Fornecedor"),
                          QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório. Contrato: ") + n,
                          contratos + QStringLiteral(" > Campo Razão da Escolha do Fornecedor "));
            // Modality 99 is included here although it is not one of the modalities that keep the
            // legal basis.
            if ((dezOuOnze || modalidade == u"99") && (app::Empty(nroProcLicitacao) || app::Empty(anoProcLicitacao)))
                ctx.error(QStringLiteral("Numero/Ano da Licitação do Contrato"),
                          QStringLiteral("Numero/Ano da Licitação do Contrato é Obrigatório quando a modalidade da "
                                         "licitação for 10,11 ou 99. Contrato: ") +
                              n,
                          QStringLiteral("Contas > Cadastro Auxiliares > Contratos > Campo Nº Proc. Licit."));
            if (anoContrato.size() < 4)
                ctx.error(QStringLiteral("Ano do Contrato"), QStringLiteral("O Ano do Contrato está Incorreto. Contrato: ") + n,
                          QStringLiteral("Contas > Cadastro Auxiliares > Contratos > Campo Ano."));
            // For any other modality, the legal basis, justification and reason are blanked after
            // the checks and written empty.
            if (!dezOuOnze) {
                fundamento.clear();
                justificativa.clear();
                razao.clear();
            }

            // 4. The contract.
            const QString instrumento = app::Empty(col("NUM_INSTRCONTRATO"))
                                            ? QString()
                                            : app::StrZero(col("NUM_INSTRCONTRATO"), 3);
            const FieldValue vlContrato(rows.fieldByName(QStringLiteral("VLCONTRATO")));
            // The contracted party's type is 2 when `CODTIP` is "1", and 1 otherwise.
            write(ctx, kRegistro10, chave,
                  {col("CPFCNPJ"), FieldValue(rows.fieldByName(QStringLiteral("DTASSI"))),
                   FieldValue(rows.fieldByName(QStringLiteral("DTPUBL"))),
                   FieldValue(rows.fieldByName(QStringLiteral("VIGENI"))),
                   FieldValue(rows.fieldByName(QStringLiteral("VIGENF"))), col("TIPOCONTRATO"), col("OBJETO"),
                   vlContrato, col("NOMECREDOR"), col("CODTIP").trimmed() == u"1" ? 2 : 1, modalidade, fundamento,
                   justificativa, razao, nroProcLicitacao, anoProcLicitacao, app::OnlyDigit(col("NPROLI")),
                   instrumento, col("TIPOCO")});

            // 5. The works it finances.
            ctx.beginRecordType(kRegistro11);
            // `col` still reads the contracts dataset, whose cursor the visit does not move, so
            // `OBJETO` is the current contract's object.
            obras.each(codigo, [&](platform::ClientDataSet& r) {
                const QString subAssunto = textOf(r.fieldByName(QStringLiteral("SUBASSUNTO"))).trimmed();
                if (subAssunto.isEmpty())
                    ctx.error(QStringLiteral("Sub Assunto do Contrato"),
                              QStringLiteral("O código do Sub Assunto do contrato não pode ficar em branco. Contrato: ") +
                                  n,
                              contratos + QStringLiteral(" > campo Tipo Contrato Obra"));
                write(ctx, kRegistro11, chave,
                      {subAssunto, FieldValue(r.fieldByName(QStringLiteral("CODOBRA"))),
                       FieldValue(r.fieldByName(QStringLiteral("ANOOBRA"))),
                       subAssunto == u"99" ? col("OBJETO") : QString()});
            });

            // 6. Its term extensions; the days of a shorter term lose their sign.
            ctx.beginRecordType(kRegistro21);
            // A shorter term's "-15" is written as "15".
            prorrogacoes.each(codigo, [&](platform::ClientDataSet& r) {
                write(ctx, kRegistro21, chave,
                      {termo(r), FieldValue(r.fieldByName(QStringLiteral("DATAFIRMATURA"))),
                       app::OnlyDigit(textOf(r.fieldByName(QStringLiteral("PRAZO"))))});
            });

            // 7. Its increases, the new value accumulating from the contract's.
            ctx.beginRecordType(kRegistro22);
            // A null contract value starts the running value at zero.
            const Currency valor = rows.fieldByName(QStringLiteral("VLCONTRATO")).isNull()
                                       ? Currency()
                                       : rows.fieldByName(QStringLiteral("VLCONTRATO")).asCurrency();
            Currency novo = valor;
            // Only rows with an increase and no decrease are written, so `novo` grows by each
            // increase in query order. A contract of 1000 with increases of 200 and 50 writes 1200
            // and then 1250.
            acrescimos.each(codigo, [&](platform::ClientDataSet& r) {
                const Currency acr = r.fieldByName(QStringLiteral("VALORACR")).asCurrency();
                const Currency dec = r.fieldByName(QStringLiteral("VALORDEC")).asCurrency();
                if (acr == Currency() || dec != Currency())
                    return;
                novo += acr - dec;
                write(ctx, kRegistro22, chave,
                      {termo(r), FieldValue(r.fieldByName(QStringLiteral("DATALANCAMENTO"))), acr, dec, novo});
            });

            // 8. Its decreases, the new value starting again from the contract's.
            ctx.beginRecordType(std::string_view("22 - Detalhamento dos Termos Aditivos de DECRÉSCIMO DE VALORES"));
            // The decreases restart from the contract's value and ignore the increases. A contract
            // of 1000 with decreases of 100 and 30 writes 900 and then 870.
            novo = valor;
            decrescimos.each(codigo, [&](platform::ClientDataSet& r) {
                const Currency dec = r.fieldByName(QStringLiteral("VALORDEC")).asCurrency();
                if (dec == Currency())
                    return;
                novo -= dec;
                write(ctx, kRegistro22, chave,
                      {termo(r), FieldValue(r.fieldByName(QStringLiteral("DATALANCAMENTO"))), Currency(), dec,
                       novo});
            });

            // 9. Its rescission.
            ctx.beginRecordType(kRegistro23);
            // The contract value here includes every amendment from the start of the year to the
            // end of the month, as the query sums it.
            rescisoes.each(codigo, [&](platform::ClientDataSet& r) {
                const FieldValue data(r.fieldByName(QStringLiteral("DATARECISAO")));
                write(ctx, kRegistro23, chave,
                      {termo(r), data, data,
                       FieldValue(r.fieldByName(QStringLiteral("VRLCANCELAMENTO"))),
                       FieldValue(r.fieldByName(QStringLiteral("VLRCONTRATO")))});
            });

            // Back to record 10 before the next contract, so that its record 10 is written under
            // its own type.
            ctx.beginRecordType(kRegistro10);
            ctx.next(rows);
        }
    }

private:
    // One record: the contract's key, then the record's own values.
    template <typename Layout>
    static void write(WriterContext& ctx, const Layout& layout, const std::vector<FieldValue>& chave,
                      std::initializer_list<FieldValue> values)
    {
        // The key values come first and the record's own values follow, in the layout's field
        // order, fixed fields excluded.
        std::vector<FieldValue> all(chave.begin(), chave.end());
        all.insert(all.end(), values.begin(), values.end());
        ctx.write(layout, std::span<const FieldValue>(all));
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_CON()
{
    return std::make_unique<ConWriter>();
}

} // namespace generation::writers
