#pragma once

#include <QTextStream>

namespace zorvane {

struct CommandLine;

// zorvane --pdf OUT.pdf FILE1 FILE2: compares the two files and writes the comparison as laid out
// for printing into OUT.pdf. Returns 0 when there are no differences, 1 when there are, 2 on
// trouble (a file that cannot be read, memory running out, OUT.pdf not writable), which is then
// explained on err. Needs a QGuiApplication (the offscreen platform will do), never a window.
int writeComparisonPdfFile(const CommandLine& line, QTextStream& err);

} // namespace zorvane
