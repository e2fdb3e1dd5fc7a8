#pragma once

#include "compare/Sizes.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zorvane {

// Two sequences as small whole numbers ("symbols": equal elements have equal symbols, every symbol
// below symbolCount), as the line diff and the in-line word diff hand them over.
struct SymbolSequences
{
    std::array<std::span<const uint32_t>, 2> symbols;
    uint32_t symbolCount = 0;
};

// Per element of each sequence, 1 where the diff removes it (first sequence) or adds it (second).
using ChangeMarks = std::array<std::vector<uint8_t>, 2>;

// A part of both sequences: elements [begin[0], end[0]) of the first, [begin[1], end[1]) of the
// second.
struct SequenceRegion
{
    std::array<qsizetype, 2> begin{};
    std::array<qsizetype, 2> end{};

    qsizetype size(int side) const { return end[size_t(side)] - begin[size_t(side)]; }
};

// The diff of two sequences: the histogram diff (the longest run of common elements among the
// rarest, recursively on both sides of it), falling back to a bounded Myers diff where the common
// elements are all frequent. Marks every element that is not kept.
ChangeMarks diffSequences(const SymbolSequences& sequences);

// Steps over the elements equal at the region's start and end, so that the region starts and
// ends with a difference (or is empty on a side).
void trimCommonEnds(const SymbolSequences& sequences, SequenceRegion& region);

// Marks every element of the region changed.
void markRegion(const SequenceRegion& region, ChangeMarks& marks);

} // namespace zorvane
