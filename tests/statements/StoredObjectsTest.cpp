// The stored procedures and views the statements call: their columns by name,
// and their figures on a small fixture, to the cent.
#include "db/TestDatabase.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

using platform::Currency;

namespace {

// Each test gets a fresh fixture, so the rows SetUp inserts are the whole data every expected
// figure below is worked from; adding a row here can change sums in several tests at once.
class StoredObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& c = m_db.connection();
        // One entity row with exercise 2016, the year every fixture date falls in.
        c.execute("INSERT INTO CADCLI (CLNT1, MEXER, EST) VALUES ('PREFEITURA', '2016', 'QV')");
        c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')");
        // Revenue: rubric 1112.02.00.00 with its level-4 rubric named; forecast 1.000,00.
        c.execute("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES ('1112.00.00.00', 'IMPOSTOS SOBRE O PATRIMÔNIO', 'S')");
        // Revenue sheet 10 points at this rubric, and its parent 1112.00.00.00 supplies
        // RECEITA_NIVEL's level-4 name. Level 1, 1000.00.00.00, has no RECTAB row, so NOME1 comes
        // back empty.
        c.execute("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES ('1112.02.00.00', 'IPTU', 'A')");
        c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (10, 1, '1112.02.00.00', 'N')");
        // The forecast of sheet 10 gives ORCADA_INICIAL and ORCADA_ATUAL of 1000,00 in March. What
        // is not yet collected gives DIF_MENOS: 1000,00 - 600,64 = 399,36.
        c.execute("INSERT INTO RECORC (FICHA, TOTOR) VALUES (10, 1000.00)");
        // January and February fall before Inicio, so they sum to ANTERIOR: 100,10 + 200,20 =
        // 300,30.
        revenue(1, 10, QDate(2016, 1, 15), "100.10");
        revenue(2, 10, QDate(2016, 2, 10), "200.20");
        // The 5th and the 31st of March sum to MES, 300,33 + 0,01 = 300,34. The 0,01 on the last
        // day shows that the end bound is inclusive.
        revenue(3, 10, QDate(2016, 3, 5), "300.33");
        revenue(4, 10, QDate(2016, 3, 31), "0.01");
        // 1 April is one day past Fim and must stay out of every March figure, so ATUAL is 300,30
        // + 300,34 = 600,64.
        revenue(5, 10, QDate(2016, 4, 1), "999.99");
        // An extra-budget revenue sheet posting retentions to extra sheet 7.
        c.execute("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FICHA_EXTRA) VALUES (11, 1, NULL, 'S', 7)");
        // Only this sheet's BALCO matches the mask '2188%' that the ledger tests pass. Sheet 8's
        // 113000 is there to be filtered out.
        c.execute("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (7, 1, '218810', 'INSS RETIDO')");
        c.execute("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (8, 1, '113000', 'OUTRA CONTA')");
        // This receipt is before Inicio, so it reaches the ledger as the opening balance of 50,00
        // and not as a March credit.
        revenue(6, 11, QDate(2016, 2, 20), "50.00");
        // Received in March, this is the ledger's credit of 70,05.
        revenue(7, 11, QDate(2016, 3, 20), "70.05");
        // Expense: sheet 20 (function 10) and extra sheet 21 paying sheet 7.
        c.execute("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                  "VINGRUPO, VINCODIGO, EXTRA) VALUES (20, 1, '10', '3', '3', '90', '30', '01', '100', '002', 'N')");
        // Sheet 21 has no classification columns, so CALCULA_SITUACAO gives its commitment an
        // empty ELEMENTO, DESDOBRO, VINGRUPO and VINCODIGO. Payments on it debit extra sheet 7.
        c.execute("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (21, 1, 'S', 7)");
        // Commitment 1 of 500,00: settled 300,00 in March (and 100,00 in April), 120,50 paid in March.
        c.execute("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) "
                  "VALUES (1, 20, 101, '2016-03-01', 'OR', 500.00)");
        // Settled in March, this gives LIQMES and VALIQ of 300,00.
        c.execute(
            "INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (1, 1, '2016-03-10', 300.00, 'RECIBO')");
        // This settlement is after Fim, so it counts neither in despesa_nivel nor in the situation
        // at 31 March.
        c.execute(
            "INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (1, 2, '2016-04-10', 100.00, 'RECIBO')");
        // This pays 120,50 of the 300,00 settled. At 31 March that leaves PROCESSADO 300,00 -
        // 120,50 = 179,50, NPROCESSADO 500,00 - 300,00 = 200,00 and APAGAR 179,50 + 200,00 =
        // 379,50.
        c.execute(
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (1, 1, 300.00, 120.50, '2016-03-15')");
        // Commitment 2 on the extra sheet: 40,00 paid in March.
        c.execute("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) "
                  "VALUES (2, 21, 102, '2016-03-02', 'OR', 40.00)");
        // This is paid in full without a settlement: VALIQ is 0,00 and VAPAG 40,00. Nothing is
        // left to pay and CALCULA_APAGAR lists no row for it. It is also the ledger's debit of
        // 40,00 on sheet 7.
        c.execute("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (2, 1, 40.00, 40.00, '2016-03-25')");
        // Commitment 3 made in April: not in March's situation.
        c.execute("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) "
                  "VALUES (3, 20, 103, '2016-04-02', 'OR', 10.00)");
        // Bank account 001 with an opening balance and treasury movements.
        c.execute("INSERT INTO DESCON (CONTA, EMPRESA, NOME) VALUES ('001', 1, 'BANCO')");
        // The account's opening balance of 1000,00 sits in its detail row, and CONCILIA starts
        // from it.
        c.execute("INSERT INTO DESCON_DETALHE (CONTAD, CONTA, SALDOINICIAL) VALUES (1, '001', 1000.00)");
        // A credit adds and a debit subtracts, so at 31 March the balance is 1000,00 + 250,25 -
        // 50,05 = 1200,20.
        c.execute(
            "INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, '001', '2016-03-01', NULL, 250.25)");
        c.execute(
            "INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, '001', '2016-03-02', 50.05, NULL)");
        // 2 April is past Fim, so this debit must not reach the March balance.
        c.execute(
            "INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (3, '001', '2016-04-02', 9.00, NULL)");
    }

    // The amount goes in as text, so no double is ever formed from it on the C++ side.
    void revenue(int nlanc, int ficha, const QDate& date, const char* amount)
    {
        m_db.connection().execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (?, ?, ?, ?)"),
                                  {nlanc, ficha, date, QString::fromLatin1(amount)});
    }

    // The rows of a query as "col=value|..." texts, amounts as Currency text.
    QStringList rows(const QString& sql, const QStringList& columns, const QVariantList& values = {})
    {
        // The values bind in order to the statement's ? marks.
        auto q = m_db.connection().query(sql);
        q.execute(values);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (const QString& col : columns) {
                // Columns are read by name, so the names passed must be as the result reports
                // them. despesa_nivel's lower-case select is read back here as FICHA, LIQMES and
                // PAGOMES.
                const QVariant v = q.value(col);
                // Currency prints with two decimals, a decimal comma and no thousands grouping, as
                // in 1000,00. A NULL falls through to toString and gives an empty cell, which is
                // how NOME1 shows as ||. Other values are trimmed.
                if (v.userType() == qMetaTypeId<Currency>())
                    cells << v.value<Currency>().format(2);
                else if (v.userType() == QMetaType::QDate)
                    cells << v.toDate().toString(Qt::ISODate);
                else
                    cells << v.toString().trimmed();
            }
            // Cells follow the order of columns, not the order of the select.
            out << cells.join(u'|');
        }
        return out;
    }

    // The database belongs to one fixture, so a test sees only SetUp's rows and its own inserts.
    testsupport::TestDatabase m_db;
};

// These are the bounds of March 2016. The revenue, expense and ledger statements take both; the
// situation and the reconciliation take Fim alone.
const QDate Inicio(2016, 3, 1);
const QDate Fim(2016, 3, 31);

} // namespace

// Every output column of each object is named, so a renamed or dropped column makes its query
// throw. The dates are written as dd.mm.yyyy literals instead of bound values.
TEST_F(StoredObjects, EachIsSelectedByItsColumnNames)
{
    const struct
    {
        const char* sql;
        const char* columns;
    } objects[] = {
        {"SELECT FICHA, N1, N2, N3, N4, N5, N6, N7, NOME1, NOME2, NOME3, NOME4, NOME5, NOME6, NOME7, ORCADA_INICIAL, "
         "ORCADA_ATUAL, ANTERIOR, MES, ATUAL, DIF_MAIS, DIF_MENOS FROM RECEITA_NIVEL('01.03.2016', '31.03.2016')",
         ""},
        {"SELECT ficha, liqmes, pagomes FROM despesa_nivel('01.03.2016', '31.03.2016')", ""},
        {"SELECT PKEMP, FICHA, TPEM, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, VINCODIGO, VADEM, "
         "VALIQ, VAPAG FROM CALCULA_SITUACAO('31.03.2016')",
         ""},
        {"SELECT PKEMP, FICHA, NEMPG, CATEC, VINGRUPO, VINCODIGO, PROCESSADO, NPROCESSADO, APAGAR "
         "FROM CALCULA_APAGAR('31.03.2016')",
         ""},
        {"SELECT EMPRESA, extra, titco, saldo_inicial, debit, credi FROM RAZAO_EXTRA(null, '2188%', '01.03.2016', "
         "'31.03.2016')",
         ""},
        {"SELECT CONTA, GRUPO, SALDOBANCO FROM CONCILIA('31.03.2016')", ""},
        {"SELECT GRUPO, NGRUPO, DADOS, CODIGO, NOME, ATUAL, OBATUAL, PERCE FROM SAUDE_QV('01.03.2016', '31.03.2016')",
         ""},
        {"SELECT GRUPO, NGRUPO, DADOS, CODIGO, NOME, ATUAL, OBATUAL, PERCE FROM ENSINO_QV('01.03.2016', "
         "'31.03.2016')",
         ""},
        {"SELECT GRUPO, NGRUPO, DADOS, CODIGO, NOME, ATUAL FROM FUNDEF_QV('01.03.2016', '31.03.2016')", ""},
        {"SELECT FICHA, PKEMP, NEMPG, TPEM, CODIF, DTPAG, VAPAG, VINGRUPO, VINCODIGO FROM VIEWVAPAG", ""},
        {"SELECT PKEMP, NUMSUB, FICHA, DATAE, DOC, VADEM, VAPAG, VINGRUPO, VINCODIGO, NUMERODOC, SERIEDOC FROM VIEWLIQ",
         ""},
    };
    for (const auto& o : objects) {
        SCOPED_TRACE(o.sql);
        // Every row is fetched, so an error raised while rows are produced also fails the case.
        // SCOPED_TRACE names the statement that failed.
        EXPECT_NO_THROW({
            auto q = m_db.connection().query(QString::fromLatin1(o.sql));
            q.execute();
            while (q.next()) {
            }
        });
    }
}

// One row comes back: sheet 10 with levels 1, 4 and 7, names for levels 4 and 7, and an empty
// level-1 name. Nothing is collected beyond the forecast, so DIF_MAIS is 0,00.
TEST_F(StoredObjects, RevenueByLevelOfMarch)
{
    EXPECT_EQ(rows("SELECT FICHA, N1, N4, N7, NOME4, NOME7, NOME1, ORCADA_INICIAL, ORCADA_ATUAL, ANTERIOR, MES, ATUAL, "
                   "DIF_MAIS, DIF_MENOS FROM RECEITA_NIVEL(?, ?)",
                   {"FICHA", "N1", "N4", "N7", "NOME4", "NOME7", "NOME1", "ORCADA_INICIAL", "ORCADA_ATUAL", "ANTERIOR",
                    "MES", "ATUAL", "DIF_MAIS", "DIF_MENOS"},
                   {Inicio, Fim}),
              QStringList{"10|1000.00.00.00|1112.00.00.00|1112.02.00.00|IMPOSTOS SOBRE O PATRIMÔNIO|IPTU||1000,00|1000,00|"
                          "300,30|300,34|600,64|0,00|399,36"});
}

// Sheet 20 shows only March's settlement and payment. Sheet 21 only pays.
TEST_F(StoredObjects, ExpenseSettledAndPaidInTheMonth)
{
    EXPECT_EQ(
        rows("SELECT ficha, liqmes, pagomes FROM despesa_nivel(?, ?)", {"FICHA", "LIQMES", "PAGOMES"}, {Inicio, Fim}),
        (QStringList{"20|300,00|120,50", "21|0,00|40,00"}));
}

// Only commitments 1 and 2, made by 31 March, are listed. Commitment 3, dated 2 April, is absent.
TEST_F(StoredObjects, SituationAndWhatIsLeftToPayAtTheEndOfMarch)
{
    EXPECT_EQ(
        rows("SELECT * FROM CALCULA_SITUACAO(?)",
             {"PKEMP", "FICHA", "TPEM", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO", "VADEM", "VALIQ", "VAPAG"},
             {Fim}),
        (QStringList{"1|20|OR|30|01|100|002|500,00|300,00|120,50", "2|21|OR|||||40,00|0,00|40,00"}));
    EXPECT_EQ(rows("SELECT * FROM CALCULA_APAGAR(?)",
                   {"PKEMP", "NEMPG", "CATEC", "PROCESSADO", "NPROCESSADO", "APAGAR"}, {Fim}),
              QStringList{"1|101|3.3.90.30|179,50|200,00|379,50"});
}

TEST_F(StoredObjects, ExtraBudgetLedgerOfTheMaskedAccounts)
{
    // There is one ledger row per movement of sheet 7: the February receipt as opening balance,
    // the March receipt as credit, and the March payment of commitment 2 as debit.
    EXPECT_EQ(rows("SELECT * FROM RAZAO_EXTRA(NULL, ?, ?, ?)",
                   {"EMPRESA", "EXTRA", "TITCO", "SALDO_INICIAL", "DEBIT", "CREDI"}, {"2188%", Inicio, Fim}),
              (QStringList{"1|7|INSS RETIDO|50,00|0,00|0,00", "1|7|INSS RETIDO|0,00|0,00|70,05",
                           "1|7|INSS RETIDO|0,00|40,00|0,00"}));
    // One entity only, and the sums annex VI makes of the ledger.
    EXPECT_EQ(rows("SELECT A.extra||' - '||A.titco AS IDENTIFICACAO, SUM(A.saldo_inicial) AS SALDO_INICIAL, "
                   "SUM(A.debit) AS RECOLHIMENTOS, SUM(A.credi) AS RETENCOES, "
                   "SUM((A.saldo_inicial + A.credi) - A.debit) AS SALDO_FINAL "
                   "FROM RAZAO_EXTRA(NULL, '2188%', ?, ?) A WHERE A.EMPRESA = ? GROUP BY 1",
                   {"IDENTIFICACAO", "SALDO_INICIAL", "RECOLHIMENTOS", "RETENCOES", "SALDO_FINAL"}, {Inicio, Fim, 1}),
              QStringList{"7 - INSS RETIDO|50,00|40,00|70,05|80,05"});
    // No sheet belongs to entity 2, so asking for it gives no row.
    EXPECT_TRUE(rows("SELECT * FROM RAZAO_EXTRA(2, '2188%', ?, ?)", {"EXTRA"}, {Inicio, Fim}).isEmpty());
}

TEST_F(StoredObjects, BankReconciliationAtTheDate)
{
    // Groups 1 and 5 show the same balance for the one account.
    EXPECT_EQ(rows("SELECT CONTA, GRUPO, SALDOBANCO FROM CONCILIA(?)", {"CONTA", "GRUPO", "SALDOBANCO"}, {Fim}),
              (QStringList{"001|1|1200,20", "001|5|1200,20"}));
}

// The cash book opens the year with the account's opening balance as a
// movement of 1 January, the same money its detail registers: the book balance
// counts it once, and counts the movements from the next day on.
TEST_F(StoredObjects, BankReconciliationCountsTheYearsOpeningOnce)
{
    // The 1 January row repeats the detail's 1000,00 and must not double it. The 10,00 of 2
    // January raises March's balance to 1200,20 + 10,00 = 1210,20.
    auto& c = m_db.connection();
    c.execute("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (4, '001', '2016-01-01', NULL, 1000.00)");
    c.execute("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (5, '001', '2016-01-02', NULL, 10.00)");
    EXPECT_EQ(rows("SELECT CONTA, GRUPO, SALDOBANCO FROM CONCILIA(?)", {"CONTA", "GRUPO", "SALDOBANCO"}, {Fim}),
              (QStringList{"001|1|1210,20", "001|5|1210,20"}));
    // On 1 January itself only the opening counts, giving 1000,00. Neither that day's movement nor
    // the next day's is added.
    EXPECT_EQ(rows("SELECT CONTA, GRUPO, SALDOBANCO FROM CONCILIA(?)", {"CONTA", "GRUPO", "SALDOBANCO"},
                   {QDate(2016, 1, 1)}),
              (QStringList{"001|1|1000,00", "001|5|1000,00"}));
    // An account without source details registers its opening in itself.
    c.execute("INSERT INTO DESCON (CONTA, EMPRESA, NOME, SALDOINICIAL) VALUES ('002', 1, 'CAIXA', 300.00)");
    // Here the 1 January movement repeats DESCON's own 300,00. With the 20,00 debit of 31 March
    // the balance is 280,00, so a movement on the reference day counts.
    c.execute("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (6, '002', '2016-01-01', NULL, 300.00)");
    c.execute("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (7, '002', '2016-03-31', 20.00, NULL)");
    EXPECT_EQ(rows("SELECT CONTA, GRUPO, SALDOBANCO FROM CONCILIA(?)", {"CONTA", "GRUPO", "SALDOBANCO"}, {Fim}),
              (QStringList{"001|1|1210,20", "001|5|1210,20", "002|1|280,00", "002|5|280,00"}));
}

TEST_F(StoredObjects, SettlementsViewReadsTheCommitmentAndWritesTheDocument)
{
    // There is one row per settlement of commitment 1, in PKEMP and NUMSUB order. VADEM is the
    // settlement's amount and VAPAG the payment of the same NUMSUB, 0,00 when there is none.
    // VINGRUPO and VINCODIGO come from sheet 20.
    EXPECT_EQ(rows("SELECT PKEMP, NUMSUB, FICHA, VADEM, VAPAG, VINGRUPO, VINCODIGO FROM VIEWLIQ ORDER BY 1, 2",
                   {"PKEMP", "NUMSUB", "FICHA", "VADEM", "VAPAG", "VINGRUPO", "VINCODIGO"}),
              (QStringList{"1|1|20|300,00|120,50|100|002", "1|2|20|100,00|0,00|100|002"}));
    // Updating the view writes its document columns through to DESLIQ, which is checked by reading
    // the table itself.
    m_db.connection().execute(
        QStringLiteral("UPDATE VIEWLIQ SET DOC = ?, NUMERODOC = ?, SERIEDOC = ? WHERE PKEMP = 1 AND NUMSUB = 2"),
        {QStringLiteral("NOTA FISCAL"), 4512, QStringLiteral("A")});
    EXPECT_EQ(rows("SELECT DOC, NUMERODOC, SERIEDOC FROM DESLIQ WHERE PKEMP = 1 AND NUMSUB = 2",
                   {"DOC", "NUMERODOC", "SERIEDOC"}),
              QStringList{"NOTA FISCAL|4512|A"});
    // There is one row per paid sub-commitment, with its payment date. Commitment 3 has none.
    EXPECT_EQ(rows("SELECT PKEMP, DTPAG, VAPAG FROM VIEWVAPAG ORDER BY PKEMP", {"PKEMP", "DTPAG", "VAPAG"}),
              (QStringList{"1|2016-03-15|120,50", "2|2016-03-25|40,00"}));
}
