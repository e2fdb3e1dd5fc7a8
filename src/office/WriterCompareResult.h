#pragma once

#include <QString>

namespace zorvane {

// The outcome of a word-processor compare: success, or a failure whose message tells the user
// what went wrong and what to do.
struct WriterCompareResult
{
    bool ok = false;
    QString message;
};

} // namespace zorvane
