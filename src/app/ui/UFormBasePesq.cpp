/*
 * Builds the search dialog as title, content area, one bottom row and a two-pane status bar. The
 * bottom row holds icon-only navigation buttons at the left and the captioned actions at the
 * right. Confirmar and Cancelar close the dialog, and Esc acts only through Cancelar.
 */
#include "app/ui/UFormBasePesq.h"

#include "app/ui/FormPanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

namespace {

// Navigation buttons have no caption, only a standard icon from the row's style, such as the
// skip-backward arrow for BtnPrimeiro.
QPushButton* navigationButton(QFrame* row, const QString& name, QStyle::StandardPixmap icon)
{
    QPushButton* pushButton = panels::button(row, name, QString());
    pushButton->setIcon(row->style()->standardIcon(icon));
    return pushButton;
}

} // namespace

TFormBasePesq::TFormBasePesq(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pnTitulo = panels::titlePanel(this);
    layout->addWidget(m_pnTitulo);

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(m_content, 1);

    m_pnConf = panels::buttonRow(this, QStringLiteral("PnConf"));
    m_btnPrimeiro = navigationButton(m_pnConf, QStringLiteral("BtnPrimeiro"), QStyle::SP_MediaSkipBackward);
    m_btnAnterior = navigationButton(m_pnConf, QStringLiteral("BtnAnterior"), QStyle::SP_MediaSeekBackward);
    m_btnProximo = navigationButton(m_pnConf, QStringLiteral("BtnProximo"), QStyle::SP_MediaSeekForward);
    m_btnUltimo = navigationButton(m_pnConf, QStringLiteral("BtnUltimo"), QStyle::SP_MediaSkipForward);
    qobject_cast<QHBoxLayout*>(m_pnConf->layout())->addStretch();
    m_btnAlterar = panels::button(m_pnConf, QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"));
    m_btnNovo = panels::button(m_pnConf, QStringLiteral("BtnNovo"), QStringLiteral("&Novo"));
    m_btnExcluir = panels::button(m_pnConf, QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    m_btnOk = panels::button(m_pnConf, QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"));
    m_btnCancel = panels::button(m_pnConf, QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"));
    layout->addWidget(m_pnConf);

    m_stsBar = new QStatusBar(this);
    m_stsBar->setObjectName(QStringLiteral("stsBar"));
    m_stsBar->setSizeGripEnabled(false);
    // Both panes get stretch 1, so they split the bar's width evenly.
    for (QLabel*& pane : m_panes) {
        pane = new QLabel(m_stsBar);
        m_stsBar->addWidget(pane, 1);
    }
    layout->addWidget(m_stsBar);

    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel* TFormBasePesq::stsPane(int index) const
{
    // Index 0 gives the first pane; any other value (1, 2 or -1) gives the second, so the array is
    // never read out of range.
    return m_panes[index == 0 ? 0 : 1];
}

void TFormBasePesq::keyPressEvent(QKeyEvent* event)
{
    // There is no Sair fallback here: when Cancelar cannot be pressed, Esc does nothing and the
    // window stays open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (panels::canPress(m_btnCancel)) {
            m_btnCancel->click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace app
