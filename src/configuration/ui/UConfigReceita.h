#pragma once

#include "configuration/ui/UPesqReceitasTCE.h"
#include "platform/data/ClientDataSet.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmConfigReceita` (unit `UConfigReceita`, "Configurar Rúbricas de Receita
// do Sistema"): every budget revenue sheet (RECDIS, EXTRA "N") with its
// court rubric COD_QV. On opening, the sheets get their rubrics from the
// court's list the first time and the missing ones are completed from the
// parent levels. F3 picks a rubric for the current sheet, Delete clears it;
// both stay pending until "Confirmar". A work window.
class TFrmConfigReceita : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmConfigReceita(QWidget* parent = nullptr);
    ~TFrmConfigReceita() override;

    app::GradeRegistro* DbgFichas() const { return m_grade; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    platform::ClientDataSet& CdsRec() { return m_fichas; }
    // The lookup open for a sheet, or nullptr.
    TFrmPesqReceitasTCE* pesquisa() const { return m_pesquisa; }

    // F3 and Delete on the grid's current row.
    void pesquisar();
    void apagar();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregar();
    void aplicarSilencioso();

    platform::ClientDataSet m_fichas{QStringLiteral("CdsRec")};
    app::GradeRegistro* m_grade = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
    QPointer<TFrmPesqReceitasTCE> m_pesquisa;
};

} // namespace configuration::ui
