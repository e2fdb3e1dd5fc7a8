#pragma once

#include "compare/DiffText.h"
#include "compare/LineKey.h"
#include "compare/SequenceDiff.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zorvane {

// Numbers the lines of two texts by their text as the options see it: equal lines get the same
// symbol, of either text; symbols count up from 0 in order of first appearance. When
// breakMatters, a last line lacking its line break differs from the same text with one (as
// diff and patch see them). Unit: char8_t or char16_t, as in BasicTextLines.
template <typename Unit> class LineSymbols
{
  public:
    using View = std::basic_string_view<Unit>;

    LineSymbols(const std::array<const DiffText<Unit>*, 2>& texts, const AlignOptions& options,
                bool breakMatters);

    SymbolSequences sequences() const
    {
        return {{std::span<const uint32_t>(m_symbols[0]), std::span<const uint32_t>(m_symbols[1])},
                uint32_t(m_representatives.size())};
    }
    std::span<const uint32_t> symbols(int side) const { return m_symbols[size_t(side)]; }
    // The text of a line with the symbol.
    View text(uint32_t symbol) const;

  private:
    uint32_t symbolOf(int side, qsizetype line, uint64_t hash);
    bool sameLine(uint64_t representative, int side, qsizetype line) const;
    void grow();

    std::array<const DiffText<Unit>*, 2> m_texts;
    LineKey<Unit> m_key;
    bool m_breakMatters;
    std::array<std::vector<uint32_t>, 2> m_symbols;
    // Per symbol: its first line, as side << 63 | line.
    std::vector<uint64_t> m_representatives;
    // Open addressing: hash's upper 32 bits << 32 | symbol + 1; 0 empty. Only while numbering.
    std::vector<uint64_t> m_slots;
};

extern template class LineSymbols<char8_t>;
extern template class LineSymbols<char16_t>;

} // namespace zorvane
