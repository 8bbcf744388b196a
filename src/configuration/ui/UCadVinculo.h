#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class ClientDataSet;
}

namespace configuration::ui {

// `TFrmCadVinculo` (unit `UCadVinculo`, "Cadastro de Vínculo..."): the links
// of VINCODIGO under their detail groups, through the data module's
// cdsVinCod, shown as a tree whose items carry their keys. A database without
// any group gets the base link 001/001 when the window opens; link 001/001
// keeps all but its detailed description; a link that a commitment carries
// cannot be deleted. Saves and deletes are all or none, a refusal rolled
// back at once with "Erro ao Gravar o Registro!".
class TFrmCadVinculo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int GrupoRole = Qt::UserRole;
    static constexpr int VinculoRole = Qt::UserRole + 1;

    explicit TFrmCadVinculo(QWidget* parent = nullptr);
    ~TFrmCadVinculo() override;

    QTreeWidget* TreeView1() const { return m_arvore; }
    QLineEdit* DBEdit1() const { return m_grupo; }
    QToolButton* BTNVINGRUPO() const { return m_btnGrupo; }
    QLabel* DBText1() const { return m_nomeGrupo; }
    QLineEdit* DBEdit2() const { return m_codigo; }
    QLineEdit* DBEdit3() const { return m_nome; }
    QButtonGroup* TIPOE() const { return m_tipo; }
    QButtonGroup* DBRadioGroup1() const { return m_classe; }
    QPlainTextEdit* DBMemo1() const { return m_detalhamento; }
    QLineEdit* EdLoc() const { return m_edLoc; }
    QComboBox* CbLoc() const { return m_cbLoc; }
    QPushButton* BtnInserir() const { return m_btnInserir; }
    QPushButton* BtnAlterar() const { return m_btnAlterar; }
    QPushButton* BtnExcluir() const { return m_btnExcluir; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnCancela() const { return m_btnCancela; }
    QPushButton* BtnSair() const { return m_btnSair; }
    bool editando() const { return m_editando; }

    void BtnInserirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnConfirmaClick();
    void BtnCancelaClick();
    void BTNVINGRUPOClick();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void SbLocClick();
    // Reads the links into the tree again.
    void montarArvore();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    void estado(bool edicao);
    void carregarCampos();
    void gravarCampos();
    void escolher(QTreeWidgetItem* item);
    void selecionar(const QString& grupo, const QString& codigo);
    platform::ClientDataSet& vinculos() const;

    bool m_editando = false;
    QTreeWidget* m_arvore = nullptr;
    QLineEdit* m_grupo = nullptr;
    QToolButton* m_btnGrupo = nullptr;
    QLabel* m_nomeGrupo = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_nome = nullptr;
    QButtonGroup* m_tipo = nullptr;
    QButtonGroup* m_classe = nullptr;
    QWidget* m_caixaTipo = nullptr;
    QWidget* m_caixaClasse = nullptr;
    QPlainTextEdit* m_detalhamento = nullptr;
    QLineEdit* m_edLoc = nullptr;
    QComboBox* m_cbLoc = nullptr;
    QToolButton* m_sbLoc = nullptr;
    QPushButton* m_btnInserir = nullptr;
    QPushButton* m_btnAlterar = nullptr;
    QPushButton* m_btnExcluir = nullptr;
    QPushButton* m_btnImprimir = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnCancela = nullptr;
    QPushButton* m_btnSair = nullptr;
};

} // namespace configuration::ui
