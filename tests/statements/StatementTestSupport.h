#pragma once

// Helpers of the statements' tests: golden page dumps, a host that keeps the
// laid-out pages, the spreadsheet read back, and a print context made by hand.
#include "platform/Messages.h"
#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "statements/ContextoImpressao.h"
#include "statements/StatementFrame.h"
#include "statements/PageDump.h"
#include "statements/StatementRegistry.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <vector>

namespace statementstest {

// Compares a page dump with the expected file golden/<name>.txt. The expected
// files change only by an explicit command:
//   QV_REWRITE_GOLDEN=1 ctest -R qv_statements_tests
// which writes the dumps instead of comparing them (and fails, so that a run
// that rewrites is never taken for a passing one).
inline void expectGolden(const QString& name, const QString& dump)
{
    const QString path = QStringLiteral(QV_STATEMENTS_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    if (qEnvironmentVariable("QV_REWRITE_GOLDEN") == u"1") {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(dump.toUtf8());
        ADD_FAILURE() << "rewrote " << path.toStdString();
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly))
        << "no expected file " << path.toStdString() << " (QV_REWRITE_GOLDEN=1 writes it)";
    const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n');
    const QStringList actual = dump.split(u'\n');
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i);
        const QString a = actual.value(i);
        if (e == a)
            continue;
        qsizetype col = 0;
        while (col < e.size() && col < a.size() && e[col] == a[col])
            ++col;
        ADD_FAILURE() << name.toStdString() << ": line " << i + 1 << ", column " << col + 1 << " differs\n"
                      << "expected: " << e.toStdString() << "\n"
                      << "actual:   " << a.toStdString();
        return;
    }
}

// A host that keeps every document it is shown.
class RecordingHost : public statements::StatementHost
{
public:
    platform::Prompter& prompter() override { return m_prompter; }
    app::ShowReport showReport() override
    {
        return [this](platform::report::Document document, const app::PrintSettings& settings) {
            documents.push_back(std::move(document));
            this->settings = settings;
        };
    }

    platform::RecordingPrompter m_prompter;
    std::vector<platform::report::Document> documents;
    app::PrintSettings settings;
};

// The texts of a document's runs with their element names, page by page.
inline QStringList texts(const platform::report::Document& document, const QString& element = {})
{
    QStringList out;
    for (const auto& page : document.pages)
        for (const auto& band : page.bands)
            for (const auto& item : band.items)
                if (const auto* t = std::get_if<platform::report::TextRun>(&item))
                    if (!t->text.isEmpty() && (element.isEmpty() || t->element == element))
                        out << t->text;
    return out;
}

// A context as the hub gives it for a month of 2016.
inline statements::ContextoImpressao
contextoMes(int mes, statements::OpcaoEntidade opcao = statements::OpcaoEntidade::Consolidado)
{
    statements::ContextoImpressao c;
    c.exercicio = QStringLiteral("2016");
    c.mesIndex = mes - 1;
    c.EdtMes = statements::itensMes().at(mes - 1);
    c.MesATU = c.EdtMes.left(2);
    c.dataIni = QDate(2016, mes, 1);
    c.dataFim = c.dataIni.addMonths(1).addDays(-1);
    c.DataIni = c.dataIni.toString(QStringLiteral("dd.MM.yyyy"));
    c.DataFim = c.dataFim.toString(QStringLiteral("dd.MM.yyyy"));
    c.RgEntidade = opcao;
    c.RegiaoESQ = c.RegiaoCEN = c.RegiaoDIR = true;
    c.vsDataAssinatura = QStringLiteral("31 de Marco de 2016");
    return c;
}

// The signature table's columns, as the data module's CdsAssinatura has them.
inline QStringList signatureColumns()
{
    QStringList cols{QStringLiteral("COD_EMPRESA")};
    for (const char* side : {"ESQUERDA", "CENTRO", "DIREITA"})
        for (const char* f : {"FAZ_", "NOME_", "CARGO_", "CPF_"})
            cols << QString::fromLatin1(f) + QString::fromLatin1(side);
    return cols;
}

// A part of a zip file through `unzip -p`; a missing tool fails the test.
inline QByteArray zipEntry(const QString& zipPath, const char* entry)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "unzip is not installed";
        return {};
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-p"), zipPath, QString::fromUtf8(entry)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "no " << entry << " in " << zipPath.toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// The cells of the first sheet by reference ("B3"), shared strings resolved.
inline QMap<QString, QString> readSheet(const QString& path)
{
    QStringList shared;
    QXmlStreamReader strings(zipEntry(path, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(zipEntry(path, "xl/worksheets/sheet1.xml"));
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            cells[ref] = type == u"s" ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

// A cell reference's column letters and row number ("K12": "K", 12).
inline std::pair<QString, int> cellPosition(const QString& ref)
{
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    return {ref.left(i), ref.mid(i).toInt()};
}

// The values of the cells on the row of the first cell (in row order) whose
// value is `text`, to its right, from left to right.
inline QStringList rowAfter(const QMap<QString, QString>& cells, const QString& text)
{
    std::optional<std::pair<QString, int>> start;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (it.value() == text && (!start || cellPosition(it.key()).second < start->second))
            start = cellPosition(it.key());
    std::vector<std::pair<QString, QString>> row;
    if (start)
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            const auto p = cellPosition(it.key());
            if (p.second == start->second && (p.first.size() > start->first.size() ||
                                              (p.first.size() == start->first.size() && p.first > start->first)))
                row.emplace_back(p.first.size() == 1 ? u' ' + p.first : p.first, it.value());
        }
    std::sort(row.begin(), row.end());
    QStringList out;
    for (const auto& c : row)
        out << c.second;
    return out;
}

// The values of the cells below the first cell whose value is `text`, in its
// column, from top to bottom, leaving out the cells that repeat `text`.
inline QStringList columnBelow(const QMap<QString, QString>& cells, const QString& text)
{
    std::optional<std::pair<QString, int>> start;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (it.value() == text && (!start || cellPosition(it.key()).second < start->second))
            start = cellPosition(it.key());
    std::vector<std::pair<int, QString>> column;
    if (start)
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            const auto p = cellPosition(it.key());
            if (p.first == start->first && p.second > start->second && it.value() != text)
                column.emplace_back(p.second, it.value());
        }
    std::sort(column.begin(), column.end());
    QStringList out;
    for (const auto& c : column)
        out << c.second;
    return out;
}

// Lists compared as text, one item a line, so that a failure reads.
inline std::string joinedLines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}
#define EXPECT_LINES_EQ(a, b) EXPECT_EQ(statementstest::joinedLines(a), statementstest::joinedLines(b))

// A context of a month of 2016 for one entity ("1"), or consolidated when
// `empresa` is empty.
inline statements::ContextoImpressao contextoEntidade(int mes, const QString& empresa)
{
    statements::ContextoImpressao c = contextoMes(mes);
    if (!empresa.isEmpty()) {
        c.RgEntidade = statements::OpcaoEntidade::Entidade;
        c.EdtEmpresa = empresa;
        c.CodEMP = empresa;
    }
    return c;
}

// A statement's layout laid out with the entity's header and three
// signatures, printed on 2 July 2016 at 9:30.
inline platform::report::Document
layoutWithFrame(const std::function<void(platform::report::Report&, const statements::FontesMoldura&)>& layout)
{
    platform::report::MemoryTable header({"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"});
    header.appendRow({QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"), QString(), QString()});
    platform::report::MemoryTable signatures(signatureColumns());
    signatures.appendRow({"1", true, "JOÃO DA SILVA", "PREFEITO", "111.222.333-44", true, "MARIA SOUZA", "CONTADORA",
                          "", true, "PEDRO ALVES", "TESOUREIRO", "555.666.777-88"});
    platform::report::Report report;
    layout(report, statements::FontesMoldura{&header, &signatures});
    platform::report::LayoutOptions options;
    options.printedAt = QDateTime(QDate(2016, 7, 2), QTime(9, 30));
    return platform::report::layoutReport(report, options);
}

} // namespace statementstest
