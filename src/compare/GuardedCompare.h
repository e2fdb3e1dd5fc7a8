#pragma once

#include "compare/CompareResult.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// A file as a message about its compare names it: its path (or label) and its size in bytes.
struct FileMention
{
    std::string_view name;
    long long size = 0;
};

// The result of a compare, or, when memory ran out, none and a message naming both files and
// their sizes, for the caller to show (the report on its error stream, a window in a message
// box). The message holds the names' bytes as they were given.
struct CompareOutcome
{
    std::optional<CompareResult> result;
    std::string trouble;
};

// "Out of memory comparing <file 1> (<size> bytes) and <file 2> (<size> bytes)."
std::string outOfMemoryComparing(const std::array<FileMention, 2>& files);

// compareTexts on the two texts, with running out of memory turned into an outcome instead of an
// exception that would end the program.
CompareOutcome compareWithinMemory(const std::array<std::u16string_view, 2>& texts,
                                   const std::array<FileMention, 2>& files);

// The same with compareByteTexts.
CompareOutcome compareWithinMemory(const std::array<std::u8string_view, 2>& texts,
                                   const std::array<FileMention, 2>& files);

} // namespace zorvane
