#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmPcasp` (unit `UPcasp`, "Correlação do PCASP - Subanexo XX"): each
// account of CONPLA_TCE with the court's account code and the month from
// which it goes to the court, edited in the grid and saved by "Gravar"; the
// page "Configurar" fills the month of the coded accounts, imports the
// standard correlation (the reference folder's or a chosen folder's) and
// exports the current one.
class TFrmPcasp : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmPcasp(QWidget* parent = nullptr);
    ~TFrmPcasp() override;

    app::GradeRegistro* Dbxml() const { return m_grade; }
    QTabWidget* PageControl() const { return m_paginas; }
    QLineEdit* EdMes() const { return m_mes; }
    QLineEdit* EdtArquivo() const { return m_pasta; }
    QProgressBar* p1() const { return m_progresso; }
    platform::ClientDataSet& CdsCon() { return m_contas; }

    void BtnConfirmaClick();
    void BtnOkClick();
    void BtnPadraoClick();
    void BtnImportarPadraoClick();
    void BtnExportarPadraoClick();
    void sbClick();

    // The folder chooser of `sb` (tests replace it).
    using EscolhaPasta = std::function<QString(QWidget* parent, const QString& inicio)>;
    static void setEscolhaPasta(EscolhaPasta escolha);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void carregar();
    bool gravar(bool mensagemSucesso);
    void importar(const QString& arquivo);

    platform::ClientDataSet m_contas{QStringLiteral("CdsCon")};
    app::GradeRegistro* m_grade = nullptr;
    QTabWidget* m_paginas = nullptr;
    QLineEdit* m_mes = nullptr;
    QLineEdit* m_pasta = nullptr;
    QProgressBar* m_progresso = nullptr;
};

} // namespace configuration::ui
