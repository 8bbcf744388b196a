#pragma once

#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <vector>

class QLineEdit;

namespace app {
class GradeRegistro;
}

namespace configuration::ui {

// `TFrmPesqReceitasTCE` (unit `UPesqReceitasTCE`, "Pesquisar Receitas TCE"):
// the court's revenue list ("QV_Receitas_2016.xml"), searched by code or
// description as the user types; Enter or a double click hands an analytic
// rubric over (`transferiu`, its code without dots) and closes. Synthetic
// rubrics are refused. Shown without blocking the window that opened it.
class TFrmPesqReceitasTCE : public QDialog
{
    Q_OBJECT

public:
    // `pesquisa`: the text the search starts with.
    TFrmPesqReceitasTCE(const QString& pesquisa, QWidget* parent = nullptr);
    ~TFrmPesqReceitasTCE() override;

    QLineEdit* EdPesquisa() const { return m_pesquisa; }
    app::GradeRegistro* DBREC() const { return m_grade; }
    platform::ClientDataSet& CdsReceitas() { return m_receitas; }

    // Enter or a double click on the current row.
    void transferir();

Q_SIGNALS:
    void transferiu(const QString& rubrica);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filtrar(const QString& texto);

    struct Linha
    {
        QString codigo;
        QString especificacao;
        QString tipo;
    };
    std::vector<Linha> m_lista;
    platform::ClientDataSet m_receitas{QStringLiteral("CdsReceitas")};
    QLineEdit* m_pesquisa = nullptr;
    app::GradeRegistro* m_grade = nullptr;
};

} // namespace configuration::ui
