/*
 * Maps each q-gram hash to one bit: the hash's top bits name a bucket, whose low six bits pick the
 * bit and the rest the word, so bucket 130 is bit 2 of word 2. Adding and testing must derive it
 * alike, or a present pattern could be called absent.
 */
#include "compare/QGramSet.h"

namespace zorvane {

QGramSet::QGramSet(qsizetype textLength)
{
    const uint64_t kept = uint64_t(std::max<qsizetype>(textLength, 64)) / QGrams::kSampling;
    const uint64_t bitCount = std::bit_ceil(kept * 4);
    m_bits.assign(bitCount / 64, 0);
    m_shift = QGrams::ShiftFor(bitCount);
}

bool QGramSet::addRange(QStringView strText, qsizetype from, qsizetype to)
{
    uint64_t fresh = 0;
    QGrams::ForEachKept(strText.utf16(), from, to, [&](uint64_t hash) {
        const uint64_t bucket = hash >> m_shift;
        const uint64_t bit = uint64_t(1) << (bucket & 63);
        uint64_t& word = m_bits[bucket >> 6];
        // Must come before the bit is set, or nothing would ever count as fresh.
        fresh |= ~word & bit;
        word |= bit;
        return true;
    });
    return fresh != 0;
}

bool QGramSet::mayContain(QStringView strPattern) const
{
    return QGrams::ForEachKept(strPattern.utf16(), 0, strPattern.size() - QGrams::kQ + 1,
                               [&](uint64_t hash) {
                                   const uint64_t bucket = hash >> m_shift;
                                   return (m_bits[bucket >> 6] >> (bucket & 63) & 1) != 0;
                               });
}

} // namespace zorvane
