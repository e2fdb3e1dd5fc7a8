#pragma once

#include "compare/FolderCompare.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QTimer;

namespace zorvane {

// Runs a folder compare on a thread of its own and hands what it learns to the UI thread in
// batches, a few times a second: the rows found, the verdicts on file pairs, and at the end the
// whole comparison. Cancel stops it soon; a runner destroyed mid-walk cancels and waits for it.
class FolderCompareRunner : public QObject
{
    Q_OBJECT
  public:
    struct Verdict
    {
        size_t index;
        EntryState state;
        std::array<int, 2> errors;
    };
    struct Batch
    {
        std::vector<std::pair<size_t, FolderEntry>> found;
        std::vector<Verdict> decided;
    };

    explicit FolderCompareRunner(QObject* parent = nullptr);
    ~FolderCompareRunner() override;

    // Starts comparing (cancelling a compare still running first).
    void start(const std::array<std::string, 2>& roots, FolderCompareOptions options);
    void cancel();
    bool isRunning() const { return m_thread.joinable(); }

  Q_SIGNALS:
    // What the compare learnt since the last batch, in the order it learnt it.
    void batchReady(const zorvane::FolderCompareRunner::Batch& batch);
    // The compare ended (the last batch has been handed over): the result, whole or cancelled.
    void finished(std::shared_ptr<const zorvane::FolderComparison> comparison);

  private:
    class Collector;
    void deliver();
    void stop();

    std::unique_ptr<Collector> m_collector;
    std::atomic<bool> m_cancel = false;
    std::thread m_thread;
    QTimer* m_timer;
};

} // namespace zorvane
