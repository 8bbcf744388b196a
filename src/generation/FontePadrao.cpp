/*
 * Loads the court's standard resource-source rows for state QV and exercise 2016 and indexes them
 * two ways: a description for each level code, and the rows grouped by revenue nature. Codes are
 * trimmed of trailing blanks when read and again when looked up, so matches agree with Firebird's
 * padded comparison. fonteCompativelComNatureza takes the rows that natureza returns and tests a
 * sheet's source in two passes: wildcards first, then details on exact matches.
 */
#include "generation/FontePadrao.h"

#include "platform/db/Connection.h"

namespace generation {

namespace {

// Firebird compares texts as if the shorter were padded with blanks.
QString semBrancosFinais(const QString& texto)
{
    // Only trailing spaces are dropped, not other whitespace; an all-blank text becomes empty.
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    return texto.left(n);
}

std::optional<QString> codigo(const QVariant& valor)
{
    // A null column stays nullopt, so the constructor's vazio tests, which need an empty text,
    // never count it as an unfilled level.
    if (valor.isNull())
        return std::nullopt;
    return semBrancosFinais(valor.toString());
}

// A level the row leaves empty (an empty text, not a null: the table keeps
// its unfilled parts as empty texts).
bool vazio(const std::optional<QString>& parte)
{
    return parte.has_value() && parte->isEmpty();
}

bool vazioOuNulo(const std::optional<QString>& parte)
{
    return !parte.has_value() || parte->isEmpty();
}

} // namespace

FontePadrao::FontePadrao(const std::vector<LinhaFontePadrao>& linhas)
{
    for (const LinhaFontePadrao& l : linhas) {
        // The description of a level is the first row that fills that level only.
        if (l.fongrupo && vazio(l.foncodigo) && vazio(l.vingrupo))
            m_niveis[0].insert(*l.fongrupo, m_niveis[0].value(*l.fongrupo, l.descricao));
        if (l.foncodigo && vazio(l.fongrupo) && vazio(l.vingrupo))
            m_niveis[1].insert(*l.foncodigo, m_niveis[1].value(*l.foncodigo, l.descricao));
        if (l.vingrupo && vazio(l.fongrupo) && vazio(l.foncodigo))
            m_niveis[2].insert(*l.vingrupo, m_niveis[2].value(*l.vingrupo, l.descricao));
        // Every row is filed under its trimmed nature, including rows that fill no single level.
        m_naturezas[semBrancosFinais(l.naturezarec)].push_back(l);
    }
}

FontePadrao FontePadrao::ler(platform::db::Connection& db)
{
    std::vector<LinhaFontePadrao> linhas;
    platform::db::Query q = db.query(QStringLiteral(
        "SELECT FONGRUPO, FONCODIGO, VINGRUPO, DESCRICAO, NATUREZAREC FROM FONTEREC_PADRAO WHERE UF = ? AND ANO = ?"));
    q.execute({QStringLiteral("QV"), QStringLiteral("2016")});
    while (q.next())
        linhas.push_back(
            {codigo(q.value(0)), codigo(q.value(1)), codigo(q.value(2)), q.value(3).toString(), q.value(4).toString()});
    q.close();
    return FontePadrao(linhas);
}

std::optional<QString> FontePadrao::descricao(Nivel nivel, const QString& codigoNivel) const
{
    const QHash<QString, QString>& nivelTabela = m_niveis[static_cast<int>(nivel)];
    // The code is trimmed here as well, so "1  " finds the entry stored as "1".
    const auto found = nivelTabela.constFind(semBrancosFinais(codigoNivel));
    if (found == nivelTabela.constEnd())
        return std::nullopt;
    return found.value();
}

const std::vector<LinhaFontePadrao>& FontePadrao::natureza(const QString& naturezaReceita) const
{
    // The static empty vector lets an unknown nature still return a reference that outlives the
    // call.
    static const std::vector<LinhaFontePadrao> nenhuma;
    const auto found = m_naturezas.constFind(naturezaReceita);
    return found == m_naturezas.constEnd() ? nenhuma : found.value();
}

bool fonteCompativelComNatureza(const std::vector<LinhaFontePadrao>& linhasDaNatureza, const QString& grupo,
                                const QString& especificacao, const QString& detalhamento)
{
    if (linhasDaNatureza.empty())
        return false;
    const QString g = semBrancosFinais(grupo);
    const QString e = semBrancosFinais(especificacao);
    const QString d = semBrancosFinais(detalhamento);
    const auto parte = [](const std::optional<QString>& p) {
        return p ? std::optional<QString>(semBrancosFinais(*p)) : std::nullopt;
    };

    bool grupoEspecificacao = false;
    for (const LinhaFontePadrao& l : linhasDaNatureza) {
        const std::optional<QString> lg = parte(l.fongrupo);
        const std::optional<QString> le = parte(l.foncodigo);
        // The dereference runs only when the part holds a value, because vazioOuNulo is true for
        // nullopt.
        const bool grupoAceito = vazioOuNulo(lg) || *lg == g || *lg == u"X";
        const bool especificacaoAceita = vazioOuNulo(le) || *le == e || *le == u"XX";
        if (grupoAceito && especificacaoAceita) {
            grupoEspecificacao = true;
            break;
        }
    }
    if (!grupoEspecificacao)
        return false;

    bool haDetalhes = false;
    for (const LinhaFontePadrao& l : linhasDaNatureza) {
        // An optional compared with a QString is never equal when null, and a wildcard "X" or "XX"
        // row differs from a real code, so only rows naming the sheet's exact group and
        // especificação get here.
        if (parte(l.fongrupo) != g || parte(l.foncodigo) != e)
            continue;
        haDetalhes = true;
        const std::optional<QString> ld = parte(l.vingrupo);
        // For group "1", especificação "00" and detail "510", a row "1"/"00"/"5XX" returns true.
        if (vazioOuNulo(ld) || *ld == u"XXX" || *ld == d || (*ld == u"5XX" && d.startsWith(u'5')))
            return true;
    }
    // If no row names the exact pair, the detail goes unchecked: a lone "X"/"XX" row passes.
    return !haDetalhes;
}

} // namespace generation
