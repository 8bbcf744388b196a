#pragma once

#include <QString>
#include <QVariant>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class ClientDataSet;
class DataSetBuilder;
class ParamList;
class DataProvider;
} // namespace platform

namespace generation {

// A fixed query of a writer: its name (unique within the writer, the name of
// its rows in a golden case) and its SQL text with ":NAME" markers for the
// values bound at each run. The text sits beside the writer that uses it;
// values are never pasted into it.
struct WriterQuery
{
    std::string_view name;
    std::string_view sql;

    QString nameText() const { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }
    QString sqlText() const { return QString::fromUtf8(sql.data(), static_cast<qsizetype>(sql.size())); }
};

// Where the writers' queries read their rows: the accounting database in a
// run, the rows of a golden case in the writer tests.
class QuerySource
{
public:
    virtual ~QuerySource() = default;
    // Runs `query` with `params` bound by name and streams the result into `out`.
    virtual void fetch(const WriterQuery& query, const platform::ParamList& params, platform::DataSetBuilder& out) = 0;
};

// The database's query source: the queries through a data provider (the data
// module's, on its connection, which keeps each statement prepared).
class ProviderQuerySource : public QuerySource
{
public:
    explicit ProviderQuerySource(platform::DataProvider& provider) : m_provider(provider) {}
    void fetch(const WriterQuery& query, const platform::ParamList& params, platform::DataSetBuilder& out) override;

private:
    platform::DataProvider& m_provider;
};

// Values bound to the ":NAME" markers of a query.
using SqlParams = std::vector<std::pair<QString, QVariant>>;

// Opens `rows` on `query` with `params`, reading through `source`; the rows
// stay in the dataset, which is on its first row.
void openQuery(QuerySource& source, const WriterQuery& query, const SqlParams& params, platform::ClientDataSet& rows);

} // namespace generation
