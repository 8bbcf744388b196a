#pragma once

#include "app/Gravacao.h"
#include "app/ui/CampoPesquisa.h"
#include "app/ui/GradeRegistro.h"
#include "platform/Messages.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace platform {
class ClientDataSet;
}
namespace platform::ui {
class DataSource;
}

namespace app {

class RegistryWindow;

// The kinds of field a registry edits.
enum class TipoCampo
{
    Inteiro,        // digits only
    Texto,          // free text
    TextoMaiusculo, // typed in upper case
    Decimal,        // an amount; `formato` gives its decimals
    Data,           // the data-aware date edit; a text without digits is an empty date
    Hora,           // hours and minutes
    Lista,          // a drop-down list: the text shown stores its own value
    Codigo,         // a code with lookup button and name (entity, supplier, process)
};

// One item of a drop-down list and the value it stores.
struct OpcaoLista
{
    QString mostrado;
    QString gravado;
};

// One field of a registry, in the order of the window.
struct CampoRegistro
{
    QString campo;  // the dataset field
    QString nome;   // the edit's name ("DbNumero"); the code kind also names "Loc…" and "Lb…" (below)
    QString rotulo; // the caption beside it
    TipoCampo tipo = TipoCampo::Texto;
    int largura = 0; // characters shown; 0: as wide as the window lets it
    // Decimal: "###,###,##0.00"; Inteiro: "#00" writes the number with at
    // least as many digits as the format has zeros (a month "03").
    QString formato;
    std::vector<OpcaoLista> opcoes;
    QString dica;
    // Enter and Down move to the next field, Up to the previous.
    bool navegacao = true;
    // Codigo: what it looks up, and the names of its button and label.
    std::function<Pesquisa()> pesquisa;
    QString nomeBotao;
    QString nomeRotulo;
    // The field focused after a choice in the picker (empty: the code's own).
    QString focoAposEscolha;
    // What leaving the field does besides showing a code's name.
    std::function<void(RegistryWindow&)> aoSair;
    // Shown, never typed into (a code the window gives).
    bool somenteLeitura = false;
    // Registries of many fields place them on tabs under the untabbed ones
    // (the tab's caption), and inside a tab in framed groups (the group's
    // caption); fields of one tab or group follow each other in `campos`.
    QString aba;
    QString grupo;
};

// A field of the kind, edit name, caption and width (0: as wide as the window
// lets it) given.
CampoRegistro campoRegistro(const QString& campo, const QString& nome, const QString& rotulo, TipoCampo tipo,
                            int largura = 0);

// A button of the registry's own beside "Incluir", "Alterar" and "Excluir":
// enabled while browsing, and while editing too when `tambemEditando`.
struct BotaoRegistro
{
    QString nome;
    QString legenda;
    std::function<void(RegistryWindow&)> acao;
    bool tambemEditando = false;
};

// A check before saving: the field must not be empty.
struct Obrigatorio
{
    Obrigatorio(QString c, QString m, std::function<bool(const QString&)> v = {})
        : campo(std::move(c)), mensagem(std::move(m)), valido(std::move(v))
    {
    }
    QString campo;
    QString mensagem;
    // When set, the check is this instead: the field's text is accepted when
    // it returns true (an empty tax number, or a valid one).
    std::function<bool(const QString& texto)> valido;
};

enum class AposGravar
{
    Atualizar, // the rows are read again, the saved row current
    Reabrir,   // the same, after closing and reopening the dataset
};

// An empty caption hides its button.
struct LegendasBotoes
{
    QString incluir = QStringLiteral("Incluir");
    QString alterar = QStringLiteral("Alterar");
    QString excluir = QStringLiteral("Excluir");
    QString confirmar = QStringLiteral("Confirmar");
    QString fechar = QStringLiteral("Fechar");
    QString cancelar = QStringLiteral("Cancelar");
};

struct MensagensRegistro
{
    QString semRegistroAlterar = QStringLiteral("Não há Registros para Alterar!");
    QString semRegistroExcluir = QStringLiteral("Não há Registros para Excluir!");
    QString confirmaExclusao = QStringLiteral("Deseja realmente Excluir o Registro?");
    QString tituloConfirmaExclusao = QStringLiteral("Atenção");
    QString erroGravar = QStringLiteral("Erro ao Gravar o Registro!");
    QString erroExcluir = QStringLiteral("Erro ao Excluir o Registro!");
    // Shown ("Erro") when the arrows cannot load the row they move to; empty:
    // the failure goes to the application's handler.
    QString erroAbrir;
    // Shown after a successful save; empty: the save is silent.
    QString sucesso;
    // Shown after a successful deletion; empty: the deletion is silent.
    QString excluido;
    // When set, a refused save or deletion shows this followed by the
    // database's message ("Atenção", error icon) instead of the texts above.
    QString prefixoErroGravar;
    QString prefixoErroExcluir;
    // How "nothing to alter" and "nothing to delete" are told.
    QString tituloSemRegistroAlterar = QStringLiteral("Atenção");
    platform::MessageType tipoSemRegistroAlterar = platform::MessageType::Warning;
    QString tituloSemRegistroExcluir = QStringLiteral("Atenção");
    platform::MessageType tipoSemRegistroExcluir = platform::MessageType::Warning;
};

// Registries of many fields keep them on a first page and the list on a
// second one, with a search over one of its columns.
struct PaginasRegistro
{
    QString cadastro = QStringLiteral(" Cadastro ");
    QString lista = QStringLiteral(" Visualizar ");
    // The search's fields: the caption shown and the field searched.
    std::vector<OpcaoLista> camposPesquisa;
    // The one chosen when the list page is opened.
    QString campoInicial;
};

// A registry window as data: what `RegistryWindow` needs to show, edit, check
// and save the rows of one table.
struct DeclaracaoRegistro
{
    QString nomeObjeto; // "FrmCadDecretoPregao"
    QString legenda = QStringLiteral("TCE - QV");
    QString titulo;
    // The data module's dataset, or else one of the window's own over `sql`
    // (named `nomeDataSet`, writing to `tabela`).
    platform::ClientDataSet* dataSet = nullptr;
    QString nomeDataSet;
    QString sql;
    QString tabela;
    // The fields that find a row again after a save.
    QStringList chave;
    // Empty: every field of the dataset.
    std::vector<ColunaGrade> colunas;
    Paleta paleta = Paleta::SoSelecionada;
    std::vector<CampoRegistro> campos;
    // In the order they are checked.
    std::vector<Obrigatorio> obrigatorios;
    // Gives a new row its first values (the window is already in insert).
    std::function<void(RegistryWindow&)> aoIncluir;
    // Runs after the checks, with the fields already in the record, just
    // before the save.
    std::function<void(RegistryWindow&)> antesDeGravar;
    // Asked after the user confirmed a deletion: false refuses it (the hook
    // says why); empty: every row may go.
    std::function<bool(RegistryWindow&)> podeExcluir;
    // Checks of its own after the required fields, the values still in the
    // edits: false refuses the save (the hook says why and focuses).
    std::function<bool(RegistryWindow&)> podeGravar;
    // A registry kept elsewhere than in the database (a file): how its rows
    // are read (instead of reopening the dataset), and how the posted row and
    // a deletion are written. Empty: the dataset's own, in one transaction
    // on the main connection.
    std::function<void(RegistryWindow&)> abrir;
    std::function<Gravacao(RegistryWindow&)> gravar;
    std::function<Gravacao(RegistryWindow&)> excluir;
    // After the fields show the current row (browse and edit alike).
    std::function<void(RegistryWindow&)> aoCarregar;
    // A double click on the grid while browsing; empty: "Alterar".
    std::function<void(RegistryWindow&)> duploClique;
    // The fields sit on a page of this caption; empty: under the grid.
    QString pagina;
    // "Confirmar" while browsing closes the window with the OK result (a
    // registry opened to pick its current row).
    bool confirmarNavegandoAceita = false;
    // The field focused by "Incluir" and "Alterar"; empty: the first one.
    QString foco;
    LegendasBotoes botoes;
    MensagensRegistro mensagens;
    AposGravar aposGravar = AposGravar::Atualizar;

    // How many label and field pairs side by side (a registry of many fields).
    int colunasCampos = 1;
    // Fields and list on two pages (above); none: the grid above the fields.
    std::optional<PaginasRegistro> paginas;
    // Arrows that move to the first, previous, next and last row.
    bool setas = false;
    // "Cancelar" is a button of its own (`BTNCANCEL`), enabled while
    // editing; "Fechar" then only closes.
    bool cancelarSeparado = false;
    // "Excluir" asks before deleting.
    bool perguntarExclusao = true;
    // Runs when the window is shown, before the rows are read.
    std::function<void(RegistryWindow&)> aoMostrar;
    // Adds the registry's own buttons to the button row, before "Confirmar".
    std::function<void(RegistryWindow&, QBoxLayout& botoes)> botoesProprios;
    // Buttons of its own after "Excluir" (an automatic fill).
    std::vector<BotaoRegistro> botoesRegistro;
};

// The one window of the registries: a grid of the rows above the fields of
// the current row, and "Incluir", "Alterar", "Excluir", "Confirmar", "Fechar".
// It owns the browse and edit states (`Desabilita`/`Abilita`), the checks of
// the required fields, the transaction and the messages; a registry only
// declares itself, with hooks for the few rules of its own.
//
// Browse: the fields show the grid's current row; a double click on the grid
// is "Alterar". Edit (after "Incluir"/"Alterar"): the grid is disabled and
// "Fechar" reads "Cancelar", which drops the edit and rolls back. "Confirmar"
// checks the required fields in order ("Atenção", warning, the focus on the
// field), saves all pending changes in one transaction and goes back to
// browsing; a refusal rolls back, shows "Erro ao Gravar o Registro!" ("Erro")
// and keeps the edits in the fields.
class RegistryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RegistryWindow(DeclaracaoRegistro declaracao, QWidget* parent = nullptr);
    ~RegistryWindow() override;

    const DeclaracaoRegistro& declaracao() const { return m_declaracao; }
    platform::ClientDataSet& dataSet() const { return *m_ds; }
    bool editando() const { return m_editando; }
    bool inserindo() const;

    QLabel* PnTitulo() const { return m_titulo; }
    GradeRegistro* DBGrid1() const { return m_grade; }
    QPushButton* BtnIncluir() const { return m_btnIncluir; }
    QPushButton* BtnAlterar() const { return m_btnAlterar; }
    QPushButton* BtnExcluir() const { return m_btnExcluir; }
    QPushButton* BtnConfirma() const { return m_btnConfirma; }
    QPushButton* BtnFechar() const { return m_btnFechar; }
    // With `cancelarSeparado`.
    QPushButton* BtnCancelar() const { return m_btnCancelar; }
    // With `paginas`: the pages, the search edit and field, the count line.
    QTabWidget* Paginas() const { return m_paginas; }
    QLineEdit* EdPesquisa() const { return m_pesquisa; }
    QComboBox* CbCampoPesquisa() const { return m_campoPesquisa; }
    QLabel* LbRegistros() const { return m_registros; }
    // With `setas`: first, prior, next, last.
    void mover(int comando);
    // Reads the rows again (a registry's own import).
    void recarregar();
    // A button of `botoesRegistro`, by its name.
    QPushButton* botaoRegistro(const QString& nome) const;
    // With tabbed fields: the tabs.
    QTabWidget* AbasCampos() const { return m_abasCampos; }
    // Leaves editing, dropping the row being edited (as "Fechar" does).
    void descartarEdicao();

    // The edit of a field (a QLineEdit or QComboBox; the code kind's edit).
    QWidget* editor(const QString& campo) const;
    CampoPesquisa* campoPesquisa(const QString& campo) const;
    // The field's text as typed (a list's stored value); sets it as if typed.
    QString texto(const QString& campo) const;
    void setTexto(const QString& campo, const QString& texto);
    // What leaving the field does (focus out calls it too).
    void sair(const QString& campo);
    // Controls of a registry's own, above the grid or under the fields.
    void inserirAcimaDaGrade(QWidget* widget);
    void inserirAbaixoDosCampos(QWidget* widget);
    // Shows or hides the fields (with whatever sits under them).
    void setCamposVisiveis(bool visiveis);
    bool camposVisiveis() const;
    // Reads the rows again (as after a save), the same row current.
    void reler();
    // Focuses the field's edit (empty: the first field).
    void focar(const QString& campo);

    // The buttons' actions.
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void BtnConfirmaClick();
    void BtnFecharClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Editor;

    void montar();
    void limitarTamanhos();
    QWidget* criarEditor(const CampoRegistro& campo, Editor& editor);
    void estadoNavegacao();
    void estadoEdicao();
    void carregarCampos();
    // Widgets into the record; false (message shown) when a value cannot be read.
    bool gravarCampos(const std::map<const Editor*, QDate>& datas);
    void pesquisar();
    void contarRegistros();
    void erroComMotivo(const QString& prefixo, const QString& mensagem);
    const Editor* editorDe(const QString& campo) const;

    DeclaracaoRegistro m_declaracao;
    std::unique_ptr<platform::ClientDataSet> m_proprio;
    platform::ClientDataSet* m_ds = nullptr;
    platform::ui::DataSource* m_fonte = nullptr;
    int m_ouvinte = 0;
    bool m_editando = false;
    bool m_carregando = false;
    std::vector<std::unique_ptr<Editor>> m_editores;

    QVBoxLayout* m_layout = nullptr;
    QVBoxLayout* m_campos = nullptr;
    QWidget* m_painelCampos = nullptr;
    QLabel* m_titulo = nullptr;
    GradeRegistro* m_grade = nullptr;
    QPushButton* m_btnIncluir = nullptr;
    QPushButton* m_btnAlterar = nullptr;
    QPushButton* m_btnExcluir = nullptr;
    QPushButton* m_btnConfirma = nullptr;
    QPushButton* m_btnFechar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QTabWidget* m_paginas = nullptr;
    QLineEdit* m_pesquisa = nullptr;
    QComboBox* m_campoPesquisa = nullptr;
    QLabel* m_registros = nullptr;
    QTabWidget* m_abasCampos = nullptr;
    std::vector<std::pair<QPushButton*, bool>> m_botoesRegistro;
};

} // namespace app
