#pragma once

#include "compare/Alignment.h"

#include <string_view>
#include <utility>
#include <vector>

namespace zorvane {

// The parts that differ between a block of removed lines and the block of added lines facing it:
// both blocks are cut into words, runs of spaces and single other characters, the words are
// diffed, and where one short word faces one other, only the characters between their common
// start and end are marked. A block larger than kInlineBlockUnits on either side is compared
// line by line against the line facing it, by common start and end alone, so that the work stays
// linear. Unit: char8_t or char16_t.
template <typename Unit> class InlineChanges
{
  public:
    using View = std::basic_string_view<Unit>;
    using NumberedLine = std::pair<qsizetype, View>;

    // Appends the ranges of each side's lines to ranges[side].
    static void compare(const std::array<std::vector<NumberedLine>, 2>& blocks,
                        std::array<std::vector<InlineRange>, 2>& ranges);
};

extern template class InlineChanges<char8_t>;
extern template class InlineChanges<char16_t>;

} // namespace zorvane
