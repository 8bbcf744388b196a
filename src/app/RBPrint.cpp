/*
 * Keeps the supplier name for the whole process and builds the shared print settings from it. It
 * then lays reports out and passes the pages to a show function the caller supplies. RBPrint
 * suspends the controls of a main dataset that has rows for the whole layout, using a scope guard,
 * so the controls resume even when the layout throws. printWithOwnSettings skips that suspension
 * and uses settings with page-width zoom and plain PDF.
 */
#include "app/RBPrint.h"

#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

namespace app {

namespace {

// A function-local static, so the name exists on first use. It starts empty, and supplierName
// reads an empty name as the default.
QString& supplierSetting()
{
    static QString name;
    return name;
}

// Resumes the dataset's controls however the print ends.
class ControlsSuspended
{
public:
    explicit ControlsSuspended(platform::ClientDataSet* dataSet) : m_dataSet(dataSet)
    {
        if (m_dataSet)
            m_dataSet->disableControls();
    }
    ~ControlsSuspended()
    {
        if (m_dataSet)
            m_dataSet->enableControls();
    }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    platform::ClientDataSet* m_dataSet;
};

// Returns null, and so nothing is suspended, when the source is not backed by a ClientDataSet or
// when that dataset is closed or empty.
platform::ClientDataSet* datasetWithRows(platform::report::DataSource* source)
{
    auto* pipeline = dynamic_cast<platform::report::ClientDataSetSource*>(source);
    if (!pipeline)
        return nullptr;
    platform::ClientDataSet& dataSet = pipeline->dataSet();
    return dataSet.isActive() && !dataSet.isEmpty() ? &dataSet : nullptr;
}

} // namespace

QString supplierName()
{
    const QString& name = supplierSetting();
    return name.isEmpty() ? QStringLiteral("Suporte DUDOD") : name;
}

void setSupplierName(const QString& name)
{
    supplierSetting() = name;
}

PrintSettings printSettings()
{
    PrintSettings settings;
    const QString supplier = supplierName();
    settings.pdf.author = supplier;
    settings.pdf.creator = supplier;
    settings.pdf.pdfA = true;
    settings.xlsx.author = supplier;
    return settings;
}

void RBPrint(platform::report::Report& report, const ShowReport& show)
{
    // Built before the layout so that its destructor re-enables the controls after the layout,
    // both on a normal return and when layoutReport throws.
    ControlsSuspended suspended(datasetWithRows(report.mainSource()));
    const PrintSettings settings = printSettings();
    report.previewZoom = settings.zoom;
    platform::report::Document document = platform::report::layoutReport(report);
    if (show)
        show(std::move(document), settings);
}

PrintSettings ownPrintSettings()
{
    PrintSettings settings = printSettings();
    settings.zoom = platform::report::PreviewZoom::PageWidth;
    settings.pdf.pdfA = false;
    return settings;
}

void printWithOwnSettings(platform::report::Report& report, const ShowReport& show)
{
    const PrintSettings settings = ownPrintSettings();
    report.previewZoom = settings.zoom;
    platform::report::Document document = platform::report::layoutReport(report);
    if (show)
        show(std::move(document), settings);
}

} // namespace app
