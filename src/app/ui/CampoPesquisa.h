#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform {
class ClientDataSet;
}

namespace app {

// What a code field looks up: the name of a code, and the dialog that picks one.
struct Pesquisa
{
    // Selects the name of the code bound as :CODIGO; empty: the field has no
    // name to show (a process number).
    QString sqlNome;
    // Creates the picker with its owner; the field shows it through runDialog
    // and frees it afterwards.
    std::function<QDialog*(QWidget* dono)> criarDialogo;
    // The code and name the accepted picker chose.
    std::function<std::pair<QString, QString>(QDialog& dialogo)> escolha;
    // Leaving the field with a code the database lacks opens the picker.
    bool abreQuandoDesconhecido = true;
};

// The entity (TFrmLocEmpresa on TABEMPRESA).
Pesquisa pesquisaEntidade();

// A field's text on the picker's current row (empty when the picker has no
// rows or no such field): what `Pesquisa::escolha` gives back.
QString campoEscolhido(platform::ClientDataSet& ds, const char* campo);

// A code field with its lookup button and name label (`EntityField` and the
// same shape for suppliers and processes): the edit takes digits only; leaving
// it with a code shows the code's name, read with the code bound, or opens the
// picker when the database has no such code; the button opens the picker,
// whose choice fills code and name.
class CampoPesquisa : public QWidget
{
    Q_OBJECT

public:
    // `nomeEdit` names the edit (e.g. "DbEmpresa"), `nomeBotao` the button
    // ("LocEmpresa") and `nomeRotulo` the name label ("LbEmpresa").
    CampoPesquisa(Pesquisa pesquisa, const QString& nomeEdit, const QString& nomeBotao, const QString& nomeRotulo,
                  QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    QToolButton* botao() const { return m_botao; }
    QLabel* rotulo() const { return m_rotulo; }

    QString codigo() const;
    void setCodigo(const QString& codigo);
    // Shows the code's name (empty when the code is empty or unknown).
    void mostrarNome();

    // What leaving the edit does (also on focus out).
    void sair();
    // What the lookup button does; true when the user chose a code.
    bool pesquisar();

Q_SIGNALS:
    // After sair() and after a choice in the picker.
    void saiu();
    // After a choice in the picker, before saiu().
    void escolheu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> nome(const QString& codigo) const;

    Pesquisa m_pesquisa;
    QLineEdit* m_edit;
    QToolButton* m_botao;
    QLabel* m_rotulo;
    bool m_ocupado = false;
};

} // namespace app
