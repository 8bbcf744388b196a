#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class Prompter;
}

namespace generation {

class GeraDudod2016;

// What the generation window shows in its month list (ComboMes) and in the
// label LabDiario after Habilita_MesReferencia.
struct MesesReferencia
{
    // False: the entity was not identified; the list keeps its items and only
    // selects its first one, and the label stays as it is.
    bool reconstruida = false;
    // The months whose diary is closed, latest first ("06 - JUNHO" ...
    // "01 - JANEIRO"), or the single item "< SEM FINALIZAÇÃO DO DIARIO >".
    QStringList itens;
    int selecionado = 0;
    // "Diario finalizado em " + the closing date between double quotation
    // marks, or empty.
    QString LabDiario;
};

// The month list of the entity chosen in the entity list, whose item begins
// with the entity number in four digits: the months from the entity's diary
// closing month (TABEMPRESA.TRAVA) down to January. Sets the run state's
// CodENTIDADE. An empty entity text shows "Entidade Não Identificada!" through
// `prompter` and changes nothing.
MesesReferencia Habilita_MesReferencia(GeraDudod2016& run, const QString& entidade, platform::Prompter& prompter);

} // namespace generation
