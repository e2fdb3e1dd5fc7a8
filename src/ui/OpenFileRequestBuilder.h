#pragma once

#include "app/Settings.h"
#include "ui/DialogService.h"

namespace zorvane {

// The open dialog set-up for file #1 or #2: title, filter from TextFileTypes, the previous path's
// file name, and the file's default folder.
OpenFileRequest BuildOpenFileRequest(int fileNumber, const QString& previousPath,
                                     const Settings& settings, const QString& separator);

} // namespace zorvane
