#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmPesqFonteRecurso` (unit `UPesqFonteRecurso`, "TCE - QV"): picks a
// resource-source group (FONGRUPO) or especificação (FONCODIGO) of the
// database's own tables for the resource-source window. The caller sets
// `vsTipoPesquisa` ("FONGRUPO" or "FONCODIGO") and `vsCriterio` (quoted codes
// joined by ","; it restricts the especificações, its codes bound), shows the
// dialog and on OK reads `CODIGO` of CdsLocaliza's current row.
class TFrmPesqFonteRecurso : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPesqFonteRecurso(QWidget* parent = nullptr);
    ~TFrmPesqFonteRecurso() override;

    QString vsTipoPesquisa;
    QString vsCriterio;

    QLabel* lbTipo() const { return m_titulo; }
    app::GradeRegistro* DBGrid1() const { return m_grade; }
    QPushButton* RzBitBtn2() const { return m_btnConfirmar; }
    QPushButton* RzBitBtn3() const { return m_btnCancelar; }
    platform::ClientDataSet& CdsLocaliza() { return m_localiza; }
    // The chosen code (CODIGO of the current row), "" when none.
    QString codigo() const;

    // Reads the list of the kind asked for (done when shown).
    void carregar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    platform::ClientDataSet m_localiza{QStringLiteral("CdsLocaliza")};
    QLabel* m_titulo = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QPushButton* m_btnConfirmar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
};

} // namespace configuration::ui
