/*
 * Gathers the month's transfers whose two resource sources differ into a tree of origin and
 * destination entries, then writes that tree out. write walks the transfer query once and hands
 * each kept row to add. add merges the row by key into one origin entry and one destination entry
 * under it, and adds the amount to both. Only after the query is exhausted are the two work tables
 * saved and the records emitted, each record 10 followed by its records 11. add must see every row
 * before those last two steps, which only read the vectors, maps and counter it fills.
 */
#include "generation/Validadores.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "generation/monthly/Treasury.h"
#include "generation/writers/Writers.h"

#include <QHash>

// The month's transfers whose origin and destination resource sources differ
// (TFR + MesAno), as a change of source inside the origin account: one record
// 10 per origin account and source with the amount that left the source, and
// under it one record 11 per destination source with the amount that entered
// it. The account transfer itself, if any, is the TRB file's.
namespace generation::writers {

namespace {

using namespace generation::layout;
using platform::Currency;
using platform::FieldType;

// Record 10's account fields come normalized from normalizaContaRegistro, its type from the
// origin's class, and its amount is the sum of every kept transfer out of that account and source.
constexpr auto kRegistro10 = recordLayout(
    59, "10 – Detalhamento da Fonte de Recurso Origem",
    {fixed("10"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Banco Origem", 3),
     digits("Agência Origem", 4), digits("Conta Corrente Origem", 12), text("Dígito Verificador Origem", 1),
     digits("Tipo de Conta Origem", 2), digits("Fonte de Recurso Origem", 6), amount("Valor Decrescido", 13),
     blanks(6)});

// Record 11 repeats the origin key of its record 10 and adds the destination source, so each line
// can be matched to its record 10 on its own.
constexpr auto kRegistro11 = recordLayout(
    59, "11 – Conta Bancária/Caixa Destino",
    {fixed("11"), digits("Código do Órgão", 2), digits("Código da Unidade", 2), digits("Banco Origem", 3),
     digits("Agência Origem", 4), digits("Conta Corrente Origem", 12), text("Dígito Verificador Origem", 1),
     digits("Tipo de Conta Origem", 2), digits("Fonte de Recurso Origem", 6), digits("Fonte de Recurso Destino", 6),
     amount("Valor Acrescido", 13)});

// One record 10 (CdsTemp1): the origin account and source.
struct Origem
{
    QString banco, agencia, conta, digito, tipo, fonte;
    // Always equals the sum of vlAcrescido over this entry's destinations, since add adds each
    // transfer's value to both.
    Currency vlDecrescido;
    int sequencia = 0;
};

// One record 11 (CdsTemp2): a destination source under its record 10.
struct Destino
{
    // Index into m_origens of the record 10 this destination sits under.
    int pai = 0;
    QString fonte;
    Currency vlAcrescido;
    int sequencia = 0;
};

class TfrWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth::of(kRegistro10); }

    void write(WriterContext& ctx) override
    {
        const RunContext& run = ctx.run();
        platform::ClientDataSet& rows = ctx.open(kRegistro10, kTransferencias,
                                                 parametrosTransferencias(run, run.periodStart, run.periodEnd));
        // Set only when a row passes the source filter, so a month whose transfers all keep their
        // source produces nothing at all.
        bool algumaLinha = false;
        while (!rows.eof()) {
            const Transferencia t = transferenciaDe(rows);
            if (fontesDiferentes(t)) {
                algumaLinha = true;
                // EMPRESAO is read from the current row here, before ctx.next moves the cursor.
                add(ctx, t, rows.fieldByName(QStringLiteral("EMPRESAO")).asString());
            }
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
        // Checked for each kept transfer, so an empty organ code is reported once per transfer.
        if (run.organ.trimmed().isEmpty())
            ctx.error(QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                      menu::EntidadeOrgao);
        // Both sources are verified against the origin's selected account; the destination account
        // plays no part here.
        const ContaSelecionada sel = selecionaConta(t.origem, run.ContaTce);
        const ContaCorrente ori = normalizaContaRegistro(ctx, sel, t.origem, empresa);
        VerificaFonteRecurso(ctx, t.origem.fonte, sel.contaCorrente);
        VerificaFonteRecurso(ctx, t.destino.fonte, sel.contaCorrente);

        // Both comparison entries go to the origin's ledger account: SAI for the source the amount
        // leaves, ENT for the one it enters, each with the full value.
        const ContaCtb ctb = normalizaContaCtb(t.origem, run.ContaTce);
        alimentaComparativo(ctx, ctb, t.origem.fonte, QStringLiteral("SAI"), QStringLiteral("TFR"), t.valor);
        alimentaComparativo(ctx, ctb, t.destino.fonte, QStringLiteral("ENT"), QStringLiteral("TFR"), t.valor);

        // Two transfers that agree on normalized bank, agency, account, digit, origin class and
        // origin source share one record 10.
        const QString chaveOri =
            QStringList{ori.VarBanco, ori.VarAgencia, ori.VarContaCor, ori.VarDigVerif, t.origem.classe, t.origem.fonte}
                .join(u'|');
        auto o = m_origemPorChave.constFind(chaveOri);
        // On first sight of a key, the entry starts at zero with the next sequence number and gets
        // an empty child list at the same index, so m_filhos stays parallel to m_origens.
        if (o == m_origemPorChave.constEnd()) {
            m_origens.push_back({ori.VarBanco, ori.VarAgencia, ori.VarContaCor, ori.VarDigVerif, t.origem.classe,
                                 t.origem.fonte, Currency(), ++m_sequencia});
            m_filhos.emplace_back();
            o = m_origemPorChave.insert(chaveOri, static_cast<int>(m_origens.size()) - 1);
        }
        const int pai = o.value();
        m_origens[static_cast<std::size_t>(pai)].vlDecrescido += t.valor;

        // The destination key extends its origin key, so one destination source under two origins
        // gives two records 11.
        const QString chaveDes = chaveOri + u'|' + t.destino.fonte;
        auto d = m_destinoPorChave.constFind(chaveDes);
        // Example: from one account out of source 100, transfers into 200 worth 50 and 30 and into
        // 300 worth 20 give an origin with 100 and sequence 1, a destination 200 with 80 and
        // sequence 2, and a destination 300 with 20 and sequence 3.
        if (d == m_destinoPorChave.constEnd()) {
            m_destinos.push_back({pai, t.destino.fonte, Currency(), ++m_sequencia});
            m_filhos[static_cast<std::size_t>(pai)].push_back(static_cast<int>(m_destinos.size()) - 1);
            d = m_destinoPorChave.insert(chaveDes, static_cast<int>(m_destinos.size()) - 1);
        }
        m_destinos[static_cast<std::size_t>(d.value())].vlAcrescido += t.valor;
    }

    // Origins come out in first-seen order, each followed by its destinations in the order they
    // were added. add always files a destination under the origin it touched, so every record 10
    // has at least one record 11.
    void writeRecords(WriterContext& ctx)
    {
        const RunContext& run = ctx.run();
        for (std::size_t i = 0; i < m_origens.size(); ++i) {
            const Origem& o = m_origens[i];
            ctx.beginRecordType(kRegistro10);
            ctx.write(kRegistro10,
                      {run.organ, run.unit, o.banco, o.agencia, o.conta, o.digito, o.tipo, o.fonte, o.vlDecrescido});
            ctx.beginRecordType(kRegistro11);
            for (const int filho : m_filhos[i]) {
                const Destino& d = m_destinos[static_cast<std::size_t>(filho)];
                ctx.write(kRegistro11, {run.organ, run.unit, o.banco, o.agencia, o.conta, o.digito, o.tipo, o.fonte,
                                        d.fonte, d.vlAcrescido});
            }
        }
    }

    void saveWorkFiles(const RunContext& run) const
    {
        std::vector<QVariantList> linhas1;
        for (const Origem& o : m_origens)
            linhas1.push_back({run.organ, run.unit, o.banco, o.agencia, o.conta, o.digito, o.tipo, o.fonte,
                               QVariant::fromValue(o.vlDecrescido), o.sequencia});
        salvaTabelaTrabalho(QStringLiteral("temporario1.XML"),
                            {{"CODORGAO", FieldType::FixedChar, 2},
                             {"CODUNID", FieldType::FixedChar, 2},
                             {"BancoOri", FieldType::FixedChar, 3},
                             {"AgenciaOri", FieldType::FixedChar, 4},
                             {"ContaCorOri", FieldType::FixedChar, 12},
                             {"DigVerifOri", FieldType::FixedChar, 1},
                             {"TipoContaOrigem", FieldType::FixedChar, 2},
                             {"CodFonteRecursoOrigem", FieldType::FixedChar, 6},
                             {"vlDecrescido", FieldType::Currency, 0},
                             {"SEQUENCIA", FieldType::Integer, 0}},
                            linhas1);
        // Each destination row repeats its origin's fields and carries both its own sequence and
        // the origin's (SEQUE1), which links the second table to the first.
        std::vector<QVariantList> linhas2;
        for (const Destino& d : m_destinos) {
            const Origem& o = m_origens[static_cast<std::size_t>(d.pai)];
            linhas2.push_back({run.organ, run.unit, o.banco, o.agencia, o.conta, o.digito, o.tipo, o.fonte, d.fonte,
                               QVariant::fromValue(d.vlAcrescido), d.sequencia, o.sequencia});
        }
        salvaTabelaTrabalho(QStringLiteral("temporario2.XML"),
                            {{"CodOrgao", FieldType::FixedChar, 2},
                             {"codUnid", FieldType::FixedChar, 2},
                             {"BancoOri", FieldType::FixedChar, 3},
                             {"AgenciaOri", FieldType::FixedChar, 4},
                             {"ContaCorOri", FieldType::FixedChar, 12},
                             {"DigVerifOri", FieldType::FixedChar, 1},
                             {"TipoContaOrigem", FieldType::FixedChar, 2},
                             {"CodFonteRecursoOrigem", FieldType::FixedChar, 6},
                             {"CodFonteRecursoDestino", FieldType::FixedChar, 6},
                             {"vlAcrescido", FieldType::Currency, 0},
                             {"SEQUENCIA", FieldType::Integer, 0},
                             {"SEQUE1", FieldType::Integer, 0}},
                            linhas2);
    }

    std::vector<Origem> m_origens;
    // Entry i lists the indices into m_destinos of origin i's destinations.
    std::vector<std::vector<int>> m_filhos;
    std::vector<Destino> m_destinos;
    QHash<QString, int> m_origemPorChave;
    QHash<QString, int> m_destinoPorChave;
    // A single counter for both tables, so the sequence numbers of origins and destinations
    // interleave in creation order.
    int m_sequencia = 0;
};

} // namespace

std::unique_ptr<Writer> ANEXO_II_TFR()
{
    return std::make_unique<TfrWriter>();
}

} // namespace generation::writers
