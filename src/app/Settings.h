#pragma once

#include "app/DisplayFont.h"

#include <QString>

namespace zorvane {

// How a pair of files is compared: in the window's own panes, or by the word processor.
enum class CompareMethod { SplitPane, WordProcessor };

// The settings model: loaded once at start, changed by the options dialog (handed back on OK or
// Apply) and by the toolbar's compare method.
struct Settings
{
    bool compareWindowVertical = true;
    QString textFileTypes;
    QString defaultDirectory1;
    QString defaultDirectory2;
    DisplayFont displayFont;
    CompareMethod compareMethod = CompareMethod::SplitPane;
    bool lineNumbers = true;     // set from the View menu
    bool showWhitespace = false; // spaces and tabs drawn as faint marks, set from the View menu
    int tabWidth = 8;            // columns from one tab stop to the next, set in the options

    friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace zorvane
