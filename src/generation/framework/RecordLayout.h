#pragma once

#include "generation/framework/MenuPaths.h"

#include <array>
#include <cstddef>
#include <string_view>

// The court's record layouts as constant tables. A writer declares, per record
// type, the fields in the order of the layout with their widths and kinds, and
// the width of the whole line as the court states it; the record writer
// (RecordWriter.h) fills them.
//
//     constexpr auto kRegistro10 = recordLayout(287, "10 – Detalhamento da Alteração do Órgão/Unidade",
//         {fixed("10"), digits("Código do Órgão de Origem", 2), ..., text("Justificativa", 255)});
//
// Every line ends with its six-digit sequence number, which the layout does not
// list: the fields plus the sequence must add up to the stated width, or the
// layout does not compile. Texts are UTF-8 (the source's encoding).
namespace generation {

// How a field's value becomes its characters.
enum class FieldKind
{
    Fixed,         // a text of the layout itself (record type, constant code), as wide as the field
    Blank,         // blanks
    Zeros,         // zeros
    Text,          // "S": left-justified, blank-padded, cut to the width
    Digits,        // "N": digits, zero-padded on the left
    Amount,        // "V": two decimals, decimal comma, zero-padded; "-" in front when negative
    AbsAmount,     // "V" of the amount's absolute value
    NegatedAmount, // "V" of the amount with its sign reversed
    Date,          // "DSBarra": DDMMYYYY; eight blanks when there is no date
    DateOrZeros,   // DDMMYYYY; eight zeros when there is no date
    TaxNumber,     // "CPFSemPontos": CPF or CNPJ digits, zero-padded on the left
};

// Whether a field takes a value from the writer (fixed, blank and zero fields
// are filled from the layout alone).
constexpr bool takesValue(FieldKind kind)
{
    return kind != FieldKind::Fixed && kind != FieldKind::Blank && kind != FieldKind::Zeros;
}

// One field of a record layout.
struct LayoutField
{
    std::string_view label; // the field's name as the error log shows it ("Código do Órgão")
    int width = 0;
    FieldKind kind = FieldKind::Text;
    std::string_view fixed;    // Fixed: the text (ASCII, as many characters as the width)
    std::string_view required; // when not empty, the field is required: the log's description when it is empty
    MenuPath where;            // where the field's value is corrected (empty or too long)

    // The same field, required: an empty value logs `description` (an error)
    // on the record, with the menu path where the user corrects it.
    constexpr LayoutField requiredAs(std::string_view description, MenuPath path) const
    {
        LayoutField f = *this;
        f.required = description;
        f.where = path;
        return f;
    }
    // The same field, corrected at `path`: a value too long for it names
    // that place in the log.
    constexpr LayoutField at(MenuPath path) const
    {
        LayoutField f = *this;
        f.where = path;
        return f;
    }
};

// Fields by kind, for the layout tables (`using namespace generation::layout;`
// in a writer's source).
namespace layout {

constexpr LayoutField fixed(std::string_view text)
{
    return {{}, static_cast<int>(text.size()), FieldKind::Fixed, text, {}, {}};
}
constexpr LayoutField blanks(int width)
{
    return {{}, width, FieldKind::Blank, {}, {}, {}};
}
constexpr LayoutField zeros(int width)
{
    return {{}, width, FieldKind::Zeros, {}, {}, {}};
}
constexpr LayoutField text(std::string_view label, int width)
{
    return {label, width, FieldKind::Text, {}, {}, {}};
}
constexpr LayoutField digits(std::string_view label, int width)
{
    return {label, width, FieldKind::Digits, {}, {}, {}};
}
constexpr LayoutField amount(std::string_view label, int width)
{
    return {label, width, FieldKind::Amount, {}, {}, {}};
}
constexpr LayoutField absAmount(std::string_view label, int width)
{
    return {label, width, FieldKind::AbsAmount, {}, {}, {}};
}
constexpr LayoutField negatedAmount(std::string_view label, int width)
{
    return {label, width, FieldKind::NegatedAmount, {}, {}, {}};
}
constexpr LayoutField date(std::string_view label)
{
    return {label, 8, FieldKind::Date, {}, {}, {}};
}
constexpr LayoutField dateOrZeros(std::string_view label)
{
    return {label, 8, FieldKind::DateOrZeros, {}, {}, {}};
}
constexpr LayoutField taxNumber(std::string_view label, int width)
{
    return {label, width, FieldKind::TaxNumber, {}, {}, {}};
}

} // namespace layout

// The sequence number that ends every line.
inline constexpr int kSequenceWidth = 6;

// One record type of a court file: its description (shown while it is written
// and in the SQL echo, "10 – Órgãos"), the width of its lines as the court
// states it (sequence number included) and its fields in order.
template <std::size_t N> struct RecordLayout
{
    std::string_view description;
    int width = 0;
    std::array<LayoutField, N> fields{};

    static constexpr std::size_t fieldCount = N;

    // How many values the writer passes for one record.
    constexpr std::size_t valueCount() const
    {
        std::size_t n = 0;
        for (const LayoutField& f : fields)
            n += takesValue(f.kind) ? 1 : 0;
        return n;
    }
    // The blanks of the file's trailer: "99", these blanks and the sequence
    // make a line as wide as the records.
    constexpr int trailerBlanks() const { return width - 2 - kSequenceWidth; }
};

namespace detail {
// Called only when a layout is wrong: being no constant expression, it stops
// the compilation at the layout, with the reason in its name.
void layoutFieldsDoNotAddUpToTheStatedWidth();
void layoutFieldHasNoWidth();
void layoutFixedTextIsNotAsWideAsItsField();
void layoutValueFieldHasNoLabel();
void layoutRequiredFieldHasNoMenuPath();
} // namespace detail

// A record layout, checked when it is compiled: the fields and the sequence
// number add up to `width`, every field has a width, every value field a
// label, every required field its menu path.
template <std::size_t N>
consteval RecordLayout<N> recordLayout(int width, std::string_view description, const LayoutField (&fields)[N])
{
    RecordLayout<N> layout;
    layout.description = description;
    layout.width = width;
    int total = kSequenceWidth;
    for (std::size_t i = 0; i < N; ++i) {
        const LayoutField& f = fields[i];
        if (f.width <= 0)
            detail::layoutFieldHasNoWidth();
        if (f.kind == FieldKind::Fixed && static_cast<int>(f.fixed.size()) != f.width)
            detail::layoutFixedTextIsNotAsWideAsItsField();
        if (takesValue(f.kind) && f.label.empty())
            detail::layoutValueFieldHasNoLabel();
        if (!f.required.empty() && f.where.text.empty())
            detail::layoutRequiredFieldHasNoMenuPath();
        total += f.width;
        layout.fields[i] = f;
    }
    if (total != width)
        detail::layoutFieldsDoNotAddUpToTheStatedWidth();
    return layout;
}

// The width of a file's lines, for a file whose trailer is not derived from
// one of its record layouts (a file that holds its trailer alone). `None`: a
// file without trailer (the identification files IDE).
struct FileWidth
{
    int width = 0;

    static constexpr FileWidth none() { return FileWidth{0}; }
    template <std::size_t N> static constexpr FileWidth of(const RecordLayout<N>& layout)
    {
        return FileWidth{layout.width};
    }
    constexpr bool hasTrailer() const { return width > 0; }
    constexpr int trailerBlanks() const { return width > 0 ? width - 2 - kSequenceWidth : 0; }
};

} // namespace generation
