#include "compare/TextLines.h"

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
// where the whole blocks ended.
template <typename AtLineFeed>
__attribute__((target("avx2"))) qsizetype findLineFeedsAvx2(const char8_t* text, qsizetype size,
                                                            AtLineFeed& atLineFeed)
{
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        const __m256i units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        for (auto mask = uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(units, lineFeed)));
             mask != 0; mask &= mask - 1)
            atLineFeed(i + std::countr_zero(mask));
    }
    return i;
}
#endif

// Calls atLineFeed with the offset of every "\n" of the text, in order. A register of units at a
// time gives a mask with one bit for each line feed among them, so short lines cost no call each.
template <typename Unit, typename AtLineFeed>
void findLineFeeds(std::basic_string_view<Unit> input, AtLineFeed atLineFeed)
{
    const Unit* const text = input.data();
    const auto size = qsizetype(input.size());
    qsizetype i = 0;
#if defined(__x86_64__)
    if constexpr (std::is_same_v<Unit, char8_t>) {
        if (hasAvx2())
            i = findLineFeedsAvx2(text, size, atLineFeed);
    }
#endif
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
    // Every "\n" ends a line; whether a "\r" before it belongs to the break is told by span(),
    // which need not look when no line feed has one before it (the text is in the caches here,
    // as it may no longer be when a line's span is asked for).
    findLineFeeds(input, [&](qsizetype i) {
        m_starts.push_back(i + 1);
        m_anyCarriageReturnBreak |= i > 0 && input[size_t(i - 1)] == Unit('\r');
    });
}

template class BasicTextLines<char16_t>;
template class BasicTextLines<char8_t>;

} // namespace zorvane
