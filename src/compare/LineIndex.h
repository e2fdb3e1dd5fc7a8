#pragma once

#include "compare/BasicTextLines.h"
#include "compare/IndexArray.h"

#include <array>
#include <cstdint>

namespace zorvane {

class LineTextTable;

// The lines of two texts by their texts: for every line, whether its text is known to be a line
// of the other side, and, for a line whose text is not, the first line on its side with the same
// text.
//
// Each side's lines are found on a thread of its own. Then the two sides are walked in order,
// pairing equal lines and stepping over a few lines where they part, which settles nearly every
// line of similar texts with sequential reads only. Each side's lines left over are put in a
// table of their own, the two sides on two threads, and the other side's left-over lines and its
// short lines are looked up in it: with few lines left the tables stay in the nearest caches, and
// a line is hashed only when a cheap sketch of it (its length and its ends) matches a left-over
// line's. Where most lines are left over (texts with little in common), the sketches come first,
// and only the left-over lines whose sketch is shared go into the table. A long paired line of the
// other side is not looked up (that would read the whole text): its twin here has the same text, so
// a left-over line equal to it is only left unmarked, and the search for substrings finds it. The
// index views the texts; they must outlive it. Unit: char16_t or char8_t, as in BasicTextLines.
template <typename Unit> class LineIndex
{
  public:
    using Lines = BasicTextLines<Unit>;
    using View = typename Lines::View;

    LineIndex(View text1, View text2);

    const Lines& lines(int side) const { return m_lines[side]; }

    // The first line on this side whose text equals the given line's (the line itself when its
    // text is a line of the other side).
    qsizetype representative(int side, qsizetype line) const
    {
        const qsizetype first = m_firstLine[side][size_t(line)];
        return first == kLineOfOtherSide ? line : first;
    }

    // True when the given line's text is known to be a line of the other side: every paired line,
    // and the left-over lines found among the other side's left-over and short lines. A marked
    // line of either side has a marked line of the same text on the other side.
    bool isLineOfOtherSide(int side, qsizetype line) const
    {
        return m_firstLine[side][size_t(line)] == kLineOfOtherSide;
    }

    // The lines of this side that the walk in order did not pair, in order: every line whose
    // text is not a line of the other side is among them, so a caller after those lines need
    // not look at the others.
    const IndexArray& leftOver(int side) const { return m_leftOver[side]; }

  private:
    static constexpr qsizetype kLineOfOtherSide = -1;
    void pairInOrder(std::array<IndexArray, 2>& leftOver) const;
    void settleLeftOver(int side, const IndexArray& leftOver);
    void settleBySketches(int side, const IndexArray& leftOver);
    void noteFirstLines(int side, const IndexArray& leftOver, const IndexArray& entries,
                        const LineTextTable& table);
    template <typename Visit> void forEachLookedUp(int side, Visit visit) const;
    qsizetype enter(LineTextTable& table, int side, qsizetype line, uint32_t hash) const;
    template <typename LineAt, typename Visit>
    void hashEach(int side, size_t count, LineAt lineAt, Visit visit) const;
    qsizetype find(const LineTextTable& table, int side, uint32_t hash, View text) const;
    bool sameLine(qsizetype line0, qsizetype line1) const;

    static uint32_t hashLine(View line);
    static uint64_t sketch(View line);

    std::array<Lines, 2> m_lines;
    // Per line: kLineOfOtherSide, or the first line on its side with the same text.
    std::array<IndexArray, 2> m_firstLine;
    std::array<IndexArray, 2> m_leftOver;
};

extern template class LineIndex<char16_t>;
extern template class LineIndex<char8_t>;

} // namespace zorvane
