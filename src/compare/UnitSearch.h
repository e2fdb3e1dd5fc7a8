#pragma once

#include <QtGlobal>

#include <string_view>

namespace zorvane {

// One pattern sought in a text, for the few patterns no index covers. Eight places are tested at
// a time on two of the pattern's units, rare ones where it has them, and only where both agree
// is the whole compared, which skips through ordinary text at a few units per step.
struct UnitSearch
{
    static constexpr qsizetype kNotFound = -1;
    static constexpr qsizetype kTooCostly = -2;

    // The start of the first occurrence of the (non-empty) pattern that lies within the first
    // `within` units of the text; kNotFound; or kTooCostly when the comparisons grew to many
    // times the units searched (patterns such as "aa...ab" in a run of a's), so that another
    // method should take over.
    // Unit: char16_t or char8_t.
    template <typename Unit>
    static qsizetype findFirst(std::basic_string_view<Unit> text,
                               std::basic_string_view<Unit> pattern, qsizetype within);
};

} // namespace zorvane
