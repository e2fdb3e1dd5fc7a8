#pragma once

#include "compare/GuardedCompare.h"
#include "compare/LineCompare.h"

#include <QString>

#include <array>

namespace zorvane {

// One side of a compare as the window read it: its path, its text and the file's size in bytes.
struct ComparedFile
{
    QString path;
    QString text;
    qint64 size = 0;
};

// compareWithinMemory on the files' texts.
CompareOutcome compareWithinMemory(const std::array<ComparedFile, 2>& files);

// compareTexts on two QStrings.
CompareResult compareTexts(const QString& text1, const QString& text2);

} // namespace zorvane
