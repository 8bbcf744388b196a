#pragma once

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <string>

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

} // namespace gentest
