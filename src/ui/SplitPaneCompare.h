#pragma once

#include "ui/WaitCursor.h"

#include <QObject>

#include <array>
#include <optional>

class QShortcut;
class QWidget;

namespace zorvane {

class CompareProgress;
class CompareRunner;
class StatusBar;
struct ComparisonSide;
struct ShownOutcome;

// Runs a split-pane compare for the window: the worker, the progress in the status bar with its
// Cancel button, Esc to cancel and the hourglass while it runs.
class SplitPaneCompare : public QObject
{
    Q_OBJECT
  public:
    // Esc cancels in window; the progress is shown in statusBar.
    SplitPaneCompare(QWidget* window, StatusBar* statusBar);

    // Starts comparing the two files, dropping the compare in progress.
    void start(const std::array<ComparisonSide, 2>& files);
    // Drops the running compare's result without a word.
    void abandon();
    bool isRunning() const;

  Q_SIGNALS:
    // The compare's outcome, once the wait has ended.
    void finished(const zorvane::ShownOutcome& outcome);
    // The user asked to stop the compare (Cancel or Esc).
    void cancelRequested();

  private:
    void endWait();

    CompareRunner* m_runner = nullptr;
    CompareProgress* m_progress = nullptr;
    QShortcut* m_cancelKey = nullptr;
    std::optional<WaitCursor> m_waitCursor;
};

} // namespace zorvane
