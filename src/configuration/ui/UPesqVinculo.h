#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace configuration::ui {

// `TFrmPesqVinculo` (unit `UPesqVinculo`, "Pesquisa de Vínculos"): picks a
// link (detail group and link code) from the tree of VINCODIGO under their
// VINGRUPO for the resource-source window. The caller sets `vsCriterio`
// (quoted detail groups joined by ","; "5XX" narrows to the groups beginning
// with 5, "XXX" lifts it) and on OK reads the chosen group and code. The tree
// is read when first shown and again after "&Incluir" (and on the search and
// the check boxes), keeping the choice; its items carry their keys as data.
class TFrmPesqVinculo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int GrupoRole = Qt::UserRole;
    static constexpr int VinculoRole = Qt::UserRole + 1;

    explicit TFrmPesqVinculo(QWidget* parent = nullptr);
    ~TFrmPesqVinculo() override;

    QString vsCriterio;

    QLineEdit* Edit1() const { return m_palavras; }
    QPushButton* BTNPROCURA() const { return m_btnProcura; }
    QTreeWidget* TreeView1() const { return m_arvore; }
    QCheckBox* CHECK() const { return m_comFicha; }
    QCheckBox* CheckTodos() const { return m_todos; }
    QPushButton* BtnIncluir() const { return m_btnIncluir; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* btncancel() const { return m_btnCancel; }
    platform::ClientDataSet& CdsLocVinculo() { return m_vinculos; }

    // The chosen link ("" when none).
    QString vingrupo() const { return m_grupo; }
    QString vincodigo() const { return m_codigo; }

    // What "&Incluir" opens (the link registry); tests and tools replace it.
    using AbrirCadastro = std::function<void(QWidget* dono)>;
    static void setAbrirCadastro(AbrirCadastro abrir);

    // Reads the tree again.
    void carregar();
    void BtnIncluirClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void escolher(QTreeWidgetItem* item);
    void recarregarEFocar();

    platform::ClientDataSet m_vinculos{QStringLiteral("CdsLocVinculo")};
    bool m_carregado = false;
    QString m_grupo;
    QString m_codigo;

    QLineEdit* m_palavras = nullptr;
    QPushButton* m_btnProcura = nullptr;
    QTreeWidget* m_arvore = nullptr;
    QCheckBox* m_comFicha = nullptr;
    QCheckBox* m_todos = nullptr;
    QPushButton* m_btnIncluir = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

} // namespace configuration::ui
