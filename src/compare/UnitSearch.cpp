#include "compare/UnitSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>

namespace zorvane {

namespace {

// Work allowed for the comparisons behind matching first and last units, beyond the units
// searched: a few times as much, so that the search stays linear.
constexpr qsizetype kCostFactor = 8;
constexpr qsizetype kCostSlack = 4096;

bool SameUnits(const char16_t* a, const char16_t* b, qsizetype count)
{
    return std::memcmp(a, b, size_t(count) * sizeof(char16_t)) == 0;
}

} // namespace

qsizetype UnitSearch::FindFirst(QStringView strText, QStringView strPattern, qsizetype within)
{
    const qsizetype length = strPattern.size();
    const qsizetype lastStart = std::min(within, strText.size()) - length; // inclusive
    const char16_t* const text = strText.utf16();
    const char16_t* const pattern = strPattern.utf16();
    const char16_t first = pattern[0];
    const char16_t last = pattern[length - 1];
    qsizetype cost = 0;
    // Compares the pattern at one start whose first and last units agree.
    auto matchesAt = [&](qsizetype start) {
        cost += length;
        return SameUnits(text + start, pattern, length);
    };
    auto tooCostly = [&](qsizetype searched) { return cost > kCostFactor * searched + kCostSlack; };
    qsizetype start = 0;
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi16(short(first));
    const __m128i lasts = _mm_set1_epi16(short(last));
    for (; start + 8 <= lastStart + 1; start += 8) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start));
        const __m128i tail =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + length - 1));
        // One bit for each of the eight places, the low one of its two.
        auto both = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(head, firsts),
                                                             _mm_cmpeq_epi16(tail, lasts)))) &
                    0x5555u;
        for (; both != 0; both &= both - 1) {
            const qsizetype at = start + std::countr_zero(both) / 2;
            if (matchesAt(at))
                return at;
        }
        if (tooCostly(start + 8))
            return kTooCostly;
    }
#endif
    for (; start <= lastStart; ++start) {
        if (text[start] != first || text[start + length - 1] != last)
            continue;
        if (matchesAt(start))
            return start;
        if (tooCostly(start + 1))
            return kTooCostly;
    }
    return kNotFound;
}

} // namespace zorvane
