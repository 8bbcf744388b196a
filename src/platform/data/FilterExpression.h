#pragma once

#include "platform/data/FieldDef.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace platform {

namespace filter {
struct Node;
}

// A dataset filter as the system writes them, compiled once and evaluated per
// row. The language:
//   comparisons  field = value, <>, !=, <, >, <=, >=   (either side may be the field)
//   text         'quoted', a doubled '' inside stands for one apostrophe
//   numbers      12, -3, 1.5
//   fields       NAME, [Name with blanks] or "Name"
//   LIKE         field LIKE 'AB%' ('%' any run of characters, '_' one character),
//                NOT LIKE
//   lists        field IN ('01', '02'), NOT IN
//   nulls        field IS NULL, IS NOT NULL (also = NULL and <> NULL)
//   logic        AND, OR, NOT and parentheses; keywords in any case
// A quoted text compared with a numeric, date or Boolean field is read in the
// Brazilian forms ("ie <> '0'", "datae <= '31/12/2015'"); a text field
// compared with a number is compared as a number. Null text fields compare as
// empty text; any other null makes the comparison false.
class FilterExpression
{
public:
    // Throws DataSetError whose message starts with `ownerName` and names the
    // filter text and the fault.
    static std::unique_ptr<FilterExpression> compile(const QString& text, const FieldDefs& fields, bool caseInsensitive,
                                                     const QString& ownerName = QString());
    ~FilterExpression();

    bool matches(const std::vector<QVariant>& row) const;

private:
    FilterExpression();
    std::unique_ptr<filter::Node> m_root;
};

} // namespace platform
