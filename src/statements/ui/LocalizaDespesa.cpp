/*
 * A modal lookup over one table of the budget classification. It has two edits, one for the code
 * and one for the description, and a grid bound to m_cdsLocaliza; after OK the caller reads that
 * data set's current row. eventFilter catches key releases on either edit; each one closes the
 * data set, clears the other edit and reopens it through consultaPorCodigo or consultaPorNome for
 * the kind in Tag. A Tag with no kind leaves the listing as it is. FormActivate runs the caller's
 * command text once, at the first show, and every handler runs inside protegido so exceptions
 * reach the application handler rather than the Qt slot.
 */
#include "statements/ui/LocalizaDespesa.h"

#include "app/BaseDados.h"
#include "app/OrdenaGrid.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/LookupGrid.h"
#include "platform/BgrColor.h"
#include "platform/ui/DataSetTableModel.h"
#include "statements/ClassificacaoOrcamentaria.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace statements {

namespace {

// Both the main Return key and the keypad's Enter count.
bool ehEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Keeps only the text before the first ';' and turns each '9' into Qt's optional digit '0', so
// "9999.99.99.99;1;_" gives "0000.00.00.00;_". The callers' second and third sections are dropped,
// and '_' is always the blank.
QString mascaraEdicao(const QString& mascara)
{
    QString digitos = mascara.section(u';', 0, 0);
    digitos.replace(u'9', u'0');
    return digitos + QStringLiteral(";_");
}

QString textoSemBrancos(const QLineEdit& edit)
{
    // displayText shows the mask's blanks as '_'. Only the ends are trimmed, so a blank in the
    // middle stays, and an edit with nothing typed gives an empty string.
    QString t = edit.displayText();
    qsizetype inicio = 0;
    qsizetype fim = t.size();
    while (inicio < fim && (t[inicio] == u'_' || t[inicio].isSpace()))
        ++inicio;
    while (fim > inicio && (t[fim - 1] == u'_' || t[fim - 1].isSpace()))
        --fim;
    return t.mid(inicio, fim - inicio);
}

TFrmLocalizadespesa::TFrmLocalizadespesa(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocalizadespesa"));
    setWindowTitle(QStringLiteral("Localizar..."));
    // Without the data module the data set gets no provider.
    if (app::DM)
        m_cdsLocaliza.setProvider(&app::DM->provider());

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("LOCALIZAR POR..."), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    raiz->addWidget(titulo);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 2);
    m_editCodigo = new QLineEdit(this);
    m_editCodigo->setObjectName(QStringLiteral("editcodigo"));
    m_editCodigo->setFixedWidth(120);
    auto* ou = new QLabel(QStringLiteral("OU"), this);
    ou->setFont(negrito);
    m_editNome = new QLineEdit(this);
    m_editNome->setObjectName(QStringLiteral("Editnome"));
    campos->addWidget(m_editCodigo, 1, 0);
    campos->addWidget(ou, 1, 1);
    campos->addWidget(m_editNome, 1, 2);
    campos->setColumnStretch(2, 1);
    raiz->addLayout(campos);
    // Must come after m_editCodigo exists, because setMascara writes its mask; a caller may
    // replace the mask before showing the dialog.
    setMascara(QStringLiteral("9999.99.99.99;1;_"));

    // Every row in the odd-row colour of the program's grids.
    const app::lookup::Grid grid = app::lookup::makeGrid(this, m_cdsLocaliza, {}, false);
    m_grid = grid.view;
    m_model = grid.model;
    m_model->setRowColors(platform::bgrColor(platform::bgr::OddRow), platform::bgrColor(platform::bgr::OddRow));
    m_grid->setObjectName(QStringLiteral("gridpesquisa"));
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // The grid's filter turns Enter into accept.
    m_grid->installEventFilter(this);
    raiz->addWidget(m_grid, 1);

    auto* botoes = new QHBoxLayout;
    const char* const nomes[] = {"BtnPrimeiro", "BtnAnterior", "BtnProximo", "BtnUltimo"};
    const char* const setas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        m_nav[i] = new QPushButton(QString::fromLatin1(setas[i]), this);
        m_nav[i]->setObjectName(QString::fromLatin1(nomes[i]));
        // No button is auto-default, so Enter in an edit cannot press one.
        m_nav[i]->setAutoDefault(false);
        m_nav[i]->setFixedWidth(36);
        botoes->addWidget(m_nav[i]);
    }
    botoes->addStretch(1);
    m_btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_btnOk->setObjectName(QStringLiteral("btnok"));
    m_btnOk->setAutoDefault(false);
    m_btnCancel = new QPushButton(QStringLiteral("&Cancela"), this);
    m_btnCancel->setObjectName(QStringLiteral("btncancel"));
    m_btnCancel->setAutoDefault(false);
    botoes->addWidget(m_btnOk);
    botoes->addWidget(m_btnCancel);
    raiz->addLayout(botoes);

    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { protegido([this, c] { gridpesquisaTitleClick(c); }); });
    // Builds one slot per step from a pointer to a data set member. The step is skipped while the
    // data set is closed, for example before any query has run.
    const auto navega = [this](void (platform::ClientDataSet::*passo)()) {
        return [this, passo] {
            if (m_cdsLocaliza.isActive())
                (m_cdsLocaliza.*passo)();
        };
    };
    connect(m_nav[0], &QPushButton::clicked, this, navega(&platform::ClientDataSet::first));
    connect(m_nav[1], &QPushButton::clicked, this, navega(&platform::ClientDataSet::prior));
    connect(m_nav[2], &QPushButton::clicked, this, navega(&platform::ClientDataSet::next));
    connect(m_nav[3], &QPushButton::clicked, this, navega(&platform::ClientDataSet::last));
    for (QLineEdit* e : {m_editCodigo, m_editNome})
        e->installEventFilter(this);
    resize(640, 420);
}

TFrmLocalizadespesa::~TFrmLocalizadespesa()
{
    // m_cdsLocaliza is a member destroyed right after this body, so the model is first told to let
    // go of it.
    m_model->setDataSet(nullptr);
    m_cdsLocaliza.close();
}

void TFrmLocalizadespesa::setMascara(const QString& mascara)
{
    m_editCodigo->setInputMask(mascaraEdicao(mascara));
}

void TFrmLocalizadespesa::protegido(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        app::handleApplicationException(this, std::current_exception());
    }
}

void TFrmLocalizadespesa::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_ativado limits FormActivate to the first show; later shows of the same dialog keep the
    // current listing.
    if (!m_ativado) {
        m_ativado = true;
        protegido([this] { FormActivate(); });
    }
}

bool TFrmLocalizadespesa::eventFilter(QObject* watched, QEvent* event)
{
    // KeyRelease is tested first and always falls through to QDialog. The handlers therefore see
    // the key after the edit has taken it and already holds the new text.
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_editCodigo)
            protegido([this, key] { editcodigoKeyUp(key); });
        else if (watched == m_editNome)
            protegido([this, key] { EditnomeKeyUp(key); });
    } else if (event->type() == QEvent::KeyPress && watched == m_grid) {
        // Enter in the grid chooses the row.
        if (ehEnter(static_cast<QKeyEvent*>(event)->key())) {
            accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && (watched == m_editCodigo || watched == m_editNome)) {
        // Enter goes to the grid (on the key's release), never to a button.
        if (ehEnter(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmLocalizadespesa::FormActivate()
{
    // The caller's first listing: a query of the program's own.
    if (!m_cdsLocaliza.commandText().isEmpty()) {
        // Close then open runs the query again, even when the data set was already open.
        m_cdsLocaliza.close();
        m_cdsLocaliza.open();
    }
}

void TFrmLocalizadespesa::editcodigoKeyUp(int key)
{
    if (ehEnter(key)) {
        // Enter leaves the listing as it is and hands over to the grid, where the next Enter
        // accepts.
        m_grid->setFocus();
        return;
    }
    const TipoClassificacao* tipo = tipoClassificacao(Tag);
    // The focus check keeps a query from running once the edit no longer holds the focus.
    if (!tipo || !m_editCodigo->hasFocus())
        return;
    m_cdsLocaliza.close();
    // The code goes with its mask blanks, as displayText shows them. The name edit is cleared so
    // that only one criterion stands.
    const Consulta consulta = consultaPorCodigo(*tipo, m_editCodigo->displayText());
    m_editNome->clear();
    consulta.abre(m_cdsLocaliza);
}

void TFrmLocalizadespesa::EditnomeKeyUp(int key)
{
    if (ehEnter(key)) {
        m_grid->setFocus();
        return;
    }
    const TipoClassificacao* tipo = tipoClassificacao(Tag);
    if (!tipo || !m_editNome->hasFocus())
        return;
    m_cdsLocaliza.close();
    m_editCodigo->clear();
    // text() of the unmasked name edit; the code edit is cleared in the same way.
    consultaPorNome(*tipo, m_editNome->text()).abre(m_cdsLocaliza);
}

void TFrmLocalizadespesa::gridpesquisaTitleClick(int coluna)
{
    QApplication::processEvents();
    // fieldAt gives null for a column with no field, and then no sort happens.
    if (platform::Field* f = m_model->fieldAt(coluna))
        app::ORDENA_GRID(m_cdsLocaliza, f->fieldName());
    // After each sort the cursor goes back to the first row, when the data set is open.
    if (m_cdsLocaliza.isActive())
        m_cdsLocaliza.first();
}

} // namespace statements
