#pragma once

#include "compare/QGrams.h"

#include "compare/Sizes.h"

#include <algorithm>
#include <cstdint>

namespace zorvane {

// The keep keys (see QGrams) of count positions from text on, eight or sixteen at a time. The
// text must hold three units beyond the last position.
template <typename Unit> void computeKeys(const Unit* text, qsizetype count, uint16_t* keys);

// Keys are computed sixteen at a time, the last few one at a time: how many to compute when
// `wanted` are needed and the text has keys for `available` positions, rounded up to a multiple of
// sixteen where it has them.
constexpr qsizetype kKeysAtOnce = 16;
inline qsizetype keysToCompute(qsizetype wanted, qsizetype available)
{
    return std::min((wanted + kKeysAtOnce - 1) / kKeysAtOnce * kKeysAtOnce, available);
}

// The positions among count whose keys are kept (below keptBelow, a power of two), in order;
// their number. Eight positions are written at a time from a table by their mask, so kept must
// have room for seven more.
qsizetype keptPositions(const uint16_t* keys, qsizetype count, uint16_t* kept,
                        uint16_t keptBelow = QGrams::kKeptBelow);

} // namespace zorvane
