#include "compare/LineIndex.h"

#include "compare/ParallelTasks.h"

#include <QHashFunctions>

#include <bit>
#include <cstring>

namespace zorvane {

namespace {

constexpr qsizetype kEmptySlot = -1;

uint64_t load64(const unsigned char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Both halves of the 128-bit product, folded together.
uint64_t fold(uint64_t a, uint64_t b)
{
    __extension__ using Wide = unsigned __int128;
    const Wide product = Wide(a) * b;
    return uint64_t(product) ^ uint64_t(product >> 64);
}

} // namespace

template <typename Unit>
LineIndex<Unit>::LineIndex(View text1, View text2) : m_lines{Lines({}), Lines({})}
{
    // Each side's lines are found and hashed on a thread of its own; the table is filled after.
    std::array<LargeVector<uint32_t>, 2> hashes;
    auto prepare = [&](int side, View text) {
        m_lines[side] = Lines(text);
        hashes[side].resize(size_t(m_lines[side].count()));
        for (qsizetype i = 0; i < m_lines[side].count(); ++i)
            hashes[side][size_t(i)] = hashLine(m_lines[side].lineText(i));
    };
    runBoth(
        worthTwoThreads(qsizetype(text1.size() + text2.size())), [&] { prepare(0, text1); },
        [&] { prepare(1, text2); });
    // Room for the larger side at most two thirds full; the table grows if more texts come.
    const auto larger = size_t(std::max(m_lines[0].count(), m_lines[1].count()));
    m_entryLimit = m_lines[0].count() + m_lines[1].count();
    m_slots.assign(std::bit_ceil(larger + larger / 2 + 2), m_entryLimit, kEmptySlot);
    m_mask = m_slots.size() - 1;
    // Only what is used is touched, so room for every line costs nothing and spares a copy.
    m_entryHash.reserve(size_t(m_entryLimit));
    for (IndexArray& first : m_firstLine)
        first.reserve(size_t(m_entryLimit), qsizetype(larger));
    addSide(0, hashes[0]);
    addSide(1, hashes[1]);
}

template <typename Unit>
void LineIndex<Unit>::addSide(int side, const LargeVector<uint32_t>& hashes)
{
    const Lines& own = m_lines[side];
    m_entryOfLine[side].assign(size_t(own.count()), m_entryLimit, kEmptySlot);
    auto settle = [&](qsizetype line, qsizetype entry) {
        if (m_firstLine[side][size_t(entry)] < 0)
            m_firstLine[side].set(size_t(entry), line);
        m_entryOfLine[side].set(size_t(line), entry);
    };
    if (side == 0) {
        // Every line is looked up; the slot of a line some lines ahead is fetched meanwhile.
        constexpr qsizetype kAhead = 8;
        for (qsizetype i = 0; i < own.count(); ++i) {
            if (i + kAhead < own.count())
                __builtin_prefetch(m_slots.address(hashes[size_t(i + kAhead)] & m_mask));
            settle(i, findOrAdd(side, i, hashes[size_t(i)]));
        }
        return;
    }
    // The other side's line expected next: the successor of the last line matched there, whose
    // hash is compared before its text.
    const Lines& other = m_lines[1 - side];
    qsizetype expected = 0;
    for (qsizetype i = 0; i < own.count(); ++i) {
        const View line = own.lineText(i);
        const uint32_t hash = hashes[size_t(i)];
        qsizetype entry;
        if (expected < other.count() && m_entryHash[size_t(entryOf(1 - side, expected))] == hash &&
            other.lineText(expected) == line) {
            entry = entryOf(1 - side, expected);
            ++expected;
        } else {
            entry = findOrAdd(side, i, hash);
            const qsizetype twin = m_firstLine[1 - side][size_t(entry)];
            expected = twin >= 0 ? twin + 1 : expected + 1;
        }
        settle(i, entry);
    }
}

template <typename Unit>
qsizetype LineIndex<Unit>::findOrAdd(int side, qsizetype line, uint32_t hash)
{
    const View text = m_lines[side].lineText(line);
    for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
        const qsizetype entry = m_slots[i];
        if (entry == kEmptySlot) {
            m_slots.set(i, qsizetype(m_entryHash.size()));
            return addEntry(hash);
        }
        if (m_entryHash[size_t(entry)] != hash)
            continue;
        const int known = m_firstLine[0][size_t(entry)] >= 0 ? 0 : 1;
        if (m_lines[known].lineText(m_firstLine[known][size_t(entry)]) == text)
            return entry;
    }
}

template <typename Unit> qsizetype LineIndex<Unit>::addEntry(uint32_t hash)
{
    m_entryHash.push_back(hash);
    m_firstLine[0].push_back(-1);
    m_firstLine[1].push_back(-1);
    if (m_entryHash.size() * 3 > m_slots.size() * 2)
        grow();
    return qsizetype(m_entryHash.size()) - 1;
}

template <typename Unit> void LineIndex<Unit>::grow()
{
    m_slots.assign(m_slots.size() * 2, m_entryLimit, kEmptySlot);
    m_mask = m_slots.size() - 1;
    for (size_t entry = 0; entry < m_entryHash.size(); ++entry) {
        size_t i = m_entryHash[entry] & m_mask;
        while (m_slots[i] != kEmptySlot)
            i = (i + 1) & m_mask;
        m_slots.set(i, qsizetype(entry));
    }
}

template <typename Unit> uint32_t LineIndex<Unit>::hashLine(View line)
{
    // Sixteen bytes per step folded through a 128-bit product, the result folded to 32 bits
    // (lines of equal hash are told apart by their texts; a table of over 2^32 slots, for texts
    // of billions of lines, would still work, only slower). The secret comes from the
    // process-wide random seed, so no input can be made to crowd one slot.
    static const uint64_t secret =
        fold(uint64_t(QHashSeed::globalSeed()) ^ 0xA0761D6478BD642Full, 0xE7037ED1A0B428DBull) | 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    size_t left = line.size() * sizeof(Unit);
    uint64_t state = secret ^ left;
    for (; left > 16; left -= 16, bytes += 16)
        state = fold(load64(bytes) ^ secret, load64(bytes + 8) ^ state);
    // The last one to sixteen bytes, read as two possibly overlapping words.
    uint64_t a = 0;
    uint64_t b = 0;
    if (left >= 8) {
        a = load64(bytes);
        b = load64(bytes + left - 8);
    } else if (left > 0) {
        std::memcpy(&a, bytes, left);
    }
    const uint64_t hash = fold(a ^ secret ^ left, b ^ state);
    return uint32_t(hash ^ hash >> 32);
}

template class LineIndex<char16_t>;
template class LineIndex<char8_t>;

} // namespace zorvane
