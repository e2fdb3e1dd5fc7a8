#pragma once

#include "compare/TextEncoding.h"
#include "ui/WaitCursor.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QShortcut;
class QThread;
class QWidget;

namespace zorvane {

class CompareProgress;
class StatusBar;
class WordCompareService;

// Runs a compare in the word processor for the window on a worker thread, so that the window keeps
// painting and answering: the hourglass, the step reached (reported to the window) and, in the
// status bar, a busy bar with a Cancel button (Esc). Stopping ends the word processor's work. One
// compare runs at a time: one started while a stopped one is still ending waits for it.
class WordCompareRun : public QObject
{
    Q_OBJECT
  public:
    struct Files
    {
        QString file1Path;
        TextEncoding file1Encoding;
        QString file2Path;
        TextEncoding file2Encoding;
    };

    // Esc cancels in window; the progress is shown in statusBar.
    WordCompareRun(QWidget* window, StatusBar* statusBar, QObject* parent);
    // Stops the compare and waits for its worker, which uses the service: the owner of the
    // service must destroy this first.
    ~WordCompareRun() override;

    // Starts comparing the files in service, stopping the compare in progress.
    void start(WordCompareService* service, const Files& files);
    // Stops the compare in progress (the word processor's work on it ends); nothing is reported.
    void stop();
    // True from start until the outcome is reported or the compare is stopped.
    bool isRunning() const { return m_current != nullptr; }

  Q_SIGNALS:
    // The step the compare has reached, as the user reads it.
    void stepReached(const QString& step);
    // The compare's outcome: nothing on success, else the message for the user.
    void finished(const std::optional<QString>& failure);
    // The user asked to stop the compare (Cancel or Esc).
    void cancelRequested();

  private:
    struct Job;

    void launch(const std::shared_ptr<Job>& job);
    void workerDone();
    void endWait();

    CompareProgress* m_progress;
    QShortcut* m_cancelKey;
    std::optional<WaitCursor> m_waitCursor;
    std::unique_ptr<QThread> m_worker;
    std::shared_ptr<Job> m_running; // the job on the worker, current or stopped
    std::shared_ptr<Job> m_current; // the job whose outcome is awaited
};

} // namespace zorvane
