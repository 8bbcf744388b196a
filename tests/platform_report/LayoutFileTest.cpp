// Layout files: a layout written and read back lays out the same pages, a
// loaded layout takes the built-in one's sources and callbacks by name, and a
// broken file says what is wrong where.
#include "ReportTestSupport.h"

#include "platform/Errors.h"
#include "platform/report/Layout.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"

#include <QFile>
#include <QTemporaryDir>

using namespace platform::report;

namespace {

// Collects every non-empty run as "element=text", in run order. A text that moves to a differently
// named element then changes the list, not just the text.
QStringList texts(const Document& doc)
{
    QStringList out;
    for (const auto& r : reporttest::textRuns(doc))
        if (!r.run.text.isEmpty())
            out << r.run.element + u'=' + r.run.text;
    return out;
}

// A layout with every kind of element, a group and a sub-report.
void montaExemplo(Report& r, MemoryTable& linhas, MemoryTable& filhos, MemoryTable& cabecalho)
{
    r.documentTitle = QStringLiteral("Exemplo");
    r.page = PageSetup::letter(Orientation::Landscape);
    r.page.marginsMm = QMarginsF(12, 8, 12, 8);
    r.previewZoom = PreviewZoom::PageWidth;
    r.setMainSource(&linhas);
    r.addSource(QStringLiteral("Cabecalho"), &cabecalho);
    Band& topo = r.pageHeader();
    topo.height = 12;
    // The label holds double quotes, so the JSON writer must escape them. The callback test later
    // edits the JSON by matching that escaped form.
    auto& titulo = topo.addLabel(QRectF(0, 0, 150, 5), QStringLiteral("TÍTULO \"com aspas\""));
    titulo.name = QStringLiteral("PpTitulo1");
    titulo.font.bold = true;
    titulo.font.pointSize = 11;
    titulo.align = HAlign::Center;
    auto& entidade = topo.addField(QRectF(0, 6, 150, 5), FieldRef(QStringLiteral("Cabecalho"), QStringLiteral("NOME")));
    entidade.name = QStringLiteral("Entidade");
    entidade.color = QColor(0, 0, 128);
    topo.addLine(QRectF(0, 11.5, 200, 0.2), LinePosition::Bottom).style = LineStyle::Dash;
    Group& g = r.addGroup(QStringLiteral("GRUPO"), FieldRef(QStringLiteral("GRUPO")));
    g.keepTogether = true;
    g.header().height = 5;
    g.header().addField(QRectF(0, 0, 40, 5), FieldRef(QStringLiteral("GRUPO"))).name = QStringLiteral("CabGrupo");
    g.footer().height = 5;
    auto& soma = g.footer().addSum(QRectF(100, 0, 30, 5), FieldRef(QStringLiteral("VALOR")), QStringLiteral("#,0.00"));
    soma.name = QStringLiteral("SomaGrupo");
    Band& d = r.detail();
    d.height = 5;
    auto& quadro = d.addRect(QRectF(0, 0, 200, 5));
    quadro.name = QStringLiteral("PpQuadro");
    quadro.pen = QColor();
    // The frame stretches with the band, so the long name in the first row, which wraps in the
    // memo, also changes the frame's height in the round-trip comparison.
    quadro.stretchWithBand = true;
    auto& memo = d.addFieldMemo(QRectF(0, 0, 60, 5), FieldRef(QStringLiteral("NOME")), true);
    memo.name = QStringLiteral("NOME");
    auto& valor = d.addField(QRectF(100, 0, 30, 5), FieldRef(QStringLiteral("VALOR")), QStringLiteral("#,0.00"));
    valor.name = QStringLiteral("VALOR");
    valor.align = HAlign::Right;
    valor.blankWhenZero = true;
    // The sub-report starts with zero height and is linked to the outer rows through GRUPO on both
    // sides. Its own main source and detail band are set through sub.report below.
    auto& sub = d.addSubReport(QRectF(140, 0, 60, 0), QStringLiteral("Filhos"));
    sub.masterField = QStringLiteral("GRUPO");
    sub.childField = QStringLiteral("GRUPO");
    sub.report->setMainSource(&filhos);
    sub.report->detail().height = 4;
    sub.report->detail().addField(QRectF(0, 0, 60, 4), FieldRef(QStringLiteral("ITEM"))).name = QStringLiteral("ITEM");
    Band& fim = r.summary();
    fim.height = 20;
    Region& regiao = fim.addRegion(QRectF(0, 5, 60, 12), QStringLiteral("PpRegionESQ"));
    regiao.border = Qt::black;
    regiao.addLabel(QRectF(0, 0, 60, 4), QStringLiteral("ASSINATURA")).name = QStringLiteral("NomeESQ");
    auto& pagina = r.pageFooter().addVariable(QRectF(150, 0, 50, 4), SystemVariable::PageNofM);
    pagina.name = QStringLiteral("Pagina");
    r.pageFooter().height = 5;
    r.pageFooter().printOnFirstPage = true;
}

// Each Report is given the addresses of these tables, and they are read only when layoutReport
// runs. A Dados must therefore be declared before the Reports that use it and outlive them.
struct Dados
{
    MemoryTable linhas{{"GRUPO", "NOME", "VALOR"}};
    MemoryTable filhos{{"GRUPO", "ITEM"}};
    MemoryTable cabecalho{{"NOME"}};
    Dados()
    {
        // The first row's name is long enough to wrap in the memo. The second row's VALOR of 0 is
        // what blankWhenZero and the hiding callback of the later test act on.
        linhas.appendRow({"A", "primeira linha com um nome longo que quebra em duas ou mais linhas no memo", 10.5});
        linhas.appendRow({"A", "segunda", 0});
        linhas.appendRow({"B", "terceira", 2});
        filhos.appendRow({"A", "filho a1"});
        filhos.appendRow({"B", "filho b1"});
        cabecalho.appendRow({"PREFEITURA MUNICIPAL"});
    }
};

TEST(LayoutFile, WrittenAndReadBackLaysOutTheSamePages)
{
    Dados dados;
    Report embutido;
    montaExemplo(embutido, dados.linhas, dados.filhos, dados.cabecalho);
    // These bytes are the baseline: a layout read back from them must write the same bytes again.
    const QByteArray json = layoutToJson(embutido);

    Report lido;
    layoutFromJson(lido, json);
    // This comparison runs before adoptCode, so it covers only what the file itself carries. Equal
    // bytes show that nothing the writer emits is lost by the reader.
    EXPECT_EQ(layoutToJson(lido), json);
    adoptCode(lido, embutido);
    EXPECT_EQ(lido.page.sizeMm(), embutido.page.sizeMm());
    EXPECT_EQ(lido.previewZoom, PreviewZoom::PageWidth);

    const Document a = layoutReport(embutido);
    const Document b = layoutReport(lido);
    // Comparing element=text lists checks both what prints and which element prints it. The page
    // count is asserted separately because the text lists alone would not catch different page
    // breaks.
    EXPECT_EQ(texts(b), texts(a));
    ASSERT_EQ(a.pages.size(), b.pages.size());
    EXPECT_TRUE(texts(b).contains(QStringLiteral("ITEM=filho b1")));
    EXPECT_TRUE(texts(b).contains(QStringLiteral("Entidade=PREFEITURA MUNICIPAL")));
}

// The footer of an only page survives the file: written only when set.
TEST(LayoutFile, TheFooterOfAnOnlyPageIsKept)
{
    Report r;
    r.pageFooter().height = 10;
    r.pageFooter().printOnFirstPage = false;
    r.pageFooter().printOnOnlyPage = true;
    Report lido;
    layoutFromJson(lido, layoutToJson(r));
    EXPECT_FALSE(lido.pageFooter().printOnFirstPage);
    EXPECT_TRUE(lido.pageFooter().printOnOnlyPage);
    // A default report's JSON lacks the key, which covers the other half of the rule.
    EXPECT_FALSE(layoutToJson(Report()).contains("printOnOnlyPage"));
}

TEST(LayoutFile, ALoadedLayoutTakesTheBuiltInCallbacksByName)
{
    Dados dados;
    Report embutido;
    montaExemplo(embutido, dados.linhas, dados.filhos, dados.cabecalho);
    // Both callbacks are set on the built-in report only, so their effect on the loaded one proves
    // adoptCode copied them by name. The element callback makes names uppercase. The band callback
    // reads VALOR from the row, not from the element.
    embutido.find<TextElement>(QStringLiteral("NOME"))->beforePrint = [](PrintContext& ctx) {
        ctx.text = ctx.text.toUpper();
    };
    embutido.detail().beforePrint = [](PrintContext& ctx) {
        ctx.band()->visible = ctx.value(QStringLiteral("VALOR")).toDouble() != 0.0;
    };
    // A user's file: another title, the name's memo moved, the value left out.
    QByteArray json = layoutToJson(embutido);
    // "\\\"" in the C++ literal is a backslash and a quote, the form the writer gives the quoted
    // title. If the writer escaped it differently, replace would change nothing and the title
    // check would fail.
    json.replace("TÍTULO \\\"com aspas\\\"", "OUTRO TÍTULO");
    Report lido;
    layoutFromJson(lido, json);
    auto* valor = lido.find<TextElement>(QStringLiteral("VALOR"));
    ASSERT_NE(valor, nullptr);
    // The element is hidden before adoptCode, so the final check also shows that adopting code
    // does not bring the element back.
    valor->visible = false;
    adoptCode(lido, embutido);
    const QStringList t = texts(layoutReport(lido));
    EXPECT_TRUE(t.contains(QStringLiteral("PpTitulo1=OUTRO TÍTULO"))) << t.join(u'|').toStdString();
    // "terceira" (VALOR 2) prints uppercased, while "segunda" (VALOR 0) is hidden by the band
    // callback even though its VALOR element is invisible, because the callback reads the row's
    // value.
    EXPECT_TRUE(t.contains(QStringLiteral("NOME=TERCEIRA")));
    EXPECT_FALSE(t.contains(QStringLiteral("NOME=SEGUNDA")));
    EXPECT_FALSE(t.join(u'|').contains(QStringLiteral("VALOR=")));
}

// Each case pairs a malformed file with a fragment that the error message must contain. The
// fragments name the failing path, such as bands.detail.elements[0].rect, with zero-based indexes.
TEST(LayoutFile, ABrokenFileSaysWhatIsWrongAndWhere)
{
    const struct
    {
        const char* json;
        const char* falta;
    } casos[] = {
        {"{\"format\": \"qv-report-layout\", ", "JSON inválido na posição"},
        {"[1, 2]", "não é um layout"},
        {"{\"format\": \"outro\", \"version\": 1}", "\"format\" deve ser \"qv-report-layout\""},
        {"{\"format\": \"qv-report-layout\", \"version\": 2, \"page\": {\"paper\": [210, 297]}}", "versão"},
        {"{\"format\": \"qv-report-layout\", \"version\": 1}", "\"page\" deve ser um objeto"},
        {"{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [210]}}",
         "\"page.paper\" deve ser uma lista de 2 números"},
        {"{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [210, 297], "
         "\"orientation\": \"deitada\"}}",
         "\"deitada\" não é um valor de \"page.orientation\""},
        {"{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [210, 297]}, \"bands\": "
         "{\"detail\": {\"elements\": [{\"type\": \"text\", \"rect\": [0, 0, 10]}]}}}",
         "\"bands.detail.elements[0].rect\" deve ser uma lista de 4 números"},
        {"{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [210, 297]}, \"bands\": "
         "{\"summary\": {\"elements\": [{\"type\": \"círculo\", \"rect\": [0, 0, 10, 5]}]}}}",
         "\"círculo\" não é um valor de \"bands.summary.elements[0].type\""},
        {"{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [210, 297]}, \"bands\": "
         "{\"detail\": {\"elements\": [{\"type\": \"text\", \"source\": \"field\", \"rect\": [0, 0, 10, 5]}]}}}",
         "\"bands.detail.elements[0].field\" deve nomear um campo"},
        {"{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [210, 297]}, "
         "\"groups\": [{\"name\": \"G\"}]}",
         "\"groups[0].field\" deve nomear um campo"},
        {"{\"format\": \"qv-report-layout\", \"version\": 1, \"page\": {\"paper\": [210, 297]}, \"bands\": "
         "{\"detail\": {\"height\": \"alta\"}}}",
         "\"bands.detail.height\" deve ser um número"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        Report r;
        try {
            layoutFromJson(r, QByteArray(c.json));
            // Reached only when the call returns normally. An exception of a type other than
            // platform::Error escapes the catch and also fails the test.
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.falta))) << e.message().toStdString();
        }
    }
}

TEST(LayoutFile, TheFileErrorsNameTheFile)
{
    // The directory starts empty, so the first load meets a file that does not exist. The same
    // path is then filled with broken JSON and finally overwritten by saveLayout.
    QTemporaryDir dir;
    const QString ausente = dir.filePath(QStringLiteral("TERMO.LAY"));
    Report r;
    try {
        loadLayout(r, ausente);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        // Both messages must begin with the file's full path, so a caller showing the error can
        // tell which layout failed.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O layout \"") + ausente + QStringLiteral("\" não pôde ser lido")))
            << e.message().toStdString();
    }
    QFile f(ausente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ nada");
    f.close();
    try {
        loadLayout(r, ausente);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O layout \"") + ausente + QStringLiteral("\" é inválido: JSON")))
            << e.message().toStdString();
    }
    Report exemplo;
    exemplo.detail().addLabel(QRectF(0, 0, 10, 5), QStringLiteral("x"));
    saveLayout(exemplo, ausente);
    // Loading into a fresh Report means the count of one element comes only from the saved file.
    Report lido;
    loadLayout(lido, ausente);
    ASSERT_EQ(lido.detail().elements().size(), 1u);
}

} // namespace
