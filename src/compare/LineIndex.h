#pragma once

#include "compare/IndexArray.h"
#include "compare/TextLines.h"

#include <array>
#include <cstdint>

namespace zorvane {

// The lines of two texts by their distinct texts: for every line, the first line on its side with
// the same text, and whether that text is also a line of the other side. Each side's lines are
// found and hashed on a thread of its own; then one hash table takes both sides, and a line that
// follows its twin's successor in the other text (the usual case between similar texts) is
// matched without a lookup. The index views the texts; they must outlive it. Unit: char16_t or
// char8_t, as in BasicTextLines.
template <typename Unit> class LineIndex
{
  public:
    using Lines = BasicTextLines<Unit>;
    using View = typename Lines::View;

    LineIndex(View text1, View text2);

    const Lines& lines(int side) const { return m_lines[side]; }

    // The first line on this side whose text equals the given line's.
    qsizetype representative(int side, qsizetype line) const
    {
        return m_firstLine[side][size_t(entryOf(side, line))];
    }

    // True when the given line's text is also a line of the other side.
    bool isLineOfOtherSide(int side, qsizetype line) const
    {
        return m_firstLine[1 - side][size_t(entryOf(side, line))] >= 0;
    }

  private:
    // The entry of the line's text.
    qsizetype entryOf(int side, qsizetype line) const { return m_entryOfLine[side][size_t(line)]; }

    void addSide(int side, const LargeVector<uint32_t>& hashes);
    // The entry with this text, or a new one.
    qsizetype findOrAdd(int side, qsizetype line, uint32_t hash);
    qsizetype addEntry(uint32_t hash);
    void grow();

    static uint32_t hashLine(View line);

    std::array<Lines, 2> m_lines;
    std::array<IndexArray, 2> m_entryOfLine;
    // An entry is one distinct line text: its hash, and its first line on each side (-1 when
    // none), kept apart so that each array holds 32-bit values for all but huge texts.
    LargeVector<uint32_t> m_entryHash;
    std::array<IndexArray, 2> m_firstLine;
    IndexArray m_slots; // open addressing, linear probing: an entry or kEmptySlot
    size_t m_mask = 0;
    qsizetype m_entryLimit = 0; // no more entries than lines on both sides
};

extern template class LineIndex<char16_t>;
extern template class LineIndex<char8_t>;

} // namespace zorvane
