#pragma once

#include "compare/SequenceDiff.h"

#include <vector>

namespace zorvane {

// Myers' diff with a bound on its cost, for the regions where the histogram diff finds only
// frequent common elements. Elements with no equal on the other side are set aside first (they
// are changed whatever the alignment), as GNU diff and git's xdiff do, so that mostly unrelated
// regions stay small. Each middle-snake search stops after a number of edit steps near the
// square root of the region's size and splits at the furthest point reached: the diff may then
// be longer than the shortest, never wrong, and the work stays near-linear.
class MyersDiff
{
  public:
    MyersDiff(const SymbolSequences& sequences, ChangeMarks& marks);

    void diff(const SequenceRegion& region);

  private:
    struct Split
    {
        qsizetype x = 0;
        qsizetype y = 0;
    };
    void keepCounterparts(const SequenceRegion& region);
    void diffCompacted();
    Split split(const SymbolSequences& sequences, const SequenceRegion& region, qsizetype maxCost);
    Split furthestSplit(const SequenceRegion& region, qsizetype forwardLow, qsizetype forwardHigh,
                        qsizetype backwardLow, qsizetype backwardHigh) const;
    qsizetype& forward(qsizetype diagonal) { return m_forward[size_t(diagonal + m_offset)]; }
    qsizetype& backward(qsizetype diagonal) { return m_backward[size_t(diagonal + m_offset)]; }

    const SymbolSequences& m_sequences;
    ChangeMarks& m_marks;
    // Per symbol: bit 0 when it occurs in the first side of the region at hand, bit 1 the second.
    std::vector<uint8_t> m_present;
    // The region's elements that have an equal on the other side: symbols and where they were.
    std::array<std::vector<uint32_t>, 2> m_kept;
    std::array<std::vector<qsizetype>, 2> m_keptAt;
    std::vector<qsizetype> m_forward;  // furthest x reached on each diagonal, searching forward
    std::vector<qsizetype> m_backward; // least x reached on each diagonal, searching backward
    qsizetype m_offset = 0;            // diagonal k is at index k + m_offset
};

} // namespace zorvane
