#include "app/Funcoes.h"
#include "generation/ContaBancaria.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/AccountColumns.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/monthly/ExtraBudget.h"
#include "generation/monthly/ReplacementNumbers.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <vector>

// File EXT: the month's extra-budget receipts and payments of the entity
// (record 10), the bank accounts the money moved through (record 11) and the
// resource sources of each movement (record 12).
namespace generation::writers {

namespace {

using namespace layout;

// The identification of the entry that begins every record.
constexpr std::array<LayoutField, 7> kEntrada = {
    digits("Código do Órgão", 2),           digits("Código da Unidade", 2),
    digits("Categoria", 1),                 text("Tipo do Lançamento Extra", 2),
    text("SubTipo do Lançamento Extra", 3), text("Desdobramento do Subtipo", 3),
    digits("Número da Extra Orçamentária", 6),
};
// The account of a movement.
constexpr std::array<LayoutField, 6> kConta = {
    digits("Código da Unidade Financeira", 2), digits("Código do Banco", 3), digits("Código da Agência", 4),
    digits("Número da Conta Corrente", 12),    text("Dígito Verificador", 1), digits("Tipo de Conta", 2),
};

constexpr auto kRegistro10 =
    layoutOf(90, "10 - Detalhamento das Extra Orçamentárias (exclusive Restos a Pagar e Despesas a Pagar)",
             joinFields(std::array{fixed("10")}, kEntrada,
                        std::array{text("Descrição da Extra Orçamentária", 50), amount("Valor do Lançamento", 13)}));
constexpr auto kRegistro11 =
    layoutOf(90, "11 – Movimentação Financeira das Receitas e Despesas Extra orçamentárias",
             joinFields(std::array{fixed("11")}, kEntrada, kConta,
                        std::array{amount("Valor da Movimentação", 13), blanks(26)}));
constexpr auto kRegistro12 =
    layoutOf(90, "12 – Detalhamento da Fonte de Recursos das Receitas e Despesas",
             joinFields(std::array{fixed("12")}, kEntrada, kConta,
                        std::array{digits("Código da Fonte de Recursos", 6), amount("Valor da Fonte", 13), blanks(20)}));

// The extra-budget sheet of an entry, its court type and the description the
// option chooses (0 the detail's, 1 the entry's own history, 2 the sheet's),
// computed per row so that the month's entries group by it.
#define QV_EXT_TIPO "TE.CODTIPO, TE.CODSUBTIPO, TE.CODDESDSUBTIPO, "
#define QV_EXT_DESCRICAO(historico)                                                                                   \
    "SUBSTRING(CASE CAST(:DESCRICAO AS INTEGER) WHEN 0 THEN TE.DESCR_DESDOBRA WHEN 1 THEN " historico                \
    " ELSE EX.DESCRICAO END FROM 1 FOR 250) AS DESCEXTRAORC, "
// The month's entries on the entity's extra-budget sheets.
// They start from the entity's few extra-budget sheets and reach each one's
// entries of the period by its key and date, instead of reading the period's
// entries of every sheet. The outer joins fix that order (the database would
// otherwise start from the period's entries of every entity); the conditions
// on the entries keep only the rows found, as inner joins would.
#define QV_EXT_RECEITAS_FROM                                                                                          \
    "FROM RECDIS D LEFT JOIN RECEIT R ON R.FICHA = D.FICHA JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "              \
    "JOIN EXTRA EX ON EX.EXTRA = D.FICHA_EXTRA AND EX.EMPRESA = D.EMPRESA "                                          \
    "LEFT JOIN TIPO_EXTRA TE ON TE.CODIGO = EX.COD_TIPOEXTRA "
#define QV_EXT_RECEITAS_WHERE                                                                                         \
    "WHERE D.EXTRA = 'S' AND D.EMPRESA = :EMPRESA AND T.EMPRESA = :EMPRESA AND R.VAREC > 0 "                        \
    "AND R.DTREC BETWEEN :DIA_INICIAL AND :DIA_FINAL "
#define QV_EXT_DESPESAS_FROM                                                                                          \
    "FROM DESDIS D LEFT JOIN DESPES P ON P.FICHA = D.FICHA LEFT JOIN RATEIO_PAGAMENTO A ON A.PKEMP = P.PKEMP "       \
    "JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA "                                                                    \
    "JOIN EXTRA EX ON EX.EXTRA = D.FICHA_EXTRA AND EX.EMPRESA = D.EMPRESA "                                          \
    "LEFT JOIN TIPO_EXTRA TE ON TE.CODIGO = EX.COD_TIPOEXTRA "
#define QV_EXT_DESPESAS_WHERE                                                                                         \
    "WHERE D.EXTRA = 'S' AND A.VALOR > 0 AND D.EMPRESA = :EMPRESA AND T.EMPRESA = :EMPRESA "                        \
    "AND A.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL "                                                               \
    "AND (A.CHEQN IS NULL OR A.CHEQN <> 'DESCONTO') "
#define QV_EXT_FORA_RESTOS "AND COALESCE(EX.BALCO, '') NOT STARTING WITH '3211' "

// Receipts: one row per revenue entry on an extra-budget sheet (remainders
// left out), in the order of the sheet.
constexpr WriterQuery kReceitas{
    "receitas",
    "SELECT X.NLANC, X.FICHA, X.BALCO, X.DESCEXTRAORC, X.CODTIPO, X.CODSUBTIPO, X.CODDESDSUBTIPO, "
    "SUM(X.VAREC) AS VLLANCAMENTO FROM (SELECT R.NLANC, R.FICHA, EX.BALCO, " QV_EXT_DESCRICAO("R.HISTO") QV_EXT_TIPO
    "R.VAREC " QV_EXT_RECEITAS_FROM QV_EXT_RECEITAS_WHERE QV_EXT_FORA_RESTOS ") X "
    "GROUP BY X.FICHA, X.BALCO, X.NLANC, X.DESCEXTRAORC, X.CODTIPO, X.CODSUBTIPO, X.CODDESDSUBTIPO "
    "ORDER BY X.FICHA, X.BALCO, X.NLANC"};

// The month's deposits of every receipt, by entry: the entry's own account
// when it came through a credit order or a transfer (history given, discounts
// left out), and the credit order numbered as the entry that deposited
// revenue; per account and source, each kind grouped on its own. A credit
// order reaches its entity only through its account's detail, and only those
// numbered as one of the month's receipts are ever written, so they are
// reached from the receipts by their number (the database would otherwise
// read the period's credit orders of every kind and entity); the outer joins
// fix that order, and the conditions on the orders keep only the rows found,
// as inner joins would.
#define QV_EXT_MOVIMENTOS_RECEITAS(CONTA)                                                                             \
    "SELECT X.NLANC, X.ORIGEM, X.EMPRESA, X.BANCO, X.AGENCIA, X.CONTACORRENTE, X.TIPOCONTA, X.FONTERECURSO, "        \
    "SUM(X.VALOR) AS VLRECOLHIMENTO FROM ("                                                                          \
    "SELECT R.NLANC, 1 AS ORIGEM, T.EMPRESA, " CONTA                                                                  \
    "L.FONGRUPO || L.FONCODIGO || L.VINGRUPO AS FONTERECURSO, R.VAREC AS VALOR " QV_EXT_RECEITAS_FROM               \
    "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = R.CONTAD LEFT JOIN DESCON H ON H.CONTA = L.CONTA "                     \
    QV_EXT_RECEITAS_WHERE "AND (R.ORDCRE IS NOT NULL OR R.TRANSFENTIDADE IS NOT NULL) "                              \
    "AND COALESCE(R.HISTO, '') <> '' AND R.HISTO NOT STARTING WITH 'Receita Desc.' "                                 \
    "UNION ALL "                                                                                                      \
    "SELECT O.ORDCRE, 2, H.EMPRESA, " CONTA "L.FONGRUPO || L.FONCODIGO || L.VINGRUPO, O.VALOR " QV_EXT_RECEITAS_FROM \
    "LEFT JOIN ORDCRE O ON O.ORDCRE = R.NLANC "                                                                       \
    "LEFT JOIN DESCON_DETALHE L ON L.CONTAD = O.CONTAD LEFT JOIN DESCON H ON H.CONTA = L.CONTA "                     \
    QV_EXT_RECEITAS_WHERE "AND H.EMPRESA = :EMPRESA AND O.VALOR > 0 AND O.DTLAN BETWEEN :DIA_INICIAL AND :DIA_FINAL " \
    "AND O.NOME = 'Depósito de receita nesta data') X "                                                              \
    "GROUP BY X.NLANC, X.ORIGEM, X.EMPRESA, X.BANCO, X.AGENCIA, X.CONTACORRENTE, X.TIPOCONTA, X.FONTERECURSO "      \
    "ORDER BY X.NLANC, X.EMPRESA, X.BANCO, X.AGENCIA, X.CONTACORRENTE, X.TIPOCONTA, X.FONTERECURSO, X.ORIGEM"
constexpr AccountQuerySpellings kMovimentosReceitas{
    {"movimentos_receitas", QV_EXT_MOVIMENTOS_RECEITAS(QV_CONTA_H_PROPRIA)},
    {"movimentos_receitas", QV_EXT_MOVIMENTOS_RECEITAS(QV_CONTA_H_TCE)},
};

// Payments: one row per order, sheet, date (and description) on an
// extra-budget sheet (remainders left out), the amount with the discount and
// the amount paid on its own (the replacement numbers are registered by it).
constexpr WriterQuery kDespesas{
    "despesas",
    "SELECT X.ORDPG, X.FICHA, X.BALCO, X.DTLAN, X.DESCEXTRAORC, X.CODTIPO, X.CODSUBTIPO, X.CODDESDSUBTIPO, "
    "SUM(X.VALOR) AS VALOR, SUM(X.VALOR + X.DESCO) AS VLLANCAMENTO FROM (SELECT A.ORDPG, P.FICHA, EX.BALCO, A.DTLAN, "
    QV_EXT_DESCRICAO("P.PRODU") QV_EXT_TIPO "A.VALOR, COALESCE(A.DESCO, 0) AS DESCO " QV_EXT_DESPESAS_FROM
    QV_EXT_DESPESAS_WHERE QV_EXT_FORA_RESTOS ") X "
    "GROUP BY X.FICHA, X.BALCO, X.ORDPG, X.DTLAN, X.DESCEXTRAORC, X.CODTIPO, X.CODSUBTIPO, X.CODDESDSUBTIPO "
    "ORDER BY X.FICHA, X.BALCO, X.ORDPG, X.DTLAN, X.DESCEXTRAORC"};

// The month's payment movements by order, sheet, date and description: per
// account (its code) and source, without the discount. A split without an
// account detail moved no money through an account.
#define QV_EXT_MOVIMENTOS_DESPESAS(CONTA)                                                                             \
    "SELECT X.ORDPG, X.FICHA, X.DTLAN, X.DESCEXTRAORC, X.EMPRESA, X.BANCO, X.AGENCIA, X.CONTACORRENTE, X.TIPOCONTA, " \
    "X.CONTA, X.FONTERECURSO, SUM(X.VALOR) AS VLRECOLHIMENTO FROM (SELECT A.ORDPG, P.FICHA, A.DTLAN, "              \
    QV_EXT_DESCRICAO("P.PRODU") "T.EMPRESA, " CONTA                                                                  \
    "H.CONTA, L.FONGRUPO || L.FONCODIGO || L.VINGRUPO AS FONTERECURSO, A.VALOR " QV_EXT_DESPESAS_FROM                \
    "JOIN DESCON_DETALHE L ON L.CONTAD = A.CONTAD LEFT JOIN DESCON H ON H.CONTA = L.CONTA "                     \
    QV_EXT_DESPESAS_WHERE ") X "                                                                                     \
    "GROUP BY X.ORDPG, X.FICHA, X.DTLAN, X.DESCEXTRAORC, X.EMPRESA, X.BANCO, X.AGENCIA, X.CONTACORRENTE, "           \
    "X.TIPOCONTA, X.CONTA, X.FONTERECURSO "                                                                          \
    "ORDER BY X.ORDPG, X.FICHA, X.DTLAN, X.DESCEXTRAORC, X.EMPRESA, X.BANCO, X.AGENCIA, X.CONTACORRENTE, "           \
    "X.TIPOCONTA, X.CONTA, X.FONTERECURSO"
constexpr AccountQuerySpellings kMovimentosDespesas{
    {"movimentos_despesas", QV_EXT_MOVIMENTOS_DESPESAS(QV_CONTA_H_PROPRIA)},
    {"movimentos_despesas", QV_EXT_MOVIMENTOS_DESPESAS(QV_CONTA_H_TCE)},
};

// One movement row: an account and a source.
struct Movimento
{
    QString empresa;
    QString banco;
    QString agencia;
    QString contaCorrente;
    QString tipoConta;
    QString conta; // the account's code (payments); grouped into one record 11
    bool semConta = false;
    QString fonte;
    platform::Currency valor;
};

Movimento movimentoOf(const platform::ClientDataSet& rows, bool despesas)
{
    const auto col = [&rows](const char* name) -> const platform::Field& {
        return rows.fieldByName(QString::fromLatin1(name));
    };
    Movimento m;
    m.empresa = textOf(col("EMPRESA")).trimmed();
    m.banco = textOf(col("BANCO"));
    m.agencia = textOf(col("AGENCIA"));
    m.contaCorrente = textOf(col("CONTACORRENTE"));
    m.tipoConta = textOf(col("TIPOCONTA")).trimmed();
    if (despesas) {
        m.semConta = col("CONTA").isNull();
        m.conta = textOf(col("CONTA"));
    }
    m.fonte = textOf(col("FONTERECURSO"));
    m.valor = col("VLRECOLHIMENTO").asCurrency();
    return m;
}

QString keyOfPayment(const QString& ordpg, const QString& ficha, const QDate& dtlan, const QString& descricao)
{
    return ordpg + u'|' + ficha + u'|' + dtlan.toString(Qt::ISODate) + u'|' + descricao;
}

const QString kRegistro11Receitas = QStringLiteral("11 – Movimentação Financeira das Receitas Extra orçamentárias");
const QString kRegistro12ChecksReceitas = QStringLiteral("12 – Detalhamento da Fonte de Recursos das Receitas");
const QString kRegistro12Despesas = QStringLiteral("12 – Detalhamento da Fonte de Recursos das Despesas");
const QString kRegistro12Ambas = QStringLiteral("12 – Detalhamento da Fonte de Recursos das Receitas e Despesas");

class ExtWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        m_params = {{QStringLiteral("EMPRESA"), run.entity},
                    {QStringLiteral("DIA_INICIAL"), run.firstDayOfRun()},
                    {QStringLiteral("DIA_FINAL"), run.lastDayOfRun()}};
        m_comDescricao = m_params;
        m_comDescricao.emplace_back(QStringLiteral("DESCRICAO"), run.options.descrExtra);
        receitas(ctx);
        despesas(ctx);
    }

private:
    // The identification of an entry, its record 10 checked and written.
    struct Entrada
    {
        QString categoria;
        QString ficha;
        ExtraBudgetClass tipo;
        QString numero;
    };

    std::vector<FieldValue> head(const WriterContext& ctx, const Entrada& e) const
    {
        return {ctx.run().organ, ctx.run().unit, e.categoria, e.tipo.tipoLancamento, e.tipo.subTipo,
                e.tipo.desdobraSubTipo, e.numero};
    }

    // Classification, organ and description checks of a record 10.
    Entrada checked(WriterContext& ctx, const platform::ClientDataSet& rows, const QString& categoria,
                    ExtraBudgetWording wording, const QString& descricao) const
    {
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        Entrada e;
        e.categoria = categoria;
        e.ficha = textOf(col("FICHA")).trimmed();
        const ExtraBudgetClassification c = classifyExtraBudget(
            textOf(col("CODTIPO")).trimmed(), textOf(col("CODSUBTIPO")).trimmed(),
            textOf(col("CODDESDSUBTIPO")).trimmed(), e.ficha, wording);
        reportExtraBudgetIssues(ctx, c.issues);
        e.tipo = c.accepted;
        if (app::Empty(ctx.run().organ))
            ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                      menu::EntidadeOrgao);
        if (descricao.trimmed().isEmpty()) {
            if (ctx.run().options.descrExtra == 0)
                ctx.error(QStringLiteral("Descrição do Desdobramento do Subtipo"),
                          QStringLiteral("A Descrição do Desdobramento de Subtipo do Lançamento precisa ser informado."),
                          extraBudgetSheetPath(menu::TipoDeFichaExtra, e.ficha));
            else
                ctx.error(QStringLiteral("Descrição da Ficha Extra"),
                          QStringLiteral("A Descrição da Ficha Extra do Lançamento precisa ser informado."),
                          extraBudgetSheetPath(menu::FichasExtras, e.ficha));
        }
        return e;
    }

    static ContaCorrente contaDe(WriterContext& ctx, const Movimento& m)
    {
        return contaDoMovimento(ctx, m.tipoConta, m.empresa, m.banco, m.agencia, m.contaCorrente);
    }

    void writeConta(WriterContext& ctx, const Entrada& e, const ContaCorrente& c, platform::Currency valor)
    {
        RecordValues r11;
        for (const FieldValue& v : head(ctx, e))
            r11 << v;
        r11.add({ctx.run().unit, c.VarBanco, c.VarAgencia, c.VarContaCor, c.VarDigVerif, c.VarTipoConta, valor});
        ctx.write(kRegistro11, r11);
    }

    void writeFonte(WriterContext& ctx, const Entrada& e, const ContaCorrente& c, const QString& fonte,
                    platform::Currency valor, const QString& direcao)
    {
        checkExtraBudgetSource(ctx, fonte);
        ctx.GravarARQ_FR_Comparativo(c.VarBanco, c.VarAgencia, c.VarContaCor, c.VarDigVerif, c.VarTipoConta, fonte,
                                     direcao, QStringLiteral("EXT"), valor);
        RecordValues r12;
        for (const FieldValue& v : head(ctx, e))
            r12 << v;
        r12.add({ctx.run().unit, c.VarBanco, c.VarAgencia, c.VarContaCor, c.VarDigVerif, c.VarTipoConta, fonte,
                 valor});
        ctx.write(kRegistro12, r12);
    }

    void receitas(WriterContext& ctx)
    {
        // The deposits of the month's receipts, read once and kept by entry.
        QHash<QString, std::vector<Movimento>> depositos;
        platform::ClientDataSet& moves = ctx.open(kMovimentosReceitas.of(ctx.run()), m_params);
        for (; !moves.eof(); moves.next())
            depositos[textOf(moves.fieldByName(QStringLiteral("NLANC"))).trimmed()].push_back(
                movimentoOf(moves, false));

        platform::ClientDataSet& rows = ctx.open(kRegistro10, kReceitas, m_comDescricao);
        const platform::Field& nlanc = rows.fieldByName(QStringLiteral("NLANC"));
        const platform::Field& descr = rows.fieldByName(QStringLiteral("DESCEXTRAORC"));
        const platform::Field& valor = rows.fieldByName(QStringLiteral("VLLANCAMENTO"));
        while (!rows.eof()) {
            ctx.beginRecordType(kRegistro10);
            const QString descricao = app::TiraEnter(textOf(descr)).left(50);
            Entrada e = checked(ctx, rows, QStringLiteral("0"), ExtraBudgetWording::ExtReceipts, descricao);
            e.numero = textOf(nlanc).trimmed();
            writeRecord10(ctx, e, descricao, valor.asCurrency());

            for (const Movimento& m : depositos.value(e.numero)) {
                ctx.beginRecordType(kRegistro11Receitas);
                const ContaCorrente c = contaDe(ctx, m);
                writeConta(ctx, e, c, m.valor);
                ctx.beginRecordType(kRegistro12ChecksReceitas);
                writeFonte(ctx, e, c, m.fonte, m.valor, QStringLiteral("ENT"));
            }
            ctx.next(rows);
        }
    }

    void despesas(WriterContext& ctx)
    {
        const ReplacementNumbers substitutos = ReplacementNumbers::read(ctx);
        // The movements of the month's payments, read once and kept by the
        // columns of their record 10.
        QHash<QString, std::vector<Movimento>> movimentos;
        platform::ClientDataSet& moves = ctx.open(kMovimentosDespesas.of(ctx.run()), m_comDescricao);
        for (; !moves.eof(); moves.next())
            movimentos[keyOfPayment(textOf(moves.fieldByName(QStringLiteral("ORDPG"))).trimmed(),
                                    textOf(moves.fieldByName(QStringLiteral("FICHA"))).trimmed(),
                                    moves.fieldByName(QStringLiteral("DTLAN")).asDate(),
                                    textOf(moves.fieldByName(QStringLiteral("DESCEXTRAORC"))))]
                .push_back(movimentoOf(moves, true));

        platform::ClientDataSet& rows = ctx.open(kRegistro10, kDespesas, m_comDescricao);
        const platform::Field& ordpg = rows.fieldByName(QStringLiteral("ORDPG"));
        const platform::Field& dtlan = rows.fieldByName(QStringLiteral("DTLAN"));
        const platform::Field& descr = rows.fieldByName(QStringLiteral("DESCEXTRAORC"));
        const platform::Field& pago = rows.fieldByName(QStringLiteral("VALOR"));
        const platform::Field& valor = rows.fieldByName(QStringLiteral("VLLANCAMENTO"));
        const platform::Field& codtipo = rows.fieldByName(QStringLiteral("CODTIPO"));
        while (!rows.eof()) {
            ctx.beginRecordType(kRegistro10);
            const QString descricao = app::TiraEnter(textOf(descr)).left(50);
            Entrada e = checked(ctx, rows, QStringLiteral("1"), ExtraBudgetWording::ExtPayments, descricao);
            // The number registered for the order, date and amount paid (the
            // registry keeps the amount without the discount), else the order's.
            const QString ordem = textOf(ordpg).trimmed();
            const QDate data = dtlan.asDate();
            e.numero = substitutos.find(ordpg.asLargeInt(), data, pago.asCurrency()).value_or(ordem);
            writeRecord10(ctx, e, descricao, valor.asCurrency());

            const std::vector<Movimento> doPagamento =
                movimentos.value(keyOfPayment(ordem, e.ficha, data, textOf(descr)));
            const QString tipo = app::StrZero(textOf(codtipo), 2);
            if (doPagamento.empty() && (tipo == u"01" || tipo == u"04"))
                ctx.error(QStringLiteral("Movimentação Financeira (Reg.11)"),
                          QStringLiteral("Este registro é obrigatório para a Categoria = \"1\" (Despesa) e Tipo "
                                         "Lançamento = \"01\" (Depósitos e Consignações) ou \"04\" (Transferências "
                                         "Financeiras). PKEMP/Ficha Extra: ") +
                              ordem + u'/' + e.ficha,
                          QString());

            // One record 11 per account (its code), followed by its sources.
            for (std::size_t i = 0; i < doPagamento.size();) {
                std::size_t end = i;
                platform::Currency total;
                while (end < doPagamento.size() && sameAccount(doPagamento[i], doPagamento[end]))
                    total += doPagamento[end++].valor;
                ctx.beginRecordType(kRegistro11);
                writeConta(ctx, e, contaDe(ctx, doPagamento[i]), total);
                if (!doPagamento[i].semConta) {
                    for (; i < end; ++i) {
                        ctx.beginRecordType(kRegistro12Ambas);
                        const ContaCorrente c = contaDe(ctx, doPagamento[i]);
                        ctx.beginRecordType(kRegistro12Despesas);
                        writeFonte(ctx, e, c, doPagamento[i].fonte, doPagamento[i].valor, QStringLiteral("SAI"));
                    }
                }
                i = end;
            }
            ctx.next(rows);
        }
    }

    static bool sameAccount(const Movimento& a, const Movimento& b)
    {
        return a.empresa == b.empresa && a.banco == b.banco && a.agencia == b.agencia &&
               a.contaCorrente == b.contaCorrente && a.tipoConta == b.tipoConta && a.conta == b.conta &&
               a.semConta == b.semConta;
    }

    void writeRecord10(WriterContext& ctx, const Entrada& e, const QString& descricao, platform::Currency valor)
    {
        RecordValues r10;
        for (const FieldValue& v : head(ctx, e))
            r10 << v;
        r10.add({descricao, valor});
        ctx.write(kRegistro10, r10);
    }

    SqlParams m_params;
    SqlParams m_comDescricao; // with the description option
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_EXT()
{
    return std::make_unique<ExtWriter>();
}

} // namespace generation::writers
