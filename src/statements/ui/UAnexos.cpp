/*
 * Wires the hub's tab lists, entity radio buttons, lookup buttons and line edits to handlers. It
 * keeps at most one ticked item per list and shows only the month, entity and link controls that
 * fit the current tab. Handlers that reach dialogs or the database run inside protegido, so
 * anything they throw goes to the application's exception handler. On Imprimir, entrada snapshots
 * the controls and preparaImpressao turns them into a context and a result. Only a Pronto result
 * dispatches the statement, through a Host that passes on the message service, the replaceable
 * preview and the selection dialog.
 */
#include "statements/ui/UAnexos.h"

#include "app/BaseDados.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/FieldNavigation.h"
#include "app/ui/LocalizaVinculo.h"
#include "app/ui/PreviewReport.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/UPesquisar.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/MessageDialogs.h"
#include "statements/Catalogo.h"
#include "statements/HubConsultas.h"
#include "statements/ui/DialogosSelecao.h"
#include "statements/ui/Digitacao.h"
#include "statements/ui/PesquisasHub.h"
#include "statements/ui/UDefineAssina.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>
#include <optional>

namespace statements {

// Set in the constructor and cleared in the destructor only while it still points at the instance
// being destroyed, so an older window's destruction cannot unregister a newer one.
TFrmAnexos* FrmAnexos = nullptr;

// What the statements may use while they print: the message service, the
// hub's preview and its selection dialogs.
class TFrmAnexos::Host : public StatementHost
{
public:
    // Holds a reference, so it is valid only while the hub lives; BtnImprimirClick keeps it on the
    // stack for the length of one dispatch.
    explicit Host(TFrmAnexos& hub) : m_hub(hub) {}
    platform::Prompter& prompter() override { return platform::ui::messageService(); }
    // Reads m_showReport at each call, so a setShowReport made before printing is the one used.
    app::ShowReport showReport() override { return m_hub.m_showReport; }
    bool selecao(const QString& dialogo, QVariantMap& escolha) override
    {
        // With no selection dialog set, the selection counts as refused (false) instead of
        // invoking an empty std::function.
        return m_hub.m_selectionDialog && m_hub.m_selectionDialog(&m_hub, dialogo, escolha);
    }

private:
    TFrmAnexos& m_hub;
};

TFrmAnexos::TFrmAnexos(QWidget* parent)
    : QWidget(parent), m_showReport(&app::previewReport), m_selectionDialog(&abreDialogoSelecao)
{
    setObjectName(QStringLiteral("FrmAnexos"));
    setWindowTitle(QStringLiteral("Anexos"));
    // Closing through Fechar deletes the window, and the destructor then clears FrmAnexos.
    setAttribute(Qt::WA_DeleteOnClose);
    // Must run before the connects below, which use the widget pointers it fills; until then they
    // are all null.
    montaTela();
    FrmAnexos = this;

    connect(m_pageGeral, &QTabWidget::currentChanged, this, [this] { PageGeralTabClick(); });
    for (Aba aba : {Aba::Anexos, Aba::Balancetes, Aba::LrfSimples}) {
        QListWidget* list = lista(aba);
        connect(list, &QListWidget::itemClicked, this,
                [this, aba, list](QListWidgetItem* item) { CheckAnexosClick(aba, list->row(item)); });
        // itemChanged also fires while CheckAnexosClick rewrites the check states itself;
        // m_ticking blocks that re-entry. Unticking by the user calls nothing, so the list can end
        // with no ticked item and entrada then reports -1.
        connect(list, &QListWidget::itemChanged, this, [this, aba, list](QListWidgetItem* item) {
            if (!m_ticking && item->checkState() == Qt::Checked)
                CheckAnexosClick(aba, list->row(item));
        });
    }
    connect(m_grupoOpcoes, &QButtonGroup::idClicked, this, [this] { RgEntidadeClick(); });
    // The entity takes digits only, typed or pasted.
    connect(m_edtEmpresa, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Example: typing "12a3" with the cursor at 4 leaves "123" and the cursor at min(4, 3) =
        // 3. The setText emits textChanged again, but the text is then all digits, so the loop
        // stops. Digits outside ASCII are dropped by the unicode check.
        QString digits;
        for (QChar c : text)
            if (c.isDigit() && c.unicode() < 128)
                digits += c;
        if (digits != text) {
            const int cursor = std::min<int>(m_edtEmpresa->cursorPosition(), static_cast<int>(digits.size()));
            m_edtEmpresa->setText(digits);
            m_edtEmpresa->setCursorPosition(cursor);
        }
    });
    // The lookup and signature buttons are wrapped here; Digita and Imprimir wrap their own risky
    // parts.
    connect(m_spEntidade, &QToolButton::clicked, this, [this] { protegido([this] { spEntidadeClick(); }); });
    connect(m_spGrupo, &QToolButton::clicked, this, [this] { protegido([this] { spGrupoClick(); }); });
    connect(m_btnConsultaPre, &QToolButton::clicked, this, [this] { protegido([this] { BtnConsultaPreClick(); }); });
    connect(m_btnAssinaturas, &QPushButton::clicked, this, [this] { protegido([this] { btnAssinaturasClick(); }); });
    connect(m_btnDigita, &QPushButton::clicked, this, [this] { BtnDigitaClick(); });
    connect(m_btnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(m_btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // The FocusOut of each of these four edits reaches eventFilter, which runs the matching Exit
    // handler.
    for (QLineEdit* e : {m_edtEmpresa, m_edtGrupo, m_edVingrupo, m_edVinCodigo}) {
        e->installEventFilter(this);
        // `EdVingrupoKeyDown`: Enter or Down to the next control, Up to the previous.
        app::navegarComTeclas(e);
    }
    // Fills the combo for the tab that is current after montaTela, which is the first one.
    preencheMeses();
}

TFrmAnexos::~TFrmAnexos()
{
    if (FrmAnexos == this)
        FrmAnexos = nullptr;
}

void TFrmAnexos::setShowReport(app::ShowReport show)
{
    m_showReport = std::move(show);
}

void TFrmAnexos::setSelectionDialog(SelectionDialog dialog)
{
    m_selectionDialog = std::move(dialog);
}

QListWidget* TFrmAnexos::lista(Aba aba) const
{
    return m_listas[static_cast<int>(aba)];
}

Aba TFrmAnexos::abaAtual() const
{
    // currentIndex is -1 with no tab; it is clamped to 0, the first tab.
    return static_cast<Aba>(std::max(0, m_pageGeral->currentIndex()));
}

void TFrmAnexos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // FormShow runs only on the first show, so hiding and showing the window again keeps the
    // chosen tab and ticks.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmAnexos::protegido(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        app::handleApplicationException(this, std::current_exception());
    }
}

bool TFrmAnexos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // The event is still passed on to the base class, so the edit loses focus normally after
        // the lookup.
        if (watched == m_edtEmpresa)
            protegido([this] { EdtEmpresaExit(); });
        else if (watched == m_edtGrupo)
            protegido([this] { EdtGrupoExit(); });
        else if (watched == m_edVingrupo)
            protegido([this] { EdVingrupoExit(); });
        else if (watched == m_edVinCodigo)
            protegido([this] { EdVinCodigoExit(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmAnexos::preencheMeses()
{
    m_edtMes->clear();
    // The LRF tab lists bimesters and every other tab lists months. The index goes back to 0, so a
    // tab change discards the chosen month.
    m_edtMes->addItems(abaAtual() == Aba::LrfSimples ? itensBimestre() : itensMes());
    m_edtMes->setCurrentIndex(0);
}

void TFrmAnexos::mostraPadrao()
{
    m_groupMes->show();
    m_rgEntidade->show();
    m_btnDigita->hide();
    // The link filter is offered only on the Balancetes tab; Digita stays hidden until a ticked
    // item allows data entry.
    m_grupoVinculo->setVisible(abaAtual() == Aba::Balancetes);
    m_labMensagem->clear();
}

void TFrmAnexos::FormShow()
{
    // If the index is already 0, currentChanged does not fire, so mostraPadrao is called directly
    // as well.
    m_pageGeral->setCurrentIndex(0);
    mostraPadrao();
}

void TFrmAnexos::PageGeralTabClick()
{
    mostraPadrao();
    preencheMeses();
}

void TFrmAnexos::CheckAnexosClick(Aba aba, int index)
{
    // Hides Digita first; it comes back below only for an item with data entry.
    mostraPadrao();
    QListWidget* list = lista(aba);
    // A row of -1 (item not in this list) or past the end does nothing beyond the reset above.
    if (index < 0 || index >= list->count())
        return;
    m_ticking = true;
    // Ticks only the clicked row, so each list holds at most one ticked item.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(i == index ? Qt::Checked : Qt::Unchecked);
    m_ticking = false;
    list->setCurrentRow(index);
    // Relies on the rows being in catalogue order, as preencheLista builds them.
    const ItemCatalogo& item = itensAba(aba)[static_cast<size_t>(index)];
    m_labMensagem->setText(item.mensagem);
    if (item.digitacao)
        m_btnDigita->show();
}

void TFrmAnexos::RgEntidadeClick()
{
    // Ids 0 to 2 come from montaLateral; -1 would mean no button is checked.
    const int opcao = m_grupoOpcoes->checkedId();
    // Clears the code and name of any scope not chosen, so entrada never carries a stale code;
    // Consolidado clears both and hides both panels.
    if (opcao != static_cast<int>(OpcaoEntidade::Grupo)) {
        m_edtGrupo->clear();
        m_nomeGrupo->clear();
    }
    if (opcao != static_cast<int>(OpcaoEntidade::Entidade)) {
        m_edtEmpresa->clear();
        m_nomeEmpresa->clear();
    }
    m_painelEmpresa->setVisible(opcao == static_cast<int>(OpcaoEntidade::Entidade));
    m_painelGrupo->setVisible(opcao == static_cast<int>(OpcaoEntidade::Grupo));
}

void TFrmAnexos::EdtEmpresaExit()
{
    // An empty field does nothing, and the shown name is left as it was.
    if (m_edtEmpresa->text().trimmed().isEmpty())
        return;
    // A known code shows its name; an unknown one clears the name and opens the search instead.
    if (const auto nome = nomeEntidade(m_edtEmpresa->text())) {
        m_nomeEmpresa->setText(*nome);
        return;
    }
    m_nomeEmpresa->clear();
    spEntidadeClick();
}

void TFrmAnexos::EdtGrupoExit()
{
    if (m_edtGrupo->text().trimmed().isEmpty())
        return;
    if (const auto nome = nomeGrupoEntidade(m_edtGrupo->text())) {
        m_nomeGrupo->setText(*nome);
        return;
    }
    m_nomeGrupo->clear();
    spGrupoClick();
}

void TFrmAnexos::spEntidadeClick()
{
    pesquisaEntidade(this, m_edtEmpresa, m_nomeEmpresa);
}

void TFrmAnexos::spGrupoClick()
{
    pesquisaGrupo(this, m_edtGrupo, m_nomeGrupo);
}

void TFrmAnexos::EdVingrupoExit()
{
    const QString grupo = m_edVingrupo->text().trimmed();
    // An empty group also clears the code and both names, because a code means nothing without its
    // group.
    if (grupo.isEmpty()) {
        m_edVinCodigo->clear();
        m_lGrupo->clear();
        m_lCodigo->clear();
        return;
    }
    // A group that confereVinGrupo rejects opens the link search.
    if (!confereVinGrupo(grupo, m_lGrupo))
        BtnConsultaPreClick();
}

void TFrmAnexos::EdVinCodigoExit()
{
    const QString codigo = m_edVinCodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The code is checked together with the group typed above it.
    if (!confereVinCodigo(m_edVingrupo->text().trimmed(), codigo, m_lCodigo))
        BtnConsultaPreClick();
}

void TFrmAnexos::BtnConsultaPreClick()
{
    pesquisaVinculo(this, m_edVingrupo, m_edVinCodigo, m_lGrupo, m_lCodigo);
}

void TFrmAnexos::btnAssinaturasClick()
{
    TFDefineAssina dialog(this);
    dialog.VarCodEMP =
        m_grupoOpcoes->checkedId() == static_cast<int>(OpcaoEntidade::Entidade) ? m_edtEmpresa->text() : QString();
    dialog.exec();
}

void TFrmAnexos::BtnDigitaClick()
{
    // Only the annex list has data-entry windows; any other item opens nothing.
    if (abaAtual() != Aba::Anexos)
        return;
    const EntradaImpressao e = entrada();
    // entrada gives -1 when nothing is ticked; this check keeps that from indexing the catalogue.
    if (e.item >= 0 && itensAba(Aba::Anexos)[static_cast<std::size_t>(e.item)].digitacao)
        protegido([this, item = e.item] { abreDigitacao(this, item); });
}

EntradaImpressao TFrmAnexos::entrada() const
{
    EntradaImpressao e;
    e.aba = abaAtual();
    QListWidget* list = lista(e.aba);
    e.item = -1;
    // Scans every row and keeps the last ticked one, or -1 if none.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            e.item = i;
    // -1 from an empty combo becomes 0.
    e.mesIndex = std::max(0, m_edtMes->currentIndex());
    e.mesTexto = m_edtMes->currentText();
    // An unchecked group (-1) becomes 0, the first radio button, Consolidado.
    e.opcao = static_cast<OpcaoEntidade>(std::max(0, m_grupoOpcoes->checkedId()));
    e.empresa = m_edtEmpresa->text();
    e.grupo = m_edtGrupo->text();
    e.nomeGrupo = m_nomeGrupo->text();
    e.checkData = m_checkData->isChecked();
    e.checkUltimaData = m_checkUltimaData->isChecked();
    e.vinGrupo = m_edVingrupo->text().trimmed();
    e.vinCodigo = m_edVinCodigo->text().trimmed();
    e.nomeVinGrupo = m_lGrupo->text();
    e.nomeVinCodigo = m_lCodigo->text();
    // Empty when the data module does not exist.
    e.exercicio = app::DM ? app::DM->ExercicioAtual : QString();
    e.hoje = QDate::currentDate();
    return e;
}

void TFrmAnexos::BtnImprimirClick()
{
    protegido([this] {
        // The print keeps the database it began on; the exercise year is read
        // when the connection is made, so a KLAV.INI changed while the program
        // was idle takes effect here, before the year is read.
        std::optional<app::MainConnection::Hold> sameDatabase;
        if (app::DM) {
            sameDatabase.emplace(app::DM->Conexao);
            // The Hold is released when the lambda returns, whether it returns early, finishes or
            // throws.
            app::DM->Conexao.open();
        }
        ServicosDM servicos;
        const PreparacaoImpressao p = preparaImpressao(entrada(), servicos);
        // Stored even when printing is refused or signatures are missing, so contexto() reflects
        // the last attempt.
        m_contexto = p.contexto;
        switch (p.resultado) {
        case PreparacaoImpressao::Resultado::Recusado:
            platform::ui::ask(p.recusa);
            return;
        case PreparacaoImpressao::Resultado::DefinirAssinaturas:
            // Opens the signature dialog instead of printing; the user has to press Imprimir
            // again.
            btnAssinaturasClick();
            return;
        case PreparacaoImpressao::Resultado::Pronto:
            break;
        }
        // The wait window goes away however the statement ends.
        auto aguarde = std::make_unique<app::TfrmAguardeVista>();
        aguarde->show();
        // repaint draws the image at once, before the dispatch keeps the event loop from running.
        aguarde->Img()->repaint();
        Host host(*this);
        // The unique_ptr closes the wait window after this returns or throws.
        despacha(m_contexto, host);
    });
}

} // namespace statements
