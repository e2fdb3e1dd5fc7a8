#pragma once

#include "compare/CompareResult.h"
#include "compare/ExitStatus.h"
#include "compare/TextEncoding.h"
#include "compare/TextFileBytes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zorvane {

// One file of a comparison as it was read.
struct ComparisonSide
{
    std::string path; // its bytes, as given
    std::string name; // what it is shown by: its label when one was given, else its path
    // The bytes read (or mapped), shared with whoever read them. When the two texts could not be
    // compared as bytes, the text decoded instead, and these bytes are let go (empty).
    std::shared_ptr<const TextFileBytes> file = std::make_shared<const TextFileBytes>();
    std::u16string decoded;
    TextEncoding encoding = TextEncoding::Utf8; // how its bytes are decoded for display
    long long size = 0;                         // bytes read
};

// Two files read and compared: the one value every view of a compare renders (the report, the
// PDF, the window). Immutable once made; share it by a pointer to const.
struct Comparison
{
    std::array<ComparisonSide, 2> sides;
    // True when the texts were compared as bytes (the result's highlights are then in bytes),
    // false when they were decoded first (highlights in UTF-16 units).
    bool asBytes = false;
    CompareResult result;

    bool differs() const { return result.files[0].runs + result.files[1].runs > 0; }
    ExitStatus exitStatus() const
    {
        return differs() ? ExitStatus::Differences : ExitStatus::NoDifferences;
    }
};

// One reason there is no comparison: a heading ("Error 53 opening file.") and a description that
// names the file (its bytes as given) and what went wrong.
struct TroubleMessage
{
    std::string heading;
    std::string description;

    std::string line() const { return heading + ' ' + description; }
};

// Why there is no comparison, file 1's trouble first.
struct ComparisonTrouble
{
    std::vector<TroubleMessage> messages;
};

// A comparison, or the trouble that stopped it.
struct ComparisonOutcome
{
    std::shared_ptr<const Comparison> comparison;
    ComparisonTrouble trouble;
};

} // namespace zorvane
