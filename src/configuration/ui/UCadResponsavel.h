#pragma once

#include "app/ui/RegistryWindow.h"

class QCheckBox;

namespace configuration::ui {

// `TFrmCadResponsavel` (unit `UCadResponsavel`, "Cadastro de Responsáveis"):
// the persons who answer for each entity before the court (RESPONSAVEIS),
// their fields on the page " Cadastro " and the list with its search on
// " Visualizar ". Opened on an empty registry it first takes the persons of
// the entity table; "Im&portar" copies last year's registry.
class TFrmCadResponsavel : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmCadResponsavel(QWidget* parent = nullptr);

    static app::DeclaracaoRegistro declaracao();

    QPushButton* BitImportar() const { return m_importar; }
    QCheckBox* CkExcluirDadosAnteriores() const { return m_excluirAnteriores; }

    void BitImportarClick();

private:
    QPushButton* m_importar = nullptr;
    QCheckBox* m_excluirAnteriores = nullptr;
};

} // namespace configuration::ui
