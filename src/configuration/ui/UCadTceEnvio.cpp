/*
 * Edits the rows that mark an entity's months as sent, in a two-page dialog. The list page fills
 * the local m_lista with the chosen entity's rows for the client's UF, while the form page edits
 * one row of the data module's CdsTceEnvio, reopened by its UF, EMPRESA, ANO and MES parameters.
 * m_editando drives the buttons, combo, grid and form page through entrarEdicao and sairEdicao,
 * and m_carregado records that CdsTceEnvio holds the row to work on. Changing or deleting first
 * loads the list's current row; Ok copies the edits into the fields and saves through gravar, and
 * saves, deletes and entity changes relist.
 */
#include "configuration/ui/UCadTceEnvio.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ui/PreviewReport.h"
#include "configuration/ControleEnvio.h"
#include "configuration/Entidades.h"
#include "app/Gravacao.h"
#include "app/ui/CampoData.h"
#include "configuration/ui/ComboEntidade.h"
#include "configuration/ui/FieldNavigation.h"
#include "app/ui/GradeRegistro.h"
#include "platform/Errors.h"
#include "platform/text/BrFormat.h"
#include "components/ui/EDBDate.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/MessageDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Tab indexes follow the order in which montar adds the pages; adding a page before them would
// shift both.
constexpr int PaginaLista = 0;
constexpr int PaginaCadastro = 1;

void aviso(const QString& texto)
{
    platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"), texto, MessageButton::Ok);
}

// A digits-only edit: the validator accepts empty text or digits alone, and the length is capped
// at digitos. The width allows two extra digit widths plus 16 pixels, so for 4 digits it is 6
// widths of '0' plus 16.
QLineEdit* numero(QWidget* parent, const QString& nome, int digitos)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nome);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    edit->setMaxLength(digitos);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digitos + 2) + 16);
    return edit;
}


platform::ClientDataSet& cdsTceEnvio()
{
    return app::DM->CdsTceEnvio;
}

// The dataset is closed before its parameters change so that open runs the query again with the
// new UF, entity, year and month.
void abrirTceEnvio(const QString& uf, int empresa, int ano, int mes)
{
    platform::ClientDataSet& ds = cdsTceEnvio();
    ds.close();
    ds.paramByName(QStringLiteral("UF")).setAsString(uf);
    ds.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    ds.paramByName(QStringLiteral("ANO")).setAsInteger(ano);
    ds.paramByName(QStringLiteral("MES")).setAsInteger(mes);
    ds.open();
}

} // namespace

TFrmCadTceEnvio::TFrmCadTceEnvio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCadTceEnvio"));
    setWindowTitle(QStringLiteral("Controle de Envios ao TCE"));
    montar();
}

// The grid's soltar comes first; a pending edit is then cancelled, but only while the data module
// still exists.
TFrmCadTceEnvio::~TFrmCadTceEnvio()
{
    m_grade->soltar();
    if (m_editando && app::DM != nullptr)
        cancelar(cdsTceEnvio(), app::DM->Conexao);
}

void TFrmCadTceEnvio::montar()
{
    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageControl1"));

    auto* lista = new QWidget;
    m_comboEntidade = new QComboBox(lista);
    m_comboEntidade->setObjectName(QStringLiteral("ComboTipoENT"));
    m_comboEntidade->setMinimumWidth(420);
    m_grade = new app::GradeRegistro(lista);
    m_grade->configurar(&m_lista,
                        {app::coluna(QStringLiteral("UF"), QStringLiteral("UF"), 40),
                         app::coluna(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 80),
                         app::coluna(QStringLiteral("ANO"), QStringLiteral("ANO"), 60),
                         app::coluna(QStringLiteral("MES"), QStringLiteral("MES"), 50),
                         app::coluna(QStringLiteral("DTENVIO"), QStringLiteral("DTENVIO"), 100)},
                        app::Paleta::Lista, false);
    m_registros = new QLabel(lista);
    m_registros->setObjectName(QStringLiteral("LabRegistros"));
    auto* escolha = new QHBoxLayout;
    escolha->addWidget(new QLabel(QStringLiteral("Indique a Entidade"), lista));
    escolha->addWidget(m_comboEntidade, 1);
    auto* layoutLista = new QVBoxLayout(lista);
    layoutLista->addLayout(escolha);
    layoutLista->addWidget(m_grade, 1);
    layoutLista->addWidget(m_registros);
    m_paginas->addTab(lista, QStringLiteral(" Visualizar "));

    auto* cadastro = new QWidget;
    // Disabled, because the entity code comes from the dataset through mostrarRegistro rather than
    // from typing.
    m_empresa = numero(cadastro, QStringLiteral("DbEmpresa"), 6);
    m_empresa->setEnabled(false);
    m_nomeEmpresa = new QLabel(cadastro);
    m_nomeEmpresa->setObjectName(QStringLiteral("LbEmpresa"));
    QFont negrito = m_nomeEmpresa->font();
    negrito.setBold(true);
    m_nomeEmpresa->setFont(negrito);
    m_ano = numero(cadastro, QStringLiteral("DbAno"), 4);
    m_mes = numero(cadastro, QStringLiteral("DbMes"), 2);
    // Only the date edit is bound to CdsTceEnvio through this source; year and month are plain
    // edits copied by hand in mostrarRegistro and BtnOkClick.
    m_fonte = new platform::ui::DataSource(this);
    m_fonte->setDataSet(&cdsTceEnvio());
    m_dtEnvio = app::criarCampoData(cadastro, m_fonte, QStringLiteral("DTENVIO"));
    m_dtEnvio->setObjectName(QStringLiteral("DbDtEnvio"));
    for (QLineEdit* campo : {m_ano, m_mes, static_cast<QLineEdit*>(m_dtEnvio)})
        navegarComTeclas(campo);
    // The filter catches the month edit's loss of focus to run DbMesExit.
    m_mes->installEventFilter(this);
    auto* empresa = new QHBoxLayout;
    empresa->addWidget(m_empresa);
    empresa->addWidget(m_nomeEmpresa, 1);
    auto* form = new QFormLayout(cadastro);
    form->addRow(QStringLiteral("Empresa:"), empresa);
    form->addRow(QStringLiteral("Ano:"), m_ano);
    form->addRow(QStringLiteral("Mês:"), m_mes);
    form->addRow(QStringLiteral("Data de Envio:"), m_dtEnvio);
    m_paginas->addTab(cadastro, QStringLiteral(" Cadastro "));

    // autoDefault off keeps a focused button from becoming the dialog's default, which Enter in an
    // edit would press.
    auto botao = [this](const QString& nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    m_btnInserir = botao(QStringLiteral("BtnInserir"), QStringLiteral("&Inserir"));
    m_btnAlterar = botao(QStringLiteral("BtnAlterar"), QStringLiteral("&Alterar"));
    m_btnExcluir = botao(QStringLiteral("BtnExcluir"), QStringLiteral("&Excluir"));
    m_btnImprimir = botao(QStringLiteral("BtnImprimir"), QStringLiteral("Imprim&ir"));
    m_btnOk = botao(QStringLiteral("BtnOk"), QStringLiteral("&Ok"));
    m_btnCancel = botao(QStringLiteral("BtnCancel"), QStringLiteral("&Cancelar"));
    m_btnSair = botao(QStringLiteral("BtnSair"), QStringLiteral("&Voltar"));
    connect(m_btnInserir, &QPushButton::clicked, this, &TFrmCadTceEnvio::BtnInserirClick);
    connect(m_btnAlterar, &QPushButton::clicked, this, &TFrmCadTceEnvio::BtnAlterarClick);
    connect(m_btnExcluir, &QPushButton::clicked, this, &TFrmCadTceEnvio::BtnExcluirClick);
    connect(m_btnImprimir, &QPushButton::clicked, this, &TFrmCadTceEnvio::BtnImprimirClick);
    connect(m_btnOk, &QPushButton::clicked, this, &TFrmCadTceEnvio::BtnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmCadTceEnvio::BtnCancelClick);
    connect(m_btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(m_comboEntidade, &QComboBox::currentIndexChanged, this, &TFrmCadTceEnvio::ComboTipoENTChange);
    connect(m_grade, &app::GradeRegistro::duploClique, this, &TFrmCadTceEnvio::DBGrid1DblClick);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {m_btnInserir, m_btnAlterar, m_btnExcluir, m_btnImprimir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    for (QPushButton* b : {m_btnOk, m_btnCancel, m_btnSair})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas, 1);
    layout->addLayout(botoes);
    resize(640, 520);
    // Starts outside editing: form page hidden, Ok and Cancel disabled, everything else enabled.
    sairEdicao();
}

bool TFrmCadTceEnvio::cadastroVisivel() const
{
    return m_paginas->isTabVisible(PaginaCadastro);
}

// Hiding the form page also switches to the list page, and showing it switches to the form.
void TFrmCadTceEnvio::mostrarCadastro(bool visivel)
{
    m_paginas->setTabVisible(PaginaCadastro, visivel);
    m_paginas->setCurrentIndex(visivel ? PaginaCadastro : PaginaLista);
}

std::optional<int> TFrmCadTceEnvio::entidade() const
{
    return entidadeEscolhida(m_comboEntidade);
}

void TFrmCadTceEnvio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, are skipped, so the entity list and
    // page state are rebuilt only when the program shows the dialog.
    if (event->spontaneous())
        return;
    const std::optional<ClienteEnvio> cliente = clienteEnvio(app::DM->provider());
    m_temCliente = cliente.has_value();
    // Without a client, m_uf and m_exercicio keep their previous values (empty and 0 at first),
    // and m_temCliente being false makes listar show nothing.
    if (!cliente) {
        aviso(QStringLiteral("UF Não Registrada na Entidade"));
    } else {
        m_uf = cliente->uf;
        m_exercicio = cliente->ano;
    }
    preencherEntidades(m_comboEntidade);
    sairEdicao();
    listar();
}

void TFrmCadTceEnvio::closeEvent(QCloseEvent* event)
{
    // Closing with a pending edit cancels it first, just as the Cancel button would.
    if (m_editando)
        BtnCancelClick();
    QDialog::closeEvent(event);
}

bool TFrmCadTceEnvio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mes && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus moving to a popup or to another window, such as the warning box, does not count as
        // leaving the month, so no check runs then; outside editing no check runs at all.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_editando)
            DbMesExit();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCadTceEnvio::listar()
{
    const std::optional<int> e = entidade();
    // With no entity chosen or no client, the list is closed and the count shows 0.
    if (!e || !m_temCliente) {
        m_lista.close();
        m_registros->setText(QStringLiteral(".: 0 Registros encontrados."));
        return;
    }
    abrirEnvios(m_lista, app::DM->provider(), m_uf, *e);
    m_registros->setText(QStringLiteral(".: %1 Registros encontrados.").arg(m_lista.recordCount()));
}

void TFrmCadTceEnvio::ComboTipoENTChange()
{
    if (m_editando)
        BtnCancelClick();
    // Any loaded row belonged to the previous entity, so it is forgotten before relisting.
    m_carregado = false;
    listar();
}

void TFrmCadTceEnvio::entrarEdicao()
{
    m_editando = true;
    mostrarCadastro(true);
    for (QPushButton* b : {m_btnInserir, m_btnAlterar, m_btnExcluir, m_btnImprimir})
        b->setEnabled(false);
    m_btnOk->setEnabled(true);
    m_btnCancel->setEnabled(true);
    m_comboEntidade->setEnabled(false);
    m_grade->setEnabled(false);
}

void TFrmCadTceEnvio::sairEdicao()
{
    m_editando = false;
    // Year and month are enabled again here because BtnAlterarClick disables them.
    m_ano->setEnabled(true);
    m_mes->setEnabled(true);
    mostrarCadastro(false);
    for (QPushButton* b : {m_btnInserir, m_btnAlterar, m_btnExcluir, m_btnImprimir})
        b->setEnabled(true);
    m_btnOk->setEnabled(false);
    m_btnCancel->setEnabled(false);
    m_comboEntidade->setEnabled(true);
    m_grade->setEnabled(true);
}

void TFrmCadTceEnvio::mostrarRegistro()
{
    platform::ClientDataSet& ds = cdsTceEnvio();
    // A row appended to an empty dataset still counts, so a new record shows its EMPRESA and ANO.
    const bool temRegistro = ds.isActive() && (!ds.isEmpty() || ds.state() == platform::DataSetState::Insert);
    auto texto = [&](const char* campo) {
        platform::Field* f = temRegistro ? ds.findField(QString::fromLatin1(campo)) : nullptr;
        // Missing and null fields both show as empty text.
        return f == nullptr || f->isNull() ? QString() : f->asString();
    };
    m_empresa->setText(texto("EMPRESA"));
    m_ano->setText(texto("ANO"));
    m_mes->setText(texto("MES"));
    // The date edit reads its field through the data link instead of being set here.
    m_dtEnvio->dataLink()->reset();
    const std::optional<int> e = entidade();
    // The entity's name comes from the combo's choice, or stays empty when nomeEntidade finds
    // none.
    m_nomeEmpresa->setText(e ? nomeEntidade(app::DM->provider(), *e).value_or(QString()) : QString());
}

void TFrmCadTceEnvio::carregarLinhaDaLista()
{
    m_carregado = false;
    // m_carregado is cleared first, so a closed or empty list leaves nothing loaded.
    if (!m_lista.isActive() || m_lista.isEmpty())
        return;
    abrirTceEnvio(m_lista.fieldByName(QStringLiteral("UF")).asString(),
                  m_lista.fieldByName(QStringLiteral("EMPRESA")).asInteger(),
                  m_lista.fieldByName(QStringLiteral("ANO")).asInteger(),
                  m_lista.fieldByName(QStringLiteral("MES")).asInteger());
    // Loaded only if the key taken from the list row still finds a row in CdsTceEnvio.
    m_carregado = !cdsTceEnvio().isEmpty();
}

void TFrmCadTceEnvio::BtnInserirClick()
{
    const std::optional<int> e = entidade();
    if (!e) {
        aviso(QStringLiteral("Escolher Entidade para inclusão!"));
        return;
    }
    // Opened with month 0 and the configured year, then a row is appended; EMPRESA, ANO and VERSAO
    // are filled, and the month is left for the user.
    abrirTceEnvio(m_uf, *e, m_exercicio, 0);
    platform::ClientDataSet& ds = cdsTceEnvio();
    ds.append();
    ds.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(*e);
    ds.fieldByName(QStringLiteral("ANO")).setAsInteger(m_exercicio);
    ds.fieldByName(QStringLiteral("VERSAO")).setAsString(app::GetBuildInfo());
    m_carregado = true;
    entrarEdicao();
    mostrarRegistro();
    m_mes->setFocus();
}

void TFrmCadTceEnvio::BtnAlterarClick()
{
    if (!entidade()) {
        aviso(QStringLiteral("Escolher Entidade para alteração!"));
        return;
    }
    // Returns quietly when no row is loaded, for example after a relist or an entity change;
    // within this file only a double click, or Excluir outside editing, loads one.
    if (!m_carregado || cdsTceEnvio().isEmpty())
        return;
    cdsTceEnvio().edit();
    entrarEdicao();
    mostrarRegistro();
    // Year and month form part of the row's key, so they are locked while an existing row changes,
    // and focus goes to the date.
    m_ano->setEnabled(false);
    m_mes->setEnabled(false);
    m_dtEnvio->setFocus();
}

void TFrmCadTceEnvio::DBGrid1DblClick()
{
    if (m_editando)
        return;
    carregarLinhaDaLista();
    // A double click loads the list's current row, then edits it exactly as Alterar does.
    BtnAlterarClick();
}

void TFrmCadTceEnvio::DbMesExit()
{
    const QString texto = m_mes->text().trimmed();
    // An empty month passes here; BtnOkClick saves it as null.
    if (texto.isEmpty())
        return;
    const int mes = texto.toInt();
    // The validator leaves only digits, so values such as 13 or 00 reach this test and are cleared
    // with a warning.
    if (mes < 1 || mes > 12) {
        aviso(QStringLiteral("Mês Inválido"));
        m_mes->clear();
    }
}

void TFrmCadTceEnvio::BtnOkClick()
{
    if (!m_editando)
        return;
    if (m_empresa->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Código da Empresa precisa ser Informado!"));
        return;
    }
    // Read before any field changes: the bound edit shows its field again
    // on every change of the record.
    const QDate dataEnvio = m_dtEnvio->typedDate();
    platform::ClientDataSet& ds = cdsTceEnvio();
    // A dataset back in Browse is put into edit before its fields are written.
    if (ds.state() == platform::DataSetState::Browse)
        ds.edit();
    app::Gravacao g;
    try {
        auto inteiro = [&](const char* campo, const QLineEdit* edit) {
            platform::Field& f = ds.fieldByName(QString::fromLatin1(campo));
            // Blank text stores null; otherwise the number is stored, so "07" becomes 7.
            if (edit->text().trimmed().isEmpty())
                f.clear();
            else
                f.setAsInteger(edit->text().trimmed().toInt());
        };
        inteiro("EMPRESA", m_empresa);
        inteiro("ANO", m_ano);
        inteiro("MES", m_mes);
        platform::Field& envio = ds.fieldByName(QStringLiteral("DTENVIO"));
        // Completed as leaving the edit completes it.
        if (dataEnvio.isValid())
            envio.setAsDate(dataEnvio);
        else
            envio.clear();
        // UF always comes from the client setting, never from a widget.
        ds.fieldByName(QStringLiteral("UF")).setAsString(m_uf);
        g = gravar(ds, app::DM->Conexao);
    } catch (const platform::Error& e) {
        // A thrown error becomes a refused result, so both failure paths reach the same message
        // below.
        g.status = app::Gravacao::Status::Recusado;
        g.mensagem = e.message();
    }
    // The refused rows go to the data module's Erros whether or not the save succeeded.
    app::DM->Erros = g.recusadas;
    if (!g.ok()) {
        // If the failed save left the dataset browsing a row, it goes back into edit so Ok can be
        // pressed again after a correction.
        if (ds.state() == platform::DataSetState::Browse && !ds.isEmpty())
            ds.edit();
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Atenção"),
                                 QStringLiteral("ERRO ao Salvar o Registro: ") + g.mensagem, MessageButton::Ok);
        return;
    }
    // Year and month of the saved row are kept so the refreshed list can be positioned on it by
    // ANO and MES.
    const int ano = ds.fieldByName(QStringLiteral("ANO")).asInteger();
    const int mes = ds.fieldByName(QStringLiteral("MES")).asInteger();
    sairEdicao();
    listar();
    m_lista.locate(QStringLiteral("ANO;MES"), {ano, mes});
}

void TFrmCadTceEnvio::BtnExcluirClick()
{
    if (!entidade()) {
        aviso(QStringLiteral("Escolher Entidade para exclusão!"));
        return;
    }
    // Outside editing the list's current row is loaded first; while editing, the row already in
    // CdsTceEnvio is the one asked about.
    if (!m_editando)
        carregarLinhaDaLista();
    const bool sim = platform::ui::messageBox(MessageType::Confirmation, QStringLiteral("CONTROLE TCE"),
                                              QStringLiteral("Confirma exclusão do registro ?"),
                                              MessageButton::Yes | MessageButton::No) == platform::ModalResult::Yes;
    platform::ClientDataSet& ds = cdsTceEnvio();
    // Answering No cancels any pending edit and leaves editing without deleting anything.
    if (!sim) {
        if (m_editando)
            cancelar(ds, app::DM->Conexao);
        sairEdicao();
        return;
    }
    // With Yes but no row loaded, nothing is deleted and no message appears; the dialog still
    // leaves editing and relists.
    if (m_carregado && ds.isActive() && !ds.isEmpty()) {
        const app::Gravacao g = excluir(ds, app::DM->Conexao);
        app::DM->Erros = g.recusadas;
        if (g.ok()) {
            m_carregado = false;
            m_nomeEmpresa->clear();
            platform::ui::messageBox(MessageType::Information, QStringLiteral("Informação"),
                                     QStringLiteral("Controle de Envio excluído com Sucesso!"), MessageButton::Ok);
        } else {
            platform::ui::messageBox(MessageType::Error, QStringLiteral("Atenção"),
                                     QStringLiteral("ERRO ao Excluir o Registro: ") + g.mensagem, MessageButton::Ok);
        }
    }
    sairEdicao();
    listar();
}

void TFrmCadTceEnvio::BtnCancelClick()
{
    // The pending edit is cancelled before the page state is reset and the loaded row forgotten.
    cancelar(cdsTceEnvio(), app::DM->Conexao);
    m_carregado = false;
    sairEdicao();
    m_nomeEmpresa->clear();
}

void TFrmCadTceEnvio::BtnImprimirClick()
{
    // The report goes to m_show when one was set, otherwise to the report preview.
    imprimirControleEnvio(m_uf, m_show ? m_show : app::ShowReport(&app::previewReport));
}

} // namespace configuration::ui
