/*
 * Marks the changed elements of a region by a bounded search from both ends. Elements without a
 * counterpart are marked at once, and the rest are copied into compact arrays, with their old
 * positions kept beside them. The compact region is then split again and again at a point where
 * the two searches meet, or at the furthest point reached once the cost bound is hit, until one
 * side of a part is empty. The frontier arrays are shared by all splits of one region, so one
 * object handles one region at a time.
 */
#include "compare/MyersDiff.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvane {

namespace {

// The fewest edit steps a middle-snake search may take before it gives up and splits at the
// furthest point reached (git's xdiff uses the same floor); above it the bound grows as the
// square root of the region's size. The worst this does is a diff longer than the shortest.
constexpr qsizetype kMinCostBound = 256;

qsizetype costBound(qsizetype size)
{
    // The square root takes over above 65536 elements: 10000 give 256, while 1000000 give 1000.
    return std::max(kMinCostBound, qsizetype(std::sqrt(double(size))));
}

// Stands for a backward diagonal not yet reached. A quarter of the maximum leaves room to subtract
// a step or a diagonal number without overflow.
constexpr qsizetype kBeyond = std::numeric_limits<qsizetype>::max() / 4;

} // namespace

MyersDiff::MyersDiff(const SymbolSequences& sequences, ChangeMarks& marks)
    : m_sequences(sequences), m_marks(marks)
{
}

void MyersDiff::diff(const SequenceRegion& region)
{
    keepCounterparts(region);
    diffCompacted();
}

// Marks the region's elements that have no equal in the other side's region, and keeps the
// others, in order, for the search.
void MyersDiff::keepCounterparts(const SequenceRegion& region)
{
    // Between calls every entry is 0, so the table is refilled only when it is too small.
    if (m_present.size() < m_sequences.symbolCount)
        m_present.assign(m_sequences.symbolCount, 0);
    for (size_t side = 0; side < 2; ++side)
        for (qsizetype i = region.begin[side]; i < region.end[side]; ++i)
            m_present[m_sequences.symbols[side][size_t(i)]] |= uint8_t(1 << side);
    for (size_t side = 0; side < 2; ++side) {
        const auto other = uint8_t(1 << (1 - side));
        m_kept[side].clear();
        m_keptAt[side].clear();
        for (qsizetype i = region.begin[side]; i < region.end[side]; ++i) {
            const uint32_t symbol = m_sequences.symbols[side][size_t(i)];
            if ((m_present[symbol] & other) != 0) {
                m_kept[side].push_back(symbol);
                m_keptAt[side].push_back(i);
            } else {
                m_marks[side][size_t(i)] = 1;
            }
        }
    }
    // Cleared again symbol by symbol, so that a small region costs no pass over all symbols.
    for (size_t side = 0; side < 2; ++side)
        for (qsizetype i = region.begin[side]; i < region.end[side]; ++i)
            m_present[m_sequences.symbols[side][size_t(i)]] = 0;
}

void MyersDiff::diffCompacted()
{
    const SymbolSequences compacted{
        {std::span<const uint32_t>(m_kept[0]), std::span<const uint32_t>(m_kept[1])},
        m_sequences.symbolCount};
    const qsizetype n = qsizetype(m_kept[0].size());
    const qsizetype m = qsizetype(m_kept[1].size());
    // Diagonals run from -m to n, and the search also touches one beyond each end. With n = 3 and
    // m = 2 that is -3 to 4, which the offset 3 turns into indexes 0 to 7, the 8 entries assigned
    // below.
    m_offset = m + 1;
    m_forward.assign(size_t(n + m + 3), 0);
    m_backward.assign(size_t(n + m + 3), 0);
    const qsizetype maxCost = costBound(n + m);
    auto markKept = [&](const SequenceRegion& part) {
        for (size_t side = 0; side < 2; ++side)
            for (qsizetype i = part.begin[side]; i < part.end[side]; ++i)
                m_marks[side][size_t(m_keptAt[side][size_t(i)])] = 1;
    };
    SequenceRegion whole;
    whole.end = {n, m};
    std::vector<SequenceRegion> parts{whole};
    while (!parts.empty()) {
        SequenceRegion part = parts.back();
        parts.pop_back();
        trimCommonEnds(compacted, part);
        // With one side used up, whatever is left on the other has nothing to pair with and is
        // changed.
        if (part.size(0) == 0 || part.size(1) == 0) {
            markKept(part);
            continue;
        }
        const Split at = split(compacted, part, maxCost);
        // A split at either corner of the part would push the same part again and the loop would
        // not end, so such a part is marked changed as a whole.
        const bool progress = (at.x > part.begin[0] || at.y > part.begin[1]) &&
                              (at.x < part.end[0] || at.y < part.end[1]);
        if (!progress) {
            markKept(part);
            continue;
        }
        SequenceRegion before = part;
        SequenceRegion after = part;
        before.end = {at.x, at.y};
        after.begin = {at.x, at.y};
        parts.push_back(after);
        parts.push_back(before);
    }
}

// The middle snake's end (Myers 1986, searching from both ends at once), or, after maxCost edit
// steps, the furthest point either search reached.
MyersDiff::Split MyersDiff::split(const SymbolSequences& sequences, const SequenceRegion& region,
                                  qsizetype maxCost)
{
    const auto& [a, b] = sequences.symbols;
    const qsizetype a0 = region.begin[0], a1 = region.end[0];
    const qsizetype b0 = region.begin[1], b1 = region.end[1];
    const qsizetype lowest = a0 - b1, highest = a1 - b0;
    const qsizetype forwardMid = a0 - b0, backwardMid = a1 - b1;
    // After equal numbers of steps the two searches stand on diagonals of the same parity only
    // when this difference is even. When it is odd they can meet only while the forward search is
    // one step ahead, so each loop below tests for a meeting in its own case only.
    const bool odd = ((forwardMid - backwardMid) & 1) != 0;
    qsizetype fLow = forwardMid, fHigh = forwardMid, bLow = backwardMid, bHigh = backwardMid;
    forward(forwardMid) = a0;
    backward(backwardMid) = a1;
    for (qsizetype cost = 1;; ++cost) {
        // The range widens by one diagonal, with -1 beyond it so that the unreached neighbour
        // loses the comparison. At the region's edge it shrinks instead, which keeps the parity
        // that the steps of 2 rely on.
        if (fLow > lowest)
            forward(--fLow - 1) = -1;
        else
            ++fLow;
        if (fHigh < highest)
            forward(++fHigh + 1) = -1;
        else
            --fHigh;
        for (qsizetype d = fHigh; d >= fLow; d -= 2) {
            // Coming from d - 1 consumes an element of a, coming from d + 1 one of b. Neighbours
            // at 4 and 6 give 6; at 4 and 4, the step in a wins with 5.
            qsizetype x = forward(d - 1) >= forward(d + 1) ? forward(d - 1) + 1 : forward(d + 1);
            qsizetype y = x - d;
            while (x < a1 && y < b1 && a[size_t(x)] == b[size_t(y)])
                ++x, ++y;
            forward(d) = x;
            if (odd && bLow <= d && d <= bHigh && backward(d) <= x)
                return {x, y};
        }
        if (bLow > lowest)
            backward(--bLow - 1) = kBeyond;
        else
            ++bLow;
        if (bHigh < highest)
            backward(++bHigh + 1) = kBeyond;
        else
            --bHigh;
        for (qsizetype d = bHigh; d >= bLow; d -= 2) {
            // The mirror image: the smaller x is the further one here, and coming from d + 1 steps
            // back over an element of a.
            qsizetype x = backward(d - 1) < backward(d + 1) ? backward(d - 1) : backward(d + 1) - 1;
            qsizetype y = x - d;
            while (x > a0 && y > b0 && a[size_t(x - 1)] == b[size_t(y - 1)])
                --x, --y;
            backward(d) = x;
            if (!odd && fLow <= d && d <= fHigh && x <= forward(d))
                return {x, y};
        }
        if (cost >= maxCost)
            return furthestSplit(region, fLow, fHigh, bLow, bHigh);
    }
}

MyersDiff::Split MyersDiff::furthestSplit(const SequenceRegion& region, qsizetype fLow,
                                          qsizetype fHigh, qsizetype bLow, qsizetype bHigh) const
{
    const qsizetype a0 = region.begin[0], a1 = region.end[0];
    const qsizetype b0 = region.begin[1], b1 = region.end[1];
    qsizetype forwardBest = -1;
    Split forwardAt;
    for (qsizetype d = fHigh; d >= fLow; d -= 2) {
        // A stored x may lie past the region, since a step is taken without a bounds check. The
        // point is pulled back along its diagonal: with b1 = 10, d = 3 and x = 15, y would be 12,
        // so it becomes x = 13, y = 10.
        qsizetype x = std::min(m_forward[size_t(d + m_offset)], a1);
        qsizetype y = x - d;
        if (y > b1)
            x = b1 + d, y = b1;
        if (x + y > forwardBest)
            forwardBest = x + y, forwardAt = {x, y};
    }
    qsizetype backwardBest = kBeyond;
    Split backwardAt;
    for (qsizetype d = bHigh; d >= bLow; d -= 2) {
        qsizetype x = std::max(m_backward[size_t(d + m_offset)], a0);
        qsizetype y = x - d;
        if (y < b0)
            x = b0 + d, y = b0;
        if (x + y < backwardBest)
            backwardBest = x + y, backwardAt = {x, y};
    }
    // Compares how far each search came from its own corner. With both sides 0 to 100, a forward
    // sum of 90 covers 90 and a backward sum of 130 covers 70, so the forward point is taken; a
    // tie goes to the backward one.
    return (a1 + b1) - backwardBest < forwardBest - (a0 + b0) ? forwardAt : backwardAt;
}

} // namespace zorvane
