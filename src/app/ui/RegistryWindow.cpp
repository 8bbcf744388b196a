/*
 * Builds a browse-and-edit dialog for one dataset from a DeclaracaoRegistro: a navy title, a grid
 * of the rows, one editor per declared field (in label/editor pairs, on tabs or in groups) and the
 * record buttons. Only date editors are bound; carregarCampos copies the current row into the
 * others whenever the dataset notifies outside editing, and gravarCampos writes them back,
 * converted by field type, when Confirma saves. Incluir and Alterar put the dataset in insert or
 * edit and the window in its edit state; Confirma checks the required fields, saves through the
 * declaration's gravar or app::gravar, rereads and returns to the saved row. Fechar, Escape and
 * closing the window cancel an open edit. The declaration's hooks run at set points: on show,
 * open, load, insert, before saving and on leaving a field.
 */
#include "app/ui/RegistryWindow.h"

#include "app/BaseDados.h"
#include "app/Gravacao.h"
#include "app/uAppException.h"
#include "app/ui/CampoData.h"
#include "app/ui/FieldNavigation.h"
#include "app/ui/FuncoesUi.h"
#include "components/ui/EDBDate.h"
#include "platform/BgrColor.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Currency.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/WidgetTag.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

namespace app {

using platform::ClientDataSet;
using platform::DataSetState;
using platform::MessageButton;
using platform::MessageType;

// The controls standing for one declared field: linha is set for line, code, date and hour
// editors, lista only for a list, pesquisa only for a code field and data only for a date. campo
// points into m_declaracao.campos, so that list must not change once montar has run.
struct RegistryWindow::Editor
{
    const CampoRegistro* campo = nullptr;
    QWidget* widget = nullptr; // what the focus and the checks see
    QLineEdit* linha = nullptr;
    QComboBox* lista = nullptr;
    CampoPesquisa* pesquisa = nullptr;
    components::TEvDBDateEdit* data = nullptr;
};

namespace {

// Tells an hour or date holding only separators or blanks from one where something was typed; such
// a field counts as empty.
bool temDigito(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit())
            return true;
    return false;
}

// Digits after the last '.' of the format, e.g. "#,##0.00" has length 8 and its '.' at 5, giving 8
// - 5 - 1 = 2; with no '.' it is 2, and a trailing '.' gives 0.
int casasDecimais(const QString& formato)
{
    const int virgula = formato.lastIndexOf(u'.');
    return virgula < 0 ? 2 : static_cast<int>(formato.size()) - virgula - 1;
}

void aviso(const QString& texto)
{
    platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"), texto, MessageButton::Ok);
}

void erro(const QString& texto)
{
    platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), texto, MessageButton::Ok);
}

// `oQue` names the kind with its agreeing adjective ("uma hora válida").
[[noreturn]] void valorInvalido(const QString& texto, const QString& oQue)
{
    // The text is trimmed and quoted, e.g. " 25:00" as an hour reads " '25:00' não é uma hora
    // válida".
    throw platform::ConversionError(QStringLiteral(" '%1' não é %2").arg(texto.trimmed(), oQue));
}

// The hour field: the mask "__:__" only while it has the focus, so that an
// empty hour reads as nothing rather than a lone ":".
class CampoHora : public QLineEdit
{
public:
    explicit CampoHora(QWidget* parent) : QLineEdit(parent) {}

protected:
    // The hour is read before the mask is set and written back after it, so whatever was there
    // appears inside the mask.
    void focusInEvent(QFocusEvent* event) override
    {
        const QString hora = text();
        setInputMask(QStringLiteral("99:99;_"));
        setText(hora);
        QLineEdit::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // Another window coming to the front is not a leave.
        if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            return;
        // Without the mask, an hour holding no digit is emptied, so gravarCampos stores it as
        // null.
        const QString hora = text();
        setInputMask(QString());
        setText(temDigito(hora) ? hora : QString());
    }
};

} // namespace

// Fills only the five basic members; every other member keeps CampoRegistro's default.
CampoRegistro campoRegistro(const QString& campo, const QString& nome, const QString& rotulo, TipoCampo tipo,
                            int largura)
{
    CampoRegistro c;
    c.campo = campo;
    c.nome = nome;
    c.rotulo = rotulo;
    c.tipo = tipo;
    c.largura = largura;
    return c;
}

RegistryWindow::RegistryWindow(DeclaracaoRegistro declaracao, QWidget* parent)
    : QDialog(parent), m_declaracao(std::move(declaracao))
{
    setObjectName(m_declaracao.nomeObjeto);
    setWindowTitle(m_declaracao.legenda);
    // A dataset given by the declaration is used as it is and not owned. Otherwise the window
    // builds its own over the data module's provider, given an update table and key only when
    // tabela is set.
    if (m_declaracao.dataSet != nullptr) {
        m_ds = m_declaracao.dataSet;
    } else {
        m_proprio = std::make_unique<ClientDataSet>(m_declaracao.nomeDataSet);
        m_proprio->setProvider(&app::DM->provider());
        m_proprio->setCommandText(m_declaracao.sql);
        if (!m_declaracao.tabela.isEmpty())
            m_proprio->setUpdateTable(m_declaracao.tabela, m_declaracao.chave);
        m_ds = m_proprio.get();
    }
    // The date edits are bound to the dataset; the window's states make them
    // writable only while a row is being edited.
    m_fonte = new platform::ui::DataSource(this);
    m_fonte->setDataSet(m_ds);
    // montar needs m_ds and m_fonte, since the grid and the date edits are bound while they are
    // built.
    montar();
    // Any dataset event other than a bare state change reloads the editors, but only outside
    // editing, so text being typed is never overwritten. A layout change also recounts the rows on
    // the list page.
    m_ouvinte = m_ds->addListener([this](platform::DataSetEvent event) {
        if (!m_editando && event != platform::DataSetEvent::StateChanged)
            carregarCampos();
        if (event == platform::DataSetEvent::LayoutChanged)
            contarRegistros();
    });
}

// The listener goes first, so the cancel and close below cannot call back into a window being
// destroyed; an open edit is cancelled only while the data module still exists.
RegistryWindow::~RegistryWindow()
{
    m_ds->removeListener(m_ouvinte);
    m_fonte->setDataSet(nullptr);
    m_grade->soltar();
    if (m_editando && app::DM != nullptr)
        cancelar(*m_ds, app::DM->Conexao);
    // A dataset passed in by the declaration stays open for its owner; only the window's own is
    // closed.
    if (m_proprio)
        m_proprio->close();
}

bool RegistryWindow::inserindo() const
{
    return m_ds->state() == DataSetState::Insert;
}

// Builds every widget once from the declaration. The field grid is placed in one of three layouts:
// two pages (fields, and a searchable list holding the grid), the grid with a plain field panel
// under it, or the grid with the fields on one named tab.
void RegistryWindow::montar()
{
    m_titulo = new QLabel(m_declaracao.titulo, this);
    m_titulo->setObjectName(QStringLiteral("PnTitulo"));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setAutoFillBackground(true);
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.25);
    m_titulo->setFont(negrito);
    // Twice the text height leaves room above and below the enlarged caption.
    m_titulo->setMinimumHeight(m_titulo->fontMetrics().height() * 2);
    QPalette cores = m_titulo->palette();
    cores.setColor(QPalette::Window, platform::bgrColor(platform::bgr::Navy));
    cores.setColor(QPalette::WindowText, Qt::white);
    m_titulo->setPalette(cores);

    m_grade = new GradeRegistro(this);
    m_grade->configurar(m_ds, m_declaracao.colunas, m_declaracao.paleta, false);
    // The declaration's own double-click action, when given, takes the place of the built-in ones;
    // nothing happens while a row is being edited.
    connect(m_grade, &GradeRegistro::duploClique, this, [this] {
        if (m_editando)
            return;
        if (m_declaracao.duploClique)
            m_declaracao.duploClique(*this);
        // On two pages a double click shows the row's fields; otherwise it alters.
        else if (m_paginas != nullptr)
            m_paginas->setCurrentIndex(0);
        else
            BtnAlterarClick();
    });

    auto* campos = new QGridLayout;
    campos->setContentsMargins(0, 0, 0, 0);
    // At least one label/editor pair per row, even when the declaration gives zero or less.
    const int pares = std::max(1, m_declaracao.colunasCampos);
    int posicao = 0;
    // Tabbed fields: the grid of the tab, or of the group inside it, that
    // takes the next field, and how many fields it holds.
    QGridLayout* gradeAba = nullptr;
    QHBoxLayout* gruposAba = nullptr;
    QString abaAtual;
    QString grupoAtual;
    int posicaoAba = 0;
    // Fields are placed in declaration order. Untabbed ones fill the main grid row by row, e.g.
    // with pares = 2 the fifth field (posicao 4) lands on row 4 / 2 = 2, label in column (4 % 2) *
    // 2 = 0 and editor in column 1.
    for (const CampoRegistro& campo : m_declaracao.campos) {
        auto editor = std::make_unique<Editor>();
        editor->campo = &campo;
        QWidget* widget = criarEditor(campo, *editor);
        auto* rotulo = new QLabel(campo.rotulo, this);
        rotulo->setBuddy(editor->widget);
        QGridLayout* grade = campos;
        int linha = 0;
        int coluna = 0;
        if (campo.aba.isEmpty()) {
            // Side by side, a long caption takes two lines rather than being cut.
            rotulo->setWordWrap(pares > 1);
            linha = posicao / pares;
            coluna = (posicao % pares) * 2;
            ++posicao;
        } else {
            if (m_abasCampos == nullptr) {
                m_abasCampos = new QTabWidget(this);
                m_abasCampos->setObjectName(QStringLiteral("PageControlCampos"));
            }
            // A new tab starts whenever the tab name differs from the previous field's, so the
            // fields of one tab must be declared together; a name that comes back later makes a
            // second tab with the same caption.
            if (campo.aba != abaAtual) {
                auto* pagina = new QWidget(m_abasCampos);
                gruposAba = new QHBoxLayout(pagina);
                m_abasCampos->addTab(pagina, campo.aba);
                abaAtual = campo.aba;
                gradeAba = nullptr;
            }
            // Likewise a new group starts when the group name changes within a tab: a framed grid
            // for a named group, a bare one for an empty name. Groups sit side by side with equal
            // stretch.
            if (gradeAba == nullptr || campo.grupo != grupoAtual) {
                gradeAba = new QGridLayout;
                if (campo.grupo.isEmpty()) {
                    gruposAba->addLayout(gradeAba, 1);
                } else {
                    auto* moldura = new QGroupBox(campo.grupo, gruposAba->parentWidget());
                    moldura->setLayout(gradeAba);
                    gruposAba->addWidget(moldura, 1);
                }
                gradeAba->setColumnStretch(1, 1);
                grupoAtual = campo.grupo;
                posicaoAba = 0;
            }
            grade = gradeAba;
            // On a tab each field takes its own row, label in column 0 and editor in column 1.
            linha = posicaoAba++;
        }
        grade->addWidget(rotulo, linha, coluna);
        // A declared width keeps the editor at its fixed size, pushed left by a stretch; a code
        // field always fills its cell.
        if (campo.largura > 0 && campo.tipo != TipoCampo::Codigo) {
            auto* caixa = new QHBoxLayout;
            caixa->addWidget(widget);
            caixa->addStretch(1);
            grade->addLayout(caixa, linha, coluna + 1);
        } else {
            grade->addWidget(widget, linha, coluna + 1);
        }
        m_editores.push_back(std::move(editor));
    }
    // Every editor column (1, 3, ...) takes the spare width while label columns keep their size.
    for (int p = 0; p < pares; ++p)
        campos->setColumnStretch(p * 2 + 1, 1);
    // The tabs go on the row after the last untabbed field, across every column, e.g. 5 fields in
    // pairs of 2 use rows 0 to 2, and (5 + 2 - 1) / 2 = 3 puts the tabs on row 3.
    if (m_abasCampos != nullptr)
        campos->addWidget(m_abasCampos, (posicao + pares - 1) / pares, 0, 1, pares * 2);

    // Not auto-default, so none of the buttons becomes the default one that Enter in an editor
    // would press.
    auto botao = [this](const QString& nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(90);
        return b;
    };
    m_btnIncluir = botao(QStringLiteral("BtnIncluir"), m_declaracao.botoes.incluir);
    m_btnAlterar = botao(QStringLiteral("BtnAlterar"), m_declaracao.botoes.alterar);
    m_btnExcluir = botao(QStringLiteral("BtnExcluir"), m_declaracao.botoes.excluir);
    m_btnConfirma = botao(QStringLiteral("BtnConfirma"), m_declaracao.botoes.confirmar);
    m_btnFechar = botao(QStringLiteral("BtnFechar"), m_declaracao.botoes.fechar);
    // Enabled only while editing (the browse state turns it off).
    platform::ui::setTag(m_btnConfirma, 2);
    if (m_declaracao.cancelarSeparado) {
        // Its name makes the edit state enable it and the browse state disable it.
        m_btnCancelar = botao(QStringLiteral("BTNCANCEL"), m_declaracao.botoes.cancelar);
        connect(m_btnCancelar, &QPushButton::clicked, this, [this] {
            if (m_editando) {
                cancelar(*m_ds, app::DM->Conexao);
                estadoNavegacao();
            }
        });
    }
    connect(m_btnIncluir, &QPushButton::clicked, this, &RegistryWindow::BtnIncluirClick);
    connect(m_btnAlterar, &QPushButton::clicked, this, &RegistryWindow::BtnAlterarClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &RegistryWindow::BtnExcluirClick);
    connect(m_btnConfirma, &QPushButton::clicked, this, &RegistryWindow::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &RegistryWindow::BtnFecharClick);

    // A caption left empty in the declaration hides that button, e.g. a window that only browses
    // can drop Incluir and Excluir.
    for (QPushButton* b : {m_btnIncluir, m_btnAlterar, m_btnExcluir, m_btnConfirma, m_btnFechar})
        if (b->text().isEmpty())
            b->hide();

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_btnIncluir);
    botoes->addWidget(m_btnAlterar);
    botoes->addWidget(m_btnExcluir);
    // The declaration's extra buttons are kept with their tambemEditando flag, which estadoEdicao
    // reads to enable or disable each one while editing. The action is copied into the slot, so it
    // does not depend on the declaration's entry.
    for (const BotaoRegistro& b : m_declaracao.botoesRegistro) {
        QPushButton* proprio = botao(b.nome, b.legenda);
        connect(proprio, &QPushButton::clicked, this, [this, acao = b.acao] {
            if (acao)
                acao(*this);
        });
        botoes->addWidget(proprio);
        m_botoesRegistro.emplace_back(proprio, b.tambemEditando);
    }
    // The index c is the command mover switches on: 0 first, 1 prior, 2 next, 3 last.
    if (m_declaracao.setas) {
        const char* nomes[] = {"spFirst", "spPrior", "spNext", "spLast"};
        const char* setas[] = {"|◀", "◀", "▶", "▶|"};
        for (int c = 0; c < 4; ++c) {
            auto* b = botao(QString::fromLatin1(nomes[c]), QString::fromUtf8(setas[c]));
            b->setMinimumWidth(36);
            b->setMaximumWidth(44);
            connect(b, &QPushButton::clicked, this, [this, c] { mover(c); });
            botoes->addWidget(b);
        }
    }
    // Record buttons sit on the left; after the stretch come the declaration's own buttons, then
    // Confirma, Cancelar when separate, and Fechar at the far right.
    botoes->addStretch(1);
    if (m_declaracao.botoesProprios)
        m_declaracao.botoesProprios(*this, *botoes);
    botoes->addWidget(m_btnConfirma);
    if (m_btnCancelar != nullptr)
        botoes->addWidget(m_btnCancelar);
    botoes->addWidget(m_btnFechar);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(m_titulo);
    m_campos = new QVBoxLayout;
    if (m_declaracao.paginas) {
        const PaginasRegistro& p = *m_declaracao.paginas;
        m_paginas = new QTabWidget(this);
        m_paginas->setObjectName(QStringLiteral("PageControl1"));
        auto* cadastro = new QWidget(m_paginas);
        auto* corpo = new QVBoxLayout(cadastro);
        corpo->addLayout(campos);
        corpo->addLayout(m_campos);
        corpo->addStretch(1);
        // The fields are the window's own children for the browse and edit
        // states; the page only places them.
        m_paginas->addTab(cadastro, p.cadastro);

        // The list page takes the grid away from the window, so in this layout the grid sits
        // beside the search controls and the row count.
        auto* lista = new QWidget(m_paginas);
        auto* corpoLista = new QVBoxLayout(lista);
        auto* busca = new QHBoxLayout;
        m_pesquisa = new QLineEdit(lista);
        m_pesquisa->setObjectName(QStringLiteral("EdPesquisa"));
        m_pesquisa->setPlaceholderText(QStringLiteral("Digite para Pesquisar"));
        m_campoPesquisa = new QComboBox(lista);
        m_campoPesquisa->setObjectName(QStringLiteral("CbCampoPesquisa"));
        for (const OpcaoLista& o : p.camposPesquisa)
            m_campoPesquisa->addItem(o.mostrado, o.gravado);
        auto* btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), lista);
        btnPesquisar->setObjectName(QStringLiteral("BtnPesquisar"));
        btnPesquisar->setAutoDefault(false);
        busca->addWidget(m_pesquisa, 1);
        busca->addWidget(new QLabel(QStringLiteral("Campo para Pesquisa:"), lista));
        busca->addWidget(m_campoPesquisa);
        busca->addWidget(btnPesquisar);
        corpoLista->addLayout(busca);
        m_grade->setParent(lista);
        corpoLista->addWidget(m_grade, 1);
        m_registros = new QLabel(lista);
        m_registros->setObjectName(QStringLiteral("LbRegistros"));
        corpoLista->addWidget(m_registros);
        m_paginas->addTab(lista, p.lista);
        // The filter is redone on every keystroke, on a change of search field and on the button.
        connect(m_pesquisa, &QLineEdit::textChanged, this, [this] { pesquisar(); });
        connect(m_campoPesquisa, &QComboBox::currentIndexChanged, this, [this] { pesquisar(); });
        connect(btnPesquisar, &QPushButton::clicked, this, [this] { pesquisar(); });
        // Each time the list page comes forward, the search field resets to campoInicial when the
        // combo holds it, and both search controls are enabled whatever the window's state did to
        // them.
        connect(m_paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
            if (pagina != 1)
                return;
            const int i = m_campoPesquisa->findData(m_declaracao.paginas->campoInicial);
            if (i >= 0)
                m_campoPesquisa->setCurrentIndex(i);
            m_pesquisa->setEnabled(true);
            m_campoPesquisa->setEnabled(true);
        });
        m_layout->addWidget(m_paginas, 1);
        // In this layout setCamposVisiveis hides the whole tab control, list page included.
        m_painelCampos = m_paginas;
    } else if (m_declaracao.pagina.isEmpty()) {
        m_layout->addWidget(m_grade, 1);
        m_painelCampos = new QWidget(this);
        m_painelCampos->setObjectName(QStringLiteral("PnCampos"));
        m_painelCampos->setLayout(m_campos);
        m_campos->setContentsMargins(0, 0, 0, 0);
        m_campos->addLayout(campos);
        m_layout->addWidget(m_painelCampos);
    } else {
        m_layout->addWidget(m_grade, 1);
        auto* paginas = new QTabWidget(this);
        paginas->setObjectName(QStringLiteral("PageControl1"));
        auto* pagina = new QWidget(paginas);
        auto* conteudo = new QVBoxLayout(pagina);
        conteudo->addLayout(campos);
        conteudo->addLayout(m_campos);
        conteudo->addStretch(1);
        paginas->addTab(pagina, m_declaracao.pagina);
        m_layout->addWidget(paginas);
        m_painelCampos = paginas;
    }
    m_layout->addLayout(botoes);
    resize(760, 560);
}

// Filters the rows as the user types. An empty text or a search field with no stored column name
// shows all rows; otherwise a LIKE matches the text anywhere in the chosen column, e.g. O'Neil in
// NOME gives NOME LIKE '%O''Neil%'.
void RegistryWindow::pesquisar()
{
    // Does nothing without the list page or before the dataset is open.
    if (m_pesquisa == nullptr || !m_ds->isActive())
        return;
    const QString texto = m_pesquisa->text().trimmed();
    const QString campo = m_campoPesquisa->currentData().toString();
    if (texto.isEmpty() || campo.isEmpty()) {
        m_ds->setFiltered(false);
    } else {
        QString literal = texto;
        literal.replace(u'\'', QStringLiteral("''"));
        m_ds->setFilterOptions(platform::FilterOptions{true});
        m_ds->setFilter(QStringLiteral("%1 LIKE '%%2%'").arg(campo, literal));
        m_ds->setFiltered(true);
    }
    contarRegistros();
}

// Shown only on the list page; a closed dataset counts as 0.
void RegistryWindow::contarRegistros()
{
    if (m_registros != nullptr)
        m_registros->setText(QStringLiteral(".: %1 Registros encontrados.")
                                 .arg(m_ds->isActive() ? m_ds->recordCount() : 0));
}

// Moves by the arrow buttons (0 first, 1 prior, 2 next, anything else last) and shows the new row.
// Ignored while editing, so the edited row never changes under the editors, and on a closed or
// empty dataset.
void RegistryWindow::mover(int comando)
{
    if (m_editando || !m_ds->isActive() || m_ds->isEmpty())
        return;
    try {
        switch (comando) {
        case 0:
            m_ds->first();
            break;
        case 1:
            m_ds->prior();
            break;
        case 2:
            m_ds->next();
            break;
        default:
            m_ds->last();
            break;
        }
        carregarCampos();
    } catch (const platform::Error&) {
        // A failure is rethrown unless the declaration gives an erroAbrir text, which is shown
        // instead. carregarCampos clears m_carregando only on a normal return, so after a failure
        // inside it the flag is cleared here, or no later load would run.
        if (m_declaracao.mensagens.erroAbrir.isEmpty())
            throw;
        // The fields may show half of the row: they are loaded again when
        // the window comes back to it.
        m_carregando = false;
        erro(m_declaracao.mensagens.erroAbrir);
    }
}

// Reopens the dataset from its command, then shows the current row and the new count.
void RegistryWindow::recarregar()
{
    m_ds->close();
    m_ds->open();
    carregarCampos();
    contarRegistros();
}

// Prefix and reason are joined with no separator, so the prefix carries its own punctuation.
void RegistryWindow::erroComMotivo(const QString& prefixo, const QString& mensagem)
{
    platform::ui::messageBox(MessageType::Error, QStringLiteral("Atenção"), prefixo + mensagem, MessageButton::Ok);
}

// Makes the control for one field type and fills `editor`. Returns the widget to place in the
// layout, which for a code field is the whole search composite while editor.widget is only its
// line edit.
QWidget* RegistryWindow::criarEditor(const CampoRegistro& campo, Editor& editor)
{
    // The width of '0' times largura plus 16 pixels, e.g. 10 characters at 7 pixels give 86; a
    // largura of 0 keeps the natural size.
    const int largura = campo.largura > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('0')) * campo.largura + 16 : 0;
    QWidget* fora = nullptr;
    switch (campo.tipo) {
    case TipoCampo::Lista: {
        auto* combo = new QComboBox(this);
        for (const OpcaoLista& o : campo.opcoes)
            combo->addItem(o.mostrado, o.gravado);
        // No item is chosen until a row is loaded.
        combo->setCurrentIndex(-1);
        editor.lista = combo;
        editor.widget = combo;
        fora = combo;
        break;
    }
    case TipoCampo::Codigo: {
        // The search comes from the declaration's factory, or an empty Pesquisa when none is
        // given.
        auto* pesquisa = new CampoPesquisa(campo.pesquisa ? campo.pesquisa() : Pesquisa{}, campo.nome, campo.nomeBotao,
                                           campo.nomeRotulo, this);
        editor.pesquisa = pesquisa;
        editor.linha = pesquisa->edit();
        editor.widget = pesquisa->edit();
        // `campo` is captured by reference, so the declaration's field list must stay in place for
        // the window's life.
        connect(pesquisa, &CampoPesquisa::escolheu, this, [this, &campo] {
            if (!campo.focoAposEscolha.isEmpty())
                focar(campo.focoAposEscolha);
        });
        // aoSair runs only while editing; the composite reports its own leave, so code fields get
        // no event filter below.
        connect(pesquisa, &CampoPesquisa::saiu, this, [this, &campo] {
            if (m_editando && campo.aoSair)
                campo.aoSair(*this);
        });
        fora = pesquisa;
        break;
    }
    case TipoCampo::Data:
        editor.data = criarCampoData(this, m_fonte, campo.campo);
        editor.linha = editor.data;
        editor.widget = editor.data;
        fora = editor.data;
        break;
    default: {
        // Hours use CampoHora; integer, decimal, upper-case and plain text share a QLineEdit with
        // different rules.
        auto* edit = campo.tipo == TipoCampo::Hora ? new CampoHora(this) : new QLineEdit(this);
        if (campo.tipo == TipoCampo::Inteiro) {
            // Digits only, no sign.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        } else if (campo.tipo == TipoCampo::Decimal) {
            // Accepts an optional minus, digits with '.' as thousands separators, then at most one
            // ',' and decimals, e.g. "-1.234,56".
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]*)?")), edit));
            edit->setAlignment(Qt::AlignRight);
        } else if (campo.tipo == TipoCampo::TextoMaiusculo) {
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
                const int cursor = edit->cursorPosition();
                edit->setText(texto.toUpper());
                edit->setCursorPosition(cursor);
            });
        }
        editor.linha = edit;
        editor.widget = edit;
        fora = edit;
        break;
    }
    }
    // A code field names its own controls from campo.nome.
    if (campo.tipo != TipoCampo::Codigo)
        editor.widget->setObjectName(campo.nome);
    // As wide as declared, whatever the edit's own size or a list's items.
    if (largura > 0 && campo.tipo != TipoCampo::Codigo)
        editor.widget->setFixedWidth(std::max(largura, editor.widget->minimumWidth()));
    platform::ui::setDataField(editor.widget, campo.campo);
    editor.widget->setToolTip(campo.dica);
    if (campo.navegacao && editor.linha != nullptr)
        navegarComTeclas(editor.linha);
    // Plain lines and lists are watched by eventFilter for leaving; code fields are not, since
    // they emit saiu.
    if (editor.linha != nullptr && campo.tipo != TipoCampo::Codigo)
        editor.linha->installEventFilter(this);
    if (editor.lista != nullptr)
        editor.lista->installEventFilter(this);
    return fora;
}

// Finds a field's editor by column name, case-insensitively; when a column appears twice the first
// declared wins. nullptr means no editor, which each accessor below turns into a null or empty
// result.
const RegistryWindow::Editor* RegistryWindow::editorDe(const QString& campo) const
{
    for (const auto& e : m_editores)
        if (e->campo->campo.compare(campo, Qt::CaseInsensitive) == 0)
            return e.get();
    return nullptr;
}

QWidget* RegistryWindow::editor(const QString& campo) const
{
    const Editor* e = editorDe(campo);
    return e == nullptr ? nullptr : e->widget;
}

CampoPesquisa* RegistryWindow::campoPesquisa(const QString& campo) const
{
    const Editor* e = editorDe(campo);
    return e == nullptr ? nullptr : e->pesquisa;
}

// For a list this is the stored value of the chosen item, not the shown text, and empty when
// nothing is chosen; for every other editor it is the line edit's text as typed.
QString RegistryWindow::texto(const QString& campo) const
{
    const Editor* e = editorDe(campo);
    if (e == nullptr)
        return QString();
    if (e->lista != nullptr) {
        const int i = e->lista->currentIndex();
        return i < 0 ? QString() : e->lista->itemData(i).toString();
    }
    return e->linha->text();
}

// While a row is in edit or insert, a date goes into the field as well as the edit, an unreadable
// date clearing the field. Otherwise, and for every other type, only the editor changes.
void RegistryWindow::setTexto(const QString& campo, const QString& texto)
{
    const Editor* e = editorDe(campo);
    if (e == nullptr)
        return;
    if (e->data != nullptr && (m_ds->state() == DataSetState::Edit || m_ds->state() == DataSetState::Insert)) {
        // Into the record, which the bound edit shows.
        e->data->setText(texto);
        const QDate data = e->data->typedDate();
        platform::Field& f = m_ds->fieldByName(e->campo->campo);
        if (data.isValid())
            f.setAsDate(data);
        else
            f.clear();
        return;
    }
    if (e->lista != nullptr) {
        // Chooses the item whose stored value matches; no match leaves nothing chosen.
        e->lista->setCurrentIndex(e->lista->findData(texto.trimmed()));
        return;
    }
    e->linha->setText(texto);
}

// Runs a field's leave action as if the user had left it: a code field through its composite, any
// other by calling aoSair, and only while editing.
void RegistryWindow::sair(const QString& campo)
{
    const Editor* e = editorDe(campo);
    if (e == nullptr)
        return;
    if (e->pesquisa != nullptr) {
        e->pesquisa->sair();
        return;
    }
    if (m_editando && e->campo->aoSair)
        e->campo->aoSair(*this);
}

// Runs aoSair when a watched plain editor loses focus while editing, unless the focus went to a
// popup or another window, e.g. a list dropping down or a message box. The event is always passed
// on.
bool RegistryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && m_editando) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            for (const auto& e : m_editores) {
                if (e->pesquisa == nullptr && e->widget == watched && e->campo->aoSair) {
                    e->campo->aoSair(*this);
                    break;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the current row into every editor, formatted by type; with no row (closed, or empty and
// not inserting) every editor is cleared. m_carregando stops a dataset event raised during the
// load, or by aoCarregar, from starting another load.
void RegistryWindow::carregarCampos()
{
    if (m_carregando)
        return;
    m_carregando = true;
    const bool temRegistro = m_ds->isActive() && (!m_ds->isEmpty() || m_ds->state() == DataSetState::Insert);
    for (const auto& e : m_editores) {
        const CampoRegistro& c = *e->campo;
        platform::Field* f = temRegistro ? m_ds->findField(c.campo) : nullptr;
        QString texto;
        if (f != nullptr && !f->isNull()) {
            switch (c.tipo) {
            case TipoCampo::Inteiro:
            case TipoCampo::Codigo:
                // Integers and codes are zero-padded to as many digits as the format has '0's,
                // e.g. 42 with "00000" shows 00042; with no '0' there is no padding.
                texto = QStringLiteral("%1").arg(f->asLargeInt(), static_cast<int>(c.formato.count(u'0')), 10,
                                                 QLatin1Char('0'));
                break;
            case TipoCampo::Decimal:
                texto = f->asCurrency().format(casasDecimais(c.formato), true);
                break;
            case TipoCampo::Data:
                texto = platform::br::dateToStr(f->asDate());
                break;
            case TipoCampo::Hora:
                texto = f->asTime().toString(QStringLiteral("HH:mm"));
                break;
            default:
                texto = f->asString();
                break;
            }
        }
        // A stored value matching no item leaves the list with nothing chosen.
        if (e->lista != nullptr) {
            e->lista->setCurrentIndex(e->lista->findData(texto.trimmed()));
        } else if (e->data != nullptr) {
            // The field as the bound edit shows it (a typed text is dropped).
            e->data->dataLink()->reset();
        } else {
            e->linha->setText(texto);
        }
        if (e->pesquisa != nullptr)
            e->pesquisa->mostrarNome();
    }
    // aoCarregar runs after every load, including those set off by dataset events.
    if (m_declaracao.aoCarregar)
        m_declaracao.aoCarregar(*this);
    m_carregando = false;
}

// Writes every editor into its field of the current row, which must already be in edit or insert.
// The first text that does not convert stops it: the translated message, if any, is shown, false
// is returned, and the fields written before it keep their new values.
bool RegistryWindow::gravarCampos(const std::map<const Editor*, QDate>& datas)
{
    try {
        for (const auto& e : m_editores) {
            const CampoRegistro& c = *e->campo;
            platform::Field& f = m_ds->fieldByName(c.campo);
            const QString t = texto(c.campo);
            switch (c.tipo) {
            case TipoCampo::Inteiro:
            case TipoCampo::Codigo: {
                const QString digitos = t.trimmed();
                if (digitos.isEmpty()) {
                    f.clear();
                } else {
                    bool ok = false;
                    const qlonglong numero = digitos.toLongLong(&ok);
                    if (!ok)
                        valorInvalido(t, QStringLiteral("um número inteiro válido"));
                    // A format with '0's stores the number as zero-padded text, e.g. 7 with "000"
                    // becomes "007"; otherwise it is stored as an integer.
                    if (const int zeros = static_cast<int>(c.formato.count(u'0')); zeros > 0)
                        f.setAsString(QStringLiteral("%1").arg(numero, zeros, 10, QLatin1Char('0')));
                    else
                        f.setAsLargeInt(numero);
                }
                break;
            }
            case TipoCampo::Decimal: {
                QString valor = t.trimmed();
                if (valor.isEmpty()) {
                    f.clear();
                    break;
                }
                // The '.' thousands separators are dropped before parsing, e.g. "1.234,50" goes to
                // Currency::parse as "1234,50".
                valor.remove(u'.');
                const std::optional<platform::Currency> quantia = platform::Currency::parse(valor);
                if (!quantia)
                    valorInvalido(t, QStringLiteral("um valor válido"));
                f.setAsCurrency(*quantia);
                break;
            }
            case TipoCampo::Data: {
                // Completed as leaving the edit completes it, whatever put
                // the text there.
                const auto lida = datas.find(e.get());
                // A date read by BtnConfirmaClick before the fields changed wins over what the
                // edit holds now.
                const QDate data = lida == datas.end() ? e->data->typedDate() : lida->second;
                if (data.isValid())
                    f.setAsDate(data);
                else
                    f.clear();
                break;
            }
            case TipoCampo::Hora: {
                // An hour with no digit (only separators or blanks) is stored as null.
                if (!temDigito(t)) {
                    f.clear();
                    break;
                }
                // A time that does not read as HH:mm, or is out of range such as 25:00, raises the
                // conversion error.
                const QTime hora = QTime::fromString(t.trimmed(), QStringLiteral("HH:mm"));
                if (!hora.isValid())
                    valorInvalido(t, QStringLiteral("uma hora válida"));
                f.setAsTime(hora);
                break;
            }
            case TipoCampo::TextoMaiusculo:
                // Stored in upper case whichever way the text arrived, setTexto included.
                f.setAsString(t.toUpper());
                break;
            default:
                f.setAsString(t);
                break;
            }
        }
    } catch (const platform::Error& e) {
        if (const std::optional<app::TranslatedMessage> m = app::translateException(e))
            platform::ui::messageBox(m->type, m->caption, m->text, MessageButton::Ok);
        return false;
    }
    return true;
}

// Focuses a field's editor by column, or the first declared field when `campo` is empty; an
// unknown column or a disabled editor is left alone.
void RegistryWindow::focar(const QString& campo)
{
    const QString nome = campo.isEmpty() && !m_declaracao.campos.empty() ? m_declaracao.campos.front().campo : campo;
    if (QWidget* w = editor(nome); w != nullptr && w->isEnabled())
        w->setFocus();
}

// Browse state: after app::Desabilita, Fechar is enabled with its closing caption, and Confirma
// only when the declaration lets it accept a chosen row. The editors then show the current row.
void RegistryWindow::estadoNavegacao()
{
    m_editando = false;
    app::Desabilita(this);
    m_btnFechar->setEnabled(true);
    m_btnFechar->setText(m_declaracao.botoes.fechar);
    m_btnConfirma->setEnabled(m_declaracao.confirmarNavegandoAceita);
    carregarCampos();
}

// Edit state: after app::Abilita, each extra button follows its tambemEditando flag, Fechar takes
// the cancel caption unless a separate cancel button exists, read-only fields are disabled and the
// fields page comes forward.
void RegistryWindow::estadoEdicao()
{
    m_editando = true;
    app::Abilita(this);
    for (const auto& [botao, tambemEditando] : m_botoesRegistro)
        botao->setEnabled(tambemEditando);
    if (m_btnCancelar == nullptr) {
        m_btnFechar->setEnabled(true);
        m_btnFechar->setText(m_declaracao.botoes.cancelar);
    }
    for (const auto& e : m_editores)
        if (e->campo->somenteLeitura)
            e->widget->setEnabled(false);
    if (m_paginas != nullptr)
        m_paginas->setCurrentIndex(0);
}

// Only a show the program asks for resets the window, not a spontaneous one from the window
// system: browse state, first page, aoMostrar, then the rows opened by the declaration's abrir or
// reopened from the command.
void RegistryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    estadoNavegacao();
    if (m_paginas != nullptr)
        m_paginas->setCurrentIndex(0);
    if (m_declaracao.aoMostrar)
        m_declaracao.aoMostrar(*this);
    if (m_declaracao.abrir) {
        m_declaracao.abrir(*this);
    } else {
        m_ds->close();
        m_ds->open();
    }
    // Length limits need the open dataset's fields, so they follow the opening.
    limitarTamanhos();
    carregarCampos();
    contarRegistros();
}

void RegistryWindow::limitarTamanhos()
{
    // A text field takes no more characters than its column holds, as an
    // edit bound to the field does, so a long text is not refused at save.
    for (const auto& e : m_editores) {
        const TipoCampo t = e->campo->tipo;
        if (e->linha == nullptr || !(t == TipoCampo::Texto || t == TipoCampo::TextoMaiusculo || t == TipoCampo::Inteiro))
            continue;
        // Only sized string columns limit the edit, e.g. a 40-character column caps it at 40.
        const platform::Field* f = m_ds->isActive() ? m_ds->findField(e->campo->campo) : nullptr;
        if (f != nullptr && f->dataType() == platform::FieldType::String && f->size() > 0)
            e->linha->setMaxLength(f->size());
    }
}

void RegistryWindow::setCamposVisiveis(bool visiveis)
{
    m_painelCampos->setVisible(visiveis);
}

bool RegistryWindow::camposVisiveis() const
{
    // isHidden gives the explicit setting even while the dialog itself is not shown, when
    // isVisible would be false.
    return !m_painelCampos->isHidden();
}

void RegistryWindow::inserirAcimaDaGrade(QWidget* widget)
{
    // Placed in the main layout at the grid's position, pushing the grid down.
    m_layout->insertWidget(m_layout->indexOf(m_grade), widget);
}

void RegistryWindow::inserirAbaixoDosCampos(QWidget* widget)
{
    // Added under the field grid, inside the fields panel or page.
    m_campos->addWidget(widget);
}

void RegistryWindow::BtnIncluirClick()
{
    // A closed dataset is opened before a row is appended.
    if (!m_ds->isActive())
        m_ds->open();
    // Edit state comes first, so the listener ignores the events append raises; the new row is
    // loaded once, after aoIncluir has set its defaults.
    estadoEdicao();
    m_ds->append();
    if (m_declaracao.aoIncluir)
        m_declaracao.aoIncluir(*this);
    carregarCampos();
    focar(m_declaracao.foco);
}

// With no row, the declaration's message, type and title explain it and nothing changes.
void RegistryWindow::BtnAlterarClick()
{
    if (!m_ds->isActive() || m_ds->isEmpty()) {
        platform::ui::messageBox(m_declaracao.mensagens.tipoSemRegistroAlterar,
                                 m_declaracao.mensagens.tituloSemRegistroAlterar,
                                 m_declaracao.mensagens.semRegistroAlterar, MessageButton::Ok);
        return;
    }
    estadoEdicao();
    m_ds->edit();
    carregarCampos();
    focar(m_declaracao.foco);
}

// Deletes the current row after the optional question (No is the default answer) and the
// declaration's podeExcluir veto, through the declaration's excluir or app::excluir. The refused
// rows go to DM->Erros, and the editors then show the row that became current.
void RegistryWindow::BtnExcluirClick()
{
    if (!m_ds->isActive() || m_ds->isEmpty()) {
        platform::ui::messageBox(m_declaracao.mensagens.tipoSemRegistroExcluir,
                                 m_declaracao.mensagens.tituloSemRegistroExcluir,
                                 m_declaracao.mensagens.semRegistroExcluir, MessageButton::Ok);
        return;
    }
    if (m_declaracao.perguntarExclusao &&
        !platform::ui::askYesNo(m_declaracao.mensagens.tituloConfirmaExclusao, m_declaracao.mensagens.confirmaExclusao,
                                MessageButton::No))
        return;
    if (m_declaracao.podeExcluir && !m_declaracao.podeExcluir(*this))
        return;
    const Gravacao g =
        m_declaracao.excluir ? m_declaracao.excluir(*this) : app::excluir(*m_ds, app::DM->Conexao);
    app::DM->Erros = g.recusadas;
    // The failure shows the prefix with the reason when a prefix is given, else the fixed text.
    if (!g.ok()) {
        if (!m_declaracao.mensagens.prefixoErroExcluir.isEmpty())
            erroComMotivo(m_declaracao.mensagens.prefixoErroExcluir, g.mensagem);
        else
            erro(m_declaracao.mensagens.erroExcluir);
    } else if (!m_declaracao.mensagens.excluido.isEmpty()) {
        platform::ui::messageBox(MessageType::Information, QStringLiteral("Informação"),
                                 m_declaracao.mensagens.excluido, MessageButton::Ok);
    }
    carregarCampos();
}

// While browsing, Confirma only accepts the dialog, and only when the declaration allows it.
void RegistryWindow::BtnConfirmaClick()
{
    if (!m_editando) {
        if (m_declaracao.confirmarNavegandoAceita)
            accept();
        return;
    }
    // A required field fails on its own check when it has one, or else on being empty; a date is
    // empty when it holds no digit. The first failure warns, focuses that field and stops the
    // save.
    for (const Obrigatorio& o : m_declaracao.obrigatorios) {
        const Editor* e = editorDe(o.campo);
        const QString t = texto(o.campo).trimmed();
        const bool vazio = e != nullptr && e->campo->tipo == TipoCampo::Data ? !temDigito(t) : t.isEmpty();
        if (o.valido ? !o.valido(t) : vazio) {
            aviso(o.mensagem);
            focar(o.campo);
            return;
        }
    }
    // The dates as typed, read before any field changes: a bound edit shows
    // its field again whenever the record changes, which would drop a text
    // not yet stored.
    std::map<const Editor*, QDate> datas;
    for (const auto& e : m_editores)
        if (e->data != nullptr)
            datas[e.get()] = e->data->typedDate();
    if (m_declaracao.podeGravar && !m_declaracao.podeGravar(*this))
        return;
    // Fields can only be written in edit or insert, so a row found in browse is put in edit first.
    if (m_ds->state() == DataSetState::Browse)
        m_ds->edit();
    if (!gravarCampos(datas))
        return;
    // antesDeGravar sees the fields already written, just before the save.
    if (m_declaracao.antesDeGravar)
        m_declaracao.antesDeGravar(*this);
    const Gravacao g =
        m_declaracao.gravar ? m_declaracao.gravar(*this) : app::gravar(*m_ds, app::DM->Conexao);
    app::DM->Erros = g.recusadas;
    if (!g.ok()) {
        // The row stays as the user typed it, still to be saved or dropped.
        if (m_ds->state() == DataSetState::Browse && !m_ds->isEmpty())
            m_ds->edit();
        if (!m_declaracao.mensagens.prefixoErroGravar.isEmpty())
            erroComMotivo(m_declaracao.mensagens.prefixoErroGravar, g.mensagem);
        else
            erro(m_declaracao.mensagens.erroGravar);
        return;
    }
    // After a save: reread, return to the saved row, browse state (which reloads the editors),
    // then the success message.
    reler();
    estadoNavegacao();
    if (!m_declaracao.mensagens.sucesso.isEmpty())
        platform::ui::messageBox(MessageType::Information, QStringLiteral("Informação"), m_declaracao.mensagens.sucesso,
                                 MessageButton::Ok);
}

// Remembers the current row's key values before reopening and locates them afterwards, e.g. key
// {CODIGO, ANO} gives locate("CODIGO;ANO", [5, 7]). When a key column is missing the row is not
// sought.
void RegistryWindow::reler()
{
    QVariantList chave;
    for (const QString& campo : m_declaracao.chave)
        if (platform::Field* f = m_ds->findField(campo))
            chave.append(f->value());
    // Both read the rows again: the window's datasets hold no rows of their
    // own between a save and the next one.
    if (m_declaracao.abrir) {
        m_declaracao.abrir(*this);
    } else {
        m_ds->close();
        m_ds->open();
    }
    if (!m_declaracao.chave.isEmpty() && chave.size() == m_declaracao.chave.size())
        m_ds->locate(m_declaracao.chave.join(u';'), chave);
}

// Closes while browsing; while editing, Fechar reads as cancel and discards the edit.
void RegistryWindow::BtnFecharClick()
{
    if (!m_editando) {
        close();
        return;
    }
    descartarEdicao();
}

void RegistryWindow::descartarEdicao()
{
    // Does nothing outside editing.
    if (!m_editando)
        return;
    cancelar(*m_ds, app::DM->Conexao);
    estadoNavegacao();
}

// Finds an extra button by object name; nullptr when none has it.
QPushButton* RegistryWindow::botaoRegistro(const QString& nome) const
{
    for (const auto& [botao, tambemEditando] : m_botoesRegistro)
        if (botao->objectName() == nome)
            return botao;
    return nullptr;
}

// Escape while editing cancels the edit and keeps the window open; only while browsing does it
// close.
void RegistryWindow::reject()
{
    if (m_editando) {
        BtnFecharClick();
        return;
    }
    QDialog::reject();
}

void RegistryWindow::closeEvent(QCloseEvent* event)
{
    // An unsaved row goes with the window.
    if (m_editando) {
        cancelar(*m_ds, app::DM->Conexao);
        estadoNavegacao();
    }
    QDialog::closeEvent(event);
}

} // namespace app
