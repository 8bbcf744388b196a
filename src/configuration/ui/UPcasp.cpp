/*
 * A dialog for the CONPLA_TCE correlation. The grid edits each account's court code and month,
 * with BALCO, TIPO and TITCO shaded and read-only, and Gravar writes pending edits through
 * app::gravar, then commits any open transaction. The Configurar page fills the month of accounts,
 * imports a standard plan from the reference folder or a chosen folder, and exports the loaded
 * rows to the chosen folder. An import asks two questions, then runs its statements in a
 * transaction that the following save commits or an error rolls back. The dataset reloads on each
 * non-spontaneous show and after each successful save.
 */
#include "configuration/ui/UPcasp.h"

#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "app/Gravacao.h"
#include "configuration/PlanoContasPadrao.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/PartesJanela.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

const QColor kSombreado(236, 233, 216);
const QString kNaoEncontrado = QString::fromUtf8(
    "Arquivo XML de configuração não encontrado em MORVIL. Verifique a atualização do arquivo "
    "QV_PLANO_CONTAS_PADRAO_2016.xml !");

// The folder chooser lives in a function-local static, so setEscolhaPasta replaces it for every
// dialog. By default it opens the platform folder dialog at the given start folder.
TFrmPcasp::EscolhaPasta& escolhaPasta()
{
    static TFrmPcasp::EscolhaPasta escolha = [](QWidget* parent, const QString& inicio) {
        return platform::ui::chooseFolder(parent, QString(), inicio);
    };
    return escolha;
}

void informar(const QString& texto)
{
    platform::ui::messageBox(MessageType::Information, QString(), texto, MessageButton::Ok);
}

void erro(const QString& texto)
{
    platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), texto, MessageButton::Ok);
}

// A read-only grid column with an empty title and the shaded background.
app::ColunaGrade somenteLeitura(const char* campo, int largura)
{
    app::ColunaGrade c = app::coluna(QString::fromLatin1(campo), QString(), largura);
    c.somenteLeitura = true;
    c.cor = kSombreado;
    return c;
}

} // namespace

void TFrmPcasp::setEscolhaPasta(EscolhaPasta escolha)
{
    escolhaPasta() = std::move(escolha);
}

TFrmPcasp::TFrmPcasp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPcasp"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    m_contas.setProvider(&app::DM->provider());
    m_contas.setCommandText(QStringLiteral("SELECT BALCO, TIPO, TITCO, CODIGO_TCE, CODIGO_TCE_SUP, ENVIADO_TCE "
                                           "FROM CONPLA_TCE ORDER BY BALCO"));
    // Updates go to CONPLA_TCE keyed on BALCO and TIPO together, so two rows with the same BALCO
    // and different TIPO are written separately.
    m_contas.setUpdateTable(QStringLiteral("CONPLA_TCE"), {QStringLiteral("BALCO"), QStringLiteral("TIPO")});

    auto* titulo = tituloJanela(this, QStringLiteral("Correlação do PCASP - Subanexo XX"));

    m_paginas = new QTabWidget(this);
    m_paginas->setObjectName(QStringLiteral("PageControl1"));

    auto* correlacao = new QWidget(m_paginas);
    m_grade = new app::GradeRegistro(correlacao);
    m_grade->setObjectName(QStringLiteral("Dbxml"));
    m_grade->configurar(&m_contas,
                        {somenteLeitura("BALCO", 130), somenteLeitura("TIPO", 50), somenteLeitura("TITCO", 480),
                         app::coluna(QStringLiteral("CODIGO_TCE"), QString(), 150),
                         app::coluna(QStringLiteral("ENVIADO_TCE"), QString(), 100)},
                        app::Paleta::Zebrada, true);
    auto* gravar = botaoJanela(correlacao, "BtnConfirma", QStringLiteral("Gravar"));
    auto* fechar = botaoJanela(correlacao, "BtnFechar", QStringLiteral("Fechar"));
    connect(gravar, &QPushButton::clicked, this, &TFrmPcasp::BtnConfirmaClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(gravar);
    botoes->addWidget(fechar);
    auto* layoutCorrelacao = new QVBoxLayout(correlacao);
    layoutCorrelacao->addWidget(m_grade, 1);
    layoutCorrelacao->addLayout(botoes);
    m_paginas->addTab(correlacao, QString::fromUtf8("Correlação"));

    auto* configurar = new QWidget(m_paginas);
    auto* grade = new QGridLayout(configurar);
    m_mes = new QLineEdit(configurar);
    m_mes->setObjectName(QStringLiteral("EdMes"));
    m_mes->setMaxLength(2);
    // The month box is as wide as four zeros plus 12 pixels, which leaves room for its
    // two-character maximum.
    m_mes->setFixedWidth(m_mes->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto* ok = botaoJanela(configurar, "BtnOk", QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &TFrmPcasp::BtnOkClick);
    grade->addWidget(new QLabel(QString::fromUtf8("Completar Mês Enviado_TCE: "), configurar), 0, 0);
    auto* linhaMes = new QHBoxLayout;
    linhaMes->addWidget(m_mes);
    linhaMes->addWidget(ok);
    linhaMes->addStretch(1);
    grade->addLayout(linhaMes, 0, 1);

    auto* padrao = botaoJanela(configurar, "BtnPadrao", QString::fromUtf8("Padrão CódigoTCE"));
    connect(padrao, &QPushButton::clicked, this, &TFrmPcasp::BtnPadraoClick);
    grade->addWidget(new QLabel(QString::fromUtf8("Correlacionar Padrão do Sistema: "), configurar), 1, 0);
    auto* linhaPadrao = new QHBoxLayout;
    linhaPadrao->addWidget(padrao);
    linhaPadrao->addStretch(1);
    grade->addLayout(linhaPadrao, 1, 1);

    m_pasta = new QLineEdit(configurar);
    m_pasta->setObjectName(QStringLiteral("EdtArquivo"));
    auto* sb = new QToolButton(configurar);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setText(QStringLiteral("..."));
    connect(sb, &QToolButton::clicked, this, &TFrmPcasp::sbClick);
    grade->addWidget(new QLabel(QStringLiteral("Indique pasta de trabalho"), configurar), 2, 0);
    auto* linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(m_pasta, 1);
    linhaPasta->addWidget(sb);
    grade->addLayout(linhaPasta, 2, 1);
    auto* exportar = botaoJanela(configurar, "BtnExportarPadrao", QString::fromUtf8("Exportar Padrão"));
    auto* importar = botaoJanela(configurar, "BtnImportarPadrao", QString::fromUtf8("Importar Padrão"));
    connect(exportar, &QPushButton::clicked, this, &TFrmPcasp::BtnExportarPadraoClick);
    connect(importar, &QPushButton::clicked, this, &TFrmPcasp::BtnImportarPadraoClick);
    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(exportar);
    linhaArquivo->addWidget(importar);
    linhaArquivo->addStretch(1);
    grade->addLayout(linhaArquivo, 3, 1);
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(4, 1);
    m_paginas->addTab(configurar, QStringLiteral("Configurar"));

    // The progress bar is shown only while an import runs.
    m_progresso = new QProgressBar(this);
    m_progresso->setObjectName(QStringLiteral("p1"));
    m_progresso->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_paginas, 1);
    layout->addWidget(m_progresso);
    resize(1000, 640);
}

TFrmPcasp::~TFrmPcasp()
{
    // The grid is detached first because m_contas, a member, is destroyed before the QDialog base
    // deletes the child widgets.
    m_grade->soltar();
}

void TFrmPcasp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show sent by the window system, such as a restore, does not reload, so unsaved grid edits
    // survive it.
    if (event->spontaneous())
        return;
    carregar();
    m_paginas->setCurrentIndex(0);
}

void TFrmPcasp::carregar()
{
    // Closing and reopening reruns the query, so the grid shows what is stored.
    m_contas.close();
    m_contas.open();
}

bool TFrmPcasp::gravar(bool mensagemSucesso)
{
    app::TDM& dm = *app::DM;
    // Each refused statement goes to the data module's error handler. The list of refused
    // statements is kept in dm.Erros even when the save succeeds.
    const app::Gravacao g =
        app::gravar(m_contas, dm.Conexao, [&dm](const QString& mensagem) { dm.Tratar_Erro(mensagem); });
    dm.Erros = g.recusadas;
    if (!g.ok()) {
        erro(QStringLiteral("Erro ao Gravar o Registro!"));
        return false;
    }
    // An import's statements wait in the transaction when no edit was pending.
    if (dm.Conexao.inTransaction())
        dm.Conexao.commit();
    if (mensagemSucesso)
        informar(QStringLiteral("Salvo com sucesso!"));
    // After a successful save, the rows are reread.
    carregar();
    return true;
}

void TFrmPcasp::BtnConfirmaClick()
{
    gravar(true);
}

void TFrmPcasp::BtnOkClick()
{
    // An empty box is ignored silently. Otherwise the text is normalised by mesDigitado and
    // written back, so the user sees the exact form that mesValido checks.
    if (m_mes->text().isEmpty())
        return;
    const QString mes = mesDigitado(m_mes->text());
    m_mes->setText(mes);
    if (!mesValido(mes))
        return;
    if (!platform::ui::askYesNo(QString(),
                                QString::fromUtf8("Configuração do Mês de Inclusão do Plano de Contas para o TCE !\n"
                                                  "Processamento apenas para registros com o campo Enviado_Tce em "
                                                  "branco!\nConfirma início da configuração do Mês indicado ?"),
                                MessageButton::No))
        return;
    // This runs only after a Yes, since the question defaults to No.
    completarMes(m_contas, mes);
    informar(QString::fromUtf8("Processo Finalizado !\nApós Conferência Confirme Gravar !"));
}

void TFrmPcasp::BtnPadraoClick()
{
    // The reference folder is the "TD" database path. When the file is missing, the user is only
    // informed and nothing is imported.
    const QString arquivo = arquivoPlanoPadrao(app::CaminhoDB(QStringLiteral("TD")));
    if (!QFileInfo::exists(arquivo)) {
        informar(kNaoEncontrado);
        return;
    }
    importar(arquivo);
}

void TFrmPcasp::BtnImportarPadraoClick()
{
    // Import and export both need a folder. The trimmed text is the folder in which
    // arquivoPlanoPadrao names the plan file.
    if (m_pasta->text().trimmed().isEmpty()) {
        informar(QString::fromUtf8("Indique a pasta de trabalho, onde se encontra o arquivo "
                                   "QV_PLANO_CONTAS_PADRAO_2016.xml !"));
        return;
    }
    const QString arquivo = arquivoPlanoPadrao(m_pasta->text().trimmed());
    if (!QFileInfo::exists(arquivo)) {
        informar(QString::fromUtf8("Arquivo XML de configuração não encontrado em ") + m_pasta->text().trimmed() +
                 QString::fromUtf8(". Verifique o arquivo QV_PLANO_CONTAS_PADRAO_2016.xml !"));
        return;
    }
    importar(arquivo);
}

// The file is read before anything changes; the clear, the import and the
// grid's pending edits are one transaction, written whole or not at all.
void TFrmPcasp::importar(const QString& arquivo)
{
    platform::ClientDataSet padrao(QStringLiteral("CdsPadrao"));
    lerPlanoPadrao(padrao, arquivo);
    // The first answer only decides whether the old correlation is cleared. Answering No to the
    // second question stops the import even after a Yes to the first.
    const bool limpar = platform::ui::askYesNo(
        QString(), QString::fromUtf8("Limpar Informações\nLimpar correlação anterior ?"), MessageButton::No);
    if (!platform::ui::askYesNo(QString(),
                                QString::fromUtf8("Importação da Correlação com o Plano de Contas do Tribunal QV !\n"
                                                  "Confirma importação de correlação padrão ?"),
                                MessageButton::No))
        return;

    app::MainConnection& conexao = app::DM->Conexao;
    // The range is the row count plus one, so 200 rows give 0 to 201. The callback sets the count
    // done so far.
    m_progresso->setRange(0, padrao.recordCount() + 1);
    m_progresso->setValue(0);
    m_progresso->show();
    try {
        // An already open transaction is reused, so its statements and the import commit or roll
        // back together.
        if (!conexao.inTransaction())
            conexao.startTransaction();
        importarPlanoPadrao(conexao.connection(), padrao, limpar, [this](int feitas) {
            m_progresso->setValue(feitas);
            // Processing events with user input excluded lets the bar repaint during the loop
            // without letting clicks reach the dialog.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const platform::Error&) {
        // Any failed statement rolls back the whole transaction, the clear included.
        if (conexao.inTransaction())
            conexao.rollback();
        m_progresso->hide();
        erro(QStringLiteral("Erro ao Gravar o Registro!"));
        return;
    }
    // gravar writes the grid's pending edits and commits the transaction that holds the import.
    // The dialog closes only when that succeeds.
    const bool gravado = gravar(true);
    m_progresso->hide();
    if (gravado)
        close();
}

void TFrmPcasp::BtnExportarPadraoClick()
{
    if (m_pasta->text().trimmed().isEmpty()) {
        informar(QString::fromUtf8("Indique a pasta de trabalho, onde irá gerar o arquivo "
                                   "QV_PLANO_CONTAS_PADRAO_2016.xml !"));
        return;
    }
    // The export reads the loaded dataset m_contas rather than running a fresh query.
    exportarPlanoPadrao(m_contas, arquivoPlanoPadrao(m_pasta->text().trimmed()));
    informar(QStringLiteral("Processo Terminado!"));
}

void TFrmPcasp::sbClick()
{
    const QString pasta = escolhaPasta()(this, m_pasta->text());
    // A chosen folder is stored with native separators and a trailing separator. Cancelling the
    // chooser returns an empty string and keeps the old text.
    if (!pasta.isEmpty())
        m_pasta->setText(QDir::toNativeSeparators(pasta) + QDir::separator());
}

} // namespace configuration::ui
