/*
 * Loads the revenue rubric list from a file once into memory, then refills the grid's in-memory
 * dataset from that list each time the search text changes. The grid colours synthetic rows and
 * the code column. Enter on the grid (through the event filter) or a double click runs the
 * transfer. The transfer refuses synthetic rows and two fixed codes, then emits the code without
 * dots and closes the dialog. The dialog is not modal and deletes itself on close, so a caller
 * gets the result only through the signal.
 */
#include "configuration/ui/UPesqReceitasTCE.h"

#include "app/TrataErros.h"
#include "configuration/RubricasReceita.h"
#include "app/ui/GradeRegistro.h"
#include "platform/ui/MessageDialogs.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Background for every cell of a row whose TIPO is "Sintética"; the callback checks this before
// the column, so such rows stay teal in the code column too.
const QColor kTeal(0, 128, 128);
// 8421631 in the stored BGR form: light red.
const QColor kVermelhoClaro(255, 128, 128);

} // namespace

TFrmPesqReceitasTCE::TFrmPesqReceitasTCE(const QString& pesquisa, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesqReceitasTCE"));
    setWindowTitle(QStringLiteral("Pesquisar Receitas TCE"));
    // With WA_DeleteOnClose the dialog frees itself when transferir closes it, so a caller must
    // not keep using the pointer after the signal.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    // The file dataset is local: its rows are copied into m_lista in CODIGO index order (the index
    // is set before iterating), and it is discarded when the constructor ends.
    platform::ClientDataSet lista(QStringLiteral("CdsReceitasTCE"));
    lista.loadFromFile(ListaReceitasTce::arquivo(app::CaminhoDB(QStringLiteral("TD"))));
    lista.setIndexFieldNames(QStringLiteral("CODIGO"));
    // CODIGO and TIPO are trimmed here so the later comparisons with "Sintética" and with the
    // fixed codes match; ESPECIFICACAO is kept as read.
    for (lista.first(); !lista.eof(); lista.next())
        m_lista.push_back({lista.fieldByName(QStringLiteral("CODIGO")).asString().trimmed(),
                           lista.fieldByName(QStringLiteral("ESPECIFICACAO")).asString(),
                           lista.fieldByName(QStringLiteral("TIPO")).asString().trimmed()});
    // The grid shows m_receitas, not the file; its three string fields carry the same names, and
    // filtrar refills it from m_lista.
    platform::FieldDefs& defs = m_receitas.fieldDefs();
    defs.add(QStringLiteral("CODIGO"), platform::FieldType::String, 15);
    defs.add(QStringLiteral("ESPECIFICACAO"), platform::FieldType::String, 100);
    defs.add(QStringLiteral("TIPO"), platform::FieldType::String, 20);
    m_receitas.createDataSet();

    auto* titulo = new QLabel(QString::fromUtf8("Selecione uma Rúbricas de Receita do TCE."), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName(QStringLiteral("EdPesquisa"));
    auto* rotulo = new QLabel(QString::fromUtf8("Localizar pelo código ou descrição da Rúbrica"), this);
    rotulo->setBuddy(m_pesquisa);
    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("DBREC"));
    m_grade->configurar(&m_receitas,
                        {app::coluna(QStringLiteral("CODIGO"), QString::fromUtf8("Rúbrica da Receita"), 130),
                         app::coluna(QStringLiteral("ESPECIFICACAO"), QStringLiteral("Descrição da Receita"), 460),
                         app::coluna(QStringLiteral("TIPO"), QStringLiteral("TIPO"), 90)},
                        app::Paleta::Zebrada, false);
    // Rows are read by position: rowAt gets linha + 1, so the grid counts rows from 0 and the
    // dataset from 1. A row with fewer than three values gets the palette's default colour.
    m_grade->setCorCelula([this](int linha, const QString& campo) -> std::optional<QColor> {
        const std::vector<QVariant> valores = m_receitas.rowAt(linha + 1);
        if (valores.size() < 3)
            return std::nullopt;
        if (valores[2].toString().trimmed() == QString::fromUtf8("Sintética"))
            return kTeal;
        if (campo == u"CODIGO")
            return kVermelhoClaro;
        return std::nullopt;
    });
    connect(m_grade, &app::GradeRegistro::duploClique, this, &TFrmPesqReceitasTCE::transferir);
    // The filter lets Enter on the grid run the transfer instead of reaching the grid itself.
    m_grade->installEventFilter(this);
    auto* dica =
        new QLabel(QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Transferir."), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(rotulo);
    layout->addWidget(m_pesquisa);
    layout->addWidget(m_grade, 1);
    layout->addWidget(dica);
    resize(760, 520);

    connect(m_pesquisa, &QLineEdit::textChanged, this, &TFrmPesqReceitasTCE::filtrar);
    // filtrar also runs directly so the grid is filled at construction whatever setText emits;
    // with a non-empty start text it may run twice, which only rebuilds the same rows.
    m_pesquisa->setText(pesquisa);
    filtrar(pesquisa);
    m_pesquisa->setFocus();
}

TFrmPesqReceitasTCE::~TFrmPesqReceitasTCE()
{
    // soltar is called here, while the member dataset m_receitas still exists.
    m_grade->soltar();
}

// The typed text is compared in code, never made part of a filter expression.
void TFrmPesqReceitasTCE::filtrar(const QString& texto)
{
    // An empty trimmed text lists every rubric. The code is matched case-sensitively as typed, and
    // the description is upper-cased on both sides; e.g. "imposto" matches a description
    // containing "IMPOSTO".
    const QString procurado = texto.trimmed();
    const QString maiusculo = procurado.toUpper();
    // Each change rebuilds the dataset from m_lista, so narrowing and widening never lose rows.
    // mergeChangeLog drops the appends from the change log, and first puts the cursor on the top
    // row, the one transferir reads if Enter is pressed at once.
    m_receitas.emptyDataSet();
    for (const Linha& l : m_lista)
        if (procurado.isEmpty() || l.codigo.contains(procurado) || l.especificacao.toUpper().contains(maiusculo))
            m_receitas.appendRecord({l.codigo, l.especificacao, l.tipo});
    m_receitas.mergeChangeLog();
    m_receitas.first();
}

void TFrmPesqReceitasTCE::transferir()
{
    // When no rubric matches the text, the transfer does nothing.
    if (m_receitas.isEmpty())
        return;
    const QString codigo = m_receitas.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    // The TIPO check uses the current row of m_receitas, the row the grid cursor is on.
    if (m_receitas.fieldByName(QStringLiteral("TIPO")).asString().trimmed() == QString::fromUtf8("Sintética")) {
        platform::ui::messageBox(MessageType::Information, QString::fromUtf8("Informação"),
                                 QString::fromUtf8("Somente Selecione Contas Analíticas. Processo Cancelado!"),
                                 MessageButton::Ok);
        return;
    }
    // These two codes are refused by value, whatever their TIPO says.
    if (codigo == u"90000.00.00" || codigo == u"91722.01.00") {
        platform::ui::messageBox(MessageType::Information, QString::fromUtf8("ATENÇÃO"),
                                 QStringLiteral("A Conta de Receita ") + codigo +
                                     QString::fromUtf8(" é uma conta sintética e não pode ser utilizada."),
                                 MessageButton::Ok);
        return;
    }
    // Dots are removed only from the emitted code, e.g. "11120.02.00" becomes "111200200"; the
    // message above shows the dotted form.
    Q_EMIT transferiu(QString(codigo).remove(u'.'));
    close();
}

bool TFrmPesqReceitasTCE::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the grid are handled here; every other event continues to its normal
    // handling.
    if (watched == m_grade && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            transferir();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace configuration::ui
