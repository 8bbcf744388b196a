// The classification lookup's queries on a fresh database: codes typed in
// part, a seventh digit of a six-digit split, names by words, a name with an
// apostrophe, and the economic category's code split in five.
#include "../app/ReportInstallation.h"

#include "platform/data/ClientDataSet.h"
#include "statements/ClassificacaoOrcamentaria.h"

using namespace statements;

namespace {

// Fixture that seeds a fresh installation with six unit rows and five economic category rows, so
// every case below reads the same known data.
class ClassificacaoTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        // Each tuple is spliced into an INSERT as SQL text; the doubled quote in D''AGUA is SQL's
        // escape, so the stored name is SECRETARIA D'AGUA E ESGOTO.
        for (const char* u : {"('01', '01', '01', 'GABINETE DO PREFEITO')",
                              "('01', '02', '01', 'PREFEITURA - SECRETARIA DE SAUDE')",
                              "('01', '02', '03', 'FUNDO MUNICIPAL DE SAUDE')",
                              "('01', '03', '03', 'SECRETARIA D''AGUA E ESGOTO')",
                              "('01', '04', '01', 'SAUDE DA FAMILIA')",
                              "('02', '01', '01', 'CAMARA MUNICIPAL')"})
            sql(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES ") + QString::fromLatin1(u));
        // Read as UTF-8 because names such as SERVIÇOS carry accented letters; one code has a
        // fifth part (.05) to test the five-part split.
        for (const char* c : {"('3.1.90.11', 'VENCIMENTOS')", "('3.3.90.30', 'MATERIAL DE CONSUMO')",
                              "('3.3.90.39', 'SERVIÇOS DE TERCEIROS')", "('3.3.90.39.05', 'SERVIÇOS TÉCNICOS')",
                              "('4.4.90.51', 'OBRAS')"})
            sql(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ") + QString::fromUtf8(c));
    }

    // The first column of every row the query brings, joined.
    QString linhas(const Consulta& consulta, const char* coluna)
    {
        // A new dataset on each call, so rows from one query never carry into the next.
        platform::ClientDataSet ds(QStringLiteral("CdsLocaliza"));
        ds.setProvider(&app::DM->provider());
        // Binds the query's values, then opens it through the provider; the loop below walks rows
        // to eof.
        consulta.abre(ds);
        QStringList out;
        for (; !ds.eof(); ds.next())
            out << ds.fieldByName(QString::fromLatin1(coluna)).asString().trimmed();
        return out.join(u' ');
    }
};

TEST(Classificacao, ThirteenKindsAndNoOther)
{
    // Every kind from 1 to 13 must resolve; 0 and 14 bound the range on both sides.
    for (int tipo = 1; tipo <= 13; ++tipo)
        EXPECT_NE(tipoClassificacao(tipo), nullptr) << tipo;
    EXPECT_EQ(tipoClassificacao(0), nullptr);
    EXPECT_EQ(tipoClassificacao(14), nullptr);
}

TEST(Classificacao, PesquisaWordsAreBoundLikeValues)
{
    // Words split on ';' and are uppercased: the first matches as a prefix (PREF%), later ones
    // anywhere (%SAUDE%), each bound as :W1, :W2 rather than spliced into the SQL.
    const Condicao c = PESQUISA(QStringLiteral("NOME"), QStringLiteral("PREF ;saude"));
    EXPECT_EQ(c.sql, QStringLiteral(" (Upper(NOME) like CAST(:W1 AS VARCHAR(400))) AND  (Upper(NOME) like "
                                     "CAST(:W2 AS VARCHAR(400)))"));
    ASSERT_EQ(c.valores.size(), 2);
    EXPECT_EQ(c.valores[0].second.toString(), QStringLiteral("PREF%"));
    EXPECT_EQ(c.valores[1].second.toString(), QStringLiteral("%SAUDE%"));
}

TEST_F(ClassificacaoTest, UnitsByCodeOrName)
{
    const TipoClassificacao& unidades = *tipoClassificacao(3);
    // A unit code is six characters, two each for power, organ and unit; a blank pair leaves that
    // part free, so "01  03" finds unit 03 under organs 02 and 03, and characters past six are
    // ignored.
    const struct
    {
        const char* caso;
        Consulta consulta;
        const char* esperado; // NOME of the rows, "|" between them
    } casos[] = {
        {"the power's two digits", consultaPorCodigo(unidades, QStringLiteral("01    ")),
         "GABINETE DO PREFEITO|PREFEITURA - SECRETARIA DE SAUDE|FUNDO MUNICIPAL DE SAUDE|SECRETARIA D'AGUA E ESGOTO|"
         "SAUDE DA FAMILIA"},
        {"the organ left blank", consultaPorCodigo(unidades, QStringLiteral("01  03")),
         "FUNDO MUNICIPAL DE SAUDE|SECRETARIA D'AGUA E ESGOTO"},
        {"a seventh digit takes no part", consultaPorCodigo(unidades, QStringLiteral("0102031")),
         "FUNDO MUNICIPAL DE SAUDE"},
        {"nothing typed", consultaPorCodigo(unidades, QStringLiteral("      ")),
         "GABINETE DO PREFEITO|PREFEITURA - SECRETARIA DE SAUDE|FUNDO MUNICIPAL DE SAUDE|SECRETARIA D'AGUA E ESGOTO|"
         "SAUDE DA FAMILIA|CAMARA MUNICIPAL"},
        {"starts with PREF and holds SAUDE", consultaPorNome(unidades, QStringLiteral("pref;saude")),
         "PREFEITURA - SECRETARIA DE SAUDE"},
        {"a name that starts with SAUDE", consultaPorNome(unidades, QStringLiteral("SAUDE")), "SAUDE DA FAMILIA"},
        {"a last empty word matches every name", consultaPorNome(unidades, QStringLiteral("SAUDE;")),
         "SAUDE DA FAMILIA"},
        {"an apostrophe is a letter of the name", consultaPorNome(unidades, QStringLiteral("SECRETARIA D'AGUA")),
         "SECRETARIA D'AGUA E ESGOTO"},
        {"an apostrophe that would end the text", consultaPorNome(unidades, QStringLiteral("x' OR '1'='1")), ""},
    };
    // Each case opens its own dataset; an empty expected string means the query returned no row,
    // as for the quoted injection text that is bound as a plain value.
    for (const auto& c : casos) {
        platform::ClientDataSet ds(QStringLiteral("CdsLocaliza"));
        ds.setProvider(&app::DM->provider());
        c.consulta.abre(ds);
        QStringList nomes;
        for (; !ds.eof(); ds.next())
            nomes << ds.fieldByName(QStringLiteral("NOME")).asString();
        EXPECT_EQ(nomes.join(u'|').toStdString(), c.esperado) << c.caso;
    }
}

TEST_F(ClassificacaoTest, EconomicCategoriesByTheirFiveParts)
{
    const TipoClassificacao& categorias = *tipoClassificacao(13);
    // A blank fifth part keeps both the four-part code and its .05 child.
    EXPECT_EQ(linhas(consultaPorCodigo(categorias, QStringLiteral("3.3.90.39.  ")), "CATEC"),
              QStringLiteral("3.3.90.39 3.3.90.39.05"));
    EXPECT_EQ(linhas(consultaPorCodigo(categorias, QStringLiteral("3.3.90.39.05")), "CATEC"),
              QStringLiteral("3.3.90.39.05"));
    EXPECT_EQ(linhas(consultaPorCodigo(categorias, QStringLiteral("3. .  .3 .  ")), "CATEC"),
              QStringLiteral("3.3.90.30 3.3.90.39 3.3.90.39.05"));
    const Consulta q = consultaPorCodigo(categorias, QStringLiteral("3.1.90.11.  "));
    QStringList valores;
    for (const auto& v : q.valores)
        valores << v.first + u'=' + v.second.toString();
    // Each part is bound as P1 to P5 with a trailing %, and the blank fifth part becomes __%.
    EXPECT_EQ(valores.join(u' '), QStringLiteral("P1=3% P2=1% P3=90% P4=11% P5=__%"));
}

} // namespace
