#pragma once

#include "app/PesquisaLicitacao.h"
#include "app/ui/UFormBasePesqCompras.h"
#include "platform/data/ClientDataSet.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace app {

class TKLAVDBGridConsulta;

// `TFrmPesqLicita` (unit `PesqLicita`): " Pesquisa de Licitações (Integrada
// / Avulsa)". The user narrows the modality records by eight criteria,
// picks one and confirms; the caller then reads the current row of Query1
// by field name (`PROCLIC`; `NLICITACAO`, `LICITACAO`, `MODALIDADE`). The
// window opens on the whole list, searched when it is first shown.
class TFrmPesqLicita : public TFormBasePesqCompras
{
    Q_OBJECT

public:
    explicit TFrmPesqLicita(QWidget* parent = nullptr);
    ~TFrmPesqLicita() override;

    platform::ClientDataSet& Query1() { return m_query1; }
    // The current row holds a record (an empty search gives none).
    bool temRegistro() const;

    QLineEdit* edtlicitacao() const { return m_edtlicitacao; }
    QLineEdit* edAno() const { return m_edAno; }
    QComboBox* cboModalidade() const { return m_cboModalidade; }
    QLineEdit* edModalidade() const { return m_edModalidade; }
    QLineEdit* edDesc() const { return m_edDesc; }
    QLineEdit* editempresa() const { return m_editempresa; }
    QLineEdit* edProcAdm() const { return m_edProcAdm; }
    QComboBox* cboSituacao() const { return m_cboSituacao; }
    QPushButton* BtnPesquisa() const { return m_btnPesquisa; }
    TKLAVDBGridConsulta* DBGrid1() const { return m_grid; }

    // The criteria as the controls hold them.
    licitacao::CriteriosLicitacao criterios() const;
    // "&Pesquisar": normalises the process number and runs the search.
    void BtnPesquisaClick();
    // Leaving the process edit: its number in the "NNNNNN/AA" form.
    void edtlicitacaoExit();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString exercicio() const;
    void atualizaStatus();
    // Runs a handler; what escapes it goes to the application's exception handler.
    void protegido(const std::function<void()>& handler);

    platform::ClientDataSet m_query1{QStringLiteral("Query1")};
    int m_listener = -1;
    bool m_shown = false;
    QLineEdit* m_edtlicitacao;
    QLineEdit* m_edAno;
    QComboBox* m_cboModalidade;
    QLineEdit* m_edModalidade;
    QLineEdit* m_edDesc;
    QLineEdit* m_editempresa;
    QLineEdit* m_edProcAdm;
    QComboBox* m_cboSituacao;
    QPushButton* m_btnPesquisa;
    TKLAVDBGridConsulta* m_grid;
};

// The open procurement search, or nullptr.
extern TFrmPesqLicita* FrmPesqLicita;

} // namespace app
