/*
 * Implements a search window for bidding processes over m_query1, built on TFormBasePesqCompras.
 * The criteria row of edits and combos feeds criterios(), and licitacao::preparaPesquisa turns
 * those criteria into the query before it is reopened. The grid shows the result, with each row's
 * text coloured by its situation, and the base form's navigation buttons move the query. The first
 * show runs a search, and Enter or a double click in the grid presses Ok. Leaving the process
 * field normalises its text against the client's MEXER value. Handlers that may throw run through
 * protegido, so exceptions go to handleApplicationException instead of leaving a Qt slot.
 */
#include "app/ui/PesqLicita.h"

#include "app/BaseDados.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/FieldNavigation.h"
#include "app/ui/FuncoesUi.h"
#include "app/ui/LookupGrid.h"
#include "app/ui/UKLAVDBGridConsulta.h"
#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace app {

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so an older window's destruction leaves a newer window's pointer in place.
TFrmPesqLicita* FrmPesqLicita = nullptr;

namespace {

// A captioned panel beside its control, as the criteria are laid out.
QLabel* rotulo(QWidget* parent, const QString& texto)
{
    auto* label = new QLabel(texto, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setMargin(3);
    return label;
}

QLineEdit* edit(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    navegarComTeclas(e);
    return e;
}

QComboBox* lista(QWidget* parent, const QString& nome, const QStringList& itens)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(nome);
    c->addItems(itens);
    // Index -1 leaves the combo blank, so an untouched combo gives an empty currentText to the
    // criteria.
    c->setCurrentIndex(-1);
    navegarComTeclas(c, true);
    return c;
}

} // namespace

TFrmPesqLicita::TFrmPesqLicita(QWidget* parent) : TFormBasePesqCompras(parent)
{
    setObjectName(QStringLiteral("FrmPesqLicita"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    FrmPesqLicita = this;
    PnTitulo()->setText(QStringLiteral(" Pesquisa de Licitações (Integrada / Avulsa)"));
    // The query runs through DM's provider, so DM must exist before this window is built.
    m_query1.setProvider(&DM->provider());

    auto* criterios = new QWidget(this);
    criterios->setObjectName(QStringLiteral("PnCriterios"));
    auto* grade = new QGridLayout(criterios);
    grade->setContentsMargins(0, 0, 0, 0);
    m_edtlicitacao = edit(criterios, QStringLiteral("edtlicitacao"));
    // Six digits, a slash and two digits, with "_" for blanks. An untouched field keeps its
    // literal slash, which is why edtlicitacaoExit treats a lone "/" as empty.
    m_edtlicitacao->setInputMask(QStringLiteral("999999/99;_"));
    m_edAno = edit(criterios, QStringLiteral("edAno"));
    m_edAno->setMaxLength(4);
    m_cboModalidade = lista(criterios, QStringLiteral("cboModalidade"), licitacao::itensModalidade());
    m_edModalidade = edit(criterios, QStringLiteral("edModalidade"));
    m_edDesc = edit(criterios, QStringLiteral("edDesc"));
    m_editempresa = edit(criterios, QStringLiteral("editempresa"));
    m_edProcAdm = edit(criterios, QStringLiteral("edProcAdm"));
    m_cboSituacao = lista(criterios, QStringLiteral("cboSituacao"), licitacao::itensSituacao());
    m_btnPesquisa = new QPushButton(QStringLiteral("&Pesquisar"), criterios);
    m_btnPesquisa->setObjectName(QStringLiteral("BtnPesquisa"));
    m_btnPesquisa->setAutoDefault(false);

    grade->addWidget(rotulo(criterios, QStringLiteral("Proc. Licitatório")), 0, 0);
    grade->addWidget(m_edtlicitacao, 0, 1);
    grade->addWidget(rotulo(criterios, QStringLiteral("Ano")), 0, 2);
    grade->addWidget(m_edAno, 0, 3);
    grade->addWidget(rotulo(criterios, QStringLiteral("Modalidade")), 0, 4);
    grade->addWidget(m_cboModalidade, 0, 5);
    grade->addWidget(rotulo(criterios, QStringLiteral("Nº Modalidade")), 0, 6);
    grade->addWidget(m_edModalidade, 0, 7);
    grade->addWidget(rotulo(criterios, QStringLiteral("Objeto")), 1, 0);
    grade->addWidget(m_edDesc, 1, 1, 1, 3);
    grade->addWidget(rotulo(criterios, QStringLiteral("UG")), 1, 4);
    grade->addWidget(m_editempresa, 1, 5);
    grade->addWidget(rotulo(criterios, QStringLiteral("Proc. Adm. Integrado")), 2, 0);
    grade->addWidget(m_edProcAdm, 2, 1, 1, 3);
    grade->addWidget(rotulo(criterios, QStringLiteral("Situação")), 2, 4);
    grade->addWidget(m_cboSituacao, 2, 5);
    grade->addWidget(m_btnPesquisa, 2, 7);
    // Columns 1 and 5 hold the wider edits and combos and take any extra width.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(5, 1);
    contentLayout()->addWidget(criterios);

    m_grid = new TKLAVDBGridConsulta(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setRadioButton(true);
    m_grid->dataModel()->setColumns({
        lookup::column(QStringLiteral("PROCLIC"), QStringLiteral("Proc. Licitatório"), 100),
        lookup::column(QStringLiteral("EMPRESA"), QStringLiteral("UG"), 40),
        lookup::column(QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 170),
        lookup::column(QStringLiteral("LICITACAO"), QStringLiteral("Nº"), 70),
        lookup::column(QStringLiteral("OBS"), QStringLiteral("Objeto"), 330),
        lookup::column(QStringLiteral("PROCESSO"), QStringLiteral("Proc. Adm. Integrado"), 130),
        lookup::column(QStringLiteral("NUMLIC_INTEG"), QStringLiteral("Proc. Lic. Integrado"), 120),
        lookup::column(QStringLiteral("SITUACAO"), QStringLiteral("Situação"), 100),
    });
    m_grid->setDataSet(&m_query1);
    // The text tells the situation: closed processes navy, failed ones red.
    m_grid->setOnCellTextColor([this](const QModelIndex& index) {
        // The column is looked up at each call, so the colour follows the current column set;
        // without a SITUACAO column it returns an invalid QColor.
        const int coluna = m_grid->dataModel()->columnOfField(QStringLiteral("SITUACAO"));
        if (coluna < 0)
            return QColor();
        // The situation is read from the same row's SITUACAO cell in the model, whatever cell is
        // being painted.
        const QString situacao = index.model()->index(index.row(), coluna).data(Qt::DisplayRole).toString();
        return platform::bgrColor(licitacao::corSituacao(situacao));
    });
    contentLayout()->addWidget(m_grid, 1);

    // The window only searches, so the base form's editing buttons are hidden.
    BtnNovo()->hide();
    BtnAlterar()->hide();
    BtnExcluir()->hide();

    connect(m_btnPesquisa, &QPushButton::clicked, this, [this] { protegido([this] { BtnPesquisaClick(); }); });
    // Each navigation button does nothing while the query is closed.
    connect(BtnPrimeiro(), &QPushButton::clicked, this, [this] { if (m_query1.isActive()) m_query1.first(); });
    connect(BtnAnterior(), &QPushButton::clicked, this, [this] { if (m_query1.isActive()) m_query1.prior(); });
    connect(BtnProximo(), &QPushButton::clicked, this, [this] { if (m_query1.isActive()) m_query1.next(); });
    connect(BtnUltimo(), &QPushButton::clicked, this, [this] { if (m_query1.isActive()) m_query1.last(); });
    connect(m_grid, &QAbstractItemView::doubleClicked, BtnOk(), &QPushButton::click);
    m_edtlicitacao->installEventFilter(this);
    m_grid->installEventFilter(this);
    // Each dataset event refreshes the record-count pane; the listener handle is kept so the
    // destructor can remove it.
    m_listener = m_query1.addListener([this](platform::DataSetEvent) { atualizaStatus(); });
    resize(1180, 560);
}

TFrmPesqLicita::~TFrmPesqLicita()
{
    // The listener is removed and the grid unbound before the close, so events raised by closing
    // do not reach a window that is being destroyed.
    m_query1.removeListener(m_listener);
    m_grid->setDataSet(nullptr);
    m_query1.close();
    if (FrmPesqLicita == this)
        FrmPesqLicita = nullptr;
}

bool TFrmPesqLicita::temRegistro() const
{
    // True only when the query is open and has at least one row.
    return m_query1.isActive() && !m_query1.isEmpty();
}

licitacao::CriteriosLicitacao TFrmPesqLicita::criterios() const
{
    licitacao::CriteriosLicitacao c;
    c.processo = textoPosicional(m_edtlicitacao);
    c.ano = m_edAno->text();
    c.modalidade = m_cboModalidade->currentText();
    c.numeroModalidade = m_edModalidade->text();
    c.objeto = m_edDesc->text();
    c.empresa = m_editempresa->text();
    c.processoAdm = m_edProcAdm->text();
    c.situacao = m_cboSituacao->currentText();
    return c;
}

QString TFrmPesqLicita::exercicio() const
{
    // Opened on demand; the MEXER field of the client's current row is the exercise passed to
    // normalizaProcesso.
    if (!DM->CdsCliente.isActive())
        DM->CdsCliente.open();
    return DM->CdsCliente.fieldByName(QStringLiteral("MEXER")).asString();
}

void TFrmPesqLicita::edtlicitacaoExit()
{
    const QString texto = textoPosicional(m_edtlicitacao);
    // A blank field or a lone slash is left as it is, with nothing to normalise.
    if (texto.trimmed() == u"/" || texto.trimmed().isEmpty())
        return;
    m_edtlicitacao->setText(licitacao::normalizaProcesso(texto, exercicio()));
}

void TFrmPesqLicita::BtnPesquisaClick()
{
    // The process field is normalised before criterios() reads it, so the search uses the
    // normalised text; the query is closed first so preparaPesquisa works on a closed dataset.
    m_query1.close();
    edtlicitacaoExit();
    licitacao::preparaPesquisa(m_query1, criterios());
    m_query1.open();
    m_grid->setFocus();
}

void TFrmPesqLicita::atualizaStatus()
{
    // Ten rows with the cursor on the third show " Registro 3 de 10"; a closed or empty query
    // shows " Registro 0 de 0".
    const int total = m_query1.isActive() ? m_query1.recordCount() : 0;
    const int atual = total > 0 ? m_query1.recNo() : 0;
    stsPane(0)->setText(QStringLiteral(" Registro %1 de %2").arg(atual).arg(total));
}

void TFrmPesqLicita::showEvent(QShowEvent* event)
{
    TFormBasePesqCompras::showEvent(event);
    // Only the first show searches; later shows keep the current results and criteria.
    if (m_shown)
        return;
    m_shown = true;
    BtnAlterar()->setEnabled(false);
    protegido([this] { BtnPesquisaClick(); });
}

bool TFrmPesqLicita::eventFilter(QObject* watched, QEvent* event)
{
    // Losing focus normalises the process text; the event is not consumed and still reaches the
    // base filter.
    if (watched == m_edtlicitacao && event->type() == QEvent::FocusOut)
        protegido([this] { edtlicitacaoExit(); });
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the grid presses Ok; returning true keeps the key from the grid itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BtnOk()->click();
            return true;
        }
    }
    return TFormBasePesqCompras::eventFilter(watched, event);
}

void TFrmPesqLicita::protegido(const std::function<void()>& handler)
{
    // Catches everything and passes the exception_ptr to the application handler, so no exception
    // propagates out of a signal or event handler.
    try {
        handler();
    } catch (...) {
        handleApplicationException(this, std::current_exception());
    }
}

} // namespace app
