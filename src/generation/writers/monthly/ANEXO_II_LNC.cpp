#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <map>
#include <tuple>
#include <vector>

// File LNC: the accounting entries of the reference month of the entity, each
// with the account lines it moved and the key of the record of another file of
// the return that caused it (the journal keys those writers noted). Only with
// the chart-of-accounts option; without it the file is its trailer.
namespace generation::writers {

namespace {

using namespace layout;
using platform::Currency;

constexpr auto kRegistro10 = recordLayout(1042, "10 – Lançamento Contábil",
                                          {fixed("10"), digits("Tipo do Órgão", 2), digits("Número do Lançamento", 13),
                                           digits("Mês de Referência", 2), date("Data do Lançamento"),
                                           digits("Tipo do Lançamento", 1), date("Data do Registro"),
                                           text("Histórico do Lançamento", 1000)});

constexpr auto kRegistro11 =
    recordLayout(1042, "11 – Detalhamento do Lançamento Contábil",
                 {fixed("11"), digits("Tipo do Órgão", 2), digits("Número do Lançamento", 13),
                  digits("codConta", 30), digits("atributoConta", 1), text("natLancamento", 1),
                  absAmount("Valor do Lançamento", 13), digits("Número do Arquivo", 2),
                  text("Chave do Registro de Origem", 150), blanks(822)});

constexpr WriterQuery kEntidade{"entidade", "SELECT E.EMPRESA, E.TIPO_TCE FROM TABEMPRESA E WHERE E.EMPRESA = :EMPRESA"};

// The chart's row of a line's account. The chart has no key, so the join
// takes one row per code: a code typed twice never counts a line twice. The
// row correlated with the court's chart comes first, then the one sent first.
#define QV_LNC_UMA_CONTA                                                                                               \
    "P.BALCO = C.BALCO AND P.RDB$DB_KEY = (SELECT FIRST 1 X.RDB$DB_KEY FROM CONPLA_TCE X WHERE X.BALCO = C.BALCO "     \
    "ORDER BY CASE WHEN X.CODIGO_TCE IS NULL OR X.CODIGO_TCE = '' THEN 1 ELSE 0 END, "                                 \
    "X.ENVIADO_TCE NULLS LAST, X.IDENTIFICADOR_SUP_FINAN, X.TITCO, X.RDB$DB_KEY) "

// The month's lines of each pass with the chart's account (absent when the
// account is not in the chart), in the order of the journal: the opening lines
// (without key and event), the ordinary lines and the patrimonial ones. Each
// line is reported once, under the entry of its own month.
constexpr WriterQuery kAbertura{
    "abertura",
    "SELECT C.SEQUENCIA, C.DATAE, C.DISCRI, C.BALCO, C.CHAVE, C.EVENTO, C.CODIGO_PAT, C.IE, "
    "CAST(COALESCE(C.DEBIT, 0) AS NUMERIC(14,2)) AS DEBIT, CAST(COALESCE(C.CREDI, 0) AS NUMERIC(14,2)) AS CREDI, "
    "P.BALCO AS CONTA, P.CODIGO_TCE, P.ENVIADO_TCE, P.IDENTIFICADOR_SUP_FINAN "
    "FROM CONDIA_TCE C LEFT JOIN CONPLA_TCE P ON " QV_LNC_UMA_CONTA
    "WHERE C.UG = :UG AND C.DATAE BETWEEN :INICIO AND :FIM AND C.CHAVE IS NULL AND C.EVENTO IS NULL "
    "ORDER BY C.DATAE, C.SEQUENCIA"};
constexpr WriterQuery kOrdinarios{
    "ordinarios",
    "SELECT C.SEQUENCIA, C.DATAE, C.DISCRI, C.BALCO, C.CHAVE, C.EVENTO, C.CODIGO_PAT, C.IE, "
    "CAST(COALESCE(C.DEBIT, 0) AS NUMERIC(14,2)) AS DEBIT, CAST(COALESCE(C.CREDI, 0) AS NUMERIC(14,2)) AS CREDI, "
    "P.BALCO AS CONTA, P.CODIGO_TCE, P.ENVIADO_TCE, P.IDENTIFICADOR_SUP_FINAN "
    "FROM CONDIA_TCE C LEFT JOIN CONPLA_TCE P ON " QV_LNC_UMA_CONTA
    "WHERE C.UG = :UG AND C.DATAE BETWEEN :INICIO AND :FIM AND C.CHAVE IS NOT NULL AND C.EVENTO IS NOT NULL "
    "AND C.EVENTO NOT LIKE '5.R.006%' ORDER BY C.DATAE, C.SEQUENCIA"};
constexpr WriterQuery kPatrimoniais{
    "patrimoniais",
    "SELECT C.SEQUENCIA, C.DATAE, C.DISCRI, C.BALCO, C.CHAVE, C.EVENTO, C.CODIGO_PAT, C.IE, "
    "CAST(COALESCE(C.DEBIT, 0) AS NUMERIC(14,2)) AS DEBIT, CAST(COALESCE(C.CREDI, 0) AS NUMERIC(14,2)) AS CREDI, "
    "P.BALCO AS CONTA, P.CODIGO_TCE, P.ENVIADO_TCE, P.IDENTIFICADOR_SUP_FINAN "
    "FROM CONDIA_TCE C LEFT JOIN CONPLA_TCE P ON " QV_LNC_UMA_CONTA
    "WHERE C.UG = :UG AND C.DATAE BETWEEN :INICIO AND :FIM AND C.CHAVE IS NOT NULL "
    "AND C.EVENTO LIKE '5.R.006%' ORDER BY C.DATAE, C.SEQUENCIA"};

#undef QV_LNC_UMA_CONTA

// One journal line with its account in the chart, while it is read.
struct Linha
{
    QDate data;
    QString balco;
    QString chave;
    QString evento;
    QString tipoLancamento;
    Currency debito;
    Currency credito;
    bool noPlano = false; // the account is in the chart
    QString conta;        // the chart's code
    QString codigoTce;
    QString enviadoTce; // trimmed; compared as text with the month
    bool enviadoNulo = true;
    QString atributo;
};

// An entry as its lines are read: what its records need, not the lines
// themselves, so that the month's journal is held once (in the query's rows).
struct Lancamento
{
    QDate data;
    QString tipoLancamento;
    QString chave; // the key the correlation log names
    int sequencia = 0; // the first line's, which numbers the entry
    QString historico; // the first line's
    bool correlacionado = false; // a line's account is the court's and sent by the month
    // The amounts by account, attribute and nature (record 11, in that order).
    std::map<std::tuple<QString, QString, QString>, Currency> grupos;
    // The accounts of the chart not related to the court's, in the lines' order.
    QStringList semCorrelacao;
};

enum class Passe
{
    Abertura,
    Ordinario,
    Patrimonial,
};

QString tipoLancamentoDe(const platform::Field& ie)
{
    if (ie.isNull())
        return QStringLiteral("3");
    const int tipo = ie.asInteger();
    if (tipo >= 0 && tipo <= 3)
        return QStringLiteral("1");
    return tipo == 4 ? QStringLiteral("2") : QStringLiteral("3");
}

// Debit when the line debits or its credit is negative, credit when it credits
// or its debit is negative: a negative amount stays on the side it reverses.
QString naturezaDe(const Linha& l)
{
    const Currency zero;
    if (l.debito > zero)
        return QStringLiteral("D");
    if (l.credito > zero)
        return QStringLiteral("C");
    if (l.debito < zero)
        return QStringLiteral("C");
    return QStringLiteral("D");
}

class LncWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        if (!run.options.gerarPlanoConta)
            return;
        // The entity's kind serves every entry line of the file.
        ctx.beginRecordType(kRegistro10);
        platform::ClientDataSet& entidade = ctx.open(kEntidade, {{QStringLiteral("EMPRESA"), run.entity}});
        m_tipoTce = entidade.isEmpty() ? QString() : textOf(entidade.fieldByName(QStringLiteral("TIPO_TCE"))).trimmed();
        m_orgaoVerificado = false;

        const SqlParams mes = {{QStringLiteral("UG"), run.entity},
                               {QStringLiteral("INICIO"), run.monthStart},
                               {QStringLiteral("FIM"), run.monthEnd}};
        if (run.month == 1)
            writePass(ctx, Passe::Abertura, ctx.open(kRegistro10, kAbertura, mes));
        writePass(ctx, Passe::Ordinario, ctx.open(kRegistro10, kOrdinarios, mes));
        writePass(ctx, Passe::Patrimonial, ctx.open(kRegistro10, kPatrimoniais, mes));
    }

private:
    void writePass(WriterContext& ctx, Passe passe, platform::ClientDataSet& rows)
    {
        const RunContext& run = ctx.run();
        std::vector<Lancamento> lancamentos;
        QHash<QString, std::size_t> porChave;
        const auto col = [&rows](const char* name) -> const platform::Field& {
            return rows.fieldByName(QString::fromLatin1(name));
        };
        // The columns, looked up once: they follow the rows.
        const platform::Field& fBalco = col("BALCO");
        const platform::Field& fChave = col("CHAVE");
        const platform::Field& fCodigoPat = col("CODIGO_PAT");
        const platform::Field& fCodigoTce = col("CODIGO_TCE");
        const platform::Field& fConta = col("CONTA");
        const platform::Field& fCredi = col("CREDI");
        const platform::Field& fDatae = col("DATAE");
        const platform::Field& fDebit = col("DEBIT");
        const platform::Field& fDiscri = col("DISCRI");
        const platform::Field& fEnviadoTce = col("ENVIADO_TCE");
        const platform::Field& fEvento = col("EVENTO");
        const platform::Field& fIdentificadorSupFinan = col("IDENTIFICADOR_SUP_FINAN");
        const platform::Field& fIe = col("IE");
        const platform::Field& fSequencia = col("SEQUENCIA");
        for (; !rows.eof(); rows.next()) {
            Linha l;
            l.data = fDatae.asDate();
            l.balco = textOf(fBalco);
            l.chave = textOf(fChave);
            l.evento = textOf(fEvento);
            l.tipoLancamento = passe == Passe::Abertura ? QStringLiteral("1") : tipoLancamentoDe(fIe);
            l.debito = fDebit.asCurrency();
            l.credito = fCredi.asCurrency();
            l.noPlano = !fConta.isNull();
            l.conta = textOf(fConta);
            l.codigoTce = textOf(fCodigoTce).trimmed();
            l.enviadoNulo = fEnviadoTce.isNull();
            l.enviadoTce = textOf(fEnviadoTce).trimmed();
            const QString identificador = textOf(fIdentificadorSupFinan).trimmed();
            l.atributo = identificador == u"F"   ? QStringLiteral("1")
                         : identificador == u"P" ? QStringLiteral("2")
                                                 : QStringLiteral("0");

            // One entry per key (or patrimonial code), event, date and entry
            // type; the opening lines make one entry.
            QString chave;
            QString nomeChave = l.chave;
            if (passe == Passe::Ordinario) {
                chave = l.chave;
            } else if (passe == Passe::Patrimonial) {
                chave = fCodigoPat.isNull() ? QStringLiteral("\x01") : textOf(fCodigoPat);
                nomeChave = textOf(fCodigoPat);
            }
            const QString id = passe == Passe::Abertura
                                   ? QString()
                                   : chave + u'\x02' + l.evento + u'\x02' + l.data.toString(Qt::ISODate) + u'\x02' +
                                         l.tipoLancamento;
            std::size_t index = 0;
            const auto found = porChave.constFind(id);
            if (found == porChave.constEnd()) {
                Lancamento novo;
                novo.data = passe == Passe::Abertura ? QDate(run.exercise, 1, 1) : l.data;
                novo.tipoLancamento = l.tipoLancamento;
                novo.chave = nomeChave;
                novo.sequencia = fSequencia.asInteger();
                novo.historico = textOf(fDiscri);
                lancamentos.push_back(std::move(novo));
                index = lancamentos.size() - 1;
                porChave.insert(id, index);
            } else {
                index = *found;
            }
            Lancamento& lancamento = lancamentos[index];
            // Only an account of the court's chart, sent by the month, makes
            // the entry reportable.
            if (l.noPlano && !l.codigoTce.isEmpty() && !l.enviadoNulo &&
                QString::compare(run.Mes, l.enviadoTce) >= 0)
                lancamento.correlacionado = true;
            if (passe == Passe::Ordinario && l.noPlano && l.codigoTce.isEmpty() && !l.enviadoNulo &&
                l.enviadoTce != u"N")
                lancamento.semCorrelacao.append(l.balco);
            if (l.noPlano && (l.debito != Currency() || l.credito != Currency()))
                lancamento.grupos[{l.conta, l.atributo, naturezaDe(l)}] += l.debito - l.credito;
        }

        int total = 0;
        for (const Lancamento& lancamento : lancamentos)
            total += lancamento.correlacionado ? 1 : 0;
        ctx.setProgressTotal(total);
        for (const Lancamento& lancamento : lancamentos) {
            if (!lancamento.correlacionado)
                continue;
            writeEntry(ctx, lancamento);
            ctx.step();
        }
    }

    void writeEntry(WriterContext& ctx, const Lancamento& lancamento)
    {
        const RunContext& run = ctx.run();
        ctx.beginRecordType(kRegistro10);
        if (!m_orgaoVerificado) {
            // The entity's organ is the same for every entry: checked once.
            BuscaOrgao(ctx, run.CodENTIDADE, run.organ, m_tipoTce, m_tipoTce);
            m_orgaoVerificado = true;
        }
        const QString numero = QString::number(lancamento.sequencia);
        const QString chaveArquivo = ctx.Obter_Chave_Arquivo(numero);
        const QString arquivo = chaveArquivo.left(2);
        const QString chave = arquivo == u"00" ? QString(150, u'0') : chaveArquivo.mid(2, 150);

        // An entry of type 1 is dated the first day of its month.
        const QDate data = lancamento.tipoLancamento == u"1"
                               ? QDate(lancamento.data.year(), lancamento.data.month(), 1)
                               : lancamento.data;
        ctx.write(kRegistro10, {m_tipoTce, numero, run.Mes, data, lancamento.tipoLancamento, data,
                                lancamento.historico.left(1000)});

        // The entry's accounts that are not the court's, on the line its first
        // record 11 takes.
        for (const QString& balco : lancamento.semCorrelacao)
            ctx.errorIn(QStringLiteral("LNC"), QStringLiteral("codConta"),
                        QStringLiteral("Balco: ") + balco +
                            QStringLiteral(" - Não relacionado ao Plano do TCEQV. Chave: ") + lancamento.chave,
                        QStringLiteral("Relacionar dado em ") + menu::Pcasp.toString());

        // The lines grouped by account, attribute and nature.
        ctx.beginRecordType(kRegistro11);
        for (const auto& [grupo, valor] : lancamento.grupos) {
            const auto& [conta, atributo, natureza] = grupo;
            ctx.write(kRegistro11, {m_tipoTce, numero, app::ZerosDireita(conta, u'0', 30), atributo, natureza, valor,
                                    arquivo, chave});
        }
    }

    QString m_tipoTce;
    bool m_orgaoVerificado = false;
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_LNC()
{
    return std::make_unique<LncWriter>();
}

} // namespace generation::writers
