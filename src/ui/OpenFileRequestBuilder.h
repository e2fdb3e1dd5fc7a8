#pragma once

#include "app/Settings.h"
#include "ui/DialogService.h"

namespace zorvane {

// The open dialog set-up for file #1 or #2: title, filter from the text file types, the previous
// path's file name, and the file's default folder.
OpenFileRequest buildOpenFileRequest(int fileNumber, const QString& previousPath,
                                     const Settings& settings, const QString& separator);

} // namespace zorvane
