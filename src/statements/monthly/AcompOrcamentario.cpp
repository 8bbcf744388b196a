/*
 * Gathers, for each budget allocation (FICHA), its appropriation and the movements up to a
 * reference date. It then lays them out as an 18-column table for the follow-up report. Three
 * grouped queries write into one hash keyed by FICHA, each filling its own fields. The allocation
 * list is then read in unit order and joined to that hash. `executaAcompanhamento` checks the
 * entity and the date first, builds the rows, refuses an empty result and reads the exercise.
 * `fonteAcompanhamento` adds the derived balances.
 */
#include "statements/monthly/AcompOrcamentario.h"

#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/MemoryTable.h"

#include <QHash>

namespace statements {

using platform::Currency;

namespace {

// The allocations of the budget, each with its element's and unit's names and
// the name of its action (the project or activity's own name when the line is
// the project or activity itself, whose action has no row). The unit is
// identified by its power, organ and unit digits, as the unit lookup gives it.
// Only the budget's own sheets: the extra-budget sheets and those that carry
// the remainders of earlier years have no appropriation of the exercise.
const char* const kFichas =
    "SELECT DESDIS.FICHA, DESDIS.PROJATIV || ' ' || COALESCE(TABACAO.NOME, TABPROJATIV.NOMEPROJATIV) AS NOMEACAO, "
    "DESDIS.PROJATIV, TABCATEC.NOME, DESDIS.DOTAC, "
    "DESDIS.PODER || DESDIS.ORGAO || DESDIS.UNIDADE AS CODLO, TABUNIDADE.NOME AS UNIDADE "
    "FROM DESDIS INNER JOIN TABCATEC ON TABCATEC.CATEC = DESDIS.CATEC "
    "INNER JOIN TABUNIDADE ON DESDIS.PODER = TABUNIDADE.PODER AND DESDIS.ORGAO = TABUNIDADE.ORGAO "
    "AND DESDIS.UNIDADE = TABUNIDADE.CODUNI "
    "LEFT JOIN TABACAO ON TABACAO.ACAO = DESDIS.ACAO "
    "LEFT JOIN TABPROJATIV ON TABPROJATIV.PROJATIV = DESDIS.PROJATIV "
    "WHERE DESDIS.FICHA IS NOT NULL AND COALESCE(DESDIS.EXTRA, 'N') <> 'S'";
// Appended last in `montaAcompanhamento`, after the optional filters, because those extend the
// where clause of `kFichas`.
const char* const kOrdemFichas =
    " ORDER BY DESDIS.PODER || DESDIS.ORGAO || DESDIS.UNIDADE, DESDIS.CFPRO, DESDIS.FICHA, DESDIS.CATEC";

// Additions and reductions of each allocation up to the date.
const char* const kAlteracoes =
    "SELECT FICHA, SUM(CASE WHEN VALOR > 0 THEN VALOR ELSE 0 END) AS ALTERMAIS, "
    "SUM(CASE WHEN VALOR < 0 THEN VALOR ELSE 0 END) AS ALTERMENOS "
    "FROM DESALD WHERE DTLAN <= :DATA GROUP BY FICHA";

// Reservations up to the date.
const char* const kReservas = "SELECT FICHA, SUM(VALOR) AS TOTAL FROM RESERVA WHERE DATA <= :DATA GROUP BY FICHA";

// The commitments' situation at the date, one pass: what was committed
// against a reservation, the reserve commitments ("RD"), and the other
// commitments with what of them was settled and paid.
const char* const kSituacao =
    "SELECT S.FICHA, "
    "SUM(CASE WHEN D.RESERVA IS NOT NULL THEN S.VADEM ELSE 0 END) AS RESERVAEMP, "
    "SUM(CASE WHEN S.TPEM = 'RD' THEN S.VADEM ELSE 0 END) AS EMPENHORD, "
    "SUM(CASE WHEN S.TPEM = 'RD' THEN 0 ELSE S.VADEM END) AS EMPENHO, "
    "SUM(CASE WHEN S.TPEM = 'RD' THEN 0 ELSE S.VALIQ END) AS LIQUIDADO, "
    "SUM(CASE WHEN S.TPEM = 'RD' THEN 0 ELSE S.VAPAG END) AS PAGO "
    "FROM CALCULA_SITUACAO(:DATA) S LEFT JOIN DESPES D ON D.PKEMP = S.PKEMP GROUP BY S.FICHA";

// Default-constructed amounts stand for an allocation with no movement in a query. Each query pass
// writes only its own fields.
struct Somas
{
    Currency ALTERMAIS;
    Currency ALTERMENOS;
    Currency RESERVA;
    Currency RESERVAEMP;
    Currency EMPENHO;
    Currency EMPENHORD;
    Currency LIQUIDADO;
    Currency PAGO;
};

// Runs a grouped query at the date and hands each row to `linha` with the sums
// of its allocation.
template <typename Linha>
void somasPorFicha(platform::DataProvider& provider, const char* sql, const QDate& data, QHash<int, Somas>& somas,
                   Linha linha)
{
    // Binds the same DATA parameter for all three queries, so every sum is cut off at the same
    // reference date.
    platform::ClientDataSet q(QStringLiteral("CdsSomas"));
    q.setProvider(&provider);
    q.setCommandText(QString::fromLatin1(sql));
    q.paramByName(QStringLiteral("DATA")).setValue(data);
    q.open();
    // Looked up once, before the loop, and read on each row.
    const platform::Field& ficha = q.fieldByName(QStringLiteral("FICHA"));
    // Rows without a FICHA are skipped. `somas[...]` inserts a fresh entry the first time an
    // allocation appears, so the order of the passes does not matter.
    for (; !q.eof(); q.next())
        if (!ficha.isNull())
            linha(q, somas[ficha.asInteger()]);
    q.close();
}

Currency valor(const platform::ClientDataSet& q, const char* campo)
{
    return q.fieldByName(QString::fromLatin1(campo)).asCurrency();
}

} // namespace

std::vector<FichaAcompanhamento> montaAcompanhamento(platform::DataProvider& provider,
                                                     const PedidoAcompanhamento& pedido)
{
    QHash<int, Somas> somas;
    // These sums are signed. For movements of +500, -200 and +100, ALTERMAIS is 600 and ALTERMENOS
    // is -200.
    somasPorFicha(provider, kAlteracoes, pedido.data, somas, [](const platform::ClientDataSet& q, Somas& s) {
        s.ALTERMAIS = valor(q, "ALTERMAIS");
        s.ALTERMENOS = valor(q, "ALTERMENOS");
    });
    somasPorFicha(provider, kReservas, pedido.data, somas,
                  [](const platform::ClientDataSet& q, Somas& s) { s.RESERVA = valor(q, "TOTAL"); });
    // RESERVAEMP counts any commitment tied to a reservation, including "RD" ones. EMPENHO,
    // LIQUIDADO and PAGO leave "RD" out.
    somasPorFicha(provider, kSituacao, pedido.data, somas, [](const platform::ClientDataSet& q, Somas& s) {
        s.RESERVAEMP = valor(q, "RESERVAEMP");
        s.EMPENHORD = valor(q, "EMPENHORD");
        s.EMPENHO = valor(q, "EMPENHO");
        s.LIQUIDADO = valor(q, "LIQUIDADO");
        s.PAGO = valor(q, "PAGO");
    });

    QString sql = QString::fromLatin1(kFichas);
    // A unit given narrows the list to one power, organ and unit code. The code is trimmed by the
    // caller.
    if (!pedido.unidade.isEmpty())
        sql += QStringLiteral(" AND DESDIS.PODER || DESDIS.ORGAO || DESDIS.UNIDADE = :CODLO");
    // A single entity takes priority over a group. With neither, allocations of every entity are
    // listed.
    if (pedido.empresa)
        sql += QStringLiteral(" AND DESDIS.EMPRESA = :EMPRESA");
    else if (!pedido.membros.isEmpty())
        sql += QStringLiteral(" AND DESDIS.EMPRESA IN ") + pedido.membros.namedSql(QStringLiteral("GRUPO"));
    sql += QString::fromLatin1(kOrdemFichas);

    platform::ClientDataSet cdsFichas(QStringLiteral("cdsFichas"));
    cdsFichas.setProvider(&provider);
    cdsFichas.setCommandText(sql);
    // Each parameter is bound only under the same test that added its clause. The two tests must
    // stay in step, or a placeholder is left unbound.
    if (!pedido.unidade.isEmpty())
        cdsFichas.paramByName(QStringLiteral("CODLO")).setValue(pedido.unidade);
    if (pedido.empresa)
        cdsFichas.paramByName(QStringLiteral("EMPRESA")).setValue(*pedido.empresa);
    else if (!pedido.membros.isEmpty())
        pedido.membros.bind(cdsFichas.params(), QStringLiteral("GRUPO"));
    cdsFichas.open();

    const auto texto = [&cdsFichas](const char* campo) {
        return cdsFichas.fieldByName(QString::fromLatin1(campo)).asString();
    };
    std::vector<FichaAcompanhamento> out;
    for (; !cdsFichas.eof(); cdsFichas.next()) {
        FichaAcompanhamento f;
        f.FICHA = cdsFichas.fieldByName(QStringLiteral("FICHA")).asInteger();
        f.NOME = texto("NOME");
        f.DOTAC = valor(cdsFichas, "DOTAC");
        f.CODLO = texto("CODLO");
        f.UNIDADE = texto("UNIDADE");
        f.NOMEACAO = texto("NOMEACAO");
        f.PROJATIV = texto("PROJATIV");
        // An allocation with no movement keeps zero amounts. Sums for allocations that are not in
        // this list are dropped.
        const auto s = somas.constFind(f.FICHA);
        if (s != somas.cend()) {
            f.ALTERMAIS = s->ALTERMAIS;
            f.ALTERMENOS = s->ALTERMENOS;
            f.RESERVA = s->RESERVA;
            f.RESERVAEMP = s->RESERVAEMP;
            f.EMPENHO = s->EMPENHO;
            f.EMPENHORD = s->EMPENHORD;
            f.LIQUIDADO = s->LIQUIDADO;
            f.PAGO = s->PAGO;
        }
        out.push_back(std::move(f));
    }
    cdsFichas.close();
    return out;
}

std::unique_ptr<platform::report::MemoryTable> fonteAcompanhamento(const std::vector<FichaAcompanhamento>& fichas)
{
    // `appendRow` fills the columns by position, so this list and the value list below must keep
    // the same order.
    auto tabela = std::make_unique<platform::report::MemoryTable>(QStringList{
        QStringLiteral("FICHA"), QStringLiteral("NOME"), QStringLiteral("DOTAC"), QStringLiteral("CODLO"),
        QStringLiteral("UNIDADE"), QStringLiteral("ALTERMAIS"), QStringLiteral("ALTERMENOS"),
        QStringLiteral("SALDODOT"), QStringLiteral("RESERVA"), QStringLiteral("RESERVAEMP"),
        QStringLiteral("TOTRESERVA"), QStringLiteral("EMPENHO"), QStringLiteral("EMPENHORD"), QStringLiteral("SALDO"),
        QStringLiteral("NOMEACAO"), QStringLiteral("PROJATIV"), QStringLiteral("LIQUIDADO"), QStringLiteral("PAGO")});
    const auto v = [](Currency c) { return QVariant::fromValue(c); };
    for (const FichaAcompanhamento& f : fichas)
        tabela->appendRow({f.FICHA, f.NOME, v(f.DOTAC), f.CODLO, f.UNIDADE, v(f.ALTERMAIS), v(f.ALTERMENOS),
                           v(f.SALDODOT()), v(f.RESERVA), v(f.RESERVAEMP), v(f.TOTRESERVA()), v(f.EMPENHO),
                           v(f.EMPENHORD), v(f.SALDO()), f.NOMEACAO, f.PROJATIV, v(f.LIQUIDADO), v(f.PAGO)});
    // Positioned on the first row for the report. The caller owns the returned table.
    tabela->first();
    return tabela;
}

QString mascaraUnidade(platform::DataProvider& provider)
{
    platform::ClientDataSet q(QStringLiteral("CdsTamOrgao"));
    q.setProvider(&provider);
    q.setCommandText(QStringLiteral("SELECT TAMORGAO FROM PARAMORC "));
    q.open();
    // A missing PARAMORC row, a null value or a size below 3 all give the shorter mask. Only a
    // size of 3 or more gives the longer one.
    const bool tresDigitos = !q.eof() && !q.fieldByName(QStringLiteral("TAMORGAO")).isNull() &&
                             q.fieldByName(QStringLiteral("TAMORGAO")).asInteger() >= 3;
    q.close();
    return tresDigitos ? QStringLiteral("9999999;1;_") : QStringLiteral("999999;1;_");
}

ResultadoAcompanhamento executaAcompanhamento(platform::DataProvider& provider, const EntradaAcompanhamento& entrada,
                                              ServicosContexto& servicos, platform::Prompter& prompter)
{
    const QString atencao = QStringLiteral("Atenção");
    ResultadoAcompanhamento resultado;
    ImpressaoAcompanhamento out;
    PedidoAcompanhamento& p = out.pedido;
    // Checked before the date. When there is no usable entity, the refusal returns with no
    // printing data set.
    const auto escolha = escolheEntidade(entrada.opcao, entrada.empresa, entrada.grupo, servicos, prompter,
                                         QStringLiteral("Empresa deve ser informada!"));
    if (!escolha) {
        resultado.recusa = RecusaAcompanhamento::Empresa;
        return resultado;
    }
    p.empresa = escolha->empresa;
    p.membros = escolha->membros;
    // The header of the entity typed, and only under its option: a number
    // left in the edit from an earlier choice heads nothing.
    if (p.empresa)
        out.cabecalho = *p.empresa;
    else if (!p.membros.isEmpty())
        out.rotuloGrupo = entrada.nomeGrupo;
    if (!entrada.data.isValid()) {
        platform::tell(prompter, platform::MessageType::Information, atencao,
                       QStringLiteral("Informe a data de Referência!!!"));
        resultado.recusa = RecusaAcompanhamento::Data;
        return resultado;
    }
    p.data = entrada.data;
    p.unidade = entrada.unidade.trimmed();
    // Runs the three sum queries and the allocation query.
    out.fichas = montaAcompanhamento(provider, p);
    if (out.fichas.empty()) {
        platform::tell(prompter, platform::MessageType::Information, atencao, QStringLiteral("Nada a imprimir!"));
        resultado.recusa = RecusaAcompanhamento::NadaAImprimir;
        return resultado;
    }
    // The exercise comes from the first CADCLI row, trimmed. With no rows it stays empty and
    // printing still goes ahead.
    platform::ClientDataSet cliente(QStringLiteral("DbpCliente"));
    cliente.setProvider(&provider);
    cliente.setCommandText(QStringLiteral("SELECT MEXER FROM CADCLI"));
    cliente.open();
    if (!cliente.eof())
        out.exercicio = cliente.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    cliente.close();
    resultado.impressao = std::move(out);
    return resultado;
}

} // namespace statements
