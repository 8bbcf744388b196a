#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmConfigVinculo` (unit `UConfigVinculo`, "Parametrizar Informação do
// Balanço com a Fonte de Recurso"): for the annex chosen ("ANEXO 13",
// "ANEXO 14C"), each resource-source group and "especificação" (its second
// level) of the budget sheets with the annex line it goes to; "Gravar"
// rewrites that annex of CADVINCULO_FR_BG_QV.
class TFrmConfigVinculo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmConfigVinculo(QWidget* parent = nullptr);
    ~TFrmConfigVinculo() override;

    QComboBox* ComboTipoBalanco() const { return m_balanco; }
    app::GradeRegistro* Dbxml() const { return m_grade; }
    platform::ClientDataSet& CdsFonte() { return m_fontes; }

    void ComboTipoBalancoChange();
    void BtnConfirmaClick();

private:
    void recarregar();

    platform::ClientDataSet m_fontes{QStringLiteral("CdsFonte")};
    QComboBox* m_balanco = nullptr;
    app::GradeRegistro* m_grade = nullptr;
};

} // namespace configuration::ui
