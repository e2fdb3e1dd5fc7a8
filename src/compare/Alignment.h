#pragma once

#include "compare/Sizes.h"

#include <array>
#include <vector>

namespace zorvane {

// A change: lines [start[0], start[0] + count[0]) of file 1 removed and lines [start[1],
// start[1] + count[1]) of file 2 added in their place (either count may be 0). Lines count from 0.
struct LineChange
{
    std::array<qsizetype, 2> start{};
    std::array<qsizetype, 2> count{};

    bool operator==(const LineChange&) const = default;
};

// A piece of a line that differs from the line it faces: offsets in the line's units.
struct InlineRange
{
    qsizetype line = 0;
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const InlineRange&) const = default;
};

// Two files lined up: between the changes their lines are equal and side by side. A text ending
// in a line break has no empty line after it here (see DiffText).
struct Alignment
{
    std::array<qsizetype, 2> lineCount{};
    std::array<bool, 2> endsWithBreak{};
    std::vector<LineChange> changes; // in order, none empty, none touching another
    // Pairs of a removed line of file 1 and an added line of file 2 with the same text, in
    // different changes: the line moved. In order of file 1's line.
    std::vector<std::array<qsizetype, 2>> moved;
    // Per file: the parts of its changed lines that differ from the lines they face, by line and
    // start. Moved lines have none.
    std::array<std::vector<InlineRange>, 2> inlineRanges;

    bool operator==(const Alignment&) const = default;
    bool identical() const { return changes.empty(); }
};

} // namespace zorvane
