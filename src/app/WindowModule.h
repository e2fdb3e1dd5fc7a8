#pragma once

namespace zorvane {

struct CommandLine;

// The window module holds everything of the program that needs Qt Gui: the main window and the
// PDF export. The executable loads it only when one of them is asked for, and calls it through
// this one entry point, found by the name below.
//
// Runs the window, or writes the PDF, that line asks for and returns the program's exit status.
// argc and argv are main()'s, handed on to the application object.
using WindowModuleEntry = int (*)(int argc, char** argv, const CommandLine* line);

inline constexpr char kWindowModuleEntryName[] = "zorvane_window_main";

} // namespace zorvane
