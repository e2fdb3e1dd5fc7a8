#pragma once

#include <exception>

#include <QtGlobal>

#include <pthread.h>
#include <sched.h>

namespace zorvane {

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

// Runs two independent tasks, the second on a thread of its own when inParallel (the machine's
// second core then takes half the work), else one after the other. Whatever either task throws
// is thrown again here, once both have ended. When no thread can be made (memory or thread
// limits), the tasks run one after the other.
template <typename First, typename Second> void runBoth(bool inParallel, First first, Second second)
{
    cpu_set_t allowed;
    cpu_set_t others;
    const bool elsewhere = inParallel && otherProcessors(allowed, others);
    std::exception_ptr secondFailure;
    auto task = [&] {
        // Started elsewhere, the thread may then move like any other.
        if (elsewhere)
            pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
        try {
            second();
        } catch (...) {
            secondFailure = std::current_exception();
        }
    };
    pthread_t thread;
    if (!inParallel || !startThread(thread, task, elsewhere ? &others : nullptr)) {
        first();
        second();
        return;
    }
    try {
        first();
    } catch (...) {
        pthread_join(thread, nullptr);
        throw;
    }
    pthread_join(thread, nullptr);
    if (secondFailure)
        std::rethrow_exception(secondFailure);
}

} // namespace zorvane
