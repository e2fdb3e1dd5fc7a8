#include "compare/LineTable.h"

#include <QHashFunctions>

#include <bit>

namespace zorvane {

LineTable::LineTable(QStringView strText) : m_text(strText), m_lines(SplitLines(strText))
{
    const size_t count = m_lines.size();
    m_slots.assign(std::bit_ceil(count * 2 + 2), kEmptySlot);
    m_mask = m_slots.size() - 1;
    m_hashes.resize(count);
    m_representative.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const QStringView line = lineText(qsizetype(i));
        m_hashes[i] = HashLine(line);
        const size_t slot = findSlot(line, m_hashes[i]);
        if (m_slots[slot] == kEmptySlot)
            m_slots[slot] = qsizetype(i);
        m_representative[i] = m_slots[slot];
    }
}

bool LineTable::containsLine(QStringView strLine, size_t hash) const
{
    return m_slots[findSlot(strLine, hash)] != kEmptySlot;
}

size_t LineTable::HashLine(QStringView strLine)
{
    // The process-wide seed is random, so no input can be made to crowd one slot.
    return qHash(strLine, QHashSeed::globalSeed());
}

size_t LineTable::findSlot(QStringView strLine, size_t hash) const
{
    for (size_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
        const qsizetype line = m_slots[slot];
        if (line == kEmptySlot || (m_hashes[line] == hash && lineText(line) == strLine))
            return slot;
    }
}

} // namespace zorvane
