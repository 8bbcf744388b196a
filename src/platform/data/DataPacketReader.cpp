/*
 * Turns the bytes of an XML data packet into a DataPacket. decode picks the text encoding,
 * withoutEncodingDeclaration drops the declaration so that QXmlStreamReader reads text that is
 * already decoded, and parse walks the elements. parse builds the field list from FIELD elements,
 * turns each ROW's attributes into a row as wide as that list, and keeps the CHANGE_LOG of PARAMS.
 * Afterwards it turns each row's RowState bits into an update status and pairs each modified row
 * with its original. Failures inside are PacketError, which readDataPacketXml rethrows as
 * FileError with the source name and the reader's position.
 */
#include "platform/Errors.h"
#include "platform/data/DataPacket.h"
#include "platform/data/FieldValue.h"
#include "platform/text/Win1252.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <map>

namespace platform {

namespace {

class PacketError
{
public:
    // The error carries only its detail text; the file name and position are added where it is
    // caught.
    explicit PacketError(QString detail) : detail(std::move(detail)) {}
    QString detail;
};

// Files of the accounting product are UTF-8 when they say so and mostly Windows-1252 (ANSI)
// when they do not; some say UTF-8 and still hold ANSI bytes. Text that is not
// valid UTF-8 is therefore read as Windows-1252 whatever the declaration.
QString decode(const QByteArray& bytes)
{
    // A UTF-8 byte order mark is stripped and the rest is read as UTF-8 without further checks.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Either UTF-16 byte order mark sends the whole input to a UTF-16 decoder.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16(bytes);
    }
    static const QRegularExpression declared(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // The declaration is sought only in the first 256 bytes, read as Latin-1. Its encoding value
    // is lower-cased before comparing.
    const QString head = QString::fromLatin1(bytes.left(256));
    const qsizetype declEnd = head.indexOf(QStringLiteral("?>"));
    QString encoding;
    if (head.startsWith(QStringLiteral("<?xml")) && declEnd > 0) {
        const auto m = declared.match(head.left(declEnd));
        if (m.hasMatch())
            encoding = m.captured(1).toLower();
    }
    // With no declared encoding, or a declared UTF-8, a strict UTF-8 decode is tried, and any
    // invalid sequence sends the whole input to Windows-1252 instead.
    if (encoding.isEmpty() || encoding == u"utf-8" || encoding == u"utf8") {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
        return fromWin1252(bytes);
    }
    if (encoding == u"windows-1252" || encoding == u"cp1252" || encoding == u"iso-8859-1" || encoding == u"latin1" ||
        encoding == u"iso8859-1" || encoding == u"ansi")
        return fromWin1252(bytes);
    // Any other encoding name goes to QStringDecoder. An unknown name or a decoding error falls
    // back to Windows-1252.
    QStringDecoder other(encoding.toLatin1().constData());
    if (other.isValid()) {
        const QString text = other(bytes);
        if (!other.hasError())
            return text;
    }
    return fromWin1252(bytes);
}

// The declaration's encoding no longer applies once the text is decoded.
QString withoutEncodingDeclaration(QString text)
{
    // Text that does not start with a declaration, or whose declaration never closes, is returned
    // unchanged.
    if (!text.startsWith(QStringLiteral("<?xml")))
        return text;
    const qsizetype end = text.indexOf(QStringLiteral("?>"));
    if (end < 0)
        return text;
    return text.mid(end + 2);
}

QString attr(const QXmlStreamAttributes& attributes, const char* name)
{
    // Attribute names match case-insensitively. A missing attribute gives a null QString, so toInt
    // yields 0 and every comparison fails.
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return a.value().toString();
    }
    return QString();
}

FieldDef fieldDefOf(const QXmlStreamAttributes& a)
{
    FieldDef def;
    def.name = attr(a, "attrname");
    if (def.name.isEmpty())
        throw PacketError(QStringLiteral("campo sem nome (attrname)"));
    const QString type = attr(a, "fieldtype").toLower();
    const QString subtype = attr(a, "SUBTYPE").toLower();
    const int width = attr(a, "WIDTH").toInt();
    const QString required = attr(a, "required").toLower();
    // Only "true" or "1" makes a field required.
    def.required = required == u"true" || required == u"1";
    const QString fixed = attr(a, "fixedchar").toLower();
    // For example, fieldtype "string" with WIDTH 30 gives a String of size 30, and SUBTYPE
    // fixedchar or fixedchar="true" makes it FixedChar.
    if (type == u"string" || type == u"string.uni" || type == u"wstring") {
        def.type =
            (subtype == u"fixedchar" || fixed == u"true" || fixed == u"1") ? FieldType::FixedChar : FieldType::String;
        def.size = width;
    } else if (type == u"i1" || type == u"ui1" || type == u"i2") {
        def.type = FieldType::SmallInt;
    } else if (type == u"i4" || type == u"ui2") {
        def.type = FieldType::Integer;
    } else if (type == u"i8" || type == u"ui4" || type == u"ui8") {
        def.type = FieldType::LargeInt;
    } else if (type == u"r8" || type == u"r4") {
        def.type = subtype == u"money" ? FieldType::Currency : FieldType::Float;
    } else if (type == u"fixed" || type == u"fixedfmt") {
        def.type = FieldType::Bcd;
        // For fixed types, size holds the decimals and precision the width: WIDTH 15 with DECIMALS
        // 2 gives size 2 and precision 15.
        def.size = attr(a, "DECIMALS").toInt();
        def.precision = width;
    } else if (type == u"date") {
        def.type = FieldType::Date;
    } else if (type == u"time") {
        def.type = FieldType::Time;
    } else if (type == u"datetime" || type == u"sqldatetime") {
        def.type = FieldType::DateTime;
    } else if (type == u"boolean") {
        def.type = FieldType::Boolean;
    } else if (type == u"bin.hex") {
        def.type = (subtype == u"text" || subtype == u"widetext" || subtype == u"hmemo" || subtype == u"formatted")
                       ? FieldType::Memo
                       : FieldType::Blob;
    } else {
        // Any other type fails, naming both the type as written and the field.
        throw PacketError(QStringLiteral("tipo '%1' do campo '%2' não suportado").arg(attr(a, "fieldtype"), def.name));
    }
    return def;
}

std::optional<QTime> packetTime(QString t)
{
    t = t.trimmed();
    // hh:nn:ss followed by the milliseconds, directly or after a point.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,]?(\\d{1,3}))?)?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // Milliseconds are padded on the right to three digits: "13:05:09.5" gives 500 ms, and "13:05"
    // gives 13:05:00. Out-of-range parts such as hour 25 make QTime invalid and are rejected.
    const QString ms = m.captured(4);
    const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                     ms.isEmpty() ? 0 : (ms + QStringLiteral("00")).left(3).toInt());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDate> packetDate(QString t)
{
    // Removing dashes lets both yyyy-MM-dd and yyyyMMdd parse with one format.
    t = t.trimmed().remove(u'-');
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QVariant packetValue(const QString& text, const FieldDef& def)
{
    // An empty attribute is null for every field type.
    if (text.isEmpty())
        return QVariant();
    auto bad = [&]() -> PacketError {
        return PacketError(QStringLiteral("valor '%1' inválido para o campo '%2'").arg(text, def.name));
    };
    switch (def.type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return QVariant(text);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        // Integers are parsed as 64-bit and then narrowed to the field's type. A value out of that
        // type's range becomes the same invalid-value error.
        const qlonglong n = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw bad();
        try {
            return fieldvalue::normalize(QVariant(n), def.type);
        } catch (const ConversionError&) {
            throw bad();
        }
    }
    case FieldType::Float: {
        bool ok = false;
        // When the plain parse fails, the text is tried again with commas as decimal points, so
        // "1,5" reads as 1.5.
        double d = text.trimmed().toDouble(&ok);
        if (!ok)
            d = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw bad();
        return QVariant(d);
    }
    case FieldType::Currency:
    case FieldType::Bcd: {
        // Currency::parse is tried first, and a plain number is converted from double only when it
        // fails.
        if (const auto c = Currency::parse(text))
            return QVariant::fromValue(*c);
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok)
            throw bad();
        return QVariant::fromValue(Currency::fromDouble(d));
    }
    case FieldType::Date: {
        const auto d = packetDate(text);
        if (!d)
            throw bad();
        return QVariant(*d);
    }
    case FieldType::Time: {
        const auto t = packetTime(text);
        if (!t)
            throw bad();
        return QVariant(*t);
    }
    case FieldType::DateTime: {
        const QString t = text.trimmed();
        // Date and time split at 'T' or at a space. A date alone means midnight, and the result is
        // built in UTC.
        qsizetype split = t.indexOf(u'T');
        if (split < 0)
            split = t.indexOf(u' ');
        const auto d = packetDate(split < 0 ? t : t.left(split));
        const auto tm = split < 0 ? std::optional<QTime>(QTime(0, 0)) : packetTime(t.mid(split + 1));
        if (!d || !tm)
            throw bad();
        return QVariant(QDateTime(*d, *tm, Qt::UTC));
    }
    case FieldType::Boolean: {
        const QString b = text.trimmed().toLower();
        if (b == u"true" || b == u"1")
            return QVariant(true);
        if (b == u"false" || b == u"0")
            return QVariant(false);
        throw bad();
    }
    case FieldType::Blob: {
        // Strict base64 is tried first, and an empty decoded result means null. Otherwise the text
        // is read as hex, and empty hex is an error. Text valid in both encodings is read as
        // base64.
        const QByteArray raw = text.trimmed().toLatin1();
        const auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return decoded.decoded.isEmpty() ? QVariant() : QVariant(decoded.decoded);
        const QByteArray hex = QByteArray::fromHex(raw);
        if (hex.isEmpty())
            throw bad();
        return QVariant(hex);
    }
    }
    return QVariant();
}

struct RawRow
{
    std::vector<QVariant> values;
    // RowState bits of the row; 0 when the attribute is absent.
    int state = 0;
};

void skipElement(QXmlStreamReader& xml)
{
    // Skips the rest of the current element, children included, so the loop resumes after its end
    // tag.
    xml.skipCurrentElement();
}

DataPacket parse(QXmlStreamReader& xml)
{
    DataPacket packet;
    std::vector<RawRow> raw;
    QString changeLog;
    QHash<QString, int> columns;
    bool sawPacket = false;
    // Every row holds one value per field of the list read before the rows; a
    // field declared after the first row would leave the rows read so far
    // shorter than the list.
    bool sawRow = false;

    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Element names are upper-cased, so they match in any case. Every start element before
        // DATAPACKET is rejected.
        const QString name = xml.name().toString().toUpper();
        if (name == u"DATAPACKET") {
            sawPacket = true;
        } else if (!sawPacket) {
            throw PacketError(QStringLiteral("o elemento raiz não é DATAPACKET"));
        } else if (name == u"METADATA" || name == u"FIELDS" || name == u"ROWDATA") {
            // containers: their children are read in turn
        } else if (name == u"FIELD") {
            const FieldDef def = fieldDefOf(xml.attributes());
            if (sawRow)
                throw PacketError(QStringLiteral("campo '%1' declarado depois das linhas").arg(def.name));
            if (packet.fields.contains(def.name))
                throw PacketError(QStringLiteral("campo '%1' repetido").arg(def.name));
            packet.fields.add(def);
            // Rows find a field's column by its case-folded name.
            columns.insert(def.name.toCaseFolded(), packet.fields.count() - 1);
            skipElement(xml);
        } else if (name == u"PARAMS") {
            // Only CHANGE_LOG is kept from PARAMS; a later PARAMS replaces an earlier one.
            changeLog = attr(xml.attributes(), "CHANGE_LOG");
            skipElement(xml);
        } else if (name == u"ROW") {
            sawRow = true;
            RawRow row;
            // The row gets one null slot per field. Attributes fill the slots they name, and
            // fields without an attribute stay null.
            row.values.resize(static_cast<std::size_t>(packet.fields.count()));
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name().compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0) {
                    row.state = a.value().toInt();
                    continue;
                }
                const auto it = columns.constFind(a.name().toString().toCaseFolded());
                // A value of no field of the list is not read.
                if (it == columns.constEnd())
                    continue;
                row.values[static_cast<std::size_t>(*it)] = packetValue(a.value().toString(), packet.fields.at(*it));
            }
            raw.push_back(std::move(row));
            // Nested datasets inside a row are not part of this system's files.
            skipElement(xml);
        } else {
            skipElement(xml);
        }
    }
    // atEnd also turns true on a malformed document, so the reader's error is checked after the
    // loop.
    if (xml.hasError())
        throw PacketError(xml.errorString());
    if (!sawPacket)
        throw PacketError(QStringLiteral("elemento DATAPACKET não encontrado"));

    // The change log ties each modified row (state 8) to its original (state 1).
    std::map<int, int> originalOf; // row index -> original row index
    // The log is read as triples of 1-based row, 1-based original row and state. For example, "3 1
    // 8" maps row index 2 to original 0. An incomplete trailing triple is ignored.
    const QStringList log = changeLog.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 2 < log.size(); i += 3) {
        const int row = log[i].toInt() - 1;
        const int prev = log[i + 1].toInt() - 1;
        const int state = log[i + 2].toInt();
        if ((state & 8) && row >= 0 && prev >= 0)
            originalOf[row] = prev;
    }
    std::vector<int> outputOf(raw.size(), -1);
    std::vector<int> unlinked; // original rows still waiting for their modified row
    const auto width = static_cast<std::size_t>(packet.fields.count());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        RawRow& r = raw[i];
        // The dataset reads every row as wide as its field list.
        if (r.values.size() != width)
            throw PacketError(QStringLiteral("a linha %1 não tem um valor para cada campo").arg(i + 1));
        const int state = r.state;
        DataPacket::Row out;
        // A row both inserted and deleted produces no output and no outputOf entry, so no modified
        // row can pair with it.
        if ((state & 4) && (state & 2))
            continue; // inserted and deleted: nothing remains
        if (state & 2) {
            out.status = UpdateStatus::Deleted;
            // A deleted row keeps the same values as current and original.
            out.original = r.values;
            out.values = std::move(r.values);
        } else if (state & 4) {
            out.status = UpdateStatus::Inserted;
            out.values = std::move(r.values);
        } else if (state & 8) {
            int orig = -1;
            const auto it = originalOf.find(static_cast<int>(i));
            // The logged original is used only when it comes earlier in the file. Otherwise the
            // most recent unpaired original row is taken.
            if (it != originalOf.end() && it->second < static_cast<int>(i)) {
                orig = it->second;
                std::erase(unlinked, orig);
            } else if (!unlinked.empty()) {
                orig = unlinked.back();
                unlinked.pop_back();
            }
            // For example, row 0 with state 1 followed by row 1 with state 8 and no log: row 0's
            // output becomes Modified, its values turn into the original, row 1's values become
            // current, and row 1 adds no output of its own.
            if (orig >= 0 && outputOf[static_cast<std::size_t>(orig)] >= 0) {
                DataPacket::Row& target =
                    packet.rows[static_cast<std::size_t>(outputOf[static_cast<std::size_t>(orig)])];
                target.status = UpdateStatus::Modified;
                target.original = std::move(target.values);
                target.values = std::move(r.values);
                continue;
            }
            // A modified row with no original stands alone, with original equal to its values, so
            // no field differs.
            out.status = UpdateStatus::Modified;
            out.original = r.values;
            out.values = std::move(r.values);
        } else {
            // Rows with bit 1 are kept as Unmodified outputs and wait for a later modified row to
            // pair with them.
            if (state & 1)
                unlinked.push_back(static_cast<int>(i));
            out.values = std::move(r.values);
        }
        // outputOf maps a row's position in the file to its index in packet.rows, which pairing
        // needs.
        outputOf[i] = static_cast<int>(packet.rows.size());
        packet.rows.push_back(std::move(out));
    }
    return packet;
}

} // namespace

DataPacket readDataPacketXml(const QByteArray& bytes, const QString& sourceName)
{
    QXmlStreamReader xml(withoutEncodingDeclaration(decode(bytes)));
    try {
        return parse(xml);
    } catch (const PacketError& e) {
        QString where;
        // The position is added only when the reader has one. Errors raised after the element loop
        // report where reading ended.
        if (xml.lineNumber() > 0)
            where = QStringLiteral(" (linha %1, coluna %2)").arg(xml.lineNumber()).arg(xml.columnNumber());
        throw FileError(QStringLiteral("O arquivo '%1' não é um conjunto de dados XML válido: %2%3")
                            .arg(sourceName, e.detail, where));
    }
}

} // namespace platform
