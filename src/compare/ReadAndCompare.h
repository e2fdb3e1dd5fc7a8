#pragma once

#include "compare/Comparison.h"

#include <array>
#include <string>

namespace zorvane {

// The one path from two files to a comparison: reads both (each on a thread of its own), compares
// them as bytes when their encodings allow it with the same result as their decoded texts, else
// decodes and compares the texts. names are what messages call the files: a label, or empty for
// the path. A file that cannot be read, or memory that runs out, gives trouble instead, whose
// messages name the files; nothing is shown or written here.
ComparisonOutcome readAndCompare(const std::array<std::string, 2>& paths,
                                 const std::array<std::string, 2>& names = {});

// Reads both files, each on a thread of its own; a side that cannot be read says why in its
// bytes (TextFileBytes::errorNumber).
std::array<ComparisonSide, 2> readFiles(const std::array<std::string, 2>& paths,
                                        const std::array<std::string, 2>& names = {});

// The troubles of the sides that could not be read, file 1's first; none when both were read.
ComparisonTrouble readingTrouble(const std::array<ComparisonSide, 2>& sides);

// Compares two files already read (as readTextFileBytes gives them) in the same way.
ComparisonOutcome compareFiles(std::array<ComparisonSide, 2> sides);

// The trouble of a file that could not be read: "Error N opening file." and why.
TroubleMessage openingTrouble(int errorNumber, const std::string& description);

} // namespace zorvane
