#include "app/CommandLine.h"
#include "app/ProcessSetup.h"
#include "app/WindowModuleLoader.h"
#include "compare/AlignedReport.h"
#include "compare/CompareReport.h"
#include "compare/ExitStatus.h"
#include "compare/FolderReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    const bool aligned = line.aligned || line.unifiedContext >= 0;
    // Two folders are walked, their files compared a chunk at a time: no large heap to prepare.
    const bool folders = zorvane::bothFolders({line.files.at(0), line.files.at(1)});
    // The aligned report's heap stays as small as it can too: its tables are a few bytes a line,
    // and a heap grown on huge pages would cost more memory than they take on small files.
    if (aligned || folders)
        zorvane::guardMappedFiles();
    else
        zorvane::setUpReportProcess();
    try {
        zorvane::OutputStream out(STDOUT_FILENO);
        zorvane::OutputStream err(STDERR_FILENO);
        if (folders)
            return zorvane::writeFolderReport({line.files.at(0), line.files.at(1)}, line.excluded,
                                              line.json, out, err);
        if (aligned)
            return zorvane::writeAlignedReport({line.files.at(0), line.files.at(1)}, line.labels,
                                               line.json ? zorvane::AlignedReportForm::Json
                                                         : zorvane::AlignedReportForm::Unified,
                                               line.unifiedContext, out, err);
        return zorvane::writeReport({line.files.at(0), line.files.at(1)}, line.labels, line.json,
                                    out, err);
    } catch (const std::bad_alloc&) {
        // The report tells out of memory in each of its steps; this is for a process so short of
        // memory that it could not even set its streams up or put a message together.
        std::fputs("Error 7 comparing files. Out of memory.\n", stderr);
        return exitCode(zorvane::ExitStatus::Trouble);
    }
}

// --help and --version succeed only when their text reached the output: a closed or full output
// is trouble, as it is for the report.
int printText(const std::string& text)
{
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return exitCode(zorvane::ExitStatus::NoDifferences);
    const int error = errno;
    std::fprintf(stderr, "zorvane: cannot write to the standard output: %s\n",
                 error ? std::strerror(error) : "write failed");
    return exitCode(zorvane::ExitStatus::Trouble);
}

} // namespace

int main(int argc, char** argv)
{
    using Action = zorvane::CommandLine::Action;
    const zorvane::CommandLine line =
        zorvane::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case Action::Help:
        return printText(zorvane::commandLineHelp());
    case Action::Version:
        return printText("zorvane " ZORVANE_VERSION "\n");
    case Action::Misuse:
        std::fprintf(stderr, "zorvane: %s (see zorvane --help)\n",
                     zorvane::terminalSafe(line.error).c_str());
        return exitCode(zorvane::ExitStatus::Trouble);
    case Action::Report:
        return runReport(line);
    case Action::Pdf:
    case Action::Window:
        break;
    }
    return zorvane::runWindowModule(argc, argv, line);
}
