// The printed error log: "Log de Erros" of the main window over the file that a
// generation run leaves beside the program.
#include "app/RelatorioErro.h"

#include "ReportInstallation.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

using platform::ClientDataSet;
using platform::FieldType;
using reporttest::pdfLines;
using reporttest::pdfPages;

namespace {

// Holds one log row in writeLog's field order. Its pointers are read only while writeLog runs, so
// their text must live until then.
struct Problema
{
    const char* status;
    const char* tipoArquivo;
    const char* arquivo;
    int registro;
    const char* descricao;
    const char* resolver;
};

// Installs the program and database through Installation, whose m_program folder is where the log
// is written and read. Each printed report is captured as a PDF.
class ErrorLogReport : public reporttest::Installation
{
protected:
    // "LOG_ERROS.XML" as the generation run writes it: the log table with its
    // eight fields, logged on 10/02/2016 at 14:35:07.
    void writeLog(const std::vector<Problema>& problemas, const QString& fileName = QStringLiteral("LOG_ERROS.XML"))
    {
        ClientDataSet log(QStringLiteral("CdsLog"));
        auto& defs = log.fieldDefs();
        defs.add(QStringLiteral("STATUS"), FieldType::FixedChar, 11);
        defs.add(QStringLiteral("TIPOARQUIVO"), FieldType::FixedChar, 50);
        defs.add(QStringLiteral("ARQUIVO"), FieldType::FixedChar, 50);
        defs.add(QStringLiteral("REGISTRO"), FieldType::Integer);
        defs.add(QStringLiteral("DESCRICAO"), FieldType::FixedChar, 5000);
        defs.add(QStringLiteral("RESOLVER"), FieldType::FixedChar, 5000);
        defs.add(QStringLiteral("DATA"), FieldType::Date);
        defs.add(QStringLiteral("HORA"), FieldType::Time);
        log.createDataSet();
        // Every row gets the same date and time, which the header prints as 10/02/2016 14:35:07.
        for (const Problema& p : problemas)
            log.appendRecord({QString::fromUtf8(p.status), QString::fromUtf8(p.tipoArquivo),
                              QString::fromUtf8(p.arquivo), p.registro, QString::fromUtf8(p.descricao),
                              QString::fromUtf8(p.resolver), QDate(2016, 2, 10), QTime(14, 35, 7)});
        // The file lands in the program folder, where ImprimirLogErros reads it. fileName lets a
        // test change the case of the name.
        log.saveToFile(m_program + fileName);
    }

    const std::vector<Problema> m_problemas{
        {"ERRO", "REC0116.TXT", "Código da Receita", 3, "Receita 1.1.1.2 sem código do TCE.",
         "DUDOD > Configurações > Config.Receitas"},
        {"ERRO", "REC0116.TXT", "Código da Receita", 3, "Rubrica 1.1.1.3 sem desdobramento.",
         "Contas > Cadastros > Receitas"},
        {"ADVERTENCIA", "REC0116.TXT", "Código da Receita", 7, "Receita 1.7.2.1 com valor negativo.",
         "Contas > Movimento > Receitas"},
        {"ERRO", "Órgãos das Entidades", "Código do Órgão", 0, "Entidade 2 sem código de órgão.",
         "DUDOD > Configurações > Entidade > Campo Órgão"},
    };
    // show() returns a callback that writes each report to its own PDF in a temporary folder and
    // keeps its path and settings.
    reporttest::PdfCapture m_capture;
};

// Where each of `wanted` occurs in `lines`, searching on from the previous
// one; -1 where it is not found in order.
std::vector<int> positionsInOrder(const QStringList& lines, const QStringList& wanted)
{
    std::vector<int> out;
    // The search resumes after the last match, so order is enforced, and a miss leaves from
    // unchanged so later entries are still searched. For example, lines "A x", "B", "A y" with
    // wanted "A", "C", "A" give 0, -1, 2.
    int from = 0;
    for (const QString& w : wanted) {
        int found = -1;
        for (int i = from; i < lines.size(); ++i) {
            // A prefix match lets a line carry more text after the expected part.
            if (lines[i].startsWith(w)) {
                found = i;
                break;
            }
        }
        out.push_back(found);
        if (found >= 0)
            from = found + 1;
    }
    return out;
}

} // namespace

TEST_F(ErrorLogReport, PrintsFileLineAndProblemGroupsInTheLogsOrder)
{
    insertClient();
    writeLog(m_problemas);

    // The report goes to m_capture, which writes it as a PDF so the pages can be read back as
    // text.
    app::ImprimirLogErros(m_prompter, m_capture.show());

    // When there are rows to print, no message is raised.
    EXPECT_EQ(m_prompter.count(), 0u);
    ASSERT_EQ(m_capture.count(), 1);
    const QStringList lines = pdfLines(pdfPages(m_capture.lastPath()));
    // A file heading puts ARQUIVO before TIPOARQUIVO, and a line heading puts REGISTRO before
    // STATUS. So row one gives "Arquivo: Código da Receita Origem: REC0116.TXT" and then
    // "Registro: 3 ERRO".
    const QStringList wanted{
        "Arquivo: Código da Receita Origem: REC0116.TXT",
        "Registro: 3 ERRO",
        "Problema: Receita 1.1.1.2 sem código do TCE.",
        "Solução: DUDOD > Configurações > Config.Receitas",
        "Problema: Rubrica 1.1.1.3 sem desdobramento.",
        "Solução: Contas > Cadastros > Receitas",
        "Registro: 7 ADVERTENCIA",
        "Problema: Receita 1.7.2.1 com valor negativo.",
        "Solução: Contas > Movimento > Receitas",
        "Arquivo: Código do Órgão Origem: Órgãos das Entidades",
        "Registro: 0 ERRO",
        "Problema: Entidade 2 sem código de órgão.",
        "Solução: DUDOD > Configurações > Entidade > Campo Órgão",
    };
    const std::vector<int> at = positionsInOrder(lines, wanted);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_GE(at[i], 0) << "not found in order: " << wanted[static_cast<qsizetype>(i)].toStdString() << "\n"
                            << lines.join(u'\n').toStdString();
    // One header per item and per line number, however many problems they hold.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Arquivo: "))).size(), 2);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Registro: "))).size(), 3);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Problema: "))).size(), 4);
}

TEST_F(ErrorLogReport, TheSameItemInTwoFilesHasAHeadingPerFile)
{
    insertClient();
    // The same item and line number under two files still give two file headings, one for each
    // TIPOARQUIVO, with a line heading under each.
    writeLog({
        {"ERRO", "EMP0616.TXT", "CPF/CNPJ do Credor", 4, "CPF 111.111.111-11 inválido.",
         "Contas > Cadastros > Fornecedores"},
        {"ERRO", "OPS0616.TXT", "CPF/CNPJ do Credor", 4, "CPF 111.111.111-11 inválido.",
         "Contas > Cadastros > Fornecedores"},
    });
    app::ImprimirLogErros(m_prompter, m_capture.show());
    ASSERT_EQ(m_capture.count(), 1);
    const QStringList lines = pdfLines(pdfPages(m_capture.lastPath()));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Arquivo: "))),
              (QStringList{QStringLiteral("Arquivo: CPF/CNPJ do Credor Origem: EMP0616.TXT"),
                           QStringLiteral("Arquivo: CPF/CNPJ do Credor Origem: OPS0616.TXT")}))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Registro: "))).size(), 2);
}

TEST_F(ErrorLogReport, HeaderNamesTheClientTheTitleAndTheRunAndTheFooterTheSupplier)
{
    insertClient();
    writeLog(m_problemas);

    app::ImprimirLogErros(m_prompter, m_capture.show());

    ASSERT_EQ(m_capture.count(), 1);
    const QStringList pages = pdfPages(m_capture.lastPath());
    // Four problems fit on one page.
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pdfLines(pages);
    const QString text = lines.join(u'\n');
    // The name, address and CNPJ written by insertClient make up the header, with the page number
    // on the name line.
    EXPECT_TRUE(lines.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA Página: 1"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("CNPJ: 12.345.678/0001-90"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DATA/HORA DA GERAÇÃO: 10/02/2016 14:35:07"))) << text.toStdString();
    // The footer carries today's date and the default supplier name. The time is matched only as
    // digits because it is the moment of printing.
    const QRegularExpression footer(QStringLiteral("^Data: %1 Suporte DUDOD Hora: \\d\\d:\\d\\d:\\d\\d$")
                                        .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(lines.filter(footer).size(), 1) << text.toStdString();
    // Index 3 puts the title right after the three client lines.
    EXPECT_EQ(lines.indexOf(QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS")), 3) << "title below the client";
}

TEST_F(ErrorLogReport, EveryPageRepeatsTheHeaderWithItsNumber)
{
    insertClient();
    std::vector<Problema> muitos;
    // Problema holds pointers, so the descriptions are kept in their own vector, filled completely
    // before any pointer into it is taken.
    std::vector<QByteArray> descricoes;
    for (int i = 1; i <= 60; ++i)
        descricoes.push_back(QStringLiteral("Empenho %1 sem credor.").arg(i).toUtf8());
    for (int i = 0; i < 60; ++i)
        muitos.push_back({"ERRO", "EMP0116.TXT", "Credor", i + 1, descricoes[static_cast<size_t>(i)].constData(),
                          "Contas > Cadastros > Credores"});
    writeLog(muitos);

    app::ImprimirLogErros(m_prompter, m_capture.show());

    ASSERT_EQ(m_capture.count(), 1);
    const QStringList pages = pdfPages(m_capture.lastPath());
    ASSERT_GE(pages.size(), 2);
    // Each page is checked on its own, so its header must carry its own number, p + 1.
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QStringList lines = pdfLines({pages[p]});
        EXPECT_TRUE(lines.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA Página: %1").arg(p + 1)))
            << "page " << p + 1;
        EXPECT_TRUE(lines.contains(QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"))) << "page " << p + 1;
    }
    const QStringList all = pdfLines(pages);
    // All sixty problems must appear across the pages, with none lost at a page break.
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^Problema: Empenho \\d+ sem credor\\.$"))).size(), 60);
}

TEST_F(ErrorLogReport, NothingToPrintWithoutRows)
{
    const struct
    {
        const char* name;
        bool writeFile;
    } cases[] = {{"no log file", false}, {"log file without rows", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes any log left by the previous case so that the first case really has no file.
        QFile::remove(m_program + QStringLiteral("LOG_ERROS.XML"));
        if (c.writeFile)
            writeLog({});
        // Cleared so the count below covers this case alone.
        m_prompter.clear();

        app::ImprimirLogErros(m_prompter, m_capture.show());

        EXPECT_EQ(m_capture.count(), 0);
        ASSERT_EQ(m_prompter.count(), 1u);
        // No report is produced, and a single message with only an Ok button says there is nothing
        // to print.
        EXPECT_EQ(m_prompter.last().text, QStringLiteral("Não há registros para Imprimir!!!"));
        EXPECT_EQ(m_prompter.last().buttons, platform::MessageButtons(platform::MessageButton::Ok));
    }
}

TEST_F(ErrorLogReport, TheLogIsFoundWhateverTheCaseOfItsName)
{
    insertClient();
    // Written as "log_erros.xml", it must still be found and printed without any message.
    writeLog(m_problemas, QStringLiteral("log_erros.xml"));

    app::ImprimirLogErros(m_prompter, m_capture.show());

    EXPECT_EQ(m_prompter.count(), 0u);
    EXPECT_EQ(m_capture.count(), 1);
}

TEST_F(ErrorLogReport, ExportedFilesNameTheSupplierAsAuthor)
{
    insertClient();
    writeLog(m_problemas);
    // TearDown resets the supplier name, so this change does not reach other tests.
    app::setSupplierName(QStringLiteral("Fornecedor Exemplo Ltda"));

    app::ImprimirLogErros(m_prompter, m_capture.show());

    ASSERT_EQ(m_capture.count(), 1);
    // The author travels in the file's metadata stream, the creator also in its
    // document information.
    const QString meta =
        reporttest::runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), m_capture.lastPath()});
    // The author is read from the XMP metadata, and the creator is read both there and in the
    // document information dictionary.
    EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>Fornecedor Exemplo Ltda</rdf:li>"))) << meta.toStdString();
    EXPECT_TRUE(meta.contains(QStringLiteral("xmp:CreatorTool=\"Fornecedor Exemplo Ltda\""))) << meta.toStdString();
    const QString info = reporttest::runTool(QStringLiteral("pdfinfo"), {m_capture.lastPath()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Fornecedor Exemplo Ltda\n"))))
        << info.toStdString();
    const QStringList lines = pdfLines(pdfPages(m_capture.lastPath()));
    // The footer names the new supplier exactly once.
    EXPECT_EQ(lines.filter(QStringLiteral(" Fornecedor Exemplo Ltda Hora: ")).size(), 1);
    const app::PrintSettings& settings = m_capture.lastSettings();
    EXPECT_EQ(settings.xlsx.author, QStringLiteral("Fornecedor Exemplo Ltda"));
    // Only the author changes, while PDF/A and the actual-size zoom stay as in the shared
    // settings.
    EXPECT_TRUE(settings.pdf.pdfA);
    EXPECT_EQ(settings.zoom, platform::report::PreviewZoom::Actual);
}
