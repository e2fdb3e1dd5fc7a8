/*
 * Polls a process group until it is empty, reaping adopted orphans on the way.
 */
#include "ProcessGroup.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>

namespace zorvane::test {

void becomeSubreaper()
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

bool waitForGroupGone(pid_t group, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // Unreaped zombies still count as group members, so reap before probing.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        // Signal 0 only probes; an error other than ESRCH, such as EPERM, means members remain.
        if (::kill(-group, 0) != 0 && errno == ESRCH)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace zorvane::test
