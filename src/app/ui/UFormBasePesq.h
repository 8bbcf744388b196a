#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace app {

// The base of the search windows: a title panel, a bottom row with record
// navigation, the record actions and confirm or cancel, and a status bar of
// two panes. "&Confirmar" closes the window with OK, "Cancela&r" (also Esc)
// with Cancel; everything else is the derived window's.
class TFormBasePesq : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBasePesq(QWidget* parent = nullptr);

    QLabel* PnTitulo() const { return m_pnTitulo; }
    QFrame* PnConf() const { return m_pnConf; }
    QPushButton* BtnPrimeiro() const { return m_btnPrimeiro; }
    QPushButton* BtnAnterior() const { return m_btnAnterior; }
    QPushButton* BtnProximo() const { return m_btnProximo; }
    QPushButton* BtnUltimo() const { return m_btnUltimo; }
    QPushButton* BtnAlterar() const { return m_btnAlterar; }
    QPushButton* BtnNovo() const { return m_btnNovo; }
    QPushButton* BtnExcluir() const { return m_btnExcluir; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancel() const { return m_btnCancel; }
    QStatusBar* stsBar() const { return m_stsBar; }
    // The two panes of the status bar, 0 and 1.
    QLabel* stsPane(int index) const;

    // Where derived windows put their search fields and grid.
    QVBoxLayout* contentLayout() const { return m_content; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_pnTitulo;
    QVBoxLayout* m_content;
    QFrame* m_pnConf;
    QPushButton* m_btnPrimeiro;
    QPushButton* m_btnAnterior;
    QPushButton* m_btnProximo;
    QPushButton* m_btnUltimo;
    QPushButton* m_btnAlterar;
    QPushButton* m_btnNovo;
    QPushButton* m_btnExcluir;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancel;
    QStatusBar* m_stsBar;
    QLabel* m_panes[2];
};

} // namespace app
