/*
 * A modal dialog that edits the stored generation options: one combo with three values and six
 * check boxes. Each non-spontaneous show centres the dialog and loads the stored options into the
 * widgets with mostrar. Ok turns the widgets into an OpcoesGeracao with opcoes, saves it and
 * closes only if the save succeeds. executar keeps the instance in FrmOpcoes for as long as it
 * runs. Any load or save failure goes to the application's exception window.
 */
#include "generation/ui/UOpcoes.h"

#include "app/BaseDados.h"
#include "app/ui/uAppExceptionWindow.h"
#include "components/ui/ECkBox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace generation {

// Set only while executar runs the dialog; null at every other time.
TFrmOpcoes* FrmOpcoes = nullptr;

namespace {

components::TEvCheckBox* checkBox(const QString& caption, const QString& name, QWidget* parent)
{
    auto* box = new components::TEvCheckBox(parent);
    box->setObjectName(name);
    box->setCaption(caption);
    return box;
}

// The failure reaches the user as every unhandled failure does: the
// application's exception box.
void reportFailure(QObject* sender)
{
    // Must be called inside a catch block, because std::current_exception is empty anywhere else.
    app::verificaAppException();
    app::frmAppException->AppException(sender, std::current_exception());
}

} // namespace

// Keeps a reference to the connection, so the connection must outlive the dialog.
TFrmOpcoes::TFrmOpcoes(app::MainConnection& conexao, QWidget* parent) : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FrmOpcoes"));
    setWindowTitle(QStringLiteral("Opções"));

    auto* label = new QLabel(QStringLiteral("Descrição das Fichas Extras"), this);
    CbTCEQV_EXTRA = new QComboBox(this);
    CbTCEQV_EXTRA->setObjectName(QStringLiteral("CbTCEQV_EXTRA"));
    // Each item carries the value stored in TCEQV_EXTRA.
    CbTCEQV_EXTRA->addItem(QStringLiteral("PELO DESDOBRAMENTO DO SUBTIPO"), QStringLiteral("0"));
    CbTCEQV_EXTRA->addItem(QStringLiteral("PELO HISTORICO (FORMA ANTIGA)"), QStringLiteral("1"));
    CbTCEQV_EXTRA->addItem(QStringLiteral("PELA DESCRIÇÃO"), QStringLiteral("2"));
    label->setBuddy(CbTCEQV_EXTRA);

    CkTCEQV_ZIPAR = checkBox(QStringLiteral("Zipar Arquivos Gerados "), QStringLiteral("CkTCEQV_ZIPAR"), this);
    CkTCEQV_PLANOCONTA =
        checkBox(QStringLiteral("Gerar Arquivos do Plano de Contas"), QStringLiteral("CkTCEQV_PLANOCONTA"), this);
    CkTCEQV_DOTACAO = checkBox(QStringLiteral("Preservar Dotação Antiga"), QStringLiteral("CkTCEQV_DOTACAO"), this);
    CkTCEQV_REGAOC = checkBox(QStringLiteral("Faz Registro 93 da AOC (Marcar somente p/ Prefeitura)"),
                              QStringLiteral("CkTCEQV_REGAOC"), this);
    CkTCEQV_LICITACAO =
        checkBox(QStringLiteral("Gerar Arquivos da Licitação"), QStringLiteral("CkTCEQV_LICITACAO"), this);
    CkTCEQV_FORNCONTRATO = checkBox(QStringLiteral("Validar Códigos dos Fornecedores no Contrato"),
                                    QStringLiteral("CkTCEQV_FORNCONTRATO"), this);

    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // Enter presses Ok.
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnOk, &QPushButton::clicked, this, &TFrmOpcoes::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmOpcoes::BtnCancelClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(CbTCEQV_EXTRA);
    layout->addSpacing(6);
    for (components::TEvCheckBox* box : {CkTCEQV_ZIPAR, CkTCEQV_PLANOCONTA, CkTCEQV_DOTACAO, CkTCEQV_REGAOC,
                                         CkTCEQV_LICITACAO, CkTCEQV_FORNCONTRATO})
        layout->addWidget(box);
    layout->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    // A fixed dialog border: the size the contents ask for, no resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Removes the context-help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TFrmOpcoes::executar(app::MainConnection& conexao, QWidget* parent)
{
    // exec blocks until Ok or Cancel; after that the dialog is deleted and the global is cleared.
    FrmOpcoes = new TFrmOpcoes(conexao, parent);
    FrmOpcoes->exec();
    delete FrmOpcoes;
    FrmOpcoes = nullptr;
}

OpcoesGeracao TFrmOpcoes::opcoes() const
{
    OpcoesGeracao o;
    // Reads the item data, not the index. "2" gives 2, while a missing item (an empty string) or
    // text that is not a number gives 0, and max turns a negative value into 0.
    o.descricaoExtra = std::max(0, CbTCEQV_EXTRA->currentData().toString().toInt());
    o.zipar = CkTCEQV_ZIPAR->Checked();
    o.planoConta = CkTCEQV_PLANOCONTA->Checked();
    o.dotacao = CkTCEQV_DOTACAO->Checked();
    o.regAoc = CkTCEQV_REGAOC->Checked();
    o.licitacao = CkTCEQV_LICITACAO->Checked();
    o.fornContrato = CkTCEQV_FORNCONTRATO->Checked();
    return o;
}

void TFrmOpcoes::mostrar(const OpcoesGeracao& o)
{
    // Uses the value directly as an index, which matches because each item's data equals its
    // position (0, 1, 2).
    CbTCEQV_EXTRA->setCurrentIndex(o.descricaoExtra);
    CkTCEQV_ZIPAR->setChecked(o.zipar);
    CkTCEQV_PLANOCONTA->setChecked(o.planoConta);
    CkTCEQV_DOTACAO->setChecked(o.dotacao);
    CkTCEQV_REGAOC->setChecked(o.regAoc);
    CkTCEQV_LICITACAO->setChecked(o.licitacao);
    CkTCEQV_FORNCONTRATO->setChecked(o.fornContrato);
}

void TFrmOpcoes::FormShow()
{
    try {
        // If loading fails, the widgets keep their initial state.
        mostrar(lerOpcoesGeracao(m_conexao.connection()));
    } catch (...) {
        reportFailure(this);
    }
}

void TFrmOpcoes::BtnOkClick()
{
    try {
        // If saving throws, the failure is reported and the function returns before accept, so the
        // dialog stays open.
        gravarOpcoesGeracao(m_conexao.connection(), opcoes());
    } catch (...) {
        reportFailure(this);
        return;
    }
    accept();
}

void TFrmOpcoes::BtnCancelClick()
{
    reject();
}

void TFrmOpcoes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; they
    // neither move the dialog nor reload it, so values being edited survive.
    if (event->spontaneous())
        return;
    // Centred on the screen (that of the window that opened it).
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    // Loads the options after the dialog is centred, on every non-spontaneous show.
    FormShow();
}

} // namespace generation
