#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace platform {
class ClientDataSet;
}

// The procurement search over the modality records (`CADLICITACAO`) and
// their integrated processes (`CADLIC`): the modality and situation names,
// the process-number form and the query with every criterion a bound value.
// The window `TFrmPesqLicita` reads its controls into `CriteriosLicitacao`;
// the registries and the statements' range dialogs open that window.
namespace app::licitacao {

struct Modalidade
{
    QString codigo; // `CADLICITACAO.MODLIC`
    QString nome;
};

// The thirteen modalities in the order of the modality lists.
const std::vector<Modalidade>& modalidades();
// The code of a modality name; empty for an empty or unknown name.
QString codigoModalidade(const QString& nome);
// The modality lists' items: the thirteen names then an empty item.
QStringList itensModalidade();
// The situation list's items: "ABERTA" to "REVOGADA", then an empty item.
QStringList itensSituacao();

// A number typed as "number/year" in a masked edit, by position: the digits
// of the first `digitos` characters zero-filled to that width, "/", the two
// characters after the "/" as two digits or, when blank, `anoPadrao`. A text
// that is only "/" (nothing typed) stays as it is. Throws
// platform::ConversionError when the number part holds no digit.
QString normalizaNumeroAno(const QString& texto, int digitos, const QString& anoPadrao);

// The process number as "NNNNNN/AA": the digits of characters 1-6 as six
// digits, "/", characters 8-9 as two digits or, when empty, the exercise
// year's last two digits. A text that is only "/" (nothing typed) stays as
// it is. Throws platform::ConversionError when characters 1-6 hold no digit.
QString normalizaProcesso(const QString& texto, const QString& exercicio);

// The criteria as the window's controls hold them.
struct CriteriosLicitacao
{
    QString processo;         // `edtlicitacao`, masked "999999/99"
    QString ano;              // `edAno`: the four-digit year
    QString modalidade;       // `cboModalidade`: a modality name or ""
    QString numeroModalidade; // `edModalidade`
    QString objeto;           // `edDesc`
    QString empresa;          // `editempresa`
    QString processoAdm;      // `edProcAdm`
    QString situacao;         // `cboSituacao`: a situation item or ""
};

// Sets the search's query on the dataset: the base query, one condition per
// criterion given (values bound, never pasted), " ORDER BY 1, 2". The process
// number must be normalised already. Throws platform::ConversionError for an
// entity that is not a whole number.
void preparaPesquisa(platform::ClientDataSet& query1, const CriteriosLicitacao& criterios);

// The text colour of a row by its situation: black for "INICIADA", "ABERTA"
// and "CLASSIFICADA", navy for "ENCERRADA", red otherwise (BGR values).
quint32 corSituacao(const QString& situacao);

} // namespace app::licitacao
