#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmExtraConfig` (unit `UExtraConfig`, "Configuração do Tipo de Lançamento
// da Ficha Extra Orçamentária"): the extra-budget sheets of an entity (none
// of account 3211) with the court type attached to each; a double click
// opens the type registry to attach one to the sheet.
class TFrmExtraConfig : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmExtraConfig(QWidget* parent = nullptr);
    ~TFrmExtraConfig() override;

    QComboBox* ComboTipoENT() const { return m_entidade; }
    app::GradeRegistro* DbgExtra() const { return m_grade; }
    QLabel* LabExtra() const { return m_labExtra; }
    platform::ClientDataSet& CdsExtra() { return m_fichas; }

    void carregar();
    // The double click: the type registry in link mode for the current sheet.
    void DbgExtraDblClick();

private:
    void mostrarDescricao();

    platform::ClientDataSet m_fichas{QStringLiteral("CdsExtra")};
    QComboBox* m_entidade = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QLabel* m_labExtra = nullptr;
};

} // namespace configuration::ui
