/*
 * Seeds what the monthly statements read beyond the budget itself. It inserts the names of powers,
 * organs, units, economic categories and the works action, then updates the ordinary budget sheets
 * already in DESDIS with an action and an allocation. Only after that does it pick sheets for
 * June's decree, because the lookups choose by DOTAC. A single INSERT-SELECT pays every positive
 * June commitment dated from the 1st to the 20th, excluding type 'GL', in full ten days later as
 * installment 84, so the 20th pays on the 30th and the payment stays in June. Last come the
 * prefecture's cash account and four movements.
 */
#include "demo/DemoMensais.h"

#include "platform/db/Connection.h"

#include <QDate>

namespace demo {

namespace {

constexpr int kYear = 2016;

// Numbers of their own, far from the ones other parts of the demo use.
constexpr int kAlteracao = 8401;
constexpr int kMovimentoCaixa = 840001;
constexpr int kParcelaPagamento = 84;

// The names of the economic categories the demo's sheets use.
struct Categoria
{
    const char* catec;
    const char* nome;
};
// Codes are plain ASCII and go in through fromLatin1, while the names carry accents and go in
// through fromUtf8, so they depend on this source being UTF-8.
const Categoria kCategorias[] = {
    {"3.1.90.11", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {"3.3.90.30", "MATERIAL DE CONSUMO"},
    {"3.3.90.36", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
    {"3.3.90.39", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"4.4.90.51", "OBRAS E INSTALAÇÕES"},
};

} // namespace

void fillMensais(platform::db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'PODER EXECUTIVO')"));
    c.execute(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER LEGISLATIVO')"));

    // Organ 03, the health fund, sits under the executive power 01 beside the prefect's office.
    const QString orgao = QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NORGAO) VALUES (?, ?, ?)");
    c.execute(orgao, {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("GABINETE DO PREFEITO")});
    c.execute(orgao, {QStringLiteral("02"), QStringLiteral("02"), QStringLiteral("CÂMARA MUNICIPAL")});
    c.execute(orgao, {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")});
    // Every unit gets code '01', so the three differ only by power and organ.
    const QString unidade = QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES (?, ?, '01', ?)");
    c.execute(unidade, {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("ADMINISTRAÇÃO GERAL")});
    c.execute(unidade, {QStringLiteral("02"), QStringLiteral("02"), QStringLiteral("SECRETARIA DA CÂMARA")});
    c.execute(unidade, {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("ATENÇÃO BÁSICA À SAÚDE")});

    const QString categoria = QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)");
    for (const Categoria& k : kCategorias)
        c.execute(categoria, {QString::fromLatin1(k.catec), QString::fromUtf8(k.nome)});

    // The works sheets name the action they build; the others are their
    // project or activity.
    c.execute(QStringLiteral("INSERT INTO TABACAO (ACAO, NOME) VALUES ('0001', ?)"),
              {QStringLiteral("CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE DO BAIRRO VILA NOVA")});
    // Both updates touch only ordinary sheets (EXTRA 'N'). This one gives capital sheets the works
    // action and every other sheet '0000'. The next sets DOTAC to (FICHA mod 7 + 3) × 25000, so
    // sheet 10 gets 6 × 25000 = 150000.00, and allocations run from 75000 to 225000.
    c.execute(QStringLiteral("UPDATE DESDIS SET ACAO = IIF(CATEGORIA = '4', '0001', '0000') WHERE EXTRA = 'N'"));
    // Every budget sheet without an allocation gets one, by its number.
    c.execute(QStringLiteral("UPDATE DESDIS SET DOTAC = CAST((MOD(FICHA, 7) + 3) * 25000 AS NUMERIC(14,2)) "
                             "WHERE EXTRA = 'N' AND DOTAC IS NULL AND CREDITO IS NULL"));

    // June's decree: a supplement of the prefecture's services by the
    // annulment of its materials, and a special credit.
    auto primeira = [&](const QString& sql) {
        // Keeps the first column of the first row, or an invalid QVariant when there is no row,
        // and closes the query before the next one opens.
        auto q = c.query(sql);
        q.execute();
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.close();
        return v;
    };
    // These lookups run after the allocation update, so the special credit falls on the lowest
    // entity-1 sheet whose DOTAC is still 0 or NULL, which means one that was already 0 or one
    // with a CREDITO.
    const QVariant servicos = primeira(QStringLiteral(
        "SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N' AND ELEMENTO = '39' AND DOTAC <> 0"));
    const QVariant materiais = primeira(QStringLiteral(
        "SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N' AND ELEMENTO = '30' AND DOTAC <> 0"));
    const QVariant especial = primeira(QStringLiteral(
        "SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N' AND COALESCE(DOTAC, 0) = 0"));
    const QString alteracao = QStringLiteral(
        "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (?, ?, ?, ?, ?, ?)");
    // The supplement and the annulment share NLANC 8401 and decree 061/2016 and move +20000 and
    // -20000. Requiring both sheets keeps the decree at zero net, never half written.
    if (!servicos.isNull() && !materiais.isNull()) {
        c.execute(alteracao, {kAlteracao, servicos, QDate(kYear, 6, 8), QStringLiteral("20000.00"),
                              QStringLiteral("061/2016"), 1});
        c.execute(alteracao, {kAlteracao, materiais, QDate(kYear, 6, 8), QStringLiteral("-20000.00"),
                              QStringLiteral("061/2016"), 1});
    }
    // The special credit gets the next number, 8402, its own decree and IE 2, where the pair above
    // uses 1.
    if (!especial.isNull())
        c.execute(alteracao, {kAlteracao + 1, especial, QDate(kYear, 6, 22), QStringLiteral("12500.00"),
                              QStringLiteral("066/2016"), 2});

    // June's budget commitments paid ten days after, in full.
    c.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) "
                             "SELECT E.PKEMP, ?, E.VADEM, E.VADEM, DATEADD(10 DAY TO E.DATAE) FROM DESPES E "
                             "INNER JOIN DESDIS F ON F.FICHA = E.FICHA WHERE F.EXTRA = 'N' AND E.VADEM > 0 "
                             "AND E.DATAE BETWEEN ? AND ? AND E.TPEM <> 'GL'"),
              {kParcelaPagamento, QDate(kYear, 6, 1), QDate(kYear, 6, 20)});

    // The prefecture's cash: its chart code starts "3111", as the cash
    // verification term reads it.
    c.execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, NOME, CLASSPI, BALCO, CONTAC, FONGRUPO, FONCODIGO, "
                             "VINGRUPO) VALUES ('CX-01', 1, 'CAIXA DA TESOURARIA', '3', '311110100', '111110100', '1', "
                             "'00', '000')"));
    // Each movement fills either DEBIT or CREDI and leaves the other NULL. Numbers run from 840001
    // to 840004.
    const QString movimento =
        QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI, NOME) VALUES (?, 'CX-01', ?, ?, ?, ?)");
    // The opening balance of 1500.00 is recorded as a credit.
    c.execute(movimento, {kMovimentoCaixa, QDate(kYear, 1, 4), QVariant(), QStringLiteral("1500.00"),
                          QStringLiteral("SALDO DO EXERCÍCIO ANTERIOR")});
    c.execute(movimento, {kMovimentoCaixa + 1, QDate(kYear, 3, 15), QStringLiteral("250.00"), QVariant(),
                          QStringLiteral("PAGAMENTO DE TAXA CARTORÁRIA")});
    c.execute(movimento, {kMovimentoCaixa + 2, QDate(kYear, 6, 10), QVariant(), QStringLiteral("320.50"),
                          QStringLiteral("RECEBIMENTO DE TAXA DE EXPEDIENTE")});
    // Through June the account holds credits of 1820.50 against debits of 250.00. This 100.00
    // debit comes in July, after the month the statements cover.
    c.execute(movimento, {kMovimentoCaixa + 3, QDate(kYear, 7, 5), QStringLiteral("100.00"), QVariant(),
                          QStringLiteral("DEPÓSITO BANCÁRIO")});
}

} // namespace demo
