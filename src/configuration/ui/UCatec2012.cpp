/*
 * Lists the remainders of the sending client's exercise for the chosen entity in a grid bound to
 * m_restos, lets two batch processes fill its shaded columns, and writes the grid on "Gravar". The
 * exercise is read once, on the first real show; while it is 0, because no sending client exists,
 * no list is ever opened and every button finds the set inactive. "Zerar Sub Elementos" and "Valor
 * Original" change only the in-memory data set and then tell the user to save; nothing reaches the
 * database until BtnConfirmaClick calls gravarGrade.
 */
#include "configuration/ui/UCatec2012.h"

#include "app/BaseDados.h"
#include "app/ExercicioAnterior.h"
#include "configuration/CategoriasRestos.h"
#include "configuration/ControleEnvio.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/GravarGrade.h"
#include "configuration/ui/JanelaGrade.h"
#include "platform/BgrColor.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// The columns the user types into are shaded.
constexpr quint32 kEditavel = 15793151;

// Builds a column from app::coluna, shaded with kEditavel and given an optional display format,
// such as VAORIGINAL's "###,###,##0.00".
app::ColunaGrade editavel(const char* campo, const char* titulo, int largura, const QString& formato = QString())
{
    app::ColunaGrade c = app::coluna(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.cor = platform::bgrColor(kEditavel);
    c.formato = formato;
    return c;
}

// The first five columns, built by colunaLeitura, identify the commitment and stay unshaded; the
// last six are the shaded ones that the processes and the user fill.
std::vector<app::ColunaGrade> colunas()
{
    return {colunaLeitura("NEMPG", "Nº do Empenho", 110),
            colunaLeitura("DATAE", "Data do Empenho", 100),
            colunaLeitura("PKEMP", "Nº Lançto.", 80),
            colunaLeitura("FICHA", "Ficha", 60),
            colunaLeitura("CATEC_ANT", "Categ. Econ. (ATUAL)", 130),
            editavel("CATEC_ANT2", "Categ. Econ. (ANTIGA)", 130),
            editavel("CODUNI_QV", "Cod.Unidade (ANTIGA)", 130),
            editavel("FRG", "FRG", 50),
            editavel("FRC", "FRC", 50),
            editavel("FONRO", "FONRO", 70),
            editavel("VAORIGINAL", "VAORIGINAL", 110, QStringLiteral("###,###,##0.00"))};
}

// Guards both batch processes; Yes is passed as the preselected button.
bool confirma(const QString& titulo)
{
    return platform::ui::askYesNo(titulo, QStringLiteral("Confirma início do processo ?"), MessageButton::Yes);
}

// Reminds the user that a process only changed the grid, so closing without "Gravar" leaves the
// database as it was.
void processoEfetuado()
{
    platform::ui::messageBox(MessageType::Information, QStringLiteral("Informação"),
                             QStringLiteral("Processo Efetuado ! Indique Gravar para confirmar alterações!"),
                             MessageButton::Ok);
}

} // namespace

TFrmCatec2012::TFrmCatec2012(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCatec2012"));
    setWindowTitle(QStringLiteral("TCE - QV"));

    QLabel* titulo = tituloJanela(QStringLiteral("Correlação da Categoria Econômica dos Empenhos"), this);
    m_aviso = new QLabel(
        QStringLiteral("Esta correlação atende às críticas do TCE \"Não foi encontrado Empenho para a dotação do "
                       "Resto a Pagar\" e \"Resto a pagar não encontrado para a dotação da OP\", pois algumas "
                       "categorias econômicas do exercício anterior foram substituídas por serem inválidas para o "
                       "plano de contas atual (PCASP)."),
        this);
    m_aviso->setObjectName(QStringLiteral("LbAviso"));
    m_aviso->setWordWrap(true);
    QPalette vermelho = m_aviso->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    m_aviso->setPalette(vermelho);

    m_comboEntidade = new QComboBox(this);
    m_comboEntidade->setObjectName(QStringLiteral("ComboTipoENT"));
    m_comboEntidade->setMinimumWidth(420);
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("Dbxml"));
    // The grid is bound to m_restos before any data is opened, so each later open of the set fills
    // it.
    m_grade->configurar(&m_restos, colunas(), app::Paleta::Zebrada, true);
    m_btnZerar = botaoJanela(QStringLiteral("BtnZerar"), QStringLiteral("Zerar Sub Elementos"), this);
    m_btnOriginal = botaoJanela(QStringLiteral("BtnOriginal"), QStringLiteral("Valor Original"), this);
    m_btnConfirma = botaoJanela(QStringLiteral("BtnConfirma"), QStringLiteral("Gravar"), this);
    m_btnFechar = botaoJanela(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"), this);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    filtro->addWidget(m_comboEntidade);
    filtro->addStretch(1);
    auto* botoes = linhaBotoes({m_btnZerar, m_btnOriginal}, {m_btnConfirma, m_btnFechar});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_aviso);
    layout->addLayout(filtro);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(1100, 600);

    // Each change of entity opens the remainders again for the new entity and the stored exercise.
    connect(m_comboEntidade, &QComboBox::currentIndexChanged, this, &TFrmCatec2012::ComboTipoENTChange);
    connect(m_btnZerar, &QPushButton::clicked, this, &TFrmCatec2012::BtnZerarClick);
    connect(m_btnOriginal, &QPushButton::clicked, this, &TFrmCatec2012::BtnOriginalClick);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmCatec2012::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrmCatec2012::~TFrmCatec2012()
{
    // The grid is a child widget and is deleted by the QDialog base after m_restos, a member, is
    // already destroyed, so it is detached here first.
    m_grade->soltar();
}

void TFrmCatec2012::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Setup runs once: window-system shows are skipped, and a filled entity combo means the setup
    // already ran.
    if (event->spontaneous() || m_comboEntidade->count() > 0)
        return;
    const std::optional<ClienteEnvio> cliente = clienteEnvio(app::DM->provider());
    m_exercicio = cliente ? cliente->ano : 0;
    {
        // Blocking signals while filling keeps each added entity from triggering a load; the
        // single explicit call below then opens the selection that is current.
        const QSignalBlocker quieto(m_comboEntidade);
        preencherEntidades(m_comboEntidade, true);
    }
    ComboTipoENTChange();
}

void TFrmCatec2012::ComboTipoENTChange()
{
    // No sending client means no known exercise, so the list stays closed.
    if (m_exercicio == 0)
        return;
    abrirRestos(m_restos, app::DM->provider(), entidadeEscolhida(m_comboEntidade), m_exercicio);
}

void TFrmCatec2012::BtnZerarClick()
{
    // Both processes need an open list and a Yes answer.
    if (!m_restos.isActive() || !confirma(QStringLiteral("Zerar Subelementos da Categoria da Despesa !")))
        return;
    zerarSubElementos(m_restos);
    processoEfetuado();
}

void TFrmCatec2012::BtnOriginalClick()
{
    if (!m_restos.isActive() ||
        !confirma(QStringLiteral("Processar Valor Original do Empenho conforme Exercício Anterior !")))
        return;
    std::unique_ptr<platform::db::Connection> anterior;
    // A missing earlier database is reported with the exception's own message and the grid is left
    // untouched.
    try {
        anterior = app::abrirExercicioAnterior(app::DM->Conexao, QString::number(m_exercicio));
    } catch (const app::BaseAnteriorAusente& e) {
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), e.mensagem, MessageButton::Ok);
        return;
    }
    // The earlier exercise's connection is owned by anterior and released when this method
    // returns.
    valoresOriginais(m_restos, *anterior, m_exercicio);
    processoEfetuado();
}

void TFrmCatec2012::BtnConfirmaClick()
{
    // With no list open there is nothing to write.
    if (m_restos.isActive())
        gravarGrade(m_restos);
}

} // namespace configuration::ui
