/*
 * Lists an entity's extra-budget sheets from EXTRA together with the TIPO_EXTRA type each one is
 * linked to, for browsing only. Changing the entity reruns carregar. Each reload and every event
 * reported by m_fichas refreshes the label with the current sheet's description. A double click
 * opens TFrmCadTipoExtra modally for the current sheet, then reloads the list and returns to the
 * same row number when that row still exists.
 */
#include "configuration/ui/UExtraConfig.h"

#include "app/BaseDados.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/DialogRunner.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/PartesJanela.h"
#include "configuration/ui/UCadTipoExtra.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace configuration::ui {

TFrmExtraConfig::TFrmExtraConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmExtraConfig"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    m_fichas.setProvider(&app::DM->provider());

    auto* titulo = tituloJanela(this, QString::fromUtf8("Configuração do Tipo de Lançamento da Ficha Extra Orçamentária"));
    m_entidade = new QComboBox(this);
    m_entidade->setObjectName(QStringLiteral("ComboTipoENT"));
    m_entidade->setMinimumWidth(420);
    preencherEntidades(m_entidade, true);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Tipo de Entidade"), this));
    linha->addWidget(m_entidade);
    linha->addStretch(1);

    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("DbgExtra"));
    m_grade->configurar(
        &m_fichas,
        {app::coluna(QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 60),
         app::coluna(QStringLiteral("EXTRA"), QStringLiteral("Extra"), 60),
         app::coluna(QStringLiteral("DESCRICAO_EXTRA"), QStringLiteral("DESCRICAO_EXTRA"), 260),
         app::coluna(QStringLiteral("CODTIPO"), QStringLiteral("Tipo"), 45),
         app::coluna(QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo"), 60),
         app::coluna(QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobr."), 65),
         app::coluna(QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição do SubTipo e do Desdobramento"), 300),
         app::coluna(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 60),
         app::coluna(QStringLiteral("BALCO"), QStringLiteral("Balco"), 70),
         app::coluna(QStringLiteral("VINGRUPO"), QStringLiteral("VinGrupo"), 70),
         app::coluna(QStringLiteral("VINCODIGO"), QStringLiteral("VinCodigo"), 70)},
        app::Paleta::Zebrada, false);
    connect(m_grade, &app::GradeRegistro::duploClique, this, &TFrmExtraConfig::DbgExtraDblClick);
    // The label follows the current row through every event the data set reports.
    m_fichas.addListener([this](platform::DataSetEvent) { mostrarDescricao(); });

    m_labExtra = new QLabel(this);
    m_labExtra->setObjectName(QStringLiteral("LabExtra"));
    m_labExtra->setFont(titulo->font());
    auto* dica = new QLabel(QStringLiteral("Clique 2 vezes na grade acima para ABRIR uma janela para vincular um "
                                           "Tipo de Lançamento a ficha selecionada."),
                            this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(dica);
    botoes->addStretch(1);
    botoes->addWidget(fechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(linha);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_labExtra);
    layout->addLayout(botoes);
    resize(1240, 640);

    connect(m_entidade, &QComboBox::currentIndexChanged, this, &TFrmExtraConfig::carregar);
    carregar();
}

TFrmExtraConfig::~TFrmExtraConfig()
{
    // m_fichas is destroyed before the base dialog deletes the grid, its child, so the grid is
    // released from it first.
    m_grade->soltar();
}

void TFrmExtraConfig::carregar()
{
    const std::optional<int> entidade = entidadeEscolhida(m_entidade);
    // The LEFT JOIN keeps sheets that have no type; their type columns are empty and DESCRICAO
    // becomes just the separator. COALESCE keeps sheets with a null BALCO, because an empty string
    // does not start with 3211.
    QString sql = QStringLiteral(
        "SELECT E.EMPRESA, E.EXTRA, E.DESCRICAO AS DESCRICAO_EXTRA, T.CODTIPO, T.CODSUBTIPO, T.CODDESDSUBTIPO, "
        "COALESCE(T.DESCR_SUBTIPO, '') || ' - ' || COALESCE(T.DESCR_DESDOBRA, '') AS DESCRICAO, T.CODIGO, E.BALCO, "
        "E.VINGRUPO, E.VINCODIGO FROM EXTRA E LEFT JOIN TIPO_EXTRA T ON T.CODIGO = E.COD_TIPOEXTRA "
        "WHERE COALESCE(E.BALCO, '') NOT STARTING WITH '3211'");
    if (entidade)
        sql += QStringLiteral(" AND E.EMPRESA = :EMPRESA");
    // The ordinals sort by CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCRICAO and then EXTRA, so
    // untyped sheets group together.
    sql += QStringLiteral(" ORDER BY 4, 5, 6, 7, 2");
    m_fichas.close();
    m_fichas.setCommandText(sql);
    if (entidade)
        m_fichas.paramByName(QStringLiteral("EMPRESA")).setValue(*entidade);
    m_fichas.open();
    // Refreshed directly here, in addition to the refresh through the listener.
    mostrarDescricao();
}

void TFrmExtraConfig::mostrarDescricao()
{
    // A closed or empty list clears the label, and a blank description shows three dots.
    if (!m_fichas.isActive() || m_fichas.isEmpty()) {
        m_labExtra->setText(QString());
        return;
    }
    const QString descricao = m_fichas.fieldByName(QStringLiteral("DESCRICAO_EXTRA")).asString().trimmed();
    m_labExtra->setText(QStringLiteral("Descr. Ficha Extra: ") + (descricao.isEmpty() ? QStringLiteral("...")
                                                                                        : descricao));
}

// The sheet's own entity goes with it, whatever the list shows.
void TFrmExtraConfig::DbgExtraDblClick()
{
    if (m_fichas.isEmpty())
        return;
    // The row number is kept because carregar reopens the data set. Linking a type can reorder the
    // list, so the same number may then land on a different sheet.
    const int linha = m_fichas.recNo();
    TFrmCadTipoExtra tipos(this);
    tipos.setFicha(m_fichas.fieldByName(QStringLiteral("EXTRA")).asString(),
                   m_fichas.fieldByName(QStringLiteral("EMPRESA")).asInteger());
    app::runDialog(tipos);
    carregar();
    // The row is restored only when the number is still within the reloaded count; otherwise the
    // position left by the reopen stays.
    if (linha > 0 && linha <= m_fichas.recordCount())
        m_fichas.setRecNo(linha);
}

} // namespace configuration::ui
