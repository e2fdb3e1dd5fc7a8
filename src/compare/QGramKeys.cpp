/*
 * Computes a 16-bit key for each text position, then lists the positions whose keys are low
 * enough. computeKeys hands the work down from sixteen positions at a time to eight to one, as far
 * as the build and the processor offer these, each loop going on where the last stopped; all must
 * agree with QGrams::Key. keptPositions reads such keys and packs the kept offsets together
 * through two tables indexed by an eight-bit mask.
 */
#include "compare/QGramKeys.h"

#include "compare/QGrams.h"
#include "compare/SimdUnits.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>

namespace zorvane {

namespace {

#if defined(__SSE2__)
// Eight units from the given place, each in a 16-bit lane.
__m128i eightUnits(const char16_t* units)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}

__m128i eightUnits(const char8_t* units)
{
    // Loads just eight bytes, so that the last group reads no further than the three units beyond
    // the last position.
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(units)),
                             _mm_setzero_si128());
}
#endif

#if defined(__x86_64__)
// Sixteen units from the given place, each in a 16-bit lane.
__attribute__((target("avx2"))) __m256i sixteenUnits(const char16_t* units)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units));
}

__attribute__((target("avx2"))) __m256i sixteenUnits(const char8_t* units)
{
    // Widened with zeros, not with the sign: byte 0xE9 must become 233, as it does in QGrams::Key.
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units)));
}

// As computeKeys, sixteen positions at a time, on processors that have AVX2; returns how many
// positions it did (a multiple of sixteen).
template <typename Unit>
__attribute__((target("avx2"))) qsizetype computeKeysAvx2(const Unit* text, qsizetype count,
                                                          uint16_t* keys)
{
    // The casts keep the bits of factors above 0x7FFF, and the low sixteen bits of a product are
    // the same for signed and unsigned lanes.
    const __m256i factors[5] = {_mm256_set1_epi16(short(QGrams::kKeyFactors[0])),
                                _mm256_set1_epi16(short(QGrams::kKeyFactors[1])),
                                _mm256_set1_epi16(short(QGrams::kKeyFactors[2])),
                                _mm256_set1_epi16(short(QGrams::kKeyFactors[3])),
                                _mm256_set1_epi16(short(QGrams::kKeyFactors[4]))};
    qsizetype i = 0;
    for (; i + 16 <= count; i += 16) {
        __m256i sum = _mm256_setzero_si256();
        for (int k = 0; k < 4; ++k)
            sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(sixteenUnits(text + i + k), factors[k]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(keys + i),
                            _mm256_mullo_epi16(sum, factors[4]));
    }
    return i;
}
#endif

// For each mask of eight positions, the offsets of its set bits, in order.
constexpr auto kOffsetsOfMask = [] {
    std::array<std::array<uint16_t, 8>, 256> offsets{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned count = 0;
        for (uint16_t bit = 0; bit < 8; ++bit) {
            if (mask >> bit & 1)
                offsets[mask][count++] = bit;
        }
    }
    return offsets;
}();

// The number of set bits of each mask of eight (the machine's own count is not assumed).
constexpr auto kCountOfMask = [] {
    std::array<uint8_t, 256> counts{};
    for (unsigned mask = 0; mask < 256; ++mask)
        counts[mask] = uint8_t(std::popcount(mask));
    return counts;
}();

} // namespace

template <typename Unit> void computeKeys(const Unit* text, qsizetype count, uint16_t* keys)
{
    // With AVX2 and a count of 60, keys 0 to 47 come sixteen at a time, 48 to 55 as one group of
    // eight, and 56 to 59 singly.
    qsizetype i = 0;
#if defined(__x86_64__)
    if (hasAvx2())
        i = computeKeysAvx2(text, count, keys);
#endif
#if defined(__SSE2__)
    const __m128i factors[5] = {_mm_set1_epi16(short(QGrams::kKeyFactors[0])),
                                _mm_set1_epi16(short(QGrams::kKeyFactors[1])),
                                _mm_set1_epi16(short(QGrams::kKeyFactors[2])),
                                _mm_set1_epi16(short(QGrams::kKeyFactors[3])),
                                _mm_set1_epi16(short(QGrams::kKeyFactors[4]))};
    for (; i + 8 <= count; i += 8) {
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < 4; ++k) {
            const __m128i units = eightUnits(text + i + k);
            sum = _mm_add_epi16(sum, _mm_mullo_epi16(units, factors[k]));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(keys + i), _mm_mullo_epi16(sum, factors[4]));
    }
#endif
    for (; i < count; ++i)
        keys[i] = QGrams::Key(text + i);
}

// Offsets are 16-bit, so count may be at most 65536.
qsizetype keptPositions(const uint16_t* keys, qsizetype count, uint16_t* kept, uint16_t keptBelow)
{
    qsizetype keptCount = 0;
    qsizetype j = 0;
#if defined(__SSE2__)
    // As keptBelow is a power of two, a key is below it exactly when it shares no bit with this
    // mask: 0xC000 for 0x4000. SSE2 compares 16-bit lanes for order only as signed numbers.
    const __m128i notKept = _mm_set1_epi16(short(~(keptBelow - 1)));
    for (; j + 8 <= count; j += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + j));
        const __m128i isKept = _mm_cmpeq_epi16(_mm_and_si128(eight, notKept), _mm_setzero_si128());
        const auto mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(isKept, _mm_setzero_si128())));
        const __m128i offsets =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kOffsetsOfMask[mask].data()));
        // Eight entries are stored whatever the mask, but keptCount grows by its set bits alone,
        // so the next store overwrites the surplus. At j = 16, mask 0b00010010 gives 17 and 20,
        // then six entries of 16 that do not count.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(kept + keptCount),
                         _mm_add_epi16(offsets, _mm_set1_epi16(short(j))));
        keptCount += kCountOfMask[mask];
    }
#endif
    for (; j < count; ++j) {
        // Written in any case, and left to be overwritten unless keptCount moves past it.
        kept[keptCount] = uint16_t(j);
        keptCount += keys[j] < keptBelow;
    }
    return keptCount;
}

template void computeKeys(const char16_t* text, qsizetype count, uint16_t* keys);
template void computeKeys(const char8_t* text, qsizetype count, uint16_t* keys);

} // namespace zorvane
