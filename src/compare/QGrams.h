#pragma once

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zorvane {

// The q-grams (runs of kQ UTF-16 code units) that the filters in front of the pattern search
// work with. Only about one q-gram in kSampling is kept, chosen by its content, never by its
// position: a q-gram that is kept is kept wherever it occurs, so every conclusion drawn from the
// kept ones holds for the whole, while the work and memory shrink by that factor.
struct QGrams
{
    static constexpr qsizetype kQ = 16;
    static constexpr unsigned kSampling = 4;

    // Calls visit(hash) for the kept q-grams that start in [from, to) of the text, until visit
    // returns false; false when it did. The text must hold kQ - 1 units beyond to.
    //
    // The hashes are computed a batch at a time without branches and handed over together, so
    // that the processor can overlap the cache misses of what visit touches.
    template <typename Visit>
    static bool ForEachKept(const char16_t* text, qsizetype from, qsizetype to, Visit visit)
    {
        constexpr qsizetype kBatch = 64;
        qsizetype kept[kBatch];
        uint64_t hashes[kBatch];
        for (qsizetype i = from; i < to;) {
            const qsizetype end = std::min(to, i + kBatch);
            qsizetype count = 0;
            for (; i < end; ++i) {
                kept[count] = i;
                count += IsKept(text + i);
            }
            for (qsizetype k = 0; k < count; ++k)
                hashes[k] = Hash(text + kept[k]);
            for (qsizetype k = 0; k < count; ++k) {
                if (!visit(hashes[k]))
                    return false;
            }
        }
        return true;
    }

    // The number of bits that index a table of the given size (a power of two): the hash's top
    // bits, the best mixed, are shifted down by 64 minus that.
    static int ShiftFor(uint64_t tableSize) { return 64 - std::countr_zero(tableSize); }

  private:
    static uint64_t Load64(const char16_t* units)
    {
        uint64_t word;
        std::memcpy(&word, units, sizeof word);
        return word;
    }

    // Told by the first four units alone, one load and one product, so that only the kept
    // q-grams pay for the full hash.
    static bool IsKept(const char16_t* gram)
    {
        return (Load64(gram) * 0xD6E8FEB86659FD93ull) >> 56 < 256 / kSampling;
    }

    // Sixteen units are four 64-bit words.
    static uint64_t Hash(const char16_t* gram)
    {
        static_assert(kQ * sizeof(char16_t) == 4 * sizeof(uint64_t));
        const uint64_t a = (Load64(gram) ^ std::rotl(Load64(gram + 8), 23)) * 0x9E3779B97F4A7C15ull;
        const uint64_t b =
            (Load64(gram + 4) ^ std::rotl(Load64(gram + 12), 41)) * 0xC2B2AE3D27D4EB4Full;
        return (a ^ std::rotl(b, 29)) * 0x165667B19E3779F9ull;
    }
};

} // namespace zorvane
