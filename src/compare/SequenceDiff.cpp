/*
 * Finds which elements two symbol sequences do not share and marks them, one byte per element.
 * Marks start at 0, so whatever no step touches counts as kept. Sequences short enough for 32-bit
 * positions go to the histogram diff; when either is longer, the pair is trimmed at both ends and
 * everything between is marked.
 */
#include "compare/SequenceDiff.h"

#include "compare/HistogramDiff.h"

#include <limits>

namespace zorvane {

void trimCommonEnds(const SymbolSequences& sequences, SequenceRegion& region)
{
    const auto& [a, b] = sequences.symbols;
    while (region.begin[0] < region.end[0] && region.begin[1] < region.end[1] &&
           a[size_t(region.begin[0])] == b[size_t(region.begin[1])]) {
        ++region.begin[0];
        ++region.begin[1];
    }
    // The start already trimmed is the limit here, so no element is matched twice: for aba against
    // a, the first loop takes the only a and this one does nothing.
    while (region.begin[0] < region.end[0] && region.begin[1] < region.end[1] &&
           a[size_t(region.end[0] - 1)] == b[size_t(region.end[1] - 1)]) {
        --region.end[0];
        --region.end[1];
    }
}

void markRegion(const SequenceRegion& region, ChangeMarks& marks)
{
    for (size_t side = 0; side < 2; ++side)
        for (qsizetype i = region.begin[side]; i < region.end[side]; ++i)
            marks[side][size_t(i)] = 1;
}

ChangeMarks diffSequences(const SymbolSequences& sequences)
{
    ChangeMarks marks;
    for (size_t side = 0; side < 2; ++side)
        marks[side].assign(sequences.symbols[side].size(), 0);
    // Positions are kept in 32 bits; sequences longer than that (a file of billions of empty
    // lines) are compared by their common start and end alone.
    constexpr size_t kLongest = size_t(std::numeric_limits<int32_t>::max());
    if (sequences.symbols[0].size() >= kLongest || sequences.symbols[1].size() >= kLongest) {
        SequenceRegion whole;
        whole.end = {qsizetype(sequences.symbols[0].size()),
                     qsizetype(sequences.symbols[1].size())};
        trimCommonEnds(sequences, whole);
        markRegion(whole, marks);
        return marks;
    }
    HistogramDiff(sequences, marks).diff();
    return marks;
}

} // namespace zorvane
