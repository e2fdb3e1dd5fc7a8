#include "compare/PatternAutomaton.h"

#include "compare/EngineTuning.h"

#include "compare/BasicTextLines.h"
#include "compare/ByteWords.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <numeric>
#include <stdexcept>

namespace zorvane {

namespace {

constexpr uint32_t kLabelsAtOnce = 8;

// From this depth on, a range of several patterns is laid out along a guide (see layOut).
using tuning::kGuidedFromDepth;

// Orders a range of patterns by one unit each. With few distinct units (one, in a long chain of
// shared prefix) a partition per unit is linear; many distinct units are sorted.
template <typename Iterator, typename UnitOf>
void groupByUnit(Iterator first, Iterator last, UnitOf unit)
{
    constexpr size_t kFewUnits = 8;
    std::array<std::remove_cvref_t<decltype(unit(*first))>, kFewUnits + 1> units;
    size_t count = 0;
    for (auto p = first; p != last && count <= kFewUnits; ++p) {
        if (std::find(units.begin(), units.begin() + count, unit(*p)) == units.begin() + count)
            units[count++] = unit(*p);
    }
    if (count > kFewUnits) {
        std::sort(first, last, [&](const auto& a, const auto& b) { return unit(a) < unit(b); });
        return;
    }
    std::sort(units.begin(), units.begin() + count);
    for (size_t u = 0; u + 1 < count; ++u)
        first = std::partition(first, last, [&](const auto& p) { return unit(p) == units[u]; });
}

// Which of the first min(count, kLabelsAtOnce) labels equals the one sought, counted from 1;
// 0 when none. Reads kLabelsAtOnce labels whatever the count.
template <typename Unit>
[[gnu::always_inline]] inline uint32_t findLabel(const Unit* labels, uint32_t count, Unit label)
{
#if defined(__SSE2__)
    uint32_t mask;
    if constexpr (sizeof(Unit) == 2) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(labels));
        mask = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi16(eight, _mm_set1_epi16(short(label)))));
    } else {
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(labels));
        mask =
            uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(eight, _mm_set1_epi8(char(label))))) & 0xFFu;
    }
    // sizeof(Unit) mask bits per label.
    if (count < kLabelsAtOnce)
        mask &= (1u << (sizeof(Unit) * count)) - 1;
    return mask == 0 ? 0 : uint32_t(std::countr_zero(mask)) / sizeof(Unit) + 1;
#else
    for (uint32_t i = 0; i < std::min(count, kLabelsAtOnce); ++i) {
        if (labels[i] == label)
            return i + 1;
    }
    return 0;
#endif
}

// How many units two views have in common from `from` on, compared a word at a time.
template <typename Unit>
size_t commonLength(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b, size_t from)
{
    const size_t end = std::min(a.size(), b.size());
    size_t at = from;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr size_t kUnitsAtOnce = sizeof(uint64_t) / sizeof(Unit);
        const auto* const bytesA = reinterpret_cast<const unsigned char*>(a.data());
        const auto* const bytesB = reinterpret_cast<const unsigned char*>(b.data());
        for (; at + kUnitsAtOnce <= end; at += kUnitsAtOnce) {
            const uint64_t differ =
                loadWord64(bytesA + at * sizeof(Unit)) ^ loadWord64(bytesB + at * sizeof(Unit));
            if (differ != 0)
                return at + size_t(std::countr_zero(differ)) / (8 * sizeof(Unit)) - from;
        }
    }
    while (at < end && a[at] == b[at])
        ++at;
    return at - from;
}

// Orders entries by their reach, deepest first, where each reach lies in [lowest, highest]: by
// counting where the span is no wider than the entries are many (a long prefix shared by many
// short patterns), by comparing otherwise.
template <typename Iterator>
void sortByReach(Iterator first, Iterator last, size_t lowest, size_t highest)
{
    const auto count = size_t(last - first);
    if (count < 2)
        return;
    if (highest - lowest > 2 * count) {
        std::sort(first, last, [](const auto& a, const auto& b) { return a.reach > b.reach; });
        return;
    }
    std::vector<size_t> starts(highest - lowest + 2, 0);
    for (auto e = first; e != last; ++e)
        ++starts[highest - e->reach + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<std::remove_cvref_t<decltype(*first)>> sorted(count);
    for (auto e = first; e != last; ++e)
        sorted[starts[highest - e->reach]++] = *e;
    std::copy(sorted.begin(), sorted.end(), first);
}

} // namespace

template <typename Unit>
PatternAutomaton<Unit>::PatternAutomaton(const std::vector<View>& patterns)
    : m_slotOfPattern(patterns.size())
{
    assert(std::none_of(patterns.begin(), patterns.end(), [](View p) { return p.empty(); }));
    if (patterns.size() >= kEndsPattern)
        throw std::length_error("too many patterns");
    // Each unit of a pattern is a node, and node numbers share a word with the end-of-pattern flag.
    if (std::any_of(patterns.begin(), patterns.end(),
                    [](View p) { return p.size() >= kEndsPattern; }))
        throw std::length_error("patterns too long");
    m_spansLineBreaks = std::any_of(patterns.begin(), patterns.end(),
                                    [](View p) { return p.find(Unit('\n')) != View::npos; });
    layOut(patterns);
    const std::vector<uint32_t> breadthFirst = linkFailures();
    classifyUnits();
    if (m_nodes.size() * m_classCount <= kMaxTableEntries)
        tabulateMoves(breadthFirst);
}

template <typename Unit> void PatternAutomaton<Unit>::layOut(const std::vector<View>& patterns)
{
    // Each node splits the patterns that share its prefix by their next unit, which builds the
    // trie in time linear in the patterns' length where they branch early. Deeper down, a range
    // of patterns that share a long prefix would be split over and over, a unit at a time, for
    // every pattern of families such as "a", "aa", "aaa", ... or "ab", "aab", "aaab", ... (n
    // squared steps). There, the range takes its longest pattern as its guide and measures how
    // far each of the others follows it (its reach); going down the guide's path, the patterns
    // whose reach ends at a node leave the range there, to be split by their next unit. A pattern
    // is then looked at again only where it leaves a path: about n log n steps.
    struct Pending
    {
        size_t lo; // the range's patterns are entries[lo, hi)
        size_t hi;
        size_t depth; // the length of the prefix they share
        uint32_t node;
        bool guided; // entries[lo] is the range's guide, the rest ordered by reach, deepest first
    };
    std::vector<GuideEntry> entries(patterns.size());
    for (size_t p = 0; p < entries.size(); ++p)
        entries[p].pattern = uint32_t(p);
    std::vector<Pending> stack{{0, entries.size(), 0, kRoot, false}};
    std::vector<std::pair<Unit, Pending>> children;
    m_nodes.resize(1);
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        if (at.lo == at.hi)
            continue;
        // Without a guide, all of the range leaves here: split by its next unit.
        size_t leaving = at.lo;
        if (at.guided || (at.depth >= kGuidedFromDepth && at.hi - at.lo > 1)) {
            if (!at.guided)
                measureReach(patterns, entries, at.lo, at.hi, at.depth);
            // The patterns leaving the guide's path here end the range; those that end here
            // are among them.
            leaving = at.hi;
            while (leaving > at.lo && entries[leaving - 1].reach == at.depth)
                --leaving;
        }
        const auto first = entries.begin() + ptrdiff_t(leaving);
        const auto last = entries.begin() + ptrdiff_t(at.hi);
        const auto rest = std::partition(first, last, [&](const GuideEntry& e) {
            return patterns[e.pattern].size() == at.depth;
        });
        if (rest != first)
            endPatternsAt(at.node, at.depth, first, rest);
        auto unit = [&](const GuideEntry& e) { return patterns[e.pattern][at.depth]; };
        groupByUnit(rest, last, unit);
        children.clear();
        for (auto group = rest; group != last;) {
            const Unit label = unit(*group);
            const auto end =
                std::find_if(group, last, [&](const GuideEntry& e) { return unit(e) != label; });
            children.push_back({label,
                                {size_t(group - entries.begin()), size_t(end - entries.begin()),
                                 at.depth + 1, 0, false}});
            group = end;
        }
        if (leaving > at.lo) {
            // The guide goes on, with the patterns that follow it further.
            const Unit label = unit(entries[at.lo]);
            const auto place = std::find_if(children.begin(), children.end(),
                                            [&](const auto& c) { return c.first > label; });
            children.insert(place, {label, {at.lo, leaving, at.depth + 1, 0, true}});
        }
        placeChildren(at.node, children);
        // The first child is taken next, so its children's block follows this one.
        for (auto c = children.rbegin(); c != children.rend(); ++c)
            stack.push_back(c->second);
    }
    m_labels.resize(m_nodes.size() + kLabelsAtOnce);

    // The root's table reaches as far as its largest label (children are sorted by label).
    const Node& root = m_nodes[kRoot];
    if (root.firstChild != 0) {
        const uint32_t end = root.firstChild + root.childCount;
        m_rootChild.assign(size_t(m_labels[end - 1]) + 1, kRoot);
        for (uint32_t c = root.firstChild; c < end; ++c)
            m_rootChild[m_labels[c]] = c;
    }
}

template <typename Unit>
void PatternAutomaton<Unit>::measureReach(const std::vector<View>& patterns,
                                          std::vector<GuideEntry>& entries, size_t lo, size_t hi,
                                          size_t depth)
{
    const auto first = entries.begin() + ptrdiff_t(lo);
    const auto last = entries.begin() + ptrdiff_t(hi);
    std::iter_swap(first, std::max_element(first, last, [&](const auto& a, const auto& b) {
                       return patterns[a.pattern].size() < patterns[b.pattern].size();
                   }));
    const View guide = patterns[first->pattern];
    first->reach = uint32_t(guide.size());
    for (auto e = first + 1; e != last; ++e)
        e->reach = uint32_t(depth + commonLength(guide, patterns[e->pattern], depth));
    // Most patterns of a branching range leave at once; only those that go further are sorted.
    const auto further =
        std::partition(first + 1, last, [&](const GuideEntry& e) { return e.reach > depth; });
    sortByReach(first + 1, further, depth + 1, guide.size());
}

template <typename Unit>
void PatternAutomaton<Unit>::endPatternsAt(uint32_t node, size_t depth, GuideIterator first,
                                           GuideIterator last)
{
    const auto slot = uint32_t(m_slotLength.size());
    m_slotLength.push_back(qsizetype(depth));
    m_nextInChain.push_back(0);
    m_nodes[node].output = kEndsPattern | slot;
    std::for_each(first, last, [&](const GuideEntry& e) { m_slotOfPattern[e.pattern] = slot; });
}

template <typename Unit>
template <typename Child>
void PatternAutomaton<Unit>::placeChildren(uint32_t node, std::vector<Child>& children)
{
    if (children.empty())
        return;
    const size_t firstChild = m_nodes.size();
    // Node numbers share a word with the end-of-pattern flag.
    if (firstChild + children.size() >= kEndsPattern)
        throw std::length_error("patterns too long");
    m_nodes.resize(firstChild + children.size());
    m_labels.resize(firstChild + children.size());
    for (size_t c = 0; c < children.size(); ++c) {
        m_labels[firstChild + c] = children[c].first;
        children[c].second.node = uint32_t(firstChild + c);
    }
    m_nodes[node].firstChild = uint32_t(firstChild);
    m_nodes[node].childCount = uint32_t(children.size());
}

template <typename Unit> std::vector<uint32_t> PatternAutomaton<Unit>::linkFailures()
{
    // Breadth first: a node's fail target is shallower, so it is complete by the time it is used.
    std::vector<uint32_t> queue;
    queue.reserve(m_nodes.size());
    queue.push_back(kRoot);
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t parent = queue[head];
        const Node& p = m_nodes[parent];
        if (p.firstChild == 0)
            continue;
        for (uint32_t c = p.firstChild; c < p.firstChild + p.childCount; ++c) {
            Node& node = m_nodes[c];
            node.fail = parent == kRoot ? kRoot : fallback(p.fail, m_labels[c]);
            const uint32_t chain = outputChain(node.fail);
            if (node.output & kEndsPattern)
                m_nextInChain[node.output & ~kEndsPattern] = chain;
            else
                node.output = chain;
            queue.push_back(c);
        }
    }
    return queue;
}

template <typename Unit> void PatternAutomaton<Unit>::classifyUnits()
{
    m_classCount = 1;
    for (size_t node = 1; node < m_nodes.size(); ++node) {
        const Unit unit = m_labels[node];
        if (unit < kDirectUnits && m_unitClass[unit] == 0)
            m_unitClass[unit] = uint8_t(m_classCount++);
    }
}

template <typename Unit> uint32_t PatternAutomaton<Unit>::tableEntry(uint32_t node) const
{
    return node * m_classCount | (m_nodes[node].output != 0 ? kRowHasOutput : 0);
}

template <typename Unit>
void PatternAutomaton<Unit>::tabulateMoves(const std::vector<uint32_t>& breadthFirst)
{
    // A unit of class 0 leads back to the root from anywhere. A node's move on a unit it has no
    // child for is its fail target's move, which breadth-first order has already filled in.
    std::array<Unit, kDirectUnits> unitOfClass{};
    for (unsigned unit = 0; unit < kDirectUnits; ++unit)
        unitOfClass[m_unitClass[unit]] = Unit(unit);
    m_moves.assign(m_nodes.size() * m_classCount, tableEntry(kRoot));
    for (const uint32_t node : breadthFirst) {
        uint32_t* const moves = &m_moves[node * m_classCount];
        const uint32_t* const failMoves = &m_moves[m_nodes[node].fail * m_classCount];
        for (uint32_t unitClass = 1; unitClass < m_classCount; ++unitClass) {
            const uint32_t next = child(node, unitOfClass[unitClass]);
            moves[unitClass] = next != 0       ? tableEntry(next)
                               : node == kRoot ? tableEntry(kRoot)
                                               : failMoves[unitClass];
        }
    }
}

template <typename Unit>
[[gnu::always_inline]] inline uint32_t PatternAutomaton<Unit>::child(uint32_t node,
                                                                     Unit label) const
{
    if (node == kRoot)
        return label < m_rootChild.size() ? m_rootChild[label] : kRoot;
    const Node& n = m_nodes[node];
    const Unit* const labels = m_labels.data() + n.firstChild;
    for (uint32_t i = 0; i < n.childCount; i += kLabelsAtOnce) {
        if (const uint32_t lane = findLabel(labels + i, n.childCount - i, label))
            return n.firstChild + i + lane - 1;
    }
    return 0;
}

// Where the automaton goes from a node on a character: down to a child, or back along the fail
// links until one has it; the root when none has.
template <typename Unit>
[[gnu::always_inline]] inline uint32_t PatternAutomaton<Unit>::fallback(uint32_t node,
                                                                        Unit label) const
{
    for (;;) {
        if (const uint32_t next = child(node, label))
            return next;
        if (node == kRoot)
            return kRoot;
        node = m_nodes[node].fail;
    }
}

// The first node of the chain of patterns that end where this node's prefix ends: the node
// itself when it ends a pattern, else its nearest fail target that does (0 when none).
template <typename Unit>
[[gnu::always_inline]] inline uint32_t PatternAutomaton<Unit>::outputChain(uint32_t node) const
{
    const uint32_t output = m_nodes[node].output;
    return output & kEndsPattern ? node : output;
}

// Walks the patterns ending here until one already seen: everything after it down the chain was
// seen with it.
template <typename Unit>
[[gnu::always_inline]] inline void PatternAutomaton<Unit>::recordEnds(uint32_t node, qsizetype end,
                                                                      FirstEnds& ends) const
{
    for (node = outputChain(node); node != 0;) {
        const uint32_t slot = m_nodes[node].output & ~kEndsPattern;
        if (ends.bySlot[slot] >= 0)
            break;
        ends.bySlot[slot] = end;
        --ends.unseen;
        node = m_nextInChain[slot];
    }
}

template <typename Unit> void PatternAutomaton<Unit>::scanByTrie(View input, FirstEnds& ends) const
{
    const Unit* const text = input.data();
    uint32_t state = kRoot;
    for (qsizetype x = 0; x < qsizetype(input.size()) && ends.unseen != 0; ++x) {
        state = fallback(state, text[x]);
        recordEnds(state, x, ends);
    }
}

// The table scan of the text, as two walks at once when it is split at a line break that no
// pattern spans (middle short of the text's end): each step of one walk waits for its lookup, so
// two independent walks take about the time of one. Each part keeps its own first ends; the
// first part's come first.
template <typename Unit>
void PatternAutomaton<Unit>::scanByTable(View input, qsizetype middle, FirstEnds& ends) const
{
    const Unit* const text = input.data();
    const uint32_t* const moves = m_moves.data();
    FirstEnds later{
        std::vector<qsizetype>(middle < qsizetype(input.size()) ? m_slotLength.size() : 0, -1),
        m_slotLength.size()};
    std::array<FirstEnds*, 2> parts{&ends, &later};
    std::array<uint32_t, 2> entries{tableEntry(kRoot), tableEntry(kRoot)};
    auto step = [&](int part, qsizetype x) __attribute__((always_inline))
    {
        const Unit unit = text[x];
        uint32_t& entry = entries[part];
        const uint32_t row = entry & ~kRowHasOutput;
        entry = unit < kDirectUnits ? moves[row + m_unitClass[unit]]
                                    : tableEntry(fallback(row / m_classCount, unit));
        if (entry & kRowHasOutput)
            recordEnds((entry & ~kRowHasOutput) / m_classCount, x, *parts[part]);
    };
    const auto size = qsizetype(input.size());
    qsizetype x = 0;
    qsizetype y = middle;
    for (; x < middle && y < size && (ends.unseen != 0 || later.unseen != 0); ++x, ++y) {
        step(0, x);
        step(1, y);
    }
    for (; x < middle && ends.unseen != 0; ++x)
        step(0, x);
    for (; y < size && later.unseen != 0; ++y)
        step(1, y);
    for (size_t slot = 0; slot < later.bySlot.size(); ++slot) {
        if (ends.bySlot[slot] < 0)
            ends.bySlot[slot] = later.bySlot[slot];
    }
}

template <typename Unit> std::vector<qsizetype> PatternAutomaton<Unit>::findFirst(View input) const
{
    FirstEnds ends{std::vector<qsizetype>(m_slotLength.size(), -1), m_slotLength.size()};
    // Texts of some size are walked in two halves at once, where no pattern spans the break
    // between them.
    using tuning::kTwoWalksFrom;
    if (m_moves.empty()) {
        scanByTrie(input, ends);
    } else {
        const auto size = qsizetype(input.size());
        const bool split = !m_spansLineBreaks && size >= kTwoWalksFrom;
        scanByTable(input, split ? nextLineStart(input, size / 2) : size, ends);
    }
    std::vector<qsizetype> starts(m_slotOfPattern.size(), -1);
    for (size_t p = 0; p < starts.size(); ++p) {
        const uint32_t slot = m_slotOfPattern[p];
        if (ends.bySlot[slot] >= 0)
            starts[p] = ends.bySlot[slot] + 1 - m_slotLength[slot];
    }
    return starts;
}

template class PatternAutomaton<char16_t>;
template class PatternAutomaton<char8_t>;

} // namespace zorvane
