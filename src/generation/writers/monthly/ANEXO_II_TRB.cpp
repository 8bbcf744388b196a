/*
 * Sums the month's account-to-account transfers into a tree of origin and destination entries and
 * writes that tree out. write passes every query row to add. add skips a transfer inside one
 * account; otherwise it verifies sources, feeds the comparison, and merges the transfer by key
 * into one origin entry and one destination entry under it. It adds the value to both and notes
 * the transfer's ledger accounts. Once the query is exhausted, the two work tables are saved and
 * the records written. Each record 10 is followed by its records 11, and each record 11 by the
 * journal entries of its ledger accounts.
 */
#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/Treasury.h"
#include "generation/writers/Writers.h"

#include <QHash>

// The month's transfers between two accounts (TRB + MesAno): one record 10
// per origin account and resource source with the sum that left it, and under
// it one record 11 per destination account. A transfer carries the
// destination's source on both sides; the change of source inside the origin
// account is the TFR file's.
namespace generation::writers {

namespace {

using namespace generation::layout;
using platform::Currency;
using platform::FieldType;

// The source in record 10 is the destination's source, as add keys it, so one origin account
// appears once per destination source it fed.
constexpr auto kRegistro10 = recordLayout(
    77, "10 – Conta Bancária/Caixa Origem",
    {fixed("10"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Banco Origem", 3),
     digits("Agência Origem", 4), digits("Conta Corrente Origem", 12), text("Dígito Verificador Origem", 1),
     digits("Tipo de Conta Origem", 2), digits("Fonte de Recurso", 6), amount("Valor Transferido Origem", 13),
     blanks(24)});

// Record 11 repeats its record 10's origin key and source, then names the destination account,
// with the run's own unit as the destination unit.
constexpr auto kRegistro11 = recordLayout(
    77, "11 – Conta Bancária/Caixa Destino",
    {fixed("11"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Banco Origem", 3),
     digits("Agência Origem", 4), digits("Conta Corrente Origem", 12), text("Dígito Verificador Origem", 1),
     digits("Tipo de Conta Origem", 2), digits("Fonte de Recurso", 6), digits("Código da Unidade Destino", 2),
     digits("Banco Destino", 3), digits("Agência Destino", 4), digits("Conta Corrente Destino", 12),
     text("Dígito Verificador Destino", 1), digits("Tipo de Conta Destino", 2),
     amount("Valor Transferido Destino", 13)});

// One record 10 (CdsTemp1): the origin account and source.
struct Origem
{
    QString banco, agencia, conta, digito, tipo, fonte;
    // Always the sum of its destinations' values, since add adds each kept transfer's value to
    // both.
    Currency valor;
    int sequencia = 0;
};

// One record 11 (CdsTemp2): a destination account under its record 10, with
// the ledger accounts of its transfers, whose journal entries it keys.
struct Destino
{
    int pai = 0; // index of the record 10
    // Normalized destination account fields; tipo holds the destination's class.
    QString banco, agencia, conta, digito, tipo;
    QString contaOri, contaDes; // the accounts as selected, of the last transfer
    QStringList razao;          // the ledger accounts of both sides, each once
    Currency valor;
    int sequencia = 0;
};

class TrbWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kTransferencias,
                                                 parametrosTransferencias(run, run.periodStart, run.periodEnd));
        // Taken before the loop from whether the query returned any row, not from whether any
        // transfer was kept. If every transfer lies within one account, the work tables are still
        // saved with no rows and no record is written.
        const bool algumaLinha = !rows.eof();
        while (!rows.eof()) {
            add(ctx, transferenciaDe(rows), rows.fieldByName(QStringLiteral("EMPRESAO")).asString());
            ctx.next(rows);
        }
        if (!algumaLinha)
            return;
        saveWorkFiles(run);
        writeRecords(ctx);
    }

private:
    void add(WriterContext& ctx, const Transferencia& t, const QString& empresa)
    {
        const RunContext& run = ctx.run();
        // Reported for every transfer, before mesmaConta decides whether it is kept.
        if (run.organ.trimmed().isEmpty())
            ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                      menu::EntidadeOrgao);
        // A transfer inside one account (between two cash accounts, say) moves
        // no money between accounts.
        if (mesmaConta(t, run.ContaTce))
            return;

        const ContaSelecionada selOri = selecionaConta(t.origem, run.ContaTce);
        const ContaCorrente ori = normalizaContaRegistro(ctx, selOri, t.origem, empresa);
        // The destination's source is checked against both selected accounts, keys the record 10
        // and goes into both comparison entries.
        const QString fonte = t.destino.fonte;
        VerificaFonteRecurso(ctx, fonte, selOri.contaCorrente);
        const ContaSelecionada selDes = selecionaConta(t.destino, run.ContaTce);
        const ContaCorrente des = normalizaContaRegistro(ctx, selDes, t.destino, empresa);
        VerificaFonteRecurso(ctx, fonte, selDes.contaCorrente);

        // Each side feeds its own ledger account: SAI on the origin's, ENT on the destination's,
        // both under the same source and with the full value.
        alimentaComparativo(ctx, normalizaContaCtb(t.origem, run.ContaTce), fonte, QStringLiteral("SAI"),
                            QStringLiteral("TRB"), t.valor);
        alimentaComparativo(ctx, normalizaContaCtb(t.destino, run.ContaTce), fonte, QStringLiteral("ENT"),
                            QStringLiteral("TRB"), t.valor);

        // Example: A to B for 100, A to C for 40 and A to B for 60, all into source 1001, give a
        // record 10 for A with 200 and sequence 1. Under it come a record 11 for B with 160 and
        // sequence 2 and one for C with 40 and sequence 3. Had C's transfer gone into source 2002,
        // A would get a second record 10 holding C alone.
        const QString chaveOri = QStringList{ori.VarBanco, ori.VarAgencia, ori.VarContaCor, ori.VarDigVerif,
                                             t.origem.classe, fonte}
                                     .join(u'|');
        auto o = m_origemPorChave.constFind(chaveOri);
        if (o == m_origemPorChave.constEnd()) {
            m_origens.push_back({ori.VarBanco, ori.VarAgencia, ori.VarContaCor, ori.VarDigVerif, t.origem.classe,
                                 fonte, Currency(), ++m_sequencia});
            m_filhos.emplace_back();
            o = m_origemPorChave.insert(chaveOri, static_cast<int>(m_origens.size()) - 1);
        }
        const int pai = o.value();
        m_origens[pai].valor += t.valor;

        // The destination key extends the origin key with the destination's normalized account and
        // class, so one destination account under two origins or two sources makes two records 11.
        const QString chaveDes = chaveOri + u'|' +
                                 QStringList{des.VarBanco, des.VarAgencia, des.VarContaCor, des.VarDigVerif,
                                             t.destino.classe}
                                     .join(u'|');
        auto d = m_destinoPorChave.constFind(chaveDes);
        if (d == m_destinoPorChave.constEnd()) {
            m_destinos.push_back({pai, des.VarBanco, des.VarAgencia, des.VarContaCor, des.VarDigVerif,
                                  t.destino.classe, {}, {}, {}, Currency(), ++m_sequencia});
            m_filhos[pai].push_back(static_cast<int>(m_destinos.size()) - 1);
            d = m_destinoPorChave.insert(chaveDes, static_cast<int>(m_destinos.size()) - 1);
        }
        Destino& destino = m_destinos[d.value()];
        // Overwritten on every merge, while razao accumulates across them.
        destino.contaOri = selOri.contaCorrente;
        destino.contaDes = selDes.contaCorrente;
        // Empty ledger accounts are skipped; contains keeps each account once however many
        // transfers share it.
        for (const QString& razao : {t.origem.conta, t.destino.conta})
            if (!razao.isEmpty() && !destino.razao.contains(razao))
                destino.razao.append(razao);
        destino.valor += t.valor;
    }

    void writeRecords(WriterContext& ctx)
    {
        const RunContext& run = ctx.run();
        for (std::size_t i = 0; i < m_origens.size(); ++i) {
            const Origem& o = m_origens[i];
            ctx.beginRecordType(kRegistro10);
            ctx.write(kRegistro10,
                      {run.organ, run.unit, o.banco, o.agencia, o.conta, o.digito, o.tipo, o.fonte, o.valor});
            // Every record 10 has at least one record 11, since add always files a destination
            // under the origin it touched.
            ctx.beginRecordType(kRegistro11);
            for (const int filho : m_filhos[i]) {
                const Destino& d = m_destinos[static_cast<std::size_t>(filho)];
                ctx.write(kRegistro11, {run.organ, run.unit, o.banco, o.agencia, o.conta, o.digito, o.tipo, o.fonte,
                                        run.unit, d.banco, d.agencia, d.conta, d.digito, d.tipo, d.valor});
                // The journal's transfer entries of the record's accounts.
                std::vector<JournalCriterion> criterios;
                // One criterion per ledger account, each limited to event 3.R.058. GravaLNC runs
                // once per record 11, right after it, and a record whose transfers had no ledger
                // account passes an empty list.
                for (const QString& razao : d.razao)
                    criterios.push_back({QStringLiteral("Conta"), razao, eventIn({QStringLiteral("3.R.058")})});
                ctx.GravaLNC(criterios, QStringLiteral("15"), 58);
            }
        }
    }

    // The two work tables, for the user who wants to see how the records
    // were summed ("temporario1.XML", "temporario2.XML").
    void saveWorkFiles(const RunContext& run) const
    {
        std::vector<QVariantList> linhas1;
        for (const Origem& o : m_origens)
            linhas1.push_back({run.organ, run.unit, o.banco, o.agencia, o.conta, o.digito, o.tipo, o.fonte,
                               QVariant::fromValue(o.valor), o.sequencia});
        salvaTabelaTrabalho(QStringLiteral("temporario1.XML"),
                            {{"CODORGAO", FieldType::FixedChar, 2},
                             {"CODUNID", FieldType::FixedChar, 2},
                             {"BANCOORIGEM", FieldType::FixedChar, 3},
                             {"AGENCIAORIGEM", FieldType::FixedChar, 4},
                             {"CONTAORIGEM", FieldType::FixedChar, 12},
                             {"DIGVERIFORIGEM", FieldType::FixedChar, 1},
                             {"TIPOCONTAORIGEM", FieldType::FixedChar, 2},
                             {"FONTERECURSO", FieldType::FixedChar, 6},
                             {"VALORTRANSFORIGEM", FieldType::Currency, 0},
                             {"SEQUENCIA", FieldType::Integer, 0}},
                            linhas1);
        // The second table also carries the selected origin and destination accounts of each
        // destination's last transfer, which no record contains, and its origin's sequence as
        // SEQUE1.
        std::vector<QVariantList> linhas2;
        for (const Destino& d : m_destinos) {
            const Origem& o = m_origens[static_cast<std::size_t>(d.pai)];
            linhas2.push_back({run.organ, run.unit, o.banco, o.agencia, o.conta, d.contaOri, o.digito, o.tipo, o.fonte,
                               run.unit, d.banco, d.agencia, d.conta, d.contaDes, d.digito, d.tipo,
                               QVariant::fromValue(d.valor), d.sequencia, o.sequencia});
        }
        salvaTabelaTrabalho(QStringLiteral("temporario2.XML"),
                            {{"CodOrgao", FieldType::FixedChar, 2},
                             {"CodUnid", FieldType::FixedChar, 2},
                             {"BancoOri", FieldType::FixedChar, 3},
                             {"AgenciaOri", FieldType::FixedChar, 4},
                             {"ContaCorOri", FieldType::FixedChar, 12},
                             {"ContaOri", FieldType::FixedChar, 20},
                             {"DigVerifOri", FieldType::FixedChar, 1},
                             {"TipoContaOrigem", FieldType::FixedChar, 2},
                             {"CodFonteRecurso", FieldType::FixedChar, 6},
                             {"codUnidadeDestino", FieldType::FixedChar, 2},
                             {"BancoDes", FieldType::FixedChar, 3},
                             {"AgenciaDes", FieldType::FixedChar, 4},
                             {"ContaCorDes", FieldType::FixedChar, 12},
                             {"ContaDes", FieldType::FixedChar, 20},
                             {"DigVerifDes", FieldType::FixedChar, 1},
                             {"TipoContaDestino", FieldType::FixedChar, 2},
                             {"vlTransfDestino", FieldType::Currency, 0},
                             {"SEQUENCIA", FieldType::Integer, 0},
                             {"SEQUE1", FieldType::Integer, 0}},
                            linhas2);
    }

    std::vector<Origem> m_origens;
    std::vector<std::vector<int>> m_filhos; // per record 10, its records 11 in the order they were added
    // Destinations in creation order; a destination's index is fixed once pushed, since m_filhos
    // and m_destinoPorChave refer to it.
    std::vector<Destino> m_destinos;
    QHash<QString, int> m_origemPorChave;
    QHash<QString, int> m_destinoPorChave;
    int m_sequencia = 0; // one counter for both tables
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_TRB()
{
    return std::make_unique<TrbWriter>();
}

} // namespace generation::writers
