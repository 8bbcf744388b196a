#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace platform::ui {
class DataSetTableModel;
}

namespace statements {

// `TFrmLocalizadespesa` (unit `LocalizaDespesa`, caption "Localizar..."): the
// lookup over one table of the budget classification. The caller puts the
// kind (1 to 13, ClassificacaoOrcamentaria.h) in `Tag`, the mask of the code
// edit and the first listing in `CdsLocaliza`'s command text, shows it modally
// and, on OK, reads the current row of `CdsLocaliza`. Each key in the code or
// name edit lists the rows again by what that edit holds and empties the other
// edit; every typed value is bound. Cancel leaves the caller's field alone.
class TFrmLocalizadespesa : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmLocalizadespesa(QWidget* parent = nullptr);
    ~TFrmLocalizadespesa() override;

    int Tag = 0;
    platform::ClientDataSet& CdsLocaliza() { return m_cdsLocaliza; }
    // The code edit's mask as the callers give it ("999999;1;_": nines for
    // digits, literals kept, "_" for what is not typed yet).
    void setMascara(const QString& mascara);

    QLineEdit* editcodigo() const { return m_editCodigo; }
    QLineEdit* Editnome() const { return m_editNome; }
    QTableView* gridpesquisa() const { return m_grid; }
    QPushButton* btnok() const { return m_btnOk; }
    QPushButton* btncancel() const { return m_btnCancel; }
    QPushButton* BtnPrimeiro() const { return m_nav[0]; }
    QPushButton* BtnAnterior() const { return m_nav[1]; }
    QPushButton* BtnProximo() const { return m_nav[2]; }
    QPushButton* BtnUltimo() const { return m_nav[3]; }

    // The event handlers, callable as the user would trigger them.
    void FormActivate();
    void editcodigoKeyUp(int key);
    void EditnomeKeyUp(int key);
    void gridpesquisaTitleClick(int coluna);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void protegido(const std::function<void()>& handler);

    platform::ClientDataSet m_cdsLocaliza{QStringLiteral("CdsLocaliza")};
    platform::ui::DataSetTableModel* m_model = nullptr;
    QLineEdit* m_editCodigo = nullptr;
    QLineEdit* m_editNome = nullptr;
    QTableView* m_grid = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_nav[4] = {};
    bool m_ativado = false;
};

// A mask of the callers' form ("9999999;1;_") in the edit's own: digits
// optional, literals kept, "_" shown where nothing is typed.
QString mascaraEdicao(const QString& mascara);

// The text of a masked edit with the mask's blanks taken off both ends:
// "0301___" gives "0301".
QString textoSemBrancos(const QLineEdit& edit);

} // namespace statements
