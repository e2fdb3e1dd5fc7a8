#pragma once

#include "compare/Alignment.h"
#include "compare/DiffText.h"
#include "compare/OutputStream.h"

#include <array>
#include <string>

namespace zorvane {

// Writes the alignment of two byte texts as a unified diff, as GNU diff -u writes it: the two
// header lines ("--- " and "+++ " and the given headers), then each hunk of changes closer than
// 2 * context lines, with up to context equal lines around it; removed lines "-", added lines "+",
// equal lines " " with file 1's bytes (so a line whose break differs is equal, from file 1);
// "\ No newline at end of file" after a last line that lacks its break. Nothing at all when
// there are no changes. The alignment must come from these texts without options (equal lines
// between changes then pair one to one).
void writeUnifiedDiff(const std::array<const DiffText<char8_t>*, 2>& texts,
                      const Alignment& alignment, qsizetype context,
                      const std::array<std::string, 2>& headers, OutputStream& out);

// The header GNU diff writes for a file: its name, a tab and its modification time to the
// nanosecond in local time ("2026-03-01 12:00:00.123456789 +0100"), or the name alone when it is
// a label.
std::string unifiedHeader(const std::string& path, const std::string& label);

} // namespace zorvane
