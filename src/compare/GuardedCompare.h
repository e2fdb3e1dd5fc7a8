#pragma once

#include "compare/CompareResult.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace zorvane {

// One side of a compare as read: its path, its text and the file's size in bytes.
struct ComparedFile
{
    QString path;
    QString text;
    qint64 size = 0;
};

// The result of a compare, or, when memory ran out, none and a message naming both files and
// their sizes, for the caller to show (the report on its error stream, a window in a message box).
struct CompareOutcome
{
    std::optional<CompareResult> result;
    QString trouble;
};

// compareTexts on the two files, with running out of memory turned into an outcome instead of an
// exception that would end the program.
CompareOutcome compareWithinMemory(const std::array<ComparedFile, 2>& files);

// The same with compareByteTexts on the given texts of the files (whose own texts are not used).
CompareOutcome compareWithinMemory(const std::array<ComparedFile, 2>& files,
                                   const std::array<std::u8string_view, 2>& texts);

} // namespace zorvane
