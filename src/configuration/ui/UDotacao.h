#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmDotacao` (unit `UDotacao`, "Parametrizar Tipo de Alteração
// Orçamentária para Dotação"): the budget alterations (DESALD) of the chosen
// entity and month with their sheet's classification, each with the court's
// alteration type TIPO_QV (picked from the list or typed), saved by "Gravar".
// The alteration file (AOC) reports the type's first two characters.
class TFrmDotacao : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmDotacao(QWidget* parent = nullptr);
    ~TFrmDotacao() override;

    QComboBox* ComboTipoENT() const { return m_entidade; }
    QComboBox* ComboMes() const { return m_mes; }
    app::GradeRegistro* Dbxml() const { return m_grade; }
    platform::ClientDataSet& CdsDotacao() { return m_alteracoes; }

    // The sixteen alteration types of the pick list.
    static const QStringList& tiposAlteracao();

    void carregar();
    void BtnConfirmaClick();

private:
    platform::ClientDataSet m_alteracoes{QStringLiteral("CdsDotacao")};
    QComboBox* m_entidade = nullptr;
    QComboBox* m_mes = nullptr;
    app::GradeRegistro* m_grade = nullptr;
};

} // namespace configuration::ui
