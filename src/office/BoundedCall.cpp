#include "office/BoundedCall.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace zorvane {

namespace {

// What the helper thread and the waiting thread share; it lives as long as either of them.
struct CallState
{
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    std::exception_ptr error;
};

constexpr std::chrono::milliseconds kSlice{50};
// How long an aborted call may take to notice that it was aborted before it is left alone.
constexpr std::chrono::seconds kAbortGrace{5};

// Waits until the call finished, the deadline passed or a stop was asked for, calling
// keepResponsive between slices.
bool waitUntil(CallState& state, std::chrono::steady_clock::time_point deadline,
               const std::function<void()>& keepResponsive,
               const std::function<bool()>& stopRequested)
{
    std::unique_lock lock(state.mutex);
    while (!state.finished) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || (stopRequested && stopRequested()))
            return false;
        state.finishedChanged.wait_for(
            lock, std::min<std::chrono::steady_clock::duration>(kSlice, deadline - now));
        if (!state.finished && keepResponsive) {
            lock.unlock();
            keepResponsive();
            lock.lock();
        }
    }
    return true;
}

} // namespace

bool runBounded(std::function<void()> work, std::chrono::milliseconds bound,
                const std::function<void()>& abort, const std::function<void()>& keepResponsive,
                const std::function<bool()>& stopRequested)
{
    auto state = std::make_shared<CallState>();
    std::thread thread([work = std::move(work), state] {
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(state->mutex);
        state->error = error;
        state->finished = true;
        state->finishedChanged.notify_all();
    });

    if (waitUntil(*state, std::chrono::steady_clock::now() + bound, keepResponsive,
                  stopRequested)) {
        thread.join();
        if (state->error)
            std::rethrow_exception(state->error);
        return true;
    }
    if (abort)
        abort();
    if (waitUntil(*state, std::chrono::steady_clock::now() + kAbortGrace, keepResponsive, {}))
        thread.join();
    else
        thread.detach();
    return false;
}

} // namespace zorvane
