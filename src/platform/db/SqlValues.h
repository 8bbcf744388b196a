#pragma once

#include "platform/db/Field.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <ibase.h>

// How values cross between QVariant and the engine's parameter and row
// buffers. Internal to this library.
namespace platform::db::sqlvalues {

// The parameter as the engine described it when the statement was prepared.
struct Described
{
    short sqlType = 0; // without the null flag
    short subType = 0;
    short length = 0;
    short scale = 0;
};

FieldType fieldType(const XSQLVAR& v);

// Points `v` at `buffer`, filled with `value` in a type the engine converts to
// the column (amounts as scaled integers, so that no digit is lost). A BLOB
// parameter takes the id that `writeBlob` returns. Throws DatabaseError
// (without SQL text) for a value that cannot travel.
void encode(XSQLVAR& v, const Described& described, const QVariant& value, QByteArray& buffer, short& nullIndicator,
            const std::function<ISC_QUAD(const QByteArray&)>& writeBlob);

// The value of a fetched column; BLOB contents come from `readBlob`.
QVariant decode(const XSQLVAR& v, const std::function<QByteArray(const ISC_QUAD&)>& readBlob);

} // namespace platform::db::sqlvalues
