/*
 * A grid of the devolutions of monthly transfers, loaded once on the first non-spontaneous show,
 * in which F3 and F4 open non-modal lookups of extra-budget payments or receipts for the current
 * devolution and Delete clears its links. One lookup class, PesquisaMovimentoExtra, serves both
 * kinds; a Tipo record of function pointers gives it its loader (abrir), its check (recusa) and
 * its writer (vincular). Each lookup keeps a reference to the window's devolutions dataset and
 * writes its link there, so "Confirmar" saves every link at once through gravarDevolucoes.
 * "Fechar" closes the window and rolls back any transaction still open.
 */
#include "configuration/ui/UConfigDevolucaoDuodecimo.h"

#include "app/BaseDados.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/JanelaGrade.h"
#include "platform/ui/MessageDialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Display format shared by the VALOR columns of both grids.
const QString kValor = QStringLiteral("###,###,##0.00");

// PesquisaMovimentoExtra stores a reference to its Tipo, so these records are namespace-scope
// constants that outlive every lookup window.
const PesquisaMovimentoExtra::Tipo kPagamentos{"FrmPesqTransfDuodecimo", "Pesquisar Transferências Realizadas",
                                              "Selecione a Transferência Realizada", &abrirPagamentosExtra,
                                              &recusaPagamento, &vincularPagamento};
const PesquisaMovimentoExtra::Tipo kReceitas{"FrmPesqArrecExtra", "Pesquisar Receitas Extras Realizadas",
                                            "Selecione a Receita Extra Realizada", &abrirReceitasExtra,
                                            &recusaReceita, &vincularReceita};

} // namespace

// The devolution is held by value, so the lookup keeps its own copy of the devolution it was
// opened for.
PesquisaMovimentoExtra::PesquisaMovimentoExtra(const Tipo& tipo, platform::ClientDataSet& devolucoes,
                                               const Devolucao& devolucao, QWidget* parent)
    : QDialog(parent), m_tipo(tipo), m_devolucoes(devolucoes), m_devolucao(devolucao)
{
    setObjectName(QString::fromLatin1(tipo.nomeObjeto));
    setWindowTitle(QString::fromUtf8(tipo.legenda));
    // Closing the lookup deletes it, so close() in Transferir also ends the window's life.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("DbgPesquisa"));
    // abrir fills m_movimentos before configurar binds the grid to it.
    m_tipo.abrir(m_movimentos, app::DM->provider(), m_devolucao);
    // These columns are the same for both Tipo records, so the receipt lookup also shows the
    // transfer captions.
    m_grade->configurar(&m_movimentos,
                        {colunaLeitura("ID", "Id.Transferência", 110), colunaLeitura("CONTA", "Conta Banc.", 110),
                         colunaLeitura("VALOR", "Valor Transferência", 130, kValor),
                         colunaLeitura("DTLAN", "Data Transferência", 120), colunaLeitura("DESCRICAO", "Descrição da Ficha", 320)},
                        app::Paleta::SoSelecionada, false);
    // A double click goes to the same Transferir that Enter triggers.
    connect(m_grade, &app::GradeRegistro::duploClique, this, &PesquisaMovimentoExtra::Transferir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tituloJanela(QString::fromUtf8(tipo.titulo), this));
    layout->addWidget(m_grade, 1);
    layout->addWidget(new QLabel(
        QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Transferir."), this));
    resize(860, 420);
}

PesquisaMovimentoExtra::~PesquisaMovimentoExtra()
{
    // Runs while m_movimentos still exists; the grid is a child widget that the QDialog destructor
    // deletes only after m_movimentos has been destroyed.
    m_grade->soltar();
}

void PesquisaMovimentoExtra::keyPressEvent(QKeyEvent* event)
{
    // Enter and Return are consumed here; every other key, Esc included, goes to QDialog's default
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Transferir();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PesquisaMovimentoExtra::Transferir()
{
    // With no row to pick, the window stays open and nothing is linked.
    if (!m_movimentos.isActive() || m_movimentos.isEmpty())
        return;
    const double valor = m_movimentos.fieldByName(QStringLiteral("VALOR")).asFloat();
    const QString conta = m_movimentos.fieldByName(QStringLiteral("CONTA")).asString();
    // A refusal comes back as a message; the window stays open so another movement can be chosen.
    if (const std::optional<QString> recusa = m_tipo.recusa(m_devolucao, valor, conta, enderecoOrientacaoAex())) {
        platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"), *recusa, MessageButton::Ok);
        return;
    }
    // The link is written into the devolutions dataset, keyed by the copied devolution's id and
    // the movement's ID field.
    m_tipo.vincular(m_devolucoes, m_devolucao.id, m_movimentos.fieldByName(QStringLiteral("ID")).asInteger());
    close();
}

// Payment lookup: only the Tipo record differs from the receipt lookup.
TFrmPesqTransfDuodecimo::TFrmPesqTransfDuodecimo(platform::ClientDataSet& devolucoes, const Devolucao& d,
                                                 QWidget* parent)
    : PesquisaMovimentoExtra(kPagamentos, devolucoes, d, parent)
{
}

// Receipt lookup, built on kReceitas.
TFrmPesqArrecExtra::TFrmPesqArrecExtra(platform::ClientDataSet& devolucoes, const Devolucao& d, QWidget* parent)
    : PesquisaMovimentoExtra(kReceitas, devolucoes, d, parent)
{
}

TFrmConfigDevolucaoDuodecimo::TFrmConfigDevolucaoDuodecimo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmConfigDevolucaoDuodecimo"));
    setWindowTitle(QStringLiteral("Configurar Devolução de Duodécimo"));
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("DbgFichas"));
    m_grade->configurar(&m_devolucoes,
                        {colunaLeitura("TRANSFENTIDADE", "Id.Devolução", 95), colunaLeitura("ENTIDADEORIGEM", "Ent.Origem", 80),
                         colunaLeitura("CONTAORIGEM", "Conta Origem", 100), colunaLeitura("ENTIDADEDESTINO", "Ent.Destino", 80),
                         colunaLeitura("CONTADESTINO", "Conta Destino", 100),
                         colunaLeitura("HISTO", "Histórico Devolução", 170), colunaLeitura("DTLAN", "Data Devolução", 100),
                         colunaLeitura("FICHADESPESA", "Ficha", 60), colunaLeitura("VALOR", "Valor Devolução", 120, kValor),
                         colunaLeitura("IDEXTRAANULADO_QV", "Id.Ent.Origem(F3)", 120),
                         colunaLeitura("IDEXTRAANULADO_QV2", "Id.Ent.Destino(F4)", 120)},
                        app::Paleta::Zebrada, false);
    // Whole-row selection, so the current record is the row F3, F4 and Delete act on.
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The window filters the grid's key presses so that F3, F4 and Delete reach eventFilter.
    m_grade->installEventFilter(this);
    m_btnConfirma = botaoJanela(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"), this);
    m_btnFechar = botaoJanela(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"), this);
    auto* botoes = linhaBotoes({}, {m_btnConfirma, m_btnFechar});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tituloJanela(QStringLiteral("Configurar Devolução de Duodécimo com a Transferência Realizada "), this));
    layout->addWidget(new QLabel(QStringLiteral("F3/F4 - Pesquisa transferência realizada / DELETE - Apaga a "
                                                "identificação da transferência selecionada."),
                                 this));
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmConfigDevolucaoDuodecimo::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &TFrmConfigDevolucaoDuodecimo::BtnFecharClick);
}

TFrmConfigDevolucaoDuodecimo::~TFrmConfigDevolucaoDuodecimo()
{
    // The lookups link into the devolutions: they go first.
    for (PesquisaMovimentoExtra* p : findChildren<PesquisaMovimentoExtra*>())
        delete p;
    // The grid is detached before the dataset it shows is closed.
    m_grade->soltar();
    m_devolucoes.close();
}

void TFrmConfigDevolucaoDuodecimo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows and every later show are ignored, so a second show does not reload the
    // data and drop links that have not been saved.
    if (event->spontaneous() || m_aberta)
        return;
    m_aberta = true;
    abrirDevolucoes(m_devolucoes, app::DM->provider());
}

bool TFrmConfigDevolucaoDuodecimo::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid are handled; returning true keeps the grid from also acting on
    // F3, F4 and Delete.
    if (watched == m_grade && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_F3) {
            PesquisarPagamentos();
            return true;
        }
        if (tecla == Qt::Key_F4) {
            PesquisarReceitas();
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            ApagarVinculos();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TFrmPesqTransfDuodecimo* TFrmConfigDevolucaoDuodecimo::PesquisarPagamentos()
{
    // An inactive or empty dataset opens no lookup and returns nullptr.
    if (!m_devolucoes.isActive() || m_devolucoes.isEmpty())
        return nullptr;
    auto* p = new TFrmPesqTransfDuodecimo(m_devolucoes, devolucaoAtual(m_devolucoes), this);
    // The lookup becomes its own top-level window but stays a child, so the destructor still finds
    // and deletes it.
    p->setWindowFlag(Qt::Window);
    p->show();
    return p;
}

TFrmPesqArrecExtra* TFrmConfigDevolucaoDuodecimo::PesquisarReceitas()
{
    if (!m_devolucoes.isActive() || m_devolucoes.isEmpty())
        return nullptr;
    auto* p = new TFrmPesqArrecExtra(m_devolucoes, devolucaoAtual(m_devolucoes), this);
    p->setWindowFlag(Qt::Window);
    p->show();
    return p;
}

void TFrmConfigDevolucaoDuodecimo::ApagarVinculos()
{
    limparVinculos(m_devolucoes);
}

void TFrmConfigDevolucaoDuodecimo::BtnConfirmaClick()
{
    if (!m_devolucoes.isActive())
        return;
    // Nothing is saved while the dataset has not been loaded.
    const GravacaoDevolucoes g = gravarDevolucoes(m_devolucoes, app::DM->Conexao);
    if (!g.ok)
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"),
                                 MessageButton::Ok);
    else
        platform::ui::messageBox(MessageType::Information, QStringLiteral("Informação"),
                                 QStringLiteral("Salvo com sucesso!"), MessageButton::Ok);
    // A failure to restore protection is reported in a second dialog, after the success or error
    // message.
    if (!g.falhaRestauracao.isEmpty())
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"),
                                 QStringLiteral("A proteção dos lançamentos não pôde ser reativada:\r") +
                                     g.falhaRestauracao,
                                 MessageButton::Ok);
}

void TFrmConfigDevolucaoDuodecimo::BtnFecharClick()
{
    close();
    // Any transaction still open on the shared connection is rolled back after the window is
    // closed.
    if (app::DM != nullptr && app::DM->Conexao.inTransaction())
        app::DM->Conexao.rollback();
}

} // namespace configuration::ui
