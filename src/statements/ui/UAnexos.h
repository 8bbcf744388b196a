#pragma once

#include "app/RBPrint.h"
#include "statements/ContextoImpressao.h"
#include "statements/StatementRegistry.h"

#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace statements {

// `TFrmAnexos` (unit `UAnexos`, caption "Anexos"): the statements hub. The
// user picks a tab, one statement of its list, the reference month (or
// bimester), the entity scope, optionally a resource-link filter and the two
// date options, and presses "Imprimir": the window reads its controls once
// (EntradaImpressao), prepares the print context (preparaImpressao), asks for
// signatures when the entity has none, and dispatches the ticked statement
// behind the wait window.
class TFrmAnexos : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmAnexos(QWidget* parent = nullptr);
    ~TFrmAnexos() override;

    // Where the statements' pages go: the modal preview unless replaced (tests).
    void setShowReport(app::ShowReport show);
    // The selection dialogs that some statements open before printing.
    using SelectionDialog = std::function<bool(QWidget* hub, const QString& dialogo, QVariantMap& escolha)>;
    void setSelectionDialog(SelectionDialog dialog);

    // The context of the last print (until the next one).
    const ContextoImpressao& contexto() const { return m_contexto; }
    // The controls read into a request.
    EntradaImpressao entrada() const;

    Aba abaAtual() const;
    QListWidget* lista(Aba aba) const;

    QTabWidget* PageGeral() const { return m_pageGeral; }
    QListWidget* CheckAnexosINS() const { return m_listas[0]; }
    QListWidget* CheckAnexosBAL() const { return m_listas[1]; }
    QListWidget* CheckAnexosLRF() const { return m_listas[2]; }
    QGroupBox* RgEntidade() const { return m_rgEntidade; }
    QRadioButton* opcaoEntidade(OpcaoEntidade o) const { return m_opcoes[static_cast<int>(o)]; }
    QFrame* PAINELEMPRESA() const { return m_painelEmpresa; }
    QLineEdit* EdtEmpresa() const { return m_edtEmpresa; }
    QToolButton* spEntidade() const { return m_spEntidade; }
    QLabel* NomeEmpresa() const { return m_nomeEmpresa; }
    QFrame* PAINELGRUPO() const { return m_painelGrupo; }
    QLineEdit* EdtGrupo() const { return m_edtGrupo; }
    QToolButton* spGrupo() const { return m_spGrupo; }
    QLabel* NomeGrupo() const { return m_nomeGrupo; }
    QGroupBox* GroupMES() const { return m_groupMes; }
    QComboBox* EdtMes() const { return m_edtMes; }
    QCheckBox* CheckData() const { return m_checkData; }
    QCheckBox* CheckUltimaData() const { return m_checkUltimaData; }
    QPushButton* btnAssinaturas() const { return m_btnAssinaturas; }
    QPushButton* BtnDigita() const { return m_btnDigita; }
    QGroupBox* GrupoVinculo() const { return m_grupoVinculo; }
    QLineEdit* EdVingrupo() const { return m_edVingrupo; }
    QLineEdit* EdVinCodigo() const { return m_edVinCodigo; }
    QToolButton* BtnConsultaPre() const { return m_btnConsultaPre; }
    QLabel* LGRUPO() const { return m_lGrupo; }
    QLabel* LCODIGO() const { return m_lCodigo; }
    QLabel* LabMensagem() const { return m_labMensagem; }
    QPushButton* BtnImprimir() const { return m_btnImprimir; }
    QPushButton* RzBitBtn2() const { return m_btnFechar; }

    // The event handlers, callable as the user would trigger them.
    void FormShow();
    void PageGeralTabClick();
    void CheckAnexosClick(Aba aba, int index);
    void RgEntidadeClick();
    void EdtEmpresaExit();
    void EdtGrupoExit();
    void spEntidadeClick();
    void spGrupoClick();
    void EdVingrupoExit();
    void EdVinCodigoExit();
    void BtnConsultaPreClick();
    void btnAssinaturasClick();
    void BtnImprimirClick();
    void BtnDigitaClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Host;

    void montaTela();
    QWidget* montaAba(Aba aba);
    QWidget* montaLateral();
    void preencheLista(Aba aba);
    void preencheMeses();
    void mostraPadrao();
    // Runs a handler; what escapes it goes to the application's exception handler.
    void protegido(const std::function<void()>& handler);

    ContextoImpressao m_contexto;
    app::ShowReport m_showReport;
    SelectionDialog m_selectionDialog;
    bool m_shown = false;
    bool m_ticking = false;

    QTabWidget* m_pageGeral = nullptr;
    QListWidget* m_listas[3] = {};
    QGroupBox* m_rgEntidade = nullptr;
    QButtonGroup* m_grupoOpcoes = nullptr;
    QRadioButton* m_opcoes[3] = {};
    QFrame* m_painelEmpresa = nullptr;
    QLineEdit* m_edtEmpresa = nullptr;
    QToolButton* m_spEntidade = nullptr;
    QLabel* m_nomeEmpresa = nullptr;
    QFrame* m_painelGrupo = nullptr;
    QLineEdit* m_edtGrupo = nullptr;
    QToolButton* m_spGrupo = nullptr;
    QLabel* m_nomeGrupo = nullptr;
    QGroupBox* m_groupMes = nullptr;
    QComboBox* m_edtMes = nullptr;
    QCheckBox* m_checkData = nullptr;
    QCheckBox* m_checkUltimaData = nullptr;
    QPushButton* m_btnAssinaturas = nullptr;
    QPushButton* m_btnDigita = nullptr;
    QGroupBox* m_grupoVinculo = nullptr;
    QLineEdit* m_edVingrupo = nullptr;
    QLineEdit* m_edVinCodigo = nullptr;
    QToolButton* m_btnConsultaPre = nullptr;
    QLabel* m_lGrupo = nullptr;
    QLabel* m_lCodigo = nullptr;
    QLabel* m_labMensagem = nullptr;
    QPushButton* m_btnImprimir = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

// The open hub, or nullptr: statements that print while it is open read
// nothing from it (they get the context), but the main window and tests look
// for the one instance here.
extern TFrmAnexos* FrmAnexos;

} // namespace statements
