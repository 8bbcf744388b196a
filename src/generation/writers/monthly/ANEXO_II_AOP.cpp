#include "app/Funcoes.h"
#include "generation/ContaBancaria.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/Creditor.h"
#include "generation/monthly/PaymentOrder.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// File AOP: the payment orders annulled in the reference month, by a negative
// order that points back to the payments it cancels, or by a devolution
// commitment ("DA") that annuls what an earlier commitment paid. Everything
// is gathered first, merged by the key of each record, and written at the end.
namespace generation::writers {

namespace {

using namespace layout;
using platform::Currency;

// What follows the key in every record: the annulment's date and number.
constexpr std::array<LayoutField, 2> kAnulacao = {date("Data da Anulação"), digits("Número da Anulação", 3)};

constexpr auto kRegistro10 =
    layoutOf(391, "10 - Detalhamento da Anulação das Ordens de Pagamento",
             joinFields(std::array{fixed("10")}, kPaymentOrderKeyFields, kAnulacao,
                        std::array{
                            digits("Tipo da Ordem de Pagamento", 1),
                            text("Data de Inscrição", 8),
                            date("Data de Emissão da Ordem de Pagamento"),
                            amount("Valor da Ordem de Pagamento", 13),
                            amount("Valor Anulado da Ordem de Pagamento", 13),
                            text("Nome do Credor", 50),
                            digits("Tipo do Credor", 1),
                            taxNumber("CPF/CNPJ do Credor", 14),
                            text("Especificação da Ordem de Pagamento", 200),
                            digits("Número da Extra-Orçamentária", 6),
                        }));

constexpr auto kRegistro11 = layoutOf(391, "11 - Detalhamento da Anulação das Liquidações",
                                      joinFields(std::array{fixed("11")}, kPaymentOrderKeyFields, kAnulacao,
                                                 std::array{
                                                     digits("Número da Liquidação", 6),
                                                     date("Data da Liquidação"),
                                                     amount("Valor Anulado da Liquidação", 13),
                                                     blanks(287),
                                                 }));

constexpr std::array<LayoutField, 6> kConta = {
    digits("Código da Unidade Financeira", 2), digits("Banco", 3),         digits("Agência", 4),
    digits("Conta Corrente", 13),              digits("Tipo de Conta", 2), digits("Número do Documento", 15),
};

constexpr auto kRegistro12 = layoutOf(391, "12 - Movimentação Financeira da Anulação das Ordens de Pagamento",
                                      joinFields(std::array{fixed("12")}, kPaymentOrderKeyFields, kAnulacao, kConta,
                                                 std::array{
                                                     digits("Tipo de Documento", 2),
                                                     amount("Valor do Documento", 13),
                                                     date("Data de Emissão do Documento"),
                                                     amount("Valor Anulado do Documento", 13),
                                                     blanks(239),
                                                 }));

constexpr auto kRegistro13 = layoutOf(391, "13 - Detalhamento da Fonte de Recursos da Anulação",
                                      joinFields(std::array{fixed("13")}, kPaymentOrderKeyFields, kAnulacao, kConta,
                                                 std::array{
                                                     digits("Código da Fonte de Recursos", 6),
                                                     amount("Valor Anulado na Fonte", 13),
                                                     blanks(256),
                                                 }));

constexpr auto kRegistro14 = layoutOf(391, "14 - Detalhamento da Anulação das Retenções",
                                      joinFields(std::array{fixed("14")}, kPaymentOrderKeyFields, kAnulacao,
                                                 std::array{
                                                     digits("Tipo de Retenção", 2),
                                                     amount("Valor Anulado da Retenção", 13),
                                                     digits("Número da Extra-Orçamentária", 6),
                                                     blanks(293),
                                                 }));

// Source A: each payment of an annulling order (one of the entity's orders of
// the month whose amount with its discount is negative) that names, through
// NUMSUBA, the payment of another order it cancels. The month's annulling
// orders are read first, through the index of the annulling orders by date
// (the expression below is that index's: a negative order's date, null for
// the others), and their payments found by order: the order is the key of
// both. The entity is checked on the few orders found ("+ 0" keeps the
// database from reading the index of the entity's orders of the whole year).
// The outer join fixes that order (the database would otherwise read every
// payment of the year); the inner joins that follow keep only the orders with
// payments, as an inner join would.
#define QV_AOP_ANULACOES_FROM                                                                                          \
    "FROM ORDPAG O LEFT JOIN SUBORD S ON S.ORDPG = O.ORDPG "                                                           \
    "JOIN DESSUB DS ON DS.PKEMP = S.PKEMP AND DS.NUMSUB = S.NUMSUB "                                                   \
    "JOIN SUBORD SO ON SO.PKEMP = DS.PKEMP AND SO.NUMSUB = DS.NUMSUBA "                                                \
    "JOIN DESPES E ON E.PKEMP = S.PKEMP "                                                                              \
    "WHERE O.EMPRESA + 0 = :EMPRESA "                                                                                  \
    "AND IIF(COALESCE(O.VALOR, 0) + COALESCE(O.DESCO, 0) < 0, O.DTPAG, NULL) BETWEEN :DIA_INICIAL AND :DIA_FINAL "

constexpr WriterQuery kAnulacoes{
    "anulacoes",
    "SELECT DISTINCT SO.ORDPG AS ORDPG_1, S.ORDPG AS ORDPG_2, DS.NUMSUB AS NRANULACAOOP, DS.NUMSUBA, "
    "DS.DTPAG AS DTANULACAO, -CAST(DS.VAPAG AS NUMERIC(14,2)) AS VLANULADOOP, S.PKEMP " QV_AOP_ANULACOES_FROM
    "ORDER BY 1, 7, 3"};

// The splits, any date, of the annulled and the annulling orders of the
// month, as the payment-order file reads its month's splits.
constexpr WriterQuery kPagamentos{
    "pagamentos",
    "SELECT A.ID, A.ORDPG, A.ORDPGSEQ, A.PKEMP, A.NUMSUB, A.DTLAN, CAST(A.VALOR AS NUMERIC(14,2)) AS VALOR, A.CHEQN, "
    "A.TIPODOCFINAN, E.NEMPG, E.DATAE, E.CODIF, E.PKEMPR, E.CFPRO_ANT, E.CATEC_ANT, E.CATEC_ANT2, E.CODUNI_QV, "
    "B.PROGRAMA, B.FUNCAO, B.SUBFUNCAO, B.PROJATIV, B.CATEGORIA, B.GRUPO, B.MODALIDADE, B.ELEMENTO, B.DESDOBRO, "
    "B.EXTRA, B.BALCO, O.PRODU AS PRODU_OP, G.NOME AS NOME_CREDOR, G.CODTIP, G.INSMF, C.NUMSUB AS PARCELA, "
    "V.PKEMP AS LIQ_PKEMP, V.NUMSUB AS LIQ_NUMSUB, V.DATAE AS LIQ_DATAE, CAST(V.VADEM AS NUMERIC(14,2)) AS LIQ_VADEM, "
    "F.CONTA AS CONTA_PAGTO, L.CONTAD AS DETALHE, L.FONGRUPO, L.FONCODIGO, L.VINGRUPO, "
    "H.CONTA AS CONTA_MOV, H.CLASSPI, H.BANCO, H.AGENCIA, H.AGENCIA_XML, H.CONTA_XML, H.DV_CONTA_XML "
    "FROM (SELECT S.ORDPG " QV_AOP_ANULACOES_FROM "UNION SELECT SO.ORDPG " QV_AOP_ANULACOES_FROM ") X "
    "JOIN RATEIO_PAGAMENTO A ON A.ORDPG = X.ORDPG "
    "JOIN DESPES E ON E.PKEMP = A.PKEMP "
    "JOIN DESDIS B ON B.FICHA = E.FICHA "
    "LEFT JOIN ORDPAG O ON O.ORDPG = A.ORDPG "
    "LEFT JOIN DESFOR G ON G.CODIF = E.CODIF "
    "LEFT JOIN DESSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB "
    "LEFT JOIN VIEWLIQ V ON V.PKEMP = A.PKEMP AND V.NUMSUB = C.NUMLIQ "
    "LEFT JOIN DESCON F ON F.CONTA = A.CONTA "
    "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = A.CONTAD "
    "LEFT JOIN DESCON H ON H.CONTA = L.CONTA "
    "WHERE B.EMPRESA = :EMPRESA "
    "ORDER BY A.ID"};

// The withholdings of the annulled orders, any date.
constexpr WriterQuery kRetencoes{
    "retencoes",
    "SELECT B.ORDPG, C.NEMPG, D.EXTRA, D.BALCO, T.CODTIPO, T.CODSUBTIPO, E.COD_QV, "
    "SUM(CAST(A.VALOR AS NUMERIC(14,2))) AS VLRETENCAO "
    "FROM (SELECT DISTINCT SO.ORDPG " QV_AOP_ANULACOES_FROM ") X "
    "JOIN SUBORD B ON B.ORDPG = X.ORDPG "
    "JOIN DESCSUB A ON A.PKEMP = B.PKEMP AND A.NUMSUB = B.NUMSUB "
    "JOIN DESPES C ON C.PKEMP = A.PKEMP "
    "JOIN DESDIS D ON D.FICHA = C.FICHA "
    "JOIN RECDIS E ON E.FICHA = A.FICHA "
    "LEFT JOIN EXTRA F ON F.EXTRA = E.FICHA_EXTRA AND F.EMPRESA = D.EMPRESA "
    "LEFT JOIN TIPO_EXTRA T ON T.CODIGO = F.COD_TIPOEXTRA "
    "WHERE D.EMPRESA = :EMPRESA AND CAST(A.VALOR AS NUMERIC(14,2)) > 0 AND A.COMP = 'S' "
    "GROUP BY B.ORDPG, C.NEMPG, D.EXTRA, D.BALCO, T.CODTIPO, T.CODSUBTIPO, E.COD_QV"};

// The month's positive payments of the entity (withholdings left out) from
// its cash accounts, by account class: the month's cash total. A payment
// reaches its entity only through its commitment's sheet, so the database
// cannot start from the entity's payments; it starts from the cash accounts
// (a class whose trimmed text is "3" contains a 3), a few among the accounts,
// and reaches their payments of the month by the index of the payments by
// account and date, so that only the month's cash payments (of every entity)
// are joined to their commitments and sheets. The outer join fixes that order
// (the database would otherwise read the month's payments of every account);
// the conditions on the payments keep only the rows found, as an inner join
// would.
#define QV_AOP_TOTAIS_WHERE                                                                                            \
    "WHERE B.EMPRESA = :EMPRESA AND CAST(A.VALOR AS NUMERIC(14,2)) > 0 "                                               \
    "AND (A.CHEQN IS NULL OR A.CHEQN <> 'DESCONTO') "

constexpr WriterQuery kCaixaDoMes{
    "caixa_do_mes",
    "SELECT F.CLASSPI, SUM(CAST(A.VALOR AS NUMERIC(14,2))) AS VALOR "
    "FROM DESCON F LEFT JOIN RATEIO_PAGAMENTO A ON A.CONTA = F.CONTA AND A.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "JOIN DESPES E ON E.PKEMP = A.PKEMP JOIN DESDIS B ON B.FICHA = E.FICHA " QV_AOP_TOTAIS_WHERE
    "AND F.CLASSPI LIKE '%3%' GROUP BY F.CLASSPI"};

// The same payments by one cheque: that cheque's total in the month, found
// through the index of the payments by cheque and date (the cheque's few
// payments, not the month's). The database compares texts ignoring trailing
// blanks, so the cheque numbers come back to be matched exactly.
constexpr WriterQuery kChequeDoMes{
    "cheque_do_mes", "SELECT A.CHEQN, SUM(CAST(A.VALOR AS NUMERIC(14,2))) AS VALOR "
                     "FROM RATEIO_PAGAMENTO A JOIN DESCON F ON F.CONTA = A.CONTA JOIN DESPES E ON E.PKEMP = A.PKEMP "
                     "JOIN DESDIS B ON B.FICHA = E.FICHA " QV_AOP_TOTAIS_WHERE
                     "AND A.CHEQN = :CHEQN AND A.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL GROUP BY A.CHEQN"};

#undef QV_AOP_TOTAIS_WHERE

// The settlements registered for the orders of unpaid commitments.
constexpr WriterQuery kLiquidacoesRestos{
    "liquidacoes_restos",
    "SELECT R.NUMEMP, R.NUMOP, R.NUMLIQ, R.DATALIQ, CAST(R.VALORLIQ AS NUMERIC(14,2)) AS VALORLIQ "
    "FROM TCEQV_LIQRESTOS R WHERE R.EMPRESA = :EMPRESA ORDER BY R.NUMEMP, R.NUMOP, R.NUMLIQ"};

// Source B: the month's devolution commitments of the entity. They are found
// through the index of the commitments by kind and date, from the year's few
// devolutions: "+ 0" keeps the database from starting, as it would, from the
// index by date (the month's commitments of every kind and entity).
constexpr WriterQuery kDevolucoes{
    "devolucoes",
    "SELECT A.NEMPG, A.PKEMP, A.PKEMPA, -CAST(A.VADEM AS NUMERIC(14,2)) AS VLANULADOOP, A.DATAE AS DTANULACAO "
    "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA "
    "WHERE B.EMPRESA = :EMPRESA AND A.TPEM = 'DA' AND A.DATAE + 0 BETWEEN :DIA_INICIAL AND :DIA_FINAL "
    "ORDER BY A.NEMPG, A.PKEMP"};

// The splits of the commitments that the month's devolutions annul, with
// their orders, settlements and accounts.
constexpr WriterQuery kPagamentosDevolvidos{
    "pagamentos_devolvidos",
    "SELECT A.ID, A.ORDPG, A.PKEMP, A.DTLAN, CAST(A.VALOR AS NUMERIC(14,2)) AS VALOR, A.CHEQN, A.TIPODOCFINAN, "
    "E.NEMPG, E.DATAE, CAST(E.VADEM AS NUMERIC(14,2)) AS VADEM_EMPENHO, "
    "G.PROGRAMA, G.FUNCAO, G.SUBFUNCAO, G.PROJATIV, G.CATEGORIA, G.GRUPO, G.MODALIDADE, G.ELEMENTO, G.DESDOBRO, "
    "F.NOME AS NOME_CREDOR, F.CODTIP, F.INSMF, O.DATAE AS DATA_ORDEM, O.PRODU AS PRODU_OP, "
    "VV.PKEMP AS LIQ_PKEMP, VV.NUMSUB AS LIQ_NUMSUB, VV.DATAE AS LIQ_DATAE, "
    "HD.CONTAD AS DETALHE, HD.FONGRUPO, HD.FONCODIGO, HD.VINGRUPO, "
    "H.CONTA AS CONTA_MOV, H.CLASSPI, H.BANCO, H.AGENCIA, H.AGENCIA_XML, H.CONTA_XML, H.DV_CONTA_XML "
    "FROM (SELECT DISTINCT D.PKEMPA FROM DESPES D JOIN DESDIS DB ON DB.FICHA = D.FICHA "
    "WHERE DB.EMPRESA = :EMPRESA AND D.TPEM = 'DA' AND D.DATAE + 0 BETWEEN :DIA_INICIAL AND :DIA_FINAL) X "
    "JOIN DESPES E ON E.PKEMP = X.PKEMPA "
    "JOIN RATEIO_PAGAMENTO A ON A.PKEMP = E.PKEMP "
    "JOIN DESDIS G ON G.FICHA = E.FICHA "
    "LEFT JOIN DESFOR F ON F.CODIF = E.CODIF "
    "LEFT JOIN ORDPAG O ON O.ORDPG = A.ORDPG "
    "LEFT JOIN SUBORD S ON S.PKEMP = A.PKEMP AND S.NUMSUB = A.NUMSUB AND S.ORDPG = A.ORDPG "
    "LEFT JOIN DESSUB DS ON DS.PKEMP = S.PKEMP AND DS.NUMSUB = S.NUMSUB "
    "LEFT JOIN VIEWLIQ VV ON VV.PKEMP = E.PKEMP AND VV.NUMSUB = DS.NUMLIQ "
    "LEFT JOIN DESCON H ON H.CONTA = A.CONTA "
    "LEFT JOIN DESCON_DETALHE HD ON HD.CONTAD = A.CONTAD "
    "WHERE A.DTLAN <= :FIM_MES "
    "ORDER BY A.ORDPG, A.ID"};

#undef QV_AOP_ANULACOES_FROM

std::optional<QString> optionalText(const platform::Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<QString>(f.asString());
}

// One payment split as the file uses it.
struct Split
{
    qint64 id = 0;
    qint64 ordpg = 0;
    qint64 pkemp = 0;
    qint64 numsub = 0;
    qint64 nempg = 0;
    QDate dtlan;
    Currency valor;
    std::optional<QString> cheqn;
    QString tipoDocFinan;
    QString kind;
    bool withholding = false;
    bool hasInstallment = false;
    bool hasPaymentAccount = false;
    QString liqPkemp;
    QString liqNumsub;
    QString pkempr;
    QDate liqDate;
    Currency liqAmount;
    bool hasMovementAccount = false;
    AccountRow account;
    QString fonte;
    // what record 10 takes from the annulled order's splits
    BudgetKey key;
    QString tipoOp;
    QDate DATAE;
    QString nomeCredor;
    QVariant codtip;
    QString insmf;
    QString produ;
    QDate orderDate; // the order's own date (ORDPAG.DATAE)
};

// ---- the gathered file (the scratch tables, each child kept under its parent
// in the order of its index)

struct Movement
{
    QString tipoDocumento;
    Currency documento;
    QDate emissao;
    Currency anulado;
    QString fonte;
};

struct Settlement
{
    QString number;
    QDate date;
    Currency anulado;
    // by unit, bank, agency, account, account class and document text
    std::map<std::tuple<QString, QString, QString, QString, QString, QString>, Movement> movements;
    std::map<QString, Currency> withholdings;
};

struct Annulment
{
    BudgetKey key;
    QString numEmp;
    qint64 nroOp = 0;
    QDate dtAnulacao;
    QString nrAnulacao;
    QString tipoOp;
    QString inscricao;
    QDate emissao;
    Currency vlOp;
    Currency vlAnulado;
    QString nomeCredor;
    QString tipoCredor;
    QString cpfCnpj;
    QString especificacao;
    QString nrExtra;
    // by number and date
    std::map<std::pair<QString, QString>, Settlement> settlements;
};

// The index of an annulment row: the key's parts, commitment, order, date and
// number of the annulment, each zero-padded so that text order is number order.
using AnnulmentIndex = std::tuple<QString, QString, QString, QString>;

// Spreads `total` over `parts` in their order: each at most its own amount,
// the last what is left.
std::vector<Currency> spread(Currency total, const std::vector<Currency>& parts)
{
    std::vector<Currency> shares(parts.size());
    Currency left = total;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i + 1 == parts.size()) {
            shares[i] = left;
            break;
        }
        const Currency share = std::min(left, std::max(parts[i], Currency()));
        shares[i] = share;
        left -= share;
    }
    return shares;
}

Currency abs(Currency c)
{
    return c < Currency() ? -c : c;
}

class AopWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        const SqlParams params = {{QStringLiteral("EMPRESA"), run.entity},
                                  {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                                  {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};
        m_params = params;
        readRegisteredSettlements(ctx);
        gatherSourceA(ctx, params);
        gatherSourceB(ctx, params);
        writeFile(ctx);
    }

private:
    // ---- reading

    // The month's totals are what an annulled document was worth: the cash
    // total for a movement of a cash account, a cheque's total for a movement
    // of a cheque of an annulling order. Each is read when a movement first
    // needs it (most months of an entity have no annulment).
    Currency cashTotal(WriterContext& ctx)
    {
        if (!m_cashTotal) {
            m_cashTotal = Currency();
            platform::ClientDataSet& rows = ctx.open(kCaixaDoMes, m_params);
            for (; !rows.eof(); rows.next())
                if (textOf(rows.fieldByName(QStringLiteral("CLASSPI"))).trimmed() == u"3")
                    *m_cashTotal += rows.fieldByName(QStringLiteral("VALOR")).asCurrency();
        }
        return *m_cashTotal;
    }

    Currency monthCheque(WriterContext& ctx, const QString& number)
    {
        const auto known = m_monthCheques.constFind(number);
        if (known != m_monthCheques.constEnd())
            return *known;
        Currency total;
        SqlParams params = m_params;
        params.push_back({QStringLiteral("CHEQN"), number});
        platform::ClientDataSet& rows = ctx.open(kChequeDoMes, params);
        for (; !rows.eof(); rows.next())
            if (rows.fieldByName(QStringLiteral("CHEQN")).asString() == number)
                total += rows.fieldByName(QStringLiteral("VALOR")).asCurrency();
        m_monthCheques.insert(number, total);
        return total;
    }

    void readRegisteredSettlements(WriterContext& ctx)
    {
        platform::ClientDataSet& rows = ctx.open(kLiquidacoesRestos, {{QStringLiteral("EMPRESA"), ctx.run().entity}});
        for (; !rows.eof(); rows.next()) {
            const std::pair<qint64, qint64> key{rows.fieldByName(QStringLiteral("NUMEMP")).asLargeInt(),
                                                rows.fieldByName(QStringLiteral("NUMOP")).asLargeInt()};
            if (!m_registered.contains(key))
                m_registered.emplace(key, std::tuple{textOf(rows.fieldByName(QStringLiteral("NUMLIQ"))),
                                                     rows.fieldByName(QStringLiteral("DATALIQ")).asDate(),
                                                     rows.fieldByName(QStringLiteral("VALORLIQ")).asCurrency()});
        }
    }

    void readSplits(WriterContext& ctx, const SqlParams& params)
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& rows = ctx.open(kPagamentos, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        for (; !rows.eof(); rows.next()) {
            const QString kind = orderKind(textOf(col("EXTRA")), textOf(col("BALCO")));
            if (kind.isEmpty())
                continue;
            Split s;
            s.id = col("ID").asLargeInt();
            s.ordpg = col("ORDPG").asLargeInt();
            s.pkemp = col("PKEMP").asLargeInt();
            s.numsub = col("NUMSUB").asLargeInt();
            s.dtlan = col("DTLAN").asDate();
            s.valor = col("VALOR").asCurrency();
            s.cheqn = optionalText(col("CHEQN"));
            s.tipoDocFinan = textOf(col("TIPODOCFINAN"));
            s.kind = kind;
            s.withholding = isWithholding(s.cheqn.value_or(QString()));
            s.hasInstallment = !col("PARCELA").isNull();
            s.hasPaymentAccount = !col("CONTA_PAGTO").isNull();
            s.liqPkemp = textOf(col("LIQ_PKEMP"));
            s.liqNumsub = textOf(col("LIQ_NUMSUB"));
            s.pkempr = textOf(col("PKEMPR"));
            s.liqDate = col("LIQ_DATAE").asDate();
            s.liqAmount = col("LIQ_VADEM").asCurrency();
            s.hasMovementAccount = !col("DETALHE").isNull() && !col("CONTA_MOV").isNull();
            s.account = {textOf(col("CLASSPI")),        optionalText(col("BANCO")),     optionalText(col("AGENCIA")),
                         optionalText(col("AGENCIA_XML")), optionalText(col("CONTA_MOV")), optionalText(col("CONTA_XML")),
                         optionalText(col("DV_CONTA_XML"))};
            s.fonte = textOf(col("FONGRUPO")) + textOf(col("FONCODIGO")) + textOf(col("VINGRUPO"));
            s.DATAE = col("DATAE").asDate();
            if (kind == u"OR") {
                s.nempg = col("NEMPG").asLargeInt();
                s.key = currentYearKey(currentAllocationOf(rows), run.organ, run.unit);
                s.tipoOp = QStringLiteral("2");
            } else if (kind == u"RE") {
                s.nempg = col("NEMPG").asLargeInt();
                const EarlierOrderAllocation a{earlierAllocationOf(rows), optionalText(col("CATEC_ANT2")), s.DATAE};
                s.key = earlierOrderKey(a, run.organ, run.unit, run.options.dotacao, 2016);
                s.tipoOp = tipoOp(textOf(col("EXTRA")), textOf(col("BALCO")));
            } else {
                s.key = extraBudgetKey(run.organ, run.unit);
                s.tipoOp = QStringLiteral("9");
            }
            s.nomeCredor = textOf(col("NOME_CREDOR")).trimmed().left(50);
            s.codtip = col("CODTIP").isNull() ? QVariant() : QVariant(textOf(col("CODTIP")));
            s.insmf = textOf(col("INSMF"));
            s.produ = textOf(col("PRODU_OP"));
            m_splitsOfOrder[s.ordpg].push_back(s);
        }
    }

    void readWithholdings(WriterContext& ctx, const SqlParams& params)
    {
        platform::ClientDataSet& rows = ctx.open(kRetencoes, params);
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        for (; !rows.eof(); rows.next()) {
            const QString kind = orderKind(textOf(col("EXTRA")), textOf(col("BALCO")));
            if (kind.isEmpty())
                continue;
            const qint64 nempg = kind == u"EX" ? 0 : col("NEMPG").asLargeInt();
            m_withholdings[{col("ORDPG").asLargeInt(), kind, nempg}]
                          [tipoRetencao(col("CODTIPO").value(), col("CODSUBTIPO").value(), textOf(col("COD_QV")))] +=
                col("VLRETENCAO").asCurrency();
        }
    }

    // ---- source A: annulments by a negative order

    void gatherSourceA(WriterContext& ctx, const SqlParams& params)
    {
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kAnulacoes, params);
        std::vector<std::tuple<qint64, qint64, qint64, qint64, QDate, Currency, qint64>> annulments;
        for (; !rows.eof(); rows.next())
            annulments.emplace_back(rows.fieldByName(QStringLiteral("ORDPG_1")).asLargeInt(),
                                    rows.fieldByName(QStringLiteral("ORDPG_2")).asLargeInt(),
                                    rows.fieldByName(QStringLiteral("NRANULACAOOP")).asLargeInt(),
                                    rows.fieldByName(QStringLiteral("NUMSUBA")).asLargeInt(),
                                    rows.fieldByName(QStringLiteral("DTANULACAO")).asDate(),
                                    rows.fieldByName(QStringLiteral("VLANULADOOP")).asCurrency(),
                                    rows.fieldByName(QStringLiteral("PKEMP")).asLargeInt());
        // The orders' splits and withholdings only when there is something to annul.
        if (annulments.empty())
            return;
        readSplits(ctx, params);
        readWithholdings(ctx, params);
        for (const auto& [annulled, annulling, number, numsuba, date, amount, pkemp] : annulments) {
            gatherAnnulment(ctx, annulled, annulling, number, numsuba, date, amount, pkemp);
            ctx.step();
        }
    }

    const std::vector<Split>& splitsOf(qint64 ordpg) const
    {
        static const std::vector<Split> none;
        const auto found = m_splitsOfOrder.constFind(ordpg);
        return found == m_splitsOfOrder.constEnd() ? none : *found;
    }

    bool inMonth(const WriterContext& ctx, const QDate& date) const
    {
        return date.isValid() && date.month() == ctx.run().month && date.year() == ctx.run().exercise;
    }

    void gatherAnnulment(WriterContext& ctx, qint64 annulled, qint64 annulling, qint64 number, qint64 numsuba,
                         const QDate& date, Currency amount, qint64 pkemp)
    {
        // 1. The annulled order's positive splits of the commitment, any date.
        std::vector<const Split*> rows;
        for (const Split& s : splitsOf(annulled))
            if (s.pkemp == pkemp && s.valor > Currency())
                rows.push_back(&s);
        if (rows.empty())
            return;
        const Split& first = **std::min_element(rows.begin(), rows.end(), [](const Split* a, const Split* b) {
            return std::tie(a->dtlan, a->id) < std::tie(b->dtlan, b->id);
        });
        const QString kind = first.kind;
        const bool extra = first.tipoOp == u"9";
        const qint64 nempg = kind == u"EX" ? 0 : first.nempg;

        // 2-3. The annulment row: the order's amount from every row, the
        // annulment's amount once.
        Annulment& a = annulmentOf(first.key, extra ? QStringLiteral("0") : QString::number(first.nempg), annulled,
                                   date, app::StrZero(QString::number(number), 3));
        if (a.tipoOp.isEmpty()) {
            a.tipoOp = first.tipoOp;
            a.inscricao = kind == u"EX" ? QStringLiteral("00000000") : first.DATAE.toString(QStringLiteral("ddMMyyyy"));
            a.emissao = first.dtlan;
            a.nomeCredor = first.nomeCredor;
            a.tipoCredor = tipoCredor(first.codtip);
            a.cpfCnpj = first.insmf;
            a.especificacao = first.produ.left(200);
            if (a.especificacao.isEmpty())
                a.especificacao = QStringLiteral(".");
            a.nrExtra = extra ? QString::number(annulled) : QStringLiteral("0");
        }
        // What the order paid up to the month's last day: a payment of a later
        // month is not the month's, and the month's file must read the same
        // when it is made again after the month.
        for (const Split* s : rows)
            if (s->dtlan <= ctx.run().monthEnd)
                a.vlOp += s->valor;
        a.vlAnulado += amount;

        // 4. Settlements: of the annulling order for "OR", of the annulled
        // order for "RE"; "EX", or none found, the placeholder "000".
        Settlement* current = nullptr;
        if (kind == u"OR") {
            std::map<std::pair<qint64, QString>, std::tuple<QString, QDate, Currency>> found;
            for (const Split& s : splitsOf(annulling)) {
                if (s.kind != u"OR" || s.nempg != first.nempg || !inMonth(ctx, s.dtlan) || !s.hasInstallment ||
                    !s.hasPaymentAccount)
                    continue;
                auto& [num, d, v] = found[{s.pkemp, s.liqPkemp + u'.' + s.liqNumsub}];
                num = s.liqPkemp + s.liqNumsub;
                d = s.liqDate;
                v += -s.valor;
            }
            for (const auto& [k, st] : found)
                current = &settlementOf(a, settlementNumber(std::get<0>(st)), std::get<1>(st), std::get<2>(st));
        } else if (kind == u"RE") {
            std::map<std::tuple<QString, QDate, Currency>, Currency> found;
            for (const Split& s : splitsOf(annulled)) {
                if (s.kind != u"RE" || s.nempg != first.nempg || !inMonth(ctx, s.dtlan) || s.valor <= Currency() ||
                    !s.hasInstallment || !s.hasPaymentAccount)
                    continue;
                const QString num = s.liqDate.isValid() && s.liqDate.year() == ctx.run().exercise
                                        ? s.liqPkemp + s.liqNumsub
                                        : (s.liqNumsub.isEmpty() ? QString() : s.pkempr + s.liqNumsub);
                found[{num, s.liqDate, s.liqAmount}] += s.valor;
            }
            const auto registered = m_registered.find({first.nempg, annulled});
            for (const auto& [k, v] : found) {
                QString num = settlementNumber(std::get<0>(k));
                QDate d = std::get<1>(k);
                Currency value = v;
                if (registered != m_registered.end())
                    std::tie(num, d, value) = registered->second;
                current = &settlementOf(a, num, d, value);
            }
        }
        if (current == nullptr) {
            current = &settlementOf(a, QStringLiteral("000"), QDate(), Currency());
            current->anulado = Currency();
        }

        // 5. Movements.
        gatherMovementsA(ctx, a, *current, kind, first, annulled, annulling, numsuba, pkemp);

        // 6. Withholdings of the annulled order.
        const auto withheld = m_withholdings.find({annulled, kind, nempg});
        if (withheld != m_withholdings.end())
            for (const auto& [tipo, valor] : withheld->second)
                current->withholdings[tipo] += valor;
    }

    void gatherMovementsA(WriterContext& ctx, Annulment& a, Settlement& current, const QString& kind,
                          const Split& first, qint64 annulled, qint64 annulling, qint64 numsuba, qint64 pkemp)
    {
        const RunContext& run = ctx.run();
        // The document of the "OR" and "EX" movements: the first split of the
        // annulled order that paid the installment the annulment cancels.
        QString annulledDocument;
        Currency annulledTotal;
        Currency annulledMonthTotal;
        {
            const Split* doc = nullptr;
            for (const Split& s : splitsOf(annulled)) {
                if (s.withholding)
                    continue;
                // Up to the month's last day, as the order's amount.
                if (s.dtlan <= run.monthEnd)
                    annulledTotal += s.valor > Currency() || kind == u"OR" ? s.valor : Currency();
                if (s.valor > Currency() && inMonth(ctx, s.dtlan))
                    annulledMonthTotal += s.valor;
                if (s.numsub == numsuba && (kind == u"EX" || s.pkemp == pkemp) && (!doc || s.id < doc->id))
                    doc = &s;
            }
            if (doc)
                annulledDocument = nrDocumento(QString(), doc->cheqn.value_or(QString()), QString::number(doc->id));
        }

        struct Group
        {
            QString tipoDocumento;
            QString numero;
            QDate emissao;
            Currency associado;
            AccountColumns conta;
            QString fonte;
        };
        std::map<std::tuple<QString, QString, QString, QString, QString, QString, QString, QDate>, Group> groups;
        QHash<QString, Currency> cheques; // the cheque totals of the kind's filter
        const std::vector<Split>& source = kind == u"RE" ? splitsOf(annulled) : splitsOf(annulling);
        for (const Split& s : source) {
            if (s.withholding || !s.hasMovementAccount || s.kind != kind)
                continue;
            bool keep = false;
            if (kind == u"OR")
                keep = s.nempg == first.nempg;
            else if (kind == u"RE")
                keep = s.nempg == first.nempg && inMonth(ctx, s.dtlan) && s.valor > Currency();
            else
                keep = s.pkemp == pkemp && inMonth(ctx, s.dtlan) && s.valor < Currency();
            if (kind != u"RE" && inMonth(ctx, s.dtlan) && (kind == u"EX" || s.nempg == first.nempg) && s.cheqn)
                cheques[*s.cheqn] += s.valor;
            if (!keep)
                continue;
            const AccountColumns conta = accountColumns(run, s.account);
            const QString numero = kind == u"RE" ? nrDocumento(conta.TipoConta, s.cheqn.value_or(QString()),
                                                               QString::number(s.id))
                                                 : annulledDocument;
            const QString tipo = kind != u"RE" && numero.isEmpty() ? QString()
                                                                   : tipoDocumento(conta.TipoConta, s.tipoDocFinan);
            Group& g = groups[{conta.BANCO, conta.AGENCIA, conta.CONTACORRENTE, conta.TipoConta, s.fonte, tipo, numero,
                               s.dtlan}];
            g.tipoDocumento = tipo;
            g.numero = numero;
            g.emissao = s.dtlan;
            g.conta = conta;
            g.fonte = s.fonte;
            // "OR": what the annulling order took back in the month.
            if (kind != u"OR" || inMonth(ctx, s.dtlan))
                g.associado += kind == u"OR" ? -s.valor : s.valor;
        }
        for (const auto& [k, g] : groups) {
            const PaymentDocument doc = splitDocument(g.numero);
            Currency documento = kind == u"RE" ? annulledMonthTotal : annulledTotal;
            if (g.conta.TipoConta.trimmed() == u"3")
                documento = cashTotal(ctx);
            else if (doc.TipoNumDoc == u"C")
                documento = kind == u"RE" ? monthCheque(ctx, doc.item) : abs(cheques.value(doc.item));
            addMovement(ctx, a, current, g.conta, g.fonte, g.tipoDocumento, g.numero, documento, g.emissao,
                        abs(g.associado));
        }
    }

    void addMovement(WriterContext& ctx, const Annulment& a, Settlement& current, const AccountColumns& conta,
                     const QString& fonte, const QString& tipoDocumento, const QString& numero, Currency documento,
                     const QDate& emissao, Currency valor)
    {
        ContaCorrente c;
        VerificaTipoContaCorrente(ctx, c, conta.TipoConta, ctx.run().CodENTIDADE, conta.BANCO, conta.AGENCIA,
                                  conta.CONTACORRENTE);
        // The money of an extra-budget order's annulment (type 9) comes back
        // to the account as the extra-budget annulment file states it, which
        // feeds the cross-check with it already: stated here too, the
        // account's entries would count it twice (the payment-order file
        // keeps the same orders' payments out of it for the same reason).
        if (a.tipoOp != u"9")
            ctx.GravarARQ_FR_Comparativo(c.VarBanco, c.VarAgencia, c.VarContaCor, c.VarDigVerif, c.VarTipoConta, fonte,
                                         QStringLiteral("ENT"), QStringLiteral("AOP"), valor);
        // The document text as stored: its kind and number, without the
        // kind's prefix, so a cash document keeps its fifteen nines.
        const QString stored = splitDocument(numero).NumDoc;
        Movement& m = current.movements[{a.key.CodUnidade, conta.BANCO, conta.AGENCIA, conta.CONTACORRENTE,
                                         conta.TipoConta, numero.isEmpty() ? QString() : stored}];
        if (m.tipoDocumento.isEmpty() && m.anulado == Currency()) {
            m.tipoDocumento = tipoDocumento;
            m.documento = documento;
        }
        m.emissao = emissao;
        m.anulado += valor;
        m.fonte = fonte;
    }

    // ---- source B: devolution commitments

    void gatherSourceB(WriterContext& ctx, const SqlParams& params)
    {
        const RunContext& run = ctx.run();
        // The splits of the annulled commitments, by commitment and order.
        std::map<qint64, std::map<qint64, std::vector<Split>>> paid;
        QHash<qint64, Currency> committed;
        {
            // A payment of a later month is not what the month's devolution
            // annuls: the month's file must read the same when it is made
            // again after the month.
            SqlParams upToMonthEnd = params;
            upToMonthEnd.push_back({QStringLiteral("FIM_MES"), run.monthEnd});
            platform::ClientDataSet& rows = ctx.open(kPagamentosDevolvidos, upToMonthEnd);
            const auto col = [&rows](const char* name) -> const platform::Field& {
                return rows.fieldByName(QString::fromLatin1(name));
            };
            for (; !rows.eof(); rows.next()) {
                Split s;
                s.id = col("ID").asLargeInt();
                s.ordpg = col("ORDPG").asLargeInt();
                s.pkemp = col("PKEMP").asLargeInt();
                s.dtlan = col("DTLAN").asDate();
                s.valor = col("VALOR").asCurrency();
                s.cheqn = optionalText(col("CHEQN"));
                s.tipoDocFinan = textOf(col("TIPODOCFINAN"));
                s.withholding = isWithholding(s.cheqn.value_or(QString()));
                s.nempg = col("NEMPG").asLargeInt();
                s.DATAE = col("DATAE").asDate();
                s.key = currentYearKey(currentAllocationOf(rows), run.organ, run.unit);
                s.nomeCredor = textOf(col("NOME_CREDOR")).trimmed().left(50);
                s.codtip = col("CODTIP").isNull() ? QVariant() : QVariant(textOf(col("CODTIP")));
                s.insmf = textOf(col("INSMF"));
                s.produ = textOf(col("PRODU_OP"));
                s.liqPkemp = textOf(col("LIQ_PKEMP"));
                s.liqNumsub = textOf(col("LIQ_NUMSUB"));
                s.liqDate = col("LIQ_DATAE").asDate();
                s.hasMovementAccount = !col("CONTA_MOV").isNull();
                s.account = {textOf(col("CLASSPI")),        optionalText(col("BANCO")),
                             optionalText(col("AGENCIA")),  optionalText(col("AGENCIA_XML")),
                             optionalText(col("CONTA_MOV")), optionalText(col("CONTA_XML")),
                             optionalText(col("DV_CONTA_XML"))};
                s.fonte = textOf(col("FONGRUPO")) + textOf(col("FONCODIGO")) + textOf(col("VINGRUPO"));
                s.orderDate = col("DATA_ORDEM").asDate();
                committed[s.pkemp] = col("VADEM_EMPENHO").asCurrency();
                paid[s.pkemp][s.ordpg].push_back(s);
            }
        }

        platform::ClientDataSet& rows = ctx.open(kDevolucoes, params);
        ctx.setProgressTotal(rows.recordCount());
        for (; !rows.eof(); rows.next()) {
            const qint64 annulledCommitment = rows.fieldByName(QStringLiteral("PKEMPA")).asLargeInt();
            const Currency amount = rows.fieldByName(QStringLiteral("VLANULADOOP")).asCurrency();
            const QDate date = rows.fieldByName(QStringLiteral("DTANULACAO")).asDate();
            const auto orders = paid.find(annulledCommitment);
            if (orders != paid.end()) {
                // The annulled amount spread over the orders in number order.
                std::vector<Currency> paidByOrder;
                for (const auto& [ordpg, splits] : orders->second) {
                    Currency total;
                    for (const Split& s : splits)
                        total += s.valor;
                    paidByOrder.push_back(total);
                }
                const std::vector<Currency> shares = spread(amount, paidByOrder);
                std::size_t i = 0;
                for (const auto& [ordpg, splits] : orders->second) {
                    gatherDevolution(ctx, splits, date, shares[i], paidByOrder[i], committed.value(annulledCommitment));
                    ++i;
                }
            }
            ctx.step();
        }
    }

    void gatherDevolution(WriterContext& ctx, const std::vector<Split>& splits, const QDate& date, Currency share,
                          Currency orderValue, Currency committedValue)
    {
        const RunContext& run = ctx.run();
        const Split& first = splits.front();
        Annulment& a = annulmentOf(first.key, QString::number(first.nempg), first.ordpg, date, QStringLiteral("001"));
        a.vlAnulado += share;
        a.tipoOp = QStringLiteral("2");
        a.inscricao = first.DATAE.toString(QStringLiteral("ddMMyyyy"));
        a.emissao = first.orderDate;
        a.vlOp = orderValue;
        a.nomeCredor = first.nomeCredor;
        a.tipoCredor = tipoCredor(first.codtip);
        a.cpfCnpj = first.insmf;
        a.especificacao = first.produ.left(200);
        if (a.especificacao.isEmpty())
            a.especificacao = QStringLiteral(".");
        a.nrExtra = QStringLiteral("0");

        // Settlements the order paid, the order's share spread over them by what it paid of each.
        std::map<std::pair<QString, QDate>, Currency> settled;
        for (const Split& s : splits)
            if (!s.liqPkemp.isEmpty())
                settled[{s.liqPkemp + s.liqNumsub, s.liqDate}] += s.valor;
        Settlement* current = nullptr;
        if (settled.empty()) {
            current = &settlementOf(a, QStringLiteral("000"), QDate(), Currency());
            current->anulado = Currency();
        } else {
            std::vector<Currency> parts;
            for (const auto& [k, v] : settled)
                parts.push_back(v);
            const std::vector<Currency> shares = spread(share, parts);
            std::size_t i = 0;
            for (const auto& [k, v] : settled)
                current = &settlementOf(a, settlementNumber(k.first), k.second, shares[i++]);
        }

        // Movements: the order's own splits of the annulled commitment, the
        // share spread over them by what each movement paid.
        struct Group
        {
            AccountColumns conta;
            QString fonte;
            QString tipo;
            QString numero;
            QDate emissao;
            Currency paid;
            Currency documento;
        };
        std::map<std::tuple<QString, QString, QString, QString, QString, QString, QString, QDate>, Group> groups;
        for (const Split& s : splits) {
            if (s.withholding || !s.hasMovementAccount)
                continue;
            const AccountColumns conta = accountColumns(run, s.account);
            const QString numero = nrDocumento(conta.TipoConta, s.cheqn.value_or(QString()), QString::number(s.id));
            const QString tipo = tipoDocumento(conta.TipoConta, s.tipoDocFinan);
            Group& g = groups[{conta.BANCO, conta.AGENCIA, conta.CONTACORRENTE, conta.TipoConta, s.fonte, tipo, numero,
                               s.dtlan}];
            g.conta = conta;
            g.fonte = s.fonte;
            g.tipo = tipo;
            g.numero = numero;
            g.emissao = s.dtlan;
            g.paid += s.valor;
            if (conta.TipoConta.trimmed() == u"3") {
                g.documento = cashTotal(ctx);
            } else if (s.cheqn) {
                Currency cheque;
                for (const Split& o : splits)
                    if (o.cheqn == s.cheqn)
                        cheque += o.valor;
                g.documento = cheque;
            } else {
                g.documento = committedValue;
            }
        }
        std::vector<Currency> parts;
        for (const auto& [k, g] : groups)
            parts.push_back(g.paid);
        const std::vector<Currency> shares = spread(share, parts);
        std::size_t i = 0;
        for (const auto& [k, g] : groups)
            addMovement(ctx, a, *current, g.conta, g.fonte, g.tipo, g.numero, g.documento, g.emissao, shares[i++]);
    }

    // ---- the scratch tables

    Annulment& annulmentOf(const BudgetKey& key, const QString& numEmp, qint64 nroOp, const QDate& date,
                           const QString& nrAnulacao)
    {
        const AnnulmentIndex index{key.formatted(), app::StrZero(numEmp, 6) + app::StrZero(QString::number(nroOp), 6),
                                   date.toString(QStringLiteral("yyyyMMdd")), nrAnulacao};
        auto [it, inserted] = m_annulments.try_emplace(index);
        if (inserted) {
            it->second.key = key;
            it->second.numEmp = numEmp;
            it->second.nroOp = nroOp;
            it->second.dtAnulacao = date;
            it->second.nrAnulacao = nrAnulacao;
        }
        return it->second;
    }

    Settlement& settlementOf(Annulment& a, const QString& number, const QDate& date, Currency amount)
    {
        Settlement& s = a.settlements[{number, date.toString(QStringLiteral("yyyyMMdd"))}];
        s.number = number;
        s.date = date;
        s.anulado += amount;
        return s;
    }

    // ---- writing

    void writeFile(WriterContext& ctx)
    {
        for (const auto& [index, a] : m_annulments) {
            RecordValues key;
            key.key(a.key).add({a.numEmp, QString::number(a.nroOp), a.dtAnulacao, a.nrAnulacao});
            RecordValues r10 = key;
            r10.add({a.tipoOp, a.inscricao, a.emissao, a.vlOp, a.vlAnulado, a.nomeCredor, a.tipoCredor, a.cpfCnpj,
                     a.especificacao, a.nrExtra});
            ctx.write(kRegistro10, r10);
            for (const auto& [k, s] : a.settlements) {
                if (s.number != u"000") {
                    RecordValues r11 = key;
                    r11.add({s.number, s.date, s.anulado});
                    ctx.write(kRegistro11, r11);
                }
                for (const auto& [mk, m] : s.movements) {
                    RecordValues account = key;
                    account.add({std::get<0>(mk), std::get<1>(mk), std::get<2>(mk), app::OnlyDigit(std::get<3>(mk)),
                                 std::get<4>(mk), std::get<5>(mk)});
                    RecordValues r12 = account;
                    r12.add({m.tipoDocumento, m.documento, m.emissao, m.anulado});
                    ctx.write(kRegistro12, r12);
                    RecordValues r13 = account;
                    r13.add({m.fonte, m.anulado});
                    ctx.write(kRegistro13, r13);
                }
                for (const auto& [tipo, valor] : s.withholdings) {
                    RecordValues r14 = key;
                    r14.add({tipo, valor, QStringLiteral("0")});
                    ctx.write(kRegistro14, r14);
                }
            }
        }
    }

    SqlParams m_params;
    std::optional<Currency> m_cashTotal;
    QHash<QString, Currency> m_monthCheques;
    std::map<std::pair<qint64, qint64>, std::tuple<QString, QDate, Currency>> m_registered;
    QHash<qint64, std::vector<Split>> m_splitsOfOrder;
    std::map<std::tuple<qint64, QString, qint64>, std::map<QString, Currency>> m_withholdings;
    std::map<AnnulmentIndex, Annulment> m_annulments;
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_AOP()
{
    return std::make_unique<AopWriter>();
}

} // namespace generation::writers
