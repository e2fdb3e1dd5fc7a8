#pragma once

#include <QString>

#include <optional>

namespace zorvane {

// Hands the two files to the word processor's own document compare and shows its result there.
class WordCompareService
{
public:
    virtual ~WordCompareService() = default;
    // Nothing on success; otherwise a message for the user saying what went wrong and what to do.
    virtual std::optional<QString> compare(const QString& file1Path, const QString& file2Path) = 0;
};

} // namespace zorvane
