/*
 * Builds a two-level tree of links from a query on VINCODIGO joined to VINGRUPO, with one
 * top-level item per group. The search words or the two check boxes choose the query's WHERE
 * clause. carregar fills the tree: on the first show, on a search, on either check box, and after
 * the "&Incluir" callback. Choosing a child item stores its group and code in m_grupo and m_codigo
 * and moves the dataset cursor to that row. A reload keeps the previous choice only if the same
 * group and code come back; otherwise the choice becomes empty.
 */
#include "configuration/ui/UPesqVinculo.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "configuration/AnaliseFonteRecurso.h"
#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/MessageDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace configuration::ui {

namespace {

// Separator between a code and its name in the item text; the text is for display only, and the
// keys travel in the item roles.
const QString kTresBrancos = QStringLiteral("   ");

// A function-local static, so every dialog instance shares one callback, set through
// setAbrirCadastro; while it is empty, "&Incluir" only reloads.
TFrmPesqVinculo::AbrirCadastro& abrirCadastro()
{
    static TFrmPesqVinculo::AbrirCadastro abrir;
    return abrir;
}

// Reads a field of the current row as trimmed text, so codes compare equal whatever padding the
// column stores.
QString campo(const platform::ClientDataSet& ds, const char* nome)
{
    return ds.fieldByName(QString::fromLatin1(nome)).asString().trimmed();
}

} // namespace

void TFrmPesqVinculo::setAbrirCadastro(AbrirCadastro abrir)
{
    abrirCadastro() = std::move(abrir);
}

TFrmPesqVinculo::TFrmPesqVinculo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesqVinculo"));
    setWindowTitle(QString::fromUtf8("Pesquisa de Vínculos"));

    auto* titulo = new QLabel(QString::fromUtf8("   PESQUISA CÓDIGO DE APLICAÇÃO (VÍNCULO)"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    m_palavras = new QLineEdit(this);
    m_palavras->setObjectName(QStringLiteral("Edit1"));
    m_btnProcura = new QPushButton(QStringLiteral("&Pesquisar"), this);
    m_btnProcura->setObjectName(QStringLiteral("BTNPROCURA"));
    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("TreeView1"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setColumnCount(1);
    m_arvore->setRootIsDecorated(false);
    m_arvore->setItemsExpandable(false);
    m_arvore->setSelectionMode(QAbstractItemView::SingleSelection);
    platform::ui::setSelectionColor(*m_arvore, platform::bgrColor(platform::bgr::SelectedRow));
    m_arvore->installEventFilter(this);
    m_comFicha = new QCheckBox(QStringLiteral("Mostrar somente Vinculos com ficha ou conta"), this);
    m_comFicha->setObjectName(QStringLiteral("CHECK"));
    m_todos = new QCheckBox(QStringLiteral("Mostrar todos"), this);
    m_todos->setObjectName(QStringLiteral("CheckTodos"));
    m_btnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    m_btnIncluir->setObjectName(QStringLiteral("BtnIncluir"));
    m_btnOk = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_btnOk->setObjectName(QStringLiteral("BtnOk"));
    m_btnCancel = new QPushButton(QStringLiteral("Cancela&r"), this);
    m_btnCancel->setObjectName(QStringLiteral("btncancel"));
    // No button is auto-default: Enter in the word box only triggers the search through
    // returnPressed, and Enter in the tree goes through the event filter to Confirmar.
    for (QPushButton* b : {m_btnProcura, m_btnIncluir, m_btnOk, m_btnCancel})
        b->setAutoDefault(false);

    connect(m_palavras, &QLineEdit::returnPressed, m_btnProcura, &QPushButton::click);
    connect(m_btnProcura, &QPushButton::clicked, this, &TFrmPesqVinculo::recarregarEFocar);
    connect(m_comFicha, &QCheckBox::toggled, this, &TFrmPesqVinculo::recarregarEFocar);
    connect(m_todos, &QCheckBox::toggled, this, &TFrmPesqVinculo::recarregarEFocar);
    connect(m_btnIncluir, &QPushButton::clicked, this, &TFrmPesqVinculo::BtnIncluirClick);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // currentItemChanged passes only the new item. A null one would raise the warning in escolher,
    // which is one reason carregar blocks the tree's signals while it rebuilds.
    connect(m_arvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) { escolher(atual); });
    // Choosing a group chooses its first link.
    connect(m_arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Top-level items are groups; clicking a group with children makes its first link current,
        // which fires currentItemChanged and stores that link.
        if (item->parent() == nullptr && item->childCount() > 0)
            m_arvore->setCurrentItem(item->child(0));
    });
    // Accepting while no link has been chosen leaves vingrupo() and vincodigo() empty.
    connect(m_arvore, &QTreeWidget::itemDoubleClicked, m_btnOk, &QPushButton::click);

    auto* busca = new QHBoxLayout;
    busca->addWidget(m_palavras, 1);
    busca->addWidget(m_btnProcura);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(m_comFicha);
    opcoes->addWidget(m_todos);
    opcoes->addStretch(1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_btnIncluir);
    botoes->addStretch(1);
    botoes->addWidget(m_btnOk);
    botoes->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(busca);
    layout->addWidget(m_arvore, 1);
    layout->addLayout(opcoes);
    layout->addLayout(botoes);
    resize(560, 560);
}

TFrmPesqVinculo::~TFrmPesqVinculo()
{
    // The query dataset is closed here, before the member itself is destroyed.
    m_vinculos.close();
}

void TFrmPesqVinculo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read once: reading at every activation would show the criterion's box
    // again each time a box over the dialog closes.
    if (event->spontaneous() || m_carregado)
        return;
    // Only the first non-spontaneous show loads; spontaneous show events come from the window
    // system, such as restoring a minimized window.
    carregar();
    m_arvore->setFocus();
    // The message appears only when a criterion was given and no group qualified; it shows the
    // criterion text so the user knows which groups to register.
    if (!vsCriterio.trimmed().isEmpty() && m_arvore->topLevelItemCount() == 0)
        platform::ui::messageBox(
            platform::MessageType::Information, QString(),
            QString::fromUtf8("Nenhum Vínculo Compatível com o Critério envolvido! \rIncluir Vínculos abaixo "
                              "conforme regra do TCE: \r") +
                vsCriterio,
            platform::MessageButton::Ok);
}

void TFrmPesqVinculo::recarregarEFocar()
{
    carregar();
    m_arvore->setFocus();
}

void TFrmPesqVinculo::carregar()
{
    // The flag is set first, so a direct call from a caller before the dialog is shown also stops
    // the first show from loading again.
    m_carregado = true;
    const QString base = QStringLiteral("SELECT C.*, G.VINGRUPONOME FROM VINCODIGO C "
                                        "LEFT JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO ");
    // Ordering by group and then code is what lets the loop below start a new group item only when
    // the group text changes.
    const QString ordem = QStringLiteral(" ORDER BY C.VINGRUPO, C.VINCODIGO");
    ParametrosCriterio parametros;
    QString sql;
    const QString palavras = m_palavras->text().trimmed();
    if (!palavras.isEmpty()) {
        // PESQUISA gives SQL with '?' placeholders and their values in order. Each '?' is
        // rewritten as :PALAVRA0, :PALAVRA1 and so on, so the words share one named parameter list
        // with the criterion; e.g. "... ? ... ?" becomes "... :PALAVRA0 ... :PALAVRA1", bound to
        // values 0 and 1.
        const app::CondicaoPesquisa pesquisa = app::PESQUISA(QStringLiteral("C.VINCODIGONOME"), palavras);
        // The words travel bound, under names of their own.
        QString condicao;
        int n = 0;
        for (const QChar c : pesquisa.sql) {
            if (c == u'?') {
                const QString nome = QStringLiteral("PALAVRA%1").arg(n);
                parametros.emplace_back(nome, pesquisa.values.value(n));
                condicao += u':' + nome;
                ++n;
            } else {
                condicao += c;
            }
        }
        // condicaoCriterio may add entries to parametros; when it returns "", no AND is appended.
        const QString criterio = condicaoCriterio(QStringLiteral("C.VINGRUPO"), vsCriterio, parametros);
        sql = base + QStringLiteral("WHERE ") + condicao +
              (criterio.isEmpty() ? QString() : QStringLiteral(" AND ") + criterio) + ordem;
    } else if (m_comFicha->isChecked()) {
        const QString criterio = condicaoCriterio(QStringLiteral("C.VINGRUPO"), vsCriterio, parametros);
        // This branch uses an inner JOIN, so links whose group is missing from VINGRUPO are left
        // out, and it keeps only links referenced in RECDIS, DESDIS or DESCON.
        sql = QStringLiteral("SELECT C.*, G.VINGRUPONOME FROM VINCODIGO C "
                             "JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO WHERE "
                             "(EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = C.VINGRUPO AND R.VINCODIGO = "
                             "C.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = C.VINGRUPO AND "
                             "D.VINCODIGO = C.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON B WHERE B.VINGRUPO = "
                             "C.VINGRUPO AND B.VINCODIGO = C.VINCODIGO))") +
              (criterio.isEmpty() ? QString() : QStringLiteral(" AND ") + criterio) + ordem;
    } else if (m_todos->isChecked()) {
        sql = base + ordem;
    } else {
        const QString criterio = condicaoCriterio(QStringLiteral("C.VINGRUPO"), vsCriterio, parametros);
        sql = base + (criterio.isEmpty() ? QString() : QStringLiteral("WHERE ") + criterio) + ordem;
    }
    // The dataset is closed before its command text and parameters change, then reopened; every
    // value is bound by name rather than placed in the SQL text.
    m_vinculos.close();
    m_vinculos.setProvider(&app::DM->provider());
    m_vinculos.setCommandText(sql);
    for (const auto& [nome, valor] : parametros)
        m_vinculos.paramByName(nome).setValue(valor);
    m_vinculos.open();

    // The current choice is copied before the rebuild; it is cleared below and set again only if
    // the same group and code are found.
    const QString grupoEscolhido = m_grupo;
    const QString codigoEscolhido = m_codigo;
    // Blocking the tree's signals keeps clear() and setCurrentItem from calling escolher with null
    // or intermediate items during the rebuild.
    const QSignalBlocker quieto(m_arvore);
    m_arvore->clear();
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    const QColor fundoGrupo = platform::bgrColor(platform::bgr::GroupNode);
    QTreeWidgetItem* grupo = nullptr;
    QTreeWidgetItem* manter = nullptr;
    QString textoAnterior;
    for (m_vinculos.first(); !m_vinculos.eof(); m_vinculos.next()) {
        const QString codGrupo = campo(m_vinculos, "VINGRUPO");
        const QString textoGrupo = codGrupo + kTresBrancos + campo(m_vinculos, "VINGRUPONOME");
        // A new group item starts whenever the "code   name" text differs from the previous row's.
        // With rows ordered by group, rows 01/001, 01/002 and 02/001 give group 01 with two
        // children and group 02 with one.
        if (grupo == nullptr || textoGrupo != textoAnterior) {
            grupo = new QTreeWidgetItem(m_arvore, {textoGrupo});
            grupo->setData(0, GrupoRole, codGrupo);
            grupo->setBackground(0, fundoGrupo);
            grupo->setForeground(0, Qt::white);
            grupo->setFont(0, negrito);
            textoAnterior = textoGrupo;
        }
        const QString codVinculo = campo(m_vinculos, "VINCODIGO");
        // The child text repeats the group code, e.g. "01 001   name"; the keys themselves go into
        // GrupoRole and VinculoRole, trimmed by campo.
        auto* vinculo = new QTreeWidgetItem(
            grupo, {codGrupo + u' ' + codVinculo + kTresBrancos + campo(m_vinculos, "VINCODIGONOME")});
        vinculo->setData(0, GrupoRole, codGrupo);
        vinculo->setData(0, VinculoRole, codVinculo);
        if (codGrupo == grupoEscolhido && codVinculo == codigoEscolhido)
            manter = vinculo;
    }
    m_arvore->expandAll();
    // Clearing here drops a previous choice that is missing from the new result, so vingrupo() and
    // vincodigo() return "" until the user picks again.
    m_grupo.clear();
    m_codigo.clear();
    if (manter != nullptr) {
        m_arvore->setCurrentItem(manter);
        // escolher is called explicitly because the blocker suppressed currentItemChanged; it
        // restores m_grupo, m_codigo and the dataset cursor.
        escolher(manter);
    }
}

void TFrmPesqVinculo::escolher(QTreeWidgetItem* item)
{
    if (item == nullptr) {
        platform::ui::messageBox(platform::MessageType::Warning, QString::fromUtf8("Atenção"),
                                 QString::fromUtf8("Clique duas vezes sobre o grupo e escolha o vínculo!"),
                                 platform::MessageButton::Ok);
        m_arvore->setFocus();
        return;
    }
    // Group items carry only GrupoRole, so making one current leaves the previous choice
    // unchanged.
    if (item->parent() == nullptr)
        return;
    m_grupo = item->data(0, GrupoRole).toString();
    m_codigo = item->data(0, VinculoRole).toString();
    // locate moves m_vinculos to the chosen row, so a caller reading CdsLocVinculo() after OK sees
    // that link's fields.
    m_vinculos.locate(QStringLiteral("VINGRUPO;VINCODIGO"), {m_grupo, m_codigo});
}

void TFrmPesqVinculo::BtnIncluirClick()
{
    // The reload runs after the callback returns; links added by then appear, and the choice is
    // kept if it is still present.
    if (abrirCadastro())
        abrirCadastro()(this);
    carregar();
    m_arvore->setFocus();
}

bool TFrmPesqVinculo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_arvore && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the tree confirms through the Confirmar button, the same path a double click
        // takes; returning true keeps the key from the tree.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace configuration::ui
