#pragma once

// Golden cases of the court-file writers, run without a database: a case is a
// folder under tests/generation/golden/<code>/<case>/ holding
//   caso.ini      [CASO] Tipo (BALANCETE or PLANEJAMENTO), Exercicio, Mes,
//                 Entidade, Orgao, Unidade, CodMunic, ContaTce, and the
//                 options of the run (Zipar, PlanoConta, Dotacao, Reg93,
//                 Licitacao, DescrExtra) as 1/0;
//   <query>.txt   the rows each query of the writer gives, by the query's name:
//                 a first line of columns "NAME:TYPE" separated by "|" (TYPE S
//                 text, I integer, N exact amount, D date yyyy-mm-dd, F
//                 decimal), then one line per row, an empty cell being NULL;
//   esperado.txt  the file as the court's layout gives it, field by field,
//                 written by hand (UTF-8 here, each line ending in LF; the
//                 harness compares it as Windows-1252 with CR LF);
//   log.txt       the log rows expected, "STATUS|ITEM|DESCRIÇÃO" per line.
// The harness runs the writer of the case's code through the record framework
// on those rows (each query answered from its file, whatever its bound
// values) and compares the file and the log. A query without a file of rows
// fails the case: a case names every query its writer runs.
//
// Expected files change only by hand: QV_REWRITE_GOLDEN=1 rewrites
// esperado.txt and log.txt from what the writer gives, and the test then
// fails on purpose.

#include "generation/RunContext.h"
#include "generation/RunHost.h"
#include "generation/RunState.h"
#include "generation/WriterRegistry.h"
#include "generation/framework/ErrorLog.h"
#include "generation/framework/FileFramework.h"
#include "generation/framework/HostChannel.h"
#include "generation/framework/Writer.h"
#include "generation/framework/WriterContext.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataProvider.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Currency.h"
#include "platform/text/Win1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace golden {

// A window that shows nothing: the writers' progress goes nowhere.
class QuietHost : public generation::RunHost
{
public:
    void clearFileList() override {}
    void addFileRow(const QString&, generation::FileStatusImage, const QString&) override {}
    void completeFileRow(const generation::FileRowCompletion&) override {}
    void setLabel(generation::RunLabel, const QString&) override {}
    void setProgressTotalParts(generation::ProgressBar, int) override {}
    void setProgressPartsComplete(generation::ProgressBar, int) override {}
    void stepProgress(generation::ProgressBar) override {}
    void clearSqlPage() override {}
    void appendSqlPage(const QStringList&) override {}
    generation::RunRequest request() const override { return {}; }
    void setEdtOrgao(const QString&) override {}
    void setEdtUnidade(const QString&) override {}
    void setConfirmEnabled(bool) override {}
    void enableControl(generation::RunControl) override {}
    void focusControl(generation::RunControl) override {}
    void chooseFolder() override {}
    void showMainPage() override {}
    void showLogPage() override {}
    void selectFirstLogRow() override {}
    generation::DiarioTceAnswer askDiarioTce(const QString&) override { return generation::DiarioTceAnswer::Fechado; }
    platform::Prompter& prompter() override { return m_prompter; }
    void processEvents() override {}

private:
    platform::RecordingPrompter m_prompter;
};

inline QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

inline void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}

// Each query answered from the case's file of its name.
class CaseQueries : public generation::QuerySource
{
public:
    explicit CaseQueries(QString folder) : m_folder(std::move(folder)) {}

    void fetch(const generation::WriterQuery& query, const platform::ParamList&,
               platform::DataSetBuilder& out) override
    {
        const QString path = m_folder + u'/' + query.nameText() + QStringLiteral(".txt");
        if (!QFile::exists(path))
            throw platform::Error(QStringLiteral("o caso não tem as linhas da consulta \"%1\" (%2)")
                                      .arg(query.nameText(), path));
        QStringList lines = readText(path).split(u'\n');
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        if (lines.isEmpty())
            throw platform::Error(QStringLiteral("%1 não tem a linha das colunas").arg(path));
        std::vector<QChar> types;
        for (const QString& column : lines.takeFirst().split(u'|')) {
            const QString name = column.section(u':', 0, 0).trimmed();
            const QString typeText = column.section(u':', 1, 1).trimmed();
            const QChar type = typeText.isEmpty() ? QChar(u'S') : typeText.at(0);
            types.push_back(type);
            out.addField(name, typeOf(type), type == u'S' ? 2000 : 0, false, type == u'N' ? 2 : 0);
        }
        for (const QString& line : lines) {
            const QStringList cells = line.split(u'|');
            std::vector<QVariant> values;
            for (std::size_t i = 0; i < types.size(); ++i)
                values.push_back(valueOf(types[i], cells.value(static_cast<qsizetype>(i))));
            out.addRow(std::move(values));
        }
    }

private:
    static platform::FieldType typeOf(QChar type)
    {
        switch (type.unicode()) {
        case u'I':
            return platform::FieldType::Integer;
        case u'N':
            return platform::FieldType::Bcd;
        case u'D':
            return platform::FieldType::Date;
        case u'F':
            return platform::FieldType::Float;
        default:
            return platform::FieldType::String;
        }
    }
    static QVariant valueOf(QChar type, const QString& cell)
    {
        if (cell.isEmpty())
            return QVariant();
        switch (type.unicode()) {
        case u'I':
            return cell.toInt();
        case u'N': {
            const std::optional<platform::Currency> amount = platform::Currency::parse(cell);
            if (!amount)
                throw platform::Error(QStringLiteral("'%1' não é um valor").arg(cell));
            return QVariant::fromValue(*amount);
        }
        case u'D':
            return QDate::fromString(cell, QStringLiteral("yyyy-MM-dd"));
        case u'F':
            return cell.toDouble();
        default:
            return cell;
        }
    }

    QString m_folder;
};

struct Outcome
{
    QByteArray file;  // the file's bytes as written
    QStringList log;  // "STATUS|ITEM|DESCRIÇÃO" per row, in order
};

// Runs the writer of `code` on the case in `folder`, as the run calls it.
inline Outcome runCase(const QString& code, const QString& folder)
{
    using namespace generation;
    const platform::IniFile ini(folder + QStringLiteral("/caso.ini"));
    const auto read = [&ini](const char* key, const char* fallback) {
        return ini.readString(QStringLiteral("CASO"), QString::fromLatin1(key), QString::fromLatin1(fallback));
    };
    const auto on = [&read](const char* key) { return read(key, "0") == u"1"; };

    QTemporaryDir output;
    RunContext run;
    run.type = read("Tipo", "BALANCETE") == u"PLANEJAMENTO" ? GenerationType::Planejamento : GenerationType::Balancete;
    run.Exerc = read("Exercicio", "2016");
    run.exercise = run.Exerc.toInt();
    run.month = read("Mes", "0").toInt();
    run.Mes = run.month > 0 ? QStringLiteral("%1").arg(run.month, 2, 10, QLatin1Char('0')) : QString();
    run.MesAno = run.Mes + run.Exerc.right(2);
    if (run.month > 0) {
        run.monthStart = QDate(run.exercise, run.month, 1);
        run.monthEnd = QDate(run.exercise, run.month, run.monthStart.daysInMonth());
    }
    run.periodStart = run.monthStart;
    run.periodEnd = run.monthEnd;
    run.entity = read("Entidade", "1").toInt();
    run.CodENTIDADE = QString::number(run.entity);
    run.organ = read("Orgao", "01");
    run.unit = read("Unidade", "01");
    run.CodMunic = read("CodMunic", "001");
    run.ContaTce = read("ContaTce", "S");
    run.folder = output.path() + u'/';
    run.PathTXT = run.folder;
    run.ArqZIP = run.monthly() ? QStringLiteral("BALANCETE_") + run.Mes : QStringLiteral("PPA_LDO_LOA");
    run.options.zipar = on("Zipar");
    run.options.gerarPlanoConta = on("PlanoConta");
    run.options.dotacao = on("Dotacao");
    run.options.fazReg93 = on("Reg93");
    run.options.gerarLicitacao = on("Licitacao");
    run.options.descrExtra = read("DescrExtra", "0").toInt();
    run.chosen.insert(code);

    RunState state;
    QuietHost host;
    HostChannel channel;
    channel.setHost(&host);
    ErrorLog log(state, channel);
    log.create();
    platform::ClientDataSet names(QStringLiteral("CdsNomesArquivos"));
    FileFramework files(run, state, channel, names);
    CaseQueries queries(folder);

    Outcome outcome;
    const WriterEntry* entry = registry::find(run.type, code);
    if (entry == nullptr || !entry->built()) {
        ADD_FAILURE() << "no writer built for " << code.toStdString();
        return outcome;
    }
    state.NomeARQ = entry->fileName(run);
    if (!files.Criar_Arquivo()) {
        ADD_FAILURE() << "the file of " << code.toStdString() << " was not started";
        return outcome;
    }
    WriterContext ctx({run, state, files, log, channel, queries, nullptr, nullptr});
    const std::unique_ptr<Writer> writer = entry->make();
    writer->write(ctx);
    files.Fechar_Arquivo(writer->fileWidth().trailerBlanks());

    QFile written(run.PathTXT + state.Arq);
    if (written.open(QIODevice::ReadOnly))
        outcome.file = written.readAll();
    platform::ClientDataSet& rows = log.CdsLog();
    for (rows.first(); !rows.eof(); rows.next())
        outcome.log.append(QStringList{rows.fieldByName(QStringLiteral("STATUS")).asString().trimmed(),
                                       rows.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed(),
                                       rows.fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed()}
                               .join(u'|'));
    return outcome;
}

// The first line (and column) where two files differ, for the failure message.
inline std::string firstDifference(const QByteArray& got, const QByteArray& expected)
{
    const QList<QByteArray> a = got.split('\n');
    const QList<QByteArray> b = expected.split('\n');
    for (qsizetype line = 0; line < std::max(a.size(), b.size()); ++line) {
        const QByteArray x = a.value(line);
        const QByteArray y = b.value(line);
        if (x == y)
            continue;
        qsizetype column = 0;
        while (column < std::min(x.size(), y.size()) && x[column] == y[column])
            ++column;
        return "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1) + ":\n  got      [" +
               x.toStdString() + "]\n  expected [" + y.toStdString() + "]";
    }
    return "same";
}

// Runs the case and compares; with QV_REWRITE_GOLDEN=1 rewrites the expected
// files and fails.
inline void expectCase(const QString& code, const QString& folder)
{
    const Outcome got = runCase(code, folder);
    const QString expectedPath = folder + QStringLiteral("/esperado.txt");
    const QString logPath = folder + QStringLiteral("/log.txt");
    if (qEnvironmentVariable("QV_REWRITE_GOLDEN") == u"1") {
        writeText(expectedPath, platform::fromWin1252(got.file).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        writeText(logPath, got.log.isEmpty() ? QString() : got.log.join(u'\n') + u'\n');
        ADD_FAILURE() << "rewrote " << expectedPath.toStdString() << " and " << logPath.toStdString()
                      << ": check them by hand against the layout";
        return;
    }
    ASSERT_TRUE(QFile::exists(expectedPath)) << "no expected file " << expectedPath.toStdString();
    const QByteArray expected = platform::toWin1252(readText(expectedPath).replace(u'\n', QStringLiteral("\r\n")));
    EXPECT_TRUE(got.file == expected) << folder.toStdString() << ": " << firstDifference(got.file, expected);
    QStringList expectedLog = readText(logPath).split(u'\n');
    expectedLog.removeAll(QString());
    EXPECT_EQ(got.log, expectedLog) << folder.toStdString();
}

} // namespace golden
