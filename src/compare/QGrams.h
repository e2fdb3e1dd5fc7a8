#pragma once

#include "compare/Sizes.h"

#include <array>
#include <bit>
#include <cstdint>

namespace zorvane {

// The q-grams (runs of 8, 16 or 32 code units, UTF-16 or bytes) that the anchored search works
// with. Only about one position in four is kept, chosen by the four units that start there, never
// by the position itself: a q-gram that is kept is kept wherever it occurs, so a pattern's kept
// q-gram stands at the same offset in every occurrence of the pattern, while the work of hashing a
// text shrinks by that factor.
//
// Each position has a key, a 16-bit mix of the four units from it, computed the same way eight
// positions at a time (SSE2 has products of 16-bit lanes). A position is kept when the key's top
// two bits are clear, and a q-gram is hashed from the keys of its quarters of four units, so that
// a scan, which has the keys of all positions at hand, hashes a q-gram with a product or two.
struct QGrams
{
    static constexpr int kLengthCount = 3;
    static constexpr std::array<qsizetype, kLengthCount> kLengths = {32, 16, 8}; // longest first
    static constexpr qsizetype kShortest = 8;
    static constexpr qsizetype kLongest = 32;

    static constexpr uint16_t kKeyFactors[5] = {0x9E37, 0x7F4B, 0x5AC5, 0x3C6F, 0x2F6B};
    static constexpr uint16_t kKeptBelow = 0x4000;

    template <typename Unit> static uint16_t Key(const Unit* units)
    {
        uint32_t sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += uint32_t(units[i]) * kKeyFactors[i];
        return uint16_t(uint32_t(uint16_t(sum)) * kKeyFactors[4]);
    }
    static bool isKept(uint16_t key) { return key < kKeptBelow; }

    // The hash of the q-gram of the given length (one of kLengths) whose quarters have the keys
    // at keys[0], keys[4], keys[8], ...
    static uint64_t hash(const uint16_t* keys, qsizetype length)
    {
        if (length == 8)
            return mix(uint64_t(keys[0]) << 16 | keys[4]);
        const uint64_t first = mix(uint64_t(keys[0]) << 48 | uint64_t(keys[4]) << 32 |
                                   uint64_t(keys[8]) << 16 | keys[12]);
        return length == 16 ? first : extend(first, keys + 16);
    }

    // The hash of a q-gram of 16 units and `more` (16 or 8) units after them, from the hash of its
    // first 16 units and the keys of the quarters of the rest (at keys[0], keys[4], ...).
    static uint64_t extend(uint64_t first, const uint16_t* keys, qsizetype more = 16)
    {
        return (first ^ std::rotl(hash(keys, more) * 0x94D049BB133111EBull, 31)) *
               0xBF58476D1CE4E5B9ull;
    }

    // A pattern with no kept q-gram is sought at every kSampleEvery-th place of a text instead,
    // by its q-grams of kSampledLength units at kSampleEvery offsets in a row (one of them stands
    // at such a place in any occurrence); the hash of such a q-gram from the keys at keys[0],
    // keys[4] and keys[8].
    static constexpr qsizetype kSampleEvery = 8;
    static constexpr qsizetype kSampledLength = 12;
    static uint64_t sampledHash(const uint16_t* keys)
    {
        return mix(uint64_t(keys[0]) << 32 | uint64_t(keys[4]) << 16 | keys[8]) ^
               0xD6E8FEB86659FD93ull;
    }

    // The same for a sampled q-gram of a pattern, from its units.
    template <typename Unit> static uint64_t sampledHashAt(const Unit* gram)
    {
        uint16_t keys[kSampledLength];
        for (qsizetype i = 0; i < kSampledLength; i += 4)
            keys[i] = Key(gram + i);
        return sampledHash(keys);
    }

  private:
    static uint64_t mix(uint64_t packed)
    {
        return (packed ^ (packed >> 29)) * 0x9E3779B97F4A7C15ull;
    }
};

} // namespace zorvane
