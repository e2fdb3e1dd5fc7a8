#include "compare/TextLines.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zorvane {

namespace {

// Calls atLineFeed with the offset of every "\n" of the text, in order.
template <typename AtLineFeed> void findLineFeeds(std::u16string_view input, AtLineFeed atLineFeed)
{
    const char16_t* const text = input.data();
    const auto size = qsizetype(input.size());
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

template <typename AtLineFeed> void findLineFeeds(std::u8string_view input, AtLineFeed atLineFeed)
{
    // The C library's byte search is as fast as this machine allows.
    const char8_t* const text = input.data();
    const char8_t* const end = text + input.size();
    for (const char8_t* at = text; at < end; ++at) {
        at = static_cast<const char8_t*>(std::memchr(at, '\n', size_t(end - at)));
        if (at == nullptr)
            return;
        atLineFeed(at - text);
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
