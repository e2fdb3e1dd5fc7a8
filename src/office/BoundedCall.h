#pragma once

#include <chrono>
#include <functional>

namespace zorvane {

// Runs work on a helper thread and waits for it at most bound, calling keepResponsive and asking
// stopRequested about every 50 ms meanwhile (either may be empty). Returns true when work has
// finished, rethrowing whatever it threw. When the bound passes or a stop is asked for first,
// calls abort (which must make work return soon, for instance by closing the connection it waits
// on) and returns false; a thread that still does not end is left to end by itself, so work must
// own everything it uses (capture by value).
bool runBounded(std::function<void()> work, std::chrono::milliseconds bound,
                const std::function<void()>& abort, const std::function<void()>& keepResponsive,
                const std::function<bool()>& stopRequested = {});

} // namespace zorvane
