#pragma once

#include "office/WriterCompareControl.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace zorvane {

// Where Zorvane's office lives and how long the compare may wait for it. forProgram() suits the
// program; tests point the executable at fake scripts, use a throwaway profile, shorten
// the bounds, run the office headless and lift the display check.
struct WriterCompareOptions
{
    // The office launcher, started as an argument list (never through a shell).
    QString officeExecutable;
    // Zorvane's own office profile (user installation), apart from the user's own, so that the
    // revision colours can be set without touching the user's Writer preferences.
    QString profileDir;
    // How long the office may take to start accepting connections.
    std::chrono::milliseconds startTimeout{std::chrono::seconds(30)};
    // How long any one step inside the office (load, compare, page set-up...) may take.
    std::chrono::milliseconds callTimeout{std::chrono::seconds(120)};
    // Refuse to start when no display is set, since the user would see nothing.
    bool requireDisplay = true;
    // Added to the office's command line (tests add "--headless").
    QStringList extraOfficeArguments;
    // Called about every 50 ms while waiting, so that the window keeps repainting.
    std::function<void()> keepResponsive;
    // The steps reported and the stop asked for by the caller of one compare.
    WriterCompareControl control;

    // The program's settings: the installed office, the given profile and repainting callback,
    // 30 s to start. The caller owns both: where its configuration lives and how its window
    // keeps painting.
    static WriterCompareOptions forProgram(QString profileDir,
                                           std::function<void()> keepResponsive);

    // The office program folder found when Zorvane was built.
    static QString officeProgramDir();
};

} // namespace zorvane
