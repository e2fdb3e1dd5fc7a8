#include "compare/LineTable.h"

#include <QHashFunctions>

#include <bit>
#include <cstdint>
#include <cstring>

namespace zorvane {

namespace {

uint64_t Load64(const unsigned char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Both halves of the 128-bit product, folded together.
uint64_t Fold(uint64_t a, uint64_t b)
{
    __extension__ using Wide = unsigned __int128;
    const Wide product = Wide(a) * b;
    return uint64_t(product) ^ uint64_t(product >> 64);
}

uint64_t Mix(uint64_t value)
{
    return Fold(value ^ 0xA0761D6478BD642Full, value ^ 0xE7037ED1A0B428DBull) | 1;
}

} // namespace

LineTable::LineTable(QStringView strText) : m_lines(strText)
{
    const size_t count = size_t(m_lines.count());
    // At most two thirds full, so that probes stay short.
    m_slots.resize(std::bit_ceil(count + count / 2 + 2));
    m_mask = m_slots.size() - 1;
    m_representative.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const QStringView line = lineText(qsizetype(i));
        const size_t hash = HashLine(line);
        Slot& slot = m_slots[findSlot(line, hash)];
        if (slot.line == kEmptySlot)
            slot = {hash, qsizetype(i)};
        m_representative[i] = slot.line;
    }
}

bool LineTable::containsLine(QStringView strLine) const
{
    return m_slots[findSlot(strLine, HashLine(strLine))].line != kEmptySlot;
}

size_t LineTable::HashLine(QStringView strLine)
{
    // Sixteen bytes per step folded through a 128-bit product. The secrets come from the
    // process-wide random seed, so no input can be made to crowd one slot.
    static const uint64_t secret = Mix(uint64_t(QHashSeed::globalSeed()) ^ 0x9E3779B97F4A7C15ull);
    const auto* bytes = reinterpret_cast<const unsigned char*>(strLine.utf16());
    size_t left = size_t(strLine.size()) * sizeof(char16_t);
    uint64_t state = secret ^ left;
    for (; left > 16; left -= 16, bytes += 16)
        state = Fold(Load64(bytes) ^ secret, Load64(bytes + 8) ^ state);
    // The last one to sixteen bytes, read as two possibly overlapping words.
    uint64_t a = 0;
    uint64_t b = 0;
    if (left >= 8) {
        a = Load64(bytes);
        b = Load64(bytes + left - 8);
    } else if (left > 0) {
        std::memcpy(&a, bytes, left);
    }
    return size_t(Fold(a ^ secret ^ left, b ^ state));
}

size_t LineTable::findSlot(QStringView strLine, size_t hash) const
{
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const Slot& slot = m_slots[i];
        if (slot.line == kEmptySlot || (slot.hash == hash && lineText(slot.line) == strLine))
            return i;
    }
}

} // namespace zorvane
