/*
 * A fixed-size modal dialog for the budget follow-up, with a reference date, a unit code and an
 * entity filter taken from FiltroEntidade. The unit's "..." button opens TFrmLocalizadespesa over
 * the unit listing and builds the code from the chosen row. Print gathers every control into an
 * EntradaAcompanhamento through entrada and runs executaAcompanhamento against the data module's
 * provider. When that returns something to print, it goes through imprimeAcompanhamento with the
 * hub's context. The dialog stays open afterwards, and both buttons' work runs inside protegido.
 */
#include "statements/ui/TFrmAcompOrc.h"

#include "app/BaseDados.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/FieldNavigation.h"
#include "app/ui/UAguardeVista.h"
#include "components/ui/EDateEd.h"
#include "platform/Errors.h"
#include "platform/ui/MessageDialogs.h"
#include "statements/StatementRegistry.h"
#include "statements/ui/FiltroEntidade.h"
#include "statements/ui/LocalizaDespesa.h"
#include "statements/ui/UAnexos.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace statements {

TFrmAcompOrc::TFrmAcompOrc(QWidget* parent, const ContextoImpressao& hub, app::ShowReport show)
    : QDialog(parent), m_hub(hub), m_show(std::move(show))
{
    setObjectName(QStringLiteral("FrmAcompOrc"));
    setWindowTitle(QStringLiteral("Acompanhamento Orçamentário"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    montaTela();
    // The size is fixed to the hint of the finished layout, so montaTela must run first.
    setFixedSize(sizeHint());
}

TFrmAcompOrc::~TFrmAcompOrc() = default;

void TFrmAcompOrc::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Data de Referência"), this), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Unidade"), this), 0, 1);
    m_dataref = new components::TEvDateEdit(this);
    m_dataref->setObjectName(QStringLiteral("dataref"));
    m_dataref->setShowButton(true);
    m_dataref->setFixedWidth(110);
    campos->addWidget(m_dataref, 1, 0);
    auto* unidade = new QHBoxLayout;
    m_editLocal = new QLineEdit(this);
    m_editLocal->setObjectName(QStringLiteral("Editlocal"));
    // The edit's mask becomes "0000000;_": seven optional digits.
    m_editLocal->setInputMask(mascaraEdicao(QStringLiteral("9999999;1;_")));
    m_editLocal->setFixedWidth(80);
    m_btnPesqSubUni = new QToolButton(this);
    m_btnPesqSubUni->setObjectName(QStringLiteral("btnpesqsubuni"));
    m_btnPesqSubUni->setText(QStringLiteral("..."));
    m_btnPesqSubUni->setToolTip(QStringLiteral("Consulta tabela de Unidade/SubUnidade"));
    unidade->addWidget(m_editLocal);
    unidade->addWidget(m_btnPesqSubUni);
    unidade->addStretch(1);
    campos->addLayout(unidade, 1, 1);
    campos->setColumnStretch(1, 1);
    raiz->addLayout(campos);

    m_filtro = new FiltroEntidade(this, QStringLiteral("  Escolha o Tipo de Filtro para Entidade   "),
                                  QStringLiteral("SpeedButton4"));
    // The filter's option group and its two panels go into this dialog's layout in that order.
    raiz->addWidget(m_filtro->REntidade());
    raiz->addWidget(m_filtro->PAINELEMPRESA());
    raiz->addWidget(m_filtro->PAINELGRUPO());

    auto* botoes = new QHBoxLayout;
    m_btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    m_btnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    m_btnImprimir->setAutoDefault(false);
    m_btnCancel = new QPushButton(QStringLiteral("&Cancela"), this);
    m_btnCancel->setObjectName(QStringLiteral("btncancel"));
    m_btnCancel->setAutoDefault(false);
    botoes->addStretch(1);
    botoes->addWidget(m_btnImprimir);
    botoes->addWidget(m_btnCancel);
    raiz->addLayout(botoes);
    setMinimumWidth(470);

    connect(m_btnPesqSubUni, &QToolButton::clicked, this, [this] { protegido([this] { btnpesqsubuniClick(); }); });
    // BtnImprimirClick wraps its own body in protegido, unlike the lookup button's slot, which is
    // wrapped here.
    connect(m_btnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter and Down to the next control, Up to the previous.
    app::navegarComTeclas(m_editLocal);
}

void TFrmAcompOrc::protegido(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        app::handleApplicationException(this, std::current_exception());
    }
}

void TFrmAcompOrc::btnpesqsubuniClick()
{
    // A thrown error reaches the application handler through protegido.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    TFrmLocalizadespesa localiza(this);
    // Tag picks the classification kind that the lookup's typed searches use; the command text
    // ListagemUnidades becomes its first listing at the first show.
    localiza.Tag = 3;
    localiza.setMascara(mascaraUnidade(app::DM->provider()));
    localiza.CdsLocaliza().setCommandText(QString::fromLatin1(ListagemUnidades));
    if (localiza.exec() != QDialog::Accepted)
        return;
    // The row is read while localiza is still alive; its destructor closes this data set when the
    // method returns.
    platform::ClientDataSet& linha = localiza.CdsLocaliza();
    if (!linha.isActive() || linha.isEmpty())
        return;
    // The unit's code as the allocations are compared with it: power, organ
    // and unit digits.
    m_editLocal->setText(linha.fieldByName(QStringLiteral("PODER")).asString().trimmed() +
                         linha.fieldByName(QStringLiteral("ORGAO")).asString().trimmed() +
                         linha.fieldByName(QStringLiteral("CODUNI")).asString().trimmed());
}

EntradaAcompanhamento TFrmAcompOrc::entrada() const
{
    EntradaAcompanhamento e;
    e.data = m_dataref->DateValue();
    // The mask's '_' blanks come off the ends, so a partly typed "12_____" is sent as "12".
    e.unidade = textoSemBrancos(*m_editLocal);
    e.opcao = m_filtro->escolhida();
    e.empresa = m_filtro->editempresa()->text();
    e.grupo = m_filtro->edgrupo()->text();
    e.nomeGrupo = m_filtro->LBLGRUPO()->text();
    return e;
}

void TFrmAcompOrc::BtnImprimirClick()
{
    protegido([this] {
        if (!app::DM)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        ServicosDM servicos;
        const ResultadoAcompanhamento r =
            executaAcompanhamento(app::DM->provider(), entrada(), servicos, platform::ui::messageService());
        // A refusal on the date puts the focus back on it.
        if (r.recusa == RecusaAcompanhamento::Data)
            m_dataref->setFocus();
        // Any result without a print ends here, and a print never closes the dialog.
        if (!r.impressao)
            return;
        imprimeAcompanhamento(*r.impressao, m_hub, m_show);
    });
}

void Acompanhamento_Orcamentario(const ContextoImpressao& contexto, StatementHost& host)
{
    // The hub's wait window makes way for the dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<app::TfrmAguardeVista*>(w))
            w->hide();
    // The dialog is modal over FrmAnexos and exec blocks until it closes; the wait window hidden
    // above is not shown again here.
    TFrmAcompOrc FrmAcompOrc(FrmAnexos, contexto, host.showReport());
    FrmAcompOrc.exec();
}

} // namespace statements
