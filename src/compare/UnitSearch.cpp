#include "compare/UnitSearch.h"

#include "compare/SimdUnits.h"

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

template <typename Unit> bool sameUnits(const Unit* a, const Unit* b, qsizetype count)
{
    return std::memcmp(a, b, size_t(count) * sizeof(Unit)) == 0;
}

// How rare a unit is in ordinary text, roughly: spaces are everywhere, then the commonest
// letters, other lower-case letters and punctuation, then digits and capitals, then the rest.
template <typename Unit> int unitRarity(Unit unit)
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
template <typename Unit>
std::pair<qsizetype, qsizetype> testedPlaces(const Unit* pattern, qsizetype length)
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

template <typename Unit>
qsizetype UnitSearch::findFirst(std::basic_string_view<Unit> input,
                                std::basic_string_view<Unit> wanted, qsizetype within)
{
    const auto length = qsizetype(wanted.size());
    const qsizetype lastStart = std::min(within, qsizetype(input.size())) - length; // inclusive
    const Unit* const text = input.data();
    const Unit* const pattern = wanted.data();
    const auto [firstPlace, secondPlace] = testedPlaces(pattern, length);
    const Unit first = pattern[firstPlace];
    const Unit second = pattern[secondPlace];
    qsizetype cost = 0;
    // Compares the pattern at one start whose first and last units agree.
    auto matchesAt = [&](qsizetype start) {
        cost += length;
        return sameUnits(text + start, pattern, length);
    };
    auto tooCostly = [&](qsizetype searched) { return cost > kCostFactor * searched + kCostSlack; };
    qsizetype start = 0;
#if defined(__SSE2__)
    using Simd = SimdUnits<Unit>;
    const __m128i firsts = Simd::splat(first);
    const __m128i seconds = Simd::splat(second);
    for (; start + Simd::kCount <= lastStart + 1; start += Simd::kCount) {
        const __m128i atFirst = Simd::equal(Simd::load(text + start + firstPlace), firsts);
        const __m128i atSecond = Simd::equal(Simd::load(text + start + secondPlace), seconds);
        // One bit for each place where both units agree.
        for (unsigned both = Simd::places(_mm_and_si128(atFirst, atSecond)); both != 0;
             both &= both - 1) {
            const qsizetype at = start + std::countr_zero(both);
            if (matchesAt(at))
                return at;
        }
        if (tooCostly(start + Simd::kCount))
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

template qsizetype UnitSearch::findFirst(std::u16string_view, std::u16string_view, qsizetype);
template qsizetype UnitSearch::findFirst(std::u8string_view, std::u8string_view, qsizetype);

} // namespace zorvane
