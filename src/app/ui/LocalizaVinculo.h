#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

// `TFrmPesquisaVinculo` (unit `LocalizaVinculo`): picks a resource link from a
// tree of link groups and their links. Each choice of a link positions
// DM.CdsLocVinculo on that link's row; on OK the caller reads that row
// (VINGRUPO, VINCODIGO, VINGRUPONOME, VINCODIGONOME).
//
// The tree's items carry their keys (Qt::UserRole: the group; LinkRole on a
// link: its code), never read back from the text shown.
class TFrmPesquisaVinculo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int GroupRole = Qt::UserRole;
    static constexpr int LinkRole = Qt::UserRole + 1;

    explicit TFrmPesquisaVinculo(QWidget* parent = nullptr);
    // Closes DM.CdsLocVinculo.
    ~TFrmPesquisaVinculo() override;

    QTreeWidget* TreeView1() const { return m_tree; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancela() const { return m_btnCancela; }

    // Reads the links again into the tree (done when the dialog is first shown).
    void CARREGA();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Follows the tree's current item: a link positions DM.CdsLocVinculo.
    void PEGA(QTreeWidgetItem* current);

    QTreeWidget* m_tree;
    QPushButton* m_btnOk;
    QPushButton* m_btnCancela;
    bool m_loaded = false;
};

} // namespace app
