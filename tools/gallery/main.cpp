// Renders the program's controls for review, each kind in its states, and
// saves the pictures into the folder given by --out:
//   gallery.png        one window with every kind of control
//   date-edits.png     the date edits unfocused, focused and disabled
//   calendar.png       the calendar of the date edits, opened on a date
//   menu.png           a drop-down menu of a window
// under the program's look (`--fusion`: the platform's own, to compare), with
// the focus colour of the main window. Run it under a virtual display
// (xvfb-run) or offscreen.
#include "components/ui/DateEdCal.h"
#include "components/ui/EDBDate.h"
#include "components/ui/EDateEd.h"
#include "app/ui/ProgramLook.h"
#include "app/ui/UImg.h"
#include "components/ui/EGauge.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/FieldDataLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Runs ten passes of event processing, each for up to 20 ms, so that pending show, layout, focus
// and paint events are handled before a widget is grabbed; a single pass can leave a freshly shown
// or refocused widget unpainted.
void settle()
{
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Settles first, so a change made just before the call (focus, an opened popup, an active menu
// entry) is in the picture; on failure it prints the path to standard error and returns false, and
// the caller keeps going.
bool save(QWidget* widget, const QString& path)
{
    settle();
    // grab renders the widget and its children into a pixmap, and save picks the image format from
    // the path's suffix, so ".png" names give PNG files.
    const bool ok = widget->grab().save(path);
    if (!ok)
        std::fprintf(stderr, "qvgallery: não foi possível gravar %s\n", qUtf8Printable(path));
    return ok;
}

// Builds one group box with a date edit in each state: empty, filled, focused, disabled and bound
// to a data source. main takes a picture of this box on its own as well as inside the whole
// window.
QWidget* dateEdits(QWidget* parent, platform::ui::DataSource* source)
{
    auto* box = new QGroupBox(QStringLiteral("Datas"), parent);
    auto* form = new QFormLayout(box);
    auto* vazia = new components::TEvDateEdit(box);
    vazia->setShowButton(true);
    form->addRow(QStringLiteral("Vazia:"), vazia);
    auto* preenchida = new components::TEvDateEdit(box);
    preenchida->setShowButton(true);
    preenchida->setDateValue(QDate(2016, 6, 30));
    form->addRow(QStringLiteral("Preenchida:"), preenchida);
    auto* focada = new components::TEvDateEdit(box);
    // main finds this edit by this name to give it focus once the window is shown, so the name and
    // that lookup must change together.
    focada->setObjectName(QStringLiteral("focada"));
    focada->setShowButton(true);
    focada->setDateValue(QDate(2016, 3, 5));
    form->addRow(QStringLiteral("Com foco:"), focada);
    auto* desabilitada = new components::TEvDateEdit(box);
    desabilitada->setShowButton(true);
    desabilitada->setDateValue(QDate(2016, 12, 31));
    desabilitada->setEnabled(false);
    form->addRow(QStringLiteral("Desabilitada:"), desabilitada);
    // The bound edit takes its value from the DATA field of the source's current record; main
    // moves the data set to its first record, dated 2016-01-04.
    auto* vinculada = new components::TEvDBDateEdit(box);
    vinculada->setShowButton(true);
    vinculada->setDataSource(source);
    vinculada->setDataField(QStringLiteral("DATA"));
    form->addRow(QStringLiteral("Vinculada:"), vinculada);
    return box;
}

// Lays out push, tool, check and radio buttons in rows, each kind shown enabled, in its other
// states and disabled.
QWidget* buttons(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Botões"), parent);
    auto* grid = new QGridLayout(box);
    auto* confirma = new QPushButton(QStringLiteral("&Confirmar"), box);
    // The default button is the one Enter presses in a dialog, and styles draw it differently from
    // the others.
    confirma->setDefault(true);
    confirma->setObjectName(QStringLiteral("BtnConfirma"));
    grid->addWidget(confirma, 0, 0);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), box);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    grid->addWidget(fechar, 0, 1);
    auto* desabilitado = new QPushButton(QStringLiteral("Desabilitado"), box);
    desabilitado->setEnabled(false);
    grid->addWidget(desabilitado, 0, 2);
    auto* ferramenta = new QToolButton(box);
    ferramenta->setText(QStringLiteral("Ferramenta"));
    grid->addWidget(ferramenta, 1, 0);
    auto* plano = new QToolButton(box);
    plano->setText(QStringLiteral("Plano"));
    // An auto-raised tool button is drawn flat until the pointer is over it, which sets it apart
    // from the plain tool button in the same row.
    plano->setAutoRaise(true);
    grid->addWidget(plano, 1, 1);
    auto* marcado = new QCheckBox(QStringLiteral("Marcado"), box);
    marcado->setChecked(true);
    grid->addWidget(marcado, 2, 0);
    grid->addWidget(new QCheckBox(QStringLiteral("Desmarcado"), box), 2, 1);
    // A tristate check box set to PartiallyChecked shows the third, grey state rather than checked
    // or unchecked.
    auto* cinza = new QCheckBox(QStringLiteral("Terceiro estado"), box);
    cinza->setTristate(true);
    cinza->setCheckState(Qt::PartiallyChecked);
    grid->addWidget(cinza, 2, 2);
    auto* radio = new QRadioButton(QStringLiteral("Opção 1"), box);
    radio->setChecked(true);
    grid->addWidget(radio, 3, 0);
    grid->addWidget(new QRadioButton(QStringLiteral("Opção 2"), box), 3, 1);
    auto* radioOff = new QRadioButton(QStringLiteral("Desabilitada"), box);
    radioOff->setEnabled(false);
    grid->addWidget(radioOff, 3, 2);
    return box;
}

QWidget* edits(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Campos"), parent);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Texto:"), new QLineEdit(QStringLiteral("PREFEITURA MUNICIPAL"), box));
    auto* combo = new QComboBox(box);
    combo->addItems({QStringLiteral("0001 - PREFEITURA MUNICIPAL"), QStringLiteral("0002 - CÂMARA MUNICIPAL")});
    form->addRow(QStringLiteral("Lista:"), combo);
    auto* editavel = new QComboBox(box);
    editavel->setEditable(true);
    editavel->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro")});
    form->addRow(QStringLiteral("Editável:"), editavel);
    auto* spin = new QSpinBox(box);
    spin->setRange(2000, 2100);
    spin->setValue(2016);
    form->addRow(QStringLiteral("Número:"), spin);
    auto* memo = new QPlainTextEdit(QStringLiteral("Observações"), box);
    // Caps the memo at 48 pixels so the fields box keeps its row height close to the dates box
    // beside it.
    memo->setMaximumHeight(48);
    form->addRow(QStringLiteral("Memo:"), memo);
    return box;
}

// Puts a sorted table, a list, an expanded tree and a disabled tab under one tab widget; only the
// first tab is visible in the picture.
QWidget* lists(QWidget* parent, QAbstractItemModel* model)
{
    auto* tabs = new QTabWidget(parent);
    auto* grade = new QTableView(tabs);
    grade->setModel(model);
    grade->setSortingEnabled(true);
    // Sorting by column 1 orders the names "Entidade 1" to "Entidade 6", which are already in that
    // order, so the rows keep their places and the header shows the sort arrow.
    grade->sortByColumn(1, Qt::AscendingOrder);
    // Making row 1, column 1 current draws the current-cell frame on "Entidade 2".
    grade->setCurrentIndex(model->index(1, 1));
    tabs->addTab(grade, QStringLiteral("Grade"));
    auto* lista = new QListWidget(tabs);
    lista->addItems({QStringLiteral("IDE"), QStringLiteral("ORGAO"), QStringLiteral("REC"), QStringLiteral("EMP")});
    tabs->addTab(lista, QStringLiteral("Lista"));
    auto* arvore = new QTreeWidget(tabs);
    arvore->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição")});
    auto* raiz = new QTreeWidgetItem(arvore, {QStringLiteral("1"), QStringLiteral("Receitas")});
    new QTreeWidgetItem(raiz, {QStringLiteral("1.1"), QStringLiteral("Correntes")});
    arvore->expandAll();
    tabs->addTab(arvore, QStringLiteral("Árvore"));
    auto* desabilitada = new QWidget(tabs);
    tabs->addTab(desabilitada, QStringLiteral("Desabilitada"));
    // Index 3 is the fourth tab added, "Desabilitada".
    tabs->setTabEnabled(3, false);
    return tabs;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Pasta das figuras."), QStringLiteral("pasta"),
                      QStringLiteral(".")});
    parser.addOption({QStringLiteral("fusion"), QStringLiteral("Sem o visual do programa.")});
    parser.process(application);
    // --fusion skips the program's look, so the same controls can be compared under the platform's
    // own style.
    if (!parser.isSet(QStringLiteral("fusion")))
        app::installProgramLook(&application);
    app::TDMImg imagens;
    // --out defaults to ".", and mkpath also creates any missing parent folders.
    const QDir out(parser.value(QStringLiteral("out")));
    QDir().mkpath(out.path());

    platform::ClientDataSet dados(QStringLiteral("CdsGaleria"));
    dados.fieldDefs().add(QStringLiteral("CODIGO"), platform::FieldType::Integer);
    dados.fieldDefs().add(QStringLiteral("NOME"), platform::FieldType::String, 40);
    dados.fieldDefs().add(QStringLiteral("DATA"), platform::FieldType::Date);
    // The field definitions above must be complete before createDataSet; records are appended only
    // afterwards.
    dados.createDataSet();
    dados.appendRecord({1, QStringLiteral("PREFEITURA MUNICIPAL"), QDate(2016, 1, 4)});
    dados.appendRecord({2, QStringLiteral("CÂMARA MUNICIPAL"), QDate(2016, 2, 15)});
    dados.appendRecord({3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"), QDate(2016, 6, 30)});
    dados.first();
    platform::ui::DataSource fonte;
    fonte.setDataSet(&dados);

    QStandardItemModel modelo(0, 3);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data")});
    // Six rows with dates "01/06/2016" to "06/06/2016"; the fixed "0" prefix gives two-digit days
    // only while i + 1 stays below 10.
    for (int i = 0; i < 6; ++i) {
        modelo.appendRow({new QStandardItem(QString::number(i + 1)),
                          new QStandardItem(QStringLiteral("Entidade %1").arg(i + 1)),
                          new QStandardItem(QStringLiteral("0%1/06/2016").arg(i + 1))});
    }

    QWidget janela;
    janela.setWindowTitle(QStringLiteral("TCE - QV"));
    auto* layout = new QGridLayout(&janela);
    auto* menus = new QMenuBar(&janela);
    QMenu* arquivo = menus->addMenu(QStringLiteral("&Arquivo"));
    // The shortcut appears beside the entry in the menu picture.
    arquivo->addAction(QStringLiteral("&Abrir"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    // This checked entry is later made the active one, so the menu picture shows both its check
    // mark and the highlight.
    QAction* marcado = arquivo->addAction(QStringLiteral("&Zipar arquivos"));
    marcado->setCheckable(true);
    marcado->setChecked(true);
    arquivo->addSeparator();
    arquivo->addAction(QStringLiteral("Desabilitado"))->setEnabled(false);
    arquivo->addAction(QStringLiteral("&Sair"));
    menus->addMenu(QStringLiteral("&Relatórios"));
    // setMenuBar places the bar above the grid instead of in one of its cells.
    layout->setMenuBar(menus);
    QWidget* datas = dateEdits(&janela, &fonte);
    layout->addWidget(datas, 0, 0);
    layout->addWidget(buttons(&janela), 0, 1);
    layout->addWidget(edits(&janela), 1, 0);
    layout->addWidget(lists(&janela, &modelo), 1, 1);
    auto* medidor = new components::TEvGauge(&janela);
    medidor->setMaxValue(100);
    medidor->setProgress(40);
    medidor->setMinimumHeight(20);
    // The gauge and the status bar below it span both columns of the grid.
    layout->addWidget(medidor, 2, 0, 1, 2);
    auto* barra = new QStatusBar(&janela);
    barra->addWidget(new QLabel(QStringLiteral("Usuário: DEMO"), barra));
    barra->addWidget(new QLabel(QStringLiteral("Exercício 2016"), barra));
    layout->addWidget(barra, 3, 0, 1, 2);
    janela.resize(900, 620);
    janela.show();
    janela.activateWindow();
    // Focus is set only after the window is shown, activated and settled, because a hidden widget
    // or one outside the active window does not take focus.
    settle();
    if (auto* focada = janela.findChild<components::TEvDateEdit*>(QStringLiteral("focada")))
        focada->setFocus(Qt::TabFocusReason);

    bool ok = save(&janela, out.filePath(QStringLiteral("gallery.png")));
    // save is called before "&& ok", so every picture is still attempted after an earlier one
    // failed, and ok only ever goes from true to false.
    ok = save(datas, out.filePath(QStringLiteral("date-edits.png"))) && ok;

    auto* calendario = components::TFrmDBDateEdCal::FrmDBDateEdCal();
    // findChild with no name returns the first bound date edit, and dateEdits creates exactly one.
    auto* vinculada = janela.findChild<components::TEvDBDateEdit*>();
    // Opens the calendar for the bound edit on 2016-03-05 rather than on the record's date.
    calendario->open(vinculada, QDate(2016, 3, 5), false);
    ok = save(calendario, out.filePath(QStringLiteral("calendar.png"))) && ok;
    calendario->close();

    // Pops the File menu up 10 by 30 pixels inside the window, turned into screen coordinates,
    // which places it just under the menu bar.
    arquivo->popup(janela.mapToGlobal(QPoint(10, 30)));
    settle();
    // The active entry is set only after the popup has settled, so the highlight is drawn on a
    // menu that is already laid out.
    arquivo->setActiveAction(marcado);
    ok = save(arquivo, out.filePath(QStringLiteral("menu.png"))) && ok;
    arquivo->hide();
    // The exit code is 0 only when all four pictures were saved.
    return ok ? 0 : 1;
}
