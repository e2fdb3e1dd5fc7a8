#pragma once

#include "compare/CompareResult.h"

#include <string>
#include <string_view>

namespace zorvane {

// Compares two whole texts line by line. A line (cut as TextLines cuts: at "\r\n" or a lone "\n")
// is unmatched when its text occurs nowhere in the other whole text, line breaks included; an empty
// line is matched whenever the other text is not empty. An unmatched line is highlighted at the
// first occurrence of its text in its own text. Case-sensitive, on UTF-16 code units.
//
// The exact core, the reference for everything else: equal lines are settled by hashing
// (LineIndex); every other distinct line text is sought in both texts, a few lines one by one
// (UnitSearch), more with one Aho-Corasick automaton scan per text (PatternAutomaton). That alone
// gives the result, in time about linear in the texts.
//
// The q-gram layers are speed-ups in front of it, behind one step that may settle lines sooner and
// never changes a result: where there are many lines, what their kept q-grams alone prove absent
// (QGramSieve), then one scan of each text that checks the lines around their kept q-grams
// (QGramAnchors); what they leave (short lines, lines whose q-grams recur everywhere) goes to the
// core. On texts of some size the two texts' scans run side by side on two threads. Tests hold
// every combination to the same result through LineCompareTesting.h; the tuning constants are in
// EngineTuning.h.
CompareResult compareTexts(std::u16string_view text1, std::u16string_view text2);

// The same on texts of bytes, each byte a code unit: ASCII, UTF-8 or Latin-1 texts, both in the
// same encoding (or one of them ASCII), so that a line occurs in the other text as bytes exactly
// when it does as characters. Highlights are then in bytes.
CompareResult compareByteTexts(std::u8string_view text1, std::u8string_view text2);

// The status text for the given run counts: "No differences found." or
// "File 1: N difference(s) found.  File 2: M difference(s) found. ".
std::string compareMessage(qsizetype runs1, qsizetype runs2);

} // namespace zorvane
