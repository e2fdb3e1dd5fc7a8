#pragma once

#include "app/Settings.h"

#include <QStringList>

#include <array>
#include <memory>

namespace zorvane {

class DialogService;
class MainWindow;
class SettingsStore;

// Loads the settings from the store and shows the main window, taking up to two files from the
// command line, each captioned with its label where one is given. A store whose folder was
// refused leaves the defaults in force (the store kept in memory for the run) and is told once
// in a box that does not block the window; a damaged store that was set aside is told once
// (warning icon) before the window starts. On any other start-up failure
// it shows "Error <n>\r\n<description>" (critical icon, title "Zorvane") and returns no window.
std::unique_ptr<MainWindow> startMainWindow(Settings& settings, SettingsStore& store,
                                            DialogService& dialogs, const QStringList& files = {},
                                            const std::array<QString, 2>& labels = {});

} // namespace zorvane
