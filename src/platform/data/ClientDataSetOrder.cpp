// Order, filter and search of ClientDataSet: the view is a vector of record
// ids over the stored records, rebuilt when the order or the filter changes
// and kept in place as records are posted and deleted.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/FilterExpression.h"

#include <algorithm>

namespace platform {

// ------------------------------------------------------------------ sort keys

std::vector<ClientDataSet::SortKey> ClientDataSet::resolveSortKeys() const
{
    std::vector<SortKey> keys;
    QStringList fields;
    QStringList desc;
    // The options start from their defaults, which are used when no named index is set.
    IndexOptions options;
    // A named index takes precedence. Without one, the keys come from the index field names, and
    // an empty list yields no keys, which means natural order.
    if (!m_indexName.isEmpty()) {
        const IndexDef* def = m_indexDefs.find(m_indexName);
        if (!def)
            fail(QStringLiteral("Índice '%1' não encontrado").arg(m_indexName));
        fields = def->fieldList();
        desc = def->descFieldList();
        options = def->options;
    } else {
        fields = splitFieldNames(m_indexFieldNames);
    }
    for (const QString& name : fields) {
        SortKey key;
        key.column = columnOf(name);
        key.type = m_structure.at(key.column).type;
        // A key is descending when the whole index is descending or its name appears in the
        // descending list, matched case-insensitively. The case rule applies to every key alike.
        key.descending = options.descending || desc.contains(name, Qt::CaseInsensitive);
        key.cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        keys.push_back(key);
    }
    return keys;
}

bool ClientDataSet::sortLess(int a, int b) const
{
    const auto& va = m_records[static_cast<std::size_t>(a)].values;
    const auto& vb = m_records[static_cast<std::size_t>(b)].values;
    for (const SortKey& k : m_sortKeys) {
        const auto c = static_cast<std::size_t>(k.column);
        // The first key that differs decides, and a descending key flips the sign. When all keys
        // are equal the result is false, so the records count as equivalent: stable_sort keeps
        // them in natural order and upper_bound places a new one after them.
        int r = fieldvalue::compare(va[c], vb[c], k.type, k.cs);
        if (k.descending)
            r = -r;
        if (r != 0)
            return r < 0;
    }
    return false;
}

// Re-sorts keeping the current record current: changing the index never
// moves the user away from the row they stand on.
void ClientDataSet::applySortKeys()
{
    if (!isActive())
        return;
    checkBrowseMode();
    // The keys are resolved before anything is stored, so a failure leaves the old keys and view
    // in force.
    auto keys = resolveSortKeys();
    const int keep = currentRecord();
    m_sortKeys = std::move(keys);
    rebuildView(keep);
    notify(DataSetEvent::LayoutChanged);
}

void ClientDataSet::setIndexFieldNames(const QString& fields)
{
    // Index field names and an index name are mutually exclusive: setting one clears the other. If
    // applying the keys fails, both old settings come back before the error propagates.
    const QString oldFields = m_indexFieldNames;
    const QString oldName = m_indexName;
    m_indexFieldNames = fields.trimmed();
    m_indexName.clear();
    try {
        applySortKeys();
    } catch (...) {
        m_indexFieldNames = oldFields;
        m_indexName = oldName;
        throw;
    }
}

void ClientDataSet::setIndexName(const QString& name)
{
    if (!name.isEmpty() && !m_indexDefs.find(name))
        fail(QStringLiteral("Índice '%1' não encontrado").arg(name));
    const QString oldFields = m_indexFieldNames;
    const QString oldName = m_indexName;
    // The name is stored in the definition's own spelling.
    m_indexName = name.isEmpty() ? QString() : m_indexDefs.find(name)->name;
    m_indexFieldNames.clear();
    try {
        applySortKeys();
    } catch (...) {
        m_indexFieldNames = oldFields;
        m_indexName = oldName;
        throw;
    }
}

void ClientDataSet::addIndex(const QString& name, const QString& fields, const QString& descFields,
                             IndexOptions options)
{
    if (name.trimmed().isEmpty())
        fail(QStringLiteral("Índice sem nome"));
    if (splitFieldNames(fields).isEmpty())
        fail(QStringLiteral("Índice '%1' sem campos").arg(name));
    if (isActive()) {
        // Each name goes through columnOf with its result unused, so a name it rejects fails here,
        // before the definition is added. An inactive dataset skips this check.
        for (const QString& f : splitFieldNames(fields) + splitFieldNames(descFields))
            columnOf(f);
    }
    IndexDef def;
    def.name = name.trimmed();
    def.fields = fields;
    def.descFields = descFields;
    def.options = options;
    m_indexDefs.add(def);
    // When the added definition carries the active index's name, the keys are resolved again, so
    // the view follows the definition just added.
    if (!m_indexName.isEmpty() && m_indexName.compare(def.name, Qt::CaseInsensitive) == 0)
        applySortKeys();
}

void ClientDataSet::deleteIndex(const QString& name)
{
    if (!m_indexDefs.remove(name))
        fail(QStringLiteral("Índice '%1' não encontrado").arg(name));
    if (m_indexName.compare(name, Qt::CaseInsensitive) == 0) {
        // The sort falls back to m_indexFieldNames, which setIndexName clears when it sets a name.
        m_indexName.clear();
        applySortKeys();
    }
}

void ClientDataSet::clearIndexDefs()
{
    m_indexDefs.clear();
    if (!m_indexName.isEmpty()) {
        m_indexName.clear();
        applySortKeys();
    }
}

// ------------------------------------------------------------------ filter

std::unique_ptr<FilterExpression> ClientDataSet::compileFilter() const
{
    // Blank filter text compiles to no filter, and with no filter every live record passes.
    if (m_filterText.trimmed().isEmpty())
        return nullptr;
    return FilterExpression::compile(m_filterText, m_structure, m_filterOptions.caseInsensitive, m_name);
}

bool ClientDataSet::passesFilter(int record) const
{
    const Record& r = m_records[static_cast<std::size_t>(record)];
    // Discarded and deleted records never pass, with or without a filter.
    if (r.discarded || r.status == UpdateStatus::Deleted)
        return false;
    return !m_filter || m_filter->matches(r.values);
}

// A filter that cannot be compiled leaves the previous one in force.
void ClientDataSet::setFilter(const QString& text)
{
    // When inactive or unfiltered, the text is only stored, and setFiltered compiles it once
    // filtering starts. The rebuild gets -1, so the first record becomes current.
    if (isActive() && m_filtered) {
        checkBrowseMode();
        const QString old = m_filterText;
        m_filterText = text;
        try {
            m_filter = compileFilter();
        } catch (...) {
            m_filterText = old;
            throw;
        }
        rebuildView(-1);
        notify(DataSetEvent::LayoutChanged);
        return;
    }
    m_filterText = text;
}

void ClientDataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    if (isActive()) {
        checkBrowseMode();
        // Compilation runs before m_filtered is set, so a text that fails to compile leaves the
        // dataset unfiltered.
        m_filter = filtered ? compileFilter() : nullptr;
        m_filtered = filtered;
        rebuildView(-1);
        notify(DataSetEvent::LayoutChanged);
        return;
    }
    m_filtered = filtered;
}

void ClientDataSet::setFilterOptions(FilterOptions options)
{
    const FilterOptions old = m_filterOptions;
    m_filterOptions = options;
    if (isActive() && m_filtered) {
        checkBrowseMode();
        try {
            m_filter = compileFilter();
        } catch (...) {
            m_filterOptions = old;
            throw;
        }
        rebuildView(-1);
        notify(DataSetEvent::LayoutChanged);
    }
}

// ------------------------------------------------------------------ view

void ClientDataSet::rebuildView(int keepRecord)
{
    // Discarded ids leave m_natural here for good. The view then takes the passing ids in natural
    // order, and a stable sort keeps records with equal keys in that order.
    std::erase_if(m_natural, [this](int id) { return m_records[static_cast<std::size_t>(id)].discarded; });
    m_view.clear();
    m_view.reserve(m_natural.size());
    for (int id : m_natural) {
        if (passesFilter(id))
            m_view.push_back(id);
    }
    if (!m_sortKeys.empty())
        std::stable_sort(m_view.begin(), m_view.end(), [this](int a, int b) { return sortLess(a, b); });
    m_pos = 0;
    // A keepRecord of -1, or one that no longer passes, leaves the first record current.
    if (keepRecord >= 0) {
        const auto it = std::find(m_view.begin(), m_view.end(), keepRecord);
        if (it != m_view.end())
            m_pos = static_cast<int>(it - m_view.begin());
    }
    // Bof holds at position 0; Eof holds only for an empty view. For example, keeping the record
    // at position 2 of 3 gives Bof false and Eof false.
    m_bof = m_pos == 0;
    m_eof = m_view.empty();
}

// Puts a posted record where the current order wants it (after records with
// equal keys) or, in natural order, at `viewPos`; it becomes current.
void ClientDataSet::placeInView(int record, int viewPos)
{
    if (!passesFilter(record)) {
        // The record stays out of the view. m_pos is only pulled back into range, and the current
        // record stays where it was.
        if (!m_view.empty())
            m_pos = std::min(m_pos, static_cast<int>(m_view.size()) - 1);
        m_bof = m_eof = m_view.empty();
        return;
    }
    std::vector<int>::iterator at;
    if (!m_sortKeys.empty())
        at = std::upper_bound(m_view.begin(), m_view.end(), record, [this](int a, int b) { return sortLess(a, b); });
    else
        at = m_view.begin() + std::clamp(viewPos, 0, static_cast<int>(m_view.size()));
    const auto inserted = m_view.insert(at, record);
    m_pos = static_cast<int>(inserted - m_view.begin());
    m_bof = m_eof = false;
}

// Removes the record at `viewPos`; the next one becomes current, and after
// the last one the cursor stands at the end, so that a loop "delete or next
// until Eof" visits every record once.
void ClientDataSet::removeFromView(int viewPos)
{
    // viewPos must be a valid position. With three records, removing position 2 gives last 1,
    // m_pos 1 and Eof true; removing position 0 gives m_pos 0 and Eof false.
    m_view.erase(m_view.begin() + viewPos);
    if (m_view.empty()) {
        m_pos = 0;
        m_bof = m_eof = true;
        return;
    }
    const int last = static_cast<int>(m_view.size()) - 1;
    m_bof = false;
    m_eof = viewPos > last;
    m_pos = std::min(viewPos, last);
}

// ------------------------------------------------------------------ search

bool ClientDataSet::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkBrowseMode();
    const QStringList names = splitFieldNames(fields);
    // There must be at least one field and exactly one value per field.
    if (names.isEmpty() || names.size() != values.size())
        fail(QStringLiteral("Localização com %1 campos e %2 valores").arg(names.size()).arg(values.size()));
    struct Key
    {
        int column;
        FieldType type;
        QVariant value;
    };
    std::vector<Key> keys;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int column = columnOf(names[i]);
        const FieldType type = m_structure.at(column).type;
        QVariant v;
        try {
            // Each value is converted to its field's type before comparing. A conversion error is
            // rethrown with the dataset prefix and the field name.
            v = fieldvalue::normalize(values[i], type);
        } catch (const ConversionError& e) {
            throw ConversionError(prefix() + QStringLiteral("Campo '%1': %2").arg(names[i], e.message()));
        }
        keys.push_back(Key{column, type, v});
    }
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](int id) {
        const auto& row = m_records[static_cast<std::size_t>(id)].values;
        for (const Key& k : keys) {
            const QVariant& v = row[static_cast<std::size_t>(k.column)];
            // A partial key matches text fields by prefix under the chosen case rule, and a null
            // key value matches any text. Other fields need an exact typed match.
            if (options.partialKey && isTextType(k.type)) {
                if (k.value.isValid() && !v.toString().startsWith(k.value.toString(), cs))
                    return false;
            } else if (fieldvalue::compare(v, k.value, k.type, cs) != 0) {
                return false;
            }
        }
        return true;
    };

    // On an index that begins with the located fields, in the same case
    // rule, the first match is found by binary search.
    bool indexed = !options.partialKey && keys.size() <= m_sortKeys.size();
    for (std::size_t i = 0; indexed && i < keys.size(); ++i) {
        const SortKey& s = m_sortKeys[i];
        indexed = s.column == keys[i].column && (s.cs == cs || !isTextType(s.type));
    }
    if (indexed) {
        auto keyCompare = [&](int id) {
            const auto& row = m_records[static_cast<std::size_t>(id)].values;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const SortKey& s = m_sortKeys[i];
                int r = fieldvalue::compare(row[static_cast<std::size_t>(s.column)], keys[i].value, s.type, s.cs);
                if (s.descending)
                    r = -r;
                if (r != 0)
                    return r;
            }
            return 0;
        };
        // The view is sorted by these keys, so partition_point finds the first record not ordered
        // before the values; it is a match only if it compares equal.
        const auto it = std::partition_point(m_view.begin(), m_view.end(), [&](int id) { return keyCompare(id) < 0; });
        if (it == m_view.end() || keyCompare(*it) != 0)
            return false;
        moveTo(static_cast<int>(it - m_view.begin()));
        return true;
    }
    // Without an index, the first matching record in view order becomes current. When nothing
    // matches, the cursor stays put.
    for (std::size_t i = 0; i < m_view.size(); ++i) {
        if (matches(m_view[i])) {
            moveTo(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

bool ClientDataSet::findKey(const QVariantList& values)
{
    checkBrowseMode();
    if (m_sortKeys.empty())
        fail(QStringLiteral("Nenhum índice ativo para a busca"));
    // Between one value and one value per sort key may be given, matched to the leading keys.
    if (values.isEmpty() || static_cast<std::size_t>(values.size()) > m_sortKeys.size())
        fail(QStringLiteral("Busca com %1 valores num índice de %2 campos").arg(values.size()).arg(m_sortKeys.size()));
    QStringList names;
    for (qsizetype i = 0; i < values.size(); ++i)
        names.append(m_structure.at(m_sortKeys[static_cast<std::size_t>(i)].column).name);
    // resolveSortKeys gives every key the same case rule, so the first key's rule matches all of
    // them and locate can take its binary search.
    const bool caseInsensitive = m_sortKeys.front().cs == Qt::CaseInsensitive;
    return locate(names.join(u';'), values, LocateOptions{caseInsensitive, false});
}

// ------------------------------------------------------------------ aggregates

Currency ClientDataSet::sumCurrency(const QString& fieldName) const
{
    checkActive();
    const int column = columnOf(fieldName);
    const FieldType type = m_structure.at(column).type;
    Currency total;
    // Only records in the view are summed, so a filter limits the total. Each value is converted
    // by its field's type.
    for (int id : m_view)
        total += fieldvalue::toCurrency(
            m_records[static_cast<std::size_t>(id)].values[static_cast<std::size_t>(column)], type);
    return total;
}

double ClientDataSet::sumFloat(const QString& fieldName) const
{
    checkActive();
    const int column = columnOf(fieldName);
    const FieldType type = m_structure.at(column).type;
    double total = 0.0;
    for (int id : m_view)
        total +=
            fieldvalue::toFloat(m_records[static_cast<std::size_t>(id)].values[static_cast<std::size_t>(column)], type);
    return total;
}

} // namespace platform
