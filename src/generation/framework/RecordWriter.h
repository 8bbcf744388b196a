#pragma once

#include "generation/framework/FieldValue.h"
#include "generation/framework/RecordLayout.h"

#include <QString>
#include <initializer_list>
#include <span>

namespace generation {

class FileFramework;
class IssueSink;
struct RunState;

// Writes the records of the open court file from their layouts.
//
// `write` takes one value per value field of the layout, in the layout's
// order (fixed, blank and zero fields fill themselves), formats each through
// the formatting core of `Ret` by its kind, appends the sequence number and
// writes the line. Every line keeps the width its layout states:
// - a number, amount or tax number too long for its field is cut to the
//   field's first characters and logged as an error on the line, so the user
//   corrects the value where it is kept (texts are cut as the layout says,
//   silently);
// - an empty value of a required field logs the field's description and menu
//   path as an error, and the line is written all the same.
// A value count or a value type that does not fit the layout is a fault of
// the writer, not of the data: it throws std::logic_error.
class RecordWriter
{
public:
    RecordWriter(FileFramework& file, RunState& state, IssueSink& issues);

    template <std::size_t N> void write(const RecordLayout<N>& layout, std::initializer_list<FieldValue> values)
    {
        writeLine(format(layout, values, sequence(), m_issues));
    }
    // The same with the values gathered beforehand (a group of fields that
    // several records share, such as the budget-classification key).
    template <std::size_t N> void write(const RecordLayout<N>& layout, std::span<const FieldValue> values)
    {
        writeLine(formatLine(layout.description, std::span<const LayoutField>(layout.fields), layout.width, values,
                             sequence(), m_issues));
    }

    // The trailer: "99", the layout's blanks and the sequence number; nothing
    // for a file without trailer. Closes the file.
    void close(FileWidth width);

    // The sequence number the next line gets.
    int sequence() const;

    // The line of a record, as `write` writes it.
    template <std::size_t N>
    static QString format(const RecordLayout<N>& layout, std::initializer_list<FieldValue> values, int sequence,
                          IssueSink& issues)
    {
        return formatLine(layout.description, std::span<const LayoutField>(layout.fields), layout.width,
                          std::span<const FieldValue>(values.begin(), values.size()), sequence, issues);
    }

    static QString formatLine(std::string_view description, std::span<const LayoutField> fields, int width,
                              std::span<const FieldValue> values, int sequence, IssueSink& issues);

private:
    void writeLine(const QString& line);

    FileFramework& m_file;
    RunState& m_state;
    IssueSink& m_issues;
};

} // namespace generation
