/*
 * Checks TClasseFonteRecPadrao's built-in revenue-source lists and their loading into
 * FONTEREC_PADRAO. listasEmbutidas supplies groups, especificações, detalhamentos and the category
 * 1, 2 and 9 blocks. AdicionarCat7 and AdicionarCat8 derive the category 7 and 8 blocks, and
 * vNaturezaRec joins all five. FontePadraoQV writes one row per list entry for a year under UF
 * 'QV', replacing that year's set as one unit. The database tests read rows back as text through
 * the helpers below.
 */
#include "configuration/UClasseFonteRecPadrao.h"
#include "db/TestDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using configuration::ListasFontePadrao;
using configuration::TClasseFonteRecPadrao;
using testsupport::TestDatabase;

namespace {

// Each cell is bracketed, or the word null, so an empty string, blanks and a null stay
// distinguishable, as in "[ ]|[  ]".
QStringList rows(platform::db::Connection& c, const QString& sql)
{
    auto q = c.query(sql);
    q.execute();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells.append(q.isNull(i) ? QStringLiteral("null") : u'[' + q.value(i).toString() + u']');
        out.append(cells.join(u'|'));
    }
    return out;
}

// The condition is appended as given, so callers pass a complete SQL predicate.
int count(platform::db::Connection& c, const QString& where)
{
    auto q = c.query(QStringLiteral("SELECT COUNT(*) FROM FONTEREC_PADRAO WHERE ") + where);
    q.execute();
    q.next();
    return q.value(0).toInt();
}

// A revenue nature's rows: group.especificação.detail of each.
QStringList sources(platform::db::Connection& c, const QString& nature)
{
    // Always the 2016 set under QV, the year the loading tests load.
    auto q = c.query(QStringLiteral("SELECT FONGRUPO || '.' || FONCODIGO || '.' || VINGRUPO FROM FONTEREC_PADRAO "
                                    "WHERE ANO = '2016' AND UF = 'QV' AND NATUREZAREC = ?"));
    q.execute({nature});
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

} // namespace

TEST(FontePadrao, TheBuiltInListsHoldTheCourtsGroupsEspecificacoesAndDetailsVerbatim)
{
    const ListasFontePadrao l = TClasseFonteRecPadrao::listasEmbutidas();
    // Two groups, 43 especificações and 47 detalhamentos.
    ASSERT_EQ(l.grupos.size(), 2u);
    ASSERT_EQ(l.especificacoes.size(), 43u);
    ASSERT_EQ(l.detalhamentos.size(), 47u);
    EXPECT_EQ(l.grupos[1].descricao, QString::fromUtf8("Recursos do Tesouro - Exercícios Anteriores"));
    EXPECT_EQ(l.especificacoes[2].codigo, QStringLiteral("02"));
    EXPECT_EQ(l.especificacoes[2].descricao,
              QString::fromUtf8("Receitas de Impostos e de Transferência de Impostos – Saúde"));
    EXPECT_EQ(l.especificacoes[29].descricao,
              QString::fromUtf8("Recursos próprios dos Consórcios - (artigo 4º Portaria STN nº 72/2012)"));
    EXPECT_EQ(l.detalhamentos.back().codigo, QStringLiteral("505"));
    EXPECT_EQ(
        l.detalhamentos[8].descricao,
        QString::fromUtf8("Componente Piso da Atenção Básica Variável - PAB Variável - (Bloco de Atenção Básica)"));
    for (const auto& d : l.detalhamentos)
        EXPECT_LE(d.descricao.size(), 200) << d.codigo.toStdString();
    // The first entries of the blocks of categories 1, 2 and 9.
    EXPECT_EQ(l.categoria1.mid(0, 3),
              (QStringList{QStringLiteral("1112.02.00 1.00.XXX"), QStringLiteral("1112.02.00 1.01.XXX"),
                           QStringLiteral("1112.02.00 1.02.XXX")}));
    EXPECT_EQ(l.categoria2.first(), QStringLiteral("2114.01.00 1.90.021"));
    EXPECT_EQ(l.categoria9.first(), QStringLiteral("91112.0200 1.00.XXX"));
    // Each entry has 19 characters: a ten-character nature such as 1112.02.00, a space and an
    // eight-character source such as 1.00.XXX; category 9 has its dot elsewhere (91112.0200) but
    // the same length.
    for (const QString& e : l.categoria1 + l.categoria2 + l.categoria9)
        EXPECT_EQ(e.size(), 19) << e.toStdString();
}

TEST(FontePadrao, CategorySevenFollowsCategoryOneBarTwelveNaturesAndAddsFive)
{
    const ListasFontePadrao l = TClasseFonteRecPadrao::listasEmbutidas();
    // Category 7 is category 1 with the leading 1 turned into 7, minus the twelve natures listed
    // below, plus five natures with their last two digits zeroed at the end.
    const QStringList seven = TClasseFonteRecPadrao::AdicionarCat7(l.categoria1);
    EXPECT_EQ(seven.first(), QStringLiteral("7112.02.00 1.00.XXX"));
    for (const char* gone : {"7322.00.01", "7322.00.02", "7322.00.03", "7721.01.03", "7721.01.04", "7918.99.01",
                             "7918.99.02", "7922.01.10", "7922.01.20", "7922.02.93", "7990.99.01", "7990.99.02"})
        for (const QString& e : seven)
            EXPECT_FALSE(e.startsWith(QString::fromLatin1(gone))) << e.toStdString();
    QStringList added;
    for (const QString& e : seven.mid(seven.size() - 5))
        added.append(e.left(10));
    EXPECT_EQ(added,
              (QStringList{QStringLiteral("7322.00.00"), QStringLiteral("7918.99.00"), QStringLiteral("7922.01.00"),
                           QStringLiteral("7922.02.00"), QStringLiteral("7990.99.00")}));

    // Category 8 keeps the size of category 2 and everything after the first character.
    const QStringList eight = TClasseFonteRecPadrao::AdicionarCat8(l.categoria2);
    ASSERT_EQ(eight.size(), l.categoria2.size());
    for (int i = 0; i < eight.size(); ++i)
        EXPECT_EQ(eight[i].mid(1), l.categoria2[i].mid(1));
    EXPECT_TRUE(eight.contains(QStringLiteral("8300.40.00 1.94.5XX")));

    const QStringList all = TClasseFonteRecPadrao::vNaturezaRec(l);
    // Category 2 is counted twice, once itself and once as its category 8 copy.
    EXPECT_EQ(all.size(), l.categoria1.size() + seven.size() + l.categoria2.size() * 2 + l.categoria9.size());
    // Blocks in order: 1, 7, 2, 8, 9.
    QString blocks;
    // A character is appended whenever the first one changes, so "17289" also proves each block is
    // contiguous.
    for (const QString& e : all)
        if (blocks.isEmpty() || blocks.back() != e.front())
            blocks.append(e.front());
    EXPECT_EQ(blocks, QStringLiteral("17289"));
}

TEST(FontePadrao, LoadingTwiceLeavesOneSetAndOtherYearsAndStatesUntouched)
{
    TestDatabase db;
    platform::db::Connection& c = db.connection();
    c.execute(
        QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, DESCRICAO) VALUES ('2015', 'QV', '1', 'A')"));
    c.execute(
        QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, DESCRICAO) VALUES ('2016', 'XX', '1', 'B')"));
    c.execute(
        QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, DESCRICAO) VALUES ('2016', 'QV', '9', 'C')"));

    const ListasFontePadrao l = TClasseFonteRecPadrao::listasEmbutidas();
    // One row per group, especificação, detail and nature entry.
    const int expected = 2 + 43 + 47 + static_cast<int>(TClasseFonteRecPadrao::vNaturezaRec(l).size());
    TClasseFonteRecPadrao::FontePadraoQV(c, QStringLiteral("2016"));
    // The second load must replace the first set, not add to it.
    TClasseFonteRecPadrao::FontePadraoQV(c, QStringLiteral("2016"));
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2016' AND UF = 'QV'")), expected);
    // The seeded 2016 QV row with group 9 is gone, while the 2015 and XX rows survive.
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2016' AND UF = 'QV' AND FONGRUPO = '9'")), 0);
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2015' AND UF = 'QV'")), 1);
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2016' AND UF = 'XX'")), 1);
    // Never null: the columns a row does not fill hold the empty text.
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2016' AND UF = 'QV' AND (FONINDUSO IS NULL OR FONGRUPO IS NULL OR "
                                      "FONCODIGO IS NULL OR VINGRUPO IS NULL OR VINCODIGO IS NULL OR NATUREZAREC IS "
                                      "NULL OR DESCRICAO IS NULL)")),
              0);
    // FONINDUSO and VINCODIGO hold only the empty text in every loaded row.
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2016' AND UF = 'QV' AND (FONINDUSO <> '' OR VINCODIGO <> '')")), 0);
}

TEST(FontePadrao, RowsOfEachKindAsTheReadersFindThem)
{
    TestDatabase db;
    platform::db::Connection& c = db.connection();
    TClasseFonteRecPadrao::FontePadraoQV(c, QStringLiteral("2016"));
    const QString columns = QStringLiteral("SELECT FONGRUPO, FONCODIGO, VINGRUPO, NATUREZAREC, DESCRICAO FROM "
                                           "FONTEREC_PADRAO WHERE ANO = '2016' AND UF = 'QV' AND ");
    struct Case
    {
        const char* where;
        QStringList expected;
    };
    // A group row fills only FONGRUPO, an especificação row only FONCODIGO and a detail row only
    // VINGRUPO. A nature row splits its source, so 8300.40.00 1.94.5XX becomes 1, 94 and 5XX, and
    // stores the nature without dots as 83004000.
    const Case cases[] = {
        {"FONGRUPO = '2' AND NATUREZAREC = ''",
         {QString::fromUtf8("[2]|[]|[]|[]|[Recursos do Tesouro - Exercícios Anteriores]")}},
        {"FONCODIGO = '31' AND NATUREZAREC = ''",
         {QString::fromUtf8("[]|[31]|[]|[]|[Transferências de Recursos do Sistema único de Saúde – SUS/ESTADO - "
                            "Decretos Estaduais nº 4.112/2013 e nº 4.290/2014]")}},
        {"VINGRUPO = '000' AND NATUREZAREC = ''",
         {QString::fromUtf8("[]|[]|[000]|[]|[Recursos que não se enquadram nos Detalhamentos anteriores]")}},
        // A nature listed without a source keeps its blanks.
        {"NATUREZAREC = '17213399'", {QStringLiteral("[ ]|[  ]|[   ]|[17213399]|[]")}},
        // Deductions have nine digits.
        {"NATUREZAREC = '913281000'", {QStringLiteral("[1]|[03]|[000]|[913281000]|[]")}},
        {"NATUREZAREC = '83004000'", {QStringLiteral("[1]|[94]|[5XX]|[83004000]|[]")}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        EXPECT_EQ(rows(c, columns + QString::fromLatin1(k.where)), k.expected);
    }
    EXPECT_EQ(sources(c, QStringLiteral("11120200")),
              (QStringList{QStringLiteral("1.00.XXX"), QStringLiteral("1.01.XXX"), QStringLiteral("1.02.XXX")}));
    EXPECT_EQ(sources(c, QStringLiteral("71120200")), sources(c, QStringLiteral("11120200")));
    // 73220001 is one of the twelve natures dropped from category 7, though 13220001 in category 1
    // has a source.
    EXPECT_TRUE(sources(c, QStringLiteral("73220001")).isEmpty());
    EXPECT_EQ(sources(c, QStringLiteral("13220001")), QStringList{QStringLiteral("1.00.XXX")});
    EXPECT_EQ(sources(c, QStringLiteral("17213311")),
              (QStringList{QStringLiteral("1.14.008"), QStringLiteral("1.14.009")}));
    // The five natures added to category 7 get one source each.
    for (const char* added : {"73220000", "79189900", "79220100", "79220200", "79909900"})
        EXPECT_EQ(sources(c, QString::fromLatin1(added)).size(), 1) << added;
    EXPECT_EQ(sources(c, QStringLiteral("23004000")), QStringList{QStringLiteral("1.94.5XX")});
    // Natures starting with 9 have nine digits, all others eight.
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2016' AND UF = 'QV' AND NATUREZAREC STARTING WITH '9' AND "
                                      "CHAR_LENGTH(NATUREZAREC) <> 9")),
              0);
    EXPECT_EQ(count(c, QStringLiteral("ANO = '2016' AND UF = 'QV' AND NATUREZAREC <> '' AND NOT NATUREZAREC "
                                      "STARTING WITH '9' AND CHAR_LENGTH(NATUREZAREC) <> 8")),
              0);
}

TEST(FontePadrao, AFailureMidLoadKeepsThePreviousRows)
{
    TestDatabase db;
    platform::db::Connection& c = db.connection();
    c.execute(
        QStringLiteral("INSERT INTO FONTEREC_PADRAO (ANO, UF, FONGRUPO, DESCRICAO) VALUES ('2016', 'QV', '9', 'C')"));
    c.executeImmediate(QStringLiteral("CREATE EXCEPTION FALHA_CARGA 'carga interrompida'"));
    c.executeImmediate(QStringLiteral("CREATE TRIGGER FALHA_NO_MEIO FOR FONTEREC_PADRAO BEFORE INSERT AS BEGIN "
                                      "IF (NEW.NATUREZAREC = '17213311') THEN EXCEPTION FALHA_CARGA; END"));
    // The load throws the database error, leaves no transaction open, and the seeded 2016 QV row
    // is still the only row.
    EXPECT_THROW(TClasseFonteRecPadrao::FontePadraoQV(c, QStringLiteral("2016")), platform::db::DatabaseError);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(rows(c, QStringLiteral("SELECT ANO, UF, FONGRUPO, DESCRICAO FROM FONTEREC_PADRAO")),
              QStringList{QStringLiteral("[2016]|[QV]|[9]|[C]")});
}
