#include "compare/HistogramDiff.h"

#include <algorithm>
#include <limits>

namespace zorvane {

namespace {

// Elements occurring more often than this in a region's first side are not used to anchor a run
// (set by git's xdiff, which uses the same bound): a region whose common elements are all this
// frequent goes to the Myers diff. Higher bounds cost time on repetitive text; lower ones send
// more regions to Myers.
constexpr uint32_t kMaxOccurrences = 64;

// The work allowed, in elements scanned, per element of the two sequences: beyond it (only on
// input that splits very unevenly, e.g. a file against itself reversed) the regions left go to
// the bounded Myers diff, whose worst case is a longer diff, never a slow one.
constexpr qsizetype kWorkPerElement = 64;
constexpr qsizetype kWorkAtLeast = qsizetype(1) << 22;

} // namespace

HistogramDiff::HistogramDiff(const SymbolSequences& sequences, ChangeMarks& marks)
    : m_sequences(sequences), m_marks(marks), m_myers(sequences, marks),
      m_stamps(sequences.symbolCount, 0), m_counts(sequences.symbolCount, 0),
      m_first(sequences.symbolCount, -1), m_next(sequences.symbols[0].size(), -1)
{
}

void HistogramDiff::diff()
{
    SequenceRegion whole;
    whole.end = {qsizetype(m_sequences.symbols[0].size()),
                 qsizetype(m_sequences.symbols[1].size())};
    std::vector<SequenceRegion> regions{whole};
    qsizetype work = 0;
    const qsizetype workLimit =
        std::max(kWorkAtLeast, kWorkPerElement * (whole.end[0] + whole.end[1]));
    while (!regions.empty()) {
        SequenceRegion region = regions.back();
        regions.pop_back();
        trimCommonEnds(m_sequences, region);
        if (region.size(0) == 0 || region.size(1) == 0) {
            markRegion(region, m_marks);
            continue;
        }
        work += region.size(0) + region.size(1);
        Run run;
        const Outcome outcome =
            work > workLimit ? Outcome::OnlyFrequent : longestRareRun(region, run);
        if (outcome == Outcome::NothingCommon) {
            markRegion(region, m_marks);
        } else if (outcome == Outcome::OnlyFrequent) {
            m_myers.diff(region);
        } else {
            SequenceRegion before = region;
            SequenceRegion after = region;
            for (size_t side = 0; side < 2; ++side) {
                before.end[side] = run.begin[side];
                after.begin[side] = run.begin[side] + run.length;
            }
            regions.push_back(after);
            regions.push_back(before);
        }
    }
}

uint32_t HistogramDiff::occurrences(uint32_t symbol) const
{
    return m_stamps[symbol] == m_stamp ? m_counts[symbol] : 0;
}

// Chains the first side's positions of each symbol, in order, and counts them.
void HistogramDiff::indexFirst(const SequenceRegion& region)
{
    if (++m_stamp == 0) {
        std::fill(m_stamps.begin(), m_stamps.end(), 0);
        m_stamp = 1;
    }
    const std::span<const uint32_t> a = m_sequences.symbols[0];
    for (qsizetype i = region.end[0] - 1; i >= region.begin[0]; --i) {
        const uint32_t symbol = a[size_t(i)];
        if (m_stamps[symbol] != m_stamp) {
            m_stamps[symbol] = m_stamp;
            m_counts[symbol] = 1;
            m_next[size_t(i)] = -1;
        } else {
            m_counts[symbol] = std::min(m_counts[symbol] + 1, kMaxOccurrences + 1);
            m_next[size_t(i)] = m_first[symbol];
        }
        m_first[symbol] = int32_t(i);
    }
}

HistogramDiff::Outcome HistogramDiff::longestRareRun(const SequenceRegion& region, Run& best)
{
    indexFirst(region);
    m_bestRarity = kMaxOccurrences + 1;
    bool common = false;
    for (qsizetype at = region.begin[1]; at < region.end[1];)
        at = tryRunsAt(region, at, best, common);
    if (best.length > 0)
        return Outcome::Found;
    return common ? Outcome::OnlyFrequent : Outcome::NothingCommon;
}

// Tries the runs through the second side's element at `at` and each of its equals in the first
// side, keeping the longest (or, at equal length, the rarest); returns where to try next: past
// the runs found, whose other elements would only find the same runs again.
qsizetype HistogramDiff::tryRunsAt(const SequenceRegion& region, qsizetype at, Run& best,
                                   bool& common)
{
    const auto& [a, b] = m_sequences.symbols;
    const uint32_t symbol = b[size_t(at)];
    qsizetype next = at + 1;
    const uint32_t count = occurrences(symbol);
    if (count == 0)
        return next;
    common = true;
    if (count > kMaxOccurrences || count > m_bestRarity)
        return next;
    for (qsizetype from = m_first[symbol]; from >= 0;) {
        qsizetype start0 = from;
        qsizetype start1 = at;
        qsizetype end0 = from + 1;
        qsizetype end1 = at + 1;
        uint32_t rarity = count;
        while (start0 > region.begin[0] && start1 > region.begin[1] &&
               a[size_t(start0 - 1)] == b[size_t(start1 - 1)]) {
            --start0;
            --start1;
            rarity = std::min(rarity, occurrences(a[size_t(start0)]));
        }
        while (end0 < region.end[0] && end1 < region.end[1] && a[size_t(end0)] == b[size_t(end1)]) {
            rarity = std::min(rarity, occurrences(a[size_t(end0)]));
            ++end0;
            ++end1;
        }
        next = std::max(next, end1);
        if (end0 - start0 > best.length || rarity < m_bestRarity) {
            best.begin = {start0, start1};
            best.length = end0 - start0;
            m_bestRarity = rarity;
        }
        // The next occurrence in the first side that lies past this run.
        from = m_next[size_t(from)];
        while (from >= 0 && from < end0)
            from = m_next[size_t(from)];
    }
    return next;
}

} // namespace zorvane
