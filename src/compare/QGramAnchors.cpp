#include "compare/QGramAnchors.h"

#include "compare/EngineTuning.h"

#include "compare/ParallelTasks.h"
#include "compare/QGramKeys.h"
#include "compare/QGrams.h"
#include "compare/SimdUnits.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace zorvane {

namespace {

// An anchor shared by more patterns than kMaxSharing costs each place where it turns up that many
// checks. The work a scan's checks may cost: kOwnWorkFactor times each pattern's length and
// kWorkSlack for each, and beyond that, for patterns whose anchors recur, a pool of
// kTextWorkFactor times the text's length, first come first served.
using tuning::kCheckCost;
using tuning::kMaxSharing;
using tuning::kOwnWorkFactor;
using tuning::kSpreadRounds;
using tuning::kTextWorkFactor;
using tuning::kWorkSlack;
// What each pattern's checks have cost is kept in 16 bits, in steps of this many units; a pattern's
// own allowance stops at what those bits hold.
constexpr qsizetype kSpentStep = 16;
// Up to kFewAnchors anchors of a length, a filter of the keys of their first and last four units
// is the first test for that length; up to that many anchors in all, one of their first eight
// units comes before it. From kManyPatterns patterns on, anchors are placed and tables built on
// two threads.
using tuning::kFewAnchors;
using tuning::kManyPatterns;
// Patterns with no kept q-gram are sought at sampled places when they are at least this long
// (so that eight offsets in a row each start a q-gram of 12 units) and more than kFewUnlucky: a
// few are cheaper sought by the caller than a test at every sampled place.
constexpr qsizetype kLeastSampledLength = QGrams::kSampledLength + QGrams::kSampleEvery - 1;
using tuning::kFewUnlucky;

// The length of the common end of the count units before a and before b.
template <typename Unit> qsizetype commonEndLength(const Unit* a, const Unit* b, qsizetype count)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    constexpr qsizetype kUnits = 16 / sizeof(Unit);
    for (; i + kUnits <= count; i += kUnits) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a - i - kUnits));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b - i - kUnits));
        const auto equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)));
        if (equal != 0xFFFF)
            return i + std::countl_one(equal << 16) / qsizetype(sizeof(Unit));
    }
#endif
    while (i < count && a[-i - 1] == b[-i - 1])
        ++i;
    return i;
}

int shiftFor(uint64_t tableSize)
{
    return 64 - std::countr_zero(tableSize);
}

// The bit of a pair of keys (of a q-gram's first and last four units, or of its first eight) in a
// filter of 2^(32 - shift) bits.
uint32_t endKeysBit(uint16_t firstKey, uint16_t lastKey, int shift)
{
    return ((uint32_t(firstKey) << 16 | lastKey) * 0x9E3779B1u) >> shift;
}

// The bit of a q-gram's first eight units (Quarters 2) or twelve (3), from the keys of their
// quarters at keys[0], keys[4] and keys[8], in a filter of 2^(32 - shift) bits.
template <int Quarters> uint32_t firstKeysBit(const uint16_t* keys, int shift)
{
    if constexpr (Quarters == 2)
        return endKeysBit(keys[0], keys[4], shift);
    else
        return ((uint32_t(keys[0]) << 16 | keys[4]) ^ uint32_t(keys[8]) << 8) * 0x9E3779B1u >>
               shift;
}

// Of the kept positions, those whose first eight or twelve units (see firstKeysBit) are among the
// given bits of a filter of 2^(32 - shift) bits, in order; their number.
template <int Quarters>
qsizetype passFirstKeys(const uint16_t* keys, uint16_t* kept, qsizetype keptCount,
                        const uint64_t* firstKeys, int shift)
{
    qsizetype passedCount = 0;
    for (qsizetype k = 0; k < keptCount; ++k) {
        const qsizetype j = kept[k];
        const uint32_t bit = firstKeysBit<Quarters>(keys + j, shift);
        kept[passedCount] = uint16_t(j);
        passedCount += qsizetype(firstKeys[bit >> 6] >> (bit & 63) & 1);
    }
    return passedCount;
}

// Of the kept positions, those before end whose q-gram of the given length has the pair of keys
// of its first and last four units among the given bits (all when there are none), in order;
// their number.
qsizetype passLastKeys(const uint16_t* keys, const uint16_t* kept, qsizetype keptCount,
                       qsizetype end, qsizetype length, const uint64_t* lastKeys, int shift,
                       uint16_t* passed)
{
    qsizetype passedCount = 0;
    const uint16_t* const lastQuarter = keys + length - 4;
    if (lastKeys == nullptr) {
        for (qsizetype k = 0; k < keptCount; ++k) {
            passed[passedCount] = kept[k];
            passedCount += kept[k] < end;
        }
        return passedCount;
    }
    for (qsizetype k = 0; k < keptCount; ++k) {
        const qsizetype j = kept[k];
        const uint32_t bit = endKeysBit(keys[j], lastQuarter[j], shift);
        passed[passedCount] = j;
        passedCount += qsizetype(j < end) & qsizetype(lastKeys[bit >> 6] >> (bit & 63));
    }
    return passedCount;
}

} // namespace

template <typename Unit>
QGramAnchors<Unit>::QGramAnchors(size_t count, const std::function<Pattern(size_t)>& patternAt,
                                 std::array<View, 2> texts)
    : m_texts(texts)
{
    m_patterns.resize(count);
    Hashes hashes(count);
    // Each pattern's anchor is placed on its own, the two halves of many on two threads.
    auto place = [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            const Pattern pattern = patternAt(k);
            PatternInfo& p = m_patterns[k];
            const qsizetype start = pattern.text.data() - texts[pattern.ownText].data();
            p = {uint32_t(start),
                 uint32_t(pattern.text.size()),
                 0,
                 uint8_t(start >> 32),
                 0,
                 pattern.soughtIn,
                 pattern.ownText};
            if (pattern.soughtIn == 0 ||
                pattern.text.size() > std::numeric_limits<uint32_t>::max() ||
                start >= qsizetype(1) << 40)
                p.window = kUnanchored;
            else if (!placeAnchor(p, hashes[k], p.length) && p.length >= kLeastSampledLength)
                p.window = kSampled;
        }
    };
    const size_t half = count / 2;
    const bool many = count >= kManyPatterns;
    runBoth(
        many, [&] { place(0, half); }, [&] { place(half, count); });
    spreadCrowdedAnchors(hashes);
    sampleUnlucky();
    // The longest anchors' table on its own thread, the two others on this one.
    runBoth(
        many, [&] { buildTable(0, hashes, m_tables[0]); },
        [&] {
            for (uint8_t window = 1; window < QGrams::kLengthCount; ++window)
                buildTable(window, hashes, m_tables[window]);
        });
    // While there are few anchors, a filter of the keys of their first eight units is the first
    // test at a kept position; of their first twelve when none is shorter (texts written from a
    // few words share many more runs of eight units than of twelve).
    size_t anchors = 0;
    for (const Table& table : m_tables)
        anchors += table.entries.size();
    if (anchors < kFewAnchors) {
        const uint64_t bits = std::clamp<uint64_t>(std::bit_ceil(anchors * 64), 1 << 16, 1 << 22);
        m_firstKeys.assign(bits / 64, 0);
        m_firstKeysShift = 32 - std::countr_zero(bits);
        m_firstKeysQuarters = m_tables[QGrams::kLengthCount - 1].empty() ? 3 : 2;
        for (const PatternInfo& p : m_patterns) {
            if (!hasKeptAnchor(p))
                continue;
            // The keys of the anchor's quarters, as a scan has them at hand: the third only
            // where every anchor holds twelve units (one of eight may end its text).
            uint16_t keys[9] = {};
            for (int quarter = 0; quarter < m_firstKeysQuarters; ++quarter)
                keys[4 * quarter] = QGrams::Key(data(p) + p.offset + 4 * quarter);
            const uint32_t bit = m_firstKeysQuarters == 3 ? firstKeysBit<3>(keys, m_firstKeysShift)
                                                          : firstKeysBit<2>(keys, m_firstKeysShift);
            m_firstKeys[bit >> 6] |= uint64_t(1) << (bit & 63);
        }
    }
}

// Moves the pattern's anchor to its last kept q-gram of its length that starts before the given
// offset, else to the last one of the next shorter length; unanchored when there is none. Whether
// a place is kept does not depend on the length, so the places a longer length found unkept are
// not tested again: a pattern with no kept place costs one pass.
template <typename Unit>
bool QGramAnchors<Unit>::placeAnchor(PatternInfo& p, uint64_t& hash, qsizetype before) const
{
    // The keys are computed as a scan computes them, a chunk of places at a time from the top,
    // with as many more as the longest q-gram reaches.
    constexpr qsizetype kChunk = 64;
    uint16_t keys[kChunk + QGrams::kLongest];
    qsizetype unkeptBelow = 0; // the places from 0 up to here are known to be unkept
    for (; p.window != kUnanchored; ++p.window, before = p.length) {
        const qsizetype window = QGrams::kLengths[p.window];
        const qsizetype top = std::min(before, qsizetype(p.length) - window + 1) - 1;
        for (qsizetype high = top; high >= unkeptBelow; high -= kChunk) {
            const qsizetype low = std::max(unkeptBelow, high - kChunk + 1);
            computeKeys(data(p) + low, high + window - 3 - low, keys);
            for (qsizetype at = high; at >= low; --at) {
                if (QGrams::isKept(keys[at - low])) {
                    p.offset = uint32_t(at);
                    hash = QGrams::hash(keys + (at - low), window);
                    return true;
                }
            }
        }
        unkeptBelow = std::max(unkeptBelow, top + 1);
    }
    return false;
}

// Where many patterns share an anchor (shared beginnings, shared endings such as a message that
// recurs with different numbers), each of them moves to an earlier kept q-gram, half a q-gram
// back at least so as to leave the shared stretch; a few rounds, then the crowded ones are left
// to the caller. Sharing is counted in a small table of counters by hash, which may only count
// too many.
template <typename Unit> void QGramAnchors<Unit>::spreadCrowdedAnchors(Hashes& hashes)
{
    const size_t size = std::bit_ceil(std::max<size_t>(2 * m_patterns.size(), 64));
    const int shift = shiftFor(size);
    LargeVector<uint8_t> counts(size);
    auto count = [&](size_t k) -> uint8_t& {
        return counts[(hashes[k] ^ m_patterns[k].window) >> shift];
    };
    for (int round = 0; round <= kSpreadRounds; ++round) {
        std::fill(counts.begin(), counts.end(), 0);
        for (size_t k = 0; k < m_patterns.size(); ++k) {
            if (hasKeptAnchor(m_patterns[k]) && count(k) <= kMaxSharing)
                ++count(k);
        }
        bool moved = false;
        for (size_t k = 0; k < m_patterns.size(); ++k) {
            PatternInfo& p = m_patterns[k];
            if (!hasKeptAnchor(p) || count(k) <= kMaxSharing)
                continue;
            if (round == kSpreadRounds)
                p.window = kUnanchored;
            else
                placeAnchor(p, hashes[k], qsizetype(p.offset) - QGrams::kLengths[p.window] / 2 + 1);
            moved = true;
        }
        if (!moved)
            break;
    }
}

// Lists the q-grams of the patterns to be sought at sampled places, when there are more than a
// few; otherwise they are left to the caller. So are the patterns with a q-gram that more than a
// few others share (a run of one letter, a line that recurs with other numbers): each would cost
// a check at every sampled place where it turns up.
//
// Patterns anchored by a q-gram of the shortest length are sampled too, when there are enough to
// sample anyway: eight units recur all over texts written from the same words, where the sampled
// q-grams at a line's end are rare (unrelated-100k: 35,000 checks at such anchors, 2,400 at the
// same lines' sampled places). Where they are not sampled after all, they keep their anchor.
template <typename Unit> void QGramAnchors<Unit>::sampleUnlucky()
{
    constexpr uint8_t kShortestWindow = QGrams::kLengthCount - 1;
    size_t unlucky = 0;
    std::vector<size_t> shortAnchored;
    for (size_t k = 0; k < m_patterns.size(); ++k) {
        const PatternInfo& p = m_patterns[k];
        unlucky += p.window == kSampled;
        if (p.window == kShortestWindow && qsizetype(p.length) >= kLeastSampledLength)
            shortAnchored.push_back(k);
    }
    if (unlucky == 0)
        return;
    if (unlucky > kFewUnlucky) {
        for (const size_t k : shortAnchored)
            m_patterns[k].window = kSampled;
        unlucky += shortAnchored.size();
    }
    sampleChosen(unlucky);
    for (const size_t k : shortAnchored) {
        if (m_patterns[k].window != kSampled)
            m_patterns[k].window = kShortestWindow;
    }
}

// Lists the q-grams of the given number of patterns marked to be sought at sampled places, as
// sampleUnlucky says.
template <typename Unit> void QGramAnchors<Unit>::sampleChosen(size_t unlucky)
{
    LargeVector<typename Samples::Entry>& entries = m_samples.entries;
    auto leaveAll = [&] {
        for (PatternInfo& p : m_patterns) {
            if (p.window == kSampled)
                p.window = kUnanchored;
        }
        LargeVector<typename Samples::Entry>().swap(entries);
    };
    const bool fitsEntries =
        m_patterns.size() <= std::numeric_limits<uint32_t>::max() / size_t(QGrams::kSampleEvery);
    if (unlucky <= kFewUnlucky || !fitsEntries) {
        leaveAll();
        return;
    }
    entries.reserve(unlucky * QGrams::kSampleEvery);
    for (size_t k = 0; k < m_patterns.size(); ++k) {
        const PatternInfo& p = m_patterns[k];
        if (p.window != kSampled)
            continue;
        for (qsizetype step = 0; step < QGrams::kSampleEvery; ++step) {
            entries.push_back({QGrams::sampledHashAt(data(p) + sampledOffset(p, step)),
                               uint32_t(k * QGrams::kSampleEvery + size_t(step))});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.hash < b.hash; });
    auto patternOf = [](const typename Samples::Entry& e) {
        return e.patternAndStep / QGrams::kSampleEvery;
    };
    for (size_t from = 0; from < entries.size();) {
        size_t to = from + 1;
        while (to < entries.size() && entries[to].hash == entries[from].hash)
            ++to;
        if (to - from > kMaxSharing) {
            for (size_t e = from; e < to; ++e)
                m_patterns[patternOf(entries[e])].window = kUnanchored;
        }
        from = to;
    }
    std::erase_if(entries,
                  [&](const auto& e) { return m_patterns[patternOf(e)].window != kSampled; });
    if (entries.size() <= kFewUnlucky * QGrams::kSampleEvery) {
        leaveAll();
        return;
    }
    // About 256 bits a q-gram, for a bit set at one sampled place in about 250: a place that
    // passes costs a look-up in the q-grams' buckets, about one q-gram a bucket.
    m_samples.filter = HashBits(std::max<uint64_t>(entries.size() * 256, 4096));
    const uint64_t buckets = std::bit_ceil(std::max<uint64_t>(entries.size(), 2));
    m_samples.bucketShift = shiftFor(buckets);
    m_samples.bucketStart.assign(buckets + 1, 0);
    for (const auto& entry : entries) {
        m_samples.filter.insert(entry.hash);
        ++m_samples.bucketStart[(entry.hash >> m_samples.bucketShift) + 1];
    }
    for (size_t b = 1; b <= buckets; ++b)
        m_samples.bucketStart[b] += m_samples.bucketStart[b - 1];
}

template <typename Unit>
void QGramAnchors<Unit>::buildTable(uint8_t window, const Hashes& hashes, Table& table) const
{
    size_t anchors = 0;
    for (const PatternInfo& p : m_patterns)
        anchors += p.window == window;
    if (anchors == 0)
        return;
    // Sixteen filter bits and about one bucket per anchor.
    table.filter = HashBits(std::max<uint64_t>(anchors * 16, 512));
    table.testLastKeys = anchors < kFewAnchors;
    if (table.testLastKeys) {
        // About 64 bits an anchor, for a bit set in a few per cent of the pairs tested.
        const uint64_t bits = std::clamp<uint64_t>(std::bit_ceil(anchors * 64), 1 << 16, 1 << 22);
        table.lastKeys.assign(bits / 64, 0);
        table.lastKeysShift = 32 - std::countr_zero(bits);
    }
    const uint64_t buckets = std::bit_ceil(std::max<uint64_t>(anchors, 2));
    table.bucketShift = shiftFor(buckets);
    table.bucketStart.assign(buckets + 1, 0);
    for (size_t k = 0; k < m_patterns.size(); ++k) {
        const PatternInfo& p = m_patterns[k];
        if (p.window != window)
            continue;
        table.filter.insert(hashes[k]);
        if (table.testLastKeys) {
            const uint32_t bit =
                endKeysBit(QGrams::Key(data(p) + p.offset),
                           QGrams::Key(data(p) + p.offset + QGrams::kLengths[window] - 4),
                           table.lastKeysShift);
            table.lastKeys[bit >> 6] |= uint64_t(1) << (bit & 63);
        }
        ++table.bucketStart[(hashes[k] >> table.bucketShift) + 1];
    }
    for (size_t b = 1; b <= buckets; ++b)
        table.bucketStart[b] += table.bucketStart[b - 1];
    table.entries.resize(anchors);
    LargeVector<uint32_t> filled(table.bucketStart.begin(), table.bucketStart.end() - 1);
    for (size_t i = 0; i < m_patterns.size(); ++i) {
        const PatternInfo& p = m_patterns[i];
        if (p.window == window)
            table.entries[filled[hashes[i] >> table.bucketShift]++] = {uint32_t(hashes[i]),
                                                                       uint32_t(i)};
    }
}

// Checks the patterns whose anchor has this hash at their place around the given position.
template <typename Unit>
[[gnu::always_inline]] inline void QGramAnchors<Unit>::verify(const Table& table, uint64_t hash,
                                                              qsizetype position,
                                                              ScanState& state) const
{
    const uint64_t bucket = hash >> table.bucketShift;
    const uint32_t end = table.bucketStart[bucket + 1];
    for (uint32_t e = table.bucketStart[bucket]; e < end; ++e) {
        if (table.entries[e].hash == uint32_t(hash))
            check(table.entries[e].pattern, position, m_patterns[table.entries[e].pattern].offset,
                  state);
    }
}

// Compares one pattern with the text around its anchor's place: from the anchor to the end, then
// back to the start. Each check is charged to its pattern; one that has cost more than it may is
// given up. In its own text, with the shared-line test, a pattern is sought on past its first
// occurrence until one turns up in a shared line; the other occurrences are charged as checks.
template <typename Unit>
void QGramAnchors<Unit>::check(uint32_t k, qsizetype position, qsizetype offset,
                               ScanState& state) const
{
    const PatternInfo& p = m_patterns[k];
    qsizetype first = state.findings.first[k];
    auto setFirst = [&](qsizetype value) {
        first = value;
        state.findings.first.set(k, value);
    };
    const bool seekShared = !state.findings.shared.empty() && p.ownText == state.textNumber;
    const bool done =
        first != kNotFound && !(seekShared && first >= 0 && state.findings.shared[k] == Shared::No);
    const qsizetype start = position - offset;
    if (done || !(p.soughtIn >> state.textNumber & 1) || start < 0 ||
        start + p.length > qsizetype(state.text.size()))
        return;
    const Unit* const at = state.text.data() + start;
    const Unit* const own = data(p);
    if (at == own) {
        // The pattern's own line, which the other text does not have.
        if (first == kNotFound)
            setFirst(start);
        return;
    }
    const qsizetype tail = p.length - offset;
    qsizetype common = commonLength(at + offset, own + offset, tail);
    if (common == tail) {
        const qsizetype head = commonEndLength(at + offset, own + offset, offset);
        if (head == offset) {
            if (first == kNotFound)
                setFirst(start);
            if (!seekShared)
                return;
            if (state.scope.inSharedLine(start, p.length)) {
                state.findings.shared[k] = Shared::Yes;
                return;
            }
        }
        common += head;
    }
    if (!charge(k, common + kCheckCost, state))
        return;
    // Given up: neither its first occurrence (when none was found) nor whether it occurs in a
    // shared line is known.
    if (first == kNotFound)
        setFirst(kGaveUp);
    if (seekShared)
        state.findings.shared[k] = Shared::GaveUp;
}

// Charges a check to its pattern, beyond its own allowance to the pool; true when the pool is
// spent and the pattern is to be given up.
template <typename Unit>
bool QGramAnchors<Unit>::charge(uint32_t k, qsizetype cost, ScanState& state) const
{
    const PatternInfo& p = m_patterns[k];
    const qsizetype allowed =
        std::min(kOwnWorkFactor * qsizetype(p.length) + kWorkSlack, kSpentStep * 0xFFFF);
    const qsizetype spent = kSpentStep * state.spent[k];
    if (spent < allowed) {
        // Rounded up, so a pattern is never charged less than its checks cost.
        state.spent[k] = uint16_t((std::min(spent + cost, allowed) + kSpentStep - 1) / kSpentStep);
        return false;
    }
    state.pool -= cost;
    return state.pool < 0;
}

template <typename Unit> IndexArray QGramAnchors<Unit>::scan(View input, int textNumber) const
{
    return std::move(scan(input, textNumber, Scope{{{0, qsizetype(input.size())}}, {}}).first);
}

template <typename Unit>
typename QGramAnchors<Unit>::Findings QGramAnchors<Unit>::scan(View input, int textNumber,
                                                               const Scope& scope) const
{
    const auto size = qsizetype(input.size());
    const std::vector<Stretch>& stretches = scope.stretches;
    qsizetype scanned = 0;
    for (const Stretch& stretch : stretches)
        scanned += stretch.to - stretch.from;
    ScanState state{input,
                    textNumber,
                    scope,
                    {},
                    LargeVector<uint16_t>(m_patterns.size(), 0),
                    kTextWorkFactor * scanned};
    state.findings.first.assign(m_patterns.size(), size, kNotFound);
    if (scope.inSharedLine)
        state.findings.shared.assign(m_patterns.size(), Shared::No);
    qsizetype sought = 0;
    for (const PatternInfo& p : m_patterns)
        sought += p.window != kUnanchored && (p.soughtIn >> textNumber & 1);
    if (sought == 0 || size < QGrams::kShortest)
        return std::move(state.findings);
    for (const Stretch& stretch : stretches)
        scanStretch(stretch, state);
    return std::move(state.findings);
}

template <typename Unit>
void QGramAnchors<Unit>::scanStretch(Stretch stretch, ScanState& state) const
{
    const auto size = qsizetype(state.text.size());
    const Unit* const text = state.text.data();
    const qsizetype keptEnd = std::min(stretch.to, size - QGrams::kShortest + 1);
    const qsizetype keyEnd = size - 3; // keys exist for positions before this
    // A block at a time: the keys of its positions (and as far beyond as the longest q-gram
    // reaches), eight at a time; the kept positions, by masks of eight; then for each length of
    // anchors, without branches: a first test on the key of the q-gram's last four units, the
    // hash and a filter test; then the few hits in the table. Blocks of a thousand places keep the
    // keys computed twice (those a long q-gram reaches past a block) and each block's steps over
    // the lengths few, while what a block holds stays in the first-level cache.
    constexpr qsizetype kBlock = 1024;
    constexpr qsizetype kReach = QGrams::kLongest - 4;
    // Those past the text's keys are read, then masked out.
    uint16_t keys[kBlock + kReach + kKeysAtOnce] = {};
    uint16_t kept[kBlock + 8];
    uint16_t passed[kBlock];
    uint16_t hits[kBlock];
    uint64_t hashes[kBlock];
    for (qsizetype block = stretch.from; block < keptEnd; block += kBlock) {
        const qsizetype count = std::min(kBlock, keptEnd - block);
        computeKeys(text + block, keysToCompute(count + kReach, keyEnd - block), keys);
        if (!m_samples.entries.empty())
            scanSamples(keys, block, count, state);
        qsizetype keptCount = keptPositions(keys, count, kept);
        if (!m_firstKeys.empty()) {
            keptCount =
                m_firstKeysQuarters == 3
                    ? passFirstKeys<3>(keys, kept, keptCount, m_firstKeys.data(), m_firstKeysShift)
                    : passFirstKeys<2>(keys, kept, keptCount, m_firstKeys.data(), m_firstKeysShift);
        }
        for (int w = 0; w < QGrams::kLengthCount; ++w) {
            const Table& table = m_tables[w];
            if (table.empty())
                continue;
            const qsizetype length = QGrams::kLengths[w];
            // Only q-grams that end inside the text.
            const qsizetype end = size - length + 1 - block;
            // Every kept place passes when there is no first test and all the block's q-grams
            // end inside the text.
            const uint16_t* places = kept;
            qsizetype placeCount = keptCount;
            if (table.testLastKeys) {
                placeCount = passLastKeys(keys, kept, keptCount, end, length, table.lastKeys.data(),
                                          table.lastKeysShift, passed);
                places = passed;
            } else if (end < count) {
                placeCount = passLastKeys(keys, kept, keptCount, end, length, nullptr, 32, passed);
                places = passed;
            }
            qsizetype hitCount = 0;
            for (qsizetype k = 0; k < placeCount; ++k) {
                const qsizetype j = places[k];
                const uint64_t hash = QGrams::hash(keys + j, length);
                hits[hitCount] = uint16_t(j);
                hashes[hitCount] = hash;
                hitCount += table.mayHold(hash);
            }
            // The hits' buckets, then their entries, are asked for ahead, so that the misses in
            // tables larger than the caches overlap instead of coming one after another.
            for (qsizetype k = 0; k < hitCount; ++k)
                __builtin_prefetch(&table.bucketStart[hashes[k] >> table.bucketShift]);
            for (qsizetype k = 0; k < hitCount; ++k)
                __builtin_prefetch(
                    &table.entries[table.bucketStart[hashes[k] >> table.bucketShift]]);
            for (qsizetype k = 0; k < hitCount; ++k)
                verify(table, hashes[k], block + hits[k], state);
        }
    }
}

// Checks the patterns sought at sampled places around the sampled places among count from block
// on, whose keys (and those of the eleven places after each) are given.
template <typename Unit>
void QGramAnchors<Unit>::scanSamples(const uint16_t* keys, qsizetype block, qsizetype count,
                                     ScanState& state) const
{
    const auto size = qsizetype(state.text.size());
    const qsizetype end = std::min(count, size - QGrams::kSampledLength + 1 - block);
    const auto& entries = m_samples.entries;
    for (qsizetype j = (QGrams::kSampleEvery - block % QGrams::kSampleEvery) % QGrams::kSampleEvery;
         j < end; j += QGrams::kSampleEvery) {
        const uint64_t hash = QGrams::sampledHash(keys + j);
        if (!m_samples.filter.mayHold(hash))
            continue;
        const uint64_t bucket = hash >> m_samples.bucketShift;
        const uint32_t bucketEnd = m_samples.bucketStart[bucket + 1];
        for (uint32_t e = m_samples.bucketStart[bucket]; e < bucketEnd; ++e) {
            if (entries[e].hash != hash)
                continue;
            const uint32_t k = entries[e].patternAndStep / QGrams::kSampleEvery;
            check(k, block + j,
                  sampledOffset(m_patterns[k], entries[e].patternAndStep % QGrams::kSampleEvery),
                  state);
        }
    }
}

template <typename Unit> void QGramAnchors<Unit>::addLater(Findings& earlier, const Findings& later)
{
    for (size_t k = 0; k < earlier.first.size(); ++k) {
        if (earlier.first[k] == kNotFound)
            earlier.first.set(k, later.first[k]);
    }
    for (size_t k = 0; k < earlier.shared.size(); ++k) {
        if (earlier.shared[k] != Shared::Yes &&
            (later.shared[k] == Shared::Yes || later.shared[k] == Shared::GaveUp))
            earlier.shared[k] = later.shared[k];
    }
}

template class QGramAnchors<char16_t>;
template class QGramAnchors<char8_t>;

} // namespace zorvane
