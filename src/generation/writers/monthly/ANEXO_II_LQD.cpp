/*
 * Writes the LQD file, with records 10, 11 and 12 for every settlement of the month. First the
 * month's fiscal notes are read into m_notes, keyed by PKEMP and NUMSUB. Then the settlements
 * query is walked row by row. Each row gets a shared prefix, made of the budget key and the
 * commitment and settlement numbers and dates, which records 10, 11 and 12 all start with. For
 * each row the data is checked, record 10 is written, and the context is asked to note the
 * settlement's journal entries. Record 11 is then written with the settlement's source, followed
 * by one record 12 per note, or a single one when there is none. Kind 2 rows take their
 * allocation, authoriser and source from the commitment's earlier-year columns.
 */
#include "app/Funcoes.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/Creditor.h"
#include "generation/monthly/FiscalDocument.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <vector>

// File LQD: every settlement made in the reference month by the entity, of
// commitments of the exercise (kind 1) and of remainders of earlier years
// (kind 2), with its resource source and the fiscal documents that back it.
namespace generation::writers {

namespace {

using namespace layout;

// What begins every record of a settlement.
constexpr std::array<LayoutField, 5> kLiquidacao = {
    zeros(21),
    digits("Número do Empenho", 6),
    date("Data do Empenho"),
    digits("Número da Liquidação", 6),
    date("Data da Liquidação"),
};

// joinFields puts the fixed "10", kBudgetKeyFields, kLiquidacao and the five fields below into one
// 357-wide record. The values come from id, which is filled by key() and add(), followed by the
// five values r10 adds.
constexpr auto kRegistro10 = layoutOf(357, "10 - Detalhamento da Liquidação da Despesa",
                                      joinFields(std::array{fixed("10")}, kBudgetKeyFields, kLiquidacao,
                                                 std::array{
                                                     digits("Tipo da Liquidação", 1),
                                                     amount("Valor Liquidado", 13),
                                                     text("Nome do Responsável pela Liquidação", 50),
                                                     taxNumber("CPF do Responsável pela Liquidação", 11),
                                                     text("Especificação da Liquidação", 200),
                                                 }));

// Record 11 uses the same prefix as record 10, then the source code and its amount, padded with
// 256 blank positions.
constexpr auto kRegistro11 = layoutOf(357, "11 - Detalhamento da Liquidação da Despesa por Fonte de Recurso",
                                      joinFields(std::array{fixed("11")}, kBudgetKeyFields, kLiquidacao,
                                                 std::array{
                                                     digits("Código da Fonte de Recursos", 6),
                                                     amount("Valor na Fonte de Recursos", 13),
                                                     blanks(256),
                                                 }));

// After the prefix, the fourteen fields take the fourteen values that writeDocument adds, in
// order. The document date receives the settlement date, and both the total value and the
// associated value receive the same amount.
constexpr auto kRegistro12 = layoutOf(357, "Registro 12 - Detalhamento dos Documentos Fiscais",
                                      joinFields(std::array{fixed("12")}, kBudgetKeyFields, kLiquidacao,
                                                 std::array{
                                                     digits("Tipo do Documento Fiscal", 2),
                                                     digits("Número do Documento Fiscal", 10),
                                                     text("Série do Documento Fiscal", 8),
                                                     date("Data do Documento Fiscal"),
                                                     digits("Chave de Acesso", 44),
                                                     amount("Valor Total do Documento Fiscal", 13),
                                                     amount("Valor Associado à Liquidação", 13),
                                                     taxNumber("CNPJ/CPF do Credor", 14),
                                                     digits("Tipo do Credor", 1),
                                                     taxNumber("Inscrição Estadual do Credor", 15),
                                                     taxNumber("Inscrição Municipal do Credor", 15),
                                                     digits("CEP do Credor", 8),
                                                     text("UF do Credor", 2),
                                                     text("Nome do Credor", 50),
                                                     blanks(72),
                                                 }));

// The month's settlements of the entity: of commitments of the exercise
// (sheets of the exercise, not of remainders) and of remainders of earlier
// years (sheets whose account begins 3211), each with the person who
// authorises expenditure in its unit (the first of the unit by key) and its
// creditor. In the order of the commitment and the settlement.
#define QV_LQD_COLUMNS(KIND)                                                                                           \
    "SELECT " KIND " AS TPLIQUIDACAO, A.PKEMP, A.NUMSUB, A.DATAE, CAST(A.VADEM AS NUMERIC(14,2)) AS VADEM, A.PRODU, "    \
    "A.DOC, A.NUMERODOC, B.NEMPG, B.DATAE AS DATA_EMPENHO, "                                                            \
    "C.PROGRAMA, C.FUNCAO, C.SUBFUNCAO, C.PROJATIV, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.DESDOBRO, "     \
    "B.CFPRO_ANT, B.CATEC_ANT, B.CODUNI_QV, "                                                                          \
    "C.FONGRUPO, C.FONCODIGO, C.VINGRUPO, B.FRG, B.FRC, B.VINGRUPO AS VINGRUPO_ANT, "                                \
    "D.NOME AS NOME_ENTIDADE, I.NOME AS NOME_RESP, I.CPF AS CPF_RESP, "                                               \
    "E.INSMF, E.CODTIP, E.INEST, E.NIM, E.CEP, E.UF, E.NOME AS NOME_CREDOR "                                          \
    "FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "                            \
    "JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA LEFT JOIN DESFOR E ON E.CODIF = B.CODIF "
// These filters begin with AND, so they must follow a WHERE clause. A settlement passes only with
// a positive amount and a commitment amount other than zero. It must also fall both in the MES and
// ANO given and within the period from INICIO to FIM. The same filters also close kNotas, so the
// notes read come from the same settlements that get records.
#define QV_LQD_FILTERS                                                                                                 \
    "AND D.EMPRESA = :EMPRESA AND CAST(A.VADEM AS NUMERIC(14,2)) > 0 "                                               \
    "AND CAST(COALESCE(B.VADEM, 0) AS NUMERIC(14,2)) <> 0 "                                                           \
    "AND EXTRACT(MONTH FROM A.DATAE) = :MES AND EXTRACT(YEAR FROM A.DATAE) = :ANO "                                  \
    "AND A.DATAE BETWEEN :INICIO AND :FIM "

// UNION ALL keeps the kind 1 rows and the kind 2 rows apart, marked by TPLIQUIDACAO. ORDER BY 9,
// 2, 3 sorts the result by column position: NEMPG, then PKEMP, then NUMSUB. For a remainder, the
// authoriser's power, organ and unit come from characters 1-2, 3-4 and 5-6 of CODLO_ANT.
constexpr WriterQuery kLiquidacoes{
    "liquidacoes",
    QV_LQD_COLUMNS("1") "LEFT JOIN TABAUTORIZADOR I ON I.CODIGO = (SELECT MIN(I2.CODIGO) FROM TABAUTORIZADOR I2 "
                        "WHERE I2.PODER = C.PODER AND I2.ORGAO = C.ORGAO AND I2.UNIDADE = C.UNIDADE) "
                        "WHERE C.EXTRA = 'N' AND (C.BALCO IS NULL OR C.BALCO NOT LIKE '3211%') " QV_LQD_FILTERS
    "UNION ALL "
    QV_LQD_COLUMNS("2") "LEFT JOIN TABAUTORIZADOR I ON I.CODIGO = (SELECT MIN(I2.CODIGO) FROM TABAUTORIZADOR I2 "
                        "WHERE I2.PODER = SUBSTRING(B.CODLO_ANT FROM 1 FOR 2) "
                        "AND I2.ORGAO = SUBSTRING(B.CODLO_ANT FROM 3 FOR 2) "
                        "AND I2.UNIDADE = SUBSTRING(B.CODLO_ANT FROM 5 FOR 2)) "
                        "WHERE C.BALCO LIKE '3211%' " QV_LQD_FILTERS
    "ORDER BY 9, 2, 3"};

// The fiscal notes of the month's settlements of the entity.
constexpr WriterQuery kNotas{
    "notas", "SELECT N.PKEMP, N.NUMSUB, N.NOTA, N.SERIE, N.NFE_CHAVE_ACESSO, SUM(N.VALOR) AS VALOR "
             "FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "
             "JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
             "JOIN NOTA N ON N.PKEMP = B.PKEMP AND N.NUMSUB = A.NUMSUB "
             "WHERE (C.EXTRA = 'N' OR C.BALCO LIKE '3211%') " QV_LQD_FILTERS
             "GROUP BY N.PKEMP, N.NUMSUB, N.NOTA, N.SERIE, N.NFE_CHAVE_ACESSO "
             "ORDER BY N.PKEMP, N.NUMSUB, N.NOTA"};

#undef QV_LQD_COLUMNS
#undef QV_LQD_FILTERS

// The events of the journal entries that a settlement causes.
const QStringList kSettlementEvents = {
    QStringLiteral("3.R.004"), QStringLiteral("3.R.009"), QStringLiteral("3.R.009.1"), QStringLiteral("3.R.013"),
    QStringLiteral("3.R.014"), QStringLiteral("3.R.015"), QStringLiteral("3.R.016"),   QStringLiteral("3.R.018"),
    QStringLiteral("3.R.020"), QStringLiteral("3.R.020.1"), QStringLiteral("3.R.021"), QStringLiteral("3.R.023"),
    QStringLiteral("3.R.025"), QStringLiteral("3.R.030"),
};

// One fiscal note of a settlement, as readNotes stores it.
struct Note
{
    // Only the note's number and series are filled in. readNotes leaves the other two members
    // empty.
    FiscalNote note;
    // The access key, cut to 44 characters to fit the "Chave de Acesso" field.
    QString chave;
    // The note's summed VALOR. When it is empty, the settlement's value takes its place in record
    // 12.
    FieldValue valor;
};

class LqdWriter final : public Writer
{
public:
    // The width is taken from record 10. All three records are 357 characters wide.
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // This one parameter set serves both kNotas and kLiquidacoes. It uses the run's period
        // bounds together with its month and exercise.
        const SqlParams params = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("INICIO"), run.periodStart},
                                  {QStringLiteral("FIM"), run.periodEnd},
                                  {QStringLiteral("MES"), run.month},
                                  {QStringLiteral("ANO"), run.exercise}};
        // readNotes has to run before the loop, because notesOf reads only m_notes.
        readNotes(ctx, params);
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kLiquidacoes, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        while (!rows.eof()) {
            const QString pkemp = textOf(col("PKEMP"));
            const QString numsub = textOf(col("NUMSUB"));
            const QString nempg = textOf(col("NEMPG")).trimmed();
            const QDate date = col("DATAE").asDate();
            // Kind "2" marks a settlement of a remainder from an earlier year. That kind takes its
            // budget key, source and record 10 type from the earlier-year columns.
            const bool earlier = textOf(col("TPLIQUIDACAO")) == u"2";
            const BudgetKey key = earlier ? earlierYearKey(earlierAllocationOf(rows), run.organ, run.unit)
                                          : currentYearKey(currentAllocationOf(rows), run.organ, run.unit);
            // This is the text that names the settlement in every error message: the quoted
            // commitment number, the label, and the quoted settlement date in dd/MM/yyyy form.
            const QString reference = quoted(nempg) + QStringLiteral(" com Data de liquidação: ") +
                                      quoted(date.toString(QStringLiteral("dd/MM/yyyy")));
            // This prefix is built once and copied into each record. add() appends the commitment
            // number, the commitment date, the settlement number made from PKEMP and NUMSUB, and
            // the settlement date.
            RecordValues id;
            id.key(key).add({nempg, FieldValue(col("DATA_EMPENHO")), settlementNumber(pkemp, numsub), date});

            // 2-4. Checks of the settlement.
            checkKey(ctx, key, kLqdKeyChecks);
            // The entity's name appears in the messages about a missing responsible person.
            const QString entityName = textOf(col("NOME_ENTIDADE"));
            const QString nomeResp = textOf(col("NOME_RESP"));
            const QString cpfResp = textOf(col("CPF_RESP"));
            if (app::Empty(nomeResp))
                ctx.error(QStringLiteral("Nome do Responsável pela Liquidação"),
                          QStringLiteral("O Nome do Responsável pela Liquidação é Obrigatório. Unidade: ") + entityName,
                          menu::AutorizadorDespesa);
            if (app::Empty(cpfResp))
                ctx.error(QStringLiteral("CPF do Responsável pela Liquidação"),
                          QStringLiteral("O CPF do Responsável pela Liquidação é Obrigatório. Unidade: ") + entityName,
                          menu::AutorizadorDespesa);
            // The product text is cut to 200 characters before TiraEnter runs, so the check below
            // tests the trimmed text.
            const QString especificacao = app::TiraEnter(textOf(col("PRODU")).left(200));
            if (app::Empty(especificacao))
                ctx.error(QStringLiteral("Especificação da Liquidação"),
                          QStringLiteral("A Especificação do Empenho: ") + reference +
                              QStringLiteral(" é Obrigatorio informar."),
                          menu::Liquidacao);

            // 5-6. Record 10 and the journal entries of the settlement.
            const FieldValue valor(col("VADEM"));
            // The prefix is copied, so id stays unchanged for records 11 and 12.
            RecordValues r10 = id;
            r10.add({earlier ? QStringLiteral("2") : QStringLiteral("1"), valor, nomeResp, cpfResp, especificacao});
            ctx.write(kRegistro10, r10);
            // The selector is named "PKEmp" and carries this settlement's PKEMP. Its predicate
            // keeps only entries whose event is in kSettlementEvents and whose Chave names this
            // PKEMP and NUMSUB. "06" and 76 are passed through unchanged.
            ctx.GravaLNC({QStringLiteral("PKEmp"), pkemp,
                          [pkemp, numsub](const JournalEntry& e) {
                              // pkemp and numsub are captured by value, so the predicate does not
                              // depend on the row the dataset moves to later.
                              return eventIn(kSettlementEvents)(e) && chaveNamesSettlement(e.Chave, pkemp, numsub);
                          }},
                         QStringLiteral("06"), 76);

            // 7. Record 11: the settlement's source.
            const QString fonte = earlier ? textOf(col("FRG")) + textOf(col("FRC")) + textOf(col("VINGRUPO_ANT"))
                                          : textOf(col("FONGRUPO")) + textOf(col("FONCODIGO")) + textOf(col("VINGRUPO"));
            // Record 11 carries the source built from the three source columns and the full
            // settlement value.
            RecordValues r11 = id;
            r11.add({fonte, valor});
            ctx.write(kRegistro11, r11);

            // 8. Record 12: one per note, or one for the settlement without note.
            const QString kind = TipoDocFiscal(textOf(col("DOC")));
            // These are joined with no separator, unlike the key of m_notes, and the result is
            // handed to settlementDocument.
            const QString joined = pkemp + numsub;
            // The result is null when the settlement has no notes in m_notes. The pointer points
            // into m_notes, which does not change during the loop.
            const std::vector<Note>* notes = notesOf(pkemp, numsub);
            // A settlement with no note still gets one record 12, with no note, an empty access
            // key and the settlement's value.
            if (notes == nullptr || notes->empty()) {
                writeDocument(ctx, rows, id, reference, kind, std::nullopt, QString(), valor, joined, date);
            } else {
                // Each note gets its own record 12. For example, two notes give two records 12,
                // each with that note's value, or with the settlement's value when the note's
                // value is empty.
                for (const Note& n : *notes)
                    writeDocument(ctx, rows, id, reference, kind, n.note, n.chave,
                                  n.valor.isEmpty() ? valor : n.valor, joined, date);
            }
            // This moves the settlements dataset to its next row. writeDocument reads the row's
            // creditor columns before this call.
            ctx.next(rows);
        }
    }

private:
    // One Note is stored per row of kNotas, which are grouped by commitment, sub-number, note,
    // series and access key, with VALOR summed. Rows arrive ordered by PKEMP, NUMSUB and NOTA, so
    // each vector is kept in note order.
    void readNotes(WriterContext& ctx, const SqlParams& params)
    {
        platform::ClientDataSet& notes = ctx.open(kNotas, params);
        for (; !notes.eof(); notes.next()) {
            const auto col = [&notes](const char* name) -> const platform::Field& {
                return notes.fieldByName(QString::fromLatin1(name));
            };
            // The '.' stops different pairs from colliding. Without it, PKEMP "12" with NUMSUB "3"
            // and PKEMP "1" with NUMSUB "23" would both give "123"; with it they give "12.3" and
            // "1.23".
            m_notes[textOf(col("PKEMP")) + u'.' + textOf(col("NUMSUB"))].push_back(
                {{textOf(col("NOTA")), textOf(col("SERIE")), QString(), QString()},
                 textOf(col("NFE_CHAVE_ACESSO")).left(44),
                 FieldValue(col("VALOR"))});
        }
    }

    // This uses the same "PKEMP.NUMSUB" key that readNotes builds. It returns null when there is
    // no entry and does not create one.
    const std::vector<Note>* notesOf(const QString& pkemp, const QString& numsub) const
    {
        const auto found = m_notes.constFind(pkemp + u'.' + numsub);
        return found == m_notes.constEnd() ? nullptr : &*found;
    }

    // Checks one fiscal document and its creditor, then writes a record 12 from the id prefix and
    // the current settlement row. It is called once per note, or once with no note.
    void writeDocument(WriterContext& ctx, const platform::ClientDataSet& rows, const RecordValues& id,
                       const QString& reference, const QString& kind, const std::optional<FiscalNote>& note,
                       const QString& chave, const FieldValue& total, const QString& joined, const QDate& date)
    {
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // The number and series come from settlementDocument, which receives the document kind,
        // the note if any, the joined PKEMP and NUMSUB, and NUMERODOC.
        const DocumentNumber doc = settlementDocument(kind, note, joined, textOf(col("NUMERODOC")));
        const QString insmf = textOf(col("INSMF"));
        const QString obrigatorio = QStringLiteral(" é Obrigatorio.");
        if (app::Empty(doc.numero))
            ctx.error(QStringLiteral("Numero do Documento Fiscal"),
                      QStringLiteral("O Numero do Documento Fiscal do Empenho: ") + reference + obrigatorio,
                      menu::Liquidacao);
        if (app::Empty(doc.serie))
            ctx.error(QStringLiteral("Série do Documento Fiscal"),
                      QStringLiteral("A Série do Documento Fiscal do Empenho: ") + reference + obrigatorio,
                      menu::Liquidacao);
        // An empty kind means TipoDocFiscal gave no type for the row's DOC.
        if (kind.isEmpty())
            ctx.error(QStringLiteral("Tipo do Documento Fiscal"),
                      QStringLiteral("O Tipo do Documento Fiscal do Empenho: ") + reference + obrigatorio,
                      menu::Liquidacao);
        // get_if is null when the value does not hold a Currency, so the zero test applies only to
        // currency values. Both an empty total and a currency total equal to zero report the
        // missing value.
        const auto* amount = std::get_if<platform::Currency>(&total.value());
        if (total.isEmpty() || (amount && *amount == platform::Currency()))
            ctx.error(QStringLiteral("Valor do Documento Fiscal"),
                      QStringLiteral("O Valor do Documento Fiscal do Empenho: ") + reference + obrigatorio,
                      menu::Liquidacao);
        // Empty, an invalid CPF and an invalid CNPJ each report their own message. Valid reports
        // nothing.
        switch (checkCreditorTaxNumber(insmf)) {
        case CreditorTaxNumber::Empty:
            ctx.error(QStringLiteral("CNPJ/CPF do Credor"),
                      QStringLiteral("O CNPJ/CPF do credor precisa ser informado. Empenho: ") + reference + u'.',
                      menu::Liquidacao);
            break;
        case CreditorTaxNumber::InvalidCpf:
            ctx.error(QStringLiteral("CPF do Credor"),
                      QStringLiteral("O CNPJ/CPF do credor precisa ser válido. Empenho: ") + reference + u'.',
                      menu::Liquidacao);
            break;
        case CreditorTaxNumber::InvalidCnpj:
            ctx.error(QStringLiteral("CNPJ do Credor"),
                      QStringLiteral("O CNPJ do credor precisa ser válido. Empenho: ") + reference + u'.',
                      menu::Liquidacao);
            break;
        case CreditorTaxNumber::Valid:
            break;
        }
        RecordValues r12 = id;
        // The CEP is reduced to its digits and cut to 8. A null CODTIP reaches tipoCredor as an
        // empty QVariant rather than as text.
        r12.add({kind, doc.numero, doc.serie, date, chave, total, total, insmf,
                 tipoCredor(col("CODTIP").isNull() ? QVariant() : QVariant(textOf(col("CODTIP")))),
                 textOf(col("INEST")), textOf(col("NIM")), app::OnlyDigit(textOf(col("CEP"))).left(8),
                 textOf(col("UF")), textOf(col("NOME_CREDOR"))});
        ctx.write(kRegistro12, r12);
    }

    // Notes by "PKEMP.NUMSUB", each list in NOTA order. readNotes fills it, and notesOf reads it.
    QHash<QString, std::vector<Note>> m_notes;
};

} // namespace

// Returns a new LQD writer, owned by the caller.
std::unique_ptr<Writer> ANEXO_II_LQD()
{
    return std::make_unique<LqdWriter>();
}

} // namespace generation::writers
