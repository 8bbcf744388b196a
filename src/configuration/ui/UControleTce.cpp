/*
 * Shows the counters of one chosen entity in an editable grid bound to m_controle and saves them
 * on request. The entity combo is filled on the first show. Each later change of selection either
 * reopens m_controle for that entity through abrirContadores or closes it when no entity is
 * chosen. Salvar hands the open data set to gravarGrade with its success and failure messages, and
 * Fechar only closes the dialog.
 */
#include "configuration/ui/UControleTce.h"

#include "app/BaseDados.h"
#include "configuration/DocumentosLiquidacao.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/GravarGrade.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace configuration::ui {

TFrmControleTce::TFrmControleTce(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmControleTce"));
    setWindowTitle(QStringLiteral("Controle TCE"));

    m_comboEntidade = new QComboBox(this);
    m_comboEntidade->setObjectName(QStringLiteral("ComboTipoEnt"));
    m_comboEntidade->setMinimumWidth(420);
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("Grade"));
    m_grade->configurar(&m_controle,
                        {app::coluna(QStringLiteral("UF"), QStringLiteral("UF"), 40),
                         app::coluna(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 80),
                         app::coluna(QStringLiteral("ANO"), QStringLiteral("ANO"), 60),
                         app::coluna(QStringLiteral("TIPO_CONTROLE"), QStringLiteral("TIPO_CONTROLE"), 160),
                         app::coluna(QStringLiteral("CONTROLE"), QStringLiteral("CONTROLE"), 120),
                         app::coluna(QStringLiteral("MES_INICIO"), QStringLiteral("MES_INICIO"), 90)},
                        app::Paleta::Zebrada, true);
    m_btnConfirma = new QPushButton(QStringLiteral("Salvar"), this);
    m_btnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // With autoDefault off, Enter typed in the grid or the combo does not press Salvar or Fechar.
    for (QPushButton* b : {m_btnConfirma, m_btnFechar}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
    }

    auto* escolha = new QHBoxLayout;
    escolha->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    escolha->addWidget(m_comboEntidade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirma);
    botoes->addWidget(m_btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(escolha);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(640, 420);

    // The combo is still empty when this is connected, so the connection itself loads nothing. Any
    // selection made later by the fill in showEvent reaches ComboTipoEntChange and opens that
    // entity's counters.
    connect(m_comboEntidade, &QComboBox::currentIndexChanged, this, &TFrmControleTce::ComboTipoEntChange);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmControleTce::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrmControleTce::~TFrmControleTce()
{
    // Members are destroyed before the QDialog base deletes its child widgets, so the grid is
    // detached here while m_controle still exists.
    m_grade->soltar();
}

void TFrmControleTce::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first programmatic show fills the combo. Spontaneous shows from the window system,
    // and reshows with items already present, skip the fill.
    if (!event->spontaneous() && m_comboEntidade->count() == 0)
        preencherEntidades(m_comboEntidade);
}

void TFrmControleTce::ComboTipoEntChange()
{
    const std::optional<int> empresa = entidadeEscolhida(m_comboEntidade);
    // With no entity chosen the data set is closed, which empties the grid and turns Salvar into a
    // no-op.
    if (!empresa) {
        m_controle.close();
        return;
    }
    abrirContadores(m_controle, app::DM->provider(), *empresa);
}

void TFrmControleTce::BtnConfirmaClick()
{
    // There is nothing to save until an entity has opened the counters.
    if (!m_controle.isActive())
        return;
    gravarGrade(m_controle,
                {QStringLiteral("Registro Gravado com Sucesso!!!"), QStringLiteral("Erro ao Gravar o Registro!")});
}

} // namespace configuration::ui
