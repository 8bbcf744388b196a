#pragma once

#include "app/RBPrint.h"
#include "components/ui/EDBDate.h"
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace app {
class GradeRegistro;
}
namespace platform::ui {
class DataSource;
}

namespace configuration::ui {

// `TFrmCadTceEnvio` (unit `UCadTceEnvio`, "Controle de Envios ao TCE"): the
// months of each entity registered as sent to the court (TCE_ENVIO, edited a
// row at a time through the data module's CdsTceEnvio), and their printed
// list. A monthly run refuses a month whose previous month has no row here.
class TFrmCadTceEnvio : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCadTceEnvio(QWidget* parent = nullptr);
    ~TFrmCadTceEnvio() override;

    QComboBox* ComboTipoENT() const { return m_comboEntidade; }
    app::GradeRegistro* DBGrid1() const { return m_grade; }
    QLabel* LabRegistros() const { return m_registros; }
    QTabWidget* Paginas() const { return m_paginas; }
    QLineEdit* DbEmpresa() const { return m_empresa; }
    QLabel* LbEmpresa() const { return m_nomeEmpresa; }
    QLineEdit* DbAno() const { return m_ano; }
    QLineEdit* DbMes() const { return m_mes; }
    components::TEvDBDateEdit* DbDtEnvio() const { return m_dtEnvio; }
    QPushButton* BtnInserir() const { return m_btnInserir; }
    QPushButton* BtnAlterar() const { return m_btnAlterar; }
    QPushButton* BtnExcluir() const { return m_btnExcluir; }
    QPushButton* BtnImprimir() const { return m_btnImprimir; }
    QPushButton* BtnOk() const { return m_btnOk; }
    QPushButton* BtnCancel() const { return m_btnCancel; }
    QPushButton* BtnSair() const { return m_btnSair; }
    // The rows of the chosen entity on the list page.
    platform::ClientDataSet& CdsLista() { return m_lista; }
    bool editando() const { return m_editando; }
    // Whether the " Cadastro " page is shown.
    bool cadastroVisivel() const;

    // Where the printed list goes (the report preview unless replaced).
    void setShowReport(app::ShowReport show) { m_show = std::move(show); }

    void ComboTipoENTChange();
    void BtnInserirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnImprimirClick();
    void BtnOkClick();
    void BtnCancelClick();
    // A double click on the list's current row.
    void DBGrid1DblClick();
    // Leaving the month field.
    void DbMesExit();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    void listar();
    void carregarLinhaDaLista();
    void mostrarRegistro();
    void entrarEdicao();
    void sairEdicao();
    void mostrarCadastro(bool visivel);
    std::optional<int> entidade() const;

    platform::ClientDataSet m_lista{QStringLiteral("CdsLista")};
    QString m_uf;
    int m_exercicio = 0;
    bool m_temCliente = false;
    bool m_editando = false;
    bool m_carregado = false;
    app::ShowReport m_show;

    QTabWidget* m_paginas = nullptr;
    QComboBox* m_comboEntidade = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QLabel* m_registros = nullptr;
    QLineEdit* m_empresa = nullptr;
    QLabel* m_nomeEmpresa = nullptr;
    QLineEdit* m_ano = nullptr;
    QLineEdit* m_mes = nullptr;
    components::TEvDBDateEdit* m_dtEnvio = nullptr;
    platform::ui::DataSource* m_fonte = nullptr;
    QPushButton* m_btnInserir = nullptr;
    QPushButton* m_btnAlterar = nullptr;
    QPushButton* m_btnExcluir = nullptr;
    QPushButton* m_btnImprimir = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnSair = nullptr;
};

} // namespace configuration::ui
