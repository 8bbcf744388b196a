/*
 * Writes file ALQ: for each settlement annulment in the run's days, a record 10 with the settled
 * and annulled amounts. Unless the annulment names no settlement, it is followed by a record 11
 * with its source and records 12 for its fiscal documents. readNotes() first loads the period's
 * notes into m_notes under "PKEMP.NUMSUB" keys. write() then walks the one query that unites the
 * three kinds and looks up each row's notes there, so the notes must be read before the walk. Each
 * annulment also passes its journal entries on through GravaLNC.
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

// File ALQ: every annulment of a settlement made in the reference month by the
// entity, with its resource source and the fiscal documents concerned. Three
// kinds: "OR" settlements of commitments of the exercise, "DA" advance
// devolutions (commitments of kind DA, which annul a settlement of the advance
// they name in PKEMPA) and "RE" settlements of remainders of earlier years.
namespace generation::writers {

namespace {

using namespace layout;

// What begins every record of an annulment.
constexpr std::array<LayoutField, 7> kAnulacao = {
    zeros(21),
    digits("Número do Empenho", 6),
    date("Data do Empenho"),
    digits("Número da Liquidação", 6),
    date("Data da Liquidação"),
    digits("Número da Anulação da Liquidação", 6),
    date("Data da Anulação"),
};

// All three records are 242 wide and start with the budget key and kAnulacao; id supplies the key
// and six values, and the 21 zeros are written as they stand.
constexpr auto kRegistro10 = layoutOf(242, "10 - Detalhamento da Anulação da Liquidação da Despesa",
                                      joinFields(std::array{fixed("10")}, kBudgetKeyFields, kAnulacao,
                                                 std::array{
                                                     digits("Tipo da Liquidação", 1),
                                                     amount("Valor Liquidado", 13),
                                                     amount("Valor Anulado da Liquidação", 13),
                                                     blanks(119),
                                                 }));

// Its values are the source, the settled amount (the annulled one when no settled amount was
// found) and the annulled amount.
constexpr auto kRegistro11 = layoutOf(242, "11 - Detalhamento da Liquidação da Despesa por Fonte de Recurso",
                                      joinFields(std::array{fixed("11")}, kBudgetKeyFields, kAnulacao,
                                                 std::array{
                                                     digits("Código da Fonte de Recursos", 6),
                                                     amount("Valor Liquidado na Fonte", 13),
                                                     amount("Valor Anulado na Fonte", 13),
                                                     blanks(114),
                                                 }));

// writeDocument supplies the twelve values in this order; the document date written is the
// settlement's.
constexpr auto kRegistro12 = layoutOf(242, "12 – Detalhamento da Anulação dos Documentos Fiscais",
                                      joinFields(std::array{fixed("12")}, kBudgetKeyFields, kAnulacao,
                                                 std::array{
                                                     digits("Tipo do Documento Fiscal", 2),
                                                     digits("Número do Documento Fiscal", 10),
                                                     text("Série do Documento Fiscal", 8),
                                                     date("Data do Documento Fiscal"),
                                                     amount("Valor Anulado do Documento Fiscal", 13),
                                                     taxNumber("CNPJ/CPF do Credor", 14),
                                                     digits("Tipo do Credor", 1),
                                                     taxNumber("Inscrição Estadual do Credor", 15),
                                                     taxNumber("Inscrição Municipal do Credor", 15),
                                                     digits("CEP do Credor", 8),
                                                     text("UF do Credor", 2),
                                                     text("Nome do Credor", 50),
                                                 }));

// The month's settlement annulments of the entity, one row per annulment, with
// the settlement it names: for "OR" and "RE" the settlement of the same
// commitment numbered NUMSUBA, for "DA" the advance's settlement numbered
// NUMSUBA (1 when the devolution names none). A sheet of remainders (account
// 3211...) is "RE" whatever its EXTRA; the others are of the exercise when
// EXTRA is 'N'. In the order of the commitment and the annulment.
#define QV_ALQ_COLUMNS(KIND, NEMPG, DATAE, PKEMP_LIQ, NUMSUB_LIQ, PKEMP_ANL)                                         \
    "SELECT '" KIND "' AS TIPO, A.PKEMP, A.NUMSUB, A.NUMSUBA, A.DATAE, "                                               \
    "-CAST(A.VADEM AS NUMERIC(14,2)) AS VLANULADO, A.NUMERODOC AS NUMERODOC_ANL, A.SERIEDOC AS SERIEDOC_ANL, "        \
    NEMPG " AS NEMPG, " DATAE " AS DATA_EMPENHO, " PKEMP_LIQ " AS PKEMP_LIQ, " NUMSUB_LIQ " AS NUMSUB_LIQ, "          \
    PKEMP_ANL " AS PKEMP_ANL, B.PKEMPA, "                                                                              \
    "E.DATAE AS DATA_LIQ, CAST(E.VADEM AS NUMERIC(14,2)) AS VLLIQUIDADO, E.DOC, E.NUMERODOC, E.SERIEDOC, "            \
    "C.PROGRAMA, C.FUNCAO, C.SUBFUNCAO, C.PROJATIV, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.DESDOBRO, "     \
    "B.CFPRO_ANT, B.CATEC_ANT, B.CODUNI_QV, C.FONGRUPO, C.FONCODIGO, C.VINGRUPO, "                                  \
    "F.INSMF, F.CODTIP, F.INEST, F.NIM, F.CEP, F.UF, F.NOME AS NOME_CREDOR "                                          \
    "FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA "                            \
    "JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA LEFT JOIN DESFOR F ON F.CODIF = B.CODIF "
// The month's annulments (settlements of a negative amount) are read through
// the index of the annulments by date, whose expression this is (the date of
// a negative settlement, null for the others): a few rows, not the month's
// settlements of every entity.
#define QV_ALQ_FILTERS                                                                                                 \
    "AND D.EMPRESA = :EMPRESA AND IIF(A.VADEM < 0, A.DATAE, NULL) BETWEEN :DIA_INICIAL AND :DIA_FINAL "              \
    "AND CAST(COALESCE(B.VADEM, 0) AS NUMERIC(14,2)) <> 0 "
// A null BALCO counts as the exercise; a 3211 sheet is excluded here and taken by the RE branch
// whatever its EXTRA, so no annulment falls in two branches.
#define QV_ALQ_EXERCISE "C.EXTRA = 'N' AND (C.BALCO IS NULL OR C.BALCO NOT LIKE '3211%') "

// Column 9 of the ORDER BY is NEMPG, so rows come by commitment number, then by PKEMP and NUMSUB;
// for DA this is the advance's number. The DA branch looks up the settlement on the advance with
// NUMSUBA or 1, so its NUMSUB_LIQ is never null. OR and RE take A.NUMSUBA as it is and give a null
// NUMSUB_LIQ when it is null. VLANULADO is negated, which makes annulments positive.
constexpr WriterQuery kAnulacoes{
    "anulacoes",
    QV_ALQ_COLUMNS("OR", "B.NEMPG", "B.DATAE", "A.PKEMP", "A.NUMSUBA", "A.PKEMP")
    "LEFT JOIN VIEWLIQ E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUBA "
    "WHERE " QV_ALQ_EXERCISE "AND COALESCE(B.TPEM, '') <> 'DA' " QV_ALQ_FILTERS
    "UNION ALL "
    QV_ALQ_COLUMNS("DA", "BB.NEMPG", "BB.DATAE", "B.PKEMPA", "COALESCE(A.NUMSUBA, 1)", "A.PKEMP")
    "LEFT JOIN DESPES BB ON BB.PKEMP = B.PKEMPA "
    "LEFT JOIN VIEWLIQ E ON E.PKEMP = B.PKEMPA AND E.NUMSUB = COALESCE(A.NUMSUBA, 1) "
    "WHERE " QV_ALQ_EXERCISE "AND B.TPEM = 'DA' " QV_ALQ_FILTERS
    "UNION ALL "
    QV_ALQ_COLUMNS("RE", "B.NEMPG", "B.DATAE", "A.PKEMP", "A.NUMSUBA", "A.PKEMP")
    "LEFT JOIN VIEWLIQ E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUBA "
    "WHERE C.BALCO LIKE '3211%' " QV_ALQ_FILTERS
    "ORDER BY 9, 2, 3"};

// The fiscal notes of the commitments (and of the advances) whose settlements
// were annulled in the month: the commitments once each, then their notes by key.
constexpr WriterQuery kNotas{
    "notas", "SELECT N.PKEMP, N.NUMSUB, N.NOTA, N.SERIE, N.NUMERODOC_TCE, N.SERIEDOC_TCE, SUM(N.VALOR) AS VALOR "
             "FROM (SELECT A.PKEMP FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP "
             "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
             "WHERE 1 = 1 " QV_ALQ_FILTERS
             "UNION SELECT B.PKEMPA FROM VIEWLIQ A JOIN DESPES B ON B.PKEMP = A.PKEMP "
             "JOIN DESDIS C ON C.FICHA = B.FICHA JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
             "WHERE B.PKEMPA IS NOT NULL " QV_ALQ_FILTERS ") K "
             "JOIN NOTA N ON N.PKEMP = K.PKEMP "
             "GROUP BY N.PKEMP, N.NUMSUB, N.NOTA, N.SERIE, N.NUMERODOC_TCE, N.SERIEDOC_TCE "
             "ORDER BY N.PKEMP, N.NUMSUB, N.NOTA"};

#undef QV_ALQ_COLUMNS
#undef QV_ALQ_FILTERS
#undef QV_ALQ_EXERCISE

// One note of a commitment, with its VALOR summed over its rows.
struct Note
{
    FiscalNote note;
    FieldValue valor;
};

class AlqWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // The names match the parameters the queries bind.
        const SqlParams params = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                                  {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};
        // Must come before the walk, since write() looks up every row's notes in m_notes.
        readNotes(ctx, params);
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kAnulacoes, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        while (!rows.eof()) {
            const QString tipo = textOf(col("TIPO"));
            const QString nempg = textOf(col("NEMPG")).trimmed();
            const QString pkempLiq = textOf(col("PKEMP_LIQ"));
            const QString numsubLiq = textOf(col("NUMSUB_LIQ"));
            // An empty NUMSUB_LIQ marks an annulment entered by hand; both numbers then stay empty
            // and records 11 and 12 are skipped.
            const bool manual = numsubLiq.isEmpty();
            // Both numbers use numsubLiq and differ only in the commitment given: PKEMP_LIQ for
            // the settlement (the advance for DA) and PKEMP_ANL for the annulment.
            const QString nrLiquidacao = manual ? QString() : settlementNumber(pkempLiq, numsubLiq);
            const QString nrAnulacao =
                manual ? QString() : settlementNumber(textOf(col("PKEMP_ANL")), numsubLiq);
            const QDate settled = col("DATA_LIQ").asDate();
            // RE rows use the earlier-year allocation columns; OR and DA rows use the current
            // ones.
            const BudgetKey key = tipo == u"RE" ? earlierYearKey(earlierAllocationOf(rows), run.organ, run.unit)
                                                : currentYearKey(currentAllocationOf(rows), run.organ, run.unit);

            // 1. The settlement as the messages name it.
            const QString reference =
                quoted(nempg) + QStringLiteral(" com Data de liquidação: ") +
                quoted(settled.isValid() ? settled.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            // The key and the six commitment, settlement and annulment values shared by records
            // 10, 11 and 12.
            RecordValues id;
            id.key(key).add({nempg, FieldValue(col("DATA_EMPENHO")), nrLiquidacao, settled, nrAnulacao,
                             FieldValue(col("DATAE"))});

            // 2-3. The key, and an annulment entered by hand.
            checkKey(ctx, key, kAlqKeyChecks);
            // A warning, not an error; record 10 follows with empty numbers.
            if (manual)
                ctx.warning(QStringLiteral("Numero da Anulação da Liquidação"),
                            QStringLiteral("O Numero da Anulação da Liquidação do Empenho: ") + reference +
                                QStringLiteral(" esta vazio pois o lançamento foi feito manualmente."),
                            QStringLiteral("O DUDOD não aceitará lançamentos de anulação feitos manualmente. "
                                           "Providencie a anulação da Liquidação pelo botão de ") +
                                quoted(QStringLiteral("Anular")) + QStringLiteral(" da tela de liquidação."));

            // 4-5. Record 10 and the journal entries of the annulment.
            const FieldValue anulado(col("VLANULADO"));
            const FieldValue liquidado(col("VLLIQUIDADO"));
            RecordValues r10 = id;
            // Settlement type "2" for RE and "1" for the others, then the settled and annulled
            // amounts.
            r10.add({tipo == u"RE" ? QStringLiteral("2") : QStringLiteral("1"), liquidado, anulado});
            ctx.write(kRegistro10, r10);
            // Selects the entries of commitment pkempLiq whose event starts with "3.R" and whose
            // Chave names this settlement; for a manual row numsubLiq is empty. "07" and 90 are
            // passed as they stand.
            ctx.GravaLNC({QStringLiteral("PKEmp"), pkempLiq,
                          [pkempLiq, numsubLiq](const JournalEntry& e) {
                              return eventStartsWith(QStringLiteral("3.R"))(e) &&
                                     chaveNamesSettlement(e.Chave, pkempLiq, numsubLiq);
                          }},
                         QStringLiteral("07"), 90);

            // An annulment that names no settlement has neither source nor documents.
            if (!manual) {
                // 6. Record 11: the source.
                RecordValues r11 = id;
                // The source is FONGRUPO, FONCODIGO and VINGRUPO joined; when VLLIQUIDADO is
                // empty, as when no settlement row was joined, the annulled amount fills both
                // amount fields.
                r11.add({textOf(col("FONGRUPO")) + textOf(col("FONCODIGO")) + textOf(col("VINGRUPO")),
                         liquidado.isEmpty() ? anulado : liquidado, anulado});
                ctx.write(kRegistro11, r11);

                // 7. Record 12: one per note, or one for the document without note.
                QString notePkemp = textOf(col("PKEMP"));
                // Notes are looked up by kind: OR by the annulment's own PKEMP and NUMSUB, DA by
                // the advance's PKEMPA with the annulment's NUMSUB, and RE by the commitment with
                // the settlement's NUMSUB. For RE with PKEMP 100 and NUMSUB_LIQ 2, the key is
                // "100.2".
                QString noteNumsub = textOf(col("NUMSUB"));
                if (tipo == u"DA")
                    notePkemp = textOf(col("PKEMPA"));
                else if (tipo == u"RE")
                    noteNumsub = numsubLiq;
                const auto found = m_notes.constFind(notePkemp + u'.' + noteNumsub);
                // PKEMP_LIQ and NUMSUB_LIQ are run together with no separator and handed to
                // annulmentDocument.
                const QString joined = pkempLiq + numsubLiq;
                if (found == m_notes.constEnd()) {
                    // With no note, a single record 12 carries the annulled amount and no note.
                    writeDocument(ctx, rows, id, reference, std::nullopt, anulado, joined, settled);
                } else {
                    for (const Note& n : *found) {
                        // For OR, a note with a value gives that value with its sign flipped; DA
                        // rows, RE rows and notes without a value take the annulled amount, so
                        // several notes of a DA or RE annulment all repeat it.
                        const FieldValue value = tipo == u"OR" && !n.valor.isEmpty() ? negated(n.valor) : anulado;
                        writeDocument(ctx, rows, id, reference, n.note, value, joined, settled);
                    }
                }
            }
            ctx.next(rows);
        }
    }

private:
    // Only a Currency is negated; any other content, an empty value included, comes back
    // unchanged.
    static FieldValue negated(const FieldValue& value)
    {
        if (const auto* amount = std::get_if<platform::Currency>(&value.value()))
            return FieldValue(-*amount);
        return value;
    }

    void readNotes(WriterContext& ctx, const SqlParams& params)
    {
        // kNotas starts from the commitments with annulments in the period and the advances they
        // name, each once (UNION), with no exercise filter, so notes for all three kinds are
        // loaded. Its "WHERE 1 = 1" lets the filters, which begin with AND, follow it.
        platform::ClientDataSet& notes = ctx.open(kNotas, params);
        for (; !notes.eof(); notes.next()) {
            const auto col = [&notes](const char* name) -> const platform::Field& {
                return notes.fieldByName(QString::fromLatin1(name));
            };
            // The "PKEMP.NUMSUB" key must be built the same way as the lookup in write(); the
            // notes under one key keep the query's NOTA order.
            m_notes[textOf(col("PKEMP")) + u'.' + textOf(col("NUMSUB"))].push_back(
                {{textOf(col("NOTA")), textOf(col("SERIE")), textOf(col("NUMERODOC_TCE")),
                  textOf(col("SERIEDOC_TCE"))},
                 FieldValue(col("VALOR"))});
        }
    }

    void writeDocument(WriterContext& ctx, const platform::ClientDataSet& rows, const RecordValues& id,
                       const QString& reference, const std::optional<FiscalNote>& note, const FieldValue& value,
                       const QString& joined, const QDate& settled)
    {
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // The document kind comes from the settlement's DOC; when TipoDocFiscal gives an empty
        // text, an error is raised.
        const QString kind = TipoDocFiscal(textOf(col("DOC")));
        // annulmentDocument chooses the number and series from the kind, the note if there is one,
        // the joined settlement text, and the settlement's and the annulment's own document
        // fields.
        const DocumentNumber doc =
            annulmentDocument(kind, note, joined, textOf(col("NUMERODOC")), textOf(col("SERIEDOC")),
                              textOf(col("NUMERODOC_ANL")), textOf(col("SERIEDOC_ANL")));
        const QString insmf = textOf(col("INSMF"));
        const QString nome = textOf(col("NOME_CREDOR"));
        const QString uf = textOf(col("UF"));
        // Reduced to digits before the emptiness check, so a CEP made only of punctuation counts
        // as missing.
        const QString cep = app::OnlyDigit(textOf(col("CEP")));
        const QString credor = quoted(insmf + QStringLiteral(" - ") + nome) + u'.';
        if (kind.isEmpty())
            ctx.error(QStringLiteral("Tipo do Documento Fiscal"),
                      QStringLiteral("O Tipo do Documento Fiscal do Empenho: ") + reference +
                          QStringLiteral(" é Obrigatorio."),
                      menu::Liquidacao);
        if (app::Empty(uf))
            ctx.error(QStringLiteral("UF do Credor"),
                      QStringLiteral("A UF do Credor precisa ser Informado. Credor/Fornecedor: ") + credor,
                      menu::Fornecedores);
        if (app::Empty(cep))
            ctx.error(QStringLiteral("CEP do Credor"),
                      QStringLiteral("O CEP do Credor precisa ser Informado. Credor/Fornecedor: ") + credor,
                      menu::Fornecedores);
        const auto* amount = std::get_if<platform::Currency>(&value.value());
        // An empty value, or a Currency equal to a default-constructed one, raises the error.
        if (value.isEmpty() || (amount && *amount == platform::Currency()))
            ctx.error(QStringLiteral("Valor Anulado do Documento Fiscal"),
                      QStringLiteral("O Valor Anulado do Documento Fiscal do Empenho: ") + reference +
                          QStringLiteral(" é Obrigatorio."),
                      menu::Liquidacao);
        RecordValues r12 = id;
        // A null CODTIP reaches tipoCredor as an empty QVariant rather than as text.
        r12.add({kind, doc.numero, doc.serie, settled, value, insmf,
                 tipoCredor(col("CODTIP").isNull() ? QVariant() : QVariant(textOf(col("CODTIP")))),
                 textOf(col("INEST")), textOf(col("NIM")), cep, uf, nome});
        ctx.write(kRegistro12, r12);
    }

    // Filled by readNotes() and read by write(), per "PKEMP.NUMSUB" key.
    QHash<QString, std::vector<Note>> m_notes;
};

} // namespace

// Factory for the ALQ writer; each call returns a new instance.
std::unique_ptr<Writer> ANEXO_II_ALQ()
{
    return std::make_unique<AlqWriter>();
}

} // namespace generation::writers
