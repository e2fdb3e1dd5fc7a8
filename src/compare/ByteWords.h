#pragma once

#include <cstdint>
#include <cstring>

namespace zorvane {

// Words read from bytes at any alignment, and the mix that line hashes and sketches are made of.

inline uint64_t loadWord64(const unsigned char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline uint64_t loadWord32(const unsigned char* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Both halves of the 128-bit product, folded together.
inline uint64_t foldProduct(uint64_t a, uint64_t b)
{
    __extension__ using Wide = unsigned __int128;
    const Wide product = Wide(a) * b;
    return uint64_t(product) ^ uint64_t(product >> 64);
}

} // namespace zorvane
