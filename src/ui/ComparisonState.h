#pragma once

#include "compare/CompareResult.h"
#include "compare/TextFileReader.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zorvane {

// What the main window knows of the compare in progress.
struct ComparisonState
{
    QString File1Path;
    QString File1Text;
    QString File2Path;
    QString File2Text;
    // Shown instead of a path when given (a label from the command line); a file chosen anew
    // drops its label.
    std::array<QString, 2> labels;
    std::int32_t TopLine = 1; // the scroll-bar value last applied to the panes
    // How each file's bytes were decoded; the word processor is told the same.
    TextEncoding File1Encoding = TextEncoding::Utf8;
    TextEncoding File2Encoding = TextEncoding::Utf8;
    // Why each file could not be read (its text is then empty and is not compared); empty for a
    // file that was read.
    std::array<QString, 2> readFailures;
    // Whether each file looks like a binary file (a zero byte near its start); it is still
    // compared as text.
    std::array<bool, 2> looksBinary{};
    // The line compare's result for the two texts while it is shown in the panes; nothing while
    // the panes are empty.
    std::optional<CompareResult> Result;

    // The fields of file 1 (side 0) or file 2 (side 1).
    QString& path(int side) { return side == 0 ? File1Path : File2Path; }
    const QString& path(int side) const { return side == 0 ? File1Path : File2Path; }
    QString& text(int side) { return side == 0 ? File1Text : File2Text; }
    TextEncoding& encoding(int side) { return side == 0 ? File1Encoding : File2Encoding; }
    bool anyReadFailed() const { return !readFailures[0].isEmpty() || !readFailures[1].isEmpty(); }
    // The name a file is shown by: its label, or its path.
    QString caption(int side) const
    {
        const QString& path = side == 0 ? File1Path : File2Path;
        return labels[side].isEmpty() ? path : labels[side];
    }
};

} // namespace zorvane
