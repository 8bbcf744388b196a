/*
 * Contract search window: a criteria panel over a grid bound to m_cdsContratos, amount boxes and a
 * page stack under it, and a memo holding the full object text from m_cdsPesqBlob. "&Pesquisar"
 * normalizes the three masked edits, builds CriteriosContrato from every criterion and has
 * contratos::preparaPesquisa set up the dataset before opening it. A listener on the dataset runs
 * aoMudarLinha on each event, which refreshes the status line, the amounts, the page picked by
 * TIPO_CONTRATO and, when the code changes, the memo. The default button moves between
 * "&Pesquisar" and Ok as focus enters the grid or the criteria. User handlers run through
 * protegido, so exceptions reach the application handler.
 */
#include "statements/ui/uPesqContratos.h"

#include "app/BaseDados.h"
#include "app/PesquisaLicitacao.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/FieldNavigation.h"
#include "app/ui/FuncoesUi.h"
#include "app/ui/LookupGrid.h"
#include "platform/text/BrFormat.h"
#include "components/ui/EDateEd.h"
#include "platform/ui/DataSetTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>

namespace statements {

TfrmPesqContratos* frmPesqContratos = nullptr;

namespace {

using app::lookup::column;

// navega hooks the edit into the application's key navigation; only the two "Vigência Final" date
// edits turn it off.
QLineEdit* campo(QWidget* parent, const QString& nome, const QString& mascara = QString(), bool navega = true)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    if (navega)
        app::navegarComTeclas(e);
    return e;
}

// A date criterion: the plain date edit with its calendar, empty at first.
components::TEvDateEdit* campoData(QWidget* parent, const QString& nome, bool navega = true)
{
    auto* e = new components::TEvDateEdit(parent);
    e->setObjectName(nome);
    e->setShowButton(true);
    e->setHintBtn(QStringLiteral("Calendário"));
    // A date text of all zeros is the edit's empty value; textoData turns it into "".
    e->setDateText(QStringLiteral("00/00/0000"));
    const int texto = e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"));
    // Width fits a sample one digit longer than a date, plus 8 px, plus a square as wide as the
    // edit is tall.
    e->setMinimumWidth(texto + 8 + e->sizeHint().height());
    if (navega)
        app::navegarComTeclas(e);
    return e;
}

// The criterion's date as "dd/mm/yyyy", completed as leaving the edit
// completes it; "" when none is given.
QString textoData(const components::TEvDateEdit* e)
{
    const QDate data = e->typedDate();
    // Example: a typed 05/03/2024 yields "05/03/2024"; an invalid or untyped date yields "".
    return data.isValid() ? platform::br::dateToStr(data) : QString();
}

QLabel* rotulo(QWidget* parent, const QString& texto)
{
    return new QLabel(texto, parent);
}

// The amounts under the grid: caption above, value in a sunken box.
QWidget* valor(QWidget* parent, const QString& titulo, const QString& campoNome, QHash<QString, QLabel*>& valores)
{
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(2, 0, 2, 0);
    l->setSpacing(1);
    auto* cap = new QLabel(titulo, box);
    QFont f = cap->font();
    f.setBold(true);
    cap->setFont(f);
    auto* v = new QLabel(box);
    v->setObjectName(campoNome);
    v->setFrameShape(QFrame::Panel);
    v->setFrameShadow(QFrame::Sunken);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->setMinimumWidth(110);
    l->addWidget(cap);
    l->addWidget(v);
    // The label is stored under the field name it shows, so aoMudarLinha can fill it from the
    // field of the same name in the current row.
    valores.insert(campoNome, v);
    return box;
}

QWidget* paginaValores(QWidget* parent, const QString& nome,
                       const std::vector<std::pair<QString, QString>>& campos, QHash<QString, QLabel*>& valores)
{
    auto* page = new QWidget(parent);
    page->setObjectName(nome);
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    for (const auto& [titulo, c] : campos)
        l->addWidget(valor(page, titulo, c, valores));
    // The trailing stretch keeps the boxes packed to the left instead of spread across the page.
    l->addStretch(1);
    return page;
}

} // namespace

TfrmPesqContratos::TfrmPesqContratos(QWidget* parent) : app::TFormBasePesq(parent)
{
    setObjectName(QStringLiteral("frmPesqContratos"));
    setWindowTitle(QStringLiteral("Localizar Contratos"));
    frmPesqContratos = this;
    PnTitulo()->setText(QStringLiteral("   PESQUISA DE CONTRATOS"));
    // Both datasets query through the shared data module's provider.
    m_cdsContratos.setProvider(&app::DM->provider());
    m_cdsPesqBlob.setProvider(&app::DM->provider());

    m_panel1 = new QFrame(this);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel1->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(m_panel1);
    m_edtCodigo = campo(m_panel1, QStringLiteral("edtCodigo"), QStringLiteral("9999/99;_"));
    m_edtDtAss = campoData(m_panel1, QStringLiteral("edtDtAss"));
    m_edtDtPub = campoData(m_panel1, QStringLiteral("edtDtPub"));
    m_edtObjeto = campo(m_panel1, QStringLiteral("edtObjeto"));
    m_edProcLic = campo(m_panel1, QStringLiteral("EdProcLic"));
    m_defor = campo(m_panel1, QStringLiteral("Defor"));
    m_contratonum = campo(m_panel1, QStringLiteral("contratonum"));
    m_ednome = campo(m_panel1, QStringLiteral("ednome"));
    m_cboModalidade = new QComboBox(m_panel1);
    m_cboModalidade->setObjectName(QStringLiteral("cboModalidade"));
    QStringList modalidades = app::licitacao::itensModalidade();
    // The last entry of the modality list is dropped and an empty first entry added, so the
    // criterion starts blank.
    modalidades.removeLast();
    modalidades.prepend(QString());
    m_cboModalidade->addItems(modalidades);
    app::navegarComTeclas(m_cboModalidade, true);
    m_edtlicitacao = campo(m_panel1, QStringLiteral("edtlicitacao"), QStringLiteral("999999/99;_"));
    m_edModalidade = campo(m_panel1, QStringLiteral("edModalidade"));
    m_edtermo = campo(m_panel1, QStringLiteral("edtermo"), QStringLiteral("99999/99;_"));
    m_checkvigencia = new QCheckBox(QStringLiteral("Mostrar todos independente da vigência"), m_panel1);
    m_checkvigencia->setObjectName(QStringLiteral("checkvigencia"));
    m_edAtivo = campoData(m_panel1, QStringLiteral("edAtivo"));
    m_pnVig = new QFrame(m_panel1);
    m_pnVig->setObjectName(QStringLiteral("PnVig"));
    m_pnVig->setFrameShape(QFrame::StyledPanel);
    auto* vig = new QHBoxLayout(m_pnVig);
    vig->setContentsMargins(4, 2, 4, 2);
    m_edFimDe = campoData(m_pnVig, QStringLiteral("edFimDe"), false);
    m_edFimAte = campoData(m_pnVig, QStringLiteral("edFimAte"), false);
    vig->addWidget(rotulo(m_pnVig, QStringLiteral("Vigência Final Entre Datas")));
    vig->addWidget(rotulo(m_pnVig, QStringLiteral("De")));
    vig->addWidget(m_edFimDe);
    vig->addWidget(rotulo(m_pnVig, QStringLiteral("Até")));
    vig->addWidget(m_edFimAte);
    m_btnProcurar = new QPushButton(QStringLiteral("&Pesquisar"), m_panel1);
    m_btnProcurar->setObjectName(QStringLiteral("btnProcurar"));

    // Logical column col uses grid columns col*2 for the caption and col*2+1 for the widget; e.g.
    // linha(2, 3, ...) puts the caption in column 6 and the edit in column 7.
    const auto linha = [&](int row, int col, const QString& texto, QWidget* w, int span = 1) {
        g->addWidget(rotulo(m_panel1, texto), row, col * 2);
        g->addWidget(w, row, col * 2 + 1, 1, span);
    };
    linha(0, 0, QStringLiteral("Codigo Contr."), m_edtCodigo);
    linha(0, 1, QStringLiteral("Dt. Assinatura"), m_edtDtAss);
    linha(0, 2, QStringLiteral("Dt. Publicação"), m_edtDtPub);
    linha(0, 3, QStringLiteral("Objeto"), m_edtObjeto);
    linha(1, 0, QStringLiteral("Proc. Admin."), m_edProcLic);
    linha(1, 1, QStringLiteral("Cod Fornec"), m_defor);
    linha(1, 2, QStringLiteral("Nº Contrato Detalhado"), m_contratonum);
    linha(1, 3, QStringLiteral("Nome Fornecedor"), m_ednome);
    linha(2, 0, QStringLiteral("Modalidade Licitação"), m_cboModalidade);
    linha(2, 1, QStringLiteral("Nº Licitação"), m_edtlicitacao);
    linha(2, 2, QStringLiteral("Nº Modalidade Lic."), m_edModalidade);
    linha(2, 3, QStringLiteral("Nº Termo Aditivo"), m_edtermo);
    // Row 3 mixes layouts: the checkbox spans columns 0–1, "Contrato ativo em" takes 2–3, the date
    // range 4–6 and the button 7.
    g->addWidget(m_checkvigencia, 3, 0, 1, 2);
    linha(3, 1, QStringLiteral("Contrato ativo em"), m_edAtivo);
    g->addWidget(m_pnVig, 3, 4, 1, 3);
    g->addWidget(m_btnProcurar, 3, 7);
    // Only the widget columns stretch, so captions keep their natural width.
    for (int coluna : {1, 3, 5, 7})
        g->setColumnStretch(coluna, 1);
    contentLayout()->addWidget(m_panel1);

    const app::lookup::Grid grid = app::lookup::makeGrid(
        this, m_cdsContratos,
        {column(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60),
         column(QStringLiteral("CONTRATONUM"), QStringLiteral("Nº Detalhado Contrato"), 130),
         column(QStringLiteral("PROCLIC"), QStringLiteral("Nº Licitação"), 80),
         column(QStringLiteral("NUMLICMOD"), QStringLiteral("Nº Mod. Lic."), 75),
         column(QStringLiteral("CODIF"), QStringLiteral("Fornec."), 50),
         column(QStringLiteral("NOME"), QStringLiteral(" Fornecedor"), 200),
         column(QStringLiteral("VIGENF"), QStringLiteral("Vigência Final"), 85),
         column(QStringLiteral("DTADITAMENTO"), QStringLiteral(" Aditamento"), 80),
         column(QStringLiteral("DTASSI"), QStringLiteral(" Assinatura"), 80),
         column(QStringLiteral("OBJETO"), QStringLiteral(" Objeto"), 250),
         column(QStringLiteral("VALCON"), QStringLiteral(" Valor"), 90),
         column(QStringLiteral("DTPUBL"), QStringLiteral(" Publicação"), 80),
         column(QStringLiteral("MODALI"), QStringLiteral("Modalidade"), 130),
         column(QStringLiteral("TIPO_CONTRATO"), QStringLiteral("Tipo do Contrato"), 90)},
        true);
    m_grid = grid.view;
    m_model = grid.model;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->horizontalHeader()->setSectionsClickable(true);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { protegido([this, c] { tituloClick(c); }); });
    // Double-clicking a row acts as pressing Ok, confirming that row.
    connect(m_grid, &QTableView::doubleClicked, BtnOk(), &QPushButton::click);
    contentLayout()->addWidget(m_grid, 1);

    auto* inferior = new QWidget(this);
    auto* li = new QHBoxLayout(inferior);
    li->setContentsMargins(0, 0, 0, 0);
    li->addWidget(valor(inferior, QStringLiteral("VALOR CONTRATO"), QStringLiteral("VALCON"), m_valores));
    li->addWidget(valor(inferior, QStringLiteral("ADITADO"), QStringLiteral("ADITADO"), m_valores));
    m_tipo = new QStackedWidget(inferior);
    m_tipo->setObjectName(QStringLiteral("PCTIPO_CONTRATO"));
    auto* msg = new QLabel(QStringLiteral("Tipo de Contrato Indefinido"), m_tipo);
    msg->setObjectName(QStringLiteral("TSMSG"));
    m_tipo->addWidget(msg);
    // Stack order is TSMSG, TSEMP, TSREC; aoMudarLinha picks pages by object name, not by index.
    m_tipo->addWidget(paginaValores(m_tipo, QStringLiteral("TSEMP"),
                                    {{QStringLiteral("EMPENHADO ANTERIOR"), QStringLiteral("EMPENHADOANT")},
                                     {QStringLiteral("EMPENHADO ANO"), QStringLiteral("EMPENHADO")},
                                     {QStringLiteral("LIQUIDADO ANTERIOR"), QStringLiteral("LIQUIDADOANT")},
                                     {QStringLiteral("LIQUIDADO ANO"), QStringLiteral("LIQUIDADO")},
                                     {QStringLiteral("SALDO A EMPENHAR"), QStringLiteral("SALDOEMPENHAR")},
                                     {QStringLiteral("SALDO A LIQUIDAR"), QStringLiteral("SALDOLIQUIDAR")}},
                                    m_valores));
    m_tipo->addWidget(paginaValores(m_tipo, QStringLiteral("TSREC"),
                                    {{QStringLiteral("ARRECADADO ANT."), QStringLiteral("SALDOARRECADADOANT")},
                                     {QStringLiteral("ARRECADADO ANO"), QStringLiteral("SALDOARRECADADO")},
                                     {QStringLiteral("SALDO A ARRECADAR"), QStringLiteral("SALDOARRECADAR")}},
                                    m_valores));
    li->addWidget(m_tipo, 1);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("DBMemo1"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(60);
    contentLayout()->addWidget(inferior);
    contentLayout()->addWidget(m_memo);

    for (QPushButton* b : {BtnPrimeiro(), BtnAnterior(), BtnProximo(), BtnUltimo(), BtnAlterar(), BtnExcluir()})
        b->hide();
    m_btnProcurar->setDefault(true);

    connect(m_btnProcurar, &QPushButton::clicked, this, [this] { protegido([this] { btnProcurarClick(); }); });
    connect(m_checkvigencia, &QCheckBox::toggled, m_pnVig, &QWidget::setHidden);
    for (QLineEdit* e : {m_edtCodigo, m_edtermo, m_edtlicitacao})
        e->installEventFilter(this);
    // Every child of the criteria panel is filtered so that focusing any of them makes
    // "&Pesquisar" the default again.
    for (QWidget* w : m_panel1->findChildren<QWidget*>())
        w->installEventFilter(this);
    // Any dataset event (open, scroll, sort) refreshes the panels under the grid; the handle is
    // kept for removal in the destructor.
    m_listener = m_cdsContratos.addListener([this](platform::DataSetEvent) { aoMudarLinha(); });
    resize(1200, 620);
}

TfrmPesqContratos::~TfrmPesqContratos()
{
    // The listener and the model are detached before the datasets close, so no dataset event
    // reaches aoMudarLinha or the grid during teardown.
    m_cdsContratos.removeListener(m_listener);
    m_model->setDataSet(nullptr);
    m_cdsContratos.close();
    m_cdsPesqBlob.close();
    // Clears the global only if it still points at this window, leaving any newer instance
    // registered.
    if (frmPesqContratos == this)
        frmPesqContratos = nullptr;
}

QWidget* TfrmPesqContratos::pagina(const QString& nome) const
{
    return m_tipo->findChild<QWidget*>(nome);
}

QString TfrmPesqContratos::valorMostrado(const QString& campoNome) const
{
    const QLabel* l = m_valores.value(campoNome);
    return l ? l->text() : QString();
}

QString TfrmPesqContratos::codigoEscolhido() const
{
    // No search yet or no rows found both give "", and callers treat that as no choice.
    if (!m_cdsContratos.isActive() || m_cdsContratos.isEmpty())
        return QString();
    return m_cdsContratos.fieldByName(QStringLiteral("CODIGO")).asString();
}

QString TfrmPesqContratos::exercicio() const
{
    // The exercise comes from MEXER of the client dataset, which is opened on first need.
    if (!app::DM->CdsCliente.isActive())
        app::DM->CdsCliente.open();
    return app::DM->CdsCliente.fieldByName(QStringLiteral("MEXER")).asString();
}

contratos::CriteriosContrato TfrmPesqContratos::criterios() const
{
    contratos::CriteriosContrato c;
    // The three masked criteria go through textoPosicional; the rest take the plain text, and
    // dates become "" when empty.
    c.codigo = app::textoPosicional(m_edtCodigo);
    c.dtAssinatura = textoData(m_edtDtAss);
    c.dtPublicacao = textoData(m_edtDtPub);
    c.objeto = m_edtObjeto->text();
    c.procAdm = m_edProcLic->text();
    c.fornecedor = m_defor->text();
    c.contratoNum = m_contratonum->text();
    c.nome = m_ednome->text();
    c.modalidade = m_cboModalidade->currentText();
    c.licitacao = app::textoPosicional(m_edtlicitacao);
    c.numModalidade = m_edModalidade->text();
    c.termo = app::textoPosicional(m_edtermo);
    c.todos = m_checkvigencia->isChecked();
    c.ativo = textoData(m_edAtivo);
    c.fimDe = textoData(m_edFimDe);
    c.fimAte = textoData(m_edFimAte);
    return c;
}

void TfrmPesqContratos::normalizaAoSair(QLineEdit* edit)
{
    const QString texto = app::textoPosicional(edit);
    // An empty masked edit reads as blank or just "/"; these are left alone so the criterion stays
    // empty.
    if (texto.trimmed().isEmpty() || texto.trimmed() == u"/")
        return;
    if (edit == m_edtCodigo)
        edit->setText(contratos::normalizaCodigo(texto));
    else if (edit == m_edtermo)
        edit->setText(contratos::normalizaTermo(texto));
    else if (edit == m_edtlicitacao)
        edit->setText(app::licitacao::normalizaProcesso(texto, exercicio()));
}

void TfrmPesqContratos::btnProcurarClick()
{
    // Normalizes again here, since the user may press Enter without ever leaving an edit, and
    // FocusOut would not have run.
    for (QLineEdit* e : {m_edtCodigo, m_edtermo, m_edtlicitacao})
        normalizaAoSair(e);
    contratos::preparaPesquisa(m_cdsContratos, criterios());
    m_cdsContratos.open();
    // Clears any filter left on the dataset so the whole result is shown.
    m_cdsContratos.setFiltered(false);
    // With rows found, Ok becomes default and the grid takes focus, so a second Enter confirms the
    // current row; with none, "&Pesquisar" stays default.
    if (!m_cdsContratos.isEmpty()) {
        m_btnProcurar->setDefault(false);
        BtnOk()->setDefault(true);
        m_grid->setFocus();
    }
}

void TfrmPesqContratos::tituloClick(int coluna)
{
    const platform::Field* field = m_model->fieldAt(coluna);
    // Header sections without a field give nullptr and the click is ignored.
    if (field == nullptr)
        return;
    m_cdsContratos.setIndexFieldNames(field->fieldName());
    m_cdsContratos.first();
}

void TfrmPesqContratos::aoMudarLinha()
{
    const bool aberto = m_cdsContratos.isActive();
    const int total = aberto ? m_cdsContratos.recordCount() : 0;
    // Example: row 3 of 10 shows " Registro 3 de 10"; a closed or empty dataset shows " Registro 0
    // de 0".
    stsPane(0)->setText(QStringLiteral(" Registro %1 de %2").arg(total > 0 ? m_cdsContratos.recNo() : 0).arg(total));
    const bool linha = aberto && total > 0;
    for (auto it = m_valores.cbegin(); it != m_valores.cend(); ++it) {
        const platform::Field* f = linha ? m_cdsContratos.findField(it.key()) : nullptr;
        // Fields missing from the dataset or null leave the box blank; other values are shown with
        // two decimals.
        it.value()->setText(f && !f->isNull() ? platform::br::formatNumber(f->asFloat(), 2, true) : QString());
    }
    const QString tipo = linha ? m_cdsContratos.fieldByName(QStringLiteral("TIPO_CONTRATO")).asString() : QString();
    // TIPO_CONTRATO "P" shows the commitment amounts, "R" the revenue amounts, and any other
    // value, including none, the undefined-type message.
    m_tipo->setCurrentWidget(pagina(tipo == u"P" ? QStringLiteral("TSEMP")
                                    : tipo == u"R" ? QStringLiteral("TSREC")
                                                   : QStringLiteral("TSMSG")));
    const QString codigo = linha ? m_cdsContratos.fieldByName(QStringLiteral("CODIGO")).asString() : QString();
    if (codigo.isEmpty()) {
        m_cdsPesqBlob.close();
        m_memo->clear();
        return;
    }
    // Events that keep the same row, such as scrolling within it, skip reloading the full object
    // text.
    if (m_cdsPesqBlob.isActive() &&
        m_cdsPesqBlob.fieldByName(QStringLiteral("CODIGO")).asString() == codigo)
        return;
    contratos::preparaObjeto(m_cdsPesqBlob, codigo);
    m_cdsPesqBlob.open();
    // An empty blob result shows an empty memo instead of reading a field from no row.
    m_memo->setPlainText(m_cdsPesqBlob.isEmpty()
                             ? QString()
                             : m_cdsPesqBlob.fieldByName(QStringLiteral("OBJETO_COMPLETO")).asString());
}

void TfrmPesqContratos::showEvent(QShowEvent* event)
{
    app::TFormBasePesq::showEvent(event);
    // Refreshes once on show so that, before any search, the status reads zero of zero and the
    // message page is displayed.
    aoMudarLinha();
}

bool TfrmPesqContratos::eventFilter(QObject* watched, QEvent* event)
{
    // Only the three masked edits are completed when focus leaves them.
    if (event->type() == QEvent::FocusOut &&
        (watched == m_edtCodigo || watched == m_edtermo || watched == m_edtlicitacao))
        protegido([this, watched] { normalizaAoSair(static_cast<QLineEdit*>(watched)); });
    if (event->type() == QEvent::FocusIn && watched != m_grid) {
        // Back in the criteria: Enter searches again.
        BtnOk()->setDefault(false);
        m_btnProcurar->setDefault(true);
    }
    // The base class's answer is returned, so this filter never consumes an event on its own.
    return app::TFormBasePesq::eventFilter(watched, event);
}

void TfrmPesqContratos::protegido(const std::function<void()>& handler)
{
    try {
        // Exceptions from slots are caught here and reported with this window as parent instead of
        // propagating out of Qt's event loop.
        handler();
    } catch (...) {
        app::handleApplicationException(this, std::current_exception());
    }
}

} // namespace statements
