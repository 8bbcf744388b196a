#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The budget-classification key: the 25 digits behind the record type by which
// every budget-execution record (commitments, settlements, their annulments,
// payment orders, unpaid commitments) names the allocation it belongs to.
namespace generation {

// The allocation sheet of the exercise (DESDIS) as the key reads it.
struct CurrentYearAllocation
{
    QString PROGRAMA;
    QString FUNCAO;
    QString SUBFUNCAO;
    QString PROJATIV; // nature digit followed by the three-digit number
    QString CATEGORIA;
    QString GRUPO;
    QString MODALIDADE;
    QString ELEMENTO;
    QString DESDOBRO;
};

// The allocation of an earlier year that an unpaid commitment keeps (DESPES).
struct EarlierYearAllocation
{
    QString CFPRO_ANT; // function, subfunction, programme, nature and number as one text
    QString CATEC_ANT; // element with its points ("3.3.90.39")
    std::optional<QString> CODUNI_QV; // the court's unit, when the commitment keeps one
};

// The nine parts of the key, as text before formatting: each is written as a
// number (Ret "N") of its width, so the key is 25 characters when every part
// fits its width.
struct BudgetKey
{
    QString CodPrograma;     // 4
    QString CodOrgao;        // 2
    QString CodUnidade;      // 2
    QString CodFuncao;       // 2
    QString CodSubFuncao;    // 3
    QString NaturezaAcao;    // 1
    QString NroProjAtiv;     // 3
    QString ElementoDespesa; // 6
    QString SubElemento;     // 2

    struct Part
    {
        const char* label; // as the log names the field
        int width;
        QString value;
    };
    // The parts in the order of the records, with their widths.
    std::vector<Part> parts() const;
    // The 25 characters of the key (each part through Ret "N").
    QString formatted() const;

    static constexpr int kWidth = 25;
};

// The key of an allocation of the exercise: the sheet's programme, function,
// subfunction, nature and number of its project or activity, element
// (category, group, modality and element joined) and sub-element, with the
// organ and unit typed in the generation window. Nature, number, element and
// sub-element are trimmed.
BudgetKey currentYearKey(const CurrentYearAllocation& sheet, const QString& organ, const QString& unit);

// The key of an allocation of an earlier year: programme, function,
// subfunction, nature and number at their places in CFPRO_ANT, the element
// from the first nine characters of CATEC_ANT without its points, sub-element
// "00"; the unit is the commitment's CODUNI_QV, or the window's unit reduced to
// its digits and zero-padded to two when the commitment keeps none (a blank
// CODUNI_QV counts as none).
BudgetKey earlierYearKey(const EarlierYearAllocation& commitment, const QString& organ, const QString& unit);

// The 21 zeros that settlement records put between the key and the commitment
// number.
QString settlementZeros();

// The settlement number of the records: the commitment key and the settlement's
// sub-number joined as text, of which only the last 6 characters are written
// when it has 7 or more.
QString settlementNumber(const QString& joined);
QString settlementNumber(const QString& pkemp, const QString& numsub);

// The checks every budget-execution writer makes on a row's key before its
// first record, each writer in its own order.
enum class KeyCheck
{
    Organ,       // organ empty
    Function,    // function not in the court's function table ("FC")
    SubFunction, // subfunction not in the court's subfunction table ("SF")
    Element,     // element not accepted ("D")
};

// One finding of the key checks, as the error log records it.
struct KeyIssue
{
    QString campo;
    QString descricao;
    QString resolver;

    bool operator==(const KeyIssue&) const = default;
};

// Whether a code occurs in the court's reference table of a kind ("FC", "SF",
// "D"): Valida_Campos_Arquivos of the run.
using ReferenceLookup = std::function<bool(const QString& valor, const QString& tipo)>;

// Runs the checks in `order` on `key` and returns the findings in that order.
// The texts name the raw value of the part; the function is looked up formatted
// to 2 digits and the subfunction to 3.
std::vector<KeyIssue> checkBudgetKey(const BudgetKey& key, std::span<const KeyCheck> order,
                                     const ReferenceLookup& lookup);

// The order of the checks of each writer.
using KeyCheckOrder = std::array<KeyCheck, 4>;
inline constexpr KeyCheckOrder kEmpKeyChecks = {KeyCheck::Organ, KeyCheck::Function, KeyCheck::SubFunction,
                                                KeyCheck::Element};
inline constexpr KeyCheckOrder kAnlKeyChecks = {KeyCheck::Organ, KeyCheck::Element, KeyCheck::Function,
                                                KeyCheck::SubFunction};
inline constexpr KeyCheckOrder kLqdKeyChecks = {KeyCheck::Organ, KeyCheck::Function, KeyCheck::SubFunction,
                                                KeyCheck::Element};
inline constexpr KeyCheckOrder kAlqKeyChecks = {KeyCheck::Function, KeyCheck::SubFunction, KeyCheck::Organ,
                                                KeyCheck::Element};

} // namespace generation
