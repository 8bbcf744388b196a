#pragma once

#include <QString>

namespace platform {
class ClientDataSet;
}

// The contract search (`TfrmPesqContratos`): the criteria, the forms typed
// numbers take and the query with every criterion a bound value. The range
// dialogs of the contract annexes open the window and read the chosen `CODIGO`.
namespace statements::contratos {

// The criteria as the window's controls hold them (dates as typed,
// "dd/mm/yyyy", or blanks around the separators when none is given).
struct CriteriosContrato
{
    QString codigo;        // `edtCodigo`, masked "9999/99"
    QString dtAssinatura;  // `edtDtAss`
    QString dtPublicacao;  // `edtDtPub`
    QString objeto;        // `edtObjeto`: words separated by ";"
    QString procAdm;       // `EdProcLic`
    QString fornecedor;    // `Defor`: the supplier's code
    QString contratoNum;   // `contratonum`
    QString nome;          // `ednome`: words separated by ";"
    QString modalidade;    // `cboModalidade`: a modality name or ""
    QString licitacao;     // `edtlicitacao`, masked "999999/99"
    QString numModalidade; // `edModalidade`
    QString termo;         // `edtermo`, masked "99999/99"
    // "Mostrar todos independente da vigência": no term condition.
    bool todos = false;
    QString ativo;  // `edAtivo`: "Contrato ativo em"
    QString fimDe;  // `edFimDe`
    QString fimAte; // `edFimAte`
};

// The forms a number takes when its edit is left (a text that is only "/"
// or empty stays as it is). Each throws platform::ConversionError when the
// number part holds no digit.
// Contract code: four digits, "/", the year's two digits when given ("12"
// gives "0012/").
QString normalizaCodigo(const QString& texto);
// Amendment term: five digits, "/", the year's two digits when given.
QString normalizaTermo(const QString& texto);

// Sets the search's query on the dataset: the base query, one condition per
// criterion given, the term condition unless `todos`, newest year first,
// then the highest number. The typed numbers must be normalised already.
// Throws platform::ConversionError for a supplier code that is not a whole
// number or an impossible date, before anything runs.
void preparaPesquisa(platform::ClientDataSet& cdsContratos, const CriteriosContrato& criterios);

// The object of one contract (`OBJETO_COMPLETO`), read on demand.
void preparaObjeto(platform::ClientDataSet& cdsPesqBlob, const QString& codigo);

} // namespace statements::contratos
