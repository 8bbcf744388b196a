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
#include "statements/StatementRegistry.h"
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
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

QLineEdit* edicao(QWidget* parent, const QString& nome, int digitos)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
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
    m_che->setChecked(true);
    reservaLayout->addWidget(m_che);
    raiz->addWidget(reserva);

    m_rEntidade = new QGroupBox(this);
    m_rEntidade->setObjectName(QStringLiteral("REntidade"));
    auto* opcoes = new QHBoxLayout(m_rEntidade);
    auto* grupoOpcoes = new QButtonGroup(m_rEntidade);
    const QString textos[] = {QStringLiteral("Consolidado"), QStringLiteral("Entidade   "), QStringLiteral("Grupo      ")};
    for (int i = 0; i < 3; ++i) {
        m_opcoes[i] = new QRadioButton(textos[i], m_rEntidade);
        grupoOpcoes->addButton(m_opcoes[i], i);
        opcoes->addWidget(m_opcoes[i]);
    }
    m_opcoes[0]->setChecked(true);
    raiz->addWidget(m_rEntidade);

    m_painelEmpresa = new QFrame(this);
    m_painelEmpresa->setObjectName(QStringLiteral("PAINELEMPRESA"));
    auto* empresa = new QHBoxLayout(m_painelEmpresa);
    empresa->addWidget(new QLabel(QStringLiteral("Entidade"), m_painelEmpresa));
    m_editEmpresa = edicao(m_painelEmpresa, QStringLiteral("editempresa"), 6);
    empresa->addWidget(m_editEmpresa);
    m_speedButton1 = new QToolButton(m_painelEmpresa);
    m_speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    m_speedButton1->setText(QStringLiteral("..."));
    empresa->addWidget(m_speedButton1);
    m_labelEmpresa = new QLabel(m_painelEmpresa);
    m_labelEmpresa->setObjectName(QStringLiteral("LABELEMPRESA"));
    empresa->addWidget(m_labelEmpresa, 1);
    m_painelEmpresa->hide();
    raiz->addWidget(m_painelEmpresa);

    m_painelGrupo = new QFrame(this);
    m_painelGrupo->setObjectName(QStringLiteral("PAINELGRUPO"));
    auto* grupo = new QHBoxLayout(m_painelGrupo);
    grupo->addWidget(new QLabel(QStringLiteral("Grupo de Entidade"), m_painelGrupo));
    m_edGrupo = edicao(m_painelGrupo, QStringLiteral("edgrupo"), 6);
    grupo->addWidget(m_edGrupo);
    m_spGrupo = new QToolButton(m_painelGrupo);
    m_spGrupo->setObjectName(QStringLiteral("spGrupo"));
    m_spGrupo->setText(QStringLiteral("..."));
    grupo->addWidget(m_spGrupo);
    m_lblGrupo = new QLabel(m_painelGrupo);
    m_lblGrupo->setObjectName(QStringLiteral("LBLGRUPO"));
    grupo->addWidget(m_lblGrupo, 1);
    m_painelGrupo->hide();
    raiz->addWidget(m_painelGrupo);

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

    connect(grupoOpcoes, &QButtonGroup::idClicked, this, [this](int) { REntidadeClick(); });
    connect(m_chVinculo, &QCheckBox::clicked, this, [this] { chvinculoClick(); });
    connect(m_speedButton1, &QToolButton::clicked, this, [this] { protegido([this] { SpeedButton1Click(); }); });
    connect(m_spGrupo, &QToolButton::clicked, this, [this] { protegido([this] { spGrupoClick(); }); });
    connect(m_btnConsultaPre, &QToolButton::clicked, this, [this] { protegido([this] { btnconsultaPreClick(); }); });
    connect(m_ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {m_editEmpresa, m_edGrupo, m_editVincPre, m_editVincCod}) {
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
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_editEmpresa)
            protegido([this] { editempresaExit(); });
        else if (watched == m_edGrupo)
            protegido([this] { edgrupoExit(); });
        else if (watched == m_editVincPre)
            protegido([this] { editvincpreExit(); });
        else if (watched == m_editVincCod)
            protegido([this] { editvinccodExit(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmFinanceiro::REntidadeClick()
{
    m_painelEmpresa->setVisible(m_opcoes[1]->isChecked());
    m_painelGrupo->setVisible(m_opcoes[2]->isChecked());
}

void TFrmFinanceiro::chvinculoClick()
{
    m_pvinc->setVisible(m_chVinculo->isChecked());
    m_editVincPre->clear();
    m_editVincCod->clear();
}

void TFrmFinanceiro::editempresaExit()
{
    if (m_editEmpresa->text().trimmed().isEmpty()) {
        m_labelEmpresa->clear();
        return;
    }
    if (const auto nome = nomeEntidade(m_editEmpresa->text())) {
        m_labelEmpresa->setText(*nome);
        return;
    }
    m_labelEmpresa->clear();
    SpeedButton1Click();
}

void TFrmFinanceiro::edgrupoExit()
{
    if (m_edGrupo->text().trimmed().isEmpty()) {
        m_lblGrupo->clear();
        return;
    }
    if (const auto nome = nomeGrupoEntidade(m_edGrupo->text())) {
        m_lblGrupo->setText(*nome);
        return;
    }
    m_lblGrupo->clear();
    spGrupoClick();
}

void TFrmFinanceiro::SpeedButton1Click()
{
    pesquisaEntidade(this, m_editEmpresa, m_labelEmpresa);
}

void TFrmFinanceiro::spGrupoClick()
{
    pesquisaGrupo(this, m_edGrupo, m_lblGrupo);
}

void TFrmFinanceiro::editvincpreExit()
{
    const QString grupo = m_editVincPre->text().trimmed();
    if (!grupo.isEmpty() && !confereVinGrupo(grupo, m_lGrupo))
        btnconsultaPreClick();
}

void TFrmFinanceiro::editvinccodExit()
{
    const QString codigo = m_editVincCod->text().trimmed();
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
    e.mesIndex = m_cbMesRef->currentIndex();
    e.reservaEntra = m_che->isChecked();
    for (int i = 0; i < 3; ++i)
        if (m_opcoes[i]->isChecked())
            e.opcao = static_cast<OpcaoEntidade>(i);
    e.empresa = m_editEmpresa->text();
    e.nomeEmpresa = m_labelEmpresa->text();
    e.grupo = m_edGrupo->text();
    e.nomeGrupo = m_lblGrupo->text();
    e.vinGrupo = m_editVincPre->text();
    e.vinCodigo = m_editVincCod->text();
    e.exercicio = app::DM && !app::DM->ExercicioAtual.isEmpty() ? app::DM->ExercicioAtual : m_hub.exercicio;
    return e;
}

void TFrmFinanceiro::BitBtn1Click()
{
    protegido([this] {
        if (!app::DM)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        const Ampulheta ampulheta;
        m_ev->setProgress(0);
        ProgressoFinanceiro progresso;
        progresso.geral = [this](int v) { m_ev->setProgress(v); };
        progresso.etapa = [this](int posicao, int maximo) {
            m_ev2->setMaxValue(maximo);
            m_ev2->setProgress(posicao);
        };
        ServicosDM servicos;
        const auto impressao =
            executaFinanceiro(app::DM->provider(), entrada(), servicos, platform::ui::messageService(), progresso);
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
    TFrmFinanceiro FrmFinanceiro(FrmAnexos, contexto, host.showReport());
    FrmFinanceiro.exec();
}

} // namespace statements
