/*
 * Links each resource-source group and code to a line of the chosen general balance. Picking a
 * balance in the combo rebuilds the grid columns, offering that balance's lines as the choices of
 * the VINCULO column, and reopens the query for it. Gravar collects group, code and link from
 * every row, hands them to gravarVinculosBalanco and, on success, reloads so the grid shows what
 * was stored.
 */
#include "configuration/ui/UConfigVinculo.h"

#include "app/BaseDados.h"
#include "configuration/VinculoBalanco.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/PartesJanela.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Cream marks the read-only columns, green the one the user edits.
const QColor kCreme(255, 251, 240);
const QColor kVerdeDinheiro(192, 220, 192);

// Only VINCULO is editable, and its choices depend on the balance, so the column list is rebuilt
// whenever the balance changes.
std::vector<app::ColunaGrade> colunas(const QString& balanco)
{
    auto fixa = [](const char* campo, const QString& titulo, int largura) {
        app::ColunaGrade c = app::coluna(QString::fromLatin1(campo), titulo, largura);
        c.somenteLeitura = true;
        c.cor = kCreme;
        return c;
    };
    app::ColunaGrade vinculo = app::coluna(QStringLiteral("VINCULO"), QString::fromUtf8("Vínculo com o Balanço Geral"), 480);
    vinculo.cor = kVerdeDinheiro;
    vinculo.opcoes = linhasDoBalanco(balanco);
    return {fixa("FONGRUPO", QStringLiteral("Grupo"), 60), fixa("FONCODIGO", QString::fromUtf8("Código"), 70),
            fixa("FONCODIGODESC", QString::fromUtf8("Descrição"), 360), vinculo};
}

} // namespace

TFrmConfigVinculo::TFrmConfigVinculo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConfigVinculo"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_fontes.setProvider(&app::DM->provider());
    m_fontes.setCommandText(kSqlVinculosBalanco);

    auto* titulo = tituloJanela(this, QString::fromUtf8("Parametrizar Informação do Balanço com a Fonte de Recurso"));
    m_balanco = new QComboBox(this);
    m_balanco->setObjectName(QStringLiteral("ComboTipoBalanco"));
    m_balanco->addItems(balancosGerais());
    // No balance is selected at first, so the grid stays empty until the user picks one.
    m_balanco->setCurrentIndex(-1);
    m_balanco->setMinimumWidth(160);
    connect(m_balanco, &QComboBox::currentIndexChanged, this, &TFrmConfigVinculo::ComboTipoBalancoChange);
    auto* rotulo = new QLabel(QString::fromUtf8("Tipo de Balanço"), this);
    rotulo->setBuddy(m_balanco);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(m_balanco);
    linha->addStretch(1);

    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("Dbxml"));
    m_grade->configurar(&m_fontes, colunas(QString()), app::Paleta::Zebrada, true);

    auto* gravar = botaoJanela(this, "BtnConfirma", QStringLiteral("Gravar"));
    auto* fechar = botaoJanela(this, "BtnFechar", QStringLiteral("Fechar"));
    connect(gravar, &QPushButton::clicked, this, &TFrmConfigVinculo::BtnConfirmaClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(gravar);
    botoes->addWidget(fechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(linha);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(1040, 620);
}

TFrmConfigVinculo::~TFrmConfigVinculo()
{
    // The grid lets go of m_fontes before the member is destroyed ahead of the child widgets.
    m_grade->soltar();
}

void TFrmConfigVinculo::ComboTipoBalancoChange()
{
    recarregar();
}

void TFrmConfigVinculo::recarregar()
{
    const QString balanco = m_balanco->currentText();
    m_fontes.close();
    // The columns are rebuilt before the empty check, so clearing the combo also clears the
    // VINCULO choices.
    m_grade->configurar(&m_fontes, colunas(balanco), app::Paleta::Zebrada, true);
    if (balanco.isEmpty())
        return;
    // The query takes the same balance in two parameters.
    m_fontes.paramByName(QStringLiteral("BALANCO1")).setValue(balanco);
    m_fontes.paramByName(QStringLiteral("BALANCO2")).setValue(balanco);
    m_fontes.open();
}

// Without an annex there is nothing to rewrite. A failure leaves the annex as
// it was, the transaction closed and the grid as the user left it.
void TFrmConfigVinculo::BtnConfirmaClick()
{
    const QString balanco = m_balanco->currentText();
    if (balanco.isEmpty() || !m_fontes.isActive())
        return;
    // A row still being edited is posted first, so the last change is included in the rows
    // collected below.
    if (m_fontes.state() != platform::DataSetState::Browse)
        m_fontes.post();
    std::vector<VinculoBalanco> linhas;
    linhas.reserve(static_cast<std::size_t>(m_fontes.recordCount()));
    // The bookmark returns the cursor to the user's row after the walk over all rows.
    const platform::Bookmark onde = m_fontes.bookmark();
    for (m_fontes.first(); !m_fontes.eof(); m_fontes.next())
        linhas.push_back({m_fontes.fieldByName(QStringLiteral("FONGRUPO")).asString().trimmed(),
                          m_fontes.fieldByName(QStringLiteral("FONCODIGO")).asString().trimmed(),
                          m_fontes.fieldByName(QStringLiteral("VINCULO")).asString()});
    m_fontes.gotoBookmark(onde);
    try {
        // Nothing is reloaded when this throws, so the user's edits remain in the grid to retry.
        gravarVinculosBalanco(app::DM->Conexao.connection(), balanco, linhas);
    } catch (const platform::Error&) {
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), QStringLiteral("Erro ao Gravar o Registro!"),
                                 MessageButton::Ok);
        return;
    }
    platform::ui::messageBox(MessageType::Information, QString(), QStringLiteral("Salvo com sucesso!"),
                             MessageButton::Ok);
    // Reopening also discards the edit state and shows the links as they were stored.
    recarregar();
}

} // namespace configuration::ui
