/*
 * Runs each compare on its own thread and matches outcomes to requests by job number. When a
 * thread finishes, workerDone runs on the runner's thread, frees the worker, launches a waiting
 * pair and reports the outcome only if its number is still m_current. The worker itself writes
 * nothing but its own outcome.
 */
#include "ui/CompareRunner.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <new>

namespace zorvane {

CompareRunner::CompareRunner(QObject* parent, Job job) : QObject(parent), m_job(std::move(job))
{
    if (!m_job)
        m_job = [](const std::array<ComparisonSide, 2>& files) { return compareToShow(files); };
}

CompareRunner::~CompareRunner()
{
    for (Worker& worker : m_workers)
        worker.thread->wait();
}

void CompareRunner::start(const std::array<ComparisonSide, 2>& files)
{
    abandon();
    m_current = ++m_lastJob;
    if (m_workers.size() < MaxWorkers)
        launch(m_current, files);
    else
        m_waiting = files;
}

void CompareRunner::abandon()
{
    m_current = 0;
    m_waiting.reset();
}

void CompareRunner::launch(quint64 job, const std::array<ComparisonSide, 2>& files)
{
    auto outcome = std::make_shared<ShownOutcome>();
    // The worker shares the bytes read: no byte is copied.
    const auto compare = [job = m_job, files, outcome] { *outcome = job(files); };
    std::unique_ptr<QThread> thread(QThread::create(compare));
    thread->setObjectName(QStringLiteral("zorvane-compare"));
    QThread* raw = thread.get();
    connect(raw, &QThread::finished, this, [this, raw] { workerDone(raw); });
    m_workers.push_back(Worker{job, std::move(thread), outcome});
    raw->start();
    if (!raw->isRunning() && !raw->isFinished()) {
        // No thread could be made (memory or thread limits): compare here, reported as usual.
        compare();
        // Deferred to the event loop, so that start returns before finished is emitted, as with a
        // real thread.
        QTimer::singleShot(0, this, [this, raw] { workerDone(raw); });
    }
}

void CompareRunner::workerDone(QThread* thread)
{
    const auto found = std::find_if(m_workers.begin(), m_workers.end(),
                                    [thread](const Worker& w) { return w.thread.get() == thread; });
    if (found == m_workers.end())
        return;
    // The finished signal comes shortly before the thread has really ended, and destroying a
    // running QThread aborts the program.
    thread->wait();
    const quint64 job = found->job;
    std::shared_ptr<ShownOutcome> outcome = std::move(found->outcome);
    m_workers.erase(found); // the thread and its copy of the texts go here
    if (m_waiting && m_workers.size() < MaxWorkers) {
        const std::array<ComparisonSide, 2> files = *m_waiting;
        m_waiting.reset();
        launch(m_current, files);
    }
    // If job 2 replaced job 1, m_current is 2 and job 1's outcome is dropped. Clearing m_current
    // before the signal lets a slot see isRunning as false and start anew.
    if (job == m_current && job != 0) {
        m_current = 0;
        Q_EMIT finished(*outcome);
    }
}

} // namespace zorvane
