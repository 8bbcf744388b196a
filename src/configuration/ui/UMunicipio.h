#pragma once

#include "app/ui/RegistryWindow.h"

class QComboBox;

namespace configuration::ui {

// `TFrmMunicipio` (unit `UMunicipio`, "Configuração do Código do Municipio e
// dos Tipos de Orgãos"): the municipality of the court's list whose code the
// client keeps in CADCLI.COD_MUNIC (stored at once when chosen), and the
// organ table "TIPO_ORGAO.XML" of the data folder: that municipality's organs
// with their codes and types, seeded from the court's list and kept here.
class TFrmMunicipio : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmMunicipio(QWidget* parent = nullptr);

    QComboBox* ComboMUN() const { return m_municipios; }
    // What choosing the municipality of that item does.
    void ComboMUNChange(int indice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static app::DeclaracaoRegistro declaracao();
    void carregarTabela();
    bool codigoJaExiste();

    QComboBox* m_municipios = nullptr;
    std::optional<int> m_codMunic;
    QString m_arquivo;
};

} // namespace configuration::ui
