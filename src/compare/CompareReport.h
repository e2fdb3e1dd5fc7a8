#pragma once

#include "compare/OutputStream.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The command-line report: arguments are those after "--report", that is [--json] FILE1 FILE2
// ("--" ends the options), as bytes. Compares the two files as the window does and writes the
// outcome to out, for people or as JSON:
//   {"message": "...", "files": [{"path": "...", "lines": N, "runs": R, "unmatched": [...],
//    "highlights": [[start, length], ...]}, {...}]}
// Returns 0 when there are no differences, 1 when there are, 2 on trouble (bad usage, a file that
// cannot be read), which is then explained on err.
int runReport(const std::vector<std::string>& arguments, OutputStream& out, OutputStream& err);

// The same report of the files at the paths (their bytes), each shown by its name where one is
// given (a label from the command line) and by its path otherwise.
int writeReport(const std::array<std::string, 2>& paths, const std::array<std::string, 2>& names,
                bool json, OutputStream& out, OutputStream& err);

// Sets up a process that writes one report and ends, before it allocates or starts threads: its
// heap keeps what it grows, on huge pages (see keepHeapOnHugePages), and the compare's steps on
// two threads keep a helper thread (see HelperThread).
void prepareReportProcess();

// A JSON string of the text (quoted and escaped): the units that UTF-8 cannot carry, such as a
// file name's escaped bytes (see FileNameUnits), as \u escapes.
std::string jsonString(std::u16string_view text);

// A message for the error stream, from bytes that may hold file names: control characters and the
// bytes that are not UTF-8 escaped (\n, \xHH) as the report escapes them, so that a file name
// cannot forge lines or steer the terminal.
std::string terminalSafe(std::string_view message);

} // namespace zorvane
