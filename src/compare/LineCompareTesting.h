#pragma once

#include "compare/CompareResult.h"

#include <string_view>

// For tests and the bench only: the line compare with its q-gram layers chosen by hand, so that
// every way through the engine can be held to the same result. The program never includes this.
namespace zorvane {

// The q-gram search never changes the result, only the speed. Auto is what compareTexts does;
// Never leaves every line to the exact core (the automaton and the one-by-one search); InBatches
// seeks the lines in three batches, as the search goes in batches for very many lines; Always puts
// every line through the sieve (QGramSieve), which Auto uses only for many lines of texts not much
// alike.
enum class QGramFiltering { Auto, Always, Never, InBatches };

CompareResult compareTexts(std::u16string_view text1, std::u16string_view text2,
                           QGramFiltering filtering);
CompareResult compareByteTexts(std::u8string_view text1, std::u8string_view text2,
                               QGramFiltering filtering);

} // namespace zorvane
