#include "ui/WordCompareRun.h"

#include "ui/CompareProgress.h"
#include "ui/StatusBar.h"
#include "ui/WordCompareService.h"

#include <QKeySequence>
#include <QShortcut>
#include <QThread>

namespace zorvane {

// One compare: what to compare, and what its worker and the window share.
struct WordCompareRun::Job
{
    WordCompareService* service;
    Files files;
    std::atomic<bool> stop{false};
    std::optional<QString> failure;
};

WordCompareRun::WordCompareRun(QWidget* window, StatusBar* statusBar, QObject* parent)
    : QObject(parent), m_progress(new CompareProgress(statusBar)),
      m_cancelKey(new QShortcut(QKeySequence(Qt::Key_Escape), window))
{
    m_progress->setObjectName(QStringLiteral("WordCompareProgress"));
    statusBar->addWidget(m_progress);
    m_progress->hide();
    connect(m_progress, &CompareProgress::cancelRequested, this, &WordCompareRun::cancelRequested);
    m_cancelKey->setEnabled(false); // Esc is free for others while no compare runs
    connect(m_cancelKey, &QShortcut::activated, this, &WordCompareRun::cancelRequested);
}

// The widgets may be gone already: only the worker is stopped and waited for.
WordCompareRun::~WordCompareRun()
{
    if (m_running)
        m_running->stop = true;
    if (m_worker)
        m_worker->wait();
}

void WordCompareRun::start(WordCompareService* service, const Files& files)
{
    stop();
    m_current = std::make_shared<Job>();
    m_current->service = service;
    m_current->files = files;
    m_waitCursor.emplace();
    m_progress->begin();
    m_cancelKey->setEnabled(true);
    if (!m_worker)
        launch(m_current);
}

void WordCompareRun::stop()
{
    if (m_running)
        m_running->stop = true;
    m_current.reset();
    endWait();
}

void WordCompareRun::launch(const std::shared_ptr<Job>& job)
{
    m_running = job;
    // The worker reports steps through the event loop (the destructor waits for the worker, so
    // this outlives it); a step of a job no longer awaited is dropped.
    WriterCompareControl control{[this, job](const QString& step) {
                                     QMetaObject::invokeMethod(this, [this, job, step] {
                                         if (m_current == job)
                                             Q_EMIT stepReached(step);
                                     });
                                 },
                                 [job] { return job->stop.load(); }};
    m_worker.reset(QThread::create([job, control] {
        const Files& files = job->files;
        job->failure = job->service->compare(files.file1Path, files.file1Encoding, files.file2Path,
                                             files.file2Encoding, control);
    }));
    m_worker->setObjectName(QStringLiteral("zorvane-word-compare"));
    connect(m_worker.get(), &QThread::finished, this, &WordCompareRun::workerDone);
    m_worker->start();
}

void WordCompareRun::workerDone()
{
    m_worker->wait();
    m_worker.reset();
    const std::shared_ptr<Job> done = std::move(m_running);
    if (m_current && m_current != done) {
        launch(m_current); // started while the stopped one was ending
        return;
    }
    if (!m_current)
        return;
    m_current.reset();
    endWait();
    Q_EMIT finished(done->failure);
}

void WordCompareRun::endWait()
{
    m_progress->stop();
    m_cancelKey->setEnabled(false);
    m_waitCursor.reset();
}

} // namespace zorvane
