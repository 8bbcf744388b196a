#pragma once

#include <QDialog>
#include <QVariantMap>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace statements {

// The choices the range dialogs give the contract annexes (keys of the
// selection's map).
namespace selecao {
inline constexpr const char* Contrato = "TFSelecaoContrato";
inline constexpr const char* Licitacao = "TFSelecaoLicitacao";
inline constexpr const char* ContratoDe = "ContratoDe";
inline constexpr const char* ContratoAte = "ContratoAte";
inline constexpr const char* LicitacaoDe = "LicitacaoDe";
inline constexpr const char* LicitacaoAte = "LicitacaoAte";
// True: "Com Vigência Ultrapassando o Exercício Financeiro".
inline constexpr const char* Vigencia = "Vigencia";
} // namespace selecao

// What both range dialogs share: the contract edits with their lookups,
// "Fechar" and "Confirmar".
class SelecaoBase : public QDialog
{
    Q_OBJECT

public:
    QLineEdit* EdContratoDe() const { return m_edContratoDe; }
    QLineEdit* EdContratoAte() const { return m_edContratoAte; }
    QToolButton* btnContratosDe() const { return m_btnContratosDe; }
    QToolButton* btnContratosAte() const { return m_btnContratosAte; }
    QPushButton* RzBitBtn3() const { return m_btnFechar; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }

    // What the user chose, for the statement.
    virtual QVariantMap escolha() const = 0;

    // A contract lookup: the contract search, its chosen `CODIGO` into the edit.
    void consultaContrato(QLineEdit* edit);
    // A procurement lookup: the procurement search, its chosen `PROCLIC` into the edit.
    void consultaLicitacao(QLineEdit* edit);

protected:
    SelecaoBase(QWidget* parent, const QString& titulo, const QString& mascaraContrato);
    // A row "caption, edit, lookup button" added to the dialog's form.
    QToolButton* linha(const QString& rotulo, QLineEdit* edit, const QString& dica, const QString& nomeBotao);
    void fechaFormulario();

    QLineEdit* m_edContratoDe;
    QLineEdit* m_edContratoAte;
    QToolButton* m_btnContratosDe = nullptr;
    QToolButton* m_btnContratosAte = nullptr;
    QPushButton* m_btnFechar;
    QPushButton* m_btnConfirma;
    QFormLayout* m_form;
    QVBoxLayout* m_layout;
};

// `TFSelecaoContrato`: "Definições de Contratos para os Relatórios", for annex XVI.
class TFSelecaoContrato : public SelecaoBase
{
    Q_OBJECT

public:
    explicit TFSelecaoContrato(QWidget* parent = nullptr);
    QRadioButton* RdNormativa() const { return m_rdNormativa; }
    QRadioButton* RdVigencia() const { return m_rdVigencia; }
    QVariantMap escolha() const override;

private:
    QRadioButton* m_rdNormativa;
    QRadioButton* m_rdVigencia;
};

// `TFSelecaoLicitacao`: "Definições de Licitações para os Relatórios", for annex XVII.
class TFSelecaoLicitacao : public SelecaoBase
{
    Q_OBJECT

public:
    explicit TFSelecaoLicitacao(QWidget* parent = nullptr);
    QLineEdit* EdLicitacaoDe() const { return m_edLicitacaoDe; }
    QLineEdit* EdLicitacaoAte() const { return m_edLicitacaoAte; }
    QToolButton* btnLicitacaoDe() const { return m_btnLicitacaoDe; }
    QToolButton* btnLicitacaoAte() const { return m_btnLicitacaoAte; }
    QVariantMap escolha() const override;

private:
    QLineEdit* m_edLicitacaoDe;
    QLineEdit* m_edLicitacaoAte;
    QToolButton* m_btnLicitacaoDe;
    QToolButton* m_btnLicitacaoAte;
};

// The open dialogs, or nullptr.
extern TFSelecaoContrato* FSelecaoContrato;
extern TFSelecaoLicitacao* FSelecaoLicitacao;

// Registers both dialogs under their names for the hub.
void registraSelecaoContratos();

} // namespace statements
