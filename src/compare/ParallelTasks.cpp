#include "compare/ParallelTasks.h"

#include <cstdint>

namespace zorvane {

namespace {

struct Helper
{
    std::atomic<bool> kept = false;
    std::atomic<bool> taken = false;
    std::atomic<uint32_t> posted = 0; // tasks handed over so far
    std::atomic<uint32_t> ended = 0;  // tasks ended so far
    void (*task)(void*) = nullptr;
    void* context = nullptr;
    bool running = false;     // changed only by the caller that has taken the helper
    bool unavailable = false; // no thread could be made
    pthread_t thread;
};

// Never destroyed: the thread may still wait on it while the process exits.
Helper& helper()
{
    static Helper* const instance = new Helper;
    return *instance;
}

// The helper thread's loop: waits for a task, runs it, tells it has ended.
void serve()
{
    Helper& h = helper();
    uint32_t seen = 0;
    for (;;) {
        h.posted.wait(seen, std::memory_order_acquire);
        seen = h.posted.load(std::memory_order_acquire);
        h.task(h.context);
        h.ended.store(seen, std::memory_order_release);
        h.ended.notify_one();
    }
}

// A child made by fork() has no helper thread: its first step starts one of its own.
void forgetHelper()
{
    Helper& h = helper();
    h.running = false;
    h.posted.store(0);
    h.ended.store(0);
    h.taken.store(false);
}

// The helper thread's task: its loop, for as long as the process lives.
struct HelperLoop
{
    void operator()() const { serve(); }
};

bool startHelper(Helper& h)
{
    static HelperLoop loop;
    // Never destroyed either: the thread reads it as it starts.
    auto* const thread = new OwnThread<HelperLoop>(loop);
    if (!thread->started()) {
        delete thread;
        return false;
    }
    thread->detach();
    h.thread = thread->handle();
    [[maybe_unused]] static const bool forgetsInChildren =
        pthread_atfork(nullptr, nullptr, forgetHelper) == 0;
    return true;
}

// Starts the helper thread unless it runs or cannot be started; by the caller that has taken it.
void startIfNeeded(Helper& h)
{
    if (!h.running && !h.unavailable) {
        h.running = startHelper(h);
        h.unavailable = !h.running;
    }
}

} // namespace

void HelperThread::keepForProcess()
{
    Helper& h = helper();
    h.kept.store(true, std::memory_order_relaxed);
    // Started now, the thread is ready by the first step instead of starting with it.
    if (!h.taken.exchange(true, std::memory_order_acquire)) {
        startIfNeeded(h);
        h.taken.store(false, std::memory_order_release);
    }
}

bool HelperThread::tryRun(void (*task)(void*), void* context)
{
    Helper& h = helper();
    if (!h.kept.load(std::memory_order_relaxed) ||
        h.taken.exchange(true, std::memory_order_acquire))
        return false;
    startIfNeeded(h);
    if (!h.running) {
        h.taken.store(false, std::memory_order_release);
        return false;
    }
    // Woken, the helper would often be put on this processor, behind this thread (seen on
    // virtual machines): each time, it is told to run on another one. (Kept there until this
    // thread moved, it was often slower to come: 4-15% more time on similar pairs.)
    cpu_set_t allowed;
    cpu_set_t others;
    if (otherProcessors(allowed, others))
        pthread_setaffinity_np(h.thread, sizeof others, &others);
    h.task = task;
    h.context = context;
    h.posted.fetch_add(1, std::memory_order_release);
    h.posted.notify_one();
    return true;
}

void HelperThread::wait()
{
    Helper& h = helper();
    const uint32_t target = h.posted.load(std::memory_order_relaxed);
    for (uint32_t ended; (ended = h.ended.load(std::memory_order_acquire)) != target;)
        h.ended.wait(ended, std::memory_order_acquire);
    h.taken.store(false, std::memory_order_release);
}

} // namespace zorvane
