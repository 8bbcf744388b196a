// The fill of annexes VII and VIII from the settled and paid commitments.
#include "../app/ReportInstallation.h"
#include "StatementTestSupport.h"
#include "app/BaseDados.h"
#include "platform/db/Query.h"
#include "platform/text/Currency.h"
#include "statements/MontaDadosAnexos.h"
#include "statements/annexes/AnexosPrestacao.h"

using namespace statements;

namespace {

// Fixture with two entities and seven expense sheets. Each sheet's function, type, extra-budget
// flag or TCE account sends its amounts to a different group of annex columns.
class Preenchimento : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'FUNDO', 'T')");
        // Sheets: education (budget), health, Fundeb, another function, two
        // extra-budget sheets, and entity 2's education.
        sheet(1, 1, "'12'", "'EF'", "'N'", "NULL");
        sheet(2, 1, "'10'", "'SD'", "'N'", "NULL");
        sheet(3, 1, "'12'", "'FM'", "'N'", "NULL");
        sheet(4, 1, "'04'", "NULL", "'N'", "NULL");
        sheet(5, 1, "NULL", "'EI'", "'S'", "NULL");
        // Sheet 6 is extra-budget with no type but a TCE account; the first test shows it landing
        // in DE columns 6 and 7.
        sheet(6, 1, "NULL", "NULL", "'S'", "'218810102'");
        sheet(7, 2, "'12'", "'EI'", "'N'", "NULL");
    }

    // The arguments are spliced into the SQL text as given, so callers pass quoted literals or
    // NULL.
    void sheet(int ficha, int empresa, const char* funcao, const char* tipo, const char* extra, const char* balcoTce)
    {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, TIPO, EXTRA, BALCO_TCE) VALUES (%1, %2, %3, "
                           "%4, %5, %6)")
                .arg(ficha)
                .arg(empresa)
                .arg(QString::fromLatin1(funcao), QString::fromLatin1(tipo), QString::fromLatin1(extra),
                     QString::fromLatin1(balcoTce)));
    }

    // A commitment settled on the date and paid of it `pago`.
    void settled(int pkemp, int ficha, const char* catec, const char* data, const char* valor, const char* pago)
    {
        // Each commitment is settled in full in sub-settlement 1 and has `pago` paid on the same
        // date. NEMPG reuses PKEMP.
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CATEC) VALUES (?, ?, ?, ?, "
                           "'OR', ?, ?)"),
            {pkemp, ficha, pkemp, QString::fromLatin1(data), QString::fromLatin1(valor), QString::fromLatin1(catec)});
        sql(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)"),
            {pkemp, QString::fromLatin1(data), QString::fromLatin1(valor)});
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
            {pkemp, QString::fromLatin1(valor), QString::fromLatin1(pago), QString::fromLatin1(data)});
    }

    // The annex row's amounts as "column=value" for the non-zero ones.
    QStringList row(const char* tabela, int entidade, const char* mes, const char* ano)
    {
        platform::db::Query q = m_db->query(
            QStringLiteral("SELECT * FROM %1 WHERE ENTIDADE = ? AND MES = ? AND ANO = ?").arg(QString::fromLatin1(tabela)));
        q.bind(0, entidade);
        q.bind(1, QString::fromLatin1(mes));
        q.bind(2, QString::fromLatin1(ano));
        q.execute();
        QStringList out;
        int rows = 0;
        while (q.next()) {
            ++rows;
            // Checks 32 columns, eight values for each of ED, SA, FU and DE. Null and zero ones
            // are left out, so the expected lists name only what was filled.
            for (const char* p : {"ED", "SA", "FU", "DE"})
                for (int i = 1; i <= 8; ++i) {
                    const QString c = QString::fromLatin1(p) + QStringLiteral("_VALOR") + QString::number(i);
                    const QVariant v = q.value(c);
                    const platform::Currency m = v.value<platform::Currency>();
                    if (!v.isNull() && !m.isZero())
                        out << c + u'=' + m.format(2).replace(u',', u'.');
                }
        }
        // Two rows for the same entity and month fail the test.
        EXPECT_LE(rows, 1) << "one row per entity and month";
        return out;
    }

    bool fill(const char* tipo, const char* entidade, const char* mes)
    {
        // Clearing the prompter first makes count() and last() refer to this fill only.
        m_prompter.clear();
        return MontaDadosAnexos(QString::fromLatin1(tipo), QString::fromLatin1(entidade), QString::fromLatin1(mes),
                                m_prompter);
    }
};

} // namespace

TEST_F(Preenchimento, EveryCategoryAndPartOfTheMonthWithTheCarriedAmounts)
{
    settled(1, 1, "3.1.91.13.00", "2016-03-05", "1000", "600");
    settled(2, 1, "3.1.91.13.00", "2016-02-10", "300", "100"); // February's unpaid: 200 carried
    settled(3, 2, "3.1.91.13.00", "2016-03-06", "500", "500");
    settled(4, 3, "3.1.91.13.00", "2016-03-07", "250", "0");
    settled(5, 4, "3.1.91.13.00", "2016-03-08", "70", "70");
    settled(6, 5, "", "2016-03-09", "40", "10");
    settled(7, 6, "", "2016-03-10", "90", "90");
    settled(8, 1, "3.1.90.13.00", "2016-03-11", "999", "0"); // the general scheme's class
    settled(9, 7, "3.1.91.13.00", "2016-02-12", "100", "0"); // entity 2: its February row wins
    settled(10, 7, "3.1.91.13.00", "2016-03-12", "20", "20");
    sql("INSERT INTO TCEZN_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR4, ED_VALOR8) VALUES (0, 2, '02', '2016', 55, 7)");
    sql("INSERT INTO TCEZN_ANX_VII (CODIGO, ENTIDADE, MES, ANO, SA_VALOR1) VALUES (0, 2, '03', '2016', 999)");

    // An empty entity fills every entity, and the message then shows "/03".
    ASSERT_TRUE(fill("VII", "", "03"));
    EXPECT_EQ(m_prompter.last().text,
              QStringLiteral("Preenchimento Automático da Entidade/Periodo: /03 Efetuado com Sucesso!"));
    // Entity 1: ED1 carries February's 300 - 100 = 200, ED2 is the 1000 settled, ED3 the 600 paid,
    // and ED4 = 200 + 1000 - 600 = 600. Extra-budget sheet 5 gives ED6-8: 40, 10 and 40 - 10 = 30.
    // Sheet 8's class 3.1.90 is absent.
    EXPECT_EQ(row("TCEZN_ANX_VII", 1, "03", "2016"),
              (QStringList{"ED_VALOR1=200.00", "ED_VALOR2=1000.00", "ED_VALOR3=600.00", "ED_VALOR4=600.00",
                           "ED_VALOR6=40.00", "ED_VALOR7=10.00", "ED_VALOR8=30.00", "SA_VALOR2=500.00",
                           "SA_VALOR3=500.00", "FU_VALOR2=250.00", "FU_VALOR4=250.00", "DE_VALOR2=70.00",
                           "DE_VALOR3=70.00", "DE_VALOR6=90.00", "DE_VALOR7=90.00"}));
    // Entity 2: edited in place (the typed 999 replaced), carried from February's columns 4 and 8.
    EXPECT_EQ(row("TCEZN_ANX_VII", 2, "03", "2016"),
              (QStringList{"ED_VALOR1=55.00", "ED_VALOR2=20.00", "ED_VALOR3=20.00", "ED_VALOR4=55.00",
                           "ED_VALOR5=7.00", "ED_VALOR8=7.00"}));

    // The general scheme takes only its class.
    ASSERT_TRUE(fill("VIII", "1", "03"));
    EXPECT_EQ(m_prompter.last().text,
              QStringLiteral("Preenchimento Automático da Entidade/Periodo: 1/03 Efetuado com Sucesso!"));
    const QStringList viii = row("TCEZN_ANX_VIII", 1, "03", "2016");
    EXPECT_TRUE(viii.contains(QStringLiteral("ED_VALOR2=999.00"))) << viii.join(u' ').toStdString();
    EXPECT_TRUE(viii.contains(QStringLiteral("ED_VALOR6=40.00")));
    // VIII was filled for entity 1 only, so entity 2 has no row.
    EXPECT_TRUE(row("TCEZN_ANX_VIII", 2, "03", "2016").isEmpty());

    // Annex VII printed afterwards shows the sums of the filled rows.
    ContextoImpressao c = statementstest::contextoMes(3);
    statementstest::RecordingHost host;
    imprimeAnexo(membroAnexo(QStringLiteral("VII")), c, host);
    ASSERT_EQ(host.documents.size(), 1u);
    // The printed sums over both entities: 1000 + 20 = 1020 and 600 + 55 = 655.
    EXPECT_EQ(statementstest::texts(host.documents.front(), QStringLiteral("ED_VALOR2")), QStringList{"1.020,00"});
    EXPECT_EQ(statementstest::texts(host.documents.front(), QStringLiteral("ED_VALOR4")), QStringList{"655,00"});
}

TEST_F(Preenchimento, JanuaryCarriesDecemberOfTheYearBefore)
{
    // An existing December 2015 row is what January carries from.
    sql("INSERT INTO TCEZN_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR4, DE_VALOR8) VALUES "
        "(0, 1, '12', '2015', 12.34, 5)");
    settled(1, 1, "3.1.91.13.00", "2015-12-20", "80", "0"); // not carried: December's row exists
    ASSERT_TRUE(fill("VII", "1", "01"));
    // January takes December's ED4 (12.34) as ED1 and its DE8 (5) as DE5. With nothing settled in
    // January, ED4 and DE8 repeat them.
    EXPECT_EQ(row("TCEZN_ANX_VII", 1, "01", "2016"),
              (QStringList{"ED_VALOR1=12.34", "ED_VALOR4=12.34", "DE_VALOR5=5.00", "DE_VALOR8=5.00"}));
}

TEST_F(Preenchimento, ARefusedRowRollsEveryRowBack)
{
    // The constraint makes only entity 2's 200000 row fail.
    sql("ALTER TABLE TCEZN_ANX_VII ADD CONSTRAINT CK_TESTE CHECK (ED_VALOR2 IS NULL OR ED_VALOR2 < 100000)");
    settled(1, 1, "3.1.91.13.00", "2016-03-05", "1000", "0");
    settled(2, 7, "3.1.91.13.00", "2016-03-05", "200000", "0");
    // The failure returns false with one "Erro" message. Entity 1's valid row is gone too, and no
    // transaction is left open.
    EXPECT_FALSE(fill("VII", "", "03"));
    ASSERT_EQ(m_prompter.count(), 1u);
    EXPECT_EQ(m_prompter.last().text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(m_prompter.last().caption, QStringLiteral("Erro"));
    EXPECT_TRUE(row("TCEZN_ANX_VII", 1, "03", "2016").isEmpty());
    EXPECT_TRUE(row("TCEZN_ANX_VII", 2, "03", "2016").isEmpty());
    EXPECT_FALSE(app::DM->Conexao.inTransaction());
}
