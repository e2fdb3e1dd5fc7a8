/*
 * Ties one compare to what the user sees while waiting: start turns on the wait cursor, the
 * progress and the Esc shortcut, and endWait turns all three off. Both the runner's finished
 * signal and abandon go through endWait.
 */
#include "ui/SplitPaneCompare.h"

#include "ui/CompareProgress.h"
#include "ui/CompareRunner.h"
#include "ui/StatusBar.h"

#include <QKeySequence>
#include <QShortcut>

namespace zorvane {

SplitPaneCompare::SplitPaneCompare(QWidget* window, StatusBar* statusBar)
    : QObject(window), m_runner(new CompareRunner(this)),
      m_progress(new CompareProgress(statusBar)),
      m_cancelKey(new QShortcut(QKeySequence(Qt::Key_Escape), window))
{
    connect(m_runner, &CompareRunner::finished, this, [this](const ShownOutcome& outcome) {
        // The wait ends before the signal goes out; otherwise a slot that starts another compare
        // would have its new wait switched off here.
        endWait();
        Q_EMIT finished(outcome);
    });
    statusBar->addWidget(m_progress);
    m_progress->hide();
    connect(m_progress, &CompareProgress::cancelRequested, this,
            &SplitPaneCompare::cancelRequested);
    m_cancelKey->setEnabled(false); // Esc is free for others while no compare runs
    connect(m_cancelKey, &QShortcut::activated, this, &SplitPaneCompare::cancelRequested);
}

void SplitPaneCompare::start(const std::array<ComparisonSide, 2>& files)
{
    // On a restart, emplace destroys the cursor still held before it makes the new one.
    m_waitCursor.emplace();
    m_runner->start(files);
    m_progress->begin();
    m_cancelKey->setEnabled(true);
}

void SplitPaneCompare::abandon()
{
    m_runner->abandon();
    endWait();
}

bool SplitPaneCompare::isRunning() const
{
    return m_runner->isRunning();
}

void SplitPaneCompare::endWait()
{
    m_progress->stop();
    m_cancelKey->setEnabled(false);
    m_waitCursor.reset();
}

} // namespace zorvane
