#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform

// The court's revenue rubric of each budget revenue sheet (RECDIS.COD_QV):
// the court's list "QV_Receitas_2016.xml" of the reference folder, the rubric
// of a database revenue code, and the fill that gives the sheets their
// rubrics the first time and completes the missing ones from the parent
// levels every time the window opens.
namespace configuration {

// The court's list: CODIGO, ESPECIFICACAO, TIPO ("Sintética"/"Analítica").
class ListaReceitasTce
{
public:
    // Reads the list; a missing file throws platform::FileError.
    explicit ListaReceitasTce(const QString& arquivo);
    // The list's file in the reference folder, found ignoring case.
    static QString arquivo(const QString& pastaReferencia);

    // The court rubric of a database revenue code (RETORNA_RECEITA): the
    // code without its detail level (its last three characters), digits
    // only, found in the list as an analytic rubric; the rubric's code
    // without dots, or "" when the list lacks it or holds it as synthetic.
    // Codes are compared as fixed-width positional codes: trailing zeros
    // that one form has and the other lacks do not tell them apart.
    QString rubrica(const QString& codre) const;

private:
    struct Rubrica
    {
        QString codigo; // without dots
        bool analitica = false;
    };
    QHash<QString, Rubrica> m_rubricas;
};

// The sheets' rubrics filled in `fichas` (FICHA, CODRE, COD_QV of the budget
// revenue sheets), pending in its change log for the caller to apply.
// First use (`primeiroUso`: no RECDIS row holds a rubric): every sheet gets the
// rubric of its own code. Completion: every sheet still without one is tried
// from its parent levels: a code with a detail tries the code with detail
// "00", then its alínea; a code at the subalínea level its alínea; a code at
// the alínea level nothing. Returns how many sheets changed.
int preencherPrimeiroUso(platform::ClientDataSet& fichas, const ListaReceitasTce& lista);
int completarRubricas(platform::ClientDataSet& fichas, const ListaReceitasTce& lista);

// Whether no RECDIS row holds a rubric (the window's first use), and whether
// some sheet that is not extra-budget still lacks one.
bool nenhumaRubrica(platform::DataProvider& provider);
bool faltaRubrica(platform::DataProvider& provider);

} // namespace configuration
