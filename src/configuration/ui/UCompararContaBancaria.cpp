/*
 * Shows this exercise's accounts with an opening balance in the left grid, over m_con, beside last
 * exercise's closing accounts in the right grid, over m_con2, which is read through a second
 * connection and provider; only m_con is ever saved. Setup runs once, on the first real show,
 * guarded by m_aberta. An exercise other than 2016 makes the dialog close itself, and a missing
 * earlier database leaves only the left grid filled.
 */
#include "configuration/ui/UCompararContaBancaria.h"

#include "app/BaseDados.h"
#include "app/ExercicioAnterior.h"
#include "configuration/ComparacaoContas.h"
#include "configuration/ControleEnvio.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/GravarGrade.h"
#include "configuration/ui/JanelaGrade.h"
#include "platform/BgrColor.h"
#include "platform/db/Connection.h"
#include "platform/db/DbDataProvider.h"
#include "platform/ui/MessageDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

constexpr quint32 kMoneyGreen = 12639424;
constexpr quint32 kCream = 15793151;

// A colour of 0 keeps the grid's default colour; leitura defaults to true, so the only column that
// can be typed into is the opening grid's CLASSPI, which passes false, and the right grid is
// read-only throughout.
app::ColunaGrade col(const char* campo, const char* titulo, int largura, quint32 cor, bool leitura = true,
                const QString& formato = QString())
{
    app::ColunaGrade c = app::coluna(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.somenteLeitura = leitura;
    c.formato = formato;
    if (cor != 0)
        c.cor = platform::bgrColor(cor);
    return c;
}

// Shared money format for both balance columns.
const QString kValor = QStringLiteral("###,###,##0.00");

std::vector<app::ColunaGrade> colunasAbertura()
{
    return {col("EMPRESA", "Empresa", 60, 0),
            col("CONTA", "Conta", 90, 0),
            col("FONGRUPO", "Grp.", 40, 0),
            col("FONCODIGO", "Esp.", 40, 0),
            col("VINGRUPO", "Det.", 40, 0),
            col("SALDOINICIAL", "Saldo Inicial", 110, kMoneyGreen, true, kValor),
            col("CLASSPI", "Tipo", 45, 0, false)};
}

std::vector<app::ColunaGrade> colunasEncerramento()
{
    return {col("EMPRESA", "Empresa", 60, kCream),
            col("CONTA", "Conta", 90, kCream),
            col("FONGRUPO", "Grp.", 40, kCream),
            col("FONCODIGO", "Esp.", 40, kCream),
            col("VINGRUPO", "Det.", 40, kCream),
            col("SALDO", "Saldo Final", 110, kCream, true, kValor),
            col("CLASSPI", "Tipo", 45, kCream)};
}

} // namespace

TFrmCompararContaBancaria::TFrmCompararContaBancaria(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCompararContaBancaria"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    QLabel* titulo = tituloJanela(QStringLiteral("COMPARAR TIPO DE CONTA BANCÁRIA ENTRE EXERCÍCIOS"), this);

    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("Dbxml"));
    m_grade->configurar(&m_con, colunasAbertura(), app::Paleta::Zebrada, true);
    m_grade2 = new app::GradeRegistro(this);
    m_grade2->setObjectName(QStringLiteral("Dbxml2"));
    m_grade2->configurar(&m_con2, colunasEncerramento(), app::Paleta::Zebrada, false);
    m_btnConfirma = botaoJanela(QStringLiteral("BtnConfirma"), QStringLiteral("Gravar"), this);
    m_btnFechar = botaoJanela(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"), this);

    auto* grades = new QGridLayout;
    // The fixed year headings match the only exercise showEvent accepts.
    auto* ano = new QLabel(QStringLiteral("2016"), this);
    auto* anterior = new QLabel(QStringLiteral("2015"), this);
    for (QLabel* l : {ano, anterior}) {
        l->setFont(titulo->font());
        l->setAlignment(Qt::AlignCenter);
    }
    grades->addWidget(ano, 0, 0);
    grades->addWidget(anterior, 0, 1);
    grades->addWidget(m_grade, 1, 0);
    grades->addWidget(m_grade2, 1, 1);
    auto* botoes = linhaBotoes({}, {m_btnConfirma, m_btnFechar});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(grades, 1);
    layout->addLayout(botoes);
    resize(1050, 600);

    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmCompararContaBancaria::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrmCompararContaBancaria::~TFrmCompararContaBancaria()
{
    // Both grids are child widgets deleted after the members, so they are detached from m_con and
    // m_con2 here; m_con2 is closed while its provider and connection still exist.
    m_grade->soltar();
    m_grade2->soltar();
    m_con2.close();
}

void TFrmCompararContaBancaria::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_aberta)
        return;
    // The flag is set before any check, so the year message or a missing-database error is shown
    // only once even if the window is shown again.
    m_aberta = true;
    const std::optional<ClienteEnvio> cliente = clienteEnvio(app::DM->provider());
    // No sending client is treated like a wrong exercise.
    if (!cliente || cliente->ano != 2016) {
        platform::ui::messageBox(MessageType::Information, QStringLiteral("Informação"),
                                 QStringLiteral("Configuração válida apenas no Exercício de 2016. "),
                                 MessageButton::Ok);
        // The close is queued so the dialog closes after this show event has finished rather than
        // in the middle of it.
        QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
        return;
    }
    abrirContasAbertura(m_con, app::DM->provider());
    try {
        m_conexao2 = app::abrirExercicioAnterior(app::DM->Conexao, QString::number(cliente->ano));
    } catch (const app::BaseAnteriorAusente& e) {
        // This year's grid stays usable and can be saved.
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), e.mensagem, MessageButton::Ok);
        return;
    }
    // The provider works on *m_conexao2, and both are members so they live as long as m_con2; in
    // reverse declaration order the provider is destroyed before the connection.
    m_provedor2 = std::make_unique<platform::db::DbDataProvider>(*m_conexao2);
    abrirContasEncerramento(m_con2, *m_provedor2);
}

void TFrmCompararContaBancaria::BtnConfirmaClick()
{
    // Only the left grid's classes are written; m_con2 is for comparison only.
    if (m_con.isActive())
        gravarGrade(m_con);
}

} // namespace configuration::ui
