#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>

#include "compare/EngineTuning.h"
#include "compare/Sizes.h"

#include <sched.h>

namespace zorvane {

// A second thread pays off only for texts of some size (in code units, both together).
inline bool worthTwoThreads(qsizetype units)
{
    return units > tuning::kTwoThreadsFrom;
}

// Runs two tasks, the second on a thread of its own where one can be made (memory and thread
// limits); else runs `alone`, which is to do their work on this thread. Whatever either task
// throws is thrown again here, once both have ended. A thread is started for each step: that
// costs some tens of microseconds, against a step's milliseconds on texts worth two threads.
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
    std::jthread thread;
    try {
        thread = std::jthread(task);
    } catch (const std::system_error&) {
        alone();
        return;
    }
    try {
        first();
    } catch (...) {
        thread.join();
        throw;
    }
    thread.join();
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
            if (spins < tuning::kSpinsBeforeYielding)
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
