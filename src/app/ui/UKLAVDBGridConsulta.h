#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QTableView>
#include <QVector>
#include <functional>

class QStyleOptionViewItem;

namespace platform {
class ClientDataSet;
}
namespace platform::ui {
class DataSetTableModel;
}

namespace app {

// The pictures of the browse grid: sort marks, check boxes and radio buttons,
// drawn in the platform's own style.
class TdmBPL
{
public:
    enum Image
    {
        SortAscending = 0,
        SortDescending = 1,
        CheckOff = 2,
        CheckOn = 3,
        RadioOff = 4,
        RadioOn = 5,
    };

    TdmBPL();

    // 16 by 16 pixels each, in the order of Image.
    QVector<QPixmap> ImageListBPL;
};

// The one image module the grids draw with. A grid creates it when created
// or when it finds it missing while drawing, and frees it when destroyed.
extern TdmBPL* dmBPL;

// The grid of the search windows: read-only rows of an in-memory dataset
// shaded odd and even, the current row highlighted, a title click sorting by
// that column (again: the other way round) with an arrow in the sorted title,
// and an optional mark column drawn as check boxes or radio buttons that the
// user ticks with a click.
class TKLAVDBGridConsulta : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(QString CampoCK READ CampoCK WRITE setCampoCK)
    Q_PROPERTY(bool CheckBox READ CheckBox WRITE setCheckBox)
    Q_PROPERTY(bool RadioButton READ RadioButton WRITE setRadioButton)
    Q_PROPERTY(bool AutoCheck READ AutoCheck WRITE setAutoCheck)
    Q_PROPERTY(bool CampoCKEditar READ CampoCKEditar WRITE setCampoCKEditar)
    Q_PROPERTY(QColor CorImpar READ CorImpar WRITE setCorImpar)
    Q_PROPERTY(QColor CorPar READ CorPar WRITE setCorPar)
    Q_PROPERTY(QColor CorFoco READ CorFoco WRITE setCorFoco)
    Q_PROPERTY(QColor CorLinha READ CorLinha WRITE setCorLinha)

public:
    // What the window may draw over a data cell after the grid drew it.
    using DrawColumnCellEvent =
        std::function<void(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)>;

    explicit TKLAVDBGridConsulta(QWidget* parent = nullptr);
    ~TKLAVDBGridConsulta() override;

    // The dataset is not owned; it must outlive the grid or be detached first.
    void setDataSet(platform::ClientDataSet* dataSet);
    platform::ClientDataSet* dataSet() const;
    // Columns, titles and widths are set on the model.
    platform::ui::DataSetTableModel* dataModel() const { return m_model; }

    // The field shown as a check box or radio button ("S" marked); cleared
    // when the dataset is opened without it.
    const QString& CampoCK() const { return m_campoCK; }
    void setCampoCK(const QString& fieldName);
    bool CheckBox() const { return m_checkBox; }
    // Also sets RadioButton to the opposite.
    void setCheckBox(bool value);
    bool RadioButton() const { return m_radioButton; }
    // Also sets CheckBox to the opposite.
    void setRadioButton(bool value);
    // A click on any cell of a row toggles its mark, not only on the mark column.
    bool AutoCheck() const { return m_autoCheck; }
    void setAutoCheck(bool value) { m_autoCheck = value; }
    // Marks may be changed by the user.
    bool CampoCKEditar() const { return m_campoCKEditar; }
    void setCampoCKEditar(bool value);
    const QColor& CorImpar() const { return m_corImpar; }
    void setCorImpar(const QColor& color);
    const QColor& CorPar() const { return m_corPar; }
    void setCorPar(const QColor& color);
    const QColor& CorFoco() const { return m_corFoco; }
    void setCorFoco(const QColor& color);
    const QColor& CorLinha() const { return m_corLinha; }
    void setCorLinha(const QColor& color);

    // The text colour the window gives a data cell before the grid draws it
    // (an invalid colour keeps the grid's own).
    using CellTextColorEvent = std::function<QColor(const QModelIndex& index)>;
    void setOnCellTextColor(CellTextColorEvent handler) { m_onCellTextColor = std::move(handler); }
    const CellTextColorEvent& onCellTextColor() const { return m_onCellTextColor; }

    void setOnDrawColumnCell(DrawColumnCellEvent handler) { m_onDrawColumnCell = std::move(handler); }
    const DrawColumnCellEvent& onDrawColumnCell() const { return m_onDrawColumnCell; }

    // What a click on a title does: sorts by its field (not memos or blobs).
    void titleClick(int column);
    // What a click on a data cell does: toggles the current row's mark when
    // the marks may be changed and the click was on the mark column (any
    // column with AutoCheck).
    void cellClick(int column);
    // The last click was on a title, not on a cell.
    bool lastClickOnTitle() const { return m_titleClicked; }

    // The title colours: the sorted column black on money green, the others
    // white on the fixed colour.
    static QColor fixedColor();
    static QColor sortedTitleColor();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateMarkMode();
    void checkMarkField();
    // A sorted column widens by 16 pixels at a time until its title has room
    // for the sort mark.
    void fitSortColumn();

    platform::ui::DataSetTableModel* m_model;
    QString m_campoCK;
    bool m_checkBox = false;
    bool m_radioButton = false;
    bool m_autoCheck = false;
    bool m_campoCKEditar = false;
    QColor m_corImpar;
    QColor m_corPar;
    QColor m_corFoco;
    QColor m_corLinha;
    DrawColumnCellEvent m_onDrawColumnCell;
    CellTextColorEvent m_onCellTextColor;
    bool m_titleClicked = false;
};

} // namespace app
