#pragma once

// What the tests of the configuration checks, the validators and the
// cross-check share: the rows of the run's error log as plain values, the
// court's reference tables written into the installation, and an engine
// without database for the rules that need none.

#include "GenerationFixture.h"
#include "app/BaseDados.h"
#include "generation/GeraDudod2016.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

namespace checkstest {

struct LogRow
{
    QString status;
    QString tipoArquivo;
    QString arquivo;
    int registro = 0;
    QString descricao;
    QString resolver;
};

inline std::vector<LogRow> logRows(generation::GeraDudod2016& engine)
{
    std::vector<LogRow> rows;
    platform::ClientDataSet& log = engine.CdsLog();
    if (!log.isActive())
        return rows;
    for (log.first(); !log.eof(); log.next())
        rows.push_back({log.fieldByName(QStringLiteral("STATUS")).asString(),
                        log.fieldByName(QStringLiteral("TIPOARQUIVO")).asString(),
                        log.fieldByName(QStringLiteral("ARQUIVO")).asString(),
                        log.fieldByName(QStringLiteral("REGISTRO")).asInteger(),
                        log.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                        log.fieldByName(QStringLiteral("RESOLVER")).asString()});
    return rows;
}

// "ERRO|item|description" per row, for comparisons that name what differs.
inline QStringList summary(const std::vector<LogRow>& rows)
{
    QStringList list;
    for (const LogRow& r : rows)
        list.append(r.status + u'|' + r.arquivo + u'|' + r.descricao);
    return list;
}

// A data-packet file with text columns and the given rows.
inline void writeTable(const QString& path, const QStringList& columns, const std::vector<QStringList>& rows)
{
    platform::ClientDataSet cds(QStringLiteral("Tabela"));
    for (const QString& c : columns)
        cds.fieldDefs().add(c, platform::FieldType::String, 250);
    cds.createDataSet();
    for (const QStringList& row : rows) {
        QVariantList values;
        for (const QString& v : row)
            values.append(v);
        cds.appendRecord(values);
    }
    cds.saveToFile(path);
}

// An engine whose run state and error log are ready, for the rules that read
// no database: a validator writing into the file "EXT0616.TXT" at line 7.
class EngineOnly : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine.setHost(&m_host);
        m_engine.criarLog();
        m_engine.state().Arq = QStringLiteral("EXT0616.TXT");
        m_engine.state().Seq = 7;
    }

    platform::RecordingPrompter m_prompter;
    app::TDM m_dm{m_prompter, [] {}};
    generation::GeraDudod2016 m_engine{m_dm};
    gentest::FakeHost m_host;
};

// An installation with a database: the client, three entities (organ codes 1
// to 3) and the reference-table and data folders of KLAV.INI.
class ChecksTest : public gentest::GenerationTest
{
protected:
    void SetUp() override
    {
        gentest::GenerationTest::SetUp();
        m_reference = m_installation->root() + QStringLiteral("MORVIL/");
        ASSERT_TRUE(QDir().mkpath(m_reference));
    }

    void exec(const QString& sql, const QVariantList& values = {}) { m_db->execute(sql, values); }

    QString m_reference;
};

} // namespace checkstest
