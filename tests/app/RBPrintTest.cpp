// The print service: shared settings, the dataset's controls while a report
// walks it, and the in-memory dataset as a report pipeline.
#include "app/RBPrint.h"

#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Report.h"

#include <QDate>
#include <gtest/gtest.h>

using platform::ClientDataSet;
using platform::DataSetEvent;
using platform::FieldType;
using platform::report::ClientDataSetSource;
using platform::report::Document;
using platform::report::Report;
using platform::report::TextRun;

namespace {

// Contas: NOME (text), VALOR (integer), DATA; three rows unless told otherwise.
void fill(ClientDataSet& ds, int rows = 3)
{
    // The field order matches the values passed to appendRecord. rows may be at most three, the
    // size of nomes, and row i = 1 traces to BANCO, 20 and 2 January 2016.
    ds.fieldDefs().add(QStringLiteral("NOME"), FieldType::String, 20);
    ds.fieldDefs().add(QStringLiteral("VALOR"), FieldType::Integer);
    ds.fieldDefs().add(QStringLiteral("DATA"), FieldType::Date);
    ds.createDataSet();
    const char* nomes[] = {"CAIXA", "BANCO", "APLICACAO"};
    for (int i = 0; i < rows; ++i)
        ds.appendRecord({QString::fromLatin1(nomes[i]), (i + 1) * 10, QDate(2016, 1, i + 1)});
}

// A report with the title "Contas", a detail line of NOME and VALOR, and
// DATA of the source "cabecalho" in the page header when one is given.
std::unique_ptr<Report> contas(ClientDataSetSource& main, ClientDataSetSource* cabecalho = nullptr)
{
    auto report = std::make_unique<Report>();
    // Fields are named in lower case ("nome") against the dataset's NOME, so the source must match
    // names without regard to case.
    report->setMainSource(&main);
    report->pageHeader().height = 6;
    report->pageHeader().addLabel({0, 0, 40, 5}, QStringLiteral("Contas"));
    if (cabecalho) {
        report->addSource(QStringLiteral("cabecalho"), cabecalho);
        // The header field names both a source and a field, so one report reads a second dataset
        // besides the main one.
        report->pageHeader().addField({50, 0, 60, 5}, {QStringLiteral("cabecalho"), QStringLiteral("nome")});
    }
    report->detail().height = 5;
    report->detail().addField({0, 0, 40, 5}, QStringLiteral("nome"));
    report->detail().addField({50, 0, 30, 5}, QStringLiteral("VALOR"));
    return report;
}

// Only TextRun items are kept, page by page and band by band. The expected lists therefore follow
// the layout: the header's title first, then each detail row's NOME and VALOR.
QStringList texts(const Document& document)
{
    QStringList out;
    for (const auto& page : document.pages)
        for (const auto& band : page.bands)
            for (const auto& item : band.items)
                if (const auto* run = std::get_if<TextRun>(&item))
                    out << run->text;
    return out;
}

} // namespace

TEST(RBPrint, SharedSettingsNameTheSupplierAndShowPagesAtActualSize)
{
    // This copy is taken before the supplier changes, so it holds the defaults for the checks that
    // follow.
    const app::PrintSettings standard = app::printSettings();
    EXPECT_EQ(app::supplierName(), QStringLiteral("Suporte DUDOD"));
    EXPECT_EQ(standard.pdf.author, QStringLiteral("Suporte DUDOD"));
    EXPECT_EQ(standard.pdf.creator, QStringLiteral("Suporte DUDOD"));
    EXPECT_EQ(standard.xlsx.author, QStringLiteral("Suporte DUDOD"));
    EXPECT_TRUE(standard.pdf.pdfA);
    EXPECT_TRUE(standard.openSpreadsheetAfterExport);
    EXPECT_EQ(standard.zoom, platform::report::PreviewZoom::Actual);

    // Changing the supplier name updates the PDF and spreadsheet authors of the shared settings.
    // An empty name brings the default back, which also restores the shared state for other tests.
    app::setSupplierName(QStringLiteral("Outro Fornecedor"));
    EXPECT_EQ(app::printSettings().pdf.author, QStringLiteral("Outro Fornecedor"));
    EXPECT_EQ(app::printSettings().xlsx.author, QStringLiteral("Outro Fornecedor"));
    app::setSupplierName(QString());
    EXPECT_EQ(app::supplierName(), QStringLiteral("Suporte DUDOD"));
}

TEST(RBPrint, TheDatasetsControlsRestWhileTheReportWalksIt)
{
    ClientDataSet ds(QStringLiteral("CdsRelatorio"));
    fill(ds);
    int events = 0;
    ds.addListener([&](DataSetEvent) { ++events; });
    ClientDataSetSource source(ds);
    auto report = contas(source);
    // The report asks for page width, yet the shown document carries Actual, because the shared
    // settings' zoom wins over the report's own.
    report->previewZoom = platform::report::PreviewZoom::PageWidth;

    bool disabledWhileShown = false;
    // Starting at -1 tells a callback that never ran apart from one that heard no events.
    int eventsWhileShown = -1;
    int shown = 0;
    app::RBPrint(*report, [&](Document document, const app::PrintSettings&) {
        ++shown;
        disabledWhileShown = ds.controlsDisabled();
        eventsWhileShown = events;
        EXPECT_EQ(document.previewZoom, platform::report::PreviewZoom::Actual);
        EXPECT_EQ(texts(document), (QStringList{"Contas", "CAIXA", "10", "BANCO", "20", "APLICACAO", "30"}));
    });

    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(disabledWhileShown);
    // While the report walks the rows, the dataset's controls are disabled and listeners hear
    // nothing. After the print they are enabled again and hear exactly one refresh.
    EXPECT_EQ(eventsWhileShown, 0) << "a bound grid heard the report's walk";
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_EQ(events, 1) << "one refresh once the print is over";
}

TEST(RBPrint, ControlsComeBackWhenTheLayoutFails)
{
    ClientDataSet ds(QStringLiteral("CdsRelatorio"));
    fill(ds);
    ClientDataSetSource source(ds);
    auto report = contas(source);
    // A detail field the dataset lacks makes the layout throw platform::Error before anything is
    // shown. The controls must come back even on that path.
    report->detail().addField({90, 0, 30, 5}, QStringLiteral("CAMPO_QUE_NAO_HA"));

    EXPECT_THROW(app::RBPrint(*report, [](Document, const app::PrintSettings&) { FAIL() << "nothing to show"; }),
                 platform::Error);
    EXPECT_FALSE(ds.controlsDisabled());
}

TEST(RBPrint, AReportWithoutRowsPrintsBlank)
{
    const struct
    {
        const char* name;
        bool open;
    } cases[] = {{"empty dataset", true}, {"closed dataset", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClientDataSet ds(QStringLiteral("CdsRelatorio"));
        fill(ds, 0);
        if (!c.open)
            ds.close();
        ClientDataSetSource source(ds);
        auto report = contas(source);
        // Starting at true means the check passes only if the callback ran and saw the controls
        // enabled.
        bool disabled = true;
        int pages = 0;
        QStringList printed;
        app::RBPrint(*report, [&](Document document, const app::PrintSettings&) {
            disabled = ds.controlsDisabled();
            pages = static_cast<int>(document.pages.size());
            printed = texts(document);
        });
        EXPECT_FALSE(disabled);
        // Both the empty and the closed dataset give a single page carrying only the page header's
        // title.
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(printed, QStringList{"Contas"});
    }
}

TEST(RBPrint, OwnSettingsOpenAtPageWidthWithAPlainPdfAndPrintBlankWithoutRows)
{
    ClientDataSet ds(QStringLiteral("CdsRel"));
    fill(ds, 0);
    ClientDataSetSource source(ds);
    auto report = contas(source);
    Document shown;
    app::PrintSettings settings;
    // printWithOwnSettings hands the callback its own settings: page width and a PDF that is not
    // PDF/A, yet still the current supplier as author.
    app::printWithOwnSettings(*report, [&](Document document, const app::PrintSettings& s) {
        shown = std::move(document);
        settings = s;
    });
    EXPECT_EQ(settings.zoom, platform::report::PreviewZoom::PageWidth);
    EXPECT_EQ(shown.previewZoom, platform::report::PreviewZoom::PageWidth);
    EXPECT_FALSE(settings.pdf.pdfA);
    EXPECT_EQ(settings.pdf.author, app::supplierName());
    EXPECT_EQ(shown.pages.size(), 1u);
    EXPECT_EQ(texts(shown), QStringList{"Contas"});
    // The print service's own settings stay as they were.
    EXPECT_EQ(app::printSettings().zoom, platform::report::PreviewZoom::Actual);
    EXPECT_TRUE(app::printSettings().pdf.pdfA);
}

TEST(ClientDataSetSource, WalksTheDatasetInItsOrderAndFilter)
{
    ClientDataSet ds(QStringLiteral("CdsRelatorio"));
    fill(ds);
    // With NOME as index and VALOR > 10 as filter, the rows are BANCO (20) and APLICACAO (30),
    // read in name order. The second walk shows that first() rewinds the source.
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    ds.setFilter(QStringLiteral("VALOR > 10"));
    ds.setFiltered(true);
    ClientDataSetSource source(ds);

    QStringList seen;
    for (int walk = 0; walk < 2; ++walk)
        for (source.first(); !source.eof(); source.next())
            seen << source.value(QStringLiteral("nome")).toString() + u'=' + source.displayText(QStringLiteral("DATA"));
    // displayText formats DATA as day/month/year, so 3 January 2016 reads 03/01/2016.
    EXPECT_EQ(seen,
              (QStringList{"APLICACAO=03/01/2016", "BANCO=02/01/2016", "APLICACAO=03/01/2016", "BANCO=02/01/2016"}));
    // Field lookup ignores case, and an unknown field gives an invalid QVariant instead of
    // throwing.
    EXPECT_TRUE(source.hasField(QStringLiteral("Valor")));
    EXPECT_FALSE(source.hasField(QStringLiteral("SALDO")));
    EXPECT_FALSE(source.value(QStringLiteral("SALDO")).isValid());
}

TEST(ClientDataSetSource, ARowBeingInsertedReadsAsTheCurrentRow)
{
    ClientDataSet cabecalho(QStringLiteral("Cabecalho"));
    cabecalho.fieldDefs().add(QStringLiteral("NOME"), FieldType::String, 255);
    cabecalho.createDataSet();
    // append() without a post leaves the header row in insert state. The source must read that
    // pending row, so its NOME appears in the page header.
    cabecalho.append();
    cabecalho.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("CÂMARA MUNICIPAL"));
    ClientDataSet contasDs(QStringLiteral("CdsRelatorio"));
    fill(contasDs, 1);
    ClientDataSetSource main(contasDs);
    ClientDataSetSource header(cabecalho);
    auto report = contas(main, &header);

    QStringList printed;
    app::RBPrint(*report, [&](Document document, const app::PrintSettings&) { printed = texts(document); });
    EXPECT_EQ(printed, (QStringList{"Contas", "CÂMARA MUNICIPAL", "CAIXA", "10"}));
}

TEST(ClientDataSetSource, AClosedDatasetHasItsDefinedFieldsAndNoRows)
{
    ClientDataSet logo(QStringLiteral("CdsLogo"));
    logo.fieldDefs().add(QStringLiteral("LOGO"), FieldType::Blob);
    ClientDataSetSource source(logo);
    // A dataset that was never opened still answers for its defined fields, but it has no rows and
    // no values.
    source.first();
    EXPECT_TRUE(source.eof());
    EXPECT_TRUE(source.hasField(QStringLiteral("logo")));
    EXPECT_FALSE(source.value(QStringLiteral("LOGO")).isValid());
}
