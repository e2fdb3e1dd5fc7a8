/*
 * Finds the ranges of units that differ inside two facing blocks of lines. Blocks within the size
 * limit go through BlockDiff: lines are cut into tokens, equal token texts get equal numbers,
 * diffSequences marks the numbers that changed, and the marks are walked back into ranges. If
 * either block is over the limit, lines are paired by position and only trimmed at both ends. Both
 * paths append to the caller's lists in block order, with the caller's own line numbers and
 * offsets counted from the start of the line.
 */
#include "compare/InlineChanges.h"

#include "compare/SequenceDiff.h"

#include <algorithm>
#include <unordered_map>

namespace zorvane {

namespace {

// Blocks with more units than this on a side are compared line by line (by common start and end)
// instead of word by word: the word diff of two huge blocks says little that a reader can use.
constexpr qsizetype kInlineBlockUnits = qsizetype(1) << 16;
// Words up to this long, facing one other word, are compared character by character.
constexpr qsizetype kShortWord = 24;

// Every unit from 0x80 up counts as part of a word, so the units of one UTF-8 sequence or
// surrogate pair stay in the same token. Non-ASCII punctuation therefore joins the words beside
// it.
template <typename Unit> bool isWordUnit(Unit unit)
{
    const auto code = uint32_t(unit);
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z') || code == '_' || code >= 0x80;
}

template <typename Unit> bool isSpaceUnit(Unit unit)
{
    return unit == Unit(' ') || unit == Unit('\t');
}

// A word, a run of spaces, a single other character, or the break between two lines of a block.
struct Token
{
    qsizetype lineIndex = 0; // in the block
    qsizetype start = 0;
    qsizetype length = 0; // 0 for a line break
};

// The tokens cover the line without gaps, each at least one unit long; an empty line gives none.
// "a1 += b" becomes "a1", " ", "+", "=", " ", "b".
template <typename Unit>
void cutLine(std::basic_string_view<Unit> line, qsizetype lineIndex, std::vector<Token>& tokens)
{
    for (qsizetype at = 0; at < qsizetype(line.size());) {
        qsizetype end = at + 1;
        if (isWordUnit(line[size_t(at)])) {
            while (end < qsizetype(line.size()) && isWordUnit(line[size_t(end)]))
                ++end;
        } else if (isSpaceUnit(line[size_t(at)])) {
            while (end < qsizetype(line.size()) && isSpaceUnit(line[size_t(end)]))
                ++end;
        }
        tokens.push_back({lineIndex, at, end - at});
        at = end;
    }
}

// Serves one pair of blocks: run() adds to the token and symbol lists without clearing them, so it
// is to be called once per object. The views it keeps point into the caller's text, which must
// stay in place meanwhile.
template <typename Unit> class BlockDiff
{
  public:
    using View = std::basic_string_view<Unit>;
    using NumberedLine = typename InlineChanges<Unit>::NumberedLine;

    BlockDiff(const std::array<std::vector<NumberedLine>, 2>& blocks,
              std::array<std::vector<InlineRange>, 2>& ranges)
        : m_blocks(blocks), m_ranges(ranges)
    {
    }

    void run()
    {
        for (size_t side = 0; side < 2; ++side) {
            for (qsizetype k = 0; k < qsizetype(m_blocks[side].size()); ++k) {
                // A break goes before each line but the first, and carries the index of the line
                // it precedes.
                if (k > 0)
                    m_tokens[side].push_back({k, 0, 0});
                cutLine(m_blocks[side][size_t(k)].second, k, m_tokens[side]);
            }
            for (const Token& token : m_tokens[side])
                m_symbols[side].push_back(symbolOf(int(side), token));
        }
        // Both sides must be numbered before this call, as the symbol count passed along has to
        // exceed every symbol of either side.
        const ChangeMarks marks = diffSequences(
            {{std::span<const uint32_t>(m_symbols[0]), std::span<const uint32_t>(m_symbols[1])},
             uint32_t(m_texts.size())});
        markChanges(marks);
    }

  private:
    View textOf(int side, const Token& token) const
    {
        return m_blocks[size_t(side)][size_t(token.lineIndex)].second.substr(size_t(token.start),
                                                                             size_t(token.length));
    }

    // Numbers run from 0 in order of first appearance and are shared by both sides, so equal
    // symbols mean equal texts.
    uint32_t symbolOf(int side, const Token& token)
    {
        // Only breaks have an empty text, so they all share one symbol and can match each other
        // but no other token.
        const View text = token.length == 0 ? View() : textOf(side, token);
        const auto found = m_numbers.find(text);
        if (found != m_numbers.end())
            return found->second;
        const auto symbol = uint32_t(m_texts.size());
        m_texts.push_back(text);
        m_numbers.emplace(text, symbol);
        return symbol;
    }

    // Walks the marked tokens as runs facing each other, as lines are walked into changes.
    void markChanges(const ChangeMarks& marks)
    {
        // Relies on both sides having equally many unmarked tokens, which pair up in order;
        // otherwise one side could end while the other stands at an unmarked token, and neither
        // would advance. With marks 0,1,0 against 0,1,1,0, token 1 faces tokens 1 and 2, then the
        // last two pair.
        std::array<size_t, 2> at{};
        const std::array<size_t, 2> size{marks[0].size(), marks[1].size()};
        while (at[0] < size[0] || at[1] < size[1]) {
            if (at[0] < size[0] && at[1] < size[1] && !marks[0][at[0]] && !marks[1][at[1]]) {
                ++at[0], ++at[1];
                continue;
            }
            std::array<size_t, 2> begin = at;
            for (size_t side = 0; side < 2; ++side)
                while (at[side] < size[side] && marks[side][at[side]])
                    ++at[side];
            markRuns(begin, at);
        }
    }

    // Either run may be empty, for a pure insertion or removal; the other is then marked whole.
    void markRuns(const std::array<size_t, 2>& begin, const std::array<size_t, 2>& end)
    {
        if (end[0] - begin[0] == 1 && end[1] - begin[1] == 1 && isShortWord(0, begin[0]) &&
            isShortWord(1, begin[1])) {
            markInsideWords(begin[0], begin[1]);
            return;
        }
        for (size_t side = 0; side < 2; ++side)
            for (size_t k = begin[side]; k < end[side]; ++k)
                add(int(side), m_tokens[side][k].lineIndex, m_tokens[side][k].start,
                    m_tokens[side][k].length);
    }

    bool isShortWord(int side, size_t k) const
    {
        const Token& token = m_tokens[size_t(side)][k];
        // The length test comes first because a break's text has no front unit. One unit is enough
        // to tell a word, since cutLine never mixes kinds in a token.
        return token.length > 0 && token.length <= kShortWord &&
               isWordUnit(textOf(side, token).front());
    }

    void markInsideWords(size_t k0, size_t k1)
    {
        const Token& t0 = m_tokens[0][k0];
        const Token& t1 = m_tokens[1][k1];
        const View w0 = textOf(0, t0);
        const View w1 = textOf(1, t1);
        size_t head = 0;
        while (head < w0.size() && head < w1.size() && w0[head] == w1[head])
            ++head;
        size_t tail = 0;
        // The tail may not reach into the head, or the lengths below would underflow. "count1"
        // against "counter1" has head 5 and tail 1: nothing is marked in the first, the two units
        // "er" in the second.
        while (tail < w0.size() - head && tail < w1.size() - head &&
               w0[w0.size() - 1 - tail] == w1[w1.size() - 1 - tail])
            ++tail;
        add(0, t0.lineIndex, t0.start + qsizetype(head), qsizetype(w0.size() - head - tail));
        add(1, t1.lineIndex, t1.start + qsizetype(head), qsizetype(w1.size() - head - tail));
    }

    // Adds a range, joined to the last one where they touch on the same line.
    void add(int side, qsizetype lineIndex, qsizetype start, qsizetype length)
    {
        // Drops line breaks, and words that lie wholly within the common start and end.
        if (length == 0)
            return;
        std::vector<InlineRange>& ranges = m_ranges[size_t(side)];
        const qsizetype line = m_blocks[size_t(side)][size_t(lineIndex)].first;
        // Looking at the last range alone is enough because tokens arrive in text order. A range
        // at 4 of length 3 followed by one at 7 of length 1 becomes a single range of length 4.
        if (!ranges.empty() && ranges.back().line == line &&
            ranges.back().start + ranges.back().length == start) {
            ranges.back().length += length;
            return;
        }
        ranges.push_back({line, start, length});
    }

    const std::array<std::vector<NumberedLine>, 2>& m_blocks;
    std::array<std::vector<InlineRange>, 2>& m_ranges;
    std::array<std::vector<Token>, 2> m_tokens;
    // Runs parallel to m_tokens: entry k of the symbols, and of the marks, belongs to token k.
    std::array<std::vector<uint32_t>, 2> m_symbols;
    std::vector<View> m_texts;
    std::unordered_map<View, uint32_t> m_numbers;
};

// For blocks too large for the word diff: each line against the line facing it, the part
// between their common start and end marked; lines facing none are marked whole.
template <typename Unit>
void compareLineByLine(
    const std::array<std::vector<std::pair<qsizetype, std::basic_string_view<Unit>>>, 2>& blocks,
    std::array<std::vector<InlineRange>, 2>& ranges)
{
    const size_t facing = std::min(blocks[0].size(), blocks[1].size());
    for (size_t k = 0; k < std::max(blocks[0].size(), blocks[1].size()); ++k) {
        if (k >= facing) {
            // Past the facing lines only the longer block still has a line k.
            const size_t side = blocks[0].size() > k ? 0 : 1;
            const auto& [line, text] = blocks[side][k];
            if (!text.empty())
                ranges[side].push_back({line, 0, qsizetype(text.size())});
            continue;
        }
        const auto& a = blocks[0][k].second;
        const auto& b = blocks[1][k].second;
        size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head])
            ++head;
        size_t tail = 0;
        while (tail < a.size() - head && tail < b.size() - head &&
               a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
            ++tail;
        if (a.size() > head + tail)
            ranges[0].push_back(
                {blocks[0][k].first, qsizetype(head), qsizetype(a.size() - head - tail)});
        if (b.size() > head + tail)
            ranges[1].push_back(
                {blocks[1][k].first, qsizetype(head), qsizetype(b.size() - head - tail)});
    }
}

// The extra unit per line stands for its break, so a block of many empty lines also reaches the
// limit: 65,536 of them just fit, one more does not.
template <typename Unit>
qsizetype blockUnits(const std::vector<std::pair<qsizetype, std::basic_string_view<Unit>>>& block)
{
    qsizetype units = 0;
    for (const auto& line : block)
        units += qsizetype(line.second.size()) + 1;
    return units;
}

} // namespace

template <typename Unit>
void InlineChanges<Unit>::compare(const std::array<std::vector<NumberedLine>, 2>& blocks,
                                  std::array<std::vector<InlineRange>, 2>& ranges)
{
    if (blockUnits<Unit>(blocks[0]) > kInlineBlockUnits ||
        blockUnits<Unit>(blocks[1]) > kInlineBlockUnits) {
        compareLineByLine<Unit>(blocks, ranges);
        return;
    }
    BlockDiff<Unit>(blocks, ranges).run();
}

template class InlineChanges<char8_t>;
template class InlineChanges<char16_t>;

} // namespace zorvane
