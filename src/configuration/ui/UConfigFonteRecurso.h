#pragma once

#include "configuration/AnaliseFonteRecurso.h"
#include "platform/data/ClientDataSet.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmConfigFonteRecurso` (unit `UConfigFonteRecurso`, "Configurar Fonte de
// Recurso"): lists the expense sheets, bank accounts and revenue sheets whose
// resource source disagrees with the court's standard table ("Analisar"), lets
// the user replace the wrong parts through the lookups (F2 group, F3
// especificação, F4 detail and link) and writes them ("Confirmar", one
// transaction). "Padrão" loads the standard table; "Descrição FR" rewrites the
// database's source descriptions from it. The rows live in the work table
// CdsFonteRecurso, bound to "ERROS_FONTERECURSO.XML" in the data folder.
class TFrmConfigFonteRecurso : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmConfigFonteRecurso(QWidget* parent = nullptr);
    ~TFrmConfigFonteRecurso() override;

    QLineEdit* CampoPesq() const { return m_pesquisa; }
    app::GradeRegistro* DbgFichas() const { return m_grade; }
    QLabel* Label4() const { return m_portaria; }
    QPushButton* BtnAnalisar() const { return m_btnAnalisar; }
    QPushButton* BtnPadrao() const { return m_btnPadrao; }
    QPushButton* BtnDescricaoFR() const { return m_btnDescricao; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    platform::ClientDataSet& CdsFonteRecurso() { return m_fontes; }

    // The address of the court's ordinance that the link label opens.
    static void setEnderecoPortaria(const QString& endereco);
    static QString enderecoPortaria();

    void BtnAnalisarClick();
    void BtnPadraoClick();
    void BtnDescricaoFRClick();
    void BtnConfirmaClick();
    void CampoPesqChange();
    // F2, F3, F4 on the grid's current row.
    void pesquisarGrupo();
    void pesquisarEspecificacao();
    void pesquisarDetalhamento();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    // Rebuilds the work table from a new analysis, behind the wait dialog.
    void Analisar();
    void preencher(const std::vector<LinhaAnalise>& linhas);
    std::vector<LinhaAnalise> linhasDaTabela();
    void gravarCampo(const QString& campo, const QString& valor);

    platform::ClientDataSet m_fontes{QStringLiteral("CdsFonteRecurso")};
    QLineEdit* m_pesquisa = nullptr;
    app::GradeRegistro* m_grade = nullptr;
    QLabel* m_portaria = nullptr;
    QPushButton* m_btnAnalisar = nullptr;
    QPushButton* m_btnPadrao = nullptr;
    QPushButton* m_btnDescricao = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
};

} // namespace configuration::ui
