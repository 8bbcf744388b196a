/*
 * Lists every non-extra revenue sheet of RECDIS with its system code, the RECTAB name and the
 * court rubric COD_QV, in a grid whose F3 and Delete keys are caught by this widget's event
 * filter. Each non-spontaneous show runs carregar, which reopens the sheets and, if no rubric is
 * set or some are missing, fills them from the list found under the TD data path. Grid edits stay
 * pending in m_fichas until Confirmar hands them to gravarGrade. Closing drops pending edits and
 * rolls back any open transaction.
 */
#include "configuration/ui/UConfigReceita.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "app/Gravacao.h"
#include "configuration/RubricasReceita.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/PartesJanela.h"
#include "configuration/ui/GravarGrade.h"
#include "configuration/ui/UPesqReceitasTCE.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace configuration::ui {

namespace {

} // namespace

TFrmConfigReceita::TFrmConfigReceita(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmConfigReceita"));
    setWindowTitle(QString::fromUtf8("Configurar Rúbricas de Receita do Sistema"));
    // The widget is destroyed when closed, so closeEvent runs before the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    m_fichas.setProvider(&app::DM->provider());
    m_fichas.setCommandText(QStringLiteral(
        "SELECT R.COD_QV, R.CODRE, T.NOMRE, R.FICHA FROM RECDIS R LEFT JOIN RECTAB T ON T.CODRE = R.CODRE "
        "WHERE R.EXTRA = 'N' ORDER BY R.FICHA"));
    m_fichas.setUpdateTable(QStringLiteral("RECDIS"), {QStringLiteral("FICHA")});

    auto* titulo = tituloJanela(this, QString::fromUtf8("Configurar Rúbricas de Receitas do Sistema"));
    auto* ajuda = new QLabel(QString::fromUtf8("F3 - Pesquisa uma Conta de Receita do TCE. / DELETE - Apaga o "
                                               "Código da Receita do TCE selecionada."),
                             this);
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("DbgFichas"));
    m_grade->configurar(&m_fichas,
                        {app::coluna(QStringLiteral("COD_QV"), QString::fromUtf8("Código Receita TCE"), 140),
                         app::coluna(QStringLiteral("CODRE"), QString::fromUtf8("Código Receita Sistema"), 150),
                         app::coluna(QStringLiteral("NOMRE"), QString::fromUtf8("Descrição da Conta de Receita no Sistema"),
                                520),
                         app::coluna(QStringLiteral("FICHA"), QString::fromUtf8("Ficha de Receita Orçamento"), 170)},
                        app::Paleta::Zebrada, false);
    // The grid's key presses reach eventFilter first, so F3 and Delete never get to the grid
    // itself.
    m_grade->installEventFilter(this);

    m_btnConfirma = botaoJanela(this, "BtnConfirma", QStringLiteral("Confirmar"));
    m_btnFechar = botaoJanela(this, "BtnFechar", QStringLiteral("Fechar"));
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmConfigReceita::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirma);
    botoes->addWidget(m_btnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(ajuda);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(1040, 640);
}

TFrmConfigReceita::~TFrmConfigReceita()
{
    // m_pesquisa is a QPointer, so a lookup the user already closed reads as null here and the
    // delete does nothing.
    delete m_pesquisa.data();
    // m_fichas is a member and is destroyed before QWidget's destructor deletes the child grid, so
    // the grid lets go of it here first.
    m_grade->soltar();
}

void TFrmConfigReceita::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore, and must not reload and
    // discard the pending edits.
    if (!event->spontaneous())
        carregar();
}

// The sheets, then the fill of the first use and the completion, each
// applied at once (a refusal rolls back without a word).
void TFrmConfigReceita::carregar()
{
    m_fichas.close();
    m_fichas.open();
    platform::DataProvider& provider = app::DM->provider();
    // faltaRubrica is asked again before completing, because the first-use fill may already have
    // covered every sheet.
    const bool primeiroUso = nenhumaRubrica(provider);
    const bool falta = primeiroUso || faltaRubrica(provider);
    if (!falta)
        return;
    // The court's list is read only when something is missing.
    const ListaReceitasTce lista(ListaReceitasTce::arquivo(app::CaminhoDB(QStringLiteral("TD"))));
    if (primeiroUso && preencherPrimeiroUso(m_fichas, lista) > 0)
        aplicarSilencioso();
    if (faltaRubrica(provider) && completarRubricas(m_fichas, lista) > 0)
        aplicarSilencioso();
    m_fichas.first();
}

void TFrmConfigReceita::aplicarSilencioso()
{
    if (!gravar(m_fichas, app::DM->Conexao).ok())
        m_fichas.cancelUpdates();
}

void TFrmConfigReceita::pesquisar()
{
    if (m_fichas.isEmpty())
        return;
    // One lookup at a time, for the sheet it was opened for.
    delete m_pesquisa.data();
    // The sheet number is captured because the grid cursor can move while the lookup is open; the
    // answer is applied to the sheet found by FICHA, and is dropped if it is no longer there.
    const int ficha = m_fichas.fieldByName(QStringLiteral("FICHA")).asInteger();
    m_pesquisa = new TFrmPesqReceitasTCE(app::OnlyDigit(m_fichas.fieldByName(QStringLiteral("CODRE")).asString()), this);
    // Parented to this form but shown as its own top-level window.
    m_pesquisa->setWindowFlag(Qt::Window);
    connect(m_pesquisa, &TFrmPesqReceitasTCE::transferiu, this, [this, ficha](const QString& rubrica) {
        if (!m_fichas.locate(QStringLiteral("FICHA"), {ficha}))
            return;
        m_fichas.edit();
        m_fichas.fieldByName(QStringLiteral("COD_QV")).setAsString(rubrica);
        m_fichas.post();
    });
    m_pesquisa->show();
}

void TFrmConfigReceita::apagar()
{
    // A sheet with no rubric is left out of edit state, so nothing is queued as pending.
    if (m_fichas.isEmpty() || m_fichas.fieldByName(QStringLiteral("COD_QV")).asString().trimmed().isEmpty())
        return;
    m_fichas.edit();
    m_fichas.fieldByName(QStringLiteral("COD_QV")).setAsString(QString());
    m_fichas.post();
}

void TFrmConfigReceita::BtnConfirmaClick()
{
    gravarGrade(m_fichas);
}

void TFrmConfigReceita::closeEvent(QCloseEvent* event)
{
    // The lookup is closed first, so it cannot post into a dataset whose updates are being
    // cancelled.
    delete m_pesquisa.data();
    m_fichas.cancelUpdates();
    // DM is checked because the form can close while the data module is already gone.
    if (app::DM != nullptr && app::DM->Conexao.inTransaction())
        app::DM->Conexao.rollback();
    QWidget::closeEvent(event);
}

bool TFrmConfigReceita::eventFilter(QObject* watched, QEvent* event)
{
    // Only these two keys on the grid are taken; any other event goes to the default handling.
    if (watched == m_grade && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_F3:
            pesquisar();
            return true;
        case Qt::Key_Delete:
            apagar();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace configuration::ui
