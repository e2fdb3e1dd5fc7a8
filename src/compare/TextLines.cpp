#include "compare/TextLines.h"

#include "compare/SimdUnits.h"

#include <bit>

namespace zorvane {

namespace {

// Calls atLineFeed with the offset of every "\n" of the text, in order. A register of units at a
// time gives a mask with one bit for each line feed among them, so short lines cost no call each.
template <typename Unit, typename AtLineFeed>
void findLineFeeds(std::basic_string_view<Unit> input, AtLineFeed atLineFeed)
{
    const Unit* const text = input.data();
    const auto size = qsizetype(input.size());
    qsizetype i = 0;
#if defined(__SSE2__)
    using Simd = SimdUnits<Unit>;
    const __m128i lineFeed = Simd::splat(Unit('\n'));
    for (; i + Simd::kCount <= size; i += Simd::kCount) {
        for (unsigned mask = Simd::places(Simd::equal(Simd::load(text + i), lineFeed)); mask != 0;
             mask &= mask - 1)
            atLineFeed(i + std::countr_zero(mask));
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == Unit('\n'))
            atLineFeed(i);
    }
}

} // namespace

template <typename Unit> BasicTextLines<Unit>::BasicTextLines(View input) : m_text(input)
{
    if (input.empty())
        return;
    const auto size = qsizetype(input.size());
    // Room for lines of sixteen units on average; only what is used is ever touched.
    m_starts.reserve(size_t(size / 16 + 1), size);
    m_starts.push_back(0);
    // Every "\n" ends a line; whether a "\r" before it belongs to the break is told by span().
    findLineFeeds(input, [&](qsizetype i) { m_starts.push_back(i + 1); });
}

template class BasicTextLines<char16_t>;
template class BasicTextLines<char8_t>;

} // namespace zorvane
