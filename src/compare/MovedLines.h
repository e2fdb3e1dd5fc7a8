#pragma once

#include "compare/Alignment.h"
#include "compare/SequenceDiff.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zorvane {

// Pairs removed lines with added lines of the same symbol in another change: the line moved.
// Only symbols marked movable take part (see alignTexts: blank and very short lines never do).
// Each added line pairs with one removed line at most, the earliest one left, in order.
std::vector<std::array<qsizetype, 2>> findMovedLines(const std::vector<LineChange>& changes,
                                                     const SymbolSequences& sequences,
                                                     const std::vector<uint8_t>& movable);

} // namespace zorvane
