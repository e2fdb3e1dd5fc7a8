#include "app/CommandLine.h"
#include "app/WindowModuleLoader.h"
#include "compare/CompareReport.h"
#include "compare/FolderReport.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

// The executable links the compare engine and the C++ runtime only, no Qt at all, so that the
// report, --help and --version start at once; the window and the PDF export come from the window
// module, loaded when one of them is asked for.

namespace {

// The report needs no display and no widgets: it reads two files and writes to the standard
// streams.
int runReport(const zorvane::CommandLine& line)
{
    // Two folders are walked, their files compared a chunk at a time: no large heap to prepare.
    const bool folders = zorvane::bothFolders({line.files.at(0), line.files.at(1)});
    if (!folders)
        zorvane::prepareReportProcess();
    try {
        zorvane::OutputStream out(STDOUT_FILENO);
        zorvane::OutputStream err(STDERR_FILENO);
        if (folders)
            return zorvane::writeFolderReport({line.files.at(0), line.files.at(1)}, line.excluded,
                                              line.json, out, err);
        return zorvane::writeReport({line.files.at(0), line.files.at(1)}, line.labels, line.json,
                                    out, err);
    } catch (const std::bad_alloc&) {
        // The report tells out of memory in each of its steps; this is for a process so short of
        // memory that it could not even set its streams up or put a message together.
        std::fputs("Error 7 comparing files. Out of memory.\n", stderr);
        return 2;
    }
}

} // namespace

int main(int argc, char** argv)
{
    using Action = zorvane::CommandLine::Action;
    const zorvane::CommandLine line =
        zorvane::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case Action::Help:
        std::fputs(zorvane::commandLineHelp(), stdout);
        return 0;
    case Action::Version:
        std::printf("zorvane %s\n", ZORVANE_VERSION);
        return 0;
    case Action::Misuse:
        std::fprintf(stderr, "zorvane: %s (see zorvane --help)\n",
                     zorvane::terminalSafe(line.error).c_str());
        return 2;
    case Action::Report:
        return runReport(line);
    case Action::Pdf:
    case Action::Window:
        break;
    }
    return zorvane::runWindowModule(argc, argv, line);
}
