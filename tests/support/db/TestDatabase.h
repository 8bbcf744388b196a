#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace testsupport {

// A fresh accounting database for one test: a copy, in a temporary folder of
// its own, of a file built from the scripts of db/ (once, and kept in the
// temporary folder under a name made from the scripts' content).
// Anything that keeps it from being made (no Firebird engine, a failing
// script) throws, so the test fails instead of passing unseen.
class TestDatabase
{
public:
    using Column = std::pair<QString, QVariant>;

    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    platform::db::Connection& connection() { return *m_connection; }
    const QString& path() const { return m_path; }
    static QString password();
    // A second connection to the same file.
    std::unique_ptr<platform::db::Connection> connect() const;

    // Inserts one row with bound values:
    // db.insert("CADCLI", {{"MEXER", "2016"}, {"EST", "QV"}}).
    void insert(const QString& table, std::initializer_list<Column> columns);
    void insert(const QString& table, const QList<Column>& columns);

    // Where the scripts come from.
    static QString scriptsFolder();

private:
    QTemporaryDir m_folder;
    QString m_path;
    std::unique_ptr<platform::db::Connection> m_connection;
};

// Every row of every table as text, tables by name and rows by primary key
// (by every column when a table has none): two databases with the same rows
// give the same text.
QString dumpTables(platform::db::Connection& connection);

} // namespace testsupport
