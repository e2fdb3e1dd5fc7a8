#pragma once

#include <array>
#include <string>
#include <vector>

namespace zorvane {

// What the command line asks for: zorvane [OPTIONS] [FILE1 [FILE2]]. Paths, labels and the
// error keep the bytes they were given in, so that a file whose name is not UTF-8 still opens.
struct CommandLine
{
    enum class Action { Window, Report, Pdf, Help, Version, Misuse };

    Action action = Action::Window;
    bool json = false;
    bool aligned = false; // --aligned: the files lined up by a line diff
    // Lines of context of the unified diff that -u, -U N, --unified[=N] or --report --aligned
    // (without --json) ask for; -1 when none is asked for.
    int unifiedContext = -1;
    std::vector<std::string> files;    // at most two
    std::array<std::string, 2> labels; // shown instead of file 1's / file 2's path; empty: the path
    std::string pdfPath;               // with Action::Pdf
    std::vector<std::string> excluded; // -x/--exclude: names a folder report leaves out
    std::string error;                 // with Action::Misuse: one line saying what is wrong

    // The label given for a side, or the path itself.
    std::string caption(int side) const
    {
        const auto index = size_t(side);
        if (!labels[index].empty())
            return labels[index];
        return index < files.size() ? files[index] : std::string();
    }
};

// Parses the arguments after the program's name. Options are read as Qt's command-line parser
// reads them: anywhere among the files; "--name=value" or "--name value"; short options compacted
// ("-hL x", "-Lx", "-L=x"). "--" ends the options, so that a file named like an option can still
// be given.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
const char* commandLineHelp();

} // namespace zorvane
