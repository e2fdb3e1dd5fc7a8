#pragma once

namespace zorvane {

// What the aligned compare overlooks when it lines two files up. These change which lines count
// as equal, never the text shown.
enum class WhitespaceRule {
    Exact,        // every space counts
    IgnoreAmount, // a run of spaces equals any other run; spaces at the end of a line are ignored
    IgnoreAll     // spaces are ignored wherever they are
};

struct AlignOptions
{
    WhitespaceRule whitespace = WhitespaceRule::Exact;
    bool ignoreCase = false;
    // Changes that only remove or add blank lines are not changes.
    bool ignoreBlankLines = false;

    bool operator==(const AlignOptions&) const = default;
};

} // namespace zorvane
