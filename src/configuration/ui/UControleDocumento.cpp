/*
 * Lets the user pick an entity, a document type and a month, loads the matching documents into
 * m_documentos through abrirDocumentos and edits the number and series fields the court receives.
 * Whether the chosen type is the annulled notes (listaNotasAnuladas) decides both the grid columns
 * and the messages the save shows. The combos and the exercise year are loaded once, on the first
 * non-spontaneous show. Controle opens the counters dialog.
 */
#include "configuration/ui/UControleDocumento.h"

#include "app/BaseDados.h"
#include "configuration/ControleEnvio.h"
#include "configuration/DocumentosLiquidacao.h"
#include "configuration/Entidades.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/DialogRunner.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/GravarGrade.h"
#include "configuration/ui/UControleTce.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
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

void aviso(const QString& texto)
{
    platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"), texto, MessageButton::Ok);
}

// The column title is the field name itself; formato is passed through for display.
app::ColunaGrade leitura(const QString& campo, int largura, const QString& formato = QString())
{
    app::ColunaGrade c = app::coluna(campo, campo, largura);
    c.somenteLeitura = true;
    c.formato = formato;
    return c;
}

// Only the number and series the court is given are typed; the rest shows
// which document they belong to.
std::vector<app::ColunaGrade> colunasLiquidacoes()
{
    return {leitura(QStringLiteral("NEMPG"), 70),
            leitura(QStringLiteral("PKEMP"), 70),
            leitura(QStringLiteral("NUMSUB"), 60),
            leitura(QStringLiteral("DATAE"), 90),
            leitura(QStringLiteral("VADEM"), 110, QStringLiteral("#,##0.00")),
            leitura(QStringLiteral("DOC"), 120),
            app::coluna(QStringLiteral("NUMERODOC"), QStringLiteral("NUMERODOC"), 110),
            app::coluna(QStringLiteral("SERIEDOC"), QStringLiteral("SERIEDOC"), 80),
            leitura(QStringLiteral("PRODU"), 300)};
}

// For annulled notes only the two _TCE fields can be typed; the note's own number and series are
// shown for reference.
std::vector<app::ColunaGrade> colunasNotas()
{
    return {leitura(QStringLiteral("NEMPG"), 70),
            leitura(QStringLiteral("PKEMP"), 70),
            leitura(QStringLiteral("NUMSUB"), 60),
            leitura(QStringLiteral("NOTA"), 110),
            leitura(QStringLiteral("SERIE"), 70),
            leitura(QStringLiteral("DTLAN"), 90),
            app::coluna(QStringLiteral("NUMERODOC_TCE"), QStringLiteral("NUMERODOC_TCE"), 130),
            app::coluna(QStringLiteral("SERIEDOC_TCE"), QStringLiteral("SERIEDOC_TCE"), 110)};
}

} // namespace

TFrmControleDocumento::TFrmControleDocumento(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmControleDocumento"));
    setWindowTitle(QStringLiteral("Controle de Documentos da Liquidação"));

    m_comboEntidade = new QComboBox(this);
    m_comboEntidade->setObjectName(QStringLiteral("ComboTipoEnt"));
    m_comboEntidade->setMinimumWidth(380);
    m_comboTipo = new QComboBox(this);
    m_comboTipo->setObjectName(QStringLiteral("ComboTipoDoc"));
    m_comboTipo->setMinimumWidth(160);
    m_comboMes = new QComboBox(this);
    m_comboMes->setObjectName(QStringLiteral("ComboMes"));
    m_comboMes->setMinimumWidth(130);
    m_btnBuscar = new QPushButton(QStringLiteral("Buscar"), this);
    m_btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("Grade"));
    // Until the first search the grid shows the settlement columns over a closed dataset.
    m_grade->configurar(&m_documentos, colunasLiquidacoes(), app::Paleta::Zebrada, true);
    m_btnConfirma = new QPushButton(QStringLiteral("Salvar"), this);
    m_btnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    m_btnControle = new QPushButton(QStringLiteral("Controle"), this);
    m_btnControle->setObjectName(QStringLiteral("SpeedButton1"));
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("BtnFechar"));
    // With auto-default off, Enter in a combo does not trigger whichever button last had focus.
    for (QPushButton* b : {m_btnBuscar, m_btnConfirma, m_btnControle, m_btnFechar}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
    }

    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 0);
    filtro->addWidget(new QLabel(QStringLiteral("Tipo de Documento"), this), 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 2);
    filtro->addWidget(m_comboEntidade, 1, 0);
    filtro->addWidget(m_comboTipo, 1, 1);
    filtro->addWidget(m_comboMes, 1, 2);
    filtro->addWidget(m_btnBuscar, 1, 3);
    // The empty fifth column takes the extra width, keeping the filters packed to the left.
    filtro->setColumnStretch(4, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_btnControle);
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirma);
    botoes->addWidget(m_btnFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtro);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(900, 560);

    connect(m_btnBuscar, &QPushButton::clicked, this, &TFrmControleDocumento::btnBuscarClick);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmControleDocumento::BtnConfirmaClick);
    connect(m_btnControle, &QPushButton::clicked, this, &TFrmControleDocumento::SpeedButton1Click);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
}

TFrmControleDocumento::~TFrmControleDocumento()
{
    m_grade->soltar();
}

void TFrmControleDocumento::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The combos are filled only once; later shows would otherwise reset the user's choices.
    if (event->spontaneous() || m_comboEntidade->count() > 0)
        return;
    preencherEntidades(m_comboEntidade);
    m_comboTipo->clear();
    m_comboTipo->addItems(tiposDocumento(app::DM->provider()));
    m_comboTipo->setCurrentIndex(-1);
    preencherMeses(m_comboMes, mesesHifen());
    const std::optional<ClienteEnvio> cliente = clienteEnvio(app::DM->provider());
    // With no client record the year passed to the search is 0.
    m_exercicio = cliente ? cliente->ano : 0;
}

void TFrmControleDocumento::btnBuscarClick()
{
    // Entity and month are required; the document type is passed as typed, even when empty.
    const std::optional<int> empresa = entidadeEscolhida(m_comboEntidade);
    if (!empresa) {
        aviso(QStringLiteral("Escolher Entidade!"));
        m_comboEntidade->setFocus();
        return;
    }
    const std::optional<int> mes = mesEscolhido(m_comboMes);
    if (!mes) {
        aviso(QStringLiteral("Escolher um período !"));
        m_comboMes->setFocus();
        return;
    }
    const QString tipo = m_comboTipo->currentText();
    // m_notas is kept for the save, which picks its messages by it.
    m_notas = listaNotasAnuladas(tipo);
    // The grid lets go of the dataset before it is reopened, then is configured with the columns
    // that match the new mode.
    m_grade->soltar();
    abrirDocumentos(m_documentos, app::DM->provider(), tipo, *empresa, m_exercicio, *mes);
    m_grade->configurar(&m_documentos, m_notas ? colunasNotas() : colunasLiquidacoes(), app::Paleta::Zebrada, true);
    if (m_documentos.isEmpty())
        platform::ui::messageBox(MessageType::Information, QStringLiteral("Informação"),
                                 QStringLiteral("Nada a listar!"), MessageButton::Ok);
}

void TFrmControleDocumento::BtnConfirmaClick()
{
    // Before any search there is nothing to save.
    if (!m_documentos.isActive())
        return;
    if (m_notas)
        gravarGrade(m_documentos, {QStringLiteral("Registro NF Gravado com Sucesso!!!"),
                                   QStringLiteral("Erro ao Gravar o Registro da NF !")});
    else
        gravarGrade(m_documentos,
                    {QStringLiteral("Registro Gravado com Sucesso!!!"), QStringLiteral("Erro ao Gravar o Registro!")});
}

void TFrmControleDocumento::SpeedButton1Click()
{
    // The counters dialog lives only for this call, parented to this form.
    TFrmControleTce contadores(this);
    app::runDialog(contadores);
}

} // namespace configuration::ui
