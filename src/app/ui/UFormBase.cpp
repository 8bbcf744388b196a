/*
 * Lays out the maintenance dialog top to bottom: title, record-action row, content area and
 * confirmation row, with no outer margins or spacing. Only Sair is wired here. keyPressEvent maps
 * a plain Esc onto Cancelar or Sair.
 */
#include "app/ui/UFormBase.h"

#include "app/ui/FormPanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TFormBase::TFormBase(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pnTitulo = panels::titlePanel(this);
    layout->addWidget(m_pnTitulo);

    m_pnInc = panels::buttonRow(this, QStringLiteral("PnInc"));
    m_btnImprimir = panels::button(m_pnInc, QStringLiteral("BtnImprimir"), QStringLiteral("Im&primir"));
    m_btnLocalizar = panels::button(m_pnInc, QStringLiteral("BtnLocalizar"), QStringLiteral("&Localizar"));
    m_btnExcluir = panels::button(m_pnInc, QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    m_btnInserir = panels::button(m_pnInc, QStringLiteral("BtnInserir"), QStringLiteral("&Inserir"));
    m_btnAlterar = panels::button(m_pnInc, QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"));
    // The stretch after the buttons keeps this row left-aligned; the cast relies on
    // panels::buttonRow giving the row a QHBoxLayout.
    qobject_cast<QHBoxLayout*>(m_pnInc->layout())->addStretch();
    layout->addWidget(m_pnInc);

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(6, 6, 6, 6);
    // Stretch factor 1 gives the content area any extra height while both rows keep theirs.
    layout->addLayout(m_content, 1);

    m_pnConf = panels::buttonRow(this, QStringLiteral("PnConf"));
    // The stretch comes first, so the confirmation buttons sit at the right.
    qobject_cast<QHBoxLayout*>(m_pnConf->layout())->addStretch();
    m_btnOk = panels::button(m_pnConf, QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"));
    m_btnCancel = panels::button(m_pnConf, QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"));
    m_btnSair = panels::button(m_pnConf, QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
    layout->addWidget(m_pnConf);

    connect(m_btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormBase::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc is handled here; with a modifier the key goes on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (panels::canPress(m_btnCancel)) {
            m_btnCancel->click();
        } else if (panels::canPress(m_btnSair)) {
            m_btnSair->click();
        }
        // When neither button can be pressed, as panels::canPress judges it, Esc is swallowed and
        // the window stays open.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace app
