// The statements hub's controls and their places.
#include "statements/Catalogo.h"
#include "statements/ui/UAnexos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace statements {

namespace {

// Navy, bold, centred header label that heads each tab with its bannerAba text.
QLabel* banner(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Banner"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(30);
    label->setStyleSheet(QStringLiteral("background-color: #000080; color: white; font-weight: bold; "
                                        "font-size: 11pt; padding: 4px;"));
    return label;
}

// The "..." lookup button; its object name lets tests and accessors find it.
QToolButton* lookupButton(const QString& name, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A line edit with a fixed width in pixels and the given object name.
QLineEdit* edit(const QString& name, QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

} // namespace

// Builds a top row with the tab widget and the side panel, above a bottom bar holding the message
// and the two buttons. The tabs are added in Aba order, so a tab's index equals
// static_cast<int>(Aba), which abaAtual relies on.
void TFrmAnexos::montaTela()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Stretch 1 gives the extra height to the top row and keeps the bottom bar at its natural
    // height.
    root->addLayout(top, 1);

    m_pageGeral = new QTabWidget(this);
    m_pageGeral->setObjectName(QStringLiteral("PageGeral"));
    // Indexed by static_cast<int>(Aba), so the order must follow the enum.
    const char* const nomes[] = {"TabAnexos", "TabBalancetes", "TabLRFSimples"};
    for (Aba aba : {Aba::Anexos, Aba::Balancetes, Aba::LrfSimples}) {
        QWidget* page = montaAba(aba);
        page->setObjectName(QString::fromLatin1(nomes[static_cast<int>(aba)]));
        m_pageGeral->addTab(page, tituloAba(aba));
    }
    top->addWidget(m_pageGeral, 1);
    top->addWidget(montaLateral());

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("PnBottom"));
    bottom->setFrameShape(QFrame::StyledPanel);
    auto* b = new QHBoxLayout(bottom);
    // Red, bold and word-wrapped; CheckAnexosClick fills it from the catalogue and mostraPadrao
    // clears it.
    m_labMensagem = new QLabel(bottom);
    m_labMensagem->setObjectName(QStringLiteral("LabMensagem"));
    m_labMensagem->setWordWrap(true);
    m_labMensagem->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    b->addWidget(m_labMensagem, 1);
    m_btnImprimir = new QPushButton(QStringLiteral("Imprimir"), bottom);
    m_btnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    m_btnImprimir->setMinimumSize(110, 32);
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), bottom);
    // Its object name matches the RzBitBtn2 accessor, not its caption.
    m_btnFechar->setObjectName(QStringLiteral("RzBitBtn2"));
    m_btnFechar->setMinimumSize(110, 32);
    b->addWidget(m_btnImprimir);
    b->addWidget(m_btnFechar);
    root->addWidget(bottom);
}

QWidget* TFrmAnexos::montaAba(Aba aba)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(banner(bannerAba(aba), page));
    auto* list = new QListWidget(page);
    const char* const nomes[] = {"CheckAnexosINS", "CheckAnexosBAL", "CheckAnexosLRF"};
    list->setObjectName(QString::fromLatin1(nomes[static_cast<int>(aba)]));
    list->setWordWrap(true);
    list->setAlternatingRowColors(true);
    // Stored before preencheLista, which finds the list again through lista(aba).
    m_listas[static_cast<int>(aba)] = list;
    layout->addWidget(list, 1);
    preencheLista(aba);
    return page;
}

QWidget* TFrmAnexos::montaLateral()
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("PnLateral"));
    // Fixed width, so the tabs take any extra width of the window.
    side->setFixedWidth(380);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);

    m_rgEntidade = new QGroupBox(QStringLiteral("  Entidade  "), side);
    m_rgEntidade->setObjectName(QStringLiteral("RgEntidade"));
    auto* rg = new QHBoxLayout(m_rgEntidade);
    // The button ids 0 to 2 follow the radio order. RgEntidadeClick and entrada cast checkedId to
    // OpcaoEntidade, so Consolidado, Entidade and Grupo must stay in enum order.
    m_grupoOpcoes = new QButtonGroup(this);
    const QString textos[] = {QStringLiteral("Consolidado"), QStringLiteral("Entidade"), QStringLiteral("Grupo")};
    for (int i = 0; i < 3; ++i) {
        m_opcoes[i] = new QRadioButton(textos[i], m_rgEntidade);
        m_grupoOpcoes->addButton(m_opcoes[i], i);
        rg->addWidget(m_opcoes[i]);
    }
    // Consolidado starts checked, which is why both code panels start hidden.
    m_opcoes[0]->setChecked(true);
    layout->addWidget(m_rgEntidade);

    m_painelEmpresa = new QFrame(side);
    m_painelEmpresa->setObjectName(QStringLiteral("PAINELEMPRESA"));
    auto* pe = new QGridLayout(m_painelEmpresa);
    pe->addWidget(new QLabel(QStringLiteral("Entidade"), m_painelEmpresa), 0, 0, 1, 3);
    m_edtEmpresa = edit(QStringLiteral("EdtEmpresa"), m_painelEmpresa, 70);
    // Together with the digit filter in the constructor, the code is at most six ASCII digits.
    m_edtEmpresa->setMaxLength(6);
    m_spEntidade =
        lookupButton(QStringLiteral("spEntidade"), QStringLiteral("Consulta tabela de Entidades"), m_painelEmpresa);
    // Placeholder shown until a lookup fills in the name.
    m_nomeEmpresa = new QLabel(QStringLiteral("???"), m_painelEmpresa);
    m_nomeEmpresa->setObjectName(QStringLiteral("NomeEmpresa"));
    pe->addWidget(m_edtEmpresa, 1, 0);
    pe->addWidget(m_spEntidade, 1, 1);
    pe->addWidget(m_nomeEmpresa, 1, 2);
    pe->setColumnStretch(2, 1);
    // Shown only when RgEntidadeClick finds Entidade checked.
    m_painelEmpresa->hide();
    layout->addWidget(m_painelEmpresa);

    m_painelGrupo = new QFrame(side);
    m_painelGrupo->setObjectName(QStringLiteral("PAINELGRUPO"));
    auto* pg = new QGridLayout(m_painelGrupo);
    pg->addWidget(new QLabel(QStringLiteral("Grupo de Entidade"), m_painelGrupo), 0, 0, 1, 3);
    m_edtGrupo = edit(QStringLiteral("EdtGrupo"), m_painelGrupo, 70);
    m_spGrupo =
        lookupButton(QStringLiteral("spGrupo"), QStringLiteral("Consulta tabela de Grupo de Entidades"), m_painelGrupo);
    m_nomeGrupo = new QLabel(m_painelGrupo);
    m_nomeGrupo->setObjectName(QStringLiteral("NomeGrupo"));
    pg->addWidget(m_edtGrupo, 1, 0);
    pg->addWidget(m_spGrupo, 1, 1);
    pg->addWidget(m_nomeGrupo, 1, 2);
    pg->setColumnStretch(2, 1);
    // Shown only when RgEntidadeClick finds Grupo checked.
    m_painelGrupo->hide();
    layout->addWidget(m_painelGrupo);

    m_groupMes = new QGroupBox(QStringLiteral("  Mês de Referência  "), side);
    m_groupMes->setObjectName(QStringLiteral("GroupMES"));
    auto* gm = new QVBoxLayout(m_groupMes);
    m_edtMes = new QComboBox(m_groupMes);
    m_edtMes->setObjectName(QStringLiteral("EdtMes"));
    m_checkData = new QCheckBox(QStringLiteral("Exibir data de Impressão nos Relatórios "), m_groupMes);
    m_checkData->setObjectName(QStringLiteral("CheckData"));
    m_checkUltimaData = new QCheckBox(QStringLiteral("Exibir data de Assinatura do Mês de Referência"), m_groupMes);
    m_checkUltimaData->setObjectName(QStringLiteral("CheckUltimaData"));
    // Starts checked, so entrada reports checkUltimaData true unless the user clears it.
    m_checkUltimaData->setChecked(true);
    gm->addWidget(m_edtMes);
    gm->addWidget(m_checkData);
    gm->addWidget(m_checkUltimaData);
    layout->addWidget(m_groupMes);

    auto* botoes = new QHBoxLayout;
    m_btnAssinaturas = new QPushButton(QStringLiteral("Assinaturas"), side);
    m_btnAssinaturas->setObjectName(QStringLiteral("btnAssinaturas"));
    m_btnDigita = new QPushButton(QStringLiteral("Digitação"), side);
    m_btnDigita->setObjectName(QStringLiteral("BtnDigita"));
    // Shown by CheckAnexosClick only for an item with data entry.
    m_btnDigita->hide();
    botoes->addWidget(m_btnAssinaturas);
    botoes->addWidget(m_btnDigita);
    layout->addLayout(botoes);

    m_grupoVinculo = new QGroupBox(QStringLiteral("  Vinculo Receita/Despesa  "), side);
    m_grupoVinculo->setObjectName(QStringLiteral("GrupoVinculo"));
    auto* gv = new QGridLayout(m_grupoVinculo);
    m_edVingrupo = edit(QStringLiteral("EdVingrupo"), m_grupoVinculo, 50);
    // The mask character 0 allows a digit without requiring one, so up to three digits can be
    // typed.
    m_edVingrupo->setInputMask(QStringLiteral("000"));
    m_edVinCodigo = edit(QStringLiteral("EdVinCodigo"), m_grupoVinculo, 50);
    m_edVinCodigo->setInputMask(QStringLiteral("000"));
    // A single lookup button serves both the group and the code.
    m_btnConsultaPre = lookupButton(QStringLiteral("BtnConsultaPre"), QString(), m_grupoVinculo);
    m_lGrupo = new QLabel(m_grupoVinculo);
    m_lGrupo->setObjectName(QStringLiteral("LGRUPO"));
    m_lCodigo = new QLabel(m_grupoVinculo);
    m_lCodigo->setObjectName(QStringLiteral("LCODIGO"));
    gv->addWidget(new QLabel(QStringLiteral("Grupo"), m_grupoVinculo), 0, 0);
    gv->addWidget(m_edVingrupo, 0, 1);
    gv->addWidget(m_btnConsultaPre, 0, 2);
    gv->addWidget(m_lGrupo, 0, 3);
    gv->addWidget(new QLabel(QStringLiteral("Codigo"), m_grupoVinculo), 1, 0);
    gv->addWidget(m_edVinCodigo, 1, 1);
    gv->addWidget(m_lCodigo, 1, 3);
    gv->setColumnStretch(3, 1);
    // mostraPadrao shows it on the Balancetes tab only.
    m_grupoVinculo->hide();
    layout->addWidget(m_grupoVinculo);
    layout->addStretch();
    return side;
}

// Adds one checkable item per catalogue entry, in catalogue order, so a row index is also the
// catalogue index that CheckAnexosClick and BtnDigitaClick use.
void TFrmAnexos::preencheLista(Aba aba)
{
    QListWidget* list = lista(aba);
    list->clear();
    const auto& itens = itensAba(aba);
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
        const ItemCatalogo& item = itens[static_cast<size_t>(i)];
        auto* w = new QListWidgetItem(item.texto, list);
        w->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Every item starts unticked, so entrada reports -1 until the user ticks one.
        w->setCheckState(Qt::Unchecked);
        // Greyed items (printed by another module) can still be chosen: they
        // show where to print them.
        if (item.desabilitado())
            w->setForeground(QColor(Qt::gray));
    }
}

} // namespace statements
