#pragma once

#include "compare/Sizes.h"

#include <string_view>

namespace zorvane {

// One pattern sought in a text, for the few patterns no index covers. Eight places are tested at
// a time on two of the pattern's units, rare ones where it has them, and only where both agree
// is the whole compared, which skips through ordinary text at a few units per step.
struct UnitSearch
{
    static constexpr qsizetype kNotFound = -1;
    static constexpr qsizetype kTooCostly = -2;

    // A (non-empty) pattern with the two places whose units are tested first, chosen once, so
    // that it may be sought in many texts or parts of one.
    // Unit: char16_t or char8_t.
    template <typename Unit> struct Pattern
    {
        explicit Pattern(std::basic_string_view<Unit> units);

        std::basic_string_view<Unit> units;
        qsizetype firstPlace = 0;
        qsizetype secondPlace = 0;
    };

    // The start of the first occurrence of the pattern that starts at `from` or later and lies
    // within the first `within` units of the text; kNotFound; or kTooCostly when the comparisons
    // grew to many times the units searched from the text's start (patterns such as "aa...ab" in
    // a run of a's), so that another method should take over. `cost` holds what the comparisons
    // have cost: zero at the start of the text, and passed on when one search goes on from where
    // the last stopped, so that a text searched in parts is held to the same limit as in one go.
    template <typename Unit>
    static qsizetype findFirst(std::basic_string_view<Unit> text, const Pattern<Unit>& pattern,
                               qsizetype from, qsizetype within, qsizetype& cost);
};

} // namespace zorvane
