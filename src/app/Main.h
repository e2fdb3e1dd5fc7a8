#pragma once

#include "app/RegRoot.h"
#include "app/Settings.h"

#include <QStringList>

#include <memory>

namespace zorvane {

class DialogService;
class frmMain;

// Loads the settings and shows the main window, taking up to two files from the command line.
// On any start-up failure it shows "Error <n>\r\n<description>" (critical icon, title "Zorvane")
// and returns no window.
std::unique_ptr<frmMain> Main(Settings& settings, const RegRoot& root, DialogService& dialogs,
                              const QStringList& files = {});

} // namespace zorvane
