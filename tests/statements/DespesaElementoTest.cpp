// The expenditure by element: two categories, three elements, sheets entered
// out of order, the link condition (a code without a group ignored), the
// entity, and the page with its four levels of headings and subtitles.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/db/Connection.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "statements/monthly/DespesaElemento.h"

using namespace statements;
using platform::Currency;

namespace {

// Builds a database with two entities, the category, group, modality, element and full-code lookup
// tables, five expense sheets and six commitments. Each test reads the statement back through
// montaDespesaElemento or lays out its page.
class DespesaElementoTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'F')");
        sql("INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('3', 'DESPESAS CORRENTES')");
        sql("INSERT INTO TABCATEGORIA (CATEGORIA, NOME) VALUES ('4', 'DESPESAS DE CAPITAL')");
        sql("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('1', 'PESSOAL E ENCARGOS SOCIAIS')");
        sql("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('3', 'OUTRAS DESPESAS CORRENTES')");
        sql("INSERT INTO TABGRUPO (GRUPO, NOME) VALUES ('4', 'INVESTIMENTOS')");
        sql("INSERT INTO TABMODALIDADE (MODALIDADE, NOME) VALUES ('90', 'APLICAÇÕES DIRETAS')");
        // Names go through fromUtf8 because they carry accents; the codes are plain ASCII.
        for (const auto& [e, nome] : {std::pair{"11", "VENCIMENTOS"}, std::pair{"30", "MATERIAL DE CONSUMO"},
                                      std::pair{"39", "SERVIÇOS DE TERCEIROS"}, std::pair{"51", "OBRAS"}})
            sql(QStringLiteral("INSERT INTO TABELEMENTO (ELEMENTO, NOME) VALUES (?, ?)"),
                {QString::fromLatin1(e), QString::fromUtf8(nome)});
        // 3.3.90.39.01 is a breakdown under element 39, so 39.00 and 39.01 each print as a row of
        // their own.
        for (const auto& [k, nome] : {std::pair{"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS"},
                                      std::pair{"3.3.90.30.00", "MATERIAL DE CONSUMO"},
                                      std::pair{"3.3.90.39.00", "SERVIÇOS DE TERCEIROS - PJ"},
                                      std::pair{"3.3.90.39.01", "LOCAÇÃO DE MÁQUINAS"},
                                      std::pair{"4.4.90.51.00", "OBRAS E INSTALAÇÕES"}})
            sql(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"),
                {QString::fromLatin1(k), QString::fromUtf8(nome)});
        // Entered out of the code's order; the payroll sheet has no breakdown.
        ficha(1, 1, "4", "4", "51", "00", "100", "000");
        ficha(2, 1, "3", "3", "39", "01", "100", "000");
        ficha(3, 1, "3", "3", "39", "00", "100", "000");
        // This sheet's breakdown is stored as NULL, yet Todas lists it as 3.1.90.11.00, so a
        // missing breakdown prints as "00".
        ficha(4, 1, "3", "1", "11", nullptr, "100", "000");
        // This is the only sheet of entity 2 and the only one linked to 200/001. The filter tests
        // drop exactly its row, 3.3.90.30.00.
        ficha(5, 2, "3", "3", "30", "00", "200", "001");
        // Sheet 1 has 10.000 committed, 6.000 settled and 5.000 paid. That leaves 1.000 settled
        // but still to pay (6.000 − 5.000) and 4.000 not yet settled (10.000 − 6.000).
        empenho(1, 1, {2016, 3, 1}, 10000, 6000, 5000);
        empenho(2, 2, {2016, 2, 1}, 2000, 2000, 1500);
        empenho(3, 3, {2016, 1, 10}, 1000, 0, 0);
        empenho(4, 4, {2016, 6, 5}, 3000, 3000, 3000);
        empenho(5, 5, {2016, 5, 2}, 500, 500, 0);
        // Sheet 3's July commitment is left out, so 3.3.90.39.00 shows 1.000,00 rather than
        // 1.700,00.
        empenho(6, 3, {2016, 7, 1}, 700, 0, 0); // after June
    }

    void ficha(int ficha, int empresa, const char* categoria, const char* grupo, const char* elemento,
               const char* desdobro, const char* vingrupo, const char* vincodigo)
    {
        // Every sheet uses modality 90 and is budgetary ('N'); the breakdown is the only value
        // that can be NULL.
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
                           "EXTRA, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, '90', ?, ?, 'N', ?, ?)"),
            {ficha, empresa, QString::fromLatin1(categoria), QString::fromLatin1(grupo), QString::fromLatin1(elemento),
             desdobro ? QVariant(QString::fromLatin1(desdobro)) : QVariant(), QString::fromLatin1(vingrupo),
             QString::fromLatin1(vincodigo)});
    }
    // A commitment, what was settled of it in June at the latest and what was
    // paid.
    void empenho(int pkemp, int ficha, const QDate& data, qint64 valor, qint64 liquidado, qint64 pago)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) VALUES (?, ?, ?, ?, 'OR', ?)"),
            {pkemp, ficha, pkemp, data, QVariant::fromValue(Currency::fromInt(valor))});
        // A zero settled or paid amount inserts no row at all, so sheet 3 has neither a settlement
        // nor a payment, and sheet 5 has no payment.
        if (liquidado)
            sql(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)"),
                {pkemp, data, QVariant::fromValue(Currency::fromInt(liquidado))});
        if (pago)
            sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
                {pkemp, QVariant::fromValue(Currency::fromInt(pago)), QVariant::fromValue(Currency::fromInt(pago)),
                 data});
    }

    // The period comes from contextoEntidade(6, …). LGRUPO and LCODIGO are the names the page
    // prints beside the codes, filled only when a group or code is given.
    static ContextoImpressao contexto(const QString& empresa = {}, const QString& grupo = {},
                                      const QString& codigo = {})
    {
        ContextoImpressao k = statementstest::contextoEntidade(6, empresa);
        k.EdVingrupo = grupo;
        k.EdVinCodigo = codigo;
        k.LGRUPO = grupo.isEmpty() ? QString() : QStringLiteral("RECURSOS ORDINÁRIOS");
        k.LCODIGO = codigo.isEmpty() ? QString() : QStringLiteral("LIVRE APLICAÇÃO");
        return k;
    }

    DespesaElemento monta(const ContextoImpressao& k) { return montaDespesaElemento(app::DM->provider(), k); }

    // "code|VEMP|VLIQ|LIQAPAGAR|NLIQAPAGAR|VAPG".
    static QStringList linhas(const DespesaElemento& d)
    {
        QStringList out;
        // format(2, true) gives two decimals with thousands separators, for example 3.000,00.
        for (const LinhaDespesaElemento& l : d.linhas)
            out << QStringList{l.CODCATEC, l.VEMP.format(2, true), l.VLIQ.format(2, true), l.LIQAPAGAR.format(2, true),
                               l.NLIQAPAGAR.format(2, true), l.VAPG.format(2, true)}
                       .join(u'|');
        return out;
    }
};

// All five codes appear in code order even though the sheets were entered out of order. The
// columns are committed, settled, settled still to pay, not yet settled, and paid.
const QStringList Todas{"3.1.90.11.00|3.000,00|3.000,00|0,00|0,00|3.000,00",
                        "3.3.90.30.00|500,00|500,00|500,00|0,00|0,00",
                        "3.3.90.39.00|1.000,00|0,00|0,00|1.000,00|0,00",
                        "3.3.90.39.01|2.000,00|2.000,00|500,00|0,00|1.500,00",
                        "4.4.90.51.00|10.000,00|6.000,00|1.000,00|4.000,00|5.000,00"};

TEST_F(DespesaElementoTest, RowsInTheCodesOrderWithWhatIsStillToPay)
{
    EXPECT_LINES_EQ(linhas(monta(contexto())), Todas);
    // The first row carries the names looked up for its category 3, its group 1 and its full code.
    const DespesaElemento d = monta(contexto());
    EXPECT_EQ(d.linhas.front().CATEGORIA, QStringLiteral("DESPESAS CORRENTES"));
    EXPECT_EQ(d.linhas.front().GRUPO, QStringLiteral("PESSOAL E ENCARGOS SOCIAIS"));
    EXPECT_EQ(d.linhas.front().CATEC, QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS"));
}

TEST_F(DespesaElementoTest, TheLinkNeedsItsGroupAndTheEntityIsBound)
{
    // Index 1 is 3.3.90.30.00, sheet 5's row, which any filter excluding entity 2 or link 200/001
    // removes.
    QStringList semCamara = Todas;
    semCamara.removeAt(1);
    // Group 100 alone, and group 100 with code 000, select the same four sheets; 100 with 001
    // matches none.
    EXPECT_LINES_EQ(linhas(monta(contexto({}, QStringLiteral("100")))), semCamara);
    EXPECT_LINES_EQ(linhas(monta(contexto({}, QStringLiteral("100"), QStringLiteral("000")))), semCamara);
    EXPECT_TRUE(monta(contexto({}, QStringLiteral("100"), QStringLiteral("001"))).linhas.empty());
    // A code typed without its group is no condition.
    EXPECT_LINES_EQ(linhas(monta(contexto({}, {}, QStringLiteral("001")))), Todas);
    // Entity 1 keeps every row but sheet 5's, and entity 2 keeps only that row.
    EXPECT_LINES_EQ(linhas(monta(contexto(QStringLiteral("1")))), semCamara);
    EXPECT_LINES_EQ(linhas(monta(contexto(QStringLiteral("2")))), QStringList{Todas[1]});
}

TEST_F(DespesaElementoTest, PageWithItsFourLevels)
{
    const ContextoImpressao k = contexto({}, QStringLiteral("100"), QStringLiteral("000"));
    const DespesaElemento d = monta(k);
    // The source is held here so it outlives the layout that reads it as main source.
    const auto fonte = d.fonte();
    const auto doc = statementstest::layoutWithFrame([&](platform::report::Report& r, const FontesMoldura& f) {
        r.setMainSource(fonte.get());
        layoutDespesaElemento(r, k, f);
    });
    statementstest::expectGolden(QStringLiteral("despesa_elemento_junho"), dumpDocument(doc));
    EXPECT_LINES_EQ(statementstest::texts(doc, "PpTitulo2"), QStringList{"GRUPO : 100 - RECURSOS ORDINÁRIOS"});
    EXPECT_LINES_EQ(statementstest::texts(doc, "PpTitulo3"), QStringList{"CODIGO : 000 - LIVRE APLICAÇÃO"});
    // Each heading level prints the code of its own prefix: categories 3 and 4; groups 3.1, 3.3
    // and 4.4; modalities 3.1.90, 3.3.90 and 4.4.90.
    EXPECT_LINES_EQ(statementstest::texts(doc, "CodigoCODCATEGORIA"), (QStringList{"3", "4"}));
    EXPECT_LINES_EQ(statementstest::texts(doc, "CodigoKGRUPO"), (QStringList{"3.1", "3.3", "4.4"}));
    EXPECT_LINES_EQ(statementstest::texts(doc, "CodigoKMODALIDADE"), (QStringList{"3.1.90", "3.3.90", "4.4.90"}));
    // Category 3 commits 3.000 + 1.000 + 2.000 = 6.000; category 4 only 10.000.
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalVEMP_CODCATEGORIA"), (QStringList{"6.000,00", "10.000,00"}));
    // Group 3.3 gets 0 from 39.00 and 500 from 39.01 (2.000 settled − 1.500 paid); group 4.4 gets
    // 1.000.
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalLIQAPAGAR_KGRUPO"), (QStringList{"0,00", "500,00", "1.000,00"}));
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalNLIQAPAGAR_KMODALIDADE"),
                  (QStringList{"0,00", "1.000,00", "4.000,00"}));
    // One paid total per full code on the filtered page: 3.000, 0, 1.500 and 5.000.
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalVAPG_CODCATEC"),
                  (QStringList{"3.000,00", "0,00", "1.500,00", "5.000,00"}));
    EXPECT_LINES_EQ(statementstest::texts(doc, "RotuloTotal"), QStringList{"TOTAL: "});
    // Grand totals over the four rows: committed 3.000 + 1.000 + 2.000 + 10.000 = 16.000; settled
    // 3.000 + 0 + 2.000 + 6.000 = 11.000; settled still to pay 0 + 0 + 500 + 1.000 = 1.500; not
    // yet settled 0 + 1.000 + 0 + 4.000 = 5.000; paid 3.000 + 0 + 1.500 + 5.000 = 9.500.
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalVEMP"), QStringList{"16.000,00"});
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalVLIQ"), QStringList{"11.000,00"});
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalLIQAPAGAR"), QStringList{"1.500,00"});
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalNLIQAPAGAR"), QStringList{"5.000,00"});
    EXPECT_LINES_EQ(statementstest::texts(doc, "TotalVAPG"), QStringList{"9.500,00"});

    // Without a group no subtitle prints.
    EXPECT_TRUE(subtitulosVinculo(contexto({}, {}, QStringLiteral("000"))).isEmpty());
    // A group without a code gives only the group's subtitle line.
    EXPECT_LINES_EQ(subtitulosVinculo(contexto({}, QStringLiteral("100"))),
                  QStringList{"GRUPO : 100 - RECURSOS ORDINÁRIOS"});
}

} // namespace
