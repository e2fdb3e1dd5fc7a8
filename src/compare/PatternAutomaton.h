#pragma once

#include <QStringView>

#include <cstdint>
#include <vector>

namespace zorvane {

// An Aho-Corasick automaton over UTF-16 code units that finds, in one pass over a text, where
// each of many patterns first occurs.
//
// Layout: every node's children lie side by side, sorted by label, and the blocks of children are
// placed in depth-first order, so that walking down one pattern reads memory nearly in sequence.
// The root's children are found through a direct table indexed by label. Each scan marks every pattern the first
// time it is reached along the chain of shorter matches and stops walking that chain at a marked
// pattern, which keeps the scan linear even for families such as "a", "aa", "aaa", ...
class PatternAutomaton
{
public:
    // Patterns must not be empty; equal patterns are allowed. The views must stay valid only
    // during construction.
    explicit PatternAutomaton(const std::vector<QStringView>& patterns);

    // For every pattern, in the order given, the start of its first occurrence in the text, or -1.
    std::vector<qsizetype> findFirst(QStringView strText) const;

private:
    struct Node
    {
        uint32_t firstChild = 0; // first node of the block of children; 0 when there is none
        uint32_t fail = 0;
        // kEndsPattern | slot when the node ends a pattern; otherwise the nearest node on the
        // fail chain that ends one (0 when none).
        uint32_t output = 0;
        char16_t label = 0;
        uint16_t lastChild = 0; // number of children - 1
    };
    static_assert(sizeof(Node) == 16);

    static constexpr uint32_t kEndsPattern = 0x80000000u;
    static constexpr uint32_t kRoot = 0;

    void layOut(const std::vector<QStringView>& patterns, const std::vector<uint32_t>& order);
    void linkFailures();
    uint32_t child(uint32_t node, char16_t label) const;
    uint32_t fallback(uint32_t node, char16_t label) const;
    uint32_t outputChain(uint32_t node) const;

    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_rootChild;    // by label; kRoot when the root has no such child
    std::vector<uint32_t> m_slotOfPattern;
    std::vector<uint32_t> m_nextInChain;  // by slot: the next node down the chain of matches
    std::vector<qsizetype> m_slotLength;
};

} // namespace zorvane
