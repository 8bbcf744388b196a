#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace app {

// The base window of the record-maintenance windows: a title panel, a top row
// of record actions and a bottom row to confirm, cancel or leave. Derived
// windows give the buttons their actions and fill the content area; the base
// itself only leaves on "Sair (Esc)".
//
// Esc presses "Cancela&r" while it is usable (an edit is under way) and
// otherwise "Sair (Esc)", as their captions promise.
class TFormBase : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBase(QWidget* parent = nullptr);

    QLabel* PnTitulo() const { return m_pnTitulo; }
    QFrame* PnInc() const { return m_pnInc; }
    QPushButton* BtnImprimir() const { return m_btnImprimir; }
    QPushButton* BtnLocalizar() const { return m_btnLocalizar; }
    QPushButton* BtnExcluir() const { return m_btnExcluir; }
    QPushButton* BtnInserir() const { return m_btnInserir; }
    QPushButton* BtnAlterar() const { return m_btnAlterar; }
    QFrame* PnConf() const { return m_pnConf; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancel() const { return m_btnCancel; }
    QPushButton* BtnSair() const { return m_btnSair; }

    // Where derived windows put their fields and grids, between the rows.
    QVBoxLayout* contentLayout() const { return m_content; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_pnTitulo;
    QFrame* m_pnInc;
    QPushButton* m_btnImprimir;
    QPushButton* m_btnLocalizar;
    QPushButton* m_btnExcluir;
    QPushButton* m_btnInserir;
    QPushButton* m_btnAlterar;
    QVBoxLayout* m_content;
    QFrame* m_pnConf;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QPushButton* m_btnSair;
};

} // namespace app
