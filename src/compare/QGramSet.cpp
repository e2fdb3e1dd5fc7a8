#include "compare/QGramSet.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zorvane {

namespace {

// Sixteen UTF-16 units are exactly four 64-bit words.
static_assert(QGramSet::kQ * sizeof(char16_t) == 4 * sizeof(uint64_t));

uint64_t Load64(const char16_t* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

bool IsKept(uint64_t hash)
{
    return (hash >> 20) % QGramSet::kSampling == 0;
}

} // namespace

QGramSet::QGramSet(qsizetype textLength)
{
    const uint64_t kept = uint64_t(std::max<qsizetype>(textLength, 64)) / kSampling;
    const uint64_t bitCount = std::bit_ceil(kept * 4);
    m_bits.assign(bitCount / 64, 0);
    m_shift = 64 - std::countr_zero(bitCount);
}

// The high bits of the product are well mixed: the top ones give a q-gram's place in the
// bitset, a pair below them whether it is kept at all.
inline uint64_t QGramSet::Hash(const char16_t* gram)
{
    const uint64_t a = (Load64(gram) ^ std::rotl(Load64(gram + 8), 23)) * 0x9E3779B97F4A7C15ull;
    const uint64_t b = (Load64(gram + 4) ^ std::rotl(Load64(gram + 12), 41)) * 0xC2B2AE3D27D4EB4Full;
    return (a ^ std::rotl(b, 29)) * 0x165667B19E3779F9ull;
}

// Buckets are gathered a batch at a time without branches, then touched together, so that the
// processor can overlap their cache misses instead of stalling on a mispredicted "kept" test.
template <typename Visit>
bool QGramSet::forEachKeptBucket(const char16_t* text, qsizetype from, qsizetype to,
                                 Visit visit) const
{
    constexpr qsizetype kBatch = 64;
    uint64_t buckets[kBatch];
    for (qsizetype i = from; i < to;) {
        const qsizetype end = std::min(to, i + kBatch);
        qsizetype count = 0;
        for (; i < end; ++i) {
            const uint64_t hash = Hash(text + i);
            buckets[count] = hash >> m_shift;
            count += IsKept(hash);
        }
        for (qsizetype k = 0; k < count; ++k) {
            if (!visit(buckets[k]))
                return false;
        }
    }
    return true;
}

bool QGramSet::addRange(QStringView strText, qsizetype from, qsizetype to)
{
    uint64_t fresh = 0;
    forEachKeptBucket(strText.utf16(), from, to, [&](uint64_t bucket) {
        const uint64_t bit = uint64_t(1) << (bucket & 63);
        uint64_t& word = m_bits[bucket >> 6];
        fresh |= ~word & bit;
        word |= bit;
        return true;
    });
    return fresh != 0;
}

bool QGramSet::mayContain(QStringView strPattern) const
{
    return forEachKeptBucket(strPattern.utf16(), 0, strPattern.size() - kQ + 1,
                             [&](uint64_t bucket) { return (m_bits[bucket >> 6] >> (bucket & 63) & 1) != 0; });
}

} // namespace zorvane
