/*
 * Builds the monthly payment-order file from the entity's payment splits, their withholdings and
 * the settlements registered for earlier commitments. The splits are read first and grouped into
 * order rows keyed by commitment, order number, payment date, sequence, kind and owner, while
 * cash, cheque and per-order totals are summed from the same splits. Each order row with at least
 * one positive split then writes a record 10, followed by its settlements (11), its bank movements
 * with their resource sources (12 and 13) and its withholdings (14). Order rows hold pointers into
 * the writer's split vector, and withholdings are erased once written, so the read steps must
 * finish before any writing starts.
 */
#include "app/Funcoes.h"
#include "generation/ContaBancaria.h"
#include "generation/Validadores.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/Creditor.h"
#include "generation/monthly/PaymentOrder.h"
#include "generation/monthly/ReplacementNumbers.h"
#include "generation/writers/Writers.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <map>
#include <set>
#include <tuple>
#include <vector>

// File OPS: every payment order paid in the reference month by the entity,
// with the settlements it pays, the bank movements of the payment and their
// resource sources, and the withholdings made on it.
namespace generation::writers {

namespace {

using namespace layout;
using platform::Currency;

// Every record is 428 characters wide and starts with its record number, then the payment-order
// key fields shared by records 10 to 14.
constexpr auto kRegistro10 = layoutOf(428, "10 - Detalhamento das Ordens de Pagamento",
                                      joinFields(std::array{fixed("10")}, kPaymentOrderKeyFields,
                                                 std::array{
                                                     digits("Tipo da Ordem de Pagamento", 1),
                                                     text("Data de Inscrição", 8),
                                                     date("Data de Emissão da Ordem de Pagamento"),
                                                     amount("Valor da Ordem de Pagamento", 13),
                                                     text("Nome do Credor", 50),
                                                     digits("Tipo do Credor", 1),
                                                     taxNumber("CPF/CNPJ do Credor", 14),
                                                     text("Especificação da Ordem de Pagamento", 200),
                                                     taxNumber("CPF do Responsável pela Ordem de Pagamento", 11),
                                                     text("Nome do Responsável pela Ordem de Pagamento", 50),
                                                     digits("Número da Extra-Orçamentária", 6),
                                                 }));

// Record 11 pads its shorter payload with blanks to reach the shared 428-character width.
constexpr auto kRegistro11 = layoutOf(428, "11 - Detalhamento das Liquidações de Despesas",
                                      joinFields(std::array{fixed("11")}, kPaymentOrderKeyFields,
                                                 std::array{
                                                     digits("Número da Liquidação", 6),
                                                     date("Data da Liquidação"),
                                                     amount("Valor da Liquidação", 13),
                                                     amount("Valor da Ordem de Pagamento Vinculado à Liquidação", 13),
                                                     blanks(322),
                                                 }));

// The account and document of a movement, shared by records 12 and 13.
constexpr std::array<LayoutField, 7> kConta = {
    digits("Código da Unidade Financeira", 2), digits("Banco", 3),        digits("Agência", 4),
    digits("Conta Corrente", 12),              text("Dígito Verificador", 1), digits("Tipo de Conta", 2),
    digits("Número do Documento", 15),
};

// Record 12 carries the document value and the amount of the order tied to it, for one account and
// document.
constexpr auto kRegistro12 = layoutOf(428, "12 – Movimentação Financeira das Ordens de Pagamento",
                                      joinFields(std::array{fixed("12")}, kPaymentOrderKeyFields, kConta,
                                                 std::array{
                                                     digits("Tipo de Documento", 2),
                                                     amount("Valor do Documento", 13),
                                                     date("Data de Emissão do Documento"),
                                                     amount("Valor Associado ao Documento", 13),
                                                     blanks(287),
                                                 }));

// Record 13 repeats record 12's account and document columns, then gives the resource source and
// the same associated amount.
constexpr auto kRegistro13 = layoutOf(428, "13 – Detalhamento da Fonte de Recursos das Ordens de Pagamento",
                                      joinFields(std::array{fixed("13")}, kPaymentOrderKeyFields, kConta,
                                                 std::array{
                                                     digits("Código da Fonte de Recursos", 6),
                                                     amount("Valor Associado à Fonte", 13),
                                                     blanks(304),
                                                 }));

// Record 14 writes one line per withholding type and extra-budget receipt of an order.
constexpr auto kRegistro14 = layoutOf(428, "14 - Detalhamento das Retenções das Ordens de Pagamento",
                                      joinFields(std::array{fixed("14")}, kPaymentOrderKeyFields,
                                                 std::array{
                                                     digits("Tipo de Retenção", 2),
                                                     digits("Número da Extra-Orçamentária", 6),
                                                     text("Descrição da Retenção", 50),
                                                     amount("Valor da Retenção", 13),
                                                     blanks(291),
                                                 }));

// Every payment split of the reference month of the entity, with its
// commitment and sheet, its order, its creditor, the entity's treasurer, the
// installment it pays and the settlement that installment pays, the account
// it was paid from (A.CONTA) and the account detail of its movement
// (A.CONTAD) with that detail's account. The file's orders, settlements,
// movements, cash total and cheque totals are all gathered from these rows.
constexpr WriterQuery kPagamentos{
    "pagamentos",
    "SELECT A.ID, A.ORDPG, A.ORDPGSEQ, A.PKEMP, A.DTLAN, CAST(A.VALOR AS NUMERIC(14,2)) AS VALOR, A.CHEQN, "
    "A.TIPODOCFINAN, E.NEMPG, E.DATAE, E.CODIF, E.PKEMPR, E.CFPRO_ANT, E.CATEC_ANT, E.CATEC_ANT2, E.CODUNI_QV, "
    "B.PROGRAMA, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, B.CATEGORIA, B.GRUPO, B.MODALIDADE, B.ELEMENTO, B.DESDOBRO, "
    "B.EXTRA, B.BALCO, D.EMPRESA, D.NOME_TESOU, D.CPF_TESOU, O.PRODU AS PRODU_OP, "
    "G.NOME AS NOME_CREDOR, G.CODTIP, G.INSMF, C.NUMSUB AS PARCELA, C.NUMLIQ, "
    "V.PKEMP AS LIQ_PKEMP, V.NUMSUB AS LIQ_NUMSUB, V.DATAE AS LIQ_DATAE, CAST(V.VADEM AS NUMERIC(14,2)) AS LIQ_VADEM, "
    "F.CONTA AS CONTA_PAGTO, F.CLASSPI AS CLASSE_PAGTO, L.CONTAD AS DETALHE, L.FONGRUPO, L.FONCODIGO, L.VINGRUPO, "
    "H.CONTA AS CONTA_MOV, H.CLASSPI, H.BANCO, H.AGENCIA, H.AGENCIA_XML, H.CONTA_XML, H.DV_CONTA_XML "
    "FROM RATEIO_PAGAMENTO A "
    "JOIN DESPES E ON E.PKEMP = A.PKEMP "
    "JOIN DESDIS B ON B.FICHA = E.FICHA "
    "LEFT JOIN TABEMPRESA D ON D.EMPRESA = A.EMPRESA "
    "LEFT JOIN ORDPAG O ON O.ORDPG = A.ORDPG "
    "LEFT JOIN DESFOR G ON G.CODIF = E.CODIF "
    "LEFT JOIN DESSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB "
    "LEFT JOIN VIEWLIQ V ON V.PKEMP = A.PKEMP AND V.NUMSUB = C.NUMLIQ "
    "LEFT JOIN DESCON F ON F.CONTA = A.CONTA "
    "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = A.CONTAD "
    "LEFT JOIN DESCON H ON H.CONTA = L.CONTA "
    "WHERE B.EMPRESA = :EMPRESA AND A.DTLAN BETWEEN :INICIO AND :FIM AND EXTRACT(MONTH FROM A.DTLAN) = :MES "
    "ORDER BY A.ID"};

// The withholdings of the month's orders (by the order's payment date), per
// order, commitment, kind of sheet and withholding's extra-budget type.
constexpr WriterQuery kRetencoes{
    "retencoes",
    "SELECT B.ORDPG, C.NEMPG, D.EXTRA, D.BALCO, T.CODTIPO, T.CODSUBTIPO, E.COD_QV, E.EXTRA AS EXTRA_RECEITA, "
    "SUM(CAST(A.VALOR AS NUMERIC(14,2))) AS VLRETENCAO "
    "FROM DESCSUB A "
    "JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
    "JOIN DESPES C ON C.PKEMP = A.PKEMP "
    "JOIN DESDIS D ON D.FICHA = C.FICHA "
    "JOIN RECDIS E ON E.FICHA = A.FICHA "
    "LEFT JOIN EXTRA F ON F.EXTRA = E.FICHA_EXTRA AND F.EMPRESA = D.EMPRESA "
    "LEFT JOIN TIPO_EXTRA T ON T.CODIGO = F.COD_TIPOEXTRA "
    "JOIN TABEMPRESA H ON H.EMPRESA = D.EMPRESA "
    "JOIN ORDPAG I ON I.ORDPG = B.ORDPG "
    "WHERE I.DTPAG BETWEEN :INICIO AND :FIM AND EXTRACT(MONTH FROM I.DTPAG) = :MES AND H.EMPRESA = :EMPRESA "
    "AND CAST(A.VALOR AS NUMERIC(14,2)) > 0 AND A.COMP = 'S' "
    "GROUP BY B.ORDPG, C.NEMPG, D.EXTRA, D.BALCO, T.CODTIPO, T.CODSUBTIPO, E.COD_QV, E.EXTRA"};

// The settlements registered for the orders of unpaid commitments.
constexpr WriterQuery kLiquidacoesRestos{
    "liquidacoes_restos",
    "SELECT R.NUMEMP, R.NUMOP, R.NUMLIQ, R.DATALIQ, CAST(R.VALORLIQ AS NUMERIC(14,2)) AS VALORLIQ "
    "FROM TCEQV_LIQRESTOS R WHERE R.EMPRESA = :EMPRESA ORDER BY R.NUMEMP, R.NUMOP, R.NUMLIQ"};

// Maps the kind from orderKind to a sort digit: "OR" gives "1", "RE" gives "2" and any other kind
// gives "3". It is the fifth element of the order key, so rows that match on the first four
// elements sort as budget, then remainder, then extra-budget.
QString kindOrder(const QString& kind)
{
    return kind == u"OR" ? QStringLiteral("1") : kind == u"RE" ? QStringLiteral("2") : QStringLiteral("3");
}

// One payment split as the file uses it.
struct Split
{
    // Passed to nrDocumento as the alternative document number of the movement.
    qint64 id = 0;
    qint64 ordpg = 0;
    qint64 seq = 0;
    qint64 pkemp = 0;
    QDate dtlan;
    Currency valor;
    QString cheqn;
    // Kept apart from cheqn so that a NULL CHEQN reaches nrDocumento as an empty number, while a
    // non-null one passes its text.
    bool chequeNull = true;
    QString tipoDocFinan;
    // True only when the amount is strictly above zero; zero and negative splits still join their
    // order row but add nothing to its value.
    bool positive = false;
    // Withholding splits are left out of every total and out of the first pass that gathers
    // movements.
    bool withholding = false;
    // the installment and the settlement it pays
    bool hasInstallment = false;
    // Zero when NUMLIQ is NULL, so every installment of one commitment without a settlement falls
    // into one OR settlement group.
    qint64 numliq = 0;
    // Together with liqNumsub this gives the settlement number used in the current exercise.
    QString liqPkemp;
    QString liqNumsub;
    // Replaces liqPkemp in the settlement number when the settlement date is not in the run's
    // exercise.
    QString pkempr;
    QDate liqDate;
    // Empty when LIQ_VADEM is NULL; the settlement is then written with a zero amount.
    std::optional<Currency> liqAmount;
    // the account paid from and the account detail of the movement
    bool hasPaymentAccount = false;
    // Class "3" sends the split's value into the month's cash total.
    QString paymentClass;
    // True only when both the movement detail and its account exist; only such splits can produce
    // records 12 and 13.
    bool hasMovementAccount = false;
    AccountRow account;
    // Source code built as FONGRUPO, FONCODIGO and VINGRUPO joined in that order.
    QString fonte;
    // First element of the movement group key, and the entity handed to the account-type check.
    QString empresa;
};

// The header of an order row: what its record 10 writes besides the amount.
struct Header
{
    // "OR", "RE" or another value from orderKind; it picks how the budget key, TIPOOP and
    // registration date are built.
    QString kind;
    // "2" for OR, from tipoOp for RE and "9" otherwise; any order whose value is "9" is written as
    // extra-budget.
    QString TIPOOP;
    BudgetKey key;
    qint64 nempg = 0;
    // The commitment's date for OR and RE, and the payment date for other kinds, which write
    // "00000000" in its place anyway.
    QDate DATAE;
    QString nomeCredor;
    // A null QVariant when CODTIP is NULL, so tipoCredor can tell a missing type from a present
    // one.
    QVariant codtip;
    QString insmf;
    // Capped at 255 characters here and cut again to 200 when record 10 is written.
    QString produ;
    QString nomeTesou;
    QString cpfTesou;
};

// One record 10: the splits of one order, kind, commitment, payment date and
// payment sequence.
struct OrderRow
{
    Header header;
    // Copied from the first split of the row; they also form part of the row's key.
    qint64 ordpg = 0;
    qint64 seq = 0;
    QDate dtlan;
    // Sum of the row's positive splits only.
    Currency valor;
    // Rows without a positive split are counted for progress but write nothing.
    bool anyPositive = false;
    // Points into the writer's m_splits and includes the row's non-positive and withholding
    // splits; each writer filters them as it needs.
    std::vector<const Split*> splits;
};

// The settlement kept for a commitment and order; for RE orders it replaces the number, date and
// amount of every record 11.
struct RegisteredSettlement
{
    QString number;
    QDate date;
    Currency amount;
};

struct Withholding
{
    QString tipo;
    QString extraReceita;
    Currency valor;
};

class OpsWriter final : public Writer
{
public:
    // The file's width comes from record 10's layout, which equals that of the other records.
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        // The four parameters are shared by the splits and withholdings queries; the registered
        // settlements query needs only the entity.
        const RunContext& run = ctx.run();
        const SqlParams params = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("INICIO"), run.periodStart},
                                  {QStringLiteral("FIM"), run.periodEnd},
                                  {QStringLiteral("MES"), run.month}};
        // Must run first: gatherTotals and warnCheques read what it fills, and every later step
        // looks up order rows it builds.
        readSplits(ctx, kPagamentos, params);
        gatherTotals();
        warnCheques(ctx);
        readWithholdings(ctx, params);
        readRegisteredSettlements(ctx);
        // Read before writing, because writeOrder looks up each extra-budget number in it.
        m_replacements = ReplacementNumbers::read(ctx);

        // The progress total counts every order row, including those that are skipped below.
        ctx.setProgressTotal(static_cast<int>(m_orders.size()));
        for (auto& [key, order] : m_orders) {
            if (order.anyPositive)
                writeOrder(ctx, order);
            ctx.step();
        }
    }

private:
    // ---- reading

    void readSplits(WriterContext& ctx, const WriterQuery& query, const SqlParams& params)
    {
        const RunContext& run = ctx.run();
        // The dataset is opened under record 10's layout and read with one forward pass.
        platform::ClientDataSet& rows = ctx.open(kRegistro10, query, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        m_splits.reserve(static_cast<std::size_t>(rows.recordCount()));
        for (; !rows.eof(); rows.next()) {
            const QString extra = textOf(col("EXTRA"));
            const QString balco = textOf(col("BALCO"));
            // An empty kind drops the row entirely: it becomes neither a split nor an order row.
            const QString kind = orderKind(extra, balco);
            if (kind.isEmpty())
                continue;
            Split s;
            s.id = col("ID").asLargeInt();
            s.ordpg = col("ORDPG").asLargeInt();
            s.seq = col("ORDPGSEQ").asLargeInt();
            s.pkemp = col("PKEMP").asLargeInt();
            s.dtlan = col("DTLAN").asDate();
            s.valor = col("VALOR").asCurrency();
            s.chequeNull = col("CHEQN").isNull();
            s.cheqn = textOf(col("CHEQN"));
            s.tipoDocFinan = textOf(col("TIPODOCFINAN"));
            s.positive = s.valor > Currency();
            s.withholding = isWithholding(s.cheqn);
            s.hasInstallment = !col("PARCELA").isNull();
            // NUMLIQ is read only when non-null, leaving 0 for installments without a settlement.
            s.numliq = col("NUMLIQ").isNull() ? 0 : col("NUMLIQ").asLargeInt();
            s.liqPkemp = textOf(col("LIQ_PKEMP"));
            s.liqNumsub = textOf(col("LIQ_NUMSUB"));
            s.pkempr = textOf(col("PKEMPR"));
            s.liqDate = col("LIQ_DATAE").asDate();
            if (!col("LIQ_VADEM").isNull())
                s.liqAmount = col("LIQ_VADEM").asCurrency();
            s.hasPaymentAccount = !col("CONTA_PAGTO").isNull();
            s.paymentClass = textOf(col("CLASSE_PAGTO")).trimmed();
            s.hasMovementAccount = !col("DETALHE").isNull() && !col("CONTA_MOV").isNull();
            // A NULL column becomes nullopt rather than an empty string, so the account helpers
            // can tell it apart from an empty value.
            const auto optional = [&col](const char* name) {
                const platform::Field& f = col(name);
                return f.isNull() ? std::nullopt : std::optional<QString>(f.asString());
            };
            s.account = {textOf(col("CLASSPI")), optional("BANCO"),     optional("AGENCIA"),     optional("AGENCIA_XML"),
                         optional("CONTA_MOV"),  optional("CONTA_XML"), optional("DV_CONTA_XML")};
            // An empty column adds nothing to the joined code.
            s.fonte = textOf(col("FONGRUPO")) + textOf(col("FONCODIGO")) + textOf(col("VINGRUPO"));
            s.empresa = textOf(col("EMPRESA"));
            m_splits.push_back(s);

            // The order row the split belongs to.
            const bool ex = kind == u"EX";
            // Extra-budget rows take 0 as their commitment and their creditor code as owner, so
            // one order paid to two creditors forms two rows, while budget rows are told apart by
            // commitment key.
            const qint64 nempg = ex ? 0 : col("NEMPG").asLargeInt();
            const QString who = ex ? textOf(col("CODIF")) : QString::number(s.pkemp);
            // Example: two OR splits of the same commitment, order, payment date and sequence
            // share one row; an EX split of that order gets a separate row with commitment 0.
            const OrderKey key{nempg, s.ordpg, s.dtlan, s.seq, kindOrder(kind), who};
            auto [it, inserted] = m_orders.try_emplace(key);
            OrderRow& order = it->second;
            // The header comes from the first split of each row; later splits of the same key
            // never change it.
            if (inserted) {
                order.ordpg = s.ordpg;
                order.seq = s.seq;
                order.dtlan = s.dtlan;
                order.header = headerOf(run, rows, kind, nempg, s.dtlan);
            }
            // Negative and zero splits are still appended below, so the later writers see them.
            if (s.positive) {
                order.valor += s.valor;
                order.anyPositive = true;
            }
            // The vector was reserved for every row: the address stays.
            order.splits.push_back(&m_splits.back());
        }
    }

    Header headerOf(const RunContext& run, const platform::ClientDataSet& rows, const QString& kind, qint64 nempg,
                    const QDate& dtlan) const
    {
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        Header h;
        h.kind = kind;
        h.nempg = nempg;
        if (kind == u"OR") {
            h.TIPOOP = QStringLiteral("2");
            // Budget orders take the budget key of the current year's allocation, with the run's
            // organ and unit.
            h.key = currentYearKey(currentAllocationOf(rows), run.organ, run.unit);
            h.DATAE = col("DATAE").asDate();
        } else if (kind == u"RE") {
            h.TIPOOP = tipoOp(textOf(col("EXTRA")), textOf(col("BALCO")));
            // CATEC_ANT2 stays nullopt when NULL, so earlierOrderKey can treat a missing second
            // category differently from an empty one.
            EarlierOrderAllocation a{earlierAllocationOf(rows),
                                     col("CATEC_ANT2").isNull() ? std::nullopt
                                                                : std::optional<QString>(textOf(col("CATEC_ANT2"))),
                                     col("DATAE").asDate()};
            h.key = earlierOrderKey(a, run.organ, run.unit, run.options.dotacao, 2015);
            h.DATAE = a.DATAE;
        } else {
            h.TIPOOP = QStringLiteral("9");
            h.key = extraBudgetKey(run.organ, run.unit);
            h.DATAE = dtlan;
        }
        // Trimmed before cutting, so leading blanks do not use up the 50 characters.
        h.nomeCredor = textOf(col("NOME_CREDOR")).trimmed().left(50);
        h.codtip = col("CODTIP").isNull() ? QVariant() : QVariant(textOf(col("CODTIP")));
        h.insmf = textOf(col("INSMF"));
        h.produ = textOf(col("PRODU_OP")).left(255);
        h.nomeTesou = textOf(col("NOME_TESOU"));
        h.cpfTesou = textOf(col("CPF_TESOU"));
        return h;
    }

    // The month's cash total, the cheque totals, the orders' totals and the
    // cheque numbers to warn about, from the splits.
    void gatherTotals()
    {
        for (const Split& s : m_splits) {
            // Only positive splits that are not withholdings count toward any total or warning.
            if (!s.positive || s.withholding)
                continue;
            if (s.hasPaymentAccount && s.paymentClass == u"3")
                m_cashTotal += s.valor;
            if (s.hasPaymentAccount)
                m_chequeTotals[s.cheqn] += s.valor;
            // Keyed by order number alone, so every row of one order, of any kind, date or
            // sequence, sees the same total.
            m_orderTotals[s.ordpg] += s.valor;
            // Financial document type "2" with a number that chequeWithoutDigits flags is queued
            // for a warning; the set keeps one entry per sequence and number.
            if (s.tipoDocFinan.trimmed() == u"2" && chequeWithoutDigits(s.cheqn))
                m_chequeWarnings.insert({s.seq, s.cheqn});
        }
    }

    void warnCheques(WriterContext& ctx)
    {
        // Warnings are issued only when the file teste.crc is found through lookupFile in the
        // program directory; otherwise none are issued.
        if (!QFileInfo::exists(platform::lookupFile(platform::programDir(), QStringLiteral("teste.crc"))))
            return;
        // One warning per distinct sequence and number, in ascending sequence order, naming the
        // sequence as the order's number.
        for (const auto& [pagamento, numero] : m_chequeWarnings)
            ctx.warning(QStringLiteral("Numero de Documento do Pagamento"),
                        QStringLiteral("A Ordem de Pagamento ") + quoted(QString::number(pagamento)) +
                            QStringLiteral(" esta com o Numero do Documento inválido (") + quoted(numero) +
                            QStringLiteral(") para Tipo de Documento ") + quoted(QStringLiteral("CHEQUE")) +
                            QStringLiteral(". (Só pode conter numeros). O arquivo poderá ser validado, porem se der "
                                           "erros de ordem de pagamento, reveja estes pagamentos."),
                        menu::OrdemPagamentoDocumento);
    }

    void readWithholdings(WriterContext& ctx, const SqlParams& params)
    {
        platform::ClientDataSet& rows = ctx.open(kRetencoes, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        for (; !rows.eof(); rows.next()) {
            // Same kind rule as readSplits, so withholdings of rows that produced no order row are
            // also dropped.
            const QString kind = orderKind(textOf(col("EXTRA")), textOf(col("BALCO")));
            if (kind.isEmpty())
                continue;
            // Commitment 0 for extra-budget rows matches the key that readSplits gives them, so
            // writeWithholdings can find them.
            const qint64 nempg = kind == u"EX" ? 0 : col("NEMPG").asLargeInt();
            const QString tipo = tipoRetencao(col("CODTIPO").value(), col("CODSUBTIPO").value(), textOf(col("COD_QV")));
            // Grouped by order, kind and commitment, then by withholding type and extra-budget
            // receipt; rows that land on the same pair add up into one record 14.
            std::map<std::pair<QString, QString>, Currency>& byType =
                m_withholdings[{col("ORDPG").asLargeInt(), kind, nempg}];
            byType[{tipo, textOf(col("EXTRA_RECEITA"))}] += col("VLRETENCAO").asCurrency();
        }
    }

    void readRegisteredSettlements(WriterContext& ctx)
    {
        platform::ClientDataSet& rows = ctx.open(kLiquidacoesRestos, {{QStringLiteral("EMPRESA"), ctx.run().entity}});
        for (; !rows.eof(); rows.next()) {
            const std::pair<qint64, qint64> key{rows.fieldByName(QStringLiteral("NUMEMP")).asLargeInt(),
                                                rows.fieldByName(QStringLiteral("NUMOP")).asLargeInt()};
            // Only the first row of each commitment and order, in the query's NUMLIQ order, is
            // kept; later rows for that pair are ignored.
            if (!m_registered.contains(key))
                m_registered.emplace(key, RegisteredSettlement{textOf(rows.fieldByName(QStringLiteral("NUMLIQ"))),
                                                               rows.fieldByName(QStringLiteral("DATALIQ")).asDate(),
                                                               rows.fieldByName(QStringLiteral("VALORLIQ")).asCurrency()});
        }
    }

    // ---- writing

    void describe(WriterContext& ctx, const char* record, const QString& kind)
    {
        // Labels the records that follow, for example "10 - Detalhamento das Ordens de Pagamento
        // (TIPO OR)".
        ctx.beginRecordType(QString::fromUtf8(record) + QStringLiteral(" (TIPO ") + kind + u')');
    }

    void writeOrder(WriterContext& ctx, const OrderRow& order)
    {
        const Header& h = order.header;
        describe(ctx, "10 - Detalhamento das Ordens de Pagamento", h.kind);

        // 1. Checks of the order.
        checkKey(ctx, h.key, std::array{KeyCheck::Organ});
        if (app::Empty(h.cpfTesou))
            ctx.error(QStringLiteral("CPF do Responsavel (Tesoureiro)"), QStringLiteral("O CPF do Tesoureiro não foi informado."),
                      menu::EntidadeTesoureiro);
        if (app::Empty(h.nomeTesou))
            ctx.error(QStringLiteral("Nome do Responsavel (Tesoureiro)"),
                      QStringLiteral("O Nome do Tesoureiro não foi informado."), menu::EntidadeTesoureiro);
        // Element, function and sub-function join the checks only when they differ from the
        // zero-filled values compared here.
        std::vector<KeyCheck> codes;
        if (h.key.ElementoDespesa != u"000000")
            codes.push_back(KeyCheck::Element);
        if (h.key.CodFuncao.trimmed() != u"00")
            codes.push_back(KeyCheck::Function);
        if (h.key.CodSubFuncao.trimmed() != u"000")
            codes.push_back(KeyCheck::SubFunction);
        checkKey(ctx, h.key, codes);

        // 3-6. Registration date, text and numbers.
        const bool extra = h.TIPOOP == u"9";
        // Extra-budget orders write eight zeros; other orders write their registration date, so 5
        // March 2013 gives "05032013".
        const QString inscricao =
            h.kind == u"EX" ? QStringLiteral("00000000") : h.DATAE.toString(QStringLiteral("ddMMyyyy"));
        QString especificacao = h.produ;
        // Line breaks are removed before trimming and cutting to 200, and an empty result becomes
        // "." so the field is never blank.
        especificacao.remove(u'\r').remove(u'\n');
        especificacao = especificacao.trimmed().left(200);
        if (especificacao.isEmpty())
            especificacao = QStringLiteral(".");
        // Extra-budget orders write commitment "0" and use their order number as the extra-budget
        // number; other orders write their commitment and "0".
        const QString numEmp = extra ? QStringLiteral("0") : QString::number(h.nempg);
        QString numExt = extra ? QString::number(order.ordpg) : QStringLiteral("0");
        // A replacement found for the number, payment date and value takes the place of the
        // extra-budget number in records 10 and 14.
        if (const std::optional<QString> para = m_replacements.find(numExt.toLongLong(), order.dtlan, order.valor))
            numExt = *para;

        // 7. The creditor.
        const QString ordem = quoted(QString::number(order.seq)) + u'.';
        switch (checkCreditorTaxNumber(h.insmf)) {
        case CreditorTaxNumber::Empty:
            ctx.error(QStringLiteral("CNPJ/CPF do Credor"),
                      QStringLiteral("O CNPJ/CPF do credor precisa ser informado. Nº da Ordem Pagto: ") + ordem,
                      menu::OrdemPagamento);
            break;
        case CreditorTaxNumber::InvalidCnpj:
            ctx.error(QStringLiteral("CNPJ do Credor"),
                      QStringLiteral("O CNPJ do credor precisa ser válido. Nº da Ordem Pagto: ") + ordem,
                      menu::OrdemPagamento);
            break;
        case CreditorTaxNumber::InvalidCpf:
            ctx.error(QStringLiteral("CPF do Credor"),
                      QStringLiteral("O CNPJ/CPF do credor precisa ser válido. Nº da Ordem Pagto: ") + ordem,
                      menu::OrdemPagamento);
            break;
        case CreditorTaxNumber::Valid:
            break;
        }

        // 8. An order of a commitment of 2012 or earlier: its old classification, once per commitment.
        if (h.kind != u"EX" && h.DATAE.isValid() && h.DATAE.year() < 2013 && !m_dotacaoChecked.contains(h.nempg)) {
            // Marked before the check runs, so later orders of the same commitment in this run
            // skip it.
            m_dotacaoChecked.insert(h.nempg);
            VerificaDotacao(ctx, QString::number(h.nempg));
        }

        // 9-10. Record 10 and the journal entries of the order.
        RecordValues key;
        // Budget key, commitment and order number form the key that records 11 to 14 repeat after
        // their record number.
        key.key(h.key).add({numEmp, QString::number(order.ordpg)});
        RecordValues r10 = key;
        r10.add({h.TIPOOP, inscricao, order.dtlan, order.valor, h.nomeCredor, tipoCredor(h.codtip), h.insmf,
                 especificacao, h.cpfTesou, h.nomeTesou.trimmed().left(50), numExt});
        ctx.write(kRegistro10, r10);
        // Logs record 10 against the order number under the OrdPgSeq criterion.
        ctx.GravaLNC(JournalCriterion{QStringLiteral("OrdPgSeq"), QString::number(order.ordpg), {}}, QStringLiteral("10"),
                     60);

        // 11. Records 11 to 14.
        if (!extra)
            writeSettlements(ctx, order, key);
        writeMovements(ctx, order, key);
        writeWithholdings(ctx, order, key, numExt);
    }

    void writeSettlements(WriterContext& ctx, const OrderRow& order, const RecordValues& key)
    {
        const Header& h = order.header;
        // The record type is announced even when no settlement line follows.
        describe(ctx, "11 - Detalhamento das Liquidações de Despesas", h.kind);
        struct Settlement
        {
            QString number;
            QDate date;
            Currency amount;
            Currency linked;
        };
        std::vector<Settlement> settlements;
        if (h.kind == u"OR") {
            // By commitment and settled installment; the settlement's amount once.
            std::map<std::pair<qint64, qint64>, Settlement> byInstallment;
            // Example: splits of 100 and 50 against one installment whose settlement is 300 give
            // one record 11 with amount 300 and linked value 150.
            for (const Split* s : order.splits) {
                if (!s->hasInstallment || !s->hasPaymentAccount)
                    continue;
                Settlement& st = byInstallment[{s->pkemp, s->numliq}];
                st.number = s->liqPkemp + s->liqNumsub;
                st.date = s->liqDate;
                // Assigned, not added, for each split of the installment, so the settlement amount
                // appears once whatever the number of splits.
                st.amount = s->liqAmount.value_or(Currency());
                st.linked += s->valor;
            }
            for (auto& [k, st] : byInstallment)
                settlements.push_back(st);
        } else {
            // By the settlement's number (of this exercise, or as the earlier
            // year numbered it), date and amount.
            std::map<std::tuple<QString, QDate, Currency>, Currency> grouped;
            for (const Split* s : order.splits) {
                // Only positive splits are grouped here, unlike the OR branch, which also adds
                // non-positive ones to the linked value.
                if (!s->positive || !s->hasInstallment || !s->hasPaymentAccount)
                    continue;
                // A settlement dated in the run's exercise uses its own commitment key; an older
                // one uses PKEMPR, or an empty number when it has no sub-number.
                const QString number = s->liqDate.isValid() && s->liqDate.year() == ctx.run().exercise
                                           ? s->liqPkemp + s->liqNumsub
                                           : (s->liqNumsub.isEmpty() ? QString() : s->pkempr + s->liqNumsub);
                grouped[{number, s->liqDate, s->liqAmount.value_or(Currency())}] += s->valor;
            }
            for (const auto& [k, linked] : grouped)
                settlements.push_back({std::get<0>(k), std::get<1>(k), std::get<2>(k), linked});
        }
        // Looked up once by commitment and order; a match overrides every record 11 of an RE
        // order, after its number has been formatted.
        const auto registered = m_registered.find({h.nempg, order.ordpg});
        for (Settlement& st : settlements) {
            st.number = settlementNumber(st.number);
            if (h.kind == u"RE" && registered != m_registered.end()) {
                st.number = registered->second.number;
                st.date = registered->second.date;
                st.amount = registered->second.amount;
            }
            RecordValues r11 = key;
            r11.add({st.number, st.date, st.amount, st.linked});
            ctx.write(kRegistro11, r11);
        }
    }

    void writeMovements(WriterContext& ctx, const OrderRow& order, const RecordValues& key)
    {
        const RunContext& run = ctx.run();
        const Header& h = order.header;
        struct Movement
        {
            Currency documento;
            Currency associado;
            QString empresa;
            AccountColumns conta;
        };
        // In the order of the group: entity, account columns, source, document
        // type and number, date.
        using GroupKey = std::tuple<QString, QString, QString, QString, QString, QString, QString, QString>;
        // The normal pass takes positive, non-withholding splits and adds up their values; the
        // fallback pass, used only when the normal pass finds nothing, also takes withholding
        // splits, and for OR also non-positive ones, but adds no values.
        const auto gather = [&](bool fallback) {
            std::map<GroupKey, Movement> movements;
            for (const Split* s : order.splits) {
                if (!s->hasMovementAccount)
                    continue;
                if (!fallback && (!s->positive || s->withholding))
                    continue;
                if (fallback && !s->positive && h.kind != u"OR")
                    continue;
                const AccountColumns conta = accountColumns(run, s->account);
                const QString tipo = tipoDocumento(conta.TipoConta, s->tipoDocFinan);
                const QString numero = nrDocumento(conta.TipoConta, s->chequeNull ? QString() : s->cheqn,
                                                   QString::number(s->id));
                // Splits that share entity, bank, agency, account, account type, source, document
                // type and document number merge into one record 12 and one record 13.
                Movement& m = movements[{s->empresa, conta.BANCO, conta.AGENCIA, conta.CONTACORRENTE, conta.TipoConta,
                                         s->fonte, tipo, numero}];
                m.empresa = s->empresa;
                m.conta = conta;
                if (!fallback) {
                    m.documento += m_orderTotals.value(order.ordpg);
                    m.associado += s->valor;
                }
            }
            return movements;
        };
        // The fallback keeps an order with movement accounts from being written without any record
        // 12.
        std::map<GroupKey, Movement> movements = gather(false);
        if (movements.empty())
            movements = gather(true);

        for (const auto& [group, m] : movements) {
            describe(ctx, "12 – Movimentação Financeira das Ordens de Pagamento", h.kind);
            const QString& tipoDoc = std::get<6>(group);
            const QString& fonte = std::get<5>(group);
            ContaCorrente conta;
            // The Var fields of conta used below are filled by this check.
            VerificaTipoContaCorrente(ctx, conta, m.conta.TipoConta, m.empresa, m.conta.BANCO, m.conta.AGENCIA,
                                      m.conta.CONTACORRENTE);
            // The document number in the group key is split into its kind and item here.
            const PaymentDocument doc = splitDocument(std::get<7>(group));
            Currency valorNovo = m.documento;
            // A cash account writes the month's cash total, and a cheque document writes the total
            // of its cheque; other documents keep the group's document value.
            if (conta.VarTipoConta.trimmed() == u"3")
                valorNovo = m_cashTotal;
            else if (doc.TipoNumDoc == u"C")
                valorNovo = m_chequeTotals.value(doc.item);
            RecordValues account = key;
            // The entity's unit, the checked account columns and the document number are shared by
            // records 12 and 13.
            account.add({run.unit, conta.VarBanco, conta.VarAgencia, conta.VarContaCor, conta.VarDigVerif,
                         conta.VarTipoConta, doc.NumDoc});
            RecordValues r12 = account;
            r12.add({tipoDoc, valorNovo, order.dtlan, m.associado});
            ctx.write(kRegistro12, r12);

            describe(ctx, "13 – Detalhamento da Fonte de Recursos das Ordens de Pagamento", h.kind);
            VerificaFonteRecurso(ctx, fonte, m.conta.CONTACORRENTE);
            // Only orders whose TIPOOP is not "9" feed the source comparison, as an outflow of
            // this file with the associated amount.
            if (h.TIPOOP != u"9")
                ctx.GravarARQ_FR_Comparativo(conta.VarBanco, conta.VarAgencia, conta.VarContaCor, conta.VarDigVerif,
                                             conta.VarTipoConta, fonte, QStringLiteral("SAI"), QStringLiteral("OPS"),
                                             m.associado);
            RecordValues r13 = account;
            // Each record 13 carries the same associated amount as the record 12 just written for
            // the group.
            r13.add({fonte, m.associado});
            ctx.write(kRegistro13, r13);
        }
    }

    void writeWithholdings(WriterContext& ctx, const OrderRow& order, const RecordValues& key, const QString& numExt)
    {
        const Header& h = order.header;
        // The order's withholdings once, under its first record 10.
        const auto found = m_withholdings.find({order.ordpg, h.kind, h.nempg});
        if (found == m_withholdings.end())
            return;
        describe(ctx, "14 - Detalhamento das Retenções das Ordens de Pagamento", h.kind);
        for (const auto& [type, valor] : found->second) {
            RecordValues r14 = key;
            // The extra-budget number is the one record 10 wrote, including any replacement.
            r14.add({type.first, numExt, descricaoRetencao(type.first), valor});
            ctx.write(kRegistro14, r14);
        }
        // Erasing the entry makes later rows with the same order, kind and commitment find nothing
        // and write no record 14.
        m_withholdings.erase(found);
    }

    // Order rows in the order of the file: commitment number (0 for
    // extra-budget orders), order number, payment date and sequence.
    using OrderKey = std::tuple<qint64, qint64, QDate, qint64, QString, QString>;

    // Owns every split; order rows keep pointers into it, so it must not grow after readSplits.
    std::vector<Split> m_splits;
    // A sorted map, so orders are written in OrderKey order: commitment first, which puts
    // extra-budget rows with commitment 0 ahead.
    std::map<OrderKey, OrderRow> m_orders;
    // A single month-wide total, written by every record 12 of a cash account.
    Currency m_cashTotal;
    // Keyed by the cheque text of the splits and read back with the document item of the movement.
    QHash<QString, Currency> m_chequeTotals;
    QHash<qint64, Currency> m_orderTotals;
    std::set<std::pair<qint64, QString>> m_chequeWarnings;
    // Entries are removed as they are written, so whatever remains was never matched by an order
    // row.
    std::map<std::tuple<qint64, QString, qint64>, std::map<std::pair<QString, QString>, Currency>> m_withholdings;
    std::map<std::pair<qint64, qint64>, RegisteredSettlement> m_registered;
    // Commitments whose older classification has already been checked in this run.
    QSet<qint64> m_dotacaoChecked;
    ReplacementNumbers m_replacements;
};

} // namespace

// Each call returns a new writer; write fills its members without clearing them first.
std::unique_ptr<Writer> ANEXO_II_OPS()
{
    return std::make_unique<OpsWriter>();
}

} // namespace generation::writers
