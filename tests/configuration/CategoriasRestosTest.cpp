/*
 * Exercises the remainder functions on two TestDatabase instances, one for the current year and
 * one for the year before. abrirRestos opens the current year's earlier-year commitments into a
 * ClientDataSet, valoresOriginais fills their VAORIGINAL from the older database,
 * zerarSubElementos fills CATEC_ANT2, and applyUpdates writes the dataset back. The tests call
 * them in that order, since each step works on the records the open left in the dataset.
 * categoriaSemSubElemento is checked on its own, as a function of two strings.
 */
#include "configuration/CategoriasRestos.h"

#include "db/TestDatabase.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/DbDataProvider.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using testsupport::TestDatabase;

TEST(CategoriasRestos, SubElementZeroedOrBuiltFromTheCurrentCategory)
{
    // Each case gives the stored old category, the current dotted one and the expected eight-digit
    // result with the last two digits zeroed. A non-blank old value wins even when the current one
    // differs (33903900 stays with 3.3.90.39.05). An empty or all-space old value falls back to
    // the current one without its dots, so 4.4.90.52.12 gives 44905200.
    struct Caso
    {
        const char* antiga;
        const char* atual;
        const char* esperada;
    } casos[] = {
        {"33903901", "3.3.90.39.01", "33903900"},
        {"33903900", "3.3.90.39.05", "33903900"},
        {"", "3.3.90.39.01", "33903900"},
        {"  ", "4.4.90.52.12", "44905200"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(configuration::categoriaSemSubElemento(QString::fromLatin1(c.antiga), QString::fromLatin1(c.atual)),
                  QString::fromLatin1(c.esperada))
            << c.antiga << " / " << c.atual;
}

// This year's remainders and last year's commitments of the same entity,
// whose name has an apostrophe.
class Restos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both years get the same entities and sheets; sheets 10 and 20 carry BALCO 321110000, the
        // kind the listing keeps, and sheet 11 does not.
        for (TestDatabase* db : {&m_atual, &m_anterior}) {
            db->insert("TABEMPRESA", {{"EMPRESA", 1}, {"NOME", "PREFEITURA MUNICIPAL DE SANT'ANA DO OESTE"}});
            db->insert("TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}});
            db->insert("DESDIS", {{"FICHA", 10}, {"EMPRESA", 1}, {"BALCO", "321110000"}});
            db->insert("DESDIS", {{"FICHA", 11}, {"EMPRESA", 1}, {"BALCO", "331110000"}});
            db->insert("DESDIS", {{"FICHA", 20}, {"EMPRESA", 2}, {"BALCO", "321110000"}});
        }
        // Arguments are PKEMP, NEMPG, date, sheet, VADEM, ANO_RESTO, TPEM_RESTO and VAORIGINAL;
        // every row gets the same CATEC_ANT.
        resto(1, 100, QDate(2015, 3, 1), 10, 50, "2015", "OR", 0);
        resto(2, 101, QDate(2013, 5, 2), 10, 70, "2013", "GL", 0);
        resto(3, 102, QDate(2014, 1, 1), 10, 80, "2014", "OR", 33);   // absent last year
        resto(4, 103, QDate(2016, 1, 5), 10, 90, "", "", 0);          // this year's
        resto(5, 104, QDate(2015, 1, 5), 11, 90, "2015", "OR", 0);    // not a 3211 sheet
        resto(6, 105, QDate(2015, 1, 5), 10, 0, "2015", "OR", 0);     // no value
        resto(7, 106, QDate(2015, 1, 5), 20, 60, "2015", "OR", 0);    // the chamber's
        // Last year's matches: 100 as an ordinary commitment, 101 as an older remainder with its
        // own VAORIGINAL, and 106 on the chamber's sheet.
        m_anterior.insert("DESPES", {{"PKEMP", 1}, {"FICHA", 10}, {"NEMPG", 100}, {"TPEM", "OR"},
                                     {"VADEM", 1000}, {"DATAE", QDate(2015, 3, 1)}});
        m_anterior.insert("DESPES", {{"PKEMP", 2}, {"FICHA", 10}, {"NEMPG", 101}, {"TPEM", "RP"},
                                     {"TPEM_RESTO", "GL"}, {"ANO_RESTO", "2013"}, {"VADEM", 80}, {"VAORIGINAL", 500}});
        m_anterior.insert("DESPES", {{"PKEMP", 3}, {"FICHA", 20}, {"NEMPG", 106}, {"TPEM", "OR"}, {"VADEM", 321}});
    }

    void resto(int pkemp, int nempg, QDate data, int ficha, int valor, const char* ano, const char* tipo, int original)
    {
        m_atual.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"DATAE", data}, {"FICHA", ficha},
                                  {"VADEM", valor}, {"ANO_RESTO", QString::fromLatin1(ano)},
                                  {"TPEM_RESTO", QString::fromLatin1(tipo)},
                                  {"VAORIGINAL", original}, {"CATEC_ANT", "3.3.90.39.01"}});
    }

    // One "NEMPG=VAORIGINAL" entry per record from the first one; format(2) gives a comma decimal,
    // as in "33,00".
    QStringList lista(platform::ClientDataSet& ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out.append(QStringLiteral("%1=%2").arg(ds.fieldByName("NEMPG").asString(),
                                                   ds.fieldByName("VAORIGINAL").asCurrency().format(2)));
        return out;
    }

    TestDatabase m_atual;
    TestDatabase m_anterior;
};

TEST_F(Restos, ListsTheEntitysEarlierCommitmentsOfRemainderSheets)
{
    platform::db::DbDataProvider provider(m_atual.connection());
    platform::ClientDataSet ds;
    configuration::abrirRestos(ds, provider, 1, 2016);
    // For entity 1 only 100, 101 and 102 remain: 103 has no remainder year, 104 is on sheet 11,
    // 105 has zero value and 106 belongs to entity 2, which joins when no entity is given.
    EXPECT_EQ(lista(ds), QStringList({"100=0,00", "101=0,00", "102=33,00"}));
    configuration::abrirRestos(ds, provider, std::nullopt, 2016);
    EXPECT_EQ(lista(ds), QStringList({"100=0,00", "101=0,00", "102=33,00", "106=0,00"}));
}

TEST_F(Restos, OriginalValuesFromLastYearSavedOnlyByGravar)
{
    platform::db::DbDataProvider provider(m_atual.connection());
    platform::ClientDataSet ds;
    configuration::abrirRestos(ds, provider, std::nullopt, 2016);
    // Three of the four listed records are found last year; 102 is not and keeps 33.
    EXPECT_EQ(configuration::valoresOriginais(ds, m_anterior.connection(), 2016), 3);
    // Last year's remainder: the commitment's value; an older one: last year's
    // original value; one last year lacks keeps its own.
    EXPECT_EQ(lista(ds), QStringList({"100=1000,00", "101=500,00", "102=33,00", "106=321,00"}));
    // Four, one per listed record; none has an old value, so the current 3.3.90.39.01 yields
    // 33903900.
    EXPECT_EQ(configuration::zerarSubElementos(ds), 4);
    EXPECT_EQ(ds.fieldByName("CATEC_ANT2").asString(), QStringLiteral("33903900"));
    ds.applyUpdates(0);
    auto q = m_atual.connection().query(
        "SELECT PKEMP, CAST(VAORIGINAL AS VARCHAR(20)), CATEC_ANT2 FROM DESPES ORDER BY PKEMP");
    q.execute();
    QStringList gravados;
    while (q.next())
        gravados.append(q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString());
    // Rows 4, 5 and 6 were never in the dataset, so they keep zero and a null CATEC_ANT2.
    EXPECT_EQ(gravados, QStringList({"1|1000.00|33903900", "2|500.00|33903900", "3|33.00|33903900", "4|0.00|",
                                     "5|0.00|", "6|0.00|", "7|321.00|33903900"}));
}

} // namespace
