#pragma once

#include "app/ui/UFormBasePesq.h"
#include "components/ui/EDateEd.h"
#include "platform/data/ClientDataSet.h"
#include "statements/PesquisaContratos.h"

#include <QHash>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace platform::ui {
class DataSetTableModel;
}

namespace statements {

// `TfrmPesqContratos` (unit `uPesqContratos`): "Localizar Contratos". The
// user fills any of thirteen criteria, presses "&Pesquisar", picks a
// contract and confirms; the caller reads `CODIGO` of the current row of
// cdsContratos. No search runs before "&Pesquisar".
class TfrmPesqContratos : public app::TFormBasePesq
{
    Q_OBJECT

public:
    explicit TfrmPesqContratos(QWidget* parent = nullptr);
    ~TfrmPesqContratos() override;

    // Who opened the window ("SELECAOCONTRATO" for the range dialogs).
    QString FORM_ORIGEM;

    platform::ClientDataSet& cdsContratos() { return m_cdsContratos; }
    platform::ClientDataSet& cdsPesqBlob() { return m_cdsPesqBlob; }
    // The code of the current row; empty when the search found nothing.
    QString codigoEscolhido() const;

    QLineEdit* edtCodigo() const { return m_edtCodigo; }
    components::TEvDateEdit* edtDtAss() const { return m_edtDtAss; }
    components::TEvDateEdit* edtDtPub() const { return m_edtDtPub; }
    QLineEdit* edtObjeto() const { return m_edtObjeto; }
    QLineEdit* EdProcLic() const { return m_edProcLic; }
    QLineEdit* Defor() const { return m_defor; }
    QLineEdit* contratonum() const { return m_contratonum; }
    QLineEdit* ednome() const { return m_ednome; }
    QComboBox* cboModalidade() const { return m_cboModalidade; }
    QLineEdit* edtlicitacao() const { return m_edtlicitacao; }
    QLineEdit* edModalidade() const { return m_edModalidade; }
    QLineEdit* edtermo() const { return m_edtermo; }
    QCheckBox* checkvigencia() const { return m_checkvigencia; }
    components::TEvDateEdit* edAtivo() const { return m_edAtivo; }
    components::TEvDateEdit* edFimDe() const { return m_edFimDe; }
    components::TEvDateEdit* edFimAte() const { return m_edFimAte; }
    QFrame* PnVig() const { return m_pnVig; }
    QPushButton* btnProcurar() const { return m_btnProcurar; }
    QPushButton* btncancel() const { return BtnCancel(); }
    QPushButton* BtnIncluir() const { return BtnNovo(); }
    QTableView* DBGrid1() const { return m_grid; }
    QPlainTextEdit* DBMemo1() const { return m_memo; }
    QStackedWidget* PCTIPO_CONTRATO() const { return m_tipo; }
    // The pages of PCTIPO_CONTRATO: TSMSG, TSEMP, TSREC.
    QWidget* pagina(const QString& nome) const;
    // The amount shown for a field of the current row (VALCON, ADITADO...).
    QString valorMostrado(const QString& campo) const;

    statements::contratos::CriteriosContrato criterios() const;
    // "&Pesquisar".
    void btnProcurarClick();
    // A click on a grid title: ascending by its field, first row.
    void tituloClick(int coluna);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void aoMudarLinha();
    void normalizaAoSair(QLineEdit* edit);
    void protegido(const std::function<void()>& handler);
    QString exercicio() const;

    platform::ClientDataSet m_cdsContratos{QStringLiteral("cdsContratos")};
    platform::ClientDataSet m_cdsPesqBlob{QStringLiteral("cdsPesqBlob")};
    int m_listener = -1;
    QLineEdit* m_edtCodigo;
    components::TEvDateEdit* m_edtDtAss;
    components::TEvDateEdit* m_edtDtPub;
    QLineEdit* m_edtObjeto;
    QLineEdit* m_edProcLic;
    QLineEdit* m_defor;
    QLineEdit* m_contratonum;
    QLineEdit* m_ednome;
    QComboBox* m_cboModalidade;
    QLineEdit* m_edtlicitacao;
    QLineEdit* m_edModalidade;
    QLineEdit* m_edtermo;
    QCheckBox* m_checkvigencia;
    components::TEvDateEdit* m_edAtivo;
    components::TEvDateEdit* m_edFimDe;
    components::TEvDateEdit* m_edFimAte;
    QFrame* m_pnVig;
    QFrame* m_panel1;
    QPushButton* m_btnProcurar;
    QTableView* m_grid;
    platform::ui::DataSetTableModel* m_model;
    QPlainTextEdit* m_memo;
    QStackedWidget* m_tipo;
    QHash<QString, QLabel*> m_valores;
};

// The open contract search, or nullptr.
extern TfrmPesqContratos* frmPesqContratos;

} // namespace statements
