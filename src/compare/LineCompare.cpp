#include "compare/LineCompare.h"

#include "compare/LineCompareTesting.h"

#include "compare/EngineTuning.h"
#include "compare/IndexArray.h"
#include "compare/LineIndex.h"
#include "compare/ParallelTasks.h"
#include "compare/PatternAutomaton.h"
#include "compare/QGramAnchors.h"
#include "compare/QGramSieve.h"
#include "compare/UnitSearch.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorvane {

namespace {

// Per line of one side, filled in for representative lines: kMatched, or where its highlight
// starts in its own text.
using Verdicts = std::array<IndexArray, 2>;
constexpr qsizetype kMatched = -1;

enum class Presence : uint8_t { Unknown, Absent, Present };

// A distinct line text that is not a line of the other text, still to be settled: its first line
// (lines are numbered below 2^40), its side and whether it occurs in the other text. Where it
// first occurs in its own text is kept in its verdict while it is sought (see Candidates), so
// that a candidate takes 8 bytes.
struct Candidate
{
    uint32_t lineLow = 0;
    uint8_t lineHigh = 0;
    int8_t side = 0;
    Presence presence = Presence::Unknown;

    Candidate() = default;
    Candidate(qsizetype line, int side, Presence presence)
        : lineLow(uint32_t(line)), lineHigh(uint8_t(line >> 32)), side(int8_t(side)),
          presence(presence)
    {
    }
    qsizetype line() const { return qsizetype(lineHigh) << 32 | lineLow; }
};
static_assert(sizeof(Candidate) == 8);

// Packs a list whose side 0 holds counts[0] entries from its start and side 1 counts[1] from
// sideOneAt: side 1's entries move down to follow side 0's, and the list ends after them.
void joinSides(LargeVector<Candidate>& list, size_t sideOneAt, const std::array<size_t, 2>& counts)
{
    const auto sideOne = list.begin() + qsizetype(sideOneAt);
    std::move(sideOne, sideOne + qsizetype(counts[1]), list.begin() + qsizetype(counts[0]));
    list.resize(counts[0] + counts[1]);
}

// Candidates from..to of the list, sought together.
struct Batch
{
    size_t from = 0;
    size_t to = 0;
};

// In a candidate's verdict while it is sought: its first occurrence in its own text not yet known.
constexpr qsizetype kStartUnknown = -2;

// Both sides' candidates, with the verdicts that hold their first occurrences in their own texts.
struct Candidates
{
    LargeVector<Candidate> list;
    Verdicts& verdicts;

    // Where the candidate first occurs in its own text; negative while unknown.
    qsizetype firstStart(const Candidate& c) const { return verdicts[c.side][size_t(c.line())]; }
    // Notes a first occurrence found (start >= 0) unless one is known already.
    void noteFirstStart(const Candidate& c, qsizetype start)
    {
        if (start >= 0 && firstStart(c) < 0)
            verdicts[c.side].set(size_t(c.line()), start);
    }
    bool needsSearch(const Candidate& c) const
    {
        return c.presence == Presence::Unknown ||
               (c.presence == Presence::Absent && firstStart(c) < 0);
    }
    // The texts (bit 0: text 0, bit 1: text 1) a candidate is still to be sought in: the other
    // text while its presence is unknown, its own for its first occurrence.
    uint8_t textsToSearch(const Candidate& c) const
    {
        return uint8_t((c.presence == Presence::Unknown ? 1 << (1 - c.side) : 0) |
                       (firstStart(c) < 0 ? 1 << c.side : 0));
    }
};

template <typename Unit> bool worthTwoThreads(const LineIndex<Unit>& index)
{
    return zorvane::worthTwoThreads(
        qsizetype(index.lines(0).text().size() + index.lines(1).text().size()));
}

// True for the first line of each distinct, non-empty line text of one side that is not also a
// line of the other side: what is left to search for.
template <typename Unit> bool isCandidate(const LineIndex<Unit>& index, int side, qsizetype line)
{
    return index.representative(side, line) == line && !index.isLineOfOtherSide(side, line) &&
           index.lines(side).span(line).length != 0;
}

// Settles every distinct line text of one side that is empty or is also a line of the other
// text, and writes the others, in line order, from the given place on (room for as many as the
// side's left-over lines); returns how many it wrote. Lines that the index paired are lines of
// the other text and settled from the start.
template <typename Unit>
size_t settleEqualLines(const LineIndex<Unit>& index, int side, IndexArray& verdict,
                        Candidate* candidates)
{
    const Candidate* const first = candidates;
    const BasicTextLines<Unit>& own = index.lines(side);
    const bool otherEmpty = index.lines(1 - side).text().empty();
    verdict.assign(size_t(own.count()), qsizetype(own.text().size()), kMatched);
    const IndexArray& leftOver = index.leftOver(side);
    for (size_t k = 0; k < leftOver.size(); ++k) {
        const qsizetype i = leftOver[k];
        if (isCandidate(index, side, i)) {
            *candidates++ = {i, side, otherEmpty ? Presence::Absent : Presence::Unknown};
            verdict.set(size_t(i), kStartUnknown);
        } else if (index.representative(side, i) == i && own.span(i).length == 0) {
            // The empty text occurs in every text but the empty one, first at offset 0.
            verdict.set(size_t(i), otherEmpty ? 0 : kMatched);
        }
    }
    return size_t(candidates - first);
}

// Where the texts are much alike, most of each is lines the other has too ("shared" lines), and
// one text is scanned whole while the other is scanned only in its own ("unshared") lines. A
// line text occurs in the other text exactly when it occurs in one of the other's unshared lines
// or in a shared line, which the scan of the whole text finds; and a line text that occurs in no
// line of the other text has all its occurrences in its own side's unshared lines. (A line text
// ending in "\r" could also end on the "\r" of a line break; those are left to the exact core,
// settleExactly.) The whole text is scanned on two threads, split at a line break, which no line
// text spans.
template <typename Unit> struct SplitScan
{
    using Stretch = typename QGramAnchors<Unit>::Stretch;

    int whole = 0;                 // the side scanned whole
    std::vector<Stretch> unshared; // the other side's unshared lines, runs of them together
    qsizetype unsharedUnits = 0;
};

// How many units the runs of unshared, non-empty lines of one side hold; the runs themselves go
// into stretches unless it is null.
template <typename Unit>
qsizetype unsharedStretches(const LineIndex<Unit>& index, int side,
                            std::vector<typename SplitScan<Unit>::Stretch>* stretches)
{
    qsizetype units = 0;
    typename SplitScan<Unit>::Stretch run;
    const IndexArray& leftOver = index.leftOver(side);
    qsizetype previous = -2; // the last line taken
    for (size_t k = 0; k < leftOver.size(); ++k) {
        const qsizetype i = leftOver[k];
        const LineSpan span = index.lines(side).span(i);
        if (index.isLineOfOtherSide(side, i) || span.length == 0)
            continue;
        if (previous == i - 1) {
            units += span.start + span.length - run.to;
            run.to = span.start + span.length;
        } else {
            if (stretches != nullptr && previous >= 0)
                stretches->push_back(run);
            units += span.length;
            run = {span.start, span.start + span.length};
        }
        previous = i;
    }
    if (stretches != nullptr && previous >= 0)
        stretches->push_back(run);
    return units;
}

// A split scan when one side's unshared lines are at most half its text, scanning as little as
// can be; none otherwise. Given how many units each side's unshared lines hold, only the side
// scanned in part has them listed (for unrelated texts such a list would be long, and unused).
template <typename Unit>
std::optional<SplitScan<Unit>> planSplitScan(const LineIndex<Unit>& index,
                                             const std::array<qsizetype, 2>& units)
{
    std::array<qsizetype, 2> sizes{};
    for (int side = 0; side < 2; ++side)
        sizes[side] = qsizetype(index.lines(side).text().size());
    if (sizes[0] == 0 || sizes[1] == 0)
        return std::nullopt;
    // Scanning side 0 whole costs sizes[0] + units[1], and the other way round.
    const int whole = sizes[0] + units[1] <= sizes[1] + units[0] ? 0 : 1;
    if (2 * units[1 - whole] > sizes[1 - whole])
        return std::nullopt;
    SplitScan<Unit> plan;
    plan.whole = whole;
    plan.unsharedUnits = unsharedStretches(index, 1 - whole, &plan.unshared);
    return plan;
}

template <typename Unit> bool endsWithCarriageReturn(std::basic_string_view<Unit> text)
{
    return !text.empty() && text.back() == Unit('\r');
}

// Two scans side by side, each of a whole text (a scan passes over a text only when some
// pattern is sought in it).
template <typename Unit>
void settleByTwoScans(const LineIndex<Unit>& index, const QGramAnchors<Unit>& anchors,
                      Candidates& candidates, Batch batch)
{
    using Anchors = QGramAnchors<Unit>;
    std::array<IndexArray, 2> finds;
    auto scan = [&](int side) { finds[side] = anchors.scan(index.lines(side).text(), side); };
    runBoth(
        worthTwoThreads(index), [&] { scan(0); }, [&] { scan(1); });
    for (size_t k = 0; k < batch.to - batch.from; ++k) {
        if (!anchors.isAnchored(k))
            continue;
        Candidate& c = candidates.list[batch.from + k];
        if (c.presence == Presence::Unknown && finds[1 - c.side][k] != Anchors::kGaveUp)
            c.presence = finds[1 - c.side][k] >= 0 ? Presence::Present : Presence::Absent;
        candidates.noteFirstStart(c, finds[c.side][k]);
    }
}

// A split scan: the whole text in two halves on two threads, the second thread then scanning
// the other side's unshared lines.
template <typename Unit>
void settleBySplitScan(const LineIndex<Unit>& index, const QGramAnchors<Unit>& anchors,
                       Candidates& candidates, Batch batch, const SplitScan<Unit>& split)
{
    using Anchors = QGramAnchors<Unit>;
    using Shared = typename Anchors::Shared;
    const int whole = split.whole;
    const int other = 1 - whole;
    const auto wholeText = index.lines(whole).text();
    const auto size = qsizetype(wholeText.size());
    auto inSharedLine = [&index, whole](qsizetype start, qsizetype length) {
        const BasicTextLines<Unit>& lines = index.lines(whole);
        const qsizetype line = lines.lineAt(start);
        const LineSpan span = lines.span(line);
        return index.isLineOfOtherSide(whole, line) && start + length <= span.start + span.length;
    };
    const qsizetype middle =
        nextLineStart(wholeText, std::min(size, (size + split.unsharedUnits) / 2));
    const typename Anchors::Scope firstHalf{{{0, middle}}, inSharedLine};
    const typename Anchors::Scope secondHalf{{{middle, size}}, inSharedLine};
    const typename Anchors::Scope unshared{split.unshared, {}};
    typename Anchors::Findings inWhole;
    typename Anchors::Findings inSecondHalf;
    typename Anchors::Findings inOther;
    runBoth(
        worthTwoThreads(index), [&] { inWhole = anchors.scan(wholeText, whole, firstHalf); },
        [&] {
            inSecondHalf = anchors.scan(wholeText, whole, secondHalf);
            inOther = anchors.scan(index.lines(other).text(), other, unshared);
        });
    Anchors::addLater(inWhole, inSecondHalf);
    for (size_t k = 0; k < batch.to - batch.from; ++k) {
        if (!anchors.isAnchored(k))
            continue;
        Candidate& c = candidates.list[batch.from + k];
        const qsizetype own = c.side == whole ? inWhole.first[k] : inOther.first[k];
        if (c.presence == Presence::Unknown) {
            if (c.side == other) {
                if (inWhole.first[k] != Anchors::kGaveUp)
                    c.presence = inWhole.first[k] >= 0 ? Presence::Present : Presence::Absent;
            } else if (inWhole.shared[k] == Shared::Yes || inOther.first[k] >= 0) {
                c.presence = Presence::Present;
            } else if (inWhole.shared[k] == Shared::No && inOther.first[k] == Anchors::kNotFound) {
                c.presence = Presence::Absent;
            }
        }
        candidates.noteFirstStart(c, own);
    }
}

// The anchored search takes up to about kBytesPerPattern bytes a pattern: its record, its table
// entry and filter bits, its anchor's hash while the tables are built, and the two scans' findings
// and what their checks cost. Patterns of up to half the texts' size, and at least
// kLeastBatchBytes, are sought at once. More go in batches, each a further scan of both texts: at a
// million unrelated lines a side, that keeps the search from taking more memory than the texts.
using tuning::kBytesPerPattern;
using tuning::kLeastBatchBytes;

// How many batches QGramFiltering::InBatches makes.
constexpr size_t kTestBatches = 3;

// How many candidates are sought at once: all, or as few batches of equal size as keep each
// batch's patterns within the bytes above.
template <typename Unit> size_t batchSize(const LineIndex<Unit>& index, size_t count)
{
    const size_t textBytes =
        (index.lines(0).text().size() + index.lines(1).text().size()) * sizeof(Unit);
    const size_t most = std::max(kLeastBatchBytes, textBytes / 2) / kBytesPerPattern;
    const size_t batches = (count + most - 1) / most;
    return (count + batches - 1) / batches;
}

// Settles one batch of candidates by the anchors of their q-grams.
template <typename Unit>
void searchBatch(const LineIndex<Unit>& index, Candidates& candidates, Batch batch,
                 const SplitScan<Unit>* split)
{
    using Anchors = QGramAnchors<Unit>;
    // A pattern for each candidate, in order; those not sought are left out of the anchors.
    auto patternAt = [&](size_t k) -> typename Anchors::Pattern {
        const Candidate& c = candidates.list[batch.from + k];
        const auto text = index.lines(c.side).lineText(c.line());
        uint8_t soughtIn = 0;
        if (candidates.needsSearch(c) && !(split && endsWithCarriageReturn(text))) {
            soughtIn = candidates.textsToSearch(c);
            // The whole text is searched for its own lines' occurrences in shared lines too.
            if (split && c.side == split->whole && c.presence == Presence::Unknown)
                soughtIn |= uint8_t(1 << c.side);
        }
        return {text, soughtIn, uint8_t(c.side)};
    };
    const Anchors anchors(batch.to - batch.from, patternAt,
                          {index.lines(0).text(), index.lines(1).text()});
    if (split)
        settleBySplitScan(index, anchors, candidates, batch, *split);
    else
        settleByTwoScans(index, anchors, candidates, batch);
}

// From kManySieved candidates on, where the texts are not much alike, the sieve goes first.
using tuning::kManySieved;

// Settles what the sieve proves of the candidates (counts[side] of each side, side 0's first),
// and drops from the list those it settles: absent from the other text, and first in their own
// text at their own line, where their verdicts now say they are highlighted.
template <typename Unit>
void sieveCandidates(const LineIndex<Unit>& index, Candidates& candidates,
                     const std::array<size_t, 2>& counts)
{
    using Sieve = QGramSieve<Unit>;
    auto lines = [&](int side) {
        const Candidate* const own = candidates.list.data() + (side == 0 ? 0 : counts[0]);
        const BasicTextLines<Unit>& text = index.lines(side);
        return typename Sieve::Lines{text.text(), counts[side],
                                     [own, &text](size_t from, size_t count, LineSpan* spans) {
                                         for (size_t k = 0; k < count; ++k)
                                             spans[k] = text.span(own[from + k].line());
                                     }};
    };
    const Sieve sieve({lines(0), lines(1)}, worthTwoThreads(index));
    // Each side's part of the list is settled and packed on a thread of its own (the two touch
    // different verdicts); side 1's candidates left then move down to follow side 0's.
    std::array<size_t, 2> kept{};
    auto apply = [&](int side) {
        Candidate* const own = candidates.list.data() + (side == 0 ? 0 : counts[0]);
        for (size_t k = 0; k < counts[side]; ++k) {
            Candidate c = own[k];
            const uint8_t proof = sieve.proof(side, k);
            if (proof & Sieve::kAbsentFromOther)
                c.presence = Presence::Absent;
            if (proof & Sieve::kFirstAtOwnLine)
                candidates.noteFirstStart(c, index.lines(side).lineStart(c.line()));
            if (candidates.needsSearch(c))
                own[kept[side]++] = c;
        }
    };
    runBoth(
        worthTwoThreads(index), [&] { apply(0); }, [&] { apply(1); });
    joinSides(candidates.list, counts[0], kept);
}

// The q-gram layers' one entry: settles the candidates that can be anchored by their q-grams, a
// batch at a time, by a split scan where the texts are much alike, else with one scan of each
// text, the two scans side by side. Many candidates of texts not much alike go through the sieve
// first (always when asked). What it leaves unsettled goes to settleExactly, as if it had not run.
template <typename Unit>
void settleByQGrams(const LineIndex<Unit>& index, Candidates& candidates,
                    const std::array<size_t, 2>& counts,
                    const std::array<qsizetype, 2>& unsharedUnits, QGramFiltering filtering)
{
    const std::optional<SplitScan<Unit>> split = planSplitScan(index, unsharedUnits);
    if (filtering == QGramFiltering::Always || (!split && candidates.list.size() >= kManySieved))
        sieveCandidates(index, candidates, counts);
    const bool inBatches = filtering == QGramFiltering::InBatches;
    const size_t count = candidates.list.size();
    if (count == 0)
        return;
    const size_t size =
        inBatches ? (count + kTestBatches - 1) / kTestBatches : batchSize(index, count);
    for (size_t from = 0; from < count; from += size)
        searchBatch(index, candidates, {from, std::min(count, from + size)},
                    split ? &*split : nullptr);
}

// A handful of patterns (kFewPatterns) are sought one by one, each search skipping through the
// text; more would cost a test each at every place, and go to the automaton together. The texts are
// searched kSearchPart units at a time, every pattern in each part while the part is still in the
// caches, so that a few patterns cost one pass over a text instead of one each.
using tuning::kFewPatterns;
using tuning::kSearchPart;

// Seeks each of a few candidates on its own: in the other text while its presence is unknown, in
// its own text up to its line for its first occurrence. The searches in each text run side by
// side with those in the other. A search that turns out too costly leaves its part unsettled.
template <typename Unit>
void searchOneByOne(const LineIndex<Unit>& index, Candidates& candidates,
                    const std::vector<Candidate*>& pending)
{
    std::vector<UnitSearch::Pattern<Unit>> patterns;
    patterns.reserve(pending.size());
    for (const Candidate* c : pending)
        patterns.emplace_back(index.lines(c->side).lineText(c->line()));
    std::array<std::vector<qsizetype>, 2> found;
    auto searchIn = [&](int side) {
        const auto text = index.lines(side).text();
        const auto size = qsizetype(text.size());
        // Per pattern, where an occurrence must end by: in its own text, at its own line's end;
        // and what its comparisons have cost so far.
        std::vector<qsizetype> within(pending.size());
        std::vector<qsizetype> cost(pending.size(), 0);
        found[side].assign(pending.size(), UnitSearch::kNotFound);
        for (size_t k = 0; k < pending.size(); ++k) {
            const Candidate& c = *pending[k];
            if (!(candidates.textsToSearch(c) >> side & 1))
                found[side][k] = UnitSearch::kTooCostly;
            const auto units = patterns[k].units;
            within[k] =
                c.side == side ? qsizetype(units.data() + units.size() - text.data()) : size;
        }
        for (qsizetype from = 0; from < size; from += kSearchPart) {
            bool sought = false;
            for (size_t k = 0; k < pending.size(); ++k) {
                const auto length = qsizetype(patterns[k].units.size());
                if (found[side][k] != UnitSearch::kNotFound || within[k] - from < length)
                    continue;
                sought = true;
                // Occurrences that start in this part.
                found[side][k] = UnitSearch::findFirst(
                    text, patterns[k], from, std::min(within[k], from + kSearchPart + length - 1),
                    cost[k]);
            }
            if (!sought)
                break;
        }
    };
    runBoth(
        worthTwoThreads(index), [&] { searchIn(0); }, [&] { searchIn(1); });
    for (size_t k = 0; k < pending.size(); ++k) {
        Candidate& c = *pending[k];
        const qsizetype inOther = found[1 - c.side][k];
        if (c.presence == Presence::Unknown && inOther != UnitSearch::kTooCostly)
            c.presence = inOther >= 0 ? Presence::Present : Presence::Absent;
        candidates.noteFirstStart(c, found[c.side][k]);
    }
}

// The exact core: settles every candidate still unsettled, a few one by one, the rest (and any
// whose search grew too costly) with one automaton of their texts, whose scan of each text tells
// which candidates of the other side occur in it and where its own candidates first occur.
template <typename Unit> void settleExactly(const LineIndex<Unit>& index, Candidates& candidates)
{
    std::vector<Candidate*> pending;
    for (Candidate& c : candidates.list) {
        if (candidates.needsSearch(c))
            pending.push_back(&c);
    }
    if (!pending.empty() && pending.size() <= kFewPatterns) {
        searchOneByOne(index, candidates, pending);
        std::erase_if(pending, [&](const Candidate* c) { return !candidates.needsSearch(*c); });
    }
    if (pending.empty())
        return;
    std::vector<std::basic_string_view<Unit>> patterns;
    std::array<bool, 2> scanNeeded{false, false};
    for (const Candidate* c : pending) {
        patterns.push_back(index.lines(c->side).lineText(c->line()));
        scanNeeded[c->side] = scanNeeded[c->side] || candidates.firstStart(*c) < 0;
        scanNeeded[1 - c->side] = scanNeeded[1 - c->side] || c->presence == Presence::Unknown;
    }
    const PatternAutomaton<Unit> automaton(patterns);
    std::array<std::vector<qsizetype>, 2> starts;
    auto scan = [&](int side) {
        if (scanNeeded[side])
            starts[side] = automaton.findFirst(index.lines(side).text());
    };
    runBoth(
        worthTwoThreads(index), [&] { scan(0); }, [&] { scan(1); });
    // A text is scanned only when some candidate is sought in it: a candidate's own text only
    // while its first occurrence is unknown.
    for (size_t k = 0; k < pending.size(); ++k) {
        Candidate& c = *pending[k];
        if (c.presence == Presence::Unknown)
            c.presence = starts[1 - c.side][k] >= 0 ? Presence::Present : Presence::Absent;
        if (c.presence == Presence::Absent && candidates.firstStart(c) < 0)
            candidates.noteFirstStart(c, starts[c.side][k]);
    }
}

// The unmatched lines of one side and their runs. Only lines left over by the index can be
// unmatched; a gap between two of them is a run of paired lines.
template <typename Unit>
FileCompareResult collectFileResult(const LineIndex<Unit>& index, int side,
                                    const IndexArray& verdict)
{
    const BasicTextLines<Unit>& lines = index.lines(side);
    FileCompareResult result;
    result.lineCount = lines.count();
    const IndexArray& leftOver = index.leftOver(side);
    // Counted first, so that the lists are made at their size, then written in place.
    qsizetype unmatched = 0;
    for (size_t k = 0; k < leftOver.size(); ++k)
        unmatched += verdict[size_t(index.representative(side, leftOver[k]))] != kMatched;
    result.unmatched.resize(unmatched);
    result.highlights.resize(unmatched);
    qsizetype* const lineAt = result.unmatched.data();
    Highlight* const highlightAt = result.highlights.data();
    qsizetype previous = -2; // the last unmatched line
    qsizetype written = 0;
    for (size_t k = 0; k < leftOver.size(); ++k) {
        const qsizetype i = leftOver[k];
        const qsizetype start = verdict[size_t(index.representative(side, i))];
        if (start == kMatched)
            continue;
        lineAt[written] = i;
        highlightAt[written++] = {start, lines.span(i).length};
        if (previous != i - 1)
            ++result.runs;
        previous = i;
    }
    return result;
}

std::string countText(qsizetype count, std::string_view one, std::string_view other)
{
    return std::to_string(count).append(count == 1 ? one : other);
}

template <typename Unit>
CompareResult compareUnits(std::basic_string_view<Unit> text1, std::basic_string_view<Unit> text2,
                           QGramFiltering filtering)
{
    const LineIndex<Unit> index(text1, text2);
    // Each side's lines are settled, and later collected, on a thread of its own.
    const bool inParallel = worthTwoThreads(index);
    Verdicts verdicts;
    // Each side writes its candidates into its part of one list, as long as its left-over lines,
    // and notes how much of it the search may have to scan (see SplitScan); side 1's candidates
    // then move down to follow side 0's.
    std::array<size_t, 2> counts{};
    std::array<qsizetype, 2> unsharedUnits{};
    const size_t room0 = index.leftOver(0).size();
    Candidates candidates{LargeVector<Candidate>(room0 + index.leftOver(1).size()), verdicts};
    auto settle = [&](int side) {
        Candidate* const part = candidates.list.data() + (side == 0 ? 0 : room0);
        counts[side] = settleEqualLines(index, side, verdicts[side], part);
        unsharedUnits[side] = unsharedStretches(index, side, nullptr);
    };
    runBoth(
        inParallel, [&] { settle(0); }, [&] { settle(1); });
    joinSides(candidates.list, room0, counts);
    if (filtering != QGramFiltering::Never)
        settleByQGrams(index, candidates, counts, unsharedUnits, filtering);
    settleExactly(index, candidates);
    // A candidate found in the other text is matched; one that is not is highlighted from its
    // first occurrence in its own text (already in its verdict), which every search finds at the
    // latest at its own line.
    for (const Candidate& c : candidates.list) {
        assert(c.presence == Presence::Present ||
               (c.presence == Presence::Absent && candidates.firstStart(c) >= 0));
        if (c.presence == Presence::Present)
            verdicts[c.side].set(size_t(c.line()), kMatched);
    }
    LargeVector<Candidate>().swap(candidates.list);

    CompareResult result;
    runBoth(
        inParallel, [&] { result.files[0] = collectFileResult(index, 0, verdicts[0]); },
        [&] { result.files[1] = collectFileResult(index, 1, verdicts[1]); });
    result.message = compareMessage(result.files[0].runs, result.files[1].runs);
    return result;
}

} // namespace

CompareResult compareTexts(std::u16string_view text1, std::u16string_view text2)
{
    return compareUnits(text1, text2, QGramFiltering::Auto);
}

CompareResult compareByteTexts(std::u8string_view text1, std::u8string_view text2)
{
    return compareUnits(text1, text2, QGramFiltering::Auto);
}

CompareResult compareTexts(std::u16string_view text1, std::u16string_view text2,
                           QGramFiltering filtering)
{
    return compareUnits(text1, text2, filtering);
}

CompareResult compareByteTexts(std::u8string_view text1, std::u8string_view text2,
                               QGramFiltering filtering)
{
    return compareUnits(text1, text2, filtering);
}

std::string compareMessage(qsizetype runs1, qsizetype runs2)
{
    if (runs1 == 0 && runs2 == 0)
        return "No differences found.";
    return "File 1: " + countText(runs1, " difference found.  ", " differences found.  ") +
           "File 2: " + countText(runs2, " difference found. ", " differences found. ");
}

} // namespace zorvane
