/*
 * Reads and writes INI files as lists of lines, so a write changes only the lines it touches and
 * keeps comments, order, spelling and the file's encoding. Each call resolves the name with
 * lookupFile, loads the bytes afresh and parses them into a Document, reusing a cached parse only
 * when the bytes are identical. Reads answer from the first section of each name and the first key
 * of each name in it, matched ignoring case. Writes edit a copy of the lines, serialize them with
 * CRLF breaks in the encoding the file was read in, save when something changed, and cache the new
 * document.
 */
#include "platform/ini/IniFile.h"

#include "platform/Errors.h"
#include "platform/files/DiskWrite.h"
#include "platform/files/FileLookup.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace platform {

namespace {

// One line without its break; `text` is kept verbatim so untouched lines are written back exactly,
// and `name` stays empty for blank, comment and other lines.
struct Line
{
    enum class Kind
    {
        Other,
        Section,
        Key
    };
    QString text;
    Kind kind = Kind::Other;
    QString name; // section or key name as spelled in the file
};

struct Section
{
    QStringList keys;               // as spelled, file order, first occurrence only
    QHash<QString, QString> values; // by case-folded key name; the first occurrence wins
};

// How a file's text became bytes. An INI file is Windows-1252, but one saved
// by an editor as UTF-8 is read (and written back) as UTF-8: with its byte-order
// mark, or without one when its bytes are valid UTF-8 beyond plain ASCII,
// which Windows-1252 text with accents practically never is.
struct Encoding
{
    bool utf8 = false;
    bool byteOrderMark = false;
};

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

Encoding encodingOf(const QByteArray& bytes)
{
    if (bytes.startsWith(kByteOrderMark))
        return {true, true};
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    // Plain ASCII reads alike in both encodings, so it is taken as Windows-1252; accented values
    // written later into such a file go in as Windows-1252.
    if (ascii)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? Encoding{} : Encoding{true, false};
}

QString decode(const QByteArray& bytes, const Encoding& encoding)
{
    if (!encoding.utf8)
        return fromWin1252(bytes);
    // The mark is dropped so it is not read as part of the first line; encode puts it back.
    return QString::fromUtf8(encoding.byteOrderMark ? bytes.mid(kByteOrderMark.size()) : bytes);
}

QByteArray encode(const QString& text, const Encoding& encoding)
{
    if (!encoding.utf8)
        return toWin1252(text);
    return (encoding.byteOrderMark ? kByteOrderMark : QByteArray()) + text.toUtf8();
}

// One state of a file: its bytes, its lines, and the first section of each
// name with its values, as reads see them.
struct Document
{
    QByteArray bytes;
    Encoding encoding;
    QList<Line> lines;
    QHash<QString, Section> sections; // by case-folded section name
};

QString fold(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

// The value as a read gives it: blanks around it trimmed and one pair of
// surrounding double quotes removed.
QString readValue(const QString& raw)
{
    QString value = raw.trimmed();
    // Both ends must be quotes and the text at least two long: "x" in quotes gives x, two quotes
    // give an empty text, a lone quote stays.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

Line classify(const QString& text)
{
    Line line{text, Line::Kind::Other, {}};
    const QString trimmed = text.trimmed();
    // A header once it starts with "[" after blanks; the name runs to the first "]" or, with none,
    // to the end, so "[Geral" names Geral.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.kind = Line::Kind::Section;
        line.name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    // The "=" must follow at least one character, so a line starting with "=" stays Other and
    // reads never see it.
    if (equals > 0) {
        const QString key = trimmed.left(equals).trimmed();
        if (!key.isEmpty()) {
            line.kind = Line::Kind::Key;
            line.name = key;
        }
    }
    return line;
}

QString rawValue(const Line& line)
{
    // Everything after the first "=", so a value may itself hold "=": for "K = a=b" this is "
    // a=b", which readValue trims.
    return line.text.mid(line.text.indexOf(u'=') + 1);
}

std::shared_ptr<Document> build(QByteArray bytes, QList<Line> lines, const Encoding& encoding)
{
    auto doc = std::make_shared<Document>();
    doc->bytes = std::move(bytes);
    doc->encoding = encoding;
    doc->lines = std::move(lines);
    // Null before the first header and inside repeated sections, so key lines there stay in
    // `lines` but never reach a Section.
    Section* current = nullptr;
    for (const Line& line : doc->lines) {
        if (line.kind == Line::Kind::Section) {
            const QString key = fold(line.name);
            // A repeated section is not seen by reads: the first one answers.
            current = doc->sections.contains(key) ? nullptr : &doc->sections[key];
        } else if (line.kind == Line::Kind::Key && current) {
            const QString key = fold(line.name);
            if (!current->values.contains(key)) {
                current->keys.append(line.name);
                current->values.insert(key, readValue(rawValue(line)));
            }
        }
    }
    return doc;
}

std::shared_ptr<Document> parse(const QByteArray& bytes)
{
    QList<Line> lines;
    const Encoding encoding = encodingOf(bytes);
    // Split on "\n" alone with a trailing "\r" dropped, so CRLF and LF files both parse:
    // "a\r\nb\r\n" gives lines a and b, and empty bytes give no lines.
    const QStringList texts = decode(bytes, encoding).split(u'\n');
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QString text = texts[i];
        if (text.endsWith(u'\r'))
            text.chop(1);
        // The break that ends the last line does not begin another one.
        if (i + 1 == texts.size() && text.isEmpty())
            break;
        lines.append(classify(text));
    }
    return build(bytes, std::move(lines), encoding);
}

QByteArray serialize(const QList<Line>& lines, const Encoding& encoding)
{
    QString text;
    for (const Line& line : lines) {
        text += line.text;
        // Every line, the last included, ends in CRLF; since writeString compares this with the
        // bytes as read, it rewrites a file with bare LF breaks or no final break even when the
        // value is already there.
        text += QStringLiteral("\r\n");
    }
    return encode(text, encoding);
}

// Reads go to the file at every call; what is kept here only saves parsing
// the same bytes again, so a changed file is always seen.
class DocumentCache
{
public:
    std::shared_ptr<const Document> find(const QString& path, const QByteArray& bytes)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_documents.constFind(path);
        if (it != m_documents.constEnd() && (*it)->bytes == bytes)
            return *it;
        return nullptr;
    }

    void store(const QString& path, std::shared_ptr<const Document> doc)
    {
        QMutexLocker lock(&m_mutex);
        // When full, a new path empties the whole cache; documents already handed out stay alive
        // through their shared pointers.
        if (m_documents.size() >= kMaxFiles && !m_documents.contains(path))
            m_documents.clear();
        m_documents.insert(path, std::move(doc));
    }

private:
    static constexpr qsizetype kMaxFiles = 64;
    QMutex m_mutex;
    QHash<QString, std::shared_ptr<const Document>> m_documents;
};

DocumentCache& cache()
{
    static DocumentCache instance;
    return instance;
}

// The file as it is now. `mustRead` is for writes: a file that exists but
// cannot be read must not be replaced by one holding only the new key.
std::shared_ptr<const Document> load(const QString& path, bool mustRead)
{
    QByteArray bytes;
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, so reads answer their defaults and a
    // write to a missing file starts from no lines.
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        bytes = file.readAll();
    } else if (mustRead && QFileInfo::exists(path)) {
        throw FileError(QStringLiteral("Não é possível ler o arquivo: ") + path);
    }
    if (auto known = cache().find(path, bytes))
        return known;
    std::shared_ptr<const Document> doc = parse(bytes);
    cache().store(path, doc);
    return doc;
}

void save(const QString& path, const QList<Line>& lines, const Encoding& encoding)
{
    const QByteArray bytes = serialize(lines, encoding);
    // A true answer from saveFile is taken as a failure to write.
    if (saveFile(path, bytes)) {
        // A folder named by a setting that no longer exists: the folder is
        // what the user corrects, not the disk.
        const QFileInfo info(path);
        if (!info.absoluteDir().exists())
            throw FileError(QStringLiteral("A pasta \"%1\" não existe: não é possível gravar o arquivo \"%2\".")
                                .arg(QDir::toNativeSeparators(info.absolutePath()), info.fileName()));
        throw FileError(QStringLiteral("Não é possível gravar o arquivo: ") + path);
    }
    // Built from the bytes just written, so the next read of this path finds it without parsing.
    cache().store(path, build(bytes, lines, encoding));
}

const Section* findSection(const Document& doc, const QString& section)
{
    const auto it = doc.sections.constFind(fold(section));
    return it == doc.sections.constEnd() ? nullptr : &*it;
}

std::optional<QString> findValue(const Document& doc, const QString& section, const QString& key)
{
    const Section* found = findSection(doc, section);
    if (!found)
        return std::nullopt;
    const auto it = found->values.constFind(fold(key));
    if (it == found->values.constEnd())
        return std::nullopt;
    return *it;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Whole numbers as an INI file holds them: optional sign, then
// decimal digits, or hexadecimal after "$" or "0x" (which may fill all 32 bits).
std::optional<int> toInteger(const QString& text)
{
    QStringView digits(text);
    bool negative = false;
    // The sign comes before the prefix: "-$10" gives -16, while "$-10" is refused.
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    int base = 10;
    if (digits.startsWith(u'$')) {
        base = 16;
        digits = digits.mid(1);
    } else if (digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    if (digits.isEmpty() || digits.size() > 16)
        return std::nullopt;
    for (QChar c : digits) {
        const bool ok = base == 10 ? (c >= u'0' && c <= u'9') : QStringLiteral("0123456789abcdefABCDEF").contains(c);
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    qint64 value = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (base == 16) {
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
        // Hex fills 32 bits: "0xFFFFFFFF" gives -1 and "0x80000000" the smallest int;
        // "-0x80000000" negates that to 2147483648, which the range check refuses.
        value = static_cast<qint32>(static_cast<quint32>(value));
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

QString IniFile::SectionValues::value(const QString& key, const QString& defaultValue) const
{
    return m_values.value(fold(key), defaultValue);
}

bool IniFile::SectionValues::contains(const QString& key) const
{
    return m_values.contains(fold(key));
}

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName))
{
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const auto doc = load(lookupFile(m_fileName), false);
    return findValue(*doc, section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto doc = load(lookupFile(m_fileName), false);
    const std::optional<QString> text = findValue(*doc, section, key);
    if (!text)
        return defaultValue;
    // A value present but not a whole number, such as "1.5", also gives the default.
    return toInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any non-zero number is true, "-1" and "$FF" included.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const
{
    const auto doc = load(lookupFile(m_fileName), false);
    return findSection(*doc, section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const auto doc = load(lookupFile(m_fileName), false);
    return findValue(*doc, section, key).has_value();
}

QStringList IniFile::readSection(const QString& section) const
{
    const auto doc = load(lookupFile(m_fileName), false);
    const Section* found = findSection(*doc, section);
    return found ? found->keys : QStringList();
}

IniFile::SectionValues IniFile::readSectionValues(const QString& section) const
{
    const auto doc = load(lookupFile(m_fileName), false);
    SectionValues result;
    if (const Section* found = findSection(*doc, section))
        result.m_values = found->values;
    return result;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (keyName.isEmpty())
        return;
    QString flat = value;
    // Breaks become spaces; otherwise the next parse would split the value into separate lines.
    flat.replace(u'\r', u' ').replace(u'\n', u' ');

    const QString path = lookupFile(m_fileName);
    const auto doc = load(path, true);
    QList<Line> lines = doc->lines;

    qsizetype header = -1;
    // The first header of that name is the one reads answer from, so the write goes there too.
    for (qsizetype i = 0; i < lines.size() && header < 0; ++i)
        if (lines[i].kind == Line::Kind::Section && sameName(lines[i].name, sectionName))
            header = i;

    if (header < 0) {
        lines.append(classify(u'[' + sectionName + u']'));
        lines.append(classify(keyName + u'=' + flat));
    } else {
        qsizetype insertAt = header + 1;
        bool replaced = false;
        for (qsizetype i = header + 1; i < lines.size() && lines[i].kind != Line::Kind::Section; ++i) {
            if (lines[i].kind != Line::Kind::Key)
                continue;
            if (sameName(lines[i].name, keyName)) {
                // The key keeps its spelling, but the line is rebuilt: "Key = old" becomes
                // "Key=new".
                lines[i] = classify(lines[i].name + u'=' + flat);
                replaced = true;
                break;
            }
            // insertAt follows the section's last key line, so a new key goes after the existing
            // keys and before blank or comment lines that end the section; with no keys, right
            // after the header.
            insertAt = i + 1;
        }
        if (!replaced)
            lines.insert(insertAt, classify(keyName + u'=' + flat));
    }
    if (serialize(lines, doc->encoding) != doc->bytes)
        save(path, lines, doc->encoding);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section)
{
    const QString path = lookupFile(m_fileName);
    const auto doc = load(path, true);
    QList<Line> lines;
    bool inErased = false;
    // Every section of that name goes, repeats included, from its header up to the next header;
    // lines before the first header always stay.
    for (const Line& line : doc->lines) {
        if (line.kind == Line::Kind::Section)
            inErased = sameName(line.name, section);
        if (!inErased)
            lines.append(line);
    }
    if (lines.size() != doc->lines.size())
        save(path, lines, doc->encoding);
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const QString path = lookupFile(m_fileName);
    const auto doc = load(path, true);
    QList<Line> lines;
    bool inSection = false;
    for (const Line& line : doc->lines) {
        if (line.kind == Line::Kind::Section)
            inSection = sameName(line.name, section);
        // Every line of that key in every section of that name goes, duplicates included, so reads
        // then find no value at all.
        if (!(inSection && line.kind == Line::Kind::Key && sameName(line.name, key)))
            lines.append(line);
    }
    if (lines.size() != doc->lines.size())
        save(path, lines, doc->encoding);
}

} // namespace platform
