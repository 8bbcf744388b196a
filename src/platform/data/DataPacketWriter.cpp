/*
 * Serializes a DataPacket into an XML data packet returned as UTF-8 bytes. The output has a
 * METADATA section with one FIELD element per field definition and a PARAMS element holding the
 * change log, followed by ROWDATA with the ROW elements. Field types go through xmlType, and each
 * value goes through fieldvalue::normalize and then packetText. Every attribute value passes
 * through appendEscaped. Rows and change log are built in one pass over packet.rows, then appended
 * after FIELDS, because PARAMS must come before ROWDATA yet depends on the rows. Row numbers count
 * written ROW elements, so a modified row, written twice, advances them by two.
 */
#include "platform/data/DataPacket.h"
#include "platform/data/FieldValue.h"

namespace platform {

namespace {

void appendEscaped(QString& out, const QString& text)
{
    // Walks UTF-16 code units, so surrogate pairs, being 0x20 or above, are copied unchanged.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            // Line breaks and tabs inside attributes survive only as
            // character references.
            if (c.unicode() < 0x20)
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
        }
    }
}

// Writes ` name="value"` with its leading space; only the value is escaped, so the name must be a
// plain attribute name.
void attribute(QString& out, const char* name, const QString& value)
{
    out += u' ';
    out += QLatin1String(name);
    out += QLatin1String("=\"");
    appendEscaped(out, value);
    out += u'"';
}

// The pair written as the fieldtype and SUBTYPE attributes of a FIELD element.
struct XmlType
{
    const char* fieldtype;
    const char* subtype; // nullptr: none
};

XmlType xmlType(FieldType type)
{
    switch (type) {
    case FieldType::String:
        return {"string", nullptr};
    case FieldType::FixedChar:
        return {"string", "FixedChar"};
    case FieldType::SmallInt:
        return {"i2", nullptr};
    case FieldType::Integer:
        return {"i4", nullptr};
    case FieldType::LargeInt:
        return {"i8", nullptr};
    case FieldType::Float:
        return {"r8", nullptr};
    case FieldType::Currency:
        return {"r8", "Money"};
    case FieldType::Bcd:
        return {"fixed", nullptr};
    case FieldType::Date:
        return {"date", nullptr};
    case FieldType::Time:
        return {"time", nullptr};
    case FieldType::DateTime:
        return {"dateTime", nullptr};
    case FieldType::Boolean:
        return {"boolean", nullptr};
    case FieldType::Memo:
        return {"bin.hex", "Text"};
    case FieldType::Blob:
        return {"bin.hex", "Binary"};
    }
    // Reached only for a value outside the listed enumerators; it is described as a plain string.
    return {"string", nullptr};
}

QString timeText(const QTime& t)
{
    // Milliseconds follow the seconds with no separator, zero-padded to three digits: 09:05:07.042
    // gives "09:05:07042".
    return t.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("%1").arg(t.msec(), 3, 10, QChar(u'0'));
}

// Values in the packet's own forms, independent of the Brazilian settings:
// decimal point, dates yyyymmdd, date-times yyyymmddThh:nn:ssmmm.
QString packetText(const QVariant& v, FieldType type)
{
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return v.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        // All integer types go through qint64, so the text is the same whatever their width.
        return QString::number(v.toLongLong());
    case FieldType::Float:
        // Shortest form that reads back to the same double, with a decimal point whatever the
        // locale.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Currency:
    case FieldType::Bcd:
        // Any comma becomes a point, so a text "12,50" is written "12.50".
        return v.value<Currency>().toString().replace(u',', u'.');
    case FieldType::Date:
        return v.toDate().toString(QStringLiteral("yyyyMMdd"));
    case FieldType::Time:
        return timeText(v.toTime());
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.date().toString(QStringLiteral("yyyyMMdd")) + u'T' + timeText(dt.time());
    }
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob:
        // Blob bytes are written as Base64 text.
        return QString::fromLatin1(v.toByteArray().toBase64());
    }
    return QString();
}

// Reads values by field position, so `values` needs at least fields.count() entries.
void writeRow(QString& out, const FieldDefs& fields, const std::vector<QVariant>& values, int rowState)
{
    out += QLatin1String("<ROW");
    // State 0 (an unmodified row) writes no RowState attribute.
    if (rowState != 0)
        attribute(out, "RowState", QString::number(rowState));
    for (int i = 0; i < fields.count(); ++i) {
        const QVariant& v = values[static_cast<std::size_t>(i)];
        // A null value writes no attribute at all for its field.
        if (!v.isValid())
            continue;
        out += u' ';
        appendEscaped(out, fields.at(i).name);
        out += QLatin1String("=\"");
        // Normalizing first gives packetText the canonical type it reads, e.g. a Currency for Bcd
        // fields.
        appendEscaped(out, packetText(fieldvalue::normalize(v, fields.at(i).type), fields.at(i).type));
        out += u'"';
    }
    out += QLatin1String("/>");
}

} // namespace

// Row states of the format: 1 the original of a modified row, 2 deleted,
// 4 inserted, 8 the modified row itself. CHANGE_LOG lists, per change, the
// row number, the row number of its original (0 when none) and the state.
QByteArray writeDataPacketXml(const DataPacket& packet)
{
    QString out;
    // Only a capacity hint: 256 characters plus 64 per row.
    out.reserve(256 + static_cast<qsizetype>(packet.rows.size()) * 64);
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    out += QLatin1String("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const FieldDef& def : packet.fields) {
        const XmlType t = xmlType(def.type);
        out += QLatin1String("<FIELD");
        attribute(out, "attrname", def.name);
        attribute(out, "fieldtype", QLatin1String(t.fieldtype));
        if (def.required)
            attribute(out, "required", QStringLiteral("true"));
        if (t.subtype)
            attribute(out, "SUBTYPE", QLatin1String(t.subtype));
        // Bcd: DECIMALS carries size (the scale) and WIDTH the digits, 18 when precision is not
        // positive.
        if (def.type == FieldType::Bcd) {
            attribute(out, "DECIMALS", QString::number(def.size));
            attribute(out, "WIDTH", QString::number(def.precision > 0 ? def.precision : 18));
        } else if ((def.type == FieldType::String || def.type == FieldType::FixedChar) && def.size > 0) {
            attribute(out, "WIDTH", QString::number(def.size));
        }
        out += QLatin1String("/>");
    }
    out += QLatin1String("</FIELDS>");

    // Rows go into their own string because PARAMS, which needs the change log, precedes ROWDATA.
    QString rows;
    QStringList changeLog;
    // 1-based number of the last ROW written.
    int rowNumber = 0;
    for (const DataPacket::Row& row : packet.rows) {
        switch (row.status) {
        case UpdateStatus::Unmodified:
            writeRow(rows, packet.fields, row.values, 0);
            ++rowNumber;
            break;
        case UpdateStatus::Inserted:
            writeRow(rows, packet.fields, row.values, 4);
            ++rowNumber;
            // After two unmodified rows an insert is row 3, logging "3 0 4".
            changeLog << QString::number(rowNumber) << QStringLiteral("0") << QStringLiteral("4");
            break;
        case UpdateStatus::Deleted:
            // A deleted row shows its original values when it has them, otherwise its current
            // ones.
            writeRow(rows, packet.fields, row.original.empty() ? row.values : row.original, 2);
            ++rowNumber;
            changeLog << QString::number(rowNumber) << QStringLiteral("0") << QStringLiteral("2");
            break;
        case UpdateStatus::Modified:
            // The original (state 1) goes first and the new values (state 8) right after. If this
            // is the first row they are rows 1 and 2, logged as "2 1 8".
            writeRow(rows, packet.fields, row.original, 1);
            writeRow(rows, packet.fields, row.values, 8);
            rowNumber += 2;
            changeLog << QString::number(rowNumber) << QString::number(rowNumber - 1) << QStringLiteral("8");
            break;
        }
    }
    // With no changes PARAMS is written empty.
    if (changeLog.isEmpty()) {
        out += QLatin1String("<PARAMS/>");
    } else {
        out += QLatin1String("<PARAMS");
        attribute(out, "CHANGE_LOG", changeLog.join(u' '));
        out += QLatin1String("/>");
    }
    out += QLatin1String("</METADATA><ROWDATA>");
    out += rows;
    out += QLatin1String("</ROWDATA></DATAPACKET>\n");
    return out.toUtf8();
}

} // namespace platform
