#include "compare/FolderCompare.h"

#include "compare/FolderWalk.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace zorvane {

namespace {

// The pairs of files whose contents are to be compared, handed from the walk to the comparing
// threads, and their verdicts.
class ContentQueue
{
  public:
    struct Job
    {
        size_t index;
        std::array<std::string, 2> paths;
        ContentsVerdict verdict;
    };

    ContentQueue(FolderCompareObserver* observer, const std::atomic<bool>* cancel)
        : m_observer(observer), m_cancel(cancel)
    {
    }

    void add(size_t index, std::array<std::string, 2> paths)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back({index, std::move(paths), {}});
        }
        m_wake.notify_one();
    }

    // No more jobs come: the threads end once the queue is empty.
    void close()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_wake.notify_all();
    }

    // Compares jobs until the queue is closed and empty (or the compare is cancelled).
    void work()
    {
        FileContents contents;
        while (const std::optional<Job> job = take()) {
            const ContentsVerdict verdict = contents.compare(job->paths[0], job->paths[1]);
            const std::lock_guard lock(m_mutex);
            m_verdicts.emplace_back(job->index, verdict);
            if (m_observer)
                m_observer->decided(job->index, stateFromContents(verdict), verdict);
        }
    }

    // The verdicts given, once every thread has ended.
    const std::vector<std::pair<size_t, ContentsVerdict>>& verdicts() const { return m_verdicts; }

  private:
    std::optional<Job> take()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [&] { return m_next < m_jobs.size() || m_closed || cancelled(); });
        if (m_next == m_jobs.size() || cancelled())
            return std::nullopt;
        Job& job = m_jobs[m_next++];
        return Job{job.index, std::move(job.paths), {}};
    }

    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    FolderCompareObserver* m_observer;
    const std::atomic<bool>* m_cancel;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Job> m_jobs;
    size_t m_next = 0;
    bool m_closed = false;
    std::vector<std::pair<size_t, ContentsVerdict>> m_verdicts;
};

void applyVerdicts(const std::vector<std::pair<size_t, ContentsVerdict>>& verdicts,
                   std::vector<FolderEntry>& entries)
{
    for (const auto& [index, verdict] : verdicts) {
        FolderEntry& entry = entries[index];
        entry.state = stateFromContents(verdict);
        for (size_t side = 0; side < 2; ++side)
            entry.sides[side].error = verdict.errors[side];
    }
}

// A folder pair holds a difference when anything under it is not Identical; children come after
// their folder, so one pass from the end carries each state up to the top.
void settleFolders(std::vector<FolderEntry>& entries)
{
    for (size_t k = entries.size(); k-- > 1;) {
        const FolderEntry& entry = entries[k];
        FolderEntry& parent = entries[size_t(entry.parent)];
        if (entry.state != EntryState::Identical && parent.state == EntryState::Identical)
            parent.state = EntryState::Different;
    }
}

} // namespace

std::string FolderComparison::sidePath(int side, const FolderEntry& entry) const
{
    return folderSidePath(roots[size_t(side)], entry.path);
}

EntryState stateFromContents(const ContentsVerdict& verdict)
{
    if (!verdict.readable())
        return EntryState::Unreadable;
    return verdict.same ? EntryState::Identical : EntryState::Different;
}

FolderComparison compareFolders(const std::array<std::string, 2>& roots,
                                const FolderCompareOptions& options,
                                FolderCompareObserver* observer, const std::atomic<bool>* cancel)
{
    FolderComparison comparison;
    comparison.roots = roots;
    ContentQueue queue(observer, cancel);
    FolderWalk::Hooks hooks;
    hooks.contentsWanted = [&](size_t index, std::array<std::string, 2> paths) {
        queue.add(index, std::move(paths));
    };
    if (observer)
        hooks.found = [&](size_t index, const FolderEntry& entry) {
            observer->found(index, entry);
        };
    hooks.cancel = cancel;
    FolderWalk walk(roots, options.excluded, options.intoOneSided, std::move(hooks));

    // The second thread compares contents while this one walks; without one, this one compares
    // them after the walk.
    std::optional<std::thread> helper;
    try {
        helper.emplace([&] { queue.work(); });
    } catch (const std::system_error&) {
    }
    bool walked = false;
    try {
        walked = walk.run(comparison.entries);
    } catch (...) {
        queue.close();
        if (helper)
            helper->join();
        throw;
    }
    queue.close();
    queue.work();
    if (helper)
        helper->join();
    applyVerdicts(queue.verdicts(), comparison.entries);
    settleFolders(comparison.entries);
    comparison.leftOut = walk.leftOut();
    comparison.cancelled = !walked || (cancel && cancel->load());
    return comparison;
}

} // namespace zorvane
