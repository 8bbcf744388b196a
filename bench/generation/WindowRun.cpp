/*
 * Drives the generation window the way a user would. The constructor routes every message box to a
 * recorder and opens the window with a folder chooser that always answers the output folder.
 * `monthly` and `planning` pick the return type, and for a monthly return also the entity and
 * month, calling each change handler as a choice by hand would. `confirm` then ticks the files and
 * presses the button, and `boxes` and `clearBoxes` read and empty the recorder.
 */
#include "WindowRun.h"

#include "generation/RunContext.h"
#include "generation/ui/UGeraDudod2016.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace bench {

using generation::GenerationType;
using generation::TFrmGeraDudod2016;

WindowRun::WindowRun(generation::GeraDudod2016& engine, const QString& outputFolder) : m_output(outputFolder)
{
    // The raw pointer is taken before ownership moves into the scoped handler, so `boxes()` can
    // still read the recorder while the handler lives.
    auto recorder = std::make_unique<platform::RecordingPrompter>();
    m_recorder = recorder.get();
    m_messages = std::make_unique<platform::ui::ScopedMessageDialogHandler>(std::move(recorder));
    m_window = new TFrmGeraDudod2016(engine);
    m_window->setFolderChooser([this](QWidget*, const QString&) { return m_output; });
    m_window->resize(1024, 700);
    m_window->show();
    // The window fills its lists once it is on the screen.
    QCoreApplication::processEvents();
}

WindowRun::~WindowRun()
{
    // The window goes first, while the handler still answers any box shown as it closes.
    delete m_window.data();
    m_messages.reset();
}

void WindowRun::monthly(int entity, int month)
{
    TFrmGeraDudod2016* w = m_window.data();
    w->ComboTipo()->setCurrentIndex(static_cast<int>(GenerationType::Balancete));
    w->ComboTipoChange();
    // Entity 7 is looked up as the item starting "0007 - "; when no item matches, `findText` gives
    // -1, which leaves the combo with no selection.
    w->ComboTipoENT()->setCurrentIndex(
        w->ComboTipoENT()->findText(QStringLiteral("%1 - ").arg(entity, 4, 10, QChar(u'0')), Qt::MatchStartsWith));
    w->ComboTipoENTChange();
    // Month 3 is looked up as the item starting "03 -".
    w->ComboMes()->setCurrentIndex(w->ComboMes()->findText(QStringLiteral("%1 -").arg(month, 2, 10, QChar(u'0')),
                                                           Qt::MatchStartsWith));
    w->ComboMesChange();
    confirm();
}

void WindowRun::planning()
{
    TFrmGeraDudod2016* w = m_window.data();
    w->ComboTipo()->setCurrentIndex(static_cast<int>(GenerationType::Planejamento));
    w->ComboTipoChange();
    confirm();
}

void WindowRun::confirm()
{
    TFrmGeraDudod2016* w = m_window.data();
    w->Sb()->click();
    w->CheckBoxTXT()->setChecked(true);
    w->CheckBoxTXTClick();
    // The user sees the window with its choices before pressing "Confirmar":
    // its first paint of the ticked list is not part of the run.
    QCoreApplication::processEvents();
    w->BtnConfirma()->click();
    QCoreApplication::processEvents();
}

QStringList WindowRun::boxes() const
{
    QStringList texts;
    for (const platform::MessageRequest& r : m_recorder->requests())
        texts.append(r.text.simplified());
    return texts;
}

void WindowRun::clearBoxes()
{
    m_recorder->clear();
}

} // namespace bench
