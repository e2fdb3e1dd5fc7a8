#pragma once

#include <QStringList>
#include <QTextStream>

#include <array>

namespace zorvane {

// The command-line report: arguments are those after "--report", that is [--json] FILE1 FILE2
// ("--" ends the options). Compares the two files as the window does and writes the outcome to
// out, for people or as JSON:
//   {"message": "...", "files": [{"path": "...", "lines": N, "runs": R, "unmatched": [...],
//    "highlights": [[start, length], ...]}, {...}]}
// Returns 0 when there are no differences, 1 when there are, 2 on trouble (bad usage, a file that
// cannot be read), which is then explained on err.
int runReport(const QStringList& arguments, QTextStream& out, QTextStream& err);

// The same report of the files at the paths, each shown by its name where one is given (a label
// from the command line) and by its path otherwise.
int writeReport(const std::array<QString, 2>& paths, const std::array<QString, 2>& names, bool json,
                QTextStream& out, QTextStream& err);

// Sets up a process that writes one report and ends, before it allocates or starts threads: its
// heap keeps what it grows, on huge pages (see keepHeapOnHugePages), and the compare's steps on
// two threads keep a helper thread (see HelperThread).
void prepareReportProcess();

// A message for the error stream, with control characters and the bytes of file names that are
// not UTF-8 escaped (\n, \xHH) as the report escapes them, so that a file name cannot forge
// lines or steer the terminal.
QString terminalSafe(QStringView message);

} // namespace zorvane
