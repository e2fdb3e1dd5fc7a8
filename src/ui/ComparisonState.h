#pragma once

#include <QString>

#include <cstdint>

namespace zorvane {

// What the main window knows of the compare in progress.
struct ComparisonState
{
    static inline const QString SplitPane = QStringLiteral("Split Pane");
    static inline const QString MicrosoftWord = QStringLiteral("Microsoft Word");

    QString CompareMethod = SplitPane; // any text but MicrosoftWord selects the split-pane compare
    QString File1Path;
    QString File1Text;
    QString File2Path;
    QString File2Text;
    std::int32_t TopLine = 1; // the scroll-bar value last applied to the panes
    bool InScroll = false;
};

} // namespace zorvane
