/*
 * A hand-built dialog for the link codes in the data module's cdsVinCod, with a tree of groups and
 * codes beside the edit fields. showEvent reopens both datasets, rebuilds the tree from its own
 * join query and selects the first code. Choosing a code node locates its row, and carregarCampos
 * copies the row into the widgets. Inserir and Alterar put the dataset into insert or edit and
 * call estado(true). Confirmar validates, writes the widgets back with gravarCampos, saves,
 * reopens and rebuilds the tree. The destructor, reject and the focus filter all check m_editando.
 */
#include "configuration/ui/UCadVinculo.h"

#include "app/BaseDados.h"
#include "app/Gravacao.h"
#include "configuration/Vinculos.h"
#include "app/ui/DialogRunner.h"
#include "configuration/ui/FieldNavigation.h"
#include "configuration/ui/UCadVinGrupo.h"
#include "platform/BgrColor.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/MessageDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Stored codes indexed by radio id: TIPO R, U, O for the three vinculação radios and CLASSE D, A
// for the two administration radios, in the order radios() adds them.
const char* const kTipos[] = {"R", "U", "O"};
const char* const kClasses[] = {"D", "A"};

void aviso(const QString& texto)
{
    platform::ui::messageBox(MessageType::Warning, QString::fromUtf8("Atenção"), texto, MessageButton::Ok);
}

// Code editor accepting up to three characters of digits and commas; padding is left to the exit
// handlers.
QLineEdit* codigo(QWidget* dono, const char* nome)
{
    auto* edit = new QLineEdit(dono);
    edit->setObjectName(QString::fromLatin1(nome));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]{0,3}")), edit));
    edit->setMaximumWidth(60);
    navegarComTeclas(edit);
    return edit;
}

// Button ids follow the caption order from 0, so they index kTipos and kClasses directly.
QButtonGroup* radios(QGroupBox* caixa, const QStringList& legendas)
{
    auto* grupo = new QButtonGroup(caixa);
    auto* layout = new QVBoxLayout(caixa);
    for (int i = 0; i < legendas.size(); ++i) {
        auto* r = new QRadioButton(legendas.at(i), caixa);
        grupo->addButton(r, i);
        layout->addWidget(r);
    }
    return grupo;
}

// Maps the checked id back to its code. No checked button (id -1) or an id past n gives an empty
// string, which gravarCampos turns into clearing TIPO or keeping CLASSE.
QString valorDe(const QButtonGroup* grupo, const char* const* valores, int n)
{
    const int id = grupo->checkedId();
    return id >= 0 && id < n ? QString::fromLatin1(valores[id]) : QString();
}

// Exclusivity is switched off to uncheck every button, because an exclusive group does not let its
// checked button be unchecked. The button whose code equals the trimmed value is then checked; a
// value matching no code, such as empty, leaves all buttons unchecked.
void marcar(QButtonGroup* grupo, const char* const* valores, int n, const QString& valor)
{
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(true);
    for (int i = 0; i < n; ++i)
        if (valor.trimmed() == QLatin1String(valores[i]))
            grupo->button(i)->setChecked(true);
}

} // namespace

TFrmCadVinculo::TFrmCadVinculo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCadVinculo"));
    setWindowTitle(QString::fromUtf8("Cadastro de Vínculo..."));
    montar();
}

// Checks app::DM first because the datasets live in the data module. An edit still open is
// cancelled before both datasets close.
TFrmCadVinculo::~TFrmCadVinculo()
{
    if (app::DM == nullptr)
        return;
    if (m_editando)
        cancelar(vinculos(), app::DM->Conexao);
    app::DM->cdsVinGru.close();
    vinculos().close();
}

// All record work goes through cdsVinCod; the tree reads its own query.
platform::ClientDataSet& TFrmCadVinculo::vinculos() const
{
    return app::DM->cdsVinCod;
}

void TFrmCadVinculo::montar()
{
    auto* titulo = new QLabel(QStringLiteral("   CADASTRO DE VINCULOS"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("TreeView1"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setRootIsDecorated(false);
    m_arvore->setItemsExpandable(false);
    platform::ui::setSelectionColor(*m_arvore, platform::bgrColor(platform::bgr::SelectedRow));
    // Every change of the current item, by click, keys, selecionar or SbLocClick, goes through
    // escolher and loads the record.
    connect(m_arvore, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) { escolher(i); });
    // Group nodes hold no record, so clicking one moves to its first code.
    connect(m_arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent() == nullptr && item->childCount() > 0)
            m_arvore->setCurrentItem(item->child(0));
    });

    m_grupo = codigo(this, "DBEdit1");
    // The filter catches focus-out on the two code editors to pad them; see eventFilter.
    m_grupo->installEventFilter(this);
    m_btnGrupo = new QToolButton(this);
    m_btnGrupo->setObjectName(QStringLiteral("BTNVINGRUPO"));
    m_btnGrupo->setText(QStringLiteral("..."));
    m_btnGrupo->setToolTip(QStringLiteral("Consulta tabela da Receita"));
    connect(m_btnGrupo, &QToolButton::clicked, this, &TFrmCadVinculo::BTNVINGRUPOClick);
    m_nomeGrupo = new QLabel(this);
    m_nomeGrupo->setObjectName(QStringLiteral("DBText1"));
    m_codigo = codigo(this, "DBEdit2");
    m_codigo->installEventFilter(this);
    m_nome = new QLineEdit(this);
    m_nome->setObjectName(QStringLiteral("DBEdit3"));
    m_nome->setMaxLength(40);
    navegarComTeclas(m_nome);
    auto* caixaTipo = new QGroupBox(QStringLiteral("Tipo Vinculação"), this);
    caixaTipo->setObjectName(QStringLiteral("TIPOE"));
    m_tipo = radios(caixaTipo,
                    {QString::fromUtf8("Rec. Próprios"), QStringLiteral("Fundos"), QStringLiteral("Outros Vinculos")});
    m_caixaTipo = caixaTipo;
    auto* caixaClasse = new QGroupBox(QString::fromUtf8("ADMINISTRAÇÃO"), this);
    caixaClasse->setObjectName(QStringLiteral("DBRadioGroup1"));
    m_classe = radios(caixaClasse, {QStringLiteral("Direta"), QStringLiteral("Indireta")});
    m_caixaClasse = caixaClasse;
    m_detalhamento = new QPlainTextEdit(this);
    m_detalhamento->setObjectName(QStringLiteral("DBMemo1"));

    auto* localizar = new QGroupBox(QStringLiteral("Localizar"), this);
    m_edLoc = new QLineEdit(localizar);
    m_edLoc->setObjectName(QStringLiteral("EdLoc"));
    m_cbLoc = new QComboBox(localizar);
    m_cbLoc->setObjectName(QStringLiteral("CbLoc"));
    m_cbLoc->addItems({QString::fromUtf8("Grupo e Código"), QString::fromUtf8("Código")});
    m_sbLoc = new QToolButton(localizar);
    m_sbLoc->setObjectName(QStringLiteral("SbLoc"));
    m_sbLoc->setText(QStringLiteral("Localizar"));
    m_sbLoc->setToolTip(QStringLiteral("Consulta tabela do TCE"));
    connect(m_sbLoc, &QToolButton::clicked, this, &TFrmCadVinculo::SbLocClick);
    auto* busca = new QGridLayout(localizar);
    busca->addWidget(new QLabel(QStringLiteral("Digite o filtro"), localizar), 0, 0);
    busca->addWidget(new QLabel(QStringLiteral("Tipo do filtro"), localizar), 0, 1);
    busca->addWidget(m_edLoc, 1, 0);
    busca->addWidget(m_cbLoc, 1, 1);
    busca->addWidget(m_sbLoc, 1, 2);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Grupo"), this), 0, 0);
    auto* linhaGrupo = new QHBoxLayout;
    linhaGrupo->addWidget(m_grupo);
    linhaGrupo->addWidget(m_btnGrupo);
    linhaGrupo->addStretch(1);
    campos->addLayout(linhaGrupo, 0, 1);
    campos->addWidget(new QLabel(QString::fromUtf8("Descrição do Grupo do Vinculo"), this), 1, 0);
    campos->addWidget(m_nomeGrupo, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Codigo"), this), 2, 0);
    campos->addWidget(m_codigo, 2, 1);
    campos->addWidget(new QLabel(QString::fromUtf8("Descrição do Vinculo"), this), 3, 0);
    campos->addWidget(m_nome, 3, 1);
    auto* radiosLinha = new QHBoxLayout;
    radiosLinha->addWidget(caixaTipo);
    radiosLinha->addWidget(caixaClasse);
    campos->addLayout(radiosLinha, 4, 0, 1, 2);
    campos->addWidget(new QLabel(QString::fromUtf8("Descrição Detalhada do Vínculo"), this), 5, 0, 1, 2);
    campos->addWidget(m_detalhamento, 6, 0, 1, 2);
    campos->addWidget(localizar, 7, 0, 1, 2);

    auto botao = [this](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        return b;
    };
    m_btnInserir = botao("BtnInserir", QStringLiteral("&Inserir"));
    m_btnAlterar = botao("BtnAlterar", QStringLiteral("&Alterar"));
    m_btnExcluir = botao("BtnExcluir", QStringLiteral("&Excluir"));
    m_btnImprimir = botao("BtnImprimir", QStringLiteral("Im&primir"));
    m_btnConfirma = botao("BtnConfirma", QStringLiteral("&Confirmar"));
    m_btnCancela = botao("BtnCancela", QStringLiteral("Cancela&r"));
    m_btnSair = botao("BtnSair", QStringLiteral("Sair (Esc)"));
    connect(m_btnInserir, &QPushButton::clicked, this, &TFrmCadVinculo::BtnInserirClick);
    connect(m_btnAlterar, &QPushButton::clicked, this, &TFrmCadVinculo::BtnAlterarClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TFrmCadVinculo::BtnExcluirClick);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmCadVinculo::BtnConfirmaClick);
    connect(m_btnCancela, &QPushButton::clicked, this, &TFrmCadVinculo::BtnCancelaClick);
    // Sair goes through the overridden reject, which cancels an open edit instead of closing.
    connect(m_btnSair, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {m_btnInserir, m_btnAlterar, m_btnExcluir, m_btnImprimir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    for (QPushButton* b : {m_btnConfirma, m_btnCancela, m_btnSair})
        botoes->addWidget(b);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(m_arvore, 1);
    corpo->addLayout(campos, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(corpo, 1);
    layout->addLayout(botoes);
    resize(900, 560);
    // Starts in browse state; the data is loaded in showEvent.
    estado(false);
}

// Acts only on show events raised by the program, not by the window system. It calls
// semearVinculoBase, reopens groups and links, leaves edit state, rebuilds the tree and selects
// the first code of the first group. The final carregarCampos shows the dataset's current row even
// when no node was selected.
void TFrmCadVinculo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    semearVinculoBase(app::DM->Conexao.connection());
    app::DM->cdsVinGru.close();
    app::DM->cdsVinGru.open();
    vinculos().close();
    vinculos().open();
    estado(false);
    montarArvore();
    if (m_arvore->topLevelItemCount() > 0 && m_arvore->topLevelItem(0)->childCount() > 0)
        m_arvore->setCurrentItem(m_arvore->topLevelItem(0)->child(0));
    carregarCampos();
}

// Sets two opposite sets of widgets. In edit, the data widgets and Confirmar/Cancelar are enabled
// and the tree, record buttons, search and Sair are disabled; browse is the reverse. Going back to
// browse also resets the search type to its first entry. m_btnImprimir is in neither set.
void TFrmCadVinculo::estado(bool edicao)
{
    m_editando = edicao;
    for (QWidget* w : std::initializer_list<QWidget*>{m_grupo, m_btnGrupo, m_codigo, m_nome, m_caixaTipo, m_caixaClasse,
                                                      m_detalhamento})
        w->setEnabled(edicao);
    m_arvore->setEnabled(!edicao);
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnInserir, m_btnAlterar, m_btnExcluir, m_edLoc, m_cbLoc,
                                                      m_sbLoc, m_btnSair})
        w->setEnabled(!edicao);
    m_btnConfirma->setEnabled(edicao);
    m_btnCancela->setEnabled(edicao);
    if (!edicao)
        m_cbLoc->setCurrentIndex(0);
}

// A new top node starts whenever the text of group plus name changes; rows come sorted by group,
// so each group gets one node. Example: group 001 named G with codes 001 X and 002 Y gives node
// "001   G" with children "001 001   X" and "001 002   Y". Group nodes keep only GrupoRole, and
// code nodes keep both roles. Signals are blocked, so rebuilding fires no escolher.
void TFrmCadVinculo::montarArvore()
{
    platform::ClientDataSet ds(QStringLiteral("CdsArvore"));
    ds.setProvider(&app::DM->provider());
    ds.setCommandText(QStringLiteral("SELECT C.VINGRUPO, C.VINCODIGO, C.VINCODIGONOME, G.VINGRUPONOME FROM VINCODIGO C "
                                     "LEFT JOIN VINGRUPO G ON G.VINGRUPO = C.VINGRUPO ORDER BY C.VINGRUPO, "
                                     "C.VINCODIGO"));
    ds.open();
    const QSignalBlocker quieto(m_arvore);
    m_arvore->clear();
    QFont negrito(QStringLiteral("Tahoma"));
    negrito.setBold(true);
    QTreeWidgetItem* raiz = nullptr;
    QString anterior;
    auto campo = [&ds](const char* nome) { return ds.fieldByName(QString::fromLatin1(nome)).asString().trimmed(); };
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString grupo = campo("VINGRUPO");
        const QString textoGrupo = grupo + QStringLiteral("   ") + campo("VINGRUPONOME");
        if (raiz == nullptr || textoGrupo != anterior) {
            raiz = new QTreeWidgetItem(m_arvore, {textoGrupo});
            raiz->setData(0, GrupoRole, grupo);
            raiz->setBackground(0, platform::bgrColor(platform::bgr::GroupNode));
            raiz->setForeground(0, Qt::white);
            raiz->setFont(0, negrito);
            anterior = textoGrupo;
        }
        const QString codigoVinculo = campo("VINCODIGO");
        auto* item =
            new QTreeWidgetItem(raiz, {grupo + u' ' + codigoVinculo + QStringLiteral("   ") + campo("VINCODIGONOME")});
        item->setData(0, GrupoRole, grupo);
        item->setData(0, VinculoRole, codigoVinculo);
    }
    m_arvore->expandAll();
}

// A null current item warns and gives focus back to the tree, and group nodes are ignored. A code
// node locates its row by VINGRUPO and VINCODIGO and loads it.
void TFrmCadVinculo::escolher(QTreeWidgetItem* item)
{
    if (item == nullptr) {
        aviso(QString::fromUtf8("Clique duas vezes sobre o grupo e escolha o vínculo!"));
        m_arvore->setFocus();
        return;
    }
    if (item->parent() == nullptr)
        return;
    vinculos().locate(QStringLiteral("VINGRUPO;VINCODIGO"),
                      {item->data(0, GrupoRole).toString(), item->data(0, VinculoRole).toString()});
    carregarCampos();
}

// Makes the code node matching group and code current, which fires escolher; when nothing matches,
// the tree stays as it is.
void TFrmCadVinculo::selecionar(const QString& grupo, const QString& codigo)
{
    for (int i = 0; i < m_arvore->topLevelItemCount(); ++i) {
        QTreeWidgetItem* raiz = m_arvore->topLevelItem(i);
        for (int j = 0; j < raiz->childCount(); ++j) {
            QTreeWidgetItem* item = raiz->child(j);
            if (item->data(0, GrupoRole).toString() == grupo && item->data(0, VinculoRole).toString() == codigo) {
                m_arvore->setCurrentItem(item);
                return;
            }
        }
    }
}

// With no row (an inactive dataset, or an empty one that is not inserting), every value reads as
// empty and the widgets clear. Values are trimmed. The group name comes from locating the group in
// cdsVinGru, which moves that dataset's current row; an unknown group shows an empty name.
void TFrmCadVinculo::carregarCampos()
{
    platform::ClientDataSet& ds = vinculos();
    const bool temRegistro = ds.isActive() && (!ds.isEmpty() || ds.state() == platform::DataSetState::Insert);
    auto texto = [&](const char* nome) {
        platform::Field* f = temRegistro ? ds.findField(QString::fromLatin1(nome)) : nullptr;
        return f == nullptr || f->isNull() ? QString() : f->asString().trimmed();
    };
    m_grupo->setText(texto("VINGRUPO"));
    m_codigo->setText(texto("VINCODIGO"));
    m_nome->setText(texto("VINCODIGONOME"));
    m_detalhamento->setPlainText(texto("DETALHAMENTO"));
    marcar(m_tipo, kTipos, 3, texto("TIPO"));
    marcar(m_classe, kClasses, 2, texto("CLASSE"));
    const QString grupo = texto("VINGRUPO");
    platform::ClientDataSet& grupos = app::DM->cdsVinGru;
    m_nomeGrupo->setText(!grupo.isEmpty() && grupos.isActive() && grupos.locate(QStringLiteral("VINGRUPO"), {grupo})
                             ? grupos.fieldByName(QStringLiteral("VINGRUPONOME")).asString()
                             : QString());
}

// Reverse of carregarCampos; the dataset must already be in insert or edit. Empty text clears the
// field to null instead of storing an empty string. Codes are trimmed, but the name and the detail
// are not.
void TFrmCadVinculo::gravarCampos()
{
    platform::ClientDataSet& ds = vinculos();
    auto texto = [&ds](const char* nome, const QString& valor) {
        platform::Field& f = ds.fieldByName(QString::fromLatin1(nome));
        if (valor.isEmpty())
            f.clear();
        else
            f.setAsString(valor);
    };
    texto("VINGRUPO", m_grupo->text().trimmed());
    texto("VINCODIGO", m_codigo->text().trimmed());
    texto("VINCODIGONOME", m_nome->text());
    texto("DETALHAMENTO", m_detalhamento->toPlainText());
    texto("TIPO", valorDe(m_tipo, kTipos, 3));
    // A class outside the two the group offers (the base link's "E") stays.
    const QString classe = valorDe(m_classe, kClasses, 2);
    if (!classe.isEmpty())
        texto("CLASSE", classe);
}

void TFrmCadVinculo::BtnInserirClick()
{
    platform::ClientDataSet& ds = vinculos();
    if (!ds.isActive())
        ds.open();
    estado(true);
    ds.append();
    carregarCampos();
    m_grupo->setFocus();
}

// Does nothing on an empty dataset. For a row flagged by vinculoDoSistema, every data widget
// except the detail memo is disabled again after the warning. Confirmar still writes every widget
// back, and those keep the loaded values.
void TFrmCadVinculo::BtnAlterarClick()
{
    platform::ClientDataSet& ds = vinculos();
    if (!ds.isActive())
        ds.open();
    if (ds.isEmpty())
        return;
    estado(true);
    ds.edit();
    carregarCampos();
    m_grupo->setFocus();
    if (vinculoDoSistema(ds.fieldByName(QStringLiteral("VINGRUPO")).asString(),
                         ds.fieldByName(QStringLiteral("VINCODIGO")).asString())) {
        aviso(QString::fromUtf8("Atenção esse vinculo não pode ser modificado devido ser um vínculo de controle "
                                "interno do sistema!\rNo caso esta liberado apenas o campo ") +
              QString::fromUtf8("\"Vínculo TCE\"!!!"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_grupo, m_btnGrupo, m_codigo, m_nome, m_caixaTipo, m_caixaClasse})
            w->setEnabled(false);
        m_detalhamento->setFocus();
    }
}

// Runs from eventFilter while editing. It pads the group, and when the group is non-blank and
// grupoExiste answers false, it opens the group registry to pick one.
void TFrmCadVinculo::DBEdit1Exit()
{
    if (!m_editando)
        return;
    m_grupo->setText(codigoTresDigitos(m_grupo->text()));
    if (!m_grupo->text().isEmpty() && !grupoExiste(app::DM->provider(), m_grupo->text()))
        BTNVINGRUPOClick();
}

// Same padding for the code, with no existence check.
void TFrmCadVinculo::DBEdit2Exit()
{
    if (m_editando)
        m_codigo->setText(codigoTresDigitos(m_codigo->text()));
}

// Copies the code and name only when the group registry is accepted with a row; focus returns to
// the group editor either way.
void TFrmCadVinculo::BTNVINGRUPOClick()
{
    TfrmcadVingrupo grupos(this);
    if (app::runDialog(grupos) == QDialog::Accepted) {
        platform::ClientDataSet& ds = grupos.dataSet();
        if (ds.isActive() && !ds.isEmpty()) {
            m_grupo->setText(ds.fieldByName(QStringLiteral("VINGRUPO")).asString().trimmed());
            m_nomeGrupo->setText(ds.fieldByName(QStringLiteral("VINGRUPONOME")).asString());
        }
    }
    m_grupo->setFocus();
}

// Checks group, code and tipo in that order; only the first two move focus. A browsing dataset is
// put into edit, the widgets are written back and the row is saved with gravar. Group and code are
// kept so the saved node can be selected again after the reopen and rebuild.
void TFrmCadVinculo::BtnConfirmaClick()
{
    if (!m_editando)
        return;
    if (m_grupo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Grupo deve ser preenchido! Verifique!"));
        m_grupo->setFocus();
        return;
    }
    if (m_codigo->text().trimmed().isEmpty()) {
        aviso(QString::fromUtf8("Código deve ser preenchido! Verifique!"));
        m_codigo->setFocus();
        return;
    }
    if (m_tipo->checkedId() < 0) {
        aviso(QStringLiteral("O Tipo deve ser informado.!"));
        return;
    }
    platform::ClientDataSet& ds = vinculos();
    if (ds.state() == platform::DataSetState::Browse)
        ds.edit();
    gravarCampos();
    const QString grupo = m_grupo->text().trimmed();
    const QString codigoVinculo = m_codigo->text().trimmed();
    const app::Gravacao g = gravar(ds, app::DM->Conexao);
    // The rows gravar rejected replace the data module's Erros list.
    app::DM->Erros = g.recusadas;
    if (!g.ok()) {
        // A failed save that left a non-empty dataset browsing goes back into edit, matching the
        // dialog, which stays in edit state.
        if (ds.state() == platform::DataSetState::Browse && !ds.isEmpty())
            ds.edit();
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"),
                                 QStringLiteral("Erro ao Gravar o Registro!"), MessageButton::Ok);
        return;
    }
    ds.close();
    ds.open();
    estado(false);
    montarArvore();
    selecionar(grupo, codigoVinculo);
    carregarCampos();
}

// cancelar discards the pending insert or edit, and the fields reload from the row that is then
// current.
void TFrmCadVinculo::BtnCancelaClick()
{
    cancelar(vinculos(), app::DM->Conexao);
    estado(false);
    carregarCampos();
}

// The confirmation defaults to Cancel. A link for which vinculoTemEmpenhos answers true, given the
// trimmed group and code, is refused. After a delete the tree is rebuilt with no node current, so
// the fields show the reopened dataset's current row.
void TFrmCadVinculo::BtnExcluirClick()
{
    platform::ClientDataSet& ds = vinculos();
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (!platform::ui::askOkCancel(QStringLiteral("Confirma"), QStringLiteral("Excluir Vinculo?"),
                                   MessageButton::Cancel))
        return;
    if (vinculoTemEmpenhos(app::DM->provider(), ds.fieldByName(QStringLiteral("VINGRUPO")).asString().trimmed(),
                           ds.fieldByName(QStringLiteral("VINCODIGO")).asString().trimmed())) {
        aviso(QStringLiteral("Não pode ser eliminado! Esse Vinculo possui empenhos cadastrados"));
        return;
    }
    const app::Gravacao g = excluir(ds, app::DM->Conexao);
    app::DM->Erros = g.recusadas;
    if (!g.ok()) {
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"),
                                 QStringLiteral("Erro ao Excluir o Registro!"), MessageButton::Ok);
        return;
    }
    ds.close();
    ds.open();
    montarArvore();
    carregarCampos();
}

// Searches the tree, not the database, and the first node in tree order wins. With the first
// search type the filter must equal group, a space and code, e.g. "001 005"; with the second it
// must equal the code alone. No match leaves the selection unchanged.
void TFrmCadVinculo::SbLocClick()
{
    const QString filtro = m_edLoc->text().trimmed();
    if (filtro.isEmpty() || m_cbLoc->currentIndex() < 0)
        return;
    m_arvore->setFocus();
    const bool grupoECodigo = m_cbLoc->currentIndex() == 0;
    for (int i = 0; i < m_arvore->topLevelItemCount(); ++i) {
        QTreeWidgetItem* raiz = m_arvore->topLevelItem(i);
        for (int j = 0; j < raiz->childCount(); ++j) {
            QTreeWidgetItem* item = raiz->child(j);
            const QString grupo = item->data(0, GrupoRole).toString();
            const QString codigoVinculo = item->data(0, VinculoRole).toString();
            if (grupoECodigo ? grupo + u' ' + codigoVinculo == filtro : codigoVinculo == filtro) {
                m_arvore->setCurrentItem(item);
                return;
            }
        }
    }
}

void TFrmCadVinculo::reject()
{
    // Esc cancels an edit, and closes only while browsing.
    if (m_editando) {
        BtnCancelaClick();
        return;
    }
    QDialog::reject();
}

// While editing, focus-out on the group or code editor runs its exit handler. Losing focus to a
// popup or to another window becoming active is skipped, so the code is neither padded nor
// checked. The event always goes on to QDialog.
bool TFrmCadVinculo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && m_editando) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == m_grupo)
                DBEdit1Exit();
            else if (watched == m_codigo)
                DBEdit2Exit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace configuration::ui
