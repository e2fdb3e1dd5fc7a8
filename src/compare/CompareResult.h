#pragma once

#include "compare/Sizes.h"

#include <array>
#include <string>
#include <vector>

// Plain values produced by the line compare; the panes, the status bar and the command-line
// report only render them.
namespace zorvane {

// A range of a file's own text in its code units (UTF-16, or bytes for a compare of bytes): where
// an unmatched line is marked.
struct Highlight
{
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Highlight&, const Highlight&) = default;
};

// The outcome for one file: its lines that occur nowhere in the other file's text.
struct FileCompareResult
{
    qsizetype lineCount = 0;
    std::vector<qsizetype> unmatched;  // 0-based line indices, increasing
    std::vector<Highlight> highlights; // one per unmatched line, same order
    qsizetype runs = 0;                // maximal runs of consecutive unmatched lines

    friend bool operator==(const FileCompareResult&, const FileCompareResult&) = default;
};

struct CompareResult
{
    std::array<FileCompareResult, 2> files;
    std::string message; // the status text, e.g. "No differences found."

    friend bool operator==(const CompareResult&, const CompareResult&) = default;
};

} // namespace zorvane
