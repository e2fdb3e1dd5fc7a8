#pragma once

#include "compare/CompareResult.h"
#include "compare/Comparison.h"
#include "compare/TextEncoding.h"

#include <QString>

#include <array>
#include <memory>

namespace zorvane {

// A comparison as the window and the print-out show it: names and texts in Qt's types, and the
// result with its highlights in the texts' UTF-16 units. Holds nothing of the bytes read, which
// can go once it is made. Immutable once made.
struct ShownComparison
{
    std::array<QString, 2> paths;
    std::array<QString, 2> names; // a label, or the path
    std::array<QString, 2> texts;
    std::array<TextEncoding, 2> encodings{};
    std::array<long long, 2> sizes{}; // bytes read
    CompareResult result;

    const QString& text(int side) const { return texts[size_t(side)]; }
    const QString& path(int side) const { return paths[size_t(side)]; }
};

// The comparison's texts decoded and its highlights turned into UTF-16 offsets. Throws
// std::bad_alloc when memory runs out.
ShownComparison showComparison(const Comparison& comparison);

// A comparison to show, or why there is none (the troubles' descriptions, one a line).
struct ShownOutcome
{
    std::shared_ptr<const ShownComparison> comparison;
    QString trouble;
};

// Compares two files read (compareFiles) and makes the comparison to show; memory running out on
// the way is trouble like the rest.
ShownOutcome compareToShow(std::array<ComparisonSide, 2> sides);

// "Out of memory comparing ..." for the comparison, as a compare that ran out says it.
QString outOfMemoryShowing(const ShownComparison& comparison);

// The text of one side as the window shows it.
QString shownText(const ComparisonSide& side);

} // namespace zorvane
