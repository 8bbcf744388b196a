#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <algorithm>
#include <optional>

namespace generation {

// The two generation types, by their position in the type list.
enum class GenerationType
{
    Planejamento = 0, // "SUBANEXO I - PPA - LDO - LOA"
    Balancete = 1,    // "SUBANEXO II - BALANCETES"
};

// The options of CADCLI, read once per run ("1" is on).
struct RunOptions
{
    bool zipar = false;              // TCEQV_ZIPAR: zip the folder, delete the text files
    bool gerarPlanoConta = false;    // TCEQV_PLANOCONTA: journal keys, PCT and LNC records
    bool dotacao = false;            // TCEQV_DOTACAO: old allocation columns in OPS and AOP
    bool fazReg93 = false;           // TCEQV_REGAOC: AOC records 91 to 93
    bool gerarLicitacao = false;     // TCEQV_LICITACAO: procurement files with records
    bool fornecedorContrato = false; // TCEQV_FORNCONTRATO: read, used by no writer
    int descrExtra = 0;              // TCEQV_EXTRA: description EXT writes (0, 1 or 2)
};

// What a run is about, derived once by the engine from the window's request
// and the database before any check or writer runs, and read-only from then
// on. Checks and writers read it; none of them reads a widget or parses the
// entity list's text.
struct RunContext
{
    GenerationType type = GenerationType::Planejamento;

    // ---- exercise and month
    int exercise = 0; // the exercise year (CADCLI.MEXER)
    QString Exerc;    // the same in four digits ("2016")
    int month = 0;    // the reference month; 0 in a planning run
    QString Mes;      // the same in two digits ("06"); empty in a planning run
    QString MesAno;   // Mes + the last two digits of Exerc ("0616"): suffix of monthly file names
    QDate monthStart; // first and last day of the reference month
    QDate monthEnd;
    QDate periodStart; // the period of the run: the month, or the period edits when shown
    QDate periodEnd;

    // ---- entity
    int entity = 0;      // TABEMPRESA.EMPRESA; in a planning run the prefecture's
    QString CodENTIDADE; // the same as decimal text ("3"), empty when none
    QString entityName;  // TABEMPRESA.NOME
    QString organ;       // the entity's organ code, two digits (CODAUDESP)
    QString unit;        // the entity's unit code, two digits (COD_UNID)

    // ---- municipality
    QString CodMunic; // the municipality's court code
    QString ContaTce; // "S": bank accounts come from the court-format columns

    // ---- output
    QString folder;  // the folder chosen on screen, ending in "/"
    QString PathTXT; // output folder of the run: folder + "PPA_LDO_LOA/" or "BALANCETE/"
    QString ArqZIP;  // archive name without extension ("PPA_LDO_LOA", "BALANCETE_03")

    RunOptions options;

    // ---- files
    QSet<QString> chosen;     // the codes of the files ticked ("AAL", "ORGAO")
    bool wholeReturn = false; // every file that can be ticked is ticked

    bool monthly() const { return type == GenerationType::Balancete; }

    // The entity of the run, or none.
    void setEntity(std::optional<int> number)
    {
        entity = number.value_or(0);
        CodENTIDADE = number ? QString::number(*number) : QString();
    }
    // The exercise ("2016") and the month ("06", empty in a planning run),
    // with what follows from them: the file suffix, the month's first and
    // last days, and the period, which is the month.
    void setMonth(const QString& exercicio, const QString& mes)
    {
        Exerc = exercicio;
        exercise = exercicio.toInt();
        Mes = mes;
        month = mes.toInt();
        MesAno = mes + exercicio.mid(2, 2);
        monthStart = monthEnd = QDate();
        if (month >= 1 && month <= 12 && exercise > 0) {
            monthStart = QDate(exercise, month, 1);
            monthEnd = QDate(exercise, month, monthStart.daysInMonth());
        }
        periodStart = monthStart;
        periodEnd = monthEnd;
    }
    bool isChosen(const QString& code) const { return chosen.contains(code); }

    // The days of the period that fall in the reference month, as the bounds
    // of a date range: a query for the rows "of the period and of the month"
    // filters its date column between them, so that an index on the column
    // serves it (a start after the end, when the two do not meet, selects
    // nothing; a period that is not a date stays null and selects nothing).
    QDate firstDayOfRun() const { return periodStart.isValid() ? std::max(periodStart, monthStart) : periodStart; }
    QDate lastDayOfRun() const { return periodEnd.isValid() ? std::min(periodEnd, monthEnd) : periodEnd; }
    // The first day of the exercise: "in an earlier year" is a date before it.
    QDate yearStart() const { return QDate(exercise, 1, 1); }
};

} // namespace generation
