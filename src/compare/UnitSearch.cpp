#include "compare/UnitSearch.h"

#include "compare/EngineTuning.h"

#include "compare/SimdUnits.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

namespace zorvane {

namespace {

// Work allowed for the comparisons behind matching first and last units, beyond the units
// searched: a few times as much, so that the search stays linear.
using tuning::kCostFactor;
using tuning::kCostSlack;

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

#if defined(__x86_64__)
__attribute__((target("avx2"))) __m256i splat32(char16_t unit)
{
    return _mm256_set1_epi16(short(unit));
}

__attribute__((target("avx2"))) __m256i splat32(char8_t unit)
{
    return _mm256_set1_epi8(char(unit));
}

// One bit for each place whose units in a and b equal the wanted ones.
__attribute__((target("avx2,bmi2"))) uint32_t bothPlaces(const char16_t* a, __m256i wantedA,
                                                         const char16_t* b, __m256i wantedB)
{
    const __m256i both = _mm256_and_si256(
        _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)), wantedA),
        _mm256_cmpeq_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)), wantedB));
    // Two mask bits for each unit; pext keeps one of each.
    return uint32_t(_pext_u32(uint32_t(_mm256_movemask_epi8(both)), 0x55555555u));
}

__attribute__((target("avx2"))) uint32_t bothPlaces(const char8_t* a, __m256i wantedA,
                                                    const char8_t* b, __m256i wantedB)
{
    const __m256i both = _mm256_and_si256(
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)), wantedA),
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)), wantedB));
    return uint32_t(_mm256_movemask_epi8(both));
}

// The places from start on, 32 bytes of text at a time, on processors with AVX2 (and BMI2):
// calls visit(blockStart, mask) for each block where some place has both units; stops when it
// returns true. Returns where the blocks ended, or -1 when visit stopped them.
template <typename Unit, typename Visit>
__attribute__((target("avx2,bmi2"))) qsizetype
scanBothPlaces(const Unit* text, qsizetype start, qsizetype lastStart, qsizetype firstPlace,
               Unit first, qsizetype secondPlace, Unit second, Visit visit)
{
    constexpr qsizetype kPlaces = 32 / sizeof(Unit);
    const __m256i firsts = splat32(first);
    const __m256i seconds = splat32(second);
    for (; start + kPlaces <= lastStart + 1; start += kPlaces) {
        const uint32_t both =
            bothPlaces(text + start + firstPlace, firsts, text + start + secondPlace, seconds);
        if (both != 0 && visit(start, both))
            return -1;
    }
    return start;
}
#endif

} // namespace

template <typename Unit>
UnitSearch::Pattern<Unit>::Pattern(std::basic_string_view<Unit> units) : units(units)
{
    std::tie(firstPlace, secondPlace) = testedPlaces(units.data(), qsizetype(units.size()));
}

template <typename Unit>
qsizetype UnitSearch::findFirst(std::basic_string_view<Unit> input, const Pattern<Unit>& wanted,
                                qsizetype from, qsizetype within, qsizetype& cost)
{
    const auto length = qsizetype(wanted.units.size());
    const qsizetype lastStart = std::min(within, qsizetype(input.size())) - length; // inclusive
    const Unit* const text = input.data();
    const Unit* const pattern = wanted.units.data();
    const qsizetype firstPlace = wanted.firstPlace;
    const qsizetype secondPlace = wanted.secondPlace;
    const Unit first = pattern[firstPlace];
    const Unit second = pattern[secondPlace];
    // Compares the pattern at one start whose first and last units agree.
    auto matchesAt = [&](qsizetype start) {
        cost += length;
        return sameUnits(text + start, pattern, length);
    };
    auto tooCostly = [&](qsizetype searched) { return cost > kCostFactor * searched + kCostSlack; };
    qsizetype start = from;
    qsizetype result = kNotFound;
    // Tests the places of one block marked in the mask; true when the search is over.
    auto visit = [&](qsizetype blockStart, uint32_t mask) {
        for (; mask != 0; mask &= mask - 1) {
            const qsizetype at = blockStart + std::countr_zero(mask);
            if (matchesAt(at)) {
                result = at;
                return true;
            }
        }
        if (tooCostly(blockStart)) {
            result = kTooCostly;
            return true;
        }
        return false;
    };
#if defined(__x86_64__)
    if (hasAvx2()) {
        start =
            scanBothPlaces(text, start, lastStart, firstPlace, first, secondPlace, second, visit);
        if (start < 0)
            return result;
    }
#endif
#if defined(__SSE2__)
    using Simd = SimdUnits<Unit>;
    const __m128i firsts = Simd::splat(first);
    const __m128i seconds = Simd::splat(second);
    for (; start + Simd::kCount <= lastStart + 1; start += Simd::kCount) {
        const __m128i atFirst = Simd::equal(Simd::load(text + start + firstPlace), firsts);
        const __m128i atSecond = Simd::equal(Simd::load(text + start + secondPlace), seconds);
        // One bit for each place where both units agree.
        if (visit(start, Simd::places(_mm_and_si128(atFirst, atSecond))))
            return result;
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

template struct UnitSearch::Pattern<char16_t>;
template struct UnitSearch::Pattern<char8_t>;
template qsizetype UnitSearch::findFirst(std::u16string_view, const Pattern<char16_t>&, qsizetype,
                                         qsizetype, qsizetype&);
template qsizetype UnitSearch::findFirst(std::u8string_view, const Pattern<char8_t>&, qsizetype,
                                         qsizetype, qsizetype&);

} // namespace zorvane
