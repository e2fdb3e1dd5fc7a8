#pragma once

#include "compare/TextEncoding.h"
#include "compare/TextFileBytes.h"

#include <QString>

#include <array>
#include <memory>

namespace zorvane {

// The files the user has chosen for the next compare: what the window knows before a compare
// runs. The comparison shown is a value of its own (ShownComparison), held by the controller.
struct ComparisonState
{
    QString File1Path;
    QString File2Path;
    // Shown instead of a path when given (a label from the command line); a file chosen anew
    // drops its label.
    std::array<QString, 2> labels;
    // Each file's bytes as read, until a compare takes them (the comparison shown holds the
    // texts then); empty for a file not chosen, or one that could not be read.
    std::array<std::shared_ptr<const TextFileBytes>, 2> files{
        std::make_shared<const TextFileBytes>(), std::make_shared<const TextFileBytes>()};
    // What is kept of each file read once its bytes are gone.
    std::array<bool, 2> holdsText{};
    std::array<TextEncoding, 2> encodings{};
    // Why each file could not be read (it is then not compared); empty for a file that was read.
    std::array<QString, 2> readFailures;
    // Whether each file looks like a binary file (a zero byte near its start); it is still
    // compared as text.
    std::array<bool, 2> looksBinary{};

    // The fields of file 1 (side 0) or file 2 (side 1).
    QString& path(int side) { return side == 0 ? File1Path : File2Path; }
    const QString& path(int side) const { return side == 0 ? File1Path : File2Path; }
    bool anyReadFailed() const { return !readFailures[0].isEmpty() || !readFailures[1].isEmpty(); }
    // The name a file is shown by: its label, or its path.
    QString caption(int side) const
    {
        const QString& path = side == 0 ? File1Path : File2Path;
        return labels[side].isEmpty() ? path : labels[side];
    }
    // True when the file read holds any text.
    bool hasText(int side) const { return holdsText[size_t(side)]; }
    // How the file's bytes are decoded, as the word processor is told.
    TextEncoding encoding(int side) const { return encodings[size_t(side)]; }
    // Takes the bytes read for a side.
    void setFile(int side, std::shared_ptr<const TextFileBytes> file)
    {
        holdsText[size_t(side)] = zorvane::holdsText(*file);
        encodings[size_t(side)] = textEncodingOf(*file);
        files[size_t(side)] = std::move(file);
    }
    // Forgets the file of a side.
    void clear(int side)
    {
        path(side).clear();
        labels[size_t(side)].clear();
        setFile(side, std::make_shared<const TextFileBytes>());
    }
};

} // namespace zorvane
