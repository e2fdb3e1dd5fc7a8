#pragma once

#include "compare/Sizes.h"

#include <cstddef>
#include <cstdint>

// The compare engine's tuning constants, all in one place. None of them changes a result: each
// only decides which exact method settles a line, or how the work is cut up. Each names the bench
// case (bench/GenerateInputs.cpp) that set it and the worst a wrong value can do. The names are
// those the engine's files use.
namespace zorvane::tuning {

// Pairing equal lines in order (LineIndex).
//
// Where two texts part, the next pair of equal lines is sought this many lines ahead on each
// side. Set by similar-100k and small-similar-100k (1% of lines changed, rarely two in a row).
// Worst: a change longer than this leaves the lines up to the next pair to the line tables and
// the searches: slower, never wrong.
constexpr qsizetype kLookAhead = 32;
// After this many partings in a row (texts with little in common) a pair is sought only at every
// kRetryEvery-th line. Set by unrelated-100k (the walk 8.7 -> 5.3 ms). Worst: similar texts with
// long changed blocks find their next pair later, leaving more lines to the tables.
constexpr int kPatience = 8;
constexpr qsizetype kRetryEvery = 64;
// Lines up to this long (line break included: empty lines, closing braces) recur everywhere, so a
// twin of one ahead only counts when the lines after both agree too. Set by small-similar-100k
// (lines left over 4,319 -> 1,108 a side). Worst: too short a limit lets a blank line put the walk
// out of step, and thousands of lines go to the searches.
constexpr qsizetype kShortPairedLength = 16;
// Paired lines of the other side up to this long (line break included) are looked up in a side's
// table of left-over lines; a longer one's twin is left to the substring search. Set by
// similar-100k, small-similar-100k and log-similar-100k (0.97x, 0.98x, 0.93x). Worst: a text
// with many long lines equal to the other's left-over lines searches them instead of looking them
// up.
constexpr qsizetype kLookedUpPairedLength = 26;

// The line compare's steps (LineCompare).
//
// From this many candidates on, where the texts are not much alike, the q-gram sieve goes first.
// Set by unrelated-100k and small-unrelated-100k (about 21,000 candidates; a limit at 4,096 or
// 16,384 measured 0.995x and 0.997x). Worst: the sieve's pass over both texts spent on a few
// candidates it cannot thin much.
constexpr size_t kManySieved = 16384;
// The anchored search takes up to about this many bytes a pattern; patterns of up to half the
// texts' size, and at least kLeastBatchBytes, are sought at once, more in batches (each a further
// scan of both texts). Set by unrelated-1m and small-unrelated-1m (two batches; peak 297 -> about
// 205 MiB). Worst: too small a batch scans the texts more often; too large a one takes more
// memory than the texts.
constexpr size_t kBytesPerPattern = 48;
constexpr size_t kLeastBatchBytes = size_t(64) << 20;
// Up to this many lines left by the q-gram layers are sought one by one; more go to one automaton.
// Set by similar-1m (seven such lines) and similar-100k. Worst: each line sought on its own costs
// a pass over the texts, where an automaton would have taken one for all.
constexpr size_t kFewPatterns = 8;
// The one-by-one searches take the texts this many units at a time, every line in each part while
// it is in the caches. Set by similar-1m (0.92x). Worst: every line's search reads the text from
// memory again.
constexpr qsizetype kSearchPart = 16384;

// The anchored q-gram search (QGramAnchors).
//
// An anchor shared by more patterns than kMaxSharing costs each place where it turns up that many
// checks; such patterns move to earlier q-grams, for up to kSpreadRounds rounds. Set by
// small-unrelated-100k (a 30-word vocabulary, whose q-grams recur). Worst: patterns left on a
// crowded anchor are checked at every hit, or, past their allowance, go to the automaton.
constexpr uint32_t kMaxSharing = 8;
constexpr int kSpreadRounds = 8;
// The work a scan's checks may cost: kOwnWorkFactor times each pattern's length and kWorkSlack
// units each, and beyond that a pool of kTextWorkFactor times the text's length, first come first
// served; a check costs its common units and kCheckCost. Set by prefix-3000 (lines that are
// prefixes of each other, where checks would grow with the square of the lines) and
// words-crlf-unrelated-100k. Worst: the search stays linear in any case; a pattern past its
// allowance goes to the automaton.
constexpr qsizetype kTextWorkFactor = 16;
constexpr qsizetype kOwnWorkFactor = 4;
constexpr qsizetype kWorkSlack = 256;
constexpr uint32_t kCheckCost = 16;
// Up to this many anchors, a filter of the keys of their first and last four units is the first
// test at a kept place (and one of their first eight units before it). Set by similar-100k and
// similar-1m (few anchors, whose filter stays in the first-level cache). Worst: a filter larger
// than the caches costs a miss at every kept place.
constexpr size_t kFewAnchors = 24576;
// From this many patterns on, anchors are placed and tables built on two threads (placing one
// costs about 0.15 microseconds, starting a thread some tens). Set by unrelated-100k (placing
// 5,884 patterns 1.0 -> 0.7 ms). Worst: a thread started for less work than it saves.
constexpr size_t kManyPatterns = 4096;
// Patterns with no kept q-gram are sought at sampled places when there are more than this many; a
// few go to the one-by-one search. Set by unrelated-100k (35,000 checks at end anchors against
// 2,400 at sampled places). Worst: a test at every sampled place for a handful of patterns.
constexpr size_t kFewUnlucky = 8;

// The q-gram sieve (QGramSieve), which proves lines absent from the other text.
//
// It keeps one place in eight (keys below kSieveKeptBelow), fewer than the anchored search: a line
// of ordinary length still holds a few, at half the hashing. Set by unrelated-1m. Worst: short
// lines hold no kept place and pass the sieve unproved.
constexpr uint16_t kSieveKeptBelow = 0x2000;
// Its long q-grams are 24 units, its short ones 16: in text from a small vocabulary what tells a
// line apart is near its end (a name, a number), and more places have 24 units left in their line
// than 32. Set by small-unrelated-100k (a third fewer lines left to the exact searches). Worst:
// longer q-grams prove fewer lines of short text absent; shorter ones prove fewer of any.
constexpr qsizetype kSieveLong = 24;
constexpr qsizetype kSieveShort = 16;
// Filter bits a kept place: sixteen up to a filter of one huge page (2 MiB), then eight. With
// sixteen about one bit in nine is set, with eight one in five, the chance that an absent q-gram
// passes. Set by unrelated-100k (a 1 MB filter ran 1.05-1.10x) and unrelated-1m (memory). Worst:
// more lines pass the sieve unproved.
constexpr uint64_t kBitsPerPlace = 16;
constexpr uint64_t kFewerBitsPerPlace = 8;
// The sieve stops testing every place of a line once kTrialTests tests proved fewer than one in
// kLeastProvingShare lines absent. Set by a file against the same file indented anew (texts that
// share nearly all their q-grams). Worst: a pass over every line that proves nothing.
constexpr size_t kTrialTests = 1024;
constexpr size_t kLeastProvingShare = 8;

// The one-by-one search (UnitSearch).
//
// Work allowed for comparisons behind matching tested units: kCostFactor times the units searched
// and kCostSlack. Set by similar-100k with lines of 2,500-3,000 a's appended. Worst: a search that
// would grow with the square of the text gives up, and its line goes to the automaton.
constexpr qsizetype kCostFactor = 8;
constexpr qsizetype kCostSlack = 4096;

// The automaton (PatternAutomaton).
//
// From this depth on, a range of several patterns is laid out along a guide. Set by prefix-3000.
// Worst: building the trie visits every unit of long shared prefixes once per depth.
constexpr size_t kGuidedFromDepth = 32;
// Texts from this many units on are walked in two halves at once. Set by similar-100k (a scan of
// a few patterns). Worst: a thread started for a walk of microseconds.
constexpr qsizetype kTwoWalksFrom = 4096;

// Threads and reading.
//
// A second thread pays off only for texts of more than this many units, both together. Set by the
// start-up case (two small files, at most 10 ms) against similar-100k. Worst: a thread started
// for less work than it saves, or half the work left on one processor.
constexpr qsizetype kTwoThreadsFrom = qsizetype(1) << 18;
// How long a thread waiting for its turn (runInTurns) spins before it yields. Set by the listing
// of unrelated-1m (pieces of microseconds). Worst: a processor spent spinning, or a turn missed by
// a thread that yielded.
constexpr int kSpinsBeforeYielding = 4096;
// Files from this size on are mapped rather than read (where the process allows it). Set by
// similar-1m (reading 56 MB into fresh memory cost 25-60 ms, mapping it 3-6 ms). Worst: a
// mapping's set-up for a file that reads in less.
constexpr qsizetype kMapFrom = qsizetype(1) << 20;

} // namespace zorvane::tuning
