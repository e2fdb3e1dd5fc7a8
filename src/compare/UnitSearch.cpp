#include "compare/UnitSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zorvane {

namespace {

// Work allowed for the comparisons behind matching first and last units, beyond the units
// searched: a few times as much, so that the search stays linear.
constexpr qsizetype kCostFactor = 8;
constexpr qsizetype kCostSlack = 4096;

bool sameUnits(const char16_t* a, const char16_t* b, qsizetype count)
{
    return std::memcmp(a, b, size_t(count) * sizeof(char16_t)) == 0;
}

// How rare a unit is in ordinary text, roughly: spaces are everywhere, then the commonest
// letters, other lower-case letters and punctuation, then digits and capitals, then the rest.
int unitRarity(char16_t unit)
{
    if (unit == u' ')
        return 0;
    if (unit < 128 && std::strchr("etaoinsrhl", char(unit)) != nullptr)
        return 1;
    if ((unit >= u'a' && unit <= u'z') || (unit < 128 && std::strchr("\t,.;()=-_", char(unit))))
        return 2;
    if ((unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z'))
        return 3;
    return 4;
}

// The two places of the pattern whose units the search tests first: the rarest units, far apart
// where they tie.
std::pair<qsizetype, qsizetype> testedPlaces(const char16_t* pattern, qsizetype length)
{
    qsizetype first = 0;
    for (qsizetype i = 1; i < length; ++i) {
        if (unitRarity(pattern[i]) > unitRarity(pattern[first]))
            first = i;
    }
    qsizetype second = first == 0 ? length - 1 : 0;
    for (qsizetype i = 0; i < length; ++i) {
        const int rarity = unitRarity(pattern[i]);
        if (i != first && (rarity > unitRarity(pattern[second]) ||
                           (rarity == unitRarity(pattern[second]) &&
                            std::abs(i - first) > std::abs(second - first))))
            second = i;
    }
    return {first, second};
}

} // namespace

qsizetype UnitSearch::findFirst(QStringView input, QStringView wanted, qsizetype within)
{
    const qsizetype length = wanted.size();
    const qsizetype lastStart = std::min(within, input.size()) - length; // inclusive
    const char16_t* const text = input.utf16();
    const char16_t* const pattern = wanted.utf16();
    const auto [firstPlace, secondPlace] = testedPlaces(pattern, length);
    const char16_t first = pattern[firstPlace];
    const char16_t second = pattern[secondPlace];
    qsizetype cost = 0;
    // Compares the pattern at one start whose first and last units agree.
    auto matchesAt = [&](qsizetype start) {
        cost += length;
        return sameUnits(text + start, pattern, length);
    };
    auto tooCostly = [&](qsizetype searched) { return cost > kCostFactor * searched + kCostSlack; };
    qsizetype start = 0;
#if defined(__SSE2__)
    const __m128i firsts = _mm_set1_epi16(short(first));
    const __m128i seconds = _mm_set1_epi16(short(second));
    for (; start + 8 <= lastStart + 1; start += 8) {
        const __m128i atFirst =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + firstPlace));
        const __m128i atSecond =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + start + secondPlace));
        // One bit for each of the eight places, the low one of its two.
        auto both = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(atFirst, firsts),
                                                             _mm_cmpeq_epi16(atSecond, seconds)))) &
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
        if (text[start + firstPlace] != first || text[start + secondPlace] != second)
            continue;
        if (matchesAt(start))
            return start;
        if (tooCostly(start + 1))
            return kTooCostly;
    }
    return kNotFound;
}

} // namespace zorvane
