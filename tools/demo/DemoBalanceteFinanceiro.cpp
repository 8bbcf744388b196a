#include "demo/DemoBalanceteFinanceiro.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"

#include <QDate>

namespace demo {

namespace {

using platform::Currency;
using platform::db::Connection;

constexpr int kYear = 2016;
// Numbers of their own, far from the ones other parts of the demo use.
constexpr int kFichaExtra = 85002;
constexpr int kLancamento = 850001;
constexpr int kMovimento = 850001;

struct Funcao
{
    const char* codigo;
    const char* nome;
};
const Funcao kFuncoes[] = {
    {"01", "LEGISLATIVA"},  {"04", "ADMINISTRAÇÃO"}, {"10", "SAÚDE"},
    {"12", "EDUCAÇÃO"},     {"15", "URBANISMO"},     {"27", "DESPORTO E LAZER"},
};

struct Titulo
{
    const char* balco;
    const char* titco;
};
// The cash headings (four digits and "00") and the extra-budget heading of the
// demo's consignments.
const Titulo kTitulos[] = {
    {"311100", "Caixa"},
    {"311200", "Bancos Conta Movimento"},
    {"311300", "Bancos Conta Especial"},
    {"311400", "Aplicações Financeiras"},
    {"311500", "Outras Disponibilidades"},
    {"312100", "Bancos Conta Vinculada"},
    {"211100", "CONSIGNAÇÕES"},
};

Currency soma(Connection& c, const QString& sql, const QVariantList& valores)
{
    platform::db::Query q = c.query(sql);
    q.execute(valores);
    Currency v;
    if (q.next() && !q.isNull(0))
        v = q.value(0).value<Currency>();
    q.close();
    return v;
}

// What the balance sheet of entity `empresa` up to `fim` needs its cash to
// have moved since 1 January: budget revenue of the year and extra-budget
// deposits (every extra-budget sheet, with or without rubric), less budget and
// extra-budget payments (every sheet, with or without unit), less what the
// entity's other accounts in the chart moved after 1 January.
Currency variacao(Connection& c, int empresa, const QDate& fim)
{
    const QDate inicio(kYear, 1, 1);
    const Currency receita =
        soma(c,
             QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
                            "WHERE R.EMPRESA = ? AND COALESCE(R.EXTRA, 'N') <> 'S' AND E.DTLAN BETWEEN ? AND ? "
                            "AND SUBSTRING(R.CODRE FROM 1 FOR 1) IN ('1', '2', '7', '8', '9')"),
             {empresa, inicio, fim});
    const Currency depositos =
        soma(c,
             QStringLiteral("SELECT SUM(E.VAREC) FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
                            "WHERE R.EMPRESA = ? AND R.EXTRA = 'S' "
                            "AND E.DTLAN <= ?"),
             {empresa, fim});
    const Currency pagos = soma(c,
                                QStringLiteral("SELECT SUM(V.VAPAG) FROM VIEWVAPAG V INNER JOIN DESDIS D "
                                               "ON D.FICHA = V.FICHA WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
                                               "AND V.DTPAG <= ?"),
                                {empresa, fim});
    const Currency extras =
        soma(c,
             QStringLiteral("SELECT SUM(V.VAPAG) FROM VIEWVAPAG V INNER JOIN DESDIS D ON D.FICHA = V.FICHA "
                            "WHERE D.EMPRESA = ? AND D.EXTRA = 'S' AND V.DTPAG <= ?"),
             {empresa, fim});
    const Currency outras =
        soma(c,
             QStringLiteral("SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                            "INNER JOIN DESCON C ON C.CONTA = O.CONTA WHERE C.EMPRESA = ? "
                            "AND C.CONTA <> ? AND (C.BALCO LIKE '311%' OR C.BALCO LIKE '312%') "
                            "AND O.DTLAN <= ? AND O.DTLAN <> ?"),
             {empresa, QStringLiteral("ARR-%1").arg(empresa), fim, inicio});
    return receita + depositos - pagos - extras - outras;
}

} // namespace

void fillBalanceteFinanceiro(Connection& c)
{
    const QString funcao = QStringLiteral("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES (?, ?)");
    for (const Funcao& f : kFuncoes)
        c.execute(funcao, {QString::fromLatin1(f.codigo), QString::fromUtf8(f.nome)});
    const QString titulo = QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)");
    for (const Titulo& t : kTitulos)
        c.execute(titulo, {QString::fromLatin1(t.balco), QString::fromUtf8(t.titco)});

    // The revenue headings the levels print.
    const QString rubrica = QStringLiteral(
        "INSERT INTO RECTAB (CODRE, NOMRE, TIPO) SELECT CAST(? AS VARCHAR(20)), CAST(? AS VARCHAR(100)), ? "
        "FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM RECTAB WHERE CODRE = ?)");
    for (const auto& [codigo, nome, tipo] :
         {std::tuple{"1100.00.00.00", "RECEITA TRIBUTÁRIA", "S"},
          std::tuple{"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES", "S"},
          std::tuple{"9000.00.00.00", "DEDUÇÕES DA RECEITA", "S"},
          std::tuple{"9500.00.00.00", "DEDUÇÕES DA RECEITA CORRENTE", "S"},
          std::tuple{"2188.01.00.00", "CONSIGNAÇÕES - INSS", "A"}})
        c.execute(rubrica, {QString::fromLatin1(codigo), QString::fromUtf8(nome), QString::fromLatin1(tipo),
                            QString::fromLatin1(codigo)});
    // The prefecture's INSS withheld, an extra-budget sheet of the chart's
    // consignments.
    c.execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, FONGRUPO, FONCODIGO, VINGRUPO, EXTRA, BALCO) "
                             "VALUES (?, 1, '2188.01.00.00', '1', '00', '000', 'S', '211101')"),
              {kFichaExtra});
    const QString receita = QStringLiteral(
        "INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, HISTO) VALUES (?, ?, ?, ?, ?, ?)");
    int nlanc = kLancamento;
    for (int mes = 1; mes <= 6; ++mes) {
        const QDate dia(kYear, mes, 5);
        c.execute(receita, {nlanc++, kFichaExtra, dia, dia, QStringLiteral("3412.55"),
                            QStringLiteral("INSS RETIDO NA FOLHA")});
    }

    // Every bank account in the chart by its class: current, investment (the
    // agreements' accounts linked), linked. The cash accounts keep their
    // ledger accounts under the cash heading, which the cash verification
    // term declares, so the balances below count them too.
    c.execute(QStringLiteral(
        "UPDATE DESCON SET BALCO = CASE "
        "WHEN CLASSPI = '4' OR NOME LIKE '%CONVÊNIO%' THEN '312110000' "
        "WHEN CLASSPI = '2' THEN '311410000' "
        "ELSE '311210000' END WHERE BALCO IS NULL AND CLASSPI <> '3'"));
    const QString conta = QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BALCO, FONGRUPO, FONCODIGO, "
                                         "VINGRUPO) VALUES (?, ?, ?, ?, ?, '1', '00', '000')");
    const QString movimento =
        QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (?, ?, ?, ?, ?, ?)");
    int ordcai = kMovimento;
    const QDate abertura(kYear, 1, 1);
    c.execute(conta, {QStringLiteral("ESP-01"), 1, QStringLiteral("BANCO DO BRASIL - CONTA ESPECIAL"),
                      QStringLiteral("1"), QStringLiteral("311310000")});
    c.execute(conta, {QStringLiteral("OUT-01"), 1, QStringLiteral("VALORES EM TRÂNSITO"), QStringLiteral("1"),
                      QStringLiteral("311510000")});
    c.execute(movimento, {ordcai++, QStringLiteral("ESP-01"), abertura, QVariant(), QStringLiteral("42000.00"),
                          QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR")});
    c.execute(movimento, {ordcai++, QStringLiteral("OUT-01"), abertura, QVariant(), QStringLiteral("1250.00"),
                          QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR")});
    // A transfer between two accounts of the chart moves no total.
    c.execute(movimento, {ordcai++, QStringLiteral("ESP-01"), QDate(kYear, 6, 14), QStringLiteral("12000.00"),
                          QVariant(), QStringLiteral("TRANSFERÊNCIA PARA VALORES EM TRÂNSITO")});
    c.execute(movimento, {ordcai++, QStringLiteral("OUT-01"), QDate(kYear, 6, 14), QVariant(),
                          QStringLiteral("12000.00"), QStringLiteral("TRANSFERÊNCIA DA CONTA ESPECIAL")});

    // Each entity's collection account: opened on 1 January, then at each
    // month's end what the month collected less what it paid.
    platform::db::Query entidades = c.query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"));
    entidades.execute();
    QList<int> empresas;
    while (entidades.next())
        empresas << entidades.value(0).toInt();
    entidades.close();
    for (int empresa : empresas) {
        const QString arrecadacao = QStringLiteral("ARR-%1").arg(empresa);
        c.execute(conta, {arrecadacao, empresa, QStringLiteral("BANCO DO BRASIL - ARRECADAÇÃO E PAGAMENTOS"),
                          QStringLiteral("1"), QStringLiteral("311210000")});
        c.execute(movimento, {ordcai++, arrecadacao, abertura, QVariant(),
                              QVariant::fromValue(Currency::fromInt(250000 + 50000 * empresa)),
                              QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR")});
        Currency anterior;
        for (int mes = 1; mes <= 12; ++mes) {
            const QDate fim = QDate(kYear, mes, 1).addMonths(1).addDays(-1);
            const Currency total = variacao(c, empresa, fim);
            const Currency mov = total - anterior;
            anterior = total;
            if (mov.isZero())
                continue;
            const bool credito = mov.units() > 0;
            c.execute(movimento, {ordcai++, arrecadacao, fim, credito ? QVariant() : QVariant::fromValue(-mov),
                                  credito ? QVariant::fromValue(mov) : QVariant(),
                                  QStringLiteral("MOVIMENTO DO MÊS: RECEITAS MENOS PAGAMENTOS")});
        }
    }
}

} // namespace demo
