#pragma once

#include "app/ui/RegistryWindow.h"

#include <QHash>

class QComboBox;
class QLabel;

namespace configuration::ui {

// `TFrmEntidade` (unit `UEntidade`, "Configurações da Entidade"): each entity
// (TABEMPRESA, through the data module's CdsEntidade) gets one organ of the
// municipality's organ table "TIPO_ORGAO.XML" (its code in CODAUDESP and its
// type in TIPO_TCE), its budget unit, its consolidation number and the data
// the court's files carry. A work window; without the organ table it says
// where to make one and closes.
class TFrmEntidade : public app::RegistryWindow
{
    Q_OBJECT

public:
    explicit TFrmEntidade(QWidget* parent = nullptr);

    QComboBox* CbEnt() const;
    QComboBox* CbBalancoGeral() const;
    QLabel* LblTipoOrgao() const { return m_tipoOrgao; }
    // Choosing the organ of that item.
    void CbEntChange(int indice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Orgao
    {
        int tipo = 0;
        QString descricaoTipo;
    };
    static app::DeclaracaoRegistro declaracao();
    bool carregarOrgaos();
    void mostrarTipo();
    bool podeGravar();

    QLabel* m_tipoOrgao = nullptr;
    QHash<int, Orgao> m_orgaos;
};

} // namespace configuration::ui
