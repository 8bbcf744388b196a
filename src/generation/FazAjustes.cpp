/*
 * Applies a series of corrections to the accounting database before a court run. It fills the
 * court's copies of bank accounts, merges source-group-2 detail rows into group 1, codes units of
 * measure, types budget alterations, adds one chart row and numbers settlement documents.
 * FazAjustes runs these steps in that order on one connection, each in its own transaction, and
 * gathers the counts into a CorrectionResults. Merging and numbering need the scope's entity to be
 * a number, and numbering also needs a month. AjustesBaseDados::FazAjustes builds the
 * CorrectionScope from the run's context and its period fields.
 */
#include "generation/FazAjustes.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <vector>

namespace generation {

using platform::Currency;
using platform::db::Connection;
using platform::db::Transaction;

namespace {

// ---------------------------------------------------------------- helpers

QString text(const QVariant& value)
{
    // A null value becomes an empty string; anything else is trimmed.
    return value.isNull() ? QString() : value.toString().trimmed();
}

Currency amount(const QVariant& value)
{
    // A null sum or balance counts as nothing, as the accounting product reads it.
    return value.isNull() ? Currency() : value.value<Currency>();
}

// Whitespace is trimmed first. "" or "12a" give nullopt, which makes FazAjustes skip the entity
// steps.
std::optional<int> number(const QString& value)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- 1. bank accounts

// The court writes an account as agency (4 digits), number (12 digits) and
// check digit (the last character of the account as the bank writes it).
int preencherContasTce(Connection& c, std::optional<int> empresa)
{
    Transaction transaction(c);
    platform::db::Query client = c.query(QStringLiteral("SELECT CONTATCE FROM CADCLI"));
    client.execute();
    // Only the first CADCLI row is read. With no row, or with any value other than "S", no account
    // is touched and 0 is returned after an explicit commit.
    const bool contaTce = client.next() && text(client.value(0)) == QStringLiteral("S");
    client.close();
    if (!contaTce) {
        transaction.commit();
        return 0;
    }

    struct Account
    {
        QString conta;
        QString agencia;
    };
    std::vector<Account> accounts;
    // Selects only classes "0" to "2" (by string comparison) and only accounts whose court number
    // is empty. Accounts already filled are therefore never rewritten, and a second call finds
    // nothing to do.
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT CONTA, AGENCIA FROM DESCON "
        " WHERE (CONTA_XML IS NULL OR TRIM(CONTA_XML) = '') "
        "   AND CLASSPI >= '0' AND CLASSPI < '3' ") +
        (empresa ? QStringLiteral("   AND EMPRESA = ? ") : QString()) + QStringLiteral(" ORDER BY CONTA"));
    // The entity condition and its bound value are added together, so the parameter list always
    // matches the statement text.
    q.execute(empresa ? QVariantList{*empresa} : QVariantList{});
    // All rows are read before any update, so no update runs while the select over DESCON is still
    // being stepped.
    while (q.next())
        accounts.push_back({q.value(0).toString(), text(q.value(1))});

    const QString update = QStringLiteral(
        "UPDATE DESCON SET AGENCIA_XML = ?, CONTA_XML = ?, DV_CONTA_XML = ? WHERE CONTA = ?");
    for (const Account& a : accounts) {
        const QString agencia = app::StrZero(app::OnlyDigit(a.agencia).left(4), 4);
        const QString conta = app::AllTrim(app::OnlyDigit_Carac(a.conta));
        // The last character is the check digit and the rest is the number. For example, digits
        // "123456" give number "12345" filled to twelve characters and digit "6". An empty account
        // takes max(-1, 0) = 0 characters, so both number and digit end up empty.
        const QString numero = app::StrZero(conta.left(std::max<qsizetype>(conta.size() - 1, 0)), 12);
        const QString digito = conta.right(1);
        c.execute(update, {agencia, numero, digito, a.conta});
    }
    transaction.commit();
    // The count is the number of accounts selected; each one got exactly one update.
    return static_cast<int>(accounts.size());
}

namespace {

// ---------------------------------------------------------------- 2. detail 2/00/000

// The tables that point to a detail row by account and detail key, in the
// order the references are moved.
constexpr std::array kDetailPointers = {
    "UPDATE RATEIO_PAGAMENTO SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE BORDERO_CONVENIO_GESTAO SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE CADCONV SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE CHEQORD SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE CONTROLE_EXTRA SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE DESCON_RECDIS SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE DESCSUB SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE ORDCAI SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE ORDCRE SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE RECEIT SET CONTAD = ? WHERE CONTA = ? AND CONTAD = ?",
    "UPDATE TRANSFENTIDADE SET CONTADORIGEM = ? WHERE CONTAORIGEM = ? AND CONTADORIGEM = ?",
    "UPDATE TRANSFENTIDADE SET CONTADDESTINO = ? WHERE CONTADESTINO = ? AND CONTADDESTINO = ?",
    "UPDATE TRANSFERENCIA SET CONTADORIGEM = ? WHERE CONTAORIGEM = ? AND CONTADORIGEM = ?",
    "UPDATE TRANSFERENCIA SET CONTADDESTINO = ? WHERE CONTADESTINO = ? AND CONTADDESTINO = ?",
};

// The court's returns carry the sources of group 1 only: the entity's detail
// rows 2/00/000 are merged into the 1/00/000 row of the same account, or
// become that row when the account has none. The merge changes opening
// balances, which the closed diary protects, so the entity's lock is lifted
// for it and put back afterwards. Everything happens in one transaction: the
// database is never left half merged or with the lock lifted.
void unirDetalhamento(Connection& c, int entidade, CorrectionResults& r)
{
    Transaction transaction(c);

    struct Detail
    {
        QString conta;
        int contad;
        QVariant saldo;
    };
    // Every 2/00/000 row of the entity is collected before anything changes, so the updates and
    // deletes below do not disturb this select.
    std::vector<Detail> merged;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT D.CONTA, D.CONTAD, D.SALDOINICIAL "
        "  FROM DESCON_DETALHE D "
        "  JOIN DESCON C ON C.CONTA = D.CONTA "
        " WHERE C.EMPRESA = ? "
        "   AND D.FONGRUPO = '2' AND D.FONCODIGO = '00' AND D.VINGRUPO = '000' "
        " ORDER BY D.CONTA, D.CONTAD"));
    q.execute({entidade});
    while (q.next())
        merged.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2)});
    // With no row to merge, nothing else is touched, not even the lock.
    if (merged.empty()) {
        transaction.commit();
        return;
    }

    platform::db::Query lock = c.query(QStringLiteral("SELECT TRAVA FROM TABEMPRESA WHERE EMPRESA = ?"));
    lock.execute({entidade});
    // A NULL lock or a missing entity row gives an invalid date. In that case the lock is neither
    // lifted here nor restored at the end.
    const QDate trava = lock.next() ? lock.value(0).toDate() : QDate();
    lock.close();
    if (trava.isValid()) {
        c.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = NULL WHERE EMPRESA = ?"), {entidade});
        r.travaLiberada = true;
    }

    // The account's 1/00/000 row with the lowest CONTAD receives the merge. This query is prepared
    // once and re-run for each account.
    platform::db::Query target = c.query(QStringLiteral(
        "SELECT FIRST 1 CONTAD FROM DESCON_DETALHE "
        " WHERE CONTA = ? AND FONGRUPO = '1' AND FONCODIGO = '00' AND VINGRUPO = '000' "
        " ORDER BY CONTAD"));
    for (const Detail& d : merged) {
        target.execute({d.conta});
        const std::optional<int> alvo = target.next() ? std::optional<int>(target.value(0).toInt()) : std::nullopt;
        target.close();
        // An account with no group-1 row has its detail turned into one by changing only FONGRUPO.
        // The key stays the same, so no reference needs to move.
        if (!alvo) {
            c.execute(QStringLiteral("UPDATE DESCON_DETALHE SET FONGRUPO = '1' WHERE CONTA = ? AND CONTAD = ?"),
                      {d.conta, d.contad});
            ++r.detalhesConvertidos;
            continue;
        }
        // A balance that was never typed adds nothing; a target without one
        // takes the merged balance whole.
        if (!d.saldo.isNull())
            c.execute(QStringLiteral("UPDATE DESCON_DETALHE SET SALDOINICIAL = COALESCE(SALDOINICIAL, 0) + ? "
                                     " WHERE CONTA = ? AND CONTAD = ?"),
                      {d.saldo, d.conta, *alvo});
        // Each pointer table is moved from the old CONTAD to the target. A negative result from
        // execute counts as zero.
        for (const char* pointer : kDetailPointers)
            r.referenciasMovidas += std::max(0, c.execute(QString::fromLatin1(pointer), {*alvo, d.conta, d.contad}));
        // The old detail row is deleted only after all the tables that point to it have been
        // redirected.
        c.execute(QStringLiteral("DELETE FROM DESCON_DETALHE WHERE CONTA = ? AND CONTAD = ?"), {d.conta, d.contad});
        ++r.detalhesUnidos;
    }

    // The same date that was read is written back before the commit.
    if (trava.isValid())
        c.execute(QStringLiteral("UPDATE TABEMPRESA SET TRAVA = ? WHERE EMPRESA = ?"), {trava, entidade});
    transaction.commit();
}

// ---------------------------------------------------------------- 3. units of measure

struct UnitRule
{
    const char* code;
    std::array<const char*, 2> descriptions; // the second may be null
    const char* abbreviation;
};

// The court's table of units, in the order its lines are tried.
constexpr UnitRule kUnitRules[] = {
    {"01", {"unidade", nullptr}, "un"},
    {"02", {"milheiro", nullptr}, "mil"},
    {"03", {"conjunto", nullptr}, "cj"},
    {"04", {"porcentagem", nullptr}, "%"},
    {"05", {"barra", nullptr}, "br"},
    {"06", {"litro", nullptr}, "l"},
    {"07", {"mililitro", nullptr}, "ml"},
    {"11", {"metro", nullptr}, "m"},
    {"12", {"m²", nullptr}, "m²"},
    {"13", {"m³", nullptr}, "m³"},
    {"14", {"centímetro", nullptr}, "cm"},
    {"15", {"cm³", "centímetro cúbico"}, "cm³"},
    {"16", {"decímetro", nullptr}, "dm"},
    {"17", {"dm³", "decímetro cúbico"}, "dm³"},
    {"21", {"quilograma", nullptr}, "kg"},
    {"22", {"grama", nullptr}, "g"},
    {"23", {"tonelada", nullptr}, "t"},
    {"24", {"tonelada por quilometro", nullptr}, "t/km"},
    {"31", {"quilometro", nullptr}, "km"},
    {"32", {"hectare", nullptr}, "ha"},
    {"33", {"quilometro quadrado", nullptr}, "km²"},
    {"41", {"hora", nullptr}, "h"},
    {"42", {"minutos", nullptr}, "min"},
    {"51", {"dia", nullptr}, "d"},
    {"52", {"semana", nullptr}, "s"},
    {"53", {"mês", nullptr}, "m"},
    {"54", {"ano", nullptr}, "a"},
    {"61", {"real", nullptr}, "r$"},
    {"62", {"dólar", nullptr}, "u$"},
    {"99", {"grupo", nullptr}, "gp"},
};

int codificarUnidades(Connection& c)
{
    Transaction transaction(c);
    struct Unit
    {
        int codigo;
        QString descricao;
        QString sigla;
    };
    std::vector<Unit> units;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT CODIGO, DESCRICAO, SIGLA FROM CADUNIMEDIDA WHERE TCEZN_COD IS NULL ORDER BY CODIGO"));
    q.execute();
    while (q.next())
        units.push_back({q.value(0).toInt(), text(q.value(1)), text(q.value(2))});

    int coded = 0;
    for (const Unit& u : units) {
        const std::optional<QString> code = codigoUnidadeTce(u.descricao, u.sigla);
        if (!code)
            continue;
        c.execute(QStringLiteral("UPDATE CADUNIMEDIDA SET TCEZN_COD = ? WHERE CODIGO = ?"), {*code, u.codigo});
        ++coded;
    }
    transaction.commit();
    return coded;
}

// ---------------------------------------------------------------- 4. budget alterations

// An alteration's rows are grouped as the budget-alteration file groups them;
// each group gets the type its sums give.
int tipificarAlteracoes(Connection& c)
{
    Transaction transaction(c);
    std::vector<QVariantList> groups;
    // Rows are grouped on thirteen keys, and the two sums follow at positions 13 and 14. Only
    // alterations still without a type are read.
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT A.NLANC, A.DTLAN, A.IE, C.PROGRAMA, C.ORGAO, C.FUNCAO, C.SUBFUNCAO, C.PROJATIV, "
        "       C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.CREDITO, "
        "       SUM(A.VALOR), SUM(C.DOTAC) "
        "  FROM DESALD A "
        "  JOIN DESDIS C ON C.FICHA = A.FICHA "
        " WHERE A.TIPO_QV IS NULL "
        " GROUP BY A.NLANC, A.DTLAN, A.IE, C.PROGRAMA, C.ORGAO, C.FUNCAO, C.SUBFUNCAO, C.PROJATIV, "
        "          C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.CREDITO"));
    q.execute();
    while (q.next()) {
        QVariantList g;
        // All fifteen columns are kept: the thirteen keys plus the value sum and the dotation sum.
        for (int i = 0; i < 15; ++i)
            g.append(q.value(i));
        groups.push_back(g);
    }

    // IS NOT DISTINCT FROM lets a null key match a null key. The thirteen key values are bound
    // after the type, in the order of the select.
    const QString update = QStringLiteral(
        "UPDATE DESALD A SET A.TIPO_QV = ? "
        " WHERE A.TIPO_QV IS NULL AND A.NLANC = ? "
        "   AND A.DTLAN IS NOT DISTINCT FROM ? AND A.IE IS NOT DISTINCT FROM ? "
        "   AND EXISTS (SELECT 1 FROM DESDIS C WHERE C.FICHA = A.FICHA "
        "       AND C.PROGRAMA IS NOT DISTINCT FROM ? AND C.ORGAO IS NOT DISTINCT FROM ? "
        "       AND C.FUNCAO IS NOT DISTINCT FROM ? AND C.SUBFUNCAO IS NOT DISTINCT FROM ? "
        "       AND C.PROJATIV IS NOT DISTINCT FROM ? AND C.CATEGORIA IS NOT DISTINCT FROM ? "
        "       AND C.GRUPO IS NOT DISTINCT FROM ? AND C.MODALIDADE IS NOT DISTINCT FROM ? "
        "       AND C.ELEMENTO IS NOT DISTINCT FROM ? AND C.CREDITO IS NOT DISTINCT FROM ?)");
    int typed = 0;
    for (const QVariantList& g : groups) {
        const std::optional<int> ie = g.at(2).isNull() ? std::nullopt : std::optional<int>(g.at(2).toInt());
        const QString tipo = tipoAlteracaoTce(amount(g.at(13)), amount(g.at(14)), ie, text(g.at(12)));
        QVariantList values{tipo};
        values.append(g.mid(0, 13));
        // Counts updated rows, not groups; a negative result counts as zero.
        typed += std::max(0, c.execute(update, values));
    }
    transaction.commit();
    return typed;
}

// ---------------------------------------------------------------- 5. chart row 431919700

bool incluirConta431919700(Connection& c)
{
    // Copies row 431910000 under the new code, with N6 and N7 set to that code and USUARIO set to
    // 'T'. If the source row is absent, the insert adds nothing and false is returned. A later
    // call finds the row already there and adds nothing.
    Transaction transaction(c);
    platform::db::Query q =
        c.query(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = '431919700'"));
    q.execute();
    const bool exists = q.next() && q.value(0).toLongLong() > 0;
    q.close();
    int added = 0;
    if (!exists)
        added = c.execute(QStringLiteral(
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, FUNCAO, N1, N2, N3, N4, N5, N6, N7, "
            "                        ESCRITURACAO, CODIGO_TCE, ENVIADO_TCE, USUARIO) "
            "SELECT FIRST 1 '431919700', TITCO, D_C, TIPO, FUNCAO, N1, N2, N3, N4, N5, '431919700', '431919700', "
            "       ESCRITURACAO, CODIGO_TCE, ENVIADO_TCE, 'T' "
            "  FROM CONPLA_TCE WHERE BALCO = '431910000'"));
    transaction.commit();
    return added > 0;
}

// ---------------------------------------------------------------- 6. document numbers

// The kinds of settlement document, with the counter that numbers them.
enum class Counter
{
    None,
    Recibo,
    Folha,
    Cupom,
};

struct DocumentKind
{
    int tipoDocFiscal; // the court's document type; 0 for a kind the court does not list
    Counter counter;
};

// Matching is exact and case-sensitive. Any other text gives type 0 and no counter, so such a
// settlement is never numbered from a counter.
DocumentKind documentKind(const QString& doc)
{
    if (doc == QStringLiteral("NOTA FISCAL"))
        return {1, Counter::None};
    if (doc == QStringLiteral("CONTRATO") || doc == QStringLiteral("DIÁRIA") || doc == QStringLiteral("RECIBO") ||
        doc == QStringLiteral("OUTROS"))
        return {4, Counter::Recibo};
    if (doc == QStringLiteral("FOLHA DE PAGAMEN"))
        return {5, Counter::Folha};
    if (doc == QStringLiteral("BILHETE PASSAGEM"))
        return {2, Counter::Cupom};
    return {0, Counter::None};
}

struct DocumentCounter
{
    Counter kind;
    QString tipoControle;
    qlonglong value = 0;
    int startMonth = 0;
};

// Reads the entity's counters of the year, creating those that do not exist
// yet: a new counter starts at the year's two last digits followed by eight
// zeros and numbers from the run's month on.
std::array<DocumentCounter, 3> lerContadores(Connection& c, int entidade, int ano, const QString& mes,
                                             CorrectionResults& r)
{
    std::array<DocumentCounter, 3> counters = {{
        {Counter::Recibo, QStringLiteral("RECIBO")},
        {Counter::Folha, QStringLiteral("FOLHA")},
        {Counter::Cupom, QStringLiteral("CUPOM")},
    }};
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT COALESCE(CONTROLE, '0'), MES_INICIO FROM TCE_CONTROLE "
        " WHERE UF = 'QV' AND EMPRESA = ? AND ANO = ? AND TIPO_CONTROLE = ?"));
    for (DocumentCounter& counter : counters) {
        q.execute({entidade, ano, counter.tipoControle});
        if (q.next()) {
            const QString controle = text(q.value(0));
            const QString inicio = text(q.value(1));
            q.close();
            bool ok = false;
            counter.value = controle.toLongLong(&ok);
            // A stored counter that is not an integer throws before any settlement is numbered.
            if (!ok)
                throw platform::ConversionError(
                    QStringLiteral("O controle de documentos \"%1\" da entidade %2 em %3 não é um número: \"%4\".")
                        .arg(counter.tipoControle)
                        .arg(entidade)
                        .arg(ano)
                        .arg(controle));
            // A start month that is not a number reads as 0, so that counter applies to every
            // month.
            counter.startMonth = number(inicio).value_or(0);
            continue;
        }
        q.close();
        c.execute(QStringLiteral("INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) "
                                 "VALUES ('QV', ?, ?, ?, '0', ?)"),
                  {entidade, ano, counter.tipoControle, mes});
        // The memory value starts at the year's base while the new row is stored with CONTROLE
        // '0'. For a year ending in 16 the base is "16" + "00000000" = 1600000000, so the first
        // document numbered gets 1600000001.
        counter.value = (QString::number(ano).right(2) + QStringLiteral("00000000")).toLongLong();
        counter.startMonth = mes.toInt();
        ++r.contadoresCriados;
    }
    return counters;
}

// The days of the period that fall in the month, as the bounds of a date
// range that an index on the date serves (a start after the end when they do
// not meet; a period that is not a date stays null and selects nothing).
QDate primeiroDiaDoMes(int ano, const CorrectionScope& s)
{
    // The period is clipped to the run's month. A period running from the middle of the previous
    // month to the middle of the next one becomes the whole month. A start after the end selects
    // nothing.
    return s.inicio.isValid() ? std::max(s.inicio, QDate(ano, s.mes.toInt(), 1)) : s.inicio;
}

QDate ultimoDiaDoMes(int ano, const CorrectionScope& s)
{
    const QDate primeiro(ano, s.mes.toInt(), 1);
    return s.fim.isValid() ? std::min(s.fim, QDate(ano, primeiro.month(), primeiro.daysInMonth())) : s.fim;
}

const QString kNumerarLiquidacao =
    QStringLiteral("UPDATE VIEWLIQ SET NUMERODOC = ? WHERE PKEMP = ? AND NUMSUB = ?");

// The month's settlements without number, numbered from the counters in the
// order of date, commitment and document type.
void numerarLiquidacoesDoMes(Connection& c, int entidade, int ano, const CorrectionScope& s,
                             std::array<DocumentCounter, 3>& counters, CorrectionResults& r)
{
    struct Settlement
    {
        QDate data;
        qlonglong pkemp;
        qlonglong numsub;
        DocumentKind kind;
    };
    std::vector<Settlement> rows;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT A.DATAE, A.PKEMP, A.NUMSUB, A.DOC "
        "  FROM VIEWLIQ A "
        "  JOIN DESPES B ON B.PKEMP = A.PKEMP "
        "  JOIN DESDIS C ON C.FICHA = B.FICHA "
        " WHERE C.EMPRESA = ? "
        "   AND A.DATAE BETWEEN ? AND ? "
        "   AND A.NUMERODOC IS NULL "
        "   AND (C.EXTRA = 'N' OR C.BALCO LIKE '3211%') "
        "   AND A.VADEM > 0 "
        " ORDER BY A.DATAE, A.PKEMP, A.NUMSUB"));
    q.execute({entidade, primeiroDiaDoMes(ano, s), ultimoDiaDoMes(ano, s)});
    while (q.next())
        rows.push_back({q.value(0).toDate(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                        documentKind(text(q.value(3)))});
    // With no settlement to number, the counters are not written back either.
    if (rows.empty())
        return;
    // The stable sort adds the fiscal document type as a tie-breaker after date and commitment.
    // Settlements equal on all three keys keep the select's NUMSUB order.
    std::stable_sort(rows.begin(), rows.end(), [](const Settlement& a, const Settlement& b) {
        if (a.data != b.data)
            return a.data < b.data;
        if (a.pkemp != b.pkemp)
            return a.pkemp < b.pkemp;
        return a.kind.tipoDocFiscal < b.kind.tipoDocFiscal;
    });

    const int month = s.mes.toInt();
    for (const Settlement& row : rows) {
        auto counter = std::find_if(counters.begin(), counters.end(),
                                    [&](const DocumentCounter& k) { return k.kind == row.kind.counter; });
        // Kinds without a counter (a nota fiscal or unknown text) are skipped, and so are months
        // before the counter's start month.
        if (counter == counters.end() || month < counter->startMonth)
            continue;
        // The counter is increased before use, so it always holds the last number given.
        ++counter->value;
        c.execute(kNumerarLiquidacao, {counter->value, row.pkemp, row.numsub});
        ++r.liquidacoesNumeradas;
    }
    // All three counters are written back as decimal text, including those that gave no number.
    for (const DocumentCounter& counter : counters)
        c.execute(QStringLiteral("UPDATE TCE_CONTROLE SET CONTROLE = ? "
                                 " WHERE UF = 'QV' AND EMPRESA = ? AND ANO = ? AND TIPO_CONTROLE = ?"),
                  {QString::number(counter.value), entidade, ano, counter.tipoControle});
}

// In the first month the entity numbers its documents, the settlements of the
// earlier months get numbers made of their own keys and the note's number, so
// that they never meet the counters' numbers.
void numerarLiquidacoesAnteriores(Connection& c, int entidade, int ano, const CorrectionScope& s,
                                  CorrectionResults& r)
{
    platform::db::Query first = c.query(QStringLiteral(
        "SELECT FIRST 1 MES_INICIO FROM TCE_CONTROLE "
        " WHERE EMPRESA = ? AND ANO = ? AND MES_INICIO IS NOT NULL "
        " ORDER BY MES_INICIO"));
    first.execute({entidade, ano});
    // Reads the earliest MES_INICIO of any counter of the entity and year, without filtering on
    // UF. With no row, "00" ends the step here, and so does any month other than that first one,
    // compared as text.
    const QString mesInicio = first.next() ? text(first.value(0)) : QStringLiteral("00");
    first.close();
    if (mesInicio == QStringLiteral("00") || mesInicio != s.mes)
        return;

    struct Settlement
    {
        qlonglong pkemp;
        qlonglong numsub;
        qlonglong numero;
    };
    std::vector<Settlement> rows;
    QSet<QPair<qlonglong, qlonglong>> seen;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT A.PKEMP, A.NUMSUB, A.DOC, N.NOTA "
        "  FROM VIEWLIQ A "
        "  JOIN DESPES B ON B.PKEMP = A.PKEMP "
        "  JOIN DESDIS C ON C.FICHA = B.FICHA "
        "  LEFT JOIN NOTA N ON N.PKEMP = B.PKEMP AND N.NUMSUB = A.NUMSUB "
        " WHERE C.EMPRESA = ? "
        "   AND A.DATAE >= ? AND A.DATAE < ? "
        "   AND A.NUMERODOC IS NULL "
        "   AND C.EXTRA = 'N' "
        "   AND A.VADEM > 0 "
        " ORDER BY A.DATAE, A.PKEMP, A.NUMSUB, N.NOTA"));
    // Covers settlements from the first of January up to the day before the run's month begins.
    q.execute({entidade, QDate(ano, 1, 1), QDate(ano, s.mes.toInt(), 1)});
    while (q.next()) {
        const qlonglong pkemp = q.value(0).toLongLong();
        const qlonglong numsub = q.value(1).toLongLong();
        // A settlement with several notes is numbered once, by its first note.
        if (documentKind(text(q.value(2))).tipoDocFiscal == 1 || seen.contains({pkemp, numsub}))
            continue;
        seen.insert({pkemp, numsub});
        // The note's digits, cut to their last ten, are appended to the settlement keys, and the
        // key's last ten digits become the number. For example, pkemp 123, numsub 4 and note "NF
        // 567" give the key "1234567" and the number 1234567. A missing note adds "0".
        const qlonglong nroDocFiscal = app::Right(app::OnlyDigit(text(q.value(3))), 10).toLongLong();
        const QString key = QString::number(pkemp) + QString::number(numsub) + QString::number(nroDocFiscal);
        rows.push_back({pkemp, numsub, app::Right(key, 10).toLongLong()});
    }
    // The updates run only after the whole select has been read.
    for (const Settlement& row : rows) {
        c.execute(kNumerarLiquidacao, {row.numero, row.pkemp, row.numsub});
        ++r.liquidacoesAnterioresNumeradas;
    }
}

// An advance devolution of the month takes the document of the advance it
// returns.
void numerarDevolucoes(Connection& c, int entidade, int ano, const CorrectionScope& s, CorrectionResults& r)
{
    std::vector<std::pair<qlonglong, qlonglong>> devolutions;
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT B.PKEMP, B.PKEMPA "
        "  FROM DESPES B "
        "  JOIN DESDIS C ON C.FICHA = B.FICHA "
        " WHERE C.EMPRESA = ? AND B.TPEM = 'DA' "
        "   AND B.DATAE BETWEEN ? AND ? "
        "   AND B.PKEMPA IS NOT NULL "
        "   AND EXISTS (SELECT 1 FROM VIEWLIQ V WHERE V.PKEMP = B.PKEMP AND V.NUMERODOC IS NULL) "
        " ORDER BY B.PKEMP"));
    q.execute({entidade, primeiroDiaDoMes(ano, s), ultimoDiaDoMes(ano, s)});
    while (q.next())
        devolutions.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong());

    platform::db::Query advance = c.query(
        QStringLiteral("SELECT FIRST 1 DOC, NUMERODOC FROM VIEWLIQ WHERE PKEMP = ? ORDER BY NUMSUB"));
    // The advance's first settlement by NUMSUB supplies DOC and the number. If the advance has no
    // settlement, or its number is still null, the devolution stays unnumbered. Every settlement
    // of the devolution takes the same number.
    for (const auto& [pkemp, pkempa] : devolutions) {
        advance.execute({pkempa});
        if (!advance.next()) {
            advance.close();
            continue;
        }
        const QVariant doc = advance.value(0);
        const QVariant numero = advance.value(1);
        advance.close();
        if (numero.isNull())
            continue;
        c.execute(QStringLiteral("UPDATE VIEWLIQ SET DOC = ?, NUMERODOC = ? WHERE PKEMP = ?"), {doc, numero, pkemp});
        ++r.devolucoesNumeradas;
    }
}

// The numbers given and the counters that gave them belong together: one
// transaction, so that no number is ever given twice.
void numerarDocumentos(Connection& c, int entidade, const CorrectionScope& s, CorrectionResults& r)
{
    const int ano = s.exercicio.toInt();
    Transaction transaction(c);
    // Counters come first. Devolutions come last, so an advance numbered earlier in this same call
    // can already be copied.
    std::array<DocumentCounter, 3> counters = lerContadores(c, entidade, ano, s.mes, r);
    numerarLiquidacoesDoMes(c, entidade, ano, s, counters, r);
    numerarLiquidacoesAnteriores(c, entidade, ano, s, r);
    numerarDevolucoes(c, entidade, ano, s, r);
    transaction.commit();
}

} // namespace

std::optional<QString> codigoUnidadeTce(const QString& descricao, const QString& sigla)
{
    // Both inputs are trimmed and lowercased, so "Unidade" and " UN " both give "01".
    const QString d = descricao.trimmed().toLower();
    const QString s = sigla.trimmed().toLower();
    // Rules are tried in table order. Within a rule the descriptions are checked before the
    // abbreviation, and the first rule that matches either wins. "m" is the abbreviation of both
    // metro (11) and mês (53), so a unit with sigla "m" and no matching description gets "11".
    for (const UnitRule& rule : kUnitRules) {
        for (const char* description : rule.descriptions)
            if (description && d == QString::fromUtf8(description))
                return QString::fromLatin1(rule.code);
        if (s == QString::fromUtf8(rule.abbreviation))
            return QString::fromLatin1(rule.code);
    }
    return std::nullopt;
}

QString tipoAlteracaoTce(Currency somaValor, Currency somaDotacao, std::optional<int> ie, const QString& credito)
{
    // IE 1, and every IE from 8 upward, count as annulment.
    const bool anulacao = ie && (*ie == 1 || *ie >= 8);
    const bool superavit = ie == 3;
    const bool excesso = ie == 2;
    const bool operacao = ie == 4;
    // Checks run in this order. A negative value with an annulling IE gives 09. Credit EX then
    // gives 11 whatever the sums. Otherwise the dotation sum picks supplementation (positive) or
    // special credit (zero), and the IE picks among the four. For example, dotation 1000 with IE 2
    // gives "02"; dotation 0 with IE 2 gives "06". A negative dotation, IE 5 to 7, or a null IE
    // gives an empty string.
    if (somaValor < Currency() && anulacao)
        return QStringLiteral("09 - Anulação de Dotação Orçamentária");
    if (credito.trimmed() == QStringLiteral("EX"))
        return QStringLiteral("11 - Crédito Extraordinário");
    if (somaDotacao > Currency()) {
        if (superavit)
            return QStringLiteral("01 - Suplementação - Superávit Financeiro");
        if (excesso)
            return QStringLiteral("02 - Suplementação - Excesso de Arrecadação");
        if (anulacao)
            return QStringLiteral("03 - Suplementação - Anulação de Dotações");
        if (operacao)
            return QStringLiteral("04 - Suplementação - Operação de Crédito");
    } else if (somaDotacao.isZero()) {
        if (superavit)
            return QStringLiteral("05 - Créditos Especiais - Superávit Financeiro");
        if (excesso)
            return QStringLiteral("06 - Créditos Especiais - Excesso de Arrecadação");
        if (anulacao)
            return QStringLiteral("07 - Créditos Especiais - Anulação de Dotações");
        if (operacao)
            return QStringLiteral("08 - Créditos Especiais - Operação de Crédito");
    }
    return QString();
}

CorrectionResults FazAjustes(Connection& connection, const CorrectionScope& scope)
{
    CorrectionResults r;
    // A run without an entity (a planning run of a database where no entity
    // is marked as the prefecture) has nothing of its own to merge or number.
    const std::optional<int> entidade = number(scope.entidade);

    r.contasPreenchidas = preencherContasTce(connection);
    if (entidade)
        unirDetalhamento(connection, *entidade, r);
    // These three steps act on the whole database, whatever the entity.
    r.unidadesCodificadas = codificarUnidades(connection);
    r.alteracoesTipificadas = tipificarAlteracoes(connection);
    r.contaIncluida = incluirConta431919700(connection);
    // Numbering also needs a month; without one, no counter is read or created.
    if (entidade && !scope.mes.isEmpty())
        numerarDocumentos(connection, *entidade, scope, r);
    return r;
}

void AjustesBaseDados::FazAjustes(GeraDudod2016& run)
{
    const RunContext& c = run.context();
    CorrectionScope scope;
    scope.entidade = c.CodENTIDADE;
    scope.exercicio = c.Exerc;
    scope.mes = c.Mes;
    // The period edits of the window, "dd.mm.yyyy", whether shown or not.
    const QString inicio = run.request().datIni;
    const QString fim = run.request().datFim;
    // QDate::fromString gives an invalid date when the text does not match. With a month set, that
    // throws a ConversionError before any correction runs. A run without a month ignores the
    // dates.
    scope.inicio = QDate::fromString(inicio, QStringLiteral("dd.MM.yyyy"));
    scope.fim = QDate::fromString(fim, QStringLiteral("dd.MM.yyyy"));
    if (!c.Mes.isEmpty() && (!scope.inicio.isValid() || !scope.fim.isValid()))
        throw platform::ConversionError(
            QStringLiteral("\"%1\" não é um período válido.").arg(inicio + QStringLiteral(" a ") + fim));
    generation::FazAjustes(run.dm().Conexao.connection(), scope);
}

} // namespace generation
