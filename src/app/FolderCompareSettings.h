#pragma once

#include <QStringList>

namespace zorvane {

class SettingsStore;

// The folder compare's own settings, under Software\Zorvane\General: the patterns of names it
// leaves out (FolderExcludePatterns, ";"-separated) and whether identical rows are shown
// (FolderShowIdentical, "True"/"False").
struct FolderCompareSettings
{
    QStringList excluded = defaultExcluded();
    bool showIdentical = true;

    static QStringList defaultExcluded();
    // The patterns as one line for editing and storing ("a;b"), and back (blanks dropped).
    static QString joined(const QStringList& patterns);
    static QStringList split(const QString& text);

    // The stored values, the defaults for those absent or unreadable.
    static FolderCompareSettings load(const SettingsStore& store);
    static bool saveExcluded(SettingsStore& store, const QStringList& patterns);
    static bool saveShowIdentical(SettingsStore& store, bool show);
};

} // namespace zorvane
