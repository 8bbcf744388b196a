#include "app/Funcoes.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/SaldosBalancete.h"
#include "generation/monthly/Treasury.h"
#include "generation/writers/Writers.h"

#include <QHash>

// The bank and cash accounts of the entity (CTB + MesAno), the last file of
// the month: per account its opening balance, entries, exits and final
// balance (record 10), the same per resource source (record 11, which the
// next exercise reads back by position: its final balance is 17 wide), then
// the balance summaries (records 90 and 91). Records 11 feed the cross-check
// (column "CTB").
//
// The amounts come from the cash book (ORDCAI) in passes: the year-start
// balances (the summaries only), the opening balance, the month's entries and
// exits, then the transfers that the transfer files report otherwise: those
// inside one account with one source are taken out of its entries and exits,
// and those between two accounts with a change of source pass through the
// destination source of the origin account (TRB and TFR report them so).
namespace generation::writers {

namespace {

using namespace generation::layout;
using platform::Currency;

constexpr auto kRegistro10 = recordLayout(
    96, "10 – Conta Bancária",
    {fixed("10"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Banco", 3),
     digits("Agência", 4), digits("Conta Corrente", 12), text("Dígito Verificador", 1), digits("Tipo de Conta", 2),
     amount("Saldo Inicial", 13), amount("Valor das Entradas", 13), amount("Valor das Saídas", 13),
     amount("Saldo Final", 13), blanks(10)});

constexpr auto kRegistro11 = recordLayout(
    96, "11 – Conta Bancária/Caixa Destino",
    {fixed("11"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Banco", 3),
     digits("Agência", 4), digits("Conta Corrente", 12), text("Dígito Verificador", 1), digits("Tipo de Conta", 2),
     digits("Fonte de Recurso", 6), amount("Saldo Inicial", 13), amount("Valor das Entradas", 13),
     amount("Valor das Saídas", 13), amount("Saldo Final", 17)});

// The cash book by account and source. Every pass finds a movement's account
// through its detail, so that a movement counts in one account in every pass.
// Each pass starts from the entity's accounts (`DESCON (EMPRESA)`) and reaches
// their details' movements of the period by `ORDCAI (CONTAD, DTLAN)`: another
// entity's cash book is never read. The details and movements are outer
// joins, whose order the database keeps whatever its statistics say; the
// condition on the movement keeps only the movements found, as inner joins
// would.
// Pass 0: the balances up to and including 1 January, closed accounts too.
constexpr WriterQuery kSaldosAnoAnterior{
    "saldosAnoAnterior",
    "SELECT D.EMPRESA, D.CONTA, D.AGENCIA, D.BANCO, D.AGENCIA_XML, D.CONTA_XML, D.DV_CONTA_XML, D.CLASSPI, "
    "D.BALCO_TCE, DL.FONGRUPO || DL.FONCODIGO || DL.VINGRUPO AS CODFONTERECURSO, "
    "COALESCE(SUM(CAST(CAI.CREDI AS NUMERIC(14,2))), 0) - COALESCE(SUM(CAST(CAI.DEBIT AS NUMERIC(14,2))), 0) "
    "AS SALDOINICIAL "
    "FROM DESCON D LEFT JOIN DESCON_DETALHE DL ON DL.CONTA = D.CONTA "
    "LEFT JOIN ORDCAI CAI ON CAI.CONTAD = DL.CONTAD AND CAI.DTLAN <= :DATA "
    "WHERE D.EMPRESA = :EMPRESA AND CAI.ORDCAI IS NOT NULL "
    "GROUP BY D.EMPRESA, D.CONTA, D.AGENCIA, D.BANCO, D.AGENCIA_XML, D.CONTA_XML, D.DV_CONTA_XML, D.CLASSPI, "
    "D.BALCO_TCE, DL.FONGRUPO, DL.FONCODIGO, DL.VINGRUPO "
    "ORDER BY D.DV_CONTA_XML, D.CLASSPI, D.CONTA, DL.FONGRUPO, DL.FONCODIGO, DL.VINGRUPO"};

// Pass 1: the balances before the period of the accounts open at its start.
constexpr WriterQuery kSaldosIniciais{
    "saldosIniciais",
    "SELECT D.EMPRESA, D.CONTA, D.AGENCIA, D.BANCO, D.AGENCIA_XML, D.CONTA_XML, D.DV_CONTA_XML, D.CLASSPI, "
    "D.BALCO_TCE, DL.FONGRUPO || DL.FONCODIGO || DL.VINGRUPO AS CODFONTERECURSO, "
    "COALESCE(SUM(CAST(CAI.CREDI AS NUMERIC(14,2))), 0) - COALESCE(SUM(CAST(CAI.DEBIT AS NUMERIC(14,2))), 0) "
    "AS SALDOINICIAL "
    "FROM DESCON D LEFT JOIN DESCON_DETALHE DL ON DL.CONTA = D.CONTA "
    "LEFT JOIN ORDCAI CAI ON CAI.CONTAD = DL.CONTAD AND CAI.DTLAN < :INICIO "
    "WHERE D.EMPRESA = :EMPRESA AND CAI.ORDCAI IS NOT NULL "
    "AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= :INICIO) "
    "GROUP BY D.EMPRESA, D.CONTA, D.AGENCIA, D.BANCO, D.AGENCIA_XML, D.CONTA_XML, D.DV_CONTA_XML, D.CLASSPI, "
    "D.BALCO_TCE, DL.FONGRUPO, DL.FONCODIGO, DL.VINGRUPO "
    "ORDER BY D.DV_CONTA_XML, D.CLASSPI, D.CONTA, DL.FONGRUPO, DL.FONCODIGO, DL.VINGRUPO"};

// Pass 2: the period's money in and out, without the discount lines (a
// movement without name is no discount line); a negative credit is an exit and
// a negative debit an entry.
constexpr WriterQuery kMovimentos{
    "movimentos",
    "SELECT D.EMPRESA, D.CONTA, D.AGENCIA, D.BANCO, D.AGENCIA_XML, D.CONTA_XML, D.DV_CONTA_XML, D.CLASSPI, "
    "D.BALCO_TCE, DL.FONGRUPO || DL.FONCODIGO || DL.VINGRUPO AS CODFONTERECURSO, "
    "COALESCE(SUM(CAST(CASE WHEN CAI.CREDI > 0 THEN CAI.CREDI WHEN CAI.DEBIT < 0 THEN -CAI.DEBIT ELSE 0 END "
    "AS NUMERIC(14,2))), 0) AS VLENTRADAS, "
    "COALESCE(SUM(CAST(CASE WHEN CAI.CREDI < 0 THEN -CAI.CREDI WHEN CAI.DEBIT > 0 THEN CAI.DEBIT ELSE 0 END "
    "AS NUMERIC(14,2))), 0) AS VLSAIDAS "
    "FROM DESCON D LEFT JOIN DESCON_DETALHE DL ON DL.CONTA = D.CONTA "
    "LEFT JOIN ORDCAI CAI ON CAI.CONTAD = DL.CONTAD AND CAI.DTLAN BETWEEN :INICIO AND :FIM "
    "WHERE D.EMPRESA = :EMPRESA AND CAI.ORDCAI IS NOT NULL "
    "AND NOT (COALESCE(CAI.NOME, '') LIKE 'Receita Desc.%') AND (CAI.CHEQN <> 'DESCON' OR CAI.CHEQN IS NULL) "
    "AND (D.DATA_ENCERRA IS NULL OR D.DATA_ENCERRA >= :INICIO) "
    "GROUP BY D.EMPRESA, D.CONTA, D.AGENCIA, D.BANCO, D.AGENCIA_XML, D.CONTA_XML, D.DV_CONTA_XML, D.CLASSPI, "
    "D.BALCO_TCE, DL.FONGRUPO, DL.FONCODIGO, DL.VINGRUPO "
    "ORDER BY D.DV_CONTA_XML, D.CLASSPI, D.CONTA, DL.FONGRUPO, DL.FONCODIGO, DL.VINGRUPO"};

// One row of CdsTempCtb1 (an account) or CdsTempCtb2 (an account and source).
struct Valores
{
    Currency saldoInicial, entradas, saidas;
    Currency saldoFinal() const { return saldoInicial + entradas - saidas; }
};
struct Conta
{
    ContaCtb conta;
    Valores v;
    std::vector<int> fontes; // its rows of CdsTempCtb2, in the order added
};
struct Fonte
{
    int conta = 0;
    QString fonte;
    Valores v;
};

QString textOf(const platform::ClientDataSet& rows, const char* name)
{
    return rows.fieldByName(QString::fromLatin1(name)).asString();
}

ContaTesouraria contaDe(const platform::ClientDataSet& rows)
{
    ContaTesouraria c;
    const auto optionalOf = [&rows](const char* name) -> std::optional<QString> {
        const platform::Field& f = rows.fieldByName(QString::fromLatin1(name));
        return f.isNull() ? std::nullopt : std::optional<QString>(f.asString());
    };
    c.empresa = textOf(rows, "EMPRESA").trimmed();
    c.conta = textOf(rows, "CONTA");
    c.classe = textOf(rows, "CLASSPI").trimmed();
    c.banco = textOf(rows, "BANCO");
    c.agencia = textOf(rows, "AGENCIA");
    c.agenciaXml = textOf(rows, "AGENCIA_XML");
    c.contaXml = optionalOf("CONTA_XML");
    c.dvContaXml = optionalOf("DV_CONTA_XML");
    c.balcoTce = optionalOf("BALCO_TCE");
    c.fonte = textOf(rows, "CODFONTERECURSO").trimmed();
    return c;
}

class CtbWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        ctx.beginRecordType(QStringLiteral("10 – Contas Bancárias/Caixa"));
        if (run.organ.trimmed().isEmpty())
            ctx.fileError(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                          menu::EntidadeOrgao);

        // In January the opening entries of the year, dated 1 January, are
        // the opening balance.
        const QDate inicio = run.month == 1 ? QDate(run.exercise, 1, 2) : run.monthStart;
        const QDate fim = run.monthEnd;
        const QVariant empresa = run.entity;

        // Pass 0: the previous exercise's balances, for the summaries.
        platform::ClientDataSet& anoAnterior =
            ctx.open(kRegistro10, kSaldosAnoAnterior,
                     {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("DATA"), QDate(run.exercise, 1, 1)}});
        while (!anoAnterior.eof()) {
            const ContaTesouraria c = contaDe(anoAnterior);
            const ContaCtb n = normalizaContaCtb(c, run.ContaTce);
            const Currency saldo = anoAnterior.fieldByName(QStringLiteral("SALDOINICIAL")).asCurrency();
            m_saldos.AtualizarCtb90ANT(run.organ, run.unit, saldo, n.tipo);
            m_saldos.AtualizarCtb91ANT(run.organ, run.unit, saldo, n.tipo, c.fonte);
            ctx.next(anoAnterior);
        }

        // Pass 1: the opening balance.
        platform::ClientDataSet& iniciais = ctx.open(
            kRegistro10, kSaldosIniciais, {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("INICIO"), inicio}});
        while (!iniciais.eof()) {
            const ContaTesouraria c = contaDe(iniciais);
            const Currency saldo = iniciais.fieldByName(QStringLiteral("SALDOINICIAL")).asCurrency();
            add(ctx, c, c.fonte, [saldo](Valores& v) { v.saldoInicial += saldo; });
            ctx.next(iniciais);
        }

        // Pass 2: the period's entries and exits.
        platform::ClientDataSet& movimentos =
            ctx.open(kRegistro10, kMovimentos,
                     {{QStringLiteral("EMPRESA"), empresa},
                      {QStringLiteral("INICIO"), inicio},
                      {QStringLiteral("FIM"), fim}});
        while (!movimentos.eof()) {
            const ContaTesouraria c = contaDe(movimentos);
            const Currency entradas = movimentos.fieldByName(QStringLiteral("VLENTRADAS")).asCurrency();
            const Currency saidas = movimentos.fieldByName(QStringLiteral("VLSAIDAS")).asCurrency();
            add(ctx, c, c.fonte, [entradas, saidas](Valores& v) {
                v.entradas += entradas;
                v.saidas += saidas;
            });
            ctx.next(movimentos);
        }

        // Passes 3 and 4: the transfers of the period, read once.
        platform::ClientDataSet& transferencias =
            ctx.open(kRegistro10, kTransferencias, parametrosTransferencias(run, inicio, fim));
        std::vector<Transferencia> dentroDaConta;
        std::vector<Transferencia> trocaDeFonte;
        while (!transferencias.eof()) {
            Transferencia t = transferenciaDe(transferencias);
            if (mesmaConta(t, run.ContaTce)) {
                if (!t.origem.fonte.isEmpty() && t.origem.fonte == t.destino.fonte)
                    dentroDaConta.push_back(std::move(t));
            } else if (fontesDiferentes(t)) {
                trocaDeFonte.push_back(std::move(t));
            }
            ctx.next(transferencias);
        }
        // Pass 3: money that did not leave the account nor its source.
        for (const Transferencia& t : dentroDaConta)
            add(ctx, t.origem, t.origem.fonte, [&t](Valores& v) {
                v.entradas -= t.valor;
                v.saidas -= t.valor;
            });
        // Pass 4: the origin account's passage through the destination source.
        for (const Transferencia& t : trocaDeFonte)
            add(ctx, t.origem, t.destino.fonte, [&t](Valores& v) {
                v.entradas += t.valor;
                v.saidas += t.valor;
            });

        writeRecords(ctx);
        m_saldos.write(ctx);
    }

private:
    // Finds or adds the rows of the account and of its source and applies
    // `change` to both.
    template <typename Change>
    void add(WriterContext& ctx, const ContaTesouraria& c, const QString& fonte, Change change)
    {
        const RunContext& run = ctx.run();
        const ContaCtb n = normalizaContaCtb(c, run.ContaTce);
        if (!classeValida(c.classe))
            // The configuration checks stop a run for an open account without
            // the court's class; an account closed during the month reaches
            // this file all the same.
            ctx.error(QStringLiteral("Tipo de Conta Corrente"),
                      QStringLiteral("Classificação da Conta Corrente para o DUDOD-QV não definida na conta: ") +
                          c.conta.trimmed() + QStringLiteral(" / Ent: ") + c.empresa,
                      menu::ContaCorrenteClassificacao);
        const QString chave = n.chave();
        auto a = m_contaPorChave.constFind(chave);
        if (a == m_contaPorChave.constEnd()) {
            m_contas.push_back({n, {}, {}});
            a = m_contaPorChave.insert(chave, static_cast<int>(m_contas.size()) - 1);
        }
        Conta& conta = m_contas[static_cast<std::size_t>(a.value())];
        const QString chaveFonte = chave + u'|' + fonte;
        auto f = m_fontePorChave.constFind(chaveFonte);
        if (f == m_fontePorChave.constEnd()) {
            m_fontes.push_back({a.value(), fonte, {}});
            conta.fontes.push_back(static_cast<int>(m_fontes.size()) - 1);
            f = m_fontePorChave.insert(chaveFonte, static_cast<int>(m_fontes.size()) - 1);
        }
        change(conta.v);
        change(m_fontes[static_cast<std::size_t>(f.value())].v);
    }

    void writeRecords(WriterContext& ctx)
    {
        const RunContext& run = ctx.run();
        for (const Conta& a : m_contas) {
            const ContaCtb& n = a.conta;
            ctx.beginRecordType(kRegistro10);
            ctx.write(kRegistro10, {run.organ, run.unit, n.banco, n.agencia, n.conta, n.digito, n.tipo,
                                    a.v.saldoInicial, a.v.entradas, a.v.saidas, a.v.saldoFinal()});
            ctx.beginRecordType(kRegistro11);
            for (const int i : a.fontes) {
                const Fonte& f = m_fontes[static_cast<std::size_t>(i)];
                ctx.write(kRegistro11, {run.organ, run.unit, n.banco, n.agencia, n.conta, n.digito, n.tipo, f.fonte,
                                        f.v.saldoInicial, f.v.entradas, f.v.saidas, f.v.saldoFinal()});
                alimentaComparativo(ctx, n, f.fonte, QStringLiteral("ENT"), QStringLiteral("CTB"), f.v.entradas);
                alimentaComparativo(ctx, n, f.fonte, QStringLiteral("SAI"), QStringLiteral("CTB"), f.v.saidas);
            }
        }
        // The balances carried to the next month, in the order of the sources' rows.
        for (const Fonte& f : m_fontes)
            m_saldos.carryForward(run.organ, run.unit, f.fonte, m_contas[static_cast<std::size_t>(f.conta)].conta.tipo,
                                  f.v.saldoFinal());
    }

    std::vector<Conta> m_contas;
    std::vector<Fonte> m_fontes;
    QHash<QString, int> m_contaPorChave;
    QHash<QString, int> m_fontePorChave;
    SaldosBalancete m_saldos;
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_CTB()
{
    return std::make_unique<CtbWriter>();
}

} // namespace generation::writers
