#pragma once

#include "compare/MyersDiff.h"
#include "compare/SequenceDiff.h"

#include <vector>

namespace zorvane {

// The histogram diff (as git's xdiff and JGit run it): in a region, the longest run of equal
// elements whose rarest element occurs least often in the first side is kept, and the parts
// before and after it are diffed the same way. Where the common elements all occur more often
// than kMaxOccurrences, the region goes to the bounded Myers diff; where nothing is common, all
// of it is changed. Regions are kept on a stack, not in recursion, so that a deep split cannot
// overflow the call stack.
class HistogramDiff
{
  public:
    HistogramDiff(const SymbolSequences& sequences, ChangeMarks& marks);

    void diff();

  private:
    enum class Outcome { Found, NothingCommon, OnlyFrequent };
    struct Run
    {
        std::array<qsizetype, 2> begin{};
        qsizetype length = 0;
        uint32_t rarity = 0; // occurrences of its rarest element in the first side's region
    };
    void indexFirst(const SequenceRegion& region);
    Outcome longestRareRun(const SequenceRegion& region, Run& best);
    qsizetype tryRunsAt(const SequenceRegion& region, qsizetype at, Run& best, bool& common);
    uint32_t occurrences(uint32_t symbol) const;

    const SymbolSequences& m_sequences;
    ChangeMarks& m_marks;
    MyersDiff m_myers;
    // Per symbol, for the region indexed last: stamp, occurrences and first position in side 0.
    std::vector<uint32_t> m_stamps;
    std::vector<uint32_t> m_counts;
    // Positions in 32 bits (diffSequences hands longer sequences to no diff at all).
    std::vector<int32_t> m_first;
    std::vector<int32_t> m_next; // per element of side 0: its symbol's next position, or -1
    uint32_t m_stamp = 0;
    uint32_t m_bestRarity = 0;
};

} // namespace zorvane
