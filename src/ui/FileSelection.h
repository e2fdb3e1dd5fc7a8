#pragma once

#include "ui/RecentFiles.h"
#include "ui/RecentMenuActions.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace zorvane {

class DialogService;
class SettingsStore;
struct ComparisonState;
struct Settings;

// Choosing and reading the files to compare: the open dialog, reading a file into the comparison
// state as bytes (a file that cannot be read is reported, leaves empty text and is noted as not
// read), and the recent-files list with its File menu entries.
class FileSelection
{
  public:
    FileSelection(ComparisonState& state, const Settings& settings, DialogService& dialogs,
                  QWidget* parent);

    // The File menu's recent entries, filled by the window as it builds the menu.
    RecentMenuActions& recentMenu() { return m_recentMenu; }

    // Shows the open dialog for file #1 or #2 and reads the chosen file, which becomes the newest
    // recent entry; false when the dialog was cancelled.
    bool choose(int fileNumber);
    // Reads a file into side 0 (file #1) or 1 (file #2).
    void read(int side, const QString& path);
    // Empties side 0 or 1: no file chosen there.
    void forget(int side);
    // Reads a file chosen other than by the dialog (dropped on the window) as the dialog's choice
    // is read: it becomes the newest recent entry.
    void take(int side, const QString& path);
    // The path the recent entry shows; empty when it names no visible regular file, which the
    // user is told.
    QString recentPath(int index);
    // Reads the files given on the command line (up to two) and adds them to the recent list.
    void readFromCommandLine(const QStringList& paths);

    void loadRecent(const SettingsStore& store);
    bool saveRecent(SettingsStore& store);

  private:
    void addRecent(const QString& path);

    ComparisonState& m_state;
    const Settings& m_settings;
    DialogService& m_dialogs;
    QWidget* m_parent;
    RecentFiles m_recent;
    RecentMenuActions m_recentMenu;
};

} // namespace zorvane
