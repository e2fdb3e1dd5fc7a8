#pragma once

#include <QString>

#include <functional>

namespace zorvane {

// How the caller follows and stops one compare in the word processor, which runs on the caller's
// worker thread. Both are called on that thread; either may be empty.
struct WriterCompareControl
{
    // Told each step the compare reaches, as the user reads it ("comparing the files").
    std::function<void(const QString& step)> reportStep;
    // Asked about every 50 ms; once true, the office's work is ended and the compare fails soon.
    std::function<bool()> stopRequested;
};

} // namespace zorvane
