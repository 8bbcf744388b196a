/*
 * Checks, through tables of cases, which resource-source codes the rows of a revenue nature admit,
 * and how FontePadrao finds a description for each level of a source and the rows of a nature. A
 * source is written "group.especificação.detail". A row may name each part literally or through
 * the wildcards "X", "XX", "XXX" and "5XX". The last test builds a FontePadrao from mixed rows and
 * queries it by level and by nature code.
 */
#include "generation/FontePadrao.h"

#include <gtest/gtest.h>

namespace {

using generation::FontePadrao;
using generation::LinhaFontePadrao;

// Builds a nature row that names a source's three parts and leaves the description empty. Every
// row made here belongs to the same nature code, so only the three parts vary between cases.
LinhaFontePadrao natureza(const char* grupo, const char* especificacao, const char* detalhamento)
{
    return {QString::fromLatin1(grupo), QString::fromLatin1(especificacao), QString::fromLatin1(detalhamento),
            QString(), QStringLiteral("11120200")};
}

TEST(FonteCompativelComNatureza, WildcardsAndListedSources)
{
    // Three rows of one group, each taking any detail: the group and the listed especificações
    // decide, the detail never does.
    const std::vector<LinhaFontePadrao> impostos = {natureza("1", "00", "XXX"), natureza("1", "01", "XXX"),
                                                    natureza("1", "02", "XXX")};
    const std::vector<LinhaFontePadrao> sus = {natureza("1", "14", "008"), natureza("1", "14", "009")};
    const std::vector<LinhaFontePadrao> alienacao = {natureza("1", "94", "5XX")};
    const std::vector<LinhaFontePadrao> qualquerGrupo = {natureza("X", "00", "XXX")};
    const std::vector<LinhaFontePadrao> qualquerEspecificacao = {natureza("1", "XX", "XXX")};
    const std::vector<LinhaFontePadrao> qualquerFonte = {natureza("X", "XX", "XXX")};
    // Blank parts, padded to each part's width, stand for a nature with no named source, which the
    // cases below expect to admit any source.
    const std::vector<LinhaFontePadrao> semFonte = {natureza(" ", "  ", "   ")};
    const std::vector<LinhaFontePadrao> detalheVazio = {natureza("1", "00", "")};
    const std::vector<LinhaFontePadrao> curingaComDetalhe = {natureza("X", "XX", "501")};
    const std::vector<LinhaFontePadrao> nenhuma;

    const struct
    {
        const char* name;
        // A reference to the vectors declared above, which live until the loop ends.
        const std::vector<LinhaFontePadrao>& linhas;
        const char* fonte; // group.especificação.detail
        bool cabe;
    } cases[] = {
        {"listada com qualquer detalhe", impostos, "1.00.100", true},
        {"segunda especificação listada", impostos, "1.02.000", true},
        {"especificação não listada", impostos, "1.05.000", false},
        {"grupo não listado", impostos, "2.00.000", false},
        {"detalhe listado", sus, "1.14.008", true},
        {"detalhe não listado", sus, "1.14.010", false},
        {"especificação de outra fonte", sus, "1.00.008", false},
        {"5XX aceita 501", alienacao, "1.94.501", true},
        {"5XX aceita 599", alienacao, "1.94.599", true},
        {"5XX recusa 601", alienacao, "1.94.601", false},
        {"X aceita qualquer grupo", qualquerGrupo, "2.00.000", true},
        {"X não muda a especificação", qualquerGrupo, "2.01.000", false},
        {"XX aceita qualquer especificação", qualquerEspecificacao, "1.37.000", true},
        {"XX não muda o grupo", qualquerEspecificacao, "2.37.000", false},
        {"X.XX.XXX aceita tudo", qualquerFonte, "2.99.999", true},
        {"natureza sem fonte nomeada", semFonte, "1.00.100", true},
        {"detalhe vazio aceita qualquer", detalheVazio, "1.00.777", true},
        // The detail is tested on the rows whose group and especificação are
        // the sheet's own; a wildcard row names none.
        {"curingas com detalhe", curingaComDetalhe, "1.00.601", true},
        {"natureza ausente", nenhuma, "1.00.100", false},
        {"brancos finais não contam", impostos, "1 .00.100", true},
    };
    for (const auto& c : cases) {
        // Splitting "1.02.000" on '.' gives "1", "02" and "000". Splitting "1 .00.100" keeps the
        // blank in the group as "1 ", which the last case expects to be ignored.
        const QStringList partes = QString::fromLatin1(c.fonte).split(u'.');
        EXPECT_EQ(generation::fonteCompativelComNatureza(c.linhas, partes[0], partes[1], partes[2]), c.cabe) << c.name;
    }
}

// Whatever the rows of a nature, the group and especificação levels never
// refuse a sheet whose group and especificação one of the rows lists,
// literally or through "X"/"XX": given a detail that the rows of its own group
// and especificação admit (any, when there are none), the sheet fits.
TEST(FonteCompativelComNatureza, NeverRefusesAListedGroupAndEspecificacao)
{
    // The rows mix every kind: literal parts, a wildcard group ("X.20"), a wildcard especificação
    // ("2.XX" with detail "5XX"), and both wildcards carrying a literal detail ("X.XX.049").
    const std::vector<LinhaFontePadrao> linhas = {natureza("1", "00", "XXX"), natureza("1", "14", "008"),
                                                  natureza("X", "20", "000"), natureza("2", "XX", "5XX"),
                                                  natureza("X", "XX", "049")};
    const QStringList grupos{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")};
    const QStringList especificacoes{QStringLiteral("00"), QStringLiteral("14"), QStringLiteral("20"),
                                     QStringLiteral("37")};
    // Turns a row's detail pattern into one concrete detail it admits: "XXX" gives "123", "5XX"
    // gives "502", and a literal such as "008" stays itself.
    const auto admitido = [](const QString& vingrupo) {
        return vingrupo == u"XXX" ? QStringLiteral("123") : vingrupo == u"5XX" ? QStringLiteral("502") : vingrupo;
    };
    for (const LinhaFontePadrao& l : linhas) {
        for (const QString& g : grupos) {
            for (const QString& e : especificacoes) {
                // True when this row names g and e, literally or through "X"/"XX". For example,
                // row "2.XX" lists 2.37 but not 1.37.
                const bool listado =
                    (*l.fongrupo == u"X" || *l.fongrupo == g) && (*l.foncodigo == u"XX" || *l.foncodigo == e);
                if (!listado)
                    continue;
                // "777" is used when no row names g and e literally. For 2.37, row "2.XX.5XX"
                // lists the pair, but it names no literal especificação, so the detail stays "777"
                // and must still fit.
                QString detalhe = QStringLiteral("777");
                // The first row whose group and especificação both equal g and e decides the
                // detail. For 1.14 that is "008". For 1.00, "XXX" becomes "123".
                for (const LinhaFontePadrao& propria : linhas)
                    if (*propria.fongrupo == g && *propria.foncodigo == e) {
                        detalhe = admitido(*propria.vingrupo);
                        break;
                    }
                EXPECT_TRUE(generation::fonteCompativelComNatureza(linhas, g, e, detalhe))
                    << g.toStdString() << "." << e.toStdString() << "." << detalhe.toStdString();
            }
        }
    }
}

TEST(FontePadrao, EachLevelIsDescribedByTheFirstRowThatFillsItAlone)
{
    // The two rows for group "1" test that the first one found wins. Each row filling only one
    // part describes that level. The rows for groups "2" and "3" fill more than one part and
    // describe nothing.
    const std::vector<LinhaFontePadrao> linhas = {
        {QStringLiteral("1"), QString(), QString(), QStringLiteral("Recursos do Tesouro"), QString()},
        {QStringLiteral("1"), QString(), QString(), QStringLiteral("Segunda descrição"), QString()},
        {QString(), QStringLiteral("00"), QString(), QStringLiteral("Recursos Ordinários"), QString()},
        {QString(), QString(), QStringLiteral("000"), QStringLiteral("Outros"), QString()},
        // A nature row fills all three: it describes none of them.
        {QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("XXX"), QString(), QStringLiteral("11120200")},
        // A null part is not an empty one.
        {QStringLiteral("3"), std::nullopt, QString(), QStringLiteral("Nulo"), QString()},
    };
    const FontePadrao padrao(linhas);
    EXPECT_EQ(padrao.descricao(FontePadrao::Nivel::Grupo, QStringLiteral("1")), QStringLiteral("Recursos do Tesouro"));
    // A trailing blank in the code looked up does not stop it matching "1".
    EXPECT_EQ(padrao.descricao(FontePadrao::Nivel::Grupo, QStringLiteral("1 ")), QStringLiteral("Recursos do Tesouro"));
    EXPECT_EQ(padrao.descricao(FontePadrao::Nivel::Especificacao, QStringLiteral("00")),
              QStringLiteral("Recursos Ordinários"));
    EXPECT_EQ(padrao.descricao(FontePadrao::Nivel::Detalhamento, QStringLiteral("000")), QStringLiteral("Outros"));
    // Group "2" and especificação "01" appear only on the nature row, so neither level has a
    // description.
    EXPECT_EQ(padrao.descricao(FontePadrao::Nivel::Grupo, QStringLiteral("2")), std::nullopt);
    EXPECT_EQ(padrao.descricao(FontePadrao::Nivel::Especificacao, QStringLiteral("01")), std::nullopt);
    // Group "3" has its especificação null and its detail empty but not null. That row does not
    // fill the group alone, so group "3" has no description.
    EXPECT_EQ(padrao.descricao(FontePadrao::Nivel::Grupo, QStringLiteral("3")), std::nullopt);
    // Only the row that carries the nature code "11120200" is returned for it, and an unknown code
    // gives no rows.
    EXPECT_EQ(padrao.natureza(QStringLiteral("11120200")).size(), 1u);
    EXPECT_TRUE(padrao.natureza(QStringLiteral("99999999")).empty());
}

} // namespace
