#pragma once

#include "compare/OutputStream.h"

#include <array>
#include <string>

namespace zorvane {

// What the aligned report writes: a unified diff, or the alignment as JSON for scripts.
enum class AlignedReportForm { Unified, Json };

// The aligned report of the files at the paths (their bytes), each named by its label where one is
// given. Unified: a unified diff with `context` lines of context (see writeUnifiedDiff), of the
// files' bytes as they are. JSON:
//   {"message": "...", "files": [{"path": "...", "lines": N}, {...}],
//    "changes": [{"lines": [[start1, count1], [start2, count2]],
//                 "moved": [[line1, line2], ...],
//                 "inline": [[[line, start, length], ...], [[line, start, length], ...]]}, ...]}
// lines counting from 0, offsets in UTF-16 units of the decoded line. Returns 0 when the files are
// the same, 1 when they differ, 2 on trouble (a file that cannot be read), explained on err.
int writeAlignedReport(const std::array<std::string, 2>& paths,
                       const std::array<std::string, 2>& labels, AlignedReportForm form,
                       qsizetype context, OutputStream& out, OutputStream& err);

} // namespace zorvane
