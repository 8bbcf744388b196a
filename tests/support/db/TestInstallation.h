#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>


namespace testsupport {

// An installation laid out as the demo installs it, in a temporary folder:
// KLAV_8/DUDOD/ (program folder with KLAV.INI, local form), KLAV_8/DADOS/ARQ2016/
// (data folder with KLAV2016.FDB fresh from db/) and KLAV_8/SAIDA/ (a folder for
// the court files). While it lives, the program folder points at it and APPDATA
// is unset, so the path resolution reads its KLAV.INI; both come back after.
// Any failure throws, so the test fails.
class TestInstallation
{
public:
    TestInstallation();
    ~TestInstallation();
    TestInstallation(const TestInstallation&) = delete;
    TestInstallation& operator=(const TestInstallation&) = delete;

    const QString& root() const { return m_root; }
    const QString& program() const { return m_program; }
    const QString& databases() const { return m_databases; }
    const QString& data() const { return m_data; }
    const QString& output() const { return m_output; }
    QString databasePath() const { return m_data + QStringLiteral("KLAV2016.FDB"); }
    // The previous exercise's database beside it, KLAV_8/DADOS/ARQ2015/KLAV2015.FDB,
    // made fresh from db/ by createPreviousDatabase() (tests that read last year).
    QString previousDatabasePath() const { return m_databases + QStringLiteral("ARQ2015/KLAV2015.FDB"); }
    void createPreviousDatabase() const;

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_program;
    QString m_databases;
    QString m_data;
    QString m_output;
    bool m_hadAppData = false;
    QByteArray m_savedAppData;
};

} // namespace testsupport
