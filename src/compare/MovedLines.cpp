#include "compare/MovedLines.h"

#include <algorithm>

namespace zorvane {

namespace {

// How many candidates a removed line looks at past those already taken: only lines whose text
// is repeated many times in the same change could need more, and they stay removed.
constexpr uint32_t kCandidatesTried = 64;

// An added line that may pair: its line and the change it is in.
struct Candidate
{
    qsizetype line = 0;
    size_t change = 0;
    bool taken = false;
};

// The movable added lines grouped by symbol (a counting sort), in order within each group.
struct AddedBySymbol
{
    std::vector<uint32_t> first; // per symbol: where its group starts; first[symbol + 1] ends it
    std::vector<Candidate> candidates;
};

AddedBySymbol groupAdded(const std::vector<LineChange>& changes, std::span<const uint32_t> symbols,
                         const std::vector<uint8_t>& movable)
{
    AddedBySymbol added;
    added.first.assign(movable.size() + 1, 0);
    for (const LineChange& change : changes)
        for (qsizetype line = change.start[1]; line < change.start[1] + change.count[1]; ++line)
            if (movable[symbols[size_t(line)]])
                ++added.first[symbols[size_t(line)] + 1];
    for (size_t symbol = 1; symbol < added.first.size(); ++symbol)
        added.first[symbol] += added.first[symbol - 1];
    std::vector<uint32_t> filled(added.first.begin(), added.first.end() - 1);
    added.candidates.resize(added.first.back());
    for (size_t k = 0; k < changes.size(); ++k)
        for (qsizetype line = changes[k].start[1]; line < changes[k].start[1] + changes[k].count[1];
             ++line)
            if (const uint32_t symbol = symbols[size_t(line)]; movable[symbol])
                added.candidates[filled[symbol]++] = {line, k, false};
    return added;
}

} // namespace

std::vector<std::array<qsizetype, 2>> findMovedLines(const std::vector<LineChange>& changes,
                                                     const SymbolSequences& sequences,
                                                     const std::vector<uint8_t>& movable)
{
    AddedBySymbol added = groupAdded(changes, sequences.symbols[1], movable);
    std::vector<std::array<qsizetype, 2>> moved;
    std::vector<uint32_t> untaken(added.first.begin(), added.first.end() - 1);
    for (size_t k = 0; k < changes.size(); ++k) {
        const LineChange& change = changes[k];
        for (qsizetype line = change.start[0]; line < change.start[0] + change.count[0]; ++line) {
            const uint32_t symbol = sequences.symbols[0][size_t(line)];
            if (!movable[symbol])
                continue;
            const uint32_t end = added.first[symbol + 1];
            while (untaken[symbol] < end && added.candidates[untaken[symbol]].taken)
                ++untaken[symbol];
            const uint32_t last = std::min(end, untaken[symbol] + kCandidatesTried);
            for (uint32_t c = untaken[symbol]; c < last; ++c) {
                Candidate& candidate = added.candidates[c];
                if (candidate.taken || candidate.change == k)
                    continue;
                candidate.taken = true;
                moved.push_back({line, candidate.line});
                break;
            }
        }
    }
    return moved;
}

} // namespace zorvane
