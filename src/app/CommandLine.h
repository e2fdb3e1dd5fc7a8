#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace zorvane {

// What the command line asks for: zorvane [OPTIONS] [FILE1 [FILE2]].
struct CommandLine
{
    enum class Action { Window, Report, Pdf, Help, Version, Misuse };

    Action action = Action::Window;
    bool json = false;
    QStringList files;             // at most two
    std::array<QString, 2> labels; // shown instead of file 1's / file 2's path; empty: the path
    QString pdfPath;               // with Action::Pdf
    QString error;                 // with Action::Misuse: one line saying what is wrong

    // The label given for a side, or the path itself.
    QString caption(int side) const
    {
        return labels[side].isEmpty() ? files.value(side) : labels[side];
    }
};

// Parses the arguments after the program's name, as decoded from their bytes. "--" ends the
// options, so that a file named like an option can still be given.
CommandLine parseCommandLine(const QStringList& arguments);

// The text of --help.
QString commandLineHelp();

} // namespace zorvane
