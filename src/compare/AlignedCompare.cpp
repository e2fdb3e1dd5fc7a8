/*
 * Turns two texts into an Alignment: lines become symbols, the sequence diff marks those without a
 * partner, and the marks are gathered into changes. Moved lines and in-line ranges are then worked
 * out from the changes that are left. The order matters: changes of blank lines are dropped before
 * moves are looked for, and the moves must be known before the in-line compare, which leaves moved
 * lines out.
 */
#include "compare/AlignedCompare.h"

#include "compare/InlineChanges.h"
#include "compare/LineSymbols.h"
#include "compare/MovedLines.h"

#include <algorithm>

namespace zorvane {

namespace {

// Decides whether a line is telling enough to count as moved: "i++;" passes with four solid
// characters and a letter, "});" has only three, and "{{{{" has four but none that is wordy.
template <typename Unit> bool meansSomething(std::basic_string_view<Unit> line)
{
    qsizetype solid = 0;
    bool wordy = false;
    for (const Unit unit : line) {
        if (LineKey<Unit>::isSpace(unit))
            continue;
        ++solid;
        const auto code = uint32_t(unit);
        // Setting bit 0x20 brings ASCII capitals onto the small letters ('A', 0x41, becomes 0x61),
        // so one range test serves both. Units from 0x80 up count as wordy, so text outside ASCII
        // can move too.
        wordy = wordy || (code >= '0' && code <= '9') ||
                ((code | 0x20) >= 'a' && (code | 0x20) <= 'z') || code >= 0x80;
    }
    return solid >= kMovedLineMinimum && wordy;
}

// A side without lines passes by itself, so a pure insertion or removal is judged by its other
// side alone.
template <typename Unit>
bool onlyBlankLines(const LineChange& change, const LineSymbols<Unit>& symbols,
                    const LineKey<Unit>& key)
{
    for (int side = 0; side < 2; ++side)
        for (qsizetype line = change.start[size_t(side)];
             line < change.start[size_t(side)] + change.count[size_t(side)]; ++line)
            if (!key.isBlank(symbols.text(symbols.symbols(side)[size_t(line)])))
                return false;
    return true;
}

// Per symbol: whether its lines may move; only the symbols of removed lines are looked at.
template <typename Unit>
std::vector<uint8_t> movableSymbols(const std::vector<LineChange>& changes,
                                    const LineSymbols<Unit>& symbols)
{
    const SymbolSequences sequences = symbols.sequences();
    std::vector<uint8_t> movable(sequences.symbolCount, 0);
    for (const LineChange& change : changes)
        for (qsizetype line = change.start[0]; line < change.start[0] + change.count[0]; ++line) {
            // Lines that compare equal share a symbol, so a line removed several times sets the
            // same entry again.
            const uint32_t symbol = sequences.symbols[0][size_t(line)];
            movable[symbol] = meansSomething(symbols.text(symbol));
        }
    return movable;
}

// Compares the removed with the added lines of each change. Every line is passed with its number,
// because leaving out moved lines makes gaps that its place in the block would not show.
template <typename Unit>
void findInlineRanges(const std::array<const DiffText<Unit>*, 2>& texts, Alignment& alignment)
{
    std::array<std::vector<uint8_t>, 2> isMoved;
    for (size_t side = 0; side < 2; ++side)
        isMoved[side].assign(size_t(alignment.lineCount[side]), 0);
    // A pair holds the line's number in the first text, then its number in the second.
    for (const auto& pair : alignment.moved)
        isMoved[0][size_t(pair[0])] = isMoved[1][size_t(pair[1])] = 1;
    std::array<std::vector<typename InlineChanges<Unit>::NumberedLine>, 2> blocks;
    for (const LineChange& change : alignment.changes) {
        for (size_t side = 0; side < 2; ++side) {
            blocks[side].clear();
            for (qsizetype line = change.start[side];
                 line < change.start[side] + change.count[side]; ++line)
                if (!isMoved[side][size_t(line)])
                    blocks[side].emplace_back(line, texts[side]->text(line));
        }
        // With one side empty, or emptied by moves, there is nothing to compare against.
        if (!blocks[0].empty() && !blocks[1].empty())
            InlineChanges<Unit>::compare(blocks, alignment.inlineRanges);
    }
}

} // namespace

std::string alignmentMessage(const Alignment& alignment)
{
    if (alignment.changes.empty())
        return "No differences.";
    std::array<qsizetype, 2> lines{};
    for (const LineChange& change : alignment.changes)
        for (size_t side = 0; side < 2; ++side)
            lines[side] += change.count[side];
    // A moved line is counted in the changes of both sides, so it is taken off each: 37 and 48
    // lines with 7 moved read as 30 removed and 41 added.
    const auto moved = qsizetype(alignment.moved.size());
    const auto changes = qsizetype(alignment.changes.size());
    std::string message = std::to_string(changes) + (changes == 1 ? " change: " : " changes: ") +
                          std::to_string(lines[0] - moved) +
                          (lines[0] - moved == 1 ? " line removed, " : " lines removed, ") +
                          std::to_string(lines[1] - moved) + " added";
    if (moved > 0)
        message += ", " + std::to_string(moved) + " moved";
    return message + '.';
}

// Walks both sides in step. The marks must leave equally many unmarked lines on each side: if one
// side ended while the other still had an unmarked line, neither index would advance and the loop
// would not end.
std::vector<LineChange> changesFromMarks(const ChangeMarks& marks)
{
    std::vector<LineChange> changes;
    std::array<qsizetype, 2> at{};
    const std::array<qsizetype, 2> size{qsizetype(marks[0].size()), qsizetype(marks[1].size())};
    while (at[0] < size[0] || at[1] < size[1]) {
        if (at[0] < size[0] && at[1] < size[1] && !marks[0][size_t(at[0])] &&
            !marks[1][size_t(at[1])]) {
            ++at[0], ++at[1];
            continue;
        }
        // Marks 0,1,1,0 against 0,1,0 pass the first pair, then give one change with start {1, 1}
        // and count {2, 1}. A pure insertion has count 0 on the first side, its start being the
        // line it goes in front of.
        LineChange change;
        change.start = at;
        for (size_t side = 0; side < 2; ++side) {
            while (at[side] < size[side] && marks[side][size_t(at[side])])
                ++at[side];
            change.count[side] = at[side] - change.start[side];
        }
        changes.push_back(change);
    }
    return changes;
}

template <typename Unit>
Alignment alignTexts(const std::array<const DiffText<Unit>*, 2>& texts, const AlignOptions& options,
                     AlignDetail detail)
{
    Alignment alignment;
    for (size_t side = 0; side < 2; ++side) {
        alignment.lineCount[side] = texts[side]->count();
        alignment.endsWithBreak[side] = texts[side]->endsWithBreak();
    }
    const LineSymbols<Unit> symbols(texts, options, true);
    alignment.changes = changesFromMarks(diffSequences(symbols.sequences()));
    // Only the entries in the list go, the lines stay in the texts. The stretches between the
    // remaining changes may therefore differ in length on the two sides.
    if (options.ignoreBlankLines) {
        const LineKey<Unit> key(options);
        std::erase_if(alignment.changes, [&](const LineChange& change) {
            return onlyBlankLines(change, symbols, key);
        });
    }
    // The moved lines and in-line ranges stay empty here.
    if (detail == AlignDetail::Changes)
        return alignment;
    alignment.moved = findMovedLines(alignment.changes, symbols.sequences(),
                                     movableSymbols(alignment.changes, symbols));
    findInlineRanges(texts, alignment);
    return alignment;
}

// The header declares these two instantiations extern, so other sources link to the ones made
// here; a further unit type needs a line in both places.
template Alignment alignTexts<char8_t>(const std::array<const DiffText<char8_t>*, 2>&,
                                       const AlignOptions&, AlignDetail);
template Alignment alignTexts<char16_t>(const std::array<const DiffText<char16_t>*, 2>&,
                                        const AlignOptions&, AlignDetail);

} // namespace zorvane
