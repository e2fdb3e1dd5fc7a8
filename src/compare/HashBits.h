#pragma once

#include "compare/HugePageAllocator.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace zorvane {

// A filter of 64-bit hashes (or sketches): one bit each, picked by the hash's top bits, so that a
// hash never added tests set only in the share of bits that are set.
class HashBits
{
  public:
    HashBits() = default;
    // At least this many bits, rounded up to a power of two (64 at the least).
    explicit HashBits(uint64_t bits)
    {
        const uint64_t size = std::bit_ceil(std::max<uint64_t>(bits, 64));
        m_shift = 64 - std::countr_zero(size);
        m_words.assign(size / 64, 0);
    }

    bool empty() const { return m_words.empty(); }
    // The bit a hash picks, for the tests below.
    uint64_t bitOf(uint64_t hash) const { return hash >> m_shift; }
    bool has(uint64_t bit) const { return (m_words[bit >> 6] >> (bit & 63) & 1) != 0; }
    void add(uint64_t bit) { m_words[bit >> 6] |= uint64_t(1) << (bit & 63); }
    bool mayHold(uint64_t hash) const { return has(bitOf(hash)); }
    void insert(uint64_t hash) { add(bitOf(hash)); }

  private:
    LargeVector<uint64_t> m_words;
    int m_shift = 63;
};

} // namespace zorvane
