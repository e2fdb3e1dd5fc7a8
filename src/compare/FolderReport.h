#pragma once

#include "compare/FolderCompare.h"
#include "compare/OutputStream.h"

#include <array>
#include <string>
#include <vector>

namespace zorvane {

// Whether both paths name folders (through symbolic links too): the report then compares them as
// folders.
bool bothFolders(const std::array<std::string, 2>& paths);

// The folder report: what `diff -rq` prints for the two folders, line for line ("Only in DIR:
// NAME", "Files A and B differ", "File A is a regular file while file B is a directory", ...),
// names as their bytes, and diff's trouble (a name that cannot be read, a folder loop) on err.
// A symbolic link leading out of its folder is not followed: two such links are compared by
// their text ("Symbolic links A and B differ"), and one against anything else is "a symbolic
// link". Returns diff's exit status: 0 when nothing differs, 1 when something does, 2 on trouble.
// With json, the rows instead (see README). excluded: diff's -x patterns.
int writeFolderReport(const std::array<std::string, 2>& paths,
                      const std::vector<std::string>& excluded, bool json, OutputStream& out,
                      OutputStream& err);

// The name of a row's state in the JSON rows: "identical", "only-in-1", ...
const char* jsonStateName(EntryState state);

// The same, for a comparison made.
int writeFolderComparison(const FolderComparison& comparison, bool json, OutputStream& out,
                          OutputStream& err);

} // namespace zorvane
