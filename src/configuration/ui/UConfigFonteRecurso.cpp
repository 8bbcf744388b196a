/*
 * A window that analyses the entity's revenue funding sources and lists the invalid ones in a grid
 * backed by m_fontes, an in-memory dataset also saved to a work XML file. Analisar deletes the old
 * file, runs analisarFontes, rebuilds the dataset in preencher, saves it, binds the grid again and
 * applies the category filter once more. On the grid, F2, F3 and F4 open a picker for the group,
 * specification or detail of the current row, but only while that part still holds its marker; the
 * code chosen is written back to the row. Confirmar gathers the rows through linhasDaTabela, sends
 * them to confirmarFontes and, when that succeeds, analyses everything again.
 */
#include "configuration/ui/UConfigFonteRecurso.h"

#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "app/ui/TCEQV2016.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/DialogRunner.h"
#include "configuration/ui/FontesPadrao.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UPesqFonteRecurso.h"
#include "configuration/ui/UPesqVinculo.h"
#include "platform/ui/MessageDialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// The work file's name, placed in the folder app::CaminhoDB("D") returns.
const QString kArquivoTrabalho = QStringLiteral("ERROS_FONTERECURSO.XML");
const QColor kInformacao(255, 255, 225);
const QColor kVerdeDinheiro(192, 220, 192);
const QColor kVermelho(255, 0, 0);

// A function-local static shared by every window, so setEnderecoPortaria changes the target that
// the link label opens.
QString& endereco()
{
    static QString e = QStringLiteral("https://www.tce.qv.gov.br/legislacao/portaria-01-2016-anexo-iii.pdf");
    return e;
}

// Shows the program's wait dialog (or one of its own) until the scope ends.
class Aguarde
{
public:
    // Reuses the program's wait dialog when one exists; otherwise it creates its own and owns it.
    Aguarde()
    {
        m_dialogo = app::FrmAguardeVista;
        if (m_dialogo == nullptr) {
            m_proprio = std::make_unique<app::TfrmAguardeVista>();
            m_dialogo = m_proprio.get();
        }
        m_dialogo->show();
        m_dialogo->repaint();
        // Lets the dialog paint before the blocking work starts, without handling user input in
        // the meantime.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Only hides the dialog; an owned one is deleted afterwards, when m_proprio is destroyed.
    ~Aguarde() { m_dialogo->hide(); }
    Aguarde(const Aguarde&) = delete;
    Aguarde& operator=(const Aguarde&) = delete;

private:
    std::unique_ptr<app::TfrmAguardeVista> m_proprio;
    QDialog* m_dialogo = nullptr;
};

// A read-only grid column with the given cell colour.
app::ColunaGrade col(const char* campo, const QString& titulo, int largura, const QColor& cor)
{
    app::ColunaGrade c = app::coluna(QString::fromLatin1(campo), titulo, largura);
    c.somenteLeitura = true;
    c.cor = cor;
    return c;
}

// A push button with a pointer cursor that is not auto-default.
QPushButton* botao(QWidget* dono, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

void TFrmConfigFonteRecurso::setEnderecoPortaria(const QString& e)
{
    endereco() = e;
}

QString TFrmConfigFonteRecurso::enderecoPortaria()
{
    return endereco();
}

TFrmConfigFonteRecurso::TFrmConfigFonteRecurso(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmConfigFonteRecurso"));
    setWindowTitle(QStringLiteral("Configurar Fonte de Recurso"));
    // Closing the window deletes it, so its destructor, which closes m_fontes, runs whenever
    // Fechar or BtnDescricaoFRClick closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    montar();
}

TFrmConfigFonteRecurso::~TFrmConfigFonteRecurso()
{
    m_grade->soltar();
    // The work table writes its rows back to its file.
    m_fontes.close();
}

void TFrmConfigFonteRecurso::montar()
{
    auto* titulo =
        new QLabel(QString::fromUtf8("Listagem de Fontes de Recurso inválidas para a Categoria de Receita"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    titulo->setFont(negrito);
    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName(QStringLiteral("CampoPesq"));
    m_pesquisa->setPlaceholderText(QStringLiteral("< Digite aqui para Pesquisar por Categoria >"));
    m_pesquisa->setMaximumWidth(320);
    // textEdited fires only for user typing, and setText does not emit it again, so the text is
    // uppercased without recursion; the cursor position is restored because setText moves it.
    connect(m_pesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = m_pesquisa->cursorPosition();
        m_pesquisa->setText(t.toUpper());
        m_pesquisa->setCursorPosition(cursor);
    });
    // The filter follows every text change, including the one the uppercasing makes.
    connect(m_pesquisa, &QLineEdit::textChanged, this, &TFrmConfigFonteRecurso::CampoPesqChange);
    auto* legenda = new QLabel(this);
    // A red square, the key to the red cells set by setCorCelula.
    legenda->setFixedSize(14, 14);
    legenda->setStyleSheet(QStringLiteral("background-color: red; border: 1px solid black;"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Categoria:"), this));
    filtro->addWidget(m_pesquisa);
    filtro->addStretch(1);
    filtro->addWidget(legenda);
    filtro->addWidget(new QLabel(QStringLiteral("Campos com Erro"), this));

    m_grade = new app::GradeRegistro(this);
    m_grade->setObjectName(QStringLiteral("DbgFichas"));
    m_grade->configurar(&m_fontes,
                        {col("Tipo", QStringLiteral("Tipo"), 80, kInformacao),
                         col("Categoria", QStringLiteral("Categoria"), 110, kInformacao),
                         col("Empresa", QStringLiteral("Empresa"), 70, kInformacao),
                         col("Ficha", QStringLiteral("Ficha"), 90, kInformacao),
                         col("FonteRecurso", QStringLiteral("Fonte Recurso"), 100, kInformacao),
                         col("FonteGrupo", QStringLiteral("Grupo (F2)"), 90, kVerdeDinheiro),
                         col("FonteEspecificacao", QString::fromUtf8("Especificação (F3)"), 120, kVerdeDinheiro),
                         col("FonteDetalhamento", QStringLiteral("Detalhamento (F4)"), 120, kVerdeDinheiro),
                         col("FonteSubDetalhamento", QStringLiteral("SubDetalhamento"), 110, QColor()),
                         col("Erro", QStringLiteral("Erro"), 400, QColor())},
                        app::Paleta::SoSelecionada, false);
    // The grid row is 0-based and rowAt receives linha + 1, so grid row 0 reads record 1; a
    // missing field yields an empty QVariant, which reads as false.
    m_grade->setCorCelula([this](int linha, const QString& campo) -> std::optional<QColor> {
        const std::vector<QVariant> valores = m_fontes.rowAt(linha + 1);
        auto valor = [&](const char* nome) {
            const platform::Field* f = m_fontes.findField(QString::fromLatin1(nome));
            return f == nullptr ? QVariant() : valores.at(static_cast<std::size_t>(f->index()));
        };
        // A category in error marks only the Categoria cell red; the check below then leaves every
        // other cell of that row uncoloured.
        if (campo == u"Categoria")
            return valor("ERRO_CATEC").toBool() ? std::optional<QColor>(kVermelho) : std::nullopt;
        if (valor("ERRO_CATEC").toBool())
            return std::nullopt;
        struct Parte
        {
            const char* campo;
            const char* flag;
            const QString& marcador;
        };
        const Parte partes[] = {{"FonteGrupo", "ERRO_GRUPO", MarcadorGrupo},
                                {"FonteEspecificacao", "ERRO_ESPECIF", MarcadorEspecificacao},
                                {"FonteDetalhamento", "ERRO_DETALHE", MarcadorDetalhamento}};
        // A part with its error flag set is red while it still equals its marker and green once a
        // code has replaced it. For example, FonteGrupo equal to MarcadorGrupo with ERRO_GRUPO
        // true shows red, and after F2 writes a code it shows green.
        for (const Parte& p : partes)
            if (campo == QLatin1String(p.campo) && valor(p.flag).toBool())
                return valor(p.campo).toString() == p.marcador ? kVermelho : kVerdeDinheiro;
        return std::nullopt;
    });
    m_grade->installEventFilter(this);

    m_portaria = new QLabel(this);
    m_portaria->setObjectName(QStringLiteral("Label4"));
    m_portaria->setText(QStringLiteral("<a href=\"portaria\">") +
                        QString::fromUtf8("Para a configuração das Fontes de Recursos, seguir ANEXO III da PORTARIA "
                                          "Nº 01/2016 - TCE - QV") +
                        QStringLiteral("</a>"));
    // The href is ignored; the link always opens whatever enderecoPortaria returns at the moment
    // it is clicked.
    connect(m_portaria, &QLabel::linkActivated, this, [] { QDesktopServices::openUrl(QUrl(enderecoPortaria())); });

    m_btnAnalisar = botao(this, "BtnAnalisar", QStringLiteral("Analisar"));
    m_btnPadrao = botao(this, "BtnPadrao", QString::fromUtf8("Padrão"));
    m_btnDescricao = botao(this, "BtnDescricaoFR", QString::fromUtf8("Descrição FR"));
    m_btnConfirma = botao(this, "BtnConfirma", QStringLiteral("Confirmar"));
    m_btnFechar = botao(this, "BtnFechar", QStringLiteral("Fechar"));
    connect(m_btnAnalisar, &QPushButton::clicked, this, &TFrmConfigFonteRecurso::BtnAnalisarClick);
    connect(m_btnPadrao, &QPushButton::clicked, this, &TFrmConfigFonteRecurso::BtnPadraoClick);
    connect(m_btnDescricao, &QPushButton::clicked, this, &TFrmConfigFonteRecurso::BtnDescricaoFRClick);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmConfigFonteRecurso::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_portaria);
    botoes->addStretch(1);
    for (QPushButton* b : {m_btnAnalisar, m_btnPadrao, m_btnDescricao, m_btnConfirma, m_btnFechar})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(filtro);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
}

void TFrmConfigFonteRecurso::Analisar()
{
    const Aguarde aguarde;
    const QString arquivo = app::CaminhoDB(QStringLiteral("D")) + kArquivoTrabalho;
    // The grid is detached before its dataset is closed and rebuilt.
    m_grade->soltar();
    // Clearing the file name before close keeps the old rows from being written back to the file
    // that is about to be deleted.
    m_fontes.setFileName(QString());
    m_fontes.close();
    // A file that cannot be deleted produces an error message, but the analysis still goes on.
    if (QFile::exists(arquivo) && !QFile::remove(arquivo))
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"),
                                 QStringLiteral("Erro ao apagar arquivo de trabalho: ") + kArquivoTrabalho +
                                     QStringLiteral("\rErro: ") + QFile(arquivo).errorString(),
                                 MessageButton::Ok);
    const std::vector<LinhaAnalise> linhas = analisarFontes(app::DM->Conexao.connection());
    preencher(linhas);
    // From here on the dataset is tied to the work file, which the destructor's close updates.
    m_fontes.setFileName(arquivo);
    m_fontes.saveToFile(arquivo);
    // The grid is bound again with its own columns, since preencher has replaced the dataset's
    // fields.
    m_grade->configurar(&m_fontes, m_grade->colunas(), app::Paleta::SoSelecionada, false);
    // The current search text is applied to the new rows.
    CampoPesqChange();
}

void TFrmConfigFonteRecurso::preencher(const std::vector<LinhaAnalise>& linhas)
{
    using platform::FieldType;
    // The field order here must match the order of the values passed to appendRecord below; a
    // change to one needs the same change to the other.
    platform::FieldDefs& defs = m_fontes.fieldDefs();
    defs.clear();
    defs.add(QStringLiteral("Tipo"), FieldType::String, 20);
    defs.add(QStringLiteral("Categoria"), FieldType::String, 20);
    defs.add(QStringLiteral("Empresa"), FieldType::Integer);
    defs.add(QStringLiteral("Ficha"), FieldType::String, 20);
    defs.add(QStringLiteral("FonteRecurso"), FieldType::String, 8);
    defs.add(QStringLiteral("FonteGrupo"), FieldType::String, 1);
    defs.add(QStringLiteral("FonteEspecificacao"), FieldType::String, 2);
    defs.add(QStringLiteral("FonteDetalhamento"), FieldType::String, 3);
    defs.add(QStringLiteral("FonteSubDetalhamento"), FieldType::String, 3);
    defs.add(QStringLiteral("Erro"), FieldType::String, 100);
    defs.add(QStringLiteral("Criterio"), FieldType::String, 500);
    defs.add(QStringLiteral("ERRO_GRUPO"), FieldType::Boolean);
    defs.add(QStringLiteral("ERRO_ESPECIF"), FieldType::Boolean);
    defs.add(QStringLiteral("ERRO_DETALHE"), FieldType::Boolean);
    defs.add(QStringLiteral("ERRO_CATEC"), FieldType::Boolean);
    defs.add(QStringLiteral("CriterioESP"), FieldType::String, 500);
    defs.add(QStringLiteral("CriterioDET"), FieldType::String, 500);
    defs.add(QStringLiteral("CriterioGRU"), FieldType::String, 500);
    m_fontes.createDataSet();
    m_fontes.disableControls();
    for (const LinhaAnalise& l : linhas)
        m_fontes.appendRecord({l.tipo, l.categoria, l.empresa, l.ficha, l.fonteRecurso.left(8), l.fonteGrupo.left(1),
                               l.fonteEspecificacao.left(2), l.fonteDetalhamento.left(3),
                               l.fonteSubDetalhamento.left(3), l.erro, QVariant(), l.erroGrupo, l.erroEspecif,
                               l.erroDetalhe, l.erroCatec, l.criterioESP, l.criterioDET, l.criterioGRU});
    // The appended rows become the dataset's baseline, with no pending changes.
    m_fontes.mergeChangeLog();
    // Rows are sorted by type, category, company and ficha.
    m_fontes.setIndexFieldNames(QStringLiteral("Tipo;Categoria;Empresa;Ficha"));
    m_fontes.first();
    m_fontes.enableControls();
}

// An inactive dataset yields an empty list. Only the source fields and error flags are copied;
// Erro and the Criterio fields are not.
std::vector<LinhaAnalise> TFrmConfigFonteRecurso::linhasDaTabela()
{
    std::vector<LinhaAnalise> linhas;
    if (!m_fontes.isActive())
        return linhas;
    auto t = [this](const char* campo) { return m_fontes.fieldByName(QString::fromLatin1(campo)).asString(); };
    auto b = [this](const char* campo) { return m_fontes.fieldByName(QString::fromLatin1(campo)).asBoolean(); };
    for (m_fontes.first(); !m_fontes.eof(); m_fontes.next()) {
        LinhaAnalise l;
        l.tipo = t("Tipo");
        l.categoria = t("Categoria");
        l.empresa = m_fontes.fieldByName(QStringLiteral("Empresa")).asInteger();
        l.ficha = t("Ficha");
        l.fonteRecurso = t("FonteRecurso");
        l.fonteGrupo = t("FonteGrupo");
        l.fonteEspecificacao = t("FonteEspecificacao");
        l.fonteDetalhamento = t("FonteDetalhamento");
        l.fonteSubDetalhamento = t("FonteSubDetalhamento");
        l.erroGrupo = b("ERRO_GRUPO");
        l.erroEspecif = b("ERRO_ESPECIF");
        l.erroDetalhe = b("ERRO_DETALHE");
        l.erroCatec = b("ERRO_CATEC");
        linhas.push_back(std::move(l));
    }
    // The walk leaves the cursor on the first row, not on the row selected before.
    m_fontes.first();
    return linhas;
}

void TFrmConfigFonteRecurso::BtnAnalisarClick()
{
    Analisar();
    platform::ui::messageBox(MessageType::Information, QString::fromUtf8("Informação"),
                             QString::fromUtf8("Análise efetuada!"), MessageButton::Ok);
}

void TFrmConfigFonteRecurso::BtnPadraoClick()
{
    carregarFontesPadrao();
}

void TFrmConfigFonteRecurso::BtnConfirmaClick()
{
    // On failure c.mensagem is shown and the grid is not analysed again.
    const Confirmacao c = confirmarFontes(app::DM->Conexao.connection(), linhasDaTabela());
    if (!c.ok) {
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), c.mensagem, MessageButton::Ok);
        return;
    }
    platform::ui::messageBox(MessageType::Information, QString::fromUtf8("Informação"),
                             QString::fromUtf8("Atualização Efetuada!"), MessageButton::Ok);
    // After a successful update the analysis runs again, so the grid lists only the errors that
    // remain.
    Analisar();
}

void TFrmConfigFonteRecurso::BtnDescricaoFRClick()
{
    const QString pergunta =
        QString::fromUtf8("Esse procedimento, alterará as descrições das Fontes de Recursos cadastradas no sistema\r"
                          "Conforme estabelecido na Tabela Auxiliar do TCE.\rConfirma execução dessa atualização ? ") +
        QStringLiteral("\"!");
    // Only Yes goes ahead; any other answer leaves the descriptions unchanged.
    if (platform::ui::messageBox(MessageType::Information, QString::fromUtf8("Confirmação"), pergunta,
                                 MessageButton::Yes | MessageButton::No) != platform::ModalResult::Yes)
        return;
    atualizarDescricoesFontes(app::DM->Conexao.connection());
    platform::ui::messageBox(MessageType::Information, QString::fromUtf8("Informação"),
                             QStringLiteral("Procedimento finalizado!"), MessageButton::Ok);
    // The window closes, and so is deleted, after the update.
    close();
}

void TFrmConfigFonteRecurso::CampoPesqChange()
{
    // Before the first analysis there is no data to filter; Analisar calls this again once the
    // rows exist.
    if (!m_fontes.isActive())
        return;
    const QString texto = m_pesquisa->text().trimmed();
    // A blank search removes the filter and shows every row.
    if (texto.isEmpty()) {
        m_fontes.setFiltered(false);
        m_fontes.setFilter(QString());
        return;
    }
    QString literal = texto;
    // Single quotes are doubled, so D'AGUA becomes the filter Categoria LIKE '%D''AGUA%'.
    literal.replace(u'\'', QStringLiteral("''"));
    m_fontes.setFilterOptions({true});
    m_fontes.setFilter(QStringLiteral("Categoria LIKE '%") + literal + QStringLiteral("%'"));
    m_fontes.setFiltered(true);
}

void TFrmConfigFonteRecurso::gravarCampo(const QString& campo, const QString& valor)
{
    // Edits and posts the current row only.
    m_fontes.edit();
    m_fontes.fieldByName(campo).setAsString(valor);
    m_fontes.post();
}

void TFrmConfigFonteRecurso::pesquisarGrupo()
{
    // The picker opens only when the current row's group still equals MarcadorGrupo.
    if (!m_fontes.isActive() || m_fontes.isEmpty() ||
        m_fontes.fieldByName(QStringLiteral("FonteGrupo")).asString() != MarcadorGrupo)
        return;
    TFrmPesqFonteRecurso pesquisa(this);
    pesquisa.vsTipoPesquisa = QStringLiteral("FONGRUPO");
    pesquisa.vsCriterio = m_fontes.fieldByName(QStringLiteral("CriterioGRU")).asString();
    // The value changes only when the picker is accepted with a non-empty code.
    if (app::runDialog(pesquisa) == QDialog::Accepted && !pesquisa.codigo().isEmpty())
        gravarCampo(QStringLiteral("FonteGrupo"), pesquisa.codigo());
}

void TFrmConfigFonteRecurso::pesquisarEspecificacao()
{
    if (!m_fontes.isActive() || m_fontes.isEmpty() ||
        m_fontes.fieldByName(QStringLiteral("FonteEspecificacao")).asString() != MarcadorEspecificacao)
        return;
    TFrmPesqFonteRecurso pesquisa(this);
    pesquisa.vsTipoPesquisa = QStringLiteral("FONCODIGO");
    pesquisa.vsCriterio = m_fontes.fieldByName(QStringLiteral("CriterioESP")).asString();
    if (app::runDialog(pesquisa) == QDialog::Accepted && !pesquisa.codigo().isEmpty())
        gravarCampo(QStringLiteral("FonteEspecificacao"), pesquisa.codigo());
}

void TFrmConfigFonteRecurso::pesquisarDetalhamento()
{
    // The picker opens only while the detail still equals MarcadorDetalhamento.
    if (!m_fontes.isActive() || m_fontes.isEmpty() ||
        m_fontes.fieldByName(QStringLiteral("FonteDetalhamento")).asString() != MarcadorDetalhamento)
        return;
    TFrmPesqVinculo pesquisa(this);
    pesquisa.vsCriterio = m_fontes.fieldByName(QStringLiteral("CriterioDET")).asString();
    // A cancelled picker or an empty group leaves both fields unchanged.
    if (app::runDialog(pesquisa) != QDialog::Accepted || pesquisa.vingrupo().isEmpty())
        return;
    // Detail and sub-detail are written together from the picker's group and code.
    m_fontes.edit();
    m_fontes.fieldByName(QStringLiteral("FonteDetalhamento")).setAsString(pesquisa.vingrupo());
    m_fontes.fieldByName(QStringLiteral("FonteSubDetalhamento")).setAsString(pesquisa.vincodigo());
    m_fontes.post();
}

bool TFrmConfigFonteRecurso::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grade && event->type() == QEvent::KeyPress) {
        // F2, F3 and F4 are consumed even when the picker does not open, so the grid never acts on
        // them.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_F2:
            pesquisarGrupo();
            return true;
        case Qt::Key_F3:
            pesquisarEspecificacao();
            return true;
        case Qt::Key_F4:
            pesquisarDetalhamento();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace configuration::ui
