#pragma once

#include <QString>
#include <QVariant>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform

// The procurement of commitments made without bidding ("INEXIGIBILIDADE"):
// each one is linked to the procurement modality record it was made under,
// which fills the commitment's procurement columns (DESPES.NUMLIC, PROCLIC,
// NUMLICMOD, LICIT, FUNDLEGAL) that the monthly commitment file reports.
namespace configuration {

// The legal basis a linked commitment gets.
QString fundamentoInexigibilidade();

// Points `ds` at the commitments to complete and opens it: those of sheets of
// the entity that are not extra-budget, of the month (of DATAE), neither a
// reinforcement nor of zero value, whose legal basis or procurement text
// begins "INEXIGIBILIDADE"; NEMPG, DATAE, TPEM, PROCLIC, VADEM, LICIT, NUMLIC,
// NUMLICMOD, FUNDLEGAL and the key PKEMP (not shown), by number, date, type
// and process. Changes are written back to DESPES by PKEMP, so two
// commitments alike in every listed column stay apart.
void abrirEmpenhosInexigibilidade(platform::ClientDataSet& ds, platform::DataProvider& provider, int empresa,
                                  int mes);

// The modality number of a process: its number within the modality
// (`LICITACAO`, the digits before a "/" when it carries its year, as
// "1/2016") in four digits, "/", characters 8-9 of the process number
// `PROCLIC` ("NNNNNN/AA"): "7" and "000012/16" give "0007/16".
QString numeroModalidade(const QString& LICITACAO, const QString& PROCLIC);

// The modality record chosen in the procurement search (its row of Query1).
struct LicitacaoEscolhida
{
    QVariant NLICITACAO;
    QString PROCLIC;
    QString LICITACAO;
    QString MODALIDADE;
};

// Links the current commitment of `ds` (put in edit when browsing) to the
// chosen record: NUMLIC, PROCLIC, NUMLICMOD, LICIT (the modality's name) and
// FUNDLEGAL. A pending change, written by the save.
void vincularLicitacao(platform::ClientDataSet& ds, const LicitacaoEscolhida& escolhida);

} // namespace configuration
