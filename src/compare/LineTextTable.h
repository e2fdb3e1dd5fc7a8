#pragma once

#include "compare/HugePageAllocator.h"
#include "compare/IndexArray.h"

#include "compare/Sizes.h"

#include <bit>
#include <cstdint>

namespace zorvane {

// A set of distinct line texts, each known by its hash and its first line, with a mark for the
// texts that turned up elsewhere. The caller compares texts: it passes a test of whether the
// entry's first line has the text sought. Open addressing with linear probing, sized up front
// for the given number of lines, with a bitset of hashes in front so that most lookups of a
// text that is not there end at one bit.
class LineTextTable
{
  public:
    static constexpr qsizetype kAbsent = -1;

    // Room for up to lineCount texts; lines are numbered below lineLimit.
    LineTextTable(qsizetype lineCount, qsizetype lineLimit)
    {
        const auto slots = std::bit_ceil(size_t(2 * lineCount + 2));
        m_mask = slots - 1;
        m_slots.assign(slots, lineCount, kAbsent);
        const auto bits = std::bit_ceil(size_t(8 * lineCount + 64));
        m_filterShift = 64 - std::countr_zero(uint64_t(bits));
        m_filter.assign(bits / 64, 0);
        m_hash.reserve(size_t(lineCount));
        m_firstLine.reserve(size_t(lineCount), lineLimit);
        m_found.reserve(size_t(lineCount));
    }

    // The entry of the text of the given line, added when new.
    template <typename HasText> qsizetype findOrAdd(uint32_t hash, qsizetype line, HasText hasText)
    {
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const qsizetype entry = m_slots[i];
            if (entry == kAbsent) {
                m_slots.set(i, qsizetype(m_hash.size()));
                m_hash.push_back(hash);
                m_firstLine.push_back(line);
                m_found.push_back(0);
                const uint64_t bit = filterBit(hash);
                m_filter[bit >> 6] |= uint64_t(1) << (bit & 63);
                return qsizetype(m_hash.size()) - 1;
            }
            if (m_hash[size_t(entry)] == hash && hasText(m_firstLine[size_t(entry)]))
                return entry;
        }
    }

    // The entry holding the text, or kAbsent.
    template <typename HasText> qsizetype find(uint32_t hash, HasText hasText) const
    {
        const uint64_t bit = filterBit(hash);
        if (!(m_filter[bit >> 6] >> (bit & 63) & 1))
            return kAbsent;
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const qsizetype entry = m_slots[i];
            if (entry == kAbsent)
                return kAbsent;
            if (m_hash[size_t(entry)] == hash && hasText(m_firstLine[size_t(entry)]))
                return entry;
        }
    }

    qsizetype size() const { return qsizetype(m_hash.size()); }
    qsizetype firstLine(qsizetype entry) const { return m_firstLine[size_t(entry)]; }
    bool isFound(qsizetype entry) const { return m_found[size_t(entry)] != 0; }
    // Marks the entry found; true when it was not yet.
    bool markFound(qsizetype entry)
    {
        const bool fresh = m_found[size_t(entry)] == 0;
        m_found[size_t(entry)] = 1;
        return fresh;
    }

  private:
    uint64_t filterBit(uint32_t hash) const
    {
        return (uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> m_filterShift;
    }

    IndexArray m_slots;
    size_t m_mask = 0;
    LargeVector<uint64_t> m_filter;
    int m_filterShift = 64;
    LargeVector<uint32_t> m_hash;
    IndexArray m_firstLine;
    LargeVector<uint8_t> m_found;
};

} // namespace zorvane
