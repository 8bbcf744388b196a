/*
 * Lists the inexigibility commitments of a chosen entity and month, shows the current row in a
 * panel of read-only fields, and lets the user attach a licitation picked in a search dialog.
 * Choosing both filters opens the list; Alterar or a double-click enables the panel and puts the
 * row in edit; the search button writes the chosen licitation into the current row through
 * vincularLicitacao; Confirmar saves through gravarGrade and returns to the same commitment. A
 * listener on m_cds refreshes the panel on every data-set event, which keeps the panel in step
 * with the grid. Any filter change turns editing off again.
 */
#include "configuration/ui/UCompletarLicitacao.h"

#include "app/BaseDados.h"
#include "app/ui/PesqLicita.h"
#include "configuration/Entidades.h"
#include "configuration/LicitacaoEmpenho.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/DialogRunner.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/GravarGrade.h"
#include "configuration/ui/JanelaGrade.h"
#include "platform/text/Currency.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace configuration::ui {

using app::ColunaGrade;
using app::Paleta;
using platform::MessageButton;
using platform::MessageType;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

// Every column is read-only; the grid only lists, and changes come through the licitation search.
std::vector<ColunaGrade> colunas()
{
    return {colunaLeitura("NEMPG", "Nº Empenho", 80),
            colunaLeitura("DATAE", "Data", 80),
            colunaLeitura("TPEM", "Tipo", 40),
            colunaLeitura("PROCLIC", "Proc. Licit.", 90),
            colunaLeitura("VADEM", "Valor", 100, kValor),
            colunaLeitura("LICIT", "Modalidade", 170),
            colunaLeitura("NUMLIC", "Nº Licitação", 80),
            colunaLeitura("NUMLICMOD", "Nº Modalidade", 90),
            colunaLeitura("FUNDLEGAL", "Fundamento Legal", 190)};
}

// A field of the panel: shown, never typed into (the process comes from the
// search, the commitment's own data stays as the commitment was made).
QLineEdit* campo(QWidget* dono, const char* nome, int largura)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    return e;
}

QString texto(const platform::ClientDataSet& ds, const char* nome)
{
    // Reads a field of the current row as text.
    return ds.fieldByName(QString::fromLatin1(nome)).asString();
}

} // namespace

TFrmCompletarLicitacao::TFrmCompletarLicitacao(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCompletarLicitacao"));
    const QString titulo = QStringLiteral("Configuração de Licitação Relacionada no Empenho - ( Inexigibilidade )");
    setWindowTitle(titulo);

    m_comboEntidade = new QComboBox(this);
    m_comboEntidade->setObjectName(QStringLiteral("ComboTipoENT"));
    m_comboEntidade->setMinimumWidth(420);
    m_comboMes = new QComboBox(this);
    m_comboMes->setObjectName(QStringLiteral("ComboMes"));
    m_comboMes->setMinimumWidth(160);

    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->configurar(&m_cds, colunas(), Paleta::SoSelecionada, false);

    m_painel = new QGroupBox(this);
    m_painel->setObjectName(QStringLiteral("PainelDados"));
    m_tipo = campo(m_painel, "edTipo", 40);
    m_numero = campo(m_painel, "edNumero", 90);
    m_data = campo(m_painel, "edData", 90);
    m_valor = campo(m_painel, "edValor", 120);
    m_valor->setAlignment(Qt::AlignRight);
    m_procLic = campo(m_painel, "edProcLic", 90);
    m_pesquisa = new QToolButton(m_painel);
    m_pesquisa->setObjectName(QStringLiteral("sbPesq_Licitacao"));
    m_pesquisa->setText(QStringLiteral("..."));
    m_pesquisa->setToolTip(QStringLiteral("Consulta tabela de licitações"));
    m_pesquisa->setCursor(Qt::PointingHandCursor);
    auto* dados = new QGridLayout(m_painel);
    // The five labels go on row 0 and their fields on row 1, columns 0 to 4; the search button
    // then takes column 5 of row 1, and column 6 stretches so the fields stay packed to the left.
    const std::pair<const char*, QLineEdit*> rotulos[] = {{"Tipo", m_tipo},
                                                          {"Número do Empenho", m_numero},
                                                          {"Data de Emissão", m_data},
                                                          {"Valor do Empenho", m_valor},
                                                          {"Nº Proc. Licit.", m_procLic}};
    int coluna = 0;
    for (const auto& [rotulo, edit] : rotulos) {
        dados->addWidget(new QLabel(QString::fromUtf8(rotulo), m_painel), 0, coluna);
        dados->addWidget(edit, 1, coluna);
        ++coluna;
    }
    dados->addWidget(m_pesquisa, 1, coluna++);
    dados->setColumnStretch(coluna, 1);

    m_btnAlterar = botaoJanela(QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"), this);
    m_btnConfirma = botaoJanela(QStringLiteral("BtnConfirma"), QStringLiteral("&Confirmar"), this);
    m_btnFechar = botaoJanela(QStringLiteral("BtnFechar"), QStringLiteral("&Fechar"), this);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    filtro->addWidget(m_comboEntidade);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(QStringLiteral("Mês"), this));
    filtro->addWidget(m_comboMes);
    filtro->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tituloJanela(titulo, this));
    layout->addLayout(filtro);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_painel);
    layout->addLayout(linhaBotoes({m_btnAlterar}, {m_btnConfirma, m_btnFechar}));
    resize(1000, 560);

    // The panel and Confirmar start disabled until Alterar.
    editando(false);
    // The lambda ignores the event kind, so every event refreshes the panel; the handle is kept so
    // the destructor can remove the listener.
    m_ouvinte = m_cds.addListener([this](platform::DataSetEvent) { mostrarLinha(); });
    // Both combos share one handler, so changing either one reloads the list.
    connect(m_comboEntidade, &QComboBox::currentIndexChanged, this, &TFrmCompletarLicitacao::ComboTipoENTChange);
    connect(m_comboMes, &QComboBox::currentIndexChanged, this, &TFrmCompletarLicitacao::ComboTipoENTChange);
    connect(m_grade, &app::GradeRegistro::duploClique, this, &TFrmCompletarLicitacao::BtnAlterarClick);
    connect(m_btnAlterar, &QPushButton::clicked, this, &TFrmCompletarLicitacao::BtnAlterarClick);
    connect(m_pesquisa, &QToolButton::clicked, this, &TFrmCompletarLicitacao::sbPesq_LicitacaoClick);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmCompletarLicitacao::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrmCompletarLicitacao::~TFrmCompletarLicitacao()
{
    // The listener goes first so no panel refresh runs during teardown; then the grid, a child
    // deleted after the members, is detached from m_cds.
    m_cds.removeListener(m_ouvinte);
    m_grade->soltar();
}

void TFrmCompletarLicitacao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_comboEntidade->count() > 0)
        return;
    // No entity is chosen, the first month is shown: nothing is listed until
    // one of the lists changes.
    preencherEntidades(m_comboEntidade);
    // The blocker covers only the month combo and lasts to the end of the function, so selecting
    // index 0 here does not call ComboTipoENTChange.
    const QSignalBlocker quieto(m_comboMes);
    preencherMeses(m_comboMes, mesesMaiusculos());
    m_comboMes->setCurrentIndex(0);
}

void TFrmCompletarLicitacao::ComboTipoENTChange()
{
    // Editing is switched off before the filters are read; without both an entity and a month the
    // set is closed and the grid shows nothing.
    editando(false);
    const std::optional<int> empresa = entidadeEscolhida(m_comboEntidade);
    const std::optional<int> mes = mesEscolhido(m_comboMes);
    if (!empresa || !mes) {
        m_cds.close();
        return;
    }
    abrirEmpenhosInexigibilidade(m_cds, app::DM->provider(), *empresa, *mes);
}

void TFrmCompletarLicitacao::BtnAlterarClick()
{
    // A closed or empty list gets a warning instead of edit mode.
    if (!m_cds.isActive() || m_cds.isEmpty()) {
        platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"),
                                 QStringLiteral("Não há Registros para Alterar!"), MessageButton::Ok);
        return;
    }
    editando(true);
    // edit is called only from Browse, so a second Alterar while the row is already in edit does
    // not call it again.
    if (m_cds.state() == platform::DataSetState::Browse)
        m_cds.edit();
    m_pesquisa->setFocus();
}

void TFrmCompletarLicitacao::sbPesq_LicitacaoClick()
{
    // Without a current row the search is not opened at all.
    if (!m_cds.isActive() || m_cds.isEmpty())
        return;
    app::TFrmPesqLicita pesquisa(this);
    // Only an accepted search that has a record changes the row; NLICITACAO is passed with
    // value(), keeping its type, while the other three go as text.
    if (app::runDialog(pesquisa) == QDialog::Accepted && pesquisa.temRegistro()) {
        platform::ClientDataSet& q = pesquisa.Query1();
        vincularLicitacao(m_cds, {q.fieldByName(QStringLiteral("NLICITACAO")).value(),
                                  q.fieldByName(QStringLiteral("PROCLIC")).asString(),
                                  q.fieldByName(QStringLiteral("LICITACAO")).asString(),
                                  q.fieldByName(QStringLiteral("MODALIDADE")).asString()});
    }
    // Focus moves to the process field whether or not a licitation was chosen.
    m_procLic->setFocus();
}

void TFrmCompletarLicitacao::BtnConfirmaClick()
{
    if (!m_cds.isActive())
        return;
    // The key is taken before saving, while the cursor is still on the edited commitment.
    const QVariant chave = m_cds.fieldByName(QStringLiteral("PKEMP")).value();
    MensagensGravar mensagens;
    // Clearing the success text makes a successful save silent; the other messages of gravarGrade
    // stay at their defaults.
    mensagens.sucesso.clear();
    // On a failed save the panel and Confirmar stay enabled, so the user can try again.
    if (!gravarGrade(m_cds, mensagens))
        return;
    // The list is read again in its order; the commitment just saved stays current.
    m_cds.locate(QStringLiteral("PKEMP"), {chave});
    editando(false);
}

void TFrmCompletarLicitacao::editando(bool sim)
{
    // Only the panel and Confirmar change; Alterar stays enabled in both modes.
    m_painel->setEnabled(sim);
    m_btnConfirma->setEnabled(sim);
}

void TFrmCompletarLicitacao::mostrarLinha()
{
    // A closed or empty set clears every field instead of reading fields.
    const bool linha = m_cds.isActive() && !m_cds.isEmpty();
    m_tipo->setText(linha ? texto(m_cds, "TPEM") : QString());
    m_numero->setText(linha ? texto(m_cds, "NEMPG") : QString());
    m_data->setText(linha ? texto(m_cds, "DATAE") : QString());
    // The value is shown as currency with two decimals, not as the raw field text.
    m_valor->setText(linha ? m_cds.fieldByName(QStringLiteral("VADEM")).asCurrency().format(2, true) : QString());
    m_procLic->setText(linha ? texto(m_cds, "PROCLIC") : QString());
}

} // namespace configuration::ui
