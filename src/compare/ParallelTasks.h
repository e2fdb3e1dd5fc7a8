#pragma once

#include <atomic>
#include <cstddef>
#include <exception>

#include "compare/Sizes.h"

#include <pthread.h>
#include <sched.h>

namespace zorvane {

// How long a thread waiting for its turn (see runInTurns) spins before it yields.
constexpr int kSpinsBeforeYielding = 4096;

// A second thread pays off only for texts of some size (in UTF-16 units, both together).
inline bool worthTwoThreads(qsizetype units)
{
    return units > (qsizetype(1) << 18);
}

// Where a new thread may run: every processor this one may use but its own, so that the
// scheduler starts it on another one at once. Left to itself, the kernel may queue it behind
// this thread on this processor, where it waits until this thread blocks, and the two tasks run
// one after the other (seen on virtual machines, whose idle processors the kernel can take for
// busy ones). False when there is no other processor to name.
inline bool otherProcessors(cpu_set_t& allowed, cpu_set_t& others)
{
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    const int here = sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2)
        return false;
    others = allowed;
    CPU_CLR(here, &others);
    return true;
}

// Starts a thread that runs the task, on one of the given processors when there are some (the
// thread is made with that affinity, so it never waits on this processor first); false when no
// thread can be made (memory or thread limits).
template <typename Task> bool startThread(pthread_t& thread, Task& task, const cpu_set_t* cpus)
{
    auto run = [](void* task) -> void* {
        (*static_cast<Task*>(task))();
        return nullptr;
    };
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    bool started = false;
    if (cpus && pthread_attr_setaffinity_np(&attributes, sizeof *cpus, cpus) == 0)
        started = pthread_create(&thread, &attributes, run, &task) == 0;
    pthread_attr_destroy(&attributes);
    return started || pthread_create(&thread, nullptr, run, &task) == 0;
}

// The process's helper thread, kept for the steps run on two threads: starting a thread for
// each step costs tens of microseconds, most of them spent waking the other processor (about
// 90 on a virtual machine, against about 20 to hand a task to a thread that waits for one).
// One caller has it at a time; a step that finds it taken (another compare's, or one nested in
// a task) starts a thread of its own. The thread waits, asleep, for each next step, as long as
// the process lives: only a process that compares and ends (the report) asks for it, so that
// elsewhere (the window) threads end with the compare that started them.
class HelperThread
{
  public:
    // Lets the steps from now on use the helper thread, and starts it.
    static void keepForProcess();
    // Starts task(context) on the helper thread, when it is free and running (or can be
    // started); false otherwise. After true, wait() must be called.
    static bool tryRun(void (*task)(void*), void* context);
    // Waits until the task started by tryRun has ended, and frees the helper for the next.
    static void wait();
};

// Runs task on a thread of its own, started on another processor where there is one; false
// when no thread can be made (memory or thread limits). join() waits for it to end.
template <typename Task> class OwnThread
{
  public:
    explicit OwnThread(Task& task) : m_task(task)
    {
        cpu_set_t others;
        m_elsewhere = otherProcessors(m_allowed, others);
        m_started = startThread(m_thread, *this, m_elsewhere ? &others : nullptr);
    }
    bool started() const { return m_started; }
    void join() { pthread_join(m_thread, nullptr); }
    void detach() { pthread_detach(m_thread); }
    pthread_t handle() const { return m_thread; }
    void operator()()
    {
        // Started elsewhere, the thread may then move like any other.
        if (m_elsewhere)
            pthread_setaffinity_np(pthread_self(), sizeof m_allowed, &m_allowed);
        m_task();
    }

  private:
    Task& m_task;
    cpu_set_t m_allowed;
    bool m_elsewhere = false;
    bool m_started = false;
    pthread_t m_thread;
};

// Runs two tasks, the second on the helper thread, or on a thread of its own where the helper is
// taken and one can be made (memory and thread limits); else runs `alone`, which is to do their
// work on this thread. Whatever either task throws is thrown again here, once both have ended.
template <typename First, typename Second, typename Alone>
void runBothOrAlone(First first, Second second, Alone alone)
{
    std::exception_ptr secondFailure;
    auto task = [&] {
        try {
            second();
        } catch (...) {
            secondFailure = std::current_exception();
        }
    };
    auto runTask = [](void* context) { (*static_cast<decltype(task)*>(context))(); };
    auto runFirst = [&](auto waitForSecond) {
        try {
            first();
        } catch (...) {
            waitForSecond();
            throw;
        }
        waitForSecond();
    };
    if (HelperThread::tryRun(runTask, &task)) {
        runFirst([] { HelperThread::wait(); });
    } else {
        OwnThread<decltype(task)> thread(task);
        if (!thread.started()) {
            alone();
            return;
        }
        runFirst([&] { thread.join(); });
    }
    if (secondFailure)
        std::rethrow_exception(secondFailure);
}

// Runs two independent tasks, the second on a thread of its own when inParallel (the machine's
// second core then takes half the work), else one after the other. Whatever either task throws
// is thrown again here, once both have ended. When no thread can be made (memory or thread
// limits), the tasks run one after the other.
template <typename First, typename Second> void runBoth(bool inParallel, First first, Second second)
{
    auto oneAfterTheOther = [&] {
        first();
        second();
    };
    if (inParallel)
        runBothOrAlone(first, second, oneAfterTheOther);
    else
        oneAfterTheOther();
}

// Work done in pieces on two threads whose results must come out in order (a listing laid out a
// piece at a time and written piece by piece): prepare(k) for each piece k below count, each
// thread taking every other piece, and finish(k) on the thread that prepared it, in order of k.
// A thread prepares its next piece while the other finishes one, and finishes it in its turn,
// once finish(k - 1) has returned. Without a second thread, each piece is prepared and finished
// in turn. What a task throws is thrown again here; the other thread then stops at its turn.
template <typename Prepare, typename Finish>
void runInTurns(size_t count, Prepare prepare, Finish finish)
{
    std::atomic<size_t> finished = 0;
    std::atomic<bool> failed = false;
    // Pieces take microseconds, so a thread waits for its turn spinning, and yields the processor
    // only when the turn is long in coming.
    auto awaitTurn = [&](size_t k) {
        int spins = 0;
        while (finished.load(std::memory_order_acquire) != k) {
            if (failed.load(std::memory_order_relaxed))
                return false;
            if (spins < kSpinsBeforeYielding)
                ++spins;
            else
                sched_yield();
        }
        return true;
    };
    auto take = [&](size_t first) {
        try {
            for (size_t k = first; k < count; k += 2) {
                prepare(k);
                if (!awaitTurn(k))
                    return;
                finish(k);
                finished.store(k + 1, std::memory_order_release);
            }
        } catch (...) {
            failed = true;
            throw;
        }
    };
    runBothOrAlone([&] { take(0); }, [&] { take(1); },
                   [&] {
                       for (size_t k = 0; k < count; ++k) {
                           prepare(k);
                           finish(k);
                       }
                   });
}

} // namespace zorvane
