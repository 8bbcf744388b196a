/*
 * Implements DataSetBuilder, which collects field definitions and then rows, and gives the
 * out-of-line default destructor of DataProvider. Fields must all be declared before the first
 * row, because addRow checks each row's length and types against the definitions as they stand.
 */
#include "platform/data/DataProvider.h"

#include "platform/data/DataSetError.h"
#include "platform/data/FieldValue.h"

namespace platform {

DataProvider::~DataProvider() = default;

void DataSetBuilder::addField(const QString& name, FieldType type, int size, bool required, int precision)
{
    if (!m_rows.empty())
        throw DataSetError(QStringLiteral("Campo '%1' declarado depois das linhas").arg(name));
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    def.precision = precision;
    // A second "ID" becomes "ID_1"; a third tries ID_1, finds it taken, and becomes "ID_2".
    for (int n = 1; m_defs.contains(def.name); ++n)
        def.name = name + QStringLiteral("_%1").arg(n);
    m_defs.add(def);
}

void DataSetBuilder::setFieldDefs(const FieldDefs& defs)
{
    if (!m_rows.empty())
        throw DataSetError(QStringLiteral("Campos declarados depois das linhas"));
    m_defs = defs;
}

void DataSetBuilder::addRow(std::vector<QVariant> values)
{
    const int n = m_defs.count();
    // A row of the wrong length throws before any value is converted.
    if (static_cast<int>(values.size()) != n)
        throw DataSetError(QStringLiteral("Linha com %1 valores para %2 campos").arg(values.size()).arg(n));
    for (int i = 0; i < n; ++i) {
        QVariant& v = values[static_cast<std::size_t>(i)];
        const FieldType type = m_defs.at(i).type;
        // Only values not already canonical are converted. A conversion that throws leaves the row
        // unappended.
        if (!fieldvalue::isCanonical(v, type))
            v = fieldvalue::normalize(v, type);
    }
    m_rows.push_back(std::move(values));
}

} // namespace platform
