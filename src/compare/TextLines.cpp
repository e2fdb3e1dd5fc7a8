#include "compare/TextLines.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zorvane {

TextLines::TextLines(QStringView input) : m_text(input)
{
    if (input.isEmpty())
        return;
    // Room for lines of sixteen units on average; only what is used is ever touched.
    m_starts.reserve(size_t(input.size() / 16 + 1), input.size());
    m_starts.push_back(0);
    const char16_t* const text = input.utf16();
    const qsizetype size = input.size();
    // Every "\n" ends a line; whether a "\r" before it belongs to the break is told by span().
    auto atLineFeed = [&](qsizetype i) { m_starts.push_back(i + 1); };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight units at a time: a mask with one bit for each line feed among them.
    const __m128i lineFeed = _mm_set1_epi16(short(u'\n'));
    for (; i + 8 <= size; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i found =
            _mm_packs_epi16(_mm_cmpeq_epi16(eight, lineFeed), _mm_setzero_si128());
        for (auto mask = unsigned(_mm_movemask_epi8(found)); mask != 0; mask &= mask - 1)
            atLineFeed(i + std::countr_zero(mask));
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == u'\n')
            atLineFeed(i);
    }
}

} // namespace zorvane
