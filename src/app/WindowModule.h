#pragma once

namespace zorvane {

struct CommandLine;

// The window module holds everything of the program that needs Qt Gui: the main window and the
// PDF export. The executable loads it only when one of them is asked for, and calls it through
// this one entry point, found by the name below.
//
// Runs the window, or writes the PDF, that line asks for and returns the program's exit status.
// argc and argv are main()'s; Qt gets only the program's name of them, so that no file named like
// one of Qt's own options (-platform, -platformpluginpath) is taken as one.
using WindowModuleEntry = int (*)(int argc, char** argv, const CommandLine* line);

inline constexpr char kWindowModuleEntryName[] = "zorvane_window_main";

// The module's build (a text, ZORVANE_WINDOW_BUILD), which the executable checks against its own
// before calling the entry point: a module of another build may take other structures.
inline constexpr char kWindowModuleBuildName[] = "zorvane_window_build";

} // namespace zorvane
