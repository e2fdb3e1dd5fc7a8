#pragma once

namespace zorvane {

// How a run without a window ends, as diff ends: the files are the same, they differ, or there was
// trouble (bad usage, a file that cannot be read, output that cannot be written).
enum class ExitStatus : int { NoDifferences = 0, Differences = 1, Trouble = 2 };

constexpr int exitCode(ExitStatus status)
{
    return static_cast<int>(status);
}

} // namespace zorvane
