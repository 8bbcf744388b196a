/*
 * Writes a laid-out report document to an .xlsx workbook with libxlsxwriter. writeXlsx first walks
 * the pages, keeps the exported bands, groups their text cells into rows and collects column
 * positions and widths. It then creates the workbook, sets column widths, writes each cell as a
 * number or a joined string with a cached format, and closes the file. Each number cell records
 * its reference and exact text, and after closing, comNumerosExatos rewrites the sheet's XML
 * inside the zip so the stored numbers are those short exact texts.
 */
#include "platform/report/XlsxExport.h"

#include "platform/Errors.h"
#include "platform/files/Zip.h"
#include "platform/report/Values.h"

#include <QHash>

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace platform::report {

namespace {

constexpr double RowTolerance = 1.0;  // mm
// Column widths in millimetres are divided by this to get the sheet's character units.
constexpr double MmPerCharacter = 1.9; // width of a digit of the sheet's default font

bool exported(const PlacedBand& band, const Page& page, bool everyPageBand)
{
    if (everyPageBand)
        return true;
    if (band.repeated)
        return false;
    switch (band.kind) {
    case BandKind::PageFooter:
        return false;
    case BandKind::PageHeader:
        return page.number == 1;
    default:
        return true;
    }
}

long columnKey(double leftMm)
{
    // Lefts that round to the same whole millimetre share a column: 19.8 and 20.3 both give 20,
    // while 20.4 and 20.6 give 20 and 21.
    return std::lround(leftMm);
}

// A cell's number: the double nearest to the value's exact decimal (an
// amount 8.830,64 is the double nearest to 8830.64, never a sum's or a
// division's neighbour of it) and the shortest text that reads back as that
// double ("8830.64"), which the sheet stores.
struct NumeroCelula
{
    double valor = 0.0;
    QByteArray texto;
};

NumeroCelula numeroCelula(const QVariant& value)
{
    NumeroCelula n;
    const std::optional<Decimal> d = toDecimal(value);
    if (!d) {
        n.valor = toDouble(value);
    } else {
        // The decimal's text with the comma swapped for a point, e.g. "8830,64" becomes "8830.64",
        // which from_chars reads to the nearest double.
        const QByteArray decimal =
            d->toString(static_cast<int>(d->fractionDigits().size())).replace(u',', u'.').toLatin1();
        const auto r = std::from_chars(decimal.constData(), decimal.constData() + decimal.size(), n.valor);
        if (r.ec != std::errc())
            n.valor = toDouble(value);
    }
    // Plain decimals as a user reads them ("0.0001", not "1e-04"); the
    // exponent form only for a number too long for that.
    char texto[64];
    // to_chars without a precision gives the shortest text that reads back to the same double. A
    // fixed form over 64 characters, as for 1e100, fails and falls back to the general form.
    auto r = std::to_chars(texto, texto + sizeof texto, n.valor, std::chars_format::fixed);
    if (r.ec != std::errc())
        r = std::to_chars(texto, texto + sizeof texto, n.valor);
    n.texto = QByteArray(texto, static_cast<qsizetype>(r.ptr - texto));
    return n;
}

// The library writes every number with 16 significant digits, so 8830.64
// would be stored as 8830.639999999999: the number cells of the written sheet
// get their exact texts back, by cell reference.
QByteArray comNumerosExatos(const QByteArray& xml, const QHash<QByteArray, QByteArray>& numeros)
{
    static const QByteArray inicioCelula = "<c r=\"";
    static const QByteArray inicioValor = "<v>";
    static const QByteArray fimValor = "</v>";
    QByteArray out;
    out.reserve(xml.size());
    qsizetype pos = 0;
    for (;;) {
        // Each "<c r=\"" opens a cell: the reference runs to the next quote, and the start tag
        // ends at the following '>'.
        const qsizetype c = xml.indexOf(inicioCelula, pos);
        if (c < 0)
            break;
        const qsizetype ref = c + inicioCelula.size();
        const qsizetype fimRef = xml.indexOf('"', ref);
        const qsizetype fimTag = fimRef < 0 ? -1 : xml.indexOf('>', fimRef);
        if (fimTag < 0)
            break;
        const auto numero = numeros.constFind(xml.mid(ref, fimRef - ref));
        const qsizetype valor = fimTag + 1;
        const qsizetype fim = xml.indexOf(fimValor, valor);
        // Only a listed cell whose start tag is directly followed by <v> gets its value replaced.
        // Everything up to and including <v> is copied, then the exact text, and copying resumes
        // at </v>; e.g. <v>8830.639999999999</v> becomes <v>8830.64</v>.
        if (numero != numeros.constEnd() && xml.mid(valor, inicioValor.size()) == inicioValor && fim > valor) {
            out += xml.mid(pos, valor + inicioValor.size() - pos);
            out += *numero;
            pos = fim;
        } else {
            // Other cells are copied up to the end of their start tag, and the scan moves on from
            // there.
            out += xml.mid(pos, valor - pos);
            pos = valor;
        }
    }
    out += xml.mid(pos);
    return out;
}

// libxlsxwriter keeps the workbook and frees it when closed.
class Workbook
{
public:
    explicit Workbook(const QString& path) : m_book(workbook_new(path.toUtf8().constData())) {}
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    // Closes the workbook if close() was not called, so an exception thrown while writing still
    // frees the library's workbook.
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        // The pointer is cleared before closing, so the destructor never closes it a second time.
        lxw_workbook* book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }

private:
    lxw_workbook* m_book;
};

} // namespace

void writeXlsx(const Document& document, const QString& path, const XlsxOptions& options)
{
    // Rows: the cells of each exported band, clustered by their tops.
    std::vector<std::vector<const Cell*>> rows;
    std::set<long> columnSet;
    std::map<long, double> columnWidth;
    for (const Page& page : document.pages) {
        for (const PlacedBand& band : page.bands) {
            if (!exported(band, page, options.everyPageBand))
                continue;
            std::vector<const Cell*> cells;
            for (const DrawItem& item : band.items) {
                const auto* run = std::get_if<TextRun>(&item);
                if (run && run->cell && (!run->cell->text.isEmpty() || run->cell->number.isValid()))
                    cells.push_back(&*run->cell);
            }
            // The stable sort keeps the band's item order among cells with the same top.
            std::stable_sort(cells.begin(), cells.end(),
                             [](const Cell* a, const Cell* b) { return a->rect.top() < b->rect.top(); });
            double rowTop = 0.0;
            for (size_t i = 0; i < cells.size(); ++i) {
                const Cell* cell = cells[i];
                // A cell starts a new row when its top lies more than RowTolerance below the row's
                // first top, not below the previous cell's. Tops 10.0, 10.8 and 11.5 give rows
                // {10.0, 10.8} and {11.5}. Each band starts a new row.
                if (i == 0 || cell->rect.top() > rowTop + RowTolerance) {
                    rows.emplace_back();
                    rowTop = cell->rect.top();
                }
                rows.back().push_back(cell);
                const long key = columnKey(cell->rect.left());
                columnSet.insert(key);
                // The widest cell at each left is kept; only the last column uses it.
                columnWidth[key] = std::max(columnWidth[key], cell->rect.width());
            }
        }
    }
    const std::vector<long> columns(columnSet.begin(), columnSet.end());
    auto columnOf = [&](const Cell* cell) {
        return static_cast<lxw_col_t>(std::lower_bound(columns.begin(), columns.end(), columnKey(cell->rect.left())) -
                                      columns.begin());
    };

    Workbook book(path);
    if (!book.get())
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    // The library copies the properties; its structure just lacks const.
    QByteArray author = options.author.toUtf8();
    QByteArray title = (options.title.isEmpty() ? document.title : options.title).toUtf8();
    lxw_doc_properties properties{};
    properties.author = author.data();
    properties.title = title.data();
    workbook_set_properties(book.get(), &properties);
    // Sheet names are limited to 31 characters. An empty name passes null, so the library picks
    // its default.
    const QByteArray sheetName = options.sheetName.left(31).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetName.isEmpty() ? nullptr : sheetName.constData());

    for (size_t c = 0; c < columns.size(); ++c) {
        // A column is as wide as the gap to the next column's left, and the last column as its
        // widest cell, with at least 2 characters. Lefts 10 and 48 give 38 mm, which is 20
        // characters.
        const double nextLeft = c + 1 < columns.size() ? static_cast<double>(columns[c + 1] - columns[c]) : 0.0;
        const double widthMm = std::max(nextLeft, c + 1 < columns.size() ? 0.0 : columnWidth[columns[c]]);
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             std::max(2.0, widthMm / MmPerCharacter), nullptr);
    }

    QHash<QString, lxw_format*> formats;
    auto formatFor = [&](const Cell& cell, bool number) {
        // Formats are shared by bold, alignment, number flag and number format, so the workbook
        // gets one format per distinct combination.
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(cell.bold)
                                .arg(static_cast<int>(cell.align))
                                .arg(number)
                                .arg(number ? cell.numberFormat : QString());
        auto it = formats.find(key);
        if (it != formats.end())
            return *it;
        lxw_format* format = workbook_add_format(book.get());
        if (cell.bold)
            format_set_bold(format);
        if (cell.align == HAlign::Right)
            format_set_align(format, LXW_ALIGN_RIGHT);
        else if (cell.align == HAlign::Center)
            format_set_align(format, LXW_ALIGN_CENTER);
        if (number && !cell.numberFormat.isEmpty())
            format_set_num_format(format, cell.numberFormat.toUtf8().constData());
        formats.insert(key, format);
        return format;
    };

    QHash<QByteArray, QByteArray> numeros;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Two texts that fall in one column share the cell.
        std::map<lxw_col_t, std::vector<const Cell*>> byColumn;
        for (const Cell* cell : rows[r])
            byColumn[columnOf(cell)].push_back(cell);
        const auto row = static_cast<lxw_row_t>(r);
        for (const auto& [column, cells] : byColumn) {
            // A column holds a number only when it has a single cell with a valid number; a number
            // that shares its column is written with the others as text.
            if (cells.size() == 1 && cells.front()->number.isValid()) {
                const Cell& cell = *cells.front();
                const NumeroCelula numero = numeroCelula(cell.number);
                worksheet_write_number(sheet, row, column, numero.valor, formatFor(cell, true));
                // The cell reference, such as "B3", is the key comNumerosExatos looks up in the
                // sheet XML.
                char referencia[LXW_MAX_CELL_NAME_LENGTH];
                lxw_rowcol_to_cell(referencia, row, column);
                numeros.insert(QByteArray(referencia), numero.texto);
                continue;
            }
            QStringList parts;
            for (const Cell* cell : cells)
                parts << cell->text;
            // Texts that fall in one column are joined with a space and take the first cell's
            // format.
            worksheet_write_string(sheet, row, column, parts.join(u' ').toUtf8().constData(),
                                   formatFor(*cells.front(), false));
        }
    }
    if (book.close() != LXW_NO_ERROR)
        throw FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    if (!numeros.isEmpty())
        rewriteZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"),
                        [&numeros](const QByteArray& xml) { return comNumerosExatos(xml, numeros); });
}

} // namespace platform::report
