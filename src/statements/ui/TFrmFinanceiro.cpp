/*
 * A fixed-size modal dialog for the financial balance sheet. It asks for a reference month,
 * whether reserve commitments enter, an entity filter and an optional resource link made of a
 * group and a code. The link edits are checked through confereVinGrupo and confereVinCodigo when
 * they lose focus, and a failed check opens the link lookup. OK gathers the controls through
 * entrada, runs executaFinanceiro inside emLeitura with two progress callbacks driving the gauges,
 * and prints a non-empty result through imprimeFinanceiro; the dialog stays open. Several public
 * methods only forward to the shared FiltroEntidade, giving callers its widgets and handlers under
 * this dialog's names.
 */
#include "statements/ui/TFrmFinanceiro.h"

#include "app/BaseDados.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/FieldNavigation.h"
#include "app/ui/UAguardeVista.h"
#include "components/ui/EGauge.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/MessageDialogs.h"
#include "statements/HubConsultas.h"
#include "statements/Leitura.h"
#include "statements/StatementRegistry.h"
#include "statements/ui/FiltroEntidade.h"
#include "statements/ui/PesquisasHub.h"
#include "statements/ui/UAnexos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace statements {

namespace {

const QStringList& mesesFinanceiro()
{
    // Item i stands for month i+1, so the combo's index serves directly as mesIndex. The static
    // list is built once.
    static const QStringList itens{
        QStringLiteral("01 - Janeiro"),  QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),    QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),    QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"),  QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
    };
    return itens;
}

// The hourglass, put back however the run ends.
class Ampulheta
{
public:
    // The destructor restores the cursor whether BitBtn1Click returns or throws. Copying is
    // deleted so each override is undone exactly once.
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

QLineEdit* edicao(QWidget* parent, const QString& nome, int digitos)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // maxLength together with a digits-only pattern allows up to that many digits; an empty text
    // also passes.
    e->setMaxLength(digitos);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    e->setFixedWidth(70);
    return e;
}

components::TEvGauge* medidor(QWidget* parent, const QString& nome)
{
    auto* g = new components::TEvGauge(parent);
    g->setObjectName(nome);
    g->setGaugeStyle(components::TEvGauge::gsBar);
    g->setShowPercent(true);
    g->setMinValue(0);
    // The gauge shows a percentage on a 0 to 100 scale. During a run the step gauge's maximum is
    // changed for each step.
    g->setMaxValue(100);
    g->setMinimumHeight(18);
    g->setProgress(0);
    return g;
}

} // namespace

TFrmFinanceiro::TFrmFinanceiro(QWidget* parent, const ContextoImpressao& hub, app::ShowReport show)
    : QDialog(parent), m_hub(hub), m_show(std::move(show))
{
    setObjectName(QStringLiteral("FrmFinanceiro"));
    setWindowTitle(QStringLiteral("Financeiro"));
    montaTela();
    // The month the hub had.
    m_cbMesRef->setCurrentIndex(hub.mesIndex >= 0 && hub.mesIndex < 12 ? hub.mesIndex : -1);
    setFixedSize(sizeHint());
}

TFrmFinanceiro::~TFrmFinanceiro() = default;

void TFrmFinanceiro::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    m_cbMesRef = new QComboBox(this);
    m_cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    m_cbMesRef->addItems(mesesFinanceiro());
    raiz->addWidget(m_cbMesRef);

    auto* reserva = new QGroupBox(QStringLiteral("  EMPENHOS RESERVA  "), this);
    auto* reservaLayout = new QVBoxLayout(reserva);
    m_che = new QCheckBox(QStringLiteral("Entra no Balancete"), reserva);
    m_che->setObjectName(QStringLiteral("che"));
    // Reserve commitments enter the balance sheet unless this is unchecked.
    m_che->setChecked(true);
    reservaLayout->addWidget(m_che);
    raiz->addWidget(reserva);

    // An empty title and these three space-padded captions set this dialog's version of the
    // filter; SpeedButton1 names its entity button.
    m_filtro = new FiltroEntidade(this, QString(), QStringLiteral("SpeedButton1"),
                                  {QStringLiteral("Consolidado"), QStringLiteral("Entidade   "),
                                   QStringLiteral("Grupo      ")});
    raiz->addWidget(m_filtro->REntidade());
    raiz->addWidget(m_filtro->PAINELEMPRESA());
    raiz->addWidget(m_filtro->PAINELGRUPO());

    m_chVinculo = new QCheckBox(QStringLiteral("Especificar vinculo"), this);
    m_chVinculo->setObjectName(QStringLiteral("chvinculo"));
    raiz->addWidget(m_chVinculo);
    m_pvinc = new QFrame(this);
    m_pvinc->setObjectName(QStringLiteral("pvinc"));
    auto* pvinc = new QVBoxLayout(m_pvinc);
    auto* caixa = new QGroupBox(QStringLiteral("  Vinc Receita/Despesa  "), m_pvinc);
    auto* vinc = new QHBoxLayout(caixa);
    m_editVincPre = edicao(caixa, QStringLiteral("editvincpre"), 3);
    m_editVincCod = edicao(caixa, QStringLiteral("editvinccod"), 3);
    m_btnConsultaPre = new QToolButton(caixa);
    m_btnConsultaPre->setObjectName(QStringLiteral("btnconsultaPre"));
    m_btnConsultaPre->setText(QStringLiteral("..."));
    m_btnConsultaPre->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    m_lGrupo = new QLabel(caixa);
    m_lGrupo->setObjectName(QStringLiteral("LGRUPO"));
    m_lCodigo = new QLabel(caixa);
    m_lCodigo->setObjectName(QStringLiteral("LCODIGO"));
    vinc->addWidget(m_editVincPre);
    vinc->addWidget(m_editVincCod);
    vinc->addWidget(m_btnConsultaPre);
    auto* nomes = new QVBoxLayout;
    nomes->addWidget(m_lGrupo);
    nomes->addWidget(m_lCodigo);
    vinc->addLayout(nomes, 1);
    pvinc->addWidget(caixa);
    // The link panel starts hidden, and chvinculoClick shows it only while the box is checked.
    m_pvinc->hide();
    raiz->addWidget(m_pvinc);

    m_ev = medidor(this, QStringLiteral("EV"));
    m_ev2 = medidor(this, QStringLiteral("Ev2"));
    raiz->addWidget(m_ev);
    raiz->addWidget(m_ev2);

    auto* botoes = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addStretch(1);
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancelar);
    raiz->addLayout(botoes);
    setMinimumWidth(480);

    connect(m_chVinculo, &QCheckBox::clicked, this, [this] { chvinculoClick(); });
    connect(m_btnConsultaPre, &QToolButton::clicked, this, [this] { protegido([this] { btnconsultaPreClick(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {m_editVincPre, m_editVincCod}) {
        // The filter catches FocusOut for the link checks; navegarComTeclas adds the key moves.
        e->installEventFilter(this);
        // Enter and Down to the next control, Up to the previous.
        app::navegarComTeclas(e);
    }
}

void TFrmFinanceiro::protegido(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        app::handleApplicationException(this, std::current_exception());
    }
}

bool TFrmFinanceiro::eventFilter(QObject* watched, QEvent* event)
{
    // Focus loss on either link edit runs its check, and the event still goes on to QDialog.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_editVincPre)
            protegido([this] { editvincpreExit(); });
        else if (watched == m_editVincCod)
            protegido([this] { editvinccodExit(); });
    }
    return QDialog::eventFilter(watched, event);
}

// These accessors hand out the shared filter's widgets under this dialog's names.
QRadioButton* TFrmFinanceiro::REntidade(OpcaoEntidade o) const
{
    return m_filtro->opcao(o);
}
QFrame* TFrmFinanceiro::PAINELEMPRESA() const
{
    return m_filtro->PAINELEMPRESA();
}
QLineEdit* TFrmFinanceiro::editempresa() const
{
    return m_filtro->editempresa();
}
QLabel* TFrmFinanceiro::LABELEMPRESA() const
{
    return m_filtro->LABELEMPRESA();
}
QFrame* TFrmFinanceiro::PAINELGRUPO() const
{
    return m_filtro->PAINELGRUPO();
}
QLineEdit* TFrmFinanceiro::edgrupo() const
{
    return m_filtro->edgrupo();
}
QLabel* TFrmFinanceiro::LBLGRUPO() const
{
    return m_filtro->LBLGRUPO();
}

// The handlers below forward to the filter, so calling them here acts on the same controls the
// user would.
void TFrmFinanceiro::REntidadeClick()
{
    m_filtro->REntidadeClick();
}

void TFrmFinanceiro::chvinculoClick()
{
    m_pvinc->setVisible(m_chVinculo->isChecked());
    // Both edits are cleared on every click, whether checking or unchecking, so a hidden panel
    // never carries a link into entrada.
    m_editVincPre->clear();
    m_editVincCod->clear();
}

void TFrmFinanceiro::editempresaExit()
{
    m_filtro->editempresaExit();
}

void TFrmFinanceiro::edgrupoExit()
{
    m_filtro->edgrupoExit();
}

void TFrmFinanceiro::SpeedButton1Click()
{
    m_filtro->pesquisaEmpresa();
}

void TFrmFinanceiro::spGrupoClick()
{
    m_filtro->pesquisaGrupoEntidade();
}

void TFrmFinanceiro::editvincpreExit()
{
    const QString grupo = m_editVincPre->text().trimmed();
    // An empty group means no link. An unknown group gets the warning and then the lookup.
    if (!grupo.isEmpty() && !confereVinGrupo(grupo, m_lGrupo))
        btnconsultaPreClick();
}

void TFrmFinanceiro::editvinccodExit()
{
    const QString codigo = m_editVincCod->text().trimmed();
    // The code is checked together with the trimmed group, even when the group is empty.
    if (!codigo.isEmpty() && !confereVinCodigo(m_editVincPre->text().trimmed(), codigo, m_lCodigo))
        btnconsultaPreClick();
}

void TFrmFinanceiro::btnconsultaPreClick()
{
    pesquisaVinculo(this, m_editVincPre, m_editVincCod, m_lGrupo, m_lCodigo);
}

EntradaFinanceiro TFrmFinanceiro::entrada() const
{
    EntradaFinanceiro e;
    // mesIndex is -1 when no month is chosen.
    e.mesIndex = m_cbMesRef->currentIndex();
    e.reservaEntra = m_che->isChecked();
    e.opcao = m_filtro->escolhida();
    e.empresa = m_filtro->editempresa()->text();
    e.nomeEmpresa = m_filtro->LABELEMPRESA()->text();
    e.grupo = m_filtro->edgrupo()->text();
    e.nomeGrupo = m_filtro->LBLGRUPO()->text();
    e.vinGrupo = m_editVincPre->text();
    e.vinCodigo = m_editVincCod->text();
    // The data module's current year wins; the hub's year is used when there is no module or its
    // year is empty.
    e.exercicio = app::DM && !app::DM->ExercicioAtual.isEmpty() ? app::DM->ExercicioAtual : m_hub.exercicio;
    return e;
}

void TFrmFinanceiro::BitBtn1Click()
{
    protegido([this] {
        if (!app::DM)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        const Ampulheta ampulheta;
        // The overall gauge restarts at zero for each run; the step gauge stays where the last run
        // left it until the first step callback.
        m_ev->setProgress(0);
        ProgressoFinanceiro progresso;
        progresso.geral = [this](int v) { m_ev->setProgress(v); };
        progresso.etapa = [this](int posicao, int maximo) {
            // The maximum is set before the position, so each step's position is measured against
            // that step's own count.
            m_ev2->setMaxValue(maximo);
            m_ev2->setProgress(posicao);
        };
        ServicosDM servicos;
        // The balance sheet only reads.
        const auto impressao = emLeitura(*app::DM, [&] {
            return executaFinanceiro(app::DM->provider(), entrada(), servicos, platform::ui::messageService(),
                                     progresso);
        });
        // An empty result prints nothing and leaves the dialog open for another try.
        if (!impressao)
            return;
        imprimeFinanceiro(*impressao, m_hub, m_show);
    });
}

void Balancete_Financeiro(const ContextoImpressao& contexto, StatementHost& host)
{
    // The hub's wait window makes way for the dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<app::TfrmAguardeVista*>(w))
            w->hide();
    // The dialog is modal over FrmAnexos and exec blocks until it closes; the wait window hidden
    // above is not shown again here.
    TFrmFinanceiro FrmFinanceiro(FrmAnexos, contexto, host.showReport());
    FrmFinanceiro.exec();
}

} // namespace statements
