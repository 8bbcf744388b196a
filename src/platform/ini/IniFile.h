#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// INI files as the accounting product and this system have always kept them
// ("KLAV.INI", "TCEQVPARAM.INI"): Windows-1252 text, CR LF lines, "[Section]"
// headers and "Key=Value" lines, ";" comments. A file an editor saved as UTF-8
// (with a byte-order mark, or valid UTF-8 with accents) is read as UTF-8 and
// written back as it was.
//
// Section and key names ignore case. A value is read with its surrounding
// blanks trimmed and one pair of surrounding double quotes removed. A missing
// file reads as empty, so every read gives its default.
//
// Nothing is kept between calls: every read looks at the file as it is on disk
// now, so a file changed by the user or by the accounting product takes effect
// at the next read, and every write goes to disk at once. A write replaces the
// file in one step (a new file renamed over the old one), so a failure never
// leaves half a file; it keeps every other section, key and comment, and the
// spelling of the names already in the file.
//
// The file name is looked up ignoring case at every access (platform::lookupFile);
// a new file is created with the name as given.
namespace platform {

class IniFile
{
public:
    // The keys of one section as read at one moment.
    class SectionValues
    {
    public:
        QString value(const QString& key, const QString& defaultValue) const;
        bool contains(const QString& key) const;

    private:
        friend class IniFile;
        QHash<QString, QString> m_values; // by case-folded key name
    };

    explicit IniFile(QString fileName);

    const QString& fileName() const { return m_fileName; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value as a whole number (decimal, or hexadecimal written "$1F" or
    // "0x1F"); the default when the key is absent or its value is not one.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // True when the value is a number other than 0; the default when the key is
    // absent or its value is not a number ("True" reads as the default).
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Sets the key, adding the section (at the end of the file) and the key (after
    // the last key of the section) when missing. Line breaks in the value would
    // split the line and are written as blanks. Throws FileError when the file
    // cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Written "1" or "0".
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // The key names of the section, in file order and as spelled in the file.
    QStringList readSection(const QString& section) const;
    // Every key of the section with its value, from one reading of the file:
    // for routines that need many keys at each call (the path resolution reads
    // a dozen), which would otherwise read the file once per key.
    SectionValues readSectionValues(const QString& section) const;

    // Removes the section with its keys and comments. Nothing is written when the
    // section is absent. Throws FileError when the file cannot be written.
    void eraseSection(const QString& section);
    // Removes the key. Nothing is written when it is absent. Throws FileError.
    void deleteKey(const QString& section, const QString& key);

private:
    QString m_fileName;
};

} // namespace platform
