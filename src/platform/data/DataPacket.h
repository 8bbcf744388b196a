#pragma once

#include "platform/data/FieldDef.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace platform {

// Where a record stands in the change log.
enum class UpdateStatus
{
    Unmodified,
    Modified,
    Inserted,
    Deleted
};

// A dataset's structure and rows, change log included, as the client
// dataset's XML data packet carries them.
struct DataPacket
{
    struct Row
    {
        // Current values (for Deleted rows: the values when deleted).
        std::vector<QVariant> values;
        UpdateStatus status = UpdateStatus::Unmodified;
        // Modified and Deleted: the values before the change.
        std::vector<QVariant> original;
    };

    FieldDefs fields;
    std::vector<Row> rows;
};

// The packet in the XML format: UTF-8 with its declaration, a DATAPACKET of
// version 2.0 with METADATA (FIELDS, PARAMS with the CHANGE_LOG when changes
// are pending) and ROWDATA, each pending row marked with its RowState.
QByteArray writeDataPacketXml(const DataPacket& packet);

// Reads the XML format as the accounting product writes it: attributes in any
// order, optional attributes missing, UTF-8 or Windows-1252 text with or
// without an encoding declaration, character references such as &#13;&#10;.
// Throws FileError naming `sourceName` when the bytes are not such a packet.
DataPacket readDataPacketXml(const QByteArray& bytes, const QString& sourceName);

} // namespace platform
