#pragma once

#include "statements/ContextoImpressao.h"

#include <QObject>
#include <QStringList>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWidget;

namespace statements {

// The entity filter of the hub's dialogs: the choice `REntidade`
// ("Consolidado", "Entidade", "Grupo"), the entity panel `PAINELEMPRESA`
// (`editempresa`, its lookup and `LABELEMPRESA`) and the group panel
// `PAINELGRUPO` (`edgrupo`, `spGrupo`, `LBLGRUPO`), each panel shown with its
// option. Leaving an edit with a number shows the name, or empties it and
// opens the lookup when there is none; Enter and Down go to the next field,
// Up to the previous. The widgets belong to `dono`; the caller lays them out.
class FiltroEntidade : public QObject
{
    Q_OBJECT

public:
    // `rotulo`: the choice's caption; `botaoEmpresa`: the entity lookup
    // button's name; `textos`: the three options' captions.
    FiltroEntidade(QWidget* dono, const QString& rotulo, const QString& botaoEmpresa,
                   const QStringList& textos = {QStringLiteral("Consolidado"), QStringLiteral("Entidade"),
                                                QStringLiteral("Grupo")});

    QGroupBox* REntidade() const { return m_rEntidade; }
    QRadioButton* opcao(OpcaoEntidade o) const { return m_opcoes[static_cast<int>(o)]; }
    OpcaoEntidade escolhida() const;
    QFrame* PAINELEMPRESA() const { return m_painelEmpresa; }
    QLineEdit* editempresa() const { return m_editEmpresa; }
    QToolButton* botaoEmpresa() const { return m_botaoEmpresa; }
    QLabel* LABELEMPRESA() const { return m_labelEmpresa; }
    QFrame* PAINELGRUPO() const { return m_painelGrupo; }
    QLineEdit* edgrupo() const { return m_edGrupo; }
    QToolButton* spGrupo() const { return m_spGrupo; }
    QLabel* LBLGRUPO() const { return m_lblGrupo; }

    void REntidadeClick();
    void editempresaExit();
    void edgrupoExit();
    void pesquisaEmpresa();
    void pesquisaGrupoEntidade();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void protegido(const std::function<void()>& handler);

    QWidget* m_dono;
    QGroupBox* m_rEntidade = nullptr;
    QRadioButton* m_opcoes[3] = {};
    QFrame* m_painelEmpresa = nullptr;
    QLineEdit* m_editEmpresa = nullptr;
    QToolButton* m_botaoEmpresa = nullptr;
    QLabel* m_labelEmpresa = nullptr;
    QFrame* m_painelGrupo = nullptr;
    QLineEdit* m_edGrupo = nullptr;
    QToolButton* m_spGrupo = nullptr;
    QLabel* m_lblGrupo = nullptr;
};

} // namespace statements
