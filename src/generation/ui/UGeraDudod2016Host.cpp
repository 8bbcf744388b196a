#include "app/ui/UKLAVDBGridConsulta.h"
#include "generation/GeraDudod2016.h"
#include "generation/ui/UDiarioTce.h"
#include "generation/ui/UGeraDudod2016.h"

#include "components/ui/EDateEd.h"
#include "generation/ui/UGeraDudod2016Images.h"
#include "platform/BgrColor.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DataSetTableModel.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWindow>

// The generation window as the run sees it (RunHost): the run reads the
// screen through these and shows its progress on them.
namespace generation {

namespace {

constexpr int kStatusColumn = 5;
// The background of a file with errors: a light red.
constexpr quint32 kComErrosBgr = 15132415;

// A bar of no parts shows empty, not the busy animation that a zero range
// gives.
void showParts(QProgressBar* bar, const BarParts& parts)
{
    bar->setRange(0, qMax(parts.total, 1));
    bar->setValue(qBound(0, parts.complete, qMax(parts.total, 0)));
}

// A bar's value changes at once, but the bar repaints with the window's next
// messages (at the run's pace): QProgressBar repaints itself synchronously
// whenever its value moves a pixel, which the file's bar does when each file
// sets its parts and the run's bar when each file ends.
void showPartsLater(QProgressBar* bar, const BarParts& parts)
{
    bar->setUpdatesEnabled(false);
    showParts(bar, parts);
    bar->setUpdatesEnabled(true);
}

QProgressBar* barOf(const TFrmGeraDudod2016& window, ProgressBar bar)
{
    return bar == ProgressBar::ProgTotal ? window.ProgTotal() : window.ProgParcial();
}

} // namespace

void TFrmGeraDudod2016::clearFileList()
{
    m_ilst = nullptr;
    m_lstArqs->clear();
}

void TFrmGeraDudod2016::addFileRow(const QString& caption, FileStatusImage image, const QString& firstSubItem)
{
    m_ilst = new QTreeWidgetItem(m_lstArqs, {caption, firstSubItem});
    m_ilst->setIcon(0, ImgStatus(image));
    m_lstArqs->scrollToItem(m_ilst);
}

void TFrmGeraDudod2016::completeFileRow(const FileRowCompletion& row)
{
    if (m_ilst == nullptr)
        return;
    m_ilst->setText(2, row.lines);
    m_ilst->setText(3, row.date);
    m_ilst->setText(4, row.size);
    m_ilst->setText(kStatusColumn, row.status);
    m_ilst->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    m_ilst->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    m_ilst->setIcon(0, ImgStatus(row.image));
    paintFileRow(m_ilst);
}

void TFrmGeraDudod2016::paintFileRow(QTreeWidgetItem* item)
{
    const QString status = item->text(kStatusColumn);
    QBrush background;
    if (status.endsWith(QStringLiteral("COM ERROS!")))
        background = platform::bgrColor(kComErrosBgr);
    else if (status.endsWith(QStringLiteral("COM ADVERTÊNCIA!")))
        background = palette().color(QPalette::Button);
    for (int c = 0; c < m_lstArqs->columnCount(); ++c)
        item->setBackground(c, background);
}

void TFrmGeraDudod2016::setLabel(RunLabel label, const QString& text)
{
    switch (label) {
    case RunLabel::LabArqATU:
        m_labArqATU->setText(text);
        break;
    case RunLabel::LabRegAtu:
        m_labRegAtu->setText(text);
        break;
    case RunLabel::LabContaErros:
        m_labContaErros->setText(text);
        break;
    case RunLabel::LabErroIgnorado:
        m_labErroIgnorado->setText(text);
        break;
    }
}

void TFrmGeraDudod2016::setProgressTotalParts(ProgressBar bar, int totalParts)
{
    BarParts& parts = partsOf(bar);
    parts.total = totalParts;
    showPartsLater(barOf(*this, bar), parts);
}

void TFrmGeraDudod2016::setProgressPartsComplete(ProgressBar bar, int partsComplete)
{
    BarParts& parts = partsOf(bar);
    parts.complete = partsComplete;
    showPartsLater(barOf(*this, bar), parts);
}

void TFrmGeraDudod2016::stepProgress(ProgressBar bar)
{
    // Counted in the window, not in a property of the bar: the file's bar
    // steps with every record.
    BarParts& parts = partsOf(bar);
    ++parts.complete;
    // The file's bar shows its steps when the window's messages run
    // (showPendingProgress), since a bar repaints itself at once whenever its
    // value moves a pixel, a repaint every few records.
    if (bar == ProgressBar::ProgTotal)
        showPartsLater(m_progTotal, parts);
}

void TFrmGeraDudod2016::showPendingProgress()
{
    showPartsLater(m_progTotal, partsOf(ProgressBar::ProgTotal));
    showPartsLater(m_progParcial, partsOf(ProgressBar::ProgParcial));
}

void TFrmGeraDudod2016::clearSqlPage()
{
    m_pendingSql.clear();
    m_memo1->clear();
}

void TFrmGeraDudod2016::appendSqlPage(const QStringList& lines)
{
    // The page takes the echo in batches, when the window's messages run
    // (processEvents, at the run's pace) and when the run ends: one append
    // per batch instead of a layout and a repaint per query.
    m_pendingSql.append(lines);
}

void TFrmGeraDudod2016::flushSqlPage()
{
    if (m_pendingSql.isEmpty())
        return;
    m_memo1->appendPlainText(m_pendingSql.join(u'\n'));
    m_pendingSql.clear();
}

std::vector<FileChoice> TFrmGeraDudod2016::fileChoices() const
{
    std::vector<FileChoice> choices;
    choices.reserve(static_cast<std::size_t>(m_checkTXT->count()));
    for (int i = 0; i < m_checkTXT->count(); ++i)
        choices.push_back({itemText(*m_checkTXT, i), m_checkTXT->item(i)->checkState() == Qt::Checked});
    return choices;
}

RunRequest TFrmGeraDudod2016::request() const
{
    RunRequest r;
    r.tipo = {m_comboTipo->currentText(), m_comboTipo->currentIndex()};
    r.entidade = {m_comboTipoENT->currentText(), m_comboTipoENT->currentIndex()};
    r.mes = {m_comboMes->currentText(), m_comboMes->currentIndex()};
    r.local = m_edtLocal->text();
    r.orgao = m_edtOrgao->text();
    r.unidade = m_edtUnidade->text();
    r.datIni = edDatIni();
    r.datFim = edDatFim();
    r.periodShown = m_periodShown;
    r.choices = fileChoices();
    return r;
}

void TFrmGeraDudod2016::setEdtOrgao(const QString& text)
{
    m_edtOrgao->setText(text);
}

void TFrmGeraDudod2016::setEdtUnidade(const QString& text)
{
    m_edtUnidade->setText(text);
}

namespace {

// The period edit's date as the writers take it, "dd.mm.yyyy" ("" when none).
QString periodo(const components::TEvDateEdit* edit)
{
    const QDate data = edit->typedDate();
    return data.isValid() ? data.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

QString TFrmGeraDudod2016::edDatIni() const
{
    return periodo(m_edDatIni);
}

QString TFrmGeraDudod2016::edDatFim() const
{
    return periodo(m_edDatFim);
}

void TFrmGeraDudod2016::setConfirmEnabled(bool enabled)
{
    m_btnConfirma->setEnabled(enabled);
}

QWidget* TFrmGeraDudod2016::control(RunControl which) const
{
    switch (which) {
    case RunControl::ComboTipo:
        return m_comboTipo;
    case RunControl::ComboTipoENT:
        return m_comboTipoENT;
    case RunControl::ComboMes:
        return m_comboMes;
    case RunControl::EdtLocal:
        return m_edtLocal;
    case RunControl::EdtOrgao:
        return m_edtOrgao;
    case RunControl::EdtUnidade:
        return m_edtUnidade;
    }
    return nullptr;
}

void TFrmGeraDudod2016::enableControl(RunControl which)
{
    control(which)->setEnabled(true);
}

void TFrmGeraDudod2016::focusControl(RunControl which)
{
    m_pageGeral->setCurrentIndex(TabPrincipal);
    control(which)->setFocus();
}

void TFrmGeraDudod2016::chooseFolder()
{
    SbClick();
}

void TFrmGeraDudod2016::showMainPage()
{
    m_pageGeral->setCurrentIndex(TabPrincipal);
}

void TFrmGeraDudod2016::showLogPage()
{
    m_pageGeral->setTabVisible(TabErros, true);
    selectFirstLogRow();
    m_pageGeral->setCurrentIndex(TabErros);
}

void TFrmGeraDudod2016::selectFirstLogRow()
{
    platform::ClientDataSet& log = m_engine.CdsLog();
    if (!log.isActive() || log.isEmpty())
        return;
    m_dbGrid1->dataModel()->setCurrentRow(0);
}

DiarioTceAnswer TFrmGeraDudod2016::askDiarioTce(const QString& text)
{
    return DiarioTce(text);
}

platform::Prompter& TFrmGeraDudod2016::prompter()
{
    return platform::ui::messageService();
}

void TFrmGeraDudod2016::processEvents()
{
    flushSqlPage();
    showPendingProgress();
    QCoreApplication::processEvents();
}

namespace {

// While it lives, the window's repaint requests are held back, and asked for
// again when it ends: the next processEvents repaints what became dirty.
class RepaintHold final : public QObject
{
public:
    explicit RepaintHold(QWidget* widget) : m_widget(widget), m_window(widget->windowHandle())
    {
        m_widget->installEventFilter(this);
        if (m_window)
            m_window->installEventFilter(this);
    }
    ~RepaintHold() override
    {
        // The input may have closed the window: it stays alive until the run
        // returns, but its platform window need not.
        if (m_window) {
            m_window->removeEventFilter(this);
            if (m_heldWindow)
                m_window->requestUpdate();
        }
        if (m_widget) {
            m_widget->removeEventFilter(this);
            if (m_heldWidget)
                QCoreApplication::postEvent(m_widget, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        }
    }
    RepaintHold(const RepaintHold&) = delete;
    RepaintHold& operator=(const RepaintHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        (watched == m_window.data() ? m_heldWindow : m_heldWidget) = true;
        return true;
    }

private:
    QPointer<QWidget> m_widget;
    QPointer<QWindow> m_window;
    bool m_heldWindow = false;
    bool m_heldWidget = false;
};

} // namespace

void TFrmGeraDudod2016::processInputEvents()
{
    // The clicks and keys are delivered; the repaints they and the run asked
    // for wait for the next processEvents, at the run's pace.
    const RepaintHold hold(this);
    QCoreApplication::processEvents();
}

} // namespace generation
