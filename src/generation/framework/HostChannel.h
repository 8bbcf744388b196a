#pragma once

#include <QElapsedTimer>
#include <cstdint>

namespace generation {

class RunHost;

// The run's way to its window. Letting pending window messages run costs a
// repaint; a run writes tens of thousands of records, so between records it
// is done at most once every kMessageInterval milliseconds: ten times a
// second keeps the labels, bars and the "Fechar" button as lively to the eye
// as once per record, at under half the cost of every 30 ms. A
// repaint of the whole window takes tens of milliseconds on a slow or busy
// machine: the next one then waits nine times as long as the last took, so
// that the window never costs more than a tenth of the run.
class HostChannel
{
public:
    static constexpr int kMessageInterval = 100;
    static constexpr int kRunShareOfWindow = 9;

    void setHost(RunHost* host) { m_host = host; }
    bool hasHost() const { return m_host != nullptr; }
    // Throws platform::Error when no window hosts the run.
    RunHost& host() const;

    // Lets pending window messages run when the interval has passed since the
    // last time, or at once when `force` is set.
    void processEvents(bool force = false);
    // Lets the pending input reach the run at once (a stop pressed just now),
    // and repaints the window only when the interval has passed: a run checks
    // for a stop after every file, and a repaint per file would cost a run of
    // forty files more than its small files take.
    void processInput();
    // How many times window messages were let run so far.
    std::uint64_t messageRuns() const { return m_runs; }

private:
    RunHost* m_host = nullptr;
    std::uint64_t m_runs = 0;
    QElapsedTimer m_sinceLast;
    qint64 m_interval = kMessageInterval;
};

} // namespace generation
