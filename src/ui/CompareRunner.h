#pragma once

#include "compare/ShownComparison.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace zorvane {

// Runs the compare of two files read on a worker thread, and makes there the comparison to show, so
// that the window keeps painting and answering.
// The engine cannot be stopped inside, so a compare that is abandoned (cancelled, or replaced by a
// newer one) runs on in the background and its result is dropped. At most two workers live at
// once, the abandoned one and the current one; a compare started while both are busy waits for
// the abandoned one, and only the newest waiting compare is kept. The runner waits for its
// workers when it is destroyed, so no thread outlives it.
class CompareRunner : public QObject
{
    Q_OBJECT
  public:
    // What a worker runs for a pair: by default, compareToShow.
    using Job = std::function<ShownOutcome(const std::array<ComparisonSide, 2>&)>;

    explicit CompareRunner(QObject* parent = nullptr, Job job = {});
    ~CompareRunner() override;

    // Starts a compare of the two files, abandoning the one in progress.
    void start(const std::array<ComparisonSide, 2>& files);
    // Drops the result of the compare in progress; nothing is reported for it.
    void abandon();
    // True from start until the compare's outcome is reported or it is abandoned.
    bool isRunning() const { return m_current != 0; }
    // The worker threads alive, current or abandoned.
    int workerCount() const { return int(m_workers.size()); }

  Q_SIGNALS:
    // The outcome of the current compare, on the runner's thread.
    void finished(const zorvane::ShownOutcome& outcome);

  private:
    struct Worker
    {
        quint64 job = 0;
        std::unique_ptr<QThread> thread;
        std::shared_ptr<ShownOutcome> outcome;
    };

    void launch(quint64 job, const std::array<ComparisonSide, 2>& files);
    void workerDone(QThread* thread);

    static constexpr std::size_t MaxWorkers = 2;
    Job m_job;
    quint64 m_lastJob = 0;
    quint64 m_current = 0; // the job whose outcome is awaited; 0 for none
    std::vector<Worker> m_workers;
    std::optional<std::array<ComparisonSide, 2>> m_waiting; // for m_current, until a worker is free
};

} // namespace zorvane
