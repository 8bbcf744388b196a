#pragma once

// What the tests of the planning files share: an installation (GenerationTest)
// with the run state of a planning run of 2016 set as the run sets it before
// its writers, the court's reference tables and organ table of a small
// municipality, and expected lines assembled from hand-written fields.

#include "files/FileBytes.h"
#include "GenerationFixture.h"
#include "app/TrataErros.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/Win1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <array>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace gentest {

// The rows of the error log, compared with a list of texts and printed one
// per line when they differ.
struct LogRows
{
    QStringList rows;
    bool isEmpty() const { return rows.isEmpty(); }
    friend bool operator==(const LogRows& a, const QStringList& b) { return a.rows == b; }
    friend void PrintTo(const LogRows& log, std::ostream* os)
    {
        *os << "\n";
        for (const QString& text : log.rows)
            *os << "  " << text.toStdString() << "\n";
    }
};

// One field of an expected line, typed as the layout wants it: `text` must
// already have the field's width, which the test checks, so that a slip of
// the hand shows as a wrong width rather than a wrong file.
struct Field
{
    QString text;
    int width;
};
inline Field F(const QString& text, int width)
{
    return {text, width};
}
// A text field: the text, then blanks up to the width.
inline Field T(const QString& text, int width)
{
    return {text + QString(width - text.size(), u' '), width};
}
// Blanks.
inline Field B(int width)
{
    return {QString(width, u' '), width};
}

class PlanningTest : public GenerationTest
{
protected:
    static constexpr int kMunicipio = 45;

    void SetUp() override
    {
        GenerationTest::SetUp();
        m_reference = app::CaminhoDB(QStringLiteral("TD"));
        m_dataFolder = app::CaminhoDB(QStringLiteral("D"));
        ASSERT_TRUE(QDir().mkpath(m_reference));
        preparePlanning();
        writeReferenceTables();
        writeOrgans({{QStringLiteral("1"), QStringLiteral("1")},
                     {QStringLiteral("2"), QStringLiteral("2")},
                     {QStringLiteral("3"), QStringLiteral("3")}});
    }

    // The run state as a planning run sets it before its writers, with every
    // planning file ticked.
    void preparePlanning()
    {
        generation::RunContext& c = m_engine->context();
        c.setMonth(QStringLiteral("2016"), QString());
        c.setEntity(1);
        c.CodMunic = QString::number(kMunicipio);
        c.PathTXT = m_output + QStringLiteral("PPA_LDO_LOA/");
        c.ArqZIP = QStringLiteral("PPA_LDO_LOA");
        generation::RunState& s = m_engine->state();
        s.Fechar = false;
        s.marks.clear();
        ASSERT_TRUE(QDir().mkpath(c.PathTXT));
        m_host.tickAvailable(GenerationType::Planejamento);
        m_engine->criarLog();
    }

    void exec(const QString& sql, const QVariantList& values = {}) { m_db->execute(sql, values); }

    void insertClient(const QVariant& municipio = kMunicipio)
    {
        exec(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER, EST, COD_MUNIC) VALUES ('PREFEITURA', '2016', 'QV', ?)"),
             {municipio});
    }
    void insertEntity(int empresa, const QString& nome, const QVariant& orgao, const QVariant& unidade, int tipo,
                      const QVariant& cpf = QVariant(), const QVariant& extincao = QVariant())
    {
        exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, COD_UNID, TIPO_TCE, CPF_AUTORID, "
                            "DATA_EXT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {empresa, nome, orgao, unidade, tipo, cpf, extincao});
    }

    // A court table of codes ("QV_Funcao.xml"...) in the reference folder.
    void writeCodes(const QString& file, const QStringList& codes)
    {
        platform::ClientDataSet t;
        t.fieldDefs().add(QStringLiteral("Codigo"), platform::FieldType::String, 20);
        t.createDataSet();
        for (const QString& c : codes)
            t.appendRecord({c});
        t.saveToFile(m_reference + file);
    }
    void writeReferenceTables()
    {
        writeCodes(QStringLiteral("QV_Funcao.xml"),
                   {QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("10"), QStringLiteral("12")});
        writeCodes(QStringLiteral("QV_SubFuncao.xml"),
                   {QStringLiteral("031"), QStringLiteral("122"), QStringLiteral("301"), QStringLiteral("361")});
        writeCodes(QStringLiteral("QV_Fontes_Recursos_2012.xml"), {QStringLiteral("00"), QStringLiteral("01")});
        writeCodes(QStringLiteral("QV_fonte_recursos_indireta_fundos.xml"), {QStringLiteral("02")});
        writeRevenueTable({
            {QStringLiteral("111202000"), QStringLiteral("  Imposto Predial e Territorial Urbano  "),
             QStringLiteral("Analítica")},
            {QStringLiteral("172101000"), QStringLiteral("Cota-Parte do FPM"), QStringLiteral("Analítica")},
            {QStringLiteral("172000000"), QStringLiteral("Transferências da União"), QStringLiteral("Sintética")},
            {QStringLiteral("910000000"), QStringLiteral("Dedução da Receita"), QStringLiteral("Analítica")},
        });
    }
    // "QV_Receitas_2017.XML": code, name, kind.
    void writeRevenueTable(const std::vector<std::array<QString, 3>>& rows)
    {
        platform::ClientDataSet t;
        t.fieldDefs().add(QStringLiteral("codigo"), platform::FieldType::String, 20);
        t.fieldDefs().add(QStringLiteral("ESPECIFICACAO"), platform::FieldType::String, 200);
        t.fieldDefs().add(QStringLiteral("Tipo"), platform::FieldType::String, 20);
        t.createDataSet();
        for (const auto& r : rows)
            t.appendRecord({r[0], r[1], r[2]});
        t.saveToFile(m_reference + QStringLiteral("QV_Receitas_2017.XML"));
    }
    // "TIPO_ORGAO.xml" of the municipality: organ code and its court type.
    void writeOrgans(const std::vector<std::pair<QString, QString>>& organs)
    {
        platform::ClientDataSet t;
        t.fieldDefs().add(QStringLiteral("CodOrgao"), platform::FieldType::String, 10);
        t.fieldDefs().add(QStringLiteral("CodMunicipio"), platform::FieldType::String, 10);
        t.fieldDefs().add(QStringLiteral("CodTipoOrgao"), platform::FieldType::String, 10);
        t.createDataSet();
        for (const auto& [orgao, tipo] : organs)
            t.appendRecord({orgao, m_engine->context().CodMunic, tipo});
        t.saveToFile(m_dataFolder + QStringLiteral("TIPO_ORGAO.xml"));
    }

    QString path(const QString& file) const { return m_engine->context().PathTXT + file; }
    QByteArray file(const QString& name) const { return fileBytes(path(name)); }

    // One expected line of `width` characters: the fields, CR LF, in Windows-1252.
    static QByteArray line(int width, std::initializer_list<Field> fields)
    {
        QString text;
        for (const Field& f : fields) {
            EXPECT_EQ(f.text.size(), f.width) << "field \"" << f.text.toStdString() << "\"";
            text += f.text;
        }
        EXPECT_EQ(text.size(), width) << text.toStdString();
        return platform::toWin1252(text) + "\r\n";
    }
    static QByteArray trailer(int width, const char* seq) { return "99" + blanks(width - 8) + seq + "\r\n"; }

    // The log's rows as "STATUS|file|item|line|description|correction".
    LogRows logRows()
    {
        platform::ClientDataSet& t = m_engine->CdsLog();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (const char* f : {"STATUS", "TIPOARQUIVO", "ARQUIVO", "REGISTRO", "DESCRICAO", "RESOLVER"})
                cells.append(t.fieldByName(QString::fromLatin1(f)).asString());
            out.append(cells.join(u'|'));
        }
        return {out};
    }

    // Every line of a file has the width and the file ends in its trailer.
    ::testing::AssertionResult wellFormed(const QString& name, int width, bool withTrailer)
    {
        const QByteArray bytes = file(name);
        if (!bytes.endsWith("\r\n") && !bytes.isEmpty())
            return ::testing::AssertionFailure() << name.toStdString() << " does not end in CR LF";
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast();
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].size() != width + 1 || !lines[i].endsWith('\r'))
                return ::testing::AssertionFailure() << name.toStdString() << " line " << i + 1 << " has "
                                                     << lines[i].size() - 1 << " characters, not " << width;
            if (!lines[i].endsWith(QByteArray::number(i + 1).rightJustified(6, '0') + '\r'))
                return ::testing::AssertionFailure()
                       << name.toStdString() << " line " << i + 1 << " does not end in its sequence";
        }
        if (withTrailer && (lines.isEmpty() || !lines.last().startsWith("99" + blanks(width - 8))))
            return ::testing::AssertionFailure() << name.toStdString() << " does not end in its trailer";
        return ::testing::AssertionSuccess();
    }

    QString m_reference;
    QString m_dataFolder;
};

} // namespace gentest
