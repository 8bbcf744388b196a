#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QList>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <zip.h>

// What the tests of the court files share to read them: the bytes of a
// file or of an archive's entries, and a comparison that names the first
// difference.
namespace gentest {

// Compares a court file with the bytes expected from its layout; a failure
// names the first line and column where they differ.
inline ::testing::AssertionResult sameBytes(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    int line = 1;
    int column = 1;
    const qsizetype common = std::min(actual.size(), expected.size());
    qsizetype i = 0;
    for (; i < common && actual.at(i) == expected.at(i); ++i) {
        if (actual.at(i) == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    const auto around = [i](const QByteArray& bytes) {
        return std::string(bytes.mid(i, 20).replace("\r", "\\r").replace("\n", "\\n").constData());
    };
    return ::testing::AssertionFailure() << "first difference at line " << line << ", column " << column << " (byte "
                                         << i << "): got \"" << around(actual) << "\", expected \"" << around(expected)
                                         << "\"; sizes " << actual.size() << " and " << expected.size();
}

inline QByteArray blanks(int count)
{
    return QByteArray(count, ' ');
}

// Every entry of a zip archive by name, with its bytes; empty when the
// archive cannot be opened.
inline std::map<QString, QByteArray> zipEntries(const QString& archive)
{
    std::map<QString, QByteArray> out;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!z)
        return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        out[QString::fromUtf8(st.name)] = bytes;
    }
    zip_close(z);
    return out;
}

// A file's bytes, or "<missing>" when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

} // namespace gentest
