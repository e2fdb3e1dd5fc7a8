#pragma once

#include "compare/AlignOptions.h"
#include "compare/Alignment.h"
#include "compare/DiffText.h"
#include "compare/SequenceDiff.h"

#include <array>
#include <string>

namespace zorvane {

// What alignTexts works out beyond the changes.
enum class AlignDetail {
    Changes,   // the changes alone (all a unified diff needs)
    Everything // also the moved lines and the in-line ranges
};

// A line moves only when it holds at least this many characters other than spaces, one of them
// a letter or digit: a lone brace, "});" or "end;" could be anywhere and mean nothing moved.
constexpr qsizetype kMovedLineMinimum = 4;

// Lines the two texts up: the line diff of their lines (as DiffText cuts them, a last line
// lacking its break differing from the same text with one), lines compared as the options see
// them; changes that only remove or add blank lines are dropped when the options say so.
template <typename Unit>
Alignment alignTexts(const std::array<const DiffText<Unit>*, 2>& texts, const AlignOptions& options,
                     AlignDetail detail);

extern template Alignment alignTexts<char8_t>(const std::array<const DiffText<char8_t>*, 2>&,
                                              const AlignOptions&, AlignDetail);
extern template Alignment alignTexts<char16_t>(const std::array<const DiffText<char16_t>*, 2>&,
                                               const AlignOptions&, AlignDetail);

// The status message of an alignment: "No differences.", or the changes counted, e.g. "12 changes:
// 30 lines removed, 41 added, 7 moved." (moved lines counted once, and not as removed or added).
std::string alignmentMessage(const Alignment& alignment);

// The changes that the marks make, in order.
std::vector<LineChange> changesFromMarks(const ChangeMarks& marks);

} // namespace zorvane
