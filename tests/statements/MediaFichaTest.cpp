// The monthly-average projection: the question and each answer, January,
// March (a sum that does not divide, in the database's decimals) and
// December, the entity, and both reports' pages.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/db/Connection.h"
#include "statements/monthly/MediaFicha.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Fixture shared by the three tests: entities 1 and 2, expenditure sheets 1 and 2 (one per entity)
// plus extra-budget sheet 3, and revenue sheets 10 and 12 (one per entity) plus extra-budget sheet
// 11. All dates fall in 2016 except one 2015 commitment, so every projection below can be traced
// by hand.
class MediaFichaTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'F')");
        sql("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39', 'OUTROS SERVIÇOS DE TERCEIROS - PJ')");
        sql("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11', 'VENCIMENTOS E VANTAGENS FIXAS')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO, ORGAO, UNIDADE, EXTRA) VALUES (1, 1, '04', '122', '0001', '2001', '3', '3', '90', '39', '02', "
            "'01', 'N')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO, ORGAO, UNIDADE, EXTRA) VALUES (2, 2, '01', '031', '0002', '2002', '3', '1', '90', '11', '01', "
            "'01', 'N')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, EXTRA) "
            "VALUES (3, 1, '3', '3', '90', '39', 'S')");
        // Sheet 1 commits 100 in January, 200 in March and 1200 in December, so its running sum up
        // to March is 300; sheet 2's only commitment is 50 in February.
        empenho(1, 1, {2016, 1, 10}, "100");
        empenho(2, 1, {2016, 3, 5}, "200");
        empenho(3, 1, {2016, 12, 1}, "1200");
        empenho(4, 1, {2015, 2, 1}, "999"); // another year
        empenho(5, 2, {2016, 2, 3}, "50");
        empenho(6, 3, {2016, 1, 3}, "70"); // an extra-budget sheet

        sql("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES ('1112.02.00.00', 'IPTU', 'A')");
        sql("INSERT INTO RECTAB (CODRE, NOMRE, TIPO) VALUES ('1721.01.02.01', 'FPM', 'A')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (10, 1, '1112.02.00.00', 'N')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (12, 2, '1721.01.02.01', 'N')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (11, 1, '1112.02.00.00', 'S')");
        // Sheet 10 collects 100, 100 and 101 in the first three months (301 by March); sheet 12
        // collects 30, and only in March.
        receita(1, 10, {2016, 1, 5}, "100");
        receita(2, 10, {2016, 2, 10}, "100");
        receita(3, 10, {2016, 3, 1}, "101");
        receita(4, 12, {2016, 3, 20}, "30");
        receita(5, 11, {2016, 1, 20}, "500"); // extra-budget
    }

    void empenho(int pkemp, int ficha, const QDate& data, const char* valor)
    {
        // NEMPG reuses pkemp; valor must be text that Currency::parse accepts, since its result is
        // dereferenced.
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) VALUES (?, ?, ?, ?, 'OR', ?)"),
            {pkemp, ficha, pkemp, data, QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});
    }
    void receita(int nlanc, int ficha, const QDate& data, const char* valor)
    {
        // The receipt date is written to both DTREC and DTLAN.
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)"),
            {nlanc, ficha, data, data, QVariant::fromValue(*Currency::parse(QString::fromLatin1(valor)))});
    }

    // An empty empresa gives the default context; the tests pass "2" to keep that entity's sheets
    // only.
    static ContextoImpressao contexto(int mes, const QString& empresa = {})
    {
        return statementstest::contextoEntidade(mes, empresa);
    }

    // The printed document after the answer.
    platform::report::Document imprime(const ContextoImpressao& k, ModalResult resposta)
    {
        // One answer is queued because MediaFicha is expected to ask exactly once, as the count
        // check below confirms.
        statementstest::RecordingHost host;
        host.m_prompter.queue(resposta);
        MediaFicha(k, host);
        EXPECT_EQ(host.m_prompter.count(), 1u);
        const platform::MessageRequest& r = host.m_prompter.last();
        EXPECT_EQ(r.caption, QStringLiteral("Escolha um Tipo"));
        EXPECT_EQ(r.text, QStringLiteral("Escolha que tipo de Ficha deseja Emitir Abaixo."));
        EXPECT_EQ(r.buttonCaptions, (QStringList{"&Despesa", "&Receita"}));
        EXPECT_EQ(r.defaultButton, platform::MessageButton::No);
        EXPECT_EQ(host.documents.size(), 1u);
        // An empty Document is returned when nothing was printed, so the caller's checks fail on
        // content instead of touching an empty vector.
        return host.documents.empty() ? platform::report::Document() : std::move(host.documents.front());
    }

    // "FICHA|VALOR" of the printed rows.
    static QStringList valores(const platform::report::Document& d)
    {
        const QStringList fichas = statementstest::texts(d, "FICHA");
        const QStringList v = statementstest::texts(d, "VALOR");
        QStringList out;
        // Rows pair FICHA and VALOR texts by position; v.value(i) gives a default QString past the
        // end of v, so a missing value shows up as a malformed line rather than an out-of-range
        // access.
        for (qsizetype i = 0; i < fichas.size(); ++i)
            out << fichas[i] + u'|' + v.value(i);
        return out;
    }
};

TEST_F(MediaFichaTest, ExpenditureOfJanuaryMarchAndDecember)
{
    // December for sheet 2: 50 / 12 keeps two decimals as 4,16, and 4,16 × 12 gives 49,92; sheet
    // 1's 1.500,00 is 100 + 200 + 1200. The 2015 commitment and extra-budget sheet 3 never appear
    // in any month.
    const struct
    {
        int mes;
        QStringList esperado;
    } casos[] = {
        // January: twelve times January; the other entity committed nothing yet.
        {1, {"1|1.200,00"}},
        // March: 300,00 / 3 × 12; 50,00 / 3 is 16,66 in the database's
        // two decimals, × 12.
        {3, {"1|1.200,00", "2|199,92"}},
        // December: the year's amount.
        {12, {"1|1.500,00", "2|49,92"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes);
        // Yes selects the expenditure report.
        const auto d = imprime(contexto(c.mes), ModalResult::Yes);
        EXPECT_LINES_EQ(valores(d), c.esperado);
        EXPECT_EQ(statementstest::texts(d, "PpTitulo1"),
                  QStringList{"TCE QV - BALANCETE ANALÍTICO DA DESPESA - Média Anual dos Valores Empenhados até o "
                              "Mês"});
        // No total.
        EXPECT_TRUE(statementstest::texts(d, "TotalVALOR").isEmpty());
    }
    // March's document also fixes the row order, sheet 1 before sheet 2, and the composed codes:
    // CFPRO joins function, subfunction, programme and project; CODLO joins organ and unit.
    const auto d = imprime(contexto(3), ModalResult::Yes);
    EXPECT_LINES_EQ(statementstest::texts(d, "CATEC"), (QStringList{"3.3.90.39", "3.1.90.11"}));
    EXPECT_LINES_EQ(statementstest::texts(d, "CFPRO"), (QStringList{"04.122.0001.2001", "01.031.0002.2002"}));
    EXPECT_LINES_EQ(statementstest::texts(d, "CODLO"), (QStringList{"02.01", "01.01"}));
    // With entity "2" only sheet 2 remains.
    EXPECT_LINES_EQ(valores(imprime(contexto(3, QStringLiteral("2")), ModalResult::Yes)), QStringList{"2|199,92"});
}

TEST_F(MediaFichaTest, RevenueForAnyOtherAnswer)
{
    // Both No and Cancel print the revenue report, so only Yes leads to expenditure.
    for (ModalResult resposta : {ModalResult::No, ModalResult::Cancel}) {
        const auto d = imprime(contexto(3), resposta);
        EXPECT_EQ(statementstest::texts(d, "PpTitulo1"),
                  QStringList{"TCE QV - BALANCETE ANALÍTICO DA RECEITA - Média Anual dos Valores Arrecadados até o "
                              "Mês"});
        // 301,00 / 3 is 100,33; 30,00 / 3 × 12.
        EXPECT_LINES_EQ(valores(d), (QStringList{"10|1.203,96", "12|120,00"}));
        EXPECT_LINES_EQ(statementstest::texts(d, "RotuloTotal"), QStringList{"Total:"});
        // 1.203,96 + 120,00.
        EXPECT_LINES_EQ(statementstest::texts(d, "TotalVALOR"), QStringList{"1.323,96"});
    }
    // In January sheet 10 gives 100 × 12; sheet 12 has no receipt yet and extra-budget sheet 11's
    // 500 is left out.
    EXPECT_LINES_EQ(valores(imprime(contexto(1), ModalResult::No)), QStringList{"10|1.200,00"});
}

TEST_F(MediaFichaTest, PagesOfBothReports)
{
    statementstest::RecordingHost host;
    // Each MediaFicha call consumes one queued answer in order: the first Yes prints expenditure
    // into documents[0], the second No prints revenue into documents[1].
    host.m_prompter.queue({ModalResult::Yes, ModalResult::No});
    MediaFicha(contexto(3), host);
    MediaFicha(contexto(3), host);
    ASSERT_EQ(host.documents.size(), 2u);
    // The print date is the run's: only the bands above the footer are compared.
    const auto semRodape = [](platform::report::Document d) {
        for (auto& p : d.pages)
            std::erase_if(p.bands, [](const auto& b) { return b.kind == platform::report::BandKind::PageFooter; });
        return d;
    };
    // Each stripped document is compared with a stored golden dump under the given name.
    statementstest::expectGolden(QStringLiteral("media_ficha_despesa_marco"),
                                 dumpDocument(semRodape(host.documents[0])));
    statementstest::expectGolden(QStringLiteral("media_ficha_receita_marco"),
                                 dumpDocument(semRodape(host.documents[1])));
}

} // namespace
