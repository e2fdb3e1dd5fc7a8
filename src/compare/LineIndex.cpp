#include "compare/LineIndex.h"

#include "compare/ByteWords.h"
#include "compare/EngineTuning.h"
#include "compare/HashBits.h"
#include "compare/LineTextTable.h"
#include "compare/ParallelTasks.h"
#include "compare/SimdUnits.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <limits>

#include <sys/random.h>

namespace zorvane {

namespace {

// Where two similar texts part, the next pair of equal lines is sought kLookAhead lines ahead on
// each side; after kPatience partings in a row only at every kRetryEvery-th line. Short lines
// (kShortPairedLength) recur all over texts with nothing else in common: a single pair of them does
// not end a run of partings, and a short line's twin ahead counts only when the lines after both
// agree too. Paired lines of the other side up to kLookedUpPairedLength are looked up in a side's
// table of left-over lines; longer ones are not.
using tuning::kLookAhead;
using tuning::kLookedUpPairedLength;
using tuning::kPatience;
using tuning::kRetryEvery;
using tuning::kShortPairedLength;

// A random number drawn from the kernel; should it give none, the clock stands in.
uint64_t processSeed()
{
    uint64_t seed = 0;
    if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != ssize_t(sizeof seed))
        seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return seed;
}

// A filter of line sketches, sixteen bits a line: a sketch not added passes in about one case
// in sixteen.
HashBits sketchBits(qsizetype lines)
{
    return HashBits(uint64_t(16 * lines + 64));
}

} // namespace

template <typename Unit>
LineIndex<Unit>::LineIndex(View text1, View text2) : m_lines{Lines({}), Lines({})}
{
    // Each side's lines are found on a thread of its own; lines are hashed only where a table
    // needs them (see settleLeftOver).
    const bool inParallel = worthTwoThreads(qsizetype(text1.size() + text2.size()));
    runBoth(
        inParallel, [&] { m_lines[0] = Lines(text1); }, [&] { m_lines[1] = Lines(text2); });
    pairInOrder(m_leftOver);
    runBoth(
        inParallel, [&] { settleLeftOver(0, m_leftOver[0]); },
        [&] { settleLeftOver(1, m_leftOver[1]); });
}

template <typename Unit> bool LineIndex<Unit>::sameLine(qsizetype line0, qsizetype line1) const
{
    return m_lines[0].lineText(line0) == m_lines[1].lineText(line1);
}

// Walks both sides in order: equal lines are paired (each is a line of the other side), and
// where they part, the nearest line ahead on one side equal to the other side's current line
// restores the pairing; the lines stepped over are left over, as are both current lines when
// none is near. Where the texts agree byte for byte, line breaks included, the stretch they
// agree on is found sixteen bytes at a time and its lines paired by their starts alone.
template <typename Unit>
void LineIndex<Unit>::pairInOrder(std::array<IndexArray, 2>& leftOver) const
{
    const std::array<qsizetype, 2> counts{m_lines[0].count(), m_lines[1].count()};
    for (int side = 0; side < 2; ++side)
        leftOver[side].reserve(size_t(counts[side]), counts[side]);
    std::array<qsizetype, 2> at{0, 0};
    auto leave = [&](int side, qsizetype count) {
        for (; count > 0; --count)
            leftOver[side].push_back(at[side]++);
    };
    // Whether line k of side `ahead` equals line j of the other side.
    auto same = [&](int ahead, qsizetype k, qsizetype j) {
        return ahead == 0 ? sameLine(k, j) : sameLine(j, k);
    };
    // The distance ahead on side `ahead` of a line equal to the other side's current line (and,
    // for a short line, followed by a line equal to the other side's next one); 0 when there is
    // none within reach.
    auto distanceTo = [&](int ahead) {
        const int other = 1 - ahead;
        const bool confirm = m_lines[other].lengthWithBreak(at[other]) <= kShortPairedLength;
        const qsizetype end = std::min(counts[ahead], at[ahead] + kLookAhead + 1);
        for (qsizetype k = at[ahead] + 1; k < end; ++k) {
            if (same(ahead, k, at[other]) &&
                (!confirm || (k + 1 < counts[ahead] && at[other] + 1 < counts[other] &&
                              same(ahead, k + 1, at[other] + 1))))
                return k - at[ahead];
        }
        return qsizetype(0);
    };
    const std::array<View, 2> texts{m_lines[0].text(), m_lines[1].text()};
    // Pairs the lines from the current ones on as long as the texts agree; how many.
    auto pairEqualBytes = [&] {
        // Lines of different lengths, breaks included, are never paired here: the first line's
        // break would have to stand at the same place on both sides. Testing that from where
        // lines start spares reading the texts where they part.
        if (m_lines[0].lengthWithBreak(at[0]) != m_lines[1].lengthWithBreak(at[1]))
            return qsizetype(0);
        const qsizetype from0 = m_lines[0].lineStart(at[0]);
        const qsizetype from1 = m_lines[1].lineStart(at[1]);
        const qsizetype common = commonLength(
            texts[0].data() + from0, texts[1].data() + from1,
            std::min(qsizetype(texts[0].size()) - from0, qsizetype(texts[1].size()) - from1));
        // A line is paired when the next one starts within the stretch: its break agrees too,
        // and the next line starts at the same distance on the other side.
        qsizetype paired = 0;
        while (at[0] + 1 < counts[0] && at[1] + 1 < counts[1] &&
               m_lines[0].lineStart(at[0] + 1) - from0 <= common) {
            ++at[0];
            ++at[1];
            ++paired;
        }
        return paired;
    };
    qsizetype partings = 0;
    // Pairing the current lines (or the run of `paired` lines before them) ends a run of
    // partings, unless it is one short line.
    auto endsPartings = [&](qsizetype paired) {
        return paired > 1 || m_lines[0].lengthWithBreak(at[0] - 1) > kShortPairedLength;
    };
    while (at[0] < counts[0] && at[1] < counts[1]) {
        if (const qsizetype paired = pairEqualBytes(); paired > 0) {
            if (endsPartings(paired))
                partings = 0;
            continue;
        }
        if (sameLine(at[0], at[1])) {
            ++at[0];
            ++at[1];
            if (endsPartings(1))
                partings = 0;
            continue;
        }
        if (partings < kPatience || partings % kRetryEvery == 0) {
            const qsizetype ahead0 = distanceTo(0);
            const qsizetype ahead1 = distanceTo(1);
            if (ahead0 != 0 && (ahead1 == 0 || ahead0 <= ahead1)) {
                leave(0, ahead0);
                continue;
            }
            if (ahead1 != 0) {
                leave(1, ahead1);
                continue;
            }
        }
        leave(0, 1);
        leave(1, 1);
        ++partings;
    }
    leave(0, counts[0] - at[0]);
    leave(1, counts[1] - at[1]);
}

// Calls visit(line, text) for each line of the other side that a side's left-over lines are
// looked up with: its left-over lines and its short paired lines (a long paired line there has
// its twin here), in order, while visit returns true.
template <typename Unit>
template <typename Visit>
void LineIndex<Unit>::forEachLookedUp(int side, Visit visit) const
{
    const Lines& other = m_lines[1 - side];
    const IndexArray& otherLeftOver = m_leftOver[1 - side];
    size_t nextLeftOver = 0; // the other side's next left-over line
    for (qsizetype line = 0; line < other.count(); ++line) {
        if (nextLeftOver < otherLeftOver.size() && otherLeftOver[nextLeftOver] == line)
            ++nextLeftOver;
        else if (other.lengthWithBreak(line) > kLookedUpPairedLength)
            continue;
        if (!visit(line, other.lineText(line)))
            return;
    }
}

// Settles one side's left-over lines: their texts go into a table, each with its first line, and
// the lines of the other side looked up (see forEachLookedUp) are sought there; a text found is a
// line of the other side. A line of the other side is hashed only when its sketch is among the
// left-over lines' ones. Where most lines are left over (texts with little in common), most
// texts would be hashed and stored for nothing, and the sketches come first (see
// settleBySketches).
template <typename Unit> void LineIndex<Unit>::settleLeftOver(int side, const IndexArray& leftOver)
{
    const Lines& own = m_lines[side];
    m_firstLine[side].assign(size_t(own.count()), own.count(), kLineOfOtherSide);
    const auto count = qsizetype(leftOver.size());
    if (count == 0)
        return;
    if (2 * count > own.count()) {
        settleBySketches(side, leftOver);
        return;
    }
    LineTextTable table(count, own.count());
    IndexArray entries;
    entries.reserve(size_t(count), count);
    HashBits sketches = sketchBits(count);
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype line = leftOver[size_t(k)];
        sketches.insert(sketch(own.lineText(line)));
        entries.push_back(enter(table, side, line, hashLine(own.lineText(line))));
    }
    qsizetype unseen = table.size();
    forEachLookedUp(side, [&](qsizetype, View text) {
        if (sketches.mayHold(sketch(text))) {
            const qsizetype entry = find(table, side, hashLine(text), text);
            if (entry != LineTextTable::kAbsent && table.markFound(entry))
                --unseen;
        }
        return unseen > 0;
    });
    noteFirstLines(side, leftOver, entries, table);
}

// As settleLeftOver, the sketches first: every left-over line's sketch is set in a bitset, and
// the other side's lines are tested against it. Only the lines whose sketch is shared (with
// another left-over line here, or with a line of the other side tested) can have a twin, so
// only they are hashed and put in the table. Texts with nothing in common cost a sketch a line.
// Empty lines (a tenth of a source file) are left out on both sides: each stands for itself, as
// the empty text is settled apart from the others (see LineCompare).
template <typename Unit>
void LineIndex<Unit>::settleBySketches(int side, const IndexArray& leftOver)
{
    const Lines& own = m_lines[side];
    const Lines& other = m_lines[1 - side];
    const auto count = qsizetype(leftOver.size());
    HashBits seen = sketchBits(count);
    HashBits shared = sketchBits(count); // sketches seen twice here, or on both sides
    // Each left-over line's bit (past 2^32 bits, at over 268 million lines, a bit cut short only
    // leaves a twin to the search), kNoBit for an empty line.
    constexpr uint32_t kNoBit = std::numeric_limits<uint32_t>::max();
    LargeVector<uint32_t> bitOf(leftOver.size());
    for (qsizetype k = 0; k < count; ++k) {
        const View text = own.lineText(leftOver[size_t(k)]);
        if (text.empty()) {
            bitOf[size_t(k)] = kNoBit;
            continue;
        }
        const uint64_t bit = seen.bitOf(sketch(text));
        bitOf[size_t(k)] = uint32_t(std::min<uint64_t>(bit, kNoBit - 1));
        if (seen.has(bit))
            shared.add(bit);
        seen.add(bit);
    }
    auto isShared = [&](qsizetype k) {
        return bitOf[size_t(k)] != kNoBit && shared.has(bitOf[size_t(k)]);
    };
    // The other side's lines that may have a twin here.
    struct Passed
    {
        qsizetype line;
        uint32_t hash;
    };
    LargeVector<Passed> passed;
    forEachLookedUp(side, [&](qsizetype line, View text) {
        if (text.empty())
            return true;
        const uint64_t bit = seen.bitOf(sketch(text));
        if (seen.has(bit)) {
            shared.add(bit);
            passed.push_back({line, 0});
        }
        return true;
    });
    hashEach(
        1 - side, passed.size(), [&](size_t i) -> qsizetype { return passed[i].line; },
        [&](size_t i, uint32_t hash) { passed[i].hash = hash; });
    LargeVector<qsizetype> tabled; // the left-over lines (k) whose sketch is shared
    for (qsizetype k = 0; k < count; ++k) {
        if (isShared(k))
            tabled.push_back(k);
    }
    LineTextTable table(qsizetype(tabled.size()), own.count());
    IndexArray entries;
    entries.assign(size_t(count), count, LineTextTable::kAbsent);
    hashEach(
        side, tabled.size(), [&](size_t i) { return leftOver[size_t(tabled[i])]; },
        [&](size_t i, uint32_t hash) {
            entries.set(size_t(tabled[i]), enter(table, side, leftOver[size_t(tabled[i])], hash));
        });
    qsizetype unseen = table.size();
    for (size_t i = 0; i < passed.size() && unseen > 0; ++i) {
        const qsizetype entry = find(table, side, passed[i].hash, other.lineText(passed[i].line));
        if (entry != LineTextTable::kAbsent && table.markFound(entry))
            --unseen;
    }
    noteFirstLines(side, leftOver, entries, table);
}

// Calls visit(i, hash) with the hash of the text of line lineAt(i) of a side, for each i below
// count, in order. The lines may lie scattered over a text larger than the caches; the texts of
// the lines a few places ahead are asked for early, so that their misses overlap instead of
// coming one after another.
template <typename Unit>
template <typename LineAt, typename Visit>
void LineIndex<Unit>::hashEach(int side, size_t count, LineAt lineAt, Visit visit) const
{
    constexpr size_t kAhead = 8;
    const Lines& lines = m_lines[side];
    auto fetch = [&](size_t i) { fetchLine(lines.lineText(lineAt(i))); };
    for (size_t i = 0; i < std::min(count, kAhead); ++i)
        fetch(i);
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count)
            fetch(i + kAhead);
        visit(i, hashLine(lines.lineText(lineAt(i))));
    }
}

// The entry of the text of a line of the given side in a table of that side's lines, added when
// new.
template <typename Unit>
qsizetype LineIndex<Unit>::enter(LineTextTable& table, int side, qsizetype line,
                                 uint32_t hash) const
{
    const View text = m_lines[side].lineText(line);
    return table.findOrAdd(hash, line,
                           [&](qsizetype first) { return m_lines[side].lineText(first) == text; });
}

// The entry holding the text (of the given hash) in a table of the given side's lines, or
// LineTextTable::kAbsent.
template <typename Unit>
qsizetype LineIndex<Unit>::find(const LineTextTable& table, int side, uint32_t hash,
                                View text) const
{
    return table.find(hash, [&](qsizetype first) { return m_lines[side].lineText(first) == text; });
}

// Notes, for each left-over line whose text was not found on the other side, the first line on
// its side with that text: its table entry's, or itself when it has none (a text of its own).
template <typename Unit>
void LineIndex<Unit>::noteFirstLines(int side, const IndexArray& leftOver,
                                     const IndexArray& entries, const LineTextTable& table)
{
    for (size_t k = 0; k < leftOver.size(); ++k) {
        const qsizetype line = leftOver[k];
        const qsizetype entry = entries[k];
        if (entry == LineTextTable::kAbsent)
            m_firstLine[side].set(size_t(line), line);
        else if (!table.isFound(entry))
            m_firstLine[side].set(size_t(line), table.firstLine(entry));
    }
}

// A cheap mix of a line's length and its first and last eight bytes (fewer when it is shorter),
// read without a pass over the line: lines of different sketches differ.
template <typename Unit> uint64_t LineIndex<Unit>::sketch(View line)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const size_t size = line.size() * sizeof(Unit);
    uint64_t a = 0;
    uint64_t b = 0;
    if (size >= 8) {
        a = loadWord64(bytes);
        b = loadWord64(bytes + size - 8);
    } else if (size >= 4) {
        a = loadWord32(bytes);
        b = loadWord32(bytes + size - 4);
    } else if (size > 0) {
        a = uint64_t(bytes[0]) << 16 | uint64_t(bytes[size / 2]) << 8 | bytes[size - 1];
    }
    return foldProduct(a ^ size * 0x9E3779B97F4A7C15ull, b ^ 0xD6E8FEB86659FD93ull);
}

template <typename Unit> uint32_t LineIndex<Unit>::hashLine(View line)
{
    // Sixteen bytes per step folded through a 128-bit product, the result folded to 32 bits
    // (lines of equal hash are told apart by their texts; a table of over 2^32 slots, for texts
    // of billions of lines, would still work, only slower). The secret comes from a random seed
    // drawn once for the process, so no input can be made to crowd one slot.
    static const uint64_t secret =
        foldProduct(processSeed() ^ 0xA0761D6478BD642Full, 0xE7037ED1A0B428DBull) | 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    size_t left = line.size() * sizeof(Unit);
    uint64_t state = secret ^ left;
    for (; left > 16; left -= 16, bytes += 16)
        state = foldProduct(loadWord64(bytes) ^ secret, loadWord64(bytes + 8) ^ state);
    // The last one to sixteen bytes, read as two possibly overlapping words.
    uint64_t a = 0;
    uint64_t b = 0;
    if (left >= 8) {
        a = loadWord64(bytes);
        b = loadWord64(bytes + left - 8);
    } else if (left > 0) {
        std::memcpy(&a, bytes, left);
    }
    const uint64_t hash = foldProduct(a ^ secret ^ left, b ^ state);
    return uint32_t(hash ^ hash >> 32);
}

template class LineIndex<char16_t>;
template class LineIndex<char8_t>;

} // namespace zorvane
