/*
 * Loads the court's revenue list into a hash keyed by fixed-width digit strings, works out which
 * analytic rubric a revenue code maps to, and writes rubrics into the caller's sheet dataset. Both
 * fill routines walk `fichas` from its first row and call `ListaReceitasTce::rubrica` for each
 * candidate code. They write through `gravarRubrica` and return the cursor to the first row, and
 * nothing here is applied to the database. `nenhumaRubrica` and `faltaRubrica` each run a one-row
 * query that tells the caller which fill is needed.
 */
#include "configuration/RubricasReceita.h"

#include "app/Funcoes.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"

namespace configuration {

using platform::ClientDataSet;

namespace {

constexpr int kLarguraCodigo = 15;

// The key of a positional code: its digits, zeros added on the right.
QString chave(const QString& codigo)
{
    // Keeps only the digits, pads them with '0' on the right to 15 and cuts anything beyond 15:
    // "1112.02" and "1112.02.00.00" both give "111202000000000".
    return app::OnlyDigit(codigo).leftJustified(kLarguraCodigo, u'0', true);
}

bool existe(platform::DataProvider& provider, const QString& sql)
{
    ClientDataSet ds(QStringLiteral("QrAtualiza"));
    ds.setProvider(&provider);
    ds.setCommandText(sql);
    ds.open();
    return !ds.isEmpty();
}

void gravarRubrica(ClientDataSet& fichas, const QString& rubrica)
{
    fichas.edit();
    fichas.fieldByName(QStringLiteral("COD_QV")).setAsString(rubrica);
    fichas.post();
}

} // namespace

ListaReceitasTce::ListaReceitasTce(const QString& arquivo)
{
    ClientDataSet lista(QStringLiteral("CdsReceitasTCE"));
    lista.loadFromFile(arquivo);
    const platform::Field& codigo = lista.fieldByName(QStringLiteral("CODIGO"));
    const platform::Field& tipo = lista.fieldByName(QStringLiteral("TIPO"));
    for (lista.first(); !lista.eof(); lista.next()) {
        const QString c = codigo.asString().trimmed();
        if (app::OnlyDigit(c).isEmpty())
            continue;
        // Rows whose codes share a key overwrite one another, so the last such row in the file
        // decides both the rubric and its type.
        m_rubricas.insert(chave(c), {QString(c).remove(u'.'), tipo.asString().trimmed() == QString::fromUtf8("Analítica")});
    }
}

QString ListaReceitasTce::arquivo(const QString& pastaReferencia)
{
    return platform::lookupFile(pastaReferencia, QStringLiteral("QV_Receitas_2016.xml"));
}

QString ListaReceitasTce::rubrica(const QString& codre) const
{
    // Drops up to three trailing characters before keeping the digits: "1112.02.05.03" becomes
    // "1112.02.05", with key "111202050000000"; a code of three characters or fewer gives "" at
    // once.
    const QString semDetalhe = app::OnlyDigit(codre.trimmed().chopped(qMin<qsizetype>(3, codre.trimmed().size())));
    if (semDetalhe.isEmpty())
        return QString();
    const auto it = m_rubricas.constFind(chave(semDetalhe));
    return it != m_rubricas.cend() && it->analitica ? it->codigo : QString();
}

int preencherPrimeiroUso(ClientDataSet& fichas, const ListaReceitasTce& lista)
{
    int mudou = 0;
    const platform::Field& codre = fichas.fieldByName(QStringLiteral("CODRE"));
    const platform::Field& codQv = fichas.fieldByName(QStringLiteral("COD_QV"));
    for (fichas.first(); !fichas.eof(); fichas.next()) {
        const QString r = lista.rubrica(codre.asString());
        // A sheet whose rubric already matches is left as it is; a sheet that holds a rubric while
        // its code has no analytic one gets it cleared to "" and is counted.
        if (r == codQv.asString().trimmed())
            continue;
        gravarRubrica(fichas, r);
        ++mudou;
    }
    // Puts the cursor back on the first row before returning, so the caller does not find it at
    // eof.
    fichas.first();
    return mudou;
}

int completarRubricas(ClientDataSet& fichas, const ListaReceitasTce& lista)
{
    int mudou = 0;
    const platform::Field& codreCampo = fichas.fieldByName(QStringLiteral("CODRE"));
    const platform::Field& codQv = fichas.fieldByName(QStringLiteral("COD_QV"));
    for (fichas.first(); !fichas.eof(); fichas.next()) {
        if (!codQv.asString().trimmed().isEmpty())
            continue;
        const QString codre = codreCampo.asString().trimmed();
        // Positions as in "1112.02.05.03": detail at 12-13, subalínea and
        // detail at 9-13.
        const QString alinea = codre.left(8) + QStringLiteral("00.00");
        QString r;
        // For "1112.02.05.03" it tries "1112.02.05.00" and then "1112.02.00.00"; "1112.02.05.00"
        // tries only "1112.02.00.00"; "1112.02.00.00" is left empty.
        if (codre.mid(11, 2) != u"00") {
            r = lista.rubrica(codre.left(11) + QStringLiteral("00"));
            if (r.isEmpty())
                r = lista.rubrica(alinea);
        } else if (codre.mid(8, 5) != u"00.00") {
            r = lista.rubrica(alinea);
        }
        r.remove(u'.');
        // A sheet that no level gives a rubric stays empty and is not counted.
        if (r.isEmpty())
            continue;
        gravarRubrica(fichas, r);
        ++mudou;
    }
    fichas.first();
    return mudou;
}

bool nenhumaRubrica(platform::DataProvider& provider)
{
    return !existe(provider, QStringLiteral("SELECT FIRST 1 FICHA FROM RECDIS WHERE COD_QV IS NOT NULL AND "
                                            "TRIM(COD_QV) <> ''"));
}

bool faltaRubrica(platform::DataProvider& provider)
{
    // COALESCE makes a null EXTRA count as not extra-budget, so only rows marked 'S' are excused
    // from needing a rubric.
    return existe(provider, QStringLiteral("SELECT FIRST 1 FICHA FROM RECDIS WHERE COALESCE(EXTRA, 'N') <> 'S' AND "
                                           "(COD_QV IS NULL OR TRIM(COD_QV) = '')"));
}

} // namespace configuration
