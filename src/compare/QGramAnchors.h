#pragma once

#include "compare/HashBits.h"
#include "compare/HugePageAllocator.h"
#include "compare/IndexArray.h"
#include "compare/QGrams.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zorvane {

// Finds, exactly, where each of many patterns first occurs in a text, through one kept q-gram
// of each pattern, its anchor (see QGrams). Every occurrence of a pattern holds the anchor at the
// same offset, and a kept q-gram is kept wherever it stands, so a scan that hashes only the
// text's kept q-grams and checks a pattern around each place where its anchor's hash turns up
// misses no occurrence. The keys of the text's positions are computed eight at a time, and
// tables of the anchors small enough for the caches (when few patterns are sought) keep the rest
// of the scan cheap.
//
// A pattern is anchored by its longest kept q-gram length: a q-gram of 32 units is rare even
// where every short piece of text recurs (texts written from a small vocabulary), while short
// patterns still find a kept q-gram of 16 or 8 units. Among the kept q-grams of a pattern the
// last is taken (the ends of lines tell them apart more than their indentation and shared
// beginnings), and earlier ones where many patterns would share it. A check starts at the
// anchor and works outwards, where lines that share an anchor differ first.
//
// Patterns with no kept q-gram (unlucky ones, one in several hundred at 30 units) are sought at
// every eighth place of the text instead, when there are more than a few of them (see
// QGrams::kSampleEvery). Some patterns are left to the caller: those without a kept q-gram that
// are short (under 19 units) or few, those whose anchors many other patterns share (such as "a",
// "aa", "aaa", ...), and,
// from a scan, those whose checks cost more than a few times their length once a pool of a few
// times the text's length is spent (anchors that turn up all over the text, as in a long run of
// one letter), so that a scan stays linear.
//
// Unit: char16_t (UTF-16 texts) or char8_t (texts of bytes).
template <typename Unit> class QGramAnchors
{
  public:
    using View = std::basic_string_view<Unit>;

    // A pattern to find: a view into the text it was taken from (its own text, 0 or 1), so that
    // its own place there needs no check, and the texts it is sought in (bit 0: text 0, bit 1:
    // text 1).
    struct Pattern
    {
        View text;
        uint8_t soughtIn = 0;
        uint8_t ownText = 0;
    };

    // In a scan's findings: a pattern that does not occur, or one the scan gave up on.
    static constexpr qsizetype kNotFound = -1;
    static constexpr qsizetype kGaveUp = -2;

    // What a scan may be told beyond its text: the stretches of places to scan, in order, and,
    // for a scan of its patterns' own text, a test of whether an occurrence (start, length) lies
    // in a line that the other text has too. With that test the scan goes on past a pattern's
    // first occurrence in its own text, until one in such a line shows that the pattern occurs in
    // the other text as well.
    struct Stretch
    {
        qsizetype from = 0;
        qsizetype to = 0;
    };
    struct Scope
    {
        std::vector<Stretch> stretches;
        std::function<bool(qsizetype start, qsizetype length)> inSharedLine;
    };

    // Whether a pattern occurs in a line its own text shares with the other, as a scan with that
    // test found.
    enum class Shared : uint8_t { No, Yes, GaveUp };

    // Per pattern, its first occurrence in the scanned stretches (kNotFound or kGaveUp when
    // none was found), and, for a scan given the shared-line test, whether it occurs in a shared
    // line.
    struct Findings
    {
        IndexArray first; // 32 bits a pattern unless the text is too long for that
        LargeVector<Shared> shared;
    };

    // The patterns are given by their numbers, pattern(k) for k below count, each asked for once
    // (from two threads at once when there are many), so that no list of them is held. Each views
    // a part of its own text, one of the two given; the texts must stay valid as long as the
    // object is used.
    QGramAnchors(size_t count, const std::function<Pattern(size_t)>& pattern,
                 std::array<View, 2> texts);

    // False for a pattern left to the caller from the start (and for one sought in no text).
    bool isAnchored(size_t pattern) const { return m_patterns[pattern].window != kUnanchored; }

    // Scans text number textNumber (0 or 1): for each pattern sought in it, the start of its
    // first occurrence, kNotFound or kGaveUp; kNotFound for the others.
    IndexArray scan(View text, int textNumber) const;
    // The same within a scope (nothing is scanned when it has no stretches).
    Findings scan(View text, int textNumber, const Scope& scope) const;
    // Adds the findings of a scan of a later part of the same text to those of an earlier part.
    static void addLater(Findings& earlier, const Findings& later);

  private:
    // In place of an index into QGrams::kLengths: no anchor, or sought at sampled places.
    static constexpr uint8_t kUnanchored = QGrams::kLengthCount;
    static constexpr uint8_t kSampled = QGrams::kLengthCount + 1;

    // The q-grams of the patterns sought at sampled places, in order of their hashes, each with
    // its pattern and its step (pattern * kSampleEvery + step, see sampledOffset), behind a
    // filter; bucket b (the hashes' top bits) holds entries [start[b], start[b + 1]).
    struct Samples
    {
        struct Entry
        {
            uint64_t hash;
            uint32_t patternAndStep;
        };
        LargeVector<Entry> entries;
        HashBits filter;
        LargeVector<uint32_t> bucketStart;
        int bucketShift = 64;
    };

    // 16 bytes a pattern: the anchors' hashes are kept only while the tables are built, and a
    // pattern of 2^32 units or more, or one that starts 2^40 units or more into its text, is
    // left to the caller.
    struct PatternInfo
    {
        uint32_t startLow; // where the pattern starts in its own text: the low 32 bits
        uint32_t length;
        uint32_t offset;   // of the anchor in the pattern
        uint8_t startHigh; // and the high 8 bits of its start
        uint8_t window;    // the anchor's length: an index into QGrams::kLengths, or kUnanchored
        uint8_t soughtIn;
        uint8_t ownText;
    };
    static_assert(sizeof(PatternInfo) == 16);

    // What a scan of one text keeps: the findings, and per pattern the work its checks cost
    // against what they may.
    struct ScanState
    {
        View text;
        int textNumber;
        const Scope& scope;
        Findings findings;
        LargeVector<uint16_t> spent; // in steps of kSpentStep
        qsizetype pool;              // the work left for checks beyond their own allowance
    };

    // The anchors of one length: a bitset of their hashes in front of a bucketed list.
    struct Table
    {
        // The low half of the anchor's hash (the bucket tells its high bits), and its pattern.
        struct Entry
        {
            uint32_t hash;
            uint32_t pattern;
        };
        HashBits filter;
        // With few anchors, a first test before any hash: a bit for the pair of keys of each
        // anchor's first and last four units.
        std::vector<uint64_t> lastKeys;
        int lastKeysShift = 32;
        bool testLastKeys = false;
        LargeVector<uint32_t> bucketStart; // bucket b holds entries [start[b], start[b + 1])
        int bucketShift = 64;
        LargeVector<Entry> entries;

        bool empty() const { return entries.empty(); }
        bool mayHold(uint64_t hash) const { return filter.mayHold(hash); }
    };

    using Hashes = UnfilledVector<uint64_t>; // of each pattern's anchor, while the tables are built

    const Unit* data(const PatternInfo& p) const
    {
        return m_texts[p.ownText].data() + (qsizetype(p.startHigh) << 32 | p.startLow);
    }
    static bool hasKeptAnchor(const PatternInfo& p) { return p.window < QGrams::kLengthCount; }
    // Where a pattern sought at sampled places has its q-gram of the given step (below
    // kSampleEvery): the last steps of its line, whose ends tell lines apart more than their
    // indentation.
    static qsizetype sampledOffset(const PatternInfo& p, qsizetype step)
    {
        return qsizetype(p.length) - QGrams::kSampledLength - QGrams::kSampleEvery + 1 + step;
    }
    bool placeAnchor(PatternInfo& p, uint64_t& hash, qsizetype before) const;
    void sampleUnlucky();
    void sampleChosen(size_t unlucky);
    void scanSamples(const uint16_t* keys, qsizetype block, qsizetype count,
                     ScanState& state) const;
    void spreadCrowdedAnchors(Hashes& hashes);
    void buildTable(uint8_t window, const Hashes& hashes, Table& table) const;
    void verify(const Table& table, uint64_t hash, qsizetype position, ScanState& state) const;
    void check(uint32_t pattern, qsizetype position, qsizetype offset, ScanState& state) const;
    bool charge(uint32_t pattern, qsizetype cost, ScanState& state) const;
    void scanStretch(Stretch stretch, ScanState& state) const;

    std::array<View, 2> m_texts;
    UnfilledVector<PatternInfo> m_patterns;           // each written when its anchor is placed
    std::array<Table, QGrams::kLengthCount> m_tables; // by anchor length
    Samples m_samples;
    std::vector<uint64_t> m_firstKeys; // with few anchors: a filter of their first 8 or 12 units
    int m_firstKeysShift = 32;
    int m_firstKeysQuarters = 2; // of four units each
};

extern template class QGramAnchors<char16_t>;
extern template class QGramAnchors<char8_t>;

} // namespace zorvane
