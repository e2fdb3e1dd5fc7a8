#pragma once

#include <chrono>

#include <sys/types.h>

namespace zorvane::test {

// Makes this process the reaper of its orphaned descendants, so that the office proper (forked
// by its launcher) can be reaped once the launcher has ended.
void becomeSubreaper();

// Reaps ended children and waits at most bound until no process of the group is left.
bool waitForGroupGone(pid_t group, std::chrono::milliseconds bound);

} // namespace zorvane::test
