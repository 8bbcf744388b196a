#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace app {
class CampoPesquisa;
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmCadExtra` (unit `UCadExtra`, "Configuração de Número Extra Inválido"):
// the replacement number of each payment line of an extra-budget payment
// order whose number the court refused (DUDOD_QV_CONTROLE_EXTRA through the
// data module's cdsDUDOD_QV_CONTROLE_EXTRA, a row per entity, order, date and
// amount). "Filtrar" lists the order's lines; a double click opens or creates
// the line's replacement; "Confirmar" saves it.
class TFrmCadExtra : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCadExtra(QWidget* parent = nullptr);
    ~TFrmCadExtra() override;

    app::CampoPesquisa* EdEmpresa() const { return m_empresa; }
    QLineEdit* EdExtraInvalida() const { return m_ordem; }
    app::GradeRegistro* DBGrid1() const { return m_grade; }
    QLineEdit* DbNumeroPara() const { return m_numeroPara; }
    QLineEdit* DbEmpresa() const { return m_linhaEmpresa; }
    QLineEdit* DbOrdpg() const { return m_linhaOrdem; }
    QLineEdit* DbDtlan() const { return m_linhaData; }
    QLineEdit* DbValor() const { return m_linhaValor; }
    QPushButton* Button1() const { return m_btnFiltrar; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    // The payment lines listed.
    platform::ClientDataSet& CdsLinhas() { return m_linhas; }
    // Whether a replacement row is open for editing.
    bool editando() const { return m_editando; }

    void Button1Click();
    void DBGrid1DblClick();
    void DbNumeroParaExit();
    void BtnConfirmaClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    void mostrarSubstituto();
    void descartar();
    std::optional<int> numero(const QLineEdit* edit) const;

    platform::ClientDataSet m_linhas{QStringLiteral("CdsLinhas")};
    bool m_editando = false;

    app::CampoPesquisa* m_empresa = nullptr;
    QLineEdit* m_ordem = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QLineEdit* m_numeroPara = nullptr;
    QLineEdit* m_linhaEmpresa = nullptr;
    QLineEdit* m_linhaOrdem = nullptr;
    QLineEdit* m_linhaData = nullptr;
    QLineEdit* m_linhaValor = nullptr;
    QPushButton* m_btnFiltrar = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
