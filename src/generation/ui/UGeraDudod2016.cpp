/*
 * Drives the DUDOD 2016 generation window: it fills the type, entity and month selectors and the
 * list of files, then hands the run to the shared GeraDudod2016 engine when "Confirmar" is
 * pressed. The engine is created once per process from the data module and outlives every window.
 * The selector handlers call one another in a set order (type, file list, entity, months), because
 * programmatic changes do not emit the signals that reach them. During a run, a second press is
 * ignored and a close only hides the window, whose deletion waits until the run returns.
 */
#include "generation/ui/UGeraDudod2016.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "app/ui/UKLAVDBGridConsulta.h"
#include "generation/GeraDudod2016.h"
#include "generation/MesReferencia.h"
#include "generation/TceqvParam.h"
#include "generation/ui/UOpcoes.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace generation {

namespace {

// Items whose writer the court took back ("(vetado)") can never be ticked.
bool vetado(const QString& item)
{
    // Compares the last eight characters regardless of case, e.g. "Arquivo X (Vetado)" ends in
    // "(VETADO)".
    return item.right(8).toUpper() == QStringLiteral("(VETADO)");
}

// The chooser used by the constructor, and by setFolderChooser when it is given an empty one.
QString defaultFolderChooser(QWidget* parent, const QString& start)
{
    return platform::ui::chooseFolder(parent, QStringLiteral("Local onde o arquivo será gerado"), start);
}

// The organ-type table that the municipality window writes; without it the
// organs of the returns cannot be checked.
bool tipoOrgaoPresente()
{
    return QFileInfo::exists(
        platform::lookupFile(app::CaminhoDB(QStringLiteral("D")), QStringLiteral("TIPO_ORGAO.XML")));
}

// The support staff's marker: the SQL page is shown from the start.
bool modoDepuracao()
{
    return QFileInfo::exists(platform::lookupFile(platform::programDir(), QStringLiteral("jorvanedebug.crc")));
}

// Created on first use by processEngine and shared by every window it opens.
GeraDudod2016* s_engine = nullptr;

} // namespace

TFrmGeraDudod2016::TFrmGeraDudod2016(GeraDudod2016& engine, QWidget* parent)
    : QWidget(parent), m_engine(engine), m_folderChooser(defaultFolderChooser)
{
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    connectEvents();
    // An empty function installs the default options dialog on the engine's connection.
    setOptionsDialog({});
}

TFrmGeraDudod2016::~TFrmGeraDudod2016()
{
    // The log, the cross-check and the engine stay; the grids let go of them.
    m_dbGrid1->setDataSet(nullptr);
    m_dbGrid2->setDataSet(nullptr);
    // The engine outlives the window, so it must not call back into a freed host.
    m_engine.setHost(nullptr);
}

GeraDudod2016& TFrmGeraDudod2016::processEngine()
{
    // Without the data module there is nothing to build the engine on, so a platform::Error is
    // thrown instead.
    if (s_engine == nullptr) {
        if (app::DM == nullptr)
            throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
        s_engine = new GeraDudod2016(*app::DM);
        // Like the unit globals it stands for, the run state lasts as long as
        // the process: it is never freed, since an open generation window
        // uses it until the main window frees its children after the event
        // loop has ended.
    }
    return *s_engine;
}

void TFrmGeraDudod2016::setFolderChooser(FolderChooser chooser)
{
    // An empty chooser restores the default, so m_folderChooser can always be called.
    m_folderChooser = chooser ? std::move(chooser) : FolderChooser(defaultFolderChooser);
}

void TFrmGeraDudod2016::setOptionsDialog(OptionsDialog dialog)
{
    if (dialog) {
        m_optionsDialog = std::move(dialog);
        return;
    }
    m_optionsDialog = [this](QWidget* parent) { TFrmOpcoes::executar(m_engine.dm().Conexao, parent); };
}

void TFrmGeraDudod2016::connectEvents()
{
    // activated and clicked fire only on user action, so the code calls these handlers itself
    // wherever it changes a value.
    connect(m_comboTipo, &QComboBox::activated, this, [this] { ComboTipoChange(); });
    connect(m_comboTipoENT, &QComboBox::activated, this, [this] { ComboTipoENTChange(); });
    connect(m_comboMes, &QComboBox::activated, this, [this] { ComboMesChange(); });
    connect(m_checkBoxTXT, &QCheckBox::clicked, this, [this] { CheckBoxTXTClick(); });
    connect(m_sb, &QToolButton::clicked, this, [this] { SbClick(); });
    connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(m_btnFechar, &QPushButton::clicked, this, [this] { BtnFecharClick(); });
    connect(m_btnConfirma, &QPushButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(m_dbGrid1, &QAbstractItemView::clicked, this, [this] { showLogCell(); });
    // The window previews the keyboard: Ctrl+F10 works wherever the focus is.
    auto* ctrlF10 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), this);
    // The shortcut fires when the focus is on the window or on any of its children.
    ctrlF10->setContext(Qt::WidgetWithChildrenShortcut);
    connect(ctrlF10, &QShortcut::activated, this, [this] { FormKeyDown(); });
}

QString TFrmGeraDudod2016::itemText(const QListWidget& list, int row)
{
    const QListWidgetItem* item = list.item(row);
    return item == nullptr ? QString() : item->text();
}

// ---------------------------------------------------------------- events

void TFrmGeraDudod2016::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_shown keeps a later show from running FormShow again.
    if (m_shown)
        return;
    m_shown = true;
    // Once the window is on the screen, so that a refusal's box appears over
    // it and closing it does not happen inside its own showing.
    QMetaObject::invokeMethod(this, &TFrmGeraDudod2016::FormShow, Qt::QueuedConnection);
}

void TFrmGeraDudod2016::FormShow()
{
    m_comboMes->clear();
    // Without the table the window refuses: it warns, then closes through BtnFecharClick, which
    // also sets the engine's Fechar flag.
    if (!tipoOrgaoPresente()) {
        platform::tell(platform::ui::messageService(), platform::MessageType::Warning, QStringLiteral("Atenção"),
                       QStringLiteral("Cadastro de TIPO DE ORGAO ainda não definido.\r\rEntre em Configurações > "
                                      "\"Municipio/Tipo de Orgão\" para criar a nova tabela de inserção de Códigos "
                                      "e volte a abrir esta janela."));
        BtnFecharClick();
        return;
    }
    m_pageGeral->setTabVisible(TabErroSaldo, false);
    m_pageGeral->setTabVisible(TabErros, false);
    m_pageGeral->setTabVisible(TabSQL, false);
    m_pageGeral->setCurrentIndex(TabPrincipal);
    m_comboTipo->setCurrentIndex(static_cast<int>(GenerationType::Balancete));
    fillEntityList();

    // The saved parameters override the defaults just set; ComboTipoChange then rebuilds the
    // dependent controls for the saved type.
    const TceqvParam param = TceqvParam::read();
    m_edtLocal->setText(param.CAMINHO);
    m_edtOrgao->setText(param.EDTORGAO);
    m_edtUnidade->setText(param.EDTUNIDADE);
    m_comboTipo->setCurrentIndex(param.COMBOTIPO);
    ComboTipoChange();
    // A saved index beyond the freshly read entity list selects nothing, and ComboTipoENTChange
    // then returns at once on the empty text.
    m_comboTipoENT->setCurrentIndex(param.COMBOTIPOENT < m_comboTipoENT->count() ? param.COMBOTIPOENT : -1);
    ComboTipoENTChange();
    CheckBoxTXTClick();
    if (modoDepuracao())
        m_pageGeral->setTabVisible(TabSQL, true);
}

void TFrmGeraDudod2016::fillEntityList()
{
    m_comboTipoENT->clear();
    platform::ClientDataSet& entidades = m_engine.dm().CdsEntidade;
    // Closing and reopening re-reads the entities; each item is the four-digit company code and
    // the name, e.g. 12 and "X" give "0012 - X".
    entidades.close();
    entidades.open();
    const platform::Field& empresa = entidades.fieldByName(QStringLiteral("EMPRESA"));
    const platform::Field& nome = entidades.fieldByName(QStringLiteral("NOME"));
    for (entidades.first(); !entidades.eof(); entidades.next())
        m_comboTipoENT->addItem(app::IntZero(empresa.asInteger(), 4) + QStringLiteral(" - ") + nome.asString());
}

void TFrmGeraDudod2016::ComboTipoChange()
{
    if (m_comboTipo->currentIndex() == static_cast<int>(GenerationType::Balancete)) {
        m_comboTipoENT->setEnabled(true);
        // Entity and month are reset before the months and the file list are rebuilt, and
        // ComboTipoENTChange then fills organ, unit and months for the first entity.
        m_comboTipoENT->setCurrentIndex(m_comboTipoENT->count() > 0 ? 0 : -1);
        m_comboMes->setEnabled(true);
        m_comboMes->setCurrentIndex(m_comboMes->count() > 0 ? 0 : -1);
        rebuildMonthList();
        m_edtOrgao->setEnabled(true);
        m_edtUnidade->setEnabled(true);
        PreencheEscolheArq();
        ComboTipoENTChange();
        return;
    }
    // Any other type clears and disables the balance-only fields, so no entity, month, organ or
    // unit stays in force.
    m_labDiario->clear();
    m_comboTipoENT->setEnabled(false);
    m_comboTipoENT->setCurrentIndex(-1);
    m_comboMes->setEnabled(false);
    m_comboMes->setCurrentIndex(-1);
    m_edtOrgao->setEnabled(false);
    m_edtOrgao->clear();
    m_edtUnidade->setEnabled(false);
    m_edtUnidade->clear();
    PreencheEscolheArq();
}

void TFrmGeraDudod2016::ComboTipoENTChange()
{
    const QString text = m_comboTipoENT->currentText();
    if (text.isEmpty())
        return;
    const std::optional<int> entity = entityNumberOf(text);
    const bool ok = entity.has_value();
    const int number = entity.value_or(0);
    // The context gets the parsed entity, or none when parsing fails; organ and unit are filled
    // only when the entity is found in CdsEntidade.
    m_engine.context().setEntity(entity);
    platform::ClientDataSet& entidades = m_engine.dm().CdsEntidade;
    if (ok && entidades.isActive() && entidades.locate(QStringLiteral("EMPRESA"), {number})) {
        m_edtOrgao->setText(app::StrZero(entidades.fieldByName(QStringLiteral("CODAUDESP")).asString().trimmed(), 2));
        m_edtUnidade->setText(app::StrZero(entidades.fieldByName(QStringLiteral("COD_UNID")).asString().trimmed(), 2));
    }
    rebuildMonthList();
}

void TFrmGeraDudod2016::ComboMesChange()
{
    // The month is the item's first two characters. Example: "02" gives 1 February 2016, and
    // adding 28 days (29 in the month minus one) gives 29 February. An empty month selects the
    // whole year.
    const QString mes = m_comboMes->currentText().left(2).trimmed();
    if (mes.isEmpty()) {
        m_edDatIni->setDateValue(QDate(2016, 1, 1));
        m_edDatFim->setDateValue(QDate(2016, 12, 31));
        return;
    }
    // The build's exercise is 2016.
    const QDate inicio(2016, mes.toInt(), 1);
    m_edDatIni->setDateValue(inicio);
    m_edDatFim->setDateValue(inicio.addDays(inicio.daysInMonth() - 1));
}

void TFrmGeraDudod2016::CheckBoxTXTClick()
{
    const bool all = m_checkBoxTXT->isChecked();
    for (int i = 0; i < m_checkTXT->count(); ++i) {
        QListWidgetItem* item = m_checkTXT->item(i);
        const bool usable = !vetado(item->text());
        // Vetoed items keep only ItemIsUserCheckable, without ItemIsEnabled, so they cannot be
        // ticked and stay unchecked whatever the checkbox says.
        item->setFlags(usable ? (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable)
                              : Qt::ItemFlags(Qt::ItemIsUserCheckable));
        item->setCheckState(usable && all ? Qt::Checked : Qt::Unchecked);
    }
}

void TFrmGeraDudod2016::PreencheEscolheArq()
{
    // Any index other than Planejamento lists the balance files.
    const GenerationType type = m_comboTipo->currentIndex() == static_cast<int>(GenerationType::Planejamento)
                                    ? GenerationType::Planejamento
                                    : GenerationType::Balancete;
    m_checkTXT->clear();
    for (const QString& text : GeraDudod2016::fileChoiceItems(type))
        new QListWidgetItem(text, m_checkTXT);
    CheckBoxTXTClick();
}

void TFrmGeraDudod2016::SbClick()
{
    const QString folder = m_folderChooser(this, m_edtLocal->text());
    if (folder.isEmpty())
        return;
    // A cancelled choice leaves the folder as it was; a chosen one always ends in a slash, e.g.
    // "C:/saida" becomes "C:/saida/".
    m_edtLocal->setText(folder.endsWith(u'/') ? folder : folder + u'/');
}

void TFrmGeraDudod2016::RzPanel5DblClick()
{
    // Reached by a double click on m_rzPanel5 through eventFilter; once shown, the period fields
    // stay visible.
    m_label17->show();
    m_edDatIni->show();
    m_edDatFim->show();
    m_periodShown = true;
}

void TFrmGeraDudod2016::Button1Click()
{
    m_optionsDialog(this);
}

void TFrmGeraDudod2016::FormKeyDown()
{
    // Ctrl+F10 toggles the SQL page; showing it also switches to the TabErroSaldo page.
    if (m_pageGeral->isTabVisible(TabSQL)) {
        m_pageGeral->setTabVisible(TabSQL, false);
        m_pageGeral->setCurrentIndex(TabPrincipal);
        return;
    }
    m_pageGeral->setTabVisible(TabSQL, true);
    m_pageGeral->setCurrentIndex(TabErroSaldo);
}

void TFrmGeraDudod2016::BtnFecharClick()
{
    // Setting Fechar before closing tells a run in progress to skip its later files.
    m_engine.state().Fechar = true;
    close();
}

void TFrmGeraDudod2016::BtnConfirmaClick()
{
    // Pending window messages run during the checks, while "Confirmar" is
    // still enabled: a second press must not start a run inside the first.
    if (m_running)
        return;
    // RunEnd's destructor undoes this whether the engine call returns or an exception leaves it,
    // so the button works again afterwards.
    m_running = true;
    struct RunEnd
    {
        TFrmGeraDudod2016* window;
        ~RunEnd()
        {
            window->flushSqlPage();
            window->showPendingProgress();
            // m_running is cleared before runFinished is emitted, so its receivers see an idle
            // window; releaseAfterRun only schedules the deletion, so this destructor finishes on
            // a live object.
            window->m_running = false;
            Q_EMIT window->runFinished();
            if (window->m_closeRequested)
                window->releaseAfterRun();
        }
    } runEnd{this};
    m_engine.BtnConfirmaClick(*this);
}

void TFrmGeraDudod2016::closeEvent(QCloseEvent* event)
{
    if (!m_running) {
        QWidget::closeEvent(event);
        return;
    }
    // Closed during a run: the later files are skipped, and the window leaves
    // the screen now but stays alive until the run returns. Out of its frame,
    // so that whoever owns the frame may free it at once.
    m_engine.state().Fechar = true;
    // Accepting hides the window even mid-run; once m_closeRequested is set, later closes only set
    // Fechar again.
    event->accept();
    if (m_closeRequested)
        return;
    m_closeRequested = true;
    // The close must not free the window while the engine's call is still on its stack; the
    // deletion waits for releaseAfterRun.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget* frame = parentWidget();
    hide();
    if (frame != nullptr) {
        // Detached from its MDI frame, the window survives the frame's closing and freeing, since
        // Qt deletes a widget's children along with it.
        setParent(nullptr);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
            sub->close();
    }
}

void TFrmGeraDudod2016::releaseAfterRun()
{
    deleteLater();
}

bool TFrmGeraDudod2016::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_rzPanel5 && event->type() == QEvent::MouseButtonDblClick)
        RzPanel5DblClick();
    else if (watched == m_dbGrid1 && event->type() == QEvent::KeyRelease)
        showLogCell();
    // No event is consumed here; the base filter's answer is passed on.
    return QWidget::eventFilter(watched, event);
}

void TFrmGeraDudod2016::showLogCell()
{
    const QModelIndex index = m_dbGrid1->currentIndex();
    const platform::ui::DataSetTableModel* model = m_dbGrid1->dataModel();
    const platform::ClientDataSet& log = m_engine.CdsLog();
    // With no valid cell, or an empty or closed log, the memo is cleared.
    if (!index.isValid() || !log.isActive() || log.isEmpty()) {
        m_memo3->clear();
        return;
    }
    const platform::Field* field = model->fieldAt(index.column());
    m_memo3->setPlainText(field == nullptr ? QString() : field->asString().trimmed());
}

void TFrmGeraDudod2016::rebuildMonthList()
{
    const MesesReferencia meses =
        Habilita_MesReferencia(m_engine, m_comboTipoENT->currentText(), platform::ui::messageService());
    // When Habilita_MesReferencia leaves the list as it is, only the first month is selected;
    // otherwise the items, the selection and the diary label are all replaced.
    if (!meses.reconstruida) {
        m_comboMes->setCurrentIndex(m_comboMes->count() > 0 ? 0 : -1);
        return;
    }
    m_comboMes->clear();
    m_comboMes->addItems(meses.itens);
    m_comboMes->setCurrentIndex(meses.itens.isEmpty() ? -1 : meses.selecionado);
    m_labDiario->setText(meses.LabDiario);
}

} // namespace generation
