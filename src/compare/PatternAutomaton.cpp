#include "compare/PatternAutomaton.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string_view>

namespace zorvane {

namespace {

std::u16string_view View(QStringView strText)
{
    return {strText.utf16(), size_t(strText.size())};
}

// The patterns' indices in lexicographic order of their UTF-16 code units, so that patterns that
// share a prefix stand together.
std::vector<uint32_t> SortedOrder(const std::vector<QStringView>& patterns)
{
    std::vector<uint32_t> order(patterns.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return View(patterns[a]) < View(patterns[b]); });
    return order;
}

// One node per distinct prefix, the root included.
size_t CountNodes(const std::vector<QStringView>& patterns, const std::vector<uint32_t>& order)
{
    size_t count = 1;
    std::u16string_view previous;
    for (const uint32_t p : order) {
        const std::u16string_view text = View(patterns[p]);
        const size_t shorter = std::min(previous.size(), text.size());
        const size_t common = size_t(
            std::mismatch(text.begin(), text.begin() + shorter, previous.begin()).first -
            text.begin());
        count += text.size() - common;
        previous = text;
    }
    return count;
}

} // namespace

PatternAutomaton::PatternAutomaton(const std::vector<QStringView>& patterns)
    : m_slotOfPattern(patterns.size())
{
    Q_ASSERT(std::none_of(patterns.begin(), patterns.end(),
                          [](QStringView p) { return p.isEmpty(); }));
    if (patterns.size() >= kEndsPattern)
        throw std::length_error("too many patterns");
    const std::vector<uint32_t> order = SortedOrder(patterns);
    const size_t nodeCount = CountNodes(patterns, order);
    // Node numbers share a word with the end-of-pattern flag.
    if (nodeCount >= kEndsPattern)
        throw std::length_error("patterns too long");
    m_nodes.resize(nodeCount);
    layOut(patterns, order);
    linkFailures();
}

void PatternAutomaton::layOut(const std::vector<QStringView>& patterns,
                              const std::vector<uint32_t>& order)
{
    // A node still to be filled in: the sorted patterns [lo, hi) share its prefix of length depth.
    struct Pending
    {
        size_t lo;
        size_t hi;
        size_t depth;
        uint32_t node;
    };
    auto text = [&](size_t i) { return View(patterns[order[i]]); };
    std::vector<Pending> stack{{0, order.size(), 0, kRoot}};
    std::vector<Pending> children;
    uint32_t nextFree = 1;
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        size_t k = at.lo;
        if (k < at.hi && text(k).size() == at.depth) {
            const auto slot = uint32_t(m_slotLength.size());
            m_slotLength.push_back(qsizetype(at.depth));
            m_nextInChain.push_back(0);
            m_nodes[at.node].output = kEndsPattern | slot;
            for (; k < at.hi && text(k).size() == at.depth; ++k)
                m_slotOfPattern[order[k]] = slot;
        }
        children.clear();
        while (k < at.hi) {
            const char16_t label = text(k)[at.depth];
            size_t end = k + 1;
            while (end < at.hi && text(end)[at.depth] == label)
                ++end;
            const auto node = uint32_t(nextFree + children.size());
            m_nodes[node].label = label;
            children.push_back({k, end, at.depth + 1, node});
            k = end;
        }
        if (children.empty())
            continue;
        m_nodes[at.node].firstChild = nextFree;
        m_nodes[at.node].lastChild = uint16_t(children.size() - 1);
        nextFree += uint32_t(children.size());
        // The first child is taken next, so its children's block follows this one.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    // The root's table reaches as far as its largest label (children are sorted by label).
    const Node& root = m_nodes[kRoot];
    if (root.firstChild != 0) {
        const uint32_t last = root.firstChild + root.lastChild;
        m_rootChild.assign(size_t(m_nodes[last].label) + 1, kRoot);
        for (uint32_t c = root.firstChild; c <= last; ++c)
            m_rootChild[m_nodes[c].label] = c;
    }
}

void PatternAutomaton::linkFailures()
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
        for (uint32_t c = p.firstChild; c <= p.firstChild + p.lastChild; ++c) {
            Node& node = m_nodes[c];
            node.fail = parent == kRoot ? kRoot : fallback(p.fail, node.label);
            const uint32_t chain = outputChain(node.fail);
            if (node.output & kEndsPattern)
                m_nextInChain[node.output & ~kEndsPattern] = chain;
            else
                node.output = chain;
            queue.push_back(c);
        }
    }
}

uint32_t PatternAutomaton::child(uint32_t node, char16_t label) const
{
    if (node == kRoot)
        return label < m_rootChild.size() ? m_rootChild[label] : kRoot;
    const Node& n = m_nodes[node];
    if (n.firstChild == 0)
        return 0;
    const Node* const first = &m_nodes[n.firstChild];
    const unsigned count = n.lastChild + 1u;
    if (count <= 8) {
        for (unsigned i = 0; i < count; ++i) {
            if (first[i].label == label)
                return n.firstChild + i;
        }
        return 0;
    }
    unsigned lo = 0;
    unsigned hi = count;
    while (lo < hi) {
        const unsigned mid = (lo + hi) / 2;
        if (first[mid].label < label)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < count && first[lo].label == label ? n.firstChild + lo : 0;
}

// Where the automaton goes from a node on a character: down to a child, or back along the fail
// links until one has it; the root when none has.
uint32_t PatternAutomaton::fallback(uint32_t node, char16_t label) const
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
uint32_t PatternAutomaton::outputChain(uint32_t node) const
{
    const uint32_t output = m_nodes[node].output;
    return output & kEndsPattern ? node : output;
}

std::vector<qsizetype> PatternAutomaton::findFirst(QStringView strText) const
{
    std::vector<qsizetype> firstEnd(m_slotLength.size(), -1);
    size_t unseen = firstEnd.size();
    const char16_t* const text = strText.utf16();
    uint32_t state = kRoot;
    for (qsizetype x = 0; x < strText.size() && unseen != 0; ++x) {
        state = fallback(state, text[x]);
        // Walk the patterns ending here until one already seen: everything after it down the
        // chain was seen with it.
        for (uint32_t node = outputChain(state); node != 0;) {
            const uint32_t slot = m_nodes[node].output & ~kEndsPattern;
            if (firstEnd[slot] >= 0)
                break;
            firstEnd[slot] = x;
            --unseen;
            node = m_nextInChain[slot];
        }
    }
    std::vector<qsizetype> starts(m_slotOfPattern.size(), -1);
    for (size_t p = 0; p < starts.size(); ++p) {
        const uint32_t slot = m_slotOfPattern[p];
        if (firstEnd[slot] >= 0)
            starts[p] = firstEnd[slot] + 1 - m_slotLength[slot];
    }
    return starts;
}

} // namespace zorvane
