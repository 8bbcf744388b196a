#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/BudgetExecution.h"
#include "generation/writers/Writers.h"

#include <QHash>
#include <algorithm>
#include <tuple>
#include <vector>

// File PCT: the accounts of the database's chart correlated with the court's
// chart and sent up to the reference month, with the levels of the chart, for
// the organ type of the run's entity. Only with the chart-of-accounts option;
// without it the file is its trailer.
namespace generation::writers {

namespace {

using namespace layout;
using platform::FieldType;

constexpr auto kRegistro10 = recordLayout(185, "PCT - Reg. 10",
                                          {fixed("10"), digits("TipoUnidade", 2), digits("TipoEnvio", 1), blanks(174)});

constexpr auto kRegistro11 =
    recordLayout(185, "PCT - Reg. 11",
                 {fixed("11"), digits("TipoUnidade", 2), digits("Nivel", 2), digits("QtdDigitosNivel", 2), blanks(171)});

constexpr auto kRegistro12 =
    recordLayout(185, "PCT - Reg. 12",
                 {fixed("12"), digits("TipoUnidade", 2), digits("CodConta", 30), digits("IndicadorCalcSup", 1),
                  digits("CodContaSuperior", 30), digits("Nivel", 2), text("Descricao", 100),
                  text("NaturezaConta", 1), text("TipoConta", 1), digits("ContaPCASP", 9),
                  digits("IndicadorCalcSupPCASP", 1)});

constexpr WriterQuery kEntidade{"entidade",
                                "SELECT A.EMPRESA, A.CODAUDESP AS CODORGAO, A.TIPO_TCE AS TIPOORGAO FROM TABEMPRESA A "
                                "WHERE A.EMPRESA = :EMPRESA ORDER BY A.CODAUDESP"};

// The correlated accounts of the chart sent up to the month: in January those
// sent in January, later those sent in any month up to the reference month
// (two-digit months compared as text).
constexpr WriterQuery kContasJaneiro{"contas",
                                     "SELECT ct.BALCO, ct.N1, ct.N2, ct.N3, ct.N4, ct.N5, ct.N6, ct.TITCO, ct.D_C, "
                                     "ct.TIPO, ct.CODIGO_TCE, ct.IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE ct "
                                     "WHERE ct.CODIGO_TCE IS NOT NULL AND ct.CODIGO_TCE <> '' "
                                     "AND ct.ENVIADO_TCE = :MES"};
constexpr WriterQuery kContasAteOMes{"contas",
                                     "SELECT ct.BALCO, ct.N1, ct.N2, ct.N3, ct.N4, ct.N5, ct.N6, ct.TITCO, ct.D_C, "
                                     "ct.TIPO, ct.CODIGO_TCE, ct.IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE ct "
                                     "WHERE ct.CODIGO_TCE IS NOT NULL AND ct.CODIGO_TCE <> '' "
                                     "AND ct.ENVIADO_TCE <= :MES"};

// The analytic accounts of the whole chart that have a nature, in the order of
// their codes: a synthetic account without a nature of its own takes the
// nature of the first of them after it.
constexpr WriterQuery kAnaliticas{"analiticas",
                                  "SELECT ct.BALCO, ct.D_C FROM CONPLA_TCE ct WHERE ct.TIPO = 'A' "
                                  "AND ct.D_C IS NOT NULL AND TRIM(ct.D_C) <> '' ORDER BY ct.BALCO"};

// One account of the chart as record 12 wants it.
struct Conta
{
    QString nivel;
    QString qtdDigitos;
    QString balco;
    QString indicador;
    QString superior;
    QString titulo;
    QString natureza;
    QString tipo;
    QString contaPcasp;
    QString indicadorPcasp;
};

QString trimmedText(const platform::Field& field)
{
    return textOf(field).trimmed();
}

void defineTables(platform::ClientDataSet& pct10, platform::ClientDataSet& pct11, platform::ClientDataSet& pct12)
{
    const auto define = [](platform::ClientDataSet& t, std::initializer_list<std::pair<const char*, int>> fields,
                           const char* order) {
        t.close();
        t.fieldDefs().clear();
        for (const auto& [name, width] : fields)
            t.fieldDefs().add(QString::fromLatin1(name), FieldType::FixedChar, width);
        t.createDataSet();
        t.emptyDataSet();
        t.setFiltered(false);
        t.setIndexFieldNames(QString::fromLatin1(order));
    };
    define(pct10, {{"TipoUnidade", 2}, {"TipoEnvio", 1}}, "TipoUnidade");
    define(pct11, {{"TipoUnidade", 2}, {"Nivel", 2}, {"QtdDigitosNivel", 2}}, "TipoUnidade;Nivel");
    define(pct12,
           {{"TipoUnidade", 2},
            {"CodConta", 30},
            {"IndicadorCalcSup", 1},
            {"CodContaSuperior", 30},
            {"Nivel", 2},
            {"Descricao", 100},
            {"NaturezaConta", 1},
            {"TipoConta", 1},
            // As wide as the chart's court code: a code written with points
            // ("1.1.1.9.9.01.00") reaches the record whole, and the record
            // writer removes the points before it fits the code to its field.
            {"ContaPCASP", 20},
            {"IndicadorCalcSupPCASP", 1}},
           "TipoUnidade;CodConta;IndicadorCalcSup");
}

class PctWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        if (!run.options.gerarPlanoConta)
            return;
        platform::ClientDataSet pct10(QStringLiteral("CdsTempPct10"));
        platform::ClientDataSet pct11(QStringLiteral("CdsTempPct11"));
        platform::ClientDataSet pct12(QStringLiteral("CdsTempPct12"));
        defineTables(pct10, pct11, pct12);

        // 3. The organ type of the entity and the kind of sending.
        const bool janeiro = run.month == 1;
        const QString tipoEnvio = janeiro ? QStringLiteral("0") : QStringLiteral("2");
        QStringList tiposUnidade;
        ctx.beginRecordType(QStringLiteral("PCT - Definindo Reg. 10"));
        platform::ClientDataSet& entidades = ctx.open(kEntidade, {{QStringLiteral("EMPRESA"), run.entity}});
        ctx.setProgressTotal(entidades.recordCount());
        while (!entidades.eof()) {
            const QString tipo =
                BuscaOrgao(ctx, textOf(entidades.fieldByName(QStringLiteral("EMPRESA"))),
                           textOf(entidades.fieldByName(QStringLiteral("CODORGAO"))),
                           trimmedText(entidades.fieldByName(QStringLiteral("TIPOORGAO"))));
            if (!pct10.findKey({tipo})) {
                pct10.appendRecord({tipo, tipoEnvio});
                tiposUnidade.append(tipo);
            }
            ctx.next(entidades);
        }

        // 4-5. The levels and the accounts, from one reading of the chart.
        ctx.beginRecordType(QStringLiteral("PCT - Definindo Reg. 11"));
        const std::vector<Conta> contas = readAccounts(ctx, janeiro);
        for (const QString& tipo : tiposUnidade) {
            for (const Conta& c : contas)
                if (!pct11.findKey({tipo, c.nivel}))
                    pct11.appendRecord({tipo, c.nivel, c.qtdDigitos});
        }
        ctx.beginRecordType(QStringLiteral("PCT - Definindo Reg. 12"));
        // The account each key holds, and what to log on its record when two
        // different accounts of the chart came to the same key.
        QHash<QString, const Conta*> porChave;
        QHash<QString, QStringList> colisoes;
        for (const QString& tipo : tiposUnidade) {
            for (const Conta& c : contas) {
                if (c.natureza.isEmpty())
                    continue;
                const QString codConta = app::ZerosDireita(c.balco, u'0', 30);
                const QString chave = chaveDe(tipo, codConta, c.indicador);
                if (pct12.findKey({tipo, codConta, c.indicador})) {
                    const Conta* gravada = porChave.value(chave);
                    if (gravada == nullptr || gravada->balco == c.balco)
                        continue; // the same account again: written once
                    // Two accounts whose codes zero-fill alike: the court must
                    // get the one the journal file posts to, the analytic one.
                    const bool troca = c.tipo == u"A" && gravada->tipo != u"A";
                    const Conta& mantida = troca ? c : *gravada;
                    const Conta& omitida = troca ? *gravada : c;
                    colisoes[chave].append(colisao(mantida, omitida, codConta));
                    if (!troca)
                        continue;
                    pct12.deleteRecord();
                }
                porChave.insert(chave, &c);
                pct12.appendRecord({tipo, codConta, c.indicador, app::ZerosDireita(c.superior, u'0', 30), c.nivel,
                                    c.titulo, c.natureza, c.tipo, c.contaPcasp, c.indicadorPcasp});
            }
        }

        // 6. The records, organ type by organ type.
        const auto field = [](platform::ClientDataSet& t, const char* name) {
            return t.fieldByName(QString::fromLatin1(name)).asString().trimmed();
        };
        for (pct10.first(); !pct10.eof(); pct10.next()) {
            const QString tipo = field(pct10, "TipoUnidade");
            ctx.beginRecordType(kRegistro10);
            ctx.write(kRegistro10, {tipo, field(pct10, "TipoEnvio")});
            ctx.beginRecordType(kRegistro11);
            for (pct11.first(); !pct11.eof(); pct11.next())
                if (field(pct11, "TipoUnidade") == tipo)
                    ctx.write(kRegistro11, {tipo, field(pct11, "Nivel"), field(pct11, "QtdDigitosNivel")});
            ctx.beginRecordType(kRegistro12);
            for (pct12.first(); !pct12.eof(); pct12.next()) {
                if (field(pct12, "TipoUnidade") != tipo)
                    continue;
                for (const QString& descricao :
                     colisoes.value(chaveDe(tipo, field(pct12, "CodConta"), field(pct12, "IndicadorCalcSup"))))
                    ctx.error(QStringLiteral("CodConta"), descricao,
                              QStringLiteral("Corrigir o código de uma das contas em ") + menu::Pcasp.toString());
                ctx.write(kRegistro12,
                          {tipo, field(pct12, "CodConta"), field(pct12, "IndicadorCalcSup"),
                           field(pct12, "CodContaSuperior"), field(pct12, "Nivel"),
                           pct12.fieldByName(QStringLiteral("Descricao")).asString(), field(pct12, "NaturezaConta"),
                           field(pct12, "TipoConta"), field(pct12, "ContaPCASP"),
                           field(pct12, "IndicadorCalcSupPCASP")});
            }
        }
    }

private:
    static QString chaveDe(const QString& tipo, const QString& codConta, const QString& indicador)
    {
        return tipo + u'\x1f' + codConta + u'\x1f' + indicador;
    }

    static QString descricaoDe(const Conta& c)
    {
        return c.balco + QStringLiteral(" (nível ") + QString::number(c.nivel.toInt()) +
               (c.tipo == u"A" ? QStringLiteral(", analítica)") : QStringLiteral(", sintética)"));
    }

    // The log's description of two accounts of the chart that the file's
    // code (the account's code completed with zeros) cannot tell apart.
    static QString colisao(const Conta& mantida, const Conta& omitida, const QString& codConta)
    {
        return QStringLiteral("As contas ") + descricaoDe(omitida) + QStringLiteral(" e ") + descricaoDe(mantida) +
               QStringLiteral(" completadas com zeros têm o mesmo código ") + codConta +
               QStringLiteral(" no arquivo PCT. Foi gravada a conta ") + mantida.balco +
               (mantida.tipo == u"A" ? QStringLiteral(", a que recebe os lançamentos") : QString()) +
               QStringLiteral("; a conta ") + omitida.balco +
               QStringLiteral(" ficou fora do arquivo. Altere o código de uma delas no plano de contas.");
    }

    // The month's accounts in the order of level, digits, code, indicator,
    // superior code, title and nature, each with its nature found.
    static std::vector<Conta> readAccounts(WriterContext& ctx, bool janeiro)
    {
        struct Analitica
        {
            QString balco;
            QString natureza;
        };
        std::vector<Analitica> analiticas;
        platform::ClientDataSet& a = ctx.open(kAnaliticas);
        for (; !a.eof(); a.next())
            analiticas.push_back({textOf(a.fieldByName(QStringLiteral("BALCO"))),
                                  trimmedText(a.fieldByName(QStringLiteral("D_C")))});

        platform::ClientDataSet& rows =
            ctx.open(janeiro ? kContasJaneiro : kContasAteOMes, {{QStringLiteral("MES"), ctx.run().Mes}});
        ctx.setProgressTotal(rows.recordCount());
        std::vector<Conta> contas;
        contas.reserve(static_cast<std::size_t>(rows.recordCount()));
        while (!rows.eof()) {
            const auto col = [&rows](const char* name) { return textOf(rows.fieldByName(QString::fromLatin1(name))); };
            Conta c;
            c.balco = col("BALCO");
            // The level is the first prefix equal to the code; level 7 has none.
            static const char* const prefixos[] = {"N1", "N2", "N3", "N4", "N5", "N6"};
            int nivel = 7;
            for (int n = 1; n <= 6; ++n)
                if (c.balco == col(prefixos[n - 1])) {
                    nivel = n;
                    break;
                }
            c.nivel = QString::number(nivel);
            c.qtdDigitos = nivel <= 5 ? QStringLiteral("1") : QStringLiteral("2");
            if (nivel > 1)
                c.superior = col(prefixos[nivel - 2]);
            const QString identificador = col("IDENTIFICADOR_SUP_FINAN").trimmed();
            c.indicador = identificador.isEmpty()      ? QStringLiteral("0")
                          : identificador == u"F"      ? QStringLiteral("1")
                          : identificador == u"P"      ? QStringLiteral("2")
                                                       : QString();
            c.indicadorPcasp = identificador == u"F"   ? QStringLiteral("1")
                               : identificador == u"P" ? QStringLiteral("2")
                                                       : QStringLiteral("0");
            c.titulo = app::SemAcentos(app::TiraEnter(col("TITCO"))).left(100);
            c.tipo = col("TIPO").trimmed();
            const QString codigoTce = col("CODIGO_TCE").trimmed();
            c.contaPcasp = codigoTce.isEmpty() ? c.balco : codigoTce;
            c.natureza = col("D_C").trimmed();
            if (c.natureza != u"D" && c.natureza != u"C") {
                const auto after = std::upper_bound(analiticas.begin(), analiticas.end(), c.balco,
                                                    [](const QString& balco, const Analitica& x) {
                                                        return balco < x.balco;
                                                    });
                c.natureza = after == analiticas.end() ? QString() : after->natureza;
            }
            contas.push_back(std::move(c));
            ctx.next(rows);
        }
        std::stable_sort(contas.begin(), contas.end(), [](const Conta& x, const Conta& y) {
            return std::tie(x.nivel, x.qtdDigitos, x.balco, x.indicador, x.superior, x.titulo, x.natureza) <
                   std::tie(y.nivel, y.qtdDigitos, y.balco, y.indicador, y.superior, y.titulo, y.natureza);
        });
        return contas;
    }
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_PCT()
{
    return std::make_unique<PctWriter>();
}

} // namespace generation::writers
