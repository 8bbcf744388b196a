/*
 * Maps each kind number of the budget classification to its table, key columns and row order, and
 * builds the lookup queries for a typed code or name. `tipoClassificacao` searches the static
 * table `kTipos`. The query builders take the entry it returns and bind each typed fragment as a
 * parameter, so only table and column names from `kTipos` reach the SQL text.
 */
#include "statements/ClassificacaoOrcamentaria.h"

#include <array>

namespace statements {

namespace {

// The units keep their own code in CODUNI (UNIDADE is their name here).
const std::array<TipoClassificacao, 13> kTipos{{
    {1, "TABPODER", {{"poder"}}, " order by poder"},
    {2, "TABORGAO", {{"poder", 1, 2}, {"orgao", 3, 2}}, " order by poder, orgao"},
    {3, "TABUNIDADE", {{"poder", 1, 2}, {"orgao", 3, 2}, {"coduni", 5, 2}}, " order by poder, orgao, coduni"},
    {4, "TABFUNCAO", {{"funcao"}}, " order by funcao"},
    {5, "TABSUBFUNCAO", {{"subfuncao"}}, " order by subfuncao"},
    {6, "TABPROGRAMA", {{"programa"}}, " order by programa"},
    {7, "TABPROJATIV", {{"projativ"}}, " order by projativ"},
    {8, "TABACAO", {{"projativ", 1, 4}, {"acao", 6, 4}}, " order by projativ, acao"},
    {9, "TABCATEGORIA", {{"categoria"}}, " order by categoria"},
    {10, "TABGRUPO", {{"grupo"}}, " order by grupo"},
    {11, "TABMODALIDADE", {{"modalidade"}}, " order by modalidade"},
    {12, "TABELEMENTO", {{"elemento"}}, " order by elemento"},
    {13,
     "TABCATEC",
     {{"categoria", 1, 1}, {"grupo", 3, 1}, {"modalidade", 5, 2}, {"elemento", 8, 2}, {"desdobro", 11, 2}},
     " order by categoria, grupo, modalidade, elemento, desdobro"},
}};

} // namespace

// Linear search over the thirteen entries; the pointer refers into the static table, which lives
// until exit.
const TipoClassificacao* tipoClassificacao(int tipo)
{
    for (const TipoClassificacao& t : kTipos)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

// Only words before the last are trimmed; the last keeps its blanks. Example "PREF;SAUDE": W1 =
// "PREF%", W2 = "%SAUDE%". An empty text still yields one word, W1 = "%", which matches every
// non-null value.
Condicao PESQUISA(const QString& coluna, const QString& texto)
{
    const QStringList partes = texto.split(u';');
    Condicao c;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        const QString palavra = (i + 1 < partes.size() ? partes[i].trimmed() : partes[i]).toUpper();
        const QString marcador = QStringLiteral("W%1").arg(i + 1);
        if (i > 0)
            c.sql += QStringLiteral(" AND ");
        // The typed word may be longer than the column: the value is a text of
        // its own length, not the column's.
        c.sql += QStringLiteral(" (Upper(") + coluna + QStringLiteral(") like CAST(:") + marcador +
                 QStringLiteral(" AS VARCHAR(400)))");
        c.valores.append({marcador, i == 0 ? palavra + u'%' : u'%' + palavra + u'%'});
    }
    return c;
}

// Blanks become "_" before trimming, so even leading or trailing spaces stay as one-character
// wildcards. Parts are cut by position: for kind 13, "3.1.90.11.00" gives 3, 1, 90, 11 and 00,
// skipping the dots. A code too short for a part gives an empty part, bound as "%", so "01" for
// kind 3 matches every organ and unit of power 01.
Consulta consultaPorCodigo(const TipoClassificacao& tipo, const QString& codigo)
{
    QString texto = codigo;
    texto.replace(u' ', u'_');
    texto = texto.trimmed();
    Consulta q;
    q << QStringLiteral("select * from ") + QString::fromLatin1(tipo.tabela) + QStringLiteral(" where ");
    for (size_t i = 0; i < tipo.partes.size(); ++i) {
        const ParteCodigo& p = tipo.partes[i];
        const QString parte = p.tamanho > 0 ? texto.mid(p.inicio - 1, p.tamanho) : texto;
        const QString marcador = QStringLiteral("P%1").arg(i + 1);
        Condicao c;
        c.sql = (i > 0 ? QStringLiteral(" and ") : QString()) + QString::fromLatin1(p.coluna) +
                QStringLiteral(" like CAST(:") + marcador + QStringLiteral(" AS VARCHAR(40))");
        c.valores.append({marcador, parte + u'%'});
        q << c;
    }
    q << QString::fromLatin1(tipo.ordem);
    return q;
}

// The table and row order come from the kind's entry; only the name words are bound, as W1, W2 and
// so on.
Consulta consultaPorNome(const TipoClassificacao& tipo, const QString& nome)
{
    Consulta q;
    q << QStringLiteral("select * from ") + QString::fromLatin1(tipo.tabela) + QStringLiteral(" where ")
      << PESQUISA(QStringLiteral("NOME"), nome.toUpper().trimmed()) << QString::fromLatin1(tipo.ordem);
    return q;
}

} // namespace statements
