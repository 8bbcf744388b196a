/*
 * Fills a read-only grid that sets bank accounts from a December file beside balances from the
 * database, for the entity picked in the combo. The entity list and the exercise year load on the
 * first non-spontaneous show. The folder comes from the line edit or the folder chooser.
 * BtnVerificarClick detaches the grid, lets verificarContasCorrentes rebuild m_tabela, then
 * configures the grid again. It warns when the file is missing or holds no account records.
 */
#include "configuration/ui/UVerificarContaCorrente.h"

#include "app/BaseDados.h"
#include "configuration/ControleEnvio.h"
#include "configuration/VerificacaoContas.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/JanelaGrade.h"
#include "platform/BgrColor.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// A colour in the BGR integer form that platform::bgrColor converts. Both the database-side
// columns and the legend sample use it, so their colours match.
constexpr quint32 kMoneyGreen = 12639424;

// Columns run from the file side (suffix 1 and SALDOFINAL) to the green side (SALDOINICIAL, suffix
// 2, CONTA), mirrored so that the two balances sit next to each other in the middle.
std::vector<app::ColunaGrade> colunas()
{
    const struct
    {
        const char* campo;
        int largura;
        bool banco;
    } lista[] = {
        {"BANCO1", 55, false},     {"AGENCIA1", 70, false},       {"CONTACORRENTE1", 120, false},
        {"DV1", 35, false},        {"TIPOCONTA1", 80, false},     {"FR1", 60, false},
        {"SALDOFINAL", 110, false}, {"SALDOINICIAL", 110, true},  {"FR2", 60, true},
        {"TIPOCONTA2", 80, true},  {"DV2", 35, true},             {"CONTACORRENTE2", 120, true},
        {"AGENCIA2", 70, true},    {"BANCO2", 55, true},          {"CONTA", 100, true},
    };
    std::vector<app::ColunaGrade> c;
    for (const auto& l : lista) {
        app::ColunaGrade g = app::coluna(QString::fromLatin1(l.campo), QString::fromLatin1(l.campo), l.largura);
        g.somenteLeitura = true;
        // The prefix test matches both SALDOFINAL and SALDOINICIAL; with the usual separators,
        // 1234567.5 shows as 1,234,567.50.
        if (QByteArray(l.campo).startsWith("SALDO"))
            g.formato = QStringLiteral("###,###,##0.00");
        if (l.banco)
            g.cor = platform::bgrColor(kMoneyGreen);
        c.push_back(g);
    }
    return c;
}

} // namespace

TFrmVerificarContaCorrente::TFrmVerificarContaCorrente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVerificarContaCorrente"));
    setWindowTitle(QStringLiteral("Verificar Conta Corrente enviada ao DUDOD com o KLAV"));

    m_comboEntidade = new QComboBox(this);
    m_comboEntidade->setObjectName(QStringLiteral("ComboTipoENT"));
    m_comboEntidade->setMinimumWidth(420);
    m_local = new QLineEdit(this);
    m_local->setObjectName(QStringLiteral("edtLocal"));
    m_sb = new QToolButton(this);
    m_sb->setObjectName(QStringLiteral("sb"));
    m_sb->setText(QStringLiteral("..."));
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("Dbxml"));
    // The grid is set up on the still-empty m_tabela here, and BtnVerificarClick repeats the same
    // setup after each rebuild.
    m_grade->configurar(&m_tabela, colunas(), app::Paleta::Zebrada, false);
    m_btnVerificar = botaoJanela(QStringLiteral("BtnVerificar"), QStringLiteral("Verificar"), this);
    m_btnFechar = botaoJanela(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"), this);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Entidade"), this));
    filtro->addWidget(m_comboEntidade);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(QStringLiteral("Local do arquivo"), this));
    filtro->addWidget(m_local, 1);
    filtro->addWidget(m_sb);
    filtro->addWidget(m_btnVerificar);

    auto* legenda = new QHBoxLayout;
    auto amostra = [this](QColor cor) {
        auto* f = new QFrame(this);
        f->setFixedSize(18, 14);
        f->setFrameShape(QFrame::Box);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, cor);
        f->setPalette(p);
        return f;
    };
    // The legend samples use the columns' colours: the palette base for the file side and
    // kMoneyGreen for the database side.
    legenda->addWidget(amostra(palette().color(QPalette::Base)));
    legenda->addWidget(new QLabel(QStringLiteral("Informações do TXT"), this));
    legenda->addSpacing(16);
    legenda->addWidget(amostra(platform::bgrColor(kMoneyGreen)));
    legenda->addWidget(new QLabel(QStringLiteral("Informações do KLAV"), this));
    legenda->addStretch(1);

    auto* rodape = new QLabel(
        QStringLiteral("Esta verificação tem como referência analisar os saldos das contas bancárias enviadas ao "
                       "DUDOD em Dezembro do Exercício Anterior, e comparar com o Saldo Inicial implantado em "
                       "Janeiro no KLAV.\nPOR FONTE DE RECURSO."),
        this);
    rodape->setObjectName(QStringLiteral("LbRodape"));
    rodape->setWordWrap(true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(rodape, 1);
    botoes->addWidget(m_btnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addLayout(legenda);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(1280, 600);

    connect(m_sb, &QToolButton::clicked, this, &TFrmVerificarContaCorrente::sbClick);
    connect(m_btnVerificar, &QPushButton::clicked, this, &TFrmVerificarContaCorrente::BtnVerificarClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrmVerificarContaCorrente::~TFrmVerificarContaCorrente()
{
    m_grade->soltar();
}

void TFrmVerificarContaCorrente::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A filled combo marks the first load as done, so later shows keep the chosen entity;
    // spontaneous shows from the window system are skipped as well.
    if (event->spontaneous() || m_comboEntidade->count() > 0)
        return;
    const std::optional<ClienteEnvio> cliente = clienteEnvio(app::DM->provider());
    // Without a client record the exercise is 0, and that 0 is what the file lookup and the
    // file-name message then use.
    m_exercicio = cliente ? cliente->ano : 0;
    preencherEntidades(m_comboEntidade, true);
}

void TFrmVerificarContaCorrente::sbClick()
{
    // A cancelled chooser returns "" and leaves the path unchanged; a chosen folder is stored with
    // native separators and a trailing separator.
    const QString pasta = platform::ui::chooseFolder(this, QString(), m_local->text());
    if (!pasta.isEmpty())
        m_local->setText(QDir::toNativeSeparators(pasta) + QDir::separator());
}

void TFrmVerificarContaCorrente::BtnVerificarClick()
{
    const std::optional<int> empresa = entidadeEscolhida(m_comboEntidade);
    // With no entity chosen, the check stops before anything is read.
    if (!empresa) {
        platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"), QStringLiteral("Escolher Entidade!"),
                                 MessageButton::Ok);
        return;
    }
    const std::optional<QString> arquivo = arquivoCtbDezembro(m_local->text(), m_exercicio);
    // A missing file only warns: after OK the check still runs, with no file passed to
    // verificarContasCorrentes.
    if (!arquivo)
        platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"),
                                 QStringLiteral("Atenção! No Local Indicado, Não Achou o Arquivo %1 !\r"
                                                "Tecle OK para continuar a verificação!")
                                     .arg(nomeArquivoCtbDezembro(m_exercicio)),
                                 MessageButton::Ok);
    // soltar is called before verificarContasCorrentes refills m_tabela, so the grid is not
    // attached while the table is rebuilt.
    m_grade->soltar();
    const ResultadoVerificacao resultado =
        verificarContasCorrentes(m_tabela, app::DM->Conexao.connection(), *empresa, arquivo);
    m_grade->configurar(&m_tabela, colunas(), app::Paleta::Zebrada, false);
    // This warning asks the user for another CTB file; the grid keeps whatever rows were built,
    // and other results show no message.
    if (resultado == ResultadoVerificacao::ArquivoSemContas)
        platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"),
                                 QStringLiteral("Atenção! O Arquivo %1 Não Contém Nenhum Registro de Conta Bancária "
                                                "(Registro 11) !\rIndique o Arquivo CTB de Dezembro enviado ao "
                                                "DUDOD e tecle Verificar novamente!")
                                     .arg(QDir::toNativeSeparators(*arquivo)),
                                 MessageButton::Ok);
}

} // namespace configuration::ui
