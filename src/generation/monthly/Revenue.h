#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/text/Currency.h"

#include <QHash>
#include <QString>

// What the revenue files share (the monthly REC and ARE, and the planning
// REC): the court's form of a revenue rubric and the court's revenue table.
namespace generation {

class IssueSink;

// The court's rubric of a revenue sheet's code (RECDIS.COD_QV): its first nine
// digits, zero-padded on the left when it has fewer. Digits beyond the ninth
// that are all zeros carry nothing; a non-zero one cannot be told apart in the
// court's nine digits, so the rubric is cut and `cut` says so.
struct CourtRubric
{
    QString rubrica; // nine digits
    bool cut = false;
};
CourtRubric courtRubric(const QString& COD_QV);

// Logs, once per code, a revenue code cut to the court's nine digits.
void logCutRubric(IssueSink& issues, const QString& COD_QV, const QString& rubrica);

// The court's revenue table ("QV_Receitas_2016.XML"...) of the reference-table
// folder, read once into CdsREC and found by the court's form of its codes.
class CourtRevenueTable
{
public:
    // Reads the table; a missing file throws platform::FileError.
    explicit CourtRevenueTable(const QString& fileName);

    struct Rubric
    {
        QString ESPECIFICACAO; // trimmed
        bool sintetica = false;
    };
    // The row of a rubric in the court's form, or nullptr.
    const Rubric* find(const QString& rubrica) const;

    // The checks of a rubric and the amount of one pass: absent from the
    // table, or synthetic with an amount above zero. Returns the rubric's name
    // (empty when absent).
    QString check(IssueSink& issues, const QString& rubrica, platform::Currency amount) const;

private:
    platform::ClientDataSet m_CdsREC;
    QHash<QString, Rubric> m_rubrics;
};

} // namespace generation
