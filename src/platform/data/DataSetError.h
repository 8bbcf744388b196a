#pragma once

#include "platform/Errors.h"

namespace platform {

// What went wrong, for whoever must tell the user in words of its own (the
// application-wide handler): the message is for reading, the kind for deciding.
enum class DataSetErrorKind
{
    Other,
    // A field name the dataset does not have: fieldName() says which.
    FieldNotFound,
    // A required field left empty at post: fieldName() says which.
    RequiredFieldMissing,
    // A field written, or a post asked, outside edit or insert mode.
    NotEditing,
    // An operation that needs the dataset open.
    ClosedDataSet,
    // An operation that needs a current record, on a dataset without rows.
    EmptyDataSet,
};

// A misuse of an in-memory dataset or a problem with its data: unknown field,
// wrong state, bad filter, required value missing. The message names the
// dataset so that the user's message says where it happened.
class DataSetError : public Error
{
public:
    explicit DataSetError(QString message, DataSetErrorKind kind = DataSetErrorKind::Other, QString dataSetName = {},
                          QString fieldName = {})
        : Error(std::move(message)), m_kind(kind), m_dataSetName(std::move(dataSetName)),
          m_fieldName(std::move(fieldName))
    {
    }

    DataSetErrorKind kind() const { return m_kind; }
    // The dataset's name (such as "CdsAux"), empty when it has none or the
    // failure belongs to no dataset.
    const QString& dataSetName() const { return m_dataSetName; }
    // The field the failure is about, for the kinds that name one.
    const QString& fieldName() const { return m_fieldName; }

private:
    DataSetErrorKind m_kind;
    QString m_dataSetName;
    QString m_fieldName;
};

} // namespace platform
