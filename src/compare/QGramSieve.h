#pragma once

#include "compare/BasicTextLines.h"
#include "compare/HugePageAllocator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zorvane {

// Proves, for many lines of two texts at once, what their kept q-grams alone can prove (see
// QGrams), with one pass over each text and a look-up or two a line:
// - that a line's text occurs nowhere in the other text: one of its kept q-grams is nowhere there;
// - that it occurs nowhere in its own text before its own line: one of its kept q-grams turns up
//   there first.
// The pass over a text puts its kept q-grams of 24 and of 16 units into one filter, a bit each, in
// text order, so that it knows at each kept place whether that q-gram turned up before. A line is
// judged by its kept q-grams of 24 units when it holds any, else by those of 16. Shorter lines,
// and whatever the sieve cannot prove, are left to the exact searches.
//
// Where two texts have little in common this settles nearly every line at the cost of hashing
// each text's kept places once; the exact searches hash the same places, but then have to look up
// and check every line at its own place and at every place its anchor recurs.
template <typename Unit> class QGramSieve
{
  public:
    using View = std::basic_string_view<Unit>;

    // The lines of one text to judge: their number, and the spans of each, in text order, asked
    // for a run of lines at a time (spansOf(from, count, spans) fills spans[0, count)).
    struct Lines
    {
        View text;
        size_t count = 0;
        std::function<void(size_t from, size_t count, LineSpan* spans)> spansOf;
    };

    // What the sieve proved of a line: bits of these.
    enum Proof : uint8_t { kNothing = 0, kAbsentFromOther = 1, kFirstAtOwnLine = 2 };

    // Judges the lines of both texts, the two texts' passes side by side when inParallel.
    QGramSieve(const std::array<Lines, 2>& sides, bool inParallel);

    uint8_t proof(int side, size_t line) const { return m_proofs[side][line]; }

  private:
    std::array<LargeVector<uint8_t>, 2> m_proofs;
};

extern template class QGramSieve<char16_t>;
extern template class QGramSieve<char8_t>;

} // namespace zorvane
