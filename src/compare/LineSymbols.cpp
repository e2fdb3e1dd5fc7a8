/*
 * Gives each distinct line of two texts a small number by way of a hash table that lives only
 * during construction. The constructor hashes the lines of text 0, then those of text 1, and
 * symbolOf either finds an equal earlier line or hands out the next number. What remains
 * afterwards is the symbols per line and, per symbol, the place of its first line, from which
 * text() reads.
 */
#include "compare/LineSymbols.h"

#include <bit>

namespace zorvane {

namespace {

constexpr int kSideShift = 63;
constexpr uint64_t kLineMask = (uint64_t(1) << kSideShift) - 1;
// Mixed into the hash of a last line lacking its break, when that matters.
constexpr uint64_t kNoBreakHash = 0x5851F42D4C957F2Dull;

} // namespace

template <typename Unit>
LineSymbols<Unit>::LineSymbols(const std::array<const DiffText<Unit>*, 2>& texts,
                               const AlignOptions& options, bool breakMatters)
    : m_texts(texts), m_key(options), m_breakMatters(breakMatters)
{
    // With 5 and 4 lines, 18 is rounded up to 32 slots; the power of two lets a mask replace the
    // modulo.
    const qsizetype lines = texts[0]->count() + texts[1]->count();
    // Room for every line to be a symbol of its own at half load, so that the table never grows
    // (growing holds two tables at once); it goes once every line has its symbol.
    m_slots.assign(std::bit_ceil(size_t(std::max<qsizetype>(2 * lines, 16))), 0);
    for (int side = 0; side < 2; ++side) {
        const DiffText<Unit>& text = *texts[size_t(side)];
        std::vector<uint32_t>& symbols = m_symbols[size_t(side)];
        symbols.resize(size_t(text.count()));
        for (qsizetype line = 0; line < text.count(); ++line) {
            uint64_t hash = m_key.hash(text.text(line));
            // This only keeps the two kinds of line apart in the table; sameLine makes the actual
            // distinction, so both have to test the same condition.
            if (m_breakMatters && text.lacksBreak(line))
                hash ^= kNoBreakHash;
            symbols[size_t(line)] = symbolOf(side, line, hash);
        }
    }
    // Swapping with an empty vector releases the memory, which clear() need not do. symbolOf
    // cannot be called from here on.
    std::vector<uint64_t>().swap(m_slots);
}

template <typename Unit>
typename LineSymbols<Unit>::View LineSymbols<Unit>::text(uint32_t symbol) const
{
    const uint64_t representative = m_representatives[symbol];
    return m_texts[representative >> kSideShift]->text(qsizetype(representative & kLineMask));
}

template <typename Unit>
bool LineSymbols<Unit>::sameLine(uint64_t representative, int side, qsizetype line) const
{
    const DiffText<Unit>& other = *m_texts[representative >> kSideShift];
    const auto otherLine = qsizetype(representative & kLineMask);
    const DiffText<Unit>& text = *m_texts[size_t(side)];
    if (m_breakMatters && other.lacksBreak(otherLine) != text.lacksBreak(line))
        return false;
    return m_key.equal(other.text(otherLine), text.text(line));
}

template <typename Unit>
uint32_t LineSymbols<Unit>::symbolOf(int side, qsizetype line, uint64_t hash)
{
    const auto high = uint32_t(hash >> 32);
    const size_t mask = m_slots.size() - 1;
    // The probe ends because at least half of the slots stay empty.
    for (size_t at = high & mask;; at = (at + 1) & mask) {
        const uint64_t slot = m_slots[at];
        if (slot == 0) {
            const auto symbol = uint32_t(m_representatives.size());
            m_representatives.push_back(uint64_t(side) << kSideShift | uint64_t(line));
            m_slots[at] = uint64_t(high) << 32 | (symbol + 1);
            if (m_representatives.size() * 2 > m_slots.size())
                grow();
            return symbol;
        }
        // Different lines can share these 32 bits, so a match still needs the texts compared.
        if (uint32_t(slot >> 32) == high) {
            const auto symbol = uint32_t(slot) - 1;
            if (sameLine(m_representatives[symbol], side, line))
                return symbol;
        }
    }
}

template <typename Unit> void LineSymbols<Unit>::grow()
{
    std::vector<uint64_t> slots(m_slots.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (const uint64_t slot : m_slots) {
        if (slot == 0)
            continue;
        // The entries are already distinct, and the stored hash bits give the starting slot, so no
        // text is read again.
        size_t at = size_t(slot >> 32) & mask;
        while (slots[at] != 0)
            at = (at + 1) & mask;
        slots[at] = slot;
    }
    m_slots = std::move(slots);
}

template class LineSymbols<char8_t>;
template class LineSymbols<char16_t>;

} // namespace zorvane
