#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmVerificarContaCorrente` (unit `UVerificarContaCorrente`): the bank
// balances of record 11 of last December's CTB file, in the folder chosen,
// beside the entity's opening balances in the database, account by account
// and source by source (the database side in money green). Writes nothing.
class TFrmVerificarContaCorrente : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmVerificarContaCorrente(QWidget* parent = nullptr);
    ~TFrmVerificarContaCorrente() override;

    QComboBox* ComboTipoENT() const { return m_comboEntidade; }
    QLineEdit* edtLocal() const { return m_local; }
    app::GradeRegistro* Dbxml() const { return m_grade; }
    QPushButton* BtnVerificar() const { return m_btnVerificar; }
    platform::ClientDataSet& CdsTemp1() { return m_tabela; }

    void sbClick();
    void BtnVerificarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_tabela{QStringLiteral("CdsTemp1")};
    int m_exercicio = 0;

    QComboBox* m_comboEntidade = nullptr;
    QLineEdit* m_local = nullptr;
    QToolButton* m_sb = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QPushButton* m_btnVerificar = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
