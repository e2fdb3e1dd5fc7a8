#pragma once

#include "compare/HugePageAllocator.h"

#include "compare/Sizes.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zorvane {

// An Aho-Corasick automaton over code units (Unit: char16_t or char8_t) that finds, in one pass
// over a text, where each of many patterns first occurs.
//
// Layout: every node's children lie side by side, sorted by label, and the blocks of children are
// placed in depth-first order, so that walking down one pattern reads memory nearly in sequence.
// Labels are kept in an array of their own, parallel to the nodes, so that a block's labels are
// compared eight at a time; the root's children are found through a direct table by label.
// A small automaton also gets a full table of moves for the code units below 128, so that a scan
// of mostly ASCII text takes one lookup per character. Its columns are classes of units (one
// for each unit some pattern uses, one for all the others), so that the table stays in the
// nearest cache.
// Each scan marks every pattern the first time it is reached along the chain of shorter matches
// and stops walking that chain at a marked pattern, which keeps the scan linear even for
// families such as "a", "aa", "aaa", ...
template <typename Unit> class PatternAutomaton
{
  public:
    using View = std::basic_string_view<Unit>;

    // Patterns must not be empty; equal patterns are allowed. The views must stay valid only
    // during construction.
    explicit PatternAutomaton(const std::vector<View>& patterns);

    // For every pattern, in the order given, the start of its first occurrence in the text, or -1.
    std::vector<qsizetype> findFirst(View text) const;

  private:
    struct Node
    {
        uint32_t firstChild = 0; // first node of the block of children; 0 when there is none
        uint32_t fail = 0;
        // kEndsPattern | slot when the node ends a pattern; otherwise the nearest node on the
        // fail chain that ends one (0 when none).
        uint32_t output = 0;
        uint32_t childCount = 0;
    };
    static_assert(sizeof(Node) == 16);

    static constexpr uint32_t kEndsPattern = 0x80000000u;
    static constexpr uint32_t kRoot = 0;
    static constexpr unsigned kDirectUnits = 128;
    static constexpr size_t kMaxTableEntries = size_t(1) << 18;
    // In a table entry: the next node's row, flagged when patterns end at that node.
    static constexpr uint32_t kRowHasOutput = 0x80000000u;

    // Where patterns first end in a text, by slot, as a scan finds them.
    struct FirstEnds
    {
        std::vector<qsizetype> bySlot;
        size_t unseen;
    };

    // A pattern, by its number, and how far it follows the guide of the range it is in (patterns
    // are shorter than 2^31 units: a longer one would need more nodes than can be numbered).
    struct GuideEntry
    {
        uint32_t reach = 0;
        uint32_t pattern = 0;
    };
    using GuideIterator = typename std::vector<GuideEntry>::const_iterator;

    void layOut(const std::vector<View>& patterns);
    static void measureReach(const std::vector<View>& patterns, std::vector<GuideEntry>& entries,
                             size_t lo, size_t hi, size_t depth);
    void endPatternsAt(uint32_t node, size_t depth, GuideIterator first, GuideIterator last);
    template <typename Child> void placeChildren(uint32_t node, std::vector<Child>& children);
    std::vector<uint32_t> linkFailures(); // returns the nodes in breadth-first order
    void classifyUnits();
    void tabulateMoves(const std::vector<uint32_t>& breadthFirst);
    uint32_t child(uint32_t node, Unit label) const;
    uint32_t fallback(uint32_t node, Unit label) const;
    uint32_t outputChain(uint32_t node) const;
    uint32_t tableEntry(uint32_t node) const;
    void scanByTrie(View text, FirstEnds& ends) const;
    void scanByTable(View text, qsizetype middle, FirstEnds& ends) const;
    void recordEnds(uint32_t node, qsizetype end, FirstEnds& ends) const;

    LargeVector<Node> m_nodes;
    LargeVector<Unit> m_labels;        // by node, with room to read eight past the last
    std::vector<uint32_t> m_rootChild; // by label; kRoot when the root has no such child
    std::array<uint8_t, kDirectUnits> m_unitClass{}; // 0: a unit no pattern uses
    uint32_t m_classCount = 0;
    LargeVector<uint32_t> m_moves; // small automata: by row (node * m_classCount) + class
    std::vector<uint32_t> m_slotOfPattern;
    std::vector<uint32_t> m_nextInChain; // by slot: the next node down the chain of matches
    std::vector<qsizetype> m_slotLength;
    bool m_spansLineBreaks = false; // some pattern holds a "\n"
};

extern template class PatternAutomaton<char16_t>;
extern template class PatternAutomaton<char8_t>;

} // namespace zorvane
