/*
 * Shows the rows of DM->CdsLocVinculo as a one-level tree of groups, each followed by its links,
 * and keeps that dataset positioned on the link the user is on. The first show runs CARREGA, which
 * queries the dataset sorted by group and code and builds the tree with the tree's signals
 * blocked. After that, every change of current item goes through PEGA, which locates the row by
 * the group and link keys stored in the item. Enter in the tree and a double click press Ok, and
 * clicking a group moves to its first link. The destructor closes the shared dataset.
 */
#include "app/ui/LocalizaVinculo.h"

#include "app/BaseDados.h"
#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/MessageDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// Separator between a code and its name in the item texts, e.g. a group code, three spaces, then
// the group name.
const QString kTresBrancos = QStringLiteral("   ");

// Text of the named field on the dataset's current row; field names are passed as Latin-1
// literals.
QString texto(const platform::ClientDataSet& ds, const char* campo)
{
    return ds.fieldByName(QString::fromLatin1(campo)).asString();
}

} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("Pesquisa de Vínculos"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(false);
    // Every group stays open: the tree is a list of groups with their links.
    m_tree->setItemsExpandable(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    platform::ui::setSelectionColor(*m_tree, platform::bgrColor(platform::bgr::SelectedRow));
    m_tree->installEventFilter(this);

    m_btnOk = new QPushButton(QStringLiteral("Ok"), this);
    m_btnOk->setObjectName(QStringLiteral("BtnOk"));
    m_btnOk->setDefault(true);
    m_btnCancela = new QPushButton(QStringLiteral("Cancela"), this);
    m_btnCancela->setObjectName(QStringLiteral("BtnCancela"));
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancela, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) { PEGA(current); });
    // Choosing a group chooses its first link.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Only a top-level item that has links is redirected; a group with no links stays current,
        // and PEGA ignores it.
        if (item->parent() == nullptr && item->childCount() > 0)
            m_tree->setCurrentItem(item->child(0));
    });
    // The presses before the double click have already made the item current, so Ok accepts with
    // the dataset on that item's row.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, m_btnOk, &QPushButton::click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancela);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    resize(480, 520);
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo()
{
    // Skipped when DM is null, so a dialog destroyed after the data module does not touch it.
    if (DM != nullptr)
        DM->CdsLocVinculo.close();
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read once: reading again at every activation (after any box over the
    // dialog) would throw away the user's choice.
    if (!m_loaded)
        CARREGA();
}

void TFrmPesquisaVinculo::CARREGA()
{
    // Set before any work, so a later showEvent never reloads, even if loading throws partway.
    m_loaded = true;
    platform::ClientDataSet& vinculos = DM->CdsLocVinculo;
    // Closed so that the new command and index take effect when the dataset is opened again below.
    vinculos.close();
    vinculos.setCommandText(
        QStringLiteral("SELECT C.VINGRUPO, C.VINCODIGO, G.VINGRUPONOME, C.VINCODIGONOME FROM VINCODIGO C "
                       "LEFT JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO ORDER BY C.VINGRUPO, C.VINCODIGO"));
    // The dataset belongs to DM and outlives the dialog, so the index is added only the first time
    // its name is missing.
    if (vinculos.indexDefs().find(QStringLiteral("INDICE")) == nullptr)
        vinculos.addIndex(QStringLiteral("INDICE"), QStringLiteral("VINGRUPO;VINCODIGO"));
    vinculos.setIndexName(QStringLiteral("INDICE"));
    vinculos.open();

    // Filling the tree is no choice of the user's.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    const QColor fundoGrupo = platform::bgrColor(platform::bgr::GroupNode);

    // Rows arrive sorted by group, so each run of rows with the same group text goes under one
    // node; rows (01,1), (01,2), (02,1) give two groups holding two links and one link.
    QTreeWidgetItem* grupo = nullptr;
    QString textoGrupoAnterior;
    for (vinculos.first(); !vinculos.eof(); vinculos.next()) {
        const QString codGrupo = texto(vinculos, "VINGRUPO");
        const QString textoGrupo = codGrupo + kTresBrancos + texto(vinculos, "VINGRUPONOME");
        // The null test forces a node for the first row even when its group text equals the empty
        // starting value of textoGrupoAnterior.
        if (grupo == nullptr || textoGrupo != textoGrupoAnterior) {
            grupo = new QTreeWidgetItem(m_tree, {textoGrupo});
            grupo->setData(0, GroupRole, codGrupo);
            grupo->setBackground(0, fundoGrupo);
            grupo->setForeground(0, Qt::white);
            grupo->setFont(0, negrito);
            textoGrupoAnterior = textoGrupo;
        }
        const QString codVinculo = texto(vinculos, "VINCODIGO");
        auto* vinculo = new QTreeWidgetItem(
            grupo, {codGrupo + u' ' + codVinculo + kTresBrancos + texto(vinculos, "VINCODIGONOME")});
        vinculo->setData(0, GroupRole, codGrupo);
        vinculo->setData(0, LinkRole, codVinculo);
    }
    // Items cannot be expanded by the user, so every group is opened here.
    m_tree->expandAll();
    m_tree->setFocus();
}

void TFrmPesquisaVinculo::PEGA(QTreeWidgetItem* current)
{
    if (current == nullptr) {
        // Reached when the tree has no current item; the warning asks for a group and link, and
        // focus goes back to the tree.
        platform::ui::messageBox(platform::MessageType::Warning, QStringLiteral("Atenção"),
                                 QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                                 platform::MessageButton::Ok);
        m_tree->setFocus();
        return;
    }
    // A group does not move the dataset; its row stays where the last chosen link put it.
    if (current->parent() == nullptr)
        return;
    const QString grupo = current->data(0, GroupRole).toString();
    const QString vinculo = current->data(0, LinkRole).toString();
    if (grupo.isEmpty() || vinculo.isEmpty())
        return;
    platform::ClientDataSet& vinculos = DM->CdsLocVinculo;
    // Reopened if closed, so that locate has rows to search.
    if (!vinculos.isActive())
        vinculos.open();
    vinculos.locate(QStringLiteral("VINGRUPO;VINCODIGO"), {grupo, vinculo});
}

bool TFrmPesquisaVinculo::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the tree presses Ok instead of reaching the tree; returning true stops any further
    // handling of the key.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
