#pragma once

#include "app/RBPrint.h"
#include "statements/ContextoImpressao.h"
#include "statements/monthly/Financeiro.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace components {
class TEvGauge;
}

namespace statements {

class FiltroEntidade;
class StatementHost;

// `TFrmFinanceiro` (unit `Financeiro`, caption "Financeiro"): the interactive
// financial balance sheet, a modal dialog of the statements hub. It reads its
// controls once into an EntradaFinanceiro, runs executaFinanceiro and prints
// through the hub's preview; it stays open for another run.
class TFrmFinanceiro : public QDialog
{
    Q_OBJECT

public:
    // `hub`: the hub's context when the item was printed (its month, the
    // signature date and flags).
    TFrmFinanceiro(QWidget* parent, const ContextoImpressao& hub, app::ShowReport show);
    ~TFrmFinanceiro() override;

    EntradaFinanceiro entrada() const;

    QComboBox* cbMesRef() const { return m_cbMesRef; }
    QCheckBox* che() const { return m_che; }
    QRadioButton* REntidade(OpcaoEntidade o) const;
    QFrame* PAINELEMPRESA() const;
    QLineEdit* editempresa() const;
    QLabel* LABELEMPRESA() const;
    QFrame* PAINELGRUPO() const;
    QLineEdit* edgrupo() const;
    QLabel* LBLGRUPO() const;
    QCheckBox* chvinculo() const { return m_chVinculo; }
    QFrame* pvinc() const { return m_pvinc; }
    QLineEdit* editvincpre() const { return m_editVincPre; }
    QLineEdit* editvinccod() const { return m_editVincCod; }
    QLabel* LGRUPO() const { return m_lGrupo; }
    QLabel* LCODIGO() const { return m_lCodigo; }
    components::TEvGauge* EV() const { return m_ev; }
    components::TEvGauge* Ev2() const { return m_ev2; }
    QPushButton* BitBtn1() const { return m_ok; }
    QPushButton* BitBtn2() const { return m_cancelar; }

    // The event handlers, callable as the user would trigger them.
    void REntidadeClick();
    void chvinculoClick();
    void editempresaExit();
    void edgrupoExit();
    void SpeedButton1Click();
    void spGrupoClick();
    void editvincpreExit();
    void editvinccodExit();
    void btnconsultaPreClick();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void protegido(const std::function<void()>& handler);

    ContextoImpressao m_hub;
    app::ShowReport m_show;
    QComboBox* m_cbMesRef = nullptr;
    QCheckBox* m_che = nullptr;
    FiltroEntidade* m_filtro = nullptr;
    QCheckBox* m_chVinculo = nullptr;
    QFrame* m_pvinc = nullptr;
    QLineEdit* m_editVincPre = nullptr;
    QLineEdit* m_editVincCod = nullptr;
    QToolButton* m_btnConsultaPre = nullptr;
    QLabel* m_lGrupo = nullptr;
    QLabel* m_lCodigo = nullptr;
    components::TEvGauge* m_ev = nullptr;
    components::TEvGauge* m_ev2 = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancelar = nullptr;
};

// The hub's item "OUTROS - Balancete Financeiro KLAV": the dialog, modal over
// the hub, printing to the host's preview.
void Balancete_Financeiro(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
