#pragma once

#include "app/RBPrint.h"
#include "statements/ContextoImpressao.h"
#include "statements/monthly/AcompOrcamentario.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace components {
class TEvDateEdit;
}

namespace statements {

class FiltroEntidade;
class StatementHost;

// `TFrmAcompOrc` (unit `AcompOrcamentario`, caption "Acompanhamento
// Orçamentário"): the budget follow-up per allocation, a modal dialog of the
// statements hub. It reads its controls once into an EntradaAcompanhamento,
// runs executaAcompanhamento and prints through the hub's preview; it stays
// open for another print.
class TFrmAcompOrc : public QDialog
{
    Q_OBJECT

public:
    // `hub`: the hub's context (the signature date and flags).
    TFrmAcompOrc(QWidget* parent, const ContextoImpressao& hub, app::ShowReport show);
    ~TFrmAcompOrc() override;

    EntradaAcompanhamento entrada() const;

    components::TEvDateEdit* dataref() const { return m_dataref; }
    QLineEdit* Editlocal() const { return m_editLocal; }
    QToolButton* btnpesqsubuni() const { return m_btnPesqSubUni; }
    FiltroEntidade& filtro() const { return *m_filtro; }
    QPushButton* BtnImprimir() const { return m_btnImprimir; }
    QPushButton* btncancel() const { return m_btnCancel; }

    // The event handlers, callable as the user would trigger them.
    void btnpesqsubuniClick();
    void BtnImprimirClick();

private:
    void montaTela();
    void protegido(const std::function<void()>& handler);

    ContextoImpressao m_hub;
    app::ShowReport m_show;
    components::TEvDateEdit* m_dataref = nullptr;
    QLineEdit* m_editLocal = nullptr;
    QToolButton* m_btnPesqSubUni = nullptr;
    FiltroEntidade* m_filtro = nullptr;
    QPushButton* m_btnImprimir = nullptr;
    QPushButton* m_btnCancel = nullptr;
};

// The hub's item "OUTROS - Acompanhamento Orçamentário": the dialog, modal
// over the hub, printing to the host's preview.
void Acompanhamento_Orcamentario(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
