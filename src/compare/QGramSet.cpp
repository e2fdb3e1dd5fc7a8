#include "compare/QGramSet.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zorvane {

namespace {

// Eight UTF-16 units are exactly two 64-bit words.
static_assert(QGramSet::kQ * sizeof(char16_t) == 2 * sizeof(uint64_t));

uint64_t Load64(const char16_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

} // namespace

QGramSet::QGramSet(qsizetype textLength)
{
    const uint64_t bitCount = std::bit_ceil(uint64_t(std::max<qsizetype>(textLength, 16)) * 4);
    m_bits.assign(bitCount / 64, 0);
    m_shift = 64 - std::countr_zero(bitCount);
}

uint64_t QGramSet::bucketOf(const char16_t* gram) const
{
    const uint64_t a = Load64(gram) * 0x9E3779B97F4A7C15ull;
    const uint64_t b = Load64(gram + 4) * 0xC2B2AE3D27D4EB4Full;
    return ((a ^ std::rotl(b, 29)) * 0x165667B19E3779F9ull) >> m_shift;
}

bool QGramSet::addRange(QStringView strText, qsizetype from, qsizetype to)
{
    const char16_t* const text = strText.utf16();
    uint64_t fresh = 0;
    for (qsizetype i = from; i < to; ++i) {
        const uint64_t bucket = bucketOf(text + i);
        const uint64_t bit = uint64_t(1) << (bucket & 63);
        uint64_t& word = m_bits[bucket >> 6];
        fresh |= ~word & bit;
        word |= bit;
    }
    return fresh != 0;
}

bool QGramSet::mayContain(QStringView strPattern) const
{
    const char16_t* const text = strPattern.utf16();
    for (qsizetype i = 0; i + kQ <= strPattern.size(); ++i) {
        const uint64_t bucket = bucketOf(text + i);
        if (!(m_bits[bucket >> 6] >> (bucket & 63) & 1))
            return false;
    }
    return true;
}

} // namespace zorvane
