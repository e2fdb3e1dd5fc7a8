#pragma once

#include <exception>
#include <system_error>
#include <thread>

#include <QtGlobal>

namespace zorvane {

// A second thread pays off only for texts of some size (in UTF-16 units, both together).
inline bool worthTwoThreads(qsizetype units)
{
    return units > (qsizetype(1) << 18);
}

// Runs two independent tasks, the second on a thread of its own when inParallel (the machine's
// second core then takes half the work), else one after the other. Whatever either task throws
// is thrown again here, once both have ended. When no thread can be made (memory or thread
// limits), the tasks run one after the other.
template <typename First, typename Second> void runBoth(bool inParallel, First first, Second second)
{
    std::exception_ptr secondFailure;
    std::thread thread;
    if (inParallel) {
        try {
            thread = std::thread([&] {
                try {
                    second();
                } catch (...) {
                    secondFailure = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            inParallel = false;
        }
    }
    if (!inParallel) {
        first();
        second();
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

} // namespace zorvane
