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
// Runs in time about linear in the two texts: equal lines are settled by hashing; the rest, where
// there are many, first by what their kept q-grams alone prove (QGramSieve), then by one
// scan of each text that checks the lines around their kept q-grams (QGramAnchors); what that
// leaves (short lines, lines whose q-grams recur everywhere) by a search for each of a few
// lines, or by one automaton scan per text for more. On texts of some size the two texts' scans
// run side by side on two threads.
//
// The q-gram search never changes the result, only the speed; Never leaves everything to the
// automaton, InBatches searches the lines in three batches, as it goes in batches for very many
// lines, and Always puts every line through the sieve (QGramSieve) that Auto uses only for many
// lines of texts not much alike (tests compare them all).
enum class QGramFiltering { Auto, Always, Never, InBatches };

CompareResult compareTexts(std::u16string_view text1, std::u16string_view text2,
                           QGramFiltering filtering = QGramFiltering::Auto);

// The same on texts of bytes, each byte a code unit: ASCII, UTF-8 or Latin-1 texts, both in the
// same encoding (or one of them ASCII), so that a line occurs in the other text as bytes exactly
// when it does as characters. Highlights are then in bytes.
CompareResult compareByteTexts(std::u8string_view text1, std::u8string_view text2,
                               QGramFiltering filtering = QGramFiltering::Auto);

// The status text for the given run counts: "No differences found." or
// "File 1: N difference(s) found.  File 2: M difference(s) found. ".
std::string compareMessage(qsizetype runs1, qsizetype runs2);

} // namespace zorvane
