#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmCompletarLicitacao` (unit `UCompletarLicitacao`, "Licitação no
// Empenho"): the entity's commitments of the month made without bidding
// ("INEXIGIBILIDADE"), each linked to its procurement process chosen in the
// procurement search (`sbPesq_Licitacao`); "&Confirmar" writes the link to
// the commitment, by its key, saying nothing when it succeeds.
class TFrmCompletarLicitacao : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCompletarLicitacao(QWidget* parent = nullptr);
    ~TFrmCompletarLicitacao() override;

    QComboBox* ComboTipoENT() const { return m_comboEntidade; }
    QComboBox* ComboMes() const { return m_comboMes; }
    app::GradeRegistro* DBGrid1() const { return m_grade; }
    QGroupBox* PainelDados() const { return m_painel; }
    QLineEdit* edTipo() const { return m_tipo; }
    QLineEdit* edNumero() const { return m_numero; }
    QLineEdit* edData() const { return m_data; }
    QLineEdit* edValor() const { return m_valor; }
    QLineEdit* edProcLic() const { return m_procLic; }
    QToolButton* sbPesq_Licitacao() const { return m_pesquisa; }
    QPushButton* BtnAlterar() const { return m_btnAlterar; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    platform::ClientDataSet& Cds() { return m_cds; }

    // Either list changed: the commitments of the entity and month.
    void ComboTipoENTChange();
    void BtnAlterarClick();
    // Opens the procurement search; the process chosen there (OK with a row)
    // links the commitment, a cancelled search leaves it as it was.
    void sbPesq_LicitacaoClick();
    void BtnConfirmaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void editando(bool sim);
    void mostrarLinha();

    platform::ClientDataSet m_cds{QStringLiteral("Cds")};
    int m_ouvinte = -1;

    QComboBox* m_comboEntidade = nullptr;
    QComboBox* m_comboMes = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QGroupBox* m_painel = nullptr;
    QLineEdit* m_tipo = nullptr;
    QLineEdit* m_numero = nullptr;
    QLineEdit* m_data = nullptr;
    QLineEdit* m_valor = nullptr;
    QLineEdit* m_procLic = nullptr;
    QToolButton* m_pesquisa = nullptr;
    QPushButton* m_btnAlterar = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
