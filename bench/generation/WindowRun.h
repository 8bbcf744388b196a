#pragma once

#include "platform/Messages.h"
#include "platform/ui/MessageDialogs.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

namespace generation {
class GeraDudod2016;
class TFrmGeraDudod2016;
} // namespace generation

namespace bench {

// The generation window TFrmGeraDudod2016 on an offscreen screen, set as the
// user sets it and its "Confirmar" pressed: the run goes through the window's
// own file list, labels, progress bars, log grid and SQL page. Every box the
// run shows is answered by a recorder (the "DIARIO TCE" question is closed
// without an answer, which lets the run go on), so nothing waits for a user.
class WindowRun
{
public:
    WindowRun(generation::GeraDudod2016& engine, const QString& outputFolder);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // The monthly return of `month` (1–12) of entity `entity`, every built
    // file ticked.
    void monthly(int entity, int month);
    // The planning return, every built file ticked.
    void planning();

    // The boxes shown since the last clear, as their texts.
    QStringList boxes() const;
    void clearBoxes();

private:
    void confirm();

    platform::RecordingPrompter* m_recorder = nullptr;
    std::unique_ptr<platform::ui::ScopedMessageDialogHandler> m_messages;
    QPointer<generation::TFrmGeraDudod2016> m_window;
    QString m_output;
};

} // namespace bench
