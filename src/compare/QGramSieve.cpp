#include "compare/QGramSieve.h"

#include "compare/EngineTuning.h"

#include "compare/ParallelTasks.h"
#include "compare/QGramKeys.h"
#include "compare/QGrams.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace zorvane {

namespace {

// The sieve keeps fewer places than the anchored search: one in eight, those whose keys are below
// kSieveKeptBelow (see QGrams). Its long q-grams are of 24 units rather than 32 (see EngineTuning).
using tuning::kSieveKeptBelow;
constexpr uint64_t kPlacesPer = 0x10000 / kSieveKeptBelow; // a place in this many
constexpr qsizetype kLong = tuning::kSieveLong;
constexpr qsizetype kShort = tuning::kSieveShort;
// A text's places are hashed a block at a time, with the keys as far beyond as a long q-gram
// reaches.
constexpr qsizetype kBlock = 512;
constexpr qsizetype kReach = kLong - 4;
// Filter bits for each of a text's kept places, for both lengths together: sixteen up to a huge
// page (2 MiB, one fault and one entry of the address cache for the whole filter), then eight,
// for memory is what the largest texts run short of. With sixteen, about one bit in nine is set,
// and a q-gram that is nowhere in a text passes the test with about that chance; with eight,
// one in five.
using tuning::kBitsPerPlace;
using tuning::kFewerBitsPerPlace;
constexpr uint64_t kHugePageBits = uint64_t(8) << 21;

uint64_t filterBits(qsizetype textSize)
{
    const uint64_t places = uint64_t(textSize) / kPlacesPer + 1;
    return std::max(std::bit_ceil(places * kFewerBitsPerPlace),
                    std::min(std::bit_ceil(places * kBitsPerPlace), kHugePageBits));
}

// What the pass over its text notes of a line: the lengths of the kept q-grams it holds, and
// whether one of them turned up in the text there first.
enum Note : uint8_t { kHasLong = 1, kNewLong = 2, kHasShort = 4, kNewShort = 8 };

// A text's kept q-grams of both lengths in one filter. The q-gram of 16 units at a place picks a
// line of eight words (64 bytes, what the processor fetches at once) and a bit in one of them,
// the one of 24 units from there a bit in any of them: a place costs one access to memory, where
// the filter is larger than the caches. Every q-gram of 24 units starts with one of 16, so the
// test of a long q-gram has both hashes at hand; and the long q-grams that start with a common
// short one spread over the 512 bits of its line.
//
// A place is coded in 64 bits that do not depend on the filter's size, so that a place of one text
// can be tested against the other text's filter: the top bits of the hash of its q-gram of 16
// units (which pick the word, then the first bit) and nine bits of the hash of the one of 24 units
// (which pick the second, in the same line).
class GramBits
{
  public:
    // At least a line of words, and few enough words that the bits below a word's in a code are
    // the hash's.
    explicit GramBits(uint64_t bits)
        : m_shift(64 - std::countr_zero(
                           std::bit_ceil(std::clamp<uint64_t>(bits / 64, kLineWords, kMostWords))))
    {
        m_words.assign(uint64_t(1) << (64 - m_shift), 0);
    }

    static uint64_t code(uint64_t shortHash, uint64_t longHash)
    {
        return (shortHash & ~uint64_t(0xFFF)) | longHash >> 55;
    }

    // Adds a place's q-grams of the given length (kLong or kShort) and of 16 units; kNewShort and
    // kNewLong for those whose bits were not set before.
    uint8_t add(uint64_t code, qsizetype length)
    {
        uint8_t fresh = set(shortWord(code), shortBit(code)) ? kNewShort : 0;
        if (length == kLong)
            fresh |= set(longWord(code), longBit(code)) ? kNewLong : 0;
        return fresh;
    }
    bool mayHold(uint64_t code, qsizetype length) const
    {
        return (m_words[shortWord(code)] & shortBit(code)) != 0 &&
               (length != kLong || (m_words[longWord(code)] & longBit(code)) != 0);
    }
    void prefetch(uint64_t code) const { __builtin_prefetch(&m_words[shortWord(code)]); }

  private:
    static constexpr uint64_t kLineWords = 8;
    static constexpr uint64_t kMostWords = uint64_t(1) << 46;

    uint64_t shortWord(uint64_t code) const { return code >> m_shift; }
    uint64_t shortBit(uint64_t code) const { return uint64_t(1) << (code >> (m_shift - 6) & 63); }
    uint64_t longWord(uint64_t code) const
    {
        return (shortWord(code) & ~(kLineWords - 1)) | (code >> 6 & (kLineWords - 1));
    }
    static uint64_t longBit(uint64_t code) { return uint64_t(1) << (code & 63); }
    // Sets a bit of a word; true when it was not set before.
    bool set(uint64_t word, uint64_t bit)
    {
        const bool fresh = (m_words[word] & bit) == 0;
        m_words[word] |= bit;
        return fresh;
    }

    int m_shift;
    LargeVector<uint64_t> m_words;
};

// Per line judged: its notes (later its proofs), and the code of its last kept place of the
// length it is judged by.
struct LineNotes
{
    LargeVector<uint8_t> notes;
    UnfilledVector<uint64_t> lastPlace;
};

// The length of kept q-grams a line is judged by, 0 when it holds none.
qsizetype judgedLength(uint8_t notes)
{
    return notes & kHasLong ? kLong : notes & kHasShort ? kShort : 0;
}

// The code of a kept place whose keys start at `at`, for its q-grams of the given length (kLong
// or kShort) and of 16 units.
[[gnu::always_inline]] inline uint64_t placeCode(const uint16_t* at, qsizetype length)
{
    const uint64_t shortHash = QGrams::hash(at, kShort);
    return GramBits::code(
        shortHash, length == kLong ? QGrams::extend(shortHash, at + kShort, kLong - kShort) : 0);
}

// Calls visit(block, keys, kept, keptCount) for the places from `from` up to placeEnd, a block at
// a time: the keys of the block's places and of those a long q-gram reaches beyond them (as far as
// keys exist in the text, before keyEnd), and the offsets in the block of the places the sieve
// keeps. Stops, returning false, where visit returns false.
template <typename Unit, typename Visit>
bool forEachKeptBlock(const Unit* text, qsizetype from, qsizetype placeEnd, qsizetype keyEnd,
                      Visit visit)
{
    uint16_t keys[kBlock + kReach + kKeysAtOnce];
    uint16_t kept[kBlock + 8];
    for (qsizetype block = from; block < placeEnd; block += kBlock) {
        const qsizetype count = std::min(kBlock, placeEnd - block);
        computeKeys(text + block, keysToCompute(count + kReach, keyEnd - block), keys);
        if (!visit(block, keys, kept, keptPositions(keys, count, kept, kSieveKeptBelow)))
            return false;
    }
    return true;
}

// Reads the spans of a text's lines in order, a run of them at a time, so that a line costs no
// call of its own.
template <typename Unit> class SpanReader
{
  public:
    explicit SpanReader(const typename QGramSieve<Unit>::Lines& lines) : m_lines(lines) {}

    LineSpan operator[](size_t line)
    {
        if (line - m_from >= m_count) {
            m_from = line;
            m_count = std::min(kRun, m_lines.count - line);
            m_lines.spansOf(line, m_count, m_spans);
        }
        return m_spans[line - m_from];
    }

  private:
    static constexpr size_t kRun = 256;
    const typename QGramSieve<Unit>::Lines& m_lines;
    size_t m_from = 0;
    size_t m_count = 0;
    LineSpan m_spans[kRun];
};

// Puts a text's kept q-grams into its filter, in order, and notes for each line which lengths
// it holds, whether one of its q-grams turned up first there, and the code of its last place.
template <typename Unit>
void passOver(const typename QGramSieve<Unit>::Lines& lines, GramBits& grams, LineNotes& notes)
{
    const auto size = qsizetype(lines.text.size());
    notes.notes.assign(lines.count, 0);
    notes.lastPlace.resize(lines.count);
    if (size < kShort)
        return;
    uint64_t codes[kBlock];
    uint8_t fresh[kBlock];
    SpanReader<Unit> spans(lines);
    size_t line = 0; // the first line that does not end before the current place
    LineSpan span = lines.count > 0 ? spans[0] : LineSpan{};
    auto visit = [&](qsizetype block, const uint16_t* keys, const uint16_t* kept,
                     qsizetype keptCount) {
        // A place's length: long where a long q-gram starting there ends inside the text.
        auto lengthAt = [&](qsizetype k) {
            return block + kept[k] + kLong <= size ? kLong : kShort;
        };
        // Hashed first, and their words asked for ahead, so that the misses in a filter larger
        // than the caches overlap instead of coming one after another.
        for (qsizetype k = 0; k < keptCount; ++k) {
            codes[k] = placeCode(keys + kept[k], lengthAt(k));
            grams.prefetch(codes[k]);
        }
        for (qsizetype k = 0; k < keptCount; ++k)
            fresh[k] = grams.add(codes[k], lengthAt(k));
        for (qsizetype k = 0; k < keptCount; ++k) {
            const qsizetype place = block + kept[k];
            while (line < lines.count && place >= span.start + span.length) {
                if (++line < lines.count)
                    span = spans[line];
            }
            if (line == lines.count)
                break; // the rest of the text still goes into the filter
            const qsizetype end = span.start + span.length;
            if (place < span.start || place + kShort > end)
                continue;
            uint8_t& note = notes.notes[line];
            note |= kHasShort | (fresh[k] & kNewShort);
            const bool isLong = place + kLong <= end;
            if (isLong)
                note |= kHasLong | (fresh[k] & kNewLong);
            // The last place of the length the line is judged by.
            if (isLong || !(note & kHasLong))
                notes.lastPlace[line] = codes[k];
        }
        return true;
    };
    forEachKeptBlock(lines.text.data(), 0, size - kShort + 1, size - 3, visit);
}

// True when every kept place in the span of the text may have its q-grams of the given length in
// the filter.
template <typename Unit>
bool mayAllBeIn(std::basic_string_view<Unit> text, LineSpan span, qsizetype length,
                const GramBits& filter)
{
    const qsizetype end = span.start + span.length;
    return forEachKeptBlock(
        text.data(), span.start, end - length + 1, qsizetype(text.size()) - 3,
        [&](qsizetype, const uint16_t* keys, const uint16_t* kept, qsizetype keptCount) {
            for (qsizetype k = 0; k < keptCount; ++k) {
                if (!filter.mayHold(placeCode(keys + kept[k], length), length))
                    return false;
            }
            return true;
        });
}

// A line whose last place may be in the other text has each of its places tested, which costs a
// pass over the line. Where most of those tests prove nothing (texts that share most of their
// q-grams, such as a file and the same file indented anew), the sieve stops making them once
// kTrialTests have been made and fewer than one in kLeastProvingShare proved a line absent.
using tuning::kLeastProvingShare;
using tuning::kTrialTests;

// Turns a text's line notes into proofs, testing each line's q-grams against the other text's:
// its last place first, then, where that may be there, each of its places. Both look-ups land
// all over memory larger than the caches (the other text's filter, the lines' texts), so what
// lies a few lines ahead is asked for early.
template <typename Unit>
void judge(const typename QGramSieve<Unit>::Lines& lines, const GramBits& other, LineNotes& notes)
{
    using Sieve = QGramSieve<Unit>;
    // The lines whose last place may be in the other text wait in a ring, their texts asked for,
    // and are tested place by place a few lines later, in order.
    struct Test
    {
        size_t line;
        qsizetype length;
        LineSpan span;
    };
    constexpr size_t kWaiting = 4;
    std::array<Test, kWaiting> waiting;
    size_t oldest = 0;
    size_t waitingCount = 0;
    size_t tests = 0;
    size_t proving = 0;
    // Once true, true for good: no test is made after it.
    auto trialFailed = [&] { return tests >= kTrialTests && proving * kLeastProvingShare < tests; };
    auto testOldest = [&] {
        const Test& test = waiting[oldest];
        oldest = (oldest + 1) % kWaiting;
        --waitingCount;
        if (trialFailed())
            return;
        ++tests;
        if (!mayAllBeIn(lines.text, test.span, test.length, other)) {
            notes.notes[test.line] |= Sieve::kAbsentFromOther;
            ++proving;
        }
    };
    auto await = [&](size_t line, qsizetype length) {
        if (trialFailed())
            return; // it would never be tested: no span to ask for, no text to fetch
        if (waitingCount == kWaiting)
            testOldest();
        Test& test = waiting[(oldest + waitingCount++) % kWaiting];
        test = {line, length, {}};
        lines.spansOf(line, 1, &test.span);
        fetchLine(lines.text.substr(size_t(test.span.start), size_t(test.span.length)));
    };
    constexpr size_t kAhead = 16;
    for (size_t k = 0; k < lines.count; ++k) {
        if (k + kAhead < lines.count && judgedLength(notes.notes[k + kAhead]) != 0)
            other.prefetch(notes.lastPlace[k + kAhead]);
        const uint8_t note = notes.notes[k];
        uint8_t proof = note & (kNewLong | kNewShort) ? Sieve::kFirstAtOwnLine : Sieve::kNothing;
        if (const qsizetype length = judgedLength(note); length != 0) {
            if (!other.mayHold(notes.lastPlace[k], length))
                proof |= Sieve::kAbsentFromOther;
            else
                await(k, length);
        }
        notes.notes[k] = proof;
    }
    while (waitingCount > 0)
        testOldest();
}

} // namespace

template <typename Unit>
QGramSieve<Unit>::QGramSieve(const std::array<Lines, 2>& sides, bool inParallel)
{
    std::array<std::optional<GramBits>, 2> grams;
    std::array<LineNotes, 2> notes;
    auto pass = [&](int side) {
        grams[side].emplace(filterBits(qsizetype(sides[side].text.size())));
        passOver<Unit>(sides[side], *grams[side], notes[side]);
    };
    runBoth(
        inParallel, [&] { pass(0); }, [&] { pass(1); });
    runBoth(
        inParallel, [&] { judge<Unit>(sides[0], *grams[1], notes[0]); },
        [&] { judge<Unit>(sides[1], *grams[0], notes[1]); });
    for (int side = 0; side < 2; ++side)
        m_proofs[side] = std::move(notes[side].notes);
}

template class QGramSieve<char16_t>;
template class QGramSieve<char8_t>;

} // namespace zorvane
