/*
 * Builds every widget of the generation window and keeps each in the class's m_ members for the
 * rest of the class to use. buildWindow adds six pages to a tab widget in a fixed order and puts a
 * bottom bar under it. Each buildTab* method returns a page with no parent, and addTab then takes
 * it over. The main page stacks a title, the input panel, the file list and the progress panel,
 * and the progress panel holds the status legend. The log and balance grids keep the addresses of
 * m_engine's CdsLog and CdsFR data sets, so m_engine must already exist when buildWindow runs. The
 * input panel and the log grid send their events to this window's event filter.
 */
#include "app/ui/UKLAVDBGridConsulta.h"
#include "generation/GeraDudod2016.h"
#include "generation/ui/UGeraDudod2016.h"

#include "components/ui/EDateEd.h"
#include "generation/ui/UGeraDudod2016Images.h"
#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// How the generation window is laid out: the six pages in their order, the
// input panel, the file list, the progress panel with the legend, and the
// bottom bar.
namespace generation {

namespace {

// Makes a label that is left-aligned and centred vertically, owned by the parent it is given.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Makes a raised, styled frame. It serves as the input panel, the progress panel, the legend and
// the bottom bar; a null parent is replaced once a layout takes the frame.
QFrame* panel(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

// The window's grids shade odd and even rows and the selected cell in the
// system's colours (the browse grid's own default is the opposite pair).
void shadeLikeTheWindows(app::TKLAVDBGridConsulta* grid)
{
    grid->setCorImpar(platform::bgrColor(platform::bgr::OddRow));
    grid->setCorPar(platform::bgrColor(platform::bgr::EvenRow));
    grid->setCorFoco(platform::bgrColor(platform::bgr::SelectedRow));
    grid->setCorLinha(platform::bgrColor(platform::bgr::SelectedRow));
}

// The rows of the file list are tall enough for accented capitals and the
// cedilla below the line, and the box of a file that can be ticked is framed
// dark, so an unticked one stands out beside the grey boxes of the files that
// cannot be ticked.
class FileChoiceDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height is the largest of three values: the base hint, the font height plus 4, and
    // kFileChoiceRowHeight. For example, a 16-pixel font and a base hint of 18 give a row at least
    // 20 pixels tall.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int text = QFontMetrics(option.font).height() + 4;
        size.setHeight(std::max({size.height(), text, TFrmGeraDudod2016::kFileChoiceRowHeight}));
        return size;
    }

    // Draws the normal item first, then outlines the check box of items that are both enabled and
    // checkable; every other item keeps the style's own look.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!(index.flags() & Qt::ItemIsEnabled) || !(index.flags() & Qt::ItemIsUserCheckable))
            return;
        // The copy is filled from the index so that the check features are set; subElementRect
        // then returns the same indicator rectangle the style just drew.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = option.widget;
        // Uses the view's own style, or the application style when the option carries no widget.
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        // If there is no indicator rectangle, there is nothing to frame.
        if (!box.isValid())
            return;
        // save/restore keeps this pen, brush and render hint from affecting the items painted
        // after this one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(QColor(Qt::black), 1));
        painter->setBrush(Qt::NoBrush);
        // With a 1-pixel pen and antialiasing off, a rectangle of width w covers w+1 pixels.
        // Shrinking it by one keeps the outline inside the box, so a 13-pixel box at x=4 is framed
        // from x=4 to x=16.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

// Builds one column of the log grid from its field name, header title and width in pixels.
platform::ui::DataSetColumn logColumn(const QString& field, const QString& title, int width)
{
    platform::ui::DataSetColumn column;
    column.fieldName = field;
    column.title = title;
    column.width = width;
    return column;
}

} // namespace

// The tabs get indices in the order they are added: 0 for Geração de Arquivos through 5 for
// Soluções.
void TFrmGeraDudod2016::buildWindow()
{
    setObjectName(QStringLiteral("FrmGeraDudod2016"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos Texto (DUDOD) 2016"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    m_pageGeral = new QTabWidget(this);
    m_pageGeral->setObjectName(QStringLiteral("PageGeral"));
    m_pageGeral->addTab(buildTabPrincipal(), QStringLiteral("Geração de Arquivos"));
    m_pageGeral->addTab(buildTabEscolha(), QStringLiteral("Escolha os Arquivos"));
    m_pageGeral->addTab(buildTabErros(), QStringLiteral("Log de Erros"));
    m_pageGeral->addTab(buildTabErroSaldo(), QStringLiteral("Erros dos Saldos"));
    m_pageGeral->addTab(buildTabSQL(), QStringLiteral("SQL do Arquivo"));
    m_pageGeral->addTab(buildTabSolucoes(), QStringLiteral("Soluções"));
    // Stretch factor 1 gives all extra height to the tabs, so the bottom bar keeps its natural
    // height.
    layout->addWidget(m_pageGeral, 1);

    auto* bottom = panel(this);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(6, 4, 6, 4);
    // The stretch placed before the buttons pushes Confirmar and Fechar to the right edge.
    bottomLayout->addStretch(1);
    m_btnConfirma = new QPushButton(QStringLiteral("Confirmar"), bottom);
    m_btnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    m_btnConfirma->setMinimumWidth(110);
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), bottom);
    m_btnFechar->setObjectName(QStringLiteral("BtnFechar"));
    m_btnFechar->setMinimumWidth(110);
    bottomLayout->addWidget(m_btnConfirma);
    bottomLayout->addWidget(m_btnFechar);
    layout->addWidget(bottom);

    resize(980, 700);
}

// The title font is 1.4 times the default size, so a 9-point font becomes 12.6 points.
QWidget* TFrmGeraDudod2016::buildTabPrincipal()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabPrincipal"));
    auto* layout = new QVBoxLayout(page);

    auto* title = new QLabel(QStringLiteral("Gerador de Arquivos Texto (DUDOD) 2016"), page);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    layout->addWidget(buildInputPanel());

    m_lstArqs = new QTreeWidget(page);
    m_lstArqs->setObjectName(QStringLiteral("LstArqs"));
    // The six header labels and the six entries of widths go together by position.
    m_lstArqs->setColumnCount(6);
    m_lstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tipo de Arquivo"), QStringLiteral("Linhas"),
                                QStringLiteral("Data"), QStringLiteral("Tamanho"), QStringLiteral("Status")});
    m_lstArqs->setRootIsDecorated(false);
    m_lstArqs->setUniformRowHeights(true);
    m_lstArqs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstArqs->setIconSize(QSize(16, 16));
    const int widths[] = {150, 130, 70, 90, 100, 260};
    for (int c = 0; c < 6; ++c)
        m_lstArqs->setColumnWidth(c, widths[c]);
    // Only the Linhas (2) and Tamanho (4) headers are right-aligned.
    m_lstArqs->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_lstArqs->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    // Stretch 1 lets the file list take the height left between the input panel and the progress
    // panel.
    layout->addWidget(m_lstArqs, 1);

    layout->addWidget(buildProgressPanel());
    return page;
}

// The grid has four columns: captions in column 0, fields in column 1 (the only one that
// stretches), the folder button in column 2 and "+ Opções" in column 3. Fields span columns 1 and
// 2 except on the folder row.
QWidget* TFrmGeraDudod2016::buildInputPanel()
{
    // The panel has no parent until buildTabPrincipal's layout adopts it.
    m_rzPanel5 = panel(nullptr);
    m_rzPanel5->setObjectName(QStringLiteral("RzPanel5"));
    auto* grid = new QGridLayout(m_rzPanel5);
    grid->setColumnStretch(1, 1);

    m_comboTipo = new QComboBox(m_rzPanel5);
    m_comboTipo->setObjectName(QStringLiteral("ComboTipo"));
    m_comboTipo->addItems({QStringLiteral("SUBANEXO I - PPA - LDO - LOA"), QStringLiteral("SUBANEXO II - BALANCETES")});
    grid->addWidget(caption(QStringLiteral("Tipo de Geração"), m_rzPanel5), 0, 0);
    grid->addWidget(m_comboTipo, 0, 1, 1, 2);

    m_comboTipoENT = new QComboBox(m_rzPanel5);
    m_comboTipoENT->setObjectName(QStringLiteral("ComboTipoENT"));
    // The entity and month combos start disabled.
    m_comboTipoENT->setEnabled(false);
    grid->addWidget(caption(QStringLiteral("Tipo de Entidade"), m_rzPanel5), 1, 0);
    grid->addWidget(m_comboTipoENT, 1, 1, 1, 2);

    m_comboMes = new QComboBox(m_rzPanel5);
    m_comboMes->setObjectName(QStringLiteral("ComboMes"));
    m_comboMes->setEnabled(false);
    m_comboMes->setMinimumWidth(220);
    m_comboMes->setToolTip(QStringLiteral("Somente Aparecerá os periodos em que foi finalizado o diario.\n\n"
                                          "< Sem finalização do Diario > = Necessário entrar no modulo DIARIO e "
                                          "executar a rotina Mensal."));
    // The placeholder shows while the month combo has no current item.
    m_comboMes->setPlaceholderText(QStringLiteral("< Sem finalização do Diario >"));
    m_labDiario = new QLabel(m_rzPanel5);
    m_labDiario->setObjectName(QStringLiteral("LabDiario"));
    QFont italic = m_labDiario->font();
    italic.setItalic(true);
    m_labDiario->setFont(italic);
    QPalette blue = m_labDiario->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_labDiario->setPalette(blue);
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(m_comboMes);
    // The Diario label takes whatever width of the row the month combo leaves free.
    monthRow->addWidget(m_labDiario, 1);
    grid->addWidget(caption(QStringLiteral("Mês de Referência"), m_rzPanel5), 2, 0);
    grid->addLayout(monthRow, 2, 1, 1, 2);

    m_edtLocal = new QLineEdit(m_rzPanel5);
    m_edtLocal->setObjectName(QStringLiteral("EdtLocal"));
    m_sb = new QToolButton(m_rzPanel5);
    m_sb->setObjectName(QStringLiteral("Sb"));
    m_sb->setText(QStringLiteral("..."));
    m_sb->setToolTip(QStringLiteral("Local onde o arquivo será gerado"));
    grid->addWidget(caption(QStringLiteral("Local onde o arquivo será gerado"), m_rzPanel5), 3, 0);
    grid->addWidget(m_edtLocal, 3, 1);
    grid->addWidget(m_sb, 3, 2);

    // The organ and unit codes of the chosen entity: the writers read them,
    // the user does not see them.
    m_panelOrgao = new QFrame(m_rzPanel5);
    m_panelOrgao->setObjectName(QStringLiteral("PanelOrgao"));
    auto* organLayout = new QHBoxLayout(m_panelOrgao);
    organLayout->setContentsMargins(0, 0, 0, 0);
    m_edtOrgao = new QLineEdit(m_panelOrgao);
    m_edtOrgao->setObjectName(QStringLiteral("EdtOrgao"));
    m_edtOrgao->setMaxLength(2);
    m_edtOrgao->setFixedWidth(40);
    m_edtUnidade = new QLineEdit(m_panelOrgao);
    m_edtUnidade->setObjectName(QStringLiteral("EdtUnidade"));
    m_edtUnidade->setMaxLength(2);
    m_edtUnidade->setFixedWidth(40);
    organLayout->addWidget(caption(QStringLiteral("Cód. Orgão"), m_panelOrgao));
    organLayout->addWidget(m_edtOrgao);
    organLayout->addWidget(caption(QStringLiteral("Cód. Unidade"), m_panelOrgao));
    organLayout->addWidget(m_edtUnidade);
    organLayout->addStretch(1);
    // The panel stays in row 4 while hidden; a hidden widget takes no space in the grid.
    m_panelOrgao->hide();
    grid->addWidget(m_panelOrgao, 4, 0, 1, 3);

    m_label17 = caption(QStringLiteral("Período de Referência"), m_rzPanel5);
    m_label17->setObjectName(QStringLiteral("Label17"));
    m_edDatIni = new components::TEvDateEdit(m_rzPanel5);
    m_edDatIni->setObjectName(QStringLiteral("EdDatIni"));
    // The period defaults to the whole of 2016.
    m_edDatIni->setDateValue(QDate(2016, 1, 1));
    m_edDatFim = new components::TEvDateEdit(m_rzPanel5);
    m_edDatFim->setObjectName(QStringLiteral("EdDatFim"));
    m_edDatFim->setDateValue(QDate(2016, 12, 31));
    for (components::TEvDateEdit* date : {m_edDatIni, m_edDatFim}) {
        date->setShowButton(true);
        // The width holds the text "00/00/00000", 8 pixels of padding and a square button as wide
        // as the hint is tall. For example, 70 pixels of text and a hint 22 pixels tall give 100.
        date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 8 +
                            date->sizeHint().height());
    }
    auto* periodRow = new QHBoxLayout;
    periodRow->addWidget(m_edDatIni);
    periodRow->addWidget(m_edDatFim);
    periodRow->addStretch(1);
    grid->addWidget(m_label17, 5, 0);
    grid->addLayout(periodRow, 5, 1, 1, 2);
    // The period row stays in the grid but takes no space until its three widgets are shown.
    m_label17->hide();
    m_edDatIni->hide();
    m_edDatFim->hide();

    m_button1 = new QPushButton(QStringLiteral("+ Opções"), m_rzPanel5);
    m_button1->setObjectName(QStringLiteral("Button1"));
    // Sits alone in column 3 of row 0, aligned to the top.
    grid->addWidget(m_button1, 0, 3, Qt::AlignTop);

    // Events of the panel go to this window's eventFilter.
    m_rzPanel5->installEventFilter(this);
    return m_rzPanel5;
}

// The labels and bars fill rows 0 to 4 across columns 0 and 1; the legend takes column 2 across
// all five rows.
QWidget* TFrmGeraDudod2016::buildProgressPanel()
{
    auto* progress = panel(nullptr);
    auto* grid = new QGridLayout(progress);
    grid->setColumnStretch(1, 1);

    m_labArqATU = new QLabel(progress);
    m_labArqATU->setObjectName(QStringLiteral("LabArqATU"));
    m_progTotal = new QProgressBar(progress);
    m_progTotal->setObjectName(QStringLiteral("ProgTotal"));
    m_progParcial = new QProgressBar(progress);
    m_progParcial->setObjectName(QStringLiteral("ProgParcial"));
    for (QProgressBar* bar : {m_progTotal, m_progParcial}) {
        // A range of 0 to 1 at value 0 shows an empty bar at 0%; a range of 0 to 0 would show Qt's
        // busy indicator instead.
        bar->setRange(0, 1);
        bar->setValue(0);
    }
    m_labRegAtu = new QLabel(progress);
    m_labRegAtu->setObjectName(QStringLiteral("LabRegAtu"));
    m_labContaErros = new QLabel(progress);
    m_labContaErros->setObjectName(QStringLiteral("LabContaErros"));
    m_labErroIgnorado = new QLabel(progress);
    m_labErroIgnorado->setObjectName(QStringLiteral("LabErroIgnorado"));

    grid->addWidget(m_labArqATU, 0, 0, 1, 2);
    grid->addWidget(m_progTotal, 1, 0, 1, 2);
    grid->addWidget(m_progParcial, 2, 0, 1, 2);
    grid->addWidget(m_labRegAtu, 3, 0, 1, 2);
    auto* counters = new QHBoxLayout;
    counters->addWidget(m_labContaErros);
    counters->addSpacing(20);
    counters->addWidget(m_labErroIgnorado);
    counters->addStretch(1);
    grid->addLayout(counters, 4, 0, 1, 2);
    grid->addWidget(buildLegend(), 0, 2, 5, 1);
    return progress;
}

// Adds one row per statusLegend() entry: the ImgStatus picture, then its caption, which takes the
// rest of the width.
QWidget* TFrmGeraDudod2016::buildLegend()
{
    auto* legend = panel(nullptr);
    auto* layout = new QVBoxLayout(legend);
    layout->setSpacing(2);
    for (const LegendEntry& entry : statusLegend()) {
        auto* row = new QHBoxLayout;
        auto* picture = new QLabel(legend);
        picture->setPixmap(ImgStatus(entry.image));
        row->addWidget(picture);
        row->addWidget(new QLabel(entry.caption, legend), 1);
        layout->addLayout(row);
    }
    return legend;
}

QWidget* TFrmGeraDudod2016::buildTabEscolha()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabEscolha"));
    auto* layout = new QVBoxLayout(page);
    auto* header = new QLabel(QStringLiteral("Escolha os Arquivos a serem gerados. (Opcional)"), page);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);
    layout->addWidget(new QLabel(
        QStringLiteral("  Mesmo marcando todos os Arquivos o sistema só irá gerar os que forem referentes ao Tipo "
                       "escolhido."),
        page));
    m_checkTXT = new QListWidget(page);
    m_checkTXT->setObjectName(QStringLiteral("CheckTXT"));
    // The delegate has the list as its parent, so it is deleted along with the list.
    m_checkTXT->setItemDelegate(new FileChoiceDelegate(m_checkTXT));
    layout->addWidget(m_checkTXT, 1);
    m_checkBoxTXT = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), page);
    m_checkBoxTXT->setObjectName(QStringLiteral("CheckBoxTXT"));
    // The "mark all" box starts checked.
    m_checkBoxTXT->setChecked(true);
    layout->addWidget(m_checkBoxTXT);
    return page;
}

// A vertical splitter puts the log grid above a read-only memo.
QWidget* TFrmGeraDudod2016::buildTabErros()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabErros"));
    auto* layout = new QVBoxLayout(page);
    auto* splitter = new QSplitter(Qt::Vertical, page);

    m_dbGrid1 = new app::TKLAVDBGridConsulta(splitter);
    m_dbGrid1->setObjectName(QStringLiteral("DBGrid1"));
    shadeLikeTheWindows(m_dbGrid1);
    m_dbGrid1->dataModel()->setColumns({
        logColumn(QStringLiteral("STATUS"), QStringLiteral("Status"), 50),
        logColumn(QStringLiteral("TIPOARQUIVO"), QStringLiteral("Arquivo"), 130),
        logColumn(QStringLiteral("ARQUIVO"), QStringLiteral("Campo"), 170),
        logColumn(QStringLiteral("REGISTRO"), QStringLiteral("Nrº Linha"), 70),
        logColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Erro"), 420),
        logColumn(QStringLiteral("RESOLVER"), QStringLiteral("Como Resolver"), 320),
        logColumn(QStringLiteral("DATA"), QStringLiteral("Data de Geração"), 100),
        logColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 70),
    });
    // The grid keeps the address of m_engine's log data set, so the engine must outlive the grid.
    m_dbGrid1->setDataSet(&m_engine.CdsLog());
    // The status is shown as its picture, 15 pixels from the cell's left edge.
    m_dbGrid1->setOnDrawColumnCell(
        [grid = m_dbGrid1](QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
            if (index.column() != grid->dataModel()->columnOfField(QStringLiteral("STATUS")))
                return;
            // Only a trimmed "ERRO" gets the error picture; every other status, the empty one
            // included, gets the warning picture.
            const bool erro = index.data(Qt::DisplayRole).toString().trimmed() == QStringLiteral("ERRO");
            const QPixmap picture = ImgStatus(erro ? FileStatusImage::ComErros : FileStatusImage::ComAdvertencia);
            painter->save();
            // The background brush is painted first, so the picture sits on the row's own shading.
            painter->fillRect(option.rect, option.backgroundBrush);
            // The picture is centred vertically: a 16-pixel picture in a 22-pixel cell starts 3
            // pixels below the top.
            painter->drawPixmap(option.rect.left() + 15,
                                option.rect.top() + (option.rect.height() - picture.height()) / 2, picture);
            painter->restore();
        });
    // Events of the grid go to this window's eventFilter.
    m_dbGrid1->installEventFilter(this);

    m_memo3 = new QPlainTextEdit(splitter);
    m_memo3->setObjectName(QStringLiteral("Memo3"));
    m_memo3->setReadOnly(true);
    // When the splitter grows, the grid gets four parts of the new height for each part the memo
    // gets.
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    return page;
}

QWidget* TFrmGeraDudod2016::buildTabErroSaldo()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabErroSaldo"));
    auto* layout = new QVBoxLayout(page);
    m_dbGrid2 = new app::TKLAVDBGridConsulta(page);
    m_dbGrid2->setObjectName(QStringLiteral("DBGrid2"));
    shadeLikeTheWindows(m_dbGrid2);
    // Shaded like the log grid and bound to m_engine's CdsFR, so the engine must outlive this grid
    // too.
    m_dbGrid2->setDataSet(&m_engine.CdsFR());
    layout->addWidget(m_dbGrid2);
    return page;
}

QWidget* TFrmGeraDudod2016::buildTabSQL()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSQL"));
    auto* layout = new QVBoxLayout(page);
    m_memo1 = new QPlainTextEdit(page);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    // No wrapping, so each query echo stays on its own lines.
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The echo of a run's queries, tens of thousands of lines: no undo history kept.
    m_memo1->setUndoRedoEnabled(false);
    QFont fixed(QStringLiteral("Monospace"));
    // The TypeWriter hint makes Qt fall back to a fixed-pitch font if no "Monospace" family is
    // installed.
    fixed.setStyleHint(QFont::TypeWriter);
    m_memo1->setFont(fixed);
    layout->addWidget(m_memo1);
    return page;
}

QWidget* TFrmGeraDudod2016::buildTabSolucoes()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSolucoes"));
    auto* layout = new QVBoxLayout(page);
    m_memo4 = new QPlainTextEdit(page);
    m_memo4->setObjectName(QStringLiteral("Memo4"));
    m_memo4->setReadOnly(true);
    // The text is filled in once, when the page is built.
    m_memo4->setPlainText(solucoesText());
    layout->addWidget(m_memo4);
    return page;
}

} // namespace generation
