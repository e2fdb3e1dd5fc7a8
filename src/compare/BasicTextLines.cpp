#include "compare/BasicTextLines.h"

#include "compare/SimdUnits.h"

#include <bit>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zorvane {

namespace {

#if defined(__x86_64__)
// The line feeds of the bytes from 0 on, thirty-two at a time (processors with AVX2); returns
// where the whole blocks ended, and sets sawReturn when one of them holds a "\r".
template <typename AtLineFeed>
__attribute__((target("avx2"))) qsizetype findLineFeedsAvx2(const char8_t* text, qsizetype size,
                                                            AtLineFeed& atLineFeed, bool& sawReturn)
{
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i carriageReturn = _mm256_set1_epi8('\r');
    uint32_t returns = 0;
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        returns |= uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(units, carriageReturn)));
        for (auto mask = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(units, lineFeed)));
             mask != 0; mask &= mask - 1)
            atLineFeed(i + std::countr_zero(mask));
    }
    sawReturn = sawReturn || returns != 0;
    return i;
}
#endif

// Calls atLineFeed with the offset of every "\n" of the text, in order; returns whether the text
// holds a "\r" anywhere. A register of units at a time gives a mask with one bit for each line
// feed among them, so short lines cost no call each.
template <typename Unit, typename AtLineFeed>
bool findLineFeeds(std::basic_string_view<Unit> input, AtLineFeed atLineFeed)
{
    const Unit* const text = input.data();
    const auto size = qsizetype(input.size());
    bool sawReturn = false;
    qsizetype i = 0;
#if defined(__x86_64__)
    if constexpr (std::is_same_v<Unit, char8_t>) {
        if (hasAvx2())
            i = findLineFeedsAvx2(text, size, atLineFeed, sawReturn);
    }
#endif
#if defined(__SSE2__)
    using Simd = SimdUnits<Unit>;
    const __m128i lineFeed = Simd::splat(Unit('\n'));
    const __m128i carriageReturn = Simd::splat(Unit('\r'));
    unsigned returns = 0;
    for (; i + Simd::kCount <= size; i += Simd::kCount) {
        const __m128i units = Simd::load(text + i);
        returns |= Simd::places(Simd::equal(units, carriageReturn));
        for (unsigned mask = Simd::places(Simd::equal(units, lineFeed)); mask != 0;
             mask &= mask - 1)
            atLineFeed(i + std::countr_zero(mask));
    }
    sawReturn = sawReturn || returns != 0;
#endif
    for (; i < size; ++i) {
        sawReturn = sawReturn || text[i] == Unit('\r');
        if (text[i] == Unit('\n'))
            atLineFeed(i);
    }
    return sawReturn;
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
    // Every "\n" ends a line; whether a "\r" before it belongs to the break is told by span(),
    // which need not look in a text with no "\r" at all (the text is in the caches here, as it
    // may no longer be when a line's span is asked for).
    m_hasCarriageReturn = findLineFeeds(input, [&](qsizetype i) { m_starts.push_back(i + 1); });
}

template class BasicTextLines<char16_t>;
template class BasicTextLines<char8_t>;

} // namespace zorvane
