/*
 * Two modal range dialogs that collect contract bounds, and also procurement bounds in the second,
 * for the statement reports. SelecaoBase builds the shared frame: banner, form, the two contract
 * edits and the close and confirm buttons. Each subclass adds its rows through linha and then
 * calls fechaFormulario, which lays out the buttons and wires the contract lookups, so the lookup
 * buttons must exist before that call. escolha turns the edits into a map keyed by the selecao
 * names. registraSelecaoContratos registers one mostra instantiation per dialog, and each runs the
 * dialog and copies the map out only when the user confirms.
 */
#include "statements/ui/USelecaoContratos.h"

#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/PesqLicita.h"
#include "statements/ui/DialogosSelecao.h"
#include "statements/ui/uPesqContratos.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace statements {

// Set by each dialog's constructor and reset to nullptr by a lambda on destroyed, so they point at
// a live dialog or at nothing.
TFSelecaoContrato* FSelecaoContrato = nullptr;
TFSelecaoLicitacao* FSelecaoLicitacao = nullptr;

namespace {

QLineEdit* edit(QWidget* parent, const QString& nome, const QString& mascara)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    // An empty mask leaves the edit free-form; the procurement edits and every edit of the
    // procurement dialog pass an empty mask.
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    return e;
}

// An edit counts as filled when anything was typed in it (the contract
// edits' empty text holds only the mask's separator).
QString valorFaixa(const QLineEdit* e)
{
    const QString texto = e->text();
    // With mask "9999/99;_" an untouched edit's text() is just "/", which has no letter or digit,
    // so it maps to an empty QString; "0012/24" is returned unchanged.
    for (QChar c : texto)
        if (c.isLetterOrNumber())
            return texto;
    return QString();
}

} // namespace

SelecaoBase::SelecaoBase(QWidget* parent, const QString& titulo, const QString& mascaraContrato) : QDialog(parent)
{
    setWindowTitle(titulo);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    m_layout = new QVBoxLayout(this);
    auto* banner = new QLabel(titulo, this);
    banner->setObjectName(QStringLiteral("Banner"));
    QFont f = banner->font();
    f.setBold(true);
    // Scales whatever point size the platform font has by 1.2, e.g. 9pt becomes 10.8pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    banner->setFont(f);
    banner->setAlignment(Qt::AlignCenter);
    banner->setFrameShape(QFrame::Panel);
    banner->setFrameShadow(QFrame::Raised);
    banner->setMargin(6);
    m_layout->addWidget(banner);
    m_form = new QFormLayout;
    m_layout->addLayout(m_form);
    m_edContratoDe = edit(this, QStringLiteral("EdContratoDe"), mascaraContrato);
    m_edContratoAte = edit(this, QStringLiteral("EdContratoAte"), mascaraContrato);
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("RzBitBtn3"));
    // Without auto-default, Enter pressed in an edit does not fire Fechar or Confirmar.
    m_btnFechar->setAutoDefault(false);
    m_btnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    m_btnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    m_btnConfirma->setAutoDefault(false);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnConfirma, &QPushButton::clicked, this, &QDialog::accept);
}

QToolButton* SelecaoBase::linha(const QString& rotulo, QLineEdit* e, const QString& dica, const QString& nomeBotao)
{
    auto* row = new QHBoxLayout;
    row->addWidget(e, 1);
    auto* botao = new QToolButton(this);
    botao->setObjectName(nomeBotao);
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(dica);
    row->addWidget(botao);
    // The caption goes in the form's label column and the edit plus its "..." button share the
    // field column, the edit taking the stretch.
    m_form->addRow(rotulo, row);
    return botao;
}

void SelecaoBase::fechaFormulario()
{
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnFechar);
    botoes->addWidget(m_btnConfirma);
    m_layout->addLayout(botoes);
    // Reads m_btnContratosDe and m_btnContratosAte, which start as nullptr in the header, so
    // subclasses assign them with linha before calling this.
    for (auto [botao, e] : {std::pair{m_btnContratosDe, m_edContratoDe}, std::pair{m_btnContratosAte, m_edContratoAte}})
        connect(botao, &QToolButton::clicked, this, [this, e = e] {
            try {
                consultaContrato(e);
            } catch (...) {
                app::handleApplicationException(this, std::current_exception());
            }
        });
}

void SelecaoBase::consultaContrato(QLineEdit* e)
{
    auto* pesquisa = new TfrmPesqContratos(this);
    // Marks the search as opened from these dialogs, and its supplier criterion is cleared before
    // it is shown.
    pesquisa->FORM_ORIGEM = QStringLiteral("SELECAOCONTRATO");
    pesquisa->Defor()->clear();
    if (pesquisa->exec() == QDialog::Accepted)
        e->setText(pesquisa->codigoEscolhido());
    delete pesquisa;
    // The search is deleted explicitly after exec, and focus returns to the edit it filled.
    e->setFocus();
}

void SelecaoBase::consultaLicitacao(QLineEdit* e)
{
    auto* pesquisa = new app::TFrmPesqLicita(this);
    // PROCLIC is copied only when the search was confirmed with a record; confirming with no
    // record clears the edit, and cancelling leaves it as it was.
    if (pesquisa->exec() == QDialog::Accepted && pesquisa->temRegistro())
        e->setText(pesquisa->Query1().fieldByName(QStringLiteral("PROCLIC")).asString());
    else if (pesquisa->result() == QDialog::Accepted)
        e->clear();
    delete pesquisa;
    e->setFocus();
}

TFSelecaoContrato::TFSelecaoContrato(QWidget* parent)
    : SelecaoBase(parent, QStringLiteral("Definições de Contratos para os Relatórios"), QStringLiteral("9999/99;_"))
{
    setObjectName(QStringLiteral("FSelecaoContrato"));
    FSelecaoContrato = this;
    const QString dica = QStringLiteral("Consulta tabela de contratos");
    m_btnContratosDe = linha(QStringLiteral("Contrato de "), m_edContratoDe, dica, QStringLiteral("btnContratosDe"));
    m_btnContratosAte =
        linha(QStringLiteral("Contrato Até "), m_edContratoAte, dica, QStringLiteral("btnContratosAte"));
    auto* opcoes = new QGroupBox(QStringLiteral(" Opções de Emissão "), this);
    auto* lo = new QVBoxLayout(opcoes);
    // Both radio buttons share the group box as parent, so checking one unchecks the other;
    // Normativa starts checked.
    m_rdNormativa = new QRadioButton(QStringLiteral("Normativa 35/2011"), opcoes);
    m_rdNormativa->setObjectName(QStringLiteral("RdNormativa"));
    m_rdNormativa->setChecked(true);
    m_rdVigencia = new QRadioButton(QStringLiteral("Com Vigência Ultrapassando o Exercício Financeiro"), opcoes);
    m_rdVigencia->setObjectName(QStringLiteral("RdVigencia"));
    lo->addWidget(m_rdNormativa);
    lo->addWidget(m_rdVigencia);
    m_layout->addWidget(opcoes);
    fechaFormulario();
    // The lambda has no context object, so it runs on whatever thread destroys the dialog and
    // resets the global.
    connect(this, &QObject::destroyed, [] { FSelecaoContrato = nullptr; });
}

QVariantMap TFSelecaoContrato::escolha() const
{
    return {{QString::fromLatin1(selecao::ContratoDe), valorFaixa(m_edContratoDe)},
            {QString::fromLatin1(selecao::ContratoAte), valorFaixa(m_edContratoAte)},
            {QString::fromLatin1(selecao::Vigencia), m_rdVigencia->isChecked()}};
}

TFSelecaoLicitacao::TFSelecaoLicitacao(QWidget* parent)
    : SelecaoBase(parent, QStringLiteral("Definições de Licitações para os Relatórios"), QString())
{
    setObjectName(QStringLiteral("FSelecaoLicitacao"));
    FSelecaoLicitacao = this;
    m_edLicitacaoDe = edit(this, QStringLiteral("EdLicitacaoDe"), QString());
    m_edLicitacaoAte = edit(this, QStringLiteral("EdLicitacaoAte"), QString());
    const QString dicaLic = QStringLiteral("Consulta tabela de licitação");
    m_btnLicitacaoDe =
        linha(QStringLiteral("Licitação de "), m_edLicitacaoDe, dicaLic, QStringLiteral("btnLicitacaoDe"));
    m_btnLicitacaoAte =
        linha(QStringLiteral("Licitação Até "), m_edLicitacaoAte, dicaLic, QStringLiteral("btnLicitacaoAte"));
    const QString dica = QStringLiteral("Consulta tabela de contratos");
    m_btnContratosDe = linha(QStringLiteral("Contrato de "), m_edContratoDe, dica, QStringLiteral("btnContratosDe"));
    m_btnContratosAte =
        linha(QStringLiteral("Contrato Até "), m_edContratoAte, dica, QStringLiteral("btnContratosAte"));
    fechaFormulario();
    // Procurement lookups are wired here rather than in fechaFormulario, which handles only the
    // contract buttons.
    for (auto [botao, e] :
         {std::pair{m_btnLicitacaoDe, m_edLicitacaoDe}, std::pair{m_btnLicitacaoAte, m_edLicitacaoAte}})
        connect(botao, &QToolButton::clicked, this, [this, e = e] {
            try {
                consultaLicitacao(e);
            } catch (...) {
                app::handleApplicationException(this, std::current_exception());
            }
        });
    connect(this, &QObject::destroyed, [] { FSelecaoLicitacao = nullptr; });
}

QVariantMap TFSelecaoLicitacao::escolha() const
{
    return {{QString::fromLatin1(selecao::ContratoDe), valorFaixa(m_edContratoDe)},
            {QString::fromLatin1(selecao::ContratoAte), valorFaixa(m_edContratoAte)},
            {QString::fromLatin1(selecao::LicitacaoDe), valorFaixa(m_edLicitacaoDe)},
            {QString::fromLatin1(selecao::LicitacaoAte), valorFaixa(m_edLicitacaoAte)}};
}

namespace {

// The dialog lives on the stack with hub as parent; on cancel, escolha is left untouched and false
// is returned.
template <typename Dialogo>
bool mostra(QWidget* hub, QVariantMap& escolha)
{
    Dialogo dialogo(hub);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    escolha = dialogo.escolha();
    return true;
}

} // namespace

void registraSelecaoContratos()
{
    // The key under which each dialog is registered is its class name constant from selecao.
    registraDialogoSelecao(QString::fromLatin1(selecao::Contrato), &mostra<TFSelecaoContrato>);
    registraDialogoSelecao(QString::fromLatin1(selecao::Licitacao), &mostra<TFSelecaoLicitacao>);
}

} // namespace statements
