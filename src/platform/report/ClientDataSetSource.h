#pragma once

#include "platform/report/DataSource.h"

namespace platform {
class ClientDataSet;
}

namespace platform::report {

// A report pipeline over an in-memory dataset (the Cds... tables): the report
// walks the dataset's own cursor, in its current order and filter, and reads
// the fields of its current record. The dataset is not owned; it must outlive
// every layout of the report.
//
// A closed dataset reads as a source without rows whose fields are those of
// its definitions, so that a report over a table not yet loaded prints blank
// instead of failing. A record being inserted or edited reads with the values
// it holds so far, as the report header does.
class ClientDataSetSource : public DataSource
{
public:
    explicit ClientDataSetSource(ClientDataSet& dataSet) : m_dataSet(&dataSet) {}

    ClientDataSet& dataSet() const { return *m_dataSet; }

    void first() override;
    void next() override;
    bool eof() const override;
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;

private:
    ClientDataSet* m_dataSet;
};

} // namespace platform::report
