/*
 * Reshapes the demo's revenue table and adds the court chart and journal rows the trial balances
 * read. fillBalancetes runs five steps in order. tabelaReceita turns each revenue code into its
 * dotted form and adds every level above it. previsao spreads each code's budget over twelve
 * months. deducao needs the dotted code '1721.01.02.00', so it comes after tabelaReceita. planoTce
 * builds the court chart from the journal's accounts. diario reads account titles from that chart,
 * so it comes last. insertLevelFiveAccounts has external linkage and adds the synthetic level-5
 * parents.
 */
#include "demo/DemoBalancetes.h"

#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QVariant>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kYear = 2016;
// The participation fund's deduction sheet keeps a number of its own.
constexpr int kFichaDeducao = 8201;
// Added to each fund collection's NLANC to number its deduction entry, so entry 1234 gets 821234.
constexpr int kLancamentoDeducao = 820000;

QVariant money(const Currency& c)
{
    return QVariant::fromValue(c);
}

// "1112020000" in the revenue table's form "1112.02.00.00".
QString pontuado(const QString& codigo)
{
    // Short codes are padded with zeros. "11120" becomes "1112000000", which becomes
    // "1112.00.00.00". Characters past the tenth are ignored.
    const QString d = codigo.leftJustified(10, u'0');
    return d.left(4) + u'.' + d.mid(4, 2) + u'.' + d.mid(6, 2) + u'.' + d.mid(8, 2);
}

// A dotted code's level: 7 with its last group, 6 with its third, 5 with its
// second, then by the digits of its first group.
int nivel(const QString& c)
{
    // Offsets assume the 13-character dotted form: groups at 0–3, 5–6, 8–9 and 11–12.
    // "1721.01.02.00" gives 6 from its third group. "1100.00.00.00" reaches the digit loop and
    // gives 2, and "1000.00.00.00" gives 1.
    if (c.mid(11, 2) != u"00")
        return 7;
    if (c.mid(8, 2) != u"00")
        return 6;
    if (c.mid(5, 2) != u"00")
        return 5;
    for (int n = 4; n >= 2; --n)
        if (c.at(n - 1) != u'0')
            return n;
    return 1;
}

// The code cut to level n with the rest zeroed. For "1721.01.02.00", level 5 gives
// "1721.01.00.00", 3 gives "1720.00.00.00" and 1 gives "1000.00.00.00". Called only with n below
// nivel, so at most 6, which the default covers.
QString ancestral(const QString& c, int n)
{
    switch (n) {
    case 1:
        return c.left(1) + QStringLiteral("000.00.00.00");
    case 2:
        return c.left(2) + QStringLiteral("00.00.00.00");
    case 3:
        return c.left(3) + QStringLiteral("0.00.00.00");
    case 4:
        return c.left(4) + QStringLiteral(".00.00.00");
    case 5:
        return c.left(7) + QStringLiteral(".00.00");
    default:
        return c.left(10) + QStringLiteral(".00");
    }
}

// Built once on first use. Codes absent here are named "RECEITAS" by tabelaReceita.
const QHash<QString, QString>& nomesAncestrais()
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("1000.00.00.00"), QStringLiteral("RECEITAS CORRENTES")},
        {QStringLiteral("1100.00.00.00"), QStringLiteral("RECEITA TRIBUTÁRIA")},
        {QStringLiteral("1110.00.00.00"), QStringLiteral("IMPOSTOS")},
        {QStringLiteral("1112.00.00.00"), QStringLiteral("IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA")},
        {QStringLiteral("1113.00.00.00"), QStringLiteral("IMPOSTOS SOBRE A PRODUÇÃO E A CIRCULAÇÃO")},
        {QStringLiteral("1113.05.00.00"), QStringLiteral("IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA")},
        {QStringLiteral("1700.00.00.00"), QStringLiteral("TRANSFERÊNCIAS CORRENTES")},
        {QStringLiteral("1720.00.00.00"), QStringLiteral("TRANSFERÊNCIAS INTERGOVERNAMENTAIS")},
        {QStringLiteral("1721.00.00.00"), QStringLiteral("TRANSFERÊNCIAS DA UNIÃO")},
        {QStringLiteral("1721.01.00.00"), QStringLiteral("PARTICIPAÇÃO NA RECEITA DA UNIÃO")},
        {QStringLiteral("1721.33.00.00"), QStringLiteral("TRANSFERÊNCIAS DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE - SUS")},
        {QStringLiteral("9000.00.00.00"), QStringLiteral("DEDUÇÕES DA RECEITA CORRENTE")},
    };
    return nomes;
}

// The revenue table in its dotted form, with its levels and every level above
// each rubric; the sheets follow their rubric's new code and keep the court's
// code in COD_QV.
void tabelaReceita(Connection& c)
{
    // All codes are read and the query closed before any key in RECTAB is rewritten, so the loop
    // never reads rows it is changing.
    QStringList antigos;
    auto q = c.query(QStringLiteral("SELECT CODRE FROM RECTAB ORDER BY CODRE"));
    q.execute();
    while (q.next())
        antigos << q.value(0).toString().trimmed();
    q.close();
    for (const QString& antigo : antigos) {
        const QString novo = pontuado(antigo);
        c.execute(QStringLiteral("UPDATE RECTAB SET CODRE = ?, NIVEL = ? WHERE CODRE = ?"),
                  {novo, QString::number(nivel(novo)), antigo});
        c.execute(QStringLiteral("UPDATE RECDIS SET CODRE = ? WHERE CODRE = ?"), {novo, antigo});
        // UPDATE OR INSERT writes a shared parent once, however many rubrics sit under it. A
        // parent that already exists has its name replaced with the table's name or "RECEITAS".
        for (int n = nivel(novo) - 1; n >= 1; --n) {
            const QString a = ancestral(novo, n);
            c.execute(QStringLiteral("UPDATE OR INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL) VALUES (?, ?, 'S', ?) "
                                     "MATCHING (CODRE)"),
                      {a, nomesAncestrais().value(a, QStringLiteral("RECEITAS")), QString::number(n)});
        }
    }
    c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL) VALUES ('9000.00.00.00', ?, 'S', '1')"),
              {nomesAncestrais().value(QStringLiteral("9000.00.00.00"))});
}

// The sheets' budget, spread over the months as the forecast.
void previsao(Connection& c)
{
    // A sheet with no RECORC rows gets a NULL total, which the next query leaves out.
    c.execute(QStringLiteral("UPDATE RECDIS D SET TOTOR = (SELECT SUM(O.TOTOR) FROM RECORC O WHERE O.FICHA = D.FICHA) "
                             "WHERE D.EXTRA = 'N'"));
    auto q = c.query(QStringLiteral("SELECT CODRE, SUM(TOTOR) FROM RECDIS WHERE EXTRA = 'N' AND TOTOR IS NOT NULL "
                                    "GROUP BY CODRE ORDER BY CODRE"));
    q.execute();
    std::vector<std::pair<QString, Currency>> orcado;
    while (q.next())
        orcado.emplace_back(q.value(0).toString().trimmed(), q.value(1).value<Currency>());
    q.close();
    for (const auto& [codigo, total] : orcado) {
        // Cents are divided with truncation and December takes the rest. A total of 1000.00 gives
        // 83.33 for January to November and 100000 − 11 × 8333 = 8337 cents, 83.37, for December.
        const Currency mes = Currency::fromCents(total.cents() / 12);
        const Currency dezembro = total - Currency::fromCents(mes.cents() * 11);
        QVariantList valores{codigo};
        for (int m = 1; m <= 11; ++m)
            valores << money(mes);
        valores << money(dezembro);
        c.execute(QStringLiteral("INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, "
                                 "VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  valores);
    }
}

// A fifth of the participation fund (FPM) is deducted for the education
// fund: its deduction sheet, the budgeted deduction and one deduction entry
// beside each collection of the fund.
void deducao(Connection& c)
{
    // Only the first FPM sheet by number is used. With none, the deduction step writes nothing.
    auto q = c.query(QStringLiteral("SELECT FIRST 1 FICHA, EMPRESA, TOTOR FROM RECDIS "
                                    "WHERE CODRE = '1721.01.02.00' ORDER BY FICHA"));
    q.execute();
    if (!q.next())
        return;
    const int ficha = q.value(0).toInt();
    const int empresa = q.value(1).toInt();
    const Currency orcado = q.value(2).value<Currency>();
    q.close();
    // Its last group is non-zero, so nivel would give this code level 7, the value stored.
    c.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL) VALUES ('9517.21.01.02', "
                             "'DEDUÇÃO DA COTA-PARTE DO FPM PARA O FUNDEB', 'A', '7')"));
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, "
                             "COD_QV, EXTRA) VALUES (?, ?, '9517.21.01.02', '1', '00', '000', '000', '9517210102', 'N')"),
              {kFichaDeducao, empresa});
    // The deduction's nature (its court code cut to nine digits) takes the
    // fund's sources, as the revenue it deducts from.
    c.execute(QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONINDUSO, FONGRUPO, FONCODIGO, VINGRUPO, "
                             "VINCODIGO, NATUREZAREC, DESCRICAO) VALUES ('2016', 'QV', '', '1', '00', 'XXX', '', "
                             "'951721010', 'DEDUÇÃO DO FPM PARA O FUNDEB')"));
    // The budgeted deduction is minus a fifth of the sheet's budget, cents truncated: 1000000.00
    // gives −200000.00.
    c.execute(QStringLiteral("INSERT INTO RECORC_DEDUCOES (ID, FICHA, FICHADEDUCAO, VALOR) VALUES (1, ?, ?, ?)"),
              {ficha, kFichaDeducao, money(Currency::fromCents(-orcado.cents() / 5))});
    // One negative entry per positive collection of the FPM sheet, on the same dates and account,
    // rounded to cents. A collection of 1000.00 gets −200.00. FICHADEDUZ points back to the sheet
    // deducted from.
    c.execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, CONTA, HISTO, FICHADEDUZ) "
                             "SELECT NLANC + ?, ?, DTREC, DTLAN, -CAST(VAREC / 5 AS NUMERIC(14,2)), CONTA, "
                             "'DEDUÇÃO PARA O FUNDEB', FICHA FROM RECEIT WHERE FICHA = ? AND VAREC > 0"),
              {kLancamentoDeducao, kFichaDeducao, ficha});
}

// The court chart of every account the journal posts to, each under its
// level-5 account: classes 1 and 2 in the financial system (the equity of
// "23" permanent), 5 and 6 in the budget system.
void planoTce(Connection& c)
{
    // The account's first digit, its class, substituted at each %1.
    const QString classe = QStringLiteral("SUBSTRING(C.BALCO FROM 1 FOR 1)");
    // Odd classes are debit and even classes credit. N5 is the first five digits plus "0000":
    // '622110000' gives '622110000' and '111110200' gives '111110000'. GROUP BY and NOT EXISTS
    // keep one row per account and leave accounts already in the chart alone.
    c.execute(QStringLiteral(
                  "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N5, N6, N7, ESCRITURACAO, CODIGO_TCE, "
                  "IDENTIFICADOR_SUP_FINAN, GRUPO) "
                  "SELECT C.BALCO, MAX(C.TITCO), CASE WHEN %1 IN ('1', '3', '5', '7') THEN 'D' ELSE 'C' END, 'A', "
                  "SUBSTRING(C.BALCO FROM 1 FOR 5) || '0000', C.BALCO, C.BALCO, 'S', C.BALCO, "
                  "CASE WHEN SUBSTRING(C.BALCO FROM 1 FOR 2) = '23' THEN 'P' WHEN %1 IN ('1', '2') THEN 'F' "
                  "WHEN %1 IN ('3', '4') THEN 'P' END, "
                  "CASE WHEN %1 IN ('5', '6') THEN 'O' WHEN %1 IN ('7', '8') THEN 'C' END "
                  "FROM CONDIA_TCE C WHERE C.BALCO IS NOT NULL "
                  "AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = C.BALCO) GROUP BY C.BALCO")
                  .arg(classe));
    // A credit account beside the current accounts, under the same level-5
    // account.
    c.execute(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N5, N6, N7, ESCRITURACAO, CODIGO_TCE, "
        "IDENTIFICADOR_SUP_FINAN) VALUES ('111110200', '(-) VALORES EM TRÂNSITO', 'C', 'A', '111110000', "
        "'111110200', '111110200', 'S', '111110200', 'F')"));
    // Runs after both inserts, so the credit account's parent '111110000' is created too. The
    // retitle follows, because it needs that row to exist.
    insertLevelFiveAccounts(c);
    c.execute(QStringLiteral("UPDATE CONPLA_TCE SET TITCO = 'CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL' "
                             "WHERE BALCO = '111110000'"));
}

} // namespace

void insertLevelFiveAccounts(Connection& c)
{
    // Adds each missing nine-character N5 as a synthetic row, with TIPO 'S' and ESCRITURACAO 'N'.
    // It takes its side, identifier and group from the MAX over its children.
    c.execute(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, N5, N6, N7, ESCRITURACAO, CODIGO_TCE, "
        "IDENTIFICADOR_SUP_FINAN, GRUPO) "
        "SELECT P.N5, 'CONTAS DO GRUPO ' || SUBSTRING(P.N5 FROM 1 FOR 5), MAX(P.D_C), 'S', P.N5, P.N5, P.N5, 'N', P.N5, "
        "MAX(P.IDENTIFICADOR_SUP_FINAN), MAX(P.GRUPO) FROM CONPLA_TCE P "
        "WHERE P.N5 IS NOT NULL AND CHAR_LENGTH(P.N5) = 9 "
        "AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE S WHERE S.BALCO = P.N5) GROUP BY P.N5"));
}

namespace {

// Journal lines of the prefecture of every type the statements tell apart:
// the opening (0) and a transfer (2) in January, which the trial balances keep
// out of the month's movement, and ordinary entries (5) in January and June.
void diario(Connection& c)
{
    // Numbering continues after the journal's highest SEQUENCIA. An empty journal starts at 1.
    auto q = c.query(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_TCE"));
    q.execute();
    int sequencia = q.next() ? q.value(0).toInt() : 0;
    q.close();
    struct Partida
    {
        QDate data;
        int ie;
        const char* debito;
        const char* credito;
        qint64 centavos;
        const char* historico;
    };
    // Amounts are in cents, so 200000 is 2000.00. Each entry becomes two rows, debit then credit.
    const Partida partidas[] = {
        {{kYear, 1, 1}, 0, "111110100", "111110200", 200000, "SALDO DE ABERTURA DOS VALORES EM TRÂNSITO"},
        {{kYear, 1, 15}, 5, "111110200", "111110100", 50000, "BAIXA DE VALORES EM TRÂNSITO"},
        {{kYear, 6, 10}, 5, "111110200", "111110100", 30000, "BAIXA DE VALORES EM TRÂNSITO"},
        {{kYear, 1, 29}, 2, "111110100", "111110200", 10000, "TRANSFERÊNCIA ENTRE CONTAS"},
        {{kYear, 6, 20}, 5, "622110000", "622130100", 100000, "EMPENHO DO MÊS"},
    };
    // The title comes from CONPLA_TCE at insert time, which is why planoTce runs first. An account
    // missing there gets a NULL title.
    const QString sql = QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, UG, DATAE, BALCO, TITCO, HISTO, DISCRI, DEBIT, CREDI, IE) "
        "VALUES (?, 1, ?, ?, (SELECT TITCO FROM CONPLA_TCE WHERE BALCO = ?), ?, ?, ?, ?, ?)");
    for (const Partida& p : partidas) {
        const Currency valor = Currency::fromCents(p.centavos);
        const QString historico = QString::fromUtf8(p.historico);
        c.execute(sql, {++sequencia, p.data, QString::fromLatin1(p.debito), QString::fromLatin1(p.debito), historico,
                        historico, money(valor), money(Currency()), p.ie});
        c.execute(sql, {++sequencia, p.data, QString::fromLatin1(p.credito), QString::fromLatin1(p.credito),
                        historico, historico, money(Currency()), money(valor), p.ie});
    }
}

} // namespace

// tabelaReceita runs before deducao, and planoTce before diario, as each later step reads what the
// earlier one writes.
void fillBalancetes(Connection& c)
{
    tabelaReceita(c);
    previsao(c);
    deducao(c);
    planoTce(c);
    diario(c);
}

} // namespace demo
