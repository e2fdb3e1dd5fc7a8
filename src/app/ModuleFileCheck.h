#pragma once

#include <optional>
#include <string>

namespace zorvane {

// Checks a shared library before the loader maps it: a file cut short (an interrupted copy or
// install) maps without complaint and ends the program with SIGBUS where the missing part is
// first touched. Returns why the file cannot be a whole library of this machine's kind, or
// nothing when its headers, program segments and section table all lie within the file. A file
// that is not ELF at all passes: the loader names that itself.
std::optional<std::string> moduleFileProblem(const std::string& path);

} // namespace zorvane
