/*
 * Writes file AEX in four sections: A reversals of receipts, B devolutions of receipts on 3237
 * sheets, C devolutions of payments on 3237 sheets, and D annulments of payments. write() first
 * stops the whole file when any reversal lacks the entry it reverses. Each section reads its
 * movements once into a hash by keyOf and looks them up from each record-10 row by the same key,
 * so both queries of a section must give identical key columns. Sections A to C write each row at
 * once, while section D merges rows into groups and writes them at the end. Every movement also
 * feeds the cross-check through feed().
 */
#include "app/Funcoes.h"
#include "generation/ContaBancaria.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/AccountColumns.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/ExtraBudget.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <vector>

// File AEX: the month's reversals of extra-budget receipts and annulments of
// extra-budget payments of the entity (record 10), the bank accounts the
// money returned through (record 11) and the resource sources of each
// movement (record 12), all written as positive amounts.
namespace generation::writers {

namespace {

using namespace layout;

// The head shared by all three records; head() supplies its eight values in this order: organ,
// unit, category ("0" receipts, "1" payments), the three parts of the accepted classification, the
// number and the date.
constexpr std::array<LayoutField, 8> kAnulacao = {
    digits("Código do Órgão", 2),           digits("Código da Unidade", 2),
    digits("Categoria", 1),                 text("Tipo do Lançamento Extra", 2),
    text("SubTipo do Lançamento Extra", 3), text("Desdobramento do Subtipo", 3),
    digits("Número da Extra Orçamentária", 6), date("Data da Anulação"),
};
// Filled by values() from the run's unit and the five parts of the movement's ContaCorrente.
constexpr std::array<LayoutField, 6> kConta = {
    digits("Código da Unidade Financeira", 2), digits("Código do Banco", 3), digits("Código da Agência", 4),
    digits("Número da Conta Corrente", 12),    text("Dígito Verificador", 1), digits("Tipo de Conta", 2),
};

// All three records are 78 wide; records 11 and 12 repeat the head, add the account, and end with
// the amount, with record 12 putting the source before it.
constexpr auto kRegistro10 = layoutOf(
    78, "10 – Detalhamento das Anulações Extraorçamentárias (exclusive Restos a Pagar e Despesas a Pagar)",
    joinFields(std::array{fixed("10")}, kAnulacao, std::array{amount("Valor da Anulação", 13), blanks(30)}));
constexpr auto kRegistro11 =
    layoutOf(78, "11 – Movimentação Financeira das Receitas e Despesas Extraorçamentárias",
             joinFields(std::array{fixed("11")}, kAnulacao, kConta,
                        std::array{amount("Valor da Anulação da Movimentação", 13), blanks(6)}));
constexpr auto kRegistro12 =
    layoutOf(78, "12 – Detalhamento da Fonte de Recursos das Receitas e Despesas",
             joinFields(std::array{fixed("12")}, kAnulacao, kConta,
                        std::array{digits("Código da Fonte de Recursos", 6),
                                   amount("Valor da Anulação da Movimentação", 13)}));

// The joins and filters of the month's negative receipts and payments on
// extra-budget sheets of the entity.
// They start from the entity's few extra-budget sheets and reach each one's
// entries of the period by its key and date, instead of reading the period's
// entries of every sheet. The outer joins fix that order (the database would
// otherwise start from the period's entries of every entity); the conditions
// on the entries keep only the rows found, as inner joins would.
#define QV_AEX_RECEITAS_FROM                                                                                          \
    "FROM RECDIS D LEFT JOIN RECEIT R ON R.FICHA = D.FICHA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "              \
    "JOIN EXTRA EX ON EX.EXTRA = D.FICHA_EXTRA AND EX.EMPRESA = D.EMPRESA "                                          \
    "LEFT JOIN TIPO_EXTRA TE ON TE.CODIGO = EX.COD_TIPOEXTRA "
// Keeps only negative receipts (VAREC < 0) on extra sheets of the entity within the run's days;
// the queries negate their sums, so the file carries positive amounts.
#define QV_AEX_RECEITAS_WHERE                                                                                         \
    "WHERE D.EXTRA = 'S' AND D.EMPRESA = :EMPRESA AND T.EMPRESA = :EMPRESA AND R.VAREC < 0 "                        \
    "AND R.DTREC BETWEEN :DIA_INICIAL AND :DIA_FINAL "
#define QV_AEX_DESPESAS_FROM                                                                                          \
    "FROM DESDIS D LEFT JOIN DESPES P ON P.FICHA = D.FICHA LEFT JOIN RATEIO_PAGAMENTO A ON A.PKEMP = P.PKEMP "       \
    "JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "                                                                    \
    "JOIN EXTRA EX ON EX.EXTRA = D.FICHA_EXTRA AND EX.EMPRESA = D.EMPRESA "                                          \
    "LEFT JOIN TIPO_EXTRA TE ON TE.CODIGO = EX.COD_TIPOEXTRA "
// The same for payments, through the negative installments of RATEIO_PAGAMENTO dated in the
// period.
#define QV_AEX_DESPESAS_WHERE                                                                                         \
    "WHERE D.EXTRA = 'S' AND D.EMPRESA = :EMPRESA AND T.EMPRESA = :EMPRESA AND A.VALOR < 0 "                        \
    "AND A.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL "
// COALESCE makes a sheet with no BALCO pass both tests instead of being dropped by a null
// comparison. Sections A and D use this filter and B and C the 3237 one below, so a sheet belongs
// to only one section of each pair; sheets starting with 3211 are in neither.
#define QV_AEX_COMUM "COALESCE(EX.BALCO, '') NOT STARTING WITH '3211' AND COALESCE(EX.BALCO, '') NOT STARTING WITH '3237' "
// Here a null BALCO does not match, so a sheet without an account is left out of sections B and C.
#define QV_AEX_3237 "EX.BALCO STARTING WITH '3237' "
#define QV_AEX_TIPO "TE.CODTIPO, TE.CODSUBTIPO, TE.CODDESDSUBTIPO"
// The movement of a row: the account of the entry itself, the source of its detail.
#define QV_AEX_CONTA(tabela) "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = " tabela ".CONTAD LEFT JOIN DESCON H ON H.CONTA = " tabela ".CONTA "
// The source is three columns joined with ||; in SQL a null part makes the whole source null.
#define QV_AEX_FONTE "L.FONGRUPO || L.FONCODIGO || L.VINGRUPO AS FONTERECURSO, "
// These columns, after the record-10 key, group the movements and are read into Movimento in
// movimentos().
#define QV_AEX_MOV_COLS "X.EMPRESA, X.BANCO, X.AGENCIA, X.CONTACORRENTE, X.TIPOCONTA, X.FONTERECURSO"

// The reversals of extra-budget receipts that do not name the entry they reverse.
constexpr WriterQuery kEstornosSemOrigem{
    "estornos_sem_origem",
    "SELECT R.NLANC " QV_AEX_RECEITAS_FROM QV_AEX_RECEITAS_WHERE "AND " QV_AEX_COMUM "AND R.NLANC_ANULA IS NULL "
    "ORDER BY R.NLANC"};

// Section A: reversals of receipts, numbered by the entry they reverse.
// Section B: devolutions of receipts (sheets 3237), numbered by the receipt
// the transfer of the devolution annuls.
// Each record-10 row is the group of its key columns (number, sheet, history,
// date); its movements are selected by the same columns.
#define QV_AEX_RECEITAS_10(numero, numeroEscrito, balco)                                                              \
    "SELECT X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, X.CODTIPO, X.CODSUBTIPO, X.CODDESDSUBTIPO, "         \
    "MAX(X.NUMERO) AS NUMERO, -SUM(X.VALOR) AS VLANULACAO FROM (SELECT " numero " AS NREXTRA, " numeroEscrito         \
    " AS NUMERO, R.FICHA, SUBSTRING(R.HISTO FROM 1 FOR 250) AS DESCEXTRAORC, R.DTLAN AS DATAANULACAO, " QV_AEX_TIPO  \
    ", R.VAREC AS VALOR " QV_AEX_RECEITAS_FROM "LEFT JOIN TRANSFENTIDADE TF ON TF.TRANSFENTIDADE = R.TRANSFENTIDADE " \
    QV_AEX_RECEITAS_WHERE "AND " balco ") X "                                                                        \
    "GROUP BY X.DESCEXTRAORC, X.NREXTRA, X.FICHA, X.DATAANULACAO, X.CODTIPO, X.CODSUBTIPO, X.CODDESDSUBTIPO "        \
    "ORDER BY X.DESCEXTRAORC, X.NREXTRA, X.FICHA, X.DATAANULACAO"
// Section A: the reversed entry's number is both the group key and the number written; only sheets
// passing QV_AEX_COMUM.
constexpr WriterQuery kEstornos{"estornos", QV_AEX_RECEITAS_10("R.NLANC_ANULA", "R.NLANC_ANULA", QV_AEX_COMUM)};
// Section B: grouped by the receipt's own NLANC but written with the transfer's
// IDEXTRAANULADO_QV2, taken as MAX per group; when the receipt has no transfer, the left join
// leaves the written number null.
constexpr WriterQuery kDevolucoesReceita{
    "devolucoes_receita", QV_AEX_RECEITAS_10("R.NLANC", "TF.IDEXTRAANULADO_QV2", QV_AEX_3237)};

// CONTA is the account-column spelling chosen per run through AccountQuerySpellings. The key
// columns repeat those of QV_AEX_RECEITAS_10 (the same number expression, the sheet, the history
// cut to 250 characters, and the date), which lets keyOf match record-10 rows to their movements.
#define QV_AEX_RECEITAS_MOV(CONTA, numero, filtro)                                                                    \
    "SELECT X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, " QV_AEX_MOV_COLS                                   \
    ", -SUM(X.VALOR) AS VLANULACAOMOVIMENTACAO FROM (SELECT " numero " AS NREXTRA, R.FICHA, "                        \
    "SUBSTRING(R.HISTO FROM 1 FOR 250) AS DESCEXTRAORC, R.DTLAN AS DATAANULACAO, T.EMPRESA, " CONTA QV_AEX_FONTE    \
    "R.VAREC AS VALOR " QV_AEX_RECEITAS_FROM QV_AEX_CONTA("R") QV_AEX_RECEITAS_WHERE filtro ") X "                   \
    "GROUP BY X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, " QV_AEX_MOV_COLS " "                             \
    "ORDER BY X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, " QV_AEX_MOV_COLS
// Section A's movements carry these conditions and its record-10 query does not, so a record-10
// row whose entries all fail them is written without records 11 and 12.
#define QV_AEX_FILTRO_A                                                                                               \
    "AND R.NLANC_ANULA IS NOT NULL AND (R.ORDCRE IS NOT NULL OR R.TRANSFENTIDADE IS NOT NULL) "                       \
    "AND COALESCE(R.HISTO, '') <> '' AND R.HISTO NOT STARTING WITH 'Receita Desc.' "
// Two spellings of the same query, one per account-column macro; movimentos() takes the one given
// by of(ctx.run()).
constexpr AccountQuerySpellings kMovEstornos{
    {"mov_estornos", QV_AEX_RECEITAS_MOV(QV_CONTA_H_PROPRIA, "R.NLANC_ANULA", QV_AEX_FILTRO_A)},
    {"mov_estornos", QV_AEX_RECEITAS_MOV(QV_CONTA_H_TCE, "R.NLANC_ANULA", QV_AEX_FILTRO_A)},
};
// With no BALCO filter this reads movements of every extra sheet, but only those whose key matches
// a section B record-10 row are ever looked up.
constexpr AccountQuerySpellings kMovDevolucoesReceita{
    {"mov_devolucoes_receita", QV_AEX_RECEITAS_MOV(QV_CONTA_H_PROPRIA, "R.NLANC", "")},
    {"mov_devolucoes_receita", QV_AEX_RECEITAS_MOV(QV_CONTA_H_TCE, "R.NLANC", "")},
};

// Section C: devolutions of payments (sheets 3237), numbered by the order of
// the payment the commitment's transfer annuls. Section D: annulments of
// payments, numbered by the order whose payment the annulling order undoes
// (through the installment it names).
#define QV_AEX_DESPESAS_10(numeroEscrito, balco)                                                                      \
    "SELECT X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, X.PKEMP, X.CODTIPO, X.CODSUBTIPO, X.CODDESDSUBTIPO, " \
    "MAX(X.NUMERO) AS NUMERO, -SUM(X.VALOR) AS VLANULACAO FROM (SELECT A.ORDPG AS NREXTRA, " numeroEscrito           \
    " AS NUMERO, P.FICHA, SUBSTRING(P.PRODU FROM 1 FOR 250) AS DESCEXTRAORC, A.DTLAN AS DATAANULACAO, P.PKEMP, "     \
    QV_AEX_TIPO ", A.VALOR " QV_AEX_DESPESAS_FROM QV_AEX_DESPESAS_WHERE "AND " balco ") X "                          \
    "GROUP BY X.DESCEXTRAORC, X.NREXTRA, X.FICHA, X.DATAANULACAO, X.PKEMP, X.CODTIPO, X.CODSUBTIPO, "                 \
    "X.CODDESDSUBTIPO ORDER BY X.DESCEXTRAORC, X.NREXTRA, X.FICHA, X.DATAANULACAO, X.PKEMP"
// Section C: the written number is the highest ORDPG of the installment that the payment's
// transfer names as annulled, and null when none is found.
constexpr WriterQuery kDevolucoesDespesa{
    "devolucoes_despesa",
    QV_AEX_DESPESAS_10("(SELECT MAX(AN.ORDPG) FROM TRANSFENTIDADE TF JOIN RATEIO_PAGAMENTO AN "
                       "ON AN.ID = TF.IDEXTRAANULADO_QV WHERE TF.TRANSFENTIDADE = P.TRANSFENTIDADE)",
                       QV_AEX_3237)};
// Section D: the written number is the lowest ORDPG among the installments that the annulling
// installment names through NUMSUBA, restricted to orders of the entity.
constexpr WriterQuery kAnulacoesDespesa{
    "anulacoes_despesa",
    QV_AEX_DESPESAS_10("(SELECT MIN(SO.ORDPG) FROM SUBORD S JOIN DESSUB DS ON DS.PKEMP = S.PKEMP "
                       "AND DS.NUMSUB = S.NUMSUB JOIN SUBORD SO ON SO.PKEMP = S.PKEMP AND SO.NUMSUB = DS.NUMSUBA "
                       "JOIN ORDPAG OP ON OP.ORDPG = S.ORDPG WHERE OP.EMPRESA = :EMPRESA AND S.ORDPG = A.ORDPG)",
                       QV_AEX_COMUM)};

// The key adds PKEMP, which keyOf appends for payment sections; the movements get the same BALCO
// filter as the section's record-10 query.
#define QV_AEX_DESPESAS_MOV(CONTA, balco)                                                                             \
    "SELECT X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, X.PKEMP, " QV_AEX_MOV_COLS                          \
    ", -SUM(X.VALOR) AS VLANULACAOMOVIMENTACAO FROM (SELECT A.ORDPG AS NREXTRA, P.FICHA, "                          \
    "SUBSTRING(P.PRODU FROM 1 FOR 250) AS DESCEXTRAORC, A.DTLAN AS DATAANULACAO, P.PKEMP, T.EMPRESA, " CONTA        \
    QV_AEX_FONTE "A.VALOR " QV_AEX_DESPESAS_FROM QV_AEX_CONTA("A") QV_AEX_DESPESAS_WHERE "AND " balco ") X "         \
    "GROUP BY X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, X.PKEMP, " QV_AEX_MOV_COLS " "                    \
    "ORDER BY X.NREXTRA, X.FICHA, X.DESCEXTRAORC, X.DATAANULACAO, X.PKEMP, " QV_AEX_MOV_COLS
constexpr AccountQuerySpellings kMovDevolucoesDespesa{
    {"mov_devolucoes_despesa", QV_AEX_DESPESAS_MOV(QV_CONTA_H_PROPRIA, QV_AEX_3237)},
    {"mov_devolucoes_despesa", QV_AEX_DESPESAS_MOV(QV_CONTA_H_TCE, QV_AEX_3237)},
};
constexpr AccountQuerySpellings kMovAnulacoesDespesa{
    {"mov_anulacoes_despesa", QV_AEX_DESPESAS_MOV(QV_CONTA_H_PROPRIA, QV_AEX_COMUM)},
    {"mov_anulacoes_despesa", QV_AEX_DESPESAS_MOV(QV_CONTA_H_TCE, QV_AEX_COMUM)},
};

// One grouped movement row of a section; valor is already positive, and empresa and tipoConta are
// trimmed when read.
struct Movimento
{
    QString empresa;
    QString banco;
    QString agencia;
    QString contaCorrente;
    QString tipoConta;
    QString fonte;
    platform::Currency valor;
};

// The key columns of a record-10 row (its movements are found by them).
QString keyOf(const platform::ClientDataSet& rows, bool despesas)
{
    // For a payment row with NREXTRA 12, FICHA 7, history "X" and PKEMP 30, the key is
    // "12|7|X|<date text>|30"; a receipt row ends at the last bar. A change to a key column in
    // only one of a section's two queries leaves its movements unfound, with no message.
    QString key;
    for (const char* c : {"NREXTRA", "FICHA", "DESCEXTRAORC", "DATAANULACAO"})
        key += textOf(rows.fieldByName(QString::fromLatin1(c))) + u'|';
    if (despesas)
        key += textOf(rows.fieldByName(QStringLiteral("PKEMP")));
    return key;
}

// A section: its record-10 query, its movements, where its money goes.
struct Secao
{
    // Refers to the file-level queries, which outlive every Secao.
    const WriterQuery& registro10;
    const AccountQuerySpellings& movimentos;
    // True for payments: it adds PKEMP to the key and sets the category to "1".
    bool despesas;
    const char* direcao; // the cross-check's direction
};

// Section D's gathering: record-10 groups, their accounts and sources.
struct GrupoConta
{
    // Accounts are told apart by bank, agency, account, digit and type, as compared in
    // anulacoesDespesa().
    ContaCorrente conta;
    platform::Currency valor;
    // std::map keeps the sources in ascending text order, which is the order their records 12 are
    // written in.
    std::map<QString, platform::Currency> fontes;
};
struct Grupo
{
    // The head of the group's first row; later rows only add to valor.
    std::vector<FieldValue> head;
    QString chave;
    platform::Currency valor;
    // In the order the accounts are first met.
    std::vector<GrupoConta> contas;
};

class AexWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        // Set on each write() and used by every query of the sections.
        m_params = {{QStringLiteral("EMPRESA"), run.entity},
                    {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                    {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};

        // A reversal that does not name its entry stops the file: the court
        // cannot tell what it reverses.
        platform::ClientDataSet& semOrigem = ctx.open(kEstornosSemOrigem, m_params);
        // The first such row supplies the entry named in the message; fileError is followed by
        // return, so no section is written.
        if (!semOrigem.eof()) {
            ctx.fileError(QStringLiteral("AEX"), QStringLiteral("Não identificado origem do estorno de receita extra"),
                          QStringLiteral("O Estorno de Receita Extra, Lançamento nro: ") +
                              textOf(semOrigem.fieldByName(QStringLiteral("NLANC"))).trimmed() +
                              QStringLiteral(" deve ser realizado através da opção Estorno"));
            return;
        }

        // Receipts feed the cross-check as "SAI" and payments as "ENT"; the sections' records
        // follow one another in the file in this call order.
        secao(ctx, {kEstornos, kMovEstornos, false, "SAI"});
        secao(ctx, {kDevolucoesReceita, kMovDevolucoesReceita, false, "SAI"});
        secao(ctx, {kDevolucoesDespesa, kMovDevolucoesDespesa, true, "ENT"});
        anulacoesDespesa(ctx);
    }

private:
    // The movements of a section, read once and kept by their record's key.
    QHash<QString, std::vector<Movimento>> movimentos(WriterContext& ctx, const Secao& s)
    {
        QHash<QString, std::vector<Movimento>> out;
        // of(ctx.run()) picks the account-column spelling for this run.
        platform::ClientDataSet& rows = ctx.open(s.movimentos.of(ctx.run()), m_params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // Rows sharing a key are appended in query order; the key comes from the movement row's
        // own columns.
        for (; !rows.eof(); rows.next())
            out[keyOf(rows, s.despesas)].push_back({textOf(col("EMPRESA")).trimmed(), textOf(col("BANCO")),
                                                    textOf(col("AGENCIA")), textOf(col("CONTACORRENTE")),
                                                    textOf(col("TIPOCONTA")).trimmed(), textOf(col("FONTERECURSO")),
                                                    col("VLANULACAOMOVIMENTACAO").asCurrency()});
        return out;
    }

    // Organ check, classification and number of a record-10 row: the head of
    // its records, and the columns section D groups by as one text.
    struct Cabecalho
    {
        std::vector<FieldValue> values;
        QString chave;
    };
    // Reports an empty organ and any classification issues, then builds the head from the accepted
    // classification. The chave joins, with bars, the three class parts, the number through
    // app::StrZero(numero, 6), and the ISO date. It leaves out FICHA, history and PKEMP, so
    // section D merges rows that differ only in these.
    Cabecalho head(WriterContext& ctx, const platform::ClientDataSet& rows, const QString& categoria)
    {
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        if (app::Empty(ctx.run().organ))
            ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                      menu::EntidadeOrgao);
        const ExtraBudgetClassification c = classifyExtraBudget(
            textOf(col("CODTIPO")).trimmed(), textOf(col("CODSUBTIPO")).trimmed(),
            textOf(col("CODDESDSUBTIPO")).trimmed(), textOf(col("FICHA")).trimmed(), ExtraBudgetWording::Aex);
        reportExtraBudgetIssues(ctx, c.issues);
        const QString numero = textOf(col("NUMERO")).trimmed();
        const QDate data = col("DATAANULACAO").asDate();
        const ExtraBudgetClass& a = c.accepted;
        return {{ctx.run().organ, ctx.run().unit, categoria, a.tipoLancamento, a.subTipo, a.desdobraSubTipo, numero,
                 data},
                a.tipoLancamento + u'|' + a.subTipo + u'|' + a.desdobraSubTipo + u'|' + app::StrZero(numero, 6) + u'|' +
                    data.toString(Qt::ISODate)};
    }

    // Called once per movement with that movement's own amount, in section D too, before any
    // grouping.
    static void feed(WriterContext& ctx, const ContaCorrente& c, const QString& fonte, platform::Currency valor,
                     const char* direcao)
    {
        ctx.GravarARQ_FR_Comparativo(c.VarBanco, c.VarAgencia, c.VarContaCor, c.VarDigVerif, c.VarTipoConta, fonte,
                                     QString::fromLatin1(direcao), QStringLiteral("AEX"), valor);
    }

    // The order is the head, then, when c is given, the unit and the five account parts, then the
    // record's own values; record 10 passes nullptr.
    static RecordValues values(const std::vector<FieldValue>& head, const ContaCorrente* c, const QString& unit,
                               std::initializer_list<FieldValue> own)
    {
        RecordValues r;
        for (const FieldValue& v : head)
            r << v;
        if (c != nullptr)
            r.add({unit, c->VarBanco, c->VarAgencia, c->VarContaCor, c->VarDigVerif, c->VarTipoConta});
        r.add(own);
        return r;
    }

    // Sections A to C: each record 10 followed by its movements, an account
    // and a source each.
    void secao(WriterContext& ctx, const Secao& s)
    {
        // The movements are read in full before the record-10 cursor is opened.
        const QHash<QString, std::vector<Movimento>> moves = movimentos(ctx, s);
        platform::ClientDataSet& rows = ctx.open(kRegistro10, s.registro10, m_params);
        // categoria fills the third head field.
        const QString categoria = s.despesas ? QStringLiteral("1") : QStringLiteral("0");
        const QString unit = ctx.run().unit;
        while (!rows.eof()) {
            ctx.beginRecordType(kRegistro10);
            const std::vector<FieldValue> h = head(ctx, rows, categoria).values;
            ctx.write(kRegistro10, values(h, nullptr, unit, {rows.fieldByName(QStringLiteral("VLANULACAO")).asCurrency()}));
            // value() yields an empty vector when the key has no movements, so the record 10 then
            // stands alone.
            for (const Movimento& m : moves.value(keyOf(rows, s.despesas))) {
                ctx.beginRecordType(kRegistro11);
                // The account is resolved from the movement's type, company, bank, agency and
                // account; records 11 and 12 and the cross-check all use it.
                const ContaCorrente c = contaDoMovimento(ctx, m.tipoConta, m.empresa, m.banco, m.agencia, m.contaCorrente);
                ctx.write(kRegistro11, values(h, &c, unit, {m.valor}));
                ctx.beginRecordType(kRegistro12);
                // Each movement gives one record 11 and one record 12, so an account with several
                // sources appears in several records 11.
                checkExtraBudgetSource(ctx, m.fonte);
                feed(ctx, c, m.fonte, m.valor, s.direcao);
                ctx.write(kRegistro12, values(h, &c, unit, {m.fonte, m.valor}));
            }
            // ctx.next advances the record-10 cursor.
            ctx.next(rows);
        }
    }

    // Section D: the annulments gathered by classification, number and date,
    // their movements by account and source, then written group by group.
    void anulacoesDespesa(WriterContext& ctx)
    {
        const Secao s{kAnulacoesDespesa, kMovAnulacoesDespesa, true, "ENT"};
        const QHash<QString, std::vector<Movimento>> moves = movimentos(ctx, s);
        platform::ClientDataSet& rows = ctx.open(kRegistro10, s.registro10, m_params);
        const QString unit = ctx.run().unit;
        std::vector<Grupo> grupos;
        QHash<QString, std::size_t> grupoDe;
        while (!rows.eof()) {
            ctx.beginRecordType(kRegistro10);
            // Every row goes through head(), so its messages come per row even when rows merge
            // into one group.
            Cabecalho h = head(ctx, rows, QStringLiteral("1"));
            // The first row with a chave opens a group at the end of grupos, so groups keep the
            // order in which they first appear.
            if (!grupoDe.contains(h.chave)) {
                grupoDe.insert(h.chave, grupos.size());
                // h.chave is copied, not moved, because the lookup that follows uses it again.
                grupos.push_back({std::move(h.values), h.chave, {}, {}});
            }
            Grupo& g = grupos[grupoDe.value(h.chave)];
            // The group total is the sum of VLANULACAO over all its rows.
            g.valor += rows.fieldByName(QStringLiteral("VLANULACAO")).asCurrency();

            ctx.beginRecordType(QStringLiteral("11 – Movimentação Financeira das Despesas Extraorçamentárias"));
            for (const Movimento& m : moves.value(keyOf(rows, true))) {
                const ContaCorrente c = contaDoMovimento(ctx, m.tipoConta, m.empresa, m.banco, m.agencia, m.contaCorrente);
                // The match leaves out the unit and the movement's company, so movements on one
                // account merge across the group's rows.
                auto conta = std::find_if(g.contas.begin(), g.contas.end(), [&c](const GrupoConta& gc) {
                    return gc.conta.VarBanco == c.VarBanco && gc.conta.VarAgencia == c.VarAgencia &&
                           gc.conta.VarContaCor == c.VarContaCor && gc.conta.VarDigVerif == c.VarDigVerif &&
                           gc.conta.VarTipoConta == c.VarTipoConta;
                });
                if (conta == g.contas.end())
                    conta = g.contas.insert(g.contas.end(), GrupoConta{c, {}, {}});
                // The account total and each source's total accumulate across all rows of the
                // group.
                conta->valor += m.valor;
                checkExtraBudgetSource(ctx, m.fonte);
                feed(ctx, c, m.fonte, m.valor, s.direcao);
                conta->fontes[m.fonte] += m.valor;
            }
            ctx.next(rows);
        }

        // Writing starts only after all rows are read: record 10 with the group total, then, per
        // account, a record 11 with its total and one record 12 per source.
        for (const Grupo& g : grupos) {
            ctx.beginRecordType(kRegistro10);
            ctx.write(kRegistro10, values(g.head, nullptr, unit, {g.valor}));
            for (const GrupoConta& c : g.contas) {
                ctx.beginRecordType(kRegistro11);
                ctx.write(kRegistro11, values(g.head, &c.conta, unit, {c.valor}));
                ctx.beginRecordType(kRegistro12);
                for (const auto& [fonte, valor] : c.fontes)
                    ctx.write(kRegistro12, values(g.head, &c.conta, unit, {fonte, valor}));
            }
        }
    }

    // The entity and the run's first and last days, under the names EMPRESA, DIA_INICIAL and
    // DIA_FINAL used in the queries.
    SqlParams m_params;
};

} // namespace

// Factory for the AEX writer; each call returns a new instance.
std::unique_ptr<Writer> ANEXO_II_AEX()
{
    return std::make_unique<AexWriter>();
}

} // namespace generation::writers
