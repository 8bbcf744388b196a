/*
 * Draws and drives the search-window grid: a QTableView over a DataSetTableModel, with its own
 * cell delegate, title header and row-indicator header. The delegate paints cells in the model's
 * colours, replaces the selection with the focus colour and draws marks from the shared image
 * module. The headers paint a raised look, sort arrows and a current-row arrow unless the
 * program's look paints them instead. Title clicks sort the dataset and widen the sorted column.
 * Cell clicks and navigation keys toggle the current row's mark under the CampoCK rules. The image
 * module is built on demand by images() and freed by a grid's destructor.
 */
#include "app/ui/UKLAVDBGridConsulta.h"

#include "app/OrdenaGrid.h"
#include "components/ui/EXPStyle.h"
#include "platform/BgrColor.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace app {

using platform::bgrColor;
using platform::ui::DataSetTableModel;
using platform::ui::MarkKind;
using platform::ui::SortMark;

// Null until images() first runs; reset to null by the grid destructor so that the next images()
// call builds the module again.
TdmBPL* dmBPL = nullptr;

namespace {

// Background of unsorted titles, the two ends of the indicator gradient and the background of
// sorted titles, each turned into a QColor by bgrColor.
constexpr quint32 FixedBgr = 10197760;
constexpr quint32 GradientStartBgr = 8421440;
constexpr quint32 GradientEndBgr = 10987091;
constexpr quint32 MoneyGreenBgr = 0xC0DCC0;
constexpr int ImageSize = 16;
// Room that a sorted title keeps for its mark.
constexpr int SortMarkRoom = 16;

// Every drawing path reaches the image module through this function, so it exists even after a
// grid destructor has freed it.
const TdmBPL& images()
{
    if (!dmBPL)
        dmBPL = new TdmBPL;
    return *dmBPL;
}

// A filled black triangle on a transparent 16 x 16 pixmap. For up, the base runs along y = 10 from
// x 4 to 12 and the apex is at (8, 5); for down, the base is at y = 6 and the apex at (8, 11).
QPixmap arrow(bool up)
{
    QPixmap pm(ImageSize, ImageSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(Qt::black));
    const QPolygon triangle = up ? QPolygon({QPoint(4, 10), QPoint(12, 10), QPoint(8, 5)})
                                 : QPolygon({QPoint(4, 6), QPoint(12, 6), QPoint(8, 11)});
    p.drawPolygon(triangle);
    return pm;
}

// Has the application style draw a check box or radio button, on or off, into a 13 x 13 square
// inset by one pixel. The mark therefore matches the platform's controls rather than a fixed
// bitmap.
QPixmap indicator(QStyle::PrimitiveElement element, bool on)
{
    QPixmap pm(ImageSize, ImageSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QStyleOptionButton opt;
    opt.rect = QRect(1, 1, 13, 13);
    opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    opt.palette = QApplication::palette();
    QApplication::style()->drawPrimitive(element, &opt, &p);
    return pm;
}

// The highlight on top and left, the shadow on bottom and right: the raised
// look of titles and the indicator.
void drawFrame3D(QPainter* p, const QRect& r, const QPalette& palette)
{
    p->setPen(palette.color(QPalette::Light));
    p->drawLine(r.topLeft(), r.topRight());
    p->drawLine(r.topLeft(), r.bottomLeft());
    p->setPen(palette.color(QPalette::Dark));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->drawLine(r.topRight(), r.bottomRight());
}

// ------------------------------------------------------------------ cells

class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(TKLAVDBGridConsulta* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Without an active dataset the cell falls back to the stock painting, because the mark column
    // and the colours need the model's data.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const platform::ClientDataSet* ds = m_grid->dataSet();
        if (!ds || !ds->isActive()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const DataSetTableModel* model = m_grid->dataModel();
        // A cell counts as a mark cell only when CampoCK names a field and the model reports the
        // column as its mark column.
        const bool markCell = !m_grid->CampoCK().isEmpty() && model->isMarkColumn(index.column());

        // The model gives the current row its colour and the others theirs by
        // record number; the selected cell is drawn in the focus colour.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Clearing State_Selected stops the style from painting its own highlight, so the selected
        // cell shows CorFoco with black text instead.
        if (opt.state & QStyle::State_Selected) {
            opt.backgroundBrush = m_grid->CorFoco();
            opt.state &= ~QStyle::State_Selected;
            opt.palette.setColor(QPalette::Text, Qt::black);
        }
        // The window's colour comes after the selection override, so it also wins on the selected
        // cell.
        if (m_grid->onCellTextColor()) {
            const QColor color = m_grid->onCellTextColor()(index);
            if (color.isValid())
                opt.palette.setColor(QPalette::Text, color);
        }
        // Removing the check indicator keeps the style from drawing its own box; the pixmap from
        // the image module is drawn below instead.
        if (markCell)
            opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        // The window's drawing happens before the mark is painted. On the mark column, the fill
        // below covers whatever the handler drew there.
        if (m_grid->onDrawColumnCell())
            m_grid->onDrawColumnCell()(p, opt, index);

        p->save();
        if (markCell) {
            p->fillRect(opt.rect, opt.backgroundBrush);
            const bool marked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // The picture depends on both the mode and the state. For example, CheckBox false with
            // a checked cell gives RadioOn.
            const int image = m_grid->CheckBox() ? (marked ? TdmBPL::CheckOn : TdmBPL::CheckOff)
                                                 : (marked ? TdmBPL::RadioOn : TdmBPL::RadioOff);
            // Subtracting 8, half the 16-pixel image, centres the mark horizontally; the extra
            // pixel keeps it off the top edge.
            p->drawPixmap(opt.rect.left() + opt.rect.width() / 2 - 8, opt.rect.top() + 1,
                          images().ImageListBPL.at(image));
        }
        // A raised inner edge on the bottom and right sides of every data cell.
        p->setPen(opt.palette.color(QPalette::Dark));
        p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
        p->restore();
    }

    // Marks change only through the grid's own click rules.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        // Returning false ignores every mouse and key event on a cell. Marks change only through
        // cellClick, which the grid calls from its clicked signal and from navigation keys.
        return false;
    }

private:
    TKLAVDBGridConsulta* m_grid;
};

// ------------------------------------------------------------------ titles

// Under the program's look the grid's titles and row markers are the look's
// (a grid tagged 99 keeps its own).
bool lookPaints(const QWidget* header)
{
    // True only when a program look is attached to the header and says it paints it; the headers
    // then give up their own drawing.
    const components::TEvXPStyle* look = components::TEvXPStyle::of(header);
    return look != nullptr && look->paints(header);
}

class GridTitles : public QHeaderView
{
public:
    explicit GridTitles(TKLAVDBGridConsulta* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        // Clickable sections are what make sectionClicked fire, and that signal drives titleClick.
        setSectionsClickable(true);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Interactive);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        if (lookPaints(this)) {
            QHeaderView::paintSection(p, rect, logicalIndex);
            return;
        }
        const DataSetTableModel* model = m_grid->dataModel();
        // The sort state comes from the model for each column and is not kept by the header.
        const SortMark mark = model->sortMark(logicalIndex);
        const bool sorted = mark != SortMark::None;
        p->save();
        p->fillRect(rect, sorted ? TKLAVDBGridConsulta::sortedTitleColor() : TKLAVDBGridConsulta::fixedColor());
        drawFrame3D(p, rect, palette());

        const QString caption = model->headerData(logicalIndex, Qt::Horizontal).toString();
        const auto align =
            Qt::Alignment(model->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        const QRect textRect = rect.adjusted(2, 0, -2, 0);
        // Black text on the sorted colour and white text on the fixed colour.
        p->setPen(sorted ? QColor(Qt::black) : QColor(Qt::white));
        p->setFont(font());
        p->drawText(textRect, static_cast<int>(align), caption);

        // A centred caption gets no arrow. For a right-aligned caption the arrow sits left of the
        // text, SortMarkRoom plus the text width from the right edge. For any other caption it
        // sits 5 pixels after the text, in the room that fitSortColumn made.
        if (sorted && !(align & Qt::AlignHCenter)) {
            const int width = fontMetrics().horizontalAdvance(caption);
            const int x = (align & Qt::AlignRight) ? rect.right() - SortMarkRoom - width : textRect.left() + width + 5;
            const int image = mark == SortMark::Ascending ? TdmBPL::SortAscending : TdmBPL::SortDescending;
            // The 16-pixel arrow is centred vertically in the title.
            p->drawPixmap(x, rect.top() + (rect.height() - ImageSize) / 2, images().ImageListBPL.at(image));
        }
        p->restore();
    }

private:
    TKLAVDBGridConsulta* m_grid;
};

// The indicator column: an arrow on the current row.
class GridIndicator : public QHeaderView
{
public:
    explicit GridIndicator(TKLAVDBGridConsulta* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        // Pinned at 12 pixels together with sectionSizeFromContents, so the contents never widen
        // the indicator.
        setFixedWidth(12);
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        if (lookPaints(this)) {
            QHeaderView::paintSection(p, rect, logicalIndex);
            return;
        }
        p->save();
        // The gradient runs from left to right across the narrow column.
        QLinearGradient gradient(rect.topLeft(), rect.topRight());
        gradient.setColorAt(0, bgrColor(GradientStartBgr));
        gradient.setColorAt(1, bgrColor(GradientEndBgr));
        p->fillRect(rect, gradient);
        drawFrame3D(p, rect, palette());
        // The row compared here is the model's current row, not the view's selection; the grid
        // constructor repaints this header whenever that row changes.
        if (logicalIndex == m_grid->dataModel()->currentRow()) {
            const QPoint c = rect.center();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(Qt::black));
            // A 4 x 8 triangle pointing right, centred on the section.
            p->drawPolygon(
                QPolygon({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() - 2, c.y() + 4), QPoint(c.x() + 2, c.y())}));
        }
        p->restore();
    }

    QSize sectionSizeFromContents(int) const override { return QSize(12, defaultSectionSize()); }

private:
    TKLAVDBGridConsulta* m_grid;
};

} // namespace

// ------------------------------------------------------------------ images

TdmBPL::TdmBPL()
{
    // Filled in the order of the Image enum, because the painters index this vector with those
    // values.
    ImageListBPL = {
        arrow(true),
        arrow(false),
        indicator(QStyle::PE_IndicatorCheckBox, false),
        indicator(QStyle::PE_IndicatorCheckBox, true),
        indicator(QStyle::PE_IndicatorRadioButton, false),
        indicator(QStyle::PE_IndicatorRadioButton, true),
    };
}

// ------------------------------------------------------------------ grid

QColor TKLAVDBGridConsulta::fixedColor()
{
    return bgrColor(FixedBgr);
}

QColor TKLAVDBGridConsulta::sortedTitleColor()
{
    return bgrColor(MoneyGreenBgr);
}

TKLAVDBGridConsulta::TKLAVDBGridConsulta(QWidget* parent)
    : QTableView(parent), m_model(new DataSetTableModel(this)), m_corImpar(bgrColor(platform::bgr::EvenRow)),
      m_corPar(bgrColor(platform::bgr::OddRow)), m_corFoco(bgrColor(platform::bgr::SelectedRow)),
      m_corLinha(bgrColor(platform::bgr::SelectedRow))
{
    // Builds the image module up front so the first paint does not have to create it.
    images();

    m_model->setReadOnly(true);
    // Both row colours and the current-row colour live in the model, which hands them out per
    // record. The setters below therefore push each change to the model.
    m_model->setRowColors(m_corImpar, m_corPar);
    m_model->setCurrentRowColor(m_corLinha);
    // Both mark flags are still false here, so the model starts with radio buttons and with marks
    // that cannot be edited.
    updateMarkMode();

    setHorizontalHeader(new GridTitles(this));
    setVerticalHeader(new GridIndicator(this));
    // The headers are installed before the model, so the custom headers are the ones that pick up
    // the model's sections.
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    m_model->linkView(this);

    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setCornerButtonEnabled(false);
    platform::ui::setSelectionColor(*this, m_corFoco);

    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    setFont(f);
    horizontalHeader()->setFont(f);
    // Rows are sized from the Tahoma metrics, which is why the font is set first; 4 pixels are
    // added for padding.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TKLAVDBGridConsulta::titleClick);
    // The clicked signal passes only the column. cellClick always acts on the model's current row,
    // which the click has already moved.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { cellClick(index.column()); });
    // A current-row change only repaints the indicator, which moves the arrow there.
    connect(m_model, &DataSetTableModel::currentRowChanged, verticalHeader()->viewport(),
            qOverload<>(&QWidget::update));
    // A reset can bring a dataset without the mark field, or new column widths, so both checks run
    // again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        checkMarkField();
        fitSortColumn();
    });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &TKLAVDBGridConsulta::fitSortColumn);
    // A mark or a move the dataset refused (the pending edit could not be
    // posted) reaches the user as the failure it is.
    connect(m_model, &DataSetTableModel::editFailed, this,
            [](const QString& message) { platform::ui::showError(QString(), message); });
}

TKLAVDBGridConsulta::~TKLAVDBGridConsulta()
{
    // Frees the module shared by every grid. images() creates it again whenever another grid
    // draws.
    delete dmBPL;
    dmBPL = nullptr;
}

void TKLAVDBGridConsulta::setDataSet(platform::ClientDataSet* dataSet)
{
    m_model->setDataSet(dataSet);
    // The mark field is checked against the new dataset at once, so a missing field is cleared
    // before any paint.
    checkMarkField();
    fitSortColumn();
}

platform::ClientDataSet* TKLAVDBGridConsulta::dataSet() const
{
    return m_model->dataSet();
}

void TKLAVDBGridConsulta::setCampoCK(const QString& fieldName)
{
    m_campoCK = fieldName;
    m_model->setMarkField(fieldName);
    viewport()->update();
}

void TKLAVDBGridConsulta::setCheckBox(bool value)
{
    m_checkBox = value;
    // The two flags are always set as opposites by these setters; updateMarkMode derives the
    // model's settings from them.
    m_radioButton = !value;
    updateMarkMode();
}

void TKLAVDBGridConsulta::setRadioButton(bool value)
{
    m_radioButton = value;
    m_checkBox = !value;
    updateMarkMode();
}

void TKLAVDBGridConsulta::setCampoCKEditar(bool value)
{
    m_campoCKEditar = value;
    updateMarkMode();
}

// The mark column draws radio buttons unless it is set to check boxes.
void TKLAVDBGridConsulta::updateMarkMode()
{
    m_model->setMarkKind(m_checkBox ? MarkKind::CheckBox : MarkKind::RadioButton);
    // Marks are editable only with CampoCKEditar and one of the two modes. Before either setter
    // has run, both flags are false and nothing is editable.
    m_model->setMarksEditable(m_campoCKEditar && (m_checkBox || m_radioButton));
    viewport()->update();
}

void TKLAVDBGridConsulta::checkMarkField()
{
    const platform::ClientDataSet* ds = dataSet();
    // CampoCK is cleared only when an active dataset lacks the field; without a dataset, or with a
    // closed one, the name is kept for later.
    if (!m_campoCK.isEmpty() && ds && ds->isActive() && !ds->findField(m_campoCK))
        setCampoCK(QString());
}

void TKLAVDBGridConsulta::setCorImpar(const QColor& color)
{
    m_corImpar = color;
    m_model->setRowColors(m_corImpar, m_corPar);
}

void TKLAVDBGridConsulta::setCorPar(const QColor& color)
{
    m_corPar = color;
    m_model->setRowColors(m_corImpar, m_corPar);
}

void TKLAVDBGridConsulta::setCorFoco(const QColor& color)
{
    m_corFoco = color;
    // The focus colour goes to the view's selection and is also read by the delegate, so a repaint
    // follows.
    platform::ui::setSelectionColor(*this, color);
    viewport()->update();
}

void TKLAVDBGridConsulta::setCorLinha(const QColor& color)
{
    m_corLinha = color;
    m_model->setCurrentRowColor(color);
}

void TKLAVDBGridConsulta::titleClick(int column)
{
    // The flag is set before any early return, so mouseDoubleClickEvent treats even a click on an
    // unsortable title as a title click.
    m_titleClicked = true;
    platform::ClientDataSet* ds = dataSet();
    const platform::Field* f = m_model->fieldAt(column);
    if (!ds || !ds->isActive() || !f)
        return;
    // Memo and blob columns are never sorted; the click does nothing else.
    if (f->dataType() == platform::FieldType::Memo || f->dataType() == platform::FieldType::Blob)
        return;
    try {
        ORDENA_GRID(*ds, f->fieldName());
    } catch (const platform::Error& e) {
        // Sorting posts a pending edit first, which the dataset may refuse.
        Q_EMIT m_model->editFailed(e.message());
        return;
    }
    // The new sort mark may need a wider title, and the title must repaint to show the arrow.
    fitSortColumn();
    horizontalHeader()->viewport()->update();
}

void TKLAVDBGridConsulta::cellClick(int column)
{
    // Any cell click ends the title state that mouseDoubleClickEvent checks.
    m_titleClicked = false;
    const platform::ClientDataSet* ds = dataSet();
    // Needs a mark field, edit permission and an active dataset with rows. An empty dataset has no
    // current row to toggle.
    if (m_campoCK.isEmpty() || !m_campoCKEditar || !ds || !ds->isActive() || ds->isEmpty())
        return;
    // Without AutoCheck, only clicks on the mark column count.
    if (!m_autoCheck && !m_model->isMarkColumn(column))
        return;
    if (!m_checkBox && !m_radioButton)
        return;
    // The toggle goes through the model; if the dataset refuses it, the model reports the failure
    // through editFailed.
    m_model->toggleMark(m_model->currentRow());
}

void TKLAVDBGridConsulta::fitSortColumn()
{
    QHeaderView* titles = horizontalHeader();
    const QFontMetrics metrics(titles->font());
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->sortMark(c) == SortMark::None)
            continue;
        const int caption = metrics.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString());
        int width = titles->sectionSize(c);
        // The loop widens until the caption leaves at least 16 pixels free. Example: a caption 70
        // wide in an 80-pixel section gives 70 >= 64, so the section grows to 96; then 70 >= 80 is
        // false and the loop stops.
        while (caption >= width - SortMarkRoom)
            width += SortMarkRoom;
        // The section is resized only on change, to avoid needless relayouts.
        if (width != titles->sectionSize(c))
            titles->resizeSection(c, width);
    }
}

void TKLAVDBGridConsulta::keyPressEvent(QKeyEvent* event)
{
    // The base class moves the current cell first, so the cellClick below works on the cell
    // reached by the key.
    QTableView::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // These keys act like a click on the new current cell. With edit permission they toggle
        // its mark under the same rules, for example on each Up or Down on the mark column.
        if (currentIndex().isValid())
            cellClick(currentIndex().column());
        break;
    default:
        break;
    }
}

// The second press of a double click on a title must not reach the cells
// (where a search window takes a double click as the user's choice).
void TKLAVDBGridConsulta::mouseDoubleClickEvent(QMouseEvent* event)
{
    // m_titleClicked is set by titleClick and cleared by cellClick.
    if (event->button() == Qt::LeftButton && m_titleClicked) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

} // namespace app
