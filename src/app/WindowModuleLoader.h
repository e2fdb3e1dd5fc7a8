#pragma once

namespace zorvane {

struct CommandLine;

// Loads the window module and runs the window or the PDF export that line asks for, returning its
// exit status. The module is looked for in the folder ZORVANE_PLUGIN_DIR names when set, then in
// the executable's own folder (the build tree), then in the installed module folder relative to
// it (lib/zorvane); the first that holds it is used. When the module cannot be loaded this says
// so in one line on stderr, naming the module's path and the reason, and returns 2.
int runWindowModule(int argc, char** argv, const CommandLine& line);

} // namespace zorvane
