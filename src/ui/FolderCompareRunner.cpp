#include "ui/FolderCompareRunner.h"

#include <QTimer>

namespace zorvane {

namespace {

// How often the window takes what the compare learnt: often enough to look live, seldom enough
// that a tree of 100,000 rows is added in a few large steps rather than row by row.
constexpr int kDeliveryMilliseconds = 150;

} // namespace

// Gathers what the compare tells, on its threads, until the UI thread takes it.
class FolderCompareRunner::Collector : public FolderCompareObserver
{
  public:
    void found(size_t index, const FolderEntry& entry) override
    {
        const std::lock_guard lock(m_mutex);
        m_batch.found.emplace_back(index, entry);
    }
    void decided(size_t index, EntryState state, const ContentsVerdict& verdict) override
    {
        const std::lock_guard lock(m_mutex);
        m_batch.decided.push_back({index, state, verdict.errors});
    }
    void finish(FolderComparison comparison)
    {
        const std::lock_guard lock(m_mutex);
        m_result = std::make_shared<const FolderComparison>(std::move(comparison));
    }
    // The batch so far and, once the compare has ended, its result.
    Batch take(std::shared_ptr<const FolderComparison>& result)
    {
        const std::lock_guard lock(m_mutex);
        result = m_result;
        return std::exchange(m_batch, Batch{});
    }

  private:
    std::mutex m_mutex;
    Batch m_batch;
    std::shared_ptr<const FolderComparison> m_result;
};

FolderCompareRunner::FolderCompareRunner(QObject* parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(kDeliveryMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &FolderCompareRunner::deliver);
}

FolderCompareRunner::~FolderCompareRunner()
{
    stop();
}

void FolderCompareRunner::start(const std::array<std::string, 2>& roots,
                                FolderCompareOptions options)
{
    stop();
    m_cancel = false;
    m_collector = std::make_unique<Collector>();
    Collector* collector = m_collector.get();
    m_thread = std::thread([this, collector, roots, options = std::move(options)] {
        FolderComparison comparison;
        try {
            comparison = compareFolders(roots, options, collector, &m_cancel);
        } catch (const std::exception&) {
            comparison.roots = roots;
            comparison.cancelled = true; // out of memory or threads: shown as stopped
        }
        collector->finish(std::move(comparison));
    });
    m_timer->start();
}

void FolderCompareRunner::cancel()
{
    m_cancel = true;
}

void FolderCompareRunner::stop()
{
    m_timer->stop();
    if (m_thread.joinable()) {
        m_cancel = true;
        m_thread.join();
    }
    m_collector.reset();
}

void FolderCompareRunner::deliver()
{
    if (!m_collector)
        return;
    std::shared_ptr<const FolderComparison> result;
    const Batch batch = m_collector->take(result);
    if (!batch.found.empty() || !batch.decided.empty())
        Q_EMIT batchReady(batch);
    if (!result)
        return;
    m_timer->stop();
    m_thread.join();
    m_collector.reset();
    Q_EMIT finished(result);
}

} // namespace zorvane
